// Which bytes a JSON string takes as they are, one at a time, eight at a
// time and sixteen at a time; shared by the writers that escape strings.
#pragma once
#include <bit>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace korvel {

static_assert(std::endian::native == std::endian::little, "JSON string writers read eight bytes as a little-endian word");

// A byte copied as it is: printable ASCII (DEL included) other than `"` and `\`.
[[gnu::always_inline]] inline bool json_is_plain_byte(unsigned char c) {
  return c >= 0x20 && c < 0x80 && c != '"' && c != '\\';
}

// The high bit of every byte of the little-endian word w that is not copied
// as it is: below 0x20, `"`, `\`, or non-ASCII. A byte above a flagged one
// may be flagged wrongly (borrows), so only the lowest flag is exact; callers
// look at that one only.
[[gnu::always_inline]] inline uint64_t json_special_bytes(uint64_t w) {
  constexpr uint64_t ones = 0x0101010101010101ULL;
  constexpr uint64_t highs = 0x8080808080808080ULL;
  const uint64_t below_space = (w - 0x20 * ones) & ~w;
  const uint64_t q = w ^ (uint64_t('"') * ones);
  const uint64_t quote = (q - ones) & ~q;
  const uint64_t b = w ^ (uint64_t('\\') * ones);
  const uint64_t backslash = (b - ones) & ~b;
  return (below_space | quote | backslash | w) & highs;
}

#if defined(__SSE2__)
// Every byte of v that is not copied as it is set to 0xFF, the others to 0;
// exact for every byte. (Compared as signed, the bytes below 0x20 and those
// from 0x80 on are the ones below 0x20.)
[[gnu::always_inline]] inline __m128i json_special_lanes(__m128i v) {
  const __m128i low_or_high = _mm_cmplt_epi8(v, _mm_set1_epi8(0x20));
  const __m128i quote = _mm_cmpeq_epi8(v, _mm_set1_epi8('"'));
  const __m128i backslash = _mm_cmpeq_epi8(v, _mm_set1_epi8('\\'));
  return _mm_or_si128(low_or_high, _mm_or_si128(quote, backslash));
}
#endif

}  // namespace korvel
