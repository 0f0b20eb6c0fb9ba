/*
 * Reads how many digits a number literal shows and decides where a DECIMAL of exactly those digits
 * can stand in for an unbounded NUMERIC. A literal's source text is stripped of quotes, blanks and
 * sign, then parsed into a precision and scale, with precision 0 meaning no usable number. A
 * separate check tells whether a spelled number fits a given DECIMAL, parsing only texts with an
 * exponent. The last function walks an item down to one particular cast, carrying a flag for
 * whether text is made of the value on the way.
 */
#include "syntax/render/decimal_digits.h"

#include <algorithm>
#include <cstdint>

#include "syntax/render/value_class.h"
#include "syntax/render/value_row_parts.h"
#include "syntax/render/value_rows.h"
#include "syntax/render/visibly_integer.h"
#include "syntax/vocab/ascii.h"

namespace korvel {

// Works on the characters alone, so trailing zeros count: 1.50e1 has fraction 50 and exponent 1,
// giving scale 1, two digits before the point, and {3, 1}.
ShownDigits numeric_digits(std::string_view text) {
  int32_t exponent = 0;
  if (const size_t e = text.find_first_of("eE"); e != std::string_view::npos) {
    std::string_view power = text.substr(e + 1);
    text = text.substr(0, e);
    const bool negative = !power.empty() && power.front() == '-';
    if (!power.empty() && (power.front() == '-' || power.front() == '+')) power.remove_prefix(1);
    // The size cap counts leading zeros too, so 1e0002 is refused; it also keeps the exponent sum
    // far inside int32_t.
    if (power.empty() || power.size() > 3 || power.find_first_not_of("0123456789") != std::string_view::npos)
      return {};
    for (char c : power) exponent = exponent * 10 + (c - '0');
    if (negative) exponent = -exponent;
  }
  if (text.empty() || text.find_first_not_of("0123456789.") != std::string_view::npos) return {};
  const size_t point = text.find('.');
  if (point != std::string_view::npos && text.find('.', point + 1) != std::string_view::npos) return {};
  const std::string_view whole = text.substr(0, point);
  const std::string_view fraction = point == std::string_view::npos ? std::string_view{} : text.substr(point + 1);
  if (whole.empty() && fraction.empty()) return {};
  const int32_t scale = std::max<int32_t>(static_cast<int32_t>(fraction.size()) - exponent, 0);
  // (the digits before the point once the exponent moves it, from the
  // first that is not 0)
  size_t lead = whole.find_first_not_of('0');
  if (lead == std::string_view::npos) {
    const size_t in_fraction = fraction.find_first_not_of('0');
    // An index into whole and fraction joined without the point, the same base as at_point, so
    // their difference counts the digits before the moved point: 0.05e3 has lead 2 and at_point 4,
    // hence two digits (50).
    lead = in_fraction == std::string_view::npos ? std::string_view::npos : whole.size() + in_fraction;
  }
  const int32_t at_point = static_cast<int32_t>(whole.size()) + exponent;
  const int32_t before =
      lead == std::string_view::npos ? 0 : std::max<int32_t>(at_point - static_cast<int32_t>(lead), 0);
  // The one digit kept before the point counts towards the 38: .5 is {2, 1}, and a point followed
  // by 38 digits is refused.
  const int32_t precision = std::max<int32_t>(before, 1) + scale;
  if (precision > 38) return {};
  return {precision, scale};
}

bool digits_within(std::string_view text, int64_t precision, int64_t scale) {
  if (text.empty()) return false;
  if (text.find_first_of("eE") != std::string_view::npos) {
    // (within a double's 15 digits, of the integer part and the scale: the
    // source's float of the literal, a double, is the number there, and
    // duckdb's cast of a double of its binary digits rounds to it; 1e20 in
    // DECIMAL(38, 10) is 100000000000000000000.4624838656 there)
    const ShownDigits d = numeric_digits(text);
    // The precision test comes first because {0, 0}, the answer for an unreadable text, would pass
    // the other comparisons. 1e2 in DECIMAL(5, 2) is {3, 0}: 3 digits fit the 3 places, and 3 + 2
    // is within 15.
    return d.precision > 0 && d.scale <= scale && d.precision - d.scale <= precision - scale &&
           d.precision - d.scale + scale <= 15;
  }
  const size_t point = text.find('.');
  const size_t after = point == std::string_view::npos ? 0 : text.size() - point - 1;
  const size_t before = point == std::string_view::npos ? text.size() : point;
  // Leading zeros count here, unlike with an exponent: 007 needs three places before the point.
  return static_cast<int64_t>(after) <= scale && static_cast<int64_t>(before) <= precision - scale;
}

ShownDigits shown_decimal_digits(const Expr& e, SourceText source) {
  if (value_row_parts::null_literal(e)) return {1, 0};
  const auto* l = std::get_if<Expr::Literal>(&under_signs(e).v);
  if (l == nullptr) return {};
  std::string_view text = value_row_parts::span_text(l->literal.meta.span, source);
  if (std::holds_alternative<LiteralKind::String>(l->literal.kind.v)) {
    // The addresses differ when a sign stands outside the literal, so -'2.5' shows no digits while
    // '-2.5' and -2.5 do.
    if (&under_signs(e) != &e || !value_row_parts::plain_number_string(text)) return {};
    text = text.substr(1, text.size() - 2);
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    // numeric_digits refuses a sign, and the sign takes no digit: ' -2.50 ' gives {3, 2}.
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) text.remove_prefix(1);
  } else if (!std::holds_alternative<LiteralKind::Integer>(l->literal.kind.v) &&
             !std::holds_alternative<LiteralKind::Decimal>(l->literal.kind.v) &&
             !std::holds_alternative<LiteralKind::Float>(l->literal.kind.v)) {
    return {};
  }
  return numeric_digits(text);
}

