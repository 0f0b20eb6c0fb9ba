// bigquery's table factor: the ANSI-like dialects' narrow factor (LATERAL
// and ROWS FROM refused, derived tables and parenthesized joins, special
// functions, named tables with FOR SYSTEM_TIME) with UNNEST ( ... ) in front,
// then the PIVOT / UNPIVOT suffixes.
#include "frontend/parser/dialects/bigquery/bigquery.h"

#include "frontend/parser/from/from.h"

namespace korvel {

Result<TableFactor> parse_table_factor_bigquery(Parser& p, Span start) {
  Token t = TRY(p.peek());
  TableFactor f;
  if (t.is_keyword(KW_UNNEST) && TRY(p.peek_nth_is_punct(1, PunctuationKind::LParen))) {
    f = TRY(parse_unnest_bigquery(p, start));
  } else {
    f = TRY(parse_table_factor_narrow(p, start));
  }
  return parse_table_factor_suffixes_bigquery_like(p, start, std::move(f), false);
}

}  // namespace korvel
