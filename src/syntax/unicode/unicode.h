// Unicode character properties and strict UTF-8 decoding.
#pragma once
#include <cstddef>
#include <cstdint>

namespace korvel {

// What decoding gives where no character begins.
inline constexpr uint32_t NO_CHAR = 0xFFFFFFFFu;

// Alphabetic property.
bool is_alphabetic(uint32_t cp);
// General category Nd, Nl or No.
bool is_numeric_char(uint32_t cp);
// White_Space property.
bool is_white_space(uint32_t cp);
// Printable for debug quoting: assigned and outside Cc, Cf, Cs, Co, Zl, Zp,
// Zs (the space U+0020 is printable).
bool is_printable(uint32_t cp);
// Grapheme_Extend property (combining marks and the like).
bool is_grapheme_extend(uint32_t cp);
// Whether a case mapping changes the character or gives it (KELVIN SIGN
// lowercases to 'k', so 'k' has case), or the table's version has it
// unassigned: ILIKE of two strings of which no character has case is
// their LIKE.
bool has_case(uint32_t cp);

// Decodes one UTF-8 character at p (p < end) as RFC 3629 defines it: no
// overlong forms, no surrogates, nothing above U+10FFFF, no cut-short
// sequence. Returns its byte length (1 to 4) and stores the code point, or
// returns 0 when no well-formed character begins at p.
inline int decode_utf8(const unsigned char* p, const unsigned char* end, uint32_t& cp) {
  unsigned char b0 = p[0];
  if (b0 < 0x80) {
    cp = b0;
    return 1;
  }
  ptrdiff_t avail = end - p;
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    if (avail < 2 || (p[1] & 0xC0) != 0x80) return 0;
    cp = (uint32_t(b0 & 0x1F) << 6) | (p[1] & 0x3F);
    return 2;
  }
  if (b0 >= 0xE0 && b0 <= 0xEF) {
    if (avail < 3 || (p[1] & 0xC0) != 0x80 || (p[2] & 0xC0) != 0x80) return 0;
    if (b0 == 0xE0 && p[1] < 0xA0) return 0;  // overlong
    if (b0 == 0xED && p[1] >= 0xA0) return 0;  // surrogate
    cp = (uint32_t(b0 & 0x0F) << 12) | (uint32_t(p[1] & 0x3F) << 6) | (p[2] & 0x3F);
    return 3;
  }
  if (b0 >= 0xF0 && b0 <= 0xF4) {
    if (avail < 4 || (p[1] & 0xC0) != 0x80 || (p[2] & 0xC0) != 0x80 || (p[3] & 0xC0) != 0x80) return 0;
    if (b0 == 0xF0 && p[1] < 0x90) return 0;  // overlong
    if (b0 == 0xF4 && p[1] >= 0x90) return 0;  // above U+10FFFF
    cp = (uint32_t(b0 & 0x07) << 18) | (uint32_t(p[1] & 0x3F) << 12) | (uint32_t(p[2] & 0x3F) << 6) | (p[3] & 0x3F);
    return 4;
  }
  return 0;
}

// The length of the longest prefix of the ill-formed sequence at p that
// could begin a well-formed character (at least 1): the number of bytes one
// U+FFFD replaces when text is decoded lossily.
int utf8_invalid_prefix_length(const unsigned char* p, const unsigned char* end);

// Appends the UTF-8 bytes of a scalar value to `out` (a char buffer of at
// least four bytes); returns their count.
inline int encode_utf8(uint32_t cp, char* out) {
  if (cp < 0x80) {
    out[0] = char(cp);
    return 1;
  }
  if (cp < 0x800) {
    out[0] = char(0xC0 | (cp >> 6));
    out[1] = char(0x80 | (cp & 0x3F));
    return 2;
  }
  if (cp < 0x10000) {
    out[0] = char(0xE0 | (cp >> 12));
    out[1] = char(0x80 | ((cp >> 6) & 0x3F));
    out[2] = char(0x80 | (cp & 0x3F));
    return 3;
  }
  out[0] = char(0xF0 | (cp >> 18));
  out[1] = char(0x80 | ((cp >> 12) & 0x3F));
  out[2] = char(0x80 | ((cp >> 6) & 0x3F));
  out[3] = char(0x80 | (cp & 0x3F));
  return 4;
}

}  // namespace korvel
