// The dump of the types of views, indexes, types, schemas, databases and secrets.
#include "dumper.h"

namespace korvel {

KORVEL_DDL_OBJECTS_SCHEMA(KORVEL_DUMP_DEFINE_ROOT, _)

}  // namespace korvel
