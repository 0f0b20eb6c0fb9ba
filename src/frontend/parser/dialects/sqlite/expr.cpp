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

}  // namespace

Result<std::optional<BinaryOperator>> peek_negatable_operator_sqlite(Parser& p, uint64_t offset) {
  return negatable_keyword_operator(TRY(p.peek_nth(offset)));
}

Result<Expr> parse_expr_sqlite(Parser& p, uint8_t min_bp) {
  auto level = TRY(p.enter_recursion(TRY(p.current_span())));
  Primary primary = TRY(parse_operand_primary(p));
  Expr lhs = std::move(primary.expr);
  for (;;) {
    Token t = TRY(p.peek());
    if (TRY(peek_predicate_keyword(p))) {
      if (min_bp > power::COMPARE_LEFT) break;
      lhs = TRY(parse_predicate_tail(p, std::move(lhs), false));
      continue;
    }
    if (std::optional<PostfixForm> form = TRY(peek_postfix_form(p, t, min_bp))) {
      lhs = TRY(parse_postfix_form(p, std::move(lhs), false, *form));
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
