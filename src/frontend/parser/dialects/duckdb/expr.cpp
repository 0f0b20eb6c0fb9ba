// The routines of the duckdb loop record (table.cpp): the keyword-led
// predicates on their own level above the comparisons (they do not chain
// with each other), and the infix operators, whose tail builds `x -> body`
// lambdas and takes ANY / ALL / SOME only after a comparison.
#include "frontend/parser/dialects/duckdb/duckdb.h"
#include "frontend/parser/expected/expr.h"
#include "frontend/parser/expected/texts.h"
#include "frontend/parser/expr/support.h"
#include "syntax/vocab/operator_codes.h"
#include "syntax/ast/binary_operator.h"

namespace korvel {

using namespace expr_support;

namespace {

constexpr uint8_t RANGE_LEVEL = DUCKDB_RANGE_LEVEL;
constexpr uint8_t RANGE_OPERAND = power::RANGE_RIGHT;

bool starts_range_form(const Token& t) {
  return t.is_keyword(KW_IN) || t.is_keyword(KW_BETWEEN) || t.is_keyword(KW_LIKE) || t.is_keyword(KW_ILIKE);
}

// GLOB is duckdb's one keyword operator.
std::optional<BinaryOperator> keyword_operator(const Token& t) {
  if (t.is_keyword(KW_GLOB)) return BinaryOperator{BinaryOperator::Glob{}};
  return std::nullopt;
}

}  // namespace

Result<PredicateLevel> predicate_level_duckdb(Parser& p, const Token& t) {
  if (starts_range_form(t) || t.is_keyword(KW_SIMILAR)) return PredicateLevel{RANGE_LEVEL, true};
  if (t.is_keyword(KW_NOT)) {
    Token t1 = TRY(p.peek_nth(1));
    if (starts_range_form(t1) || t1.is_keyword(KW_SIMILAR)) return PredicateLevel{RANGE_LEVEL, true};
    if (keyword_operator(t1)) return PredicateLevel{RANGE_LEVEL, true};
  }
  // the IS forms chain (`a IS NULL IS NULL`), but for IS [NOT] DISTINCT FROM,
  // a comparison of their level (`a IS DISTINCT FROM b IS DISTINCT FROM c`
  // is refused)
  if (t.is_keyword(KW_IS)) return PredicateLevel{power::IS_LEFT, TRY(is_distinct_predicate(p))};
  return PredicateLevel{power::IS_LEFT, false};
}

namespace {

std::optional<uint8_t> chain_level(const Parser& p, const Expr& e) {
  return comparison_level(p, e, DUCKDB_CHAIN_LEVELS);
}

bool is_comparison(OperatorCode op) {
  return op.code == opcode::Eq || op.code == opcode::NotEq ||
         op.code == opcode::Lt || op.code == opcode::LtEq ||
         op.code == opcode::Gt || op.code == opcode::GtEq;
}

// A one-part column name as a lambda parameter, or none.
std::optional<Ident> single_name(const Expr& e) {
  const auto* c = std::get_if<Expr::Column>(&e.v);
  if (c == nullptr || c->name.size() != 1) return std::nullopt;
  return c->name.parts[0];
}

// The parameters of `lhs -> body` when the left side can be a lambda's.
std::optional<std::pair<List<Ident>, LambdaSpelling>> lambda_params(Parser& p, const Expr& lhs, bool parenthesized) {
  if (std::optional<Ident> one = single_name(lhs)) {
    return std::pair{copy_list(p.arena(), &*one, 1), parenthesized ? LambdaSpelling::Parenthesized : LambdaSpelling::Bare};
  }
  const auto* row = std::get_if<Expr::Row>(&lhs.v);
  if (row == nullptr || row->row->fields.empty()) return std::nullopt;
  ListBuilder<Ident, 4> params(p.arena());
  for (const Expr& field : row->row->fields) {
    std::optional<Ident> name = single_name(field);
    if (!name) return std::nullopt;
    params.push(*name);
  }
  return std::pair{params.finish(), row->row->explicit_ ? LambdaSpelling::RowKeyword : LambdaSpelling::Parenthesized};
}

Result<Expr> quantified_operand(Parser& p, Expr lhs, OperatorCode op, ComparisonQuantifier q, Span head) {
  if (!TRY(p.eat_punct(PunctuationKind::LParen))) return Fail(p.error_expected(expect::OPEN_AFTER_ANY_ALL_OR_SOME));
  if (TRY(p.peek_is_query_start())) {
    Query query = TRY(p.g.query.parse(p));
    if (!TRY(p.eat_punct(PunctuationKind::RParen))) return Fail(p.error_expected(expect::CLOSE_QUANTIFIED_SUBQUERY));
    Span span = join_spans(head, query.meta.span);
    return make_quantified_comparison(p, std::move(lhs), op, q, std::move(query), span);
  }
  if (TRY(p.peek()).is_punctuation(PunctuationKind::LParen)) {
    std::optional<Query> query = TRY(try_remembered_parenthesized_query(p, TrialKind::QuantifiedParenQuery));
    if (query) {
      Span span = join_spans(head, query->meta.span);
      return make_quantified_comparison(p, std::move(lhs), op, q, std::move(*query), span);
    }
  }
  Expr operand = TRY(parse_expr_unrestricted(p, 0));
  if (!TRY(p.eat_punct(PunctuationKind::RParen))) return Fail(p.error_expected(expect::CLOSE_QUANTIFIED_LIST_OPERAND));
  Span span = join_spans(head, span_of(operand));
  Box<Expr> l = box_expr(p, std::move(lhs));
  Box<Expr> a = box_expr(p, std::move(operand));
  return Expr{Expr::QuantifiedList{l, a, op, q, Meta{span, p.next_node_id()}}};
}

}  // namespace

// The infix operator at `t`: AND, OR, GLOB or an operator token.
std::optional<OperatorCode> infix_operator_duckdb(const Parser& p, const Token& t) {
  if (std::optional<OperatorCode> op = logical_or_mapped_operator(p, t)) return op;
  return keyword_operator(t);
}

Result<Expr> parse_infix_tail_duckdb(Parser& p, Expr&& lhs, bool lhs_parenthesized, OperatorCode op,
                                     BindingPower bp) {
  if (bp.assoc == Assoc::None && !lhs_parenthesized && chain_level(p, lhs) == std::optional<uint8_t>(bp.left)) {
    return Fail(p.error_expected(expect::END_OF_COMPARISON));
  }
  Token optok = TRY(consume_operator_token(p, op));
  if (op.code == opcode::JsonGet) {
    if (auto params = lambda_params(p, lhs, lhs_parenthesized)) {
      Expr body = TRY(p.g.expr.parse(p, bp.right));
      Span span = join_spans(join_spans(span_of(lhs), optok.span), span_of(body));
      Box<Expr> b = box_expr(p, std::move(body));
      NodeId payload_id = p.next_node_id();
      Box<LambdaExpr> payload =
          box<LambdaExpr>(p.arena(), LambdaExpr{params->first, params->second, b, Meta{span, payload_id}});
      return Expr{Expr::Lambda{payload, Meta{span, p.next_node_id()}}};
    }
  }
  if (is_comparison(op) && !p.restrict_and_or) {
    if (std::optional<ComparisonQuantifier> q = TRY(eat_comparison_quantifier(p))) {
      return quantified_operand(p, std::move(lhs), op, *q, join_spans(span_of(lhs), optok.span));
    }
  }
  Expr rhs = TRY(p.g.expr.parse(p, bp.right));
  Span span = join_spans(join_spans(span_of(lhs), optok.span), span_of(rhs));
  return make_binary(p, std::move(lhs), op, std::move(rhs), span);
}

Result<std::optional<OperatorCode>> peek_negatable_operator_duckdb(Parser& p, uint64_t offset) {
  return keyword_operator(TRY(p.peek_nth(offset)));
}

Result<Expr> parse_like_operator_escape_duckdb(Parser& p, Expr&& operation, uint8_t rhs_min_bp) {
  auto* n = std::get_if<Expr::NamedOperator>(&operation.v);
  if (n == nullptr || n->named_operator->spelling != OperatorSpelling::Bare) return std::move(operation);
  if (!TRY(p.peek()).is_keyword(KW_ESCAPE)) return std::move(operation);
  std::optional<std::string_view> text = p.interner().resolver().lookup(n->named_operator->op);
  std::optional<LikeOperator> like;
  if (text == "~~") like = LikeOperator::Like;
  if (text == "~~*") like = LikeOperator::ILike;
  if (!like) return std::move(operation);
  consume(p);  // ESCAPE
  Box<Expr> escape = box_expr(p, TRY(p.g.expr.parse(p, rhs_min_bp)));
  const NamedOperatorExpr& op = *n->named_operator;
  Span span = join_spans(span_of(*op.left), p.prev_span());
  return Expr{Expr::Like{op.left, box<LikePattern>(p.arena(), op.right, escape, false, *like), Meta{span, p.next_node_id()}}};
}

Result<Expr> parse_like_tail_duckdb(Parser& p, Expr lhs, bool negated, LikeOperator op) {
  return like_node(p, std::move(lhs), negated, op, RANGE_OPERAND);
}

}  // namespace korvel
