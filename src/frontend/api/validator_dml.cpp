// The validator's operations and walk over INSERT, UPDATE, DELETE and MERGE.
#include "frontend/api/validator_ops.h"

namespace korvel {

KORVEL_VISIT_OPERATIONS_DML(KORVEL_VALIDATOR_OP)
KORVEL_STATEMENT_FAMILY_DML(KORVEL_WALK_DEFINE_ROOT, DocumentValidator)

}  // namespace korvel
