// Literal decoding, the token stream, the token cursor and the scanner's
// behaviour on hostile input.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <thread>
#include <vector>

#include "frontend/tokenizer/stream.h"
#include "frontend/tokenizer/token_cursor.h"
#include "syntax/vocab/literal_text.h"
#include "syntax/vocab/scans_apart.h"

namespace korvel {
namespace {

// --- literal text ---------------------------------------------------------------

TEST(LiteralText, RadixPrefix) {
  // `text` goes in, `radix` and `digits` are expected out; `digits` is what is left once the
  // prefix has been cut off.
  struct Case {
    const char* text;
    uint32_t radix;
    const char* digits;
  };
  // The prefix letter counts in either case, and a prefix with nothing after it still sets the
  // radix and leaves no digits. A leading zero alone is no prefix: "017" stays decimal with its
  // zero kept, while "0o17" is radix 8 with digits "17".
  const Case cases[] = {{"0X1f", 16, "1f"}, {"0x", 16, ""}, {"0o17", 8, "17"}, {"0B101", 2, "101"},
                        {"0", 10, "0"},     {"017", 10, "017"}, {"12", 10, "12"}, {"", 10, ""}};
  for (const Case& c : cases) {
    RadixSplit s = split_radix_prefix(c.text);
    EXPECT_EQ(s.radix, c.radix) << c.text;
    EXPECT_EQ(s.digits, c.digits) << c.text;
  }
}

// Validity is judged on the decoded bytes as a whole and not escape by escape: `\xC3\xA9` gives
// the two bytes of é and passes, `\xC3` alone leaves a cut-off sequence and fails.
TEST(LiteralText, EscapeStrings) {
  struct Case {
    const char* text;
    bool valid;
  };
  const Case cases[] = {
      {"E'plain'", true},        {"E'a\\nb'", true},           {"E'\\xC3\\xA9'", true},   {"E'\\xC3'", false},
      {"E'\\x00'", false},       {"E'\\400'", false},          {"E'\\777'", false},       {"E'\\101'", true},
      {"E'\\x'", true},          {"E'\\xg'", true},            {"E'\\u00e9'", true},      {"E'\\uD83D'", false},
      {"E'\\uD83D\\uDE00'", false}, {"E'\\U0001F600'", true},  {"E'\\U00110000'", false}, {"E'\\u12'", false},
      {"E'\\u0000'", false},     {"E'it''s'", true},           {"E'it's'", false},        {"E'\\'", false},
      {"E'\\q'", true},          {"not an escape string", true}, {"E'\\\\'", true},      {"E'\\1'", true},
      {"E'\\\xC3\xA9'", true},
  };
  for (const Case& c : cases) EXPECT_EQ(escape_string_valid(c.text), c.valid) << c.text;
  // A backslash before a raw NUL byte. The length is given because the NUL would end a plain C
  // string after three bytes.
  EXPECT_FALSE(escape_string_valid(std::string_view("E'\\\0'", 5)));
}

// The one escape decoder: what each escape stands for, the index after it,
// or 0 where it stands for nothing a string holds.
TEST(LiteralText, StandardEscapes) {
  // `body` and `bytes` are views with a length of their own, so that a case can hold a NUL byte.
  struct Case {
    std::string_view body;  // a backslash first
    size_t next;
    std::string_view bytes;
  };
  // Each escape takes as many digits as its form allows and leaves the rest. `\1017` reads the
  // three octal digits 101, which is 65 or "A", and returns 4, the index of the 7. `\x4g` makes do
  // with one digit and returns 3. An unknown letter such as `\q` stands for itself.
  const Case cases[] = {
      {"\\n.", 2, "\n"},          {"\\b", 2, "\b"},           {"\\f", 2, "\f"},
      {"\\r", 2, "\r"},           {"\\t", 2, "\t"},           {"\\x41x", 4, "A"},
      {"\\x4g", 3, "\x04"},        {"\\xg", 2, "x"},            {"\\x", 2, "x"},
      {"\\x00", 0, ""},            {"\\u00e9z", 6, "\xC3\xA9"}, {"\\U0001F600", 10, "\xF0\x9F\x98\x80"},
      {"\\u12", 0, ""},            {"\\uD83D", 0, ""},          {"\\U00110000", 0, ""},
      {"\\u0000", 0, ""},          {"\\1017", 4, "A"},          {"\\7", 2, "\x07"},
      {"\\400", 0, ""},            {"\\q", 2, "q"},             {"\\\\", 2, "\\"},
      {std::string_view("\\\0", 2), 0, ""},
  };
  for (const Case& c : cases) {
    EscapedBytes out{};
    size_t next = decode_standard_escape(c.body, 0, out);
    EXPECT_EQ(next, c.next) << c.body;
    // The bytes are compared only for an escape that was accepted; a result of 0 promises nothing
    // about `out`.
    if (next != 0) {
      EXPECT_EQ(std::string_view(out.bytes, out.size), c.bytes) << c.body;
    }
  }
}

TEST(LiteralText, UnescapeQuoted) {
  std::string scratch;
  auto plain = unescape_quoted("abc", '\'', scratch);
  ASSERT_TRUE(plain);
  EXPECT_EQ(plain->data(), std::string_view("abc").data() == plain->data() ? plain->data() : nullptr);
  // The body comes without its outer quotes. A doubled quote becomes one; a single quote standing
  // alone would have ended the literal, so the next line expects no value.
  EXPECT_EQ(*unescape_quoted("it''s", '\'', scratch), "it's");
  EXPECT_FALSE(unescape_quoted("it's", '\'', scratch));
}

TEST(LiteralText, UescapeArgument) {
  // The argument is passed with its quotes on, and the result is a code point, not a byte: '€'
  // takes three bytes in the source and comes back as 0x20AC.
  EXPECT_EQ(uescape_char("'!'"), uint32_t('!'));
  EXPECT_EQ(uescape_char("'#'"), uint32_t('#'));
  EXPECT_EQ(uescape_char("'€'"), 0x20ACu);
  // Refused as escape characters are hex digits and `+`, which could not be told from what follows
  // an escape, as well as the space and both quote marks. The argument must also hold exactly one
  // character between two quotes, so '', '!!', a bare ! and a lone quote fail.
  for (const char* bad : {"'a'", "'F'", "'1'", "'+'", "' '", "''''", "''", "'\"'", "'!!'", "!", "'"}) {
    EXPECT_FALSE(uescape_valid(bad)) << bad;
  }
}

TEST(LiteralText, UnicodeStrings) {
  EXPECT_TRUE(unicode_escapes_valid("U&'\\0041'"));
  EXPECT_TRUE(unicode_escapes_valid("U&'\\0041' UESCAPE '!'"));
  // With another escape character named, the backslash is ordinary text, even right before the
  // closing quote. Without the clause the same position is an error, as `U&'x\'` shows below.
  EXPECT_TRUE(unicode_escapes_valid("U&'!0041\\' uescape '!'"));
  EXPECT_FALSE(unicode_escapes_valid("U&'!004' UESCAPE '!'"));
  EXPECT_FALSE(unicode_escapes_valid("U&'\\0000'"));
  EXPECT_FALSE(unicode_escapes_valid("U&'\\D83D'"));
  EXPECT_TRUE(unicode_escapes_valid("U&'\\D83D\\DE00'"));
  EXPECT_FALSE(unicode_escapes_valid("U&'x\\'"));
  EXPECT_TRUE(unicode_escapes_valid("U&'plain'"));
  // Texts the split refuses are left to the caller's own UESCAPE check.
  EXPECT_TRUE(unicode_escapes_valid("U&'\\0000' UESCAPE 'a'"));
  EXPECT_TRUE(unicode_escapes_valid("not a unicode string"));

  // The split accepts a lower-case prefix and any mix of line break, space and tab around UESCAPE.
  // The body is returned raw: its doubled quote is still doubled, and decoding is a later step.
  auto parts = split_unicode_literal("u&'a''b'\n UESCAPE\t'!'", '\'');
  ASSERT_TRUE(parts);
  EXPECT_EQ(parts->body, "a''b");
  EXPECT_EQ(parts->escape, uint32_t('!'));
  EXPECT_FALSE(split_unicode_literal("U&'abc' ESCAPE '!'", '\''));
  EXPECT_FALSE(split_unicode_literal("U&'abc", '\''));
  // A single quote mark cannot be both the opening and the closing one.
  EXPECT_FALSE(split_unicode_literal("U&'", '\''));
}

TEST(LiteralText, UnicodeIdentifiers) {
  std::string scratch;
  struct Case {
    const char* text;
    const char* name;  // nullptr: invalid
  };
  // Decoding covers four-digit escapes, the six-digit form after `+`, surrogate pairs, the doubled
  // escape character and the doubled quote. In the first case `\0061` is "a", so d, a and ta join
  // to "data". Either half of a pair alone, zero, a value above 10FFFF, too few digits and an
  // escape at the very end all fail.
  const Case cases[] = {
      {"U&\"d\\0061ta\"", "data"},
      {"U&\"\\D83D\\DE00\"", "\U0001F600"},
      {"U&\"\\+01F600\"", "\U0001F600"},
      {"U&\"\\\\\"", "\\"},
      {"U&\"a\"\"b\"", "a\"b"},
      {"U&\"!0041\" UESCAPE '!'", "A"},
      {"U&\"\\D83D\"", nullptr},
      {"U&\"\\DE00\"", nullptr},
      {"U&\"\\0000\"", nullptr},
      {"U&\"\\+110000\"", nullptr},
      {"U&\"\\12\"", nullptr},
      {"U&\"x\\\"", nullptr},
  };
  for (const Case& c : cases) {
    auto name = decode_unicode_identifier(c.text, scratch);
    if (c.name == nullptr) {
      EXPECT_FALSE(name) << c.text;
    } else {
      // This has to stop the test, since the next line dereferences the result.
      ASSERT_TRUE(name) << c.text;
      EXPECT_EQ(*name, c.name) << c.text;
    }
  }
  std::string_view plain = "U&\"plain\"";
  auto name = decode_unicode_identifier(plain, scratch);
  ASSERT_TRUE(name);
  // The 3 skips `U&"`, so the result must point into the source text itself and stays valid only
  // as long as that text does.
  EXPECT_EQ(name->data(), plain.data() + 3);  // no copy when nothing is decoded
}

// --- stream ---------------------------------------------------------------------

std::string describe(std::string_view sql, const std::vector<Token>& tokens) {
  // Joins the tokens as Kind:text with a space between them. A token's text is cut out of `sql`,
  // so this must be the same text the tokens were scanned from.
  std::string out;
  for (const Token& t : tokens) {
    if (!out.empty()) out += ' ';
    out += token_kind_name(t.kind);
    out += ':';
    out += t.text(sql);
  }
  return out;
}

TEST(Stream, TokensKeepTheirDetail) {
  std::string_view sql = "SELECT a <> b, c != d";
  auto r = tokenize_for_dialect(sql, Dialect::Ansi);
  ASSERT_TRUE(r);
  // `a` and `c` come out as keywords because the vocabulary holds them, reserved or not; `b` and
  // `d` are not in it and are plain words. Whether a keyword may serve as a name is decided later,
  // not by the scanner.
  EXPECT_EQ(describe(sql, *r), "Keyword:SELECT Keyword:a Operator:<> Word:b Punctuation:, Keyword:c Operator:!= Word:d");
  EXPECT_EQ((*r)[0].keyword, KW_SELECT);
  EXPECT_EQ((*r)[0].detail, 0);
  EXPECT_EQ((*r)[3].keyword, 0);
  EXPECT_TRUE((*r)[2].is_operator(OperatorKind::NotEq));
  EXPECT_EQ((*r)[2].detail, 12);
  // `<>` and `!=` carry the same detail, so both spellings count as one operator; which was
  // written can be seen only from the token's text.
  EXPECT_EQ((*r)[6].detail, 12);
}

TEST(Stream, SourceTooLongIsRefusedBeforeScanning) {
  // One real byte to point at. The view below claims 4294967296 bytes, one more than a 32-bit
  // offset can count, so a scan that started before checking the length would run off this byte.
  static const char byte = 'x';
  // Never read: the length alone is refused.
  std::string_view huge(&byte, size_t(1) << 32);
  auto r = tokenize_all(huge, features_of(Dialect::Ansi));
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error(), (LexError{Span{0, 0}, LexErrorKind::SourceTooLong}));
  auto t = tokenize_all_with_trivia(huge, features_of(Dialect::Ansi));
  ASSERT_FALSE(t);
  EXPECT_EQ(t.error().kind, LexErrorKind::SourceTooLong);
}

TEST(Stream, TriviaStayUpToTheError) {
  // The text is 12 bytes long: `a` at 0, the comment at 2 to 9, and the open string from 10 to the
  // end.
  Scanner scanner{"a /* c */ 'x", 0};
  VersionedCommentState versioned;
  std::vector<Trivia> trivia;
  const DialectFeatures& f = features_of(Dialect::Ansi);
  // The first call yields `a` and stops behind it. The space, comment and space that follow are
  // collected by the second call before it fails, which is why three trivia are there after an
  // error.
  ASSERT_TRUE(scan_token(scanner, f, versioned, trivia));
  auto err = scan_token(scanner, f, versioned, trivia);
  ASSERT_FALSE(err);
  EXPECT_EQ(err.error(), (LexError{Span{10, 12}, LexErrorKind::UnterminatedString}));
  ASSERT_EQ(trivia.size(), 3u);
  EXPECT_EQ(trivia[1], (Trivia{Span{2, 9}, TriviaKind::BlockComment}));
}

TEST(Stream, Utf8DecodeAt) {
  // é fills bytes 1 and 2 and € bytes 3 to 5, so the text ends at 6. Both that end and an index
  // far beyond it must give NO_CHAR instead of reading on.
  Scanner s{"aé€", 0};
  EXPECT_EQ(utf8_decode_at(s, 0), uint32_t('a'));
  EXPECT_EQ(utf8_decode_at(s, 1), 0xE9u);
  EXPECT_EQ(utf8_decode_at(s, 2), NO_CHAR);  // continuation byte
  EXPECT_EQ(utf8_decode_at(s, 3), 0x20ACu);
  EXPECT_EQ(utf8_decode_at(s, 6), NO_CHAR);
  EXPECT_EQ(utf8_decode_at(s, 100), NO_CHAR);
}

// --- cursor ---------------------------------------------------------------------

TEST(Cursor, EmptySourceIsAtEnd) {
  // No text still yields one token, the end token, so a parser can look at the next token without
  // first asking whether there is one.
  TokenCursor c("", features_of(Dialect::Ansi));
  auto r = c.peek_nth(0);
  ASSERT_TRUE(r);
  EXPECT_TRUE(r->is_end());
  EXPECT_TRUE(c.at_end());
}

TEST(Cursor, PeekAdvanceMarkRewind) {
  std::string_view sql = "SELECT a , b FROM t";
  TokenCursor c(sql, features_of(Dialect::Ansi));
  EXPECT_EQ(c.peek_nth(2)->text(sql), ",");
  // Looking two ahead fills the buffer with tokens 0 to 2, and the scan then stands at 10, right
  // behind the comma. The repeated peek below must not move it.
  EXPECT_EQ(c.lookahead().size(), 3u);
  EXPECT_EQ(c.peek_nth(2)->text(sql), ",");  // from the buffer
  EXPECT_EQ(c.scan_offset(), 10u);
  EXPECT_EQ(c.advance()->text(sql), "SELECT");
  // A mark is an absolute token index, 1 here since only SELECT is consumed. It can be gone back
  // to as long as the tokens from there on are still in the buffer.
  uint64_t m = c.mark();
  EXPECT_EQ(c.advance()->text(sql), "a");
  EXPECT_EQ(c.advance()->text(sql), ",");
  EXPECT_EQ(c.previous()->text(sql), ",");
  c.rewind(m);
  EXPECT_EQ(c.peek()->text(sql), "a");
  // The largest index must not wrap round when the position is added to it. Any index beyond the
  // last token gives the end token, an empty span at 19, the length of the text.
  auto far = c.peek_nth(UINT64_MAX);
  ASSERT_TRUE(far);
  EXPECT_TRUE(far->is_end());
  EXPECT_EQ(far->span, (Span{19, 19}));
  // Six tokens, although the end has been seen: the end token is not kept in the buffer.
  EXPECT_EQ(c.lookahead().size(), 6u);
  c.drop_consumed();
  // Dropping moves the base up to the position and leaves positions as they were: base 1 and five
  // tokens left, with `a` still the next one.
  EXPECT_EQ(c.base(), 1u);
  EXPECT_EQ(c.lookahead().size(), 5u);
  EXPECT_EQ(c.peek()->text(sql), "a");
  while (!c.peek()->is_end()) c.advance();
  EXPECT_EQ(c.position(), 6u);
  // Advancing at the end gives the end token again and does not count up the position, so a parser
  // can do it repeatedly.
  EXPECT_TRUE(c.advance()->is_end());
  EXPECT_EQ(c.position(), 6u);
}

TEST(Cursor, ErrorIsRememberedAtItsIndex) {
  std::string_view sql = "a b ` c";
  TokenCursor c(sql, features_of(Dialect::Ansi));
  EXPECT_EQ(c.peek_nth(0)->text(sql), "a");
  EXPECT_EQ(c.peek_nth(1)->text(sql), "b");
  // The backtick at byte 4 opens nothing in this dialect. The error takes index 2 for good: asking
  // for index 5 gives the same error, and the buffer holds just the two tokens before it.
  auto e = c.peek_nth(2);
  ASSERT_FALSE(e);
  EXPECT_EQ(e.error(), (LexError{Span{4, 5}, LexErrorKind::StrayByte}));
  EXPECT_EQ(c.peek_nth(5).error(), e.error());
  EXPECT_EQ(c.lookahead().size(), 2u);
  // Tokens before the error stay readable after going back.
  c.advance();
  // Going back to 0 works because nothing was dropped in between.
  c.rewind(0);
  EXPECT_EQ(c.peek_nth(1)->text(sql), "b");

  // The scanner stands past the unterminated string, but nothing after it
  // is ever given out: a parse that backtracks must meet the error again
  // instead of a clean end of input.
  std::string_view sql2 = "x 'a 1";
  TokenCursor c2(sql2, features_of(Dialect::Ansi));
  auto e2 = c2.peek_nth(1);
  ASSERT_FALSE(e2);
  EXPECT_EQ(c2.peek_nth(1).error(), e2.error());
  EXPECT_EQ(c2.peek_nth(7).error(), e2.error());
  EXPECT_EQ(c2.peek_nth(0)->text(sql2), "x");
}

TEST(Cursor, TriviaCaptureFollowsTheScan) {
  std::string_view sql = "a -- c\n b";
  // The last argument turns on the collecting of trivia.
  TokenCursor c(sql, features_of(Dialect::Ansi), true);
  c.peek_nth(0);
  // Only `a` has been scanned, and the space behind it belongs to the step towards the next token.
  // That step then brings in three trivia at once, the comment between two pieces of white space.
  EXPECT_EQ(c.trivia().size(), 0u);
  c.peek_nth(1);
  ASSERT_EQ(c.trivia().size(), 3u);
  EXPECT_EQ(c.trivia()[1].kind, TriviaKind::LineComment);
}

// A long statement's token buffer serves the next cursor on the thread
// instead of being grown again from nothing. Run on a thread of its own,
// whose pool starts empty.
TEST(Cursor, LargeBufferIsKeptForTheNextCursor) {
  std::string sql;
  for (int i = 0; i < 5000; ++i) sql += "x ";
  size_t first_capacity = 0;
  size_t next_capacity = 0;
  bool next_reads_its_own_text = false;
  // The lambda writes to locals of the test by reference. This is sound because the thread is
  // joined before any of them is read.
  std::thread([&] {
    {
      TokenCursor c(sql, features_of(Dialect::Ansi));
      c.peek_nth(4999);
      for (int i = 0; i < 5000; ++i) c.advance();
      // Dropping all 5000 tokens empties the buffer but must not give back its memory, which the
      // capacity read below is there to measure.
      c.drop_consumed();
      EXPECT_EQ(c.base(), 5000u);
      EXPECT_TRUE(c.lookahead().empty());
      EXPECT_TRUE(c.peek()->is_end());
      first_capacity = c.lookahead_capacity();
    }
    std::string_view small = "a b";
    // The first cursor has to be destroyed before this one is made, hence the inner block; only
    // then can its buffer be taken over.
    TokenCursor d(small, features_of(Dialect::Ansi));
    next_capacity = d.lookahead_capacity();
    // The operands run from left to right, so the first advance must give `a` and the second `b`.
    // A size of 2 shows that no token of the earlier text came along with the buffer.
    next_reads_its_own_text = d.advance()->text(small) == "a" && d.advance()->text(small) == "b" &&
                              d.peek()->is_end() && d.lookahead().size() == 2;
  }).join();
  EXPECT_GE(first_capacity, 5000u);
  EXPECT_EQ(next_capacity, first_capacity);
  EXPECT_TRUE(next_reads_its_own_text);
}

// Released, the consumed tokens go as the scan goes on, all but the previous
// one; while a hold is taken every token from the held position stays, and
// going back there reads the same tokens.
TEST(Cursor, ReleasesWhatNoHoldKeeps) {
  std::string sql;
  // Each piece is two bytes long, so token i starts at byte 2 * i and a wrong token shows in its
  // start alone.
  for (int i = 0; i < 20000; ++i) sql += "x ";
  TokenCursor c(sql, features_of(Dialect::Ansi));
  c.release_unheld(true);
  for (int i = 0; i < 10000; ++i) ASSERT_EQ(c.advance()->span.start, uint32_t(2 * i));
  // Without release all 10000 consumed tokens would still be here. The bound is loose because
  // tokens may be let go in groups and not one by one.
  EXPECT_LT(c.lookahead().size(), 5000u);
  ASSERT_NE(c.previous(), nullptr);
  // Token 9999 starts at 19998. It must outlive the release, since a parser asks for the token it
  // has just consumed.
  EXPECT_EQ(c.previous()->span.start, 19998u);
  const uint64_t held = c.mark();
  // The hold is taken at the marked position, before the cursor moves on; taken later, tokens from
  // the mark onward could be gone when it rewinds.
  c.hold();
  for (int i = 10000; i < 20000; ++i) ASSERT_EQ(c.advance()->span.start, uint32_t(2 * i));
  EXPECT_TRUE(c.peek()->is_end());
  c.rewind(held);
  EXPECT_EQ(c.peek()->span.start, 20000u);
  // The rewind comes before the hold is given up. After that the same tokens are read a second
  // time, now free to go as they are passed.
  c.unhold();
  for (int i = 10000; i < 20000; ++i) ASSERT_EQ(c.advance()->span.start, uint32_t(2 * i));
  EXPECT_TRUE(c.advance()->is_end());
}

// The cursor scans in batches; what it gives out, and where it says the
// scan stands, must be what one step at a time gives.
TEST(Cursor, BatchesGiveOutWhatSingleStepsGive) {
  // With a fixed seed each run builds the same texts, so a failure can be repeated.
  std::mt19937 rng(4242);
  // The pieces are joined without a separator, so neighbours also melt into new tokens: two "-"
  // make a comment opener, and "x1" behind "1" changes the number.
  const std::vector<std::string> pieces = {
      "select", " ", "  ", "\n", "FROM", "x1", "_y", "E'a\\'b'", "n'q'", "U&'d'", "x'0A'", "'s''t'", "\"q\"",
      "`b`", "[c]", "1", "2.5e3", ".5", "0x1F", "1_000", "$1", "$$d$$", ":p", "::", "?", "@v", "@@g", "#t",
      "-- c\n", "/* b */", "/*! 1 */", "/*!50000 k */", "*/", "(", ")", ",", ";", ".", "+", "-", "->>", "<=", "||",
      "~", "!", "%", "a$b", "\xC3\xA9t"};
  // Text that fails in some dialects; rare, so that most texts get far.
  const std::vector<std::string> risky = {"\x85", "\xFF", std::string(1, '\0'), "'open", "/* open", "`", "$", "@"};
  for (int d = 0; d < DIALECT_COUNT; ++d) {
    const DialectFeatures& f = features_of(Dialect(d));
    for (int round = 0; round < 400; ++round) {
      std::string sql;
      int n = int(rng() % 120);
      // About one piece in sixty is a risky one. Few texts fail early that way, yet errors still
      // turn up at many different positions.
      for (int i = 0; i < n; ++i) sql += rng() % 60 ? pieces[rng() % pieces.size()] : risky[rng() % risky.size()];
      // One step at a time: the tokens, where the scan stood after each,
      // and how it ended.
      Scanner scanner{sql, 0};
      VersionedCommentState versioned;
      std::vector<Token> tokens;
      std::vector<uint32_t> offsets;
      ScanResult last = end_token(0);
      for (;;) {
        last = scan_token(scanner, f, versioned);
        // Neither the end nor an error goes into `tokens`. The index tokens.size() therefore
        // stands for how the scan ended, and `last` holds that outcome.
        if (!last || last->is_end()) break;
        tokens.push_back(*last);
        offsets.push_back(scanner.position);
      }
      TokenCursor c(sql, f);
      size_t highest = 0;  // the furthest token given out
      // One turn more than there are tokens; the last one checks the end or the error.
      for (size_t i = 0; i <= tokens.size(); ++i) {
        if (i < tokens.size() && rng() % 3 == 0) {
          // Peeking ahead gives out no more than asked for.
          size_t k = rng() % 4;
          if (i + k < tokens.size()) {
            ASSERT_EQ(*c.peek_nth(k), tokens[i + k]) << sql;
            highest = std::max(highest, i + k);
            // The cursor may have scanned further inside its batch, but it reports where the scan
            // stood after the furthest token given out. If turn 4 peeks two ahead, that is
            // offsets[6], and it stays so when token 4 itself is consumed.
            ASSERT_EQ(c.scan_offset(), offsets[highest]) << sql;
          }
        }
        // Dropping at random moments must change nothing in what comes out.
        if (rng() % 5 == 0) c.drop_consumed();
        ScanResult r = c.advance();
        if (i == tokens.size()) {
          ASSERT_EQ(r.has_value(), last.has_value()) << sql;
          if (r) {
            EXPECT_EQ(*r, *last) << sql;
            EXPECT_TRUE(c.at_end());
          } else {
            EXPECT_EQ(r.error(), last.error()) << sql;
            // An error is not the end of the input, so a caller that loops until at_end() has to
            // watch for errors as well.
            EXPECT_FALSE(c.at_end());
          }
          EXPECT_EQ(c.scan_offset(), scanner.position) << sql;
          break;
        }
        ASSERT_TRUE(r) << sql;
        ASSERT_EQ(*r, tokens[i]) << sql;
        highest = std::max(highest, i);
        ASSERT_EQ(c.scan_offset(), offsets[highest]) << sql;
        // Even behind the last token the cursor is not at its end until the end token has been
        // reached.
        ASSERT_FALSE(c.at_end());
      }
    }
  }
}

// --- hostile input -------------------------------------------------------------

TEST(Robustness, ArbitraryBytesEndInTokensOrAnError) {
  std::mt19937 rng(12345);
  // The NUL is added as a string of its own, since inside the literal it would end the text. The
  // multi-byte characters are drawn byte by byte and so mostly arrive broken.
  const std::string alphabet = std::string("ab1_$@#?:;'\"`[]()/*-+<>=!|&^~%.,\\ \t\n\r\x0b") + std::string(1, '\0') +
                               "\xC3\xA9\xE2\x82\xAC\xFF\x80";
  for (int d = 0; d < DIALECT_COUNT; ++d) {
    const DialectFeatures& f = features_of(Dialect(d));
    for (int round = 0; round < 2000; ++round) {
      std::string sql;
      int n = int(rng() % 48);
      for (int i = 0; i < n; ++i) sql += alphabet[rng() % alphabet.size()];
      Scanner scanner{sql, 0};
      VersionedCommentState versioned;
      std::vector<Trivia> trivia;
      uint32_t last = 0;
      for (int steps = 0;; ++steps) {
        // A text has at most 47 bytes and each token takes at least one, so a scan that makes
        // progress is done within 48 steps.
        ASSERT_LT(steps, 200) << "no progress on dialect " << d;
        ScanResult r = scan_token(scanner, f, versioned, trivia);
        if (!r) {
          // An error may have an empty span, but it must lie inside the text. Tokens are held to
          // more: they are not empty, and none starts before the previous one ended.
          ASSERT_LE(r.error().span.start, r.error().span.end);
          ASSERT_LE(r.error().span.end, sql.size());
          break;
        }
        if (r->is_end()) break;
        ASSERT_LT(r->span.start, r->span.end);
        ASSERT_LE(r->span.end, sql.size());
        ASSERT_GE(r->span.start, last);
        last = r->span.end;
      }
    }
  }
}

TEST(Robustness, LongRunsScanInOnePass) {
  std::string deep(200000, '(');
  auto r = tokenize_for_dialect(deep, Dialect::Lenient);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->size(), 200000u);
  std::string comment = "/*" + std::string(100000, '/') + std::string(100000, '*');
  auto c = tokenize_for_dialect(comment, Dialect::Postgres);
  ASSERT_FALSE(c);
  EXPECT_EQ(c.error().kind, LexErrorKind::UnterminatedBlockComment);
  // One run of signs that gives 100000 tokens. Reading the rest of the run again for each of them
  // would cost about five billion steps.
  std::string ops(100000, '+');
  auto o = tokenize_for_dialect(ops, Dialect::Postgres);
  ASSERT_TRUE(o);
  EXPECT_EQ(o->size(), 100000u);  // trailing signs are trimmed one at a time
}

