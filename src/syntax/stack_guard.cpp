#include "syntax/stack_guard.h"

#include <pthread.h>

#if defined(__linux__)
#include <sys/auxv.h>
#include <sys/resource.h>
#endif

#include <cstring>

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

// The low end of the process's first stack, where `here` lies in it; 0
// elsewhere. That stack is the mapping the system made at exec: the file
// name the program was started by (AT_EXECFN) is the last thing it wrote
// there, a pointer's width below its end, and the stack may grow down from
// that end as far as the stack limit. The C library finds the same by
// reading the process's map, which costs a fifth of a millisecond in a
// process of a hundred mappings (the first call's, on the thread most
// calls are made on). A top that is not a page's end, a limit past the
// size the system keeps free below such a stack, or a frame outside it
// leaves it to the C library.
uintptr_t first_stack_low(uintptr_t here) {
#if defined(__linux__) && defined(AT_EXECFN)
  // the least gap the system leaves below the first stack for it to grow in
  constexpr rlim_t LIMIT_KEPT_FREE = rlim_t(64) << 20;
  const char* name = reinterpret_cast<const char*>(getauxval(AT_EXECFN));
  if (name == nullptr) return 0;
  const uintptr_t top = reinterpret_cast<uintptr_t>(name) + std::strlen(name) + 1 + sizeof(void*);
  const uintptr_t page = static_cast<uintptr_t>(getauxval(AT_PAGESZ));
  rlimit limit;
  if (page == 0 || top % page != 0 || getrlimit(RLIMIT_STACK, &limit) != 0) return 0;
  if (limit.rlim_cur == RLIM_INFINITY || limit.rlim_cur > LIMIT_KEPT_FREE || limit.rlim_cur < page) return 0;
  const uintptr_t low = top - (limit.rlim_cur / page * page);
  return here > low && here < top ? low : 0;
#else
  (void)here;
  return 0;
#endif
}

StackBounds read_stack_bounds() {
  uintptr_t here = reinterpret_cast<uintptr_t>(__builtin_frame_address(0));
  uintptr_t low = here > FALLBACK_STACK ? here - FALLBACK_STACK : 0;
  if (const uintptr_t first = first_stack_low(here)) return StackBounds{first, here - first};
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
