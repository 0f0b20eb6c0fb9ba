// The fragment search's walk of queries, expressions and data types. It sees
// no statement, so a new statement leaves it alone; the walk's statement root
// is in fragment.cpp.
#include "syntax/render/fragment_printer.h"
#include "syntax/ast/query_types.h"

namespace korvel {

KORVEL_WALK_QUERY_ROOTS(KORVEL_WALK_DEFINE_ROOT, FragmentSearch)

}  // namespace korvel
