// A boolean beside a number where the target takes none (boolean_numbers.h).
#include "syntax/render/boolean_numbers.h"

#include "syntax/render/boolean_text.h"
#include "syntax/render/facts/arithmetic_facts.h"
#include "syntax/render/facts/type_facts.h"
#include "syntax/render/value_class.h"
#include "syntax/render/value_row_parts.h"
#include "syntax/render/visibly_integer.h"
#include "syntax/vocab/ascii.h"

namespace korvel {

namespace {

// Whether `e` is a cast to BOOLEAN, a boolean in every engine that has the
// type (not sqlite, whose BOOLEAN is a name of its NUMERIC affinity).
bool boolean_cast(const Expr& e) {
  const auto* c = std::get_if<Expr::Cast>(&e.v);
  return c != nullptr && !c->try_cast && std::holds_alternative<DataType::Boolean>(c->data_type->v);
}

}  // namespace

bool boolean_ordered_beside_fraction(Dialect source, Dialect target, const Expr& operand, const Expr& other,
                                     bool ordered, SourceText source_text) {
  // (duckdb's binder compares a boolean beside a number as its number,
  // CAST(7 AS DOUBLE) = TRUE and CAST(1.5 AS DECIMAL(18,3)) = TRUE false,
  // and its cast to BOOLEAN is one)
  const TargetArithmeticFacts& s = target_arithmetic_facts(source);
  const bool integer_booleans = s.boolean_text == BooleanText::Number;
  if (!integer_booleans && !s.predicate_booleans_beside_integers_numbers) [[likely]] return false;
  const TargetArithmeticFacts& t = target_arithmetic_facts(target);
  if (!(t.compares_no_boolean_beside_number || (ordered && t.orders_no_boolean_beside_fraction)) ||
      (!integer_booleans && !t.compares_no_boolean_beside_number))
    return false;
  if (!shows_boolean(operand) && (integer_booleans || !boolean_cast(operand))) return false;
  const ValueClass c = value_class(source, other, source_text);
  // (not a cast to BOOLEAN, which the target's text keeps a boolean)
  if (t.compares_no_boolean_beside_number) {
    if (shows_boolean(other) || boolean_cast(other)) return false;
    return c.number();
  }
  return c.is(ValueKind::Float) || c.is(ValueKind::Decimal);
}

namespace {

// Whether a boolean `branch` may need the target's INTEGER of it beside
// another branch (boolean_branch_beside_fraction): of a source of integer
// booleans, in a target that takes none beside a fraction or beside any
// number; or of one whose binder takes a boolean beside an integer as the
// integer's number (duckdb's CASE WHEN c THEN 7 ELSE TRUE END is the
// INTEGER 1 of TRUE), in a target that takes none beside any number.
// `integers_only` where only an integer beside it is that number.
bool boolean_branch_unmixed(Dialect source, Dialect target, const Expr& branch, bool& any_number,
                            bool& integers_only) {
  // (the source's fact first: most sources' booleans are no numbers)
  const TargetArithmeticFacts& s = target_arithmetic_facts(source);
  if (s.boolean_text != BooleanText::Number && !s.predicate_booleans_beside_integers_numbers) [[likely]] return false;
  const TargetArithmeticFacts& t = target_arithmetic_facts(target);
  if (!t.orders_no_boolean_beside_fraction && !t.compares_no_boolean_beside_number) return false;
  any_number = t.compares_no_boolean_beside_number;
  integers_only = s.boolean_text != BooleanText::Number;
  if (integers_only && !(any_number && s.predicate_booleans_beside_integers_numbers)) return false;
  return shows_boolean(branch) || (integers_only && boolean_cast(branch));
}

// Whether `other`, a branch beside a boolean one, is of the numbers the
// target's INTEGER of the boolean is needed beside.
bool number_beside_boolean(Dialect source, const Expr& other, bool any_number, bool integers_only,
                           SourceText source_text) {
  if (shows_boolean(other) || (integers_only && boolean_cast(other))) return false;
  const ValueClass c = value_class(source, other, source_text);
  if (integers_only) return c.is(ValueKind::Integer);
  return c.may_be_fraction() || (any_number && c.may_be(ValueKind::Integer));
}

}  // namespace

bool boolean_branch_beside_fraction(Dialect source, Dialect target, const CaseExpr& form, const Expr& branch,
                                    SourceText source_text) {
  bool any_number = false, integers_only = false;
  if (!boolean_branch_unmixed(source, target, branch, any_number, integers_only)) [[likely]] return false;
  const auto number = [&](const Expr& other) {
    return &other != &branch && number_beside_boolean(source, other, any_number, integers_only, source_text);
  };
  for (const WhenClause& w : form.when_clauses)
    if (number(*w.result)) return true;
  return form.else_result && number(*form.else_result);
}

bool boolean_branch_beside_fraction(Dialect source, Dialect target, const FunctionCall& form, const Expr& branch,
                                    SourceText source_text) {
  bool any_number = false, integers_only = false;
  if (!boolean_branch_unmixed(source, target, branch, any_number, integers_only)) [[likely]] return false;
  const std::string_view name = bare_name_text(form.name, source_text);
  // (NULLIF compares its arguments as = does: boolean_ordered_beside_fraction;
  // its first, the call's value, only of integer booleans)
  if (ascii_iequals(name, "nullif") && form.args.size() == 2) {
    const bool first = &branch == &form.args[0].value;
    if (first && integers_only) return false;
    return boolean_ordered_beside_fraction(source, target, branch, form.args[first ? 1 : 0].value, false,
                                           source_text);
  }
  if (!ascii_iequals(name, "coalesce") && !ascii_iequals(name, "ifnull")) return false;
  for (const FunctionArg& arg : form.args)
    if (&arg.value != &branch && number_beside_boolean(source, arg.value, any_number, integers_only, source_text))
      return true;
  return false;
}

bool truth_of_number_written(Dialect source, Dialect target, const Expr& operand, SourceText source_text) {
  // (sqlite's BOOLEAN is a name of its NUMERIC affinity, mysql casts to none)
  if (target_arithmetic_facts(source).boolean_text != BooleanText::Word ||
      !value_row_parts::engines_differ(source, target))
    return false;
  const auto* integer = std::get_if<Expr::Cast>(&operand.v);
  if (integer != nullptr && std::holds_alternative<DataType::Integer>(integer->data_type->v)) return false;
  const ValueClass c = value_class(source, operand, source_text);
  return c.fraction() || (c.is(ValueKind::Integer) && c.width != 4);
}

bool boolean_beside_float4_as_double(Dialect source, Dialect target, const Expr& other, SourceText source_text) {
  if (target_arithmetic_facts(target).float4_arithmetic != Float4Arithmetic::WithAnyNumber ||
      target_arithmetic_facts(source).float4_arithmetic != Float4Arithmetic::Never ||
      target_type_facts(target).boolean_casts_to_integer_only)
    return false;
  const ValueClass c = value_class(source, other, source_text);
  return c.is(ValueKind::Float) && c.width == 4;
}

}  // namespace korvel
