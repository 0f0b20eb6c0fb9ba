// snowflake's SELECT clauses, in their fixed order: WHERE, START WITH /
// CONNECT BY, GROUP BY, HAVING, WINDOW, QUALIFY. There is no LATERAL VIEW and
// no SAMPLE: such words end the SELECT. GROUP BY takes no DISTINCT or ALL
// quantifier and no WITH ROLLUP.
#include "frontend/parser/dialects/snowflake/snowflake.h"

#include "frontend/parser/engine/list.h"
#include "frontend/parser/engine/piece_reader.h"
#include "frontend/parser/grammar/grammar.h"
#include "frontend/parser/query/query.h"
#include "frontend/parser/query/select.h"

namespace korvel {

namespace {

// After GROUP BY: `*` or ALL alone before the clause ends (GROUP BY ALL),
// else one or more grouping elements.
Result<void> parse_group_by_snowflake(Parser& p, SelectClauses& c) {
  Token t = TRY(p.peek());
  if ((t.is_operator(OperatorKind::Star) || t.is_keyword(KW_ALL)) && TRY(peek_is_clause_end(p, 1))) {
    TRY(p.bump_peeked());
    c.group_by_all = t.is_keyword(KW_ALL) ? SelectStarSpelling::Keyword : SelectStarSpelling::Star;
    return {};
  }
  c.group_by = TRY(comma_list(p, [](Parser& q) { return q.g.query.group_by_item(q); }, PushElements{}));
  return {};
}

}  // namespace

Result<SelectClauses> parse_select_clauses_snowflake(Parser& p, bool) {
  SelectClauses c{};
  if (TRY(p.peek_is_keyword(KW_WHERE))) c.selection = TRY(parse_keyword_condition(p, ANCHOR_WHERE));
  c.connect_by = TRY(parse_start_with_connect_by(p));
  if (TRY(p.peek_is_keyword(KW_GROUP))) {
    Span group = TRY(p.bump_peeked());
    p.push_anchor(ANCHOR_GROUP_BY, group.start);
    TRY_VOID(p.expect_keyword(KW_BY));
    TRY_VOID(parse_group_by_snowflake(p, c));
  }
  if (TRY(p.peek_is_keyword(KW_HAVING))) c.having = TRY(parse_keyword_condition(p, ANCHOR_HAVING));
  c.windows = TRY(parse_window_clause(p));
  c.qualify = TRY(parse_qualify(p));
  return c;
}

}  // namespace korvel
