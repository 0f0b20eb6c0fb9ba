// The test fragment finder's walk of the statement families.
#include "naming_printer.h"

namespace korvel {
KORVEL_STATEMENT_FAMILIES(KORVEL_WALK_DEFINE_ROOT, test::NamingFinder)
}  // namespace korvel
