// The walk audit over the types of expressions and data types.
#include "audit.h"

namespace korvel::audit {

KORVEL_TYPE_UNIT_EXPR(KORVEL_AUDIT_DEFINE_ROOT, _)

}  // namespace korvel::audit

namespace korvel {
KORVEL_TYPE_UNIT_EXPR(KORVEL_WALK_DEFINE_ROOT, audit::Recorder)
}  // namespace korvel
