// The dump of the types of the maintenance statements (vacuum, analyze,
// reindex, table maintenance, index caches, table locks, ...).
#include "dumper.h"

namespace korvel {

KORVEL_UTILITY_MAINTENANCE(KORVEL_DUMP_DEFINE_ROOT, _)

}  // namespace korvel
