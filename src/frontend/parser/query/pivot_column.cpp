// One entry of the ON list of the simplified PIVOT form: `expr` or
// `expr IN (value, ...)`, the IN list taken apart into pivot values.
#include "frontend/parser/expected/query.h"
#include "frontend/parser/query/query.h"
#include "syntax/vocab/operator_codes.h"

namespace korvel {

namespace {

// Expressions that cannot name the column a PIVOT spreads out.
bool refused_pivot_column(const Expr& e) {
  if (const auto* b = std::get_if<Expr::BinaryOp>(&e.v)) {
    const uint8_t op = b->op.code;
    return op == opcode::And || op == opcode::Or || op == opcode::IsDistinctFrom || op == opcode::IsNotDistinctFrom;
  }
  if (const auto* u = std::get_if<Expr::UnaryOp>(&e.v)) return u->op == UnaryOperator::Not;
  return std::holds_alternative<Expr::Literal>(e.v) || std::holds_alternative<Expr::IsNull>(e.v) ||
         std::holds_alternative<Expr::IsTruth>(e.v) || std::holds_alternative<Expr::IsNormalized>(e.v) ||
         std::holds_alternative<Expr::Between>(e.v) || std::holds_alternative<Expr::Like>(e.v) ||
         std::holds_alternative<Expr::InList>(e.v) || std::holds_alternative<Expr::Exists>(e.v) ||
         std::holds_alternative<Expr::Subquery>(e.v);
}

}  // namespace

Result<PivotColumn> parse_pivot_column(Parser& p) {
  Span start = TRY(p.current_span());
  Expr e = TRY(parse_unrestricted_expr(p));
  PivotColumn column{};
  column.meta = p.finish_meta(start);
  const auto* in = std::get_if<Expr::InList>(&e.v);
  if (in != nullptr && !in->items->negated) {
    ListBuilder<PivotExpr, 8> values(p.arena());
    for (const Expr& v : in->items->list) {
      values.push(PivotExpr{v, std::nullopt, AliasSpelling::As, Meta{span_of(v), p.next_node_id()}});
    }
    column.values = values.finish();
    column.expr = *in->expr;
  } else {
    column.expr = std::move(e);
  }
  if (refused_pivot_column(column.expr)) return Fail(p.error_expected(expect::PIVOT_COLUMN_EXPRESSION));
  return column;
}

}  // namespace korvel
