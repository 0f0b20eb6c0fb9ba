// The text of a literal: the source slice under its span. A literal holds no
// text of its own, so every reader of its text goes through here and never
// reads outside the source or cuts a UTF-8 character in two.
#pragma once
#include <cstdint>
#include <expected>
#include <optional>
#include <string_view>

#include "syntax/ast/core.h"
#include "syntax/vocab/source_text.h"
#include "syntax/vocab/span.h"

namespace korvel {

enum class SourceSliceError : uint8_t {
  NoPosition,       // the span {4294967295, 0}: the node was made without a source position
  OutOfBounds,      // start > end, or end past the end of the source
  SplitsCharacter,  // start or end falls inside a multi-byte UTF-8 character
};

// True when byte offset `at` of `text` (a SourceText or a plain text)
// starts a UTF-8 character or is its end.
template <class Text>
bool is_char_boundary(const Text& text, uint32_t at) {
  if (at >= text.size()) return at == text.size();
  return (static_cast<unsigned char>(text[at]) & 0xC0) != 0x80;
}

template <class Text>
std::optional<SourceSliceError> slice_error_in(const Text& source, Span span) {
  if (is_unknown(span)) return SourceSliceError::NoPosition;
  if (span.start > span.end || span.end > source.size()) return SourceSliceError::OutOfBounds;
  if (!is_char_boundary(source, span.start) || !is_char_boundary(source, span.end))
    return SourceSliceError::SplitsCharacter;
  return std::nullopt;
}

// Why the slice of `source` under `span` cannot be read, if it cannot. A
// plain text is asked as one: every literal a render writes asks.
inline std::optional<SourceSliceError> source_slice_error(SourceText source, Span span) {
  if (!source.escaped()) [[likely]] return slice_error_in(source.plain(), span);
  return slice_error_in(source, span);
}

// The slice of `source` under `span`, or why it cannot be read.
inline std::expected<std::string_view, SourceSliceError> source_slice(SourceText source, Span span) {
  if (std::optional<SourceSliceError> error = source_slice_error(source, span)) return std::unexpected(*error);
  return source.substr(span.start, span.end - span.start);
}

inline std::expected<std::string_view, SourceSliceError> literal_text(SourceText source, const Literal& literal) {
  return source_slice(source, literal.meta.span);
}

}  // namespace korvel
