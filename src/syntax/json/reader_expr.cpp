// Reading of expressions, function calls, SQL/JSON and XML payloads.
#include "syntax/ast/call.h"
#include "syntax/ast/expr.h"
#include "syntax/ast/expr_payloads.h"
#include "syntax/ast/json_xml.h"
#include "syntax/json/reader.h"

namespace korvel {

KORVEL_READ_DEFINE_OUT_OF_LINE(Expr)

}  // namespace korvel
