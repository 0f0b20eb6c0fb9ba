// The fragment search's walk of routines, triggers, events and procedural statements.
#include "syntax/render/fragment_printer.h"

namespace korvel {

KORVEL_STATEMENT_FAMILY_ROUTINE(KORVEL_WALK_DEFINE_ROOT, FragmentSearch)

}  // namespace korvel
