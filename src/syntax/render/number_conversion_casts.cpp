// sqlite's cast to a type of its NUMERIC affinity alone (BOOLEAN, JSON, BIT,
// a date or time type: type_word_class.h) is a number conversion, which a
// target that has the type reads as a cast to it; of a literal the number
// the conversion gives is known, and written as the target's number
// (NumberConversion, facts/meanings.h).
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "syntax/render/number_conversion_casts.h"

#include "syntax/render/boolean_text.h"
#include "syntax/render/call_meaning_printer.h"
#include "syntax/render/cast_operands.h"
#include "syntax/render/facts/arithmetic_facts.h"
#include "syntax/render/facts/engine.h"
#include "syntax/render/type_word_class.h"
#include "syntax/render/types.h"
#include "syntax/meta_of.h"
#include "syntax/vocab/ascii.h"
#include "syntax/render/value_row_parts.h"
#include "syntax/render/value_rows.h"
#include "syntax/render/visibly_integer.h"

namespace korvel {

namespace {

enum class Converted : uint8_t { None, Integer, Double };

// What sqlite's NUMERIC conversion makes of the literal `l`: the operand's
// integer or float as it is (a REAL stays one: CAST(1e2 AS JSON) is 100.0);
// a string's number, an integer where whole ('2.0' is 2, '1e3' 1000), 0 of
// one a letter or nothing leads ('abc', 'yes', 'inf'), where `whole` is that
// integer's digits; None of an integer past 64 bits (sqlite's REAL) or
// another string.
Converted converted(const Literal& l, std::string_view text, char (&whole)[32]) {
  if (std::holds_alternative<LiteralKind::Integer>(l.kind.v)) {
    if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos) return Converted::None;
    const bool within = text.size() < 19 || (text.size() == 19 && text <= "9223372036854775807");
    return within ? Converted::Integer : Converted::None;
  }
  if (std::holds_alternative<LiteralKind::Float>(l.kind.v) || std::holds_alternative<LiteralKind::Decimal>(l.kind.v))
    return value_row_parts::text_double(text) ? Converted::Double : Converted::None;
  if (!std::holds_alternative<LiteralKind::String>(l.kind.v) || text.size() < 2) return Converted::None;
  std::string_view body = text.substr(1, text.size() - 2);
  while (!body.empty() && body.front() == ' ') body.remove_prefix(1);
  if (body.empty() || ((body.front() | 0x20) >= 'a' && (body.front() | 0x20) <= 'z')) {
    // (a letter leads, or nothing: 'abc', 'yes', '', and 'inf' too)
    std::snprintf(whole, sizeof whole, "0");
    return Converted::Integer;
  }
  if (!value_row_parts::plain_number_string(text)) return Converted::None;
  while (!body.empty() && body.back() == ' ') body.remove_suffix(1);
  const std::optional<double> v = value_row_parts::text_double(body);
  if (!v) return Converted::None;
  if (*v == std::floor(*v) && std::fabs(*v) < 9007199254740992.0) {
    std::snprintf(whole, sizeof whole, "%lld", static_cast<long long>(*v));
    return Converted::Integer;
  }
  return Converted::Double;
}

// ... and what its INTEGER conversion makes of the literal `l` that
// `operand` shows under signs: an integer as it is, a float toward zero
// (-7 of -7.5; below 10^15, whose doubles hold their integers), a string's
// leading integer, spaces and a sign before its digits, 0 where none leads
// (1 of '1e3', 0 of '.5' and 'abc'); where `whole` is that integer's digits.
Converted integer_converted(const Expr& operand, const Literal& l, std::string_view text, char (&whole)[32]) {
  if (std::holds_alternative<LiteralKind::Integer>(l.kind.v)) return converted(l, text, whole);
  if (std::holds_alternative<LiteralKind::String>(l.kind.v)) {
    // (C's blanks before the sign: '\t5' is 5)
    std::string_view body = text.substr(1, text.size() - 2);
    while (!body.empty() && value_row_parts::c_space(body.front())) body.remove_prefix(1);
    const bool negative = !body.empty() && body.front() == '-';
    if (!body.empty() && (body.front() == '-' || body.front() == '+')) body.remove_prefix(1);
    const std::string_view digits = body.substr(0, std::min(body.find_first_not_of("0123456789"), body.size()));
    if (digits.size() > 18 || body.find('\'') != std::string_view::npos) return Converted::None;
    long long n = 0;
    for (char d : digits) n = n * 10 + (d - '0');
    std::snprintf(whole, sizeof whole, "%lld", negative ? -n : n);
    return Converted::Integer;
  }
  if (!std::holds_alternative<LiteralKind::Float>(l.kind.v) && !std::holds_alternative<LiteralKind::Decimal>(l.kind.v))
    return Converted::None;
  const std::optional<double> read = value_row_parts::text_double(text);
  if (!read) return Converted::None;
  double v = *read;
  for (const Expr* at = &operand; const auto* u = std::get_if<Expr::UnaryOp>(&at->v); at = u->expr.get())
    if (u->op == UnaryOperator::Minus) v = -v;
  if (!(std::fabs(v) < 1e15)) return Converted::None;
  std::snprintf(whole, sizeof whole, "%lld", static_cast<long long>(std::trunc(v)));
  return Converted::Integer;
}

// How the item `item` (a condition where `condition`) takes the cast `c`:
// None where it is not found where its number alone gives the item its value
// (arithmetic and branches take the operand's class, which the printer of
// the source's cast does not see; a comparison beside a string compares
// text in sqlite, beside a truth value a number the target's double does
// not compare with), Truth where a truth test takes it (the condition, NOT,
// AND, OR), else Number: the item, under signs, `||`, comparisons, IN and
// BETWEEN beside no string or truth value, IS NULL, COUNT, SUM, MIN, MAX,
// AVG and ABS.
enum class Taken : uint8_t { None, Number, Truth };
Taken taken(const Expr* item, bool condition, const Expr::Cast& c, SourceText source) {
  const auto string = [](const Expr& e) { return value_row_parts::string_literal(e) != nullptr; };
  Taken how = Taken::None;
  walk_item_flagged(item, condition, [&](const Expr& e, bool truth, const auto& push) {
    if (const auto* x = std::get_if<Expr::Cast>(&e.v)) {
      if (x != &c) return false;
      how = truth ? Taken::Truth : Taken::Number;
      return true;
    }
    if (const auto* u = std::get_if<Expr::UnaryOp>(&e.v)) {
      push(u->expr.get(), u->op == UnaryOperator::Not);
    } else if (const auto* b = std::get_if<Expr::BinaryOp>(&e.v)) {
      const bool logic = b->op.code == opcode::And || b->op.code == opcode::Or;
      if (logic || b->op.code == opcode::StringConcat ||
          (is_comparison(b->op) && !string(*b->left) && !string(*b->right) && !shows_boolean(*b->left) &&
           !shows_boolean(*b->right))) {
        push(b->left.get(), logic);
        push(b->right.get(), logic);
      }
    } else if (const auto* in = std::get_if<Expr::InList>(&e.v)) {
      bool strings = false;
      for (const Expr& x : in->items->list) strings = strings || string(x) || shows_boolean(x);
      if (!strings) push(in->expr.get(), false);
    } else if (const auto* between = std::get_if<Expr::Between>(&e.v)) {
      if (!string(*between->bounds->low) && !string(*between->bounds->high) &&
          !shows_boolean(*between->bounds->low) && !shows_boolean(*between->bounds->high))
        push(between->expr.get(), false);
    } else if (const auto* is = std::get_if<Expr::IsNull>(&e.v)) {
      push(is->expr.get(), false);
    } else if (const auto* f = std::get_if<Expr::Function>(&e.v)) {
      const FunctionCall& call = *f->call;
      const std::string_view name = bare_name_text(call.name, source);
      bool number = false;
      for (std::string_view n : {"count", "sum", "min", "max", "avg", "abs"}) number = number || ascii_iequals(name, n);
      if (number && call.args.size() == 1) push(&call.args.begin()[0].value, false);
    }
    return false;
  });
  return how;
}

// What sqlite's conversion of the cast `e` gives, where it is one of a
// literal to a name of the NUMERIC or INTEGER affinity (INTERVAL) that the
// target has a type of (affinity_number_type: NULL and a boolean operand
// mean the same there); `whole` as converted() gives it.
Converted conversion_of(const Expr::Cast& e, const RenderContext& ctx, char (&whole)[32]) {
  if (e.try_cast || !target_facts(*ctx.options.source).casts_by_affinity ||
      !target_facts(ctx.options.dialect).casts_to_named_type || !affinity_number_type(e, ctx))
    return Converted::None;
  const Affinity affinity = affinity_of_words(value_row_parts::span_text(span_of(*e.data_type), ctx.source));
  if (affinity != Affinity::Numeric && affinity != Affinity::Integer) return Converted::None;
  const Expr& operand = under_signs(*e.expr);
  const auto* l = std::get_if<Expr::Literal>(&operand.v);
  if (l == nullptr) return Converted::None;
  // (a string under signs is a number of sqlite's arithmetic first)
  if (std::holds_alternative<LiteralKind::String>(l->literal.kind.v) && &operand != e.expr.get())
    return Converted::None;
  const std::string_view text = value_row_parts::span_text(l->literal.meta.span, ctx.source);
  return affinity == Affinity::Integer ? integer_converted(*e.expr, l->literal, text, whole)
                                       : converted(l->literal, text, whole);
}

}  // namespace

