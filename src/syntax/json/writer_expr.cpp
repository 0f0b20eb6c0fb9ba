// Writing of expressions, function calls, SQL/JSON and XML payloads.
#include "syntax/ast/binary_operator.h"
#include "syntax/ast/call.h"
#include "syntax/ast/expr.h"
#include "syntax/ast/expr_payloads.h"
#include "syntax/ast/json_xml.h"
#include "syntax/json/writer_spine.h"

namespace korvel {

// A chain of binary operations, postfix links or method calls is written in
// a loop.
bool write_json(JsonOut& out, const Expr& value) { return write_chain(out, value); }
KORVEL_JSON_DEFINE_OUT_OF_LINE_LIST(Expr)

bool write_json(JsonOut& out, const OperatorCode& value) { return write_inline(out, BinaryOperator(value)); }
KORVEL_JSON_DEFINE_OUT_OF_LINE_LIST(OperatorCode)

}  // namespace korvel
