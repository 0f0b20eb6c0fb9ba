// The binding-power lookup of the dialect layer names operators by code; each
// code must stay the variant index of its BinaryOperator, checked here on the
// tree's side so the dialect layer needs no tree header.
#include "syntax/ast/binary_operator.h"
#include "syntax/dialect/features.h"
#include "syntax/vocab/operator_codes.h"

namespace korvel {

#define KORVEL_BINOP_CHECK_(name)                                                       \
  static_assert(opcode::name == variant_index_v<BinaryOperator, BinaryOperator::name>, \
                "opcode::" #name " must be the variant index of BinaryOperator::" #name);
#define KORVEL_BINOP_CHECK_OF_OPERATOR_(kind, variant, entry, text, scan) KORVEL_BINOP_CHECK_(variant)
#define KORVEL_BINOP_CHECK_OF_BINARY_(variant, entry, text) KORVEL_BINOP_CHECK_(variant)
#define KORVEL_BINOP_CHECK_OF_SPELLED_(variant, Spelling, entry, text) KORVEL_BINOP_CHECK_(variant)
KORVEL_OPERATOR_ROWS(KORVEL_BINOP_CHECK_OF_OPERATOR_, KORVEL_BINOP_CHECK_OF_BINARY_,
                     KORVEL_BINOP_CHECK_OF_SPELLED_)
#undef KORVEL_BINOP_CHECK_OF_OPERATOR_
#undef KORVEL_BINOP_CHECK_OF_BINARY_
#undef KORVEL_BINOP_CHECK_OF_SPELLED_
#undef KORVEL_BINOP_CHECK_

}  // namespace korvel
