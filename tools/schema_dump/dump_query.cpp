// The dump of the types of queries, set expressions, pivots and SHOW REF.
#include "dumper.h"

namespace korvel {

KORVEL_TYPE_UNIT_QUERY(KORVEL_DUMP_DEFINE_ROOT, _)

}  // namespace korvel
