// Extended type names, composite types, the `>` owed by a split `>>`, and the
// nesting limit of nested types.
#include "test_types_harness.h"

namespace korvel::types_test {
namespace {

// Runs its cases through the lenient entry, unlike StrictType below, which calls parse_type_core
// directly. Two instantiations share this fixture, Names and SplitClosingAngles, and their
// prefixes must stay distinct because the test names are built from them.
class ExtendedType : public testing::TestWithParam<Case> {};

// The expected text may end in `rest@N`, where N is the byte at which the first unread token
// starts. Without that suffix the type has used up the whole input.
TEST_P(ExtendedType, Parses) { EXPECT_EQ(type(GetParam().sql), GetParam().expected); }

// Several words share a node and differ in `spelling` alone: DATETIME gives a Timestamp, ROW a
// Struct. `BLOB(10)` stops at byte 4, since BLOB takes no length here. In a STRUCT the name, the
// type and then the field take their ids, so `a INT` uses 1, 2 and 3 and the next field starts at
// 4. String ranges include the quotes, as 5-8 for `'a'`. A character set is a node of its own
// inside the type, and its range starts at CHARACTER.
INSTANTIATE_TEST_SUITE_P(
    Names, ExtendedType,
    testing::Values(
        Case{"TINYINT(3)", R"({"TinyInt":{"display_width":3,"@":"0-10#1"}})"},
        Case{"MEDIUMINT", R"({"MediumInt":{"display_width":null,"@":"0-9#1"}})"},
        Case{"DATETIME(6)",
             R"({"Timestamp":{"spelling":"Datetime","precision":6,"time_zone":"Unspecified","@":"0-11#1"}})"},
        Case{"MEDIUMTEXT CHARACTER SET utf8",
             R"({"Text":{"spelling":"MediumText","charset":{"charset":"Named","name":{"sym":"utf8","quote":"None",)"
             R"("@":"25-29#1"},"binary":false,"@":"11-29#2"},"@":"0-29#3"}})"},
        Case{"LONGTEXT", R"({"Text":{"spelling":"LongText","charset":null,"@":"0-8#1"}})"},
        Case{"BLOB(10)", R"({"Blob":{"spelling":"Blob","@":"0-4#1"}} rest@4)"},
        Case{"TINYBLOB", R"({"Blob":{"spelling":"TinyBlob","@":"0-8#1"}})"},
        Case{"int8", R"({"FixedWidthInt":{"signed":true,"width":"W8","@":"0-4#1"}})"},
        Case{"UInt256", R"({"FixedWidthInt":{"signed":false,"width":"W256","@":"0-7#1"}})"},
        Case{"ENUM('a','b')", R"({"Enum":{"values":[{"kind":"String","@":"5-8#1"},{"kind":"String","@":"9-12#2"}],)"
                              R"("charset":null,"@":"0-13#3"}})"},
        Case{"SET('x') CHARACTER SET latin1",
             R"({"Set":{"values":[{"kind":"String","@":"4-7#1"}],"charset":{"charset":"Named","name":{"sym":"latin1",)"
             R"("quote":"None","@":"23-29#2"},"binary":false,"@":"9-29#3"},"@":"0-29#4"}})"},
        Case{"STRUCT(a INT, b TEXT)",
             R"({"Struct":{"fields":[{"name":{"sym":"a","quote":"None","@":"7-8#1"},"ty":{"Integer":{"spelling":"Int",)"
             R"("display_width":null,"@":"9-12#2"}},"@":"7-12#3"},{"name":{"sym":"b","quote":"None","@":"14-15#4"},)"
             R"("ty":{"Text":{"spelling":"Text","charset":null,"@":"16-20#5"}},"@":"14-20#6"}],"spelling":"Struct",)"
             R"("@":"0-21#7"}})"},
        Case{"ROW(a INT)", R"({"Struct":{"fields":[{"name":{"sym":"a","quote":"None","@":"4-5#1"},"ty":{"Integer":)"
                           R"({"spelling":"Int","display_width":null,"@":"6-9#2"}},"@":"4-9#3"}],"spelling":"Row",)"
                           R"("@":"0-10#4"}})"},
        Case{"UNION(a INT)", R"({"Union":{"members":[{"name":{"sym":"a","quote":"None","@":"6-7#1"},"ty":{"Integer":)"
                             R"({"spelling":"Int","display_width":null,"@":"8-11#2"}},"@":"6-11#3"}],"@":"0-12#4"}})"},
        Case{"MAP(TEXT, INT)", R"({"Map":{"key":{"Text":{"spelling":"Text","charset":null,"@":"4-8#1"}},"value":)"
                               R"({"Integer":{"spelling":"Int","display_width":null,"@":"10-13#2"}},"@":"0-14#3"}})"},
        Case{"STRUCT<a INT>", R"({"Struct":{"fields":[{"name":{"sym":"a","quote":"None","@":"7-8#1"},"ty":{"Integer":)"
                              R"({"spelling":"Int","display_width":null,"@":"9-12#2"}},"@":"7-12#3"}],)"
                              R"("spelling":"AngleBracket","@":"0-13#4"}})"},
        Case{"ARRAY<INT>", R"({"Array":{"element":{"Integer":{"spelling":"Int","display_width":null,"@":"6-9#1"}},)"
                           R"("size":null,"spelling":"AngleBracket","@":"0-10#2"}})"},
        Case{"FixedString(16)", R"({"FixedString":{"length":16,"@":"0-15#1"}})"},
        Case{"DateTime64(3)", R"({"DateTime64":{"precision":3,"timezone":null,"@":"0-13#1"}})"},
        Case{"DateTime64(3, 'UTC')",
             R"({"DateTime64":{"precision":3,"timezone":{"kind":"String","@":"14-19#1"},"@":"0-20#2"}})"},
        Case{"Nested(a INT)", R"({"Nested":{"fields":[{"name":{"sym":"a","quote":"None","@":"7-8#1"},"ty":{"Integer":)"
                              R"({"spelling":"Int","display_width":null,"@":"9-12#2"}},"@":"7-12#3"}],"@":"0-13#4"}})"},
        Case{"Nullable(INT)", R"({"Wrapped":{"kind":"Nullable","inner":{"Integer":{"spelling":"Int",)"
                              R"("display_width":null,"@":"9-12#1"}},"@":"0-13#2"}})"},
        Case{"LowCardinality(TEXT)", R"({"Wrapped":{"kind":"LowCardinality","inner":{"Text":{"spelling":"Text",)"
                                     R"("charset":null,"@":"15-19#1"}},"@":"0-20#2"}})"},
        // Guarded forms consume nothing without their `(`.
        Case{"NULLABLE", R"({"UserDefined":{"name":[{"sym":"NULLABLE","quote":"None","@":"0-8#1"}],"modifiers":[],)"
                         R"("@":"0-8#2"}})"}));

// The strict grammar alone: its own errors (the lenient entry would replace
// them by its free-word reading).
class StrictType : public testing::TestWithParam<Case> {};

// Calls parse_type_core without the lenient entry around it, so the message names the exact token
// that broke the form. Through the lenient entry, a form led by a reserved type word would report
// that leading word.
TEST_P(StrictType, Fails) { EXPECT_EQ(call(GetParam().sql, parse_type_core), GetParam().expected); }

// Lists need at least one item and allow no trailing comma: after the comma in `ENUM('a',)`
// another string is required, so the `)` at byte 9 is the error. An error at the end of input has
// an empty range at the length of the text, as 8..8 for `ENUM('a'`. DateTime64 and FixedString
// check the kind of their arguments as well as the brackets.
INSTANTIATE_TEST_SUITE_P(
    Errors, StrictType,
    testing::Values(
        Case{"ENUM()", "error: expected a string literal value, found ) at bytes 5..6 [syntax]"},
        Case{"ENUM('a',)", "error: expected a string literal value, found ) at bytes 9..10 [syntax]"},
        Case{"ENUM 'a'", "error: expected `(` to open the value list, found 'a' at bytes 5..8 [syntax]"},
        Case{"ENUM('a'", "error: expected `)` to close the value list, found end of input at bytes 8..8 [syntax]"},
        Case{"STRUCT()", "error: expected an identifier, found ) at bytes 7..8 [syntax]"},
        Case{"STRUCT(a INT", "error: expected `)` to close the composite type fields, found end of input at bytes "
                             "12..12 [syntax]"},
        Case{"MAP(TEXT)", "error: expected `,` between the MAP key and value types, found ) at bytes 8..9 [syntax]"},
        Case{"MAP(TEXT, INT", "error: expected `)` to close the MAP type, found end of input at bytes 13..13 [syntax]"},
        Case{"ARRAY<INT", "error: expected `>` to close ARRAY element type, found end of input at bytes 9..9 [syntax]"},
        Case{"STRUCT<a INT", "error: expected `>` to close STRUCT fields, found end of input at bytes 12..12 [syntax]"},
        Case{"DateTime64(3, UTC)",
             "error: expected a single-quoted DateTime64 timezone string, found UTC at bytes 14..17 [syntax]"},
        Case{"DateTime64(3", "error: expected `)` to close the DateTime64 arguments, found end of input at bytes "
                             "12..12 [syntax]"},
        Case{"FixedString(x)", "error: expected an unsigned integer type modifier, found x at bytes 12..13 [syntax]"},
        Case{"Nullable(INT", "error: expected `)` to close the wrapped type, found end of input at bytes 12..12 [syntax]"},
        Case{"STRUCT<a SELECT>", "error: expected a data type, found SELECT at bytes 9..15 [syntax]"}));

// One `>>` closes two lists; the second `>` is owed to the enclosing list and
// is the next thing it reads.
INSTANTIATE_TEST_SUITE_P(
    SplitClosingAngles, ExtendedType,
    testing::Values(
        // Both lists end at the one token.
        Case{"ARRAY<ARRAY<INT>>",
             R"({"Array":{"element":{"Array":{"element":{"Integer":{"spelling":"Int","display_width":null,)"
             R"("@":"12-15#1"}},"size":null,"spelling":"AngleBracket","@":"6-17#2"}},"size":null,)"
             R"("spelling":"AngleBracket","@":"0-17#3"}})"},
        Case{"ARRAY<STRUCT<a ARRAY<INT>>>",
             R"({"Array":{"element":{"Struct":{"fields":[{"name":{"sym":"a","quote":"None","@":"13-14#1"},"ty":)"
             R"({"Array":{"element":{"Integer":{"spelling":"Int","display_width":null,"@":"21-24#2"}},)"
             R"("size":null,"spelling":"AngleBracket","@":"15-26#3"}},"@":"13-26#4"}],"spelling":"AngleBracket",)"
             R"("@":"6-26#5"}},"size":null,"spelling":"AngleBracket","@":"0-27#6"}})"},
        // A suffix after the shared token belongs to the outer type.
        Case{"ARRAY<ARRAY<INT>> ARRAY",
             R"({"Array":{"element":{"Array":{"element":{"Array":{"element":{"Integer":{"spelling":"Int",)"
             R"("display_width":null,"@":"12-15#1"}},"size":null,"spelling":"AngleBracket","@":"6-17#2"}},)"
             R"("size":null,"spelling":"AngleBracket","@":"0-17#3"}},"size":null,"spelling":"Keyword",)"
             R"("@":"0-23#4"}})"},
        // The owed `>` closes the STRUCT right after the field: no further
        // field is read from behind the `>>`.
        Case{"STRUCT<a ARRAY<INT>>, b INT>",
             R"({"Struct":{"fields":[{"name":{"sym":"a","quote":"None","@":"7-8#1"},"ty":{"Array":{"element":)"
             R"({"Integer":{"spelling":"Int","display_width":null,"@":"15-18#2"}},"size":null,)"
             R"("spelling":"AngleBracket","@":"9-20#3"}},"@":"7-20#4"}],"spelling":"AngleBracket",)"
             R"("@":"0-20#5"}} rest@20)"},
        // A `>>` that closes the outermost list leaves a spare `>`.
        Case{"ARRAY<INT>>", "error: expected `>` to close ARRAY element type, found >> at bytes 9..11 [syntax]"},
        Case{"STRUCT<a INT>>", "error: expected `>` to close STRUCT fields, found >> at bytes 12..14 [syntax]"}));

// A parenthesised list has no use for an owed `>`. In `MAP(ARRAY<INT>>, INT)` the ARRAY closes
// with the first half of the `>>`, and MAP then wants its comma. The error reports the whole
// token, bytes 13..15, rather than the unused half at byte 14.
INSTANTIATE_TEST_SUITE_P(
    SpareAngleInParentheses, StrictType,
    testing::Values(
        Case{"MAP(ARRAY<INT>>, INT)",
             "error: expected `,` between the MAP key and value types, found >> at bytes 13..15 [syntax]"},
        Case{"Nullable(ARRAY<INT>>)", "error: expected `)` to close the wrapped type, found >> at bytes 18..20 [syntax]"},
        Case{"STRUCT(a ARRAY<INT>>)",
             "error: expected `)` to close the composite type fields, found >> at bytes 18..20 [syntax]"}));

// Two types are read in turn from one parser, so a count left over from the first would be visible
// to the second.
TEST(OwedClosingAngle, NeverReachesALaterType) {
  // The second type lacks its own `>` on purpose. If it parsed, the missing closer could have come
  // only from the debt of the first.
  OnText r(Dialect::Lenient, "ARRAY<INT>> ARRAY<INT");
  Result<DataType> first = parse_data_type(r.p);
  ASSERT_FALSE(first.has_value());
  // The message is that of a missing `>`, although the list itself was closed: the refused token
  // is the `>>` as a whole.
  EXPECT_EQ(error_text(first.error()),
            "error: expected `>` to close ARRAY element type, found >> at bytes 9..11 [syntax]");
  // The failure has to clear the debt as well as report it, because the caller goes on using the
  // same parser.
  EXPECT_EQ(r.p.owed_closing_angles, 0u);
  // The spare `>` of the first type must not close this one.
  Result<DataType> second = parse_data_type(r.p);
  // A success here would mean that `ARRAY<INT` was closed by a `>` that stands before it in the
  // text.
  ASSERT_FALSE(second.has_value());
  // The strict failure at the end of input is restated by the lenient entry at the reserved word
  // ARRAY. Its range, 12..17, also shows that reading resumed behind the first type's `>>`.
  EXPECT_EQ(error_text(second.error()), "error: expected a data type, found ARRAY at bytes 12..17 [syntax]");
  // The second failure must leave the count at zero too, not just the one that had a debt to
  // clear.
  EXPECT_EQ(r.p.owed_closing_angles, 0u);
}

// Covers the debt left by an inner type when the enclosing parenthesised type is the one that
// fails.
TEST(OwedClosingAngle, ClearedByAFailedNestedType) {
  // The ARRAY inside is complete after the first half of `>>`, so one `>` is still owed when
  // control returns to MAP.
  OnText r(Dialect::Lenient, "MAP(ARRAY<INT>>, INT)");
  // Calling parse_type_core directly shows that the clean-up does not depend on the lenient entry.
  Result<DataType> ty = parse_type_core(r.p);
  ASSERT_FALSE(ty.has_value());
  // A nonzero count here would let a later angle list on this parser close without a token of its
  // own.
  EXPECT_EQ(r.p.owed_closing_angles, 0u);
}

// Wraps inner in depth copies of open and close; a depth of 0 returns inner unchanged. For
// example, `ARRAY<`, `INT`, `>` and 2 give `ARRAY<ARRAY<INT>>`. The closers run together, so deep
// angle lists also exercise the splitting of `>>`.
std::string nested(std::string_view open, std::string_view inner, std::string_view close, int depth) {
  std::string s;
  for (int i = 0; i < depth; ++i) s += open;
  s += inner;
  for (int i = 0; i < depth; ++i) s += close;
  return s;
}

// Depth 200 is well past the limit, so the byte range shows where the guard fired. `ARRAY<` is 6
// bytes long, and the element of the 129th ARRAY starts at 129 * 6 = 774.
TEST(NestedTypes, TakeTheRecursionGuard) {
  // The element of the 129th ARRAY is the 129th nested type: one level past 128.
  EXPECT_EQ(type(nested("ARRAY<", "INT", ">", 200)),
            "error: input nested too deeply: parser recursion limit exceeded at bytes 774..779 [recursion_limit_exceeded]");
  // `Nullable(` is 9 bytes, so the inner type of the 129th wrapper starts at 129 * 9 = 1161.
  EXPECT_EQ(type(nested("Nullable(", "INT", ")", 200)),
            "error: input nested too deeply: parser recursion limit exceeded at bytes 1161..1169 [recursion_limit_exceeded]");
  // The key counts as a nested type too. The 129th MAP starts at 128 * 9 = 1152, and its key
  // `INT`, 4 bytes further on at 1156, is refused before the value is reached.
  EXPECT_EQ(type(nested("MAP(INT, ", "INT", ")", 200)),
            "error: input nested too deeply: parser recursion limit exceeded at bytes 1156..1159 [recursion_limit_exceeded]");
  // A field type is guarded like an element: `STRUCT<a ` is 9 bytes, so the type of the 129th
  // field starts at 1161.
  EXPECT_EQ(type(nested("STRUCT<a ", "INT", ">", 200)),
            "error: input nested too deeply: parser recursion limit exceeded at bytes 1161..1167 [recursion_limit_exceeded]");
}

// The other side of the boundary: with 128 wrappers the innermost INT is the 128th nested type,
// which is still allowed. Together with the test above, this pins the limit to the exact level.
TEST(NestedTypes, UpToTheLimitParse) {
  // The 128 closers come as a run of `>`, so reaching the end also needs each split `>>` to be
  // paid back correctly.
  std::string out = type(nested("ARRAY<", "INT", ">", 128));
  // rfind with position 0 can match only at the start, so this is a prefix test. It looks at the
  // two outermost levels and prints a short excerpt on failure.
  EXPECT_EQ(out.rfind(R"({"Array":{"element":{"Array":)", 0), 0u) << out.substr(0, 200);
  // Neither the input nor the field names in the tree contain this word, so finding it would mean
  // a failed parse.
  EXPECT_EQ(out.find("error"), std::string::npos);
}

// UINT64_MAX takes the configured limit out of play, and 200000 levels are then stopped by the
// check on the native stack. Without that check the recursion would end the whole test process
// rather than fail one case.
TEST(NestedTypes, DeepNestingUnderAHugeLimitStopsCleanly) {
  // The native stack runs out long before the configured limit: the guard
  // reports the same clean error instead of overflowing.
  std::string out = type_in(Dialect::Lenient, nested("ARRAY<", "INT", ">", 200000), UINT64_MAX);
  // The depth at which the stack runs low depends on the build and the platform, so the expected
  // text stops in front of the byte numbers.
  EXPECT_EQ(out.rfind("error: input nested too deeply: parser recursion limit exceeded at bytes ", 0), 0u)
      << out.substr(0, 200);
}

}  // namespace
}  // namespace korvel::types_test
