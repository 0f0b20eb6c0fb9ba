// The mysql precedence loop: the keyword predicates of its record (IS,
// [NOT] IN, [NOT] BETWEEN, [NOT] LIKE, NOT before a keyword operator) tested
// first at one level, then the infix operators of the dialect's table, all
// left-associative; no postfix forms.
#include "frontend/parser/dialects/mysql/mysql.h"
#include "frontend/parser/expr/expr.h"
#include "frontend/parser/expr/support.h"

namespace korvel {

using namespace expr_support;

Result<Expr> parse_expr_mysql(Parser& p, uint8_t min_bp) {
  auto level = TRY(p.enter_recursion(TRY(p.current_span())));
  Primary primary = TRY(parse_operand_primary(p));
  Expr lhs = std::move(primary.expr);
  bool lhs_parenthesized = primary.parenthesized;
  for (;;) {
    Token t = TRY(p.peek());
    if (TRY(peek_predicate_keyword(p))) {
      if (p.restrict_and_or && !(t.is_keyword(KW_IS) && TRY(is_distinct_predicate(p)))) break;
      if (min_bp > power::COMPARE_LEFT) break;
      lhs = TRY(parse_predicate_tail(p, std::move(lhs), lhs_parenthesized));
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
