#include "syntax/unicode/unicode.h"

namespace korvel {
namespace {

struct CodeRange {
  uint32_t lo;
  uint32_t hi;
};

#include "syntax/unicode/unicode_tables.inc"
#include "syntax/unicode/case_tables.inc"

template <size_t N>
bool in_ranges(const CodeRange (&ranges)[N], uint32_t cp) {
  size_t lo = 0, hi = N;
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

}  // namespace

bool is_alphabetic(uint32_t cp) {
  if (cp < 0x80) return (cp | 0x20) >= 'a' && (cp | 0x20) <= 'z';
  return in_ranges(ALPHABETIC, cp);
}

bool is_numeric_char(uint32_t cp) {
  if (cp < 0x80) return cp >= '0' && cp <= '9';
  return in_ranges(NUMERIC, cp);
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
