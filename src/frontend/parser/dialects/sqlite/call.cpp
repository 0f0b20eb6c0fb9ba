// The sqlite function call after its name: ALL or DISTINCT, `*`, plain
// positional arguments, an ORDER BY inside the parentheses, then FILTER
// (WHERE ...) and OVER. No named arguments, VARIADIC, WITHIN GROUP,
// SEPARATOR or null treatment.
#include "frontend/parser/dialects/sqlite/sqlite.h"
#include "frontend/parser/engine/list.h"
#include "frontend/parser/expected/texts.h"
#include "frontend/parser/expr/forms.h"
#include "frontend/parser/query/query.h"

namespace korvel {

Result<FunctionCall> parse_function_call_sqlite(Parser& p, ObjectName name, Span start) {
  TRY(p.bump_peeked());  // the `(` the caller has seen
  FunctionCall fc{};
  fc.name = name;
  TRY_VOID(parse_plain_call_arguments(p, fc));
  if (!TRY(p.eat_punct(PunctuationKind::RParen))) return Fail(p.error_expected(expect::CLOSE_FUNCTION_CALL));
  FilterClause filter = TRY(parse_standard_filter_clause(p));
  fc.filter = filter.condition;
  fc.filter_where = FilterWhereSpelling::Where;
  fc.over = TRY(p.g.query.over(p));
  fc.meta = p.finish_meta(start);
  return fc;
}

}  // namespace korvel
