// snowflake's table factor: the ANSI-like dialects' narrow factor (LATERAL
// and ROWS FROM refused, no UNNEST, derived tables and parenthesized joins,
// special functions, named tables with a semi-structured path), then the
// PIVOT / UNPIVOT / MATCH_RECOGNIZE suffixes.
#include "frontend/parser/dialects/snowflake/snowflake.h"

#include "frontend/parser/from/from.h"

namespace korvel {

Result<TableFactor> parse_table_factor_snowflake(Parser& p, Span start) {
  TableFactor f = TRY(parse_table_factor_narrow(p, start));
  return parse_table_factor_suffixes_bigquery_like(p, start, std::move(f), true);
}

}  // namespace korvel
