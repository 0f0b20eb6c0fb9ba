// The texts and operands of the operator forms the expression printer
// (expr.cpp) writes: the words of unary, LIKE, IN and quantified forms, a
// named operator's text, a postfix operator's power, and the two operands
// of a binary operation with what the target needs written around them.
#pragma once
#include <optional>
#include <string_view>

#include "syntax/render/context.h"
#include "syntax/render/expr_operators.h"
#include "syntax/render/expr_parens.h"

namespace korvel::operator_forms {

std::string_view unary_text(UnaryOperator op);
// A postfix operator's power as its operand's parent: the symbolic level's,
// or the infix operator's of the same text where that binds tighter.
BindingPower postfix_power(const DialectFeatures& f, std::string_view text);
std::string_view in_text(bool negated);
std::string_view quantifier_text(ComparisonQuantifier q);
std::string_view like_text(LikeOperator op, bool negated);
// ` op ` or ` OPERATOR(schema.op) `.
bool render_named_operator_text(const NamedOperatorExpr& e, const RenderContext& ctx, RenderOut& out);

// The operator a binary operation's link is written with, its binding power
// and its text, taken once per operation.
struct LinkOperator {
  WrittenOperator w;
  BindingPower power;
  std::string_view text;
};
LinkOperator link_operator(const Expr::BinaryOp& e, const RenderContext& ctx);
// The same, of the operator `w` written for the operation (written_operator's).
inline LinkOperator link_operator(WrittenOperator w, const RenderContext& ctx) {
  const BindingPower power = operator_power(ctx.features(), w.op);
  const std::string_view text = binary_operator_text(w.op, ctx);
  return LinkOperator{w, power, text};
}
// The operator meaning row written in the chain that wrote the link of `e`
// with `lo` otherwise than the tree says (another operator, or its right
// operand cast), where the output keeps a record (substitutions.h): the
// link is recorded as the row's, with its operands (the read-back leaves
// the left one to the chain).
inline std::optional<OperatorMeaning> recorded_link_row(const Expr::BinaryOp& e, const LinkOperator& lo,
                                                        const RenderContext& ctx, const RenderOut& out) {
  if (out.substitutions == nullptr || !ctx.options.source) [[likely]] return std::nullopt;
  if (lo.w.op.code == e.op.code && lo.w.cast_right == nullptr) return std::nullopt;
  return link_meaning_row(e, ctx);
}
bool concatenates(const WrittenOperator& w);
// Whether an operand meaning row (facts/meanings.h) writes the left operand
// of `e`, written with the operator `w` for another dialect: a chain printed
// in a loop ends at such a link, whose left operand render_left_operand
// writes whole.
bool left_operand_by_row(const Expr::BinaryOp& e, const WrittenOperator& w, const RenderContext& ctx);
// The left operand of a binary operation written with the operator `lo`.
bool render_left_operand(const Expr::BinaryOp& e, const LinkOperator& lo, const RenderContext& ctx, RenderOut& out);
// The right operand of `e`; `left_end`: where the text written for its left
// operand ends (a string the right operand starts with is parenthesized
// where the left one ends with a name that would type it). `recorded`: the
// operand is recorded as the meaning row's being written (substitutions.h),
// by its own text (within the cast the written division gives it).
// `ends_run`: the operation's text ends its run (render_expr_ending_run).
bool render_right_operand(const Expr::BinaryOp& e, const LinkOperator& lo, size_t left_end, const RenderContext& ctx,
                          RenderOut& out, bool recorded = false, bool ends_run = false);
// Whether the text written for an operand begins (`at_end`: ends) with a
// parenthesis that its source, at the operand's span, does not.
// Whether the left operand (else the right) of the bit operation `e` is
// written as the target's BIGINT of it by the rows of bit operators (a float
// the text shows, a cast to an integer past 64 bits of a value the tree
// shows within them).
bool bits_operand_as_bigint_written(const Expr::BinaryOp& e, bool left, const RenderContext& ctx);

bool parenthesis_added(std::string_view written, Span span, bool at_end, const RenderContext& ctx);

}  // namespace korvel::operator_forms
