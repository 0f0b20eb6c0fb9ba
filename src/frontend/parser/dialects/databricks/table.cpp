// The databricks grammar: the forms of the ANSI-like families, SHOW FUNCTIONS and its own statements after WITH.
#include "frontend/parser/dialects/base/tables.h"

namespace korvel {

constexpr DialectGrammar DATABRICKS_GRAMMAR = [] {
  DialectGrammar g = standard_table(Dialect::Databricks);
  g.expr.parse = &parse_expr_standard_colon;
  g.stmt.show_functions_statement = true;
  g.stmt.show_functions = &not_built<"parsing of databricks SHOW FUNCTIONS">;
  g.stmt.starting_with_with = &not_built<"parsing of databricks statements that begin with WITH">;
  // FROM items
  g.from.joins = &parse_joins_databricks_form;
  g.from.table_version = &parse_table_version_41;
  return g;
}();

}  // namespace korvel
