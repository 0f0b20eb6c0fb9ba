// The precedence loop of the lenient dialect, the reference form of
// expr/loop.h: the bare IN form, every keyword predicate at its own level,
// the lenient postfix forms, postfix operators, OPERATOR(...) and the binary
// operators with the keyword operators; and the helpers the loops share.
#include "frontend/parser/expr/loop.h"
#include "syntax/vocab/operator_codes.h"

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

// The level of a keyword predicate at the current token (the look-ahead
// has confirmed one starts here). NOT before a keyword operator binds as `=`
// does, and is held to the non-associativity rule only where `=` is.
Result<PredicateLevel> predicate_level_lenient(Parser& p, const Token& t) {
  switch (t.keyword) {
    case KW_OVERLAPS:
    case KW_IN:
    case KW_BETWEEN:
    case KW_LIKE:
    case KW_ILIKE:
    case KW_SIMILAR: return PredicateLevel{power::RANGE_LEFT, true};
    case KW_NOT: {
      Token t1 = TRY(p.peek_nth(1));
      if (t1.is_keyword(KW_IN) || t1.is_keyword(KW_BETWEEN) || t1.is_keyword(KW_LIKE) || t1.is_keyword(KW_ILIKE) ||
          t1.is_keyword(KW_SIMILAR)) {
        return PredicateLevel{power::RANGE_LEFT, true};
      }
      if (t1.is_keyword(KW_NULL)) return PredicateLevel{power::IS_LEFT, true};
      BindingPower eq = binding_power(p.features(), OperatorCode{opcode::Eq, 0});
      return PredicateLevel{eq.left, eq.assoc == Assoc::None};
    }
    default: return PredicateLevel{power::IS_LEFT, true};
  }
}

Result<bool> expr_support::is_distinct_predicate(Parser& p) {
  Token t1 = TRY(p.peek_nth(1));
  if (t1.is_keyword(KW_DISTINCT)) return true;
  if (!t1.is_keyword(KW_NOT)) return false;
  return TRY(p.peek_nth(2)).is_keyword(KW_DISTINCT);
}

KORVEL_EXPR_LOOP_ENTRIES(lenient, LENIENT_LOOP)

Result<Expr> expr_loop::parse_bare_in(Parser& p, Expr lhs, bool negated, uint8_t operand_power) {
  if (negated) consume(p);
  consume(p);  // IN
  Expr rhs = operand_power != 0 ? TRY(p.g.expr.parse(p, operand_power)) : TRY(p.g.expr.primary(p)).expr;
  if (operand_power == 0 && p.g.expr.postfix.subscript) {
    while (TRY(p.peek_is_punct(PunctuationKind::LBracket))) {
      rhs = TRY(p.g.expr.postfix_access(p, std::move(rhs), PostfixForm::Subscript));
    }
  }
  Span span = join_spans(span_of(lhs), span_of(rhs));
  Box<Expr> l = box_expr(p, std::move(lhs));
  Box<Expr> r = box_expr(p, std::move(rhs));
  return Expr{Expr::InExpr{l, r, negated, Meta{span, p.next_node_id()}}};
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
