// duckdb's keyword-led operands: the core forms, with the ARRAY constructor
// and the MAP literal, INTERVAL only as a typed literal, the strict OVERLAY,
// SUBSTRING without SIMILAR, and the core forms duckdb lacks (CONVERT,
// CEIL / FLOOR TO, COLLATION FOR, MATCH ... AGAINST, the SQL/JSON and SQL/XML
// functions, the UTC niladics, VALUES(...)) read as ordinary names or calls,
// the SQL/JSON query words as plain calls.
#include "frontend/parser/dialects/duckdb/duckdb.h"
#include "frontend/parser/engine/ident.h"
#include "frontend/parser/expected/expr.h"
#include "frontend/parser/expr/expr.h"
#include "frontend/parser/expr/forms.h"
#include "frontend/parser/engine/piece_reader.h"
#include "frontend/parser/expr/support.h"

namespace korvel {

using namespace expr_support;

namespace {

// ARRAY [ elements ] or ARRAY ( query ); the keyword is current.
Result<Expr> parse_array(Parser& p, const Token& keyword) {
  TRY(p.bump_peeked());
  if (TRY(p.eat_punct(PunctuationKind::LBracket))) {
    ListBuilder<Expr, 8> elements(p.arena());
    if (!TRY(p.peek_is_punct(PunctuationKind::RBracket))) {
      PushElements push;  // the elements handed to the element reader
      TRY_VOID(push(p, elements, parse_unrestricted_expr));
      while (TRY(p.eat_punct(PunctuationKind::Comma))) {
        if (TRY(p.peek_is_punct(PunctuationKind::RBracket))) break;
        TRY_VOID(push(p, elements, parse_unrestricted_expr));
      }
    }
    TRY_VOID(p.expect_punct(PunctuationKind::RBracket, expect::RBRACKET_TO_CLOSE_ARRAY_CONSTRUCTOR));
    Span span = join_spans(keyword.span, p.prev_span());
    ArrayExpr array{ArrayExpr::Elements{elements.finish(), ArrayLiteralSpelling::Keyword, Meta{span, p.next_node_id()}}};
    return wrap_array(p, std::move(array), span);
  }
  Query q = TRY(parse_parenthesized_subquery(p, expect::LBRACKET_OR_LPAREN_AFTER_ARRAY, expect::CLOSE_ARRAY_SUBQUERY));
  Span span = join_spans(keyword.span, p.prev_span());
  ArrayExpr array{ArrayExpr::Subquery{box<Query>(p.arena(), std::move(q)), Meta{span, p.next_node_id()}}};
  return wrap_array(p, std::move(array), span);
}

Result<MapEntry> parse_map_entry(Parser& p) {
  Token first = TRY(p.peek());
  Span start = first.is_end() ? Span{p.source_len(), p.source_len()} : first.span;
  Expr key = TRY(parse_expr_unrestricted(p, 0));
  TRY_VOID(p.expect_punct(PunctuationKind::Colon, expect::COLON_AFTER_MAP_ENTRY_KEY));
  Expr value = TRY(parse_expr_unrestricted(p, 0));
  Span span = join_spans(start, p.prev_span());
  return MapEntry{box_expr(p, std::move(key)), box_expr(p, std::move(value)), Meta{span, p.next_node_id()}};
}

// MAP { key: value, ... }; the keyword is current and `{` follows.
Result<Expr> parse_map_literal(Parser& p, const Token& keyword) {
  auto level = TRY(p.enter_recursion(keyword.span));
  TRY(p.bump_peeked());
  TRY_VOID(p.expect_punct(PunctuationKind::LBrace, expect::LBRACE_AFTER_MAP));
  ListBuilder<MapEntry, 4> entries(p.arena());
  if (!TRY(p.peek_is_punct(PunctuationKind::RBrace))) {
    entries.push(TRY(parse_map_entry(p)));
    while (TRY(p.eat_punct(PunctuationKind::Comma))) {
      if (TRY(p.peek_is_punct(PunctuationKind::RBrace))) break;
      entries.push(TRY(parse_map_entry(p)));
    }
  }
  TRY_VOID(p.expect_punct(PunctuationKind::RBrace, expect::RBRACE_TO_CLOSE_MAP_LITERAL));
  Span span = join_spans(keyword.span, p.prev_span());
  NodeId payload_id = p.next_node_id();
  Box<MapExpr> payload = box<MapExpr>(p.arena(), MapExpr{entries.finish(), Meta{span, payload_id}});
  return Expr{Expr::Map{payload, Meta{span, p.next_node_id()}}};
}

// The core keyword forms duckdb does not have: the keyword is a name.
bool is_missing_core_form(KeywordId k) {
  switch (k) {
    case KW_CEIL: case KW_CEILING: case KW_FLOOR: case KW_COLLATION: case KW_CONVERT: case KW_JSON:
    case KW_JSON_ARRAY: case KW_JSON_ARRAYAGG: case KW_JSON_EXISTS: case KW_JSON_OBJECT: case KW_JSON_OBJECTAGG:
    case KW_JSON_QUERY: case KW_JSON_SCALAR: case KW_JSON_SERIALIZE: case KW_JSON_VALUE: case KW_MATCH:
    case KW_MERGE_ACTION: case KW_UTC_DATE: case KW_UTC_TIME: case KW_UTC_TIMESTAMP: case KW_VALUES:
    case KW_XMLCONCAT: case KW_XMLELEMENT: case KW_XMLEXISTS: case KW_XMLFOREST: case KW_XMLPARSE: case KW_XMLPI:
    case KW_XMLROOT: case KW_XMLSERIALIZE:
      return true;
    default:
      return false;
  }
}

// The SQL/JSON query and aggregate words: the core grammar refuses them as
// function names for its special forms, which duckdb does not have, so
// before `(` they name an ordinary call (`json_value(j, '$.a')`).
bool is_sqljson_call_word(KeywordId k) {
  return k == KW_JSON_EXISTS || k == KW_JSON_OBJECTAGG || k == KW_JSON_QUERY || k == KW_JSON_VALUE;
}

Result<Expr> parse_plain_call(Parser& p, const Token& keyword) {
  ObjectName name = TRY(parse_qualified_name(p, KeywordSet{}));
  FunctionCall fc = TRY(p.g.expr.function_call(p, name, keyword.span));
  return wrap_call(p, std::move(fc));
}

}  // namespace

Result<Expr> parse_keyword_forms_duckdb(Parser& p, const Token& t) {
  Token next = TRY(p.peek_nth(1));
  const bool paren = next.is_punctuation(PunctuationKind::LParen);
  switch (t.keyword) {
    case KW_ARRAY:
      if (paren || next.is_punctuation(PunctuationKind::LBracket)) return parse_array(p, t);
      return parse_name_or_call(p, t);
    case KW_MAP:
      if (next.is_punctuation(PunctuationKind::LBrace)) return parse_map_literal(p, t);
      return parse_name_or_call(p, t);
    case KW_INTERVAL: return parse_temporal_literal_or_name(p, t);
    // NOT names no type, so `NOT 'x'` is never a typed string: straight to the operator.
    case KW_NOT: return parse_name_or_call(p, t);
    case KW_OVERLAY:
      if (paren) return parse_overlay_standard(p, t);
      return parse_typed_string_or_name(p, t);
    case KW_SUBSTRING:
      if (paren) return parse_substring_without_similar(p, t);
      return parse_typed_string_or_name(p, t);
    default: break;
  }
  if (paren && is_sqljson_call_word(t.keyword)) return parse_plain_call(p, t);
  if (is_missing_core_form(t.keyword)) return parse_typed_string_or_name(p, t);
  return parse_keyword_forms_lenient(p, t);
}

}  // namespace korvel
