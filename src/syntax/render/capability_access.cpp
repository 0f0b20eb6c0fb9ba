// The capability check's walk of access control, session and transaction statements.
#include "syntax/render/capability_checker.h"

namespace korvel {

KORVEL_STATEMENT_FAMILY_ACCESS(KORVEL_WALK_DEFINE_ROOT, CapabilityChecker)

}  // namespace korvel
