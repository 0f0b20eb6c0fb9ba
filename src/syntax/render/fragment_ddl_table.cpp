// The fragment search's walk of CREATE TABLE and ALTER TABLE.
#include "syntax/render/fragment_printer.h"

namespace korvel {

KORVEL_STATEMENT_FAMILY_DDL_TABLE(KORVEL_WALK_DEFINE_ROOT, FragmentSearch)

}  // namespace korvel
