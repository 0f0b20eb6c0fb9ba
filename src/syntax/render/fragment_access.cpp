// The fragment search's walk of access control, session and transaction statements.
#include "syntax/render/fragment_printer.h"

namespace korvel {

KORVEL_STATEMENT_FAMILY_ACCESS(KORVEL_WALK_DEFINE_ROOT, FragmentSearch)

}  // namespace korvel
