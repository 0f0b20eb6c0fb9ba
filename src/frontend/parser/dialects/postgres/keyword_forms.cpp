// The postgres keyword-led operands: which form reads an expression that
// starts with a Keyword token, the prefix operators, the ARRAY constructors,
// the SQL/JSON constructors without the empty-call fallback and the typed
// temporal literals (INTERVAL takes only a string).
#include "frontend/parser/dialects/postgres/postgres.h"
#include "frontend/parser/engine/piece_reader.h"
#include "frontend/parser/expected/expr.h"
#include "frontend/parser/expr/forms.h"
#include "frontend/parser/expr/support.h"
#include "frontend/parser/types/types.h"
#include "syntax/fault.h"

namespace korvel {

using namespace expr_support;

namespace {

Expr wrap_array(Parser& p, ArrayExpr::Elements elements) {
  Span span = elements.meta.span;
  Box<ArrayExpr> payload = box<ArrayExpr>(p.arena(), ArrayExpr{std::move(elements)});
  return Expr{Expr::Array{payload, Meta{span, p.next_node_id()}}};
}

// After a `[`: the elements up to (not including) the closing `]`; a nested
// `[` is a row of its own.
Result<List<Expr>> array_elements(Parser& p) {
  auto level = TRY(p.enter_recursion(TRY(p.current_span())));
  ListBuilder<Expr, 4> elements(p.arena());
  if (TRY(p.peek_is_punct(PunctuationKind::RBracket))) return elements.finish();
  PushElements push;  // the elements handed to the element reader
  for (;;) {
    Token t = TRY(p.peek());
    const Arena::Position before = p.arena().position();
    if (t.is_punctuation(PunctuationKind::LBracket)) {
      consume(p);
      List<Expr> row = TRY(array_elements(p));
      TRY_VOID(p.expect_punct(PunctuationKind::RBracket, expect::RBRACKET_TO_CLOSE_ARRAY_ROW));
      Span span = join_spans(t.span, p.prev_span());
      NodeId id = p.next_node_id();
      Expr element = wrap_array(p, ArrayExpr::Elements{row, ArrayLiteralSpelling::Bracket, Meta{span, id}});
      push.place(p, elements, element, before);
    } else {
      Expr element = TRY(parse_expr_unrestricted(p, 0));
      push.place(p, elements, element, before);
    }
    if (!TRY(p.eat_punct(PunctuationKind::Comma))) break;
  }
  return elements.finish();
}

// ARRAY ( query ), the keyword read. (Out of line: the query's frame would
// be that of every ARRAY [ ... ] nested in one.)
[[gnu::noinline]] Result<Expr> array_subquery(Parser& p, const Token& keyword) {
  Query q = TRY(parse_parenthesized_subquery(p, expect::LBRACKET_OR_LPAREN_AFTER_ARRAY, expect::CLOSE_ARRAY_SUBQUERY));
  Span span = join_spans(keyword.span, p.prev_span());
  NodeId payload_id = p.next_node_id();
  Box<ArrayExpr> payload =
      box<ArrayExpr>(p.arena(), ArrayExpr{ArrayExpr::Subquery{box<Query>(p.arena(), std::move(q)), Meta{span, payload_id}}});
  return Expr{Expr::Array{payload, Meta{span, p.next_node_id()}}};
}

// (out of line, as call_form: inlined, their frames made the dispatcher's,
// which stays below each level of a CASE nested in a CASE, far larger)
[[gnu::noinline]] Result<Expr> array_constructor(Parser& p, const Token& keyword) {
  Token next = TRY(p.peek_nth(1));
  if (!next.is_punctuation(PunctuationKind::LBracket) && !next.is_punctuation(PunctuationKind::LParen)) {
    return parse_name_or_call(p, keyword);
  }
  consume(p);  // ARRAY
  if (!TRY(p.eat_punct(PunctuationKind::LBracket))) return array_subquery(p, keyword);
  List<Expr> elements = TRY(array_elements(p));
  TRY_VOID(p.expect_punct(PunctuationKind::RBracket, expect::RBRACKET_TO_CLOSE_ARRAY_CONSTRUCTOR));
  Span span = join_spans(keyword.span, p.prev_span());
  NodeId id = p.next_node_id();
  return wrap_array(p, ArrayExpr::Elements{elements, ArrayLiteralSpelling::Keyword, Meta{span, id}});
}

// JSON, JSON_SCALAR, JSON_SERIALIZE: `()` is no call here, the missing
// argument fails where the expression was expected.
Result<Expr> json_constructor(Parser& p, const Token& keyword, JsonConstructorKind kind) {
  if (TRY(p.peek_nth_is_punct(2, PunctuationKind::RParen))) {
    consume(p);  // the keyword
    consume(p);  // (
    TRY(p.g.expr.parse(p, 0));
    internal_fault("an expression cannot start at `)`");
  }
  return parse_json_constructor(p, keyword, kind);
}

// The forms routed only when `(` follows the keyword; none for other keywords.
[[gnu::noinline]] Result<std::optional<Expr>> call_form(Parser& p, const Token& t) {
  using R = std::optional<Expr>;
  switch (t.keyword) {
    case KW_JSON: return R(TRY(json_constructor(p, t, JsonConstructorKind::Json)));
    case KW_JSON_SCALAR: return R(TRY(json_constructor(p, t, JsonConstructorKind::Scalar)));
    case KW_JSON_SERIALIZE: return R(TRY(json_constructor(p, t, JsonConstructorKind::Serialize)));
    case KW_MERGE_ACTION: return R(TRY(parse_merge_action_call(p, t.span)));
    case KW_OVERLAY: return R(TRY(parse_overlay(p, t)));
    case KW_POSITION: return R(TRY(parse_position(p, t.span)));
    case KW_SUBSTRING: return R(TRY(parse_substring(p, t)));
    case KW_TRIM: return R(TRY(parse_trim(p, t)));
    default: return parse_sqljson_xml_call(p, t);
  }
}

bool is_postgres_special_function(KeywordId k) {
  switch (k) {
    case KW_UTC_DATE:
    case KW_UTC_TIME:
    case KW_UTC_TIMESTAMP: return false;
    default: return special_function_keyword(k).has_value();
  }
}

}  // namespace

Result<Expr> parse_keyword_forms_postgres(Parser& p, const Token& t) {
  if (t.kind != TokenKind::Keyword) internal_fault("parse_special_function is reached only with a current keyword token");
  switch (t.keyword) {
    case KW_ARRAY: return array_constructor(p, t);
    case KW_CASE: return parse_case(p);
    case KW_CAST: return parse_cast(p);
    case KW_COLLATION:
      if (TRY(p.peek_nth_is_keyword(1, KW_FOR)) && TRY(p.peek_nth_is_punct(2, PunctuationKind::LParen))) {
        return parse_collation_for(p, t.span);
      }
      return parse_typed_string_or_name(p, t);
    case KW_DATE:
    case KW_INTERVAL:
    case KW_TIME:
    case KW_TIMESTAMP: return parse_temporal_literal_or_name(p, t);
    case KW_EXISTS: return parse_exists(p, t);
    case KW_EXTRACT: return parse_extract(p);
    case KW_TRUE: return parse_literal_keyword(p, LiteralKind{LiteralKind::Boolean{true}});
    case KW_FALSE: return parse_literal_keyword(p, LiteralKind{LiteralKind::Boolean{false}});
    case KW_NULL: return parse_literal_keyword(p, LiteralKind{LiteralKind::Null{}});
    case KW_MAP: return parse_name_or_call(p, t);
    case KW_NULLIF: return parse_nullif(p, t);
    case KW_ROW: return parse_row(p, t);
    default: break;
  }
  if (is_postgres_special_function(t.keyword)) return parse_special_function(p, t);
  if (TRY(next_is_lparen(p))) {
    std::optional<Expr> e = TRY(call_form(p, t));
    if (e) return std::move(*e);
  }
  return parse_typed_string_or_name(p, t);
}

Result<std::optional<LiteralKind>> try_parse_temporal_literal_postgres(Parser& p, KeywordId keyword) {
  if (keyword != KW_INTERVAL) return try_parse_temporal_literal(p, keyword);
  LookAhead at_keyword(p);
  TRY(p.bump_peeked());
  return parse_string_interval_literal(p, at_keyword, &parse_standard_interval_qualifier);
}

}  // namespace korvel
