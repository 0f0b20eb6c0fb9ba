// Comparison of queries, FROM clauses and the query statements.
#include "frontend/api/compare/comparer.h"
#include "syntax/ast/dml.h"
#include "syntax/render/target_forms.h"

namespace korvel::tree_compare {

// `[OFFSET m ROWS] FETCH FIRST n ROWS ONLY` keeps the rows `LIMIT n [OFFSET m]`
// keeps, `FETCH FIRST ROW ONLY` those of `LIMIT 1`, `OFFSET m ROWS` those of
// `OFFSET m`; the renderer writes the form the target reads
// (render/facts/query_forms.h). WITH TIES and PERCENT have no counterpart.
bool Comparer::same_row_limit(const Limit& a, const Limit& b) {
  const bool fetch_is_a = a.syntax == LimitSyntax::FetchFirst;
  const Limit& fetch = fetch_is_a ? a : b;
  const Limit& plain = fetch_is_a ? b : a;
  if (fetch.with_ties.value_or(false) || plain.percent) return false;
  auto same_optional = [&](const std::optional<Expr>& x, const std::optional<Expr>& y) {
    return x.has_value() == y.has_value() && (!x || same(*x, *y));
  };
  if (!same_optional(a.offset, b.offset)) return false;
  if (!fetch.with_ties.has_value()) return !plain.limit.has_value();  // only the offset
  if (fetch.limit.has_value()) return same_optional(a.limit, b.limit);
  // FETCH FIRST ROW ONLY: one row
  if (!plain.limit) return false;
  const auto* one = std::get_if<Expr::Literal>(&plain.limit->v);
  return one != nullptr && std::holds_alternative<LiteralKind::Integer>(one->literal.kind.v) &&
         slice(fetch_is_a ? b_.source : a_.source, one->literal.meta.span) == "1";
}

// `ORDER BY x` read where NULLs sort first and `ORDER BY x NULLS FIRST` read
// where they would not: the renderer writes the source's null order out for
// a target whose default differs (render/target_forms.h). Each side's key
// without NULLS FIRST/LAST stands for its own engine's default.
bool Comparer::same_sort_key(const OrderByExpr& a, const OrderByExpr& b) {
  auto nulls_first = [](const OrderByExpr& key, const Side& side) -> std::optional<bool> {
    if (key.nulls_first || key.using_) return key.nulls_first;
    if (!side.dialect) return std::nullopt;
    return default_nulls_first(*side.dialect, key.asc.value_or(true));
  };
  const std::optional<bool> in_a = nulls_first(a, a_);
  const std::optional<bool> in_b = nulls_first(b, b_);
  if (!in_a || !in_b || *in_a != *in_b) return false;
  return same(a.expr, b.expr) && same(a.asc, b.asc) && same(a.using_, b.using_);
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
