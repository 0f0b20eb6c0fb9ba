// The symbol interner of one parse: numbers identifier texts densely from
// DYNAMIC_SYMBOL_BASE in order of first appearance.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "syntax/memory_pool.h"
#include "syntax/vocab/symbols.h"

namespace korvel {

class Interner {
 public:
  Interner() = default;
  // Rebuilds an interner from a symbol table read back from a document.
  explicit Interner(SymbolTable table);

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

  size_t size() const { return strings_.size(); }
  // A resolver over the strings held so far (valid until the next intern).
  SymbolResolver resolver() const { return SymbolResolver(strings_); }

 private:
  void grow();
  void insert_slot(uint32_t index, uint64_t hash);

  // The texts and the map start in storage a previous call on the thread
  // left, and go back to it.
  PooledVector<std::string> strings_;
  // Open addressing: each slot holds index + 1 (0 empty) and the hash.
  struct Slot {
    uint32_t index_plus_one;
    uint32_t hash_low;
  };
  PooledVector<Slot> slots_;
  // The previous map, whose storage the next growth reuses.
  PooledVector<Slot> spare_;
};

// The hash of the interner's map (any hash gives the same symbols).
uint64_t fx_hash_bytes(std::string_view text);

}  // namespace korvel
