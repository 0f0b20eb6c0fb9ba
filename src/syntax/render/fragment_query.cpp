// The fragment search's walk of the pivot and SHOW REF statements.
#include "syntax/render/fragment_printer.h"

namespace korvel {

KORVEL_STATEMENT_FAMILY_QUERY(KORVEL_WALK_DEFINE_ROOT, FragmentSearch)

}  // namespace korvel
