// Interval qualifiers (DAY, SECOND(3), DAY TO SECOND, YEARS, ...), MySQL's
// interval unit words and the lenient `INTERVAL expr unit` expression.
#include "frontend/parser/expected/types.h"
#include "frontend/parser/engine/trial.h"
#include "frontend/parser/grammar/grammar.h"
#include "frontend/parser/types/types.h"
#include "syntax/fault.h"

namespace korvel {

namespace {

// Reads interval unit words in two vocabularies, and one whole expression form built on the
// second. Units are tried word by word with eat_contextual_keyword, and an empty result means that
// no word matched. parse_interval_qualifier tries the one-word table and then falls through to
// standard_fields, which parse_standard_interval_qualifier uses alone. try_parse_mysql_interval
// has its own table: it reads keyword, expression and unit, and goes back to the keyword when the
// text does not have that shape.
struct UnitWord {
  SpelledWord word;
  DateTimeField field;
};

// Plural and extra unit words: no precision and no TO after them.
constexpr UnitWord EXTRA_UNITS[] = {
    {"years", DateTimeField::Year},          {"months", DateTimeField::Month},
    {"days", DateTimeField::Day},            {"hours", DateTimeField::Hour},
    {"minutes", DateTimeField::Minute},      {"seconds", DateTimeField::Second},
    {"week", DateTimeField::Week},           {"weeks", DateTimeField::Week},
    {"quarter", DateTimeField::Quarter},     {"quarters", DateTimeField::Quarter},
    {"decade", DateTimeField::Decade},       {"decades", DateTimeField::Decade},
    {"century", DateTimeField::Century},     {"centuries", DateTimeField::Century},
    {"millennium", DateTimeField::Millennium}, {"millennia", DateTimeField::Millennium},
    {"millisecond", DateTimeField::Millisecond}, {"milliseconds", DateTimeField::Millisecond},
    {"microsecond", DateTimeField::Microsecond}, {"microseconds", DateTimeField::Microsecond},
};

// A compound such as DAY_HOUR is one word here, where standard_fields reads DAY TO HOUR as three.
// Plurals are absent, so try_parse_mysql_interval gives none for `INTERVAL 3 days`.
constexpr UnitWord MYSQL_UNITS[] = {
    {KW_YEAR_MONTH, DateTimeField::YearToMonth},
    {KW_DAY_MICROSECOND, DateTimeField::DayToMicrosecond},
    {KW_DAY_HOUR, DateTimeField::DayToHour},
    {KW_DAY_MINUTE, DateTimeField::DayToMinute},
    {KW_DAY_SECOND, DateTimeField::DayToSecond},
    {KW_HOUR_MICROSECOND, DateTimeField::HourToMicrosecond},
    {KW_HOUR_MINUTE, DateTimeField::HourToMinute},
    {KW_HOUR_SECOND, DateTimeField::HourToSecond},
    {KW_MINUTE_MICROSECOND, DateTimeField::MinuteToMicrosecond},
    {KW_MINUTE_SECOND, DateTimeField::MinuteToSecond},
    {KW_SECOND_MICROSECOND, DateTimeField::SecondToMicrosecond},
    {KW_YEAR, DateTimeField::Year},
    {"quarter", DateTimeField::Quarter},
    {KW_MONTH, DateTimeField::Month},
    {"week", DateTimeField::Week},
    {KW_DAY, DateTimeField::Day},
    {KW_HOUR, DateTimeField::Hour},
    {KW_MINUTE, DateTimeField::Minute},
    {KW_SECOND, DateTimeField::Second},
    {"microsecond", DateTimeField::Microsecond},
};

using Qualifier = std::optional<IntervalQualifier>;

// YEAR [TO MONTH], MONTH, DAY [TO HOUR | MINUTE | SECOND], HOUR [TO MINUTE |
// SECOND], MINUTE [TO SECOND], SECOND, each with its optional precision; only
// a SECOND end field takes a precision of its own.
Result<Qualifier> standard_fields(Parser& p) {
  auto eat = [&p](SpelledWord w) { return p.eat_contextual_keyword(w); };
  if (TRY(eat(KW_YEAR))) {
    // The leading precision stands before TO, so it is read before the end field is known: YEAR(4)
    // TO MONTH gives YearToMonth with 4, YEAR(4) alone gives Year with 4.
    std::optional<uint32_t> lead = TRY(parse_length_modifier(p));
    if (TRY(eat(KW_TO))) {
      // Once TO is consumed there is no way back to a plain YEAR; any word but MONTH is an error.
      TRY_VOID(p.expect_contextual_keyword(KW_MONTH));
      return Qualifier(IntervalQualifier{DateTimeField::YearToMonth, lead});
    }
    return Qualifier(IntervalQualifier{DateTimeField::Year, lead});
  }
  // MONTH starts no range, so a TO after it is left unread for the caller.
  if (TRY(eat(KW_MONTH))) {
    std::optional<uint32_t> lead = TRY(parse_length_modifier(p));
    return Qualifier(IntervalQualifier{DateTimeField::Month, lead});
  }
  if (TRY(eat(KW_DAY))) {
    std::optional<uint32_t> lead = TRY(parse_length_modifier(p));
    if (!TRY(eat(KW_TO))) return Qualifier(IntervalQualifier{DateTimeField::Day, lead});
    if (TRY(eat(KW_HOUR))) return Qualifier(IntervalQualifier{DateTimeField::DayToHour, lead});
    if (TRY(eat(KW_MINUTE))) return Qualifier(IntervalQualifier{DateTimeField::DayToMinute, lead});
    if (TRY(eat(KW_SECOND))) {
      // SECOND is the one end field with its own precision, and the qualifier has room for a
      // single number. DAY TO SECOND(3) stores 3, DAY(2) TO SECOND stores 2, and DAY(2) TO
      // SECOND(3) fails in combine_interval_precisions.
      std::optional<uint32_t> trail = TRY(parse_length_modifier(p));
      return Qualifier(TRY(combine_interval_precisions(p, DateTimeField::DayToSecond, lead, trail)));
    }
    // Reached only with TO already consumed, so an unknown end field is an error and not an empty
    // result.
    return Fail(p.error_expected(expect::HOUR_MINUTE_OR_SECOND));
  }
  if (TRY(eat(KW_HOUR))) {
    std::optional<uint32_t> lead = TRY(parse_length_modifier(p));
    if (!TRY(eat(KW_TO))) return Qualifier(IntervalQualifier{DateTimeField::Hour, lead});
    if (TRY(eat(KW_MINUTE))) return Qualifier(IntervalQualifier{DateTimeField::HourToMinute, lead});
    if (TRY(eat(KW_SECOND))) {
      std::optional<uint32_t> trail = TRY(parse_length_modifier(p));
      return Qualifier(TRY(combine_interval_precisions(p, DateTimeField::HourToSecond, lead, trail)));
    }
    return Fail(p.error_expected(expect::MINUTE_OR_SECOND));
  }
  if (TRY(eat(KW_MINUTE))) {
    std::optional<uint32_t> lead = TRY(parse_length_modifier(p));
    if (!TRY(eat(KW_TO))) return Qualifier(IntervalQualifier{DateTimeField::Minute, lead});
    // SECOND is the only end field MINUTE can have, so it is required directly instead of being
    // tried among others.
    TRY_VOID(p.expect_contextual_keyword(KW_SECOND));
    std::optional<uint32_t> trail = TRY(parse_length_modifier(p));
    return Qualifier(TRY(combine_interval_precisions(p, DateTimeField::MinuteToSecond, lead, trail)));
  }
  if (TRY(eat(KW_SECOND))) {
    std::optional<uint32_t> lead = TRY(parse_length_modifier(p));
    return Qualifier(IntervalQualifier{DateTimeField::Second, lead});
  }
  // Every branch above starts with an eat that did not match, so nothing has been consumed and the
  // caller may try another reading.
  return Qualifier();
}

}  // namespace

Result<std::optional<IntervalQualifier>> parse_interval_qualifier(Parser& p) {
  // A match returns at once, without looking for a precision or TO: in `DAYS(3)` the parenthesis
  // stays unread. Singular DAY is not in this table and reaches standard_fields, which does read
  // them.
  for (const UnitWord& u : EXTRA_UNITS) {
    if (TRY(p.eat_contextual_keyword(u.word))) return Qualifier(IntervalQualifier{u.field, std::nullopt});
  }
  return standard_fields(p);
}

Result<std::optional<IntervalQualifier>> parse_standard_interval_qualifier(Parser& p) { return standard_fields(p); }

Result<IntervalQualifier> expect_interval_qualifier(Parser& p) {
  Qualifier q = TRY(parse_interval_qualifier(p));
  // An empty qualifier consumed nothing, so the error is raised at the token where the unit should
  // have been.
  if (!q) return Fail(p.error_expected(expect::INTERVAL_UNIT));
  return *q;
}

Result<std::optional<DateTimeField>> parse_mysql_interval_unit(Parser& p) {
  for (const UnitWord& u : MYSQL_UNITS) {
    if (TRY(p.eat_contextual_keyword(u.word))) return std::optional<DateTimeField>(u.field);
  }
  return std::optional<DateTimeField>();
}

// Speculative reading: every path that returns none leaves the cursor at INTERVAL, so the caller
// can try another form there. Failed attempts are remembered in the trial, so that meeting the
// same INTERVAL again costs no second reading of the expression.
Result<std::optional<Expr>> try_parse_mysql_interval(Parser& p) {
  Trial trial(p, TrialKind::IntervalExprUnit);
  // Must come before the keyword is consumed, since this return does not move the cursor back.
  if (trial.met_before()) return std::optional<Expr>();
  LookAhead at_keyword(p);
  // Taken before INTERVAL is consumed, so that the finished node's span begins at the keyword.
  Span start = TRY(p.current_span());
  TRY(p.bump_peeked());
  // The lambda limits both flag scopes to the expression; they have ended by the time the unit
  // word is read.
  Result<Expr> value = [&p] {
    FlagScope keep_restrict(p.restrict_and_or, false);
    FlagScope keep_select_item(p.in_select_item, false);
    return p.g.expr.parse(p, 0);
  }();
  if (!value) {
    // Checked before going back: an error that would recur in any other reading is passed on,
    // while any other error only means that this form does not apply.
    if (ends_trial_parse(value.error())) return Fail(std::move(value).error());
    at_keyword.back();
    trial.remember();
    return std::optional<Expr>();
  }
  std::optional<DateTimeField> unit = TRY(parse_mysql_interval_unit(p));
  // A unit followed by TO or `(` belongs to a standard qualifier. In `INTERVAL '1' DAY TO SECOND`
  // the expression is '1' and the unit DAY; accepting that would strand `TO SECOND`, so the whole
  // attempt is undone.
  if (!unit || TRY(p.peek_is_contextual_keyword(KW_TO)) || TRY(p.peek_is_punct(PunctuationKind::LParen))) {
    at_keyword.back();
    trial.remember();
    return std::optional<Expr>();
  }
  Box<Expr> boxed = box<Expr>(p.arena(), std::move(*value));
  return std::optional<Expr>(Expr{Expr::Interval{boxed, *unit, p.finish_meta(start)}});
}

}  // namespace korvel
