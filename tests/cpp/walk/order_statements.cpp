// The tracing visitor's walk of the statement groups.
#include "syntax/ast/statement.h"
#include "tracer.h"

namespace korvel {
KORVEL_STATEMENT_GROUPS(KORVEL_WALK_DEFINE_ROOT, test::Tracer)
}  // namespace korvel
