// The precedence loop the postgres-like dialects share; each gives its own
// steps in a `PostgresLikeLoop` record.
#include "frontend/parser/expr/expr.h"
#include "frontend/parser/expr/support.h"

namespace korvel {

using namespace expr_support;

// Reads one operand, then folds each following form into `lhs` until a step declines the next
// token or binds more loosely than `min_bp`. The steps run in a fixed order: the dialect's own
// step, keyword predicates, postfix forms, named operators, then the infix operators of `loop`.
// `lhs_parenthesized` describes the current `lhs` only, so each form that is read must clear it.
Result<Expr> parse_expr_postgres_like(Parser& p, uint8_t min_bp, const PostgresLikeLoop& loop) {
  auto level = TRY(p.enter_recursion(TRY(p.current_span())));

  Primary primary = TRY(parse_operand_primary(p));
  Expr lhs = std::move(primary.expr);
  bool lhs_parenthesized = primary.parenthesized;

  // The argument is evaluated first, so the parse still sees the old `lhs_parenthesized`. On
  // failure `lhs` is already moved from, and TRY_VOID at the call leaves the function with the
  // error.
  auto apply = [&](Result<Expr> next) -> Result<void> {
    if (!next) return Fail(std::move(next).error());
    lhs = std::move(*next);
    lhs_parenthesized = false;
    return {};
  };
  // A step that read replaced `lhs` itself.
  auto read = [&](LoopStep step) {
    if (step == LoopStep::Read) lhs_parenthesized = false;
    return step;
  };

  for (;;) {
    Token t = TRY(p.peek());

    if (loop.own_step != nullptr) {
      LoopStep own = read(TRY(loop.own_step(p, t, min_bp, lhs)));
      if (own == LoopStep::Stop) break;
      if (own == LoopStep::Read) continue;
    }

    if (TRY(peek_predicate_keyword(p))) {
      if (p.restrict_and_or && !(t.is_keyword(KW_IS) && TRY(is_distinct_predicate(p)))) break;
      const uint8_t level_bp = TRY(loop.predicate_level(p, t));
      if (min_bp > level_bp) break;
      // If IS has IS_LEFT as its level, `a IS NULL IS NULL` fails here, while `(a IS NULL) IS
      // NULL` passes because the parentheses skip the test.
      if (!lhs_parenthesized && comparison_level(p.features(), lhs, power::IS_LEFT, loop.range_level) ==
                                    std::optional<uint8_t>(level_bp)) {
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
    if (loop.postfix_operators && TRY(peek_postfix_symbolic_operator(p, min_bp))) {
      TRY_VOID(apply(parse_postfix_symbolic_tail(p, std::move(lhs))));
      continue;
    }
    LoopStep named = read(TRY(parse_named_operator_step(p, t, min_bp, lhs)));
    if (named == LoopStep::Stop) break;
    if (named == LoopStep::Read) continue;

    std::optional<BinaryOperator> op = TRY(loop.peek_infix(p));
    if (!op) break;
    std::optional<BindingPower> bp = infix_binding(p, *op, min_bp);
    if (!bp) break;
    TRY_VOID(apply(loop.infix_tail(p, std::move(lhs), lhs_parenthesized, *op, *bp)));
  }
  return lhs;
}

}  // namespace korvel
