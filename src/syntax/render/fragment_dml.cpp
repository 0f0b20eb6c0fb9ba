// The fragment search's walk of INSERT, UPDATE, DELETE and MERGE.
#include "syntax/render/fragment_printer.h"

namespace korvel {

KORVEL_STATEMENT_FAMILY_DML(KORVEL_WALK_DEFINE_ROOT, FragmentSearch)

}  // namespace korvel
