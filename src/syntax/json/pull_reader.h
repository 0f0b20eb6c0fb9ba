// A pull reader over the UTF-8 text of a parse document.
//
// It builds no tree of JSON values: readers of the syntax tree ask it for the
// next byte, a string, a number or a literal, and it reproduces the exact
// messages and line/column positions that a document's author sees when the
// text is malformed. Skipping a value of an unknown member is iterative, so
// no input nests deep enough to exhaust the stack; the readers that do recurse
// open their arrays and objects through the bracket counter, which stops them
// after 127 levels, and through the native-stack guard, which stops them
// before the thread's stack runs short. A parse document lifts the counter
// and keeps the guard alone, so every document the writer wrote (the writer
// is bounded by the same guard) reads back.
#pragma once
#include <cstddef>
#include <cstdint>
#include <expected>
#include <string>
#include <string_view>
#include <vector>

#include "syntax/stack_guard.h"
#include "syntax/vocab/source_text.h"

namespace korvel {

// A reading error: a message and, once attached, its position in the document
// text. While the error travels out of the readers that gave up it holds the
// byte offset alone; the line (counted from 1) and the column (bytes since
// the start of the line) are counted once, where the error is reported
// (PullReader::fix_position), so that leaving many levels costs nothing per
// level beyond the level itself.
struct ReadError {
  static constexpr size_t NO_OFFSET = static_cast<size_t>(-1);

  std::string message;
  size_t line = 0;  // 0: lines not counted (no position, or not yet reported)
  size_t column = 0;
  size_t offset = NO_OFFSET;  // where in the text it is placed, once placed

  bool has_position() const { return line != 0 || offset != NO_OFFSET; }
  // "{message} at line {line} column {column}", or the bare message.
  std::string text() const;
};

template <class T>
using ReadResult = std::expected<T, ReadError>;

inline std::unexpected<ReadError> read_fail(std::string message) {
  return std::unexpected(ReadError{std::move(message), 0, 0, ReadError::NO_OFFSET});
}

// The bytes the readers on this thread have scanned to count the lines of
// reported errors: a work count that tests compare (an error is placed once,
// so reading a document costs at most its offset in line counting).
uint64_t bytes_scanned_for_lines();

// The JSON reader's own messages.
namespace json_msg {
inline constexpr std::string_view EOF_VALUE = "EOF while parsing a value";
inline constexpr std::string_view EOF_LIST = "EOF while parsing a list";
inline constexpr std::string_view EOF_OBJECT = "EOF while parsing an object";
inline constexpr std::string_view EOF_STRING = "EOF while parsing a string";
inline constexpr std::string_view EXPECTED_COLON = "expected `:`";
inline constexpr std::string_view EXPECTED_LIST_COMMA_OR_END = "expected `,` or `]`";
inline constexpr std::string_view EXPECTED_OBJECT_COMMA_OR_END = "expected `,` or `}`";
inline constexpr std::string_view EXPECTED_IDENT = "expected ident";
inline constexpr std::string_view EXPECTED_VALUE = "expected value";
inline constexpr std::string_view INVALID_ESCAPE = "invalid escape";
inline constexpr std::string_view INVALID_NUMBER = "invalid number";
inline constexpr std::string_view NUMBER_OUT_OF_RANGE = "number out of range";
inline constexpr std::string_view INVALID_CODE_POINT = "invalid unicode code point";
inline constexpr std::string_view CONTROL_CHARACTER =
    "control character (\\u0000-\\u001F) found while parsing a string";
inline constexpr std::string_view KEY_MUST_BE_STRING = "key must be a string";
inline constexpr std::string_view LONE_LEADING_SURROGATE = "lone leading surrogate in hex escape";
inline constexpr std::string_view UNEXPECTED_END_OF_HEX_ESCAPE = "unexpected end of hex escape";
inline constexpr std::string_view TRAILING_COMMA = "trailing comma";
inline constexpr std::string_view TRAILING_CHARACTERS = "trailing characters";
inline constexpr std::string_view RECURSION_LIMIT = "recursion limit exceeded";
inline constexpr std::string_view DEPTH_LIMIT = "deserialization exceeded the configured recursion-depth limit";
}  // namespace json_msg

// A JSON number as read: an unsigned integer, a negative integer, or (a
// fraction, an exponent, or an integer beyond 64 bits) a double.
struct JsonNumber {
  enum class Kind : uint8_t { Unsigned, Negative, Float };
  Kind kind = Kind::Unsigned;
  uint64_t u = 0;
  int64_t i = 0;
  double f = 0;
};

// The text naming a number in messages: "integer `5`", "floating point `1.0`".
std::string found_number_text(const JsonNumber& n);
// The shortest decimal that reads back as `v`, always with a fraction or an
// exponent: "1.0", "0.001", "1e21", "1.5e-7".
std::string shortest_float_text(double v);

class PullReader {
 public:
  // Brackets a reader may hold open at once: 127 (the counter fails at 0).
  static constexpr uint32_t BRACKET_COUNTER_START = 128;
  // The counter of a reader whose nesting only the native stack bounds.
  static constexpr uint32_t NO_BRACKET_LIMIT = 0xFFFFFFFFu;

  explicit PullReader(std::string_view text) : text_(text) {}
  PullReader(const PullReader&) = delete;
  PullReader& operator=(const PullReader&) = delete;

