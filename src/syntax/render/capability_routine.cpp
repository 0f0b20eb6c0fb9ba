// The capability check's walk of routines, triggers, events and procedural statements.
#include "syntax/render/capability_checker.h"

namespace korvel {

KORVEL_STATEMENT_FAMILY_ROUTINE(KORVEL_WALK_DEFINE_ROOT, CapabilityChecker)

}  // namespace korvel
