// The dump of the types of the show and replication statements.
#include "dumper.h"

namespace korvel {

KORVEL_UTILITY_SHOW(KORVEL_DUMP_DEFINE_ROOT, _)

}  // namespace korvel
