#include "syntax/vocab/trivia_log.h"

#include <utility>

#include "syntax/arena.h"
#include "syntax/fault.h"

namespace korvel {

namespace {

// The most bytes one trivia takes: two varints of up to 64 bits.
constexpr size_t MAX_ENTRY = 20;

unsigned char* put_varint(unsigned char* p, uint64_t v) {
  while (v >= 0x80) {
    *p++ = static_cast<unsigned char>(v | 0x80);
    v >>= 7;
  }
  *p++ = static_cast<unsigned char>(v);
  return p;
}

uint64_t get_varint(const unsigned char*& p) {
  uint64_t v = 0;
  for (unsigned shift = 0;; shift += 7) {
    const unsigned char b = *p++;
    v |= uint64_t(b & 0x7F) << shift;
    if (b < 0x80) return v;
  }
}

}  // namespace

TriviaLog::~TriviaLog() {
  Arena::free_outside(data_);
}

void TriviaLog::append(std::span<const Trivia> trivia) {
  if (trivia.empty()) return;
  const size_t need = used_ + trivia.size() * MAX_ENTRY;
  if (need > capacity_) {
    // a buffer of the long lists' pool, warm from an earlier call when one
    // was kept; a large one grows by remapping: no outgrown copy stays
    // resident, and the room never written is never touched
    const size_t want = capacity_ * 2 > need ? capacity_ * 2 : need;
    data_ = static_cast<unsigned char*>(Arena::regrow_outside(data_, want));
    capacity_ = want;
  }
  unsigned char* p = data_ + used_;
  for (const Trivia& t : trivia) {
    if (t.span.start > t.span.end) internal_fault("trivia span outside the source");
    // the distance from the last trivia's end, zigzagged: trivia follow one
    // another, but nothing here depends on it
    const int64_t gap = int64_t(t.span.start) - int64_t(last_end_);
    p = put_varint(p, (uint64_t(gap) << 1) ^ uint64_t(gap >> 63));
    p = put_varint(p, (uint64_t(t.span.end) - uint64_t(t.span.start)) << 2 | std::to_underlying(t.kind));
    last_end_ = t.span.end;
  }
  used_ = static_cast<size_t>(p - data_);
  count_ += trivia.size();
}

Trivia TriviaLog::Reader::next() {
  const uint64_t zig = get_varint(p_);
  const int64_t gap = int64_t(zig >> 1) ^ -int64_t(zig & 1);
  const uint64_t start = uint64_t(int64_t(last_end_) + gap);
  const uint64_t len_kind = get_varint(p_);
  const uint64_t end = start + (len_kind >> 2);
  last_end_ = end;
  return Trivia{Span{static_cast<uint32_t>(start), static_cast<uint32_t>(end)}, static_cast<TriviaKind>(len_kind & 3)};
}

}  // namespace korvel
