// The binary operators of the sqlite precedence loop, which its loop record
// (table.cpp) names. After an operand the loop knows, in this order: the
// comparison forms (IS ..., ISNULL, NOTNULL, NOT NULL, [NOT] BETWEEN,
// [NOT] LIKE, NOT GLOB / REGEXP / MATCH, [NOT] IN), COLLATE, and the binary
// operators of its table (with the keyword operators AND, OR, GLOB, MATCH
// and REGEXP), all grouping to the left, none with a quantified form. Any
// other token ends the expression.
#include "frontend/parser/dialects/sqlite/sqlite.h"
#include "frontend/parser/expr/support.h"
#include "syntax/ast/binary_operator.h"
#include "syntax/vocab/operator_codes.h"

namespace korvel {

using namespace expr_support;

namespace {

// GLOB, MATCH and REGEXP, the keyword operators NOT may negate.
std::optional<BinaryOperator> negatable_keyword_operator(const Token& t) {
  if (t.is_keyword(KW_GLOB)) return BinaryOperator{BinaryOperator::Glob{}};
  if (t.is_keyword(KW_MATCH)) return BinaryOperator{BinaryOperator::Match{}};
  if (t.is_keyword(KW_REGEXP)) return BinaryOperator{BinaryOperator::Regexp{RegexpSpelling::Regexp}};
  return std::nullopt;
}

// The operator tokens sqlite reads as binary operators.
std::optional<OperatorCode> binary_operator_token(OperatorKind kind, const DialectFeatures& f) {
  switch (kind) {
    case OperatorKind::Plus:
    case OperatorKind::Minus:
    case OperatorKind::Star:
    case OperatorKind::Slash:
    case OperatorKind::Percent:
    case OperatorKind::Eq:
    case OperatorKind::EqEq:
    case OperatorKind::NotEq:
    case OperatorKind::Lt:
    case OperatorKind::LtEq:
    case OperatorKind::Gt:
    case OperatorKind::GtEq:
    case OperatorKind::Concat:
    case OperatorKind::Pipe:
    case OperatorKind::Amp:
    case OperatorKind::ShiftLeft:
    case OperatorKind::ShiftRight: return punctuation_operator(kind, f);
    default:
      if (kind == operator_token::MinusGt || kind == operator_token::MinusGtGt) return punctuation_operator(kind, f);
      return std::nullopt;
  }
}

}  // namespace

std::optional<OperatorCode> infix_operator_sqlite(const Parser& p, const Token& t) {
  if (t.kind == TokenKind::Operator) return binary_operator_token(t.operator_kind(), p.features());
  if (std::optional<OperatorCode> op = logical_or_mapped_operator(p, t)) return op;
  return negatable_keyword_operator(t);
}

// The operator's right side: no quantified forms, and no entry of sqlite's
// table is non-associative.
Result<Expr> parse_infix_tail_sqlite(Parser& p, Expr&& lhs, bool, OperatorCode op, BindingPower bp) {
  Token optok = TRY(consume_operator_token(p, op));
  Expr rhs = TRY(p.g.expr.parse(p, bp.right));
  Span span = join_spans(join_spans(span_of(lhs), optok.span), span_of(rhs));
  return make_binary(p, std::move(lhs), op, std::move(rhs), span);
}

Result<std::optional<OperatorCode>> peek_negatable_operator_sqlite(Parser& p, uint64_t offset) {
  return negatable_keyword_operator(TRY(p.peek_nth(offset)));
}

}  // namespace korvel
