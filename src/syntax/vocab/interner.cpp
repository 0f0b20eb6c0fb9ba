#include "syntax/vocab/interner.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "syntax/fault.h"

namespace korvel {
namespace {

constexpr uint64_t FX_SEED = 0x517cc1b727220a95ull;

inline uint64_t fx_add(uint64_t state, uint64_t word) { return (std::rotl(state, 5) ^ word) * FX_SEED; }

template <class Word>
[[gnu::always_inline]] inline Word load(const char* p) {
  Word w;
  std::memcpy(&w, p, sizeof w);
  return w;
}

// Whether n bytes at a and b are equal, for the short texts that are most
// names: two loads that overlap in the middle cover any length from one
// word to two, without reading past either text.
[[gnu::always_inline]] inline bool same_bytes(const char* a, const char* b, size_t n) {
  if (n >= 8) {
    if (n > 16) return std::memcmp(a, b, n) == 0;
    return ((load<uint64_t>(a) ^ load<uint64_t>(b)) | (load<uint64_t>(a + n - 8) ^ load<uint64_t>(b + n - 8))) == 0;
  }
  if (n >= 4) return ((load<uint32_t>(a) ^ load<uint32_t>(b)) | (load<uint32_t>(a + n - 4) ^ load<uint32_t>(b + n - 4))) == 0;
  if (n == 0) return true;
  // 1 to 3 bytes: the first, the middle and the last
  return a[0] == b[0] && a[n / 2] == b[n / 2] && a[n - 1] == b[n - 1];
}

[[gnu::always_inline]] inline uint64_t hash_bytes(std::string_view text) {
  const char* p = text.data();
  size_t n = text.size();
  uint64_t h = 0;
  while (n >= 8) {
    uint64_t w;
    std::memcpy(&w, p, 8);
    h = fx_add(h, w);
    p += 8;
    n -= 8;
  }
  if (n >= 4) {
    uint32_t w;
    std::memcpy(&w, p, 4);
    h = fx_add(h, w);
    p += 4;
    n -= 4;
  }
  if (n >= 2) {
    uint16_t w;
    std::memcpy(&w, p, 2);
    h = fx_add(h, w);
    p += 2;
    n -= 2;
  }
  if (n >= 1) h = fx_add(h, static_cast<unsigned char>(*p));
  h = fx_add(h, 0xFF);
  // The map's slot is the hash's low bits, and a multiply carries only
  // upwards: the low bits of a bare Fx hash of names that differ in their
  // last digits (c0 ... cN) fall into a few runs once the map passes 2^20
  // slots, and every insert walks a run. Folding the high half down spreads
  // them.
  h ^= h >> 32;
  h *= 0x9E3779B97F4A7C15ull;
  return h ^ (h >> 29);
}

}  // namespace

uint64_t fx_hash_bytes(std::string_view text) { return hash_bytes(text); }

Interner::Interner(SymbolTexts table) {
  for (std::string_view s : table) intern(s);
}

void Interner::insert_slot(uint32_t index, uint64_t hash) {
  size_t mask = slots_.size() - 1;
  size_t i = size_t(hash) & mask;
  while (slots_[i].index_plus_one != 0) i = (i + 1) & mask;
  slots_[i] = Slot{index + 1, uint32_t(hash)};
}

void Interner::grow() {
  if (slots_.empty()) {
    // The first map: nothing to move into it, so no spare is taken yet
    // (most statements' names fit in it, and leave the thread's second
    // kept map to another interner).
    slots_.take_storage();
    slots_.assign(64, Slot{0, 0});
    return;
  }
  size_t capacity = slots_.size() * 2;
  slots_.take_storage();
  spare_.take_storage();
  if (spare_.capacity() < capacity && slots_.capacity() >= capacity) {
    // Only the map's own storage holds the new map: the old one is copied
    // into the spare, and the new one built in place. Swapping the two
    // would grow the smaller into fresh pages at every other doubling, and
    // the last doubling of a large call into fresh pages every call.
    spare_.assign(slots_.begin(), slots_.end());
    slots_.assign(capacity, Slot{0, 0});
  } else {
    // The new map goes into the spare's storage; the old one becomes the spare.
    spare_.assign(capacity, Slot{0, 0});
    spare_.swap(slots_);
  }
  const std::vector<Slot>& old = spare_;
  if (capacity - 1 > 0xFFFFFFFFull) {
    // A mask wider than the kept hash bits: hash the texts again.
    for (size_t i = 0; i < strings_.size(); ++i) insert_slot(uint32_t(i), fx_hash_bytes(strings_[i]));
    return;
  }
  // The slot index only ever uses the hash's low 32 bits, which each slot
  // keeps: no text is hashed again.
  for (const Slot& s : old) {
    if (s.index_plus_one != 0) insert_slot(s.index_plus_one - 1, s.hash_low);
  }
}

void Interner::prefetch_slots(std::span<const Token> tokens, std::string_view source) const {
  const size_t mask = slots_.size() - 1;
  const Slot* slots = slots_.data();
  for (const Token& t : tokens) {
    if (t.kind != TokenKind::Word || t.span.end > source.size() || t.span.start > t.span.end) continue;
    __builtin_prefetch(slots + (size_t(hash_bytes(source.substr(t.span.start, t.span.end - t.span.start))) & mask));
  }
}

Symbol Interner::intern(std::string_view text) {
  const uint64_t hash = hash_bytes(text);
  const size_t count = strings_.size();
  // Keep the map at most half full. Growing before the search lets a miss
  // insert into the empty slot the search ended on.
  if ((count + 1) * 2 > slots_.size()) grow();
  const size_t mask = slots_.size() - 1;
  size_t i = size_t(hash) & mask;
  while (slots_[i].index_plus_one != 0) {
    const Slot& s = slots_[i];
    if (s.hash_low == uint32_t(hash)) {
      const std::string_view held = strings_[s.index_plus_one - 1];
      if (held.size() == text.size() && same_bytes(held.data(), text.data(), text.size())) {
        return DYNAMIC_SYMBOL_BASE + (s.index_plus_one - 1);
      }
    }
    i = (i + 1) & mask;
  }
  if (count >= 0xFFFFFFFFull) internal_fault("interner exceeded u32::MAX");
  if (uint64_t(DYNAMIC_SYMBOL_BASE) + count > 0xFFFFFFFFull) {
    internal_fault("interner exceeded u32::MAX distinct symbols");
  }
  strings_.push_back(text);
  slots_[i] = Slot{uint32_t(count + 1), uint32_t(hash)};
  return DYNAMIC_SYMBOL_BASE + Symbol(count);
}

void Interner::clear() {
  strings_.clear();
  std::fill(slots_.begin(), slots_.end(), Slot{0, 0});
}

void Interner::forget_since(size_t count) {
  const size_t mask = slots_.size() - 1;
  // a map wider than the kept hash bits finds its slots by the whole hash
  if (slots_.empty() || mask > 0xFFFFFFFFull) return;
  while (strings_.size() > count) {
    const uint32_t index_plus_one = uint32_t(strings_.size());
    size_t i = size_t(hash_bytes(strings_.back())) & mask;
    while (slots_[i].index_plus_one != index_plus_one) i = (i + 1) & mask;
    // Open addressing: each slot after the one emptied, up to the next empty
    // one, moves back into it unless its own place lies between the two.
    slots_[i] = Slot{0, 0};
    for (size_t j = (i + 1) & mask; slots_[j].index_plus_one != 0; j = (j + 1) & mask) {
      const size_t home = slots_[j].hash_low & mask;
      const bool stays = i <= j ? (i < home && home <= j) : (i < home || home <= j);
      if (stays) continue;
      slots_[i] = slots_[j];
      slots_[j] = Slot{0, 0};
      i = j;
    }
    strings_.pop_back();
  }
}

Symbol Interner::intern_text(std::string_view text) {
  KeywordId id = lookup_keyword(text);
  if (id != NO_KEYWORD && keyword_text(id) == text) return keyword_symbol(id);
  return intern(text);
}

SymbolTable Interner::finish_interner() && {
  // The texts are handed over as they are: trimming the vector's spare room
  // would move every string once more. The maps go back to the thread's
  // shelf with the interner.
  return std::move(strings_);
}

}  // namespace korvel
