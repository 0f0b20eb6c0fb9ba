// The text of a DECIMAL made text: whether a cast's digits are a double's
// alike, and whether a form's decimal branches are of several scales
// (text_rows.cpp).
#include "syntax/render/decimal_text.h"

#include <algorithm>
#include <string>

#include "syntax/render/division.h"
#include "syntax/render/facts/type_facts.h"
#include "syntax/render/type_word_class.h"
#include "syntax/render/value_class.h"
#include "syntax/render/value_row_parts.h"
#include "syntax/vocab/ascii.h"

namespace korvel {
using namespace value_row_parts;

// Whether `e` is a cast to DECIMAL(p, s), s above 0, of a number literal
// (or a string of one) whose text a double of its number writes alike: the
// literal rounded half away from zero to s digits, the last of them not 0,
// of at most 15 digits and not below 1e-4 (or, `small_alike`, of more than
// one digit there: '1.5e-07') ('1.01' of CAST(1.005 AS DECIMAL(5,2)), not
// '7.00');
// `whole_alike`: or a whole number, whose double's text the target's float writes
// alike ('7.0'). `default_scale`: the scale of a DECIMAL of no precision,
// where the source's engine has one (duckdb's 3), else -1; a string's
// blanks around its number are read by both casts.
bool decimal_cast_text_alike(const Expr& e, SourceText source, bool whole_alike, int32_t default_scale,
                             bool small_alike) {
  const auto* c = std::get_if<Expr::Cast>(&e.v);
  const auto* d = c != nullptr ? std::get_if<DataType::Decimal>(&c->data_type->v) : nullptr;
  if (d == nullptr || c->try_cast) return false;
  const int32_t meant = d->precision ? d->scale.value_or(0) : default_scale;
  if (meant <= 0) return false;
  const auto scale = static_cast<size_t>(meant);
  const auto* l = std::get_if<Expr::Literal>(&under_signs(*c->expr).v);
  if (l == nullptr || std::holds_alternative<LiteralKind::Null>(l->literal.kind.v)) return false;
  std::string_view text = span_text(l->literal.meta.span, source);
  if (std::holds_alternative<LiteralKind::String>(l->literal.kind.v) && text.size() > 2) {
    text = text.substr(1, text.size() - 2);
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  }
  // (a literal of an exponent by its digits: 1.5e-7 of DECIMAL(18, 3) is 0)
  const std::optional<std::string> plain =
      std::holds_alternative<LiteralKind::String>(l->literal.kind.v) ? std::nullopt : plain_digits_of_exponent(text);
  if (plain) text = *plain;
  const size_t point = text.find('.');
  std::string whole(text.substr(0, point));
  std::string fraction(point == std::string_view::npos ? std::string_view{} : text.substr(point + 1));
  if ((whole + fraction).find_first_not_of("0123456789") != std::string::npos || (whole + fraction).empty())
    return false;
  const bool up = fraction.size() > scale && fraction[scale] >= '5';
  fraction.resize(scale, '0');
  std::string digits = whole + fraction;
  for (size_t i = digits.size(); up && i-- > 0;) {
    if (digits[i] != '9') {
      ++digits[i];
      break;
    }
    digits[i] = '0';
    if (i == 0) digits.insert(digits.begin(), '1');
  }
  const size_t first = digits.find_first_not_of('0');
  // (below 1e-4 sqlite's text of the double is of an exponent, '1.0e-05'
  // where duckdb's is '1e-05'; of at most 15 digits it is below 1e15,
  // where sqlite's takes an exponent too; 0 is '0.0', of a negative number
  // too: a decimal has no -0, sqlite writes none)
  if (first == std::string::npos) return whole_alike;
  if (digits.size() - first > 15) return false;
  if (first + scale >= digits.size() + 4) return small_alike && digits.find_last_not_of('0') > first;
  return whole_alike || digits.back() != '0';
}

// The scale of a decimal `c`, the branch `e` in `dialect`: its own, or of a
// cast to DECIMAL of no precision the engine's default one; -1 where not known.
int32_t decimal_scale(Dialect dialect, const ValueClass& c, const Expr& e) {
  if (c.scale >= 0) return c.scale;
  const auto* cast = std::get_if<Expr::Cast>(&e.v);
  const auto* d = cast != nullptr ? std::get_if<DataType::Decimal>(&cast->data_type->v) : nullptr;
  const std::optional<DecimalDefault>& meant = target_type_facts(dialect).default_decimal;
  return d != nullptr && !d->precision && meant && !meant->unbounded ? meant->scale : -1;
}

// Whether the decimal branches of the CASE or COALESCE `e` in `dialect` are
// of several scales, where the one taken, if the text shows it, is of less
// than the largest (or of one not known).
bool decimal_branches_of_several_scales(Dialect dialect, const Expr& e, SourceText source) {
  int32_t largest = -1;
  bool several = false, unknown = false, fraction = false;
  any_branch(e, [&](const Expr& branch) {
    const ValueClass c = value_class(dialect, branch, source);
    if (c.is(ValueKind::Float)) fraction = true;
    if (!c.is(ValueKind::Decimal)) return false;
    const int32_t scale = decimal_scale(dialect, c, branch);
    unknown = unknown || scale < 0;
    several = several || (largest >= 0 && scale != largest);
    largest = std::max(largest, scale);
    return false;
  });
  // (beside a float the branches are of the float's type in both engines)
  if (fraction || (!several && !unknown)) return false;
  const Expr* taken = taken_branch(e, source);
  if (taken == nullptr) return true;
  const ValueClass c = value_class(dialect, *taken, source);
  return c.is(ValueKind::Decimal) && (decimal_scale(dialect, c, *taken) < largest || unknown);
}

bool string_taken_text_kept(Dialect source, const Expr& form, const Expr& taken, SourceText text) {
  // (a string, or its cast to the source's type of literals before an
  // operator resolves them, postgres's UNKNOWN)
  const auto* cast = std::get_if<Expr::Cast>(&taken.v);
  const std::string_view word = target_type_facts(source).literal_type_word;
  if (cast != nullptr) {
    const auto* named = std::get_if<DataType::UserDefined>(&cast->data_type->v);
    if (cast->try_cast || word.empty() || named == nullptr || named->name.size() != 1 || !named->modifiers.empty() ||
        !ascii_iequals(span_text(named->name.begin()[0].meta.span, text), word))
      return false;
  }
  const Literal* l = string_literal(cast != nullptr ? *cast->expr : taken);
  std::string_view d = l != nullptr ? span_text(l->meta.span, text) : std::string_view{};
  if (d.size() < 3 || d.size() > 34 || d.front() != '\'' || d.back() != '\'') return false;
  d = d.substr(1, d.size() - 2);
  const bool negative = d.front() == '-';
  if (negative) d.remove_prefix(1);
  const size_t point = d.find('.');
  const std::string_view whole = d.substr(0, point);
  const std::string_view fraction = point == std::string_view::npos ? std::string_view{} : d.substr(point + 1);
  if (whole.empty() || (whole.size() > 1 && whole.front() == '0') ||
      whole.find_first_not_of("0123456789") != std::string_view::npos ||
      (point != std::string_view::npos &&
       (fraction.empty() || fraction.find_first_not_of("0123456789") != std::string_view::npos)) ||
      (negative && d.find_first_not_of("0.") == std::string_view::npos) ||
      (cast != nullptr && (point != std::string_view::npos || whole.size() > 15)))
    return false;
  return !any_branch(form, [&](const Expr& b) {
    const ValueClass c = value_class(source, b, text);
    return &b != &taken && !c.is(ValueKind::Integer) && !c.is(ValueKind::Decimal) && !c.is(ValueKind::Null);
  });
}

}  // namespace korvel
