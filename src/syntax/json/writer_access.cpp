// Writing of access control, session and transaction statements.
#include "syntax/ast/all_types.h"
#include "syntax/json/writer.h"

namespace korvel {

KORVEL_STATEMENT_FAMILY_ACCESS(KORVEL_JSON_DEFINE_ROOT, _)

}  // namespace korvel
