// The walk audit over the types of the prepared statements, calls, DO and USE.
#include "audit.h"

namespace korvel::audit {

KORVEL_UTILITY_PREPARED(KORVEL_AUDIT_DEFINE_ROOT, _)

}  // namespace korvel::audit

namespace korvel {
KORVEL_UTILITY_PREPARED(KORVEL_WALK_DEFINE_ROOT, audit::Recorder)
}  // namespace korvel
