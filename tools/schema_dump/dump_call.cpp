// The dump of the types of function calls and the SQL/JSON and XML functions.
#include "dumper.h"

namespace korvel {

KORVEL_TYPE_UNIT_CALL(KORVEL_DUMP_DEFINE_ROOT, _)

}  // namespace korvel
