#include "frontend/bindings/kept_result.h"
#include "frontend/bindings/set_aside_pages.h"

#include <atomic>
#include <cstdint>
#include <cstring>


namespace korvel::py {
namespace {

// Where a str caches its hash (-1 until hashed), from the str's address (0
// when unknown): found when the module loads, as the text's place is.
size_t hash_offset = 0;

// The str of the last result this thread handed out in a block mapped for
// it alone, kept with one reference of the module's own in the thread's
// state (so given up with the thread, to the next: LEFT_RESULT_KEY),
// beside the widest character its kind holds. Once the caller has dropped
// it, the next str of its kind that large is made in it: resized, its
// block is remapped, pages and all, where a new str would be pages mapped
// afresh, faulted in and zeroed by the system on every call. It is written
// into only while the module holds the one reference to it, its hash was
// never taken (nor, then, was it interned) and it keeps no UTF-8 of its
// text: no one else can see it, and nothing cached of its text outlives
// the text. At most one str per thread, that of the last such result: what
// stays resident once results are dropped is bounded by the largest of
// them.
constexpr const char* KEPT_RESULT_KEY = "korvel.kept_result";

// The entry in the thread's state is a capsule around the tuple (str, kind,
// where its text starts), which holds the one reference to the tuple, and
// whose context is the interpreter of the thread that kept it while it is
// to be left to the next thread (see leave_entry).
constexpr const char* KEPT_ENTRY_NAME = "korvel.kept_result";

// What a thread that ended kept: a caller that runs each call on a thread
// of its own (or on a pool of threads that come and go) would otherwise
// make each large result in fresh pages, faulted in and zeroed every time,
// while the last thread's result, mapped and written before, is let go as
// that thread ends. The kept result of a thread that ends is left in its
// interpreter's state, in place of any left before (one str per
// interpreter, as per thread), and a thread that keeps none takes it the
// first time it looks for one. Read and written with the interpreter lock
// held, as every kept result is; the interpreter clears its state after
// its threads', so what is left there goes with it. Whether any was left
// is read first, so that a thread that finds none pays no lookup.
constexpr const char* LEFT_RESULT_KEY = "korvel.left_result";
std::atomic<bool> results_left{false};

Py_hash_t cached_hash(PyObject* str) {
  Py_hash_t h;
  std::memcpy(&h, reinterpret_cast<const char*>(str) + hash_offset, sizeof h);
  return h;
}

}  // namespace

bool str_only_ours(PyObject* str) { return hash_offset != 0 && Py_REFCNT(str) == 1 && cached_hash(str) == -1; }

bool str_holds_only_its_text(PyObject* str, size_t text_at) {
  if (!str_only_ours(str)) return false;
  // (a compact str's fields past its state and before its text are the
  // length and place of a copy of its text in another form, where it has
  // any: unset until asked for)
  const char* fields = reinterpret_cast<const char*>(str);
  for (size_t at = hash_offset + 16; at + 8 <= text_at; at += 8) {
    uint64_t cached;
    std::memcpy(&cached, fields + at, sizeof cached);
    if (cached != 0) return false;
  }
  return true;
}

// (the one field of a new str that reads -1, and its hash once taken)
void probe_hash_field() {
  hash_offset = 0;
  PyObject* s = PyUnicode_FromString("korvel kept result");
  if (s == nullptr) {
    PyErr_Clear();
    return;
  }
  constexpr size_t FIRST = 2 * sizeof(void*), LAST = 48;  // past the object's own header, within a str's fields
  bool unset[LAST / 8 + 1] = {};
  for (size_t at = FIRST; at <= LAST; at += 8) {
    hash_offset = at;
    unset[at / 8] = cached_hash(s) == -1;
  }
  hash_offset = 0;
  const Py_hash_t h = PyObject_Hash(s);
  size_t found = 0, count = 0;
  for (size_t at = FIRST; h != -1 && at <= LAST; at += 8) {
    hash_offset = at;
    if (unset[at / 8] && cached_hash(s) == h) {
      found = at;
      ++count;
    }
  }
  hash_offset = count == 1 ? found : 0;
  PyErr_Clear();
  Py_DECREF(s);
}

namespace {

// The tuple of an entry (borrowed; null, no error set, where it is none).
PyObject* entry_tuple(PyObject* capsule) {
  if (capsule == nullptr || !PyCapsule_IsValid(capsule, KEPT_ENTRY_NAME)) return nullptr;
  return static_cast<PyObject*>(PyCapsule_GetPointer(capsule, KEPT_ENTRY_NAME));
}

// An entry of the thread's state let go as that state is cleared, its
// thread ending, is left to the next thread (as its interpreter's); one the
// module lets go (taken, or kept over) is not: its context is unset first.
void leave_entry(PyObject* capsule) {
  PyObject* tuple = entry_tuple(capsule);
  if (tuple == nullptr) return;
  if (auto* interp = static_cast<PyInterpreterState*>(PyCapsule_GetContext(capsule))) {
    // (whatever error stands as the state is cleared stands after it)
    PyObject *type, *value, *trace;
    PyErr_Fetch(&type, &value, &trace);
    PyObject* left = PyInterpreterState_GetDict(interp);
    if (left != nullptr && PyDict_SetItemString(left, LEFT_RESULT_KEY, tuple) == 0)
      results_left.store(true, std::memory_order_relaxed);
    PyErr_Clear();
    PyErr_Restore(type, value, trace);
  }
  Py_DECREF(tuple);
}

// Puts the entry of `tuple` (a new reference, taken) in the thread's state.
void put_entry(PyObject* state, PyObject* tuple) {
  PyObject* capsule = PyCapsule_New(tuple, KEPT_ENTRY_NAME, leave_entry);
  if (capsule == nullptr) {
    Py_DECREF(tuple);
    PyErr_Clear();
    return;
  }
  PyCapsule_SetContext(capsule, PyInterpreterState_Get());
  if (PyDict_SetItemString(state, KEPT_RESULT_KEY, capsule) < 0) {
    PyCapsule_SetContext(capsule, nullptr);
    PyErr_Clear();
  }
  Py_DECREF(capsule);
}

// Lets the thread's entry go, not to be left to another thread.
void drop_entry(PyObject* state) {
  PyObject* capsule = PyDict_GetItemString(state, KEPT_RESULT_KEY);
  if (capsule == nullptr) return;
  if (entry_tuple(capsule) != nullptr) PyCapsule_SetContext(capsule, nullptr);
  if (PyDict_DelItemString(state, KEPT_RESULT_KEY) < 0) PyErr_Clear();
}

// The entry a thread that ended left, now the calling thread's (borrowed;
// null where none was left).
PyObject* take_left_entry(PyObject* state) {
  if (!results_left.load(std::memory_order_relaxed)) return nullptr;
  PyObject* left = PyInterpreterState_GetDict(PyInterpreterState_Get());
  PyObject* tuple = left != nullptr ? PyDict_GetItemString(left, LEFT_RESULT_KEY) : nullptr;
  if (tuple == nullptr) return nullptr;
  Py_INCREF(tuple);
  if (PyDict_DelItemString(left, LEFT_RESULT_KEY) < 0) PyErr_Clear();
  results_left.store(false, std::memory_order_relaxed);
  put_entry(state, tuple);
  return PyDict_GetItemString(state, KEPT_RESULT_KEY);
}

}  // namespace

// (one cut short of what the heap serves came of an estimate past it,
// which the next call of its size meets again, and would map afresh)
void keep_result(PyObject* str, Py_UCS4 maxchar, size_t text_at) {
  note_result_kept(str);
  PyObject* state = hash_offset != 0 ? PyThreadState_GetDict() : nullptr;
  if (state == nullptr) return;
  PyObject* entry = Py_BuildValue("(Okn)", str, static_cast<unsigned long>(maxchar), static_cast<Py_ssize_t>(text_at));
  if (entry == nullptr) {
    PyErr_Clear();
    return;
  }
  drop_entry(state);
  put_entry(state, entry);
}

namespace {

// The thread's state, where the module knows a str's hash field, and the
// kept result's entry in it (borrowed; null where there is none): the
// thread's own, else one a thread that ended left.
PyObject* kept_entry(PyObject*& state) {
  state = hash_offset != 0 ? PyThreadState_GetDict() : nullptr;
  if (state == nullptr) return nullptr;
  PyObject* capsule = PyDict_GetItemString(state, KEPT_RESULT_KEY);
  if (capsule == nullptr) capsule = take_left_entry(state);
  return capsule != nullptr ? entry_tuple(capsule) : nullptr;
}

// Whether the entry is a str, its kind and where its text starts, as the
// module makes it.
bool well_formed(PyObject* entry) { return entry != nullptr && PyTuple_Check(entry) && PyTuple_Size(entry) == 3; }

// Whether the entry's str may be written over: the caller has dropped it,
// and it holds no copy of its text in another form. A str wider than ASCII
// keeps its UTF-8 once asked for it (a short one the caller passed back to
// the module, which reads it so): written over, the str would read as its
// new text and hand out its old one's UTF-8.
bool free_to_write_over(PyObject* entry) {
  const size_t text_at = PyLong_AsSize_t(PyTuple_GetItem(entry, 2));
  if (PyErr_Occurred()) {
    PyErr_Clear();
    return false;
  }
  return str_holds_only_its_text(PyTuple_GetItem(entry, 0), text_at);
}

}  // namespace

bool result_kept(Py_UCS4 maxchar) {
  PyObject* state = nullptr;
  PyObject* entry = kept_entry(state);
  if (!well_formed(entry)) return false;
  if (maxchar != ANY_RESULT_KIND && PyLong_AsUnsignedLong(PyTuple_GetItem(entry, 1)) != maxchar) {
    if (PyErr_Occurred()) PyErr_Clear();
    return false;
  }
  return free_to_write_over(entry);
}

size_t kept_result_bytes() {
  PyObject* state = nullptr;
  PyObject* entry = kept_entry(state);
  if (!well_formed(entry)) return 0;
  const unsigned long maxchar = PyLong_AsUnsignedLong(PyTuple_GetItem(entry, 1));
  if (PyErr_Occurred()) PyErr_Clear();
  const size_t width = maxchar <= 0xFF ? 1 : maxchar <= 0xFFFF ? 2 : 4;
  return static_cast<size_t>(PyUnicode_GetLength(PyTuple_GetItem(entry, 0))) * width;
}

PyObject* take_kept_result(Py_UCS4 maxchar) {
  PyObject* state = nullptr;
  PyObject* entry = kept_entry(state);
  if (entry == nullptr) return nullptr;
  PyObject* taken = nullptr;
  if (well_formed(entry) && PyLong_AsUnsignedLong(PyTuple_GetItem(entry, 1)) == maxchar) {
    // (the entry holds one reference; anyone else's is one more)
    if (free_to_write_over(entry)) taken = Py_NewRef(PyTuple_GetItem(entry, 0));
  }
  drop_entry(state);
  note_kept_result_taken(taken);
  return taken;
}

}  // namespace korvel::py
