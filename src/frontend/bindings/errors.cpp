/*
 * Turns a pending error into a raised Python exception. raise_pending finds the class through
 * class_of, which imports it once and caches it in g_cells, then builds the instance from the
 * error's fields. If a step fails, the exception left pending is that step's own.
 */
#include "frontend/bindings/errors.h"

#include <string>

namespace korvel::py {
namespace {

struct ClassCell {
  const char* name;
  PyObject* cls = nullptr;  // strong reference, kept for the life of the process
};

// Indexed by the numeric value of ErrorClass in raise_pending, so the order here must match that
// enumeration.
ClassCell g_cells[] = {
    {"DialectError"}, {"SqlParseError"},      {"LexError"},
    {"RenderError"},  {"FormatError"},        {"SerializationError"},
    {"UnsupportedNodeRenderError"},
};

// Consumes the pending error; the default text stands when there is no value or its str() fails.
std::string current_error_text() {
  PyObject *type, *value, *tb;
  PyErr_Fetch(&type, &value, &tb);
  std::string text = "unknown error";
  if (value) {
    if (PyObject* s = PyObject_Str(value)) {
      Py_ssize_t n = 0;
      if (const char* u = PyUnicode_AsUTF8AndSize(s, &n)) text.assign(u, static_cast<size_t>(n));
      Py_DECREF(s);
    }
  }
  PyErr_Clear();
  Py_XDECREF(type);
  Py_XDECREF(value);
  Py_XDECREF(tb);
  return text;
}

// Imports the class on first use; later calls do not touch the package.
PyObject* class_of(ClassCell& cell) {
  if (cell.cls) return cell.cls;
  PyObject* cls = nullptr;
  if (PyObject* pkg = PyImport_ImportModule("korvel")) {
    cls = PyObject_GetAttrString(pkg, cell.name);
    Py_DECREF(pkg);
    if (cls && !PyType_Check(cls)) {
      Py_DECREF(cls);
      cls = nullptr;
      PyErr_Format(PyExc_TypeError, "korvel.%s is not a class", cell.name);
    }
  }
  // A failed import, a missing attribute and a non-class all end as one ImportError that carries
  // the first error's text.
  if (!cls) {
    std::string msg = std::string("failed to import exception korvel.") + cell.name + ": " + current_error_text();
    PyErr_SetString(PyExc_ImportError, msg.c_str());
    return nullptr;
  }
  // The import can let go of the interpreter lock; keep the first stored class.
  if (cell.cls) {
    Py_DECREF(cls);
    return cell.cls;
  }
  cell.cls = cls;
  return cls;
}

// Malformed UTF-8 becomes replacement characters, so a decoding error cannot take the place of the
// one being raised.
PyObject* str_of(const std::string& s) {
  return PyUnicode_DecodeUTF8(s.data(), static_cast<Py_ssize_t>(s.size()), "replace");
}

PyObject* opt_u32(const std::optional<uint32_t>& v) {
  if (!v) Py_RETURN_NONE;
  return PyLong_FromUnsignedLong(*v);
}

PyObject* g_internal_fault = nullptr;

}  // namespace

PyObject* raise_pending(const PendingError& e) {
  PyObject* cls = class_of(g_cells[static_cast<int>(e.cls)]);
  if (!cls) return nullptr;
  PyObject* args = nullptr;
  if (e.cls == ErrorClass::SqlParseError) {
    // The N format hands each new reference to the tuple, so none is released here. The order is
    // what the class's constructor receives: message, start, end, code, expected, found.
    args = Py_BuildValue("(NNNNNN)", str_of(e.message), opt_u32(e.span_start), opt_u32(e.span_end), str_of(e.code),
                         str_of(e.expected), str_of(e.found));
  } else {
    args = Py_BuildValue("(N)", str_of(e.message));
  }
  if (!args) return nullptr;
  PyObject* exc = PyObject_CallObject(cls, args);
  Py_DECREF(args);
  if (!exc) return nullptr;
  // The error indicator takes its own reference to exc, so the local one is dropped next.
  PyErr_SetObject(cls, exc);
  Py_DECREF(exc);
  return nullptr;
}

PyObject* raise_internal_fault(const char* message) {
  // The class is made at the first fault and kept for later ones.
  if (!g_internal_fault) {
    g_internal_fault = PyErr_NewExceptionWithDoc(
        "korvel._native.InternalFault",
        "A broken internal invariant stopped the call. Derived from BaseException so that "
        "`except Exception` does not hide it.",
        PyExc_BaseException, nullptr);
    if (!g_internal_fault) return nullptr;
  }
  PyErr_SetString(g_internal_fault, message);
  return nullptr;
}

}  // namespace korvel::py
