// mysql's CREATE and ALTER: the word after CREATE or ALTER picks the object
// routine (the table's entry for it), OR REPLACE and TEMP / TEMPORARY lead
// to functions, views and tables, and ALTER of anything else is ALTER TABLE,
// built here with mysql's column target and column change.
#include "frontend/parser/ddl/ddl.h"
#include "frontend/parser/ddl/objects.h"
#include "frontend/parser/dialects/base/ansi_like.h"
#include "frontend/parser/dialects/mysql/mysql.h"
#include "frontend/parser/dialects/mysql/rule_lists.h"
#include "frontend/parser/engine/ident.h"
#include "frontend/parser/engine/list.h"
#include "frontend/parser/expected/ddl.h"
#include "frontend/parser/routine/routine.h"
#include "frontend/parser/statement/create_dispatch.h"
#include "frontend/parser/statement/dispatch.h"
#include "frontend/parser/statement/rule_rows.h"
#include "frontend/parser/statement/rule_routes.h"
#include "syntax/ast/statement.h"
#include "syntax/meta_of.h"

namespace korvel {

using namespace rule_rows;

namespace {

constinit const ObjectRules MYSQL_ALTER_RULES = MYSQL_ALTER_ROWS.list();

}  // namespace

constinit const ObjectRules MYSQL_CREATE_RULES = MYSQL_CREATE_ROWS.list();

// SET DEFAULT expr or DROP DEFAULT after ALTER [COLUMN] name.
Result<AlterColumnAction> parse_alter_column_action_mysql(Parser& p) {
  using C = AlterColumnAction;
  Span start = TRY(p.current_span());
  if (TRY(p.eat_contextual_keyword(KW_SET))) {
    TRY_VOID(p.expect_contextual_keyword(KW_DEFAULT));
    Box<Expr> expr = box<Expr>(p.arena(), TRY(parse_unrestricted_expr(p)));
    Span span = join_spans(start, span_of(*expr));
    return C{C::SetDefault{expr, Meta{span, p.next_node_id()}}};
  }
  if (TRY(p.eat_contextual_keyword(KW_DROP))) {
    TRY_VOID(p.expect_contextual_keyword(KW_DEFAULT));
    return C{C::DropDefault{p.finish_meta(start)}};
  }
  return Fail(p.error_expected(expect::SET_OR_DROP));
}

Result<Statement> dispatch_alter_mysql(Parser& p) {
  Span lead = TRY(p.current_span());
  TRY_VOID(p.expect_contextual_keyword(KW_ALTER));
  if (const ObjectRule* rule = TRY(take_rule(p, MYSQL_ALTER_RULES))) return rule->routine(p, lead);
  TRY_VOID(p.expect_keyword(KW_TABLE));
  ObjectName name = TRY(parse_object_name(p));
  List<AlterTableAction> actions = TRY(comma_list(p, p.g.stmt.alter_table_action));
  return finish_alter_table(p, lead, name, actions);
}

}  // namespace korvel
