#include "frontend/bindings/utf8_decode.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#define KORVEL_WIDEN_AVX2 1
#include <immintrin.h>
#endif

#include "syntax/cpu_features.h"

namespace korvel::py {
namespace {

#if defined(KORVEL_WIDEN_AVX2)
const bool HAVE_AVX2 = machine_has_avx2();
#endif

// Decodes the character of UTF-8 at s (n bytes left) into cp; returns its
// length in bytes, or 0 where it is not well-formed (an overlong form, a
// surrogate, a code point past U+10FFFF, a sequence cut short).
[[gnu::always_inline]] inline size_t decode_one(const unsigned char* s, size_t n, uint32_t& cp) {
  const unsigned char b = s[0];
  size_t extra;
  if (b < 0x80) {
    cp = b;
    return 1;
  } else if (b >= 0xC2 && b <= 0xDF) {
    cp = b & 0x1F;
    extra = 1;
  } else if (b >= 0xE0 && b <= 0xEF) {
    cp = b & 0x0F;
    extra = 2;
  } else if (b >= 0xF0 && b <= 0xF4) {
    cp = b & 0x07;
    extra = 3;
  } else {
    return 0;
  }
  if (n <= extra) return 0;
  for (size_t k = 1; k <= extra; ++k) {
    const unsigned char c = s[k];
    if ((c & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (c & 0x3F);
  }
  if ((extra == 2 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))) || (extra == 3 && (cp < 0x10000 || cp > 0x10FFFF)))
    return 0;
  return extra + 1;
}

#if defined(__SSE2__)
// Sixteen ASCII bytes as code units of type Unit at out.
template <class Unit>
[[gnu::always_inline]] inline void widen_16(__m128i v, const unsigned char* s, Unit* out) {
  if constexpr (sizeof(Unit) == 1) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), v);
  } else if constexpr (sizeof(Unit) == 2) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i lo = _mm_unpacklo_epi8(v, zero), hi = _mm_unpackhi_epi8(v, zero);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), lo);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 8), hi);
  } else {
    (void)v;
    unsigned char bytes[16];
    std::memcpy(bytes, s, 16);  // (read before any unit is stored over them)
    for (size_t j = 0; j < 16; ++j) out[j] = bytes[j];
  }
}
#endif

#if defined(__SSE2__)
// Whether the 48 bytes at s are all ASCII (one test for three loads). The
// loops below test 16 bytes first and, where they are ASCII, the 48 after
// them: most of a document is ASCII in long runs, stepped over 64 bytes at
// a time, while text with a character wider than ASCII every few dozen
// bytes fails the first test alone, as it would with 16-byte steps only.
// Where the 48 bytes were not all ASCII, the next WIDE_PAUSE bytes take
// 16-byte steps alone: text whose ASCII runs are shorter than 64 bytes
// would fail that test at every run.
constexpr size_t WIDE_PAUSE = 256;
[[gnu::always_inline]] inline bool ascii_48(const unsigned char* s) {
  const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s));
  const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + 16));
  const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + 32));
  return _mm_movemask_epi8(_mm_or_si128(_mm_or_si128(a, b), c)) == 0;
}

// Sixty-four ASCII bytes at s as code units at out: all read before any is
// stored, since out may lie over s.
template <class Unit>
[[gnu::always_inline]] inline void widen_64(const unsigned char* s, Unit* out) {
  if constexpr (sizeof(Unit) == 4) {
    unsigned char bytes[64];
    std::memcpy(bytes, s, 64);
    for (size_t j = 0; j < 64; ++j) out[j] = bytes[j];
  } else {
    __m128i v[4];
    for (size_t k = 0; k < 4; ++k) v[k] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + 16 * k));
    for (size_t k = 0; k < 4; ++k) widen_16(v[k], s + 16 * k, out + 16 * k);
  }
}
#endif

