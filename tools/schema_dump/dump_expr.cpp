// The dump of the types of expressions and data types.
#include "dumper.h"

namespace korvel {

KORVEL_TYPE_UNIT_EXPR(KORVEL_DUMP_DEFINE_ROOT, _)

}  // namespace korvel
