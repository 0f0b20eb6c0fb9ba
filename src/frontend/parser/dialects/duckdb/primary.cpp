// duckdb's operands: the core's, with the list literal at `[`, the struct
// literal at `{`, most symbolic operators as generic prefix operators (as
// postgres reads them), and SUBSTR and STRUCT read as ordinary function names.
#include "frontend/parser/dialects/duckdb/duckdb.h"
#include "frontend/parser/expr/expr.h"
#include "frontend/parser/expected/expr.h"
#include "frontend/parser/expr/keyword_lambda.h"
#include "syntax/dialect/precedence.h"
#include "syntax/vocab/operator_codes.h"
#include "syntax/vocab/ascii.h"

namespace korvel {

Result<Primary> parse_primary_duckdb(Parser& p) {
  Token t = TRY(p.peek());
  if (t.is_punctuation(PunctuationKind::LBracket)) return Primary{TRY(parse_list_literal(p)), false};
  if (t.is_punctuation(PunctuationKind::LBrace)) return Primary{TRY(parse_struct_literal(p)), false};
  return parse_primary(p);
}

// The postgres-like prefix operators (signs, `~` and the generic ones), with the
// `*COLUMNS(...)` unpack of the core grammar. duckdb's grammar also reads `%`,
// `/`, `^`, `//` and `^@` before an operand (`2 ** % 3` is 2 ** (% 3)), and
// reads `->` and the LIKE-level named operators only between two operands.
Result<Expr> parse_prefix_operator_duckdb(Parser& p, OperatorKind kind) {
  if (kind == operator_token::MinusGt) return Fail(p.error_expected(expect::EXPRESSION));
  switch (kind) {
    case OperatorKind::Star: return parse_prefix_operator_lenient(p, kind);
    case OperatorKind::Percent:
    case OperatorKind::Slash:
    case OperatorKind::Caret:
    case OperatorKind::SlashSlash:
    case OperatorKind::CaretAt: return parse_operator_run_prefix(p);
    case OperatorKind::Custom: {
      std::optional<BindingPower> named = named_operator_binding(p.features(), p.token_text(TRY(p.peek())));
      if (named && named->assoc == Assoc::None) return Fail(p.error_expected(expect::EXPRESSION));
      return parse_operator_run_prefix(p);
    }
    default: return parse_prefix_operator_postgres_like(p, kind);
  }
}

Result<Expr> parse_word_or_literal_prefix_duckdb(Parser& p, const Token& t) {
  if (t.kind == TokenKind::Word) {
    std::string_view text = p.token_text(t);
    if (ascii_iequals(text, TRY_CAST_WORD.text()) && TRY(p.peek_nth_is_punct(1, PunctuationKind::LParen))) {
      return p.g.expr.try_cast(p, t);
    }
    if (ascii_iequals(text, LAMBDA_WORD.text())) {
      return parse_keyword_lambda_with(p, t.span, p.features().reserved_identifiers);
    }
  }
  return parse_word_or_literal_prefix_standard(p, t);
}

}  // namespace korvel
