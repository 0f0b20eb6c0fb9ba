// The fragment search's walk of the other DDL statements.
#include "syntax/render/fragment_printer.h"

namespace korvel {

KORVEL_STATEMENT_FAMILY_DDL_OBJECTS(KORVEL_WALK_DEFINE_ROOT, FragmentSearch)

}  // namespace korvel
