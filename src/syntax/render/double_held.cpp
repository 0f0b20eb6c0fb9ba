// Where a double holds a number the text shows exactly (double_held.h).
#include "syntax/render/double_held.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "syntax/render/cast_literal_texts.h"
#include "syntax/render/facts/arithmetic_facts.h"
#include "syntax/render/facts/engine.h"
#include "syntax/render/facts/type_facts.h"
#include "syntax/render/type_word_class.h"
#include "syntax/render/value_class.h"
#include "syntax/render/value_row_parts.h"
#include "syntax/render/visibly_integer.h"
#include "syntax/vocab/ascii.h"
#include "syntax/vocab/operator_codes.h"

namespace korvel {
using namespace value_row_parts;

namespace {

// The sign and width of the integer type `e`, a cast, is of in the source's
// engine (`wide`: of 128 bits); nothing of another form.
struct CastInteger {
  bool signed_;
  bool wide;
};
std::optional<CastInteger> cast_integer(Dialect source, const Expr& e, SourceText source_text) {
  const auto* cast = std::get_if<Expr::Cast>(&e.v);
  if (cast == nullptr || cast->try_cast) return std::nullopt;
  const DataType& type = *cast->data_type;
  if (const auto* fixed = std::get_if<DataType::FixedWidthInt>(&type.v))
    return CastInteger{fixed->signed_, fixed->width == FixedIntWidth::W128};
  // (a word of the engine's list: duckdb's UHUGEINT, UINT128, UBIGINT)
  if (const auto* u = std::get_if<DataType::UserDefined>(&type.v); u != nullptr && u->name.size() == 1) {
    const std::string_view word = span_text(u->name.begin()[0].meta.span, source_text);
    for (const TypeWordMeaning& row : target_type_facts(source).type_word_meanings)
      if (ascii_iequals(row.word, word)) {
        const BuiltinType b = row.meaning;
        const bool unsigned_ = b == BuiltinType::UInt8 || b == BuiltinType::UInt16 || b == BuiltinType::UInt32 ||
                               b == BuiltinType::UInt64 || b == BuiltinType::UInt128;
        if (unsigned_ || b == BuiltinType::Int128)
          return CastInteger{!unsigned_, b == BuiltinType::UInt128 || b == BuiltinType::Int128};
        break;
      }
  }
  if (type_word_class(source, type, source_text).kind == WordClass::Integer) return CastInteger{true, false};
  return std::nullopt;
}

// Whether the number `e` shows is a double exactly, whose remainder of
// doubles is the exact one's: a literal under casts and signs of less than
// 2^53, of a fraction of a power of two's (2.5, not 0.1).
bool exact_double_shown(const Expr& e, SourceText source_text) {
  const auto* l = std::get_if<Expr::Literal>(&under_casts_and_signs(e).v);
  if (l == nullptr) return false;
  const std::string_view text = span_text(l->literal.meta.span, source_text);
  const std::optional<double> v = literal_double(l->literal, text, true);
  if (!v || !(std::fabs(*v) < 9007199254740992.0)) return false;
  // (a fraction's digits N / 10^f are a double's where 5^f divides N)
  std::string_view d = text;
  if (!d.empty() && d.front() == '\'') d = d.substr(1, d.size() - 2);
  while (!d.empty() && (d.front() == ' ' || d.front() == '-' || d.front() == '+')) d.remove_prefix(1);
  while (!d.empty() && d.back() == ' ') d.remove_suffix(1);
  const size_t point = d.find('.');
  if (point == std::string_view::npos || d.find_first_of("eE") != std::string_view::npos)
    return point == std::string_view::npos && *v == std::trunc(*v);
  std::string_view fraction = d.substr(point + 1);
  while (!fraction.empty() && fraction.back() == '0') fraction.remove_suffix(1);
  if (fraction.size() > 20 || fraction.find_first_not_of("0123456789") != std::string_view::npos) return false;
  __int128 n = 0, five = 1;
  for (char c : fraction) n = n * 10 + (c - '0'), five *= 5;
  return n % five == 0;
}

// The text of the integer literal `l` is that of the double it reads as:
// past 2^53, a double holds it exactly (2^63).
bool double_holds_integer(const Literal& l, double v, SourceText source_text) {
  char held[48];
  std::snprintf(held, sizeof held, "%.0f", v);
  return std::holds_alternative<LiteralKind::Integer>(l.kind.v) && span_text(l.meta.span, source_text) == held;
}

// The literal's number as a decimal's text without needless zeros (007
// is 7, 2.50 2.5, 1e1 10); nothing of another literal.
std::optional<std::string> literal_number(const Literal& l, SourceText source_text) {
  std::string text(span_text(l.meta.span, source_text));
  if (text.find_first_of("eE") != std::string::npos) {
    const std::optional<std::string> digits = exponent_as_decimal(text);
    if (!digits) return std::nullopt;
    text = *digits;
  } else if (!std::holds_alternative<LiteralKind::Integer>(l.kind.v) &&
             !std::holds_alternative<LiteralKind::Decimal>(l.kind.v) &&
             !std::holds_alternative<LiteralKind::Float>(l.kind.v)) {
    return std::nullopt;
  }
  if (text.empty() || text.size() > 80 || text.find_first_not_of("0123456789.") != std::string::npos) return std::nullopt;
  if (text.find('.') != std::string::npos) {
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
  }
  const size_t lead = text.find_first_not_of('0');
  text.erase(0, lead == std::string::npos ? text.size() : lead);
  if (text.empty() || text.front() == '.') text.insert(text.begin(), '0');
  return text;
}

// The number the source's engine makes of `e` where the text shows it and
// a double holds it exactly: a literal under signs, or its cast to a float,
// to an integer type (of an integer literal), or to DECIMAL(p, s) that
// keeps it (a double's cast of its binary digits whose double is the
// literal's: duckdb's 1e20 as DECIMAL(38,10), 100000000000000001988.4624838656,
// is 1e20 beside a double); `width` the bytes of the float it is (a
// literal of an exponent a double), 0 of another number.
std::optional<double> shown_exact_double(Dialect source, const Expr& e, SourceText source_text, int& width) {
  width = 0;
  bool negative = false;
  const Expr* at = &under_signs_counted(e, negative);
  const auto* cast = std::get_if<Expr::Cast>(&at->v);
  if (cast != nullptr && cast->try_cast) return std::nullopt;
  if (cast != nullptr) at = &under_signs_counted(*cast->expr, negative);
  const auto* l = std::get_if<Expr::Literal>(&at->v);
  const std::optional<std::string> number = l != nullptr ? literal_number(l->literal, source_text) : std::nullopt;
  const std::optional<std::string> held = number ? exact_double_digits(*number) : std::nullopt;
  if (!held || *held != *number) return std::nullopt;
  const double v = std::strtod(number->c_str(), nullptr);
  if (cast != nullptr) {
    const TypeWordClass c = type_word_class(source, *cast->data_type, source_text);
    // (a literal of an exponent is a double there, one of a point alone a decimal)
    const bool exponent = span_text(l->literal.meta.span, source_text).find_first_of("eE") != std::string_view::npos;
    const size_t point = number->find('.');
    const size_t fraction = point == std::string::npos ? 0 : number->size() - point - 1;
    const size_t whole = point == std::string::npos ? number->size() : point;
    if (c.kind == WordClass::Float) {
      // (a 4-byte float's cast rounds the number to its own bits)
      if ((c.width != 4 && c.width != 8) || (c.width == 4 && static_cast<double>(static_cast<float>(v)) != v))
        return std::nullopt;
      width = c.width;
    } else if (c.kind == WordClass::Integer) {
      if (!std::holds_alternative<LiteralKind::Integer>(l->literal.kind.v) || whole > 18) return std::nullopt;
    } else if (const auto* d = std::get_if<DataType::Decimal>(&cast->data_type->v);
               d != nullptr && d->precision && c.kind == WordClass::Decimal) {
      const int32_t scale = d->scale.value_or(0);
      if (scale < 0 || scale > 38 || static_cast<int64_t>(whole) > *d->precision - scale) return std::nullopt;
      if (exponent && target_arithmetic_facts(source).double_decimal_cast_of_binary_digits) {
        // (the double times the scale's power of ten, rounded, a double too)
        const double product = std::round(v * std::strtod(("1e" + std::to_string(scale)).c_str(), nullptr));
        char text[64];
        std::snprintf(text, sizeof text, "%.0fe-%d", product, static_cast<int>(scale));
        if (!std::isfinite(product) || std::strtod(text, nullptr) != v) return std::nullopt;
      } else if (static_cast<int64_t>(fraction) > scale) {
        return std::nullopt;
      }
    } else {
      return std::nullopt;
    }
  } else if (span_text(l->literal.meta.span, source_text).find_first_of("eE") != std::string_view::npos) {
    width = 8;
  }
  return negative ? -v : v;
}

}  // namespace

std::optional<std::string> exact_double_digits(const std::string& number) {
  const double v = std::strtod(number.c_str(), nullptr);
  if (!std::isfinite(v)) return std::nullopt;
  int exponent = 0;
  std::frexp(v, &exponent);
  // (the last of a double's 53 bits is 2^(exponent - 53): as many digits
  // after the point)
  const int digits = exponent >= 53 ? 0 : 53 - exponent;
  if (digits > 80) return std::nullopt;
  char text[512];
  std::snprintf(text, sizeof text, "%.*f", digits, v);
  std::string out(text);
  if (out.find('.') != std::string::npos) {
    while (out.back() == '0') out.pop_back();
    if (out.back() == '.') out.pop_back();
  }
  if (out == "-0") out = "0";
  return out;
}

std::optional<std::string> remainder_double_digits(Dialect source, Dialect target, const Expr::BinaryOp& e, bool right,
                                                   SourceText source_text) {
  const TargetArithmeticFacts& s = target_arithmetic_facts(source);
  const TargetArithmeticFacts& t = target_arithmetic_facts(target);
  const Expr& operand = right ? *e.right : *e.left;
  // (the operand's form first: most operands of a remainder are no cast)
  if (e.op.code != opcode::Modulo || !std::holds_alternative<Expr::Cast>(under_signs(operand).v) ||
      !t.remainder_of_no_float || !t.exponent_literals_exact || s.remainder_of_no_float || s.remainder_of_integers ||
      s.exponent_literals_exact || !target_facts(source).has_engine)
    return std::nullopt;
  int mine_width = 0, other_width = 0;
  const std::optional<double> mine = shown_exact_double(source, operand, source_text, mine_width);
  const std::optional<double> other =
      mine ? shown_exact_double(source, right ? *e.left : *e.right, source_text, other_width) : std::nullopt;
  // (a remainder of floats, of the wider's width: a 4-byte float's beside
  // an integer or a decimal, each number held by that float; by 0 NaN
  // there, an error in the target)
  const int width = std::max(mine_width, other_width);
  const auto held = [width](double v) { return width == 8 || static_cast<double>(static_cast<float>(v)) == v; };
  if (!other || width == 0 || !held(*mine) || !held(*other) || (right ? *mine : *other) == 0) return std::nullopt;
  char text[32];
  std::snprintf(text, sizeof text, "%.17g", *mine);
  return exact_double_digits(text);
}

// Whether the remainder `e` is of a 128-bit integer beside a decimal or a
// float, or of the unsigned one beside a signed integer (a negative
// literal, a signed type), which the source takes as DOUBLEs: duckdb's
// CAST(99999999999999999999 AS UHUGEINT) % -3 is 1.0, the double's, where
// the exact number's is 0; but of numbers both doubles exactly, the same
// remainder (CAST(127 AS HUGEINT) % 2.5).
bool wide_integer_remainder_as_double(Dialect source, const Expr::BinaryOp& e, SourceText source_text) {
  for (int side = 0; side < 2; ++side) {
    const std::optional<CastInteger> wide = cast_integer(source, side == 0 ? *e.left : *e.right, source_text);
    if (!wide || !wide->wide) continue;
    const Expr& other = side == 0 ? *e.right : *e.left;
    bool doubles = value_class(source, other, source_text).fraction();
    if (!doubles && !wide->signed_) {
      if (const std::optional<CastInteger> c = cast_integer(source, other, source_text)) {
        doubles = c->signed_;
      } else {
        const auto* u = std::get_if<Expr::UnaryOp>(&other.v);
        doubles = u != nullptr && u->op == UnaryOperator::Minus;
      }
    }
    // (the wide integer's value the cast's, of a literal under 2^53; NULL's
    // remainder NULL)
    const Expr& own = under_casts_and_signs(side == 0 ? *e.left : *e.right);
    const auto* l = std::get_if<Expr::Literal>(&own.v);
    const std::optional<double> v =
        l != nullptr ? literal_double(l->literal, span_text(l->literal.meta.span, source_text), true) : std::nullopt;
    if (is_null_literal(own) || shown_null(other, source_text)) continue;
    // (an integer literal past 2^53 a double holds exactly: 2^63)
    const bool wide_exact =
        v && (std::fabs(*v) < 9007199254740992.0 || double_holds_integer(l->literal, *v, source_text));
    if (doubles && !(wide_exact && exact_double_shown(other, source_text))) return true;
  }
  return false;
}

bool integer_branch_past_double(Dialect source, Dialect target, const Expr& operand, SourceText source_text) {
  if (!branching_form(operand, source_text) || nullif_form(operand, source_text)) return false;
  const Expr* taken = taken_branch(operand, source_text);
  const auto* l = taken != nullptr ? std::get_if<Expr::Literal>(&under_casts_and_signs(*taken).v) : nullptr;
  if (l == nullptr || !std::holds_alternative<LiteralKind::Integer>(l->literal.kind.v)) return false;
  const std::string_view digits = span_text(l->literal.meta.span, source_text);
  return digits.size() > 15 &&
         !double_holds_integer(l->literal, std::strtod(std::string(digits).c_str(), nullptr), source_text) &&
         value_class(source, *taken, source_text).is(ValueKind::Integer) &&
         value_class(target, operand, source_text).is(ValueKind::Float);
}

bool branch_quotient_shown_past_double(Dialect source, Dialect target, const Expr::BinaryOp& e,
                                      SourceText source_text) {
  // (the divisor's form first: most divisions are of no such branch)
  const auto* d = std::get_if<Expr::Literal>(&under_signs(*e.right).v);
  if (d == nullptr || !std::holds_alternative<LiteralKind::Integer>(d->literal.kind.v) ||
      !integer_branch_past_double(source, target, *e.left, source_text))
    return false;
  const auto* x = std::get_if<Expr::Literal>(&under_casts_and_signs(*taken_branch(*e.left, source_text)).v);
  const double dividend = std::strtod(std::string(span_text(x->literal.meta.span, source_text)).c_str(), nullptr);
  const double divisor = std::strtod(std::string(span_text(d->literal.meta.span, source_text)).c_str(), nullptr);
  return divisor != 0 && std::fabs(dividend) / std::fabs(divisor) >= 9007199254740992.0;
}

bool wide_integer_made_double(Dialect source, const Expr::Cast& e, SourceText source_text) {
  bool negative = false;
  const Literal* l = e.try_cast ? nullptr : literal_under_minus(*e.expr, negative);
  if (l == nullptr || !std::holds_alternative<LiteralKind::Integer>(l->kind.v)) return false;
  const TypeWordClass c = type_word_class(source, *e.data_type, source_text);
  return c.kind == WordClass::Float && c.width == 8;
}

}  // namespace korvel
