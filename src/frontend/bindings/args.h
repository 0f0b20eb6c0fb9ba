// Argument collection and conversion for the fast-call functions. Every
// conversion failure keeps the interpreter's exception and gains the note
// "while processing '<parameter>'".
#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

#include "frontend/bindings/py.h"

namespace korvel::py {

inline constexpr int MAX_PARAMS = 5;

struct Signature {
  const char* function;
  const char* params[MAX_PARAMS];
  int count;
  int required;
};

// Places each argument in its parameter's slot (nullptr when omitted) after
// the interpreter-level checks: too many, unexpected, duplicate or missing.
bool collect(const Signature& sig, PyObject* const* args, Py_ssize_t nargs, PyObject* kwnames,
             PyObject* slots[MAX_PARAMS]);

bool to_text(PyObject* o, const char* param, std::string_view& out);
bool to_flag(PyObject* o, const char* param, bool& out);
bool to_u64(PyObject* o, const char* param, uint64_t& out);
// None means "use the default".
bool to_optional_u64(PyObject* o, const char* param, std::optional<uint64_t>& out);
bool to_node_id(PyObject* o, const char* param, uint32_t& out);

}  // namespace korvel::py
