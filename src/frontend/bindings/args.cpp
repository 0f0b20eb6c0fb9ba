/*
 * Sorts the arguments of a fast call into slots, then turns single slots into C++ values. collect
 * runs first and leaves borrowed pointers, with nullptr for an omitted parameter, so a caller must
 * test an optional slot before converting it. On failure collect and the converters return false
 * with a Python exception pending; the converters pass theirs through fail_with_note.
 */
#include "frontend/bindings/args.h"

#include <string>

namespace korvel::py {
namespace {

// Adds the note naming the parameter to the pending exception.
bool fail_with_note(const char* param) {
  // Fetching takes the exception off the thread, because add_note must not be called with an error
  // set. PyErr_Restore later gives back all three references.
  PyObject *type, *value, *tb;
  PyErr_Fetch(&type, &value, &tb);
  PyErr_NormalizeException(&type, &value, &tb);
  if (value) {
    std::string note = std::string("while processing '") + param + "'";
    PyObject* r = PyObject_CallMethod(value, "add_note", "s", note.c_str());
    if (r) {
      Py_DECREF(r);
    } else {
      // Where exceptions have no add_note, the call fails and the original error goes on without
      // the note.
      PyErr_Clear();
    }
    if (tb) PyException_SetTraceback(value, tb);
  }
  PyErr_Restore(type, value, tb);
  return false;
}

// Clears the error indicator even on success, so it must run before the caller's own error is set,
// as it does among PyErr_Format's arguments.
std::string type_name(PyObject* o) {
  std::string name = "object";
  if (PyObject* n = PyType_GetName(Py_TYPE(o))) {
    Py_ssize_t len = 0;
    if (const char* u = PyUnicode_AsUTF8AndSize(n, &len)) name.assign(u, static_cast<size_t>(len));
    Py_DECREF(n);
  }
  PyErr_Clear();
  return name;
}

// Goes by the type's module and name, which spares an import of numpy. The name is bool_ or bool
// depending on the numpy release.
bool is_numpy_bool(PyObject* o) {
  PyObject* tp = reinterpret_cast<PyObject*>(Py_TYPE(o));
  PyObject* mod = PyObject_GetAttrString(tp, "__module__");
  if (!mod) {
    PyErr_Clear();
    return false;
  }
  bool numpy = PyUnicode_Check(mod) && PyUnicode_CompareWithASCIIString(mod, "numpy") == 0;
  Py_DECREF(mod);
  if (!numpy) return false;
  std::string name = type_name(o);
  return name == "bool_" || name == "bool";
}

// The text of a str that UTF-8 cannot encode (the error is pending): a
// lone surrogate is written as the three bytes of its code point, which no
// well-formed text holds, and the first one is remembered.
bool take_surrogate_text(PyObject* o, Text::Surrogate& first, PyObject*& holder) {
  PyObject *type, *value, *tb;
  PyErr_Fetch(&type, &value, &tb);
  PyErr_NormalizeException(&type, &value, &tb);
  Py_ssize_t start = -1;
  Py_UCS4 cp = 0;
  // The order matters: the start is read only from a UnicodeEncodeError, and the character only at
  // a known start. A failed PyUnicode_ReadChar gives the largest Py_UCS4, which the upper bound
  // rejects.
  const bool surrogate = value && PyErr_GivenExceptionMatches(value, PyExc_UnicodeEncodeError) &&
                         PyUnicodeEncodeError_GetStart(value, &start) == 0 &&
                         (cp = PyUnicode_ReadChar(o, start)) >= 0xD800 && cp <= 0xDFFF;
  if (!surrogate) {  // another failure (out of memory): the interpreter's own
    PyErr_Clear();
    PyErr_Restore(type, value, tb);
    return false;
  }
  Py_XDECREF(type);
  Py_XDECREF(value);
  Py_XDECREF(tb);
  // every character before the first surrogate has its UTF-8 form
  PyObject* before = PyUnicode_Substring(o, 0, start);
  if (!before) return false;
  Py_ssize_t offset = 0;
  // The exception counts characters, but the offset is in bytes: for é followed by U+D800, start
  // is 1 and the prefix measures 2.
  const bool measured = PyUnicode_AsUTF8AndSize(before, &offset) != nullptr;
  Py_DECREF(before);
  if (!measured) return false;
  holder = PyUnicode_AsEncodedString(o, "utf-8", "surrogatepass");
  if (!holder) return false;
  first = Text::Surrogate{static_cast<uint64_t>(offset), static_cast<uint32_t>(cp)};
  return true;
}

}  // namespace

bool collect(const Signature& sig, PyObject* const* args, Py_ssize_t nargs, PyObject* kwnames,
             PyObject* slots[MAX_PARAMS]) {
  for (int i = 0; i < MAX_PARAMS; ++i) slots[i] = nullptr;
  Py_ssize_t nkw = kwnames ? PyTuple_Size(kwnames) : 0;
  // Only positional arguments can trip this test, yet the message counts both sorts: 3 by position
  // and 1 by name against 2 parameters reads "at most 2 arguments (4 given)".
  if (nargs > sig.count) {
    if (sig.count == 0)
      PyErr_Format(PyExc_TypeError, "%s() takes no arguments (%zd given)", sig.function, nargs + nkw);
    else
      PyErr_Format(PyExc_TypeError, "%s() takes at most %d arguments (%zd given)", sig.function, sig.count,
                   nargs + nkw);
    return false;
  }
  for (Py_ssize_t i = 0; i < nargs; ++i) slots[i] = args[i];
  for (Py_ssize_t k = 0; k < nkw; ++k) {
    PyObject* key = PyTuple_GetItem(kwnames, k);
    if (!key) return false;
    int found = -1;
    for (int i = 0; i < sig.count; ++i) {
      if (PyUnicode_CompareWithASCIIString(key, sig.params[i]) == 0) {
        found = i;
        break;
      }
    }
    if (found < 0) {
      PyErr_Format(PyExc_TypeError, "%s() got an unexpected keyword argument '%U'", sig.function, key);
      return false;
    }
    if (slots[found]) {
      PyErr_Format(PyExc_TypeError, "argument for %s() given by name ('%s') and position (%d)", sig.function,
                   sig.params[found], found + 1);
      return false;
    }
    // Keyword values follow the positional ones in args, in the order of kwnames.
    slots[found] = args[nargs + k];
  }
  for (int i = 0; i < sig.required; ++i) {
    if (!slots[i]) {
      PyErr_Format(PyExc_TypeError, "%s() missing required argument '%s' (pos %d)", sig.function, sig.params[i],
                   i + 1);
      return false;
    }
  }
  return true;
}

bool to_text(PyObject* o, const char* param, Text& out) {
  if (!PyUnicode_Check(o)) {
    PyErr_Format(PyExc_TypeError, "argument must be str, not %s", type_name(o).c_str());
    return fail_with_note(param);
  }
  Py_ssize_t n = 0;
  if (const char* u = PyUnicode_AsUTF8AndSize(o, &n)) [[likely]] {
    // The view points into the UTF-8 form cached in the str, so the str must stay alive while the
    // text is read.
    out.utf8_ = std::string_view(u, static_cast<size_t>(n));
    out.ascii_ = PyUnicode_GetLength(o) == n;
    return true;
  }
  Text::Surrogate first{};
  PyObject* holder = nullptr;
  if (!take_surrogate_text(o, first, holder)) return fail_with_note(param);
  char* bytes = nullptr;
  if (PyBytes_AsStringAndSize(holder, &bytes, &n) < 0) {
    Py_DECREF(holder);
    return fail_with_note(param);
  }
  Py_XDECREF(out.holder_);
  out.holder_ = holder;
  out.utf8_ = std::string_view(bytes, static_cast<size_t>(n));
  out.surrogate_ = first;
  out.ascii_ = false;
  return true;
}

// Refuses ints and None instead of taking their truth value: 1 raises TypeError, while True and a
// numpy bool pass.
bool to_flag(PyObject* o, const char* param, bool& out) {
  if (PyBool_Check(o)) {
    out = (o == Py_True);
    return true;
  }
  if (is_numpy_bool(o)) {
    int t = PyObject_IsTrue(o);
    if (t < 0) return fail_with_note(param);
    out = t != 0;
    return true;
  }
  PyErr_Format(PyExc_TypeError, "argument must be bool, not %s", type_name(o).c_str());
  return fail_with_note(param);
}

bool to_u64(PyObject* o, const char* param, uint64_t& out) {
  PyObject* idx = PyNumber_Index(o);
  if (!idx) return fail_with_note(param);
  unsigned long long v = PyLong_AsUnsignedLongLong(idx);
  Py_DECREF(idx);
  // 2^64-1 has the same bits as the error value, so only a pending exception tells them apart. A
  // negative or larger int raises OverflowError.
  if (v == static_cast<unsigned long long>(-1) && PyErr_Occurred()) return fail_with_note(param);
  out = v;
  return true;
}

bool to_optional_u64(PyObject* o, const char* param, std::optional<uint64_t>& out) {
  if (o == Py_None) {
    out.reset();
    return true;
  }
  uint64_t v = 0;
  if (!to_u64(o, param, v)) return false;
  out = v;
  return true;
}

// Through a 64-bit integer on every platform, so every id up to 2^32-1 is
// accepted even where `long` has 32 bits.
bool to_node_id(PyObject* o, const char* param, uint32_t& out) {
  // A real -1 arrives with no error set and falls to the range check below, as 4294967296 does. An
  // int past 64 bits already carries the interpreter's OverflowError.
  long long v = PyLong_AsLongLong(o);
  if (v == -1 && PyErr_Occurred()) return fail_with_note(param);
  if (v < 0 || v > 0xFFFFFFFFLL) {
    PyErr_SetString(PyExc_OverflowError, "out of range integral type conversion attempted");
    return fail_with_note(param);
  }
  out = static_cast<uint32_t>(v);
  return true;
}

}  // namespace korvel::py
