// Writing of queries and of the clause types held by expressions (windows,
// ORDER BY items, wildcard options).
#include "syntax/ast/query_types.h"
#include "syntax/json/writer_spine.h"

namespace korvel {

// A chain of set operations down the left operand is written in a loop.
bool write_json(JsonOut& out, const SetExpr& value) { return write_chain(out, value); }
KORVEL_JSON_DEFINE_OUT_OF_LINE_LIST(SetExpr)

KORVEL_JSON_DEFINE_OUT_OF_LINE(Query)
KORVEL_JSON_DEFINE_OUT_OF_LINE(WindowSpec)
KORVEL_JSON_DEFINE_OUT_OF_LINE(OrderByExpr)
KORVEL_JSON_DEFINE_OUT_OF_LINE(WildcardOptions)
KORVEL_STATEMENT_GROUP_QUERY(KORVEL_JSON_DEFINE_ROOT, _)

}  // namespace korvel
