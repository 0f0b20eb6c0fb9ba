// The walk audit over the types of extensions, sequences and storage objects.
#include "audit.h"

namespace korvel::audit {

KORVEL_DDL_OBJECTS_STORAGE(KORVEL_AUDIT_DEFINE_ROOT, _)

}  // namespace korvel::audit

namespace korvel {
KORVEL_DDL_OBJECTS_STORAGE(KORVEL_WALK_DEFINE_ROOT, audit::Recorder)
}  // namespace korvel
