// Whether a CASE or COALESCE of a string beside numbers is made text
// otherwise by the source's engine and the target's: the string's own
// characters in one, the text of the number the branches' common type makes
// of it in the other (string_branch_text.h).
#include "syntax/render/string_branch_text.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

#include "syntax/render/decimal_text.h"
#include "syntax/render/facts/arithmetic_facts.h"
#include "syntax/render/facts/type_facts.h"
#include "syntax/render/string_spelling.h"
#include "syntax/render/value_class.h"
#include "syntax/render/value_row_parts.h"

namespace korvel {
using namespace value_row_parts;

bool number_text_alike(std::string_view text) {
  if (text.empty() || text.size() > 24) return false;
  const std::string digits(text);
  char* end = nullptr;
  const double v = std::strtod(digits.c_str(), &end);
  if (end != digits.c_str() + digits.size() || !(v > 1e-4 && v < 1e15)) return false;
  // short of 15 significant digits, a double's shortest text is the decimal's
  size_t significant = 0;
  for (char c : text) {
    if (c == 'e' || c == 'E') break;
    if (c >= '0' && c <= '9') ++significant;
  }
  return significant <= 15 && v != static_cast<double>(static_cast<int64_t>(v));
}

namespace {

// Whether `unifying`'s text of the float (or the integer, `integer`) its
// common type makes of the string literal `e` is the string's own: plain
// digits of no leading zero, of a fraction that number_text_alike finds
// alike, or of a whole number with '.0' where the engine writes a float's
// so ('7.0', duckdb) and without it where it does not ('7', postgres, and
// an integer's).
bool string_text_as_number(Dialect unifying, const Expr& e, SourceText source, bool integer) {
  const Literal* l = string_literal(e);
  const std::string_view text = l != nullptr ? span_text(l->meta.span, source) : std::string_view{};
  if (text.size() < 3 || text.front() != '\'' || text.back() != '\'') return false;
  const std::string_view body = text.substr(1, text.size() - 2);
  const std::string_view digits = body.front() == '-' ? body.substr(1) : body;
  if (digits.empty() || digits.find_first_not_of("0123456789.") != std::string_view::npos || digits.front() == '.' ||
      (digits.front() == '0' && digits.size() > 1 && digits[1] != '.'))
    return false;
  const size_t point = digits.find('.');
  if (integer) return point == std::string_view::npos && digits.size() <= 18;
  const FloatText written = target_arithmetic_facts(unifying).float_text;
  if (point == std::string_view::npos) return written == FloatText::Shortest && digits.size() <= 15;
  const std::string_view fraction = digits.substr(point + 1);
  if (fraction == "0") return written == FloatText::PointZero && point <= 15;
  return !fraction.empty() && fraction.back() != '0' && fraction.find('.') == std::string_view::npos &&
         number_text_alike(body);
}

// Whether the CASE or COALESCE `form`, of a string beside decimals and
// integers, is made text otherwise by two engines that both take the
// branches in one type: the source's unbounded numeric (postgres's) keeps
// the string's own digits, the target's bounded DECIMAL writes it by the
// largest scale of the others (duckdb's CASE WHEN c THEN '7' ELSE 2.5 END
// || '' is '7.0', postgres's '7'); a string whose digits are not the
// numeric's own form (' 7 ', '007') is otherwise in any case. Of the string
// taken where the text shows it, else of every string branch.
bool string_branch_scale_otherwise(Dialect source, Dialect target, const Expr& form, SourceText source_text) {
  const std::optional<DecimalDefault>& own = target_type_facts(source).default_decimal;
  const std::optional<DecimalDefault>& there = target_type_facts(target).default_decimal;
  if (!own || !own->unbounded || !there || there->unbounded ||
      !value_class(source, form, source_text).is(ValueKind::Decimal))
    return false;
  const auto otherwise = [&](const Expr& string) {
    const Literal* l = string_literal(string);
    if (l == nullptr) return false;
    int32_t largest = 0;
    bool unknown = false, fraction = false;
    any_branch(form, [&](const Expr& b) {
      if (&b == &string || string_literal(b) != nullptr) return false;
      const ValueClass c = value_class(target, b, source_text);
      if (c.is(ValueKind::Null) || c.is(ValueKind::Integer)) return false;
      fraction = fraction || c.is(ValueKind::Float);
      const int32_t s = c.is(ValueKind::Decimal) ? decimal_scale(target, c, b) : -1;
      unknown = unknown || s < 0;
      largest = std::max(largest, s);
      return false;
    });
    // (beside a float the target's branches are its double, the rows of
    // string_branch_text_otherwise's own)
    if (fraction) return false;
    if (!string_taken_text_kept(source, form, string, source_text)) return true;
    const std::string_view d = span_text(l->meta.span, source_text);
    const size_t point = d.find('.');
    const int32_t scale = point == std::string_view::npos ? 0 : static_cast<int32_t>(d.size() - point - 2);
    return unknown || scale != largest;
  };
  if (const Expr* taken = taken_branch(form, source_text)) return otherwise(*taken);
  return any_branch(form, otherwise);
}

}  // namespace

// A CASE, COALESCE or IFNULL of a float or an integer and a string literal
// the text may give, where one engine makes the string that number (duckdb's
// COALESCE(NULL, CAST(NULL AS DOUBLE), '7') || '' is '7.0', postgres's
// CASE WHEN c THEN '007' ELSE 2 END || '' '7') and the other gives it as it
// is (sqlite's '7', '007').
bool string_branch_text_otherwise(Dialect source, Dialect target, const Expr& operand, SourceText source_text) {
  const Expr* at = &operand;
  while (const auto* u = std::get_if<Expr::UnaryOp>(&at->v)) at = u->expr.get();
  if (!branching_form(*at, source_text) || nullif_form(*at, source_text)) return false;
  const bool source_keeps = target_arithmetic_facts(source).branches_keep_their_class;
  if (source_keeps == target_arithmetic_facts(target).branches_keep_their_class) {
    return !source_keeps && string_branch_scale_otherwise(source, target, *at, source_text);
  }
  const Dialect unifying = source_keeps ? target : source;
  const ValueClass common = value_class(unifying, *at, source_text);
  // (the unbounded numeric of the branches, postgres's, keeps each value's
  // scale: a string's text is its numeric's, the string's own where it is in
  // that form, '123.4'; not of ' 7 ' or '007', both '7')
  if (const std::optional<DecimalDefault>& d = target_type_facts(unifying).default_decimal;
      common.is(ValueKind::Decimal) && d && d->unbounded) {
    const auto otherwise = [&](const Expr& b) {
      return string_literal(b) != nullptr && !string_taken_text_kept(unifying, *at, b, source_text);
    };
    if (const Expr* taken = taken_branch(*at, source_text)) return otherwise(*taken);
    return any_branch(*at, otherwise);
  }
  const bool integer = common.is(ValueKind::Integer);
  if (target_arithmetic_facts(unifying).float_text == FloatText::Unknown ||
      !(integer || common.is(ValueKind::Float)))
    return false;
  const auto otherwise = [&](const Expr& b) {
    return string_literal(b) != nullptr && !string_text_as_number(unifying, b, source_text, integer);
  };
  if (const Expr* taken = taken_branch(*at, source_text)) return otherwise(*taken);
  return any_branch(*at, otherwise);
}

}  // namespace korvel
