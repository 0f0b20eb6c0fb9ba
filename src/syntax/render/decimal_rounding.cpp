#include "syntax/render/decimal_rounding.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "syntax/render/facts/type_facts.h"
#include "syntax/render/unseen_casts.h"
#include "syntax/render/value_class.h"
#include "syntax/render/value_row_parts.h"
#include "syntax/render/value_rows.h"
#include "syntax/render/visibly_integer.h"
#include "syntax/vocab/ascii.h"

namespace korvel {

namespace {

// The number the text shows `e` to be: a number literal under signs, or a
// string of a plain number (which sqlite's NUMERIC affinity reads, and the
// target's cast to its DECIMAL: '2.5', ' .5 ').
std::optional<double> shown_number(const Expr& e, SourceText source, std::string_view* digits = nullptr) {
  const Expr& inner = under_signs(e);
  const auto* l = std::get_if<Expr::Literal>(&inner.v);
  if (l == nullptr) return std::nullopt;
  std::string_view text = value_row_parts::span_text(l->literal.meta.span, source);
  if (std::holds_alternative<LiteralKind::String>(l->literal.kind.v)) {
    if (&inner != &e || !value_row_parts::plain_number_string(text)) return std::nullopt;
    text = text.substr(1, text.size() - 2);
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (digits != nullptr) *digits = text;
    return value_row_parts::text_double(text);
  }
  if (!std::holds_alternative<LiteralKind::Integer>(l->literal.kind.v) &&
      !std::holds_alternative<LiteralKind::Decimal>(l->literal.kind.v) &&
      !std::holds_alternative<LiteralKind::Float>(l->literal.kind.v))
    return std::nullopt;
  std::optional<double> v = value_row_parts::text_double(text);
  if (!v) return std::nullopt;
  if (digits != nullptr) *digits = text;
  for (const Expr* at = &e; at != &inner;) {
    const auto* u = std::get_if<Expr::UnaryOp>(&at->v);
    if (u == nullptr) return std::nullopt;
    if (u->op == UnaryOperator::Minus) *v = -*v;
    at = u->expr.get();
  }
  return v;
}

// The number before the rounding and the one or two it may round to (a tie
// of the written digits the double does not hold exactly: 1.005 to 1.00 or
// 1.01).
struct Rounded {
  double kept;
  double to[2];
  int count;
};

// Whether `f` holds for the kept number and each it may round to, signed.
template <class F>
bool each(const Rounded& r, double sign, F&& f) {
  for (int i = 0; i < r.count; ++i)
    if (!f(sign * r.kept, sign * r.to[i])) return false;
  return true;
}

// Whether `c` lies on one side of both numbers.
bool one_side(double kept, double rounded, double c) {
  return (kept < c && rounded < c) || (kept > c && rounded > c);
}

}  // namespace

bool decimal_rounding_unseen(Dialect target, const Expr* item, bool condition, const Expr::Cast& c,
                             SourceText source) {
  const auto* d = std::get_if<DataType::Decimal>(&c.data_type->v);
  if (d == nullptr || item == nullptr) return false;
  int64_t precision = 0;
  int64_t scale = 0;
  if (d->precision) {
    precision = *d->precision;
    scale = d->scale.value_or(0);
  } else if (const std::optional<DecimalDefault>& read = target_type_facts(target).default_decimal;
             read && !read->unbounded) {
    precision = read->precision;
    scale = read->scale;
  }
  if (precision <= 0 || precision > 38 || scale < 0 || scale > precision) return false;
  std::string_view digits;
  const std::optional<double> v = shown_number(*c.expr, source, &digits);
  if (!v) return false;
  // (rounded half away from zero, as postgres's and duckdb's casts round; a
  // tie the double does not hold exactly, 1.005 to 2 digits, by the written
  // digits past the scale, or either way of a number with an exponent)
  const double power = std::pow(10.0, static_cast<double>(scale));
  const double scaled = *v * power;
  const double whole = std::fabs(scaled);
  const double below = std::floor(whole);
  // (below 10^14 at the scale, where the scaled double is off the digits'
  // number by a few hundredths at most: a tie is looked for within that
  // error, 601236.205335 to 5 digits is 60123620533.49999 there; past it
  // the double does not tell which way the digits round: the rounded
  // number is taken as any within half a unit of the scale and the
  // double's error, 12345678901234566.5 beside 12345678901234567)
  Rounded r{*v, {std::copysign(std::round(whole), scaled) / power, 0}, 1};
  if (!(whole < 1e14)) {
    const double most = 0.5 / power + std::fabs(*v) * 1e-15;
    r.to[0] = std::copysign(std::fabs(*v) - most, scaled);
    r.to[1] = std::copysign(std::fabs(*v) + most, scaled);
    r.count = 2;
  } else if (std::fabs(whole - below - 0.5) < std::max(1e-6, whole * 1e-15)) {
    const size_t point = digits.find('.');
    const bool exponent = digits.find_first_of("eE") != std::string_view::npos;
    const size_t past = point == std::string_view::npos ? std::string_view::npos : point + 1 + scale;
    if (!exponent && past < digits.size()) {
      r.to[0] = std::copysign(digits[past] >= '5' ? below + 1 : below, scaled) / power;
    } else {
      r.to[0] = std::copysign(below, scaled) / power;
      r.to[1] = std::copysign(below + 1, scaled) / power;
      r.count = 2;
    }
  }
  // (within the precision: a number past it is an error there)
  const double bound = std::pow(10.0, static_cast<double>(precision - scale));
  for (int i = 0; i < r.count; ++i)
    if (!(std::fabs(r.to[i]) < bound)) return false;
  if (cast_value_unseen(item, c.expr.get(), source)) return true;
  // the sign of the cast's number where `e` is the cast under signs; 0 where
  // it is not
  const auto signed_cast = [&](const Expr& e) {
    double sign = 1;
    const Expr* at = &e;
    while (const auto* u = std::get_if<Expr::UnaryOp>(&at->v)) {
      if (u->op != UnaryOperator::Minus && u->op != UnaryOperator::Plus) return 0.0;
      if (u->op == UnaryOperator::Minus) sign = -sign;
      at = u->expr.get();
    }
    const auto* x = std::get_if<Expr::Cast>(&at->v);
    return x == &c ? sign : 0.0;
  };
  // the sign of the cast's number where `e` gives it: the cast under signs,
  // or a CASE or COALESCE of it beside numbers and NULLs the text shows, or
  // NULLIF's first argument beside a number on one side of both
  const auto side = [&](const Expr& e) {
    if (const double sign = signed_cast(e); sign != 0) return sign;
    if (!branching_form(e, source)) return 0.0;
    double sign = 0;
    bool other = true;
    const bool nullif = nullif_form(e, source);
    bool first = true;
    any_branch(e, [&](const Expr& branch) {
      const double s = signed_cast(branch);
      if (s != 0 && (!nullif || first)) {
        sign = s;
      } else if (nullif && !first) {
        const std::optional<double> y = shown_number(branch, source);
        other = other && y && each(r, sign, [&](double kept, double rounded) { return one_side(kept, rounded, *y); });
      } else if (!value_row_parts::null_literal(branch) && !shown_number(branch, source)) {
        other = false;
      }
      first = false;
      return false;
    });
    return other ? sign : 0.0;
  };
  const auto compared = [&](double sign, const Expr& with) {
    const std::optional<double> y = shown_number(with, source);
    return y && each(r, sign, [&](double kept, double rounded) { return one_side(kept, rounded, *y); });
  };
  bool unseen = false;
  walk_item_flagged(item, condition, [&](const Expr& e, bool truth, const auto& push) {
    // (each check that finds the cast decides: `unseen` holds its answer)
    const auto decide = [&](bool answer) {
      unseen = answer;
      return true;
    };
    if (truth && signed_cast(e) != 0)
      return decide(each(r, 1, [](double kept, double rounded) { return (kept != 0) == (rounded != 0); }));
    if (const auto* u = std::get_if<Expr::UnaryOp>(&e.v)) {
      if (u->op == UnaryOperator::Not) push(u->expr.get(), true);
    } else if (const auto* b = std::get_if<Expr::BinaryOp>(&e.v)) {
      if (b->op.code == opcode::And || b->op.code == opcode::Or) {
        push(b->left.get(), true);
        push(b->right.get(), true);
      } else if (is_comparison(b->op)) {
        if (const double sign = side(*b->left); sign != 0) return decide(compared(sign, *b->right));
        if (const double sign = side(*b->right); sign != 0) return decide(compared(sign, *b->left));
      }
    } else if (const auto* in = std::get_if<Expr::InList>(&e.v)) {
      if (const double sign = side(*in->expr); sign != 0) {
        bool all = true;
        for (const Expr& x : in->items->list) all = all && compared(sign, x);
        return decide(all);
      }
    } else if (const auto* between = std::get_if<Expr::Between>(&e.v)) {
      if (const double sign = side(*between->expr); sign != 0)
        return decide(compared(sign, *between->bounds->low) && compared(sign, *between->bounds->high));
    } else if (const auto* is = std::get_if<Expr::IsNull>(&e.v)) {
      if (side(*is->expr) != 0) return decide(true);
    } else if (const auto* f = std::get_if<Expr::Function>(&e.v)) {
      const FunctionCall& call = *f->call;
      if (call.args.size() == 1 && !call.wildcard && ascii_iequals(bare_name_text(call.name, source), "count") &&
          side(call.args.begin()[0].value) != 0)
        return decide(true);
    }
    return false;
  });
  return unseen;
}

}  // namespace korvel
