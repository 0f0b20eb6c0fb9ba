// The sqlite precedence loop. After an operand it knows, in this order: the
// comparison forms (IS ..., ISNULL, NOTNULL, NOT NULL, [NOT] BETWEEN,
// [NOT] LIKE, NOT GLOB / REGEXP / MATCH, [NOT] IN), COLLATE, and the binary
// operators of its table (with the keyword operators AND, OR, GLOB, MATCH
// and REGEXP), all grouping to the left. Any other token ends the
// expression.
#include "frontend/parser/dialects/sqlite/sqlite.h"
#include "frontend/parser/expr/expr.h"
#include "frontend/parser/expr/support.h"

namespace korvel {

using namespace expr_support;

namespace {

// GLOB, MATCH and REGEXP, the keyword operators NOT may negate.
std::optional<BinaryOperator> negatable_keyword_operator(const Token& t) {
  if (t.is_keyword(KW_GLOB)) return BinaryOperator{BinaryOperator::Glob{}};
  if (t.is_keyword(KW_MATCH)) return BinaryOperator{BinaryOperator::Match{}};
  if (t.is_keyword(KW_REGEXP)) return BinaryOperator{BinaryOperator::Regexp{RegexpSpelling::Regexp}};
  return std::nullopt;
}

// The operator tokens sqlite reads as binary operators.
std::optional<BinaryOperator> operator_token(OperatorKind kind, const DialectFeatures& f) {
  switch (kind) {
    case OperatorKind::Plus:
    case OperatorKind::Minus:
    case OperatorKind::Star:
    case OperatorKind::Slash:
    case OperatorKind::Percent:
    case OperatorKind::Eq:
    case OperatorKind::EqEq:
    case OperatorKind::NotEq:
    case OperatorKind::Lt:
    case OperatorKind::LtEq:
    case OperatorKind::Gt:
    case OperatorKind::GtEq:
    case OperatorKind::Concat:
    case OperatorKind::MinusGt:
    case OperatorKind::MinusGtGt:
    case OperatorKind::Pipe:
    case OperatorKind::Amp:
    case OperatorKind::ShiftLeft:
    case OperatorKind::ShiftRight: return punctuation_operator(kind, f);
    default: return std::nullopt;
  }
}

Result<std::optional<BinaryOperator>> peek_infix_operator_sqlite(Parser& p, const Token& t) {
  if (t.kind == TokenKind::Operator) return operator_token(t.operator_kind(), p.features());
  if (t.kind != TokenKind::Keyword) return std::optional<BinaryOperator>{};
  if (t.keyword == KW_AND) return std::optional<BinaryOperator>{BinaryOperator{BinaryOperator::And{}}};
  if (t.keyword == KW_OR) return std::optional<BinaryOperator>{BinaryOperator{BinaryOperator::Or{}}};
  return negatable_keyword_operator(t);
}

// Whether the current token opens a comparison form.
Result<bool> peek_comparison(Parser& p, const Token& t) {
  if (t.kind != TokenKind::Keyword) return false;
  switch (t.keyword) {
    case KW_IS:
    case KW_IN:
    case KW_BETWEEN:
    case KW_ISNULL:
    case KW_NOTNULL:
    case KW_LIKE: return true;
    case KW_NOT: {
      Token next = TRY(p.peek_nth(1));
      if (next.is_keyword(KW_IN) || next.is_keyword(KW_BETWEEN) || next.is_keyword(KW_LIKE) ||
          next.is_keyword(KW_NULL)) {
        return true;
      }
      return negatable_keyword_operator(next).has_value();
    }
    default: return false;
  }
}

uint8_t right_power(Parser& p, const BinaryOperator& op) { return binding_power(p.features(), operator_code(op)).right; }

Expr make_is_null(Parser& p, Expr lhs, bool negated, IsNullSpelling spelling) {
  Span span = join_spans(span_of(lhs), p.prev_span());
  Box<Expr> l = box_expr(p, std::move(lhs));
  return Expr{Expr::IsNull{l, negated, spelling, Meta{span, p.next_node_id()}}};
}

// IS [NOT] DISTINCT FROM x | IS [NOT] NULL | IS [NOT] x.
Result<Expr> is_form(Parser& p, Expr lhs) {
  consume(p);  // IS
  const bool negated = TRY(p.eat_keyword(KW_NOT));
  if (TRY(p.eat_keyword(KW_DISTINCT))) {
    TRY_VOID(p.expect_keyword(KW_FROM));
    Expr rhs = TRY(p.g.expr.parse(p, power::COMPARE_RIGHT));
    BinaryOperator op = negated ? BinaryOperator{BinaryOperator::IsNotDistinctFrom{IsNotDistinctFromSpelling::Keyword}}
                                : BinaryOperator{BinaryOperator::IsDistinctFrom{IsDistinctFromSpelling::Keyword}};
    Span span = join_spans(span_of(lhs), span_of(rhs));
    return make_binary(p, std::move(lhs), op, std::move(rhs), span);
  }
  if (TRY(p.eat_keyword(KW_NULL))) return make_is_null(p, std::move(lhs), negated, IsNullSpelling::Is);
  BinaryOperator op = negated ? BinaryOperator{BinaryOperator::IsDistinctFrom{IsDistinctFromSpelling::Is}}
                              : BinaryOperator{BinaryOperator::IsNotDistinctFrom{IsNotDistinctFromSpelling::Is}};
  Expr rhs = TRY(p.g.expr.parse(p, right_power(p, BinaryOperator{BinaryOperator::Eq{EqSpelling::Single}})));
  Span span = join_spans(span_of(lhs), span_of(rhs));
  return make_binary(p, std::move(lhs), op, std::move(rhs), span);
}

// The comparison forms after an operand; the opening token is current.
Result<Expr> comparison_form(Parser& p, Expr lhs) {
  Token t = TRY(p.peek());
  if (t.is_keyword(KW_IS)) return is_form(p, std::move(lhs));
  if (t.is_keyword(KW_ISNULL) || t.is_keyword(KW_NOTNULL)) {
    consume(p);
    return make_is_null(p, std::move(lhs), t.is_keyword(KW_NOTNULL), IsNullSpelling::Postfix);
  }
  const bool negated = TRY(p.eat_keyword(KW_NOT));
  if (negated && TRY(p.eat_keyword(KW_NULL))) {
    return make_is_null(p, std::move(lhs), true, IsNullSpelling::PostfixNotNull);
  }
  Token k = TRY(p.peek());
  if (k.is_keyword(KW_BETWEEN)) {
    consume(p);
    Expr low = TRY(p.g.expr.parse(p, power::COMPARE_RIGHT));
    TRY_VOID(p.expect_keyword(KW_AND));
    Expr high = TRY(p.g.expr.parse(p, power::COMPARE_RIGHT));
    Span span = join_spans(span_of(lhs), span_of(high));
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
    if (std::optional<BinaryOperator> op = negatable_keyword_operator(k)) {
      consume(p);
      Expr rhs = TRY(p.g.expr.parse(p, right_power(p, *op)));
      Span span = join_spans(span_of(lhs), span_of(rhs));
      Expr inner = make_binary(p, std::move(lhs), *op, std::move(rhs), span);
      return Expr{Expr::UnaryOp{UnaryOperator::Not, box_expr(p, std::move(inner)), Meta{span, p.next_node_id()}}};
    }
  }
  TRY_VOID(p.expect_keyword(KW_IN));
  // `IN ()` is an empty list; a list item is never followed by a bare `)`.
  if (TRY(p.peek_is_punct(PunctuationKind::LParen)) && TRY(p.peek_nth_is_punct(1, PunctuationKind::RParen))) {
    consume(p);
    consume(p);
    Span span = join_spans(span_of(lhs), p.prev_span());
    return Expr{Expr::InList{box_expr(p, std::move(lhs)), List<Expr>{}, negated, Meta{span, p.next_node_id()}}};
  }
  return parse_in_tail(p, std::move(lhs), negated, false);
}

// COLLATE followed by a name.
Result<bool> peek_collate(Parser& p, const Token& t) {
  if (!t.is_keyword(KW_COLLATE)) return false;
  Token next = TRY(p.peek_nth(1));
  return is_identifier_token_with(p.features().reserved_identifiers, next.kind, next.keyword);
}

}  // namespace

Result<Expr> parse_expr_sqlite(Parser& p, uint8_t min_bp) {
  auto level = TRY(p.enter_recursion(TRY(p.current_span())));
  Primary primary = TRY(p.g.expr.primary(p));
  Expr lhs = std::move(primary.expr);
  for (;;) {
    Token t = TRY(p.peek());
    if (TRY(peek_comparison(p, t))) {
      if (min_bp > power::COMPARE_LEFT) break;
      lhs = TRY(comparison_form(p, std::move(lhs)));
      continue;
    }
    if (min_bp <= power::COLLATE_LEFT && TRY(peek_collate(p, t))) {
      lhs = TRY(p.g.expr.postfix_access(p, std::move(lhs), PostfixForm::Collate));
      continue;
    }
    std::optional<BinaryOperator> op = TRY(peek_infix_operator_sqlite(p, t));
    if (!op) break;
    BindingPower bp = binding_power(p.features(), operator_code(*op));
    if (min_bp > bp.left) break;
    Token optok = TRY(consume_operator_token(p, *op));
    Expr rhs = TRY(p.g.expr.parse(p, bp.right));
    Span span = join_spans(join_spans(span_of(lhs), optok.span), span_of(rhs));
    lhs = make_binary(p, std::move(lhs), *op, std::move(rhs), span);
  }
  return lhs;
}

}  // namespace korvel
