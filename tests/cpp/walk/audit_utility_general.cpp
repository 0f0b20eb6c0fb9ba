// The walk audit over the types of the explain, describe, handler, pragma, attach,
// detach and rename statements.
#include "audit.h"

namespace korvel::audit {

KORVEL_UTILITY_GENERAL(KORVEL_AUDIT_DEFINE_ROOT, _)

}  // namespace korvel::audit

namespace korvel {
KORVEL_UTILITY_GENERAL(KORVEL_WALK_DEFINE_ROOT, audit::Recorder)
}  // namespace korvel
