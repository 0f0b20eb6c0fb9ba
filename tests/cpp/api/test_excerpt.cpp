// Quoting SQL text in messages: short text whole, long text cut to the
// construct and a little around it, on character boundaries.
#include <gtest/gtest.h>

#include <string>

#include "frontend/api/excerpt.h"

namespace korvel {
namespace {

const std::string CUT = "\xE2\x80\xA6";

std::string times(const std::string& s, size_t n) {
  std::string out;
  for (size_t i = 0; i < n; ++i) out += s;
  return out;
}

TEST(Excerpt, ShortTextIsQuotedWhole) {
  const std::string text = times("x", 200);
  EXPECT_EQ(quoted_excerpt(text, Span{5, 6}), text);
  EXPECT_EQ(quoted_excerpt("SELECT 1", UNKNOWN_SPAN), "SELECT 1");
}

TEST(Excerpt, LongTextKeepsTheConstructAndFortyBytesOnEachSide) {
  struct Case {
    std::string text;
    Span span;
    std::string expected;
  };
  const std::string a300 = times("a", 300);
  const Case cases[] = {
      // in the middle
      {times("a", 100) + "XYZ" + times("b", 100), Span{100, 103}, CUT + times("a", 40) + "XYZ" + times("b", 40) + CUT},
      // at the start and at the end: no cut on that side
      {"XY" + a300, Span{0, 2}, "XY" + times("a", 40) + CUT},
      {a300 + "XY", Span{300, 302}, CUT + times("a", 40) + "XY"},
      // the end of input, and a span that stands for no position or lies past the text
      {a300, Span{300, 300}, CUT + times("a", 40)},
      {a300, UNKNOWN_SPAN, CUT + times("a", 40)},
      {a300, Span{400, 410}, CUT + times("a", 40)},
      // a long construct keeps its first and last sixty bytes
      {"S " + a300 + " E", Span{2, 302}, "S " + times("a", 60) + CUT + times("a", 60) + " E"},
      // two-byte letters: cuts move to a character boundary inside the kept part
      {times("\xC3\xA9", 150) + "X" + times("\xC3\xA9", 150), Span{300, 301},
       CUT + times("\xC3\xA9", 20) + "X" + times("\xC3\xA9", 20) + CUT},
      {times("\xC3\xA9", 150) + "yXz" + times("\xC3\xA9", 150), Span{301, 302},
       CUT + times("\xC3\xA9", 19) + "yXz" + times("\xC3\xA9", 19) + CUT},
  };
  for (const Case& c : cases) EXPECT_EQ(quoted_excerpt(c.text, c.span), c.expected) << c.text;
}

TEST(Excerpt, ConstructIsCutOnlyWhenLong) {
  EXPECT_EQ(quoted_construct(times("c", 120)), times("c", 120));
  EXPECT_EQ(quoted_construct(times("c", 121)), times("c", 60) + CUT + times("c", 60));
  // 59 bytes of head hold 29 two-byte letters, 59 of tail 29 too
  EXPECT_EQ(quoted_construct("'" + times("\xC3\xA9", 100) + "'"),
            "'" + times("\xC3\xA9", 29) + CUT + times("\xC3\xA9", 29) + "'");
}

}  // namespace
}  // namespace korvel
