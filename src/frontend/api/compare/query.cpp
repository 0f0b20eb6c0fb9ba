// Comparison of queries, FROM clauses and the query statements.
#include "frontend/api/compare/comparer.h"
#include "syntax/ast/dml.h"
#include "syntax/render/facts/engine.h"
#include "syntax/render/facts/statement_facts.h"
#include "syntax/render/query_parts.h"
#include "syntax/render/target_forms.h"

namespace korvel::tree_compare {

// ---- the comparison's parts of the statement form rows of a query ---------

// `ORDER BY ALL` and `ORDER BY 1, 2, ..., n` of a body of n select items
// without a wildcard (render/target_forms.h), each key of ORDER BY ALL's
// direction and of its NULLs order: its own or each side's engine's default
// one, as the NullsOrder row takes them.
std::optional<bool> StatementMeaningComparison::OrderByAllPositions(const Query& a, const Query& b, Comparer& c) {
  const bool all_is_a = static_cast<bool>(a.order_by_all);
  if (all_is_a == static_cast<bool>(b.order_by_all)) return std::nullopt;
  const Query& all = all_is_a ? a : b;
  const Query& listed = all_is_a ? b : a;
  const Side& all_side = all_is_a ? c.a_ : c.b_;
  const Side& listed_side = all_is_a ? c.b_ : c.a_;
  const OrderByAll& order = *all.order_by_all;
  auto nulls_first = [&](std::optional<bool> written, const Side& side) -> std::optional<bool> {
    if (written || !side.dialect) return written;
    return default_nulls_first(*side.dialect, order.asc.value_or(true));
  };
  auto same_keys = [&] {
    const size_t count = ordered_item_count(all.body);
    if (count == 0 || listed.order_by.size() != count) return false;
    const std::optional<bool> meant = nulls_first(order.nulls_first, all_side);
    size_t position = 0;
    for (const OrderByExpr& key : listed.order_by) {
      const auto* literal = std::get_if<Expr::Literal>(&key.expr.v);
      if (key.using_ || key.asc != order.asc || literal == nullptr ||
          !std::holds_alternative<LiteralKind::Integer>(literal->literal.kind.v) ||
          slice(listed_side.source, literal->literal.meta.span) != std::to_string(++position))
        return false;
      if (key.nulls_first == order.nulls_first) continue;
      const std::optional<bool> read = nulls_first(key.nulls_first, listed_side);
      if (!meant || !read || *meant != *read) return false;
    }
    return true;
  };
  return (same_keys() && c.same_record<Query, &Query::order_by, &Query::order_by_all>(a, b)) ||
         c.differs(a.meta.span, b.meta.span, "Query");
}

bool Comparer::same_operand(const SetExpr& a, const SetExpr& b) { return same(a, b); }
bool Comparer::same_item(const SelectItem& a, const SelectItem& b) { return same(a, b); }
bool Comparer::same_row(const List<ValuesItem>& a, const List<ValuesItem>& b) { return same(a, b); }

bool Comparer::same_link(const SetExpr::SetOperation& a, const SetLink& link, const SetExpr& right) {
  const SetExpr::SetOperation b{link.op, link.all, link.by_name, a.left, Box<SetExpr>{const_cast<SetExpr*>(&right)},
                                Meta{}};
  return same_but_left(a, b);
}

KORVEL_COMPARE_APART_DEFINE(Query)
KORVEL_COMPARE_STATEMENTS_TEMPLATE
KORVEL_STATEMENT_GROUP_QUERY(KORVEL_COMPARE_STATEMENT_DEFINE, _)

}  // namespace korvel::tree_compare
