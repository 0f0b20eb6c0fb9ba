// duckdb's bracket and brace collections: the struct literal
// `{key: value, ...}`, the list literal `[a, b]` and the list comprehension
// `[element FOR vars IN source IF filter]`. Each takes a recursion level, so
// nested literals are bounded like any other nesting.
#include <string>

#include "frontend/parser/dialects/duckdb/duckdb.h"
#include "frontend/parser/engine/ident.h"
#include "frontend/parser/expected/expr.h"
#include "frontend/parser/expected/texts.h"
#include "frontend/parser/expr/expr.h"
#include "frontend/parser/engine/piece_reader.h"
#include "frontend/parser/expr/support.h"
#include "frontend/parser/query/select.h"

namespace korvel {

using namespace expr_support;

namespace {

// The spelling is kept beside the symbol because the symbol of a quoted key is interned without
// its quotes.
struct FieldKey {
  Symbol symbol;
  StructFieldNameStyle spelling;
};

// The text between a quote pair, each doubled quote read as one.
std::string_view unquote(std::string_view text, char quote, std::string& scratch) {
  // Text shorter than two characters cannot hold a quote pair and yields an empty body.
  std::string_view body = text.size() >= 2 ? text.substr(1, text.size() - 2) : std::string_view();
  // Without an inner quote the result is a view into the token text and `scratch` stays untouched.
  if (body.find(quote) == std::string_view::npos) return body;
  scratch.clear();
  for (size_t i = 0; i < body.size(); ++i) {
    scratch.push_back(body[i]);
    // The first quote of a pair is already copied, so the second is skipped: `'it''s'` has the
    // body `it''s` and gives `it's`.
    if (body[i] == quote && i + 1 < body.size() && body[i + 1] == quote) ++i;
  }
  // This view points into `scratch`, so the caller must use it while that string is alive and
  // unchanged; eat_field_key interns it at once.
  return scratch;
}

// The key of a struct field: a name, a plain single-quoted string or a
// double-quoted identifier; none (nothing consumed) for any other token.
Result<std::optional<FieldKey>> eat_field_key(Parser& p) {
  Token t = TRY(p.peek());
  std::string_view text = t.is_end() ? std::string_view() : p.token_text(t);
  std::string scratch;
  std::optional<FieldKey> key;
  switch (t.kind) {
    case TokenKind::Word: key = FieldKey{p.intern_token(t), StructFieldNameStyle::Bare}; break;
    case TokenKind::Keyword:
      // A reserved keyword returns before the bump, so it stays current and the caller reports the
      // missing key at it.
      if (p.features().reserved_identifiers.contains(t.keyword)) return key;
      key = FieldKey{p.intern_token(t), StructFieldNameStyle::Bare};
      break;
    case TokenKind::String:
      // The first character decides: a string token that opens with anything but a single quote,
      // such as a prefix letter, is no key.
      if (text.empty() || text[0] != '\'') return key;
      key = FieldKey{p.intern_text(unquote(text, '\'', scratch)), StructFieldNameStyle::SingleQuoted};
      break;
    case TokenKind::QuotedIdent:
      if (text.empty() || text[0] != '"') return key;
      key = FieldKey{p.intern_text(unquote(text, '"', scratch)), StructFieldNameStyle::DoubleQuoted};
      break;
    default: return key;
  }
  // Reached only once a key is set; every refusal above has returned with the token unread.
  TRY(p.bump_peeked());
  return key;
}

Result<StructField> parse_struct_field(Parser& p) {
  Token first = TRY(p.peek());
  // At the end of input the start is an empty span at the source length; the key read then finds
  // nothing and the field fails.
  Span start = first.is_end() ? Span{p.source_len(), p.source_len()} : first.span;
  std::optional<FieldKey> key = TRY(eat_field_key(p));
  if (!key) return Fail(p.error_expected(expect::STRUCT_FIELD_KEY));
  TRY_VOID(p.expect_punct(PunctuationKind::Colon, expect::COLON_AFTER_STRUCT_FIELD_KEY));
  Expr value = TRY(parse_expr_unrestricted(p, 0));
  Span span = join_spans(start, p.prev_span());
  return StructField{key->symbol, key->spelling, box_expr(p, std::move(value)), Meta{span, p.next_node_id()}};
}

// The nodes of a plain list once its `]` is consumed.
Expr finish_list_literal(Parser& p, List<Expr> elements, Span open) {
  // The previous token must still be the closing bracket, so both callers come here directly after
  // consuming it.
  Span span = join_spans(open, p.prev_span());
  ArrayExpr array{ArrayExpr::Elements{elements, ArrayLiteralSpelling::Bracket, Meta{span, p.next_node_id()}}};
  return wrap_array(p, std::move(array), span);
}

// `*` or `(*)` with its wildcard modifiers, or an expression.
Result<ComprehensionSource> parse_comprehension_source(Parser& p) {
  Token t = TRY(p.peek());
  if (t.is_operator(OperatorKind::Star)) {
    Span star = TRY(p.bump_peeked());
    OptBox<WildcardOptions> options = TRY(p.g.query.wildcard_options(p, star));
    Span span = join_spans(star, p.prev_span());
    return ComprehensionSource{ComprehensionSource::Star{false, options, Meta{span, p.next_node_id()}}};
  }
  // Two tokens are checked before anything is consumed, so a parenthesized expression such as
  // `(a)` still reaches the expression parser whole.
  if (t.is_punctuation(PunctuationKind::LParen) && TRY(p.peek_nth_is_op(1, OperatorKind::Star))) {
    TRY(p.bump_peeked());
    Span star = TRY(p.bump_peeked());
    // The modifiers are read inside the parentheses and receive the span of the star, while the
    // finished source's span starts at the parenthesis.
    OptBox<WildcardOptions> options = TRY(p.g.query.wildcard_options(p, star));
    TRY_VOID(p.expect_punct(PunctuationKind::RParen, expect::CLOSE_STAR_SOURCE));
    Span span = join_spans(t.span, p.prev_span());
    return ComprehensionSource{ComprehensionSource::Star{true, options, Meta{span, p.next_node_id()}}};
  }
  Expr e = TRY(parse_expr_unrestricted(p, 0));
  // The span is read before the expression is moved into its box.
  Span span = span_of(e);
  return ComprehensionSource{ComprehensionSource::Expr{box_expr(p, std::move(e)), Meta{span, p.next_node_id()}}};
}

// From FOR to `]`, the first element already read.
Result<Expr> parse_list_comprehension(Parser& p, Expr element, Span open) {
  TRY_VOID(p.expect_keyword(KW_FOR));
  const KeywordSet& reserved = p.features().reserved_identifiers;
  ListBuilder<Ident, 2> vars(p.arena());
  // At least one variable is required, and each comma must be followed by another, so `[x FOR a,
  // IN t]` fails where the list literal would accept a trailing comma.
  vars.push(TRY(parse_identifier(p, reserved, expect::IDENTIFIER)));
  while (TRY(p.eat_punct(PunctuationKind::Comma))) vars.push(TRY(parse_identifier(p, reserved, expect::IDENTIFIER)));
  TRY_VOID(p.expect_keyword(KW_IN));
  ComprehensionSource source = TRY(parse_comprehension_source(p));
  OptBox<Expr> filter;
  if (TRY(p.eat_keyword(KW_IF))) filter = box_expr(p, TRY(parse_expr_unrestricted(p, 0)));
  TRY_VOID(p.expect_punct(PunctuationKind::RBracket, expect::RBRACKET_TO_CLOSE_LIST_COMPREHENSION));
  Span span = join_spans(open, p.prev_span());
  // The comprehension draws its id before the array node around it; the two share one span, from
  // bracket to bracket.
  NodeId comprehension_id = p.next_node_id();
  ListComprehension comprehension{box_expr(p, std::move(element)), vars.finish(), std::move(source), filter,
                                  Meta{span, comprehension_id}};
  ArrayExpr array{ArrayExpr::Comprehension{std::move(comprehension), Meta{span, p.next_node_id()}}};
  return wrap_array(p, std::move(array), span);
}

}  // namespace

Result<Expr> parse_struct_literal(Parser& p) {
  Token open = TRY(p.peek());
  if (!open.is_punctuation(PunctuationKind::LBrace)) {
    internal_fault("parse_struct_literal is reached only with a current `{` token");
  }
  // The level is held in a local for the rest of the function, so the field values, and any
  // literals nested in them, are parsed while it is taken.
  auto level = TRY(p.enter_recursion(open.span));
  TRY(p.bump_peeked());
  ListBuilder<StructField, 4> fields(p.arena());
  PushFields push;  // the fields handed to the element reader
  // The first field is read unconditionally, so `{}` is refused with the missing-key error.
  TRY_VOID(push(p, fields, parse_struct_field));
  while (TRY(p.eat_punct(PunctuationKind::Comma))) {
    // A comma directly before the brace ends the loop, so `{a: 1,}` has one field.
    if (TRY(p.peek_is_punct(PunctuationKind::RBrace))) break;
    TRY_VOID(push(p, fields, parse_struct_field));
  }
  TRY_VOID(p.expect_punct(PunctuationKind::RBrace, expect::RBRACE_TO_CLOSE_STRUCT_LITERAL));
  Span span = join_spans(open.span, p.prev_span());
  NodeId payload_id = p.next_node_id();
  Box<StructExpr> payload = box<StructExpr>(p.arena(), StructExpr{fields.finish(), Meta{span, payload_id}});
  return Expr{Expr::Struct{payload, Meta{span, p.next_node_id()}}};
}

Result<Expr> parse_list_literal(Parser& p) {
  Token open = TRY(p.peek());
  if (!open.is_punctuation(PunctuationKind::LBracket)) {
    internal_fault("parse_list_literal is reached only with a current `[` token");
  }
  auto level = TRY(p.enter_recursion(open.span));
  TRY(p.bump_peeked());
  ListBuilder<Expr, 8> elements(p.arena());
  // An empty list has to be settled before the first expression is read, because `]` cannot start
  // one.
  if (TRY(p.eat_punct(PunctuationKind::RBracket))) return finish_list_literal(p, elements.finish(), open.span);
  Expr first = TRY(parse_expr_unrestricted(p, 0));
  // Only the token after the first element tells the two forms apart: `[x FOR x IN t]` turns off
  // here, while `[1, 2]` goes on as a list. FOR is not tested after later elements, so `[a, b FOR`
  // fails at the expected bracket.
  if (TRY(p.peek_is_keyword(KW_FOR))) return parse_list_comprehension(p, std::move(first), open.span);
  PushElements push;  // the elements handed to the element reader
  // This element was parsed before the form was known, so it is handed over ready-made; the later
  // ones are parsed through `push`.
  push.first(p, elements, std::move(first));
  while (TRY(p.eat_punct(PunctuationKind::Comma))) {
    // As in the struct literal, one trailing comma is accepted: `[1, 2,]` has two elements. A
    // second comma would have to start an expression and fails.
    if (TRY(p.peek_is_punct(PunctuationKind::RBracket))) break;
    TRY_VOID(push(p, elements, parse_unrestricted_expr));
  }
  TRY_VOID(p.expect_punct(PunctuationKind::RBracket, expect::RBRACKET_TO_CLOSE_LIST_LITERAL));
  return finish_list_literal(p, elements.finish(), open.span);
}

}  // namespace korvel
