// The walk audit over the types of column and constraint definitions.
#include "audit.h"

namespace korvel::audit {

KORVEL_TYPE_UNIT_COLUMNS(KORVEL_AUDIT_DEFINE_ROOT, _)

}  // namespace korvel::audit
