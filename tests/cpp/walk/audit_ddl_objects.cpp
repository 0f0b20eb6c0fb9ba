// The walk audit over the types of views, indexes, types, schemas, databases and secrets.
#include "audit.h"

namespace korvel::audit {

KORVEL_DDL_OBJECTS_SCHEMA(KORVEL_AUDIT_DEFINE_ROOT, _)

}  // namespace korvel::audit

namespace korvel {
KORVEL_DDL_OBJECTS_SCHEMA(KORVEL_WALK_DEFINE_ROOT, audit::Recorder)
}  // namespace korvel
