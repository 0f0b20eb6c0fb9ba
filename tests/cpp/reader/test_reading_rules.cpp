// The shared reading rules on the leaf records, the unit enumerations, the
// binary operator and the variant kinds: forms, messages, positions, the
// depth budget and the bracket counter.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "syntax/arena.h"
#include "syntax/ast/query_types.h"
#include "syntax/json/reader.h"
#include "syntax/ast/binary_operator.h"

namespace korvel {

// A record nested through a list of itself: two brackets per level.
struct ProbeTree {
  // In the array form the outer bracket of a level is the record and the inner one its list of
  // kids, so `[[]]` is one tree without kids.
  List<ProbeTree> kids;
};
KORVEL_RECORD(ProbeTree, kids)

namespace {

template <class T>
std::string error_of(std::string_view text, DepthBudget budget = DOCUMENT_DEPTH_BUDGET) {
  Arena arena;
  auto r = read_json_text<T>(text, arena, budget);
  return r ? std::string("ok") : r.error().text();
}

struct Case {
  const char* text;
  const char* expected;  // "ok" or the error text
};

// GoogleTest accepts just letters, digits and underscores in these names, and the case texts are
// full of brackets and quotes, so the index names the case: case0, case1. Inserting a case in the
// middle renames those behind it.
std::string case_name(const ::testing::TestParamInfo<Case>& info) { return "case" + std::to_string(info.index); }

// ---------------------------------------------------------------------------
// Records: Span, Meta, Ident, Literal
// ---------------------------------------------------------------------------

class SpanTest : public ::testing::TestWithParam<Case> {};
TEST_P(SpanTest, Reads) { EXPECT_EQ(error_of<Span>(GetParam().text), GetParam().expected); }
// Keys may come in either order and unknown ones are skipped, but `{}` names `start`, the first
// declared member. A missing member is noticed at the closing bracket, so the column is the length
// of the text, 12 for {"start": 1}. A third array element is trailing text, reported at its own
// byte, 8. The two values are not compared with each other: a start of 4294967295 with an end of 0
// reads.
INSTANTIATE_TEST_SUITE_P(
    Cases, SpanTest,
    ::testing::Values(
        Case{R"({"start": 1, "end": 2, "extra": [[[{}]]]})", "ok"}, Case{R"({"end": 2, "start": 1})", "ok"},
        Case{"[1, 2]", "ok"}, Case{R"({"start": 4294967295, "end": 0})", "ok"},
        Case{R"({"start": 1})", "missing field `end` at line 1 column 12"},
        Case{R"({"end": 2})", "missing field `start` at line 1 column 10"},
        Case{"{}", "missing field `start` at line 1 column 2"},
        Case{R"({"start": 1, "start": 2, "end": 3})", "duplicate field `start` at line 1 column 20"},
        Case{"[1]", "invalid length 1, expected struct Span with 2 elements at line 1 column 3"},
        Case{"[]", "invalid length 0, expected struct Span with 2 elements at line 1 column 2"},
        Case{"[1, 2, 3]", "trailing characters at line 1 column 8"},
        Case{"[1, 2,]", "trailing comma at line 1 column 7"},
        Case{"[1 2]", "expected `,` or `]` at line 1 column 4"},
        Case{R"({"start": 1 "end": 2})", "expected `,` or `}` at line 1 column 13"},
        Case{R"({"start": 1, })", "trailing comma at line 1 column 14"},
        Case{R"({"start": 1, 5: 2})", "key must be a string at line 1 column 14"},
        Case{R"({"start" 1})", "expected `:` at line 1 column 10"},
        Case{R"({"start": 1,)", "EOF while parsing a value at line 1 column 12"},
        Case{"[1,", "EOF while parsing a value at line 1 column 3"},
        Case{"[1", "EOF while parsing a list at line 1 column 2"},
        Case{R"({"start": 1)", "EOF while parsing an object at line 1 column 11"},
        Case{R"("x")", "invalid type: string \"x\", expected struct Span at line 1 column 3"},
        Case{"5", "invalid type: integer `5`, expected struct Span at line 1 column 1"},
        Case{"null", "invalid type: null, expected struct Span at line 1 column 4"},
        Case{"true", "invalid type: boolean `true`, expected struct Span at line 1 column 4"},
        Case{"", "EOF while parsing a value at line 1 column 0"},
        Case{"}", "expected value at line 1 column 1"},
        Case{R"({"start": -1, "end": 2})", "invalid value: integer `-1`, expected u32 at line 1 column 12"},
        Case{R"({"start": 4294967296, "end": 2})",
             "invalid value: integer `4294967296`, expected u32 at line 1 column 20"},
        Case{R"({"start": 1.0, "end": 2})", "invalid type: floating point `1.0`, expected u32 at line 1 column 13"},
        // an error without a position of its own is placed after the closing bracket when it comes next
        Case{"[1, 4294967296]", "invalid value: integer `4294967296`, expected u32 at line 1 column 15"},
        Case{"[1, 2] x", "trailing characters at line 1 column 8"}),
    case_name);

class MetaTest : public ::testing::TestWithParam<Case> {};
TEST_P(MetaTest, Reads) { EXPECT_EQ(error_of<Meta>(GetParam().text), GetParam().expected); }
// A zero id is refused as a value and placed at the closing brace: the 0 is byte 29 and the brace
// behind it byte 30. A wrong type such as 1.5 is placed at the end of the number itself, byte 31,
// although a brace follows there too.
INSTANTIATE_TEST_SUITE_P(
    Cases, MetaTest,
    ::testing::Values(Case{R"({"span": {"start": 0, "end": 6}, "node_id": 1})", "ok"}, Case{"[[0, 6], 1]", "ok"},
                      Case{R"({"node_id": 1, "span": [0, 6]})", "ok"},
                      Case{R"({"span": [0, 6], "node_id": 0})",
                           "invalid value: integer `0`, expected a nonzero u32 at line 1 column 30"},
                      Case{"[[0, 6]]", "invalid length 1, expected struct Meta with 2 elements at line 1 column 8"},
                      Case{"{}", "missing field `span` at line 1 column 2"},
                      Case{R"({"span": [0, 6]})", "missing field `node_id` at line 1 column 16"},
                      Case{R"({"span": [0, 6], "node_id": 1.5})",
                           "invalid type: floating point `1.5`, expected a nonzero u32 at line 1 column 31"},
                      Case{R"({"span": "x", "node_id": 1})",
                           "invalid type: string \"x\", expected struct Span at line 1 column 12"}),
    case_name);

class IdentTest : public ::testing::TestWithParam<Case> {};
TEST_P(IdentTest, Reads) { EXPECT_EQ(error_of<Ident>(GetParam().text), GetParam().expected); }
// The record, its quote and its meta each choose their form independently, so a keyed ident may
// hold an array meta. The `double` case has no closing brace: the unknown name has to be reported
// at byte 30, before the end of the text is noticed.
INSTANTIATE_TEST_SUITE_P(
    Cases, IdentTest,
    ::testing::Values(
        Case{R"({"sym": 895, "quote": "Double", "meta": {"span": [0, 3], "node_id": 1}})", "ok"},
        Case{R"({"sym": 895, "quote": {"Double": null}, "meta": [[0, 3], 1]})", "ok"},
        Case{R"([1, "None", [[0, 3], 1]])", "ok"},
        Case{R"({"sym": 895, "quote": "double")",
             "unknown variant `double`, expected one of `None`, `Single`, `Double`, `UnicodeDouble`, `Backtick`, "
             "`Bracket` at line 1 column 30"},
        Case{R"([1, "None"])", "invalid length 2, expected struct Ident with 3 elements at line 1 column 11"},
        Case{R"({"sym": 0, "quote": "None", "meta": [[0, 3], 1]})",
             "invalid value: integer `0`, expected a nonzero u32 at line 1 column 9"},
        Case{R"({"quote": "None"})", "missing field `sym` at line 1 column 17"},
        Case{R"({"sym": 1, "meta": [[0, 3], 1]})", "missing field `quote` at line 1 column 31"}),
    case_name);

TEST(ReadingRules, LiteralReportsKindFirst) {
  EXPECT_EQ(error_of<Literal>("{}"), "missing field `kind` at line 1 column 2");
  EXPECT_EQ(error_of<Literal>(R"({"meta": [[0, 1], 1]})"), "missing field `kind` at line 1 column 21");
  EXPECT_EQ(error_of<Literal>(R"({"kind": "Integer", "meta": [[0, 1], 1]})"), "ok");
  EXPECT_EQ(error_of<Literal>(R"({"kind": {"Boolean": true}, "meta": [[0, 4], 1]})"), "ok");
  EXPECT_EQ(error_of<Literal>(R"({"kind": {"Interval": {"fields": null}}, "meta": [[0, 4], 1]})"), "ok");
  EXPECT_EQ(error_of<Literal>(R"({"kind": "Boolean", "meta": [[0, 4], 1]})"),
            "invalid type: unit variant, expected newtype variant at line 1 column 18");
}

// ---------------------------------------------------------------------------
// Unit enumerations
// ---------------------------------------------------------------------------

const char* QUOTE_LIST = "expected one of `None`, `Single`, `Double`, `UnicodeDouble`, `Backtick`, `Bracket`";

class UnitRuleTest : public ::testing::TestWithParam<Case> {};
TEST_P(UnitRuleTest, Reads) { EXPECT_EQ(error_of<QuoteStyle>(GetParam().text), GetParam().expected); }
// The bare name and the object with a null are both accepted, and the key may contain escapes.
// Unlike a record, the object takes exactly one key: a second one is refused at byte 15, right
// behind the null, and is not skipped. A bare null, a list or a number gives `expected value`,
// since the text has to begin with a quote or a brace.
INSTANTIATE_TEST_SUITE_P(
    Cases, UnitRuleTest,
    ::testing::Values(
        Case{R"("Double")", "ok"}, Case{R"({"Double": null})", "ok"}, Case{R"( { "Double" : null } )", "ok"},
        Case{R"({"D\u006fuble": null})", "ok"},
        Case{R"({"Double": 1})", "invalid type: integer `1`, expected unit at line 1 column 12"},
        Case{R"({"Double": []})", "invalid type: sequence, expected unit at line 1 column 11"},
        Case{R"({"Double": null, "None": null})", "expected value at line 1 column 15"},
        Case{R"({"Double": nul})", "expected ident at line 1 column 15"},
        Case{R"({"Double": })", "expected value at line 1 column 12"},
        Case{R"({"Double" null})", "expected `:` at line 1 column 11"},
        Case{R"({"Double": null)", "EOF while parsing an object at line 1 column 15"},
        Case{"{}", "expected value at line 1 column 2"}, Case{"{5: null}", "key must be a string at line 1 column 2"},
        Case{"{", "EOF while parsing an object at line 1 column 1"},
        Case{"null", "expected value at line 1 column 1"}, Case{"[]", "expected value at line 1 column 1"},
        Case{"7", "expected value at line 1 column 1"}),
    case_name);

TEST(ReadingRules, UnknownUnitNames) {
  EXPECT_EQ(error_of<QuoteStyle>(R"("double")"), "unknown variant `double`, " + std::string(QUOTE_LIST) +
                                                      " at line 1 column 8");
  // In the object form the name is checked before its value, so the column is that of the key's
  // closing quote, one more than for the bare name because of the brace.
  EXPECT_EQ(error_of<QuoteStyle>(R"({"double": null})"), "unknown variant `double`, " + std::string(QUOTE_LIST) +
                                                              " at line 1 column 9");
}

TEST(ReadingRules, VariantNamesMatchExactly) {
  const std::string list = "expected one of `Inner`, `Left`, `Right`, `Full`";
  EXPECT_EQ(error_of<JoinKind>(R"("Left")"), "ok");
  // Another case, a blank at either end, a longer name and the empty name each count as a
  // different name; nothing is folded or trimmed.
  for (const char* bad : {"left", "LEFT", " Left", "Left ", "LeftOuter", ""}) {
    std::string text = "\"" + std::string(bad) + "\"";
    // The error stands at the closing quote, so the column is the length of the quoted text: 6 for
    // "left" and 2 for the empty name.
    EXPECT_EQ(error_of<JoinKind>(text), "unknown variant `" + std::string(bad) + "`, " + list + " at line 1 column " +
                                            std::to_string(text.size()));
  }
  Arena arena;
  auto left = read_json_text<JoinKind>(R"("Left")", arena);
  ASSERT_TRUE(left);
  EXPECT_EQ(*left, JoinKind::Left);
  auto last = read_json_text<DateTimeField>(R"({"SecondToMicrosecond": null})", arena);
  ASSERT_TRUE(last);
  EXPECT_EQ(*last, DateTimeField::SecondToMicrosecond);
}

// The wording changes with the number of names: one stands alone, two are joined by `or`, three
// become a list after `one of`, and none has a text of its own. `message` is compared rather than
// `text()`, so no position takes part.
TEST(ReadingRules, VariantListTexts) {
  std::string_view one[] = {"SetAlias"};
  std::string_view two[] = {"Percent", "Mod"};
  std::string_view three[] = {"Before", "After", "InsteadOf"};
  EXPECT_EQ(unknown_variant("x", one).message, "unknown variant `x`, expected `SetAlias`");
  EXPECT_EQ(unknown_variant("x", two).message, "unknown variant `x`, expected `Percent` or `Mod`");
  EXPECT_EQ(unknown_variant("Instead", three).message,
            "unknown variant `Instead`, expected one of `Before`, `After`, `InsteadOf`");
  EXPECT_EQ(unknown_variant("x", {}).message, "unknown variant `x`, there are no variants");
}

TEST(ReadingRules, UnitEnumerationSpendsOneUnit) {
  // With nothing left, the refusal comes before the first byte is looked at, hence column 0.
  EXPECT_EQ(error_of<DateTimeField>(R"("Day")", 0),
            "deserialization exceeded the configured recursion-depth limit at line 1 column 0");
  EXPECT_EQ(error_of<DateTimeField>(R"({"Day": null})", 1), "ok");
}

// ---------------------------------------------------------------------------
// The binary operator: bare names and spelled variants
// ---------------------------------------------------------------------------

class BinaryOperatorTest : public ::testing::TestWithParam<Case> {};
TEST_P(BinaryOperatorTest, Reads) { EXPECT_EQ(error_of<BinaryOperator>(GetParam().text), GetParam().expected); }
// A spelled variant such as `Modulo` carries a second enumeration, so it needs a value, and that
// value again may be a bare name or an object with a null. A null directly in its place is not a
// name and gives `expected value`. A plain variant like `Plus` is the reverse: the bare name is
// enough, and a value other than null is refused.
INSTANTIATE_TEST_SUITE_P(
    Cases, BinaryOperatorTest,
    ::testing::Values(
        Case{R"("Plus")", "ok"}, Case{R"({"Plus": null})", "ok"}, Case{R"({ "Plus" : null })", "ok"},
        Case{R"({"Plus": 1})", "invalid type: integer `1`, expected unit at line 1 column 10"},
        Case{R"({"Plus": null, "Minus": null})", "expected value at line 1 column 13"},
        Case{"{}", "expected value at line 1 column 2"}, Case{"null", "expected value at line 1 column 1"},
        Case{"[]", "expected value at line 1 column 1"},
        Case{R"("Modulo")", "invalid type: unit variant, expected newtype variant at line 1 column 8"},
        Case{R"({"Modulo": "Mod"})", "ok"}, Case{R"({"Modulo": {"Mod": null}})", "ok"},
        Case{R"({"Modulo": "mod"})", "unknown variant `mod`, expected `Percent` or `Mod` at line 1 column 16"},
        Case{R"({"IsNotDistinctFrom": "x"})",
             "unknown variant `x`, expected one of `Keyword`, `NullSafeEq`, `Is` at line 1 column 25"},
        Case{R"({"Modulo": null})", "expected value at line 1 column 12"},
        Case{R"({"Plus": })", "expected value at line 1 column 10"}),
    case_name);

// Every bare operator name reads as the variant at its place in the list, or
// is refused as a spelled variant that needs its spelling.
TEST(ReadingRules, EveryBareOperatorNameReadsAsItsVariant) {
  Arena arena;
  size_t bare = 0;
  for (size_t i = 0; i < EnumInfo<BinaryOperator>::count; ++i) {
    const std::string name(EnumInfo<BinaryOperator>::names[i]);
    auto read = read_json_text<BinaryOperator>("\"" + name + "\"", arena);
    if (read) {
      // The place in the name list and the place in the variant must agree, so an operator added
      // at different places in the two fails here, with its name in the message.
      EXPECT_EQ(read->v.index(), i) << name;
      ++bare;
    } else {
      // Two bytes more than the name has, for the quotes: "Modulo" is refused at column 8.
      EXPECT_EQ(read.error().text(), "invalid type: unit variant, expected newtype variant at line 1 column " +
                                         std::to_string(name.size() + 2))
          << name;
    }
  }
  // A refusal with the right text passes the loop, so without this check the test would also pass
  // if no bare name could be read.
  EXPECT_GT(bare, 0u);
}

TEST(ReadingRules, BinaryOperatorValuesAndBudget) {
  Arena arena;
  auto mod = read_json_text<BinaryOperator>(R"({"Modulo": {"Mod": null}})", arena);
  ASSERT_TRUE(mod);
  // std::get throws on another alternative, so the index is checked first by an assertion that
  // ends the test. The extra parentheses keep the comma of the template arguments from splitting
  // the macro's arguments.
  ASSERT_EQ(mod->v.index(), (variant_index_v<BinaryOperator, BinaryOperator::Modulo>));
  EXPECT_EQ(std::get<BinaryOperator::Modulo>(mod->v).spelling, ModuloSpelling::Mod);
  const std::string depth = "deserialization exceeded the configured recursion-depth limit";
  EXPECT_EQ(error_of<BinaryOperator>(R"("Plus")", 1), "ok");
  EXPECT_EQ(error_of<BinaryOperator>(R"({"Plus": null})", 1), "ok");
  // The operator takes one unit and its spelling a second. With just one, the refusal falls right
  // in front of the spelling, after the 7 bytes that open the object and name the key.
  EXPECT_EQ(error_of<BinaryOperator>(R"({"Eq": "Single"})", 1), depth + " at line 1 column 7");
  EXPECT_EQ(error_of<BinaryOperator>(R"({"Eq": "Single"})", 2), "ok");
  EXPECT_EQ(error_of<BinaryOperator>(R"("Plus")", 0), depth + " at line 1 column 0");
}

// ---------------------------------------------------------------------------
// Variants with members: struct, newtype, tuple and the uninhabited `Other`
// ---------------------------------------------------------------------------

class VariantKindTest : public ::testing::TestWithParam<Case> {};
TEST_P(VariantKindTest, Reads) { EXPECT_EQ(error_of<RepetitionQuantifier>(GetParam().text), GetParam().expected); }
// `Exactly` takes a single value and `Range` a list of two. The names n and m are not keys of the
// document, so an object is refused for `Range`. Too few elements are noticed at the closing
// bracket, byte 13, while the third of `[1, 2, 3]` is trailing text at byte 18.
INSTANTIATE_TEST_SUITE_P(
    Cases, VariantKindTest,
    ::testing::Values(
        Case{R"("ZeroOrMore")", "ok"}, Case{R"({"Exactly": 3})", "ok"}, Case{R"({"Range": [1, 2]})", "ok"},
        Case{R"("Exactly")", "invalid type: unit variant, expected newtype variant at line 1 column 9"},
        Case{R"("Range")", "invalid type: unit variant, expected tuple variant at line 1 column 7"},
        Case{R"({"Exactly": -3})", "invalid value: integer `-3`, expected u32 at line 1 column 15"},
        Case{R"({"Range": {"n": 1, "m": 2}})",
             "invalid type: map, expected tuple variant RepetitionQuantifier::Range at line 1 column 10"},
        Case{R"({"Range": [1]})",
             "invalid length 1, expected tuple variant RepetitionQuantifier::Range with 2 elements at line 1 "
             "column 13"},
        Case{R"({"Range": [1, 2, 3]})", "trailing characters at line 1 column 18"},
        Case{R"({"Range": 7})",
             "invalid type: integer `7`, expected tuple variant RepetitionQuantifier::Range at line 1 column 11"},
        Case{R"({"Exactly": 3, "AtMost": 4})", "expected value at line 1 column 13"}),
    case_name);

TEST(ReadingRules, RangeValues) {
  Arena arena;
  auto range = read_json_text<RepetitionQuantifier>(R"({"Range": [1, 2]})", arena);
  ASSERT_TRUE(range);
  // std::get throws if another variant was read. Different numbers for n and m show that they are
  // filled in the order of the array.
  const auto& r = std::get<RepetitionQuantifier::Range>(range->v);
  EXPECT_EQ(r.n, 1u);
  EXPECT_EQ(r.m, 2u);
}

constexpr std::string_view META = R"({"span":{"start":0,"end":1},"node_id":1})";

std::string with_meta(std::string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text.substr(i, 4) == "META") {
      out += META;
      // Three here and one from the loop step over the four letters. Inserted text is not scanned
      // again, and each occurrence is replaced, which the cases with two metas rely on.
      i += 3;
    } else {
      out += text[i];
    }
  }
  return out;
}

