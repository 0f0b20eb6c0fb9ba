// The comment-anchor walk of queries and of the DDL and DML statements.
#include "frontend/format/anchor_collector.h"

namespace korvel {

KORVEL_STATEMENT_FAMILY_QUERY(KORVEL_WALK_DEFINE_ROOT, AnchorCollector)
KORVEL_STATEMENT_FAMILY_DDL_TABLE(KORVEL_WALK_DEFINE_ROOT, AnchorCollector)
KORVEL_STATEMENT_FAMILY_DDL_OBJECTS(KORVEL_WALK_DEFINE_ROOT, AnchorCollector)
KORVEL_STATEMENT_FAMILY_DML(KORVEL_WALK_DEFINE_ROOT, AnchorCollector)

}  // namespace korvel
