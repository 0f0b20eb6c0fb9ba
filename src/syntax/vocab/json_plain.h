// Which bytes a JSON string takes as they are, one at a time and eight at a
// time; shared by the writers that escape strings.
#pragma once
#include <bit>
#include <cstdint>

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

}  // namespace korvel
