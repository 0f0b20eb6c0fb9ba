#include "syntax/deep_stack.h"

#include <pthread.h>
#include <sys/mman.h>
#include <unistd.h>

#include <new>

#include "syntax/memory_pool.h"
#include "syntax/outside_buffer.h"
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
  size_t expected;  // the stack the call is thought to reach
};

void run_launch(Launch& l) {
  try {
    l.run(l.arg);
  } catch (...) {
    l.failure = std::current_exception();
  }
}

void* launch(void* p) {
  run_launch(*static_cast<Launch*>(p));
  return nullptr;
}

// The stack size a thread is made with to hold `bytes` below its own
// start-up frames.
size_t thread_stack_size(size_t bytes) {
  const size_t page = size_t(64) << 10;
  return (bytes + 2 * page + page - 1) / page * page;
}

// A thread started for one call, joined when the call is done.
void run_on_new_thread(size_t bytes, Launch& l) {
  pthread_attr_t attr;
  if (pthread_attr_init(&attr) != 0) throw std::bad_alloc();
  pthread_t thread;
  const bool started =
      pthread_attr_setstacksize(&attr, thread_stack_size(bytes)) == 0 && pthread_create(&thread, &attr, launch, &l) == 0;
  pthread_attr_destroy(&attr);
  if (!started) throw std::bad_alloc();
  pthread_join(thread, nullptr);
}

// What the job asks its caller to run on the caller's thread
// (run_on_waiting_caller).
struct CallerTask {
  void (*run)(void*);
  void* arg;
  std::exception_ptr failure;
};

// The thread that runs again the calls a caller's stack stopped, kept from
// the first such call on: a new thread for each would map a fresh stack and
// fault in, and zero, every page a deep call touches, and start with cold
// pools, which made a call that left its thread cost several times what it
// costs on a big stack. It serves one call at a time; a call that finds it
// busy (another thread's) gets a thread of its own, as before. The state is
// never destroyed: the thread waits for work until the process ends. A child
// process after fork has no such thread, and makes its own.
struct KeptWorker {
  pthread_mutex_t lock = PTHREAD_MUTEX_INITIALIZER;
  pthread_cond_t posted = PTHREAD_COND_INITIALIZER;  // a job posted, or a task done
  pthread_cond_t done = PTHREAD_COND_INITIALIZER;    // the job done, or a task posted
  bool busy = false;       // a caller holds it, from posting until it saw the job done
  Launch* job = nullptr;   // the job posted and not yet done
  CallerTask* task = nullptr;  // the task the job posted and its caller has not done
  bool own_stack = false;  // its stack is map_kept_stack's
  bool huge_asked = false;  // its stack's warm part asked for huge pages
};

KeptWorker* kept_worker = nullptr;  // guarded by kept_lock
pthread_mutex_t kept_lock = PTHREAD_MUTEX_INITIALIZER;

// The kept thread's own state, on that thread (null on every other).
thread_local KeptWorker* serving = nullptr;

// What the kept thread's stack keeps resident between calls: the pages a
// call touched past this far below the thread's first frame are given back
// after it, so that the deepest call met does not stay in memory.
constexpr size_t KEPT_STACK_WARM = size_t(32) << 20;

