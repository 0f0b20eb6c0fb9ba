#include "syntax/stack_guard.h"

#include <pthread.h>

namespace korvel {

namespace {

// A main thread with an unlimited stack reports an enormous size; never
// trust more than this below the point where the bounds were first read.
constexpr size_t MAX_TRUSTED_STACK = size_t(1) << 30;
// Used when the thread's bounds cannot be read.
constexpr size_t FALLBACK_STACK = size_t(512) << 10;

uintptr_t read_stack_low() {
  uintptr_t here = reinterpret_cast<uintptr_t>(__builtin_frame_address(0));
  uintptr_t low = here > FALLBACK_STACK ? here - FALLBACK_STACK : 0;
  pthread_attr_t attr;
  if (pthread_getattr_np(pthread_self(), &attr) == 0) {
    void* addr = nullptr;
    size_t size = 0;
    if (pthread_attr_getstack(&attr, &addr, &size) == 0 && addr != nullptr) {
      uintptr_t base = reinterpret_cast<uintptr_t>(addr);
      uintptr_t floor = here > MAX_TRUSTED_STACK ? here - MAX_TRUSTED_STACK : 0;
      // the guard page(s) sit at the low end of the reported range
      size_t guard = 0;
      if (pthread_attr_getguardsize(&attr, &guard) != 0) guard = 0;
      low = base + guard;
      if (low < floor) low = floor;
    }
    pthread_attr_destroy(&attr);
  }
  return low;
}

}  // namespace

uintptr_t thread_stack_low() {
  thread_local uintptr_t low = read_stack_low();
  return low;
}

StackGuard::StackGuard(size_t reserve) {
  uintptr_t low = thread_stack_low();
  limit_ = low + reserve;
}

size_t StackGuard::remaining() const {
  uintptr_t here = reinterpret_cast<uintptr_t>(__builtin_frame_address(0));
  return here > limit_ ? here - limit_ : 0;
}

}  // namespace korvel
