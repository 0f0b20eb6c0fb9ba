// The constant per-dialect feature records: how each dialect spells things,
// read by the tokenizer, the parser and the renderer.
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "syntax/dialect/keyword.h"
#include "syntax/dialect/registry.h"
#include "syntax/vocab/operator_code.h"

namespace korvel {

// The string-literal forms a dialect accepts; written into every parse
// document in this order.
struct StringLiteralSyntax {
  bool escape_strings;             // E'..'
  bool dollar_quoted_strings;      // $tag$..$tag$
  bool national_strings;           // N'..'
  bool double_quoted_strings;      // "..." is a string, not an identifier
  bool backslash_escapes;          // backslash escapes inside '..'
  bool unicode_strings;            // U&'..' and U&".."
  bool bit_string_literals;        // B'..'; also X'..' when blob_literals is off
  bool blob_literals;              // X'..' is a blob
  bool charset_introducers;        // _charset'..'
  bool same_line_adjacent_concat;  // adjacent literals join only on one line
  // Forms the parse document's "string_literals" member does not list (it
  // holds the ten above):
  bool triple_quoted_strings;   // '''..''' and """..""" are one string, newlines and quotes inside
  bool raw_and_bytes_prefixes;  // r'..' (no escapes), b'..' (bytes) and rb'..', in any case and order
  bool engine_backslash_escapes;  // backslash escapes inside '..' and "..", as the engine reads them, where
                                  // backslash_escapes (the grammar's listed form) is off
  // Whether a backslash takes the next byte with it inside '..' and "..".
  constexpr bool scans_backslashes() const { return backslash_escapes || engine_backslash_escapes; }
  friend constexpr bool operator==(const StringLiteralSyntax&, const StringLiteralSyntax&) = default;
};

// Delimiters of a quoted identifier; open == NO_OPEN_QUOTE means the closing
// character also opens.
struct QuotePair {
  uint32_t open;
  uint32_t close;
};
inline constexpr uint32_t NO_OPEN_QUOTE = 0xFFFFFFFFu;

// How an operator class chains with itself. Absent: the dialect lacks the
// form (then left and right are 0). Unset: a record that gave the row
// nothing, which the records refuse when they compile. No table entry is
// right-associative; Right exists for the renderer's same-class test.
enum class Assoc : uint8_t { Unset = 0, Left = 1, Right = 2, None = 3, Absent = 255 };

// One operator class's binding.
struct BindingPower {
  Assoc assoc;
  uint8_t left;
  uint8_t right;
  friend constexpr bool operator==(BindingPower, BindingPower) = default;
};

// The rows of the precedence table, named by dialect/precedence.h (only the
// readers of a row include it). The table has room for this many rows, so
// that a new row changes no record's layout.
namespace prec {
enum Row : uint8_t;
}  // namespace prec
inline constexpr int PRECEDENCE_ROW_CAPACITY = 32;

// The levels of the precedence table (feature_records.h, standard_features)
// that the parser names where an operand or a continuation is bounded by
// one: `*_LEFT` is the class's left power (a continuation is read while the
// minimum is at most it), `*_RIGHT` its right power (the minimum for its
// right operand). The lenient expression grammar's IS and IN / BETWEEN /
// LIKE levels sit around the comparisons.
namespace power {
inline constexpr uint8_t PREFIX_NOT = 30;       // NOT's operand
inline constexpr uint8_t IS_LEFT = 35;          // IS predicates (lenient)
inline constexpr uint8_t IS_RIGHT = 36;
inline constexpr uint8_t COMPARE_LEFT = 40;     // comparisons
inline constexpr uint8_t COMPARE_RIGHT = 41;
inline constexpr uint8_t RANGE_LEFT = 42;       // IN, BETWEEN, LIKE, SIMILAR (lenient)
inline constexpr uint8_t RANGE_RIGHT = 43;
inline constexpr uint8_t SYMBOLIC_LEFT = 45;    // symbolic and bitwise operators
inline constexpr uint8_t SYMBOLIC_RIGHT = 46;
inline constexpr uint8_t MULTIPLY_RIGHT = 61;   // `*`, `/`, `%`
inline constexpr uint8_t AT_TIME_ZONE_LEFT = 70;
inline constexpr uint8_t AT_TIME_ZONE_RIGHT = 71;
inline constexpr uint8_t COLLATE_LEFT = 74;     // COLLATE and semi-structured access
inline constexpr uint8_t PREFIX_SIGN = 80;      // unary minus and plus
inline constexpr uint8_t SUBSCRIPT_LEFT = 84;
inline constexpr uint8_t CAST_LEFT = 88;        // postfix `::`
inline constexpr uint8_t FIELD_LEFT = 92;       // `.member`
}  // namespace power

// The one binding rule the parser and the renderer share. An operator of
// left power `left` is read into an operand being read at the minimum
// `min_bp`: the precedence loops go on with it, and the renderer wraps an
// operand exactly where, written bare, this rule would read it otherwise
// (the records are swept against it at compile time, features.cpp).
constexpr bool binds_into(uint8_t min_bp, uint8_t left) { return min_bp <= left; }

// Whether the powers alone wrap an operand on the `left` or right of
// `parent`: one that operators bind into from `loosest` up (a binary
// operation's own left power, a prefix form's operand power) and whose last
// operand is read at `reach`. Bare on the left, it would take the parent's
// operator into that last operand; bare on the right, read at the parent's
// right power, it would end before the loosest operator it holds, or take in
// one that follows which the parent's right operand would not (a last
// operand read looser than the parent's: duckdb's `->`, whose right side
// takes in nearly all).
constexpr bool operand_wrapped(BindingPower parent, uint8_t loosest, uint8_t reach, bool left) {
  return left ? binds_into(reach, parent.left) : !binds_into(parent.right, loosest) || reach < parent.right;
}

// Whether a child whose own operator has the pair `pair` is wrapped as the
// left or right operand of a parent of power `parent`: by the rule above,
// and on the parent's own level where the parent does not chain to that side
// (mysql: `&`'s right power is the left power of `->`, so a parent on that
// very level is taken into the child's right operand).
constexpr bool pair_needs_parens(BindingPower parent, BindingPower pair, bool left) {
  const bool same = pair.left == parent.left && pair.right == parent.right;
  return operand_wrapped(parent, pair.left, pair.right, left) ||
         (same && parent.assoc != (left ? Assoc::Left : Assoc::Right));
}

// OVERLAPS, which has no row: at the lenient range predicates' level in every dialect.
inline constexpr BindingPower OVERLAPS_POWER{Assoc::None, power::RANGE_LEFT, power::RANGE_RIGHT};

// The set operators, grouped alike in every dialect: UNION and EXCEPT below
// INTERSECT.
inline constexpr BindingPower UNION_EXCEPT_POWER{Assoc::Left, 10, 11};
inline constexpr BindingPower INTERSECT_POWER{Assoc::Left, 20, 21};

// The scanner's own facts (syntax/dialect/scan_features.h).
struct ScanFeatures;

// A bare named operator the dialect's engine binds at a row of the table
// instead of the symbolic level (duckdb's `**` as `^`, `~~` as LIKE).
struct NamedOperatorRow {
  std::string_view text;
  prec::Row row;
};

// What the operator && reads as, where it is one.
enum class AmpAmpMeaning : uint8_t { None, And, Overlap };
// What the operator ^ reads as, where it is one.
enum class CaretMeaning : uint8_t { None, Exponent, BitwiseXor };

struct DialectFeatures {
  // Delimiters opening a quoted identifier, tried in order.
  std::array<QuotePair, 3> identifier_quote_pairs;
  uint8_t identifier_quote_count;

