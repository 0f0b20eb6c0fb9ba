// The capability check's walk of queries, expressions and data types. It sees
// no statement, so a new statement leaves it alone; the walk's statement root
// is in capability.cpp.
#include "syntax/render/capability_checker.h"
#include "syntax/ast/query_types.h"

namespace korvel {

KORVEL_WALK_QUERY_ROOTS(KORVEL_WALK_DEFINE_ROOT, CapabilityChecker)

}  // namespace korvel
