// The postgres precedence loop: one operand, then the keyword-led infix
// forms (IS, IN, BETWEEN, the LIKE family, OVERLAPS, ISNULL, NOTNULL), the
// postfix forms, OPERATOR(...), the bare user-defined operators and the
// mapped binary operators. AND and OR are the only keyword operators.
#include "frontend/parser/dialects/postgres/postgres.h"
#include "frontend/parser/expr/expr.h"
#include "frontend/parser/expr/support.h"

namespace korvel {

using namespace expr_support;

namespace {

bool starts_range_form(const Token& t) {
  return t.is_keyword(KW_IN) || t.is_keyword(KW_BETWEEN) || t.is_keyword(KW_LIKE) || t.is_keyword(KW_ILIKE);
}

// Whether the current token starts a keyword-led infix form: the core
// predicates without NOT NULL and NOT before a keyword operator; consumes nothing.
Result<bool> peek_keyword_infix_operator(Parser& p) {
  if (!TRY(peek_predicate_keyword(p))) return false;
  if (!TRY(p.peek()).is_keyword(KW_NOT)) return true;
  Token t1 = TRY(p.peek_nth(1));
  return starts_range_form(t1) || t1.is_keyword(KW_SIMILAR);
}

uint8_t keyword_form_level(const Token& t) {
  switch (t.keyword) {
    case KW_IS:
    case KW_ISNULL:
    case KW_NOTNULL: return power::IS_LEFT;
    default: return power::RANGE_LEFT;
  }
}

// The keyword-led infix form at the current token: IS with NULL required,
// IN without an empty list or a trailing comma, the rest as the core reads them.
Result<Expr> keyword_infix(Parser& p, Expr lhs, bool lhs_parenthesized) {
  Token t = TRY(p.peek());
  if (t.is_keyword(KW_IS)) return parse_is_tail(p, std::move(lhs), true);
  const bool negated = t.is_keyword(KW_NOT);
  if (t.is_keyword(KW_IN) || (negated && TRY(p.peek_nth(1)).is_keyword(KW_IN))) {
    if (negated) consume(p);
    consume(p);  // IN
    return parse_in_tail(p, std::move(lhs), negated, false);
  }
  return parse_predicate_lenient(p, std::move(lhs), lhs_parenthesized);
}

bool is_member_name(const Token& t) {
  return t.kind == TokenKind::Word || t.kind == TokenKind::QuotedIdent || t.kind == TokenKind::Keyword;
}

bool is_bare_case(const Expr& e, bool parenthesized) {
  return !parenthesized && std::holds_alternative<Expr::Case>(e.v);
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

    if (TRY(peek_keyword_infix_operator(p))) {
      if (p.restrict_and_or && !(t.is_keyword(KW_IS) && TRY(is_distinct_predicate(p)))) break;
      const uint8_t level_bp = keyword_form_level(t);
      if (min_bp > level_bp) break;
      if (!lhs_parenthesized &&
          comparison_level(p.features(), lhs, power::IS_LEFT, power::RANGE_LEFT) == std::optional<uint8_t>(level_bp)) {
        return Fail(p.error_expected("the end of the comparison"));
      }
      TRY_VOID(apply(keyword_infix(p, std::move(lhs), lhs_parenthesized)));
      continue;
    }

    if (min_bp <= power::CAST_LEFT && t.is_punctuation(PunctuationKind::DoubleColon)) {
      TRY_VOID(apply(p.g.expr.postfix_access(p, std::move(lhs), PostfixForm::Cast)));
      continue;
    }
    if (min_bp <= power::SUBSCRIPT_LEFT && t.is_punctuation(PunctuationKind::LBracket)) {
      if (is_bare_case(lhs, lhs_parenthesized)) {
        return Fail(p.error_expected("`(` around the `CASE` expression before subscripting it"));
      }
      TRY_VOID(apply(p.g.expr.postfix_access(p, std::move(lhs), PostfixForm::Subscript)));
      continue;
    }
    if (min_bp <= power::COLLATE_LEFT && t.is_keyword(KW_COLLATE)) {
      Token t1 = TRY(p.peek_nth(1));
      if (is_identifier_token_with(p.features().reserved_identifiers, t1.kind, t1.keyword)) {
        TRY_VOID(apply(p.g.expr.postfix_access(p, std::move(lhs), PostfixForm::Collate)));
        continue;
      }
    }
    if (min_bp <= power::AT_TIME_ZONE_LEFT && t.is_keyword(KW_AT) && TRY(p.peek_nth(1)).is_keyword(KW_TIME) &&
        TRY(p.peek_nth(2)).is_keyword(KW_ZONE)) {
      if (p.restrict_and_or) break;
      TRY_VOID(apply(p.g.expr.postfix_access(p, std::move(lhs), PostfixForm::AtTimeZone)));
      continue;
    }
    if (min_bp <= power::FIELD_LEFT && t.is_punctuation(PunctuationKind::Dot)) {
      Token t1 = TRY(p.peek_nth(1));
      if (is_member_name(t1)) {
        TRY_VOID(apply(p.g.expr.postfix_access(p, std::move(lhs), PostfixForm::Member)));
        continue;
      }
      if (t1.is_operator(OperatorKind::Star) && !p.in_select_item) {
        TRY_VOID(apply(p.g.expr.postfix_access(p, std::move(lhs), PostfixForm::Star)));
        continue;
      }
    }

    if (t.is_keyword(KW_OPERATOR) && TRY(p.peek_nth(1)).is_punctuation(PunctuationKind::LParen)) {
      if (min_bp > power::SYMBOLIC_LEFT) break;
      TRY_VOID(apply(parse_operator_keyword_form(p, std::move(lhs))));
      continue;
    }
    if (TRY(peek_bare_infix_operator(p))) {
      if (min_bp > power::SYMBOLIC_LEFT) break;
      TRY_VOID(apply(parse_bare_infix_tail(p, std::move(lhs), power::SYMBOLIC_RIGHT)));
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