// Decodes n bytes of UTF-8 into `out`, which holds `length` code units of
// type Unit; false on any text that is not well-formed UTF-8 of that many
// code points, each fitting Unit (the caller decodes such text the
// interpreter's way, which raises its error).
#if defined(KORVEL_WIDEN_AVX2)
// The same as the loop of widen_64 below, with AVX2: sixty-four bytes a
// step, all read before the step's units are stored; returns the bytes done.
[[gnu::target("avx2")]] [[gnu::noinline]] size_t widen_ascii_avx2(const unsigned char* s, size_t n, uint16_t* out) {
  size_t i = 0;
  for (; i + 64 <= n; i += 64) {
    __m256i v[4];
    for (size_t k = 0; k < 4; ++k)
      v[k] = _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i + 16 * k)));
    for (size_t k = 0; k < 4; ++k) _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i + 16 * k), v[k]);
  }
  return i;
}
#endif

// n ASCII bytes at s as code units at out, front to back: out lies at or
// before s, or as far past it as the decoding's shift allows (each unit is
// stored only after the bytes it may cover were read).
template <class Unit>
void widen_ascii(const unsigned char* s, size_t n, Unit* out) {
  if constexpr (sizeof(Unit) == 1) {
    if (reinterpret_cast<const unsigned char*>(out) != s) std::memmove(out, s, n);
  } else {
    size_t i = 0;
#if defined(KORVEL_WIDEN_AVX2)
    // (a short statement's document is mostly such a run: its units are
    // most of the str's making)
    if constexpr (sizeof(Unit) == 2) {
      if (n >= 64 && HAVE_AVX2) i = widen_ascii_avx2(s, n, out);
    }
#endif
#if defined(__SSE2__)
    for (; i + 64 <= n; i += 64) widen_64(s + i, out + i);
    for (; i + 16 <= n; i += 16)
      widen_16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i)), s + i, out + i);
#endif
    for (; i < n; ++i) out[i] = s[i];
  }
}

// The same back to front, where no unit starts before its byte.
template <class Unit>
void widen_ascii_backward(const unsigned char* s, size_t n, Unit* out) {
  size_t i = n;
#if defined(__SSE2__)
  for (; i >= 64; i -= 64) widen_64(s + i - 64, out + i - 64);
#endif
  for (; i > 0; --i) out[i - 1] = s[i - 1];
}

template <class Unit>
bool decode_utf8(const unsigned char* s, size_t n, Unit* out, size_t length, size_t ascii_from) {
  size_t i = 0, o = 0, try_64_from = 0;
  // Whether the units lie apart from the text: a block's units may then be
  // stored whole ahead of those that are known.
  const auto* units = reinterpret_cast<const unsigned char*>(out);
  const bool apart = units + length * sizeof(Unit) <= s || units >= s + n;
  // (the ASCII tail from ascii_from is widened whole after the loop)
  const size_t decoded_to = std::min(n, ascii_from);
  while (i < decoded_to) {
#if defined(__SSE2__)
    if (i + 16 <= n && o + 16 <= length) {
      const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
      if (_mm_movemask_epi8(v) == 0) {
        // (the pause asked alone first: text wider than ASCII every few dozen
        // bytes steps 16 bytes on at one test)
        if (i >= try_64_from) [[likely]] {
          if (i + 64 <= n && o + 64 <= length) {
            if (ascii_48(s + i + 16)) {
              // (in place, with nothing decoded shorter yet, the bytes are where they go)
              if (sizeof(Unit) != 1 || reinterpret_cast<const unsigned char*>(out + o) != s + i)
                widen_64(s + i, out + o);
              i += 64;
              o += 64;
              continue;
            }
            try_64_from = i + WIDE_PAUSE;
          }
        }
        widen_16(v, s + i, out + o);
        i += 16;
        o += 16;
        continue;
      }
      // the ASCII bytes before the first that is not, a unit each, in
      // order (a name's character between ASCII text: one look at them)
      const size_t plain = static_cast<size_t>(__builtin_ctz(unsigned(_mm_movemask_epi8(v))));
      if (plain != 0) {  // (o + 16 <= length: they fit)
        if (apart) widen_16(v, s + i, out + o);  // (the units past them stored again below)
        else for (size_t j = 0; j < plain; ++j) out[o + j] = s[i + j];
        i += plain;
        o += plain;
      }
    }
#endif
    uint32_t cp;
    const size_t len = decode_one(s + i, n - i, cp);
    if (len == 0 || o >= length || cp > Unit(~Unit{0})) return false;
    out[o++] = static_cast<Unit>(cp);
    i += len;
  }
  if (i < n) {
    if (n - i != length - o) return false;
    widen_ascii(s + i, n - i, out + o);
    return true;
  }
  return o == length;
}