namespace {

// Whether the call `call` is an aggregate or ABS, whose value is its
// argument's number (SUM, MIN, MAX, AVG, COUNT, ABS).
bool number_call(const FunctionCall& call, SourceText source) {
  const std::string_view name = bare_name_text(call.name, source);
  for (std::string_view n : {"sum", "min", "max", "avg", "count", "abs"})
    if (ascii_iequals(name, n)) return true;
  return false;
}

}  // namespace

// The cast is matched by address, so `c` must be the node inside `item`, not a copy. Operands that
// are not pushed are not searched through that place, which is how an unsuitable place leads to
// false.
bool decimal_digits_give_value(const Expr* item, const Expr::Cast& c, SourceText source) {
  // (each place with whether a text of it is made above: a cast, `||`,
  // another call)
  return walk_item_flagged(item, false, [&](const Expr& e, bool text_above, const auto& push) {
    if (const auto* x = std::get_if<Expr::Cast>(&e.v)) {
      if (x == &c) return true;
      push(x->expr.get(), true);
    } else if (const auto* u = std::get_if<Expr::UnaryOp>(&e.v)) {
      push(u->expr.get(), text_above);
    } else if (const auto* b = std::get_if<Expr::BinaryOp>(&e.v)) {
      const bool truth = is_comparison(b->op) || b->op.code == opcode::And || b->op.code == opcode::Or;
      const bool beside_string = value_row_parts::string_literal(*b->left) != nullptr ||
                                 value_row_parts::string_literal(*b->right) != nullptr;
      // (arithmetic beside a string is no DECIMAL's there: a double, or
      // no operator at all, `*`)
      if (truth || !is_arithmetic(b->op) || !beside_string) {
        // A comparison, AND or OR clears the flag, since only a truth value goes further up;
        // arithmetic hands it down unchanged, and other operators set it.
        const bool text = !truth && (text_above || !is_arithmetic(b->op));
        push(b->left.get(), text);
        push(b->right.get(), text);
      }
    } else if (const auto* in = std::get_if<Expr::InList>(&e.v)) {
      push(in->expr.get(), false);
      for (const Expr& x : in->items->list) push(&x, false);
    } else if (const auto* between = std::get_if<Expr::Between>(&e.v)) {
      push(between->expr.get(), false);
      push(between->bounds->low.get(), false);
      push(between->bounds->high.get(), false);
    } else if (const auto* is = std::get_if<Expr::IsNull>(&e.v)) {
      push(is->expr.get(), false);
    } else if (const auto* truth = std::get_if<Expr::IsTruth>(&e.v)) {
      push(truth->expr.get(), false);
    } else if (branching_form(e, source)) {
      // Tested before the plain call below, so that a branching form written as a function is not
      // taken for one. With text above, no branch is pushed, as the common scale would show in the
      // text; otherwise each starts with the flag clear.
      if (!text_above) any_branch(e, [&](const Expr& branch) {
        push(&branch, false);
        return false;
      });
    } else if (const auto* f = std::get_if<Expr::Function>(&e.v)) {
      // SUM and its like only pass the flag on: under an outer text-making call it stays set.
      const bool text = text_above || !number_call(*f->call, source);
      for (const FunctionArg& a : f->call->args) push(&a.value, text);
    }
    return false;
  });
}

}  // namespace korvel
