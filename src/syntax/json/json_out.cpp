// JsonOut: its take and string escaping.
#include "syntax/json/writer.h"
#include "syntax/vocab/json_plain.h"

#include <cstdint>
#include <cstring>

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

// Copies the run of plain bytes at p to dst, up to the first byte that needs
// escaping or to end, and advances both past it; the bytes past the run may
// be stored too, so dst needs room for all of [p, end). Eight bytes first
// (the runs between the characters of text that is not ASCII are mostly
// shorter), then thirty-two at a time, sixteen and eight: each block stored
// first, then kept up to its first byte that needs a closer look.
[[gnu::always_inline]] inline void copy_plain_run(const unsigned char*& p, const unsigned char* end, char*& dst) {
  // Whether the eight bytes at p are plain: p and dst past them if so, else
  // past those before the first one that is not.
  const auto plain_word = [&p, &dst]() {
    uint64_t w;
    std::memcpy(&w, p, 8);
    std::memcpy(dst, &w, 8);
    if (const uint64_t special = json_special_bytes(w); special != 0) {
      const size_t plain = static_cast<size_t>(__builtin_ctzll(special)) / 8;
      p += plain;
      dst += plain;
      return false;
    }
    p += 8;
    dst += 8;
    return true;
  };
  if (end - p >= 8 && !plain_word()) return;
#if defined(__SSE2__)
  while (end - p >= 32) {
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst), a);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + 16), b);
    const __m128i flag_a = json_special_lanes(a);
    const __m128i flag_b = json_special_lanes(b);
    // (the block that ends the run out of the loop's straight line)
    if (__builtin_expect(_mm_movemask_epi8(_mm_or_si128(flag_a, flag_b)) != 0, 0)) {
      const auto flags = unsigned(_mm_movemask_epi8(flag_a)) | unsigned(_mm_movemask_epi8(flag_b)) << 16;
      const auto plain = static_cast<size_t>(__builtin_ctz(flags));
      p += plain;
      dst += plain;
      return;
    }
    p += 32;
    dst += 32;
  }
  if (end - p >= 16) {
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst), a);
    if (const auto flags = unsigned(_mm_movemask_epi8(json_special_lanes(a))); flags != 0) {
      const auto plain = static_cast<size_t>(__builtin_ctz(flags));
      p += plain;
      dst += plain;
      return;
    }
    p += 16;
    dst += 16;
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
