// The code of each binary operator and the token kind of each operator row
// of its own token, as the rows of vocab/operator_rows.h give them: included
// by the units that name an operator's code or such a token.
#pragma once
#include <cstdint>

#include "syntax/vocab/operator_rows.h"
#include "syntax/vocab/token.h"

namespace korvel {

// The BinaryOperator codes: each is the operator's variant index, both
// drawn from the operator rows (ast/operator_codes.cpp checks them against
// BinaryOperator).
namespace opcode {
#define KORVEL_OPCODE_OF_OPERATOR_(kind, variant, entry, text, scan) variant,
#define KORVEL_OPCODE_OF_BINARY_(variant, entry, text) variant,
#define KORVEL_OPCODE_OF_SPELLED_(variant, Spelling, entry, text) variant,
enum Code : uint8_t {
  KORVEL_OPERATOR_ROWS(KORVEL_OPCODE_OF_OPERATOR_, KORVEL_OPCODE_OF_BINARY_,
                       KORVEL_OPCODE_OF_SPELLED_)
};
#undef KORVEL_OPCODE_OF_OPERATOR_
#undef KORVEL_OPCODE_OF_BINARY_
#undef KORVEL_OPCODE_OF_SPELLED_
}  // namespace opcode

// The kinds of the tokens of the OPERATOR rows, after the kinds of the
// token rows (vocab/token.h), in row order.
namespace operator_token {
namespace row {
#define KORVEL_OPERATOR_TOKEN_ROW_(kind, variant, entry, text, scan) kind,
enum Index : uint8_t {
  KORVEL_OPERATOR_ROWS(KORVEL_OPERATOR_TOKEN_ROW_, KORVEL_OPERATOR_ROW_SKIPPED_, KORVEL_OPERATOR_ROW_SKIPPED_) COUNT
};
#undef KORVEL_OPERATOR_TOKEN_ROW_
}  // namespace row
#define KORVEL_OPERATOR_TOKEN_KIND_(kind, variant, entry, text, scan) \
  inline constexpr OperatorKind kind = static_cast<OperatorKind>(TOKEN_ROW_KIND_COUNT + row::kind);
KORVEL_OPERATOR_ROWS(KORVEL_OPERATOR_TOKEN_KIND_, KORVEL_OPERATOR_ROW_SKIPPED_, KORVEL_OPERATOR_ROW_SKIPPED_)
#undef KORVEL_OPERATOR_TOKEN_KIND_
}  // namespace operator_token

// Every operator token kind: the token rows' and the operator rows'.
inline constexpr int OPERATOR_KIND_COUNT = TOKEN_ROW_KIND_COUNT + operator_token::row::COUNT;
static_assert(OPERATOR_KIND_COUNT <= 256, "an operator token kind is one byte");

}  // namespace korvel
