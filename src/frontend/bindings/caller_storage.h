// A caller's str lent to a call that runs on the kept deep-stack thread.
//
// A call that left its thread for a deeper stack must not touch Python, yet
// its text is best written once, into the str it returns, as on the
// caller's own thread: written into a buffer there and copied into a str
// here, a deep call's first run faulted in both afresh, and every run copied
// the text. The caller waits while the call runs, so what the str needs of
// Python (to be made, and grown) is done by the caller, on its own thread,
// when the writer asks (run_on_waiting_caller); the writer writes the bytes
// on the kept thread, which no Python object sees until the call is done.
// Each such ask is a round trip between the two threads, which costs a short
// call more than its text: a text whose estimate is short is written into
// the caller's kept output buffer instead, and copied into a str when the
// call is done (buffered()), unless it outgrows the buffer, which is when
// the str is made.
#pragma once
#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

#include "frontend/bindings/text.h"
#include "syntax/deep_stack.h"
#include "syntax/fault.h"
#include "syntax/output_text.h"

namespace korvel::py {

class CallerStorage final : public OutputStorage {
 public:
  // Lends `str` and `buffer` (the caller's kept output buffer), which live
  // on the caller's thread; only where caller_waits() on the thread that
  // writes.
  CallerStorage(StrStorage& str, std::string& buffer) : str_(str), buffer_(buffer) {}

  char* grow(size_t used, size_t min_capacity, size_t& capacity) override {
    // the first ask (for the writer's estimate), and a text in the buffer
    // that stays short: the buffer grows, and keeps its size for the next
    // call (an estimate may fall short of its text)
    if ((!asked_ || buffered_) && min_capacity <= BUFFERED_MAX) {
      asked_ = buffered_ = true;
      if (buffer_.capacity() < min_capacity) {
        buffer_.resize(used);
        buffer_.reserve(std::max(min_capacity, std::min(2 * buffer_.capacity(), BUFFERED_MAX)));
      }
      buffer_.resize_and_overwrite(buffer_.capacity(), [](char*, size_t n) { return n; });
      capacity = buffer_.size();
      return buffer_.data();
    }
    // (the writer's first ask is for its estimate, and may be given in part)
    const bool estimate = !asked_;
    asked_ = true;
    if (str_.grows_within(min_capacity)) return str_.grow(used, min_capacity, capacity);
    Grow g{str_, used, min_capacity, 0, nullptr, estimate};
    const bool ran = run_on_waiting_caller([](void* p) {
      Grow& a = *static_cast<Grow*>(p);
      a.block = a.str.grow(a.used, a.min_capacity, a.capacity);
      // A str's first block may be given in part: one a text needs now (moved
      // from the buffer, or past it) is asked again for all of it. One asked
      // at the estimate is not, as on the caller's thread: made in the kept
      // result at that result's own length, which a text as long as the last
      // fits, and asked again for the whole estimate, it was remapped to
      // that and cut back on every call; the writer asks again where its
      // first write needs more.
      if (!a.estimate && a.capacity < a.min_capacity) a.block = a.str.grow(a.used, a.min_capacity, a.capacity);
    }, &g);
    if (!ran) internal_fault("a caller's str grown away from its caller");
    if (buffered_) {
      std::memcpy(g.block, buffer_.data(), used);
      buffered_ = false;
    }
    capacity = g.capacity;
    return g.block;
  }
  // (what these do to the str touches no Python object)
  void finish(size_t used, bool ascii) override {
    if (buffered_) buffer_.resize(used);
    else str_.finish(used, ascii);
  }
  void ascii_from(size_t at) override {
    if (!buffered_) str_.ascii_from(at);
  }
  bool takes_constant(size_t at, std::string_view text) override {
    return !buffered_ && str_.takes_constant(at, text);
  }
  void abandon(size_t used) override {
    if (!buffered_) str_.abandon(used);
  }
  // Whether the text is in the buffer (its length the text's), not the str.
  bool buffered() const { return buffered_; }

 private:
  // The longest estimate written into the buffer: a text this short is
  // copied into its str in less time than a round trip to make the str
  // (an estimate runs to about twice its text: a document of 150 KB, of a
  // 350 KB estimate, paid a round trip a call dearer than the copy).
  static constexpr size_t BUFFERED_MAX = size_t(512) << 10;
  struct Grow {
    StrStorage& str;
    size_t used, min_capacity, capacity;
    char* block;
    bool estimate;  // asked at the writer's estimate
  };
  StrStorage& str_;
  std::string& buffer_;
  bool asked_ = false;
  bool buffered_ = false;
};

}  // namespace korvel::py
