// Writing of expressions, function calls, SQL/JSON and XML payloads.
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

}  // namespace korvel
