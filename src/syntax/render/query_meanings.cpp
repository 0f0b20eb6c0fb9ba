// The printer's parts of the statement form rows of a query's nodes
// (facts/meanings.h, declared in statement_meanings.h): whether a row
// applies to a VALUES query, an ORDER BY key, a set operation, a LIMIT or a
// query, and the node written by it.
#include <optional>

#include "syntax/render/facts/engine.h"
#include "syntax/render/facts/statement_facts.h"
#include "syntax/render/nodes.h"
#include "syntax/render/query_parts.h"
#include "syntax/render/refusals.h"
#include "syntax/render/facts/query_forms.h"
#include "syntax/render/statement_meanings.h"
#include "syntax/render/target_forms.h"
#include "syntax/walk/literal_text.h"

namespace korvel {

// VALUES ROW(1, 2) for VALUES (1, 2), and the other way (facts/query_forms.h)
bool StatementMeaningWhen::ValuesRow(const Values& n, const RenderContext& ctx) {
  return ctx.for_other_dialect() && values_query_rows_take_row(ctx.options.dialect) != n.explicit_row;
}
// (the rows written the ordinary way, the row's operand)
bool StatementMeaningPrinter::ValuesRow(const Values& n, const RenderContext& ctx, RenderOut& out) {
  return write_substituted_operand(n.rows, out, [&] { return render_values_rows(n, !n.explicit_row, ctx, out); });
}

// a key that leaves NULLs to the engine's default, with the source's order
// written out where the target's default differs (target_forms.h)
bool StatementMeaningWhen::NullsOrder(const OrderByExpr& n, const RenderContext& ctx) {
  return !n.nulls_first && !n.using_ && ctx.options.source &&
         nulls_first_to_write(*ctx.options.source, ctx.options.dialect, n.asc.value_or(true)).has_value();
}
// (the key's expression and direction written the ordinary way, the row's
// operands)
bool StatementMeaningPrinter::NullsOrder(const OrderByExpr& n, const RenderContext& ctx, RenderOut& out) {
  const size_t start = out.written().size();
  KORVEL_RENDER_TRY(render_sort_key(
      n, nulls_first_to_write(*ctx.options.source, ctx.options.dialect, n.asc.value_or(true)), ctx, out));
  if (out.substitutions != nullptr) [[unlikely]] {
    out.substitutions->operand(&n.expr, start, out.written().size());
    out.substitutions->operand(&n.asc, start, out.written().size(), written_kind<std::optional<bool>>());
  }
  return true;
}

// a set operation as the right operand of another, for a target that groups
// set operations from left to right: all the rows of it as a subquery, so
// the target applies it before the operation it is an operand of (asked by
// render_set_operand of a right operand only)
bool StatementMeaningWhen::SetOperandAsSubquery(const SetExpr& n, const RenderContext& ctx) {
  return std::holds_alternative<SetExpr::SetOperation>(n.v) &&
         target_facts(ctx.options.dialect).set_operations_left_to_right;
}
// (the operation itself written the ordinary way inside, the row's operand)
bool StatementMeaningPrinter::SetOperandAsSubquery(const SetExpr& n, const RenderContext& ctx, RenderOut& out) {
  out.put("SELECT * FROM (");
  KORVEL_RENDER_TRY(write_substituted_operand(n, out, [&] { return render_set_expr(n, ctx, out); }));
  return out.put(')');
}

// FETCH FIRST n ROWS ONLY as LIMIT n for a target without FETCH
// (facts/query_forms.h); a FETCH without a count fetches one row
bool StatementMeaningWhen::FetchAsLimit(const Limit& n, const RenderContext& ctx) {
  return n.syntax == LimitSyntax::FetchFirst && n.with_ties.has_value() && !*n.with_ties &&
         !target_query_forms(ctx.options.dialect).fetch_first;
}
// (the count and the offset written the ordinary way, the row's operands)
bool StatementMeaningPrinter::FetchAsLimit(const Limit& n, const RenderContext& ctx, RenderOut& out) {
  out.put("LIMIT ");
  if (n.limit) {
    KORVEL_RENDER_TRY(render_substituted_operand(*n.limit, ctx, out));
  } else {
    out.put('1');
  }
  if (n.offset) {
    out.put(" OFFSET ");
    KORVEL_RENDER_TRY(render_substituted_operand(*n.offset, ctx, out));
  }
  return true;
}

namespace {

// Whether the tree shows a count to be a negative integer: a minus of an
// integer literal of a digit other than 0 (-0 is no limit of none).
bool shows_negative_integer(const Expr& count, const RenderContext& ctx) {
  const auto* minus = std::get_if<Expr::UnaryOp>(&count.v);
  if (minus == nullptr || minus->op != UnaryOperator::Minus) return false;
  const auto* literal = std::get_if<Expr::Literal>(&minus->expr->v);
  if (literal == nullptr || !std::holds_alternative<LiteralKind::Integer>(literal->literal.kind.v)) return false;
  const auto digits = source_slice(ctx.source, literal->literal.meta.span);
  return digits && digits->find_first_not_of("0") != std::string_view::npos;
}

}  // namespace

// sqlite's LIMIT of a negative count, which keeps every row, for a target
// that refuses such a count or reads none (facts/statement_facts.h), in
// any of its syntaxes (LIMIT -1 OFFSET 2, LIMIT 2, -1)
bool StatementMeaningWhen::NegativeLimitAsNone(const Limit& n, const RenderContext& ctx) {
  return n.limit && n.syntax != LimitSyntax::FetchFirst && !n.percent && ctx.for_other_dialect() &&
         target_statement_facts(*ctx.options.source).negative_limit_is_none &&
         !target_statement_facts(ctx.options.dialect).negative_limit_is_none && shows_negative_integer(*n.limit, ctx);
}
// OFFSET m alone (OFFSET 0 of a LIMIT without one); LIMIT of the target's
// count of every row where its grammar has no OFFSET alone; else refused.
// (the offset written the ordinary way, the row's operand)
bool StatementMeaningPrinter::NegativeLimitAsNone(const Limit& n, const RenderContext& ctx, RenderOut& out) {
  const TargetStatementFacts& facts = target_statement_facts(ctx.options.dialect);
  if (facts.lacks_offset_alone) {
    if (facts.no_limit_count.empty()) return refuse_lacking("OFFSET without LIMIT", n.meta.span, ctx, out);
    out.put("LIMIT ");
    out.put(facts.no_limit_count);
    if (!n.offset) return true;
    out.put(' ');
  }
  out.put("OFFSET ");
  if (!n.offset) return out.put('0');
  return render_substituted_operand(*n.offset, ctx, out);
}

namespace {

// The number of columns ORDER BY ALL orders a query's body by, its select
// items left to right, for a target without it (TargetStatementFacts::reads_order_by_all):
// those of a plain select, or of the leftmost select of a set operation;
// 0 where a wildcard (`*`, `t.*`, COLUMNS(...), with EXCLUDE or REPLACE)
// makes the count the engine's or the body is no select.
size_t ordered_item_count(const SetExpr& body) {
  const SetExpr* e = &body;
  for (;;) {
    if (const auto* op = std::get_if<SetExpr::SetOperation>(&e->v)) {
      e = op->left.get();
    } else if (const auto* nested = std::get_if<SetExpr::Query>(&e->v)) {
      e = &nested->query->body;
    } else {
      break;
    }
  }
  const auto* select = std::get_if<SetExpr::Select>(&e->v);
  if (select == nullptr) return 0;
  for (const SelectItem& item : select->select->projection) {
    const auto* expr = std::get_if<SelectItem::Expr>(&item.v);
    if (expr == nullptr || std::holds_alternative<Expr::Columns>(expr->expr.v)) return 0;
  }
  return select->select->projection.size();
}

}  // namespace

// ORDER BY ALL for a target without it: the position of each select item,
// with ORDER BY ALL's direction and its NULLs order, or the source's default
// one written out where the target's differs (as the NullsOrder row does).
// The printer writes the keys in the query's place of ORDER BY ALL; the row
// is recorded on the whole query, whose other members it writes the
// ordinary way (render_query_with)
bool StatementMeaningWhen::OrderByAllPositions(const Query& n, const RenderContext& ctx) {
  return n.order_by_all && ctx.for_other_dialect() && !target_statement_facts(ctx.options.dialect).reads_order_by_all &&
         ordered_item_count(n.body) > 0;
}
bool StatementMeaningPrinter::OrderByAllPositions(const Query& n, const RenderContext& ctx, RenderOut& out) {
  const OrderByAll& order = *n.order_by_all;
  const std::optional<bool> nulls_first =
      order.nulls_first ? order.nulls_first
                        : nulls_first_to_write(*ctx.options.source, ctx.options.dialect, order.asc.value_or(true));
  out.put(" ORDER BY ");
  const size_t count = ordered_item_count(n.body);
  for (size_t position = 1; position <= count; ++position) {
    if (position > 1) out.put(", ");
    out.put_u64(position);
    render_sort_suffix(order.asc, nulls_first, out);
  }
  return true;
}

}  // namespace korvel
