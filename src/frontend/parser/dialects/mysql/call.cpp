// The routines of the mysql call record (table.cpp), which the shared call
// tail reads: plain arguments with ALL, DISTINCT, `*`, an in-call ORDER BY
// and SEPARATOR; FROM FIRST and RESPECT NULLS after the window functions
// that take them; OVER, and no WITHIN GROUP or FILTER; then mysql's checks
// of built-in aggregate and window calls.
#include <string>

#include "frontend/parser/dialects/mysql/mysql.h"
#include "frontend/parser/expected/expr.h"
#include "frontend/parser/expr/forms.h"
#include "syntax/vocab/aggregate_names.h"
#include "syntax/vocab/ascii.h"

namespace korvel {

namespace {

constexpr std::string_view WINDOW_NAMES[] = {
    "row_number", "rank", "dense_rank", "percent_rank", "cume_dist", "ntile",
    "lead",       "lag",  "first_value", "last_value",  "nth_value",
};
constexpr std::string_view RESPECT_NULLS_NAMES[] = {"first_value", "last_value", "lead", "lag", "nth_value"};

template <size_t N>
bool name_in(std::string_view source, const ObjectName& name, const std::string_view (&list)[N]) {
  for (std::string_view w : list) {
    if (call_name_is(source, name, w)) return true;
  }
  return false;
}

ParseError call_error(Parser& p, Span span, ExpectedText expected) {
  return error_at(span.start, span.end, expected, ErrorText::owned(std::string(p.source_slice(span.start, span.end))));
}

Result<bool> peek_keyword_pair(Parser& p, KeywordId a, KeywordId b) {
  if (!TRY(p.peek_is_keyword(a))) return false;
  return p.peek_nth_is_keyword(1, b);
}

}  // namespace

// FROM FIRST and RESPECT NULLS stand after the parentheses: the tree keeps
// both in the call's window tail.
Result<std::optional<WindowFunctionTail>> window_tail_mysql(Parser& p, const ObjectName& name) {
  WindowFunctionTail tail{};
  if (call_name_is(p.source(), name, "nth_value") && TRY(peek_keyword_pair(p, KW_FROM, KW_FIRST))) {
    TRY(p.bump_peeked());
    TRY(p.bump_peeked());
    tail.from_first_last = FromFirstLast::First;
  }
  if (name_in(p.source(), name, RESPECT_NULLS_NAMES) && TRY(peek_keyword_pair(p, KW_RESPECT, KW_NULLS))) {
    TRY(p.bump_peeked());
    TRY(p.bump_peeked());
    tail.null_treatment = NullTreatment::RespectNulls;
  }
  if (tail.from_first_last || tail.null_treatment) return std::optional<WindowFunctionTail>(tail);
  return std::optional<WindowFunctionTail>();
}

// The checks of step order: adjacency of aggregate forms, empty aggregate
// arguments, OVER required / allowed, window argument shapes and counts.
Result<void> check_call_mysql(Parser& p, const FunctionCall& fc, bool adjacent) {
  std::string_view src = p.source();
  const Span span = fc.meta.span;
  std::optional<WindowFunctionArity> window = window_function_kind(src, fc.name);
  const bool aggregate_forms = fc.quantifier.has_value() || fc.wildcard || !fc.order_by.empty() ||
                               fc.separator.has_value();
  if (!adjacent && !window && (aggregate_forms || fc.over)) {
    return Fail(call_error(p, span,
                           expect::FUNCTION_NAME_ADJACENT_TO_LPAREN_BUILT));
  }
  const bool aggregate = name_in(src, fc.name, AGGREGATE_NAMES);
  if (!fc.wildcard && fc.args.empty() && aggregate) {
    return Fail(call_error(p, span,
                           expect::AT_LEAST_ONE_ARGUMENT_MYSQL_BUILT));
  }
  if (!fc.over) {
    if (window) {
      return Fail(call_error(p, span,
                             expect::OVER_CLAUSE_MYSQL_WINDOW_FUNCTION_ROW_NUMBER));
    }
    return {};
  }
  if (!aggregate && !name_in(src, fc.name, WINDOW_NAMES)) {
    return Fail(call_error(p, span,
                           expect::WINDOWABLE_FUNCTION_MYSQL_ADMITS_OVER_ONLY));
  }
  if (!window) return {};
  if (aggregate_forms) {
    return Fail(call_error(p, span,
                           expect::PLAIN_ARGUMENT_LIST_MYSQL_WINDOW_FUNCTION));
  }
  const uint32_t n = fc.args.size();
  if (n < window->min_args || n > window->max_args) {
    std::string expected =
        window->min_args == window->max_args
            ? "exactly " + std::to_string(window->min_args) +
                  " argument(s): this MySQL window function takes a fixed argument count"
            : std::to_string(window->min_args) + " to " + std::to_string(window->max_args) +
                  " arguments: this MySQL window function takes a fixed argument count";
    return Fail(make_parse_error(span.start, span.end, ErrorText::owned(std::move(expected)),
                         ErrorText::owned(std::string(p.source_slice(span.start, span.end)))));
  }
  return {};
}

}  // namespace korvel
