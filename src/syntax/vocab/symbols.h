// Turning symbols back into text.
#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "syntax/memory_pool.h"
#include "syntax/vocab/keywords.h"
#include "syntax/vocab/span.h"

namespace korvel {

// A view of the texts of one parse's own symbols (index i holds symbol
// DYNAMIC_SYMBOL_BASE + i), as a span is of its vector: it stays valid while
// the table it was taken of neither grows nor dies, moved or not.
class SymbolTexts {
 public:
  SymbolTexts() = default;
  SymbolTexts(const char* chars, const size_t* ends, size_t count) : chars_(chars), ends_(ends), count_(count) {}

  size_t size() const { return count_; }
  bool empty() const { return count_ == 0; }
  std::string_view operator[](size_t i) const {
    const size_t start = i == 0 ? 0 : ends_[i - 1];
    return std::string_view(chars_ + start, ends_[i] - start);
  }

  class iterator {
   public:
    using value_type = std::string_view;
    using difference_type = std::ptrdiff_t;
    iterator(const SymbolTexts* texts, size_t i) : texts_(texts), i_(i) {}
    std::string_view operator*() const { return (*texts_)[i_]; }
    iterator& operator++() {
      ++i_;
      return *this;
    }
    bool operator==(const iterator& o) const { return i_ == o.i_; }

   private:
    const SymbolTexts* texts_;
    size_t i_;
  };
  iterator begin() const { return iterator(this, 0); }
  iterator end() const { return iterator(this, count_); }

 private:
  const char* chars_ = nullptr;
  const size_t* ends_ = nullptr;
  size_t count_ = 0;
};

// The texts of one parse's own symbols, one after another in one buffer,
// with where each ends: a name costs its bytes and one offset, where a
// string each cost 32 bytes and a heap block past 15 bytes, so the table
// of a statement of a million names stays within the storage the thread
// keeps between calls.
class SymbolTable {
 public:
  SymbolTable() = default;
  SymbolTable(std::initializer_list<std::string_view> texts) {
    for (std::string_view t : texts) push_back(t);
  }
  SymbolTable(SymbolTable&&) = default;
  SymbolTable& operator=(SymbolTable&&) = default;

  operator SymbolTexts() const { return SymbolTexts(chars_.data(), ends_.data(), ends_.size()); }
  size_t size() const { return ends_.size(); }
  bool empty() const { return ends_.empty(); }
  std::string_view operator[](size_t i) const { return SymbolTexts(*this)[i]; }
  std::string_view back() const { return (*this)[size() - 1]; }

  void push_back(std::string_view text) {
    if (ends_.capacity() == 0) {
      chars_.take_storage();
      ends_.take_storage();
    }
    const uintptr_t at = reinterpret_cast<uintptr_t>(text.data()) - reinterpret_cast<uintptr_t>(chars_.data());
    if (!text.empty() && at < chars_.size()) {
      // a text of this table: copied by its place, which growing keeps
      chars_.resize(chars_.size() + text.size());
      std::copy_n(chars_.data() + at, text.size(), chars_.end() - text.size());
    } else {
      chars_.insert(chars_.end(), text.begin(), text.end());
    }
    ends_.push_back(chars_.size());
  }
  void emplace_back(std::string_view text) { push_back(text); }
  void pop_back() {
    ends_.pop_back();
    chars_.resize(ends_.empty() ? 0 : ends_.back());
  }
  void clear() {
    chars_.clear();
    ends_.clear();
  }
  // Hands the storage back to the thread's shelf now, leaving the table empty.
  void give_back() { SymbolTable gone(std::move(*this)); }
  bool operator==(const SymbolTable& o) const { return chars_ == o.chars_ && ends_ == o.ends_; }

 private:
  // The storage the thread kept, taken at the first text.
  PooledVector<char> chars_{PooledVector<char>::Later{}};
  PooledVector<size_t> ends_{PooledVector<size_t>::Later{}};
};

// Resolves symbols over a symbol table: 1..KEYWORD_COUNT are the vocabulary
// words, DYNAMIC_SYMBOL_BASE and above the table's strings. The table must
// outlive the resolver.
class SymbolResolver {
 public:
  SymbolResolver() = default;
  explicit SymbolResolver(SymbolTexts table) : table_(table) {}

  // The text of the symbol, or nothing (symbol 0, or past the table).
  std::optional<std::string_view> lookup(Symbol s) const {
    if (s == 0) return std::nullopt;
    if (s < DYNAMIC_SYMBOL_BASE) return keyword_text(KeywordId(s - 1));
    size_t index = size_t(s) - DYNAMIC_SYMBOL_BASE;
    if (index >= table_.size()) return std::nullopt;
    return table_[index];
  }

  // The text of the symbol; a symbol without text stops the call with
  // "unknown symbol {s}".
  std::string_view resolve(Symbol s) const;

  SymbolTexts table() const { return table_; }

 private:
  SymbolTexts table_;
};

// The renderer's way to write an identifier's text: with `lenient` a symbol
// without text is written "<unresolved>"; otherwise it must resolve.
std::string_view resolve_symbol_text(const SymbolResolver& resolver, bool lenient, Symbol s);

}  // namespace korvel