// The same, back to front: the last code unit first. Where `out` overlaps
// s, every character's unit must start at or past the character's first
// byte (wide_layout tells), so that no unit is stored over a byte not yet
// read.
template <class Unit>
bool decode_utf8_backward(const unsigned char* s, size_t n, Unit* out, size_t length, size_t ascii_from) {
  size_t i = n, o = length, try_64_below = SIZE_MAX;
  if (ascii_from < n) {
    const size_t tail = n - ascii_from;
    if (tail > length) return false;
    widen_ascii_backward(s + ascii_from, tail, out + length - tail);
    i = ascii_from;
    o = length - tail;
  }
  while (i > 0) {
#if defined(__SSE2__)
    if (i >= 16 && o >= 16) {
      const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i - 16));
      if (_mm_movemask_epi8(v) == 0) {
        if (i <= try_64_below) [[likely]] {
          if (i >= 64 && o >= 64) {
            if (ascii_48(s + i - 64)) {
              widen_64(s + i - 64, out + o - 64);
              i -= 64;
              o -= 64;
              continue;
            }
            try_64_below = i > WIDE_PAUSE ? i - WIDE_PAUSE : 0;
          }
        }
        widen_16(v, s + i - 16, out + o - 16);
        i -= 16;
        o -= 16;
        continue;
      }
    }
#endif
    // the character ending at i starts at most three bytes before its last
    size_t start = i - 1;
    while (start > 0 && i - start < 4 && (s[start] & 0xC0) == 0x80) --start;
    uint32_t cp = 0;
    if (decode_one(s + start, i - start, cp) != i - start || o == 0 || cp > Unit(~Unit{0})) return false;
    out[--o] = static_cast<Unit>(cp);
    i = start;
  }
  return o == 0;
}

#if defined(__SSE2__)
// The signed bytes' least and greatest of a vector.
[[gnu::always_inline]] inline int least_byte(__m128i x) {
  x = _mm_xor_si128(x, _mm_set1_epi8(char(0x80)));  // (signed order as unsigned)
  x = _mm_min_epu8(x, _mm_srli_si128(x, 8));
  x = _mm_min_epu8(x, _mm_srli_si128(x, 4));
  x = _mm_min_epu8(x, _mm_srli_si128(x, 2));
  x = _mm_min_epu8(x, _mm_srli_si128(x, 1));
  return (_mm_cvtsi128_si32(x) & 0xFF) - 0x80;
}
[[gnu::always_inline]] inline int greatest_byte(__m128i x) {
  x = _mm_xor_si128(x, _mm_set1_epi8(char(0x80)));
  x = _mm_max_epu8(x, _mm_srli_si128(x, 8));
  x = _mm_max_epu8(x, _mm_srli_si128(x, 4));
  x = _mm_max_epu8(x, _mm_srli_si128(x, 2));
  x = _mm_max_epu8(x, _mm_srli_si128(x, 1));
  return (_mm_cvtsi128_si32(x) & 0xFF) - 0x80;
}

// What wide_layout counts of the 16-byte blocks that hold a byte past
// ASCII, sixteen bytes a step: the continuation bytes and the greatest byte
// (a lead byte, where it is one), summed up once at the end.
struct WideBlocks {
  explicit WideBlocks(unsigned width) : lead_step(_mm_set1_epi8(static_cast<char>(width - 1))) {}
  __m128i lead_step;                       // what a lead byte adds to `ahead`: its unit's bytes but one
  __m128i counted = _mm_setzero_si128();   // continuation bytes, two sums of 64 bits
  __m128i greatest = _mm_setzero_si128();  // the greatest byte, lane by lane
  size_t continuations() const {
    return static_cast<size_t>(_mm_cvtsi128_si64(counted)) +
           static_cast<size_t>(_mm_cvtsi128_si64(_mm_unpackhi_epi64(counted, counted)));
  }
  unsigned widest() const {
    __m128i x = _mm_max_epu8(greatest, _mm_srli_si128(greatest, 8));
    x = _mm_max_epu8(x, _mm_srli_si128(x, 4));
    x = _mm_max_epu8(x, _mm_srli_si128(x, 2));
    x = _mm_max_epu8(x, _mm_srli_si128(x, 1));
    return static_cast<unsigned>(_mm_cvtsi128_si32(x) & 0xFF);
  }
};

