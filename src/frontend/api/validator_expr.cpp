// The validator's operations and walk over expressions and data types.
#include "frontend/api/validator_ops.h"
#include "syntax/ast/type_units.h"

namespace korvel {

KORVEL_VISIT_OPERATIONS_EXPR(KORVEL_VALIDATOR_OP)
KORVEL_TYPE_UNIT_EXPR(KORVEL_WALK_DEFINE_ROOT, DocumentValidator)

}  // namespace korvel
