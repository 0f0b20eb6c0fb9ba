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
#include "syntax/dialect/precedence.h"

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

namespace {

// The loosest level an operator after the operand `e` (written bare) would
// have to bind at to take it in whole, or none where every operator and
// form of the loop takes it whole (an operand, a prefix sign, a postfix
// form, an operation tighter than every symbolic operator's).
std::optional<uint8_t> loosest_level(const Parser& p, const Expr& e) {
  const DialectFeatures& f = p.features();
  if (std::optional<uint8_t> range = chain_level(p, e); range == RANGE_LEVEL) return RANGE_LEVEL;
  return std::visit(
      [&](const auto& v) -> std::optional<uint8_t> {
        using V = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<V, Expr::BinaryOp> || std::is_same_v<V, Expr::QuantifiedComparison> ||
                      std::is_same_v<V, Expr::QuantifiedList>) {
          return binding_power(f, v.op).left;
        } else if constexpr (std::is_same_v<V, Expr::NamedOperator>) {
          std::optional<std::string_view> text = p.interner().resolver().lookup(v.named_operator->op);
          std::optional<BindingPower> bp = text && v.named_operator->spelling == OperatorSpelling::Bare
                                               ? named_operator_binding(f, *text)
                                               : std::nullopt;
          return bp ? bp->left : power::SYMBOLIC_LEFT;
        } else if constexpr (std::is_same_v<V, Expr::IsNull> || std::is_same_v<V, Expr::IsTruth>) {
          return power::IS_LEFT;
        } else if constexpr (std::is_same_v<V, Expr::InList> || std::is_same_v<V, Expr::InSubquery> ||
                             std::is_same_v<V, Expr::InExpr>) {
          return RANGE_LEVEL;
        } else if constexpr (std::is_same_v<V, Expr::UnaryOp>) {
          return v.op == UnaryOperator::Not ? std::optional<uint8_t>(power::PREFIX_NOT) : std::nullopt;
        } else if constexpr (std::is_same_v<V, Expr::Lambda>) {
          return f.binding_powers[prec::JSON_GET].left;
        } else {
          return std::nullopt;
        }
      },
      e.v);
}

bool is_in_list(const Expr& e) {
  return std::holds_alternative<Expr::InList>(e.v) || std::holds_alternative<Expr::InSubquery>(e.v);
}

// A bare operator token of the range level (`~~`, `~`, `!~~*`, ...).
bool range_operator_token(const Parser& p, const Token& t) {
  if (t.kind != TokenKind::Operator) return false;
  std::optional<BindingPower> bp = named_operator_binding(p.features(), p.token_text(t));
  return bp && bp->assoc == Assoc::None && bp->left == RANGE_LEVEL;
}

// Whether a form of the range level starts at `t`: IN, BETWEEN, LIKE,
// ILIKE, SIMILAR TO and GLOB, after NOT or not, and the range-level
// operators.
Result<bool> starts_range_level_form(Parser& p, const Token& t) {
  auto range_keyword = [](const Token& k) {
    return starts_range_form(k) || k.is_keyword(KW_SIMILAR) || k.is_keyword(KW_GLOB);
  };
  if (range_keyword(t) || range_operator_token(p, t)) return true;
  return t.is_keyword(KW_NOT) && range_keyword(TRY(p.peek_nth(1)));
}

// Whether a postfix form but the cast starts at `t`, which duckdb reads
// after no IN list and no IS test: a subscript, a member, COLLATE, AT TIME
// ZONE (`b IS NULL [1]`, `b IN (x).f`).
Result<bool> starts_postfix_form(Parser& p, const Token& t) {
  if (t.is_punctuation(PunctuationKind::LBracket) || t.is_punctuation(PunctuationKind::Dot) ||
      t.is_keyword(KW_COLLATE))
    return true;
  return t.is_keyword(KW_AT) && TRY(p.peek_nth(1)).is_keyword(KW_TIME) && TRY(p.peek_nth(2)).is_keyword(KW_ZONE);
}

// Whether an operator tighter than the range level, which duckdb reads
// after no IN list, starts at `t`: one tighter than the comparisons but for
// `==` and the range-level ones, a postfix or bare operator (the postfix
// forms: starts_postfix_form).
Result<bool> starts_tighter_form(Parser& p, const Token& t) {
  if (t.kind != TokenKind::Operator || range_operator_token(p, t)) return false;
  std::optional<OperatorCode> op = infix_operator_duckdb(p, t);
  if (!op || TRY(peek_bare_infix_operator(p))) return true;
  return op->code != opcode::Eq && binding_power(p.features(), *op).left > RANGE_LEVEL;
}

