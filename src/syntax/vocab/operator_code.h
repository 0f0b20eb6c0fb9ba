// A binary operator as the tree holds it and the binding-power lookup sees
// it: its code (the BinaryOperator variant index, vocab/operator_codes.h) and
// the spelling byte of an operator that records which spelling was written.
// BinaryOperator itself, an enumeration with members drawn from the
// operator rows, is in ast/binary_operator.h, which only the units that name
// an operator include: a new operator recompiles those alone.
#pragma once
#include <cstdint>

namespace korvel {

struct BinaryOperator;

struct OperatorCode {
  uint8_t code = 0;
  uint8_t spelling = 0;

  // The operator it codes (defined in ast/binary_operator.h).
  operator BinaryOperator() const;
  friend constexpr bool operator==(OperatorCode, OperatorCode) = default;
};

}  // namespace korvel
