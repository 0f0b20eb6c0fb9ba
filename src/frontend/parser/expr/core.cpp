// The precedence-climbing loop of the lenient dialect: one operand, then
// every predicate, postfix form and binary operator that binds at least as
// tightly as the caller's minimum. Operator chains are built by this loop,
// not by recursion: `1 + 1 + ...` nests only one call deep per operator
// level, whatever its length.
#include "frontend/parser/expr/expr.h"
#include "frontend/parser/expr/support.h"

namespace korvel {

using namespace expr_support;

Result<bool> peek_is_ordinary_in(Parser& p, uint64_t in_offset) {
  Token t1 = TRY(p.peek_nth(in_offset + 1));
  switch (t1.kind) {
    case TokenKind::EndOfInput:
    case TokenKind::Number:
    case TokenKind::String: return true;
    case TokenKind::Punctuation: return t1.is_punctuation(PunctuationKind::LParen);
    case TokenKind::Operator:
      return t1.is_operator(OperatorKind::Plus) || t1.is_operator(OperatorKind::Minus) ||
             t1.is_operator(OperatorKind::Star) || t1.is_operator(OperatorKind::Tilde);
    case TokenKind::Keyword:
      switch (t1.keyword) {
        case KW_EXISTS:
        case KW_FALSE:
        case KW_NULL:
        case KW_TRUE: return true;
        default: break;
      }
      [[fallthrough]];
    case TokenKind::Word:
    case TokenKind::QuotedIdent: {
      Token t2 = TRY(p.peek_nth(in_offset + 2));
      if (t2.kind == TokenKind::String) return true;
      if (t1.is_keyword(KW_COLUMNS) || t1.is_keyword(KW_GROUPING) || t1.is_keyword(KW_ROW)) {
        return t2.is_punctuation(PunctuationKind::LParen);
      }
      return false;
    }
    default: return false;
  }
}

namespace {

// The level of a keyword predicate at the current token (the look-ahead
// has confirmed one starts here).
Result<uint8_t> predicate_level(Parser& p, const Token& t) {
  switch (t.keyword) {
    case KW_OVERLAPS:
    case KW_IN:
    case KW_BETWEEN:
    case KW_LIKE:
    case KW_ILIKE:
    case KW_SIMILAR: return power::RANGE_LEFT;
    case KW_NOT: {
      Token t1 = TRY(p.peek_nth(1));
      if (t1.is_keyword(KW_IN) || t1.is_keyword(KW_BETWEEN) || t1.is_keyword(KW_LIKE) || t1.is_keyword(KW_ILIKE) ||
          t1.is_keyword(KW_SIMILAR)) {
        return power::RANGE_LEFT;
      }
      if (t1.is_keyword(KW_NULL)) return power::IS_LEFT;
      return binding_power(p.features(), OperatorCode{binop::Eq, 0}).left;
    }
    default: return power::IS_LEFT;
  }
}

// The keywords that open a predicate, a postfix form or OPERATOR(...) in the
// loop below; after any other keyword only a binary operator can follow.
bool keyword_opens_tail(KeywordId kw) {
  switch (kw) {
    case KW_IN:
    case KW_NOT:
    case KW_IS:
    case KW_BETWEEN:
    case KW_ISNULL:
    case KW_NOTNULL:
    case KW_OVERLAPS:
    case KW_LIKE:
    case KW_ILIKE:
    case KW_SIMILAR:
    case KW_COLLATE:
    case KW_AT:
    case KW_OPERATOR: return true;
    default: return false;
  }
}

}  // namespace

Result<bool> expr_support::is_distinct_predicate(Parser& p) {
  Token t1 = TRY(p.peek_nth(1));
  if (t1.is_keyword(KW_DISTINCT)) return true;
  if (!t1.is_keyword(KW_NOT)) return false;
  return TRY(p.peek_nth(2)).is_keyword(KW_DISTINCT);
}

Result<Expr> parse_expr_lenient(Parser& p, uint8_t min_bp) {
  auto level = TRY(p.enter_recursion(TRY(p.current_span())));

  Primary primary = TRY(parse_operand_primary(p));
  Expr lhs = std::move(primary.expr);
  bool lhs_parenthesized = primary.parenthesized;

  for (;;) {
    Token t = TRY(p.peek());
    // Only a keyword, an operator, `::` or `.` continues an operand; a comma,
    // a closing parenthesis or the end of input ends it without the checks.
    if (t.kind != TokenKind::Keyword && t.kind != TokenKind::Operator &&
        !t.is_punctuation(PunctuationKind::DoubleColon) && !t.is_punctuation(PunctuationKind::Dot)) {
      break;
    }
    if (t.kind == TokenKind::Keyword && !keyword_opens_tail(t.keyword)) goto binary;

    // a. The bare IN form.
    if (t.is_keyword(KW_IN) || (t.is_keyword(KW_NOT) && TRY(p.peek_nth(1)).is_keyword(KW_IN))) {
      const bool negated = t.is_keyword(KW_NOT);
      if (!TRY(peek_is_ordinary_in(p, negated ? 1 : 0))) {
        if (min_bp > power::RANGE_LEFT || p.restrict_and_or) break;
        if (negated) consume(p);
        consume(p);
        Primary rhs = TRY(p.g.expr.primary(p));
        Span span = join_spans(span_of(lhs), span_of(rhs.expr));
        Box<Expr> l = box_expr(p, std::move(lhs));
        Box<Expr> r = box_expr(p, std::move(rhs.expr));
        lhs = Expr{Expr::InExpr{l, r, negated, Meta{span, p.next_node_id()}}};
        lhs_parenthesized = false;
        continue;
      }
    }

    // b. Keyword predicates.
    if (TRY(peek_predicate_keyword(p))) {
      if (p.restrict_and_or && !(t.is_keyword(KW_IS) && TRY(is_distinct_predicate(p)))) break;
      const uint8_t level = TRY(predicate_level(p, t));
      if (min_bp > level) break;
      bool check = !lhs_parenthesized;
      if (check && t.is_keyword(KW_NOT) && level != power::RANGE_LEFT) {
        Token t1 = TRY(p.peek_nth(1));
        if (!t1.is_keyword(KW_NULL)) {
          check = binding_power(p.features(), OperatorCode{binop::Eq, 0}).assoc == Assoc::None;
        }
      }
      if (check && comparison_level(p.features(), lhs, power::IS_LEFT, power::RANGE_LEFT) == std::optional<uint8_t>(level)) {
        return Fail(p.error_expected("the end of the comparison"));
      }
      lhs = TRY(parse_predicate_tail(p, std::move(lhs), lhs_parenthesized));
      lhs_parenthesized = false;
      continue;
    }

    // c. Postfix forms.
    if (std::optional<PostfixForm> form = TRY(peek_postfix_form(p, t, min_bp))) {
      if (*form == PostfixForm::AtTimeZone && p.restrict_and_or) break;
      lhs = TRY(parse_postfix_form(p, std::move(lhs), lhs_parenthesized, *form));
      lhs_parenthesized = false;
      continue;
    }
    if (TRY(peek_postfix_symbolic_operator(p, min_bp))) {
      lhs = TRY(parse_postfix_symbolic_tail(p, std::move(lhs)));
      lhs_parenthesized = false;
      continue;
    }

    // d. OPERATOR(schema.op).
    if (t.is_keyword(KW_OPERATOR) && TRY(p.peek_nth(1)).is_punctuation(PunctuationKind::LParen)) {
      if (min_bp > power::SYMBOLIC_LEFT) break;
      lhs = TRY(parse_operator_keyword_form(p, std::move(lhs)));
      lhs_parenthesized = false;
      continue;
    }

    // e. Binary operators.
  binary:
    std::optional<BinaryOperator> op = infix_operator_of(p, t);
    if (!op) break;
    std::optional<BindingPower> bp = infix_binding(p, *op, min_bp);
    if (!bp) break;
    lhs = TRY(parse_infix_tail_lenient(p, std::move(lhs), lhs_parenthesized, *op, *bp));
    lhs_parenthesized = false;
  }
  return lhs;
}

Result<Expr> finish_field_selection(Parser& p, Expr base) {
  Span star = p.prev_span();
  NodeId star_id = p.next_node_id();
  Span span = join_spans(span_of(base), star);
  Box<Expr> b = box_expr(p, std::move(base));
  NodeId payload_id = p.next_node_id();
  Box<FieldSelectionExpr> payload = box<FieldSelectionExpr>(
      p.arena(), FieldSelectionExpr{b, FieldSelector{FieldSelector::Star{Meta{star, star_id}}}, Meta{span, payload_id}});
  return Expr{Expr::FieldSelection{payload, Meta{span, p.next_node_id()}}};
}

Result<Expr> parse_expr_unrestricted(Parser& p, uint8_t min_bp) {
  OperandScope scope(p);
  return p.g.expr.parse(p, min_bp);
}

}  // namespace korvel
