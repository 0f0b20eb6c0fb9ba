// The symbol interner of one parse: numbers identifier texts densely from
// 895 in order of first appearance.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "syntax/vocab/symbols.h"

namespace korvel {

class Interner {
 public:
  // The map and the texts start in storage a previous call on the thread
  // left, and go back to it.
  Interner();
  // Rebuilds an interner from a symbol table read back from a document.
  explicit Interner(SymbolTable table);
  Interner(Interner&&) = default;
  Interner& operator=(Interner&&) = default;
  ~Interner();

  // The symbol of `text` in this table: an earlier symbol for a text seen
  // before (byte for byte), else 895 + the number of texts held.
  Symbol intern(std::string_view text);

  // The parser's rule for an identifier's text (quotes already removed): the
  // keyword's symbol when the text is exactly the lower-case vocabulary word,
  // otherwise the interned text.
  Symbol intern_text(std::string_view text);

  // Gives up the map and hands back the strings in symbol order.
  SymbolTable finish_interner() &&;

  size_t size() const { return strings_.size(); }
  // A resolver over the strings held so far (valid until the next intern).
  SymbolResolver resolver() const { return SymbolResolver(strings_); }

 private:
  void grow();
  void insert_slot(uint32_t index, uint64_t hash);

  SymbolTable strings_;
  // Open addressing: each slot holds index + 1 (0 empty) and the hash.
  struct Slot {
    uint32_t index_plus_one;
    uint32_t hash_low;
  };
  std::vector<Slot> slots_;
  // The previous map, whose storage the next growth reuses.
  std::vector<Slot> spare_;
};

// The hash of the interner's map (any hash gives the same symbols).
uint64_t fx_hash_bytes(std::string_view text);

}  // namespace korvel
