// The walk audit over the types of the maintenance statements (vacuum, analyze,
// reindex, table maintenance, index caches, table locks, ...).
#include "audit.h"

namespace korvel::audit {

KORVEL_UTILITY_MAINTENANCE(KORVEL_AUDIT_DEFINE_ROOT, _)

}  // namespace korvel::audit

namespace korvel {
KORVEL_UTILITY_MAINTENANCE(KORVEL_WALK_DEFINE_ROOT, audit::Recorder)
}  // namespace korvel
