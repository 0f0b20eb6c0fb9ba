// The sqlite function call after its name: ALL or DISTINCT, `*`, plain
// positional arguments, an ORDER BY inside the parentheses, then FILTER
// (WHERE ...) and OVER. No named arguments, VARIADIC, WITHIN GROUP,
// SEPARATOR or null treatment.
#include "frontend/parser/dialects/sqlite/sqlite.h"
#include "frontend/parser/engine/list.h"
#include "frontend/parser/expr/forms.h"
#include "frontend/parser/query/query.h"

namespace korvel {

Result<FunctionCall> parse_function_call_sqlite(Parser& p, ObjectName name, Span start) {
  TRY(p.bump_peeked());  // the `(` the caller has seen
  FunctionCall fc{};
  fc.name = name;
  if (TRY(p.eat_keyword(KW_ALL))) {
    fc.quantifier = SetQuantifier::All;
  } else if (TRY(p.eat_keyword(KW_DISTINCT))) {
    fc.quantifier = SetQuantifier::Distinct;
  } else if (TRY(p.eat_op(OperatorKind::Star))) {
    fc.wildcard = true;
  }
  if (!fc.wildcard && !TRY(p.peek_is_punct(PunctuationKind::RParen))) {
    fc.args = TRY(comma_list(p, parse_standard_call_argument));
  }
  fc.order_by = TRY(parse_order_by_list(p, false));
  if (!TRY(p.eat_punct(PunctuationKind::RParen))) return Fail(p.error_expected("`)` to close the function call"));
  FilterClause filter = TRY(parse_standard_filter_clause(p));
  fc.filter = filter.condition;
  fc.filter_where = FilterWhereSpelling::Where;
  fc.over = TRY(p.g.query.over(p));
  fc.meta = p.finish_meta(start);
  return fc;
}

}  // namespace korvel