// --- an operator written flush against the next text -----------------------------

TEST(ScansApart, DecidedByTheDialectsScanner) {
  struct Case {
    Dialect dialect;
    const char* op;
    const char* next;
    bool apart;
  };
  // The same pair can go either way: `~` before `~1` joins to `~~` in Postgres but stays apart in
  // Mysql. Something that cannot continue an operator, such as a digit, a parenthesis or no text
  // at all, keeps them apart.
  const Case cases[] = {
      {Dialect::Postgres, "~", "~1", false},  // the `~~` operator
      {Dialect::Postgres, "~", "-1", false},  // `~-`: a `~` keeps the signs after it
      {Dialect::Postgres, "+", "~a", false},
      {Dialect::Postgres, "~", "1", true},
      {Dialect::Postgres, "~", "(a)", true},
      {Dialect::Postgres, "-", "$1", true},
      {Dialect::Duckdb, "~", "~1", false},
      {Dialect::Mysql, "~", "~1", true},  // no runs: `~` is always one byte
      {Dialect::Mysql, "-", "-1", false},  // a line comment
      {Dialect::Mysql, "-", ">a", false},  // the `->` operator
      {Dialect::Lenient, "~", "-1", true},
      {Dialect::Ansi, "-", "", true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(scans_apart(features_of(c.dialect), c.op, c.next), c.apart) << c.op << c.next;
}

}  // namespace
}  // namespace korvel
