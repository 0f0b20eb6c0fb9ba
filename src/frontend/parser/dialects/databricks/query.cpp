// The databricks query core and SELECT clauses. The query reads ORDER BY ALL
// (or a sort list) and the ANSI-like LIMIT / OFFSET / FETCH, and leaves
// SETTINGS, FORMAT, LIMIT ... BY and the locking clauses to its caller. After
// FROM, a SELECT reads LATERAL VIEW clauses, WHERE, a GROUP BY without
// quantifier or WITH ROLLUP (but with GROUP BY ALL and GROUP BY *), HAVING,
// WINDOW and QUALIFY; CONNECT BY and SAMPLE are never tested for.
#include "frontend/parser/dialects/databricks/databricks.h"

#include "frontend/parser/engine/list.h"
#include "frontend/parser/engine/piece_reader.h"
#include "frontend/parser/query/query.h"

namespace korvel {

namespace {

// KEYWORD condition: the keyword consumed (its comment anchor kept) and a
// whole expression; none when the keyword does not follow.
Result<std::optional<Expr>> keyword_condition(Parser& p, KeywordId keyword, uint8_t anchor) {
  Token t = TRY(p.peek());
  if (!t.is_keyword(keyword)) return std::optional<Expr>{};
  TRY(p.bump_peeked());
  p.push_anchor(anchor, t.span.start);
  return std::optional<Expr>(TRY(parse_unrestricted_expr(p)));
}

// After GROUP BY: ALL or `*` alone before the clause's end, else the items.
Result<void> parse_group_by_items(Parser& p, SelectClauses& c) {
  Token t = TRY(p.peek());
  bool all = t.is_keyword(KW_ALL);
  if ((all || t.is_operator(OperatorKind::Star)) && TRY(peek_is_clause_end(p, 1))) {
    TRY(p.bump_peeked());
    c.group_by_all = all ? SelectStarSpelling::Keyword : SelectStarSpelling::Star;
    return {};
  }
  c.group_by = TRY(comma_list(p, [](Parser& q) { return q.g.query.group_by_item(q); }, PushElements{}));
  return {};
}

}  // namespace

Result<Query> parse_query_core_databricks(Parser& p, Span first, std::optional<With> with) {
  uint32_t anchor_mark = p.anchor_count();
  Query q = TRY(parse_query_body(p, std::move(with)));
  TRY_VOID(push_order_anchor(p));
  QueryOrderBy order = TRY(parse_query_order_by(p));
  q.order_by = order.order_by;
  q.order_by_all = order.all;
  TRY_VOID(push_limit_anchor(p));
  q.limit = TRY(parse_limit_fetch_standard(p));
  return finish_query(p, std::move(q), first, anchor_mark);
}

Result<SelectClauses> parse_select_clauses_databricks(Parser& p, bool has_from) {
  SelectClauses c{};
  if (has_from) c.lateral_views = TRY(parse_lateral_views(p));
  c.selection = TRY(keyword_condition(p, KW_WHERE, ANCHOR_WHERE));
  Token group = TRY(p.peek());
  if (group.is_keyword(KW_GROUP)) {
    TRY(p.bump_peeked());
    p.push_anchor(ANCHOR_GROUP_BY, group.span.start);
    TRY_VOID(p.expect_keyword(KW_BY));
    TRY_VOID(parse_group_by_items(p, c));
  }
  c.having = TRY(keyword_condition(p, KW_HAVING, ANCHOR_HAVING));
  c.windows = TRY(parse_window_clause(p));
  c.qualify = TRY(parse_qualify(p));
  return c;
}

}  // namespace korvel
