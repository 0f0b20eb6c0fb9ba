// The aggregate and window calls a target refuses in a place: a walk of an
// expression that leaves its subqueries alone.
#include "syntax/render/aggregate_calls.h"

#include <vector>

#include "syntax/ast/query_types.h"
#include "syntax/meta_of.h"
#include "syntax/render/context.h"
#include "syntax/vocab/aggregate_names.h"
#include "syntax/walk/walk.h"

namespace korvel {

namespace {

// An aggregate by its name, or by a form only an aggregate takes (FILTER,
// WITHIN GROUP, ORDER BY among its arguments, `*`); a window function by
// OVER. min and max of several arguments are sqlite's scalar functions.
bool aggregate_or_window(const FunctionCall& call, const RenderContext& ctx) {
  if (call.over || call.filter || call.within_group || !call.order_by.empty() || call.wildcard) return true;
  if (call.name.size() != 1) return false;
  const std::string_view name = resolve_symbol_text(ctx, call.name.begin()->sym);
  if (!is_aggregate_name(name)) return false;
  return call.args.size() <= 1 || !(ascii_iequals(name, "min") || ascii_iequals(name, "max"));
}

class AggregateFinder : public Visitor<AggregateFinder> {
 public:
  explicit AggregateFinder(const RenderContext& ctx) : ctx_(ctx) {}
  // a subquery aggregates on its own
  void visit_query(const Query&) {}
  void visit_expr(const Expr& e) {
    if (const auto* f = std::get_if<Expr::Function>(&e.v); f != nullptr && aggregate_or_window(*f->call, ctx_)) {
      found_ = f->call->meta.span;
      return;
    }
    Visitor::visit_expr(e);
  }
  bool is_finished() const { return found_.has_value() || stack_exhausted(); }
  std::optional<Span> found() const { return found_; }

 private:
  const RenderContext& ctx_;
  std::optional<Span> found_;
};

bool names_cte(const TableFactor& t, const Cte& cte, const RenderContext& ctx) {
  const auto* table = std::get_if<TableFactor::Table>(&t.v);
  if (table == nullptr || table->name.size() != 1) return false;
  const Ident& a = *table->name.begin();
  const std::string_view ta = resolve_symbol_text(ctx, a.sym), tb = resolve_symbol_text(ctx, cte.name.sym);
  return a.quote == QuoteStyle::None && cte.name.quote == QuoteStyle::None ? ascii_iequals(ta, tb) : ta == tb;
}

bool reads_cte(const Select& s, const Cte& cte, const RenderContext& ctx) {
  for (const TableWithJoins& item : s.from) {
    if (names_cte(item.relation, cte, ctx)) return true;
    for (const Join& j : item.joins)
      if (names_cte(j.relation, cte, ctx)) return true;
  }
  return false;
}

// The aggregate or window call of the select list, else the whole SELECT
// where its GROUP BY or HAVING makes it an aggregate query.
std::optional<Span> select_aggregate(const Select& s, const RenderContext& ctx) {
  AggregateFinder finder(ctx);
  for (const SelectItem& item : s.projection) {
    visit_node(finder, item);
    if (finder.is_finished()) return finder.stack_exhausted() ? span_of(item) : finder.found();
  }
  if (!s.group_by.empty() || s.group_by_all || s.having) return s.meta.span;
  return std::nullopt;
}

}  // namespace

std::optional<Span> aggregate_call_in(const Expr& e, const RenderContext& ctx) {
  AggregateFinder finder(ctx);
  visit_node(finder, e);
  // a walk cut short by the native stack cannot vouch for the rest
  return finder.stack_exhausted() ? span_of(e) : finder.found();
}

std::optional<Span> recursive_term_aggregate(const Cte& cte, const RenderContext& ctx) {
  const auto* q = std::get_if<CteBody::Query>(&cte.body.v);
  if (q == nullptr) return std::nullopt;
  // the members of the set operations, left to right, by a loop
  std::vector<const SetExpr*> members, pending{&q->query->body};
  while (!pending.empty()) {
    const SetExpr* e = pending.back();
    pending.pop_back();
    if (const auto* op = std::get_if<SetExpr::SetOperation>(&e->v)) {
      pending.push_back(op->right.get());
      pending.push_back(op->left.get());
    } else {
      members.push_back(e);
    }
  }
  for (size_t i = 1; i < members.size(); ++i) {
    const auto* s = std::get_if<SetExpr::Select>(&members[i]->v);
    if (s == nullptr || !reads_cte(*s->select, cte, ctx)) continue;
    if (std::optional<Span> at = select_aggregate(*s->select, ctx)) return at;
  }
  return std::nullopt;
}

}  // namespace korvel
