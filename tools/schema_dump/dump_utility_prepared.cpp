// The dump of the types of the prepared statements, calls, DO and USE.
#include "dumper.h"

namespace korvel {

KORVEL_UTILITY_PREPARED(KORVEL_DUMP_DEFINE_ROOT, _)

}  // namespace korvel
