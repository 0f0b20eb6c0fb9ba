// Casts to an integer type past the target's of a value the tree shows
// within 64 bits (within_bigint.h).
#include "syntax/render/within_bigint.h"

#include <cmath>
#include <optional>
#include <string_view>

#include "syntax/render/boolean_text.h"
#include "syntax/render/context.h"
#include "syntax/render/unseen_casts.h"
#include "syntax/render/value_class.h"
#include "syntax/render/value_row_parts.h"
#include "syntax/render/value_rows.h"
#include "syntax/render/visibly_integer.h"
#include "syntax/vocab/ascii.h"
#include "syntax/vocab/operator_codes.h"

namespace korvel {

bool shown_within_bigint(const Expr& e, bool from_zero, SourceText source) {
  if (shows_boolean(e) || value_row_parts::null_literal(e)) return true;
  bool negative = false;
  const Literal* l = value_row_parts::literal_under_minus(e, negative);
  if (l == nullptr) return false;
  const std::string_view text = value_row_parts::span_text(l->meta.span, source);
  if (std::holds_alternative<LiteralKind::Integer>(l->kind.v)) {
    // (the digits exactly: 9223372036854775807 is in, its next one not)
    if (from_zero && negative) return false;
    std::string_view digits = text;
    while (digits.size() > 1 && digits.front() == '0') digits.remove_prefix(1);
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos) return false;
    if (digits.size() != 19) return digits.size() < 19;
    return digits <= (negative ? std::string_view("9223372036854775808") : std::string_view("9223372036854775807"));
  }
  // (a fraction or a float rounds to an integer of its size or one past it;
  // a string's blanks around the number each engine here trims)
  const std::optional<double> value = value_row_parts::literal_double(*l, text, true);
  if (!value || std::holds_alternative<LiteralKind::Boolean>(l->kind.v)) return false;
  const double signed_value = negative ? -*value : *value;
  if (from_zero && signed_value < 0) return false;
  return std::fabs(signed_value) < 9.2e18;
}

namespace {

// The largest value the source's wider type holds that a signed 64-bit
// integer holds too, with a margin for a fraction's rounding.
constexpr double WITHIN = 9.2e18;

// The magnitude of the value the tree shows `e` to be under signs and
// casts: a number literal, a string of a plain number, a truth value, NULL
// (0); nothing for another form.
std::optional<double> shown_magnitude(const Expr& e, SourceText source) {
  const Expr* at = &e;
  for (int depth = 0; depth < 8; ++depth) {
    if (const auto* c = std::get_if<Expr::Cast>(&at->v)) at = c->expr.get();
    else if (const auto* u = std::get_if<Expr::UnaryOp>(&at->v);
             u != nullptr && (u->op == UnaryOperator::Minus || u->op == UnaryOperator::Plus))
      at = u->expr.get();
    else break;
  }
  if (shows_boolean(*at)) return 1.0;
  if (value_row_parts::null_literal(*at)) return 0.0;
  const auto* l = std::get_if<Expr::Literal>(&at->v);
  if (l == nullptr) return std::nullopt;
  const std::optional<double> v =
      value_row_parts::literal_double(l->literal, value_row_parts::span_text(l->literal.meta.span, source), true);
  if (!v) return std::nullopt;
  return std::fabs(*v);
}

// Whether every operation of the item `item` that can take a value past 64
// bits (+, -, *, <<, a sign's minus) is of values
// the tree shows and whose result stays within 64 bits, and `cast` is in
// it: there the source's wider type and the target's 64-bit integer give
// one number (CAST(9223372036854775807 AS HUGEINT) + 1 is past it). Calls
// other than the aggregates and the forms of branches are not looked into.
bool item_stays_within_bigint(const Expr* item, const Expr::Cast& cast, SourceText source) {
  bool found = false;
  bool past = false;
  walk_item(item, [&](const Expr& e, const auto& push) {
    if (const auto* c = std::get_if<Expr::Cast>(&e.v)) {
      // (the cast's own operand is its value: -9223372036854775808 is one)
      if (c == &cast) found = true;
      else push(c->expr.get());
    } else if (const auto* u = std::get_if<Expr::UnaryOp>(&e.v)) {
      if (u->op == UnaryOperator::Minus) {
        const std::optional<double> m = shown_magnitude(*u->expr, source);
        past = past || !m || *m >= WITHIN;
      }
      push(u->expr.get());
    } else if (const auto* b = std::get_if<Expr::BinaryOp>(&e.v)) {
      const auto code = b->op.code;
      if (code == opcode::Plus || code == opcode::Minus || code == opcode::Multiply ||
          code == opcode::BitwiseShiftLeft) {
        const std::optional<double> l = shown_magnitude(*b->left, source);
        const std::optional<double> r = shown_magnitude(*b->right, source);
        // (of a NULL the tree shows, NULL in every engine: CAST(NULL AS
        // UNSIGNED) - 'abc')
        const bool of_null = shown_null(*b->left, source) || shown_null(*b->right, source);
        const double grown = of_null                       ? 0.0
                             : !l || !r                    ? WITHIN
                             : code == opcode::Multiply     ? *l * *r
                             : code == opcode::BitwiseShiftLeft ? (*r >= 63 ? WITHIN : std::ldexp(*l, static_cast<int>(*r)))
                                                            : *l + *r;
        past = past || grown >= WITHIN;
      }
      push(b->left.get());
      push(b->right.get());
    } else if (const auto* f = std::get_if<Expr::Function>(&e.v)) {
      // (SUM over a table's rows adds up as the source's BIGINT's does)
      const std::string_view name = bare_name_text(f->call->name, source);
      if (!(ascii_iequals(name, "sum") || ascii_iequals(name, "min") || ascii_iequals(name, "max") || ascii_iequals(name, "avg") ||
            ascii_iequals(name, "count") || ascii_iequals(name, "coalesce") || ascii_iequals(name, "nullif") ||
            ascii_iequals(name, "ifnull") || ascii_iequals(name, "concat"))) {
        past = true;
        return true;
      }
      for (const FunctionArg& a : f->call->args) push(&a.value);
    } else if (const auto* k = std::get_if<Expr::Case>(&e.v)) {
      const CaseExpr& form = *k->case_;
      if (form.operand) push(form.operand.get());
      for (const WhenClause& w : form.when_clauses) {
        push(w.condition.get());
        push(w.result.get());
      }
      if (form.else_result) push(form.else_result.get());
    } else if (const auto* n = std::get_if<Expr::IsNull>(&e.v)) {
      push(n->expr.get());
    } else if (const auto* t = std::get_if<Expr::Between>(&e.v)) {
      push(t->expr.get());
      push(t->bounds->low.get());
      push(t->bounds->high.get());
    } else if (const auto* i = std::get_if<Expr::InList>(&e.v)) {
      push(i->expr.get());
      for (const Expr& x : i->items->list) push(&x);
    }
    return past;
  });
  return found && !past;
}

}  // namespace

