// bigquery's word atoms: the ANSI-like dialects' atoms, with STRUCT ( ... )
// and STRUCT < fields > ( ... ) constructors. STRUCT is no vocabulary word,
// so it always arrives as a Word; followed by anything else it is a name.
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

}  // namespace korvel
