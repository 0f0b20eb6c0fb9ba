// The walk audit over the types of the server administration statements (kill,
// install, clone, help, binlog, flush, purge, ...).
#include "audit.h"

namespace korvel::audit {

KORVEL_UTILITY_ADMIN(KORVEL_AUDIT_DEFINE_ROOT, _)

}  // namespace korvel::audit

namespace korvel {
KORVEL_UTILITY_ADMIN(KORVEL_WALK_DEFINE_ROOT, audit::Recorder)
}  // namespace korvel
