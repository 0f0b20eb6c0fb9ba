// The dump of the types of the server administration statements (kill,
// install, clone, help, binlog, flush, purge, ...).
#include "dumper.h"

namespace korvel {

KORVEL_UTILITY_ADMIN(KORVEL_DUMP_DEFINE_ROOT, _)

}  // namespace korvel
