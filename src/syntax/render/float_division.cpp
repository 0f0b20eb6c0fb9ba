// Quotients and operations of floats in the source's width for another
// dialect: the widths each engine reads its float operands in, and the
// casts that make the target compute in the source's (division.h).
#include "syntax/render/float_division.h"

#include <cmath>
#include <optional>

#include "syntax/ast/call.h"
#include "syntax/ast/expr_payloads.h"
#include "syntax/match.h"
#include "syntax/render/boolean_text.h"
#include "syntax/render/cast_literal_texts.h"
#include "syntax/render/double_held.h"
#include "syntax/render/facts/arithmetic_facts.h"
#include "syntax/render/facts/engine.h"
#include "syntax/render/facts/type_facts.h"
#include "syntax/render/target_forms.h"
#include "syntax/render/text_number_rows.h"
#include "syntax/render/type_meanings.h"
#include "syntax/render/type_word_class.h"
#include "syntax/render/value_class.h"
#include "syntax/render/value_row_parts.h"
#include "syntax/render/visibly_integer.h"
#include "syntax/stack_guard.h"
#include "syntax/vocab/ascii.h"
#include "syntax/ast/binary_operator.h"

namespace korvel {

const DataType QUOTIENT_REAL_TYPE{DataType::Real{Meta{}}};
const DataType QUOTIENT_DOUBLE_TYPE{DataType::Double{DoubleSpelling::DoublePrecision, Meta{}}};

namespace {

// The widths of a division's float operands as the source reads them: 4
// or 8 of each float, 0 of a number that is no float; nothing where the
// text shows no float, or an operand no number.
struct FloatOperands {
  uint8_t left;
  uint8_t right;
};

// The operations whose float an engine computes in a width by its rule of
// float4_arithmetic: the arithmetic but the remainder, and the comparisons.
bool float_width_operation(OperatorCode op) {
  switch (op.code) {
    case opcode::Divide: case opcode::Plus: case opcode::Minus: case opcode::Multiply: case opcode::Eq:
    case opcode::NotEq: case opcode::Lt: case opcode::LtEq: case opcode::Gt: case opcode::GtEq:
      return true;
    default: return false;
  }
}

// Whether `e` is a cast to a float's type or a name (FLOAT4) under signs:
// of the forms whose float has a width (value_class.h), the one a sum, a
// product or a comparison of a 4-byte float shows (CAST(7 AS REAL) * 0.1);
// a literal's float is of 8 bytes, and a DATE's literal no float.
bool float_cast_under_signs(const Expr& e) {
  const Expr* at = &e;
  while (const auto* u = std::get_if<Expr::UnaryOp>(&at->v)) at = u->expr.get();
  const auto* c = std::get_if<Expr::Cast>(&at->v);
  if (c == nullptr) return false;
  const auto& t = c->data_type->v;
  return std::holds_alternative<DataType::Real>(t) || std::holds_alternative<DataType::Float>(t) ||
         std::holds_alternative<DataType::Double>(t) || std::holds_alternative<DataType::UserDefined>(t);
}

// Whether `e` is NULL whatever its type: a NULL under signs and casts
// (+ - CAST(NULL AS REAL)), whose quotient is NULL in every width.
bool null_whatever_the_type(const Expr& e) {
  const Expr* at = &e;
  for (int depth = 0; depth < 16; ++depth) {
    if (const auto* u = std::get_if<Expr::UnaryOp>(&at->v);
        u != nullptr && (u->op == UnaryOperator::Minus || u->op == UnaryOperator::Plus)) {
      at = u->expr.get();
    } else if (const auto* c = std::get_if<Expr::Cast>(&at->v)) {
      at = c->expr.get();
    } else {
      const auto* l = std::get_if<Expr::Literal>(&at->v);
      return l != nullptr && std::holds_alternative<LiteralKind::Null>(l->literal.kind.v);
    }
  }
  return false;
}

// float_operands' answer (below), where the operation may cast a float's
// operand in one of the two dialects.
std::optional<FloatOperands> find_float_operands(Dialect source, Dialect target, const Expr::BinaryOp& e,
                                                 SourceText source_text) {
  // one float of a shown width at least, or nothing: most divisions' operands show none
  if (!may_show_float_width(*e.left, source_text) && !may_show_float_width(*e.right, source_text))
    return std::nullopt;
  if (null_whatever_the_type(*e.left) || null_whatever_the_type(*e.right)) return std::nullopt;
  ValueClass l = value_class(source, *e.left, source_text);
  ValueClass r = value_class(source, *e.right, source_text);
  // a string beside a float, which the source's engine reads as of the
  // float's type (duckdb's CAST(123.4 AS FLOAT) / '7', a REAL's quotient)
  const TargetArithmeticFacts& s = target_arithmetic_facts(source);
  if (s.arithmetic_binds_no_strings || s.strings_take_operand_type) {
    if (l.is(ValueKind::Float) && value_row_parts::string_literal(*e.right) != nullptr) r = l;
    else if (r.is(ValueKind::Float) && value_row_parts::string_literal(*e.left) != nullptr) l = r;
  }
  // a column divided by a 4-byte float, in an engine that divides a 4-byte
  // float by any number but an 8-byte float in 4 bytes (duckdb's x /
  // CAST(3 AS REAL) of an INTEGER, a DECIMAL or a REAL column), for a
  // target that divides two of them so: taken as such a number, as a
  // column of any of those types is (the column's REAL divided)
  if (!l.number() && std::holds_alternative<Expr::Column>(e.left->v) && e.op.code == opcode::Divide &&
      r.is(ValueKind::Float) && r.width == 4 &&
      target_arithmetic_facts(source).float4_arithmetic == Float4Arithmetic::WithAnyNumber &&
      target_arithmetic_facts(target).float4_arithmetic == Float4Arithmetic::OfTwo)
    return FloatOperands{0, 4};
  if (!l.number()) return std::nullopt;
  if (!r.number() || (!l.is(ValueKind::Float) && !r.is(ValueKind::Float))) return std::nullopt;
  if ((l.is(ValueKind::Float) && l.width == 0) || (r.is(ValueKind::Float) && r.width == 0)) return std::nullopt;
  return FloatOperands{l.is(ValueKind::Float) ? l.width : uint8_t{0}, r.is(ValueKind::Float) ? r.width : uint8_t{0}};
}

std::optional<FloatOperands> float_operands(Dialect source, Dialect target, const Expr::BinaryOp& e,
                                            SourceText source_text) {
  if (!may_cast_float_operand(e)) return std::nullopt;
  if ((target_arithmetic_facts(source).float4_arithmetic == Float4Arithmetic::Never &&
       target_arithmetic_facts(target).float4_arithmetic == Float4Arithmetic::Never))
    return std::nullopt;
  // each of a division's rows asks it in turn: the answer of the last
  // operation asked is kept in the statement's scope
  VisiblyIntegerScope* scope = VisiblyIntegerScope::current();
  if (scope == nullptr || source_text.escaped()) return find_float_operands(source, target, e, source_text);
  VisiblyIntegerScope::FloatAnswer& kept = scope->float_answer;
  const std::string_view text = source_text.plain();
  if (kept.operation == &e && kept.left == e.left.get() && kept.right == e.right.get() && kept.op == e.op.code &&
      kept.source == source && kept.target == target && kept.text == text.data() && kept.text_size == text.size()) {
    if (!kept.some) return std::nullopt;
    return FloatOperands{kept.left_width, kept.right_width};
  }
  const std::optional<FloatOperands> found = find_float_operands(source, target, e, source_text);
  kept = VisiblyIntegerScope::FloatAnswer{&e,          e.left.get(), e.right.get(), text.data(),
                                          text.size(), e.op.code,    source,        target,
                                          found.has_value(), found ? found->left : uint8_t{0},
                                          found ? found->right : uint8_t{0}};
  return found;
}

// The bytes of the float in which `dialect`'s engine divides such operands.
uint8_t quotient_width(Dialect dialect, FloatOperands f) {
  switch (target_arithmetic_facts(dialect).float4_arithmetic) {
    case Float4Arithmetic::Never: return 8;
    case Float4Arithmetic::WithAnyNumber: return (f.left == 4 || f.right == 4) && f.left != 8 && f.right != 8 ? 4 : 8;
    case Float4Arithmetic::OfTwo: return f.left == 4 && f.right == 4 ? 4 : 8;
  }
  return 8;
}

FloatCasts float_casts_of(Dialect source, Dialect target, FloatOperands f) {
  const uint8_t meant = quotient_width(source, f);
  const Float4Arithmetic read = target_arithmetic_facts(target).float4_arithmetic;
  if (meant == 4 && read == Float4Arithmetic::OfTwo) {
    // the target's two 4-byte floats: the left one is, the right one cast
    if (f.left == 4) return FloatCasts{nullptr, &QUOTIENT_REAL_TYPE};
    // the right one is, the left one cast (duckdb's 15 / CAST(2 AS REAL))
    if (f.right == 4) return FloatCasts{&QUOTIENT_REAL_TYPE, nullptr};
    return {};
  }
  // an 8-byte float's quotient where the target's would be a 4-byte one:
  // the right operand made a double makes it a double's
  if (meant == 8 && read == Float4Arithmetic::WithAnyNumber && quotient_width(target, f) == 4)
    return FloatCasts{nullptr, &QUOTIENT_DOUBLE_TYPE};
  return {};
}

}  // namespace

FloatCasts float_division_casts(Dialect source, Dialect target, const Expr::BinaryOp& e, SourceText source_text) {
  if (source == target) return {};
  const std::optional<FloatOperands> f = float_operands(source, target, e, source_text);
  return f ? float_casts_of(source, target, *f) : FloatCasts{};
}

namespace {

// The number the text shows `e` to be in every engine: a number literal, a
// string of a plain decimal number under a cast, TRUE or FALSE, under signs
// and casts to a float's type of `dialect`; the branch a CASE or COALESCE takes
// (taken_branch), a NULLIF's first argument beside NULL or beside another
// number the text shows (a literal, or a string of a plain number, which the
// comparison reads as that number). Nothing otherwise.
// (NULLIFs nested `nested` deep, to a few: deeper is not looked into)
std::optional<double> shown_number(Dialect dialect, const Expr& e, SourceText text, int nested = 0);

// The number `b`, NULLIF's second argument, is where the text shows it.
std::optional<double> nullif_comparand(Dialect dialect, const Expr& b, SourceText text, int nested) {
  if (const auto* l = std::get_if<Expr::Literal>(&b.v);
      l != nullptr && std::holds_alternative<LiteralKind::String>(l->literal.kind.v))
    return value_row_parts::literal_double(l->literal, value_row_parts::span_text(l->literal.meta.span, text), false);
  return shown_number(dialect, b, text, nested);
}

std::optional<double> shown_number(Dialect dialect, const Expr& e, SourceText text, int nested) {
  const Expr* at = &e;
  double sign = 1;
  bool cast = false;
  for (int depth = 0; depth < 16; ++depth) {
    if (const auto* u = std::get_if<Expr::UnaryOp>(&at->v)) {
      if (u->op != UnaryOperator::Minus && u->op != UnaryOperator::Plus) return std::nullopt;
      if (u->op == UnaryOperator::Minus) sign = -sign;
      at = u->expr.get();
    } else if (const auto* c = std::get_if<Expr::Cast>(&at->v)) {
      if (c->try_cast || type_word_class(dialect, *c->data_type, text).kind != WordClass::Float) return std::nullopt;
      cast = true;
      at = c->expr.get();
    } else if (const Expr* taken = branching_form(*at, text) ? taken_branch(*at, text) : nullptr) {
      at = taken;
    } else if (const auto* f = std::get_if<Expr::Function>(&at->v);
               f != nullptr && nullif_form(*at, text) && f->call->args.size() == 2) {
      if (!is_null_literal(f->call->args.begin()[1].value)) {
        if (nested >= 4) return std::nullopt;
        const std::optional<double> a = shown_number(dialect, f->call->args.begin()[0].value, text, nested + 1);
        const std::optional<double> b =
            a ? nullif_comparand(dialect, f->call->args.begin()[1].value, text, nested + 1) : std::nullopt;
        // (equal in a 4-byte float too: the engine may compare them in one)
        if (!b || *a == *b || static_cast<float>(*a) == static_cast<float>(*b)) return std::nullopt;
        return sign * *a;
      }
      at = &f->call->args.begin()[0].value;
    } else {
      break;
    }
  }
  // (a comparison the text shows, under a float's cast: 1.0 or 0.0)
  if (const std::optional<bool> holds = cast ? shown_condition(*at, text) : std::nullopt) return sign * (*holds ? 1 : 0);
  const auto* l = std::get_if<Expr::Literal>(&at->v);
  if (l == nullptr) return std::nullopt;
  // (a string is a number there only under a float's cast: sqlite's '7' / 2 is 3)
  if (std::holds_alternative<LiteralKind::String>(l->literal.kind.v) && !cast) return std::nullopt;
  const std::optional<double> v =
      value_row_parts::literal_double(l->literal, value_row_parts::span_text(l->literal.meta.span, text), true);
  if (!v) return std::nullopt;
  return sign * *v;
}

// Whether a 4-byte float holds `v` exactly.
bool exact_in_four_bytes(double v) { return static_cast<double>(static_cast<float>(v)) == v; }

// Whether `e` is a NULLIF of two numbers the text shows equal, held by a
// 4-byte float: NULL in either width (NULLIF(CAST(1e1 AS REAL), 1e1)).
bool shown_null_of_equals(Dialect dialect, const Expr& e, SourceText text) {
  const auto* f = std::get_if<Expr::Function>(&under_signs(e).v);
  if (f == nullptr || f->call->args.size() != 2 || !nullif_form(under_signs(e), text)) return false;
  const std::optional<double> a = shown_number(dialect, f->call->args.begin()[0].value, text, 1);
  const std::optional<double> b = a ? nullif_comparand(dialect, f->call->args.begin()[1].value, text, 1) : std::nullopt;
  return b && *a == *b && exact_in_four_bytes(*a);
}

// The quotient `dialect`'s engine gives of the numbers `a` and `b` of the
// source's widths `f`: a 4-byte operand rounded so where the engine has a
// 4-byte float, both where it divides in 4 bytes (of which a double's
// quotient rounded to 4 bytes is the 4-byte quotient).
double quotient_of(Dialect dialect, FloatOperands f, double a, double b) {
  const bool four = float_of_width(dialect, 4, Meta{}).has_value();
  const auto narrow = [](double v) { return static_cast<double>(static_cast<float>(v)); };
  if (four && f.left == 4) a = narrow(a);
  if (four && f.right == 4) b = narrow(b);
  return quotient_width(dialect, f) == 4 ? narrow(narrow(a) / narrow(b)) : a / b;
}

}  // namespace

bool float_division_otherwise(Dialect source, Dialect target, const Expr::BinaryOp& e, SourceText source_text) {
  if (source == target || e.op.code != opcode::Divide) return false;
  const std::optional<FloatOperands> f = float_operands(source, target, e, source_text);
  if (!f || quotient_width(source, *f) == quotient_width(target, *f)) return false;
  const FloatCasts casts = float_casts_of(source, target, *f);
  if (casts.left != nullptr || casts.right != nullptr) return false;
  // numbers the text shows whose quotient a 4-byte float holds, as it holds
  // them: each width's quotient is that number (7 / CAST(' 7 ' AS REAL))
  // (a string of a plain number beside the float, which the source reads
  // as the float's type, as find_float_operands takes it, and the target's
  // arithmetic as its number: CAST('7' AS float4) / '7')
  const TargetArithmeticFacts& s = target_arithmetic_facts(source);
  const auto number = [&](const Expr& x) -> std::optional<double> {
    const Literal* l = value_row_parts::string_literal(x);
    if (l == nullptr) return shown_number(source, x, source_text);
    const std::string_view spelt = value_row_parts::span_text(l->meta.span, source_text);
    if (!(s.strings_take_operand_type || s.arithmetic_binds_no_strings) ||
        !target_arithmetic_facts(target).arithmetic_reads_digit_strings ||
        !value_row_parts::plain_number_string(spelt))
      return std::nullopt;
    return value_row_parts::literal_double(*l, spelt, true);
  };
  // (a NULLIF the text shows NULL is a NULL quotient in both)
  if (shown_null_of_equals(source, *e.left, source_text) || shown_null_of_equals(source, *e.right, source_text))
    return false;
  // each engine's quotient of the numbers as it holds them, alike
  // (7 / CAST(0.1 AS REAL): 70 in 4 bytes, and sqlite's 7 / 0.1)
  const std::optional<double> a = number(*e.left);
  const std::optional<double> b = a ? number(*e.right) : std::nullopt;
  return !(b && *b != 0 && std::fabs(*a) < 3e38 && std::fabs(*b) < 3e38 &&
           quotient_of(source, *f, *a, *b) == quotient_of(target, *f, *a, *b));
}

const DataType* float_division_left_cast(Dialect source, Dialect target, const Expr::BinaryOp& e,
                                         SourceText source_text) {
  return float_division_casts(source, target, e, source_text).left;
}


bool float_cast_operation(const Expr::BinaryOp& e) {
  // the widths differ only where one operand is of 4 bytes: of an operation
  // but a division (most are of columns and literals) a float's cast
  return float_width_operation(e.op) && (float_cast_under_signs(*e.left) || float_cast_under_signs(*e.right));
}

const DataType* float_operation_right_cast(Dialect source, Dialect target, const Expr::BinaryOp& e,
                                           SourceText source_text) {
  if (e.op.code == opcode::Divide) return nullptr;
  return float_division_casts(source, target, e, source_text).right;
}

}  // namespace korvel
