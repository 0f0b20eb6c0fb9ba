/*
 * Turns error kinds into fixed texts and codes, and builds the messages shown with a position. The
 * kind's number is the index into both tables, and the parse-error numbers continue after the
 * lexical ones in the code table alone.
 */
#include "syntax/vocab/lex_error.h"

#include <array>

namespace korvel {
namespace {

// Entries stand in the order of LexErrorKind's values. A missing entry would still compile and
// leave an empty text at the end, so a new kind needs its line here and in CODES.
constexpr std::array<std::string_view, LEX_ERROR_KIND_COUNT> MESSAGES = {
    "unterminated string literal",
    "unterminated quoted identifier",
    "unterminated block comment",
    "unterminated dollar-quoted string",
    "stray byte",
    "invalid escape sequence in string literal",
    "NUL byte in string literal",
    "NUL byte in quoted identifier",
    "NUL byte in comment",
    "zero-length delimited identifier",
    "trailing junk after numeric literal",
    "malformed hexadecimal blob literal",
    "source exceeds u32::MAX bytes",
};

// The two extra entries sit at 13 and 14, the values of PARSE_ERROR_SYNTAX and
// PARSE_ERROR_RECURSION_LIMIT.
constexpr std::array<std::string_view, LEX_ERROR_KIND_COUNT + 2> CODES = {
    "unterminated_string",
    "unterminated_quoted_identifier",
    "unterminated_block_comment",
    "unterminated_dollar_quote",
    "stray_byte",
    "invalid_escape_sequence",
    "nul_byte_in_string",
    "nul_byte_in_identifier",
    "nul_byte_in_comment",
    "zero_length_delimited_identifier",
    "trailing_junk_after_number",
    "malformed_blob_literal",
    "source_too_long",
    "syntax",
    "recursion_limit_exceeded",
};

void append_span_suffix(std::string& out, Span span) {
  if (is_unknown(span)) {
    out += " at an unknown position";
    return;
  }
  out += " at bytes ";
  out += std::to_string(span.start);
  out += "..";
  out += std::to_string(span.end);
}

}  // namespace

std::string_view lex_error_text(LexErrorKind kind) { return MESSAGES[static_cast<size_t>(kind)]; }

std::string_view lex_error_code(LexErrorKind kind) { return CODES[static_cast<size_t>(kind)]; }

std::string lex_error_message(LexError error) {
  std::string out(lex_error_text(error.kind));
  out += " at bytes ";
  out += std::to_string(error.span.start);
  out += "..";
  out += std::to_string(error.span.end);
  return out;
}

std::string_view error_code_text(uint8_t kind) {
  // The kind arrives as a plain number rather than an enum, so it is checked before it indexes the
  // table: 14 passes, 15 stops.
  if (kind >= CODES.size()) internal_fault("parse-error kind out of range");
  return CODES[kind];
}

std::string render_parse_error_text(uint8_t kind, std::string_view expected, std::optional<std::string_view> found,
                                    Span span) {
  std::string out;
  // Both nesting limits share one kind and differ just by the expected text, so this narrower test
  // must come first. The comparison is by content: a caller reporting the build's limit has to
  // pass exactly that constant.
  if (kind == PARSE_ERROR_RECURSION_LIMIT && expected == BUILD_NESTING_EXPECTED) {
    // The 4096 is also spelled out in BUILD_NESTING_EXPECTED; the two change together.
    out = "input nested too deeply: past the 4096 levels of nesting this build allows";
  } else if (kind == PARSE_ERROR_RECURSION_LIMIT) {
    out = "input nested too deeply: parser recursion limit exceeded";
  } else {
    out = "expected ";
    out += expected;
    out += ", found ";
    out += found ? *found : std::string_view("end of input");
  }
  append_span_suffix(out, span);
  return out;
}

std::string fragment_not_found_message(uint32_t node_id) {
  std::string out = "no standalone-renderable node with id ";
  out += std::to_string(node_id);
  out +=
      ": the fragment API renders only complete expressions, queries, statements, and data types; the id may be "
      "absent or may name a context-dependent node (such as a join constraint, select item, or order-by term) that "
      "cannot render on its own";
  return out;
}

}  // namespace korvel
