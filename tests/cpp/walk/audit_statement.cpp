// The walk audit over the statement variants (the recording visitor's walk
// of them is in test_audit.cpp).
#include "audit.h"

namespace korvel::audit {

KORVEL_TYPE_UNIT_STATEMENT(KORVEL_AUDIT_DEFINE_ROOT, _)

}  // namespace korvel::audit
