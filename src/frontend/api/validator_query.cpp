// The validator's operations and walk over queries, their clauses, FROM, pivots and SHOW REF.
#include "frontend/api/validator_ops.h"
#include "syntax/ast/query_types.h"

namespace korvel {

KORVEL_VISIT_OPERATIONS_QUERY(KORVEL_VALIDATOR_OP)
KORVEL_WALK_DEFINE_ROOT(DocumentValidator, Query)
KORVEL_WALK_DEFINE_ROOT(DocumentValidator, SetExpr)
KORVEL_STATEMENT_GROUP_QUERY(KORVEL_WALK_DEFINE_ROOT, DocumentValidator)

}  // namespace korvel
