// Lexical error kinds, their messages and stable codes, and the texts into
// which errors are turned at the boundary.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "syntax/vocab/span.h"

namespace korvel {

enum class LexErrorKind : uint8_t {
  UnterminatedString = 0,
  UnterminatedQuotedIdentifier = 1,
  UnterminatedBlockComment = 2,
  UnterminatedDollarQuote = 3,
  StrayByte = 4,
  InvalidEscapeSequence = 5,
  NulByteInString = 6,
  NulByteInIdentifier = 7,
  NulByteInComment = 8,
  ZeroLengthDelimitedIdentifier = 9,
  TrailingJunkAfterNumber = 10,
  MalformedBlobLiteral = 11,
  SourceTooLong = 12,
};
inline constexpr int LEX_ERROR_KIND_COUNT = 13;

struct LexError {
  Span span;
  LexErrorKind kind;
  friend constexpr bool operator==(LexError, LexError) = default;
};

// "unterminated string literal", ...
std::string_view lex_error_text(LexErrorKind kind);
// "unterminated_string", ...
std::string_view lex_error_code(LexErrorKind kind);
// "{message} at bytes {start}..{end}"
std::string lex_error_message(LexError error);

// Parse-error kinds beyond the lexical ones.
inline constexpr uint8_t PARSE_ERROR_SYNTAX = 13;
inline constexpr uint8_t PARSE_ERROR_RECURSION_LIMIT = 14;

// What a parse error expected when the build's nesting (MAX_NESTING,
// syntax/deep_stack.h) stopped the input, not the caller's recursion limit.
inline constexpr std::string_view BUILD_NESTING_EXPECTED = "input within the 4096 levels of nesting this build allows";

// The stable code of a parse error by its kind: 0..12 the lexical codes,
// 13 "syntax", 14 "recursion_limit_exceeded".
std::string_view error_code_text(uint8_t kind);

// The display text of a parse error: for kind 14 "input nested too deeply:
// parser recursion limit exceeded" (or, when the build's nesting stopped it,
// "input nested too deeply: past the 4096 levels of nesting this build
// allows"), otherwise "expected {expected}, found
// {found}" (found absent: "end of input"); then " at bytes {start}..{end}",
// or " at an unknown position" for the unknown span.
std::string render_parse_error_text(uint8_t kind, std::string_view expected, std::optional<std::string_view> found,
                                    Span span);

// What the fragment lookup reports when no renderable node has the id.
std::string fragment_not_found_message(uint32_t node_id);

}  // namespace korvel
