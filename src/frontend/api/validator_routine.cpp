// The validator's operations and walk over routines, triggers, events and procedural statements.
#include "frontend/api/validator_ops.h"

namespace korvel {

KORVEL_VISIT_OPERATIONS_ROUTINE(KORVEL_VALIDATOR_OP)
KORVEL_STATEMENT_FAMILY_ROUTINE(KORVEL_WALK_DEFINE_ROOT, DocumentValidator)

}  // namespace korvel