class ExprVariantTest : public ::testing::TestWithParam<Case> {};
TEST_P(ExprVariantTest, Reads) {
  std::string got = error_of<Expr>(with_meta(GetParam().text));
  // positions depend on the length of META; compare the message only
  if (auto at = got.find(" at line "); at != std::string::npos) got.resize(at);
  EXPECT_EQ(got, GetParam().expected);
}
// The first three cases read a column in keyed, array and mixed form, the third with an unknown
// member to skip. A name of zero parts is refused although its list is well formed. `Other` has an
// `ext` whose type has no variants, so no case for it succeeds; they differ in which rule refuses
// first: the kind of value, the number of elements, a missing or repeated member, or the name
// inside `ext`.
INSTANTIATE_TEST_SUITE_P(
    Cases, ExprVariantTest,
    ::testing::Values(
        Case{R"({"Column": {"name": [{"sym": 895, "quote": "None", "meta": META}], "meta": META}})", "ok"},
        Case{R"({"Column": [[[895, "None", META]], META]})", "ok"},
        Case{R"({"Column": {"meta": META, "x": {"deep": [[[]]]}, "name": [[895, "None", META]]}})", "ok"},
        Case{R"("Column")", "invalid type: unit variant, expected struct variant"},
        Case{R"({"Column": {"name": [[895, "None", META]]}})", "missing field `meta`"},
        Case{R"({"Column": {"name": [[895, "None", META]], "name": []}})", "duplicate field `name`"},
        Case{R"({"Column": [[[895, "None", META]]]})", "invalid length 1, expected struct variant Expr::Column with 2 elements"},
        Case{R"({"Column": {"name": [], "meta": META}})", "invalid length 0, expected a name of at least one part"},
        Case{R"({"Column": "x"})", "invalid type: string \"x\", expected struct variant Expr::Column"},
        Case{R"({"Column": null})", "invalid type: null, expected struct variant Expr::Column"},
        Case{R"({"Column": {"name": {}, "meta": META}})", "invalid type: map, expected a sequence"},
        Case{R"({"Column": {"name": [[895, "None", META]], "meta": META}, "Literal": 1})", "expected value"},
        Case{R"({"Other": {"ext": "x", "meta": META}})", "unknown variant `x`, there are no variants"},
        Case{R"({"Other": {"ext": {"x": null}}})", "unknown variant `x`, there are no variants"},
        Case{R"({"Other": {"ext": null}})", "expected value"},
        Case{R"({"Other": {"meta": META}})", "missing field `ext`"},
        Case{R"({"Other": {"meta": META, "meta": META}})", "duplicate field `meta`"},
        Case{R"({"Other": []})", "invalid length 0, expected struct variant Expr::Other with 2 elements"},
        Case{R"({"Other": ["x", META]})", "unknown variant `x`, there are no variants"},
        Case{R"({"Other": 5})", "invalid type: integer `5`, expected struct variant Expr::Other"},
        Case{R"("Other")", "invalid type: unit variant, expected struct variant"}),
    case_name);

