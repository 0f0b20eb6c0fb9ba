// The clickhouse query core: the ANSI-like body and LIMIT / OFFSET / FETCH,
// with the per-group LIMIT n [OFFSET m] BY ... tried before the LIMIT, and the
// SETTINGS and FORMAT clauses after it. There is no ORDER BY ALL (ALL starts
// the first sort key), no locking clause and no FOR XML / FOR JSON.
#include "frontend/parser/dialects/clickhouse/clickhouse.h"

#include "frontend/parser/query/query.h"

namespace korvel {

Result<Query> parse_query_core_clickhouse(Parser& p, Span first, std::optional<With> with) {
  uint32_t anchor_mark = p.anchor_count();
  Query q = TRY(parse_query_body(p, std::move(with)));
  TRY_VOID(push_order_anchor(p));
  q.order_by = TRY(parse_order_by_list(p, true));
  TRY_VOID(push_limit_anchor(p));
  q.limit_by = TRY(parse_limit_by_attempt(p));
  q.limit = TRY(parse_limit_fetch_standard_remembered(p));
  q.settings = TRY(parse_settings_clause(p));
  q.format = TRY(parse_format_clause_tail(p));
  return finish_query(p, std::move(q), first, anchor_mark);
}

}  // namespace korvel
