// The validator's operations and walk over expressions and data types.
#include "frontend/api/validator_ops.h"
#include "syntax/ast/query_types.h"

namespace korvel {

KORVEL_VISIT_OPERATIONS_EXPR(KORVEL_VALIDATOR_OP)
KORVEL_WALK_DEFINE_ROOT(DocumentValidator, Expr)
KORVEL_WALK_DEFINE_ROOT(DocumentValidator, DataType)

}  // namespace korvel
