#include "syntax/dialect/features.h"

#include <initializer_list>

#include "syntax/dialect/binding.h"
#include "syntax/dialect/feature_records.h"
#include "syntax/dialect/keyword_sets.h"
#include "syntax/dialect/operator_scan.h"
#include "syntax/dialect/operator_spellings.h"
#include "syntax/dialect/scan_features.h"
#include "syntax/fault.h"
#include "syntax/dialect/precedence.h"
#include "syntax/vocab/operator_codes.h"

namespace korvel {

// The records' own checks.
namespace dialect_records {
namespace {

// The scanner sends letters and digits straight to the word and number
// rules and takes ( ) , ; as punctuation at once.
constexpr bool quotes_open_with_non_letters() {
  for (const DialectFeatures& f : FEATURES) {
    for (uint8_t i = 0; i < f.identifier_quote_count; ++i) {
      uint32_t open = f.identifier_quote_pairs[i].open == NO_OPEN_QUOTE ? f.identifier_quote_pairs[i].close
                                                                        : f.identifier_quote_pairs[i].open;
      if ((open | 0x20) >= 'a' && (open | 0x20) <= 'z') return false;
      if ((open >= '0' && open <= '9') || open == '(' || open == ')' || open == ',' || open == ';') return false;
    }
  }
  return true;
}
static_assert(quotes_open_with_non_letters());

// Every record gives every precedence row a power or ABSENT: a row left
// unset would read as no binding at all.
#define KORVEL_ROW_IS_SET_(row, prefix)                                                 \
  static_assert(prefix##_FEATURES.binding_powers[prec::row].assoc != Assoc::Unset,       \
                #prefix "_FEATURES leaves the precedence row prec::" #row                \
                        " unset: give it a binding power, or ABSENT where the dialect lacks its operators");
#define KORVEL_RECORD_ROWS_ARE_SET_(name, prefix, text) KORVEL_PRECEDENCE_ROWS(KORVEL_ROW_IS_SET_, prefix)
KORVEL_DIALECTS(KORVEL_RECORD_ROWS_ARE_SET_)
#undef KORVEL_RECORD_ROWS_ARE_SET_
#undef KORVEL_ROW_IS_SET_

// The parser reads back every operand the renderer writes bare beside a
// prefix or postfix form, under every pair of the record's rows
// (binding.h).
#define KORVEL_RECORD_READS_BACK_(name, prefix, text)                                               \
  static_assert(binding_sweep::parser_reads_renderer_forms(prefix##_FEATURES),                      \
                #prefix "_FEATURES has rows under which a prefix or postfix form written bare reads " \
                        "back as another tree: the parser and the renderer disagree on its powers");
KORVEL_DIALECTS(KORVEL_RECORD_READS_BACK_)
#undef KORVEL_RECORD_READS_BACK_

// The scanner sends each byte of the operator class to the operator rule,
// which takes at least that byte as a text where runs are not scanned.
constexpr bool operator_class_bytes_scan() {
  for (const ScanFeatures& scan : SCAN_FEATURES) {
    for (size_t b = 0; b < 128; ++b) {
      if ((scan.byte_classes[b] & BC_OPERATOR) && scan.operators.starts[b].single == OperatorScanTable::NONE)
        return false;
    }
  }
  return true;
}
static_assert(operator_class_bytes_scan(),
              "a byte of the operator class is a one-byte text no token row scans: give its row `scanned`");

// A run reads as one text, or as one unknown operator: `=>` would be one
// where a record scans runs without it.
constexpr bool runs_scan_arrows() {
  for (const ScanFeatures& scan : SCAN_FEATURES) {
    if (scan.operators.runs && !scan.operators.scans(static_cast<uint8_t>(OperatorKind::Arrow))) return false;
  }
  return true;
}
static_assert(runs_scan_arrows(), "a record that scans operator runs scans `=>` too");

// A token some record scans.
constexpr bool scanned_somewhere(OperatorKind kind) {
  for (const ScanFeatures& scan : SCAN_FEATURES) {
    if (scan.operators.scans(static_cast<uint8_t>(kind))) return true;
  }
  return false;
}
#define KORVEL_SCANNED_SOMEWHERE_(kind, variant, entry, text, scan)                       \
  static_assert(scanned_somewhere(operator_token::kind), "no record scans the operator row " #kind \
                ": set its flag in a record, or bind it where it is scanned_where_bound");
KORVEL_OPERATOR_ROWS(KORVEL_SCANNED_SOMEWHERE_, KORVEL_OPERATOR_ROW_SKIPPED_, KORVEL_OPERATOR_ROW_SKIPPED_)
#undef KORVEL_SCANNED_SOMEWHERE_

}  // namespace
}  // namespace dialect_records

const DialectFeatures& features_of(Dialect dialect) {
  auto i = static_cast<size_t>(dialect);
  if (i >= DIALECT_COUNT) internal_fault("no feature record for an unresolved dialect");
  return dialect_records::FEATURES[i];
}

bool is_identifier_token(Dialect dialect, TokenKind kind, KeywordId keyword) {
  return is_identifier_token_with(features_of(dialect).reserved_identifiers, kind, keyword);
}

namespace {

// `=` sits with the comparisons, `==` on a row of its own.
int eq_entry(OperatorCode op) { return (op.spelling & 1) ? prec::DOUBLE_EQUALS : prec::COMPARE; }

// `a IS b` (spelling Is) and `<=>` (NullSafeEq) sit with the comparisons; in
// a dialect without them they are written as the keywords, and bind as
// those.
int distinct_entry(const DialectFeatures& features, OperatorCode op) {
  const bool spelled_is = op.code == opcode::IsDistinctFrom ? op.spelling == 1 : op.spelling == 2;
  const bool spaceship = op.code == opcode::IsNotDistinctFrom && op.spelling == 1;
  if ((spelled_is && features.is_compares_values) || (spaceship && features.spaceship_operator))
    return prec::COMPARE;
  return features.binding_powers[prec::IS].assoc != Assoc::Absent ? prec::IS : prec::COMPARE;
}

// GLOB binds as LIKE does, on the range predicates' row where the record
// has one (duckdb: `'a' GLOB 'a' = true` is ('a' GLOB 'a') = true).
int like_entry(const DialectFeatures& features) {
  return features.binding_powers[prec::RANGE].assoc != Assoc::Absent ? prec::RANGE : prec::COMPARE;
}

}  // namespace

// One case per operator row, drawn from its entry.
#define KORVEL_ENTRY_prec(row) return prec::row;
#define KORVEL_ENTRY_eq_row return eq_entry(op);
#define KORVEL_ENTRY_distinct_row return distinct_entry(features, op);
#define KORVEL_ENTRY_like_row return like_entry(features);
#define KORVEL_ENTRY_no_row return -1;
#define KORVEL_ENTRY_OF_OPERATOR_(kind, variant, entry, text, scan) \
  case opcode::variant: KORVEL_ENTRY_##entry
#define KORVEL_ENTRY_OF_BINARY_(variant, entry, text) \
  case opcode::variant: KORVEL_ENTRY_##entry
#define KORVEL_ENTRY_OF_SPELLED_(variant, Spelling, entry, text) \
  case opcode::variant: KORVEL_ENTRY_##entry
int binding_power_entry(const DialectFeatures& features, OperatorCode op) {
  switch (static_cast<opcode::Code>(op.code)) {
    KORVEL_OPERATOR_ROWS(KORVEL_ENTRY_OF_OPERATOR_, KORVEL_ENTRY_OF_BINARY_,
                         KORVEL_ENTRY_OF_SPELLED_)
  }
  internal_fault("binary operator code out of range");
}
#undef KORVEL_ENTRY_OF_OPERATOR_
#undef KORVEL_ENTRY_OF_BINARY_
#undef KORVEL_ENTRY_OF_SPELLED_
#undef KORVEL_ENTRY_prec
#undef KORVEL_ENTRY_eq_row
#undef KORVEL_ENTRY_distinct_row
#undef KORVEL_ENTRY_like_row
#undef KORVEL_ENTRY_no_row

BindingPower decided_binding_power(const DialectFeatures& features, OperatorCode op) {
  int entry = binding_power_entry(features, op);
  if (entry < 0) return OVERLAPS_POWER;
  return features.binding_powers[size_t(entry)];
}

namespace {

// The entries binding_power_entry gives from the operator's row alone.
#define KORVEL_ROW_ENTRY_prec(row) prec::row
#define KORVEL_ROW_ENTRY_eq_row EQ_ENTRY_BY_SPELLING
#define KORVEL_ROW_ENTRY_distinct_row -1
#define KORVEL_ROW_ENTRY_like_row -1
#define KORVEL_ROW_ENTRY_no_row -1
#define KORVEL_ROW_ENTRY_OF_OPERATOR_(kind, variant, entry, text, scan) t[opcode::variant] = KORVEL_ROW_ENTRY_##entry;
#define KORVEL_ROW_ENTRY_OF_BINARY_(variant, entry, text) t[opcode::variant] = KORVEL_ROW_ENTRY_##entry;
#define KORVEL_ROW_ENTRY_OF_SPELLED_(variant, Spelling, entry, text) t[opcode::variant] = KORVEL_ROW_ENTRY_##entry;
constexpr std::array<int8_t, 256> row_entries() {
  static_assert(BINDING_POWER_COUNT <= 127, "an entry is one signed byte");
  std::array<int8_t, 256> t{};
  for (int8_t& e : t) e = -1;
  KORVEL_OPERATOR_ROWS(KORVEL_ROW_ENTRY_OF_OPERATOR_, KORVEL_ROW_ENTRY_OF_BINARY_, KORVEL_ROW_ENTRY_OF_SPELLED_)
  return t;
}
#undef KORVEL_ROW_ENTRY_OF_OPERATOR_
#undef KORVEL_ROW_ENTRY_OF_BINARY_
#undef KORVEL_ROW_ENTRY_OF_SPELLED_
#undef KORVEL_ROW_ENTRY_prec
#undef KORVEL_ROW_ENTRY_eq_row
#undef KORVEL_ROW_ENTRY_distinct_row
#undef KORVEL_ROW_ENTRY_like_row
#undef KORVEL_ROW_ENTRY_no_row

}  // namespace

const std::array<int8_t, 256> ROW_BINDING_POWER_ENTRY = row_entries();
// (as eq_entry reads the spelling)
const std::array<int8_t, 2> EQ_BINDING_POWER_ENTRY{prec::COMPARE, prec::DOUBLE_EQUALS};

}  // namespace korvel
