// The capability check's walk of CREATE TABLE and ALTER TABLE.
#include "syntax/render/capability_checker.h"

namespace korvel {

KORVEL_STATEMENT_FAMILY_DDL_TABLE(KORVEL_WALK_DEFINE_ROOT, CapabilityChecker)

}  // namespace korvel
