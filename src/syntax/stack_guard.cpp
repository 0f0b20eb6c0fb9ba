#include "syntax/stack_guard.h"

#include <pthread.h>

namespace korvel {

namespace {

// A main thread with an unlimited stack reports an enormous size; never
// trust more than this below the point where the bounds were first read.
constexpr size_t MAX_TRUSTED_STACK = size_t(1) << 30;
// Used when the thread's bounds cannot be read.
constexpr size_t FALLBACK_STACK = size_t(512) << 10;

struct StackBounds {
  uintptr_t low;
  size_t usable;  // bytes from `low` up to the frame that read the bounds
};

StackBounds read_stack_bounds() {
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
  return StackBounds{low, here > low ? here - low : 0};
}

const StackBounds& thread_bounds() {
  thread_local const StackBounds bounds = read_stack_bounds();
  return bounds;
}

thread_local bool ran_out = false;

}  // namespace

void note_stack_ran_out() { ran_out = true; }
bool stack_ran_out() { return ran_out; }
void clear_stack_ran_out() { ran_out = false; }

uintptr_t thread_stack_low() { return thread_bounds().low; }

size_t StackGuard::thread_reserve() {
  const size_t quarter = thread_bounds().usable / 4;
  return quarter < DEFAULT_RESERVE ? quarter : DEFAULT_RESERVE;
}

uintptr_t thread_stack_floor() {
  thread_local const uintptr_t floor = thread_stack_low() + StackGuard::thread_reserve();
  return floor;
}

StackGuard::StackGuard() : limit_(thread_stack_floor()) {}

StackGuard::StackGuard(size_t reserve) {
  uintptr_t low = thread_stack_low();
  limit_ = low + reserve;
}

size_t StackGuard::remaining() const {
  uintptr_t here = reinterpret_cast<uintptr_t>(__builtin_frame_address(0));
  return here > limit_ ? here - limit_ : 0;
}

}  // namespace korvel
