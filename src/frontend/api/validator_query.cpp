// The validator's operations and walk over queries, their clauses, FROM, pivots and SHOW REF.
#include "frontend/api/validator_ops.h"
#include "syntax/ast/type_units.h"

namespace korvel {

KORVEL_VISIT_OPERATIONS_QUERY(KORVEL_VALIDATOR_OP)
KORVEL_TYPE_UNIT_QUERY(KORVEL_WALK_DEFINE_ROOT, DocumentValidator)

}  // namespace korvel
