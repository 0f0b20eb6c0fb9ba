// The walk audit over the types of function calls and the SQL/JSON and XML functions.
#include "audit.h"

namespace korvel::audit {

KORVEL_TYPE_UNIT_CALL(KORVEL_AUDIT_DEFINE_ROOT, _)

}  // namespace korvel::audit
