// The value-class rows of values made text: whether the target writes the
// text of a float, a decimal, a branch or an AVG otherwise than the source
// (value_rows.h).
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "syntax/render/boolean_text.h"
#include "syntax/render/decimal_text.h"
#include "syntax/render/division.h"
#include "syntax/render/facts/arithmetic_facts.h"
#include "syntax/render/facts/engine.h"
#include "syntax/render/facts/type_facts.h"
#include "syntax/render/string_branch_text.h"
#include "syntax/render/target_forms.h"
#include "syntax/render/type_meanings.h"
#include "syntax/render/type_word_class.h"
#include "syntax/render/value_class.h"
#include "syntax/render/value_row_parts.h"
#include "syntax/render/value_rows.h"
#include "syntax/render/text_number_rows.h"
#include "syntax/render/text_numbers.h"
#include "syntax/render/visibly_integer.h"
#include "syntax/vocab/ascii.h"

namespace korvel {
using namespace value_row_parts;

namespace {

// Whether the number literal `e` (under its signs) has a fraction within
// the digits every engine's text of it writes alike ('2.5' of 2.5e0, a
// numeric's or a double's), so that the text does not depend on its class.
bool literal_text_alike(const Expr& e, SourceText source) {
  const Expr* at = &e;
  while (const auto* u = std::get_if<Expr::UnaryOp>(&at->v)) {
    if (u->op != UnaryOperator::Minus && u->op != UnaryOperator::Plus) return false;
    at = u->expr.get();
  }
  const auto* l = std::get_if<Expr::Literal>(&at->v);
  return l != nullptr && number_text_alike(span_text(l->literal.meta.span, source));
}

// ... and the string literal `e` whose number a cast to a float reads
// ('123.4'), of such digits.
bool string_text_alike(const Expr& e, SourceText source) {
  const auto* l = std::get_if<Expr::Literal>(&e.v);
  if (l == nullptr || !std::holds_alternative<LiteralKind::String>(l->literal.kind.v)) return false;
  const std::string_view text = span_text(l->literal.meta.span, source);
  if (text.size() < 3 || text.front() != '\'' || text.back() != '\'') return false;
  const std::string_view digits = text.substr(1, text.size() - 2);
  return digits.find_first_not_of("0123456789.eE+-") == std::string_view::npos && number_text_alike(digits);
}

// Whether `f` is a call of AVG, MIN or MAX of one argument, whose value is
// a value of the argument's (AVG(x) of a constant is that constant).
bool value_of_argument(const FunctionCall& f, SourceText source) {
  if (f.args.size() != 1 || f.name.size() != 1 || f.name.begin()[0].quote != QuoteStyle::None) return false;
  const std::string_view name = span_text(f.name.begin()[0].meta.span, source);
  return ascii_iequals(name, "avg") || ascii_iequals(name, "min") || ascii_iequals(name, "max");
}

// A literal under signs, casts and such calls, NULL or another; null for
// another form. `scaled`: whether a cast below such a call is to a type of
// `dialect`'s that is no float's (a DECIMAL's, an integer's), which may round
// a small number to its scale.
const Literal* literal_under_casts(Dialect dialect, const Expr& e, SourceText source, bool& scaled) {
  const Expr* at = &e;
  bool aggregate = false;
  for (int depth = 0; depth < 8; ++depth) {
    if (const auto* u = std::get_if<Expr::UnaryOp>(&at->v)) {
      at = u->expr.get();
    } else if (const auto* c = std::get_if<Expr::Cast>(&at->v)) {
      scaled = scaled || (aggregate && type_word_class(dialect, *c->data_type, source).kind != WordClass::Float);
      at = c->expr.get();
    } else if (const auto* f = std::get_if<Expr::Function>(&at->v);
               f != nullptr && value_of_argument(*f->call, source)) {
      at = &f->call->args.begin()[0].value;
      aggregate = true;
    } else {
      break;
    }
  }
  const auto* l = std::get_if<Expr::Literal>(&at->v);
  return l != nullptr ? &l->literal : nullptr;
}

// Whether `e` is a literal under signs, casts, AVG, MIN and MAX whose float
// each engine writes with an exponent, each its own way (sqlite's
// '1.0e+20', duckdb's '1e+20'): a magnitude from 1e15, or below 1e-4 and not
// 0 (but under an AVG of a DECIMAL's cast, which may make it 0).
bool float_text_of_exponent(Dialect dialect, const Expr& e, SourceText source) {
  bool scaled = false;
  const Literal* l = literal_under_casts(dialect, e, source, scaled);
  if (l == nullptr || std::holds_alternative<LiteralKind::String>(l->kind.v)) return false;
  const std::string_view text = span_text(l->meta.span, source);
  if (text.empty() || text.size() > 40) return false;
  const std::string digits(text);
  char* end = nullptr;
  const double v = std::fabs(std::strtod(digits.c_str(), &end));
  return end == digits.c_str() + digits.size() && (v >= 1e15 || (v != 0 && v < 1e-4 && !scaled));
}

// The count of significant digits of the shortest text that reads back as
// the double `v` (as `float` too where `four`, the same digits); 99 where
// the 4-byte float's digits are others.
size_t shortest_digit_count(double v, bool four) {
  const std::optional<int> shortest = shortest_precision(v);
  if (!shortest) return 99;
  const int p = std::clamp(*shortest, 1, 17);
  if (four) {
    char text[40];
    std::snprintf(text, sizeof text, "%.*g", p, v);
    if (std::strtof(text, nullptr) != static_cast<float>(v)) return 99;
    // and no fewer digits read back as the 4-byte float
    for (int q = 1; q < p; ++q) {
      std::snprintf(text, sizeof text, "%.*g", q, static_cast<double>(static_cast<float>(v)));
      if (std::strtof(text, nullptr) == static_cast<float>(v)) return 99;
    }
  }
  return static_cast<size_t>(p);
}

// The number of the literal `e`, a number literal or a string of a plain
// decimal number ('123.4', between blanks only where `blanks`; no
// hexadecimal, inf or nan), and the
// count of significant digits of its shortest text (shortest_digit_count);
// nothing for another form.
std::optional<std::pair<double, size_t>> literal_number(const Expr& e, SourceText source, bool four,
                                                       bool blanks = false) {
  const auto* l = std::get_if<Expr::Literal>(&e.v);
  if (l == nullptr) return std::nullopt;
  const std::optional<double> v = literal_double(l->literal, span_text(l->literal.meta.span, source), blanks);
  if (!v) return std::nullopt;
  return std::pair<double, size_t>{std::fabs(*v), shortest_digit_count(*v, four)};
}

// Whether both engines write the text of the float `e`, a float's cast of a
// literal number (CAST(100 AS DOUBLE), CAST('123.4' AS FLOAT4), 1.5e-7),
// alike: the shortest digits of its double, up to 15 (and of its 4-byte
// float the same, where either engine's is one), from 1e-4 to 1e15 as they are, a
// whole number with '.0' in both or in neither ('100.0', postgres's '100');
// below 1e-4 or from 1e16 with an exponent, alike of two digits or more
// ('1.5e-07'), of one where neither is sqlite, which writes '1.0e+20' where
// the others write '1e+20' (duckdb writes 1e15 to 1e16 without one).
bool float_literal_text_alike(Dialect source, Dialect target, const Expr& e, SourceText text) {
  const bool four = value_class(source, e, text).width == 4 || value_class(target, e, text).width == 4;
  // (every engine's float cast reads a string between blanks: ' 7 ')
  const Expr& inner = under_float_casts(source, e, text);
  const std::optional<std::pair<double, size_t>> n = literal_number(inner, text, four, &inner != &e);
  if (!n) return false;
  const auto [v, significant] = *n;
  const TargetArithmeticFacts& s = target_arithmetic_facts(source);
  const TargetArithmeticFacts& t = target_arithmetic_facts(target);
  // (past 15 digits the float's own text is its shortest digits that read
  // back in both, where neither writes 15 of them, sqlite's: duckdb's and
  // postgres's '9.223372036854776e+18' of 9223372036854775808)
  if (significant > 15 && (s.fifteen_digit_text == FifteenDigitText::Own || t.fifteen_digit_text == FifteenDigitText::Own))
    return false;
  if (v == 0 || (v >= 1e-4 && v < 1e15)) return v != std::floor(v) || s.float_text == t.float_text;
  if ((v >= 1e15 && v < 1e16) || v < 1e-37 || v > 1e38) return false;
  return significant >= 2 ||
         (s.fifteen_digit_text != FifteenDigitText::Own && t.fifteen_digit_text != FifteenDigitText::Own);
}

// Whether a string under the casts, signs and aggregate calls of one
// argument of `e` spells an infinity or not-a-number ('inf', 'nan').
bool infinity_under(const Expr& e, SourceText source) {
  const Expr* at = &e;
  for (int depth = 0; depth < 16; ++depth) {
    if (const auto* u = std::get_if<Expr::UnaryOp>(&at->v)) at = u->expr.get();
    else if (const auto* c = std::get_if<Expr::Cast>(&at->v)) at = c->expr.get();
    else if (const auto* f = std::get_if<Expr::Function>(&at->v); f != nullptr && f->call->args.size() == 1)
      at = &f->call->args.begin()[0].value;
    else if (const Expr* taken = branching_form(*at, source) ? taken_branch(*at, source) : nullptr) at = taken;
    else break;
  }
  const auto* l = std::get_if<Expr::Literal>(&at->v);
  if (l == nullptr || !std::holds_alternative<LiteralKind::String>(l->literal.kind.v)) return false;
  const std::string_view text = span_text(l->literal.meta.span, source);
  for (size_t i = 0; i + 2 < text.size(); ++i)
    if (ascii_iequals(text.substr(i, 3), "inf") || ascii_iequals(text.substr(i, 3), "nan")) return true;
  return false;
}

// A cast to DECIMAL of a keeping source whose number a rounding target
// writes with the scale's digits ('1.50' of sqlite's 1.5).
// Whether the cast `c` to DECIMAL of a keeping source is of a number
// literal with exactly the scale's digits after the point, the last not 0,
// whose float's text in the source is the literal's digits (fewer than 15
// significant ones, from 1e-4 to 1e15): the target's text of its DECIMAL
// is the same ('123.4' of CAST(123.4 AS DECIMAL(4,1))). An unbounded
// NUMERIC of the target keeps the literal's own digits. A literal of an
// exponent is of its digits written out, where the exact number it reads
// has no other scale (2.5e0 is 2.5; 2.50e0 2.50, whose double is '2.5').
bool decimal_text_is_literals(Dialect target, const Expr::Cast& c, SourceText source_text) {
  const Expr* at = c.expr.get();
  while (const auto* u = std::get_if<Expr::UnaryOp>(&at->v)) {
    if (u->op != UnaryOperator::Minus && u->op != UnaryOperator::Plus) return false;
    at = u->expr.get();
  }
  const auto* l = std::get_if<Expr::Literal>(&at->v);
  if (l == nullptr || !literal_text_alike(*at, source_text)) return false;
  std::string_view text = span_text(l->literal.meta.span, source_text);
  std::string plain;
  if (const size_t e = text.find_first_of("eE"); e != std::string_view::npos) {
    const std::optional<std::string> digits = plain_digits_of_exponent(text);
    const size_t mantissa_point = text.substr(0, e).find('.');
    const int64_t decimals = mantissa_point == std::string_view::npos ? 0 : int64_t(e - mantissa_point - 1);
    const int64_t power = std::strtol(std::string(text.substr(e + 1)).c_str(), nullptr, 10);
    const int64_t read_scale = std::max<int64_t>(0, decimals - power);
    const size_t plain_point = digits ? digits->find('.') : std::string::npos;
    if (plain_point == std::string::npos || int64_t(digits->size() - plain_point - 1) != read_scale) return false;
    plain = *digits;
    text = plain;
  }
  const size_t point = text.find('.');
  if (point == std::string_view::npos || text.back() == '0') return false;
  // (a name of sqlite's NUMERIC affinity is written NUMERIC, of no precision)
  const auto* d = std::get_if<DataType::Decimal>(&c.data_type->v);
  int64_t precision = 0, scale = 0;
  if (d != nullptr && d->precision) {
    precision = *d->precision;
    scale = d->scale.value_or(0);
  } else {
    const std::optional<DecimalDefault> read = target_type_facts(target).default_decimal;
    if (!read) return false;
    if (read->unbounded) return true;
    precision = read->precision;
    scale = read->scale;
  }
  return static_cast<int64_t>(text.size() - point - 1) == scale &&
         static_cast<int64_t>(point) <= precision - scale;
}

bool decimal_digits_of_scale(Dialect source, Dialect target, const Expr& operand, SourceText source_text) {
  const auto* c = std::get_if<Expr::Cast>(&operand.v);
  if (c == nullptr || c->try_cast || !numeric_type(source, *c->data_type, source_text) ||
      !target_arithmetic_facts(source).decimal_casts_keep_value || !target_arithmetic_facts(target).decimal_casts_round)
    return false;
  // (of a string of a whole number, the integer it keeps, written as the
  // target's BIGINT of its digits: '1e3' is 1000, '1000' in both)
  if (decimal_text_is_literals(target, *c, source_text) ||
      whole_string_of_numeric_cast(source, *c->expr, source_text).has_value())
    return false;
  // (a name of sqlite's NUMERIC affinity cast of a float the text shows is
  // the target's DOUBLE PRECISION where its NUMERIC is bounded, which rounds
  // to no scale: cast_operands.cpp, NumericOfFloat)
  const std::optional<DecimalDefault>& bounded = target_type_facts(target).default_decimal;
  if (!std::holds_alternative<DataType::Decimal>(c->data_type->v) && bounded && !bounded->unbounded &&
      affinity_type(source, *c->data_type, source_text) &&
      value_class(source, *c->expr, source_text).is(ValueKind::Float))
    return false;
  // a fraction the text shows (an integer is written as the target's
  // BIGINT, decimal_cast_kept_for_bigint; a column's class is not seen)
  if (value_class(source, *c->expr, source_text).may_be_fraction()) return true;
  const Literal* l = string_literal(*c->expr);
  if (l == nullptr) return false;
  const std::optional<StringNumber> n = string_number(source, *l, span_text(l->meta.span, source_text));
  return n && n->fraction;
}

// Whether `dialect` makes text of an integer branch beside a fraction's as
// the integer's own: where each branch keeps its class (sqlite), or where
// the common type is an unbounded decimal that keeps each value's scale
// (postgres's numeric: COALESCE(7, 2.5) || '' is '7'), not duckdb's
// DECIMAL(11,1), whose text is '7.0'.
bool integer_branch_text_kept(Dialect dialect) {
  const std::optional<DecimalDefault>& decimal = target_type_facts(dialect).default_decimal;
  return target_arithmetic_facts(dialect).branches_keep_their_class || (decimal && decimal->unbounded);
}

// A CASE, COALESCE or NULLIF of an integer and a fraction whose text one
// engine writes of the integer and the other of the fraction's type.
bool branch_text_otherwise(Dialect source, Dialect target, const Expr& operand, SourceText source_text) {
  // (most operands made text are no CASE, COALESCE or NULLIF)
  const Expr* at = &operand;
  while (const auto* u = std::get_if<Expr::UnaryOp>(&at->v)) at = u->expr.get();
  if (!branching_form(*at, source_text) || integer_branch_text_kept(source) == integer_branch_text_kept(target))
    return false;
  // (a float in both engines, whichever branch is taken: the text of its
  // float, text_otherwise_at's rows of floats; a float word the target has
  // not is written as its float)
  if (const ValueClass there = value_class(target, *at, source_text);
      !target_arithmetic_facts(target).branches_keep_their_class &&
      value_class(source, *at, source_text).is(ValueKind::Float) &&
      (there.is(ValueKind::Float) || there.is(ValueKind::Unknown)))
    return false;
  constexpr unsigned INTEGER = 1u << static_cast<unsigned>(ValueKind::Integer);
  constexpr unsigned FRACTION =
      (1u << static_cast<unsigned>(ValueKind::Decimal)) | (1u << static_cast<unsigned>(ValueKind::Float));
  const bool nullif = nullif_form(*at, source_text);
  for (Dialect d : {source, target}) {
    // (each branch's class: the engine that makes one type of them writes
    // the common type's text whichever is taken)
    // (of the target's branches kept as they are, each as it is written,
    // beside the source's double of them all: a DECIMAL's cast through its
    // ROUND is a float whose text is the double's, ROUND('007', 2) 7.0)
    const bool written = !nullif && d == target && target_arithmetic_facts(target).branches_keep_their_class &&
                         value_class(source, operand, source_text).is(ValueKind::Float);
    unsigned branches = written ? 0 : value_class(d, operand, source_text).branches;
    // (a DECIMAL of scale 0 of a literal is written as an integer is, where
    // neither engine's is an affinity: CAST(' 7 ' AS NUMERIC(3,0)) beside 2
    // is '7' in both)
    bool whole_decimal = false, scaled = false;
    if (!nullif)
      any_branch(*at, [&](const Expr& branch) {
        // (a string literal is text where each branch keeps its own, of
        // the others' type where they are made one: value_class.h)
        if (string_literal(branch) != nullptr) return false;
        const auto* cast = std::get_if<Expr::Cast>(&branch.v);
        if (written && cast != nullptr && decimal_cast_rounding(source, target, *cast, source_text) &&
            decimal_cast_text_alike(branch, source_text, true)) {
          branches |= 1u << static_cast<unsigned>(ValueKind::Float);
          return false;
        }
        // (the source's DECIMAL of an integer or a truth value, the integer
        // it keeps, is written as the target's BIGINT of it: DecimalOfInteger)
        if (d == target && cast != nullptr && decimal_cast_kept_for_bigint(source, target, *cast, source_text) &&
            integer_kept_by_numeric_cast(source, *cast->expr, source_text)) {
          whole_decimal = true;
          branches |= INTEGER;
          return false;
        }
        const ValueClass c = value_class(d, branch, source_text);
        const auto* whole = cast != nullptr ? std::get_if<Expr::Literal>(&under_signs(*cast->expr).v) : nullptr;
        if (c.is(ValueKind::Decimal) && c.scale == 0 && !types_by_affinity(source) && !types_by_affinity(target) &&
            whole != nullptr && !std::holds_alternative<LiteralKind::Boolean>(whole->literal.kind.v) &&
            !std::holds_alternative<LiteralKind::Null>(whole->literal.kind.v)) {
          whole_decimal = true;
          branches |= INTEGER;
          return false;
        }
        scaled = scaled || c.may_be(ValueKind::Decimal);
        branches |= c.is(ValueKind::Several) ? c.branches : 1u << static_cast<unsigned>(c.kind);
        return false;
      });
    // (sqlite's boolean is its integer 1 or 0, whose text is '1' or '0')
    if (d == source && target_arithmetic_facts(source).boolean_text == BooleanText::Number &&
        (branches & (1u << static_cast<unsigned>(ValueKind::Boolean))) != 0)
      branches |= INTEGER;
    if (whole_decimal && !scaled && !written) branches &= ~(1u << static_cast<unsigned>(ValueKind::Decimal));
    if ((branches & INTEGER) != 0 && (branches & FRACTION) != 0) return true;
  }
  // of decimals of several scales (DECIMAL(3,0) and 2.5): the one engine
  // writes the common type's digits ('128.0'), the other the branch taken's
  // own ('128')
  if (nullif) return false;
  return decimal_branches_of_several_scales(integer_branch_text_kept(source) ? target : source, *at, source_text);
}


}  // namespace

bool numeric_cast_text_is_literals(Dialect source, Dialect target, const Expr& e, SourceText source_text) {
  const auto* c = std::get_if<Expr::Cast>(&e.v);
  return c != nullptr && !c->try_cast && numeric_type(source, *c->data_type, source_text) &&
         target_arithmetic_facts(source).decimal_casts_keep_value && string_literal(*c->expr) == nullptr &&
         value_class(source, *c->expr, source_text).is(ValueKind::Float) &&
         decimal_text_is_literals(target, *c, source_text);
}

namespace {

// Whether `e` is a call of AVG under signs.
bool average_call(const Expr& e, SourceText source) {
  const Expr* at = &e;
  while (const auto* u = std::get_if<Expr::UnaryOp>(&at->v)) at = u->expr.get();
  const auto* f = std::get_if<Expr::Function>(&at->v);
  if (f == nullptr || f->call->name.size() != 1 || f->call->name.begin()[0].quote != QuoteStyle::None) return false;
  return ascii_iequals(span_text(f->call->name.begin()[0].meta.span, source), "avg");
}

// Whether `e` is NULL under signs and casts (CAST(NULL AS DECIMAL)), of no
// text in any engine; false for no expression.
bool null_under_casts(const Expr* e) {
  for (int depth = 0; e != nullptr && depth < 16; ++depth) {
    if (const auto* u = std::get_if<Expr::UnaryOp>(&e->v)) e = u->expr.get();
    else if (const auto* c = std::get_if<Expr::Cast>(&e->v)) e = c->expr.get();
    else return null_literal(*e);
  }
  return false;
}

// The one argument of `e`, a call of AVG under signs; null for another form.
const Expr* average_argument(const Expr& e, SourceText source) {
  if (!average_call(e, source)) return nullptr;
  const Expr* at = &e;
  while (const auto* u = std::get_if<Expr::UnaryOp>(&at->v)) at = u->expr.get();
  const FunctionCall& call = *std::get<Expr::Function>(at->v).call;
  return call.args.size() == 1 ? &call.args.begin()[0].value : nullptr;
}

bool float_branch_of_fifteen_digits(Dialect source, Dialect target, const Expr& e, SourceText source_text);

// Whether both engines write alike the double of the 4-byte float `e`, a
// float's cast of a literal number, as their AVG of it gives: its shortest
// digits, where neither writes 15 (sqlite), of a fraction from 1e-4 to 1e15
// (duckdb's and postgres's AVG(CAST(0.1 AS REAL)) is '0.10000000149011612').
bool widened_text_alike(Dialect source, Dialect target, const Expr& e, SourceText text) {
  if (target_arithmetic_facts(source).fifteen_digit_text == FifteenDigitText::Own ||
      target_arithmetic_facts(target).fifteen_digit_text == FifteenDigitText::Own)
    return false;
  const Expr& inner = under_float_casts(source, e, text);
  const std::optional<std::pair<double, size_t>> n = literal_number(inner, text, true, &inner != &e);
  if (!n || n->first > 3e38) return false;
  const double v = static_cast<double>(static_cast<float>(n->first));
  return v >= 1e-4 && v < 1e15 && v != std::floor(v);
}

}  // namespace

namespace {

// Of a form whose branch taken the text shows, a 4-byte float cast of a
// literal, that one engine widens to another branch's double and the other
// keeps (float_widened_by_branches: duckdb's COALESCE(NULL, CAST(123.4 AS
// FLOAT), 1e1) || '' is '123.4000015258789', postgres's '123.4'): whether
// the target's text of the source's type of the form (its double, or its
// 4-byte float: the width) is the source's, the shortest digits of a
// fraction in both, but of a whole number where the engines write it
// otherwise ('7.0', '7'); nothing of another form, or of a float the
// literal is exactly (0.5, '0.5' in both as it stands).
std::optional<bool> widened_float_text(Dialect source, Dialect target, const Expr& operand, SourceText source_text,
                                       uint8_t& width) {
  width = float_widened_by_branches(source, target, source, operand, source_text)   ? 8
          : float_widened_by_branches(source, source, target, operand, source_text) ? 4
                                                                                    : 0;
  if (width == 0 || !float_of_width(target, width, Meta{})) return std::nullopt;
  const Expr* taken = taken_branch(operand, source_text);
  if (taken == nullptr || !std::holds_alternative<Expr::Cast>(under_signs(*taken).v)) return std::nullopt;
  const ValueClass own = value_class(source, *taken, source_text);
  const auto* l = std::get_if<Expr::Literal>(&under_float_casts(source, *taken, source_text).v);
  const std::optional<double> x =
      l != nullptr ? literal_double(l->literal, span_text(l->literal.meta.span, source_text), true) : std::nullopt;
  if (!own.is(ValueKind::Float) || own.width != 4 || !x || std::fabs(*x) > 3.4e38) return std::nullopt;
  const double widened = static_cast<double>(static_cast<float>(*x));
  if (widened == *x && widened != std::trunc(widened)) return std::nullopt;
  const FloatText s = target_arithmetic_facts(source).float_text, t = target_arithmetic_facts(target).float_text;
  return s != FloatText::Unknown && t != FloatText::Unknown && (widened != std::trunc(widened) || s == t);
}

}  // namespace

uint8_t branches_float_width(Dialect source, Dialect target, const Expr& operand, SourceText source_text) {
  uint8_t width = 0;
  return widened_float_text(source, target, operand, source_text, width) == true ? width : 8;
}

bool branches_as_one_double(Dialect source, Dialect target, const Expr& operand, SourceText source_text) {
  uint8_t width = 0;
  if (widened_float_text(source, target, operand, source_text, width) == true) return true;
  const TargetArithmeticFacts& s = target_arithmetic_facts(source);
  const TargetArithmeticFacts& t = target_arithmetic_facts(target);
  if (s.branches_keep_their_class || !t.branches_keep_their_class || !branching_form(operand, source_text))
    return false;
  const ValueClass own = value_class(source, operand, source_text);
  if (!own.is(ValueKind::Float) || !float_of_width(target, 8, Meta{})) return false;
  // (not where the branch taken is written as the double's text already: a
  // float there, a DECIMAL's cast through the target's ROUND of the digits
  // of its double, a string of them, '7.5', '7.0')
  // (a cast's type written as the target's word of the source's class: a
  // float's of a number literal, whose text the rows of a float find)
  const Expr* at = taken_branch(operand, source_text);
  if (at == nullptr || string_text_alike(*at, source_text)) return false;
  const ValueClass there =
      value_class(std::holds_alternative<Expr::Cast>(under_signs(*at).v) ? source : target, *at, source_text);
  if (const Expr& inner = under_float_casts(source, *at, source_text);
      there.is(ValueKind::Float) && std::holds_alternative<Expr::Literal>(inner.v) && string_literal(inner) == nullptr)
    return false;
  if (const Literal* l = string_literal(*at)) {
    const std::string_view quoted = span_text(l->meta.span, source_text);
    const std::optional<double> x = literal_double(*l, quoted, false);
    if (x && *x == std::trunc(*x) && std::fabs(*x) < 1e15 &&
        quoted == "'" + std::to_string(static_cast<int64_t>(*x)) + ".0'")
      return false;
  }
  if (const auto* cast = std::get_if<Expr::Cast>(&at->v);
      cast != nullptr && decimal_cast_rounding(source, target, *cast, source_text)) {
    // (of the source's default scale, a fraction's: '2.5' of DECIMAL(18, 3))
    const auto* d = std::get_if<DataType::Decimal>(&cast->data_type->v);
    const auto* l = std::get_if<Expr::Literal>(&under_signs(*cast->expr).v);
    bool fraction = false;
    if (l != nullptr)
      if (const std::optional<double> x = literal_double(l->literal, span_text(l->literal.meta.span, source_text), true))
        fraction = *x != std::trunc(*x);
    if (decimal_cast_text_alike(*at, source_text, s.float_text == t.float_text) ||
        (d != nullptr && !d->precision && fraction))
      return false;
  }
  // the number of the branch taken, under signs, casts and the branch taken
  // of a form below: rounded to the scale of a DECIMAL's cast the target
  // writes through its ROUND (half away from zero in both), else whole
  // where a cast to no float's type may round it
  bool rounds = false;
  std::optional<int32_t> scale;
  for (int depth = 0; at != nullptr && depth < 16; ++depth) {
    if (const auto* u = std::get_if<Expr::UnaryOp>(&at->v);
        u != nullptr && (u->op == UnaryOperator::Minus || u->op == UnaryOperator::Plus)) {
      at = u->expr.get();
    } else if (const auto* c = std::get_if<Expr::Cast>(&at->v); c != nullptr && !c->try_cast) {
      const std::optional<int32_t> rounded = scale ? std::nullopt : decimal_cast_rounding(source, target, *c, source_text);
      if (rounded) scale = rounded;
      else rounds = rounds || type_word_class(source, *c->data_type, source_text).kind != WordClass::Float;
      at = c->expr.get();
    } else if (branching_form(*at, source_text)) {
      at = taken_branch(*at, source_text);
    } else {
      break;
    }
  }
  if (at == nullptr || null_literal(*at)) return false;
  // (TRUE, FALSE or a comparison: 1.0 or 0.0, '1.0' in both; a whole
  // number a 4-byte float holds too, of a form of one)
  if (shows_boolean(*at)) return s.float_text == t.float_text;
  const auto* l = std::get_if<Expr::Literal>(&at->v);
  const std::optional<double> x =
      l != nullptr ? literal_double(l->literal, span_text(l->literal.meta.span, source_text), true) : std::nullopt;
  if (!x || !std::isfinite(*x) || (scale && (*scale < 0 || *scale > 15))) return false;
  const double unit = scale ? std::pow(10.0, *scale) : 1;
  const double v = std::fabs(scale ? std::round(*x * unit) / unit : *x);
  if (v == std::floor(v)) return v < (own.width == 8 ? 1e15 : 16777216) && s.float_text == t.float_text;
  // (a fraction of up to 15 digits, from 1e-4: the digits alike)
  return !rounds && own.width == 8 && v >= 1e-4 && v < 1e15 && shortest_digit_count(v, false) <= 15;
}

namespace {

// Whether the target's text of the CASE, COALESCE or IFNULL `e`, whose
// branch taken the source gives as it is (a float of the shortest digits
// of the literal `taken`), is the text of that float: but where the
// target's common type of the branches is the DECIMAL `taken` is cast to
// (sqlite's NUMERIC affinity keeps a float, duckdb's DECIMAL(5,2) writes
// '100.00'; another name of that affinity is written as the target's double).
bool taken_float_text_alike(Dialect source, Dialect target, const Expr& e, const Expr& taken, SourceText text) {
  const auto* cast = std::get_if<Expr::Cast>(&under_signs(taken).v);
  if (cast != nullptr && std::holds_alternative<DataType::Decimal>(cast->data_type->v) &&
      value_class(target, e, text).is(ValueKind::Decimal))
    return false;
  return float_literal_text_alike(source, target, taken, text);
}

// Whether `operand` is a CASE, COALESCE or IFNULL of a source that gives
// the branch taken as it is, where the text shows that branch, a float
// whose text the target's call of the source's writes (sqlite's CASE WHEN
// 1 > 0 THEN CAST(100.0 AS NUMERIC(5,2)) ELSE 0 END || '' is '100.0',
// duckdb's common DECIMAL(12,2) '100.00'): the target's common type holds
// its number, a fraction's of branches of numbers, NULLs or strings of a
// number (postgres reads another string beside a double as an error); but
// where that type's text of it is the source's (taken_float_text_alike).
bool taken_float_by_fifteen_digits(Dialect source, Dialect target, const Expr& operand, SourceText source_text) {
  if (!target_arithmetic_facts(source).branches_keep_their_class || !branching_form(operand, source_text) ||
      nullif_form(operand, source_text))
    return false;
  // the target's class of a branch as written: a cast to a name of the
  // source's affinity the target has no word of (sqlite's FLOAT64) is the
  // target's type of that affinity (affinity_type: DOUBLE PRECISION)
  const auto target_class = [&](const Expr& b) {
    const ValueClass c = value_class(target, b, source_text);
    return c.is(ValueKind::Unknown) && types_by_affinity(source) &&
                   std::holds_alternative<Expr::Cast>(under_signs(b).v)
               ? value_class(source, b, source_text)
               : c;
  };
  if (!value_class(target, operand, source_text).fraction() &&
      !(types_by_affinity(source) && any_branch(operand, [&](const Expr& b) { return target_class(b).fraction(); })))
    return false;
  // (bytes cast to a float are each engine's own: duckdb casts none)
  const Expr* taken = taken_branch(operand, source_text);
  if (taken == nullptr || branching_form(*taken, source_text) ||
      value_class(source, under_casts_and_signs(*taken), source_text).is(ValueKind::Bytes) ||
      !float_text_by_fifteen_digits(source, target, *taken, source_text) ||
      taken_float_text_alike(source, target, operand, *taken, source_text))
    return false;
  return !any_branch(operand, [&](const Expr& b) {
    if (null_literal(b) || target_class(b).number()) return false;
    const Literal* l = string_literal(b);
    return l == nullptr || !literal_double(*l, span_text(l->meta.span, source_text), true);
  });
}

}  // namespace

bool float_text_by_fifteen_digits(Dialect source, Dialect target, const Expr& operand, SourceText source_text) {
  const FifteenDigitText call = target_arithmetic_facts(target).fifteen_digit_text;
  if (target_arithmetic_facts(source).fifteen_digit_text != FifteenDigitText::Own ||
      (call != FifteenDigitText::Printf && call != FifteenDigitText::ThroughNumeric) ||
      literal_text_alike(operand, source_text))
    return false;
  if (const Expr& inner = under_float_casts(source, operand, source_text);
      &inner != &operand && (literal_text_alike(inner, source_text) || null_literal(inner)))
    return false;
  // (an AVG's class is a float's whatever its argument: of text or bytes
  // the target has no AVG)
  if (const Expr* argument = average_argument(operand, source_text); argument != nullptr &&
                                                        !value_class(source, *argument, source_text).number())
    return false;
  return value_class(source, operand, source_text).is(ValueKind::Float) ||
         taken_float_by_fifteen_digits(source, target, operand, source_text);
}

namespace {

// Whether a branch of the CASE, COALESCE, IFNULL or NULLIF `e` is a float
// whose text the target's call of the source's writes
// (float_text_by_fifteen_digits), but a literal: a literal branch beside
// another number is of the README's differences (a decimal literal is a
// binary float in sqlite), as it was before such floats were written.
bool float_branch_of_fifteen_digits(Dialect source, Dialect target, const Expr& e, SourceText source_text) {
  return any_branch(e, [&](const Expr& branch) {
    const Expr* at = &branch;
    while (const auto* u = std::get_if<Expr::UnaryOp>(&at->v)) at = u->expr.get();
    return !std::holds_alternative<Expr::Literal>(at->v) &&
           float_text_by_fifteen_digits(source, target, branch, source_text);
  });
}

// Whether `dialect`'s text of the branching form `e` is the text of its
// branch `taken` alone (taken_branch, value_class.h): where the engine
// gives each branch as it is (sqlite), where its common type keeps the
// taken number's scale (postgres's unbounded numeric), or where the common
// type is the branch's own class (an integer's, a float of its width, a
// decimal of the largest scale of the branches, duckdb's); a branch the
// target writes of another class than the source's (sqlite's DECIMAL of
// '7', a BIGINT) only beside integers and NULLs.
bool text_of_taken_branch(Dialect dialect, Dialect source, const Expr& e, const Expr& taken, SourceText text) {
  // (a cast of a truth value or of a string is not looked into: its number
  // is each engine's own, 'inf' or TRUE, but a float's 1.0 or 0.0 of TRUE
  // or FALSE, and an integer's 1 or 0 of them)
  const Expr* inner = &taken;
  for (int depth = 0; depth < 16; ++depth) {
    if (const auto* c = std::get_if<Expr::Cast>(&inner->v)) inner = c->expr.get();
    else if (const auto* u = std::get_if<Expr::UnaryOp>(&inner->v)) inner = u->expr.get();
    else break;
  }
  // (a comparison of literals is TRUE or FALSE; a string's blanks around
  // its number are read by every engine's cast)
  if (inner != &taken) {
    const auto* l = std::get_if<Expr::Literal>(&inner->v);
    const bool truth = l == nullptr ? shows_boolean(*inner) && never_null_literal(*inner)
                                    : std::holds_alternative<LiteralKind::Boolean>(l->literal.kind.v);
    if ((l == nullptr && !truth) ||
        (truth && !value_class(source, taken, text).is(ValueKind::Float) &&
         !value_class(source, taken, text).is(ValueKind::Integer)))
      return false;
    if (l != nullptr && std::holds_alternative<LiteralKind::String>(l->literal.kind.v) &&
        !literal_double(l->literal, span_text(l->literal.meta.span, text), true))
      return false;
    // (nor of bytes, whose number is read of their text: blob_numbers.h)
    if (l != nullptr && std::holds_alternative<LiteralKind::BitString>(l->literal.kind.v)) return false;
  }
  if (target_arithmetic_facts(dialect).branches_keep_their_class) return true;
  ValueClass own = value_class(dialect, taken, text);
  // (a cast to a float word `dialect` does not read is written as its
  // float: sqlite's DOUBLE, postgres's DOUBLE PRECISION)
  if (const auto* cast = std::get_if<Expr::Cast>(&under_signs(taken).v);
      cast != nullptr && own.is(ValueKind::Unknown) &&
      type_word_class(source, *cast->data_type, text).kind == WordClass::Float)
    own = value_class(source, taken, text);
  bool integers = true;
  int scale = 0;
  any_branch(e, [&](const Expr& branch) {
    ValueClass c = value_class(dialect, branch, text);
    // (a NULL branch not taken, cast to a word `dialect` does not read, is
    // written as its word of the source's class: CAST(NULL AS int16),
    // SMALLINT)
    if (c.is(ValueKind::Unknown) && is_null_literal(under_casts_and_signs(branch))) c = value_class(source, branch, text);
    if (&branch == &taken || c.is(ValueKind::Null) || c.is(ValueKind::Integer)) return false;
    integers = false;
    if (c.is(ValueKind::Decimal) && c.scale >= 0) scale = std::max<int>(scale, c.scale);
    else scale = -1000;
    return false;
  });
  if (own.kind != value_class(source, taken, text).kind && !integers) return false;
  if (integers) return own.is(ValueKind::Integer) || own.is(ValueKind::Decimal) || own.is(ValueKind::Float);
  const ValueClass common = value_class(dialect, e, text);
  // (a float of a literal whose digits a 4-byte float keeps is written
  // alike in either width)
  if (common.is(ValueKind::Float) && own.is(ValueKind::Float)) {
    const std::optional<std::pair<double, size_t>> n = literal_number(under_float_casts(dialect, taken, text), text, true);
    return common.width == own.width ||
           (n && n->second <= 15 && static_cast<double>(static_cast<float>(n->first)) == n->first);
  }
  if (!common.is(ValueKind::Decimal) || !(own.is(ValueKind::Integer) || own.is(ValueKind::Decimal))) return false;
  const std::optional<DecimalDefault>& decimal = target_type_facts(dialect).default_decimal;
  if (decimal && decimal->unbounded) return true;
  const int own_scale = own.is(ValueKind::Integer) ? 0 : own.scale;
  return own_scale >= 0 && own_scale >= scale;
}

// float_text_otherwise of `operand`, and of its branches where `branches`.
bool text_otherwise_at(Dialect source, Dialect target, const Expr& operand, SourceText source_text, bool branches);

}  // namespace

bool float_text_otherwise(Dialect source, Dialect target, const Expr& operand, SourceText source_text) {
  return text_otherwise_at(source, target, operand, source_text, true);
}

namespace {

// Whether the string literal `e`, the number of a decimal in one engine's
// common type of a CASE and of a double in the other's, has the same text
// in both: a plain fraction ('.5', '-0.25') of up to 15 significant digits
// whose last is no 0, from 10^-4 to 10^15, which the decimal writes with a
// 0 before the point and the double in its shortest digits, the same
// digits (not '2.50', 2.5 there, nor '7', '7.0').
bool string_fraction_text_alike(const Expr& e, SourceText source) {
  const Literal* l = string_literal(e);
  const std::string_view text = l != nullptr ? span_text(l->meta.span, source) : std::string_view{};
  if (!plain_number_string(text) || text.find_first_of("eE") != std::string_view::npos) return false;
  std::string_view d = text.substr(1, text.size() - 2);
  while (!d.empty() && d.front() == ' ') d.remove_prefix(1);
  while (!d.empty() && d.back() == ' ') d.remove_suffix(1);
  if (d.find('.') == std::string_view::npos || d.back() == '0' || d.back() == '.') return false;
  const double v = std::fabs(std::strtod(std::string(d).c_str(), nullptr));
  return v >= 1e-4 && v < 1e15;
}

bool text_otherwise_at(Dialect source, Dialect target, const Expr& operand, SourceText source_text, bool branches) {
  if (!engines_differ(source, target)) return false;
  // (written in the target's call of the source's text)
  if (float_text_by_fifteen_digits(source, target, operand, source_text) ||
      decimal_branches_text_scale(source, target, operand, source_text) ||
      decimal_of_string_branches(source, target, operand, source_text) != nullptr ||
      branches_as_one_double(source, target, operand, source_text))
    return false;
  if (decimal_branches_text_refused(source, target, operand, source_text)) return true;
  // (the other way no cast writes: postgres's '7', duckdb's '7.00'; but of the DECIMAL's cast taken)
  if (decimal_of_string_branches(target, source, operand, source_text) != nullptr) {
    const Expr* taken = taken_branch(operand, source_text);
    return taken == nullptr || !std::holds_alternative<Expr::Cast>(taken->v);
  }
  // (a string's infinity, of a float or a numeric: 'Infinity' in postgres,
  // 'inf' in duckdb, 'Inf' in sqlite)
  if (!types_by_affinity(source) && target_arithmetic_facts(source).float_text != FloatText::Unknown &&
      target_arithmetic_facts(target).float_text != FloatText::Unknown && infinity_under(operand, source_text) &&
      value_class(source, operand, source_text).fraction())
    return true;
  // a CASE or COALESCE whose branch taken the text shows, made text by each
  // engine as that branch alone: that branch's row, where no call writes it
  // (which would not be written of the whole)
  const Expr* taken = branching_form(operand, source_text) ? taken_branch(operand, source_text) : nullptr;
  // (a NULL taken, of any cast, is NULL made text in every engine)
  if (taken != nullptr && is_null_literal(under_casts_and_signs(*taken))) return false;
  // a 4-byte float taken, which one engine widens to the double of another
  // branch and the other keeps (widened_float_text), of a whole number
  if (uint8_t width = 0; widened_float_text(source, target, operand, source_text, width) == false) return true;
  if (taken != nullptr && text_of_taken_branch(source, source, operand, *taken, source_text) &&
      text_of_taken_branch(target, source, operand, *taken, source_text)) {
    if (float_text_by_fifteen_digits(source, target, *taken, source_text))
      return !taken_float_text_alike(source, target, operand, *taken, source_text);
    // (a DECIMAL's scale written by a call of the branch alone, but where
    // the literal has the scale's digits: '2.345' of DECIMAL(18, 3))
    if (const auto* cast = std::get_if<Expr::Cast>(&taken->v);
        cast != nullptr && decimal_text_scale(source, target, *taken).has_value())
      return !decimal_text_is_literals(source, *cast, source_text);
    return fraction_decimal_text_differs(source, target, *taken) ||
           text_otherwise_at(source, target, *taken, source_text, branches);
  }
  // a CASE or COALESCE of such a float beside another number (sqlite's
  // COALESCE(NULL, CAST(1.5e-7 AS REAL), -3) || '' is '1.5e-07', of -3
  // '-3'), each branch's text its own, which no one call writes; the
  // target's text is of the branches' common type
  if (branching_form(operand, source_text)) {
    const ValueClass c = value_class(source, operand, source_text);
    // (a boolean branch sqlite's integer 1 or 0, whose text is '1' or '0')
    if (c.is(ValueKind::Several) &&
        (c.may_be(ValueKind::Integer) || c.may_be(ValueKind::Decimal) ||
         (c.may_be(ValueKind::Boolean) && target_arithmetic_facts(source).boolean_text == BooleanText::Number)) &&
        float_branch_of_fifteen_digits(source, target, operand, source_text))
      return true;
  }
  // (written by the target's pattern where it has one, FractionDecimalText)
  if (fraction_decimal_text_differs(source, target, operand) &&
      !target_type_facts(target).fraction_decimal_text_by_pattern)
    return true;
  if (decimal_digits_of_scale(source, target, operand, source_text)) return true;
  // (a branch of such a cast: CASE WHEN c THEN CAST('.5' AS MONEY) ELSE 7 END)
  if (branching_form(operand, source_text) && any_branch(operand, [&](const Expr& branch) {
        return decimal_digits_of_scale(source, target, branch, source_text);
      }))
    return true;
  if (branch_text_otherwise(source, target, operand, source_text) ||
      string_branch_text_otherwise(source, target, operand, source_text))
    return true;
  // a CASE or COALESCE made text where both engines give the branch taken
  // its own text (sqlite each branch's, postgres's unbounded numeric each
  // value's scale): a branch whose text the rows here find otherwise, or
  // whose DECIMAL's scale the target's printf would write (postgres's
  // COALESCE(NULL, CAST(0.1 AS NUMERIC(5,2)), 2) || '' is '0.10', sqlite's
  // '0.1'), one level down
  if (branches && branching_form(operand, source_text) && integer_branch_text_kept(source) &&
      integer_branch_text_kept(target) && any_branch(operand, [&](const Expr& branch) {
        // (of a string taken both write as it stands, the others' text is
        // none of the result: COALESCE(NULL, '123.4', 1e1))
        if (taken != nullptr && &branch != taken && string_taken_text_kept(source, operand, *taken, source_text))
          return false;
        return decimal_text_scale(source, target, branch).has_value() ||
               text_otherwise_at(source, target, branch, source_text, false);
      }))
    return true;
  const TargetArithmeticFacts& s = target_arithmetic_facts(source);
  const TargetArithmeticFacts& t = target_arithmetic_facts(target);
  // (of a CASE or COALESCE, the branch taken where the text shows it)
  const Expr& shown = taken != nullptr ? *taken : operand;
  if (literal_text_alike(shown, source_text)) return false;
  // a float's cast of such a literal (CAST(2.5 AS FLOAT4) || ''): its float's text is the literal's
  if (const Expr& inner = under_float_casts(source, shown, source_text);
      &inner != &shown &&
      (literal_text_alike(inner, source_text) || string_text_alike(inner, source_text) || null_literal(inner)))
    return false;
  if (s.float_text == FloatText::Unknown || t.float_text == FloatText::Unknown) return false;
  const ValueClass a = value_class(source, operand, source_text);
  ValueClass b = value_class(target, operand, source_text);
  // a cast to a float word the target has not (sqlite's DOUBLE) is written
  // as the target's float (type_word_class.h), a branch's too
  if (a.is(ValueKind::Float) && b.is(ValueKind::Unknown) &&
      (std::holds_alternative<Expr::Cast>(operand.v) || branching_form(operand, source_text)))
    b = a;
  // an AVG, an exact decimal in one engine (postgres's numeric, whose text
  // has a scale of its own: AVG(7) || '' is '7.0000000000000000') and a
  // double in the other ('7.0')
  if (a.fraction() && b.fraction() && a.kind != b.kind && average_call(operand, source_text) &&
      !null_under_casts(average_argument(operand, source_text)))
    return true;
  // (a string's infinity is written 'inf' by duckdb, 'Inf' by sqlite,
  // 'Infinity' by postgres)
  if (a.is(ValueKind::Float) && b.is(ValueKind::Float) && infinity_under(operand, source_text)) return true;
  // the DECIMAL's cast of a literal taken of a CASE or COALESCE the source
  // makes a double (beside a float), which the target keeps as the float of
  // its ROUND: alike where the double's text is the rounded literal's,
  // below 1e-4 too where both write a double's exponent of two digits
  // at least (duckdb's and sqlite's '1.5e-07')
  if (const auto* cast = taken != nullptr && a.is(ValueKind::Float) && t.branches_keep_their_class
                             ? std::get_if<Expr::Cast>(&taken->v)
                             : nullptr;
      cast != nullptr && std::holds_alternative<Expr::Literal>(under_signs(*cast->expr).v) &&
      !null_literal(under_signs(*cast->expr)) && decimal_cast_rounding(source, target, *cast, source_text)) {
    const std::optional<DecimalDefault>& meant = target_type_facts(source).default_decimal;
    return !decimal_cast_text_alike(*taken, source_text, true, meant && !meant->unbounded ? meant->scale : -1,
                                    s.float_text == FloatText::PointZero && t.float_text == FloatText::PointZero);
  }
  // (of a CASE or COALESCE, the float of the branch taken: both engines'
  // common type of the branches is a float there)
  // (an AVG, MIN or MAX of a double is the double of its argument: AVG(1.5e-7)
  // is '1.5e-07' in each; of a 4-byte float it is another, widened)
  if (a.is(ValueKind::Float) && b.is(ValueKind::Float)) {
    const Expr* alike = &shown;
    if (const auto* f = std::get_if<Expr::Function>(&under_signs(shown).v);
        f != nullptr && value_of_argument(*f->call, source_text)) {
      const Expr& argument = f->call->args.begin()[0].value;
      // (a float word the target has not is written as its float of the
      // source's width: duckdb's DOUBLE, postgres's DOUBLE PRECISION)
      const ValueClass own = value_class(source, argument, source_text);
      ValueClass there = value_class(target, argument, source_text);
      if (there.is(ValueKind::Unknown) && own.is(ValueKind::Float)) there = own;
      if (own.width == 8 && there.width == 8) alike = &argument;
      // (of a number's NULL, NULL, of a type the target writes its number
      // of; an AVG of a 4-byte float in both, the double of it)
      if ((null_under_casts(&argument) && own.number() && (there.number() || there.is(ValueKind::Unknown))) ||
          (own.width == 4 && there.width == 4 && average_call(shown, source_text) &&
           widened_text_alike(source, target, argument, source_text)))
        return false;
    }
    return !float_literal_text_alike(source, target, *alike, source_text) &&
           (s.float_text != t.float_text || float_text_of_exponent(source, shown, source_text));
  }
  // 1e2: postgres's numeric, the others' double (a plain decimal literal,
  // sqlite's float and the others' decimal, is the README's difference)
  if (s.exponent_literals_exact == t.exponent_literals_exact ||
      !((a.is(ValueKind::Float) && b.is(ValueKind::Decimal)) || (a.is(ValueKind::Decimal) && b.is(ValueKind::Float))))
    return false;
  // (under signs and casts too: postgres's CAST(1e1 AS NUMERIC) || '' is
  // '10', sqlite's NUMERIC affinity keeps its float, '10.0'; but of a
  // fraction whose digits both write alike, '12.5' of 1.25e1)
  const auto exponent_literal = [&](const Expr& e) {
    const Expr* at = &e;
    bool cast = false;
    for (int depth = 0; depth < 8; ++depth) {
      if (const auto* u = std::get_if<Expr::UnaryOp>(&at->v)) {
        at = u->expr.get();
      } else if (const auto* c = std::get_if<Expr::Cast>(&at->v)) {
        // (a DECIMAL(p, s) has the scale's digits, of the rows of a scale)
        const auto* d = std::get_if<DataType::Decimal>(&c->data_type->v);
        if (d != nullptr && d->precision) return false;
        at = c->expr.get();
        cast = true;
      } else {
        break;
      }
    }
    const auto* l = std::get_if<Expr::Literal>(&at->v);
    if (l == nullptr) return false;
    const std::string_view text = span_text(l->literal.meta.span, source_text);
    // (a whole number below 10^15: the double's shortest text is the exact
    // number's digits, '100' of 1e2 in mysql and postgres alike)
    if (s.float_text == FloatText::Shortest && t.float_text == FloatText::Shortest && text.size() < 40) {
      const std::string digits(text);
      char* end = nullptr;
      const double v = std::strtod(digits.c_str(), &end);
      if (end == digits.c_str() + digits.size() && v == std::trunc(v) && std::fabs(v) < 1e15) return false;
    }
    return text.find_first_of("eE") != std::string_view::npos && (!cast || !literal_text_alike(*at, source_text));
  };
  // (a branch of it: COALESCE(NULL, 1e1, NULL); where the text shows the
  // branch taken, it, or another beside it whose text as the double of one
  // engine's common type is not its decimal's of the other: '0.0' and '0')
  if (!branching_form(operand, source_text)) return exponent_literal(operand);
  if (taken == nullptr || exponent_literal(*taken)) return any_branch(operand, exponent_literal);
  if (string_fraction_text_alike(*taken, source_text)) return false;
  const Dialect floats = a.is(ValueKind::Float) ? source : target;
  // (the source's double of a DECIMAL branch, whose cast the target writes
  // through its ROUND, a float: 7 is '7.0' in both)
  const auto* cast = std::get_if<Expr::Cast>(&taken->v);
  const bool whole = floats == source && cast != nullptr && s.float_text == t.float_text &&
                     decimal_cast_rounding(source, target, *cast, source_text).has_value();
  return !target_arithmetic_facts(floats).branches_keep_their_class && any_branch(operand, exponent_literal) &&
         !decimal_cast_text_alike(*taken, source_text, whole);
}

}  // namespace

}  // namespace korvel