bool literal_or_truth(const Expr& e) {
  const Expr* operand = &e;
  if (const auto* u = std::get_if<Expr::UnaryOp>(&operand->v); u != nullptr && u->op == UnaryOperator::Minus)
    operand = u->expr.get();
  return std::holds_alternative<Expr::Literal>(operand->v) || shows_boolean(*operand);
}

bool shown_cast_within_bigint(const RenderOut& out, const void* of, bool from_zero, SourceText source) {
  const Expr::Cast* cast = out.shown_cast;
  if (cast == nullptr || (of != nullptr && static_cast<const void*>(cast->data_type.get()) != of)) return false;
  if (!shown_within_bigint(*cast->expr, from_zero, source)) return false;
  const Expr* item = out.select_item != nullptr ? out.select_item : out.condition;
  return item_stays_within_bigint(item, *cast, source);
}

bool shown_cast_truth_kept(const RenderOut& out, const void* of, SourceText source) {
  const Expr::Cast* cast = out.shown_cast;
  if (cast == nullptr || static_cast<const void*>(cast->data_type.get()) != of) return false;
  bool negative = false;
  const Literal* l = value_row_parts::literal_under_minus(*cast->expr, negative);
  if (l == nullptr || !std::holds_alternative<LiteralKind::Integer>(l->kind.v) ||
      !shown_within_bigint(*cast->expr, false, source))
    return false;
  return cast_taken_as_truth(out.select_item, out.condition, cast) ||
         cast_value_unseen(out.select_item != nullptr ? out.select_item : out.condition, cast->expr.get(), source);
}

bool shown_cast_compared_past_bigint(const RenderOut& out, const void* of, SourceText source) {
  const Expr::Cast* cast = out.shown_cast;
  if (cast == nullptr || static_cast<const void*>(cast->data_type.get()) != of) return false;
  bool negative = false;
  const Literal* l = value_row_parts::literal_under_minus(*cast->expr, negative);
  if (l == nullptr || !std::holds_alternative<LiteralKind::Integer>(l->kind.v)) return false;
  const std::string_view digits = value_row_parts::span_text(l->meta.span, source);
  if (digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos) return false;
  const bool past = negative ? digits.find_first_not_of('0') != std::string_view::npos &&
                                   (digits.size() < 19 || (digits.size() == 19 && digits <= "9223372036854775808"))
                             : (digits.size() == 19 && digits >= "9223372036854775808") ||
                                   (digits.size() == 20 && digits <= "18446744073709551615");
  return past && cast_compared_with_small_numbers(out.select_item, out.condition, cast, source);
}

}  // namespace korvel
