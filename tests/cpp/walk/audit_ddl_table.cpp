// The walk audit over the types of CREATE TABLE and ALTER TABLE.
#include "audit.h"

namespace korvel::audit {

KORVEL_STATEMENT_FAMILY_DDL_TABLE(KORVEL_AUDIT_DEFINE_ROOT, _)

}  // namespace korvel::audit

namespace korvel {
KORVEL_STATEMENT_FAMILY_DDL_TABLE(KORVEL_WALK_DEFINE_ROOT, audit::Recorder)
}  // namespace korvel
