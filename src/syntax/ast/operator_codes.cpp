// The binding-power lookup of the dialect layer names operators by code; each
// code must stay the variant index of its BinaryOperator, checked here on the
// tree's side so the dialect layer needs no tree header.
#include "syntax/ast/operators.h"
#include "syntax/dialect/features.h"

namespace korvel {

#define KORVEL_BINOP_CHECK_(name)                                                       \
  static_assert(binop::name == variant_index_v<BinaryOperator, BinaryOperator::name>, \
                "binop::" #name " must be the variant index of BinaryOperator::" #name);
#define KORVEL_BINOP_CHECK_OF_OPERATOR_(kind, variant, entry, text, scan) KORVEL_BINOP_CHECK_(variant)
#define KORVEL_BINOP_CHECK_OF_BINARY_(variant, entry, text) KORVEL_BINOP_CHECK_(variant)
#define KORVEL_BINOP_CHECK_OF_SPELLED_(variant, Spelling, entry, text) KORVEL_BINOP_CHECK_(variant)
KORVEL_OPERATOR_ROWS(KORVEL_BINOP_CHECK_OF_OPERATOR_, KORVEL_OPERATOR_ROW_SKIPPED_, KORVEL_BINOP_CHECK_OF_BINARY_,
                     KORVEL_BINOP_CHECK_OF_SPELLED_)
#undef KORVEL_BINOP_CHECK_OF_OPERATOR_
#undef KORVEL_BINOP_CHECK_OF_BINARY_
#undef KORVEL_BINOP_CHECK_OF_SPELLED_
#undef KORVEL_BINOP_CHECK_

}  // namespace korvel
