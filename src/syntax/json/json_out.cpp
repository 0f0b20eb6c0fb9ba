// JsonOut: its take and string escaping.
#include "syntax/json/writer.h"
#include "syntax/vocab/json_plain.h"

#include <cstdint>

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
  while (p < end) {
    // Eight bytes at a time: stored first (there is room for them), then
    // kept up to the first one that needs a closer look.
    while (end - p >= 8) {
      uint64_t w;
      std::memcpy(&w, p, 8);
      std::memcpy(dst, &w, 8);
      const uint64_t special = json_special_bytes(w);
      if (special == 0) {
        p += 8;
        dst += 8;
        continue;
      }
      const size_t plain = static_cast<size_t>(__builtin_ctzll(special)) / 8;
      p += plain;
      dst += plain;
      break;
    }
    // The last few bytes, or those after a flagged one, one at a time.
    while (p < end && json_is_plain_byte(*p)) *dst++ = static_cast<char>(*p++);
    if (p == end) break;
    cur_ = dst;
    ensure(JSON_ESCAPE_UNIT_MAX + static_cast<size_t>(end - p) + 1);
    dst = cur_;
    const bool high = *p >= 0x80;
    json_escape_unit(p, end, dst);
    if (high) {
      non_ascii_ = true;
      non_ascii_end_ = static_cast<size_t>(dst - begin_);
    }
  }
  *dst++ = '"';
  cur_ = dst;
}

}  // namespace korvel
