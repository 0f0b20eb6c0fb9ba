// Keyword vocabulary, keyword sets, feature records, spans, symbols, error
// texts, JSON escaping and debug quoting.
#include <gtest/gtest.h>

#include <set>

#include <string>
#include <vector>

#include "syntax/vocab/interner.h"
#include "syntax/dialect/features.h"
#include "syntax/dialect/keyword.h"
#include "syntax/fault.h"
#include "syntax/unicode/unicode.h"
#include "syntax/vocab/ascii.h"
#include "syntax/vocab/debug_quote.h"
#include "syntax/vocab/json_escape.h"
#include "syntax/vocab/keywords.h"
#include "syntax/vocab/lex_error.h"
#include "syntax/vocab/symbols.h"

#include "symbol_texts.h"
#include "syntax/dialect/scan_features.h"
#include "syntax/dialect/precedence.h"
#include "syntax/vocab/operator_codes.h"

namespace korvel {
namespace {

// Runs `fn` and returns the message of the InternalFault it throws. Without a fault it returns a
// text that matches no expected message, so the comparison fails and says why. Other exceptions
// are passed on to the test framework.
std::string fault_message(auto&& fn) {
  try {
    fn();
  } catch (const InternalFault& f) {
    return f.message;
  }
  return "<no fault>";
}

TEST(Keywords, EveryWordAndItsCaseVariantsFindTheirId) {
  // Every id is turned into its word and looked up again, which shows that no word is lost and no
  // two ids share one.
  for (KeywordId id = 0; id < KEYWORD_COUNT; ++id) {
    std::string word(keyword_text(id));
    ASSERT_EQ(lookup_keyword(word), id) << word;
    std::string upper = word;
    // The cast matters because toupper is undefined for negative values, which a plain char can
    // have.
    for (char& c : upper) c = char(std::toupper(static_cast<unsigned char>(c)));
    ASSERT_EQ(lookup_keyword(upper), id) << upper;
    // Symbols start at 1, so 0 stays free to mean no symbol.
    EXPECT_EQ(keyword_symbol(id), Symbol(id) + 1);
  }
}

TEST(Keywords, WordsOutsideTheVocabulary) {
  // Near misses: a space before or after, one letter too few or too many, and letters that only
  // look alike. The two long ones are 31 and 33 letters long, one to each side of
  // current_transform_group_for_type.
  const char* misses[] = {"", "select ", " select", "selec", "selectt", "e", "zonee", "int9",
                          "current_transform_group_for_typ", "current_transform_group_for_typex",
                          "\xD0\x85\xD0\x95LECT",  // Cyrillic look-alikes
                          "s\x01lect", "sel\0ct"};
  for (const char* w : misses) EXPECT_EQ(lookup_keyword(w), NO_KEYWORD) << w;
  // The same text as above with its length given, so that the lookup sees all six bytes and not
  // just the part before the NUL.
  EXPECT_EQ(lookup_keyword(std::string_view("sel\0ct", 6)), NO_KEYWORD);
  // One letter more than the 32 of current_transform_group_for_type; a long text must be turned
  // down without reading outside the table.
  EXPECT_EQ(lookup_keyword(std::string(33, 'a')), NO_KEYWORD);
  EXPECT_EQ(lookup_keyword("CURRENT_TRANSFORM_GROUP_FOR_TYPE"), KW_CURRENT_TRANSFORM_GROUP_FOR_TYPE);
  EXPECT_EQ(lookup_keyword("SeLeCt"), KW_SELECT);
  EXPECT_EQ(keyword_id_of("select"), KW_SELECT);
  // past the last word of the vocabulary
  EXPECT_EQ(lookup_keyword(std::string(keyword_text(KEYWORD_COUNT - 1)) + "e"), NO_KEYWORD);
}

// A word's id is its place in byte order (ids 0..KEYWORD_COUNT - 1, found
// by lookup above): each id's word sorts after the one before, and the KW_*
// constants name their words.
TEST(Keywords, IdsFollowByteOrder) {
  // Strictly less, so a word listed twice fails too. The loop begins at 1 because each word is
  // compared with the one before it.
  for (KeywordId id = 1; id < KEYWORD_COUNT; ++id) EXPECT_LT(keyword_text(id - 1), keyword_text(id)) << id;
  EXPECT_EQ(keyword_text(KW_A), "a");
  EXPECT_EQ(keyword_text(KW_SELECT), "select");
  EXPECT_EQ(keyword_text(KW_ZONE), "zone");
}

// One entry per word in id order, symbol = id + 1, and the parse's own
// symbols right after the last word's.
TEST(Keywords, SymbolTable) {
  KeywordSymbolTable t = keyword_symbol_table();
  // This stops the test on a wrong size, as the loop below indexes the table by id.
  ASSERT_EQ(t.keyword_symbols.size(), KEYWORD_COUNT);
  for (KeywordId id = 0; id < KEYWORD_COUNT; ++id) {
    EXPECT_EQ(t.keyword_symbols[id].symbol, id + 1u) << id;
    EXPECT_EQ(t.keyword_symbols[id].text, keyword_text(id)) << id;
  }
  EXPECT_EQ(t.keyword_symbols.front().symbol, 1u);
  // The first symbol a parse may hand out follows the last word's without a gap. With the shift by
  // one, that is KEYWORD_COUNT + 1.
  EXPECT_EQ(t.dynamic_base, t.keyword_symbols.back().symbol + 1);
  EXPECT_EQ(t.dynamic_base, DYNAMIC_SYMBOL_BASE);
}

TEST(KeywordSets, SizesOfTheBuiltSets) {
  struct Case {
    Dialect d;
    int identifiers, lateral, parameter, column, table;
  };
  // The numbers pin the size of each set, so a word added to or taken from a reserved list shows
  // up here and the row must be changed along with it. Only Sqlite reserves any table aliases in
  // this table; the other dialects have an empty set there.
  const Case cases[] = {
      {Dialect::Ansi, 101, 122, 142, 37, 0},      {Dialect::Postgres, 101, 122, 142, 37, 0},
      {Dialect::Bigquery, 103, 122, 142, 37, 0},  {Dialect::Databricks, 102, 123, 143, 38, 0},
      {Dialect::Snowflake, 105, 123, 143, 38, 0}, {Dialect::Duckdb, 108, 127, 145, 44, 0},
      {Dialect::Mysql, 262, 241, 262, 262, 0},    {Dialect::Sqlite, 57, 57, 64, 62, 57},
      {Dialect::Lenient, 101, 122, 142, 37, 0},
  };
  for (const Case& c : cases) {
    const DialectFeatures& f = features_of(c.d);
    EXPECT_EQ(f.reserved_identifiers.size(), c.identifiers) << dialect_name(c.d);
    EXPECT_EQ(f.reserved_lateral_view_aliases.size(), c.lateral) << dialect_name(c.d);
    EXPECT_EQ(f.reserved_parameter_names.size(), c.parameter) << dialect_name(c.d);
    EXPECT_EQ(f.reserved_column_aliases.size(), c.column) << dialect_name(c.d);
    EXPECT_EQ(f.reserved_table_aliases.size(), c.table) << dialect_name(c.d);
  }
  // mysql's generator-alias set keeps "array" although the base list lacks it.
  EXPECT_TRUE(features_of(Dialect::Mysql).reserved_lateral_view_aliases.contains(KW_ARRAY));
  // The sets differ within a dialect as well as between dialects, so one must not be used in place
  // of another.
  EXPECT_FALSE(features_of(Dialect::Mysql).reserved_lateral_view_aliases.contains(KW_LEFT));
  EXPECT_FALSE(features_of(Dialect::Ansi).reserved_parameter_names.contains(KW_OPERATOR));
  EXPECT_TRUE(features_of(Dialect::Sqlite).reserved_column_aliases.contains(KW_LEFT));
  EXPECT_FALSE(features_of(Dialect::Sqlite).reserved_column_aliases.contains(KW_ISNULL));
}

TEST(KeywordSets, IdentifierTokenTest) {
  // A keyword is an identifier unless the dialect reserves it: select is refused and name is
  // accepted. Words and quoted identifiers pass without a look at any set, which is why their
  // keyword argument is 0.
  EXPECT_FALSE(is_identifier_token(Dialect::Ansi, TokenKind::Keyword, KW_SELECT));
  EXPECT_TRUE(is_identifier_token(Dialect::Ansi, TokenKind::Keyword, KW_NAME));
  EXPECT_TRUE(is_identifier_token(Dialect::Ansi, TokenKind::Word, 0));
  EXPECT_TRUE(is_identifier_token(Dialect::Ansi, TokenKind::QuotedIdent, 0));
  for (TokenKind k : {TokenKind::Number, TokenKind::String, TokenKind::Operator, TokenKind::Punctuation,
                      TokenKind::Parameter, TokenKind::EndOfInput}) {
    EXPECT_FALSE(is_identifier_token(Dialect::Lenient, k, 0));
  }
  // The same word depends on the dialect: qualify is free in Ansi and reserved in Databricks.
  EXPECT_TRUE(is_identifier_token(Dialect::Ansi, TokenKind::Keyword, KW_QUALIFY));
  EXPECT_FALSE(is_identifier_token(Dialect::Databricks, TokenKind::Keyword, KW_QUALIFY));
  EXPECT_FALSE(is_identifier_token_with(features_of(Dialect::Sqlite).reserved_table_aliases, TokenKind::Keyword,
                                        KW_SELECT));
  // Here the caller chooses the set. Ansi's table alias set is empty, so even select passes, while
  // Sqlite's set refuses it above.
  EXPECT_TRUE(is_identifier_token_with(features_of(Dialect::Ansi).reserved_table_aliases, TokenKind::Keyword,
                                       KW_SELECT));
}

TEST(Features, VerticalTabIsTheOnlyByteClassThatDiffers) {
  // Ansi's table is the yardstick. The loop compares all 256 entries of each dialect with it,
  // leaving out 0x0B, which has its own checks below.
  const auto& ansi = features_of(Dialect::Ansi).scan->byte_classes;
  for (int d = 0; d < DIALECT_COUNT; ++d) {
    const auto& bc = features_of(Dialect(d)).scan->byte_classes;
    for (int b = 0; b < 256; ++b) {
      if (b != 0x0B) {
        // The dialect number and the byte are printed on failure, since the two class values alone
        // would not tell where the tables part.
        ASSERT_EQ(bc[b], ansi[b]) << d << " " << b;
      }
    }
  }
  EXPECT_EQ(features_of(Dialect::Postgres).scan->byte_classes[0x0B], 0x01);
  EXPECT_EQ(features_of(Dialect::Mysql).scan->byte_classes[0x0B], 0x01);
  EXPECT_EQ(features_of(Dialect::Duckdb).scan->byte_classes[0x0B], 0x81);
  EXPECT_EQ(features_of(Dialect::Sqlite).scan->byte_classes[0x0B], 0x20);
  EXPECT_EQ(ansi[0x0B], 0);
  EXPECT_EQ(ansi['a'], 0x06);
  EXPECT_EQ(ansi['7'], 0x0C);
  EXPECT_EQ(ansi[0xC3], 0x04);
  EXPECT_EQ(ansi['|'], 0x10);
  EXPECT_EQ(ansi[':'], 0x40);
  // The cast makes the character a plain index from 0 to 255, whether char is signed or not.
  for (char c : {'"', '#', '$', '\'', '?', '@', '\\', '`', '\0'}) EXPECT_EQ(ansi[uint8_t(c)], 0) << c;
}

TEST(Features, SelectedSwitches) {
  const auto& my = features_of(Dialect::Mysql);
  EXPECT_EQ(my.scan->versioned_comment_version, 80499u);
  // The largest 32-bit value, so no version number can lie above it. Ansi below holds no value at
  // all, which is a different thing from holding 0.
  EXPECT_EQ(features_of(Dialect::Lenient).scan->versioned_comment_version, 4294967295u);
  EXPECT_FALSE(features_of(Dialect::Ansi).scan->versioned_comment_version.has_value());
  EXPECT_TRUE(my.pipes_as_or);
  // `&&` is a logical operator in Mysql but the overlap operator in Duckdb, so its meaning has to
  // come from the feature record and not from the token.
  EXPECT_EQ(my.amp_amp_meaning, AmpAmpMeaning::And);
  EXPECT_EQ(my.caret_meaning, CaretMeaning::BitwiseXor);
  EXPECT_EQ(features_of(Dialect::Duckdb).amp_amp_meaning, AmpAmpMeaning::Overlap);
  // Checked with a stop because the next line reads the third entry. Opening and closing marks are
  // stored as code points.
  ASSERT_EQ(features_of(Dialect::Lenient).identifier_quotes().size(), 3u);
  EXPECT_EQ(features_of(Dialect::Lenient).identifier_quotes()[2].open, uint32_t('['));
  EXPECT_EQ(features_of(Dialect::Mysql).identifier_quotes()[0].close, uint32_t('`'));
  StringLiteralSyntax pg = features_of(Dialect::Postgres).string_literals;
  // The whole record is compared, with the switches listed in the order the fields are declared.
  // Moving a field shifts their meaning here without an error from the compiler.
  EXPECT_EQ(pg, (StringLiteralSyntax{true, true, false, false, false, true, true, false, false, false, false, false, false}));
}

TEST(BindingPowers, LookupByOperatorAndDialect) {
  // Looks up one operator in one dialect. The spelling is 0 unless a test gives one, and it tells
  // apart different ways to write the same operator.
  auto bp = [](Dialect d, uint8_t code, uint8_t spelling = 0) {
    return binding_power(features_of(d), OperatorCode{code, spelling});
  };
  // The numbers are the power on the left side and on the right side. Duckdb and Sqlite both give
  // 40 and 41 for `=`, and only the associativity differs, so code that looks at the numbers alone
  // would let `a = b = c` through in both.
  EXPECT_EQ(bp(Dialect::Duckdb, opcode::Eq, 1), (BindingPower{Assoc::None, 40, 41}));
  // In Duckdb `&` with 47 binds tighter than `||` with 45, so `a || b & c` groups as `a || (b &
  // c)`.
  EXPECT_EQ(bp(Dialect::Duckdb, opcode::BitwiseAnd), (BindingPower{Assoc::Left, 47, 48}));
  EXPECT_EQ(bp(Dialect::Duckdb, opcode::StringConcat), (BindingPower{Assoc::Left, 45, 46}));
  EXPECT_EQ(bp(Dialect::Lenient, opcode::Eq, 1), (BindingPower{Assoc::None, 40, 41}));
  EXPECT_EQ(bp(Dialect::Sqlite, opcode::Eq, 1), (BindingPower{Assoc::Left, 40, 41}));
  EXPECT_EQ(bp(Dialect::Duckdb, opcode::Eq, 0), (BindingPower{Assoc::None, 40, 41}));
  // Postgres places this comparison lower, at 35, than Ansi does, at 40. A writer that has to
  // decide on parentheses must therefore ask the dialect it writes for.
  EXPECT_EQ(bp(Dialect::Postgres, opcode::IsDistinctFrom, 0), (BindingPower{Assoc::None, 35, 36}));
  EXPECT_EQ(bp(Dialect::Ansi, opcode::IsDistinctFrom, 0), (BindingPower{Assoc::None, 40, 41}));
  // `<=>` from mysql is written as the keywords where there is no `<=>`, and
  // binds as they do
  EXPECT_EQ(bp(Dialect::Duckdb, opcode::IsNotDistinctFrom, 1), (BindingPower{Assoc::None, 35, 36}));
  EXPECT_EQ(bp(Dialect::Mysql, opcode::IsNotDistinctFrom, 1), (BindingPower{Assoc::Left, 40, 41}));
  for (int d = 0; d < DIALECT_COUNT; ++d) EXPECT_EQ(bp(Dialect(d), opcode::Overlaps), (BindingPower{Assoc::None, 42, 43}));
  EXPECT_EQ(bp(Dialect::Mysql, opcode::BitwiseXor), (BindingPower{Assoc::Left, 65, 66}));
  // duckdb binds `->` on the level of `||` on its left; its right side reads
  // everything up to another arrow
  EXPECT_EQ(bp(Dialect::Duckdb, opcode::JsonGet), (BindingPower{Assoc::Left, 45, 5}));
  // Unlike `->`, whose right side drops to 5, this arrow has the usual right power of one above
  // its left.
  EXPECT_EQ(bp(Dialect::Duckdb, 13 /* JsonGetText */), (BindingPower{Assoc::Left, 45, 46}));
  EXPECT_EQ(bp(Dialect::Ansi, opcode::Or), (BindingPower{Assoc::Left, 10, 11}));
  EXPECT_EQ(bp(Dialect::Ansi, opcode::IntegerDivide), (BindingPower{Assoc::Left, 60, 61}));
  // An operator level that a dialect lacks is marked Absent with both powers at 0. Lenient has the
  // same level filled in, so the associativity must be looked at before the powers are used.
  EXPECT_EQ(features_of(Dialect::Ansi).binding_powers[prec::RANGE], (BindingPower{Assoc::Absent, 0, 0}));
  EXPECT_EQ(features_of(Dialect::Lenient).binding_powers[prec::RANGE], (BindingPower{Assoc::None, 42, 43}));
  EXPECT_EQ(features_of(Dialect::Mysql).binding_powers[prec::PREFIX], (BindingPower{Assoc::Left, 80, 80}));
}

TEST(Spans, MakeAndJoin) {
  // A span may be empty, with start equal to end; only a start behind the end is a fault.
  EXPECT_EQ(make_span(5, 5), (Span{5, 5}));
  EXPECT_EQ(fault_message([] { make_span(6, 5); }), "span start must be <= span end");
  // span_of_parts takes a function that gets the span out of each part. Here the parts are spans
  // already, so it hands them back unchanged.
  auto id = [](Span s) { return s; };
  EXPECT_EQ(span_of_parts(std::vector<Span>{}, id), UNKNOWN_SPAN);
  // The parts need not be in order: the result runs from the smallest start, 4, to the largest
  // end, 13.
  EXPECT_EQ(span_of_parts(std::vector<Span>{{10, 13}, {4, 7}}, id), (Span{4, 13}));
  // Parts with an unknown position are passed over and do not spoil the rest. The empty span at 9
  // still counts and pulls the end from 7 to 9.
  EXPECT_EQ(span_of_parts(std::vector<Span>{UNKNOWN_SPAN, {4, 7}, UNKNOWN_SPAN, {9, 9}}, id), (Span{4, 9}));
}

TEST(Ascii, CaseInsensitiveCompareFoldsOnlyAsciiLetters) {
  struct Case {
    std::string_view a, b;
    bool equal;
  };
  // `[` and `{` differ by 0x20 only, just like a capital letter and its small one, and so do `@`
  // and the backtick and the last bytes of É and é. A fold that merely set that bit would call
  // them equal, so it must check for a letter first.
  const Case cases[] = {
      {"Select", "sELECT", true}, {"utf8", "UTF8", true},   {"", "", true},
      {"ab", "abc", false},       {"[", "{", false},        {"\xC3\x89", "\xC3\xA9", false},  // É / é: not ASCII
      {"a_b", "A_B", true},       {"@", "`", false},
  };
  for (const Case& c : cases) EXPECT_EQ(ascii_iequals(c.a, c.b), c.equal) << c.a << " / " << c.b;
  EXPECT_TRUE(ascii_istarts_with("UESCAPE '!'", "uescape"));
  // A text shorter than the prefix is no match and must not be read past its end.
  EXPECT_FALSE(ascii_istarts_with("UESC", "uescape"));
}

// The parse's own symbols are numbered densely from right after the last
// vocabulary word's symbol.
TEST(Interner, NumbersTextsInOrderOfFirstAppearance) {
  const Symbol first = keyword_symbol(KEYWORD_COUNT - 1) + 1;
  ASSERT_EQ(first, DYNAMIC_SYMBOL_BASE);
  Interner in;
  EXPECT_EQ(in.intern_text("x"), first);
  EXPECT_EQ(in.intern_text("X"), first + 1);
  EXPECT_EQ(in.intern_text("x"), first);
  // intern_text looks in the vocabulary first, but only for the exact lower-case spelling. "FROM"
  // gets a symbol of its own, since the keyword's symbol would give the text back as "from".
  EXPECT_EQ(in.intern_text("from"), keyword_symbol(KW_FROM));
  EXPECT_EQ(in.intern_text("FROM"), first + 2);
  EXPECT_EQ(in.intern_text("t"), keyword_symbol(KW_T));
  // intern skips the vocabulary, so the same text now has a second symbol. The two calls cannot be
  // swapped for each other.
  EXPECT_EQ(in.intern("from"), first + 3);
  // Four symbols were handed out above, so these run from first + 4 to first + 1003. The second
  // loop finds every one of them again after the map has grown.
  for (int i = 0; i < 1000; ++i) ASSERT_EQ(in.intern("s" + std::to_string(i)), first + 4 + i);
  for (int i = 0; i < 1000; ++i) ASSERT_EQ(in.intern("s" + std::to_string(i)), first + 4 + i);
  // Finishing moves the texts out, and `in` is not used after it. A text's index in the table is
  // its symbol minus `first`.
  SymbolTable table = std::move(in).finish_interner();
  ASSERT_EQ(table.size(), 1004u);
  EXPECT_EQ(table[0], "x");
  EXPECT_EQ(table[2], "FROM");

  // An interner started from a finished table keeps the old numbers and goes on behind them: "X"
  // is found at first + 1, and the first new text gets first + 1004.
  Interner again(table);
  EXPECT_EQ(again.intern("X"), first + 1);
  EXPECT_EQ(again.intern("new"), first + 1004);
}

// Texts are compared in words for short lengths: a text of every length
// finds its own symbol again, and one byte changed anywhere is another text.
TEST(Interner, EveryLengthAndEveryChangedByte) {
  Interner in;
  std::vector<std::pair<std::string, Symbol>> seen;
  for (size_t n = 0; n <= 40; ++n) {
    std::string text(n, 'a');
    // Steps of seven letters give a, h, o, v, c and so on, with no letter repeated within 26
    // places. The pattern holds no underscore, so the byte changed below differs from the one it
    // replaces.
    for (size_t i = 0; i < n; ++i) text[i] = static_cast<char>('a' + (i * 7) % 26);
    seen.emplace_back(text, in.intern(text));
    for (size_t i = 0; i < n; ++i) {
      std::string changed = text;
      changed[i] = '_';
      seen.emplace_back(changed, in.intern(changed));
    }
  }
  std::set<Symbol> distinct;
  // Looked up again only when all the texts are in, so a symbol that a later text took over would
  // be caught here.
  for (const auto& [text, symbol] : seen) {
    EXPECT_EQ(in.intern(text), symbol) << text;
    distinct.insert(symbol);
  }
  // 41 unchanged texts and 820 changed ones make 861 entries, and each must have its own symbol.
  // Without this check two texts sharing a symbol would pass the loop above.
  EXPECT_EQ(distinct.size(), seen.size());
}

// Texts forgotten, the last first, leave the map as if they were never
// interned: every text kept finds its symbol, every text forgotten is new
// again and takes the next number; so after a growth of the map and across
// the runs of slots that the forgotten ones sat in.
TEST(Interner, ForgetsTheTextsInternedSince) {
  // The counts include none at all, both neighbours of 32, and a larger number; together with up
  // to 3000 forgotten texts they cover maps that have grown and maps that have not.
  for (const size_t kept : {0u, 1u, 31u, 32u, 33u, 500u}) {
    for (const size_t forgotten : {1u, 2u, 40u, 3000u}) {
      // The index is part of the text, so no two are the same; text(10) is "c3_10".
      auto text = [](size_t i) { return "c" + std::to_string(i % 7) + "_" + std::to_string(i); };
      Interner in;
      for (size_t i = 0; i < kept + forgotten; ++i) in.intern(text(i));
      // The argument is the number of texts to keep, counted from the first one interned.
      in.forget_since(kept);
      ASSERT_EQ(in.size(), kept);
      for (size_t i = 0; i < kept; ++i) ASSERT_EQ(in.intern(text(i)), DYNAMIC_SYMBOL_BASE + i) << kept << " " << i;
      // The new text takes the first number set free. The forgotten texts therefore come back one
      // higher than before: with 31 kept, text(31) had base + 31 and now gets base + 32.
      ASSERT_EQ(in.intern("other"), DYNAMIC_SYMBOL_BASE + kept);
      for (size_t i = kept; i < kept + forgotten; ++i) ASSERT_EQ(in.intern(text(i)), DYNAMIC_SYMBOL_BASE + i + 1);
      // Checked a second time because putting the forgotten texts back may have moved the kept
      // ones to other slots.
      for (size_t i = 0; i < kept; ++i) ASSERT_EQ(in.intern(text(i)), DYNAMIC_SYMBOL_BASE + i);
    }
  }
}

TEST(Symbols, ResolverLookupAndResolve) {
  SymbolTable table = {"x", "Y"};
  SymbolResolver r(table);
  // The table holds two texts, so `own` and `own + 1` are known and `past` is the first symbol
  // with no text.
  const Symbol own = DYNAMIC_SYMBOL_BASE, past = DYNAMIC_SYMBOL_BASE + 2;
  EXPECT_EQ(r.lookup(1), keyword_text(0));
  EXPECT_EQ(r.lookup(keyword_symbol(KW_SELECT)), "select");
  // The boundary between the two ranges: one below `own` is still the last word of the vocabulary,
  // and `own` is the first text of the table.
  EXPECT_EQ(r.lookup(own - 1), keyword_text(KEYWORD_COUNT - 1));
  EXPECT_EQ(r.lookup(own), "x");
  EXPECT_EQ(r.lookup(own + 1), "Y");
  // lookup answers an unknown symbol with an empty result, while resolve below treats it as a
  // fault and names the number.
  EXPECT_FALSE(r.lookup(0).has_value());
  EXPECT_FALSE(r.lookup(past).has_value());
  EXPECT_EQ(fault_message([&] { r.resolve(0); }), "unknown symbol 0");
  EXPECT_EQ(fault_message([&] { r.resolve(past); }), "unknown symbol " + std::to_string(past));
  // With the flag set, an unknown symbol reads as a placeholder and does not raise a fault.
  EXPECT_EQ(resolve_symbol_text(r, true, past), "<unresolved>");
  EXPECT_EQ(resolve_symbol_text(r, false, own), "x");
}

// The tests' comparison of written trees by symbol text.
TEST(Symbols, TestTreesNameTheirSymbolsByText) {
  // The second text holds a quote to test the escaping. The third spells a vocabulary word on
  // purpose: its symbol is not the keyword's, so it has to come out as own:select to keep the two
  // apart.
  SymbolTable table = {"x", "a\"b", "select"};
  SymbolResolver r(table);
  const std::string t = std::to_string(keyword_symbol(KW_T));
  // Gives the number, as text, of the k-th symbol in the table. The table has three, so own(3) is
  // one past its end.
  auto own = [](uint32_t k) { return std::to_string(DYNAMIC_SYMBOL_BASE + k); };
  EXPECT_EQ(test::symbol_texts(R"({"name":[{"sym":)" + t + R"(,"quote":"None"},{"sym":)" + own(0) + "}]}", r),
            R"({"name":[{"sym":"t","quote":"None"},{"sym":"x"}]})");
  // every member that holds a symbol; a text is escaped as a JSON string
  EXPECT_EQ(test::symbol_texts(R"({"op":)" + own(1) + R"(,"key":)" + t + R"(,"text":)" + t + R"(,"name":null})", r),
            R"({"op":"a\"b","key":"t","text":"t","name":null})");
  // numbers inside strings, other members' numbers and other values stay
  const std::string untouched = R"({"s":"\"sym\":5","node_id":5,"op":"Plus","sym":"x"})";
  // A digit run is replaced only where it is the value of a member that holds a symbol, so the
  // text must come back byte for byte.
  EXPECT_EQ(test::symbol_texts(untouched, r), untouched);
  // an own symbol spelling a vocabulary word, and numbers without a text
  EXPECT_EQ(test::symbol_texts(R"([{"sym":)" + own(2) + R"(},{"sym":0},{"sym":)" + own(3) + "}]", r),
            R"([{"sym":"own:select"},{"sym":"?0"},{"sym":"?)" + own(3) + R"("}])");
}

