// The keyword hash table and the inline lookup the scanner calls for every
// word. Other code uses lookup_keyword (keywords.h).
#pragma once
#include <bit>
#include <cstdint>
#include <cstring>

#include "syntax/vocab/keyword_texts.h"

namespace korvel::keyword_table {

struct KeywordKey {
  uint64_t first;   // bytes 0..7, little-endian, zero padded
  uint64_t second;  // bytes 8..15, little-endian, zero padded
  uint8_t length;
};

#include "syntax/vocab/keyword_hash.inc"
#include "syntax/vocab/keyword_keys.inc"

inline constexpr uint64_t HIGH_BITS = 0x8080808080808080ull;

// Loads `n` (at most eight) bytes little-endian, zero bytes beyond; reads
// eight bytes at once when `readable` allows.
inline uint64_t load_bytes(const unsigned char* p, size_t n, size_t readable) {
  uint64_t v = 0;
  if (readable >= 8) {
    std::memcpy(&v, p, 8);
    if constexpr (std::endian::native == std::endian::big) v = __builtin_bswap64(v);
    if (n < 8) v &= (uint64_t(1) << (8 * n)) - 1;
    return v;
  }
  for (size_t i = 0; i < n; ++i) v |= uint64_t(p[i]) << (8 * i);
  return v;
}

// Folds A-Z to a-z in eight ASCII bytes at once (every byte below 0x80).
inline uint64_t fold_ascii(uint64_t v) {
  uint64_t ge_a = v + 0x3F3F3F3F3F3F3F3Full;  // high bit set where byte >= 'A'
  uint64_t gt_z = v + 0x2525252525252525ull;  // high bit set where byte > 'Z'
  return v | (((ge_a & ~gt_z) & HIGH_BITS) >> 2);
}

// The slot lookup of `lookup`: `a`, `b` and `t` are the folded key words as
// it builds them. The comparison is computed
// without branches: whether a word is a keyword follows no pattern, and a
// mispredicted branch here would wait for all three table reads.
inline KeywordId lookup_folded(uint64_t a, uint64_t b, uint64_t t, size_t n, bool& hit) {
  uint64_t h = (a * KEYWORD_HASH_M1) ^ ((b + n + t) * KEYWORD_HASH_M2);
  h ^= h >> 29;
  h *= KEYWORD_HASH_M1;
  size_t bucket = size_t(h >> (64 - KEYWORD_BUCKET_BITS));
  size_t slot = (size_t(h) ^ KEYWORD_DISPLACEMENTS[bucket]) & ((size_t(1) << KEYWORD_SLOT_BITS) - 1);
  uint16_t id = KEYWORD_SLOTS[slot];
  const KeywordKey& k = KEYWORD_KEYS[id];
  hit = (k.first == a) & (k.second == b) & (k.length == n);
  return id;
}

// The keyword id of the n-byte word at p, or NO_KEYWORD; `readable` bytes
// from p may be read (at least n). Every word has exactly one slot, so the
// lookup is one hash, two table reads and one comparison.
inline KeywordId lookup(const unsigned char* p, size_t n, size_t readable) {
  if (n == 0 || n > 32) return NO_KEYWORD;
  uint64_t a = load_bytes(p, n < 8 ? n : 8, readable);
  uint64_t b = n > 8 ? load_bytes(p + 8, n < 16 ? n - 8 : 8, readable - 8) : 0;
  uint64_t t = n > 16 ? load_bytes(p + n - 8, 8, 8) : 0;
  // Every vocabulary word is ASCII: a non-ASCII byte never matches.
  if ((a | b | t) & HIGH_BITS) return NO_KEYWORD;
  a = fold_ascii(a);
  b = fold_ascii(b);
  t = fold_ascii(t);
  bool hit;
  KeywordId id = lookup_folded(a, b, t, n, hit);
  // Long words are rare, so this branch is well predicted.
  if (n > 16 && hit) {
    const char* text = KEYWORD_TEXTS[id].data();
    for (size_t i = 16; i < n; ++i) {
      unsigned char c = p[i];
      if (c >= 'A' && c <= 'Z') c = static_cast<unsigned char>(c + 32);
      if (c != static_cast<unsigned char>(text[i])) return NO_KEYWORD;
    }
  }
  return hit ? id : NO_KEYWORD;
}

}  // namespace korvel::keyword_table
