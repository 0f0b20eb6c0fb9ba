// bigquery's word atoms: the ANSI-like families' atoms, with STRUCT ( ... )
// and STRUCT < fields > ( ... ) constructors. STRUCT is no vocabulary word,
// so it always arrives as a Word; followed by anything else it is a name.
// The keyword forms refuse, as names, the words the dialect's own keyword
// sets add to the ANSI-like ones (bigquery PIVOT and UNPIVOT; snowflake
// MATCH_RECOGNIZE, PIVOT, QUALIFY and UNPIVOT).
#include "frontend/parser/dialects/bigquery/bigquery.h"

#include "frontend/parser/expr/expr.h"
#include "frontend/parser/expr/forms.h"

namespace korvel {

Result<Expr> parse_word_or_literal_prefix_bigquery(Parser& p, const Token& t) {
  if (t.kind == TokenKind::Word && p.token_text_eq_ignore_case(t, "struct")) {
    Token next = TRY(p.peek_nth(1));
    if (next.is_punctuation(PunctuationKind::LParen) || next.is_operator(OperatorKind::Lt)) {
      return parse_struct_constructor(p, t);
    }
  }
  return parse_word_or_literal_prefix_standard(p, t);
}

Result<Expr> parse_keyword_expr_reserving(Parser& p, const Token& keyword) {
  const bool call = TRY(p.peek_nth_is_punct(1, PunctuationKind::LParen));
  const KeywordSet& core = call ? reserved_function_names() : reserved_column_names();
  const KeywordSet& own = call ? p.features().reserved_lateral_view_aliases : p.features().reserved_identifiers;
  if (own.contains(keyword.keyword) && !core.contains(keyword.keyword)) return Fail(p.error_expected("an expression"));
  return parse_keyword_forms_standard(p, keyword);
}

}  // namespace korvel
