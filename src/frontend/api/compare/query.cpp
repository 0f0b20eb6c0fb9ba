// Comparison of queries, FROM clauses and the query statements.
#include "frontend/api/compare/comparer.h"

namespace korvel::tree_compare {

// `[OFFSET m ROWS] FETCH FIRST n ROWS ONLY` keeps the rows `LIMIT n [OFFSET m]`
// keeps, `FETCH FIRST ROW ONLY` those of `LIMIT 1`, `OFFSET m ROWS` those of
// `OFFSET m`; the renderer writes the form the target reads
// (render/target_forms.h). WITH TIES and PERCENT have no counterpart.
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

KORVEL_COMPARE_APART_DEFINE(Query)
KORVEL_COMPARE_STATEMENTS_DEFINE(Query, KORVEL_STATEMENTS_QUERY)

}  // namespace korvel::tree_compare
