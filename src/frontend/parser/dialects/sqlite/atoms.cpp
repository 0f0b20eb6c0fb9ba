// sqlite operands: the few keyword-led forms (CASE, CAST, EXISTS, NULLIF,
// the niladic special functions, TRUE, FALSE, NULL), names and calls (every
// other keyword that may be a name reads as one), literals and parameters.
#include "frontend/parser/dialects/sqlite/sqlite.h"
#include "frontend/parser/engine/ident.h"
#include "frontend/parser/expected/expr.h"
#include "frontend/parser/expr/expr.h"
#include "frontend/parser/expr/forms.h"
#include "frontend/parser/expr/support.h"

namespace korvel {

using namespace expr_support;

namespace {

// The niladic words sqlite's engine reads bare: its three time values
// ("CURRENT_TIME, CURRENT_DATE, CURRENT_TIMESTAMP", its expression page).
// USER, CURRENT_USER, SESSION_USER and the others are no functions there,
// so a bare one is a column, as the engine reads it.
bool is_sqlite_special_function(KeywordId id) {
  switch (id) {
    case KW_CURRENT_DATE:
    case KW_CURRENT_TIME:
    case KW_CURRENT_TIMESTAMP: return true;
    default: return false;
  }
}

// EXISTS ( query ): only a query start may follow the `(`.
Result<Expr> parse_exists_sqlite(Parser& p, const Token& t) {
  consume(p);
  if (!TRY(p.eat_punct(PunctuationKind::LParen))) return Fail(p.error_expected(expect::OPEN_AFTER_EXISTS));
  if (!TRY(p.peek_is_query_start())) return Fail(p.error_expected(expect::SUBQUERY));
  Query q = TRY(p.g.query.parse(p));
  if (!TRY(p.eat_punct(PunctuationKind::RParen))) return Fail(p.error_expected(expect::CLOSE_EXISTS_SUBQUERY));
  Span span = join_spans(t.span, p.prev_span());
  return Expr{Expr::Exists{box<Query>(p.arena(), std::move(q)), Meta{span, p.next_node_id()}}};
}

}  // namespace

Result<Expr> parse_keyword_forms_sqlite(Parser& p, const Token& t) {
  switch (t.keyword) {
    case KW_CASE: return parse_case(p);
    case KW_CAST: return parse_cast(p);
    case KW_EXISTS:
      if (TRY(next_is_lparen(p))) return parse_exists_sqlite(p, t);
      break;
    case KW_FALSE: return parse_literal_keyword(p, LiteralKind{LiteralKind::Boolean{false}});
    case KW_TRUE: return parse_literal_keyword(p, LiteralKind{LiteralKind::Boolean{true}});
    case KW_NULL: return parse_literal_keyword(p, LiteralKind{LiteralKind::Null{}});
    case KW_NULLIF:
      if (TRY(next_is_lparen(p))) return parse_nullif(p, t);
      break;
    default:
      if (is_sqlite_special_function(t.keyword)) return parse_special_function(p, t);
      break;
  }
  return parse_name_or_call_sqlite(p, t);
}

namespace {

// sqlite has no typed string after a call: the call alone.
Result<Expr> finish_call_sqlite(Parser& p, const CallNameMark&, Span, FunctionCall fc) {
  return wrap_call(p, std::move(fc));
}

}  // namespace

Result<Expr> parse_name_or_call_sqlite(Parser& p, const Token& t) {
  if (t.is_keyword(KW_AND) || t.is_keyword(KW_OR)) return Fail(p.error_expected(expect::EXPRESSION));
  if (t.is_keyword(KW_NOT)) return p.g.expr.unary(p, UnaryOperator::Not);
  TRY(p.peek_nth(1));
  const KeywordSet& reserved = p.features().reserved_identifiers;
  if (!is_identifier_token_with(reserved, t.kind, t.keyword)) return Fail(p.error_expected(expect::EXPRESSION));
  // Only a chain's loop needs the call's name marked (to be handed the
  // call): sqlite reads no typed string after a call.
  std::optional<CallNameMark> start_pos;
  if (p.chained_call != nullptr) [[unlikely]] start_pos.emplace(p);
  ObjectName name = TRY(parse_qualified_name(p, reserved));
  if (TRY(p.peek_is_punct(PunctuationKind::LParen))) {
    if (start_pos) return read_name_call(p, *start_pos, std::move(name), t.span, &finish_call_sqlite);
    return wrap_call(p, TRY(p.g.expr.function_call(p, name, t.span)));
  }
  Span span = span_of_parts(name, [](const Ident& i) { return i.meta.span; });
  return Expr{Expr::Column{name, Meta{span, p.next_node_id()}}};
}

Result<Expr> parse_word_or_literal_prefix_sqlite(Parser& p, const Token& t) {
  switch (t.kind) {
    case TokenKind::Word:
    case TokenKind::QuotedIdent: return parse_name_or_call_sqlite(p, t);
    case TokenKind::Number:
      consume(p);
      return make_literal_expr(p, literal_text_kind(p.token_text(t), p.parse_float_as_decimal), t.span);
    case TokenKind::String: return parse_escaped_string(p, t.span);
    case TokenKind::Parameter: return parse_parameter(p, t);
    default: return Fail(p.error_expected(expect::EXPRESSION));
  }
}

}  // namespace korvel