// wide_layout's steps for the sixteen bytes of v, as its byte loop takes
// them one by one: each byte adds its step to `ahead` (a lead byte its
// unit's bytes but one, a continuation byte -1), `least` is the least
// `ahead` before a lead byte, `most` the greatest after any byte. The steps'
// running sums within the block (at most 48 either way) are bytes.
[[gnu::always_inline]] inline void wide_block(__m128i v, WideBlocks& blocks, ptrdiff_t& ahead, ptrdiff_t& least,
                                              ptrdiff_t& most) {
  const __m128i continuation = _mm_cmplt_epi8(v, _mm_set1_epi8(char(0xC0)));  // 0x80..0xBF
  blocks.greatest = _mm_max_epu8(blocks.greatest, v);
  blocks.counted = _mm_add_epi64(
      blocks.counted, _mm_sad_epu8(_mm_and_si128(continuation, _mm_set1_epi8(1)), _mm_setzero_si128()));
  const __m128i step = _mm_or_si128(continuation, _mm_andnot_si128(continuation, blocks.lead_step));
  __m128i after = _mm_add_epi8(step, _mm_slli_si128(step, 1));
  after = _mm_add_epi8(after, _mm_slli_si128(after, 2));
  after = _mm_add_epi8(after, _mm_slli_si128(after, 4));
  after = _mm_add_epi8(after, _mm_slli_si128(after, 8));
  if (_mm_movemask_epi8(continuation) != 0xFFFF) {
    // (the sums before each lead byte; a continuation byte's lane out of the way)
    const __m128i before = _mm_or_si128(_mm_andnot_si128(continuation, _mm_sub_epi8(after, step)),
                                        _mm_and_si128(continuation, _mm_set1_epi8(0x7F)));
    least = std::min(least, ahead + least_byte(before));
  }
  most = std::max(most, ahead + greatest_byte(after));
  ahead += static_cast<int8_t>(_mm_extract_epi16(after, 7) >> 8);
}
#endif

}  // namespace

Utf8Shape utf8_shape(const unsigned char* s, size_t n) {
  Utf8Shape shape;
  unsigned char widest_lead = 0;
  size_t continuations = 0;
  size_t i = 0;
#if defined(__SSE2__)
  size_t try_64_from = 0;
  // Of the blocks that are not ASCII: the greatest byte in each lane (a
  // byte from 0xC0 on is a lead, and the greatest is the widest), and the
  // continuation bytes' count in each half, summed once at the end.
  __m128i greatest = _mm_setzero_si128(), counts = _mm_setzero_si128();
  for (; i + 16 <= n; i += 16) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
    if (_mm_movemask_epi8(v) == 0) {
      if (i >= try_64_from && i + 64 <= n) {
        if (ascii_48(s + i + 16)) i += 48;
        else try_64_from = i + WIDE_PAUSE;
      }
      continue;
    }
    greatest = _mm_max_epu8(greatest, v);
    // (0x80 to 0xBF, signed, are the bytes below 0xC0)
    const __m128i continuation = _mm_cmplt_epi8(v, _mm_set1_epi8(char(0xC0)));
    counts = _mm_add_epi64(counts, _mm_sad_epu8(_mm_and_si128(continuation, _mm_set1_epi8(1)), _mm_setzero_si128()));
  }
  continuations = static_cast<size_t>(_mm_cvtsi128_si64(counts)) +
                  static_cast<size_t>(_mm_cvtsi128_si64(_mm_unpackhi_epi64(counts, counts)));
  greatest = _mm_max_epu8(greatest, _mm_srli_si128(greatest, 8));
  greatest = _mm_max_epu8(greatest, _mm_srli_si128(greatest, 4));
  greatest = _mm_max_epu8(greatest, _mm_srli_si128(greatest, 2));
  greatest = _mm_max_epu8(greatest, _mm_srli_si128(greatest, 1));
  if (const auto b = static_cast<unsigned char>(_mm_cvtsi128_si32(greatest) & 0xFF); b >= 0xC0) widest_lead = b;
