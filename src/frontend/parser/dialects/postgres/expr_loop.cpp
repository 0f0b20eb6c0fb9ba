// The postgres precedence loop: one operand, then the keyword-led infix
// forms (IS, IN, BETWEEN, the LIKE family, OVERLAPS, ISNULL, NOTNULL), the
// postfix forms, OPERATOR(...), the bare user-defined operators and the
// mapped binary operators. AND and OR are the only keyword operators.
#include "frontend/parser/dialects/postgres/postgres.h"
#include "frontend/parser/expr/expr.h"
#include "frontend/parser/expr/support.h"
#include "frontend/parser/query/query.h"

namespace korvel {

using namespace expr_support;

namespace {

constexpr uint8_t RANGE_LEVEL = 42;  // OVERLAPS, IN, BETWEEN, the LIKE family
constexpr uint8_t IS_LEVEL = 35;     // IS ..., ISNULL, NOTNULL

bool starts_range_form(const Token& t) {
  return t.is_keyword(KW_IN) || t.is_keyword(KW_BETWEEN) || t.is_keyword(KW_LIKE) || t.is_keyword(KW_ILIKE);
}

// Whether the current token starts a keyword-led infix form; consumes nothing.
Result<bool> peek_keyword_infix_operator(Parser& p) {
  Token t = TRY(p.peek());
  if (t.kind != TokenKind::Keyword) return false;
  switch (t.keyword) {
    case KW_IS:
    case KW_IN:
    case KW_BETWEEN:
    case KW_ISNULL:
    case KW_NOTNULL:
    case KW_OVERLAPS:
    case KW_LIKE:
    case KW_ILIKE: return true;
    case KW_SIMILAR: return TRY(p.peek_nth(1)).is_keyword(KW_TO);
    case KW_NOT: {
      Token t1 = TRY(p.peek_nth(1));
      if (starts_range_form(t1)) return true;
      return t1.is_keyword(KW_SIMILAR) && TRY(p.peek_nth(2)).is_keyword(KW_TO);
    }
    default: return false;
  }
}

uint8_t keyword_form_level(const Token& t) {
  switch (t.keyword) {
    case KW_IS:
    case KW_ISNULL:
    case KW_NOTNULL: return IS_LEVEL;
    default: return RANGE_LEVEL;
  }
}

bool is_two_field_row(const Expr& e) {
  auto* row = std::get_if<Expr::Row>(&e.v);
  return row != nullptr && row->row->fields.size() == 2;
}

Expr is_null_node(Parser& p, Expr lhs, bool negated, IsNullSpelling spelling) {
  Span span = join_spans(span_of(lhs), p.prev_span());
  Box<Expr> l = box_expr(p, std::move(lhs));
  return Expr{Expr::IsNull{l, negated, spelling, Meta{span, p.next_node_id()}}};
}

Result<Expr> is_tail(Parser& p, Expr lhs) {
  consume(p);  // IS
  const bool negated = TRY(p.eat_keyword(KW_NOT));
  Token t = TRY(p.peek());
  if (t.is_keyword(KW_DISTINCT)) {
    consume(p);
    TRY_VOID(p.expect_keyword(KW_FROM));
    Expr rhs = TRY(p.g.expr.parse(p, 36));
    BinaryOperator op = negated ? BinaryOperator{BinaryOperator::IsNotDistinctFrom{IsNotDistinctFromSpelling::Keyword}}
                                : BinaryOperator{BinaryOperator::IsDistinctFrom{IsDistinctFromSpelling::Keyword}};
    Span span = join_spans(span_of(lhs), span_of(rhs));
    return make_binary(p, std::move(lhs), op, std::move(rhs), span);
  }
  if (t.is_keyword(KW_TRUE) || t.is_keyword(KW_FALSE) || t.is_keyword(KW_UNKNOWN)) {
    consume(p);
    TruthValue v = t.is_keyword(KW_TRUE)    ? TruthValue::True
                   : t.is_keyword(KW_FALSE) ? TruthValue::False
                                            : TruthValue::Unknown;
    Span span = join_spans(span_of(lhs), p.prev_span());
    Box<Expr> l = box_expr(p, std::move(lhs));
    return Expr{Expr::IsTruth{l, v, negated, Meta{span, p.next_node_id()}}};
  }
  if (t.is_keyword(KW_JSON)) return p.g.expr.is_json_tail(p, std::move(lhs), negated);
  if (t.is_keyword(KW_DOCUMENT)) return p.g.expr.finish_is_document(p, std::move(lhs), negated);
  NormalizedForm nf = TRY(parse_normal_form_normalized(p));
  if (nf.present) {
    Span span = join_spans(span_of(lhs), p.prev_span());
    Box<Expr> l = box_expr(p, std::move(lhs));
    return Expr{Expr::IsNormalized{l, nf.form, negated, Meta{span, p.next_node_id()}}};
  }
  TRY_VOID(p.expect_keyword(KW_NULL));
  return is_null_node(p, std::move(lhs), negated, IsNullSpelling::Is);
}

Result<Expr> in_tail(Parser& p, Expr lhs, bool negated) {
  TRY_VOID(p.expect_keyword(KW_IN));
  if (!TRY(p.eat_punct(PunctuationKind::LParen))) return Fail(p.error_expected("`(` after `IN`"));
  auto in_subquery = [&](Query q) {
    Span span = join_spans(span_of(lhs), p.prev_span());
    Box<Expr> l = box_expr(p, std::move(lhs));
    Box<Query> sub = box<Query>(p.arena(), std::move(q));
    return Expr{Expr::InSubquery{l, sub, negated, Meta{span, p.next_node_id()}}};
  };
  if (TRY(p.peek_is_subquery_start())) {
    Query q = TRY(p.g.query.parse(p));
    if (!TRY(p.eat_punct(PunctuationKind::RParen))) return Fail(p.error_expected("`)` to close the `IN` subquery"));
    return in_subquery(std::move(q));
  }
  if (TRY(p.peek()).is_punctuation(PunctuationKind::LParen)) {
    std::optional<Query> q = TRY(try_remembered_parenthesized_query(p, TRIAL_IN_PAREN_QUERY));
    if (q) return in_subquery(std::move(*q));
  }
  ListBuilder<Expr> items(p.arena());
  items.push(TRY(p.g.expr.parse(p, 0)));
  while (TRY(p.eat_punct(PunctuationKind::Comma))) items.push(TRY(p.g.expr.parse(p, 0)));
  if (!TRY(p.eat_punct(PunctuationKind::RParen))) return Fail(p.error_expected("`)` to close the `IN` list"));
  Span span = join_spans(span_of(lhs), p.prev_span());
  Box<Expr> l = box_expr(p, std::move(lhs));
  return Expr{Expr::InList{l, items.finish(), negated, Meta{span, p.next_node_id()}}};
}

// The keyword-led infix form at the current token.
Result<Expr> keyword_infix(Parser& p, Expr lhs, bool lhs_parenthesized) {
  Token t = TRY(p.peek());
  if (t.is_keyword(KW_OVERLAPS)) {
    if (lhs_parenthesized || !is_two_field_row(lhs)) {
      return Fail(p.error_expected("a two-element row `(a, b)` or `ROW(a, b)` before `OVERLAPS`"));
    }
    consume(p);
    Primary rhs = TRY(p.g.expr.primary(p));
    if (rhs.parenthesized || !is_two_field_row(rhs.expr)) {
      return Fail(p.error_expected("a two-element row `(a, b)` or `ROW(a, b)` after `OVERLAPS`"));
    }
    Span span = join_spans(span_of(lhs), span_of(rhs.expr));
    return make_binary(p, std::move(lhs), BinaryOperator{BinaryOperator::Overlaps{}}, std::move(rhs.expr), span);
  }
  if (t.is_keyword(KW_IS)) return is_tail(p, std::move(lhs));
  if (t.is_keyword(KW_ISNULL)) {
    consume(p);
    return is_null_node(p, std::move(lhs), false, IsNullSpelling::Postfix);
  }
  if (t.is_keyword(KW_NOTNULL)) {
    consume(p);
    return is_null_node(p, std::move(lhs), true, IsNullSpelling::Postfix);
  }
  const bool negated = TRY(p.eat_keyword(KW_NOT));
  Token k = TRY(p.peek());
  if (k.is_keyword(KW_BETWEEN)) {
    consume(p);
    bool symmetric = false;
    if (TRY(p.eat_keyword(KW_SYMMETRIC))) {
      symmetric = true;
    } else {
      TRY(p.eat_keyword(KW_ASYMMETRIC));
    }
    Expr low = TRY(p.g.expr.parse(p, 43));
    TRY_VOID(p.expect_keyword(KW_AND));
    Expr high = TRY(p.g.expr.parse(p, 43));
    Span span = join_spans(span_of(lhs), span_of(high));
    Box<Expr> l = box_expr(p, std::move(lhs));
    Box<Expr> lo = box_expr(p, std::move(low));
    Box<Expr> hi = box_expr(p, std::move(high));
    return Expr{Expr::Between{l, lo, hi, negated, symmetric, Meta{span, p.next_node_id()}}};
  }
  if (k.is_keyword(KW_LIKE) || k.is_keyword(KW_ILIKE)) {
    consume(p);
    LikeOperator op = k.is_keyword(KW_LIKE) ? LikeOperator::Like : LikeOperator::ILike;
    return p.g.expr.like_tail(p, std::move(lhs), negated, op);
  }
  if (k.is_keyword(KW_SIMILAR)) {
    consume(p);
    TRY_VOID(p.expect_keyword(KW_TO));
    return p.g.expr.like_tail(p, std::move(lhs), negated, LikeOperator::SimilarTo);
  }
  return in_tail(p, std::move(lhs), negated);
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
          comparison_level(p.features(), lhs, IS_LEVEL, RANGE_LEVEL) == std::optional<uint8_t>(level_bp)) {
        return Fail(p.error_expected("the end of the comparison"));
      }
      TRY_VOID(apply(keyword_infix(p, std::move(lhs), lhs_parenthesized)));
      continue;
    }

