#include "syntax/deep_stack.h"

#include <pthread.h>

#include <new>

#include "syntax/stack_guard.h"

namespace korvel {

bool stack_left_holds(size_t bytes) {
  const uintptr_t here = reinterpret_cast<uintptr_t>(__builtin_frame_address(0));
  const uintptr_t low = thread_stack_low();
  return here > low && here - low >= bytes;
}

namespace {

struct Launch {
  void (*run)(void*);
  void* arg;
  std::exception_ptr failure;
};

void* launch(void* p) {
  Launch& l = *static_cast<Launch*>(p);
  try {
    l.run(l.arg);
  } catch (...) {
    l.failure = std::current_exception();
  }
  return nullptr;
}

}  // namespace

void run_on_own_stack(size_t bytes, void (*run)(void*), void* arg) {
  Launch l{run, arg, nullptr};
  pthread_attr_t attr;
  if (pthread_attr_init(&attr) != 0) throw std::bad_alloc();
  // room for the thread's own start-up frames above the bytes asked for
  const size_t page = size_t(64) << 10;
  const size_t size = (bytes + 2 * page + page - 1) / page * page;
  pthread_t thread;
  const bool started = pthread_attr_setstacksize(&attr, size) == 0 && pthread_create(&thread, &attr, launch, &l) == 0;
  pthread_attr_destroy(&attr);
  if (!started) throw std::bad_alloc();
  pthread_join(thread, nullptr);
  if (l.failure) std::rethrow_exception(l.failure);
}

}  // namespace korvel
