// mysql operands that start with a word or a literal token, and names and
// calls: a name is refused by mysql's identifier set, a function name (a
// name before `(`) by its function-name set.
#include "frontend/parser/dialects/mysql/mysql.h"
#include "frontend/parser/engine/ident.h"
#include "frontend/parser/expected/expr.h"
#include "frontend/parser/expr/expr.h"
#include "frontend/parser/expr/forms.h"
#include "syntax/vocab/ascii.h"

namespace korvel {

namespace {

// MySQL has no user-defined types: a name before a string is an operand
// (and the string, in a select item, its alias).
bool names_mysql_type(const Expr& typed) {
  const auto* cast = std::get_if<Expr::Cast>(&typed.v);
  return cast == nullptr || !std::holds_alternative<DataType::UserDefined>(cast->data_type->v);
}

}  // namespace

Result<std::optional<Expr>> parse_typed_string_mysql(Parser& p, const LookAhead& back_to, Span first_span) {
  std::optional<Expr> typed = TRY(parse_typed_string(p, back_to, first_span));
  if (typed && !names_mysql_type(*typed)) {
    back_to.back();
    return std::optional<Expr>{};
  }
  return typed;
}

Result<std::optional<Expr>> peek_typed_string_start_mysql(Parser& p) {
  LookAhead before(p);
  std::optional<Expr> typed = TRY(peek_typed_string_start(p));
  if (typed && !names_mysql_type(*typed)) {
    before.back();
    return std::optional<Expr>{};
  }
  return typed;
}

Result<Expr> parse_word_or_literal_prefix_mysql(Parser& p, const Token& t) {
  if (t.kind == TokenKind::Word) {
    Token next = TRY(p.peek_nth(1));
    if (next.is_punctuation(PunctuationKind::LParen) && ascii_iequals(p.token_text(t), SUBSTR_WORD.text())) {
      return p.g.expr.substr(p, t);
    }
  }
  if (t.kind == TokenKind::Word || t.kind == TokenKind::QuotedIdent) {
    std::optional<Expr> typed = TRY(peek_typed_string_start_mysql(p));
    if (typed) return std::move(*typed);
    return parse_name_or_call_mysql(p, t);
  }
  // Numbers, strings, parameters, positional columns and variables.
  return parse_word_or_literal_prefix_standard(p, t);
}

namespace {

// A call read by the name-or-call routine, made an expression; a string
// after it is first tried as mysql's typed string.
Result<Expr> finish_call_mysql(Parser& p, const CallNameMark& start_pos, Span name_span, FunctionCall fc) {
  if (TRY(p.peek_is_string())) {
    // The call stays in use when the typed-string reading fails: only
    // that reading's memory is given back.
    std::optional<Expr> typed =
        TRY(start_pos.reread([&] { return parse_typed_string_mysql(p, LookAhead(p), name_span); }));
    if (typed) return std::move(*typed);
  }
  return wrap_call(p, std::move(fc));
}

}  // namespace

Result<Expr> parse_name_or_call_mysql(Parser& p, const Token& token) {
  if (token.kind == TokenKind::Keyword) {
    if (token.keyword == KW_AND || token.keyword == KW_OR) return Fail(p.error_expected(expect::EXPRESSION));
    if (token.keyword == KW_NOT) {
      if (p.restrict_and_or) return Fail(p.error_expected(expect::EXPRESSION));
      return p.g.expr.unary(p, UnaryOperator::Not);
    }
  }
  CallNameMark start_pos(p);
  Token next = TRY(p.peek_nth(1));
  const bool call = next.is_punctuation(PunctuationKind::LParen);
  const KeywordSet& refused =
      call ? p.features().reserved_lateral_view_aliases : p.features().reserved_identifiers;
  const bool nameable = token.kind == TokenKind::Word || token.kind == TokenKind::QuotedIdent ||
                        (token.kind == TokenKind::Keyword && !refused.contains(token.keyword));
  if (!nameable) {
    if (call) {
      std::optional<Expr> typed = TRY(parse_typed_string_mysql(p, LookAhead(p), token.span));
      if (typed) return std::move(*typed);
    }
    return Fail(p.error_expected(expect::EXPRESSION));
  }
  ObjectName name = TRY(parse_qualified_name(p, refused));
  if (TRY(p.peek_is_punct(PunctuationKind::LParen))) {
    return read_name_call(p, start_pos, std::move(name), token.span, &finish_call_mysql);
  }
  Span span = span_of_parts(name, [](const Ident& i) { return i.meta.span; });
  return Expr{Expr::Column{name, Meta{span, p.next_node_id()}}};
}

}  // namespace korvel