// The part of the kept thread's stack that stays warm asks for huge pages
// where they pay (outside_buffer.h): a deep call's first run there faults
// in its stack 2 MB at a time, not 4 KB (a call nested 4,000 levels deep
// touches 8-16 MB of it, some 4,000 small pages). Where the system hands
// out fresh huge pages dearly it keeps small pages. A page tried is faulted
// in whole, so the stack asks only once a call is expected to reach past
// the huge page of the thread's first frames: most calls that come here
// from a caller's small stack (a thread of 64 KB) nest little, and a huge
// page tried for one would be 2 MB faulted in for the few small pages of
// stack it touches, as dear as several of them where the system makes
// huge pages anew.
//
// The stack is pages mapped for it, from one huge page's boundary to
// another's, so that its top huge page may be one too: that page holds the
// thread's own state and first frames, which every call there passes
// through (in small pages, 512 of them faulted in by a deep call's first
// run). Where the call that starts the thread is expected to reach far into it
// (`deep`), it is the page tried, before the thread is started and writes
// anything in it; else the thread asks later, below it
// (ask_huge_pages_below). False where the stack cannot be mapped: the
// thread then gets one of the system's, which asks in the same way.
bool map_kept_stack(pthread_attr_t& attr, bool deep, bool& huge_asked) {
  const size_t page = size_t(sysconf(_SC_PAGESIZE));
  const size_t size = (thread_stack_size(KEPT_THREAD_STACK) + HUGE_PAGE - 1) / HUGE_PAGE * HUGE_PAGE;
  void* m = mmap(nullptr, size + HUGE_PAGE, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_STACK, -1, 0);
  if (m == MAP_FAILED) return false;
  // the huge pages' boundaries within, the rest given back
  const uintptr_t raw = reinterpret_cast<uintptr_t>(m);
  const uintptr_t low = (raw + HUGE_PAGE - 1) / HUGE_PAGE * HUGE_PAGE, top = low + size;
  if (low > raw) munmap(m, low - raw);
  if (raw + HUGE_PAGE > low) munmap(reinterpret_cast<void*>(top), raw + HUGE_PAGE - low);
  // its lowest page the guard, as the system's stacks have one
  if (mprotect(reinterpret_cast<void*>(low), page, PROT_NONE) != 0 ||
      pthread_attr_setstack(&attr, reinterpret_cast<void*>(low + page), size - page) != 0) {
    munmap(reinterpret_cast<void*>(low), size);
    return false;
  }
  if (deep) {
    stack_takes_huge_pages(top - KEPT_STACK_WARM, top);
    huge_asked = true;
  }
  return true;
}

// The same, asked by the thread itself, where the frame at `top` is its
// first: the huge page tried is the highest below it.
void ask_huge_pages_below(uintptr_t top, uintptr_t low) {
  const uintptr_t warm_low = top - low > KEPT_STACK_WARM ? top - KEPT_STACK_WARM : low;
  stack_takes_huge_pages(warm_low, top / HUGE_PAGE * HUGE_PAGE);
}

void* serve(void* p) {
  KeptWorker& w = *static_cast<KeptWorker*>(p);
  const uintptr_t top = reinterpret_cast<uintptr_t>(__builtin_frame_address(0));
  const uintptr_t low = thread_stack_low();
  const uintptr_t page = uintptr_t(sysconf(_SC_PAGESIZE));
  // the part of the stack given back after a call: [low, cold_end)
  const uintptr_t cold_end = top - low > KEPT_STACK_WARM ? (top - KEPT_STACK_WARM) / page * page : low;
  const uintptr_t cold_low = (low + page - 1) / page * page;
  // past this much below the first frame a call leaves their huge page
  const size_t first_page_part = top - top / HUGE_PAGE * HUGE_PAGE;
  serving = &w;
  pthread_mutex_lock(&w.lock);
  for (;;) {
    while (w.job == nullptr) pthread_cond_wait(&w.posted, &w.lock);
    Launch* l = w.job;
    pthread_mutex_unlock(&w.lock);
    if (!w.huge_asked && l->expected > first_page_part) {
      w.huge_asked = true;
      ask_huge_pages_below(top, low);
    }
    run_launch(*l);
    // what the call kept goes back to the process, for its caller's next call
    leave_thread_pools();
    if (cold_end > cold_low) madvise(reinterpret_cast<void*>(cold_low), cold_end - cold_low, MADV_DONTNEED);
    pthread_mutex_lock(&w.lock);
    w.job = nullptr;
    pthread_cond_broadcast(&w.done);
  }
}

void forget_worker_in_child() {
  // the thread is not in the child; its state may be held locked
  kept_worker = nullptr;
  kept_lock = PTHREAD_MUTEX_INITIALIZER;
}

