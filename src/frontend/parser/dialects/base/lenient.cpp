// The lenient grammar: the core form of every routine, and every statement
// of the other dialects' lists.
#include "frontend/parser/dialects/base/rule_lists.h"
#include "frontend/parser/statement/rule_routes.h"
#include "frontend/parser/statement/rule_check.h"
#include "frontend/parser/dialects/base/tables.h"

namespace korvel {

constexpr DialectGrammar LENIENT_GRAMMAR = [] {
  DialectGrammar g = with_server_statements(lenient_table());
  g.stmt.rules = &LENIENT_STATEMENT_RULES;
  // the objects of every CREATE dispatcher beyond a server's, and of the
  // ALTER dispatcher
  g.stmt.create_schema = &parse_create_schema;
  // the server statements in their core forms: REPLACE and DO; and SHOW
  // FUNCTIONS of the other dialects
  g.stmt.replace = &parse_replace;
  g.stmt.do_statement = &parse_do_block;
  g.stmt.show_functions = &parse_show_functions;
  return g;
}();
static_assert(rules_reach_filled_slots(LENIENT_GRAMMAR,
                                       rule_rows::LENIENT_ROWS,
                                       rule_rows::LENIENT_CREATE_ROWS,
                                       rule_rows::LENIENT_ALTER_ROWS));

}  // namespace korvel
