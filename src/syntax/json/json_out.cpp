// JsonOut: its take and string escaping.
#include "syntax/cpu_features.h"
#include "syntax/json/writer.h"
#include "syntax/vocab/json_plain.h"

#include <cstdint>
#include <cstring>

#if defined(__x86_64__) && defined(__GNUC__)
#define KORVEL_JSON_AVX2 1
#include <immintrin.h>
#endif

namespace korvel {

JsonOut::JsonOut(size_t reserve, OutputStorage* storage) : OutputText(reserve, storage) {
  const auto here = reinterpret_cast<uintptr_t>(__builtin_frame_address(0));
  stack_left_ = here > guard_.limit() ? here - guard_.limit() : 0;
  const size_t shallow = stack_left_ < DEEP_WRITE ? stack_left_ : DEEP_WRITE;
  shallow_limit_ = here - shallow;
}

std::string JsonOut::take() {
  last_span = LastSpan{};
  return OutputText::take(!non_ascii_, non_ascii_end_);
}

namespace {

#if defined(KORVEL_JSON_AVX2)
// Whether the machine has AVX2, for the long runs' copy below.
const bool HAVE_AVX2 = machine_has_avx2();

// Every byte of v that is not copied as it is set to 0xFF, the others to 0
// (compared as signed, the bytes below 0x20 and those from 0x80 on are the
// ones below 0x20).
[[gnu::target("avx2")]] [[gnu::always_inline]] inline __m256i json_special_lanes_avx2(__m256i v) {
  return _mm256_or_si256(_mm256_cmpgt_epi8(_mm256_set1_epi8(0x20), v),
                         _mm256_or_si256(_mm256_cmpeq_epi8(v, _mm256_set1_epi8('"')),
                                         _mm256_cmpeq_epi8(v, _mm256_set1_epi8('\\'))));
}

// The length of the plain run at the start of the n bytes at p, copied to
// dst, sixty-four bytes a step: stops at the first byte that needs escaping
// or with fewer than sixty-four bytes left (and may store up to sixty-four
// bytes past the run, within the n). Taken for long runs only, where the
// call pays for itself.
[[gnu::target("avx2")]] [[gnu::noinline]] size_t copy_plain_avx2(const unsigned char* p, size_t n, char* dst) {
  size_t i = 0;
  for (; n - i >= 64; i += 64) {
    const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + i));
    const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + i + 32));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i), a);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i + 32), b);
    const __m256i flag_a = json_special_lanes_avx2(a);
    const __m256i flag_b = json_special_lanes_avx2(b);
    const __m256i any = _mm256_or_si256(flag_a, flag_b);
    if (__builtin_expect(!_mm256_testz_si256(any, any), 0)) {
      const uint64_t flags = uint64_t(uint32_t(_mm256_movemask_epi8(flag_a))) |
                             uint64_t(uint32_t(_mm256_movemask_epi8(flag_b))) << 32;
      return i + static_cast<size_t>(__builtin_ctzll(flags));
    }
  }
  return i;
}
#endif

// Copies the run of plain bytes at p to dst, up to the first byte that needs
// escaping or to end, and advances both past it; the bytes past the run may
// be stored too, so dst needs room for all of [p, end). Eight bytes first
// (the runs between the characters of text that is not ASCII are mostly
// shorter), then thirty-two, and only past those sixty-four at a time with
// AVX2 where 256 or more are left (a text of short lines, each line break
// escaped, ends most runs within the first forty bytes, and the wide copy's
// call would cost each of them more than it saves), then thirty-two,
// sixteen and eight: each block stored first, then kept up to its first
// byte that needs a closer look.
[[gnu::always_inline]] inline void copy_plain_run(const unsigned char*& p, const unsigned char* end, char*& dst) {
  const auto advance = [&p, &dst](size_t n) {
    p += n;
    dst += n;
  };
  // Whether the eight bytes at p are plain: p and dst past them if so, else
  // past those before the first one that is not.
  const auto plain_word = [&p, &dst, &advance]() {
    uint64_t w;
    std::memcpy(&w, p, 8);
    std::memcpy(dst, &w, 8);
    const uint64_t special = json_special_bytes(w);
    advance(special == 0 ? 8 : static_cast<size_t>(__builtin_ctzll(special)) / 8);
    return special == 0;
  };
  if (end - p >= 8 && !plain_word()) return;
#if defined(__SSE2__)
  // Whether the thirty-two bytes at p are plain: p and dst past them if so,
  // else past those before the first one that is not.
  const auto plain_pair = [&p, &dst, &advance]() {
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst), a);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + 16), b);
    const __m128i flag_a = json_special_lanes(a);
    const __m128i flag_b = json_special_lanes(b);
    // (the block that ends the run out of the loop's straight line)
    if (__builtin_expect(_mm_movemask_epi8(_mm_or_si128(flag_a, flag_b)) != 0, 0)) {
      advance(static_cast<size_t>(
          __builtin_ctz(unsigned(_mm_movemask_epi8(flag_a)) | unsigned(_mm_movemask_epi8(flag_b)) << 16)));
      return false;
    }
    advance(32);
    return true;
  };
  if (end - p >= 32 && !plain_pair()) return;
#endif
#if defined(KORVEL_JSON_AVX2)
  if (end - p >= 256 && HAVE_AVX2) {
    advance(copy_plain_avx2(p, static_cast<size_t>(end - p), dst));
    // (with sixty-four bytes or more left it stopped at a byte that needs
    // escaping; with fewer, the blocks below look at the rest)
    if (end - p >= 64) return;
  }
#endif
#if defined(__SSE2__)
  while (end - p >= 32) {
    if (!plain_pair()) return;
  }
  if (end - p >= 16) {
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst), a);
    if (const auto flags = unsigned(_mm_movemask_epi8(json_special_lanes(a))); flags != 0) {
      advance(static_cast<size_t>(__builtin_ctz(flags)));
      return;
    }
    advance(16);
  }
#endif
  while (end - p >= 8) {
    if (!plain_word()) return;
  }
  while (p < end && json_is_plain_byte(*p)) *dst++ = static_cast<char>(*p++);
}

}  // namespace

// (aligned: where its plain-byte loop fell against the instruction fetch's
// blocks moved a long string's time by a tenth as other code grew or
// shrank; of the alignments measured, 32 bytes was the quickest for short
// strings and long ones)
[[gnu::aligned(32)]] void JsonOut::string(std::string_view s) {
  const auto* p = reinterpret_cast<const unsigned char*>(s.data());
  const auto* end = p + s.size();
  // Plain bytes are copied one for one, so room for the rest of the text and
  // the closing quote suffices until the next byte that needs escaping.
  ensure(s.size() + 2);
  char* dst = cur_;
  *dst++ = '"';
  for (;;) {
    copy_plain_run(p, end, dst);
    if (p == end) break;
    cur_ = dst;
    ensure(JSON_ESCAPE_UNIT_MAX + static_cast<size_t>(end - p) + 1);
    dst = cur_;
    const bool high = *p >= 0x80;
    // (through copies: p and dst themselves, their address taken, would be
    // kept in memory across the plain-byte loops)
    const unsigned char* at = p;
    char* to = dst;
    json_escape_unit(at, end, to);
    p = at;
    dst = to;
    if (high) {
      non_ascii_ = true;
      non_ascii_end_ = static_cast<size_t>(dst - begin_);
    }
  }
  *dst++ = '"';
  cur_ = dst;
}

}  // namespace korvel
