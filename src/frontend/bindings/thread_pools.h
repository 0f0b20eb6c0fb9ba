// The memory a thread keeps for its next call (syntax/memory_pool.h), left
// to the process as Python clears the thread's state.
//
// A thread's own end leaves its pools to the next thread, but only once the
// thread's C++ objects are destroyed, after Python let go of it: a caller
// that joins a thread and starts the next at once had that one find none
// left now and then, and fault all of a large call's memory in afresh.
// Python clears a thread's state before join() returns, and the entry put
// there leaves the pools then; the thread's end still leaves what a thread
// Python does not own kept.
#pragma once

namespace korvel::py {

// Puts the entry in the calling thread's state, where it is not there yet.
void note_thread_pools();

}  // namespace korvel::py
