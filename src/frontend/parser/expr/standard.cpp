// The reduced precedence loop of the standard dialect family (ansi, hive,
// mssql, redshift, clickhouse, bigquery, databricks, snowflake): the keyword
// predicates of the dialect's record (IS, [NOT] BETWEEN, [NOT] LIKE, [NOT] IN),
// every one at one level, the postfix forms of its record (databricks: the
// `expr:key` path; snowflake: that path, `::`, subscripts, COLLATE, AT TIME
// ZONE, `.name` and `.*`) and the mapped binary operators.
#include "frontend/parser/expr/expr.h"
#include "frontend/parser/expr/support.h"

namespace korvel {

using namespace expr_support;

namespace {

constexpr uint8_t PREDICATE_LEVEL = power::COMPARE_LEFT;
constexpr uint8_t PREDICATE_OPERAND = power::COMPARE_RIGHT;

bool is_comparison(const BinaryOperator& op) {
  uint8_t c = op.code();
  return c >= binop::Eq && c <= binop::GtEq;
}

Result<Expr> standard_infix_tail(Parser& p, Expr lhs, bool lhs_parenthesized, BinaryOperator op,
                                 BindingPower entry) {
  if (entry.assoc == Assoc::None && !lhs_parenthesized &&
      comparison_level(p.features(), lhs, PREDICATE_LEVEL, PREDICATE_LEVEL) == std::optional<uint8_t>(entry.left)) {
    return Fail(p.error_expected("the end of the comparison"));
  }
  Token optok = TRY(consume_operator_token(p, op));
  if (is_comparison(op) && !p.restrict_and_or) {
    std::optional<ComparisonQuantifier> q = TRY(eat_comparison_quantifier(p));
    if (q) {
      if (!TRY(p.eat_punct(PunctuationKind::LParen))) {
        return Fail(p.error_expected("`(` after `ANY`, `ALL`, or `SOME`"));
      }
      std::optional<Query> query;
      if (TRY(p.peek_is_query_start())) {
        query = TRY(p.g.query.parse(p));
        if (!TRY(p.eat_punct(PunctuationKind::RParen))) {
          return Fail(p.error_expected("`)` to close the quantified subquery"));
        }
      } else if (TRY(p.peek()).is_punctuation(PunctuationKind::LParen)) {
        Mark before = p.mark();
        query = TRY(try_parenthesized_query(p));
        if (!query) {
          p.rewind(before);
          return Fail(p.error_expected("a subquery"));
        }
      } else {
        return Fail(p.error_expected("a subquery"));
      }
      Span span = join_spans(join_spans(span_of(lhs), optok.span), query->meta.span);
      return make_quantified_comparison(p, std::move(lhs), op, *q, std::move(*query), span);
    }
  }
  Expr rhs = TRY(p.g.expr.parse(p, entry.right));
  Span span = join_spans(join_spans(span_of(lhs), optok.span), span_of(rhs));
  return make_binary(p, std::move(lhs), op, std::move(rhs), span);
}

}  // namespace

Result<Expr> parse_expr_standard(Parser& p, uint8_t min_bp) {
  auto level = TRY(p.enter_recursion(TRY(p.current_span())));

  Primary primary = TRY(parse_operand_primary(p));
  Expr lhs = std::move(primary.expr);
  bool lhs_parenthesized = primary.parenthesized;

  for (;;) {
    Token t = TRY(p.peek());

    // Predicates.
    if (TRY(peek_predicate_keyword(p))) {
      if (p.restrict_and_or && !(t.is_keyword(KW_IS) && TRY(is_distinct_predicate(p)))) break;
      if (min_bp > PREDICATE_LEVEL) break;
      if (!lhs_parenthesized &&
          comparison_level(p.features(), lhs, PREDICATE_LEVEL, PREDICATE_LEVEL) == std::optional(PREDICATE_LEVEL)) {
        return Fail(p.error_expected("the end of the comparison"));
      }
      lhs = TRY(parse_predicate_tail(p, std::move(lhs), lhs_parenthesized));
      lhs_parenthesized = false;
      continue;
    }

    // Postfix forms; a restricted operand ends before AT.
    if (p.restrict_and_or && t.is_keyword(KW_AT)) break;
    if (std::optional<PostfixForm> form = TRY(peek_postfix_form(p, t, min_bp))) {
      lhs = TRY(parse_postfix_form(p, std::move(lhs), lhs_parenthesized, *form));
      lhs_parenthesized = false;
      continue;
    }

    // Binary operators.
    std::optional<BinaryOperator> op;
    if (t.is_keyword(KW_AND)) {
      op = BinaryOperator{BinaryOperator::And{}};
    } else if (t.is_keyword(KW_OR)) {
      op = BinaryOperator{BinaryOperator::Or{}};
    } else if (t.kind == TokenKind::Operator) {
      op = punctuation_operator(t.operator_kind(), p.features());
    }
    if (!op) break;
    std::optional<BindingPower> entry = infix_binding(p, *op, min_bp);
    if (!entry) break;
    lhs = TRY(standard_infix_tail(p, std::move(lhs), lhs_parenthesized, *op, *entry));
    lhs_parenthesized = false;
  }
  return lhs;
}

Result<Expr> parse_like_tail_standard(Parser& p, Expr lhs, bool negated, LikeOperator) {
  return like_node(p, std::move(lhs), negated, LikeOperator::Like, PREDICATE_OPERAND);
}

Result<Expr> parse_infix_tail_standard(Parser& p, Expr&& lhs, bool lhs_parenthesized, BinaryOperator op,
                                       BindingPower entry) {
  return standard_infix_tail(p, std::move(lhs), lhs_parenthesized, op, entry);
}

}  // namespace korvel
