// The snowflake grammar: the forms of the ANSI-like families and COPY INTO.
#include "frontend/parser/dialects/base/tables.h"

namespace korvel {

constexpr Grammar SNOWFLAKE_GRAMMAR = [] {
  Grammar g = standard_table(Dialect::Snowflake);
  g.parse_expr = &parse_expr_standard_colon;
  g.copy_into_statement = true;
  // FROM items
  g.parse_table_factor_at = &unavailable<"parsing of snowflake table factors">;
  g.parse_parenthesized_table_factor = &unavailable<"parsing of snowflake parenthesized table factors">;
  g.parse_table_alias = &parse_table_alias_snowflake;
  return g;
}();

}  // namespace korvel
