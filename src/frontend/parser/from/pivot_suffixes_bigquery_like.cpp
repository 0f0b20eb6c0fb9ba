// The bigquery-like table-factor suffix loop (bigquery, snowflake): PIVOT
// with one FOR clause and UNPIVOT, repeated, and MATCH_RECOGNIZE where the
// dialect has it.
#include "frontend/parser/from/from.h"

namespace korvel {

Result<TableFactor> parse_table_factor_suffixes_bigquery_like(Parser& p, Span start, TableFactor factor,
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
