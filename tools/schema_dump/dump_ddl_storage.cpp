// The dump of the types of extensions, sequences and storage objects.
#include "dumper.h"

namespace korvel {

KORVEL_DDL_OBJECTS_STORAGE(KORVEL_DUMP_DEFINE_ROOT, _)

}  // namespace korvel