TEST(Errors, MessagesAndCodes) {
  // The message is the text of the error kind followed by its byte range; the code further down is
  // the short form for programs.
  EXPECT_EQ(lex_error_message(LexError{{7, 12}, LexErrorKind::UnterminatedString}),
            "unterminated string literal at bytes 7..12");
  EXPECT_EQ(lex_error_message(LexError{{0, 0}, LexErrorKind::SourceTooLong}),
            "source exceeds u32::MAX bytes at bytes 0..0");
  EXPECT_EQ(lex_error_code(LexErrorKind::MalformedBlobLiteral), "malformed_blob_literal");
  EXPECT_EQ(lex_error_text(LexErrorKind::InvalidEscapeSequence), "invalid escape sequence in string literal");
  EXPECT_EQ(error_code_text(13), "syntax");
  EXPECT_EQ(error_code_text(14), "recursion_limit_exceeded");
  EXPECT_EQ(error_code_text(0), "unterminated_string");
  // No found text means that the input ended there. The span may be empty and is printed all the
  // same.
  EXPECT_EQ(render_parse_error_text(13, "an expression", std::nullopt, Span{7, 7}),
            "expected an expression, found end of input at bytes 7..7");
  EXPECT_EQ(render_parse_error_text(13, "a statement", "FROM", UNKNOWN_SPAN),
            "expected a statement, found FROM at an unknown position");
  // For the recursion limit the expected and found texts are ignored; only the position is added.
  EXPECT_EQ(render_parse_error_text(14, "x", "y", Span{0, 0}),
            "input nested too deeply: parser recursion limit exceeded at bytes 0..0");
  // Only the first 43 characters are compared, so the explanation after the colon can be reworded
  // without touching this test.
  EXPECT_EQ(fragment_not_found_message(42).substr(0, 43), "no standalone-renderable node with id 42: t");
}

