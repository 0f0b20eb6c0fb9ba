// The fixed keyword vocabulary shared by every dialect, and keyword lookup.
#pragma once
#include <cstdint>
#include <span>
#include <string_view>

#include "syntax/vocab/keyword_texts.h"
#include "syntax/vocab/span.h"

namespace korvel {

// The lower-case vocabulary text of keyword id 0..KEYWORD_COUNT - 1.
inline std::string_view keyword_text(KeywordId id) { return KEYWORD_TEXTS[id]; }

// Symbols 1..KEYWORD_COUNT stand for the vocabulary words.
inline constexpr Symbol keyword_symbol(KeywordId id) { return Symbol(id) + 1; }
// ... and the parse's own symbols follow right after them: a vocabulary that
// grows moves both.
static_assert(DYNAMIC_SYMBOL_BASE == keyword_symbol(KEYWORD_COUNT - 1) + 1,
              "the parse's own symbols start right after the vocabulary's");

// The keyword id of the vocabulary word equal to `word` when ASCII A-Z are
// folded to lower case (no other byte is folded), or NO_KEYWORD. Allocates
// nothing.
KeywordId lookup_keyword(std::string_view word);

// The same lookup at compile time (binary search over the sorted words):
// the position of `word` (already folded) among them, or KEYWORD_COUNT.
consteval size_t keyword_position_of(std::string_view word) {
  size_t lo = 0, hi = KEYWORD_COUNT;
  while (lo < hi) {
    size_t mid = (lo + hi) / 2;
    if (KEYWORD_TEXTS[mid] < word) {
      lo = mid + 1;
    } else {
      hi = mid;
    }
  }
  return lo < KEYWORD_COUNT && KEYWORD_TEXTS[lo] == word ? lo : KEYWORD_COUNT;
}

consteval KeywordId keyword_id_of(std::string_view word) {
  size_t at = keyword_position_of(word);
  if (at == KEYWORD_COUNT) throw "not a vocabulary word";
  return static_cast<KeywordId>(at);
}

// The table every parse document carries as its "resolver" member.
struct KeywordSymbol {
  Symbol symbol;
  std::string_view text;
};
struct KeywordSymbolTable {
  uint32_t dynamic_base;
  std::span<const KeywordSymbol> keyword_symbols;  // KEYWORD_COUNT entries in keyword-id order
};
KeywordSymbolTable keyword_symbol_table();

}  // namespace korvel
