// The postgres table factor: LATERAL, ROWS FROM, UNNEST, JSON_TABLE,
// XMLTABLE, parenthesized factors, the niladic special functions as tables,
// and named tables or table functions. No suffix (PIVOT, UNPIVOT,
// MATCH_RECOGNIZE) follows a factor.
#include "frontend/parser/dialects/postgres/postgres.h"
#include "frontend/parser/from/from.h"

namespace korvel {

Result<TableFactor> parse_table_factor_postgres(Parser& p, Span start) {
  const bool lateral = TRY(p.eat_keyword(KW_LATERAL));
  Token t = TRY(p.peek());
  auto lparen_next = [&p]() { return p.peek_nth_is_punct(1, PunctuationKind::LParen); };
  if (t.is_keyword(KW_ROWS) && TRY(p.peek_nth_is_keyword(1, KW_FROM))) return parse_rows_from(p, start, lateral);
  if (t.is_keyword(KW_UNNEST) && TRY(lparen_next())) return parse_unnest(p, start, lateral);
  if (t.is_keyword(KW_JSON_TABLE) && TRY(lparen_next())) return parse_json_table(p, start, lateral);
  if (t.is_keyword(KW_XMLTABLE) && TRY(lparen_next())) return parse_xmltable(p, start, lateral);
  if (t.is_punctuation(PunctuationKind::LParen)) return p.g.from.parenthesized_table_factor(p, start, lateral);
  if (t.is_keyword(KW_CURRENT_SCHEMA)) {
    if (!TRY(lparen_next())) return parse_special_function_factor(p, start, lateral, KW_CURRENT_SCHEMA);
  } else if (t.kind == TokenKind::Keyword && is_special_function_keyword(t.keyword)) {
    return parse_special_function_factor(p, start, lateral, t.keyword);
  }
  return p.g.from.named_table_factor(p, start, lateral);
}

}  // namespace korvel
