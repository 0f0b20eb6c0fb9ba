// The comment-anchor walk of routines, triggers, events and procedural
// statements, of access control, session and transaction statements, and of
// the utility statements.
#include "frontend/format/anchor_collector.h"

namespace korvel {

KORVEL_STATEMENT_FAMILY_ROUTINE(KORVEL_WALK_DEFINE_ROOT, AnchorCollector)
KORVEL_STATEMENT_FAMILY_ACCESS(KORVEL_WALK_DEFINE_ROOT, AnchorCollector)
KORVEL_STATEMENT_FAMILY_UTILITY(KORVEL_WALK_DEFINE_ROOT, AnchorCollector)

}  // namespace korvel