// GLOB, after NOT or not, and the bare operators `~~~`, `!~~` and `!~~*`:
// duckdb's parser reads an ESCAPE after them into a call of three
// arguments its engine has no function for, which no node here holds.
bool takes_no_escape(const Parser& p, const Expr& e) {
  const Expr* operation = &e;
  if (const auto* u = std::get_if<Expr::UnaryOp>(&e.v)) {
    // the NOT of `a NOT GLOB b`
    if (u->op != UnaryOperator::Not || chain_level(p, e) != RANGE_LEVEL) return false;
    operation = u->expr.get();
  }
  if (const auto* b = std::get_if<Expr::BinaryOp>(&operation->v)) return b->op.code == opcode::Glob;
  if (operation != &e) return false;
  const auto* n = std::get_if<Expr::NamedOperator>(&e.v);
  if (n == nullptr || n->named_operator->spelling != OperatorSpelling::Bare) return false;
  std::optional<std::string_view> text = p.interner().resolver().lookup(n->named_operator->op);
  return text == "~~~" || text == "!~~" || text == "!~~*";
}

}  // namespace

Result<bool> ends_before_operation_duckdb(Parser& p, const Token& t, const Expr& lhs, bool lhs_parenthesized,
                                          uint8_t min_bp) {
  const DialectFeatures& f = p.features();
  const bool arrow_side = arrow_ends_arrow_side(f, min_bp);
  if (t.is_keyword(KW_ESCAPE) && !lhs_parenthesized && takes_no_escape(p, lhs)) [[unlikely]]
    return Fail(p.error_expected(expect::END_OF_OPERATION_WITHOUT_ESCAPE));
  bool ends = false;
  if (!lhs_parenthesized) {
    // (no postfix form but the cast after an IS test or an IN list, at the
    // top of an arrow's right side too: `x -> x IS NULL [1]` is refused)
    if ((is_test_duckdb(lhs) || is_in_list(lhs)) && TRY(starts_postfix_form(p, t)))
      return Fail(p.error_expected(expect::END_OF_COMPARISON));
    if (std::holds_alternative<Expr::Collate>(lhs.v) &&
        (t.is_punctuation(PunctuationKind::DoubleColon) || t.is_punctuation(PunctuationKind::LBracket)))
      return Fail(p.error_expected(expect::END_OF_COLLATE));
    if (is_test_duckdb(lhs) || chain_level(p, lhs) == RANGE_LEVEL) ends = TRY(starts_range_level_form(p, t));
    else if (is_in_list(lhs)) ends = TRY(starts_tighter_form(p, t));
  }
  if (ends) {
    if (arrow_side) return true;
    return Fail(p.error_expected(expect::END_OF_COMPARISON));
  }
  if (!arrow_side) return false;
  std::optional<OperatorCode> op = infix_operator_duckdb(p, t);
  if (!op || (op->code != opcode::JsonGet && op->code != opcode::JsonGetText)) return false;
  if (lhs_parenthesized) return true;
  std::optional<uint8_t> level = loosest_level(p, lhs);
  return !level || *level > f.binding_powers[prec::JSON_GET].left;
}

Result<bool> postfix_operator_after_duckdb(Parser& p, const Token& t, const Expr& lhs, bool lhs_parenthesized,
                                           uint8_t min_bp) {
  const bool after_test = !lhs_parenthesized && is_test_duckdb(lhs);
  if (TRY(p.peek_nth(1)).is_operator(OperatorKind::Star)) return p.token_text(t) == "!" && !after_test;
  const bool after_collate = !lhs_parenthesized && std::holds_alternative<Expr::Collate>(lhs.v);
  if (!after_test && !after_collate) return true;
  if (TRY(peek_postfix_symbolic_operator(p, min_bp, true)))
    return Fail(p.error_expected(after_test ? expect::END_OF_COMPARISON : expect::END_OF_COLLATE));
  return false;
}

uint8_t right_power_after_test_duckdb(const Parser& p, BindingPower bp) {
  const DialectFeatures& f = p.features();
  const uint8_t bitwise = f.binding_powers[prec::BITWISE_OR].left;
  if (bp.left < bitwise || bp.left > f.binding_powers[prec::EXPONENT].left) return bp.right;
  return std::min(bp.right, bitwise);
}

Result<Expr> parse_like_tail_duckdb(Parser& p, Expr lhs, bool negated, LikeOperator op) {
  return like_node(p, std::move(lhs), negated, op, RANGE_OPERAND);
}

}  // namespace korvel
