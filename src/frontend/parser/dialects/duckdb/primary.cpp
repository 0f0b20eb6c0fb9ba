// duckdb's operands: the core's, with the list literal at `[`, the struct
// literal at `{`, most symbolic operators as generic prefix operators, and
// SUBSTR and STRUCT read as ordinary function names.
#include "frontend/parser/dialects/duckdb/duckdb.h"
#include "frontend/parser/expr/expr.h"
#include "frontend/parser/expr/support.h"
#include "syntax/vocab/ascii.h"

namespace korvel {

using namespace expr_support;

namespace {

bool is_generic_prefix(OperatorKind kind) {
  switch (kind) {
    case OperatorKind::Concat:
    case OperatorKind::AmpAmp:
    case OperatorKind::Bang:
    case OperatorKind::Pipe:
    case OperatorKind::Amp:
    case OperatorKind::ShiftLeft:
    case OperatorKind::ShiftRight:
    case OperatorKind::Hash:
    case OperatorKind::AtGt:
    case OperatorKind::LtAt:
    case OperatorKind::MinusGt:
    case OperatorKind::MinusGtGt:
    case OperatorKind::Question:
    case OperatorKind::QuestionPipe:
    case OperatorKind::QuestionAmp:
    case OperatorKind::AtQuestion:
    case OperatorKind::AtAt:
    case OperatorKind::HashGt:
    case OperatorKind::HashGtGt:
    case OperatorKind::HashMinus:
    case OperatorKind::Custom: return true;
    default: return false;
  }
}

// `op operand`: the operand binds as the core's `~` does, so comparisons,
// AND and OR are left to the enclosing loop.
Result<Expr> generic_prefix_operator(Parser& p) {
  Span op_span = TRY(p.bump_peeked());
  Symbol op = p.intern_text(p.source_slice(op_span.start, op_span.end));
  Expr operand = TRY(p.g.expr.parse(p, power::SYMBOLIC_RIGHT));
  Span span = join_spans(op_span, span_of(operand));
  Box<Expr> inner = box_expr(p, std::move(operand));
  NodeId payload_id = p.next_node_id();
  Box<PrefixOperatorExpr> payload =
      box<PrefixOperatorExpr>(p.arena(), PrefixOperatorExpr{op, inner, Meta{span, payload_id}});
  return Expr{Expr::PrefixOperator{payload, Meta{span, p.next_node_id()}}};
}

}  // namespace

Result<Primary> parse_primary_duckdb(Parser& p) {
  Token t = TRY(p.peek());
  if (t.is_punctuation(PunctuationKind::LBracket)) return Primary{TRY(parse_list_literal(p)), false};
  if (t.is_punctuation(PunctuationKind::LBrace)) return Primary{TRY(parse_struct_literal(p)), false};
  return parse_primary(p);
}

Result<Expr> parse_prefix_operator_duckdb(Parser& p, OperatorKind kind) {
  if (is_generic_prefix(kind)) return generic_prefix_operator(p);
  return parse_prefix_operator_lenient(p, kind);
}

Result<Expr> parse_word_or_literal_prefix_duckdb(Parser& p, const Token& t) {
  if (t.kind == TokenKind::Word) {
    std::string_view text = p.token_text(t);
    if (ascii_iequals(text, "try_cast") && TRY(p.peek_nth_is_punct(1, PunctuationKind::LParen))) {
      return p.g.expr.try_cast(p, t);
    }
    if (ascii_iequals(text, "lambda")) return parse_keyword_lambda(p, t.span);
  }
  return parse_word_or_literal_prefix_standard(p, t);
}

}  // namespace korvel
