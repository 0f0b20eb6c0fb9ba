// The test fragment finder's walk of the statement groups.
#include "naming_printer.h"

namespace korvel {
KORVEL_STATEMENT_GROUPS(KORVEL_WALK_DEFINE_ROOT, test::NamingFinder)
}  // namespace korvel
