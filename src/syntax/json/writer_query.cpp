// Writing of queries and of the clause types held by expressions (windows,
// ORDER BY items, wildcard options).
#include "syntax/ast/all_types.h"
#include "syntax/json/writer.h"

namespace korvel {

KORVEL_JSON_DEFINE_OUT_OF_LINE(Query)
KORVEL_JSON_DEFINE_OUT_OF_LINE(WindowSpec)
KORVEL_JSON_DEFINE_OUT_OF_LINE(OrderByExpr)
KORVEL_JSON_DEFINE_OUT_OF_LINE(WildcardOptions)

}  // namespace korvel