#endif
  for (; i < n; ++i) {
    const unsigned char b = s[i];
    continuations += (b & 0xC0) == 0x80;
    if (b >= 0xC0 && b > widest_lead) widest_lead = b;
  }
  shape.length = n - continuations;
  shape.ascii = continuations == 0 && widest_lead == 0;
  shape.width = widest_lead >= 0xF0 ? 4 : widest_lead >= 0xC4 ? 2 : 1;
  return shape;
}

WideLayout wide_layout(const unsigned char* s, size_t n, unsigned width, size_t ascii_from) {
  WideLayout out;
  // The ASCII tail: one unit a byte, each unit `width` bytes where the
  // byte was one.
  const size_t tail = ascii_from < n ? n - ascii_from : 0;
  n -= tail;
  if (width == 1) {  // (one byte a unit: decoded front to back where it lies)
    out.shape = utf8_shape(s, n);
    out.shape.length += tail;
    return out;
  }
  unsigned char widest_lead = 0;
  size_t continuations = 0;
  ptrdiff_t ahead = 0, most = 0, least = 0;  // units' bytes minus UTF-8 bytes so far
  const ptrdiff_t w = static_cast<ptrdiff_t>(width);
  auto byte = [&](unsigned char b) {
    const bool lead = (b & 0xC0) != 0x80;
    if (lead) least = std::min(least, ahead);
    continuations += !lead;
    if (b >= 0xC0 && b > widest_lead) widest_lead = b;
    ahead += (lead ? w : 0) - 1;
    most = std::max(most, ahead);
  };
  size_t i = 0;
#if defined(__SSE2__)
  size_t try_64_from = 0;
  WideBlocks blocks(width);
  for (; i + 16 <= n; i += 16) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
    if (_mm_movemask_epi8(v) == 0) {
      // sixteen or sixty-four characters: the least before the first, the
      // most after the last
      size_t run = 16;
      if (i >= try_64_from && i + 64 <= n) {
        if (ascii_48(s + i + 16)) run = 64;
        else try_64_from = i + WIDE_PAUSE;
      }
      least = std::min(least, ahead);
      ahead += static_cast<ptrdiff_t>(run) * (w - 1);
      most = std::max(most, ahead);
      i += run - 16;
      continue;
    }
    wide_block(v, blocks, ahead, least, most);
  }
  continuations += blocks.continuations();
  const unsigned block_widest = blocks.widest();
  if (block_widest >= 0xC0 && block_widest > widest_lead) widest_lead = static_cast<unsigned char>(block_widest);
#endif
  for (; i < n; ++i) byte(s[i]);
  if (tail != 0) {
    // its characters: the least before the first, the most after the last
    least = std::min(least, ahead);
    ahead += static_cast<ptrdiff_t>(tail) * (w - 1);
    most = std::max(most, ahead);
  }
  n += tail;
  out.shape.length = n - continuations;
  out.shape.ascii = continuations == 0 && widest_lead == 0;
  out.shape.width = widest_lead >= 0xF0 ? 4 : widest_lead >= 0xC4 ? 2 : 1;
  out.shift = width == 1 ? 0 : static_cast<size_t>(most);
  out.backward = width > 1 && least >= 0;
  return out;
}

bool decode_utf8_into(const unsigned char* s, size_t n, char* out, size_t length, unsigned width,
                      bool backward, size_t ascii_from) {
  switch (width) {
    case 1: return decode_utf8(s, n, reinterpret_cast<uint8_t*>(out), length, ascii_from);
    case 2:
      return backward ? decode_utf8_backward(s, n, reinterpret_cast<uint16_t*>(out), length, ascii_from)
                      : decode_utf8(s, n, reinterpret_cast<uint16_t*>(out), length, ascii_from);
    default:
      return backward ? decode_utf8_backward(s, n, reinterpret_cast<uint32_t*>(out), length, ascii_from)
                      : decode_utf8(s, n, reinterpret_cast<uint32_t*>(out), length, ascii_from);
  }
}

}  // namespace korvel::py
