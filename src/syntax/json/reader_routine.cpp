// Reading of routines, triggers, events and procedural statements.
#include "syntax/ast/all_types.h"
#include "syntax/json/reader.h"

namespace korvel {

KORVEL_STATEMENT_FAMILY_ROUTINE(KORVEL_READ_DEFINE_ROOT, _)

}  // namespace korvel