TEST(JsonEscape, EscapesOnlyQuotesBackslashesAndControls) {
  std::string out;
  // The 17 counts bytes, not characters: 15 single bytes, among them a NUL, and two for é. The
  // slash and 0x7F must come out as they are.
  write_json_string(out, std::string_view("a\"b\\c/\x7f\b\f\n\r\t\x01\x1f\0é", 17));
  EXPECT_EQ(out, "\"a\\\"b\\\\c/\x7f\\b\\f\\n\\r\\t\\u0001\\u001f\\u0000é\"");
  out.clear();
  // Broken UTF-8 is replaced so that the output stays valid. The lone C3 gives one U+FFFD and
  // keeps the parenthesis behind it, the cut-off E2 82 gives one, FF gives one, and the three
  // bytes of a surrogate give three.
  write_json_string(out, "a\xC3(\xE2\x82\xFF\xED\xA0\x80z");
  EXPECT_EQ(out, "\"a\xEF\xBF\xBD(\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBDz\"");
}

TEST(DebugQuote, QuotedStringForm) {
  EXPECT_EQ(debug_quote("oracle"), "\"oracle\"");
  // The single quote is left alone, since the result stands in double quotes.
  EXPECT_EQ(debug_quote("a\"b\\c'd"), "\"a\\\"b\\\\c'd\"");
  EXPECT_EQ(debug_quote(std::string_view("\t\r\n\0", 4)), "\"\\t\\r\\n\\0\"");
  EXPECT_EQ(debug_quote("\x01\x7f"), "\"\\u{1}\\u{7f}\"");
  EXPECT_EQ(debug_quote("é€日本"), "\"é€日本\"");
  // Characters that cannot be seen on their own are written as their code point in hex, without
  // leading zeros. The combining accent is escaped even behind the letter it belongs to, as the
  // next line shows.
  EXPECT_EQ(debug_quote("\u00a0\u200b\u0301"), "\"\\u{a0}\\u{200b}\\u{301}\"");
  EXPECT_EQ(debug_quote("e\u0301"), "\"e\\u{301}\"");
  EXPECT_EQ(debug_quote("\U0001F600 "), "\"\U0001F600 \"");
  // a surrogate's three bytes are its code point; other ill-formed bytes U+FFFD
  EXPECT_EQ(debug_quote("a\xED\xA0\x80z\xED\xBF\xBF"), "\"a\\u{d800}z\\u{dfff}\"");
  // With its third byte missing this is no surrogate any more, so each of the two bytes gets its
  // own U+FFFD.
  EXPECT_EQ(debug_quote("a\xED\xA0"), "\"a\xEF\xBF\xBD\xEF\xBF\xBD\"");
}

