// The mysql statement rules, in the order its dispatcher tries them, and
// mysql's DO and statement that begins with WITH. Every routine is the
// table's entry for it.
#include "frontend/parser/dialects/mysql/mysql.h"
#include "frontend/parser/dialects/mysql/rule_lists.h"
#include "frontend/parser/engine/list.h"
#include "frontend/parser/expected/texts.h"
#include "frontend/parser/query/query.h"
#include "frontend/parser/statement/rule_rows.h"
#include "frontend/parser/statement/rule_routes.h"
#include "syntax/ast/statement.h"

namespace korvel {

// DO item, ...: select items; the Statement takes its id before the
// DoExpressionsStatement it wraps.
Result<Statement> parse_do_expressions_mysql(Parser& p) {
  Span start = TRY(p.current_span());
  TRY_VOID(p.expect_contextual_keyword(KW_DO));
  List<SelectItem> items = TRY(comma_list(p, [](Parser& q) { return q.g.query.select_item(q); }));
  Span span = join_spans(start, p.prev_span());
  NodeId statement_id = p.next_node_id();
  Box<DoExpressionsStatement> body =
      box<DoExpressionsStatement>(p.arena(), DoExpressionsStatement{items, Meta{span, p.next_node_id()}});
  return Statement{Statement::DoExpressions{body, Meta{span, statement_id}}};
}

namespace {

using namespace rule_rows;

// The server dialects' list as it is: no SHOW FUNCTIONS, MERGE or utility
// statements of the other dialects.
constexpr auto MYSQL = server_rules(CREATE_RULE, NO_RULES, NO_RULES);

}  // namespace

constinit const StatementRules MYSQL_STATEMENT_RULES = rule_rows::MYSQL_ROWS.list();

Result<Statement> parse_statement_starting_with_with_mysql(Parser& p) {
  Span first = TRY(p.current_span());
  std::optional<With> with = TRY(p.g.query.with_clause(p));
  if (!with) internal_fault("parse_statement_starting_with_with is reached only at WITH");
  Token t = TRY(p.peek());
  if (t.is_keyword(KW_INSERT)) return p.g.stmt.insert(p, first, std::move(with));
  if (TRY(p.peek_is_contextual_keyword(KW_UPDATE))) return p.g.stmt.update(p, first, std::move(with));
  if (TRY(p.peek_is_contextual_keyword(KW_DELETE))) return p.g.stmt.delete_statement(p, first, std::move(with));
  if (t.is_keyword(KW_SELECT) || t.is_keyword(KW_TABLE) || t.is_keyword(KW_VALUES) ||
      t.is_punctuation(PunctuationKind::LParen)) {
    Query q = TRY(p.g.query.core(p, first, std::move(with)));
    Span span = q.meta.span;
    NodeId id = p.next_node_id();
    return Statement{Statement::Query{box<Query>(p.arena(), std::move(q)), Meta{span, id}}};
  }
  return Fail(p.error_expected(expect::AFTER_WITH));
}

}  // namespace korvel
