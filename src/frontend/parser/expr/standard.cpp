// The reduced precedence loop of the standard dialects (ansi, hive,
// mssql, redshift, clickhouse, bigquery, databricks, snowflake): the keyword
// predicates of the dialect's record (IS, [NOT] BETWEEN, [NOT] LIKE, [NOT] IN),
// every one at one level, the postfix forms of its record (databricks: the
// `expr:key` path; snowflake: that path, `::`, subscripts, COLLATE, AT TIME
// ZONE, `.name` and `.*`) and the mapped binary operators.
#include "frontend/parser/expected/expr.h"
#include "frontend/parser/expected/texts.h"
#include "frontend/parser/expr/loop.h"
#include "syntax/vocab/operator_codes.h"

namespace korvel {

using namespace expr_support;

namespace {

constexpr uint8_t PREDICATE_LEVEL = *STANDARD_LOOP.chain_levels.range;
constexpr uint8_t PREDICATE_OPERAND = power::COMPARE_RIGHT;

bool is_comparison(OperatorCode op) {
  uint8_t c = op.code;
  return c >= opcode::Eq && c <= opcode::GtEq;
}

Result<Expr> standard_infix_tail(Parser& p, Expr lhs, bool lhs_parenthesized, OperatorCode op,
                                 BindingPower entry) {
  if (entry.assoc == Assoc::None && !lhs_parenthesized &&
      comparison_level(p, lhs, STANDARD_LOOP.chain_levels) == std::optional<uint8_t>(entry.left)) {
    return Fail(p.error_expected(expect::END_OF_COMPARISON));
  }
  Token optok = TRY(consume_operator_token(p, op));
  if (is_comparison(op) && !p.restrict_and_or) {
    std::optional<ComparisonQuantifier> q = TRY(eat_comparison_quantifier(p));
    if (q) {
      if (!TRY(p.eat_punct(PunctuationKind::LParen))) {
        return Fail(p.error_expected(expect::OPEN_AFTER_ANY_ALL_OR_SOME));
      }
      std::optional<Query> query;
      if (TRY(p.peek_is_query_start())) {
        query = TRY(p.g.query.parse(p));
        if (!TRY(p.eat_punct(PunctuationKind::RParen))) {
          return Fail(p.error_expected(expect::CLOSE_QUANTIFIED_SUBQUERY));
        }
      } else if (TRY(p.peek()).is_punctuation(PunctuationKind::LParen)) {
        LookAhead before(p);
        query = TRY(try_parenthesized_query(p));
        if (!query) {
          before.back();
          return Fail(p.error_expected(expect::SUBQUERY));
        }
      } else {
        return Fail(p.error_expected(expect::SUBQUERY));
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

KORVEL_EXPR_LOOP_ENTRIES(standard, STANDARD_LOOP)

Result<Expr> parse_like_tail_standard(Parser& p, Expr lhs, bool negated, LikeOperator) {
  return like_node(p, std::move(lhs), negated, LikeOperator::Like, PREDICATE_OPERAND);
}

Result<Expr> parse_infix_tail_standard(Parser& p, Expr&& lhs, bool lhs_parenthesized, OperatorCode op,
                                       BindingPower entry) {
  return standard_infix_tail(p, std::move(lhs), lhs_parenthesized, op, entry);
}

}  // namespace korvel
