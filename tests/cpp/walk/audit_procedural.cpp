// The walk audit over the types of the procedural statements.
#include "audit.h"

namespace korvel::audit {

KORVEL_ROUTINE_PROCEDURAL(KORVEL_AUDIT_DEFINE_ROOT, _)

}  // namespace korvel::audit

namespace korvel {
KORVEL_ROUTINE_PROCEDURAL(KORVEL_WALK_DEFINE_ROOT, audit::Recorder)
}  // namespace korvel