bool number_conversion_of_literal(const Expr& e, const RenderContext& ctx) {
  const auto* c = std::get_if<Expr::Cast>(&e.v);
  char whole[32] = {};
  return c != nullptr && conversion_of(*c, ctx, whole) != Converted::None;
}

// sqlite's cast to a type of its NUMERIC affinity alone of a literal
// (NumberConversion, facts/meanings.h): the target's BIGINT or DOUBLE
// PRECISION of the number the conversion gives, where that number alone is
// taken (a truth test of it, for a target whose truth tests take booleans
// alone, compares it with 0: NumberAsTruth)
std::optional<bool> CallMeaningPrinter::NumberConversion(const Expr::Cast& e, const Expr* recorded,
                                                         const RenderContext& ctx, RenderOut& out) {
  char whole[32] = {};
  const Converted c = conversion_of(e, ctx, whole);
  if (c == Converted::None || taken(out.select_item, out.select_item == out.condition, e, ctx.source) == Taken::None)
    return std::nullopt;
  static const DataType BIGINT_TYPE{DataType::BigInt{std::nullopt, Meta{}}};
  static const DataType DOUBLE_TYPE{DataType::Double{DoubleSpelling::DoublePrecision, Meta{}}};
  out.put("CAST(");
  if (whole[0] != '\0') {
    out.put(whole);
  } else {
    const size_t start = out.written().size();
    KORVEL_RENDER_TRY(render_cast_operand(e, ctx, out));
    if (recorded != nullptr) [[unlikely]] out.substitutions->operand(e.expr.get(), start, out.written().size());
  }
  out.put(" AS ");
  KORVEL_RENDER_TRY(render_cast_type(c == Converted::Double ? DOUBLE_TYPE : BIGINT_TYPE, ctx, out));
  return out.put(')');
}

}  // namespace korvel
