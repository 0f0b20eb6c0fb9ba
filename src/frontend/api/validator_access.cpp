// The validator's operations and walk over access control, session and transaction statements.
#include "frontend/api/validator_ops.h"

namespace korvel {

KORVEL_VISIT_OPERATIONS_ACCESS(KORVEL_VALIDATOR_OP)
KORVEL_STATEMENT_FAMILY_ACCESS(KORVEL_WALK_DEFINE_ROOT, DocumentValidator)

}  // namespace korvel
