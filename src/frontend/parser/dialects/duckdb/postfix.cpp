// duckdb's postfix forms: the core's, with a subscript that may take a step,
// `l[lower:upper:step]`, where `-` stands for a missing upper bound before
// the step (`l[1:-:2]`).
#include "frontend/parser/dialects/duckdb/duckdb.h"
#include "frontend/parser/expected/expr.h"
#include "frontend/parser/expr/expr.h"
#include "frontend/parser/expr/forms.h"
#include "frontend/parser/expr/support.h"

namespace korvel {

using namespace expr_support;

namespace {

// A bound or step, or none when the current token is one of the two ends.
Result<OptBox<Expr>> optional_bound(Parser& p, PunctuationKind end_a, PunctuationKind end_b) {
  Token t = TRY(p.peek());
  if (t.is_punctuation(end_a) || t.is_punctuation(end_b)) return OptBox<Expr>();
  return OptBox<Expr>(box_expr(p, TRY(parse_expr_unrestricted(p, 0))));
}

Result<Expr> subscript_once(Parser& p, Expr operand) {
  TRY(p.bump_peeked());  // [
  OptBox<Expr> lower = TRY(optional_bound(p, PunctuationKind::Colon, PunctuationKind::RBracket));
  OptBox<Expr> upper, step;
  SubscriptKind kind = SubscriptKind::Index;
  if (TRY(p.eat_punct(PunctuationKind::Colon))) {
    kind = SubscriptKind::Slice;
    bool placeholder = false;
    if (TRY(p.peek_is_op(OperatorKind::Minus)) && TRY(p.peek_nth_is_punct(1, PunctuationKind::Colon))) {
      TRY(p.bump_peeked());
      placeholder = true;
    } else {
      upper = TRY(optional_bound(p, PunctuationKind::Colon, PunctuationKind::RBracket));
    }
    if (TRY(p.eat_punct(PunctuationKind::Colon))) {
      if (!upper && !placeholder) return Fail(p.error_expected(expect::SLICE_UPPER_BOUND_OR_MINUS));
      kind = SubscriptKind::SliceWithStep;
      step = TRY(optional_bound(p, PunctuationKind::RBracket, PunctuationKind::RBracket));
    }
  } else if (!lower) {
    return Fail(p.error_expected(expect::ARRAY_SUBSCRIPT_INDEX));
  }
  TRY_VOID(p.expect_punct(PunctuationKind::RBracket, expect::RBRACKET_TO_CLOSE_SUBSCRIPT));
  Span span = join_spans(span_of(operand), p.prev_span());
  Box<Expr> base = box_expr(p, std::move(operand));
  NodeId payload_id = p.next_node_id();
  Box<SubscriptExpr> payload =
      box<SubscriptExpr>(p.arena(), SubscriptExpr{base, lower, upper, step, kind, Meta{span, payload_id}});
  return Expr{Expr::Subscript{payload, Meta{span, p.next_node_id()}}};
}

// A failing subscript is met again by an enclosing operand that was read as
// an operator's operand and then again after it as a postfix operator's
// subscript (`a || [a || [...`).
Result<Expr> subscript(Parser& p, Expr operand) {
  return Trial::remember_failure<Expr>(p, TrialKind::Subscript, [&] { return subscript_once(p, std::move(operand)); });
}

}  // namespace

Result<Expr> parse_postfix_access_duckdb(Parser& p, Expr operand, PostfixForm form) {
  if (form == PostfixForm::Subscript) return subscript(p, std::move(operand));
  return parse_postfix_access(p, std::move(operand), form);
}

}  // namespace korvel
