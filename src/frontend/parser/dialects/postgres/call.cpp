// The postgres function-call tail: from `(` to the end of an optional OVER.
// Named and VARIADIC arguments, `*` (also after ALL or DISTINCT), the in-call
// ORDER BY, WITHIN GROUP, FILTER (WHERE ...) and OVER; the SQL/JSON
// constructors JSON, JSON_SCALAR and JSON_SERIALIZE need an argument.
#include <string>

#include "frontend/parser/dialects/postgres/postgres.h"
#include "frontend/parser/expected/texts.h"
#include "frontend/parser/expr/forms.h"
#include "frontend/parser/expr/support.h"

namespace korvel {

using namespace expr_support;

namespace {

ParseError call_error(Parser& p, Span span, std::string_view expected) {
  return error_at(span.start, span.end, expected, ErrorText::owned(std::string(p.source_slice(span.start, span.end))));
}

bool is_sqljson_constructor_name(std::string_view source, const ObjectName& name) {
  return call_name_is(source, name, "json") || call_name_is(source, name, "json_scalar") ||
         call_name_is(source, name, "json_serialize");
}

}  // namespace

Result<FunctionCall> parse_function_call_postgres(Parser& p, ObjectName name, Span start) {
  TRY_VOID(p.expect_punct(PunctuationKind::LParen, expect::LPAREN));
  std::optional<SetQuantifier> quantifier;
  if (TRY(p.eat_keyword(KW_ALL))) {
    quantifier = SetQuantifier::All;
  } else if (TRY(p.eat_keyword(KW_DISTINCT))) {
    quantifier = SetQuantifier::Distinct;
  }
  bool wildcard = false;
  List<FunctionArg> args;
  if (TRY(p.eat_op(OperatorKind::Star))) {
    wildcard = true;
  } else if (!TRY(p.peek_is_punct(PunctuationKind::RParen))) {
    ListBuilder<FunctionArg, 4> items(p.arena());
    items.push(TRY(parse_call_argument(p)));
    while (TRY(p.eat_punct(PunctuationKind::Comma))) items.push(TRY(parse_call_argument(p)));
    args = items.finish();
  }
  TRY_VOID(check_variadic_arguments(p, args, quantifier));
  List<OrderByExpr> order_by = TRY(parse_call_order_by(p));
  if (!TRY(p.eat_punct(PunctuationKind::RParen))) return Fail(p.error_expected(expect::CLOSE_FUNCTION_CALL));
  OptList<OrderByExpr> within_group = TRY(parse_within_group(p));
  FilterClause filter = TRY(parse_standard_filter_clause(p));
  OptBox<WindowSpec> over = TRY(p.g.query.over(p));
  Span span = join_spans(start, p.prev_span());
  TRY_VOID(check_finished_call(p, span, name, quantifier, args, wildcard, order_by, within_group));
  if (!wildcard && args.empty() && is_sqljson_constructor_name(p.source(), name)) {
    return Fail(call_error(p, span,
                           expect::SQL_JSON_CONTEXT_ITEM_ARGUMENT_JSON));
  }
  return FunctionCall{.name = name,
                      .quantifier = quantifier,
                      .args = args,
                      .wildcard = wildcard,
                      .order_by = order_by,
                      .within_group = within_group,
                      .separator = std::nullopt,
                      .filter = filter.condition,
                      .filter_where = filter.spelling,
                      .over = over,
                      .null_treatment = std::nullopt,
                      .window_tail = std::nullopt,
                      .meta = Meta{span, p.next_node_id()}};
}

}  // namespace korvel
