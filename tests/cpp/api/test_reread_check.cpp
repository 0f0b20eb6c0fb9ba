// Text a document carries reads back as what the document says it is: an
// unquoted name as one name, a literal's source text as one literal of its
// kind, in some dialect.
#include "frontend/api/reread_check.h"

#include <gtest/gtest.h>

namespace korvel {
namespace {

// The text has to be one unquoted word from first byte to last. Keywords such as select count as
// words, but a trailing comment opener, as in "x--", fails even though a parser might skip it.
TEST(RereadCheck, Names) {
  struct Case {
    const char* text;
    bool one_name;
  };
  const Case cases[] = {
      {"col1", true},   {"_x", true},     {"Col_2$", true}, {"select", true}, {"\xC3\xA9t\xC3\xA9", true},
      {"", false},      {"x y", false},   {"x;", false},    {"a.b", false},   {"1", false},
      {"'x'", false},   {"\"x\"", false}, {"x--", false},   {"x/*", false},   {"x\ny", false},
  };
  for (const Case& c : cases) EXPECT_EQ(rereads_as_one_word(c.text), c.one_name) << c.text;
}

// A valid literal at the start is not enough: "1 OR 1 = 1" begins with an integer and is refused
// for what follows. Adjacent strings still count as one literal, with a space or a newline between
// them, whereas joining them with || makes an expression.
TEST(RereadCheck, Literals) {
  using K = LiteralKind;
  struct Case {
    const char* text;
    LiteralKind kind;
    bool one_literal;
  };
  // Several refused rows look right at both ends. "DATE UNION SELECT '1'" opens with the type word
  // and closes with a string, and the INTERVAL row holding DROP TABLE ends in a unit, so the
  // tokens between must be checked too.
  const Case cases[] = {
      {"42", K{K::Integer{}}, true},
      {"-1", K{K::Integer{}}, true},
      {"0x1F", K{K::Integer{}}, true},
      {"1 OR 1 = 1", K{K::Integer{}}, false},
      {"1; DROP TABLE t", K{K::Integer{}}, false},
      {"x", K{K::Integer{}}, false},
      {"2.5e3", K{K::Float{}}, true},
      {"'it''s'", K{K::String{}}, true},
      {"'a' 'b'", K{K::String{}}, true},
      {"'a'\n'b'", K{K::String{}}, true},
      {"N'x'", K{K::String{}}, true},
      {"_utf8'x'", K{K::String{}}, true},
      {"U&'d\\0061t' UESCAPE '!'", K{K::String{}}, true},
      {"$$x$$", K{K::String{}}, true},
      {"'a' || 'b'", K{K::String{}}, false},
      {"'a'; SELECT 'b'", K{K::String{}}, false},
      {"TRUE", K{K::Boolean{true}}, true},
      {"TRUE OR x", K{K::Boolean{true}}, false},
      {"NULL", K{K::Null{}}, true},
      {"DATE '2020-01-01'", K{K::Date{}}, true},
      {"DATE UNION SELECT '1'", K{K::Date{}}, false},
      {"TIMESTAMP(3) WITHOUT TIME ZONE '2020-01-01'", K{K::Timestamp{}}, true},
      {"INTERVAL '1' DAY TO SECOND(3)", K{K::Interval{}}, true},
      {"INTERVAL 1 DAY_HOUR", K{K::Interval{}}, true},
      {"INTERVAL (x) HOUR TO MINUTE", K{K::Interval{}}, true},
      {"INTERVAL(2) DAY(3)", K{K::Interval{}}, true},
      {"INTERVAL (3) '1'", K{K::Interval{}}, true},
      {"INTERVAL '1' DAY FROM t", K{K::Interval{}}, false},
      {"INTERVAL (1); DROP TABLE t; SELECT (1) DAY", K{K::Interval{}}, false},
      {"X'0F'", K{K::BitString{}}, true},
      {"X'0F' FROM t", K{K::BitString{}}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(rereads_as_one_literal(c.text, c.kind), c.one_literal) << c.text;
}

}  // namespace
}  // namespace korvel
