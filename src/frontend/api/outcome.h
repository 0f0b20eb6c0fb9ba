// What a call-level operation hands back to the Python boundary: the result
// text, or a pending error (an exception class of the package and its
// arguments as plain values). No Python object exists until the boundary
// raises it.
#pragma once
#include <cstdint>
#include <expected>
#include <optional>
#include <string>

namespace korvel {

enum class ErrorClass : uint8_t {
  DialectError,
  SqlParseError,
  LexError,
  RenderError,
  FormatError,
  SerializationError,
  UnsupportedNodeRenderError,
};

struct PendingError {
  ErrorClass cls;
  std::string message;
  // SqlParseError only: the other five constructor arguments
  std::optional<uint32_t> span_start;
  std::optional<uint32_t> span_end;
  std::string code;
  std::string expected;
  std::string found;
};

using Outcome = std::expected<std::string, PendingError>;

inline PendingError pending(ErrorClass cls, std::string message) {
  PendingError e{};
  e.cls = cls;
  e.message = std::move(message);
  return e;
}

}  // namespace korvel
