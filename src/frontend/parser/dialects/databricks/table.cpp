// The databricks grammar: the forms of the ANSI-like dialects with the
// `expr:key` path, SHOW FUNCTIONS, its own query clauses and SELECT clauses.
#include "frontend/parser/dialects/base/rule_lists.h"
#include "frontend/parser/statement/rule_routes.h"
#include "frontend/parser/statement/rule_check.h"
#include "frontend/parser/dialects/base/tables.h"
#include "frontend/parser/dialects/databricks/databricks.h"

namespace korvel {

constexpr DialectGrammar DATABRICKS_GRAMMAR = [] {
  DialectGrammar g = standard_table();
  g.dialect = Dialect::Databricks;
  g.stmt.rules = &DATABRICKS_STATEMENT_RULES;
  g.stmt.show_functions = &parse_show_functions_databricks;
  // query core and SELECT clauses
  g.query.core = &parse_query_core_databricks;
  g.query.select_clauses = &parse_select_clauses_databricks;
  // FROM items
  g.from.joins = &parse_joins_databricks_form;
  g.from.table_version = &parse_table_version_standard;
  // expressions: `expr:key.path[0]`, read with the core postfix routine
  g.expr.postfix.colon_path = true;
  return g;
}();
static_assert(rules_reach_filled_slots(DATABRICKS_GRAMMAR,
                                       rule_rows::STANDARD_RULES<rule_rows::SHOW_FUNCTIONS_RULE>,
                                       rule_rows::STANDARD_CREATE_ROWS));

}  // namespace korvel
