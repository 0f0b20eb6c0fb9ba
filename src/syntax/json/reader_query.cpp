// Reading of queries, set expressions, windows, ordering items and wildcard
// options.
#include "syntax/ast/query_types.h"
#include "syntax/json/reader_spine.h"

namespace korvel {

// A chain of set operations down the left operand is read in a loop.
ReadResult<void> read_json_value(ReadContext& cx, DepthBudget b, SetExpr& out) {
  return read_left_spine<SetExpr>(cx, b, out);
}
KORVEL_READ_DEFINE_OUT_OF_LINE_LIST(SetExpr)

KORVEL_READ_DEFINE_OUT_OF_LINE(Query)
KORVEL_READ_DEFINE_OUT_OF_LINE(WindowSpec)
KORVEL_READ_DEFINE_OUT_OF_LINE(OrderByExpr)
KORVEL_READ_DEFINE_OUT_OF_LINE(WildcardOptions)
KORVEL_STATEMENT_GROUP_QUERY(KORVEL_READ_DEFINE_ROOT, _)

}  // namespace korvel
