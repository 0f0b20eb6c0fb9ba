// Reading of queries, windows, ordering items and wildcard options.
#include "syntax/ast/all_types.h"
#include "syntax/json/reader.h"

namespace korvel {

KORVEL_READ_DEFINE_OUT_OF_LINE(Query)
KORVEL_READ_DEFINE_OUT_OF_LINE(WindowSpec)
KORVEL_READ_DEFINE_OUT_OF_LINE(OrderByExpr)
KORVEL_READ_DEFINE_OUT_OF_LINE(WildcardOptions)

}  // namespace korvel
