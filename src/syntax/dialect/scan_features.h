// The facts of a dialect only the scanner and the checks of what a target
// scans read: comments, parameter and variable styles, number rules and
// byte classes (ScanFeatures). A header of its own, outside the parser's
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
};

}  // namespace korvel
