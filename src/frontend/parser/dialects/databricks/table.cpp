// The databricks grammar: the forms of the ANSI-like families with the
// `expr:key` path, SHOW FUNCTIONS, its own query clauses and statements after
// WITH.
#include "frontend/parser/dialects/base/tables.h"

namespace korvel {

constexpr DialectGrammar DATABRICKS_GRAMMAR = [] {
  DialectGrammar g = standard_table();
  g.dialect = Dialect::Databricks;
  g.stmt.show_functions_statement = true;
  g.stmt.show_functions = &not_built<"parsing of databricks SHOW FUNCTIONS">;
  g.stmt.starting_with_with = &not_built<"parsing of databricks statements that begin with WITH">;
  // query core and SELECT clauses
  g.query.core = &not_built<"parsing of this dialect's query clauses">;
  g.query.select_clauses = &not_built<"parsing of this dialect's SELECT clauses">;
  // FROM items
  g.from.joins = &parse_joins_databricks_form;
  g.from.table_version = &parse_table_version_41;
  // expressions: `expr:key.path[0]`, read with the core postfix routine
  g.expr.parse = &parse_expr_standard_colon;
  g.expr.postfix_access = &parse_postfix_access;
  return g;
}();

}  // namespace korvel
