#include "syntax/unicode/unicode.h"

#include <algorithm>
#include <iterator>

namespace korvel {
namespace {

struct CodeRange {
  uint32_t lo;
  uint32_t hi;
};

#include "syntax/unicode/unicode_tables.inc"
#include "syntax/unicode/case_tables.inc"

// Whether cp lies in one of the ranges from `lo` to `hi` (not included).
template <size_t N>
bool in_ranges_between(const CodeRange (&ranges)[N], size_t lo, size_t hi, uint32_t cp) {
  while (lo < hi) {
    size_t mid = (lo + hi) / 2;
    if (ranges[mid].hi < cp) {
      lo = mid + 1;
    } else if (ranges[mid].lo > cp) {
      hi = mid;
    } else {
      return true;
    }
  }
  return false;
}

// For each block of 128 code points of the Basic Multilingual Plane, the
// first of a table's ranges that ends in it or past it; the last entry, the
// first that ends past the plane. The ranges a code point may lie in are
// then those from its block's entry to the next block's (the one that
// begins in its block and ends past it included): one range for a letter of
// a block of letters (the CJK ideographs), a few for Latin-1, where the
// whole table takes ten steps of a search.
constexpr uint32_t BLOCK_BITS = 7;
constexpr size_t BMP_BLOCKS = 0x10000 >> BLOCK_BITS;

template <size_t N>
struct BlockIndex {
  uint16_t first[BMP_BLOCKS + 1];
};

template <size_t N>
constexpr BlockIndex<N> block_index(const CodeRange (&ranges)[N]) {
  static_assert(N < 0xFFFF);
  BlockIndex<N> index{};
  size_t r = 0;
  for (size_t b = 0; b <= BMP_BLOCKS; ++b) {
    while (r < N && ranges[r].hi < (b << BLOCK_BITS)) ++r;
    index.first[b] = static_cast<uint16_t>(r);
  }
  return index;
}

constexpr BlockIndex<std::size(ALPHABETIC)> ALPHABETIC_BLOCKS = block_index(ALPHABETIC);
constexpr BlockIndex<std::size(NUMERIC)> NUMERIC_BLOCKS = block_index(NUMERIC);

template <size_t N>
bool in_indexed_ranges(const CodeRange (&ranges)[N], const BlockIndex<N>& index, uint32_t cp) {
  const size_t block = cp >> BLOCK_BITS;
  if (block >= BMP_BLOCKS) return in_ranges_between(ranges, index.first[BMP_BLOCKS], N, cp);
  return in_ranges_between(ranges, index.first[block], std::min<size_t>(N, index.first[block + 1] + 1u), cp);
}

template <size_t N>
bool in_ranges(const CodeRange (&ranges)[N], uint32_t cp) {
  return in_ranges_between(ranges, 0, N, cp);
}

}  // namespace

bool is_alphabetic(uint32_t cp) {
  if (cp < 0x80) return (cp | 0x20) >= 'a' && (cp | 0x20) <= 'z';
  return in_indexed_ranges(ALPHABETIC, ALPHABETIC_BLOCKS, cp);
}

bool is_numeric_char(uint32_t cp) {
  if (cp < 0x80) return cp >= '0' && cp <= '9';
  return in_indexed_ranges(NUMERIC, NUMERIC_BLOCKS, cp);
}

bool is_white_space(uint32_t cp) { return in_ranges(WHITE_SPACE, cp); }

bool is_printable(uint32_t cp) {
  if (cp < 0x80) return cp >= 0x20 && cp < 0x7F;
  return in_ranges(PRINTABLE, cp);
}

bool is_grapheme_extend(uint32_t cp) {
  if (cp < 0x300) return false;
  return in_ranges(GRAPHEME_EXTEND, cp);
}

bool has_case(uint32_t cp) {
  if (cp < 0x80) return (cp | 0x20) >= 'a' && (cp | 0x20) <= 'z';
  return in_ranges(HAS_CASE, cp);
}

int utf8_invalid_prefix_length(const unsigned char* p, const unsigned char* end) {
  unsigned char b0 = p[0];
  int need;
  unsigned char lo = 0x80, hi = 0xBF;
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    need = 2;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    need = 3;
    if (b0 == 0xE0) lo = 0xA0;
    if (b0 == 0xED) hi = 0x9F;
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    need = 4;
    if (b0 == 0xF0) lo = 0x90;
    if (b0 == 0xF4) hi = 0x8F;
  } else {
    return 1;
  }
  int len = 1;
  const unsigned char* q = p + 1;
  while (len < need && q < end) {
    unsigned char b = *q;
    if (len == 1 ? (b < lo || b > hi) : (b & 0xC0) != 0x80) break;
    ++len;
    ++q;
  }
  return len;
}

}  // namespace korvel
