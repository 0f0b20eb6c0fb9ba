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
#pragma once
#include <cstddef>
#include <string_view>

#include "frontend/bindings/text.h"
#include "syntax/deep_stack.h"
#include "syntax/fault.h"
#include "syntax/output_text.h"

namespace korvel::py {

class CallerStorage final : public OutputStorage {
 public:
  // Lends `str`, which lives on the caller's thread; only where
  // caller_waits() on the thread that writes.
  explicit CallerStorage(StrStorage& str) : str_(str) {}

  char* grow(size_t used, size_t min_capacity, size_t& capacity) override {
    Grow g{str_, used, min_capacity, 0, nullptr};
    const bool ran = run_on_waiting_caller([](void* p) {
      Grow& a = *static_cast<Grow*>(p);
      a.block = a.str.grow(a.used, a.min_capacity, a.capacity);
    }, &g);
    if (!ran) internal_fault("a caller's str grown away from its caller");
    capacity = g.capacity;
    return g.block;
  }
  // (what these do to the str touches no Python object)
  void finish(size_t used, bool ascii) override { str_.finish(used, ascii); }
  void ascii_from(size_t at) override { str_.ascii_from(at); }
  bool takes_constant(size_t at, std::string_view text) override { return str_.takes_constant(at, text); }
  void abandon(size_t used) override { str_.abandon(used); }

 private:
  struct Grow {
    StrStorage& str;
    size_t used, min_capacity, capacity;
    char* block;
  };
  StrStorage& str_;
};

}  // namespace korvel::py
