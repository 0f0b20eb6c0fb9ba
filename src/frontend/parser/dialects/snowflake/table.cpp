// The snowflake grammar: the forms of the ANSI-like families with the
// `expr:key` path, COPY INTO, its own SELECT clauses and FROM items.
#include "frontend/parser/dialects/base/tables.h"
#include "frontend/parser/utility/utility.h"

namespace korvel {

constexpr DialectGrammar SNOWFLAKE_GRAMMAR = [] {
  DialectGrammar g = standard_table();
  g.dialect = Dialect::Snowflake;
  g.stmt.copy_into_statement = true;
  g.stmt.copy_into = &parse_snowflake_copy_into;
  // SELECT clauses
  g.query.select_clauses = &not_built<"parsing of this dialect's SELECT clauses">;
  // FROM items
  g.from.table_factor_at = &not_built<"parsing of snowflake table factors">;
  g.from.parenthesized_table_factor = &not_built<"parsing of snowflake parenthesized table factors">;
  g.from.table_alias = &parse_table_alias_snowflake;
  // expressions
  g.expr.parse = &parse_expr_standard_colon;
  return g;
}();

}  // namespace korvel
