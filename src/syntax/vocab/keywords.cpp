/*
 * Instantiates the inline keyword lookup for general callers and builds, at compile time, the
 * table that pairs each keyword's symbol with its text.
 */
#include "syntax/vocab/keywords.h"

#include <array>

#include "syntax/vocab/keyword_lookup.h"

namespace korvel {
KeywordId lookup_keyword(std::string_view word) {
  // Passing the word's own size as the readable length keeps the eight-byte loads inside the view.
  return keyword_table::lookup(reinterpret_cast<const unsigned char*>(word.data()), word.size(), word.size());
}

namespace {
constexpr std::array<KeywordSymbol, KEYWORD_COUNT> make_keyword_symbols() {
  std::array<KeywordSymbol, KEYWORD_COUNT> out{};
  for (KeywordId i = 0; i < KEYWORD_COUNT; ++i) out[i] = KeywordSymbol{keyword_symbol(i), KEYWORD_TEXTS[i]};
  return out;
}
constexpr std::array<KeywordSymbol, KEYWORD_COUNT> KEYWORD_SYMBOLS = make_keyword_symbols();
}  // namespace

// The span points at a constant with static storage, so it stays valid.
KeywordSymbolTable keyword_symbol_table() { return KeywordSymbolTable{DYNAMIC_SYMBOL_BASE, KEYWORD_SYMBOLS}; }

}  // namespace korvel
