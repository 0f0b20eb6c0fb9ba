// The walk audit over the types of INSERT, UPDATE, DELETE and MERGE.
#include "audit.h"

namespace korvel::audit {

KORVEL_STATEMENT_FAMILY_DML(KORVEL_AUDIT_DEFINE_ROOT, _)

}  // namespace korvel::audit

namespace korvel {
KORVEL_STATEMENT_FAMILY_DML(KORVEL_WALK_DEFINE_ROOT, audit::Recorder)
}  // namespace korvel
