// Writing of routines, triggers, events and procedural statements.
#include "syntax/ast/all_types.h"
#include "syntax/json/writer.h"

namespace korvel {

KORVEL_STATEMENT_FAMILY_ROUTINE(KORVEL_JSON_DEFINE_ROOT, _)

}  // namespace korvel
