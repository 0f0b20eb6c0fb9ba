// How much native stack the current thread has left.
//
// Every recursive algorithm over the tree (writer, reader, walker, renderer,
// printer, parser) asks a StackGuard before it goes one level deeper and
// fails with its own clean error when the answer is no, so a tree of any
// depth never overflows the stack. The bounds are the thread's real ones,
// read once per thread.
#pragma once
#include <cstddef>
#include <cstdint>

namespace korvel {

// Whether a guard of the calling thread refused a level since the thread's
// last clear_stack_ran_out: a call the native stack stopped is run again on
// a stack that holds the build's nesting (bindings, syntax/deep_stack.h).
void note_stack_ran_out();
bool stack_ran_out();
void clear_stack_ran_out();

class StackGuard {
 public:
  // Head-room kept free below the deepest allowed frame: enough for the
  // frames any algorithm runs between two checks, and for the code that
  // reports the failure. A thread with a small stack (Python lets threads
  // run on 64 KB) keeps a quarter of its stack instead, so that shallow
  // input still has room to run.
  static constexpr size_t DEFAULT_RESERVE = size_t(256) << 10;

  // The head-room of the calling thread: DEFAULT_RESERVE, or a quarter of a
  // smaller stack.
  static size_t thread_reserve();

  // (the thread's floor, asked once: its low end plus its reserve)
  StackGuard();
  explicit StackGuard(size_t reserve);

  // True while the current frame lies above the reserved zone; a refusal is
  // noted for the thread (stack_ran_out).
  bool ok() const {
    if (reinterpret_cast<uintptr_t>(__builtin_frame_address(0)) > limit_) [[likely]]
      return true;
    note_stack_ran_out();
    return false;
  }

  // Lowest address the stack may reach before ok() turns false.
  uintptr_t limit() const { return limit_; }

  // Bytes left above the reserved zone (0 when already inside it).
  size_t remaining() const;

 private:
  uintptr_t limit_;
};

// The lowest usable address of the calling thread's stack (cached per thread).
uintptr_t thread_stack_low();

// The lowest address the calling thread's algorithms may reach: the stack's
// low end plus the thread's reserve (cached per thread).
uintptr_t thread_stack_floor();

}  // namespace korvel