TEST(ReadingRules, UnknownExprVariantListsAllNames) {
  std::string expected = "unknown variant `select`, expected one of ";
  // Built from the enumeration's own name table, so the expectation follows when a variant is
  // added or moved. The first name gets a backtick alone, later ones a comma in front.
  for (size_t i = 0; i < EnumInfo<Expr>::count; ++i) {
    expected += (i ? ", `" : "`") + std::string(EnumInfo<Expr>::names[i]) + "`";
  }
  EXPECT_EQ(error_of<Expr>(R"("select")"), expected + " at line 1 column 8");
}

// ---------------------------------------------------------------------------
// The depth budget and the bracket counter
// ---------------------------------------------------------------------------

TEST(ReadingRules, DepthBudgetOfRecordsAndLists) {
  const std::string depth = "deserialization exceeded the configured recursion-depth limit";
  // a span needs one unit, and one more to skip an unknown member's value
  EXPECT_EQ(error_of<Span>("[1, 2]", 1), "ok");
  // The unknown value would start behind byte 18; skipping it needs a unit, and the span has
  // already spent the one there was.
  EXPECT_EQ(error_of<Span>(R"({"start": 1, "x": 0, "end": 2})", 1), depth + " at line 1 column 18");
  EXPECT_EQ(error_of<Span>(R"({"start": 1, "x": 0, "end": 2})", 2), "ok");
  // The text is not even JSON, which shows that the budget is checked before the text is looked
  // at.
  EXPECT_EQ(error_of<Span>("whatever", 0), depth + " at line 1 column 0");
  // a meta needs two: the record and its span
  EXPECT_EQ(error_of<Meta>("[[0, 1], 1]", 1), depth + " at line 1 column 1");
  EXPECT_EQ(error_of<Meta>("[[0, 1], 1]", 2), "ok");
  // an optional value costs nothing: null reads where no unit is left
  EXPECT_EQ(error_of<std::optional<Span>>("null", 0), "ok");
  EXPECT_EQ(error_of<std::optional<Span>>("[1, 2]", 0), depth + " at line 1 column 0");
  // a list spends one unit, and each element its own
  EXPECT_EQ(error_of<List<Span>>("[]", 1), "ok");
  EXPECT_EQ(error_of<List<Span>>("[[1, 2]]", 1), depth + " at line 1 column 1");
  EXPECT_EQ(error_of<List<Span>>("[[1, 2]]", 2), "ok");
  EXPECT_EQ(error_of<List<Span>>("{}"), "invalid type: map, expected a sequence at line 1 column 0");
}