TEST(Unicode, Properties) {
  EXPECT_TRUE(is_alphabetic(0xE9));
  EXPECT_TRUE(is_alphabetic(0x65E5));
  // The euro sign is not ASCII but is no letter either, so a high code point alone does not make a
  // character alphabetic.
  EXPECT_FALSE(is_alphabetic(0x20AC));
  EXPECT_TRUE(is_alphabetic(0xAA));
  // Numeric is wider than the ten ASCII digits: superscript two and the Arabic-Indic digit three
  // count as well.
  EXPECT_TRUE(is_numeric_char(0xB2));
  EXPECT_TRUE(is_numeric_char(0x0663));
  EXPECT_FALSE(is_numeric_char(0xE9));
  EXPECT_TRUE(is_white_space(0x3000));
  EXPECT_TRUE(is_white_space(0x85));
  // The zero width space is not white space in spite of its name, while U+0085, a control
  // character, is.
  EXPECT_FALSE(is_white_space(0x200B));
  EXPECT_TRUE(is_printable(' '));
  // The plain space is printable but the no-break space is not, so debug_quote writes the first as
  // it is and escapes the second.
  EXPECT_FALSE(is_printable(0xA0));
  EXPECT_FALSE(is_printable(0x378));  // unassigned
  EXPECT_TRUE(is_grapheme_extend(0x301));
}

}  // namespace
}  // namespace korvel
