// Keyword sets (bit sets over keyword ids) and the tests that decide
// whether a token may serve as a name.
#pragma once
#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "syntax/dialect/registry.h"
#include "syntax/vocab/keywords.h"
#include "syntax/vocab/token.h"

namespace korvel {

// Id k is bit k mod 64 of word k div 64, in as many words as the vocabulary
// needs; the bits past the last keyword id stay clear.
inline constexpr int KEYWORD_SET_WORDS = (KEYWORD_COUNT + 63) / 64;
struct KeywordSet {
  uint64_t words[KEYWORD_SET_WORDS];

  constexpr bool contains(KeywordId id) const {
    return id < 64 * KEYWORD_SET_WORDS && ((words[id >> 6] >> (id & 63)) & 1) != 0;
  }
  constexpr void insert(KeywordId id) { words[id >> 6] |= uint64_t(1) << (id & 63); }
  constexpr void erase(KeywordId id) { words[id >> 6] &= ~(uint64_t(1) << (id & 63)); }
  constexpr int size() const {
    int n = 0;
    for (uint64_t w : words) n += __builtin_popcountll(w);
    return n;
  }
  friend constexpr bool operator==(const KeywordSet&, const KeywordSet&) = default;
};

// Builds a set from vocabulary words at compile time; a word outside the
// vocabulary does not compile.
consteval KeywordSet keyword_set(std::initializer_list<std::string_view> words) {
  KeywordSet s{};
  for (std::string_view w : words) s.insert(keyword_id_of(w));
  return s;
}
constexpr KeywordSet set_union(KeywordSet a, const KeywordSet& b) {
  for (int i = 0; i < KEYWORD_SET_WORDS; ++i) a.words[i] |= b.words[i];
  return a;
}
constexpr KeywordSet set_minus(KeywordSet a, const KeywordSet& b) {
  for (int i = 0; i < KEYWORD_SET_WORDS; ++i) a.words[i] &= ~b.words[i];
  return a;
}

// True for a Word and a QuotedIdent token, for a Keyword token whose id is
// not in `set`, false for every other kind (the end marker included).
constexpr bool is_identifier_token_with(const KeywordSet& set, TokenKind kind, KeywordId keyword) {
  switch (kind) {
    case TokenKind::Word:
    case TokenKind::QuotedIdent: return true;
    case TokenKind::Keyword: return !set.contains(keyword);
    default: return false;
  }
}

}  // namespace korvel
