// The comment-anchor collector's walk of queries, expressions and data types.
// It sees no statement, so a new statement leaves it alone; the walk's
// statement root is in anchors.cpp.
#include "frontend/format/anchor_collector.h"
#include "syntax/ast/query_types.h"

namespace korvel {

KORVEL_WALK_QUERY_ROOTS(KORVEL_WALK_DEFINE_ROOT, AnchorCollector)

}  // namespace korvel
