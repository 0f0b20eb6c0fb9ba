// The snowflake grammar: the forms of the ANSI-like families with the
// `expr:key` path and the other postfix forms, COPY INTO, its own SELECT
// clauses and FROM items.
#include "frontend/parser/dialects/base/tables.h"
#include "frontend/parser/dialects/snowflake/snowflake.h"

namespace korvel {

constexpr DialectGrammar SNOWFLAKE_GRAMMAR = [] {
  DialectGrammar g = standard_table();
  g.dialect = Dialect::Snowflake;
  g.stmt.copy_into_statement = true;
  // SELECT clauses
  g.query.select_clauses = &not_built<"parsing of this dialect's SELECT clauses">;
  // FROM items
  g.from.table_factor_at = &not_built<"parsing of snowflake table factors">;
  g.from.parenthesized_table_factor = &not_built<"parsing of snowflake parenthesized table factors">;
  g.from.table_alias = &parse_table_alias_snowflake;
  // expressions
  g.expr.parse = &parse_expr_standard_postfix;
  g.expr.postfix_access = &parse_postfix_access_snowflake;
  return g;
}();

}  // namespace korvel
