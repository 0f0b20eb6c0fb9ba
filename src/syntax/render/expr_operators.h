// The text of each binary operator, the operator written for another
// dialect (a division's, an operator the target spells as a call), and the
// operands of arithmetic that the renderer writes as a number for another
// dialect.
#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "syntax/ast/binary_operator.h"
#include "syntax/ast/query_types.h"
#include "syntax/render/context.h"
#include "syntax/render/facts/arithmetic_facts.h"
#include "syntax/render/facts/engine.h"
#include "syntax/render/facts/meanings.h"
#include "syntax/render/literal.h"
#include "syntax/render/target_forms.h"
#include "syntax/render/value_rows.h"
#include "syntax/vocab/operator_codes.h"

namespace korvel {

std::string_view binary_operator_text(OperatorCode op, const RenderContext& ctx);

// The operator written for a binary operation, and the type its right
// operand is cast to: for another dialect, a division of visibly integer
// operands is the target's division of the source's meaning (division.h).
struct WrittenOperator {
  OperatorCode op;
  const DataType* cast_right;  // a constant type, or none
};
// The operator for a tree read in another dialect, by the operator meaning
// row written in the chain that applies (facts/meanings.h; out of line, in
// render/expr_operators.cpp beside the rows' tests: the same dialect's
// rendering, the common case, writes the operator as read).
WrittenOperator written_operator_for_target(const Expr::BinaryOp& e, const RenderContext& ctx);
// The row written in the chain that gave the operator of `e` (facts/meanings.h).
std::optional<OperatorMeaning> link_meaning_row(const Expr::BinaryOp& e, const RenderContext& ctx);
inline WrittenOperator written_operator(const Expr::BinaryOp& e, const RenderContext& ctx) {
  if (ctx.options.source) [[unlikely]] return written_operator_for_target(e, ctx);
  return WrittenOperator{e.op, nullptr};
}

// `expr` taken as a truth value (a WHERE, HAVING or WHEN condition): as
// render_expr, but refused where the target takes the truth of the text
// otherwise (value_rows.h's condition_refusal), as AND's operand is; asked
// of the pair's engines first, whose truths of most pairs are alike.
std::optional<bool> refuse_condition_for_target(const Expr& expr, const RenderContext& ctx, RenderOut& out);
bool render_expr(const Expr& expr, const RenderContext& ctx, RenderOut& out);
// `expr` taken as a truth value (a condition, NOT's, AND's or OR's
// operand), for another dialect, by the first truth meaning row that
// applies to it (facts/meanings.h: sqlite's WHERE 2 as postgres's WHERE
// (2) <> 0), recorded as the row's; nothing where none does.
std::optional<bool> render_truth_meaning_for_target(const Expr& expr, const RenderContext& ctx, RenderOut& out);
// (asked of a target whose truth test takes a boolean alone, or of a source
// whose arithmetic reads text for one that reads boolean words of text
// (TextNumberAsTruth): most take any number there, and every operand of AND
// or OR asks it)
inline bool truth_meanings_asked(const RenderContext& ctx) {
  const TargetArithmeticFacts& t = target_arithmetic_facts(ctx.options.dialect);
  return ctx.options.source &&
         (t.truth_of_booleans_only || (ctx.options.source_text_numbers && t.boolean_strings != BooleanStrings::Unknown));
}
inline std::optional<bool> render_truth_meaning(const Expr& expr, const RenderContext& ctx, RenderOut& out) {
  if (!truth_meanings_asked(ctx)) [[likely]] return std::nullopt;
  return render_truth_meaning_for_target(expr, ctx, out);
}
// Whether a truth meaning row applies to `expr` as an operand of AND or OR
// (whose chain writes such a left operand apart).
bool truth_meaning_applies_for_target(const Expr& expr, const RenderContext& ctx);
inline bool truth_meaning_applies(const Expr& expr, const RenderContext& ctx) {
  return truth_meanings_asked(ctx) && truth_meaning_applies_for_target(expr, ctx);
}
inline bool render_condition(const Expr& expr, const RenderContext& ctx, RenderOut& out) {
  if (operation_kinds_refused(ctx.options.refused_operations, OperatorCode{opcode::And})) [[unlikely]] {
    if (std::optional<bool> refused = refuse_condition_for_target(expr, ctx, out)) return *refused;
    if (std::optional<bool> written = render_truth_literal_meaning(expr, ctx, out)) return *written;
  }
  if (std::optional<bool> written = render_truth_meaning(expr, ctx, out)) return *written;
  return render_expr(expr, ctx, out);
}

// Where `e` is a boolean made text taken as a truth value (NOT's operand,
// AND's or OR's, a condition) that the target's own text keeps
// (value_rows.h, boolean_text_truth_kept): marks its cast to be written
// so; false, with a failure, where too many are marked at once.
// (a cast alone asks more: most operands are none)
bool keep_boolean_text_truth_of_cast(const Expr& e, const RenderContext& ctx, RenderOut& out);
inline bool keep_boolean_text_truth(const Expr& e, const RenderContext& ctx, RenderOut& out) {
  return !std::holds_alternative<Expr::Cast>(e.v) || keep_boolean_text_truth_of_cast(e, ctx, out);
}

// The refusal of a prefix operation `e` whose value the target computes
// otherwise (value_rows.h: sqlite's NOT 'true', postgres's +'3'; mysql's
// -CAST(x AS CHAR), text_arithmetic.h), quoting it; nothing where the target
// gives the source's value.
std::optional<bool> refuse_prefix_for_target(const Expr::UnaryOp& e, const RenderContext& ctx, RenderOut& out);

// The operator text `text` written for the operation `e`; false, with a
// failure, for an integer division the target has no spelling of
// (division.h).
bool render_written_operator_for_target(const Expr::BinaryOp& e, std::string_view text, const RenderContext& ctx,
                                        RenderOut& out);
inline bool render_written_operator(const Expr::BinaryOp& e, std::string_view text, const RenderContext& ctx,
                                    RenderOut& out) {
  if (ctx.options.source) [[unlikely]] return render_written_operator_for_target(e, text, ctx, out);
  return out.put_words(text);
}

// `a IS DISTINCT FROM b` of a tree read in another dialect, for a target
// whose engine has only the null-safe equality `<=>` (mysql, target_forms.h):
// written as its negation, `(NOT (a <=> b))`, in parentheses of its own, as
// NOT binds looser than the operators around a comparison.
inline bool written_as_negated_null_safe(const Expr::BinaryOp& e, const RenderContext& ctx) {
  return e.op.code == opcode::IsDistinctFrom && ctx.for_other_dialect() &&
         target_facts(ctx.options.dialect).null_safe_equality == NullSafeEquality::Spaceship;
}

// sqlite's `x IS TRUE`, `x IS NOT FALSE` ...: its engine tests the truth
// of x there (any number but 0 is true), where a tree of `IS [NOT] expr`
// holds a comparison with the boolean; for a target whose IS compares no
// values it is written as that target's truth test, `x IS TRUE`
// (target_forms.h). Nothing for any other operation. This form and the two
// below are defined beside the operator rows' printer parts that write
// them (render/expr_meanings.cpp).
struct TruthTest {
  TruthValue value;
  bool negated;
};
std::optional<TruthTest> written_as_truth_test(const Expr::BinaryOp& e, const RenderContext& ctx);

// mysql's `a DIV b` of operands the text does not show to be integers, for
// a target whose engine truncates a cast to an integer toward zero as DIV
// truncates its quotient (division.h): `CAST(a / b AS INTEGER)`, a call
// that stands alone. Nothing for any other operation.
const DataType* written_as_truncating_cast(const Expr::BinaryOp& e, const RenderContext& ctx);

// The call an operator is written as for the target (target_forms.h):
// None where its grammar reads the operator, or its engine has no call of
// the operator's meaning.
inline OperatorCall written_operator_call(const Expr::BinaryOp& e, const RenderContext& ctx) {
  const OperatorCall call = operator_call(ctx.features(), e.op);
  if (call == OperatorCall::None || operator_call_name(call, ctx.options.dialect).empty()) [[likely]]
    return OperatorCall::None;
  return call;
}

// Whether each operator meaning row applies to an operation (facts/meanings.h;
// defined in render/expr_operators.cpp).
struct OperatorMeaningWhen {
#define KORVEL_OPERATOR_MEANING_WHEN_(name, ...) static bool name(const Expr::BinaryOp& e, const RenderContext& ctx);
  KORVEL_OPERATOR_MEANINGS(KORVEL_OPERATOR_MEANING_WHEN_)
#undef KORVEL_OPERATOR_MEANING_WHEN_
};

// The printer's part of each operator meaning row, for an operation the
// row applies to (defined in render/expr_meanings.cpp): a row written apart
// writes the operation, a row written in the chain gives its operator.
struct MeaningWriter;  // render/nodes.h
template <OperatorPlace>
struct OperatorPrinterPart {
  using type = bool(const Expr::BinaryOp& e, const MeaningWriter& p);
};
template <>
struct OperatorPrinterPart<OperatorPlace::Link> {
  using type = WrittenOperator(const Expr::BinaryOp& e, const RenderContext& ctx);
};
struct OperatorMeaningPrinter {
#define KORVEL_OPERATOR_MEANING_PRINTER_(name, place, ...) static OperatorPrinterPart<OperatorPlace::place>::type name;
  KORVEL_OPERATOR_MEANINGS(KORVEL_OPERATOR_MEANING_PRINTER_)
#undef KORVEL_OPERATOR_MEANING_PRINTER_
};


// The operator meaning row (facts/meanings.h) an operation is written by for
// the target, as another construct (a call, a negation, a truth test, a
// cast): it stands alone, and ends a chain of operations. Nothing for an
// operation written as itself.
std::optional<OperatorMeaning> operator_meaning_row(const Expr::BinaryOp& e, const RenderContext& ctx);
inline std::optional<OperatorMeaning> written_apart_as(const Expr::BinaryOp& e, const RenderContext& ctx) {
  // for its own dialect, only a call can apply
  if (!ctx.for_other_dialect() && written_operator_call(e, ctx) == OperatorCall::None) [[likely]]
    return std::nullopt;
  return operator_meaning_row(e, ctx);
}
inline bool written_apart(const Expr::BinaryOp& e, const RenderContext& ctx) {
  return written_apart_as(e, ctx).has_value();
}

// An operator the target spells as a function (target_forms.h): POWER(a, b);
// CONCAT(a, b, c) of a chain a || b || c down its left operands, gathered
// in a loop.
bool render_operator_call(const Expr::BinaryOp& e, const RenderContext& ctx, RenderOut& out);

// Whether `op` takes its operands as truth values (AND, OR).
inline bool logical(OperatorCode op) { return op.code == opcode::And || op.code == opcode::Or; }
// Whether `op` is `=` or `<>`, which compare the text of a boolean with one
// by its truth where the source reads the text back as the boolean.
inline bool equality(OperatorCode op) { return op.code == opcode::Eq || op.code == opcode::NotEq; }

}  // namespace korvel
