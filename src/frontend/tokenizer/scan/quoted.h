// The fast scan of quoted text the driver's loop does itself: the end of
// a plain quoted run, found sixty-four and sixteen bytes at a time.
#pragma once

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "frontend/tokenizer/scan/step.h"

namespace korvel::scan_detail {

// The end of quoted text whose body starts at j (just past the opening
// quote), with a doubled closing byte standing for itself and, when
// `backslash`, a backslash taking the next byte; 0 when the text holds a
// NUL byte or is not closed.
inline uint32_t Step::fast_quoted_end(uint32_t j, u8 close, bool backslash) const {
  for (;;) {
    j = next_quote_stop(j, close, backslash);
    if (j >= len_) return 0;
    const u8 c = src_[j];
    if (backslash && c == '\\') {
      // The next byte is taken as it is, unless it is NUL.
      if (j + 1 >= len_ || src_[j + 1] == 0) return 0;
      j += 2;
      continue;
    }
    if (c == 0) return 0;
    if (j + 1 < len_ && src_[j + 1] == close) {
      j += 2;
      continue;
    }
    return j + 1;
  }
}

// The first byte from j on that is `close`, NUL or (when `backslash`) a
// backslash; len_ when there is none.
inline uint32_t Step::next_quote_stop(uint32_t j, u8 close, bool backslash) const {
#if defined(__SSE2__)
  const __m128i want_close = _mm_set1_epi8(char(close));
  const __m128i want_escape = _mm_set1_epi8(backslash ? '\\' : 0);
  const auto hits = [&](uint32_t at) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src_ + at));
    return _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, want_close), _mm_cmpeq_epi8(v, want_escape)),
                        _mm_cmpeq_epi8(v, _mm_setzero_si128()));
  };
  // Sixteen bytes a step through the first sixty-four (most quoted text
  // ends in them), a longer run then sixty-four a step, the block that
  // holds its stop looked through sixteen at a time again.
  const uint32_t wide_from = j + 64;
  while (j < len_ && len_ - j >= 16) {
    if (const unsigned m = unsigned(_mm_movemask_epi8(hits(j))); m != 0) return j + unsigned(__builtin_ctz(m));
    j += 16;
    if (j == wide_from) break;
  }
  while (j < len_ && len_ - j >= 64) {
    const __m128i any = _mm_or_si128(_mm_or_si128(hits(j), hits(j + 16)), _mm_or_si128(hits(j + 32), hits(j + 48)));
    if (_mm_movemask_epi8(any) != 0) break;
    j += 64;
  }
  while (j < len_ && len_ - j >= 16) {
    const unsigned m = unsigned(_mm_movemask_epi8(hits(j)));
    if (m != 0) return j + unsigned(__builtin_ctz(m));
    j += 16;
  }
#endif
  while (j < len_) {
    const u8 c = src_[j];
    if (c == close || c == 0 || (backslash && c == '\\')) return j;
    ++j;
  }
  return len_;
}

}  // namespace korvel::scan_detail
