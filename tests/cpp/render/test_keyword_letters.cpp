// The keyword letters of the printer's own words: what they write is what
// put_keyword_words writes, for a text met for the first time or again, of
// every length, after a word byte or not, and for a text that comes at the
// address of another one written before.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "syntax/output_text.h"
#include "syntax/render/context.h"

namespace korvel {
namespace {

// The printer's words alone: no text of the source is written here.
class Letters final : public KeywordLetters {
 public:
  using KeywordLetters::KeywordLetters;
  void put_source(OutputText&, std::string_view) const override {}
};

std::string expected(std::string_view words, bool continues, bool upper) {
  std::string text(words);
  put_keyword_words(text.data(), words, continues, upper);
  return text;
}

// The words written after `before`, in the letters of `letters`.
std::string written(const Letters& letters, std::string_view before, std::string_view words) {
  OutputText out(0, nullptr, OutputText::Backing::Own);
  out.put(before);
  letters.put_words(out, words);
  return std::string(out.written().substr(before.size()));
}

TEST(KeywordLetters, WriteWhatEachWordIsAtEveryLength) {
  // every length a word is written a piece at a time in, and past the
  // longest one kept; keywords, names and numbers at every place
  const std::string_view texts[] = {
      "X", "AS", "ASC", "CASE", " END", "WHERE", " WHEN ", "NOT NULL", " ORDER BY", "x AND SELECT",
      " IS NOT DISTINCT FROM ", "GENERATED ALWAYS AS IDENTITY", "CURRENT_TIMESTAMP(6) AT TIME ZONE 'UTC' x1",
      "ON DELETE SET NULL ON UPDATE CASCADE, 2 ROWS", "X'0F' or and Case nOT", "select x from Where as"};
  for (const bool upper : {false, true}) {
    const Letters letters(upper);
    for (const std::string_view words : texts) {
      // twice: found the first time, known the second
      for (int time = 0; time < 2; ++time) {
        EXPECT_EQ(written(letters, "a ", words), expected(words, false, upper)) << words << " " << upper;
        EXPECT_EQ(written(letters, "a", words), expected(words, true, upper)) << words << " " << upper;
        EXPECT_EQ(written(letters, "", words), expected(words, false, upper)) << words << " " << upper;
        std::string into(words.size(), '?');
        letters.put_words(into.data(), words, time == 1);
        EXPECT_EQ(into, expected(words, time == 1, upper)) << words << " " << upper;
      }
    }
  }
}

TEST(KeywordLetters, ATextAtTheAddressOfAnotherIsWrittenAsItself) {
  const Letters letters(false);
  // a buffer written again between two writes, as a string reused for
  // another text is
  char buffer[] = "WHERE x AND y";
  EXPECT_EQ(written(letters, " ", buffer), "where x and y");
  std::string_view("x AND y WHERE").copy(buffer, sizeof buffer - 1);
  EXPECT_EQ(written(letters, " ", buffer), "x and y where");
  // a part of a text at its address: another size
  const std::string_view whole = "NOT NULL";
  EXPECT_EQ(written(letters, " ", whole), "not null");
  EXPECT_EQ(written(letters, " ", whole.substr(0, 3)), "not");
  EXPECT_EQ(written(letters, " ", whole.substr(0, 5)), "not N");
  EXPECT_EQ(written(letters, " ", whole), "not null");
}

}  // namespace
}  // namespace korvel
