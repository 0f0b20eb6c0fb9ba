// The postgres precedence loop: the postgres-like loop with the keyword
// predicates of its record (IS, IN, BETWEEN, the LIKE family, OVERLAPS,
// ISNULL, NOTNULL) at their own levels, no postfix operators, and the mapped
// binary operators. AND and OR are the only keyword operators.
#include "frontend/parser/dialects/postgres/postgres.h"
#include "frontend/parser/expr/expr.h"
#include "frontend/parser/expr/support.h"

namespace korvel {

using namespace expr_support;

namespace {

Result<uint8_t> keyword_form_level(Parser&, const Token& t) {
  switch (t.keyword) {
    case KW_IS:
    case KW_ISNULL:
    case KW_NOTNULL: return power::IS_LEFT;
    default: return power::RANGE_LEFT;
  }
}

// The infix operator at the current token: AND, OR or a mapped operator token.
Result<std::optional<BinaryOperator>> peek_infix_operator_postgres(Parser& p) {
  Token t = TRY(p.peek());
  if (t.kind == TokenKind::Operator) return punctuation_operator(t.operator_kind(), p.features());
  if (t.is_keyword(KW_AND)) return std::optional<BinaryOperator>{BinaryOperator{BinaryOperator::And{}}};
  if (t.is_keyword(KW_OR)) return std::optional<BinaryOperator>{BinaryOperator{BinaryOperator::Or{}}};
  return std::optional<BinaryOperator>{};
}

}  // namespace

Result<Expr> parse_expr_postgres(Parser& p, uint8_t min_bp) {
  static constexpr PostgresLikeLoop LOOP{
      .own_step = nullptr,
      .predicate_level = &keyword_form_level,
      .range_level = power::RANGE_LEFT,
      .postfix_operators = false,
      .peek_infix = &peek_infix_operator_postgres,
      .infix_tail = &parse_infix_tail_lenient,
  };
  return parse_expr_postgres_like(p, min_bp, LOOP);
}

}  // namespace korvel
