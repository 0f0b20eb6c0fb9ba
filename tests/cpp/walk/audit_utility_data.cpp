// The walk audit over the types of the statements that copy, export, import and
// load data.
#include "audit.h"

namespace korvel::audit {

KORVEL_UTILITY_DATA(KORVEL_AUDIT_DEFINE_ROOT, _)

}  // namespace korvel::audit

namespace korvel {
KORVEL_UTILITY_DATA(KORVEL_WALK_DEFINE_ROOT, audit::Recorder)
}  // namespace korvel
