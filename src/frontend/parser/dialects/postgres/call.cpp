// The postgres function call: named and VARIADIC arguments, `*` also after
// ALL or DISTINCT, and the SQL/JSON constructors JSON, JSON_SCALAR and
// JSON_SERIALIZE need an argument; FILTER takes WHERE, and no SEPARATOR or
// null treatment.
#include "frontend/parser/dialects/postgres/postgres.h"
#include "frontend/parser/expr/forms.h"

namespace korvel {

namespace {

constexpr CallForms POSTGRES_CALL{
    .named_arguments = true, .star_after_quantifier = true, .sqljson_constructors_take_argument = true};

}  // namespace

Result<FunctionCall> parse_function_call_postgres(Parser& p, ObjectName name, Span start) {
  return parse_function_call_with(p, name, start, POSTGRES_CALL);
}

}  // namespace korvel
