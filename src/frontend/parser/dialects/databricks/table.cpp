// The databricks grammar: the forms of the ANSI-like families, SHOW FUNCTIONS and its own statements after WITH.
#include "frontend/parser/dialects/base/tables.h"

namespace korvel {

constexpr Grammar DATABRICKS_GRAMMAR = [] {
  Grammar g = standard_table(Dialect::Databricks);
  g.parse_expr = &parse_expr_standard_colon;
  g.show_functions_statement = true;
  g.parse_show_functions = &unavailable<"parsing of databricks SHOW FUNCTIONS">;
  g.parse_statement_starting_with_with = &unavailable<"parsing of databricks statements that begin with WITH">;
  // FROM items
  g.parse_joins = &parse_joins_databricks_form;
  g.parse_table_version = &parse_table_version_41;
  return g;
}();

}  // namespace korvel
