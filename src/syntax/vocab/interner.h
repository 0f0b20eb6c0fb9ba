// The symbol interner of one parse: numbers identifier texts densely from
// DYNAMIC_SYMBOL_BASE in order of first appearance.
#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "syntax/memory_pool.h"
#include "syntax/vocab/symbols.h"
#include "syntax/vocab/token.h"

namespace korvel {

class Interner {
 public:
  Interner() = default;
  // Rebuilds an interner from a symbol table read back from a document.
  explicit Interner(SymbolTexts table);

  // The symbol of `text` in this table: an earlier symbol for a text seen
  // before (byte for byte), else DYNAMIC_SYMBOL_BASE + the number of texts held.
  Symbol intern(std::string_view text);

  // The parser's rule for an identifier's text (quotes already removed): the
  // keyword's symbol when the text is exactly the lower-case vocabulary word,
  // otherwise the interned text.
  Symbol intern_text(std::string_view text);

  // Forgets every text, keeping the storage: the next text is
  // DYNAMIC_SYMBOL_BASE again. For a caller done with every symbol handed
  // out so far (a script's statements rendered and their trees given back).
  void clear();

  // Forgets the texts interned after the first `count`, the last first: a
  // caller done with every symbol handed out since it held `count` texts
  // (a piece of a long list compared and given back). The map is as if
  // they were never interned.
  void forget_since(size_t count);

  // Gives up the map and hands back the strings in symbol order.
  SymbolTable finish_interner() &&;

  // Starts fetching the map's slots of the plain words among `tokens`
  // (texts of `source`) into the cache, once the map is past what the cache
  // holds: the tokens are scanned a batch ahead of their reading, so the
  // slot an intern looks at first is then at hand rather than a memory
  // access away. A hint only: what the map answers stays the same.
  void prefetch_words(std::span<const Token> tokens, std::string_view source) const {
    if (slots_.size() >= PREFETCH_MIN_SLOTS) [[unlikely]] prefetch_slots(tokens, source);
  }

  size_t size() const { return strings_.size(); }
  // A resolver over the texts held so far (valid until the next intern).
  SymbolResolver resolver() const { return SymbolResolver(strings_); }

 private:
  // The map's size from which its slots are fetched ahead: 1 MB, past most
  // of a core's own cache. A smaller map stays at hand, and hashing each
  // word twice would cost more than it saves.
  static constexpr size_t PREFETCH_MIN_SLOTS = size_t(1) << 17;
  void prefetch_slots(std::span<const Token> tokens, std::string_view source) const;
  void grow();
  void insert_slot(uint32_t index, uint64_t hash);

  // The texts and the map grow in storage a previous call on the thread
  // left, taken at the first text (an interner never used takes none), and
  // go back to it.
  SymbolTable strings_;
  // Open addressing: each slot holds index + 1 (0 empty) and the hash.
  struct Slot {
    uint32_t index_plus_one;
    uint32_t hash_low;
  };
  PooledVector<Slot> slots_{PooledVector<Slot>::Later{}};
  // The previous map, whose storage the next growth reuses.
  PooledVector<Slot> spare_{PooledVector<Slot>::Later{}};
};

// The hash of the interner's map (any hash gives the same symbols).
uint64_t fx_hash_bytes(std::string_view text);

}  // namespace korvel
