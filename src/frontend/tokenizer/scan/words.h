// Words: identifiers and keywords, with the SSE2 fast path for short words.
#pragma once

#include <array>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "frontend/tokenizer/scan/step.h"
#include "syntax/fault.h"
#include "syntax/unicode/unicode.h"
#include "syntax/vocab/keyword_lookup.h"

namespace korvel::scan_detail {

// Letters that begin a word in every dialect whatever follows them: every
// ASCII letter but those that can prefix a string (E, B, X, N, U). No record
// opens a quoted identifier with a letter (checked with the records).
constexpr std::array<bool, 256> make_plain_word_start() {
  std::array<bool, 256> t{};
  for (int c = 'a'; c <= 'z'; ++c) t[c] = t[c - 32] = true;
  for (char c : {'e', 'b', 'x', 'n', 'u'}) t[u8(c)] = t[u8(c - 32)] = false;
  return t;
}
constexpr std::array<bool, 256> PLAIN_WORD_START = make_plain_word_start();

// The letters left out above: E, B, X, N and U begin a word unless the next
// byte is a quote or '&' (as in E'..', U&'..'), whatever the dialect.
constexpr std::array<bool, 256> make_word_start_unless_quoted() {
  std::array<bool, 256> t{};
  for (char c : {'e', 'b', 'x', 'n', 'u'}) t[u8(c)] = t[u8(c - 32)] = true;
  return t;
}
constexpr std::array<bool, 256> WORD_START_UNLESS_QUOTED = make_word_start_unless_quoted();

// A word the fast path has measured: its length and its keyword key (the
// folded bytes as keyword_table::lookup builds them).
struct ShortWord {
  uint64_t a;
  uint64_t b;
  uint32_t n;
};

// The fast path for the commonest word: fewer than sixteen bytes of
// [A-Za-z0-9_] at `at`, where at least sixteen bytes are readable. Every
// record gives exactly these ASCII bytes BC_IDENT_CONTINUE; a run that stops
// at '$', at a non-ASCII byte or only after sixteen bytes is left to the
// general path (false). The bytes classified are also the keyword key.
inline bool measure_short_word(const u8* src, uint32_t at, const uint8_t* cls, ShortWord& w) {
#if defined(__SSE2__)
  const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + at));
  // Adding 0x80 - lo moves the bytes [lo, lo + k) to the k smallest signed
  // values, so one signed comparison tests the range.
  const __m128i lower = _mm_or_si128(v, _mm_set1_epi8(0x20));
  const __m128i letter = _mm_cmplt_epi8(_mm_add_epi8(lower, _mm_set1_epi8(char(0x80 - 'a'))), _mm_set1_epi8(-128 + 26));
  const __m128i digit = _mm_cmplt_epi8(_mm_add_epi8(v, _mm_set1_epi8(char(0x80 - '0'))), _mm_set1_epi8(-128 + 10));
  const __m128i underscore = _mm_cmpeq_epi8(v, _mm_set1_epi8('_'));
  const unsigned in_word = unsigned(_mm_movemask_epi8(_mm_or_si128(_mm_or_si128(letter, digit), underscore)));
  const unsigned n = unsigned(__builtin_ctz(~in_word));  // 0..16
  const u8 stop = src[at + (n & 15)];
  if (n - 1 >= 15 || stop >= 0x80 || stop == '$' || (cls[stop] & BC_IDENT_CONTINUE)) return false;
  const __m128i upper = _mm_cmplt_epi8(_mm_add_epi8(v, _mm_set1_epi8(char(0x80 - 'A'))), _mm_set1_epi8(-128 + 26));
  const __m128i index = _mm_setr_epi8(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
  const __m128i inside = _mm_cmpgt_epi8(_mm_set1_epi8(char(n)), index);
  const __m128i key = _mm_and_si128(_mm_or_si128(v, _mm_and_si128(upper, _mm_set1_epi8(0x20))), inside);
  w.a = uint64_t(_mm_cvtsi128_si64(key));
  w.b = uint64_t(_mm_cvtsi128_si64(_mm_unpackhi_epi64(key, key)));
  w.n = n;
  return true;
#else
  (void)src, (void)at, (void)cls, (void)w;
  return false;
#endif
}

// The kind (Word or Keyword) and keyword id of a measured word, returned
// as the token's first four bytes: kind, detail 0, keyword.
inline uint32_t short_word_head(const ShortWord& w) {
  bool hit;
  const KeywordId id = keyword_table::lookup_folded(w.a, w.b, 0, w.n, hit);
  // Arithmetic rather than a choice, which GCC would turn into a branch
  // that waits for the table reads and is mispredicted.
  static_assert(uint8_t(TokenKind::Word) == 0 && uint8_t(TokenKind::Keyword) == 1);
  const uint32_t hit_mask = -uint32_t(hit);
  return uint32_t(hit) | ((uint32_t(id) << 16) & hit_mask);
}

inline Token short_word_token(const ShortWord& w, uint32_t at) {
  const uint32_t head = short_word_head(w);
  return make_token(TokenKind(uint8_t(head)), at, at + w.n, 0, KeywordId(head >> 16));
}

inline bool Step::ident_starts_at(uint32_t off) const {
  if (off >= len_) return false;
  u8 b = src_[off];
  if (b < 0x80) return (cls_[b] & BC_IDENT_START) != 0;
  uint32_t cp;
  if (decode_utf8(src_ + off, src_ + len_, cp) == 0) return false;
  return cp >= 0xAA && is_alphabetic(cp);
}

inline void Step::scan_identifier_tail() {
  for (;;) {
    while (p < len_) {
      u8 b = src_[p];
      if (b >= 0x80 || !(cls_[b] & BC_IDENT_CONTINUE)) break;
      ++p;
    }
    if (p >= len_) return;
    u8 b = src_[p];
    if (b < 0x80) {
      if (b == '$' && s_.dollar_in_identifiers) {
        ++p;
        continue;
      }
      return;
    }
    uint32_t cp;
    int n = decode_utf8(src_ + p, src_ + len_, cp);
    if (n == 0) return;
    if ((cp >= 0xAA && is_alphabetic(cp)) || (cp >= 0xB2 && is_numeric_char(cp))) {
      p += uint32_t(n);
      continue;
    }
    return;
  }
}

inline Token Step::scan_word() {
  ShortWord w;
  if (len_ - p >= 16 && measure_short_word(src_, p, cls_, w)) {
    Token t = short_word_token(w, p);
    p += w.n;
    return t;
  }
  return scan_word_general();
}

inline Token Step::scan_word_general() {
  uint32_t start = p;
  if (p >= len_) internal_fault("dispatch routes only identifier-start characters to scan_word");
  u8 b = src_[p];
  if (b < 0x80) {
    ++p;
  } else {
    uint32_t cp;
    int n = decode_utf8(src_ + p, src_ + len_, cp);
    if (n == 0) internal_fault("dispatch routes only identifier-start characters to scan_word");
    p += uint32_t(n);
  }
  scan_identifier_tail();
  KeywordId id = keyword_table::lookup(src_ + start, p - start, len_ - start);
  // Chosen without a branch: whether a word is a keyword follows no pattern.
  bool keyword = id != NO_KEYWORD;
  return make_token(keyword ? TokenKind::Keyword : TokenKind::Word, start, p, 0, keyword ? id : KeywordId(0));
}

}  // namespace korvel::scan_detail
