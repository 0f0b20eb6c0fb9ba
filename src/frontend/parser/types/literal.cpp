// Typed temporal literals: DATE '...', TIME [(p)] [WITH[OUT] TIME ZONE] '...',
// TIMESTAMP ..., and the interval literals INTERVAL '...' [qualifier],
// INTERVAL n unit and INTERVAL (expr) unit (lenient); the ANSI-like dialects
// take only the string form of INTERVAL, with the standard unit words, and
// one string token.
#include <variant>

#include "frontend/parser/expr/expr.h"
#include "frontend/parser/engine/trial.h"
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

// What sets the two forms apart.
struct LiteralForm {
  // The unit words after an interval string.
  Result<std::optional<IntervalQualifier>> (*qualifier)(Parser&);
  // INTERVAL n unit and INTERVAL (expr) unit (lenient only).
  bool unquoted_intervals;
  // Whether the string is continued by the adjacent strings after it
  // (lenient) or is the one string token (the ANSI-like dialects).
  bool string_runs;
};

constexpr LiteralForm LENIENT_FORM{&parse_interval_qualifier, true, true};
constexpr LiteralForm STANDARD_FORM{&parse_standard_interval_qualifier, false, false};

LiteralKind interval_kind(std::optional<DateTimeField> fields, std::optional<uint32_t> precision) {
  return LiteralKind{LiteralKind::Interval{fields, precision}};
}

// The plain string current: consumes it (and, in the lenient form, the
// strings that continue it).
Result<void> consume_literal_string(Parser& p, const LiteralForm& form) {
  if (form.string_runs) return consume_string_run(p);
  TRY(p.bump_peeked());
  return {};
}

// After INTERVAL: [(precision)] 'string' [qualifier]; none with the cursor
// back at INTERVAL when no plain string follows.
Result<Kind> string_interval(Parser& p, const LookAhead& at_keyword, const LiteralForm& form) {
  std::optional<uint32_t> leading = TRY(parse_length_modifier(p));
  if (!TRY(p.peek_is_plain_string())) {
    at_keyword.back();
    return Kind();
  }
  TRY_VOID(consume_literal_string(p, form));
  std::optional<IntervalQualifier> q = TRY(form.qualifier(p));
  IntervalShape shape = TRY(interval_shape(p, leading, q));
  return Kind(interval_kind(shape.fields, shape.precision));
}

// INTERVAL consumed; `at_keyword` is the position of INTERVAL.
Result<Kind> interval_literal(Parser& p, const LookAhead& at_keyword, const LiteralForm& form) {
  if (!form.unquoted_intervals) return string_interval(p, at_keyword, form);
  Token t = TRY(p.peek());
  if (t.kind == TokenKind::Number &&
      std::holds_alternative<LiteralKind::Integer>(literal_text_kind(p.token_text(t), p.parse_float_as_decimal).v)) {
    TRY(p.bump_peeked());
    IntervalQualifier q = TRY(expect_interval_qualifier(p));
    return Kind(interval_kind(q.field, q.precision));
  }
  if (!t.is_punctuation(PunctuationKind::LParen)) return string_interval(p, at_keyword, form);
  // `INTERVAL (expr) unit` reads ahead and goes back when no unit follows;
  // nested, every reading of an outer INTERVAL meets the inner ones again.
  if (Trial trial(p, TrialKind::IntervalParenthesizedExprUnit); !trial.met_before()) {
    LookAhead at_paren(p);
    TRY(p.bump_peeked());
    // Kept: a reread of the enclosing INTERVAL (or of the group around it)
    // comes back here, and the expression reads the same again.
    Result<Expr> value = Trial::keep_success(p, TrialKind::IntervalParenthesizedExprUnit, [&p] {
      FlagScope keep_restrict(p.restrict_and_or, false);
      FlagScope keep_select_item(p.in_select_item, false);
      FlagScope keep_not_null(p.not_null_ends_expr, false);
      return p.g.expr.parse(p, 0);
    });
    if (!value && ends_trial_parse(value.error())) return Fail(std::move(value).error());
    if (value && TRY(p.eat_punct(PunctuationKind::RParen))) {
      std::optional<IntervalQualifier> q = TRY(parse_interval_qualifier(p));
      if (q) return Kind(interval_kind(q->field, q->precision));
    }
    // Not `(expr) unit`: the parenthesis may be a leading precision.
    at_paren.back();
    trial.remember();
  }
  return string_interval(p, at_keyword, form);
}

Result<Kind> temporal_literal(Parser& p, KeywordId keyword, const LiteralForm& form) {
  LookAhead at_keyword(p);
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
    case KW_INTERVAL: return interval_literal(p, at_keyword, form);
    default: internal_fault("typed temporal literal at a keyword other than DATE, TIME, TIMESTAMP or INTERVAL");
  }
  if (!TRY(p.peek_is_plain_string())) {
    at_keyword.back();
    return Kind();
  }
  TRY_VOID(consume_literal_string(p, form));
  return Kind(kind);
}

}  // namespace

Result<std::optional<LiteralKind>> try_parse_temporal_literal(Parser& p, KeywordId keyword) {
  return temporal_literal(p, keyword, LENIENT_FORM);
}

Result<std::optional<LiteralKind>> try_parse_temporal_literal_standard(Parser& p, KeywordId keyword) {
  return temporal_literal(p, keyword, STANDARD_FORM);
}

Result<std::optional<LiteralKind>> parse_string_interval_literal(
    Parser& p, const LookAhead& at_keyword, Result<std::optional<IntervalQualifier>> (*qualifier)(Parser&)) {
  return string_interval(p, at_keyword, LiteralForm{qualifier, false, true});
}

}  // namespace korvel
