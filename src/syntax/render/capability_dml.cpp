// The capability check's walk of INSERT, UPDATE, DELETE and MERGE.
#include "syntax/render/capability_checker.h"

namespace korvel {

KORVEL_STATEMENT_FAMILY_DML(KORVEL_WALK_DEFINE_ROOT, CapabilityChecker)

}  // namespace korvel
