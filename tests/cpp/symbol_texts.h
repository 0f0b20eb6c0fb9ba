// Expected trees name their symbols by text. A symbol's number is its word's
// place in the vocabulary, and a parse's own symbols are numbered from just
// after the last word, so every number moves when the vocabulary gains or
// loses a word; the text stays.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "syntax/vocab/json_escape.h"
#include "syntax/vocab/keywords.h"
#include "syntax/vocab/symbols.h"

namespace korvel::test {

// The members of the tree types that hold a symbol (`Symbol` or an optional
// one). No tree member of these names holds any other number.
inline constexpr std::array<std::string_view, 5> SYMBOL_KEYS = {"sym", "op", "name", "key", "text"};

// Whether `text` is exactly (in lower case) a word of the vocabulary.
inline bool is_vocabulary_word(std::string_view text) {
  KeywordId id = lookup_keyword(text);
  return id != NO_KEYWORD && keyword_text(id) == text;
}

// The written tree `json` (compact, as the writer writes it) with the number
// of every symbol member replaced by the symbol's text as a JSON string:
// `"sym":758` becomes `"sym":"t"`. A symbol of the parse's own table whose
// text is a vocabulary word (the parser gives those words their vocabulary
// symbol) is written "own:<text>", and a number the resolver has no text for
// "?<number>", so that neither passes for an ordinary symbol.
inline std::string symbol_texts(std::string_view json, const SymbolResolver& resolver) {
  std::string out;
  out.reserve(json.size());
  size_t i = 0;
  while (i < json.size()) {
    if (json[i] != '"') {
      out.push_back(json[i++]);
      continue;
    }
    // A whole string, escapes included, so that nothing inside one is taken for a key.
    size_t end = i + 1;
    while (end < json.size() && json[end] != '"') end += json[end] == '\\' ? 2 : 1;
    std::string_view str = json.substr(i, end + 1 - i);
    out += str;
    i = end + 1;
    std::string_view key = str.substr(1, str.size() - 2);
    bool symbol_key = false;
    for (std::string_view k : SYMBOL_KEYS) symbol_key = symbol_key || key == k;
    if (!symbol_key || i + 1 >= json.size() || json[i] != ':' || json[i + 1] < '0' || json[i + 1] > '9') continue;
    size_t digits = i + 1;
    uint64_t n = 0;
    while (digits < json.size() && json[digits] >= '0' && json[digits] <= '9') n = n * 10 + (json[digits++] - '0');
    out.push_back(':');
    std::optional<std::string_view> text = n <= UINT32_MAX ? resolver.lookup(Symbol(uint32_t(n))) : std::nullopt;
    if (!text) {
      out += "\"?" + std::to_string(n) + "\"";
    } else if (n >= DYNAMIC_SYMBOL_BASE && is_vocabulary_word(*text)) {
      write_json_string(out, "own:" + std::string(*text));
    } else {
      write_json_string(out, *text);
    }
    i = digits;
  }
  return out;
}

}  // namespace korvel::test
