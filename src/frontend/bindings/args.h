// Argument collection and conversion for the fast-call functions. Every
// conversion failure keeps the interpreter's exception and gains the note
// "while processing '<parameter>'". A str holding a lone surrogate, which
// has no UTF-8 form, is no conversion failure: its text is taken with each
// surrogate in the three bytes it would take were it a scalar value, and the
// first one is remembered, so that the step which reads the text raises the
// package's own error at its place.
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

// A text argument: its UTF-8 bytes, which the str holds (or, for a str with
// a lone surrogate, a bytes object this value holds).
class Text {
 public:
  Text() = default;
  explicit Text(std::string_view preset) : utf8_(preset) {}
  Text(const Text&) = delete;
  Text& operator=(const Text&) = delete;
  ~Text() { Py_XDECREF(holder_); }

  std::string_view utf8() const { return utf8_; }
  // The first lone surrogate: its byte offset in utf8() and its code point.
  struct Surrogate {
    uint64_t offset;
    uint32_t code_point;
  };
  const std::optional<Surrogate>& surrogate() const { return surrogate_; }
  // Whether every character is ASCII (the str said so: its UTF-8 is as long
  // as it is).
  bool ascii() const { return ascii_; }

 private:
  friend bool to_text(PyObject* o, const char* param, Text& out);
  std::string_view utf8_;
  std::optional<Surrogate> surrogate_;
  bool ascii_ = true;
  PyObject* holder_ = nullptr;
};

bool to_text(PyObject* o, const char* param, Text& out);
bool to_flag(PyObject* o, const char* param, bool& out);
bool to_u64(PyObject* o, const char* param, uint64_t& out);
// None means "use the default".
bool to_optional_u64(PyObject* o, const char* param, std::optional<uint64_t>& out);
bool to_node_id(PyObject* o, const char* param, uint32_t& out);

}  // namespace korvel::py
