// The validator's operations and walk over the utility statements.
#include "frontend/api/validator_ops.h"

namespace korvel {

KORVEL_VISIT_OPERATIONS_UTILITY(KORVEL_VALIDATOR_OP)
KORVEL_STATEMENT_FAMILY_UTILITY(KORVEL_WALK_DEFINE_ROOT, DocumentValidator)

}  // namespace korvel
