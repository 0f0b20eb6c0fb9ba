// The capability check's walk of the utility statements.
#include "syntax/render/capability_checker.h"

namespace korvel {

KORVEL_STATEMENT_FAMILY_UTILITY(KORVEL_WALK_DEFINE_ROOT, CapabilityChecker)

}  // namespace korvel
