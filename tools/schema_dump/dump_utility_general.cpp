// The dump of the types of the explain, describe, handler, pragma, attach,
// detach and rename statements.
#include "dumper.h"

namespace korvel {

KORVEL_UTILITY_GENERAL(KORVEL_DUMP_DEFINE_ROOT, _)

}  // namespace korvel