// A call that starts the kept thread expecting to reach this much stack
// has the huge page of its first frames tried: its small pages would be
// some 128 faults, about what a huge page the system had used before costs
// (a fresh one several times more).
constexpr size_t TOP_HUGE_PAGE_FROM = HUGE_PAGE / 4;

// The kept thread, started on first use (by a call expected to reach
// `expected` bytes of stack); null when none can be started.
KeptWorker* worker(size_t expected) {
  pthread_mutex_lock(&kept_lock);
  if (kept_worker == nullptr) {
    static const bool registered = pthread_atfork(nullptr, nullptr, forget_worker_in_child) == 0;
    (void)registered;
    auto* w = new (std::nothrow) KeptWorker();
    pthread_attr_t attr;
    if (w != nullptr && pthread_attr_init(&attr) == 0) {
      pthread_t thread;
      w->own_stack = map_kept_stack(attr, expected >= TOP_HUGE_PAGE_FROM, w->huge_asked);
      const bool started =
          (w->own_stack || pthread_attr_setstacksize(&attr, thread_stack_size(KEPT_THREAD_STACK)) == 0) &&
          pthread_attr_setdetachstate(&attr, PTHREAD_CREATE_DETACHED) == 0 &&
          pthread_create(&thread, &attr, serve, w) == 0;
      void* stack = nullptr;
      size_t stack_size = 0;
      if (!started && w->own_stack && pthread_attr_getstack(&attr, &stack, &stack_size) == 0) {
        const size_t page = size_t(sysconf(_SC_PAGESIZE));  // (and the guard below it)
        munmap(static_cast<char*>(stack) - page, stack_size + page);
      }
      pthread_attr_destroy(&attr);
      if (started) kept_worker = w;
    }
    if (kept_worker == nullptr) delete w;
  }
  KeptWorker* w = kept_worker;
  pthread_mutex_unlock(&kept_lock);
  return w;
}

// Runs the job on the kept thread; false (nothing run) when it is busy.
bool run_on_kept_thread(Launch& l) {
  KeptWorker* w = worker(l.expected);
  if (w == nullptr) return false;
  pthread_mutex_lock(&w->lock);
  if (w->busy) {
    pthread_mutex_unlock(&w->lock);
    return false;
  }
  w->busy = true;
  w->job = &l;
  pthread_cond_signal(&w->posted);
  while (w->job != nullptr) {
    if (CallerTask* t = w->task) {
      pthread_mutex_unlock(&w->lock);
      try {
        t->run(t->arg);
      } catch (...) {
        t->failure = std::current_exception();
      }
      pthread_mutex_lock(&w->lock);
      w->task = nullptr;
      pthread_cond_broadcast(&w->posted);
      continue;
    }
    pthread_cond_wait(&w->done, &w->lock);
  }
  w->busy = false;
  pthread_mutex_unlock(&w->lock);
  return true;
}

}  // namespace

bool caller_waits() { return serving != nullptr; }

bool run_on_waiting_caller(void (*run)(void*), void* arg) {
  KeptWorker* w = serving;
  if (w == nullptr) return false;
  CallerTask t{run, arg, nullptr};
  pthread_mutex_lock(&w->lock);
  w->task = &t;
  pthread_cond_broadcast(&w->done);
  while (w->task != nullptr) pthread_cond_wait(&w->posted, &w->lock);
  pthread_mutex_unlock(&w->lock);
  if (t.failure) std::rethrow_exception(t.failure);
  return true;
}

// The caller's pools go to the process first, for the thread that runs the
// call to take: that thread's own are cold the first time (the kept one's)
// or every time (one started for the call), and a first deep call faulted
// in afresh all the memory its caller kept warm. The kept thread leaves
// what it kept after each call, for the caller's next.
void run_on_own_stack(size_t bytes, void (*run)(void*), void* arg, size_t expected) {
  leave_thread_pools();
  Launch l{run, arg, nullptr, expected == 0 || expected > bytes ? bytes : expected};
  if (bytes > KEPT_THREAD_STACK || !run_on_kept_thread(l)) run_on_new_thread(bytes, l);
  if (l.failure) std::rethrow_exception(l.failure);
}

}  // namespace korvel
