// The mysql precedence loop: the predicate forms (IS, [NOT] IN, [NOT]
// BETWEEN, [NOT] LIKE, NOT before a keyword operator) tested first at one
// level, then the infix operators of the dialect's table, all
// left-associative; no postfix forms.
#include "frontend/parser/dialects/mysql/mysql.h"
#include "frontend/parser/expr/expr.h"
#include "frontend/parser/expr/support.h"

namespace korvel {

using namespace expr_support;

namespace {

enum class Predicate : uint8_t { None, Plain, NotOperator };

Result<Predicate> peek_predicate(Parser& p, const Token& t) {
  if (t.is_keyword(KW_IS) || t.is_keyword(KW_IN) || t.is_keyword(KW_BETWEEN) || t.is_keyword(KW_LIKE)) {
    return Predicate::Plain;
  }
  if (!t.is_keyword(KW_NOT)) return Predicate::None;
  Token t1 = TRY(p.peek_nth(1));
  if (t1.is_keyword(KW_IN) || t1.is_keyword(KW_BETWEEN) || t1.is_keyword(KW_LIKE)) return Predicate::Plain;
  if (TRY(peek_keyword_operator(p, 1))) return Predicate::NotOperator;
  return Predicate::None;
}

// After NOT: a keyword operator (REGEXP, RLIKE, DIV, MOD, XOR), negated as
// a whole: the BinaryOp takes its id, then the UnaryOp.
Result<Expr> not_operator_tail(Parser& p, Expr lhs, BinaryOperator op) {
  consume(p);
  BindingPower entry = binding_power(p.features(), operator_code(op));
  Expr rhs = TRY(p.g.expr.parse(p, entry.right));
  Span span = join_spans(span_of(lhs), span_of(rhs));
  Expr inner = make_binary(p, std::move(lhs), op, std::move(rhs), span);
  return Expr{Expr::UnaryOp{UnaryOperator::Not, box_expr(p, std::move(inner)), Meta{span, p.next_node_id()}}};
}

Result<Expr> predicate_tail(Parser& p, Expr lhs) {
  if (TRY(p.peek_is_keyword(KW_IS))) return parse_is_tail(p, std::move(lhs), power::COMPARE_RIGHT);
  const bool negated = TRY(p.eat_keyword(KW_NOT));
  Token k = TRY(p.peek());
  if (k.is_keyword(KW_BETWEEN)) {
    consume(p);
    Expr low = TRY(p.g.expr.parse(p, power::COMPARE_RIGHT));
    TRY_VOID(p.expect_keyword(KW_AND));
    Expr high = TRY(p.g.expr.parse(p, power::COMPARE_RIGHT));
    Span span = join_spans(span_of(lhs), p.prev_span());
    Box<Expr> l = box_expr(p, std::move(lhs));
    Box<Expr> lo = box_expr(p, std::move(low));
    Box<Expr> hi = box_expr(p, std::move(high));
    return Expr{Expr::Between{l, lo, hi, negated, false, Meta{span, p.next_node_id()}}};
  }
  if (k.is_keyword(KW_LIKE)) {
    consume(p);
    return p.g.expr.like_tail(p, std::move(lhs), negated, LikeOperator::Like);
  }
  if (negated) {
    if (std::optional<BinaryOperator> op = TRY(peek_keyword_operator(p, 0))) {
      return not_operator_tail(p, std::move(lhs), *op);
    }
  }
  TRY_VOID(p.expect_keyword(KW_IN));
  return parse_in_tail(p, std::move(lhs), negated, false);
}

}  // namespace

Result<Expr> parse_expr_mysql(Parser& p, uint8_t min_bp) {
  auto level = TRY(p.enter_recursion(TRY(p.current_span())));
  Primary primary = TRY(p.g.expr.primary(p));
  Expr lhs = std::move(primary.expr);
  bool lhs_parenthesized = primary.parenthesized;
  for (;;) {
    Token t = TRY(p.peek());
    Predicate pred = TRY(peek_predicate(p, t));
    if (pred != Predicate::None) {
      if (p.restrict_and_or && !(t.is_keyword(KW_IS) && TRY(is_distinct_predicate(p)))) break;
      if (min_bp > power::COMPARE_LEFT) break;
      lhs = TRY(predicate_tail(p, std::move(lhs)));
      lhs_parenthesized = false;
      continue;
    }
    std::optional<BinaryOperator> op = TRY(peek_infix_operator(p));
    if (!op) break;
    std::optional<BindingPower> entry = infix_binding(p, *op, min_bp);
    if (!entry) break;
    lhs = TRY(parse_infix_tail_standard(p, std::move(lhs), lhs_parenthesized, *op, *entry));
    lhs_parenthesized = false;
  }
  return lhs;
}

}  // namespace korvel
