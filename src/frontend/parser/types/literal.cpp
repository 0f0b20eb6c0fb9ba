// Typed temporal literals: DATE '...', TIME [(p)] [WITH[OUT] TIME ZONE] '...',
// TIMESTAMP ..., and the interval literals INTERVAL '...' [qualifier],
// INTERVAL n unit and INTERVAL (expr) unit (lenient).
#include <variant>

#include "frontend/parser/expr/expr.h"
#include "frontend/parser/types/types.h"
#include "syntax/fault.h"

namespace korvel {

Result<void> consume_string_run(Parser& p) {
  Token t = TRY(p.peek());
  TRY(p.bump_peeked());
  TRY(concat_adjacent_strings(p, t.span, p.token_text(t)));
  return {};
}

namespace {

using Kind = std::optional<LiteralKind>;

LiteralKind interval_kind(std::optional<DateTimeField> fields, std::optional<uint32_t> precision) {
  return LiteralKind{LiteralKind::Interval{fields, precision}};
}

// INTERVAL consumed; `at_keyword` is the position of INTERVAL.
Result<Kind> interval_literal(Parser& p, const Mark& at_keyword) {
  Token t = TRY(p.peek());
  if (t.kind == TokenKind::Number &&
      std::holds_alternative<LiteralKind::Integer>(literal_text_kind(p.token_text(t), p.parse_float_as_decimal).v)) {
    TRY(p.bump_peeked());
    IntervalQualifier q = TRY(expect_interval_qualifier(p));
    return Kind(interval_kind(q.field, q.precision));
  }
  if (t.is_punctuation(PunctuationKind::LParen) &&
      !skip_given_up_interval_attempt(p, TrialKind::IntervalParenthesizedExprUnit)) {
    TrialWatch watch(p, TrialKind::IntervalParenthesizedExprUnit, p.position());
    Mark at_paren = p.mark();
    TRY(p.bump_peeked());
    Result<Expr> value = [&p] {
      FlagScope keep_restrict(p.restrict_and_or, false);
      FlagScope keep_select_item(p.in_select_item, false);
      return p.g.expr.parse(p, 0);
    }();
    if (!value && ends_trial_parse(value.error())) return Fail(std::move(value).error());
    if (value && TRY(p.eat_punct(PunctuationKind::RParen))) {
      std::optional<IntervalQualifier> q = TRY(parse_interval_qualifier(p));
      if (q) return Kind(interval_kind(q->field, q->precision));
    }
    // Not `(expr) unit`: the parenthesis may be a leading precision.
    p.rewind(at_paren);
    watch.record();
  }
  std::optional<uint32_t> leading = TRY(parse_length_modifier(p));
  if (!TRY(p.peek_is_plain_string())) {
    p.rewind(at_keyword);
    return Kind();
  }
  TRY_VOID(consume_string_run(p));
  std::optional<IntervalQualifier> q = TRY(parse_interval_qualifier(p));
  if (leading && q && q->precision) return Fail(p.error_expected("only one interval precision"));
  std::optional<DateTimeField> fields;
  std::optional<uint32_t> precision = leading;
  if (q) {
    fields = q->field;
    if (!precision) precision = q->precision;
  }
  return Kind(interval_kind(fields, precision));
}

}  // namespace

Result<std::optional<LiteralKind>> try_parse_temporal_literal(Parser& p, KeywordId keyword) {
  Mark at_keyword = p.mark();
  TRY(p.bump_peeked());
  LiteralKind kind{LiteralKind::Date{}};
  switch (keyword) {
    case KW_DATE: break;
    case KW_TIME:
    case KW_TIMESTAMP: {
      TRY(parse_length_modifier(p));  // the precision lives in the source only
      TimeZoneSpec tz = TRY(parse_time_zone_spec(p));
      kind = keyword == KW_TIME ? LiteralKind{LiteralKind::Time{tz}} : LiteralKind{LiteralKind::Timestamp{tz}};
      break;
    }
    case KW_INTERVAL: return interval_literal(p, at_keyword);
    default: internal_fault("typed temporal literal at a keyword other than DATE, TIME, TIMESTAMP or INTERVAL");
  }
  if (!TRY(p.peek_is_plain_string())) {
    p.rewind(at_keyword);
    return Kind();
  }
  TRY_VOID(consume_string_run(p));
  return Kind(kind);
}

}  // namespace korvel
