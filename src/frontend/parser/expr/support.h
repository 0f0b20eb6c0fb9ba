// Small helpers shared by the expression grammar's own files.
#pragma once
#include <variant>

#include "frontend/parser/expr/expr.h"
#include "syntax/meta_of.h"

namespace korvel::expr_support {

inline Box<Expr> box_expr(Parser& p, Expr e) { return box<Expr>(p.arena(), std::move(e)); }

// Consumes the token a preceding peek has seen (never a lexical error).
inline void consume(Parser& p) { static_cast<void>(p.advance()); }

inline bool is_logical(const BinaryOperator& op) {
  return std::holds_alternative<BinaryOperator::And>(op.v) || std::holds_alternative<BinaryOperator::Or>(op.v);
}

// The binding power with which the precedence loop at `min_bp` takes the
// infix operator `op`, or nothing where the loop stops before it: AND / OR
// under the restricted flag, or an operator that binds looser than `min_bp`.
inline std::optional<BindingPower> infix_binding(const Parser& p, const BinaryOperator& op, uint8_t min_bp) {
  if (is_logical(op) && p.restrict_and_or) return std::nullopt;
  BindingPower bp = binding_power(p.features(), operator_code(op));
  if (min_bp > bp.left) return std::nullopt;
  return bp;
}

// The binary operator token `t` spells (AND and OR included), if any. A
// plain value: the loops ask it of the token they hold, which keeps the
// answer in registers.
std::optional<BinaryOperator> infix_operator_of(const Parser& p, const Token& t);

// Clears `restrict_and_or` and `in_select_item` for an operand closed by its
// own delimiter; both come back on every exit.
class OperandScope {
 public:
  explicit OperandScope(Parser& p) : restrict_(p.restrict_and_or, false), select_item_(p.in_select_item, false) {}

 private:
  FlagScope<bool> restrict_;
  FlagScope<bool> select_item_;
};

// "a well-formed SQL token" / "invalid escape sequence in string literal".
ParseError invalid_escape_error(Span span);

// A literal expression: the Literal takes id n, the Expr n+1, both the span.
// Inline, so that the caller builds it straight in its own result.
inline Expr make_literal_expr(Parser& p, LiteralKind kind, Span span) {
  NodeId lit_id = p.next_node_id();
  NodeId expr_id = p.next_node_id();
  return Expr{Expr::Literal{Literal{kind, Meta{span, lit_id}}, Meta{span, expr_id}}};
}
// RowExpr n, Row n+1.
Expr make_row(Parser& p, List<Expr> fields, bool explicit_row, Span span);
Expr make_binary(Parser& p, Expr&& lhs, BinaryOperator op, Expr&& rhs, Span span);
Expr make_quantified_comparison(Parser& p, Expr lhs, BinaryOperator op, ComparisonQuantifier q, Query query,
                                Span span);
// Consumes the operator token the loop looked at; NotEq takes its spelling
// from the token's first byte.
Result<Token> consume_operator_token(Parser& p, BinaryOperator& op);
// pattern [ESCAPE escape] at `operand_bp`, as a Like node.
Result<Expr> like_node(Parser& p, Expr lhs, bool negated, LikeOperator op, uint8_t operand_bp);
// After IN: `( query )`, `( (query) )` or `( list )`; the lenient list may be
// empty and may end with a comma.
Result<Expr> parse_in_tail(Parser& p, Expr lhs, bool negated, bool empty_and_trailing);
// IS [NOT] DISTINCT FROM, IS [NOT] TRUE | FALSE | UNKNOWN, IS [NOT] NULL at
// the IS token; the DISTINCT FROM operand is read at `operand_bp`.
Result<Expr> parse_is_tail(Parser& p, Expr lhs, uint8_t operand_bp);
// IS [NOT] ... at the current IS: DISTINCT FROM, TRUE / FALSE / UNKNOWN,
// JSON, DOCUMENT, NORMALIZED, NULL; without NULL the lenient form reads
// `IS [NOT] expr`, the `null_required` form fails with "`NULL`".
Result<Expr> parse_is_tail(Parser& p, Expr lhs, bool null_required);
// IS DISTINCT or IS NOT DISTINCT at the current IS.
Result<bool> is_distinct_predicate(Parser& p);

}  // namespace korvel::expr_support
