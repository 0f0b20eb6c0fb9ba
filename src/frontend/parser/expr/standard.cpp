// The reduced precedence loop of the standard dialect family (ansi, hive,
// mssql, redshift, clickhouse, bigquery; databricks and snowflake add the
// `expr:key` path): IS, [NOT] BETWEEN, [NOT] LIKE, [NOT] IN and the mapped
// binary operators, every predicate at one level. Snowflake's loop adds the
// postfix forms: `::`, subscripts, COLLATE, AT TIME ZONE, `.name` and `.*`.
#include "frontend/parser/expr/expr.h"
#include "frontend/parser/expr/support.h"

namespace korvel {

using namespace expr_support;

namespace {

constexpr uint8_t PREDICATE_LEVEL = power::COMPARE_LEFT;
constexpr uint8_t PREDICATE_OPERAND = power::COMPARE_RIGHT;

}  // namespace

Result<Expr> expr_support::parse_is_tail(Parser& p, Expr lhs, uint8_t operand_bp) {
  consume(p);
  const bool negated = TRY(p.eat_keyword(KW_NOT));
  Token k = TRY(p.peek());
  if (k.is_keyword(KW_DISTINCT)) {
    consume(p);
    TRY_VOID(p.expect_keyword(KW_FROM));
    Expr rhs = TRY(p.g.expr.parse(p, operand_bp));
    BinaryOperator op = negated
                            ? BinaryOperator{BinaryOperator::IsNotDistinctFrom{IsNotDistinctFromSpelling::Keyword}}
                            : BinaryOperator{BinaryOperator::IsDistinctFrom{IsDistinctFromSpelling::Keyword}};
    Span span = join_spans(span_of(lhs), p.prev_span());
    return make_binary(p, std::move(lhs), op, std::move(rhs), span);
  }
  if (k.is_keyword(KW_TRUE) || k.is_keyword(KW_FALSE) || k.is_keyword(KW_UNKNOWN)) {
    consume(p);
    TruthValue v = k.is_keyword(KW_TRUE)    ? TruthValue::True
                   : k.is_keyword(KW_FALSE) ? TruthValue::False
                                            : TruthValue::Unknown;
    Span span = join_spans(span_of(lhs), p.prev_span());
    Box<Expr> l = box_expr(p, std::move(lhs));
    return Expr{Expr::IsTruth{l, v, negated, Meta{span, p.next_node_id()}}};
  }
  TRY_VOID(p.expect_keyword(KW_NULL));
  Span span = join_spans(span_of(lhs), p.prev_span());
  Box<Expr> l = box_expr(p, std::move(lhs));
  return Expr{Expr::IsNull{l, negated, IsNullSpelling::Is, Meta{span, p.next_node_id()}}};
}

namespace {

bool is_comparison(const BinaryOperator& op) {
  uint8_t c = op.code();
  return c >= binop::Eq && c <= binop::GtEq;
}

Result<Expr> standard_predicate(Parser& p, Expr lhs) {
  Token t = TRY(p.peek());
  if (t.is_keyword(KW_IS)) return parse_is_tail(p, std::move(lhs), PREDICATE_OPERAND);
  const bool negated = TRY(p.eat_keyword(KW_NOT));
  Token k = TRY(p.peek());
  consume(p);
  if (k.is_keyword(KW_BETWEEN)) {
    Expr low = TRY(p.g.expr.parse(p, PREDICATE_OPERAND));
    TRY_VOID(p.expect_keyword(KW_AND));
    Expr high = TRY(p.g.expr.parse(p, PREDICATE_OPERAND));
    Span span = join_spans(span_of(lhs), p.prev_span());
    Box<Expr> l = box_expr(p, std::move(lhs));
    Box<Expr> lo = box_expr(p, std::move(low));
    Box<Expr> hi = box_expr(p, std::move(high));
    return Expr{Expr::Between{l, lo, hi, negated, false, Meta{span, p.next_node_id()}}};
  }
  if (k.is_keyword(KW_LIKE)) return p.g.expr.like_tail(p, std::move(lhs), negated, LikeOperator::Like);
  return parse_in_tail(p, std::move(lhs), negated, false);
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

bool is_name_token(const Token& t) {
  return t.kind == TokenKind::Word || t.kind == TokenKind::QuotedIdent || t.kind == TokenKind::Keyword;
}

// The postfix form a loop takes at the current token, or none.
using PostfixPeek = Result<std::optional<PostfixForm>> (*)(Parser&, const Token&, uint8_t min_bp);

// The semi-structured path `expr:key`: `:` followed by a name of any kind.
Result<std::optional<PostfixForm>> peek_colon_path(Parser& p, const Token& t, uint8_t min_bp) {
  if (min_bp > power::SUBSCRIPT_LEFT || !t.is_punctuation(PunctuationKind::Colon)) return std::nullopt;
  if (!is_name_token(TRY(p.peek_nth(1)))) return std::nullopt;
  return PostfixForm::Path;
}

// The colon path and the other postfix forms, each while `min_bp` is at most
// its threshold: `::`, `[`, COLLATE before a name, AT TIME ZONE (not in a
// restricted operand), `.name` and `.*` (not where a select item defers it).
Result<std::optional<PostfixForm>> peek_postfix_form(Parser& p, const Token& t, uint8_t min_bp) {
  if (t.is_punctuation(PunctuationKind::DoubleColon)) {
    if (min_bp <= power::CAST_LEFT) return PostfixForm::Cast;
    return std::nullopt;
  }
  if (t.is_punctuation(PunctuationKind::LBracket)) {
    if (min_bp <= power::SUBSCRIPT_LEFT) return PostfixForm::Subscript;
    return std::nullopt;
  }
  if (t.is_punctuation(PunctuationKind::Colon)) return peek_colon_path(p, t, min_bp);
  if (t.is_keyword(KW_COLLATE)) {
    if (min_bp > power::COLLATE_LEFT) return std::nullopt;
    Token t1 = TRY(p.peek_nth(1));
    if (!is_identifier_token_with(p.features().reserved_identifiers, t1.kind, t1.keyword)) return std::nullopt;
    return PostfixForm::Collate;
  }
  if (t.is_keyword(KW_AT)) {
    if (min_bp > power::AT_TIME_ZONE_LEFT || p.restrict_and_or) return std::nullopt;
    if (!TRY(p.peek_nth(1)).is_keyword(KW_TIME) || !TRY(p.peek_nth(2)).is_keyword(KW_ZONE)) return std::nullopt;
    return PostfixForm::AtTimeZone;
  }
  if (t.is_punctuation(PunctuationKind::Dot)) {
    if (min_bp > power::FIELD_LEFT) return std::nullopt;
    Token t1 = TRY(p.peek_nth(1));
    if (is_name_token(t1)) return PostfixForm::Member;
    if (t1.is_operator(OperatorKind::Star) && !p.in_select_item) return PostfixForm::Star;
  }
  return std::nullopt;
}

template <PostfixPeek Peek>
Result<Expr> standard_loop(Parser& p, uint8_t min_bp) {
  auto level = TRY(p.enter_recursion(TRY(p.current_span())));

  Primary primary = TRY(p.g.expr.primary(p));
  Expr lhs = std::move(primary.expr);
  bool lhs_parenthesized = primary.parenthesized;

  for (;;) {
    Token t = TRY(p.peek());

    // Predicates.
    bool predicate = t.is_keyword(KW_IS) || t.is_keyword(KW_IN) || t.is_keyword(KW_BETWEEN) || t.is_keyword(KW_LIKE);
    if (!predicate && t.is_keyword(KW_NOT)) {
      Token t1 = TRY(p.peek_nth(1));
      predicate = t1.is_keyword(KW_IN) || t1.is_keyword(KW_BETWEEN) || t1.is_keyword(KW_LIKE);
    }
    if (predicate) {
      if (p.restrict_and_or && !(t.is_keyword(KW_IS) && TRY(is_distinct_predicate(p)))) break;
      if (min_bp > PREDICATE_LEVEL) break;
      if (!lhs_parenthesized &&
          comparison_level(p.features(), lhs, PREDICATE_LEVEL, PREDICATE_LEVEL) == std::optional(PREDICATE_LEVEL)) {
        return Fail(p.error_expected("the end of the comparison"));
      }
      lhs = TRY(standard_predicate(p, std::move(lhs)));
      lhs_parenthesized = false;
      continue;
    }

    // Postfix forms.
    if constexpr (Peek != nullptr) {
      std::optional<PostfixForm> form = TRY(Peek(p, t, min_bp));
      if (form) {
        lhs = TRY(p.g.expr.postfix_access(p, std::move(lhs), *form));
        lhs_parenthesized = false;
        continue;
      }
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

}  // namespace

Result<Expr> parse_expr_standard(Parser& p, uint8_t min_bp) { return standard_loop<nullptr>(p, min_bp); }
Result<Expr> parse_expr_standard_colon(Parser& p, uint8_t min_bp) { return standard_loop<&peek_colon_path>(p, min_bp); }
Result<Expr> parse_expr_standard_postfix(Parser& p, uint8_t min_bp) {
  return standard_loop<&peek_postfix_form>(p, min_bp);
}

Result<Expr> parse_like_tail_standard(Parser& p, Expr lhs, bool negated, LikeOperator) {
  return like_node(p, std::move(lhs), negated, LikeOperator::Like, PREDICATE_OPERAND);
}

Result<Expr> parse_infix_tail_standard(Parser& p, Expr&& lhs, bool lhs_parenthesized, BinaryOperator op,
                                       BindingPower entry) {
  return standard_infix_tail(p, std::move(lhs), lhs_parenthesized, op, entry);
}

}  // namespace korvel
