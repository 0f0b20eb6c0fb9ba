// The walk audit over the types of the show and replication statements.
#include "audit.h"

namespace korvel::audit {

KORVEL_UTILITY_SHOW(KORVEL_AUDIT_DEFINE_ROOT, _)

}  // namespace korvel::audit

namespace korvel {
KORVEL_UTILITY_SHOW(KORVEL_WALK_DEFINE_ROOT, audit::Recorder)
}  // namespace korvel
