// The validator's operations and walk over the other DDL statements.
#include "frontend/api/validator_ops.h"

namespace korvel {

KORVEL_VISIT_OPERATIONS_DDL_OBJECTS(KORVEL_VALIDATOR_OP)
KORVEL_STATEMENT_FAMILY_DDL_OBJECTS(KORVEL_WALK_DEFINE_ROOT, DocumentValidator)

}  // namespace korvel
