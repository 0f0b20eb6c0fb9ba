// The JSON reader under the document readers: decoded strings, numbers and
// their texts in messages, skipping of unknown values, positions, the
// bracket counter.
#include <gtest/gtest.h>

#include <string>

#include "syntax/arena.h"
#include "syntax/json/pull_reader.h"
#include "syntax/json/reader.h"

namespace korvel {
namespace {

// The text of the error of reading `text` as a T, or "ok".
template <class T>
std::string error_of(std::string_view text) {
  Arena arena;
  auto r = read_json_text<T>(text, arena);
  return r ? std::string("ok") : r.error().text();
}

std::string read_str(std::string_view text) {
  Arena arena;
  auto r = read_json_text<Str>(text, arena);
  // Copied into a std::string before the arena goes out of scope with this function. The `ERR `
  // mark keeps a message apart from decoded text.
  return r ? std::string(r->view()) : "ERR " + r.error().text();
}

// An unknown member holding `value`, inside an otherwise valid span.
std::string skip_error(std::string_view value) {
  // The opening takes 15 bytes, and `end` follows the value on purpose: an `ok` needs the skipping
  // to stop exactly behind the value, so that the next member can be read.
  std::string doc = "{\"start\":1,\"x\":";
  doc += value;
  doc += ",\"end\":2}";
  return error_of<Span>(doc);
}

// ---------------------------------------------------------------------------
// Strings
// ---------------------------------------------------------------------------

struct StringCase {
  const char* text;
  // A C string, so a case whose decoded text holds a zero byte cannot be written this way.
  const char* expected;  // decoded text, or "ERR " and the message
};

class StringTest : public ::testing::TestWithParam<StringCase> {};

TEST_P(StringTest, Decodes) { EXPECT_EQ(read_str(GetParam().text), GetParam().expected); }

INSTANTIATE_TEST_SUITE_P(
    Cases, StringTest,
    ::testing::Values(
        StringCase{R"("plain")", "plain"}, StringCase{R"("")", ""},
        StringCase{R"("a\"b\\c\/d\be\ff\ng\rh\ti")", "a\"b\\c/d\be\ff\ng\rh\ti"},
        StringCase{R"("\u0041\u00e9\u20AC")", "A\xC3\xA9\xE2\x82\xAC"},
        StringCase{R"("\ud83d\ude00")", "\xF0\x9F\x98\x80"},
        StringCase{"\"caf\xC3\xA9\"", "caf\xC3\xA9"},
        // escapes
        StringCase{R"("a\x")", "ERR invalid escape at line 1 column 4"},
        StringCase{R"("\u12G4")", "ERR invalid escape at line 1 column 6"},
        StringCase{R"("\u12)", "ERR EOF while parsing a string at line 1 column 5"},
        StringCase{R"("abc)", "ERR EOF while parsing a string at line 1 column 4"},
        StringCase{R"("abc\)", "ERR EOF while parsing a string at line 1 column 5"},
        // surrogates: a low half alone, a high half without its low half
        StringCase{R"("\udc00")", "ERR lone leading surrogate in hex escape at line 1 column 7"},
        StringCase{R"("\ud800\u0041")", "ERR lone leading surrogate in hex escape at line 1 column 13"},
        StringCase{R"("\ud800")", "ERR unexpected end of hex escape at line 1 column 8"},
        StringCase{R"("\ud800\n")", "ERR unexpected end of hex escape at line 1 column 9"},
        StringCase{R"("\ud800)", "ERR EOF while parsing a string at line 1 column 7"},
        // raw control characters and ill-formed UTF-8
        StringCase{"\"a\tb\"", "ERR control character (\\u0000-\\u001F) found while parsing a string at line 1 column 3"},
        StringCase{"\"a\nb\"", "ERR control character (\\u0000-\\u001F) found while parsing a string at line 2 column 0"},
        // (the column counts the ill-formed byte, after an escape as before one)
        StringCase{"\"ab\xFF\"", "ERR invalid unicode code point at line 1 column 4"},
        StringCase{"\"\xED\xA0\x80\"", "ERR invalid unicode code point at line 1 column 2"},
        StringCase{"\"\xC0\xAF\"", "ERR invalid unicode code point at line 1 column 2"},
        StringCase{"\"\\n\xFF" "ab\"", "ERR invalid unicode code point at line 1 column 4"},
        StringCase{"\"\\u00e9\xED\xA0\x80\"", "ERR invalid unicode code point at line 1 column 8"},
        // not a string
        StringCase{"5", "ERR invalid type: integer `5`, expected a string at line 1 column 1"},
        StringCase{"[]", "ERR invalid type: sequence, expected a string at line 1 column 0"},
        StringCase{"  {}", "ERR invalid type: map, expected a string at line 1 column 2"},
        StringCase{"nul", "ERR EOF while parsing a value at line 1 column 3"},
        StringCase{"nulL", "ERR expected ident at line 1 column 4"},
        StringCase{"}", "ERR expected value at line 1 column 1"}));

TEST(PullReader, StringKeptAcrossEscapesAndBorrowedWithout) {
  // A key written with an escape for one of its letters matches the plain key.
  EXPECT_EQ(error_of<Span>(R"({"st\u0061rt": 1, "\u0065nd": 2})"), "ok");
  // Names match by case, so `Start` is skipped as unknown and the missing member is reported at
  // the closing brace, byte 22.
  EXPECT_EQ(error_of<Span>(R"({"Start": 1, "end": 2})"), "missing field `start` at line 1 column 22");
}

// ---------------------------------------------------------------------------
// Numbers and the texts that name them
// ---------------------------------------------------------------------------

struct NumberCase {
  const char* text;
  const char* expected;  // the message of reading it as a boolean
};

class NumberTest : public ::testing::TestWithParam<NumberCase> {};

// Reading as a boolean refuses each number, and the refusal quotes the number as the reader
// understood it, which makes both its kind and its printed form visible.
TEST_P(NumberTest, FoundText) { EXPECT_EQ(error_of<bool>(GetParam().text), GetParam().expected); }

// Integers keep their kind from -2^63 to 2^64 - 1. One step outside either bound gives a double
// with rounded digits, and -0 becomes a double, which can hold the sign. Doubles print plainly at
// 0.00001 and 1e15 but with an exponent at 1e-6 and 1e16. Underflow is accepted, so 1e-400 is 0.0,
// while 1e400 is refused as out of range. A number cut off by the end of the text is an EOF error;
// a wrong byte in the same place is an invalid number.
INSTANTIATE_TEST_SUITE_P(
    Cases, NumberTest,
    ::testing::Values(
        NumberCase{"5", "invalid type: integer `5`, expected a boolean at line 1 column 1"},
        NumberCase{"-12", "invalid type: integer `-12`, expected a boolean at line 1 column 3"},
        NumberCase{"18446744073709551615",
                   "invalid type: integer `18446744073709551615`, expected a boolean at line 1 column 20"},
        NumberCase{"-9223372036854775808",
                   "invalid type: integer `-9223372036854775808`, expected a boolean at line 1 column 20"},
        // beyond 64 bits and -0 are read as doubles
        NumberCase{"18446744073709551616",
                   "invalid type: floating point `1.8446744073709552e19`, expected a boolean at line 1 column 20"},
        NumberCase{"-9223372036854775809",
                   "invalid type: floating point `-9.223372036854776e18`, expected a boolean at line 1 column 20"},
        NumberCase{"-0", "invalid type: floating point `-0.0`, expected a boolean at line 1 column 2"},
        NumberCase{"1.0", "invalid type: floating point `1.0`, expected a boolean at line 1 column 3"},
        NumberCase{"1e21", "invalid type: floating point `1e21`, expected a boolean at line 1 column 4"},
        NumberCase{"1E+2", "invalid type: floating point `100.0`, expected a boolean at line 1 column 4"},
        NumberCase{"2.50", "invalid type: floating point `2.5`, expected a boolean at line 1 column 4"},
        NumberCase{"1e15", "invalid type: floating point `1000000000000000.0`, expected a boolean at line 1 column 4"},
        NumberCase{"1e16", "invalid type: floating point `1e16`, expected a boolean at line 1 column 4"},
        NumberCase{"123.456e10",
                   "invalid type: floating point `1234560000000.0`, expected a boolean at line 1 column 10"},
        NumberCase{"0.0001", "invalid type: floating point `0.0001`, expected a boolean at line 1 column 6"},
        NumberCase{"0.00001", "invalid type: floating point `0.00001`, expected a boolean at line 1 column 7"},
        NumberCase{"0.000001", "invalid type: floating point `1e-6`, expected a boolean at line 1 column 8"},
        NumberCase{"-1.5e-7", "invalid type: floating point `-1.5e-7`, expected a boolean at line 1 column 7"},
        NumberCase{"0.1", "invalid type: floating point `0.1`, expected a boolean at line 1 column 3"},
        NumberCase{"1e-400", "invalid type: floating point `0.0`, expected a boolean at line 1 column 6"},
        NumberCase{"1.7976931348623157e308",
                   "invalid type: floating point `1.7976931348623157e308`, expected a boolean at line 1 column 22"},
        // malformed numbers
        NumberCase{"1e400", "number out of range at line 1 column 5"},
        NumberCase{"01", "invalid number at line 1 column 2"},
        NumberCase{"-", "EOF while parsing a value at line 1 column 1"},
        NumberCase{"-x", "invalid number at line 1 column 2"},
        NumberCase{"1.", "EOF while parsing a value at line 1 column 2"},
        NumberCase{"1.x", "invalid number at line 1 column 3"},
        NumberCase{"1e", "EOF while parsing a value at line 1 column 2"},
        NumberCase{"1e+x", "invalid number at line 1 column 4"},
        NumberCase{"tru", "EOF while parsing a value at line 1 column 3"},
        NumberCase{"trve", "expected ident at line 1 column 3"},
        NumberCase{"\"t\\\"\\\\\\n\\u0001\u00e9\"",
                   "invalid type: string \"t\\\"\\\\\\n\\u{1}\u00e9\", expected a boolean at line 1 column 17"}));

struct IntCase {
  const char* text;
  const char* expected;
};

class U32Test : public ::testing::TestWithParam<IntCase> {};

TEST_P(U32Test, Range) { EXPECT_EQ(error_of<uint32_t>(GetParam().text), GetParam().expected); }

// The largest value is 2^32 - 1. An integer outside the range is an invalid value, whereas
// something not written as an integer is an invalid type; 1.0 belongs to the latter although it is
// whole.
INSTANTIATE_TEST_SUITE_P(
    Cases, U32Test,
    ::testing::Values(IntCase{"0", "ok"}, IntCase{"4294967295", "ok"},
                      IntCase{"4294967296", "invalid value: integer `4294967296`, expected u32 at line 1 column 10"},
                      IntCase{"-1", "invalid value: integer `-1`, expected u32 at line 1 column 2"},
                      IntCase{"1.0", "invalid type: floating point `1.0`, expected u32 at line 1 column 3"},
                      IntCase{"true", "invalid type: boolean `true`, expected u32 at line 1 column 4"},
                      IntCase{"\"1\"", "invalid type: string \"1\", expected u32 at line 1 column 3"}));

// ---------------------------------------------------------------------------
// Skipping unknown values
// ---------------------------------------------------------------------------

struct SkipCase {
  const char* value;
  const char* expected;
};

class SkipTest : public ::testing::TestWithParam<SkipCase> {};

// In `[1 2]` the second number is the fourth byte of the value, so the error is at 15 + 4 = 19.
// `1.` and `-` are invalid numbers here rather than EOF errors, because the comma in front of
// `end` follows them. That comma is the byte reported: 15 + 3 = 18 for `1.`.
TEST_P(SkipTest, ChecksSyntaxOnly) { EXPECT_EQ(skip_error(GetParam().value), GetParam().expected); }

// The unknown value starts at column 16 (offset 15).
INSTANTIATE_TEST_SUITE_P(
    Cases, SkipTest,
    ::testing::Values(
        SkipCase{"null", "ok"}, SkipCase{"true", "ok"}, SkipCase{"-1.5e3", "ok"},
        SkipCase{R"("\ud800 unpaired halves are not looked at")", "ok"},
        SkipCase{R"([[[{}]], {"a": [1, {"b": null}], "c": "\"}"}, [] ])", "ok"},
        SkipCase{"[1 2]", "expected `,` or `]` at line 1 column 19"},
        SkipCase{R"({"a" 1})", "expected `:` at line 1 column 21"},
        SkipCase{R"({"a": 1 "b": 2})", "expected `,` or `}` at line 1 column 24"},
        SkipCase{"{1: 2}", "key must be a string at line 1 column 17"},
        SkipCase{"[1,]", "expected value at line 1 column 19"},
        SkipCase{R"({"a":1,})", "key must be a string at line 1 column 23"},
        SkipCase{"nil", "expected ident at line 1 column 17"},
        SkipCase{"01", "invalid number at line 1 column 17"},
        SkipCase{"1.", "invalid number at line 1 column 18"},
        SkipCase{"-", "invalid number at line 1 column 17"},
        SkipCase{R"("a\qb")", "invalid escape at line 1 column 19"},
        SkipCase{"]", "expected value at line 1 column 16"}));

