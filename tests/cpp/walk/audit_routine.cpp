// The walk audit over the types of routines, triggers and events.
#include "audit.h"

namespace korvel::audit {

KORVEL_ROUTINE_DEFINITIONS(KORVEL_AUDIT_DEFINE_ROOT, _)

}  // namespace korvel::audit

namespace korvel {
KORVEL_ROUTINE_DEFINITIONS(KORVEL_WALK_DEFINE_ROOT, audit::Recorder)
}  // namespace korvel
