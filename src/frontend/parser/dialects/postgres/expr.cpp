// The postgres precedence loop: one operand, then the keyword predicates of
// its record (IS, IN, BETWEEN, the LIKE family, OVERLAPS, ISNULL, NOTNULL),
// the postfix forms of its record, OPERATOR(...), the bare user-defined
// operators and the mapped binary operators. AND and OR are the only keyword
// operators.
#include "frontend/parser/dialects/postgres/postgres.h"
#include "frontend/parser/expr/expr.h"
#include "frontend/parser/expr/support.h"

namespace korvel {

using namespace expr_support;

namespace {

uint8_t keyword_form_level(const Token& t) {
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
  auto level = TRY(p.enter_recursion(TRY(p.current_span())));

  Primary primary = TRY(p.g.expr.primary(p));
  Expr lhs = std::move(primary.expr);
  bool lhs_parenthesized = primary.parenthesized;

  auto apply = [&](Result<Expr> next) -> Result<void> {
    if (!next) return Fail(std::move(next).error());
    lhs = std::move(*next);
    lhs_parenthesized = false;
    return {};
  };

  for (;;) {
    Token t = TRY(p.peek());

    if (TRY(peek_predicate_keyword(p))) {
      if (p.restrict_and_or && !(t.is_keyword(KW_IS) && TRY(is_distinct_predicate(p)))) break;
      const uint8_t level_bp = keyword_form_level(t);
      if (min_bp > level_bp) break;
      if (!lhs_parenthesized &&
          comparison_level(p.features(), lhs, power::IS_LEFT, power::RANGE_LEFT) == std::optional<uint8_t>(level_bp)) {
        return Fail(p.error_expected("the end of the comparison"));
      }
      TRY_VOID(apply(parse_predicate_tail(p, std::move(lhs), lhs_parenthesized)));
      continue;
    }

    if (std::optional<PostfixForm> form = TRY(peek_postfix_form(p, t, min_bp))) {
      if (*form == PostfixForm::AtTimeZone && p.restrict_and_or) break;
      TRY_VOID(apply(parse_postfix_form(p, std::move(lhs), lhs_parenthesized, *form)));
      continue;
    }

    NamedOperatorStep named = TRY(parse_named_operator_step(p, t, min_bp, lhs));
    if (named == NamedOperatorStep::Stop) break;
    if (named == NamedOperatorStep::Read) {
      lhs_parenthesized = false;
      continue;
    }

    std::optional<BinaryOperator> op = TRY(peek_infix_operator_postgres(p));
    if (!op) break;
    std::optional<BindingPower> bp = infix_binding(p, *op, min_bp);
    if (!bp) break;
    TRY_VOID(apply(parse_infix_tail_lenient(p, std::move(lhs), lhs_parenthesized, *op, *bp)));
  }
  return lhs;
}

}  // namespace korvel
