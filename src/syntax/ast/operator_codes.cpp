// The binding-power lookup of the dialect layer names operators by code; each
// code must stay the variant index of its BinaryOperator, checked here on the
// tree's side so the dialect layer needs no tree header.
#include "syntax/ast/operators.h"
#include "syntax/dialect/features.h"

namespace korvel {

#define KORVEL_BINOP_CHECK_(name, code)                                                   \
  static_assert(binop::name == variant_index_v<BinaryOperator, BinaryOperator::name>, \
                "binop::" #name " must be the variant index of BinaryOperator::" #name);
KORVEL_BINOP_CODES(KORVEL_BINOP_CHECK_)
#undef KORVEL_BINOP_CHECK_

}  // namespace korvel
