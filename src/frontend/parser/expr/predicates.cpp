// Keyword predicates after an operand: IS ..., [NOT] BETWEEN, the LIKE
// operators, [NOT] IN, OVERLAPS, ISNULL / NOTNULL / NOT NULL and NOT before a
// keyword operator.
#include "frontend/parser/expected/expr.h"
#include "frontend/parser/expected/texts.h"
#include "frontend/parser/expr/expr.h"
#include "frontend/parser/engine/piece_reader.h"
#include "frontend/parser/expr/support.h"
#include "frontend/parser/query/query.h"
#include "syntax/vocab/operator_codes.h"
#include "syntax/ast/binary_operator.h"

namespace korvel {

using namespace expr_support;

// Works by look-ahead alone and consumes nothing. parse_predicate_tail takes the token left after
// all its tests as IN, so a keyword newly answered with true here needs a branch of its own there.
Result<bool> peek_predicate_keyword(Parser& p) {
  const PredicateForms& f = p.g.expr.predicates;
  Token t = TRY(p.peek());
  if (t.kind != TokenKind::Keyword) return false;
  switch (t.keyword) {
    case KW_IS:
    case KW_IN:
    case KW_BETWEEN:
    case KW_LIKE: return true;
    case KW_ISNULL:
    case KW_NOTNULL: return f.postfix_null;
    case KW_OVERLAPS: return f.overlaps;
    case KW_ILIKE: return f.ilike_similar;
    // SIMILAR counts only with TO right after it, because parse_predicate_tail consumes the two
    // words together without testing the second.
    case KW_SIMILAR: return f.ilike_similar && TRY(p.peek_nth(1)).is_keyword(KW_TO);
    case KW_NOT: {
      Token t1 = TRY(p.peek_nth(1));
      if (t1.is_keyword(KW_IN) || t1.is_keyword(KW_BETWEEN) || t1.is_keyword(KW_LIKE)) return true;
      if (f.ilike_similar && t1.is_keyword(KW_ILIKE)) return true;
      // With not_null_ends_expr set, `NOT NULL` is no predicate: the expression stops before NOT
      // and both words stay unread for the caller.
      if (f.not_null && t1.is_keyword(KW_NULL)) return !p.not_null_ends_expr;
      if (f.ilike_similar && t1.is_keyword(KW_SIMILAR) && TRY(p.peek_nth(2)).is_keyword(KW_TO)) return true;
      if (f.negatable_operator == nullptr) return false;
      // Offset 1 looks past the NOT that is still current. parse_predicate_tail asks the same
      // function with offset 0, having consumed NOT by then.
      return TRY(f.negatable_operator(p, 1)).has_value();
    }
    default: return false;
  }
}

// `NORMALIZED` gives {true, no form} and `NFC NORMALIZED` gives {true, Nfc}. Any other input gives
// {false, no form} with every token still unread, so parse_is_tail can go on to NULL or an operand
// from the same place.
Result<NormalizedForm> parse_normal_form_normalized(Parser& p) {
  Token t = TRY(p.peek());
  if (t.is_keyword(KW_NORMALIZED)) {
    consume(p);
    return NormalizedForm{true, std::nullopt};
  }
  std::optional<NormalForm> form;
  if (t.is_keyword(KW_NFC)) form = NormalForm::Nfc;
  if (t.is_keyword(KW_NFD)) form = NormalForm::Nfd;
  if (t.is_keyword(KW_NFKC)) form = NormalForm::Nfkc;
  if (t.is_keyword(KW_NFKD)) form = NormalForm::Nfkd;
  // A form name alone is not enough: in `x IS nfc`, without NORMALIZED behind it, the word must
  // stay unread. Hence both tokens are checked before either is consumed.
  if (form && TRY(p.peek_nth(1)).is_keyword(KW_NORMALIZED)) {
    consume(p);
    consume(p);
    return NormalizedForm{true, form};
  }
  return NormalizedForm{false, std::nullopt};
}

// Entered with the operator's words already consumed. A quantifier must be followed by a
// parenthesized pattern, and that form ends at its `)` with no ESCAPE read. Without a quantifier,
// and for SIMILAR TO, which is never tested for one, like_node reads the rest.
Result<Expr> parse_like_tail_lenient(Parser& p, Expr lhs, bool negated, LikeOperator op) {
  if (op != LikeOperator::SimilarTo) {
    std::optional<ComparisonQuantifier> q = TRY(eat_comparison_quantifier(p));
    if (q) {
      if (!TRY(p.eat_punct(PunctuationKind::LParen))) return Fail(p.error_expected(expect::OPEN_AFTER_ANY_ALL_OR_SOME));
      Expr pattern = TRY(parse_expr_unrestricted(p, 0));
      if (!TRY(p.eat_punct(PunctuationKind::RParen))) {
        return Fail(p.error_expected(expect::CLOSE_QUANTIFIED_PATTERN_OPERAND));
      }
      // The span is taken before lhs is moved into its box, and after the `)` is eaten so that
      // prev_span is that parenthesis.
      Span span = join_spans(span_of(lhs), p.prev_span());
      Box<Expr> l = box_expr(p, std::move(lhs));
      Box<Expr> pat = box_expr(p, std::move(pattern));
      return Expr{Expr::QuantifiedLike{l, pat, *q, negated, op, Meta{span, p.next_node_id()}}};
    }
  }
  return like_node(p, std::move(lhs), negated, op, power::RANGE_RIGHT);
}

// Pattern and escape are both read at operand_bp, so the caller decides which operators they may
// take in. The escape box stays empty when no ESCAPE follows.
Result<Expr> expr_support::like_node(Parser& p, Expr lhs, bool negated, LikeOperator op, uint8_t operand_bp) {
  Expr pattern = TRY(p.g.expr.parse(p, operand_bp));
  OptBox<Expr> escape;
  if (TRY(p.eat_keyword(KW_ESCAPE))) escape = box_expr(p, TRY(p.g.expr.parse(p, operand_bp)));
  Span span = join_spans(span_of(lhs), p.prev_span());
  Box<Expr> l = box_expr(p, std::move(lhs));
  Box<Expr> pat = box_expr(p, std::move(pattern));
  return Expr{Expr::Like{l, box<LikePattern>(p.arena(), pat, escape, negated, op), Meta{span, p.next_node_id()}}};
}

// Only looks, consuming nothing. `NOT EXISTS` passes because it begins an operand of its own; a
// NOT before anything else is reported as a missing expression.
Result<void> refuse_not_operand(Parser& p) {
  if (TRY(p.peek()).is_keyword(KW_NOT) && !TRY(p.peek_nth_is_keyword(1, KW_EXISTS)))
    return Fail(p.error_expected(expect::EXPRESSION));
  return {};
}

namespace {

// After IN: `( query )`, `( (query) )` or `( list )`, the list empty and
// ending with a comma where the record allows.
Result<Expr> parse_in_tail(Parser& p, Expr lhs, bool negated, const PredicateForms& f) {
  if (!TRY(p.eat_punct(PunctuationKind::LParen))) return Fail(p.error_expected(expect::OPEN_AFTER_IN));
  // Where a list may end with a comma but not be empty, `()` is refused
  // before the subquery tests.
  if (f.in_trailing_comma && !f.in_empty_list && TRY(p.peek()).is_punctuation(PunctuationKind::RParen)) {
    return Fail(p.error_expected(expect::EXPRESSION));
  }
  // Called only once IN's closing `)` has been consumed, since prev_span must be that parenthesis.
  // It moves lhs out, so each path that calls it returns at once.
  auto in_subquery = [&](Query q) {
    Span span = join_spans(span_of(lhs), p.prev_span());
    Box<Expr> l = box_expr(p, std::move(lhs));
    Box<Query> sub = box<Query>(p.arena(), std::move(q));
    return Expr{Expr::InSubquery{l, sub, negated, Meta{span, p.next_node_id()}}};
  };
  if (TRY(p.peek_is_subquery_start())) {
    Query q = TRY(p.g.query.parse(p));
    if (!TRY(p.eat_punct(PunctuationKind::RParen))) return Fail(p.error_expected(expect::CLOSE_IN_SUBQUERY));
    return in_subquery(std::move(q));
  }
  // `((` may open a query or a list whose first item is parenthesized. For `((SELECT 1))` the
  // trial also consumes IN's own `)`, so none is eaten here. For `((SELECT 1), 2)` it meets a
  // comma instead of that `)`, goes back to the inner `(`, and the list below reads both items.
  if (TRY(p.peek()).is_punctuation(PunctuationKind::LParen)) {
    std::optional<Query> q = TRY(try_remembered_parenthesized_query(p, TrialKind::InParenQuery));
    if (q) return in_subquery(std::move(*q));
  }
  ListBuilder<Expr> items(p.arena());
  // Where an empty list is allowed, `()` skips the element loop and reaches the `)` test with no
  // items.
  if (!(f.in_empty_list && TRY(p.peek()).is_punctuation(PunctuationKind::RParen))) {
    auto element = [](Parser& q) { return parse_expr_unrestricted(q, 0); };
    PushElements push;
    TRY_VOID(push(p, items, element));
    while (TRY(p.eat_punct(PunctuationKind::Comma))) {
      // In `(1, 2,)` the second comma is already eaten when `)` shows up; leaving the loop here
      // keeps that `)` for the common test below.
      if (f.in_trailing_comma && TRY(p.peek()).is_punctuation(PunctuationKind::RParen)) break;
      TRY_VOID(push(p, items, element));
    }
  }
  if (!TRY(p.eat_punct(PunctuationKind::RParen))) return Fail(p.error_expected(expect::CLOSE_IN_LIST));
  Span span = join_spans(span_of(lhs), p.prev_span());
  Box<Expr> l = box_expr(p, std::move(lhs));
  return Expr{Expr::InList{l, box<InListItems>(p.arena(), items.finish(), negated), Meta{span, p.next_node_id()}}};
}

bool is_two_field_row(const Expr& e) {
  auto* row = std::get_if<Expr::Row>(&e.v);
  return row != nullptr && row->row->fields.size() == 2;
}

// The span ends at the last token consumed, so callers must have taken the final keyword of their
// spelling before calling.
Expr make_is_null(Parser& p, Expr lhs, bool negated, IsNullSpelling spelling) {
  Span span = join_spans(span_of(lhs), p.prev_span());
  Box<Expr> l = box_expr(p, std::move(lhs));
  return Expr{Expr::IsNull{l, negated, spelling, Meta{span, p.next_node_id()}}};
}

// Whether the token after the current NULL goes on with an operator that
// binds at least as tightly as `min_bp`, or COLLATE: then NULL starts IS's
// operand.
Result<bool> continues_null(Parser& p, uint8_t min_bp) {
  const Token next = TRY(p.peek_nth(1));
  if (next.is_keyword(KW_COLLATE)) return p.g.expr.postfix.collate;
  if (next.kind != TokenKind::Operator) return false;
  // An operator token may have no operator code under the dialect's features; NULL then stands
  // alone as the predicate's end.
  const std::optional<OperatorCode> op = punctuation_operator(next.operator_kind(), p.features());
  return op.has_value() && binds_into(min_bp, binding_power(p.features(), *op).left);
}

// IS [NOT] at the current IS: DISTINCT FROM, then as the record allows TRUE /
// FALSE / UNKNOWN, JSON, DOCUMENT, NORMALIZED; then NULL, or `IS [NOT] expr`
// where NULL is not required.
Result<Expr> parse_is_tail(Parser& p, Expr lhs, const PredicateForms& f) {
  consume(p);  // IS
  const bool negated = TRY(p.eat_keyword(KW_NOT));
  // This copy stays the current token through the tests below until a branch consumes it, which is
  // why the later NULL test can still use it.
  Token t = TRY(p.peek());
  if (t.is_keyword(KW_DISTINCT)) {
    consume(p);
    TRY_VOID(p.expect_keyword(KW_FROM));
    if (f.distinct_operand_no_not) TRY_VOID(refuse_not_operand(p));
    Expr rhs = TRY(p.g.expr.parse(p, f.distinct_operand));
    BinaryOperator op = negated ? BinaryOperator{BinaryOperator::IsNotDistinctFrom{IsNotDistinctFromSpelling::Keyword}}
                                : BinaryOperator{BinaryOperator::IsDistinctFrom{IsDistinctFromSpelling::Keyword}};
    // Both ends are computed before the operands are moved. The two choices can differ where the
    // operand ends in a closing parenthesis, since a group raises the operand's `parens` count and
    // leaves its stored span alone.
    Span span = join_spans(span_of(lhs), f.span_to_last_token ? p.prev_span() : span_of(rhs));
    return make_binary(p, std::move(lhs), op, std::move(rhs), span);
  }
  // Tested before the general operand, which would otherwise read `x IS TRUE` as a comparison with
  // the literal.
  if (f.is_truth_values && (t.is_keyword(KW_TRUE) || t.is_keyword(KW_FALSE) || t.is_keyword(KW_UNKNOWN))) {
    consume(p);
    TruthValue v = t.is_keyword(KW_TRUE) ? TruthValue::True : t.is_keyword(KW_FALSE) ? TruthValue::False
                                                                                      : TruthValue::Unknown;
    Span span = join_spans(span_of(lhs), p.prev_span());
    Box<Expr> l = box_expr(p, std::move(lhs));
    return Expr{Expr::IsTruth{l, v, negated, Meta{span, p.next_node_id()}}};
  }
  if (f.is_extended) {
    // JSON and DOCUMENT are handed over unread; the dialect's routine starts with that keyword
    // current.
    if (t.is_keyword(KW_JSON)) return p.g.expr.is_json_tail(p, std::move(lhs), negated);
    if (t.is_keyword(KW_DOCUMENT)) return p.g.expr.finish_is_document(p, std::move(lhs), negated);
    NormalizedForm nf = TRY(parse_normal_form_normalized(p));
    if (nf.present) {
      Span span = join_spans(span_of(lhs), p.prev_span());
      Box<Expr> l = box_expr(p, std::move(lhs));
      return Expr{Expr::IsNormalized{l, nf.form, negated, Meta{span, p.next_node_id()}}};
    }
  }
  if (f.is_null_only) TRY_VOID(p.expect_keyword(KW_NULL));
  // The power of `=` serves twice: to judge whether NULL goes on as an operand, and to read that
  // operand. The two uses must agree, or NULL could be taken as an operand whose operator is then
  // left unread.
  BindingPower eq = binding_power(p.features(), OperatorCode{opcode::Eq, 0});
  if (f.is_null_only || (t.is_keyword(KW_NULL) && !(f.null_starts_operand && TRY(continues_null(p, eq.right))))) {
    // Where NULL is required, expect_keyword has already consumed it; a second consume would
    // swallow the token after the predicate.
    if (!f.is_null_only) consume(p);
    return make_is_null(p, std::move(lhs), negated, IsNullSpelling::Is);
  }
  Expr rhs = TRY(p.g.expr.parse(p, eq.right));
  // The mapping is the reverse of DISTINCT FROM above: `a IS b` holds when the two match, so it
  // becomes IsNotDistinctFrom, and `a IS NOT b` becomes IsDistinctFrom. The Is spelling keeps them
  // apart from the keyword forms.
  BinaryOperator op = negated ? BinaryOperator{BinaryOperator::IsDistinctFrom{IsDistinctFromSpelling::Is}}
                              : BinaryOperator{BinaryOperator::IsNotDistinctFrom{IsNotDistinctFromSpelling::Is}};
  Span span = join_spans(span_of(lhs), span_of(rhs));
  return make_binary(p, std::move(lhs), op, std::move(rhs), span);
}

bool is_regexp(const Token& t) { return t.is_keyword(KW_REGEXP) || t.is_keyword(KW_RLIKE); }

// Whether BETWEEN, LIKE or IN, with or without NOT, or NOT REGEXP starts at
// the current token.
Result<bool> peek_range_predicate(Parser& p) {
  Token t = TRY(p.peek());
  if (t.is_keyword(KW_NOT)) {
    t = TRY(p.peek_nth(1));
    // Only the negated form is reported. parse_predicate_tail has no branch for a bare REGEXP or
    // RLIKE, so nest_bound_predicates builds that one itself.
    if (is_regexp(t)) return true;
  }
  return t.is_keyword(KW_BETWEEN) || t.is_keyword(KW_LIKE) || t.is_keyword(KW_IN);
}

// BETWEEN's upper bound where it is a predicate (mysql): the BETWEEN, LIKE,
// IN and REGEXP forms after it take it as their operand; a comparison or IS
// after it applies to the whole BETWEEN.
Result<Expr> nest_bound_predicates(Parser& p, Expr bound) {
  // Each turn wraps the bound built so far, so the forms nest to the left. In `x BETWEEN 1 AND 2
  // IN (3) LIKE 'a'` the bound grows from `2` to `2 IN (3)`, then to `(2 IN (3)) LIKE 'a'`.
  while (!p.restrict_and_or) {
    if (TRY(peek_range_predicate(p))) {
      // Another BETWEEN leads through parse_predicate_tail back into this function, so a recursion
      // level is held until the turn ends.
      auto level = TRY(p.enter_recursion(TRY(p.current_span())));
      // The false argument matters only to OVERLAPS, which peek_range_predicate does not admit.
      bound = TRY(parse_predicate_tail(p, std::move(bound), false));
      continue;
    }
    if (!is_regexp(TRY(p.peek()))) break;
    auto level = TRY(p.enter_recursion(TRY(p.current_span())));
    OperatorCode op = *TRY(peek_keyword_operator(p, 0));
    consume(p);
    Expr rhs = TRY(p.g.expr.parse(p, binding_power(p.features(), op).right));
    Span span = join_spans(span_of(bound), span_of(rhs));
    bound = make_binary(p, std::move(bound), op, std::move(rhs), span);
  }
  return bound;
}

}  // namespace

// Expects a current token that peek_predicate_keyword or peek_range_predicate has accepted. The
// branch that matches moves lhs into its node; lhs_parenthesized is used by OVERLAPS alone.
Result<Expr> parse_predicate_tail(Parser& p, Expr&& lhs, bool lhs_parenthesized) {
  const PredicateForms& f = p.g.expr.predicates;
  Token t = TRY(p.peek());
  if (t.is_keyword(KW_OVERLAPS)) {
    // The flag is needed beside the shape test: `((a, b))` is still a two-field row node, but one
    // inside a group, and is refused.
    if (lhs_parenthesized || !is_two_field_row(lhs)) {
      return Fail(p.error_expected(expect::TWO_ELEMENT_ROW_BEFORE_OVERLAPS));
    }
    consume(p);
    // One primary is read, not an expression, so operators after the row are left to the caller,
    // and the parenthesized flag is available for the same test as on the left.
    Primary rhs = TRY(p.g.expr.primary(p));
    if (rhs.parenthesized || !is_two_field_row(rhs.expr)) {
      return Fail(p.error_expected(expect::TWO_ELEMENT_ROW_AFTER_OVERLAPS));
    }
    Span span = join_spans(span_of(lhs), span_of(rhs.expr));
    return make_binary(p, std::move(lhs), BinaryOperator{BinaryOperator::Overlaps{}}, std::move(rhs.expr), span);
  }
  if (t.is_keyword(KW_IS)) return parse_is_tail(p, std::move(lhs), f);
  if (t.is_keyword(KW_ISNULL)) {
    consume(p);
    return make_is_null(p, std::move(lhs), false, IsNullSpelling::Postfix);
  }
  if (t.is_keyword(KW_NOTNULL)) {
    consume(p);
    return make_is_null(p, std::move(lhs), true, IsNullSpelling::Postfix);
  }
  bool negated = false;
  if (t.is_keyword(KW_NOT)) {
    consume(p);
    negated = true;
    // `NOT NULL` ends here. For the remaining forms NOT is already consumed and lives on only in
    // `negated`.
    if (TRY(p.eat_keyword(KW_NULL))) return make_is_null(p, std::move(lhs), true, IsNullSpelling::PostfixNotNull);
  }
  Token k = TRY(p.peek());
  if (k.is_keyword(KW_BETWEEN)) {
    consume(p);
    bool symmetric = false;
    if (f.between_symmetric) {
      if (TRY(p.eat_keyword(KW_SYMMETRIC))) {
        symmetric = true;
      } else {
        // ASYMMETRIC leaves no trace: the node is the same as with neither word.
        TRY(p.eat_keyword(KW_ASYMMETRIC));
      }
    }
    // between_operand must bind tighter than AND. Otherwise the lower bound of `x BETWEEN 1 AND 2`
    // would take in `1 AND 2` and no AND would be left for the next step.
    Expr low = TRY(p.g.expr.parse(p, f.between_operand));
    TRY_VOID(p.expect_keyword(KW_AND));
    Expr high = TRY(p.g.expr.parse(p, f.between_operand));
    // Done before the span is computed, so that the BETWEEN covers the predicates nested in its
    // upper bound.
    if (p.features().between_bound_nests) high = TRY(nest_bound_predicates(p, std::move(high)));
    Span span = join_spans(span_of(lhs), f.span_to_last_token ? p.prev_span() : span_of(high));
    Box<Expr> l = box_expr(p, std::move(lhs));
    Box<Expr> lo = box_expr(p, std::move(low));
    Box<Expr> hi = box_expr(p, std::move(high));
    return Expr{
        Expr::Between{l, box<BetweenBounds>(p.arena(), lo, hi, negated, symmetric), Meta{span, p.next_node_id()}}};
  }
  if (k.is_keyword(KW_LIKE) || k.is_keyword(KW_ILIKE)) {
    consume(p);
    return p.g.expr.like_tail(p, std::move(lhs), negated, k.is_keyword(KW_LIKE) ? LikeOperator::Like
                                                                                   : LikeOperator::ILike);
  }
  if (k.is_keyword(KW_SIMILAR)) {
    consume(p);
    consume(p);  // TO
    return p.g.expr.like_tail(p, std::move(lhs), negated, LikeOperator::SimilarTo);
  }
  // These operators have no negated node of their own: `a NOT REGEXP b` becomes Not around `a
  // REGEXP b`. Both nodes share one span that starts at `a`, although NOT is written after it.
  if (negated && f.negatable_operator != nullptr) {
    std::optional<OperatorCode> op = TRY(f.negatable_operator(p, 0));
    if (op) {
      consume(p);
      BindingPower bp = binding_power(p.features(), *op);
      Expr rhs = TRY(p.g.expr.parse(p, bp.right));
      Span span = join_spans(span_of(lhs), span_of(rhs));
      Expr bin = make_binary(p, std::move(lhs), *op, std::move(rhs), span);
      Box<Expr> inner = box_expr(p, std::move(bin));
      return Expr{Expr::UnaryOp{UnaryOperator::Not, inner, Meta{span, p.next_node_id()}}};
    }
  }
  // IN: the only predicate left that the look-ahead admits.
  consume(p);
  // Here NOT is kept as a flag: `a NOT IN (1)` is one InList node with negated set, with no Not
  // node around it.
  return parse_in_tail(p, std::move(lhs), negated, f);
}

}  // namespace korvel
