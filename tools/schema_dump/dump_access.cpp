// The dump of the types of access control, session and transaction statements.
#include "dumper.h"

namespace korvel {

KORVEL_STATEMENT_FAMILY_ACCESS(KORVEL_DUMP_DEFINE_ROOT, _)

}  // namespace korvel