  // --- bytes ---------------------------------------------------------------
  size_t offset() const { return pos_; }
  bool at_end() const { return pos_ >= text_.size(); }
  // The next byte, or -1 at the end of the text.
  int peek() const { return pos_ < text_.size() ? static_cast<unsigned char>(text_[pos_]) : -1; }
  void eat() { ++pos_; }
  // Skips space, tab, line feed and carriage return; returns the next byte or -1.
  int peek_ws() {
    while (pos_ < text_.size()) {
      char c = text_[pos_];
      if (c != ' ' && c != '\n' && c != '\t' && c != '\r') return static_cast<unsigned char>(c);
      ++pos_;
    }
    return -1;
  }

  // --- positions -----------------------------------------------------------
  // An error placed at the reading point (the column counts the bytes consumed).
  ReadError error(std::string_view message) const { return positioned(message, pos_); }
  // An error placed one byte past the byte being examined (capped at the end).
  ReadError peek_error(std::string_view message) const {
    return positioned(message, pos_ < text_.size() ? pos_ + 1 : text_.size());
  }
  // An error placed at `offset` (capped at the end); its lines are not
  // counted yet.
  ReadError positioned(std::string_view message, size_t offset) const {
    return ReadError{std::string(message), 0, 0, offset < text_.size() ? offset : text_.size()};
  }
  // Places an error that has no position yet at the reading point.
  void mark_position(ReadError& e) const {
    if (!e.has_position()) e.offset = pos_;
  }
  // Where an error is reported: places it at the reading point when it has
  // no position yet, and counts the lines up to its offset (once).
  void fix_position(ReadError& e) const;

  // --- bracket counter -----------------------------------------------------
  // Enters the `[` or `{` that is the next byte: lowers the counter and
  // consumes it. At a counter of 0, or when the native stack would run short,
  // it fails with "recursion limit exceeded", placed at the bracket.
  ReadResult<void> enter_bracket();
  // From here on only the native-stack guard bounds the nesting: the limit
  // of a whole parse document, which must read back whatever the writer
  // (bounded by the same guard) wrote.
  void lift_bracket_limit() { brackets_ = NO_BRACKET_LIMIT; }
  void leave_bracket() { ++brackets_; }

  // --- scalars -------------------------------------------------------------
  // Reads the rest of a literal whose first byte was consumed: "expected
  // ident" at a wrong byte, "EOF while parsing a value" at the end.
  ReadResult<void> parse_ident(std::string_view rest);
  // Reads a string whose opening quote was consumed; escapes are decoded. The
  // view stays valid until the next string is read.
  ReadResult<std::string_view> parse_string();
  // A string whose opening quote was consumed, read with the checks and
  // errors of parse_string but not decoded: its text between the quotes as
  // the document writes it, whether it holds an escape (else the text is
  // its bytes), and then the index its decoded bytes are read through.
  struct EscapedString {
    std::string_view raw;
    EscapedSource::Places places;
    bool escaped;
  };
  ReadResult<EscapedString> scan_string();
  // Reads a number at `-` or a digit.
  ReadResult<JsonNumber> parse_number();
  // Skips one whole value (whitespace before it allowed), checking JSON
  // syntax only; iterative, the bracket counter untouched.
  ReadResult<void> skip_value();
  // Skips the value ahead when its text (after whitespace) is exactly
  // `value`, a complete well-formed JSON value known in advance; false, with
  // nothing consumed but whitespace, otherwise. Spares the byte-by-byte scan
  // of a large fixed value.
  bool skip_exact(std::string_view value) {
    if (peek_ws() < 0) return false;
    if (text_.size() - pos_ < value.size() || text_.compare(pos_, value.size(), value) != 0) return false;
    pos_ += value.size();
    return true;
  }

  // The wrong-kind message for the value ahead, naming `expected`: scalars
  // are consumed and described ("integer `5`", "string \"x\"", "null"); an
  // array or object is described without being consumed; a byte that starts
  // no value gives "expected value"; a malformed scalar gives its own error.
  // Always returns a positioned error.
  ReadError invalid_type(std::string_view expected);

  // --- arrays and objects --------------------------------------------------
  // Before each element of an array whose `[` was consumed: true when an
  // element follows (its comma consumed), false at `]` (not consumed).
  ReadResult<bool> has_next_element(bool& first);
  // Before each key of an object whose `{` was consumed: true when a key
  // follows (positioned at its opening quote, which is not consumed), false
  // at `}` (not consumed).
  ReadResult<bool> has_next_key(bool& first);
  // Reads a key at its opening quote.
  ReadResult<std::string_view> parse_key();
  // Expects `:` after a key.
  ReadResult<void> parse_colon();
  // The closing step of an array or object a reader has entered.
  ReadResult<void> end_seq();
  ReadResult<void> end_map();
  // The same step after a failure inside: it consumes what end_seq or
  // end_map would (that sets the position attached to an error that has
  // none) and builds no error of its own, since the first error wins.
  void pass_seq_end();
  void pass_map_end();
  // After the document: only whitespace may follow. The error is reported
  // as it is (its lines counted).
  ReadResult<void> end_document();

 private:
  ReadResult<void> parse_escape(std::string& out);
  ReadResult<void> parse_unicode_escape(std::string& out);
  ReadResult<uint16_t> decode_hex_escape();
  ReadResult<void> ignore_string();
  // Where the bytes a string holds as they are, from pos_, end: at `"`, `\`,
  // a control character or the end of the text.
  size_t string_run_end() const;
  size_t string_run_end(unsigned& seen) const;
  size_t escaped_end(size_t from) const;
  ReadResult<void> ignore_escape();
  ReadResult<void> ignore_number();
  ReadResult<double> finish_float(bool negative, size_t start);

  std::string_view text_;
  size_t pos_ = 0;
  uint32_t brackets_ = BRACKET_COUNTER_START;
  StackGuard guard_;
  std::string scratch_;
  std::vector<uint8_t> skip_stack_;
};

}  // namespace korvel
