// The tracing visitor's walk of the statement families.
#include "tracer.h"

namespace korvel {
KORVEL_STATEMENT_FAMILIES(KORVEL_WALK_DEFINE_ROOT, test::Tracer)
}  // namespace korvel
