// Small clauses SHOW and its neighbours share: FROM | IN name, LIKE | WHERE
// filters, the LIMIT of SHOW, FOR CHANNEL, and numbers read as literals.
#include "frontend/parser/engine/ident.h"
#include "frontend/parser/engine/list.h"
#include "frontend/parser/expected/utility.h"
#include "frontend/parser/expr/expr.h"
#include "frontend/parser/utility/utility.h"

namespace korvel {

// The token is only peeked until its kind is known, so on a mismatch it is still current when the
// error is built. The Integer kind comes from the token kind alone; unlike expect_numeric_literal,
// this never looks at the token's text.
Result<Literal> expect_integer_literal(Parser& p, ExpectedText expected) {
  Token t = TRY(p.peek());
  if (t.kind != TokenKind::Number) return Fail(p.error_expected(expected));
  TRY(p.bump_peeked());
  return Literal{LiteralKind{LiteralKind::Integer{}}, Meta{t.span, p.next_node_id()}};
}

// The literal's kind is worked out from the token's spelling, and parse_float_as_decimal is passed
// along to steer that choice.
Result<Literal> expect_numeric_literal(Parser& p, ExpectedText expected) {
  Token t = TRY(p.peek());
  if (t.kind != TokenKind::Number) return Fail(p.error_expected(expected));
  TRY(p.bump_peeked());
  LiteralKind kind = literal_text_kind(p.token_text(t), p.parse_float_as_decimal);
  return Literal{kind, Meta{t.span, p.next_node_id()}};
}

// Once FROM or IN is eaten the name is mandatory, so a missing name is an error and not an empty
// result. Callers that allow a second clause, as in FROM t FROM db, simply call this twice.
Result<std::optional<ShowFrom>> parse_show_from(Parser& p) {
  Span start = TRY(p.current_span());
  FromKeyword keyword;
  if (TRY(p.eat_contextual_keyword(KW_FROM))) {
    keyword = FromKeyword::From;
  } else if (TRY(p.eat_contextual_keyword(KW_IN))) {
    keyword = FromKeyword::In;
  } else {
    return std::optional<ShowFrom>();
  }
  ObjectName name = TRY(parse_qualified_name(p, p.features().reserved_identifiers));
  return std::optional<ShowFrom>(ShowFrom{keyword, name, p.finish_meta(start)});
}

// At most one filter is read: after LIKE 'a%' a following WHERE is left for the caller. LIKE takes
// only a string literal, while WHERE takes a full expression.
Result<std::optional<ShowFilter>> parse_show_filter(Parser& p) {
  Span start = TRY(p.current_span());
  if (TRY(p.eat_contextual_keyword(KW_LIKE))) {
    std::optional<Literal> pattern = TRY(p.eat_string_literal());
    if (!pattern) return Fail(p.error_expected(expect::STRING_PATTERN_AFTER_LIKE));
    return std::optional<ShowFilter>(ShowFilter{ShowFilter::Like{*pattern, p.finish_meta(start)}});
  }
  if (TRY(p.eat_contextual_keyword(KW_WHERE))) {
    Expr predicate = TRY(parse_unrestricted_expr(p));
    return std::optional<ShowFilter>(ShowFilter{ShowFilter::Where{predicate, p.finish_meta(start)}});
  }
  return std::optional<ShowFilter>();
}

// The role of the first number is known only from the token after it. LIMIT 5, 10 gives offset 5
// and 10 rows with the flag false; LIMIT 10 OFFSET 5 gives the same numbers with the flag true, so
// the two spellings stay distinguishable. LIMIT 10 alone has no offset.
Result<std::optional<ShowLimit>> parse_show_limit(Parser& p) {
  Span start = TRY(p.current_span());
  if (!TRY(p.eat_contextual_keyword(KW_LIMIT))) return std::optional<ShowLimit>();
  Literal first = TRY(expect_integer_literal(p, expect::INTEGER_AFTER_LIMIT));
  if (TRY(p.eat_punct(PunctuationKind::Comma))) {
    Literal rows = TRY(expect_integer_literal(p, expect::ROW_COUNT_AFTER_LIMIT_LT_OFFSET));
    return std::optional<ShowLimit>(ShowLimit{first, false, rows, p.finish_meta(start)});
  }
  if (TRY(p.eat_contextual_keyword(KW_OFFSET))) {
    Literal offset = TRY(expect_integer_literal(p, expect::OFFSET_AFTER_LIMIT_LT_N_GT));
    return std::optional<ShowLimit>(ShowLimit{offset, true, first, p.finish_meta(start)});
  }
  return std::optional<ShowLimit>(ShowLimit{std::nullopt, false, first, p.finish_meta(start)});
}

// Eating FOR commits to the clause: CHANNEL and a string must follow. Call it only where no other
// clause beginning with FOR could come next.
Result<std::optional<Literal>> parse_for_channel(Parser& p) {
  if (!TRY(p.eat_contextual_keyword(KW_FOR))) return std::optional<Literal>();
  TRY_VOID(p.expect_contextual_keyword("channel"));
  std::optional<Literal> name = TRY(p.eat_string_literal());
  if (!name) return Fail(p.error_expected(expect::CHANNEL_NAME_STRING_AFTER_FOR_CHANNEL));
  return name;
}

}  // namespace korvel
