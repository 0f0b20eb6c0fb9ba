// The nesting this build allows, and the native stack that holds it.
//
// How deep a call may nest must not depend on the thread it runs on or on
// where the stack happened to start: the parser stops at a fixed number of
// levels (the caller's recursion limit, at most MAX_NESTING), and a call
// that went deeper than its thread's stack holds runs again on a stack known
// to hold that many levels of every recursive algorithm (parser, writer,
// reader, walker, renderer, printer, tree comparison). A call runs on the
// calling thread first: where that thread has less stack left than the call
// may need and a StackGuard stopped it (stack_ran_out, stack_guard.h), the
// bindings run it again on a thread of its own with enough, where the guard
// never fires within the bound. Shallow input never leaves the thread, so
// its pools stay warm and its str is written in place.
#pragma once
#include <cstddef>
#include <cstdint>
#include <exception>
#include <optional>
#include <utility>

namespace korvel {

// Parser levels any call may nest, whatever recursion limit it was given.
inline constexpr uint64_t MAX_NESTING = 4096;

// Native stack one parser level costs at most in any of the recursive
// algorithms, in an optimized build: measured at 2–4 KB for a parenthesis
// or a subquery, but up to 16 KB for a CASE arm or a call nested in a later
// argument through parse and its document writer (a 4,000-level CASE did not
// fit 40 MB); twice the largest is kept, so that a call run again on such a
// stack never meets its guard (which made it take a slower way, a document
// read back to be sure it reads), and four times more in a build without
// optimization or with sanitizers, whose frames are larger.
#if defined(__SANITIZE_ADDRESS__) || !defined(__OPTIMIZE__)
inline constexpr size_t LEVEL_STACK_BOUND = size_t(128) << 10;
#else
inline constexpr size_t LEVEL_STACK_BOUND = size_t(32) << 10;
#endif

// The stack a call of `levels` nesting levels needs: its levels, the frames
// of the call around them and the guard's head-room.
constexpr size_t stack_for_levels(uint64_t levels) {
  const uint64_t capped = levels < MAX_NESTING ? levels : MAX_NESTING;
  return size_t(capped) * LEVEL_STACK_BOUND + (size_t(1) << 20);
}

// The stack of the thread kept to run again the calls a caller's stack
// stopped (deep_stack.cpp): one that holds the build's nesting. Address
// space only, but for the pages the deepest call met touched, which stay.
inline constexpr size_t KEPT_THREAD_STACK = stack_for_levels(MAX_NESTING);

// Whether the calling thread has `bytes` of stack left below this frame.
bool stack_left_holds(size_t bytes);

// Runs `run(arg)` on a thread whose stack is `bytes` large (the kept one
// when free, else a new one), and waits for it; an exception it throws is
// thrown again here. Throws bad_alloc when no such thread can be started.
// `expected` is the stack the call is thought to reach (0: all of `bytes`):
// the kept thread's stack asks for huge pages only once a call is expected
// to reach past the huge page of its first frames.
void run_on_own_stack(size_t bytes, void (*run)(void*), void* arg, size_t expected = 0);

// Where this thread runs a call for a caller that waits for it (the kept
// thread of run_on_own_stack), runs `run(arg)` on the caller's thread, which
// does it between its waits, and returns true once it is done; an exception
// it throws is thrown again here. False, running nothing, on any other
// thread. For the little a call must do on its caller's thread (make and
// grow a Python object), so that the rest of it may run here.
bool run_on_waiting_caller(void (*run)(void*), void* arg);
// Whether run_on_waiting_caller reaches a caller from this thread.
bool caller_waits();

// `body()` on a stack that has `bytes` left: here when this thread has them,
// else on a thread of its own (`expected` as for run_on_own_stack). The body
// must not call into Python when it may run elsewhere.
template <class Body>
auto with_stack(size_t bytes, Body&& body, size_t expected = 0) -> decltype(body()) {
  if (stack_left_holds(bytes)) return body();
  using R = decltype(body());
  struct Job {
    Body* body;
    std::optional<R> result;
  } job{&body, std::nullopt};
  run_on_own_stack(bytes, [](void* p) {
    Job& j = *static_cast<Job*>(p);
    j.result.emplace((*j.body)());
  }, &job, expected);
  return std::move(*job.result);
}

}  // namespace korvel
