// The validator's operations and walk over CREATE TABLE and ALTER TABLE.
#include "frontend/api/validator_ops.h"

namespace korvel {

KORVEL_VISIT_OPERATIONS_DDL_TABLE(KORVEL_VALIDATOR_OP)
KORVEL_STATEMENT_FAMILY_DDL_TABLE(KORVEL_WALK_DEFINE_ROOT, DocumentValidator)

}  // namespace korvel
