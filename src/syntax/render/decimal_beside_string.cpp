// duckdb's DECIMAL beside a string literal in arithmetic (decimal_beside_string.h).
#include "syntax/render/decimal_beside_string.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "syntax/render/double_held.h"
#include "syntax/render/facts/arithmetic_facts.h"
#include "syntax/render/facts/type_facts.h"
#include "syntax/render/target_forms.h"
#include "syntax/render/value_class.h"
#include "syntax/render/value_row_parts.h"
#include "syntax/vocab/operator_codes.h"

namespace korvel {
namespace {

using value_row_parts::span_text;
using value_row_parts::string_literal;
using value_row_parts::engines_differ;
using value_row_parts::under_signs_counted;

// The number of the decimal `e` as the text shows it, as a decimal's text:
// a literal of digits and a point under signs, or a cast of one or of an
// integer literal to DECIMAL(p, s) (the engine's default scale without p),
// rounded half away from zero to s digits as the source's cast rounds;
// nothing for another form (a literal of an exponent is a double there).
std::optional<std::string> shown_decimal(Dialect source, const Expr& e, SourceText source_text) {
  bool negative = false;
  const Expr* at = &under_signs_counted(e, negative);
  int32_t scale = -1;
  if (const auto* c = std::get_if<Expr::Cast>(&at->v)) {
    const auto* d = std::get_if<DataType::Decimal>(&c->data_type->v);
    if (c->try_cast || d == nullptr || !value_class(source, *at, source_text).is(ValueKind::Decimal)) return std::nullopt;
    const std::optional<DecimalDefault>& meant = target_type_facts(source).default_decimal;
    if (d->precision) scale = d->scale.value_or(0);
    else if (meant && !meant->unbounded) scale = meant->scale;
    else return std::nullopt;
    at = &under_signs_counted(*c->expr, negative);
  }
  const auto* l = std::get_if<Expr::Literal>(&at->v);
  if (l == nullptr || (!std::holds_alternative<LiteralKind::Integer>(l->literal.kind.v) &&
                       !std::holds_alternative<LiteralKind::Float>(l->literal.kind.v) &&
                       !std::holds_alternative<LiteralKind::Decimal>(l->literal.kind.v)))
    return std::nullopt;
  const std::string_view text = span_text(l->literal.meta.span, source_text);
  if (text.empty() || text.size() > 40 || text.find_first_not_of("0123456789.") != std::string_view::npos ||
      (scale < 0 && !std::holds_alternative<LiteralKind::Integer>(l->literal.kind.v) &&
       !value_class(source, *at, source_text).is(ValueKind::Decimal)))
    return std::nullopt;
  const size_t point = text.find('.');
  std::string whole(text.substr(0, point));
  std::string fraction(point == std::string_view::npos ? std::string_view{} : text.substr(point + 1));
  if (scale >= 0) {
    // the digits kept, the first dropped rounding them up from 5 on: the
    // carry runs through the fraction, then the whole number
    const size_t kept = static_cast<size_t>(scale);
    bool carry = fraction.size() > kept && fraction[kept] >= '5';
    fraction.resize(kept, '0');
    const auto carry_into = [&carry](std::string& digits) {
      for (size_t i = digits.size(); carry && i-- > 0;) {
        carry = digits[i] == '9';
        digits[i] = carry ? '0' : static_cast<char>(digits[i] + 1);
      }
    };
    carry_into(fraction);
    carry_into(whole);
    if (carry) whole.insert(whole.begin(), '1');
  }
  if (whole.empty()) whole.push_back('0');
  return (negative ? "-" : "") + whole + (fraction.empty() ? "" : "." + fraction);
}

// The number of the string literal `e` the source's cast to a double reads:
// a plain decimal number without blanks or an exponent.
std::optional<std::string> shown_string_number(const Expr& e, SourceText source_text) {
  const Literal* l = string_literal(e);
  if (l == nullptr) return std::nullopt;
  std::string_view d = span_text(l->meta.span, source_text);
  if (d.size() < 3) return std::nullopt;
  d = d.substr(1, d.size() - 2);
  std::string_view digits = d;
  if (digits.front() == '-' || digits.front() == '+') digits.remove_prefix(1);
  if (digits.empty() || digits.size() > 40 || digits.find_first_not_of("0123456789.") != std::string_view::npos ||
      digits.find_first_of("0123456789") == std::string_view::npos ||
      digits.find('.') != digits.rfind('.'))
    return std::nullopt;
  return std::string(d);
}

}  // namespace

DecimalBesideString decimal_beside_string(Dialect source, Dialect target, const Expr::BinaryOp& e, bool right,
                                          SourceText source_text) {
  if ((e.op.code != opcode::Plus && e.op.code != opcode::Minus && e.op.code != opcode::Modulo) ||
      !target_arithmetic_facts(source).decimal_beside_string_is_double ||
      !target_arithmetic_facts(target).strings_take_operand_type || !engines_differ(source, target))
    return DecimalBesideString::AsWritten;
  const Expr& operand = right ? *e.right : *e.left;
  const Expr& other = right ? *e.left : *e.right;
  // (a NULL is NULL beside any string, written as it stands)
  const bool decimal = value_class(source, operand, source_text).is(ValueKind::Decimal) &&
                       !shown_null(operand, source_text);
  if (e.op.code != opcode::Modulo)
    return decimal && string_literal(other) != nullptr ? DecimalBesideString::Double : DecimalBesideString::AsWritten;
  return double_digits_operand(source, e, right, source_text) ? DecimalBesideString::Digits
                                                              : DecimalBesideString::AsWritten;
}

std::optional<std::string> double_digits_operand(Dialect source, const Expr::BinaryOp& e, bool right,
                                                 SourceText source_text) {
  const Expr& operand = right ? *e.right : *e.left;
  const Expr& other = right ? *e.left : *e.right;
  // the decimal and the string beside it, both shown
  const bool decimal = string_literal(operand) == nullptr;
  const Expr& number = decimal ? operand : other;
  const Expr& string = decimal ? other : operand;
  if (!value_class(source, number, source_text).is(ValueKind::Decimal)) return std::nullopt;
  const std::optional<std::string> d = shown_decimal(source, number, source_text);
  const std::optional<std::string> s = d ? shown_string_number(string, source_text) : std::nullopt;
  if (!s) return std::nullopt;
  const std::optional<std::string> mine = exact_double_digits(decimal ? *d : *s);
  // (the other's too, which the other side writes)
  if (!mine || !exact_double_digits(decimal ? *s : *d)) return std::nullopt;
  return mine;
}

}  // namespace korvel
