// The capability check's walk of the other DDL statements.
#include "syntax/render/capability_checker.h"

namespace korvel {

KORVEL_STATEMENT_FAMILY_DDL_OBJECTS(KORVEL_WALK_DEFINE_ROOT, CapabilityChecker)

}  // namespace korvel
