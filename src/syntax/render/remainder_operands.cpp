// The operands of sqlite's remainder the target takes as their integers
// toward zero (value_rows.h, remainder_operand_truncated).
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>

#include "syntax/render/facts/arithmetic_facts.h"
#include "syntax/render/value_class.h"
#include "syntax/render/value_row_parts.h"
#include "syntax/render/value_rows.h"
#include "syntax/render/visibly_integer.h"
#include "syntax/vocab/operator_codes.h"

namespace korvel {
using namespace value_row_parts;

bool remainder_operand_truncated(Dialect source, Dialect target, const Expr::BinaryOp& e, bool right,
                                 SourceText source_text) {
  if (e.op.code != opcode::Modulo || !target_arithmetic_facts(source).remainder_of_integers ||
      target_arithmetic_facts(target).remainder_of_integers || !engines_differ(source, target))
    return false;
  const Expr& operand = right ? *e.right : *e.left;
  const Expr& other = right ? *e.left : *e.right;
  // (beside a NULL the remainder is NULL in every engine, written as it
  // stands; beside text the target takes no remainder)
  // (nor where an operand is a cast whose value the target reads
  // otherwise: of a fraction to an integer, which the target rounds, the
  // README's difference; of bytes, which it casts to no number)
  const auto read_otherwise = [&](const Expr& x) {
    const auto* c = std::get_if<Expr::Cast>(&under_signs(x).v);
    if (c == nullptr) return false;
    const ValueClass of = value_class(source, *c->expr, source_text);
    return of.is(ValueKind::Bytes) ||
           (of.fraction() && value_class(source, under_signs(x), source_text).is(ValueKind::Integer));
  };
  // (but a string of an integer beside it, which the target is written as
  // that integer: CAST(123.4 AS REAL) % '7' is 4.0 there)
  const auto integer_string = [&](const Expr& x) -> std::optional<double> {
    const Literal* l = string_literal(x);
    const std::optional<StringNumber> n =
        l != nullptr ? string_number(source, *l, span_text(l->meta.span, source_text)) : std::nullopt;
    if (!n || n->fraction) return std::nullopt;
    const double v = std::strtod(std::string(n->digits).c_str(), nullptr);
    return n->negative ? -v : v;
  };
  const std::optional<double> other_string = integer_string(other);
  // (and a cast of a string its NUMERIC affinity reads as a float:
  // CAST('123.4' AS SIGNED) is 123.4 there)
  const auto string_float = [&](const Expr& x) -> std::optional<double> {
    const auto* c = std::get_if<Expr::Cast>(&under_signs(x).v);
    const Literal* l = c != nullptr ? string_literal(*c->expr) : nullptr;
    const std::optional<ValueClass> of = l != nullptr ? numeric_of_string(source, *c, source_text) : std::nullopt;
    const std::optional<StringNumber> n =
        of && of->is(ValueKind::Float) ? string_number(source, *l, span_text(l->meta.span, source_text)) : std::nullopt;
    if (!n) return std::nullopt;
    return std::strtod(string_number_text(*n).c_str(), nullptr);
  };
  if (string_literal(operand) != nullptr ||
      (!value_class(source, operand, source_text).fraction() && !string_float(operand)) ||
      shown_null(other, source_text) || (string_literal(other) != nullptr && !other_string) ||
      (!other_string && !value_class(source, other, source_text).number()) || read_otherwise(operand) ||
      read_otherwise(other))
    return false;
  // each operand's number where the text shows it: a divisor of 1 or more
  // away from 0 (by less the remainder is NULL, written as it stands), a
  // dividend within 10^15, whose integer the source's takes and postgres's
  // NUMERIC of a double holds (past 2^63 sqlite's is its largest)
  const auto shown = [&](const Expr& x) -> std::optional<double> {
    const auto* l = std::get_if<Expr::Literal>(&under_casts_and_signs(x).v);
    if (l == nullptr || std::holds_alternative<LiteralKind::String>(l->literal.kind.v)) return std::nullopt;
    return literal_double(l->literal, span_text(l->literal.meta.span, source_text), false);
  };
  const std::optional<double> divisor =
      !right && other_string ? other_string : string_float(*e.right) ? string_float(*e.right) : shown(*e.right);
  const std::optional<double> dividend =
      right && other_string ? other_string : string_float(*e.left) ? string_float(*e.left) : shown(*e.left);
  if ((divisor && std::fabs(*divisor) < 1) || (dividend && std::fabs(*dividend) >= 1e15)) return false;
  return !right || divisor.has_value();
}

}  // namespace korvel
