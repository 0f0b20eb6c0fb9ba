// Turning symbols back into text.
#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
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
  // `bounds`: where each text starts, then where the last one ends.
  SymbolTexts(const char* chars, const size_t* bounds, size_t count) : chars_(chars), bounds_(bounds), count_(count) {}

  size_t size() const { return count_; }
  bool empty() const { return count_ == 0; }
  std::string_view operator[](size_t i) const {
    return std::string_view(chars_ + bounds_[i], bounds_[i + 1] - bounds_[i]);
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
  const size_t* bounds_ = nullptr;
  size_t count_ = 0;
};

// The texts of one parse's own symbols, one after another in one buffer,
// with where each starts: a name costs its bytes and one offset, where a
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

  operator SymbolTexts() const { return SymbolTexts(chars_.data(), bounds_.data(), size()); }
  size_t size() const { return bounds_.empty() ? 0 : bounds_.size() - 1; }
  bool empty() const { return size() == 0; }
  std::string_view operator[](size_t i) const {
    return std::string_view(chars_.data() + bounds_[i], bounds_[i + 1] - bounds_[i]);
  }
  std::string_view back() const { return (*this)[size() - 1]; }

  void push_back(std::string_view text) {
    if (bounds_.empty()) [[unlikely]] start();
    const size_t used = bounds_.back();
    if (chars_.size() - used < text.size()) [[unlikely]] {
      grow_for(text);
    } else {
      // a text of this table lies before `used`: no overlap
      copy_text(text, chars_.data() + used);
    }
    bounds_.push_back(used + text.size());
  }
  void emplace_back(std::string_view text) { push_back(text); }
  void pop_back() { bounds_.pop_back(); }
  void clear() {
    // keeps the first bound (0); erase, unlike resize, never constructs
    if (!bounds_.empty()) bounds_.erase(bounds_.begin() + 1, bounds_.end());
  }
  // Hands the storage back to the thread's shelf now, leaving the table empty.
  void give_back() { SymbolTable gone(std::move(*this)); }
  bool operator==(const SymbolTable& o) const {
    if (size() != o.size()) return false;
    for (size_t i = 0; i < size(); ++i)
      if ((*this)[i] != o[i]) return false;
    return true;
  }

 private:
  // Most names are short: up to 16 bytes are copied in two words that
  // overlap in the middle, without a call.
  static void copy_text(std::string_view text, char* to) {
    const char* p = text.data();
    const size_t n = text.size();
    if (n > 16) return (void)std::memcpy(to, p, n);
    if (n >= 8) {
      uint64_t a, b;
      std::memcpy(&a, p, 8);
      std::memcpy(&b, p + n - 8, 8);
      std::memcpy(to, &a, 8);
      std::memcpy(to + n - 8, &b, 8);
    } else if (n >= 4) {
      uint32_t a, b;
      std::memcpy(&a, p, 4);
      std::memcpy(&b, p + n - 4, 4);
      std::memcpy(to, &a, 4);
      std::memcpy(to + n - 4, &b, 4);
    } else if (n > 0) {
      to[0] = p[0];
      to[n / 2] = p[n / 2];
      to[n - 1] = p[n - 1];
    }
  }
  // The storage the thread kept, taken at the first text.
  [[gnu::noinline]] void start() {
    chars_.take_storage();
    bounds_.take_storage();
    bounds_.push_back(0);
    // room for the first names at once, as grow_for would give the first
    // one: most tables hold no more
    if (chars_.size() < FIRST_ROOM) chars_.resize(FIRST_ROOM);
  }
  static constexpr size_t FIRST_ROOM = 256;
  // Room for `text` after the texts held; the bytes past them are written
  // once as the buffer grows, and then only copied over.
  [[gnu::noinline]] void grow_for(std::string_view text) {
    const size_t used = bounds_.back();
    const uintptr_t at = reinterpret_cast<uintptr_t>(text.data()) - reinterpret_cast<uintptr_t>(chars_.data());
    const bool own = !text.empty() && at < used;  // a text of this table, which growing moves
    chars_.resize(std::max({used + text.size(), 2 * chars_.size(), FIRST_ROOM}));
    const char* from = own ? chars_.data() + at : text.data();
    std::copy_n(from, text.size(), chars_.data() + used);
  }

  // The texts' bytes, initialised up to the vector's size, of which those
  // up to the last bound are held.
  PooledVector<char> chars_{PooledVector<char>::Later{}};
  // Where each text starts, then where the last one ends (empty until the
  // first text).
  PooledVector<size_t> bounds_{PooledVector<size_t>::Later{}};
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
