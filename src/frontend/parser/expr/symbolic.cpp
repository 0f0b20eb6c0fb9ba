// Operators known only by their text: the postfix symbolic operator
// (`5 !`) and the bare infix operator (`a ~ b`, in the dialects that have
// it), each recorded with the operator text's symbol.
#include "frontend/parser/expected/expr.h"
#include "frontend/parser/engine/trial.h"
#include "frontend/parser/expr/expr.h"
#include "frontend/parser/expr/support.h"
#include "syntax/dialect/binding.h"
#include "syntax/vocab/operator_codes.h"

namespace korvel {

using namespace expr_support;

namespace {

bool is_bare_infix(OperatorKind k) {
  return k == OperatorKind::AmpAmp || k == OperatorKind::Bang || k == OperatorKind::Tilde ||
         k == OperatorKind::Custom;
}

// A token after which the operator cannot be postfix: an operand starts.
bool starts_operand(const Token& t) {
  switch (t.kind) {
    case TokenKind::Number:
    case TokenKind::String:
    case TokenKind::QuotedIdent:
    case TokenKind::Parameter:
    case TokenKind::PositionalColumn:
    case TokenKind::Variable:
    case TokenKind::Word: return true;
    default: return t.is_punctuation(PunctuationKind::LParen);
  }
}

Result<Token> consume_text_operator(Parser& p, std::string_view missing) {
  Token t = TRY(p.peek());
  if (t.is_end()) internal_fault(missing);
  consume(p);
  return t;
}

}  // namespace

namespace {

// Whether the NOT after the operator at the current token starts a form
// that goes on after an operand: NOT NULL, NOT LIKE (ILIKE, GLOB, SIMILAR
// TO), NOT IN, NOT BETWEEN.
Result<bool> not_form_follows(Parser& p) {
  const Token t = TRY(p.peek_nth(2));
  for (KeywordId k : {KW_NULL, KW_LIKE, KW_ILIKE, KW_GLOB, KW_SIMILAR, KW_IN, KW_BETWEEN})
    if (t.is_keyword(k)) return true;
  return false;
}

}  // namespace

Result<bool> peek_postfix_symbolic_operator(Parser& p, uint8_t min_bp, bool no_not_operand) {
  if (!binds_into(min_bp, postfix_operator_power(p.features()))) return false;
  Token t = TRY(p.peek());
  if (t.kind != TokenKind::Operator || !is_postfix_candidate(t.operator_kind())) return false;
  const Token next = TRY(p.peek_nth(1));
  // (the factorial's `!`: an operator of another text before NOT is infix)
  if (no_not_operand && t.operator_kind() == OperatorKind::Bang && next.is_keyword(KW_NOT)) [[unlikely]] {
    if (TRY(not_form_follows(p))) return true;
  }
  if (starts_operand(next)) return false;
  // a named operator on a predicate's level (duckdb's `~~`) stands only
  // between two operands, as it stands before none: `a ~~ * b` is no
  // (a ~~) * b
  if (t.operator_kind() == OperatorKind::Custom && !p.features().named_operator_rows.empty()) [[unlikely]] {
    std::optional<BindingPower> named = named_operator_binding(p.features(), p.token_text(t));
    if (named && named->assoc == Assoc::None) return false;
  }
  // Trial: does a primary follow the operator? Node ids and symbols taken by
  // the trial stay taken; the position and the trivia anchors are restored.
  // The answer is remembered: the operand that follows is read again as the
  // right side (or the trial of an enclosing operator read it), and each
  // rereading would try the operators inside it again.
  // The primary the trial read is kept, for the operand read right after
  // to take instead of reading it again.
  Trial trial(p, TrialKind::PostfixOperand);
  if (trial.met_before()) {
    if (trial.error() == nullptr) {
      Trial::expect_kept_operand(p, p.position() + 1);
      return false;
    }
    if (trial.error()->passes_through_trials()) return Fail(*trial.error());
    return true;
  }
  LookAhead before(p);
  consume(p);
  const uint64_t operand_position = p.position();
  Trial kept(p, TrialKind::PostfixOperand, Trial::kept);
  Result<Primary> operand = p.g.expr.primary(p);
  if (operand) kept.keep(operand->expr, operand->parenthesized);
  before.back();
  if (operand) {
    Trial::expect_kept_operand(p, operand_position);
    trial.remember();
    return false;
  }
  trial.remember(operand.error());
  // A missing grammar or bad text must not turn the operator into a postfix one.
  if (operand.error().passes_through_trials()) return Fail(std::move(operand).error());
  return true;
}

Result<Primary> kept_operand_primary(Parser& p) {
  uint64_t parenthesized = 0;
  Trial reading(p, TrialKind::PostfixOperand, Trial::kept);
  if (std::optional<Expr> e = reading.take_kept(&parenthesized)) return Primary{*std::move(e), parenthesized};
  return p.g.expr.primary(p);
}

Result<Expr> parse_postfix_symbolic_tail(Parser& p, Expr operand) {
  Token t = TRY(consume_text_operator(p, "peek_postfix_symbolic_operator confirmed an operator token is present"));
  Symbol op = p.intern_text(p.token_text(t));
  Span span = join_spans(span_of(operand), t.span);
  Box<Expr> inner = box_expr(p, std::move(operand));
  NodeId payload_id = p.next_node_id();
  Box<PostfixOperatorExpr> payload =
      box<PostfixOperatorExpr>(p.arena(), PostfixOperatorExpr{inner, op, Meta{span, payload_id}});
  return Expr{Expr::PostfixOperator{payload, Meta{span, p.next_node_id()}}};
}

Result<bool> peek_bare_infix_operator(Parser& p) {
  Token t = TRY(p.peek());
  return t.kind == TokenKind::Operator && is_bare_infix(t.operator_kind());
}

Result<Expr> parse_bare_infix_tail(Parser& p, Expr lhs, uint8_t rhs_min_bp) {
  Token t = TRY(consume_text_operator(p, "peek_bare_infix_operator confirmed an operator token is present"));
  Symbol op = p.intern_text(p.token_text(t));
  Expr rhs = TRY(p.g.expr.parse(p, rhs_min_bp));
  Span span = join_spans(span_of(lhs), span_of(rhs));
  Box<Expr> l = box_expr(p, std::move(lhs));
  Box<Expr> r = box_expr(p, std::move(rhs));
  NodeId payload_id = p.next_node_id();
  Box<NamedOperatorExpr> payload = box<NamedOperatorExpr>(
      p.arena(), NamedOperatorExpr{l, ObjectName{}, op, r, OperatorSpelling::Bare, Meta{span, payload_id}});
  return Expr{Expr::NamedOperator{payload, Meta{span, p.next_node_id()}}};
}

Result<Query> parse_parenthesized_subquery(Parser& p, ExpectedText open_expected,
                                           ExpectedText close_expected) {
  if (!TRY(p.eat_punct(PunctuationKind::LParen))) return Fail(p.error_expected(open_expected));
  if (!TRY(p.peek_is_query_start()) && !TRY(p.peek()).is_punctuation(PunctuationKind::LParen)) {
    return Fail(p.error_expected(expect::SUBQUERY));
  }
  Query q = TRY(p.g.query.parse(p));
  if (!TRY(p.eat_punct(PunctuationKind::RParen))) return Fail(p.error_expected(close_expected));
  return q;
}

}  // namespace korvel