// nested(4) is `[[[[]]]]`, a tree whose one kid has no kids.
std::string nested(size_t depth) {
  std::string s(depth, '[');
  s.append(depth, ']');
  return s;
}

// An even depth ends in a list, which may be empty; an odd one ends in a record, which may not.
// With 127, the innermost record meets a closing bracket at byte 128 and lacks its member. Each
// bracket also costs one unit of the budget, so with 100 units the first 100 are entered and the
// next is refused at column 100.
TEST(ReadingRules, BracketCounterAllows127Levels) {
  // levels alternate record and list; an even depth ends in an empty list
  EXPECT_EQ(error_of<ProbeTree>(nested(126)), "ok");
  // the 127th bracket is still entered: its record then finds no member
  EXPECT_EQ(error_of<ProbeTree>(nested(127)),
            "invalid length 0, expected struct ProbeTree with 1 element at line 1 column 128");
  // the 128th is refused, at that bracket
  EXPECT_EQ(error_of<ProbeTree>(nested(128)), "recursion limit exceeded at line 1 column 128");
  // a smaller budget runs out first
  EXPECT_EQ(error_of<ProbeTree>(nested(126), 100),
            "deserialization exceeded the configured recursion-depth limit at line 1 column 100");
}

TEST(ReadingRules, TenMillionBracketsStopAtTheCounter) {
  // The brackets are never closed, and the column shows that reading ended at the 128th and not at
  // the end of the text.
  EXPECT_EQ(error_of<ProbeTree>(std::string(10'000'000, '[')), "recursion limit exceeded at line 1 column 128");
  // two brackets per expression level: the 128th is the payload of level 64
  const std::string level = R"({"UnaryOp":{"op":"Minus","expr":)";
  // The column computed below rests on this length, so the test ends here if the text of a level
  // changes.
  ASSERT_EQ(level.size(), 32u);
  std::string objects;
  for (int i = 0; i < 300'000; ++i) objects += level;
  // 63 whole levels hold 126 brackets in 63 * 32 = 2016 bytes. Level 64 opens with the 127th, and
  // its payload brace, the 12th byte of the level, is the 128th: column 2028.
  EXPECT_EQ(error_of<Expr>(objects), "recursion limit exceeded at line 1 column " + std::to_string(63 * 32 + 12));
}

}  // namespace
}  // namespace korvel
