// Bytes looked at eight at a time: a little-endian word of the text and the
// flags of the bytes in it that equal a given one.
#pragma once
#include <bit>
#include <cstdint>
#include <cstring>

namespace korvel {

static_assert(std::endian::native == std::endian::little, "texts are read eight bytes to a little-endian word");

// The eight bytes at `p`, the first of them the word's lowest.
[[gnu::always_inline]] inline uint64_t byte_word(const void* p) {
  uint64_t w;
  std::memcpy(&w, p, 8);
  return w;
}

// The high bit of each byte of `w` that is `c`. A borrow can flag the
// bytes above a flagged one too, so only the lowest flag is exact (and of
// flags or-ed together, their lowest); a word with none flags none.
[[gnu::always_inline]] inline uint64_t byte_flags(uint64_t w, unsigned char c) {
  constexpr uint64_t ONES = 0x0101010101010101ULL;
  const uint64_t x = w ^ (ONES * c);
  return (x - ONES) & ~x & (ONES << 7);
}

// The place in its word of the byte the lowest of `flags` stands for.
[[gnu::always_inline]] inline unsigned first_flagged(uint64_t flags) { return unsigned(std::countr_zero(flags)) / 8; }

}  // namespace korvel
