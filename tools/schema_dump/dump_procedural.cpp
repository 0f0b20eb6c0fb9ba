// The dump of the types of the procedural statements.
#include "dumper.h"

namespace korvel {

KORVEL_ROUTINE_PROCEDURAL(KORVEL_DUMP_DEFINE_ROOT, _)

}  // namespace korvel