  // Keywords refused as a bare identifier, as the alias after a LATERAL VIEW
  // generator, as a routine parameter name or a word of a type name, as a
  // column alias without AS, and as a table alias or later name part.
  KeywordSet reserved_identifiers;
  KeywordSet reserved_lateral_view_aliases;
  KeywordSet reserved_parameter_names;
  KeywordSet reserved_column_aliases;
  KeywordSet reserved_table_aliases;

  // The dialect's scan record: comments, parameter styles, number rules,
  // byte classes.
  const ScanFeatures* scan;

  StringLiteralSyntax string_literals;

  bool anonymous_question_parameters;  // ? (also keeps "?" out of operator runs)

  // Operator spellings the parser or the renderer reads too; those only the
  // scanner reads are the records' OperatorSpellings
  // (dialect/operator_spellings.h).
  bool double_equals_operator;  // ==
  bool spaceship_operator;      // <=>
  bool is_compares_values;      // `a IS b`, `a IS NOT b` compare two values
  bool between_bound_nests;     // BETWEEN, LIKE, IN, REGEXP after BETWEEN's upper bound nest in it
  bool bitwise_operators;       // | & << >> are infix operators

  bool hash_positional_columns;  // #1 (also keeps "#" out of operator runs)

  bool pipes_as_or;    // || is logical OR
  bool hash_operator;  // # scans as an operator (bitwise XOR)

  // Indexed by prec::Row (dialect/precedence.h); rows past prec::COUNT are unused.
  std::array<BindingPower, PRECEDENCE_ROW_CAPACITY> binding_powers;
  // The bare named operators bound at a row of their own; every other one
  // binds at the symbolic level.
  std::span<const NamedOperatorRow> named_operator_rows;

  // The meaning of &&.
  AmpAmpMeaning amp_amp_meaning;
  // The meaning of ^.
  CaretMeaning caret_meaning;

  constexpr std::span<const QuotePair> identifier_quotes() const {
    return std::span<const QuotePair>(identifier_quote_pairs.data(), identifier_quote_count);
  }
};

// The constant record of a dialect (0..12).
const DialectFeatures& features_of(Dialect dialect);

// is_identifier_token_with against the dialect's `reserved_identifiers` set.
bool is_identifier_token(Dialect dialect, TokenKind kind, KeywordId keyword);

// The entry index of the table that governs the operator, or -1 for
// Overlaps, which has no entry.
int binding_power_entry(const DialectFeatures& features, OperatorCode op);

// The entry of each operator code whose entry is its row alone, as most
// are; -1 for one whose entry the dialect or the spelling decides, or that
// has none (features.cpp).
extern const std::array<int8_t, 256> ROW_BINDING_POWER_ENTRY;
// The entry of `=` in ROW_BINDING_POWER_ENTRY: its spelling's low bit picks
// one of EQ_BINDING_POWER_ENTRY (`==` where the dialect has it).
inline constexpr int8_t EQ_ENTRY_BY_SPELLING = -2;
extern const std::array<int8_t, 2> EQ_BINDING_POWER_ENTRY;
// binding_power of an operator whose entry the dialect or the spelling decides.
BindingPower decided_binding_power(const DialectFeatures& features, OperatorCode op);

// The operator's binding power in the dialect; Overlaps has OVERLAPS_POWER.
// Inline: the precedence loops and the renderer ask it of every operator.
inline BindingPower binding_power(const DialectFeatures& features, OperatorCode op) {
  const int8_t entry = ROW_BINDING_POWER_ENTRY[op.code];
  if (entry >= 0) [[likely]]
    return features.binding_powers[size_t(entry)];
  if (entry == EQ_ENTRY_BY_SPELLING) return features.binding_powers[size_t(EQ_BINDING_POWER_ENTRY[op.spelling & 1])];
  return decided_binding_power(features, op);
}

}  // namespace korvel
