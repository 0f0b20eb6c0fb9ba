// The dump of the types of INSERT, UPDATE, DELETE and MERGE.
#include "dumper.h"

namespace korvel {

KORVEL_STATEMENT_FAMILY_DML(KORVEL_DUMP_DEFINE_ROOT, _)

}  // namespace korvel
