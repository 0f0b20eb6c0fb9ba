// The walk audit over the types of access control, session and transaction statements.
#include "audit.h"

namespace korvel::audit {

KORVEL_STATEMENT_FAMILY_ACCESS(KORVEL_AUDIT_DEFINE_ROOT, _)

}  // namespace korvel::audit

namespace korvel {
KORVEL_STATEMENT_FAMILY_ACCESS(KORVEL_WALK_DEFINE_ROOT, audit::Recorder)
}  // namespace korvel
