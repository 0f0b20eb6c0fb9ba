// The parser engine: token primitives, errors, the recursion guard, node ids,
// comment anchors and trial parses.
#include <gtest/gtest.h>

#include <string>

#include "frontend/parser/engine/engine.h"
#include "frontend/parser/expected/expr.h"
#include "frontend/parser/expected/from.h"
#include "frontend/parser/expected/texts.h"
#include "frontend/parser/grammar/grammar.h"
#include "frontend/parser/statement/starts.h"
#include "syntax/json/writer.h"
#include "thread_stack.h"

namespace korvel {
namespace {

// Drives a Parser directly on short texts and checks the state it keeps: position, node ids,
// interned symbols, recursion depth, anchors and arena use. Most tests build a Fixture, whose
// arena is declared before the parser because members are constructed in that order and the
// parser's constructor takes the arena. Peeks return a Result, so a dereference such as
// *p.peek_is_keyword presumes that scanning reached the token without an error. Many errors are
// compared through describe, which flattens expected text, found text, span and kind into one
// line.
struct Fixture {
  Arena arena;
  Parser p;
  Fixture(std::string_view sql, Dialect d = Dialect::Lenient, uint64_t limit = 128, bool anchors = false)
      : p(sql, d, grammar_of(d), arena, limit, false, anchors, false) {}
};

// A missing found text becomes <end> and the kind is printed as its number, so a failed INTO on
// empty input reads `INTO` | <end> | 0..0 | 13.
std::string describe(const ParseError& e) {
  std::string s = std::string(e.expected()) + " | " + std::string(e.found().value_or("<end>")) + " | " +
                  std::to_string(e.span().start) + ".." + std::to_string(e.span().end) + " | " +
                  std::to_string(std::to_underlying(e.kind()));
  return s;
}

TEST(TokenPrimitives, KeywordAndWordTests) {
  // Four tokens, at offsets 0 to 3, share the letters of from. Only the two unquoted ones match,
  // and offset 4 lies past the last token, which answers false instead of failing.
  Fixture f("\"FROM\" From 'from' from");
  Parser& p = f.p;
  EXPECT_FALSE(*p.peek_is_keyword(KW_FROM));             // quoted identifier
  EXPECT_FALSE(*p.peek_is_contextual_keyword(KW_FROM));
  EXPECT_TRUE(*p.peek_nth_is_contextual_keyword(1, KW_FROM));  // keyword token spelled From
  EXPECT_TRUE(*p.peek_nth_is_keyword(1, KW_FROM));
  EXPECT_FALSE(*p.peek_nth_is_contextual_keyword(2, KW_FROM));  // a string
  EXPECT_TRUE(*p.peek_nth_is_contextual_keyword(3, KW_FROM));
  EXPECT_FALSE(*p.peek_nth_is_contextual_keyword(4, KW_FROM));  // past the end
}

// A word outside the vocabulary is named by its text, a vocabulary word by
// its id; both hold for a Word token of that spelling, ASCII case ignored.
TEST(TokenPrimitives, WordsByIdAndByText) {
  Fixture f("Xa SET xa set");
  Parser& p = f.p;
  EXPECT_TRUE(*p.peek_is_contextual_keyword("xa"));
  EXPECT_FALSE(*p.peek_is_contextual_keyword(KW_SET));
  EXPECT_TRUE(*p.peek_nth_is_contextual_keyword(1, KW_SET));
  EXPECT_FALSE(*p.peek_nth_is_contextual_keyword(1, "xa"));
  ASSERT_TRUE(*p.eat_contextual_keyword("XA"));
  ASSERT_TRUE(*p.eat_contextual_keyword(KW_SET));
  // Two tokens are eaten by now, so the current one is the second xa. The expected text names the
  // keyword in upper case, although SpelledWord gives its text in lower case.
  Result<void> r = p.expect_contextual_keyword(KW_SET);
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().expected(), "`SET`");
  // The scanner makes every vocabulary word a Keyword token; a Word token of
  // that spelling (made here by hand) matches the word's id all the same.
  Token word{TokenKind::Word, 0, 0, Span{10, 13}};
  // Bytes 10 to 13 of the input are its second set, so the spelling is found through the token's
  // span.
  EXPECT_TRUE(p.token_text_eq_ignore_case(word, KW_SET));
  EXPECT_FALSE(p.token_text_eq_ignore_case(word, KW_SELECT));
  Token keyword{TokenKind::Keyword, 0, KW_SET, Span{3, 6}};
  EXPECT_TRUE(p.token_text_eq_ignore_case(keyword, KW_SET));
  EXPECT_FALSE(p.token_text_eq_ignore_case(keyword, "xa"));
  // A word built from an id yields the lowercase spelling together with the id; one built from
  // text keeps the case it was given and carries NO_KEYWORD.
  static_assert(SpelledWord(KW_SET).text() == "set" && SpelledWord(KW_SET).keyword() == KW_SET);
  static_assert(SpelledWord("Xa").text() == "Xa" && SpelledWord("xa").keyword() == NO_KEYWORD);
}

TEST(TokenPrimitives, EatAndExpectAtEnd) {
  Fixture f("");
  Parser& p = f.p;
  EXPECT_FALSE(*p.eat_keyword(KW_SELECT));
  EXPECT_EQ(p.position(), 0u);
  Result<void> r = p.expect_keyword(KW_INTO);
  ASSERT_FALSE(r);
  EXPECT_EQ(describe(r.error()), "`INTO` | <end> | 0..0 | 13");
  EXPECT_EQ(r.error().message(), "expected `INTO`, found end of input at bytes 0..0");
  // At the end, advance hands back an end token and the position stays put, so a loop over tokens
  // has to test is_end rather than wait for the position to change.
  Peeked end = p.advance();
  ASSERT_TRUE(end);
  EXPECT_TRUE(end->is_end());
  EXPECT_EQ(p.position(), 0u);
}

TEST(TokenPrimitives, ExpectPhrasesAndFoundText) {
  Fixture f("select 'it''s'");
  Parser& p = f.p;
  ASSERT_TRUE(*p.eat_keyword(KW_SELECT));
  Result<void> r = p.expect_punct(PunctuationKind::LParen, expect::OPEN_LIST);
  ASSERT_FALSE(r);
  // The found text is the token as written, with its quotes and the doubled quote inside, which is
  // why it fills bytes 7 to 14.
  EXPECT_EQ(describe(r.error()), "`(` to open the list | 'it''s' | 7..14 | 13");
  Result<void> c = p.expect_contextual_keyword(KW_DEPENDS);
  ASSERT_FALSE(c);
  EXPECT_EQ(c.error().expected(), "`DEPENDS`");
}

TEST(TokenPrimitives, LexicalErrorAheadDoesNotDisturbCurrentToken) {
  Fixture f("select a 'unterminated");
  Parser& p = f.p;
  EXPECT_TRUE(*p.peek_is_keyword(KW_SELECT));
  // The third token opens a string at byte 9 that runs to the end of the text at 22. Only the peek
  // that reaches it fails; the tokens in front stay readable, as the last check of this test
  // confirms.
  Result<bool> r = p.peek_nth_is_keyword(2, KW_FROM);
  ASSERT_FALSE(r);
  EXPECT_EQ(describe(r.error()), "a well-formed SQL token | unterminated string literal | 9..22 | 0");
  EXPECT_EQ(r.error().code(), "unterminated_string");
  EXPECT_TRUE(*p.peek_is_keyword(KW_SELECT));
}

TEST(TokenPrimitives, ErrorExpectedAtLexicalErrorUsesTheLexicalMessage) {
  Fixture f("'abc");
  // The phrase passed in does not appear in the result: when the current token cannot be scanned,
  // its lexical error takes the place of the caller's expectation.
  ParseError e = f.p.error_expected(expect::IDENTIFIER);
  EXPECT_EQ(describe(e), "a well-formed SQL token | unterminated string literal | 0..4 | 0");
  EXPECT_EQ(e.message(), "expected a well-formed SQL token, found unterminated string literal at bytes 0..4");
}

TEST(TokenPrimitives, PlainStrings) {
  // The prefix decides. Escape, Unicode and dollar-quoted strings count as plain, while national,
  // hex, bit and charset-prefixed ones do not, and N is refused in either case.
  struct Case {
    const char* sql;
    bool plain;
  } cases[] = {{"'abc'", true}, {"E'x'", true}, {"U&'x'", true}, {"$$x$$", true},  {"N'x'", false},
               {"n'x'", false}, {"X'0F'", false}, {"b'01'", false}, {"_utf8'x'", false}};
  for (const Case& c : cases) {
    Fixture f(c.sql, Dialect::Lenient);
    Result<bool> r = f.p.peek_is_plain_string();
    ASSERT_TRUE(r) << c.sql;
    EXPECT_EQ(*r, c.plain) << c.sql;
  }
}

TEST(TokenPrimitives, QueryStartsByDialect) {
  Fixture lenient("from t");
  Fixture duckdb("from t", Dialect::Duckdb);
  Fixture ansi("from t", Dialect::Ansi);
  // FROM may open a query in Lenient and Duckdb but not in Ansi, so the answer depends on the
  // dialect and not on the word alone.
  EXPECT_TRUE(*lenient.p.peek_is_query_start());
  EXPECT_TRUE(*duckdb.p.peek_is_query_start());
  EXPECT_FALSE(*ansi.p.peek_is_query_start());
  Fixture values1("values 1");
  Fixture values2("values (1)");
  // VALUES counts as the start of a subquery only with a parenthesis behind it, so the test has to
  // look one token further than the word.
  EXPECT_FALSE(*values1.p.peek_is_subquery_start());
  EXPECT_TRUE(*values2.p.peek_is_subquery_start());
}

TEST(TokenPrimitives, SpansAndSymbols) {
  Fixture f("abc  def");
  Parser& p = f.p;
  // Before anything is consumed, prev_span is the empty span at 0; once all is consumed,
  // current_span is the empty span at the length of the text, here 8.
  EXPECT_EQ(p.prev_span(), (Span{0, 0}));
  ASSERT_TRUE(p.bump_peeked());
  ASSERT_TRUE(p.bump_peeked());
  EXPECT_EQ(p.prev_span(), (Span{5, 8}));
  EXPECT_EQ(*p.current_span(), (Span{8, 8}));
  // Only the lowercase spelling has the keyword's fixed symbol. Any other case gets a symbol of
  // its own, so the spelling in the source is not lost.
  EXPECT_EQ(p.intern_text("select"), keyword_symbol(KW_SELECT));
  // other spellings are the parse's own symbols, in order of first appearance
  EXPECT_EQ(p.intern_text("Select"), DYNAMIC_SYMBOL_BASE);
  EXPECT_EQ(p.intern_text("SELECT"), DYNAMIC_SYMBOL_BASE + 1);
  EXPECT_EQ(p.intern_text("Select"), DYNAMIC_SYMBOL_BASE);
  // A fresh parser numbers its own symbols from the base again: the base means Select in the first
  // parse and SELECT in this one. Dynamic symbols therefore cannot be compared across parses.
  Fixture g("SELECT select");
  Token upper = *g.p.peek();
  EXPECT_EQ(g.p.intern_token(upper), DYNAMIC_SYMBOL_BASE);
  Token lower = *g.p.peek_nth(1);
  EXPECT_EQ(g.p.intern_token(lower), keyword_symbol(KW_SELECT));
}

TEST(TokenPrimitives, NodeIdsStartAtOne) {
  Fixture f("x");
  EXPECT_EQ(f.p.next_node_id().value, 1u);
  EXPECT_EQ(f.p.next_node_id().value, 2u);
}

TEST(TokenPrimitives, StringLiteralNodes) {
  Fixture f("'a' b");
  std::optional<Literal> lit = *f.p.eat_string_literal();
  ASSERT_TRUE(lit);
  EXPECT_EQ(lit->meta.span, (Span{0, 3}));
  EXPECT_EQ(lit->meta.node_id.value, 1u);
  // A token that is not a string gives an empty optional rather than an error and is not consumed,
  // so the expectation that follows still finds b at 4..5.
  EXPECT_FALSE(*f.p.eat_string_literal());
  Result<Literal> r = f.p.expect_string_literal(expect::STRING_LITERAL_JSON_TABLE_PATH);
  ASSERT_FALSE(r);
  EXPECT_EQ(describe(r.error()), "a string-literal JSON_TABLE path | b | 4..5 | 13");
}

TEST(TokenPrimitives, RowOrRows) {
  Fixture f("row rows x");
  EXPECT_EQ(*f.p.eat_row_or_rows(), RowOrRows::Row);
  EXPECT_EQ(*f.p.eat_row_or_rows(), RowOrRows::Rows);
  EXPECT_EQ(*f.p.eat_row_or_rows(), RowOrRows::Neither);
}

TEST(RecursionGuard, LimitAndRelease) {
  Fixture f("x", Dialect::Lenient, 2);
  Parser& p = f.p;
  {
    // A limit of 2 admits two open levels. The third request fails with the span passed to it and
    // does not raise the depth; a and b give their levels back when the block ends, which returns
    // the depth to 0.
    auto a = p.enter_recursion(Span{0, 1});
    ASSERT_TRUE(a);
    auto b = p.enter_recursion(Span{0, 1});
    ASSERT_TRUE(b);
    auto c = p.enter_recursion(Span{3, 4});
    ASSERT_FALSE(c);
    EXPECT_EQ(describe(c.error()),
              "input within the configured recursion-depth limit | input nested past the recursion-depth limit | "
              "3..4 | 14");
    EXPECT_EQ(c.error().message(), "input nested too deeply: parser recursion limit exceeded at bytes 3..4");
    EXPECT_EQ(c.error().code(), "recursion_limit_exceeded");
    EXPECT_EQ(p.recursion_depth(), 2u);
  }
  EXPECT_EQ(p.recursion_depth(), 0u);
}

// A routine that nests one level per call without any limit of its own.
Result<int> nest_forever(Parser& p) {
  // The guard lives until the call returns, so when the innermost call fails and TRY passes the
  // error outwards, each frame releases its level on the way.
  auto level = TRY(p.enter_recursion(Span{0, 0}));
  char pad[512];
  pad[0] = 1;
  // The empty asm takes the address of pad and claims to touch memory, so the compiler has to keep
  // the array in the frame. Reading pad after the inner call also stops that call from becoming a
  // jump that reuses the frame.
  asm volatile("" : : "r"(pad) : "memory");
  int inner = TRY(nest_forever(p));
  return inner + pad[0];
}

TEST(RecursionGuard, NativeStackHeadroomFailsCleanly) {
  // A limit far beyond what the native stack can hold.
  Fixture f("x", Dialect::Lenient, UINT64_MAX);
  Result<int> r = nest_forever(f.p);
  ASSERT_FALSE(r);
  // The depth cannot come near UINT64_MAX, so this error stems from the check of the remaining
  // native stack. It has the same kind as the configured limit, and callers need only one test for
  // both.
  EXPECT_EQ(r.error().kind(), ParseErrorKind::RecursionLimit);
  EXPECT_EQ(f.p.recursion_depth(), 0u);
}

TEST(Anchors, ResolveAndRewind) {
  Fixture f("a b c", Dialect::Lenient, 128, /*anchors=*/true);
  Parser& p = f.p;
  p.push_anchor(0, 0);
  // The mark is taken after the first anchor, so that one survives the rewind and the count falls
  // from 3 to 1.
  Mark m = p.mark();
  ASSERT_TRUE(p.bump_peeked());
  p.push_anchor(9, 2);
  p.push_anchor(10, 4);
  EXPECT_EQ(p.anchor_count(), 3u);
  p.rewind(m);
  EXPECT_EQ(p.position(), 0u);
  ASSERT_EQ(p.anchor_count(), 1u);  // the abandoned attempt's anchors are gone
  p.push_anchor(11, 2);
  // The call with 1 gives the second anchor owner 7; the call with 0 then gives the first one
  // owner 8 and leaves the second alone. An owner once set is kept, so inner nodes have to resolve
  // before outer ones.
  p.resolve_anchors(1, NodeId{7});
  p.resolve_anchors(0, NodeId{8});
  EXPECT_EQ(p.anchors()[0].owner, 8u);
  EXPECT_EQ(p.anchors()[1].owner, 7u);
}

std::string json_of(const Expr& e) {
  JsonOut out;
  EXPECT_TRUE(write_json(out, e));
  return out.take();
}

TEST(TrialParses, RewindGivesTheAttemptsMemoryBackAndRewindKeepingKeepsIt) {
  Fixture f("JSON_OBJECT('k' : TRIM(BOTH FROM s), 'l' : f(1, 2)) + CAST(x AS INT)");
  Parser& p = f.p;
  const Mark m = p.mark();
  const size_t at_mark = f.arena.used_bytes();
  ASSERT_TRUE(p.g.expr.parse(p, 0));
  EXPECT_GT(f.arena.used_bytes(), at_mark);
  // After this rewind the tree just read must not be used, because its memory is free for the next
  // parse. rewind_keeping moves the position back but leaves the arena as it is.
  p.rewind(m);
  EXPECT_EQ(p.position(), m.position);
  EXPECT_EQ(f.arena.used_bytes(), at_mark);

  // A value kept across going back is not overwritten by the next reading.
  Result<Expr> first = p.g.expr.parse(p, 0);
  ASSERT_TRUE(first);
  // The text is taken before the second parse. Writing the same tree again afterwards shows
  // whether its memory was overwritten.
  const std::string first_json = json_of(*first);
  const size_t after_first = f.arena.used_bytes();
  p.rewind_keeping(m);
  EXPECT_EQ(p.position(), m.position);
  EXPECT_EQ(f.arena.used_bytes(), after_first);
  ASSERT_TRUE(p.g.expr.parse(p, 0));
  EXPECT_EQ(json_of(*first), first_json);
}

// The arena bytes in use after reading `JSON_OBJECT(` x n `a` `)` x n. Every
// level first tries a key-value member (whose key is the whole inside),
// gives up and reads itself again as a call.
size_t arena_bytes_after_nested_json_objects(int n) {
  std::string sql;
  for (int i = 0; i < n; ++i) sql += "JSON_OBJECT(";
  sql += "a";
  sql.append(size_t(n), ')');
  size_t used = 0;
  // The parse recurses with the nesting and its own limit is raised far above n, so it runs on a
  // stack of 1 << 29 bytes, which is 512 MiB.
  test::on_stack_of(size_t(1) << 29, [&] {
    Arena arena;
    Parser p(sql, Dialect::Lenient, grammar_of(Dialect::Lenient), arena, 1000000000, false, false, false);
    Result<Expr> r = p.g.expr.parse(p, 0);
    // A failed assertion leaves only the lambda, not the function around it, which then returns 0.
    ASSERT_TRUE(r) << r.error().message();
    EXPECT_TRUE(p.at_end());
    used = arena.used_bytes();
  });
  return used;
}

TEST(TrialParses, AbandonedAttemptsOfNestedInputKeepNoMemory) {
  // The tree grows linearly with the nesting, and so does the arena: the
  // attempts given up at each level read everything inside it, but give
  // that memory back.
  // (Each level takes three times the ids of the one inside it, so the
  // text runs out of ids past 19 levels.)
  const size_t half = arena_bytes_after_nested_json_objects(9);
  const size_t full = arena_bytes_after_nested_json_objects(18);
  // Twice the levels may take up to 2.5 times the bytes. Linear growth gives about 2, whereas
  // memory kept from the attempts would multiply at each level and go far past the bound.
  EXPECT_LT(full, half * 5 / 2) << half << " bytes for 9 levels, " << full << " for 18";
}

TEST(Anchors, NotCollectedWithoutTrivia) {
  Fixture f("a");
  // Without anchor collection the push does nothing, so a caller need not test the setting first.
  f.p.push_anchor(0, 0);
  EXPECT_EQ(f.p.anchor_count(), 0u);
}

TEST(FlagScope, RestoresOnEveryExit) {
  Fixture f("x");
  Parser& p = f.p;
  auto failing = [](Parser& q) -> Result<int> {
    // The scope sets the flag and its destructor puts the former value back, so the early return
    // with an error cannot leave the parser restricted.
    FlagScope s(q.restrict_and_or, true);
    return Fail(q.error_expected(expect::EXPRESSION));
  };
  EXPECT_FALSE(failing(p));
  EXPECT_FALSE(p.restrict_and_or);
}

// n is a token offset counted from SHOW at 0, and the three flags are the answers expected from
// the three lookaheads at that offset.
struct ShowCase {
  const char* sql;
  uint64_t n;
  bool modifier, extended_full, columns_fields;
};

TEST(ShowLookaheads, Table) {
  ShowCase cases[] = {
      {"SHOW Full TABLES", 1, true, true, false},
      {"SHOW \"full\" TABLES", 1, false, false, false},
      {"SHOW EXTENDED FULL COLUMNS FROM t", 2, true, true, false},
      {"SHOW EXTENDED FULL COLUMNS FROM t", 3, false, false, true},
      {"SHOW FIELDS FROM t", 1, false, false, true},
      {"SHOW FULLER TABLES", 1, false, false, false},
      {"SHOW all", 1, true, false, false},
      {"SHOW", 1, false, false, false},
  };
  for (const ShowCase& c : cases) {
    Fixture f(c.sql);
    // Offset 2 of the EXTENDED FULL case is FULL and offset 3 is COLUMNS, so the answers swap
    // between the two rows. A quoted "full" and the longer word FULLER match nothing, and ALL is a
    // modifier without being EXTENDED or FULL.
    EXPECT_EQ(*peek_show_modifier(f.p, c.n), c.modifier) << c.sql << " " << c.n;
    EXPECT_EQ(*peek_show_extended_full(f.p, c.n), c.extended_full) << c.sql << " " << c.n;
    EXPECT_EQ(*peek_show_columns_fields(f.p, c.n), c.columns_fields) << c.sql << " " << c.n;
  }
  Fixture bad("SHOW FULL 'x");
  // The open string is at offset 2, so the lookahead at offset 1 still succeeds.
  EXPECT_TRUE(*peek_show_modifier(bad.p, 1));
  Result<bool> r = peek_show_modifier(bad.p, 2);
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().expected(), "a well-formed SQL token");
}

}  // namespace
}  // namespace korvel
