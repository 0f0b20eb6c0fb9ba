// duckdb's WITH clause: the shared clause, and then the rule that a recursive
// WITH carries no ORDER BY, LIMIT or OFFSET on a CTE's UNION query.
#include <string>

#include "frontend/parser/dialects/duckdb/duckdb.h"
#include "frontend/parser/expected/query.h"
#include "frontend/parser/query/query.h"

namespace korvel {

namespace {

bool carries_modifiers(const Query& q) {
  if (!q.order_by.empty() || q.order_by_all) return true;
  return q.limit && (q.limit->limit || q.limit->offset);
}

bool is_union(const SetExpr& body) {
  const auto* op = std::get_if<SetExpr::SetOperation>(&body.v);
  return op != nullptr && op->op == SetOperator::Union;
}

}  // namespace

Result<std::optional<With>> parse_with_clause_duckdb(Parser& p) {
  std::optional<With> with = TRY(parse_with_clause(p));
  if (!with || !with->recursive) return with;
  for (const Cte& cte : with->ctes) {
    const auto* body = std::get_if<CteBody::Query>(&cte.body.v);
    if (body == nullptr || !is_union(body->query->body) || !carries_modifiers(*body->query)) continue;
    Span s = body->query->meta.span;
    return Fail(error_at(s.start, s.end,
                         expect::NO_ORDER_BY_LIMIT_OFFSET,
                         ErrorText::owned(std::string(p.source_slice(s.start, s.end)))));
  }
  return with;
}

}  // namespace korvel
