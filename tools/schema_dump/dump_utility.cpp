// The dump of the types of the utility statements.
#include "dumper.h"

namespace korvel {

KORVEL_STATEMENT_FAMILY_UTILITY(KORVEL_DUMP_DEFINE_ROOT, _)

}  // namespace korvel
