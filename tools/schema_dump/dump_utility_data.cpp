// The dump of the types of the statements that copy, export, import and
// load data.
#include "dumper.h"

namespace korvel {

KORVEL_UTILITY_DATA(KORVEL_DUMP_DEFINE_ROOT, _)

}  // namespace korvel
