// Reading of expressions, function calls, SQL/JSON and XML payloads.
#include "syntax/ast/binary_operator.h"
#include "syntax/ast/call.h"
#include "syntax/ast/expr.h"
#include "syntax/ast/expr_payloads.h"
#include "syntax/ast/json_xml.h"
#include "syntax/json/reader_spine.h"

namespace korvel {

// A chain of binary operations or postfix links down the first operand is read in a loop.
ReadResult<void> read_json_value(ReadContext& cx, DepthBudget b, Expr& out) {
  return read_left_spine<Expr>(cx, b, out);
}
KORVEL_READ_DEFINE_OUT_OF_LINE_LIST(Expr)

ReadResult<void> read_json_value(ReadContext& cx, DepthBudget b, OperatorCode& out) {
  BinaryOperator op{};
  ReadResult<void> r = read_inline(cx, b, op);
  if (r) out = op;
  return r;
}
KORVEL_READ_DEFINE_OUT_OF_LINE_LIST(OperatorCode)

}  // namespace korvel