// Each text breaks off inside the skipped value or right before it, so the column is the length of
// the whole text. The message depends on what was awaited: after `[1,` a value, after `[1` the
// rest of the list, and after a key without its colon the rest of the object.
TEST(PullReader, SkipErrorsAtEndOfText) {
  EXPECT_EQ(error_of<Span>(R"({"start":1,"x":[1,)"), "EOF while parsing a value at line 1 column 18");
  EXPECT_EQ(error_of<Span>(R"({"start":1,"x":[1)"), "EOF while parsing a list at line 1 column 17");
  EXPECT_EQ(error_of<Span>(R"({"start":1,"x":{"a":1)"), "EOF while parsing an object at line 1 column 21");
  EXPECT_EQ(error_of<Span>(R"({"start":1,"x":{"a")"), "EOF while parsing an object at line 1 column 19");
  EXPECT_EQ(error_of<Span>(R"({"start":1,"x":"ab)"), "EOF while parsing a string at line 1 column 18");
  EXPECT_EQ(error_of<Span>(R"({"start":1,"x":)"), "EOF while parsing a value at line 1 column 15");
}

// Skipping keeps its open brackets on the heap: ten million of them neither
// exhaust the stack nor meet the bracket counter.
TEST(PullReader, SkipsTenMillionBracketsIteratively) {
  const size_t n = 10'000'000;
  std::string doc = R"({"start":1,"end":2,"x":)";
  doc.append(n, '[');
  doc.append(n, ']');
  doc += "}";
  EXPECT_EQ(error_of<Span>(doc), "ok");
  std::string cut = R"({"start":1,"end":2,"x":)";
  cut.append(n, '[');
  // Without the closing half, the end of the text is met with the brackets still open. The column
  // is the full length, 23 bytes of opening and 10,000,000 brackets.
  EXPECT_EQ(error_of<Span>(cut), "EOF while parsing a list at line 1 column " + std::to_string(cut.size()));
  std::string objects = R"({"start":1,"end":2,"x":)";
  // A million objects, each taking six bytes: five to open it with its key and one to close it.
  // They lead the skipping through keys and colons, which the lists above do not have.
  for (size_t i = 0; i < n / 10; ++i) objects += "{\"k\":";
  objects += "0";
  // One brace for each opened level; the brace added after these closes the span itself.
  objects.append(n / 10, '}');
  objects += "}";
  EXPECT_EQ(error_of<Span>(objects), "ok");
}

// ---------------------------------------------------------------------------
// Positions
// ---------------------------------------------------------------------------

TEST(PullReader, PositionsCountLinesAndBytes) {
  // line 3 is `  "end": x}`; the column counts the offending byte
  EXPECT_EQ(error_of<Span>("{\n  \"start\": 1,\n  \"end\": x}"), "expected value at line 3 column 10");
  // a column counts bytes, not characters
  EXPECT_EQ(error_of<Span>("{\"\xC3\xA9\": 1, \"start\": 1, \"end\": ?}"), "expected value at line 1 column 30");
  // the reading point after the closing brace, on the line that holds it
  EXPECT_EQ(error_of<Span>("{\n\"start\": 1\n}"), "missing field `end` at line 3 column 1");
  // The carriage return does not start a line, the newline does, and the tab and the space after
  // it count one column each.
  EXPECT_EQ(error_of<Span>("\r\n\t "), "EOF while parsing a value at line 2 column 2");
  EXPECT_EQ(error_of<Span>(""), "EOF while parsing a value at line 1 column 0");
  EXPECT_EQ(error_of<Span>("[1, 2]\n\n  x"), "trailing characters at line 3 column 3");
  // Spaces, tabs, carriage returns and newlines are allowed behind the value.
  EXPECT_EQ(error_of<Span>("[1, 2]  \n\t\r\n "), "ok");
}

TEST(PullReader, ErrorTextWithoutPosition) {
  ReadError e{"symbol table carries duplicate entries", 0, 0};
  EXPECT_EQ(e.text(), "symbol table carries duplicate entries");
  e.line = 4;
  // Column 0 is a real position, the reading point ahead of the first byte of a line, so it must
  // not suppress the position text.
  e.column = 0;
  EXPECT_EQ(e.text(), "symbol table carries duplicate entries at line 4 column 0");
}

// The digits are the fewest that read back as the same double: 0.3 rather than its long expansion,
// and sixteen threes for 1/3. A whole number keeps its `.0`, so the text still names a floating
// point, and the sign of negative zero is kept.
TEST(PullReader, ShortestFloatText) {
  EXPECT_EQ(shortest_float_text(0.3), "0.3");
  EXPECT_EQ(shortest_float_text(1.0 / 3), "0.3333333333333333");
  EXPECT_EQ(shortest_float_text(5e-324), "5e-324");
  EXPECT_EQ(shortest_float_text(123456789.0), "123456789.0");
  EXPECT_EQ(shortest_float_text(1.5e300), "1.5e300");
  EXPECT_EQ(shortest_float_text(-0.0), "-0.0");
}

}  // namespace
}  // namespace korvel
