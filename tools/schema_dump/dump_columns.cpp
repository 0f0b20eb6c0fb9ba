// The dump of the types of column and constraint definitions.
#include "dumper.h"

namespace korvel {

KORVEL_TYPE_UNIT_COLUMNS(KORVEL_DUMP_DEFINE_ROOT, _)

}  // namespace korvel
