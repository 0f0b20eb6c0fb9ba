#include "frontend/bindings/thread_pools.h"

#include "frontend/bindings/py.h"
#include "syntax/memory_pool.h"

namespace korvel::py {
namespace {

// The entry is a capsule around this thread's own mark, so that a state
// cleared by another thread (a daemon thread's, cleared as the interpreter
// ends while that thread is stopped) leaves nothing of the thread that
// clears it.
constexpr const char* POOLS_KEY = "korvel.thread_pools";
thread_local char pools_owner;
// Whether the thread's state holds the entry, as far as this thread knows:
// its state cleared (as a subinterpreter's on the same thread is) unsets it.
thread_local bool pools_noted = false;

void leave_pools(PyObject* capsule) {
  if (PyCapsule_GetPointer(capsule, POOLS_KEY) != &pools_owner) return;
  pools_noted = false;
  leave_thread_pools();
}

}  // namespace

void note_thread_pools() {
  if (pools_noted) [[likely]]
    return;
  pools_noted = true;
  PyObject* state = PyThreadState_GetDict();
  // (a state that holds one already is one this thread went back to)
  if (state == nullptr || PyDict_GetItemString(state, POOLS_KEY) != nullptr) return;
  PyObject* capsule = PyCapsule_New(&pools_owner, POOLS_KEY, leave_pools);
  if (capsule == nullptr || PyDict_SetItemString(state, POOLS_KEY, capsule) < 0) PyErr_Clear();
  Py_XDECREF(capsule);
}

}  // namespace korvel::py
