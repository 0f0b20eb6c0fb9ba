// The sqlite function call is a `CallForms` record of the shared call tail:
// ALL or DISTINCT, `*`, plain positional arguments, an ORDER BY inside the
// parentheses, then FILTER (WHERE ...) and OVER. No named arguments,
// VARIADIC, WITHIN GROUP, SEPARATOR, null treatment or checks.
#include "frontend/parser/dialects/sqlite/sqlite.h"
#include "frontend/parser/expr/forms.h"

namespace korvel {

namespace {

constexpr CallForms SQLITE_CALL{.plain_order_by = true, .within_group = false, .check = nullptr};

}  // namespace

Result<FunctionCall> parse_function_call_sqlite(Parser& p, ObjectName name, Span start) {
  return parse_function_call_with(p, name, start, SQLITE_CALL);
}

}  // namespace korvel
