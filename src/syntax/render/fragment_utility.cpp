// The fragment search's walk of the utility statements.
#include "syntax/render/fragment_printer.h"

namespace korvel {

KORVEL_STATEMENT_FAMILY_UTILITY(KORVEL_WALK_DEFINE_ROOT, FragmentSearch)

}  // namespace korvel
