// Turning symbols back into text.
#pragma once
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "syntax/vocab/keywords.h"
#include "syntax/vocab/span.h"

namespace korvel {

// The strings of one parse's own symbols; index i holds symbol DYNAMIC_SYMBOL_BASE + i.
using SymbolTable = std::vector<std::string>;

// Resolves symbols over a symbol table: 1..KEYWORD_COUNT are the vocabulary
// words, DYNAMIC_SYMBOL_BASE and above the table's strings. The table must
// outlive the resolver.
class SymbolResolver {
 public:
  SymbolResolver() = default;
  explicit SymbolResolver(std::span<const std::string> table) : table_(table) {}

  // The text of the symbol, or nothing (symbol 0, or past the table).
  std::optional<std::string_view> lookup(Symbol s) const {
    if (s == 0) return std::nullopt;
    if (s < DYNAMIC_SYMBOL_BASE) return keyword_text(KeywordId(s - 1));
    size_t index = size_t(s) - DYNAMIC_SYMBOL_BASE;
    if (index >= table_.size()) return std::nullopt;
    return std::string_view(table_[index]);
  }

  // The text of the symbol; a symbol without text stops the call with
  // "unknown symbol {s}".
  std::string_view resolve(Symbol s) const;

  std::span<const std::string> table() const { return table_; }

 private:
  std::span<const std::string> table_;
};

// The renderer's way to write an identifier's text: with `lenient` a symbol
// without text is written "<unresolved>"; otherwise it must resolve.
std::string_view resolve_symbol_text(const SymbolResolver& resolver, bool lenient, Symbol s);

}  // namespace korvel