    if (min_bp <= 88 && t.is_punctuation(PunctuationKind::DoubleColon)) {
      TRY_VOID(apply(p.g.expr.postfix_access(p, std::move(lhs), PostfixForm::Cast)));
      continue;
    }
    if (min_bp <= 84 && t.is_punctuation(PunctuationKind::LBracket)) {
      if (is_bare_case(lhs, lhs_parenthesized)) {
        return Fail(p.error_expected("`(` around the `CASE` expression before subscripting it"));
      }
      TRY_VOID(apply(p.g.expr.postfix_access(p, std::move(lhs), PostfixForm::Subscript)));
      continue;
    }
    if (min_bp <= 74 && t.is_keyword(KW_COLLATE)) {
      Token t1 = TRY(p.peek_nth(1));
      if (is_identifier_token_with(p.features().reserved_identifiers, t1.kind, t1.keyword)) {
        TRY_VOID(apply(p.g.expr.postfix_access(p, std::move(lhs), PostfixForm::Collate)));
        continue;
      }
    }
    if (min_bp <= 70 && t.is_keyword(KW_AT) && TRY(p.peek_nth(1)).is_keyword(KW_TIME) &&
        TRY(p.peek_nth(2)).is_keyword(KW_ZONE)) {
      if (p.restrict_and_or) break;
      TRY_VOID(apply(p.g.expr.postfix_access(p, std::move(lhs), PostfixForm::AtTimeZone)));
      continue;
    }
    if (min_bp <= 92 && t.is_punctuation(PunctuationKind::Dot)) {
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
      if (min_bp > 45) break;
      TRY_VOID(apply(parse_operator_keyword_form(p, std::move(lhs))));
      continue;
    }
    if (TRY(peek_bare_infix_operator(p))) {
      if (min_bp > 45) break;
      TRY_VOID(apply(parse_bare_infix_tail(p, std::move(lhs), 46)));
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
