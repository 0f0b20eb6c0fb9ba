// bigquery's table factor: the ANSI-like families' narrow factor (LATERAL
// and ROWS FROM refused, derived tables and parenthesized joins, special
// functions, named tables with FOR SYSTEM_TIME) with UNNEST ( ... ) in front,
// then the PIVOT / UNPIVOT suffixes. The suffix loop is snowflake's too, with
// MATCH_RECOGNIZE added there.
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
  return parse_table_factor_suffixes_one_pivot(p, start, std::move(f), false);
}

Result<TableFactor> parse_table_factor_suffixes_one_pivot(Parser& p, Span start, TableFactor factor,
                                                          bool match_recognize) {
  while (true) {
    Token t = TRY(p.peek());
    if (t.is_keyword(KW_PIVOT) && TRY(p.peek_nth_is_punct(1, PunctuationKind::LParen))) {
      factor = TRY(parse_pivot_suffix_one_column(p, start, std::move(factor)));
    } else if (t.is_keyword(KW_UNPIVOT) &&
               (TRY(p.peek_nth_is_punct(1, PunctuationKind::LParen)) || TRY(p.peek_nth_is_keyword(1, KW_INCLUDE)) ||
                TRY(p.peek_nth_is_keyword(1, KW_EXCLUDE)))) {
      factor = TRY(parse_unpivot_suffix(p, start, std::move(factor)));
    } else if (match_recognize && t.is_keyword(KW_MATCH_RECOGNIZE) &&
               TRY(p.peek_nth_is_punct(1, PunctuationKind::LParen))) {
      factor = TRY(parse_match_recognize(p, start, std::move(factor)));
    } else {
      return factor;
    }
  }
}

}  // namespace korvel
