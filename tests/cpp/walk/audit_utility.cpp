// The walk audit over the types of the utility statements.
#include "audit.h"

namespace korvel::audit {

KORVEL_STATEMENT_FAMILY_UTILITY(KORVEL_AUDIT_DEFINE_ROOT, _)

}  // namespace korvel::audit

namespace korvel {
KORVEL_STATEMENT_FAMILY_UTILITY(KORVEL_WALK_DEFINE_ROOT, audit::Recorder)
}  // namespace korvel
