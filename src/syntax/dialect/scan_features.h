// The facts of a dialect only the scanner and the checks of what a target
// scans read: comments, parameter and variable styles, number rules, byte
// classes and the operator texts it makes tokens of (ScanFeatures). A header of its own, outside the parser's
// precompiled header, so that a change to one recompiles the scanner and
// those checks only; the dialect's record points at its scan record
// (DialectFeatures::scan), and both are filled in features.cpp.
#pragma once
#include <array>
#include <cstdint>
#include <optional>

namespace korvel {

// Byte-class bits of `ScanFeatures::byte_classes`.
inline constexpr uint8_t BC_WHITESPACE = 0x01;
inline constexpr uint8_t BC_IDENT_START = 0x02;
inline constexpr uint8_t BC_IDENT_CONTINUE = 0x04;
inline constexpr uint8_t BC_DIGIT = 0x08;
inline constexpr uint8_t BC_OPERATOR = 0x10;
inline constexpr uint8_t BC_WHITESPACE_CONTINUE = 0x20;
inline constexpr uint8_t BC_PUNCTUATION = 0x40;
inline constexpr uint8_t BC_MARKED_WHITESPACE = 0x80;

// Bytes that may continue an operator run (where the dialect scans runs).
constexpr bool continues_operator_run(uint8_t c) {
  switch (c) {
    case '!': case '#': case '%': case '&': case '*': case '+': case '-': case '/': case '<':
    case '=': case '>': case '?': case '@': case '^': case '`': case '|': case '~':
      return true;
    default:
      return false;
  }
}
// A run holding one of these keeps its trailing signs.
constexpr bool keeps_run_signs(uint8_t c) {
  switch (c) {
    case '!': case '#': case '%': case '&': case '?': case '@': case '^': case '`': case '|': case '~':
      return true;
    default:
      return false;
  }
}

// The operator texts a dialect's scanner makes tokens of, drawn when
// features.cpp compiles from the rows of vocab/token_rows.h and
// vocab/operator_rows.h and the record's flags (dialect/operator_scan.h):
// rows and dialects come and go without changing its layout.
struct OperatorScanTable {
  static constexpr uint8_t NONE = 255;
  static constexpr int MAX_LENGTH = 4;
  static constexpr int TEXT_CAPACITY = 64;
  // A text of two bytes or more: its length, the bytes after its first, and
  // its token's OperatorKind.
  struct Text {
    uint8_t length;
    uint8_t rest[MAX_LENGTH - 1];
    uint8_t kind;
  };
  // The texts a byte starts: texts[first, first + count), longest first; the
  // kind of the one-byte text, or NONE.
  struct Start {
    uint8_t first;
    uint8_t count;
    uint8_t single;
  };
  // A run of operator characters is one token: a text where it is one, else
  // OperatorKind::Custom.
  bool runs;
  std::array<Start, 128> starts;
  std::array<Text, TEXT_CAPACITY> texts;
  // The OperatorKinds the dialect scans, one bit each.
  std::array<uint64_t, 4> scanned;

  constexpr bool scans(uint8_t kind) const { return (scanned[kind >> 6] >> (kind & 63)) & 1; }
};

struct ScanFeatures {
  // The version "/*!NNNNN" comments are judged against; none: no versioned
  // comments.
  std::optional<uint32_t> versioned_comment_version;

  bool hash_line_comments;
  bool line_comment_ends_at_cr;
  bool nested_block_comments;
  bool unterminated_block_comment_ok;
  // "--" opens a line comment only before a space, a control character or
  // the end of input (mysql's rule: `1--1` is 1 - -1 there).
  bool dash_comment_needs_space;

  // Parameter styles (the anonymous ? is the dialect record's: it keeps "?"
  // out of operator runs).
  bool dollar_positional_parameters;   // $1
  bool colon_named_parameters;         // :name
  bool at_named_parameters;            // @name
  bool dollar_named_parameters;        // $name
  bool question_numbered_parameters;   // ?1

  // Whitespace holding a byte of class 0x80 is a stray byte (between
  // statements excepted).
  bool reject_marked_whitespace;
  std::array<uint8_t, 256> byte_classes;

  // Number rules.
  bool hex_integer_literals;          // 0x1F
  bool octal_integer_literals;        // 0o17
  bool binary_integer_literals;       // 0b101
  bool digit_separators;              // 1_000
  bool separator_after_radix_prefix;  // 0x_FF
  // A "_" joins a digit run only right after a digit of it: `1._5` is `1.`
  // and the name `_5` (postgres, sqlite and duckdb read so).
  bool separator_only_after_digit;
  bool reject_trailing_junk;          // 12abc is an error

  bool money_literals;            // $12.50
  bool user_variables;            // @name
  bool system_variables;          // @@name
  bool dollar_in_identifiers;     // $ continues an unquoted identifier
  bool empty_quoted_identifiers;  // "" is a valid identifier
  bool stage_references;          // @stage, @~, @%table

  OperatorScanTable operators;
};

}  // namespace korvel
