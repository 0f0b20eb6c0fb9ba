// Divisions of visibly integer operands for another dialect (division.h).
#include "syntax/render/text_numbers.h"
#include "syntax/render/division.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "syntax/ast/call.h"
#include "syntax/ast/expr_payloads.h"
#include "syntax/match.h"
#include "syntax/render/blob_numbers.h"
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
#include "syntax/render/value_rows.h"
#include "syntax/stack_guard.h"
#include "syntax/vocab/ascii.h"
#include "syntax/ast/binary_operator.h"

namespace korvel {

std::optional<DivisionForm> division_form(Dialect target, Quotient meant) {
  const TargetArithmeticFacts& facts = target_arithmetic_facts(target);
  const BinaryOperator slash{BinaryOperator::Divide{}};
  if (meant == Quotient::Truncated) {
    switch (facts.truncated_division) {
      case TruncatedDivision::Slash: return DivisionForm{slash, nullptr};
      case TruncatedDivision::SlashSlash:
        return DivisionForm{BinaryOperator{BinaryOperator::IntegerDivide{IntegerDivideSpelling::SlashSlash}}, nullptr};
      case TruncatedDivision::Div:
        return DivisionForm{BinaryOperator{BinaryOperator::IntegerDivide{IntegerDivideSpelling::Div}}, nullptr};
      case TruncatedDivision::None: return std::nullopt;
    }
  }
  if (meant == Quotient::Fractional) {
    switch (facts.fractional_division) {
      case FractionalDivision::Slash: return DivisionForm{slash, nullptr};
      case FractionalDivision::SlashCastReal: return DivisionForm{slash, &QUOTIENT_REAL_TYPE};
      case FractionalDivision::SlashCastDouble: return DivisionForm{slash, &QUOTIENT_DOUBLE_TYPE};
      case FractionalDivision::None: return std::nullopt;
    }
  }
  return std::nullopt;
}

namespace {

// Whether `dialect`'s engine rounds a cast to DECIMAL(p, s) to s digits,
// and `target`'s keeps the number as it is.
bool decimal_cast_rounds(Dialect dialect) { return target_arithmetic_facts(dialect).decimal_casts_round; }
bool decimal_cast_keeps(Dialect dialect) { return target_arithmetic_facts(dialect).decimal_casts_keep_value; }

// A cast to DECIMAL or NUMERIC.
const DataType::Decimal* decimal_cast(const Expr& e) {
  const auto* c = std::get_if<Expr::Cast>(&e.v);
  return c != nullptr && !c->try_cast ? std::get_if<DataType::Decimal>(&c->data_type->v) : nullptr;
}

}  // namespace

std::optional<int32_t> decimal_cast_rounding(Dialect source, Dialect target, const Expr::Cast& e,
                                             SourceText source_text) {
  if (e.try_cast || !decimal_cast_rounds(source) || !decimal_cast_keeps(target)) return std::nullopt;
  const auto* d = std::get_if<DataType::Decimal>(&e.data_type->v);
  if (d == nullptr) return std::nullopt;
  int32_t scale = d->scale.value_or(0);
  if (!d->precision) {
    const std::optional<DecimalDefault> meant = target_type_facts(source).default_decimal;
    if (!meant || meant->unbounded) return std::nullopt;
    scale = meant->scale;
  }
  // (nor a boolean's, 1 or 0 in every engine: sqlite's ROUND would make
  // it the float 1.0)
  if (visibly_integer(source, *e.expr, source_text) || shows_boolean(*e.expr)) return std::nullopt;
  return scale;
}

namespace {

// A value whose class is a fraction's type (value_class.h): a decimal or
// float literal, an AVG, an operation holding one (2 * AVG(80)).
bool shown_fractional(Dialect dialect, const Expr& e, SourceText source) {
  return value_class(dialect, e, source).fraction();
}

// A NULLIF of an integer and a fraction.
bool integer_nullif_of_fraction(Dialect dialect, const Expr& e, SourceText source) {
  const auto* f = std::get_if<Expr::Function>(&under_signs(e).v);
  if (f == nullptr) return false;
  const FunctionCall& call = *f->call;
  if (call.args.size() != 2 || call.wildcard || call.over.has_value() ||
      !ascii_iequals(bare_name_text(call.name, source), "nullif"))
    return false;
  const FunctionArg& first = call.args.begin()[0];
  const FunctionArg& second = call.args.begin()[1];
  return !first.name && !second.name && visibly_integer(dialect, first.value, source) &&
         shown_fractional(dialect, second.value, source);
}

}  // namespace

bool nullif_division_fractional(Dialect source, Dialect target, const Expr::BinaryOp& e, SourceText source_text) {
  return e.op.code == opcode::Divide && nullif_common_type(source) && !nullif_common_type(target) &&
         integer_quotient(source, e.op) == Quotient::Truncated &&
         (integer_nullif_of_fraction(source, *e.left, source_text) ||
          integer_nullif_of_fraction(source, *e.right, source_text));
}

bool nullif_division_unspelt(Dialect source, Dialect target, const Expr::BinaryOp& e, SourceText source_text) {
  if (e.op.code != opcode::Divide || nullif_common_type(source) || !nullif_common_type(target) ||
      integer_quotient(source, e.op) != Quotient::Truncated || integer_quotient(target, e.op) != Quotient::Truncated)
    return false;
  // (a dividend of 0, or NULL, is its quotient in every division)
  const auto* dividend = std::get_if<Expr::Function>(&under_signs(*e.left).v);
  if (dividend != nullptr && dividend->call->args.size() == 2 &&
      ascii_iequals(bare_name_text(dividend->call->name, source_text), "nullif") &&
      shown_zero(source, target, dividend->call->args.begin()[0].value, source_text))
    return false;
  // (but where the NULLIF is written as the target's BIGINT of it, which
  // is the source's integer: integer_operand_cast)
  return (integer_nullif_of_fraction(source, *e.left, source_text) && visibly_integer(source, *e.right, source_text) &&
          !integer_operand_cast(source, target, e, *e.left, source_text)) ||
         (integer_nullif_of_fraction(source, *e.right, source_text) && visibly_integer(source, *e.left, source_text) &&
          !integer_operand_cast(source, target, e, *e.right, source_text));
}

bool branch_division_fractional(Dialect source, Dialect target, const Expr::BinaryOp& e, SourceText source_text) {
  if (e.op.code != opcode::Divide || target_arithmetic_facts(source).branches_keep_their_class ||
      !target_arithmetic_facts(target).branches_keep_their_class || integer_quotient(source, e.op) != Quotient::Truncated)
    return false;
  const ValueClass left = value_class(source, *e.left, source_text);
  const ValueClass right = value_class(source, *e.right, source_text);
  if (!left.number() || !right.number() || (!left.fraction() && !right.fraction())) return false;
  // the target may take the integer branch of each as an integer
  return value_class(target, *e.left, source_text).may_be(ValueKind::Integer) &&
         value_class(target, *e.right, source_text).may_be(ValueKind::Integer);
}

namespace {

// Whether `operand` is a CASE whose branch taken the text shows is an
// integer in `source`, which gives it as it is, and whose other branches
// `target` takes with it in an exact type (a numeric, a DECIMAL: no float,
// where an integer past 53 bits would round): the target's BIGINT of the
// CASE is the source's integer.
bool integer_case_taken(Dialect source, Dialect target, const Expr& operand, SourceText source_text) {
  // (one of a fraction's branch: of integers alone the division is the
  // target's of integers)
  // (a target of a truncated division, the quotient's spelling)
  if (!std::holds_alternative<Expr::Case>(operand.v) || !target_arithmetic_facts(source).branches_keep_their_class ||
      !division_form(target, Quotient::Truncated))
    return false;
  // (of bytes taken too, whose class is theirs beside a fraction's branch)
  if (const ValueClass c = value_class(source, operand, source_text); !c.may_be_fraction() && !c.is(ValueKind::Bytes))
    return false;
  // (the branch taken is written as the target's integer of it)
  const Expr* taken = taken_branch(operand, source_text);
  if (taken == nullptr || !visibly_integer(source, *taken, source_text)) return false;
  // (beside a float, an integer the text shows within 2^53, which the
  // float holds exactly: CASE WHEN 1 > 0 THEN CAST(0.1 AS INT) ELSE 1e1 END)
  const bool exact_in_float = [&] {
    const auto* l = std::get_if<Expr::Literal>(&under_casts_and_signs(*taken).v);
    // (a truth value's 1 or 0: CAST(FALSE AS DECIMAL), sqlite's integer 0)
    if (l != nullptr && std::holds_alternative<LiteralKind::Boolean>(l->literal.kind.v)) return true;
    // (of a string, the integer the cast reads of its leading number:
    // CASE WHEN 1 > 0 THEN CAST('100' AS INTEGER) ELSE 1e1 END)
    if (l != nullptr && std::holds_alternative<LiteralKind::String>(l->literal.kind.v)) {
      const std::string_view quoted = literal_span_text(l->literal, source_text);
      return quoted.size() >= 2 && quoted.front() == '\'' &&
             std::fabs(leading_double(quoted.substr(1, quoted.size() - 2))) < 9007199254740992.0;
    }
    if (l == nullptr || (!std::holds_alternative<LiteralKind::Integer>(l->literal.kind.v) &&
                         !std::holds_alternative<LiteralKind::Decimal>(l->literal.kind.v) &&
                         !std::holds_alternative<LiteralKind::Float>(l->literal.kind.v)))
      return false;
    const std::optional<double> v = value_row_parts::whole_strtod(literal_span_text(l->literal, source_text));
    return v && std::fabs(*v) < 9007199254740992.0;
  }();
  return !any_branch(operand, [&](const Expr& branch) {
    if (&branch == taken) return false;
    const ValueClass c = value_class(target, branch, source_text);
    return (c.may_be(ValueKind::Float) && !exact_in_float) || c.is(ValueKind::Unknown);
  });
}

}  // namespace

bool branch_division_unspelt(Dialect source, Dialect target, const Expr::BinaryOp& e, SourceText source_text) {
  if (e.op.code != opcode::Divide || !target_arithmetic_facts(source).branches_keep_their_class ||
      target_arithmetic_facts(target).branches_keep_their_class || integer_quotient(source, e.op) != Quotient::Truncated ||
      integer_quotient(target, e.op) == Quotient::Unknown)
    return false;
  const ValueClass left = value_class(source, *e.left, source_text);
  const ValueClass right = value_class(source, *e.right, source_text);
  // (a boolean branch is sqlite's integer 1 or 0, beside a fraction too)
  const bool booleans = target_arithmetic_facts(source).boolean_text == BooleanText::Number;
  const auto integer = [&](const ValueClass& c) {
    return c.may_be(ValueKind::Integer) || (booleans && c.is(ValueKind::Several) && c.may_be(ValueKind::Boolean));
  };
  if (!integer(left) || !integer(right)) return false;
  // a form whose branch taken the text shows to be a fraction: a fraction's
  // division in both (CASE WHEN 1 > 0 THEN CAST(' 7 ' AS REAL) ELSE 2 END / 2);
  // a COALESCE visibly an integer, of a cast of a literal, or a CASE whose
  // branch taken is one, the integer division's (integer_operand_cast)
  const auto unspelt = [&](const Expr& operand, const ValueClass& c) {
    // (of a quotient past 2^53, the target's fractional division's)
    if (integer_branch_past_double(source, target, operand, source_text))
      return &operand != e.left.get() || !branch_quotient_past_double(source, target, e, source_text);
    if (!c.is(ValueKind::Several) || !c.may_be_fraction()) return false;
    const Expr* taken = taken_branch(operand, source_text);
    // (a NULL taken, of any cast, is NULL divided in every engine)
    if (taken != nullptr && is_null_literal(under_casts_and_signs(*taken))) return false;
    if (taken == nullptr) return true;
    return !value_class(source, *taken, source_text).fraction() &&
           !(std::holds_alternative<Expr::Function>(operand.v) && visibly_integer(source, operand, source_text)) &&
           !integer_case_taken(source, target, operand, source_text);
  };
  return unspelt(*e.left, left) || unspelt(*e.right, right);
}

bool division_fractional_for_target(Dialect source, Dialect target, const Expr::BinaryOp& e, SourceText source_text) {
  return decimal_division_fractional(source, target, e) || nullif_division_fractional(source, target, e, source_text) ||
         branch_division_fractional(source, target, e, source_text) ||
         branch_quotient_past_double(source, target, e, source_text);
}

bool decimal_cast_kept_for_bigint(Dialect source, Dialect target, const Expr::Cast& e, SourceText source_text) {
  return !e.try_cast && decimal_cast_keeps(source) && decimal_cast_rounds(target) &&
         (numeric_type(source, *e.data_type, source_text) || json_null_of_numeric_affinity(source, e));
}

namespace {

// Whether `target`'s DECIMAL written for `type` holds 19 integer digits
// (postgres's unbounded NUMERIC, a DECIMAL(38, 10); not duckdb's DECIMAL(18, 3)).
bool decimal_holds_bigint(Dialect target, const DataType& type) {
  const auto* d = std::get_if<DataType::Decimal>(&type.v);
  if (d != nullptr && d->precision) return *d->precision - d->scale.value_or(0) >= 19;
  const std::optional<DecimalDefault>& read = target_type_facts(target).default_decimal;
  return read && (read->unbounded || read->precision - read->scale >= 19);
}

}  // namespace

bool least_bigint_operand(const Expr::Cast& e, SourceText source_text) {
  const auto* minus = std::get_if<Expr::UnaryOp>(&e.expr->v);
  if (minus == nullptr || minus->op != UnaryOperator::Minus) return false;
  const auto* l = std::get_if<Expr::Literal>(&minus->expr->v);
  return l != nullptr && !std::holds_alternative<LiteralKind::String>(l->literal.kind.v) &&
         literal_span_text(l->literal, source_text) == "9223372036854775808";
}

bool null_text_cast(Dialect source, const Expr& e, SourceText source_text) {
  const auto* cast = std::get_if<Expr::Cast>(&e.v);
  return cast != nullptr && !cast->try_cast && value_row_parts::null_literal(*cast->expr) &&
         type_word_class(source, *cast->data_type, source_text).kind == WordClass::Text;
}

bool integers_beside_null_texts(Dialect source, Dialect target, const FunctionCall& call, SourceText source_text) {
  if (!target_arithmetic_facts(source).branches_keep_their_class ||
      target_arithmetic_facts(target).branches_keep_their_class || !plain_coalesce(call, source_text))
    return false;
  const Expr* taken = taken_coalesce_argument(call, source_text);
  if (taken == nullptr) return false;
  bool text = false;
  for (const FunctionArg& arg : call.args) {
    if (value_row_parts::null_literal(arg.value)) continue;
    if (null_text_cast(source, arg.value, source_text)) {
      text = true;
      continue;
    }
    if (value_row_parts::string_literal(arg.value) != nullptr ||
        !value_class(source, arg.value, source_text).is(ValueKind::Integer))
      return false;
  }
  return text;
}

bool least_bigint_kept_decimal(Dialect source, Dialect target, const Expr::Cast& e, SourceText source_text) {
  return least_bigint_operand(e, source_text) && decimal_cast_kept_for_bigint(source, target, e, source_text) &&
         decimal_holds_bigint(target, *e.data_type);
}

namespace {

// The scale of `e`'s exact number in `dialect`'s engine, where the text
// shows it: an integer literal, TRUE or FALSE, a cast to an integer type 0;
// a decimal literal its digits after the point; a cast to DECIMAL(p, s) s
// (the engine's default scale without a precision); SUM, MIN and MAX of
// one such argument its scale; a CASE, COALESCE or IFNULL of such branches
// but NULLs the widest of their scales (mysql's COALESCE(NULL,
// 9223372036854775807, 2.5) is the DECIMAL 9223372036854775807.0). Nothing
// for a float, a string, a column.
std::optional<int32_t> exact_scale(Dialect dialect, const Expr& e, SourceText source_text, int nesting = 0) {
  const Expr* at = &under_signs(e);
  if ((std::holds_alternative<Expr::Case>(at->v) || std::holds_alternative<Expr::Function>(at->v)) && nesting < 8 &&
      branching_form(*at, source_text) && !nullif_form(*at, source_text)) {
    std::optional<int32_t> widest;
    bool exact = true;
    value_row_parts::every_branch(*at, [&](const Expr& b) {
      if (value_row_parts::null_literal(under_signs(b))) return true;
      const std::optional<int32_t> scale = exact_scale(dialect, b, source_text, nesting + 1);
      exact = exact && scale.has_value();
      if (scale) widest = std::max(widest.value_or(0), *scale);
      return exact;
    });
    return exact ? widest : std::nullopt;
  }
  // (a NULLIF is of its first argument's type, where the engine's is: mysql's)
  for (int depth = 0; depth < 8 && !target_arithmetic_facts(dialect).nullif_common_type && nullif_form(*at, source_text);
       ++depth)
    at = &under_signs(std::get<Expr::Function>(at->v).call->args.begin()[0].value);
  if (const auto* f = std::get_if<Expr::Function>(&at->v)) {
    const FunctionCall& call = *f->call;
    const std::string_view name = bare_name_text(call.name, source_text);
    if (call.args.size() != 1 || call.wildcard || call.over || call.filter || call.args.begin()[0].name ||
        !(ascii_iequals(name, "sum") || ascii_iequals(name, "min") || ascii_iequals(name, "max")))
      return std::nullopt;
    at = &under_signs(call.args.begin()[0].value);
  }
  if (const auto* l = std::get_if<Expr::Literal>(&at->v)) {
    if (std::holds_alternative<LiteralKind::Integer>(l->literal.kind.v) ||
        std::holds_alternative<LiteralKind::Boolean>(l->literal.kind.v))
      return 0;
    // (a literal of digits and a point: an exponent makes mysql's a double)
    if (!std::holds_alternative<LiteralKind::Decimal>(l->literal.kind.v) &&
        !std::holds_alternative<LiteralKind::Float>(l->literal.kind.v))
      return std::nullopt;
    const std::string_view text = literal_span_text(l->literal, source_text);
    const size_t point = text.find('.');
    if (text.empty() || text.find_first_not_of("0123456789.") != std::string_view::npos) return std::nullopt;
    return point == std::string_view::npos ? 0 : static_cast<int32_t>(text.size() - point - 1);
  }
  const auto* c = std::get_if<Expr::Cast>(&at->v);
  if (c == nullptr || c->try_cast) return std::nullopt;
  if (const auto* d = std::get_if<DataType::Decimal>(&c->data_type->v)) {
    if (d->precision) return d->scale.value_or(0);
    const std::optional<DecimalDefault>& meant = target_type_facts(dialect).default_decimal;
    if (!meant || meant->unbounded) return std::nullopt;
    return meant->scale;
  }
  if (type_word_class(dialect, *c->data_type, source_text).kind == WordClass::Integer) return 0;
  return std::nullopt;
}

}  // namespace

std::optional<int32_t> exact_quotient_item_digits(Dialect source, Dialect target, const Expr::BinaryOp& item,
                                                  SourceText source_text) {
  const uint8_t digits = target_arithmetic_facts(source).exact_quotient_digits;
  if (digits == 0 || source == target ||
      !(target_arithmetic_facts(target).rounds_float_to_digits || target_arithmetic_facts(target).rounds_numeric_to_digits))
    return std::nullopt;
  if (item.op.code != opcode::Divide) return std::nullopt;
  const std::optional<int32_t> left = exact_scale(source, *item.left, source_text);
  if (!left || !exact_scale(source, *item.right, source_text)) return std::nullopt;
  // (a DECIMAL's scale is at most 30 digits)
  return std::min(*left + digits, 30);
}

std::optional<int32_t> decimal_text_scale(Dialect source, Dialect target, const Expr& operand) {
  const DataType::Decimal* d = decimal_cast(operand);
  // NULL's text is NULL in both
  if (d == nullptr || !decimal_cast_rounds(source) || !decimal_cast_keeps(target) ||
      is_null_literal(*std::get_if<Expr::Cast>(&operand.v)->expr))
    return std::nullopt;
  int32_t scale = d->scale.value_or(0);
  if (!d->precision) {
    const std::optional<DecimalDefault> meant = target_type_facts(source).default_decimal;
    if (!meant || meant->unbounded) return std::nullopt;
    scale = meant->scale;
  }
  if (scale < 0) return std::nullopt;
  if (scale == 0) {
    // the target's text of a whole number is its own ('7'); of a fraction,
    // its rounding to none is a float whose text has a point ('123.0' of
    // sqlite's ROUND(123.4, 0)), where the source's is '123'
    // (TRUE and FALSE too: sqlite's ROUND of one is 1.0 or 0.0)
    const auto* l = std::get_if<Expr::Literal>(&under_signs(*std::get_if<Expr::Cast>(&operand.v)->expr).v);
    if (l == nullptr || (!std::holds_alternative<LiteralKind::Decimal>(l->literal.kind.v) &&
                         !std::holds_alternative<LiteralKind::Float>(l->literal.kind.v) &&
                         !std::holds_alternative<LiteralKind::String>(l->literal.kind.v) &&
                         !std::holds_alternative<LiteralKind::Boolean>(l->literal.kind.v)))
      return std::nullopt;
  }
  return scale;
}

bool decimal_text_by_printf(const Expr::Cast& e, int32_t scale, SourceText source_text) {
  const auto* l = std::get_if<Expr::Literal>(&under_signs(*e.expr).v);
  // (a truth value is the integer 1 or 0 in both, but under no sign)
  if (l != nullptr && std::holds_alternative<LiteralKind::Boolean>(l->literal.kind.v))
    return &under_signs(*e.expr) == e.expr.get() && scale <= 14;
  // 7.5 is a Float of the tree; an exponent is no digit below
  const bool string = l != nullptr && std::holds_alternative<LiteralKind::String>(l->literal.kind.v);
  if (l == nullptr || (!std::holds_alternative<LiteralKind::Integer>(l->literal.kind.v) &&
                       !std::holds_alternative<LiteralKind::Decimal>(l->literal.kind.v) &&
                       !std::holds_alternative<LiteralKind::Float>(l->literal.kind.v) && !string))
    return false;
  std::string_view text = literal_span_text(l->literal, source_text);
  if (string) {
    // a string of a number the casts of both engines read alike: '123.4'
    // (its sign under the quotes, not in front of them)
    if (text.size() < 3 || text.front() != '\'' || text.back() != '\'' || &under_signs(*e.expr) != e.expr.get())
      return false;
    text = text.substr(1, text.size() - 2);
    if (!text.empty() && text.front() == '-') text.remove_prefix(1);
  }
  const size_t point = text.find('.');
  std::string_view whole = text.substr(0, point);
  const std::string_view fraction = point == std::string_view::npos ? std::string_view{} : text.substr(point + 1);
  if ((!whole.empty() && !small_integer_text(whole)) || (!fraction.empty() && !small_integer_text(fraction)) ||
      (whole.empty() && fraction.empty()))
    return false;
  while (!whole.empty() && whole.front() == '0') whole.remove_prefix(1);
  const auto* d = std::get_if<DataType::Decimal>(&e.data_type->v);
  const int32_t precision = d != nullptr && d->precision ? *d->precision : scale + 15;
  const auto digits = static_cast<int32_t>(whole.size());
  // digits past a scale of 0 are the ROUND's the operand is written with
  // (DecimalCastRounded), whose tie is a half, exact in a double: the printf
  // writes the whole number it gives; past another scale a double's tie
  // (2.675) is no decimal's
  return (static_cast<int32_t>(fraction.size()) <= scale || scale == 0) && digits <= precision - scale &&
         digits + scale <= 15;
}

namespace {

// The scale of the DECIMAL the source's engine makes of the branches of
// `operand` (decimal_branches_text_scale), where the target gives each
// branch as it is; nothing for another form, or a branch of no scale shown.
std::optional<int32_t> branches_decimal_scale(Dialect source, Dialect target, const Expr& operand,
                                              SourceText source_text) {
  // (postgres's unbounded numeric keeps each value's scale: its text of the
  // branch taken is the branch's own)
  const std::optional<DecimalDefault>& decimal = target_type_facts(source).default_decimal;
  if (!decimal_cast_rounds(source) || !decimal_cast_keeps(target) || !decimal || decimal->unbounded ||
      target_arithmetic_facts(source).branches_keep_their_class ||
      !target_arithmetic_facts(target).branches_keep_their_class || !branching_form(operand, source_text) ||
      nullif_form(operand, source_text) || !value_class(source, operand, source_text).is(ValueKind::Decimal))
    return std::nullopt;
  // (the largest scale of the branches: an integer's is 0, a string literal
  // takes the others' type, NULL none)
  int32_t scale = 0;
  if (any_branch(operand, [&](const Expr& branch) {
        ValueClass c = value_class(source, branch, source_text);
        // (a cast's scale where the class has none: the engine's default DECIMAL's)
        if (c.is(ValueKind::Decimal) && c.scale < 0)
          if (const std::optional<int32_t> cast = decimal_text_scale(source, target, branch)) c.scale = int16_t(*cast);
        // (a NULL's cast is of its type's scale too, which the common type
        // takes: duckdb's COALESCE(NULL, CAST(NULL AS DECIMAL), 0) is '0.000')
        if (const DataType::Decimal* d = c.is(ValueKind::Decimal) && c.scale < 0 ? decimal_cast(branch) : nullptr;
            d != nullptr && shown_null(branch, source_text))
          c.scale = int16_t(d->precision ? d->scale.value_or(0) : decimal->scale);
        if (c.is(ValueKind::Decimal) && c.scale >= 0) scale = std::max<int32_t>(scale, c.scale);
        return !(c.is(ValueKind::Decimal) && c.scale >= 0) && !c.is(ValueKind::Integer) && !c.is(ValueKind::Null) &&
               !(c.is(ValueKind::Text) && std::holds_alternative<Expr::Literal>(branch.v));
      }))
    return std::nullopt;
  return scale;
}

}  // namespace

namespace {

// The scale of the branch taken of `operand` where the source's engine makes
// the branches its unbounded DECIMAL (postgres's CASE of a NUMERIC(5, 2) and
// an integer), which keeps each value's scale: the text of the branch taken
// is that cast's own, where the target gives each branch as it is; nothing
// for another form, or a branch taken of no DECIMAL cast.
std::optional<int32_t> taken_decimal_scale(Dialect source, Dialect target, const Expr& operand,
                                           SourceText source_text) {
  const std::optional<DecimalDefault>& decimal = target_type_facts(source).default_decimal;
  if (!decimal || !decimal->unbounded || !decimal_cast_rounds(source) || !decimal_cast_keeps(target) ||
      target_arithmetic_facts(source).branches_keep_their_class ||
      !target_arithmetic_facts(target).branches_keep_their_class || !branching_form(operand, source_text) ||
      nullif_form(operand, source_text) || !value_class(source, operand, source_text).is(ValueKind::Decimal))
    return std::nullopt;
  const Expr* taken = taken_branch(operand, source_text);
  if (taken == nullptr || decimal_cast(*taken) == nullptr) return std::nullopt;
  return decimal_text_scale(source, target, *taken);
}

}  // namespace

std::optional<std::string> plain_digits_of_exponent(std::string_view text) { return exponent_digits(text, false); }

std::optional<int32_t> decimal_branches_text_scale(Dialect source, Dialect target, const Expr& operand,
                                                   SourceText source_text) {
  std::optional<int32_t> common = branches_decimal_scale(source, target, operand, source_text);
  if (!common) common = taken_decimal_scale(source, target, operand, source_text);
  const Expr* taken = common ? taken_branch(operand, source_text) : nullptr;
  if (taken == nullptr) return std::nullopt;
  const int32_t scale = *common;
  // (digits of a number literal, or of a string of one, its sign inside the
  // quotes, that a double holds at the common scale: sqlite's ROUND and
  // printf of such round its decimal digits, 2.675 to '2.68')
  // A literal of an exponent is a double in the source, whose cast to the
  // DECIMAL rounds the double: its digits written out, of no more after the
  // point than the cast keeps (2.5e0 of DECIMAL(18, 3); of 1.005e0 the
  // double's tie is no decimal's).
  std::string plain;
  const auto digits_fit = [&](const Literal& l, int32_t own) {
    std::string_view text = literal_span_text(l, source_text);
    const bool string = std::holds_alternative<LiteralKind::String>(l.kind.v);
    if (!string && text.find_first_of("eE") != std::string_view::npos) {
      const std::optional<std::string> written = plain_digits_of_exponent(text);
      if (!written) return false;
      plain = *written;
      text = plain;
      if (const size_t p = text.find('.'); p != std::string_view::npos && int32_t(text.size() - p - 1) > own)
        return false;
    }
    if (string) {  // (blanks around it and a sign, which every cast and ROUND reads past: ' +7 ')
      const std::optional<std::string_view> body = value_row_parts::unsigned_string_body(text);
      if (!body) return false;
      text = *body;
    } else if (!std::holds_alternative<LiteralKind::Integer>(l.kind.v) &&
               !std::holds_alternative<LiteralKind::Decimal>(l.kind.v) &&
               !std::holds_alternative<LiteralKind::Float>(l.kind.v)) {
      return false;
    }
    const size_t point = text.find('.');
    const std::string_view whole = text.substr(0, point);
    const std::string_view fraction = point == std::string_view::npos ? std::string_view{} : text.substr(point + 1);
    return (whole.empty() || small_integer_text(whole)) && (fraction.empty() || small_integer_text(fraction)) &&
           !(whole.empty() && fraction.empty()) &&
           static_cast<int32_t>(whole.size() + std::max<size_t>(fraction.size(), size_t(scale))) <= 15;
  };
  if (const auto* l = std::get_if<Expr::Literal>(&under_signs(*taken).v))
    return !std::holds_alternative<LiteralKind::String>(l->literal.kind.v) && digits_fit(l->literal, scale)
               ? std::optional<int32_t>(scale)
               : std::nullopt;
  // a cast of such a literal (a string under no sign), whose ROUND to its
  // own scale the cast is written with; NULL's printf is '0.00'; of a
  // comparison of literals, its 1 or 0
  const auto* cast = std::get_if<Expr::Cast>(&taken->v);
  if (cast != nullptr && decimal_cast(*taken) != nullptr && shows_boolean(*cast->expr) &&
      never_null_literal(*cast->expr) && scale <= 14)
    return scale;
  const auto* l = cast != nullptr && decimal_cast(*taken) != nullptr
                      ? std::get_if<Expr::Literal>(&under_signs(*cast->expr).v)
                      : nullptr;
  if (l == nullptr || !digits_fit(l->literal, decimal_text_scale(source, target, *taken).value_or(0)) ||
      (std::holds_alternative<LiteralKind::String>(l->literal.kind.v) && &under_signs(*cast->expr) != cast->expr.get()))
    return std::nullopt;
  return scale;
}

bool decimal_branches_text_refused(Dialect source, Dialect target, const Expr& operand, SourceText source_text) {
  const std::optional<int32_t> scale = branches_decimal_scale(source, target, operand, source_text);
  if (!scale || *scale == 0 || decimal_branches_text_scale(source, target, operand, source_text)) return false;
  // (a NULL taken, under casts, is NULL in both; so is a form of NULLs alone)
  const Expr* taken = taken_branch(operand, source_text);
  if (taken == nullptr && value_row_parts::every_branch(operand, [&](const Expr& b) { return shown_null(b, source_text); }))
    return false;
  for (int depth = 0; taken != nullptr && depth < 16; ++depth) {
    const auto* c = std::get_if<Expr::Cast>(&taken->v);
    if (c == nullptr) return !is_null_literal(*taken);
    taken = c->expr.get();
  }
  return true;
}

bool decimal_division_fractional(Dialect source, Dialect target, const Expr::BinaryOp& e) {
  return e.op.code == opcode::Divide && decimal_cast_rounds(source) &&
         decimal_cast_keeps(target) && (decimal_cast(*e.left) != nullptr || decimal_cast(*e.right) != nullptr);
}

bool literal_zero(const Expr& e, SourceText source) {
  // a sign of zero is zero: 5 / -0 and 5 / -(0) divide by it
  const auto* l = std::get_if<Expr::Literal>(&under_signs(e).v);
  if (l == nullptr) return false;
  const LiteralKind& k = l->literal.kind;
  if (!std::holds_alternative<LiteralKind::Integer>(k.v) && !std::holds_alternative<LiteralKind::Float>(k.v) &&
      !std::holds_alternative<LiteralKind::Decimal>(k.v))
    return false;
  const Span s = l->literal.meta.span;
  if (is_unknown(s) || s.end > source.size() || s.start >= s.end) return false;
  bool zero = false;
  for (const char c : source.substr(s.start, s.end - s.start)) {
    if (c == 'e' || c == 'E') break;  // the exponent of a zero says nothing
    if (c == '0') zero = true;
    else if (c != '.') return false;
  }
  return zero;
}

namespace {

// Whether a cast to an integer that truncates (sqlite's) makes 0 of the
// literal `e` (written as that integer for a target whose cast rounds,
// truncated_integer_text): a fraction below 1 under a sign (CAST(0.7 AS
// BIGINT)), a string whose leading digits are none or zeros (CAST('.5' AS
// INT), CAST('abc' AS INT)).
bool truncated_to_zero(const Expr& e, SourceText source_text) {
  bool negative = false;
  const Literal* l = value_row_parts::literal_under_minus(e, negative);
  if (l == nullptr) return false;
  const std::string_view text = literal_span_text(*l, source_text);
  if (std::holds_alternative<LiteralKind::Decimal>(l->kind.v) || std::holds_alternative<LiteralKind::Float>(l->kind.v)) {
    const std::optional<double> v = value_row_parts::whole_strtod(text);
    return v && std::fabs(*v) < 1;
  }
  if (!std::holds_alternative<LiteralKind::String>(l->kind.v) || negative || text.size() < 2) return false;
  std::string_view body = text.substr(1, text.size() - 2);
  while (!body.empty() && body.front() == ' ') body.remove_prefix(1);
  if (!body.empty() && (body.front() == '-' || body.front() == '+')) body.remove_prefix(1);
  for (char c : body) {
    if (c == '0') continue;
    return c < '1' || c > '9';
  }
  return true;
}

// Whether a cast of `source`'s, of class `cast_class`, that rounds the
// number literal `e` to an integer or to a DECIMAL's scale makes 0 of it: a
// number whose magnitude is below half the scale's last digit (duckdb's and
// mysql's CAST(0.1 AS INTEGER), CAST(1.5e-7 AS DECIMAL(5, 2)); sqlite's
// DECIMAL keeps the number). Below a half, the integer is 0 whether the
// cast rounds either way or truncates.
bool rounded_to_zero(Dialect source, const ValueClass& cast_class, const Expr& cast, const Expr& e,
                     SourceText source_text) {
  int32_t scale = 0;
  if (cast_class.is(ValueKind::Decimal)) {
    // (the scale written, else the engine's default DECIMAL's)
    const DataType::Decimal* d = decimal_cast(cast);
    const std::optional<DecimalDefault>& meant = target_type_facts(source).default_decimal;
    if (d == nullptr || !decimal_cast_rounds(source)) return false;
    if (d->precision) scale = d->scale.value_or(0);
    else if (meant && !meant->unbounded) scale = meant->scale;
    else return false;
    if (scale < 0 || scale > 30) return false;
  } else if (!cast_class.is(ValueKind::Integer)) {
    return false;
  }
  bool negative = false;
  const Literal* l = value_row_parts::literal_under_minus(e, negative);
  if (l == nullptr ||
      (!std::holds_alternative<LiteralKind::Decimal>(l->kind.v) && !std::holds_alternative<LiteralKind::Float>(l->kind.v)))
    return false;
  // (any length of digits, as text_double reads a short text; a margin
  // below the half keeps a double's rounding of the text off it)
  const std::optional<double> v = value_row_parts::whole_strtod(literal_span_text(*l, source_text));
  return v && std::fabs(*v) * std::pow(10.0, scale) < 0.4999999;
}

}  // namespace

bool shown_zero(Dialect source, Dialect target, const Expr& e, SourceText source_text) {
  if (literal_zero(e, source_text)) return true;
  const Expr& under = under_signs(e);
  // (text the source's arithmetic reads as 0: 'abc', CAST('0x10' AS TEXT))
  if (const std::optional<TextNumber> n = shown_text_number(source, under, source_text, TextNumberPlace::Operand))
    return n->value == 0 && (!n->integer || n->whole == 0);
  if (const auto* c = std::get_if<Expr::Cast>(&under.v)) {
    // (bytes whose text a cast to the NUMERIC affinity reads as 0, as the
    // arithmetic reads it: sqlite's CAST(X'41' AS NUMERIC), blob_numbers.h)
    if (!c->try_cast && types_by_affinity(source) &&
        type_word_class(source, *c->data_type, source_text).kind == WordClass::Numeric)
      if (const std::optional<std::string> bytes = shown_blob_characters(source, *c->expr, source_text)) {
        const std::optional<TextNumber> n = text_number_of_characters(source, *bytes, TextNumberPlace::Operand);
        return n && n->value == 0;
      }
    const ValueClass cast_class = value_class(source, under, source_text);
    if (c->try_cast || !cast_class.number()) return false;
    // (a zero or FALSE, whose number is 0 in every engine: literal_truth's
    // false literal, FALSE or an integer 0, beside the zeros of any form)
    if (literal_zero(*c->expr, source_text) || value_row_parts::literal_truth(*c->expr, false, source_text))
      return true;
    if (cast_class.is(ValueKind::Integer) && target_arithmetic_facts(source).integer_cast_truncates &&
        truncated_to_zero(*c->expr, source_text))
      return true;
    if (rounded_to_zero(source, cast_class, under, *c->expr, source_text)) return true;
    // (bytes whose text the cast reads as 0: CAST(X'41' AS INT))
    if (blob_cast_number(source, target, *c, source_text) == std::optional<std::string>("0")) return true;
    // (a string whose number sqlite's and mysql's casts read from its
    // leading characters: '0x10', 'abc'; the 0 written of it, mysql's
    // CAST('.5' AS SIGNED), whose integer cast truncates the leading number)
    const auto* l = std::get_if<Expr::Literal>(&c->expr->v);
    return l != nullptr && std::holds_alternative<LiteralKind::String>(l->literal.kind.v) &&
           ((target_arithmetic_facts(source).integer_text_cast == IntegerTextCast::LeadingDigits &&
             numeric_cast_of_string_is_zero(literal_span_text(l->literal, source_text))) ||
            cast_string_number(source, target, *c, source_text) == std::optional<std::string>("0"));
  }
  const auto* f = std::get_if<Expr::Function>(&under.v);
  if (f == nullptr) return false;
  const FunctionCall& call = *f->call;
  const std::string_view name = bare_name_text(call.name, source_text);
  if (call.args.size() != 1 || call.wildcard || call.over.has_value() || call.within_group.has_value() ||
      call.args.begin()[0].name || call.args.begin()[0].variadic ||
      !(ascii_iequals(name, "sum") || ascii_iequals(name, "min") || ascii_iequals(name, "max") ||
        ascii_iequals(name, "avg") || ascii_iequals(name, "total")))
    return false;
  // (an argument past the stack's reach is no zero the text shows)
  const StackGuard guard;
  return guard.ok() && shown_zero(source, target, call.args.begin()[0].value, source_text);
}

const DataType* truncating_cast_type(Dialect source, Dialect target) {
  static const DataType INTEGER_TYPE{DataType::Integer{IntegerSpelling::Integer, std::nullopt, Meta{}}};
  return target_arithmetic_facts(source).integer_division_of_any_number && target_arithmetic_facts(target).integer_cast_truncates
             ? &INTEGER_TYPE
             : nullptr;
}

bool integer_operand_cast(Dialect source, Dialect target, const Expr::BinaryOp& e, const Expr& operand,
                          SourceText source_text) {
  // (most operations are no division of a call)
  const auto* cast = std::get_if<Expr::Cast>(&operand.v);
  if (e.op.code != opcode::Divide ||
      (cast == nullptr && !std::holds_alternative<Expr::Function>(under_signs(operand).v) &&
       !std::holds_alternative<Expr::Case>(operand.v)) ||
      source == target || integer_quotient(source, e.op) != Quotient::Truncated ||
      (target_arithmetic_facts(target).truncated_division != TruncatedDivision::Slash &&
       target_arithmetic_facts(target).truncated_division != TruncatedDivision::SlashSlash))
    return false;
  const Expr& other = &operand == e.left.get() ? *e.right : *e.left;
  // (the other operand an integer, or a CASE this casts to one)
  const bool other_integer =
      visibly_integer(source, other, source_text) || integer_case_taken(source, target, other, source_text);
  if (cast != nullptr) return least_bigint_kept_decimal(source, target, *cast, source_text) && other_integer;
  if (std::holds_alternative<Expr::Case>(operand.v))
    return integer_case_taken(source, target, operand, source_text) && !visibly_integer(target, operand, source_text) &&
           other_integer;
  // the target's reading of the text written: the integer casts of a
  // source of one integer type are the target's BIGINT (IntegerAsBigint),
  // whose SUM postgres makes a numeric, though a SUM of the tree's INTEGER
  // would be a BIGINT there
  const auto* call = std::get_if<Expr::Function>(&under_signs(operand).v);
  const bool sum_of_bigint = target_type_facts(source).one_integer_type &&
                             target_arithmetic_facts(target).integer_sum == IntegerSum::BelowBigint &&
                             ascii_iequals(bare_name_text(call->call->name, source_text), "sum");
  return visibly_integer(source, operand, source_text) &&
         (sum_of_bigint || !visibly_integer(target, operand, source_text)) && other_integer &&
         !branch_quotient_past_double(source, target, e, source_text);
}

std::optional<DivisionForm> division_for_target(Dialect source, Dialect target, const Expr::BinaryOp& e,
                                                SourceText source_text, bool of_any_operands) {
  const Quotient meant = integer_quotient(source, e.op);
  if (meant == Quotient::Unknown || source == target) return std::nullopt;
  // a quotient of floats in the source's width
  const FloatCasts floats = float_division_casts(source, target, e, source_text);
  if (floats.right != nullptr) return DivisionForm{BinaryOperator{BinaryOperator::Divide{}}, floats.right};
  // the left operand cast (an operand row, expr_operator_forms.cpp), the
  // operator and the right one as they stand
  if (floats.left != nullptr) return std::nullopt;
  if (division_fractional_for_target(source, target, e, source_text)) return division_form(target, Quotient::Fractional);
  std::optional<DivisionForm> form = division_form(target, meant);
  if (!form) return std::nullopt;
  // the target's reading of the source's operator, where it is the same
  // spelling, already means the same
  if (form->op.code == e.op.code && !form->cast_right) {
    if (form->op.code != opcode::IntegerDivide || form->op.spelling == e.op.spelling) return std::nullopt;
  }
  // duckdb's `/` is fractional whatever its operands' types (a DECIMAL's
  // quotient is a DOUBLE there too): the target's fractional division
  // keeps it for columns as for literals
  if (meant == Quotient::Fractional && of_any_operands && fractional_whatever_the_types(source)) {
    // (mysql's quotient of a fraction is the target's own where the target
    // reads an operand as one: 7 / CAST(3 AS DOUBLE) as it stands)
    if (!target_arithmetic_facts(source).slash_always_fractional &&
        (value_class(target, *e.left, source_text).fraction() || value_class(target, *e.right, source_text).fraction()))
      return std::nullopt;
    return form;
  }
  // (a CASE whose integer taken the target's BIGINT of it writes,
  // integer_operand_cast, is one; so is a boolean of a source whose booleans
  // are its integers 1 and 0, sqlite's TRUE / 2 0, which the target's
  // integer of it is: LeftBooleanAsInteger)
  // (and so is a form of a source that keeps its branch's class whose
  // branch taken is a cast of text the division reads as an integer, which
  // is written as that integer: CASE WHEN 1 > 0 THEN CAST('7' AS TEXT) ELSE
  // 'abc' END / 2 is 3 in sqlite; text_arithmetic.h)
  const bool integer_booleans = target_arithmetic_facts(source).boolean_text == BooleanText::Number;
  const auto integer = [&](const Expr& operand) {
    if (visibly_integer(source, operand, source_text) || integer_case_taken(source, target, operand, source_text) ||
        (integer_booleans && shows_boolean(operand)))
      return true;
    if (!target_arithmetic_facts(source).branches_keep_their_class) return false;
    if (const auto* f = std::get_if<Expr::Function>(&operand.v);
        f != nullptr && integers_beside_null_texts(source, target, *f->call, source_text))
      return true;
    const Expr* taken = taken_branch(operand, source_text);
    return taken != nullptr && cast_text_read_as_integer(source, *taken, source_text);
  };
  if (!integer(*e.left) || !integer(*e.right)) return std::nullopt;
  return form;
}


bool integer_division_unspelt(Dialect source, Dialect target, const Expr::BinaryOp& e, SourceText source_text) {
  if (source == target || e.op.code != opcode::IntegerDivide) return false;
  const Quotient meant = integer_quotient(source, e.op);
  if (meant != Quotient::Truncated) return false;
  const std::optional<DivisionForm> form = division_form(target, meant);
  if (!form) return false;
  // the target reads the same spelling with the same meaning
  if (form->op.code == opcode::IntegerDivide && !form->cast_right && form->op.spelling == e.op.spelling) return false;
  return !visibly_integer(source, *e.left, source_text) || !visibly_integer(source, *e.right, source_text);
}

bool quotient_unspelt(Dialect source, Dialect target, const Expr::BinaryOp& e, SourceText source_text) {
  if (source == target || !divides(e.op)) return false;
  const FloatCasts floats = float_division_casts(source, target, e, source_text);
  if (floats.right != nullptr || floats.left != nullptr) return false;
  const Quotient meant = division_fractional_for_target(source, target, e, source_text)
                             ? Quotient::Fractional
                             : integer_quotient(source, e.op);
  if (meant == Quotient::Unknown || division_form(target, meant)) return false;
  const Quotient read = integer_quotient(target, e.op);
  return read != Quotient::Unknown && read != meant && visibly_integer(source, *e.left, source_text) &&
         visibly_integer(source, *e.right, source_text);
}

bool infinite_quotient_raised(Dialect source, Dialect target, const Expr::BinaryOp& e, SourceText source_text) {
  const TargetArithmeticFacts& s = target_arithmetic_facts(source);
  return e.op.code == opcode::Divide && s.slash_always_fractional && s.zero_division == ZeroDivision::NotNull &&
         !s.zero_division_raises && target_arithmetic_facts(target).zero_division_raises &&
         shown_zero(source, target, *e.right, source_text) && !shown_null(*e.left, source_text);
}

}  // namespace korvel
