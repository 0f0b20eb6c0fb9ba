// Reading of access control, session and transaction statements.
#include "syntax/ast/all_types.h"
#include "syntax/json/reader.h"

namespace korvel {

KORVEL_STATEMENT_FAMILY_ACCESS(KORVEL_READ_DEFINE_ROOT, _)

}  // namespace korvel
