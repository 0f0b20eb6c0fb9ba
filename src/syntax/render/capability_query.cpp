// The capability check's walk of the pivot and SHOW REF statements.
#include "syntax/render/capability_checker.h"

namespace korvel {

KORVEL_STATEMENT_FAMILY_QUERY(KORVEL_WALK_DEFINE_ROOT, CapabilityChecker)

}  // namespace korvel
