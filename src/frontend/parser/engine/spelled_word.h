// A word a grammar routine matches by spelling (`*_contextual_keyword`).
//
// A word the keyword vocabulary holds is named by its id, everywhere it is
// matched, so that one search for KW_SET finds every place SET is read:
//     p.eat_contextual_keyword(KW_SET)   // a Word or Keyword token spelled "set"
// Only a word the vocabulary does not hold is named by its text, and only as
// a literal; the constructor refuses a vocabulary word at compile time.
#pragma once
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <type_traits>

#include "syntax/vocab/keywords.h"

namespace korvel {

class SpelledWord {
 public:
  // No word: matches no token (the empty entries of a fixed-size table).
  constexpr SpelledWord() : text_(""), size_(0), keyword_(NO_KEYWORD) {}
  // The vocabulary word `id`.
  constexpr SpelledWord(KeywordId id)  // NOLINT(google-explicit-constructor): KW_X reads as the word
      : text_(KEYWORD_TEXTS[id].data()), size_(uint16_t(KEYWORD_TEXTS[id].size())), keyword_(id) {}
  // A word the vocabulary does not hold, ASCII case ignored.
  template <size_t N>
  consteval SpelledWord(const char (&text)[N])  // NOLINT(google-explicit-constructor)
      : SpelledWord(std::string_view(text, N - 1)) {}
  consteval explicit SpelledWord(std::string_view text)
      : text_(text.data()), size_(uint16_t(text.size())), keyword_(NO_KEYWORD) {
    if (text.empty() || text.size() > 0xFFFF) throw "a spelled word is a non-empty word";
    if (is_vocabulary_word(text)) throw "a vocabulary word is named by its keyword id (KW_...)";
  }

  // The keyword id, or NO_KEYWORD for a word outside the vocabulary (which
  // no Keyword token carries).
  constexpr KeywordId keyword() const { return keyword_; }
  // The word as named: lower case for a vocabulary word.
  constexpr std::string_view text() const { return std::string_view(text_, size_); }
  constexpr size_t size() const { return size_; }
  constexpr bool empty() const { return size_ == 0; }

 private:
  // Whether `text`, A-Z folded to a-z, is a vocabulary word.
  static consteval bool is_vocabulary_word(std::string_view text) {
    char folded[64] = {};
    if (text.size() > sizeof folded) return false;  // longer than every vocabulary word
    for (size_t i = 0; i < text.size(); ++i) {
      char c = text[i];
      folded[i] = c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
    }
    return keyword_position_of(std::string_view(folded, text.size())) != KEYWORD_COUNT;
  }

  const char* text_;
  uint16_t size_;
  KeywordId keyword_;
};

// Passed by value in two registers, as the string view it replaces was.
static_assert(sizeof(SpelledWord) == 16 && std::is_trivially_copyable_v<SpelledWord>);

// A braced list of words to loop over: `for (SpelledWord w : SpelledWords{KW_UNIQUE, "autoincrement"})`.
using SpelledWords = std::initializer_list<SpelledWord>;

}  // namespace korvel
