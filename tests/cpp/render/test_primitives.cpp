// Identifiers, literals, the failure text and redaction of the render primitives.
#include <gtest/gtest.h>

#include "render_fixture.h"

namespace korvel {
namespace {

using namespace korvel::test;

TEST(RenderIdent, QuoteStylesDoubleTheirClosingCharacter) {
  struct Case {
    const char* text;
    QuoteStyle quote;
    const char* expected;
  };
  // Only the character that closes the quotes is doubled. In brackets a]b[c becomes [a]]b[c],
  // where the opening bracket inside the name stays single.
  const Case cases[] = {
      {"a\"b", QuoteStyle::Double, "\"a\"\"b\""},
      {"a]b[c", QuoteStyle::Bracket, "[a]]b[c]"},
      {"a`b", QuoteStyle::Backtick, "`a``b`"},
      {"it's", QuoteStyle::Single, "'it''s'"},
      // a bare name is written bare even when it is a reserved word or holds a blank
      {"select x", QuoteStyle::None, "select x"},
      {"plain", QuoteStyle::Double, "\"plain\""},
  };
  for (const Case& c : cases) {
    Fixture f;
    Expr e{Expr::Column{ObjectName{f.list<Ident>({f.id(c.text, c.quote)})}, NO_META}};
    EXPECT_EQ(f.expr(e), c.expected) << c.text;
    // Redaction writes id for a name in any of these quote styles, so neither the name nor its
    // quotes show in the text.
    EXPECT_EQ(f.expr(e, Dialect::Ansi, RenderMode::Redacted), "id") << c.text;
  }
}

TEST(RenderIdent, UnicodeEscapedKeepsSourceOnlyWithoutCanonicalForms) {
  Fixture f;
  // The identifier holds both its value, dat"a, and its source spelling, in which \0061 stands for
  // the letter a and the doubled quote for one quote.
  Ident i = f.id_spelled("dat\"a", "U&\"d\\0061t\"\"a\"", QuoteStyle::UnicodeDouble);
  Expr e{Expr::Column{ObjectName{f.list<Ident>({i})}, NO_META}};
  EXPECT_EQ(f.expr(e, Dialect::Postgres, RenderMode::Canonical, false), "U&\"d\\0061t\"\"a\"");
  // With canonical forms the name is written from its value in ordinary double quotes, so the
  // inner quote is doubled again. Redaction, checked next, wins even when canonical forms are off.
  EXPECT_EQ(f.expr(e, Dialect::Postgres, RenderMode::Canonical, true), "\"dat\"\"a\"");
  EXPECT_EQ(f.expr(e, Dialect::Postgres, RenderMode::Redacted, false), "id");
}

TEST(RenderLiteral, SourceTextOrFallbackWhenTheSpanCannotBeRead) {
  Fixture f;
  Expr escaped{Expr::Literal{f.lit("E'a\\nb'", LiteralKind{LiteralKind::String{}}), NO_META}};
  f.append("é");  // a two-byte character to cut through
  // The last byte of the source is the second byte of é, so a span that starts at mid begins
  // inside a character and its text cannot be used.
  const uint32_t mid = uint32_t(f.source.size()) - 1;
  const uint32_t len = uint32_t(f.source.size());
  // Makes a literal whose span is chosen freely and adds no text to the source, so what is written
  // for an unusable span can come from the kind alone.
  auto with_span = [&](LiteralKind kind, Span span) { return Expr{Expr::Literal{Literal{kind, Meta{span, {}}}, NO_META}}; };
  using LK = LiteralKind;
  struct Case {
    Expr e;
    const char* expected;
  };
  // The unusable spans are an unknown one, one whose start 3 lies after its end 2, one that ends a
  // byte past the source, and one that cuts a character. The fallback keeps what the kind itself
  // holds: the value FALSE, the time zone words, the fields DAY TO SECOND.
  const Case cases[] = {
      {escaped, "E'a\\nb'"},
      {with_span(LK{LK::Integer{}}, UNKNOWN_SPAN), "0"},
      {with_span(LK{LK::Integer{}}, Span{3, 2}), "0"},
      {with_span(LK{LK::String{}}, Span{0, len + 1}), "''"},
      {with_span(LK{LK::Float{}}, Span{mid, len}), "0"},
      {with_span(LK{LK::Boolean{false}}, UNKNOWN_SPAN), "FALSE"},
      {with_span(LK{LK::Timestamp{TimeZoneSpec::WithTimeZone}}, UNKNOWN_SPAN),
       "TIMESTAMP WITH TIME ZONE '1970-01-01 00:00:00'"},
      {with_span(LK{LK::Time{TimeZoneSpec::Unspecified}}, UNKNOWN_SPAN), "TIME '00:00:00'"},
      {with_span(LK{LK::Interval{DateTimeField::DayToSecond, 3}}, UNKNOWN_SPAN), "INTERVAL '0' DAY TO SECOND"},
      {with_span(LK{LK::BitString{BitStringRadix::Hex}}, UNKNOWN_SPAN), "X'0'"},
      {with_span(LK{LK::Money{}}, UNKNOWN_SPAN), "$0"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(f.expr(c.e), c.expected);
    EXPECT_EQ(f.expr(c.e, Dialect::Ansi, RenderMode::Redacted), "?");
  }
}

TEST(RenderLiteral, SpanEndingAtTheSourceEndIsUsable) {
  Fixture f;
  Expr e = f.num("42");
  // A span's end is exclusive, so an end equal to the source size is still in range, while len + 1
  // in the test above is not. The assertion makes sure that the literal really sits at this edge
  // before its text is checked.
  ASSERT_EQ(std::get<Expr::Literal>(e.v).literal.meta.span.end, f.source.size());
  EXPECT_EQ(f.expr(e), "42");
}

TEST(RenderFailureText, PositionOnlyForAKnownSpan) {
  EXPECT_EQ(display_render_failure(RenderFailure{"m", std::nullopt, 0}), "m");
  // UNKNOWN_SPAN counts as no position at all, the same as an empty optional, so its bounds never
  // reach the message.
  EXPECT_EQ(display_render_failure(RenderFailure{"m", UNKNOWN_SPAN, 0}), "m");
  EXPECT_EQ(display_render_failure(RenderFailure{"m", Span{3, 9}, 0}), "m at bytes 3..9");
  EXPECT_EQ(display_render_failure(render_formatter_failed()), "render formatter failed");
}

TEST(RenderAlias, IntroducerDependsOnCanonicalFormsAndMode) {
  Fixture f;
  // One alias is spelled after its expression without AS, the other before it with a colon.
  // Canonical forms write both with AS, and "y: b" appears only when they are off.
  Select s = f.select({SelectItem{SelectItem::Expr{f.col("a"), f.bx(f.id("x")), AliasSpelling::Bare, NO_META}},
                       SelectItem{SelectItem::Expr{f.col("b"), f.bx(f.id("y")), AliasSpelling::PrefixColon, NO_META}}});
  Query q = f.query(s);
  EXPECT_EQ(f.q(q), "SELECT a AS x, b AS y");
  EXPECT_EQ(f.q(q, Dialect::Ansi, RenderMode::Canonical, false), "SELECT a x, y: b");
  // Redacted mode writes AS for both spellings even with canonical forms off.
  EXPECT_EQ(f.q(q, Dialect::Ansi, RenderMode::Redacted, false), "SELECT id AS id, id AS id");
}

}  // namespace
}  // namespace korvel
