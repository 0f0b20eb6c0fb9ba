// The walk audit over the types of queries, set expressions, pivots and SHOW REF.
#include "audit.h"

namespace korvel::audit {

KORVEL_TYPE_UNIT_QUERY(KORVEL_AUDIT_DEFINE_ROOT, _)

}  // namespace korvel::audit

namespace korvel {
KORVEL_TYPE_UNIT_QUERY(KORVEL_WALK_DEFINE_ROOT, audit::Recorder)
}  // namespace korvel
