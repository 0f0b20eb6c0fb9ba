// mssql's query core: the ANSI-like dialects' form with a FOR XML or FOR JSON
// clause after the Limit. `FOR` followed by anything else (FOR UPDATE) is
// left to the caller.
#include "frontend/parser/dialects/mssql/mssql.h"

#include "frontend/parser/query/query.h"

namespace korvel {

namespace {

Result<void> tail_with_for_clause(Parser& p, Query& q, Span first) {
  TRY_VOID(parse_query_tail_standard(p, q, first));
  q.for_clause = TRY(parse_for_clause(p));
  return {};
}

}  // namespace

Result<Query> parse_query_core_mssql(Parser& p, Span first, std::optional<With> with) {
  return parse_query_core_with(p, first, std::move(with), &tail_with_for_clause);
}

}  // namespace korvel
