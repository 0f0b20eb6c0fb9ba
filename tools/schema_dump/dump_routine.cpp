// The dump of the types of routines, triggers and events.
#include "dumper.h"

namespace korvel {

KORVEL_ROUTINE_DEFINITIONS(KORVEL_DUMP_DEFINE_ROOT, _)

}  // namespace korvel
