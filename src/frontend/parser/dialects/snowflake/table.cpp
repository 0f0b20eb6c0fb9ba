// The snowflake grammar: the forms of the ANSI-like families and COPY INTO.
#include "frontend/parser/dialects/base/tables.h"

namespace korvel {

constexpr DialectGrammar SNOWFLAKE_GRAMMAR = [] {
  DialectGrammar g = standard_table(Dialect::Snowflake);
  g.expr.parse = &parse_expr_standard_colon;
  g.stmt.copy_into_statement = true;
  // FROM items
  g.from.table_factor_at = &not_built<"parsing of snowflake table factors">;
  g.from.parenthesized_table_factor = &not_built<"parsing of snowflake parenthesized table factors">;
  g.from.table_alias = &parse_table_alias_snowflake;
  return g;
}();

}  // namespace korvel
