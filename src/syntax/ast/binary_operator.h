// BinaryOperator, the infix operators as an enumeration with members, drawn
// from the rows of vocab/operator_rows.h, with its reflection line and the
// conversions to and from the OperatorCode the tree holds. Only the units
// that name an operator, and those that write, read, compare or dump it,
// include this header.
#pragma once
#include <cstdint>
#include <variant>

#include "syntax/ast/operators.h"
#include "syntax/fault.h"
#include "syntax/reflect.h"
#include "syntax/vocab/operator_code.h"
#include "syntax/vocab/operator_codes.h"
#include "syntax/vocab/operator_rows.h"

namespace korvel {

// The infix operators, as the rows of vocab/operator_rows.h give them. The
// declaration index is the operator code of the binding-power lookup; a
// spelled variant's value is its spelling flag.
#define KORVEL_BINARY_STRUCT_OF_OPERATOR_(kind, variant, entry, text, scan) struct variant {};
#define KORVEL_BINARY_STRUCT_OF_BINARY_(variant, entry, text) struct variant {};
#define KORVEL_BINARY_STRUCT_OF_SPELLED_(variant, Spelling, entry, text) \
  struct variant {                                                       \
    Spelling spelling;                                                   \
  };
struct BinaryOperator {
  KORVEL_OPERATOR_ROWS(KORVEL_BINARY_STRUCT_OF_OPERATOR_, KORVEL_BINARY_STRUCT_OF_BINARY_,
                       KORVEL_BINARY_STRUCT_OF_SPELLED_)
  std::variant<KORVEL_BINARY_OPERATOR_NAMES> v;

  uint8_t code() const { return static_cast<uint8_t>(v.index()); }
  // The spelling flag of a spelled variant, 0 for any other.
  uint8_t spelling() const {
    return std::visit(
        [](const auto& p) -> uint8_t {
          if constexpr (requires { p.spelling; }) {
            return static_cast<uint8_t>(p.spelling);
          } else {
            return 0;
          }
        },
        v);
  }
  // The operator as the tree holds it.
  operator OperatorCode() const { return OperatorCode{code(), spelling()}; }
};
#undef KORVEL_BINARY_STRUCT_OF_OPERATOR_
#undef KORVEL_BINARY_STRUCT_OF_BINARY_
#undef KORVEL_BINARY_STRUCT_OF_SPELLED_
#define KORVEL_BINARY_SPELLING_OF_SPELLED_(variant, Spelling, entry, text) \
  KORVEL_NEWTYPE(BinaryOperator::variant, spelling)                        \
  KORVEL_SPELLING(BinaryOperator::variant, "spelling")
KORVEL_OPERATOR_ROWS(KORVEL_OPERATOR_ROW_SKIPPED_, KORVEL_OPERATOR_ROW_SKIPPED_,
                     KORVEL_BINARY_SPELLING_OF_SPELLED_)
#undef KORVEL_BINARY_SPELLING_OF_SPELLED_
KORVEL_VARIANTS(BinaryOperator, KORVEL_BINARY_OPERATOR_NAMES)

// The operator of a code: the variant of that index, a spelled one with
// its spelling flag.
#define KORVEL_BINARY_OF_CODE_OF_OPERATOR_(kind, variant, entry, text, scan) \
  case opcode::variant:                                                    \
    return BinaryOperator{BinaryOperator::variant{}};
#define KORVEL_BINARY_OF_CODE_OF_BINARY_(variant, entry, text) \
  case opcode::variant:                                      \
    return BinaryOperator{BinaryOperator::variant{}};
#define KORVEL_BINARY_OF_CODE_OF_SPELLED_(variant, Spelling, entry, text) \
  case opcode::variant:                                                 \
    return BinaryOperator{BinaryOperator::variant{static_cast<Spelling>(spelling)}};
inline OperatorCode::operator BinaryOperator() const {
  switch (static_cast<opcode::Code>(code)) {
    KORVEL_OPERATOR_ROWS(KORVEL_BINARY_OF_CODE_OF_OPERATOR_, KORVEL_BINARY_OF_CODE_OF_BINARY_, KORVEL_BINARY_OF_CODE_OF_SPELLED_)
  }
  internal_fault("binary operator code out of range");
}
#undef KORVEL_BINARY_OF_CODE_OF_OPERATOR_
#undef KORVEL_BINARY_OF_CODE_OF_BINARY_
#undef KORVEL_BINARY_OF_CODE_OF_SPELLED_

}  // namespace korvel
