// A CASE, COALESCE or IFNULL written with each branch by a given writer
// (render_case_casting, expr_meanings.h; the rows that write each branch of
// text as its number or a number as its text).
#pragma once

#include "syntax/ast/call.h"
#include "syntax/ast/query_types.h"
#include "syntax/render/context.h"
#include "syntax/render/expr_operators.h"
#include "syntax/render/nodes.h"

namespace korvel {

// The CASE `c` with each branch written by `branch(result)`, each
// condition as a CASE writes one
template <class Branch>
bool render_case_each(const CaseExpr& c, const Branch& branch, const MeaningWriter& p) {
  p.out.put("CASE");
  if (c.operand) {
    p.out.put(' ');
    KORVEL_RENDER_TRY(render_substituted_operand(*c.operand, p.ctx, p.out));
  }
  for (const WhenClause& w : c.when_clauses) {
    p.out.put(" WHEN ");
    const size_t start = p.out.written().size();
    KORVEL_RENDER_TRY(c.operand ? render_expr(*w.condition, p.ctx, p.out) : render_condition(*w.condition, p.ctx, p.out));
    if (p.out.substitutions != nullptr) p.out.substitutions->operand(w.condition.get(), start, p.out.written().size());
    p.out.put(" THEN ");
    KORVEL_RENDER_TRY(branch(*w.result));
  }
  if (c.else_result) {
    p.out.put(" ELSE ");
    KORVEL_RENDER_TRY(branch(*c.else_result));
  }
  return p.out.put(" END");
}
// ... and the COALESCE or IFNULL `call` so, as a COALESCE (the one value of
// the two)
template <class Branch>
bool render_coalesce_each(const FunctionCall& call, const Branch& branch, const MeaningWriter& p) {
  p.out.put("COALESCE(");
  bool first = true;
  for (const FunctionArg& arg : call.args) {
    if (!first) p.out.put(", ");
    first = false;
    KORVEL_RENDER_TRY(branch(arg.value));
  }
  return p.out.put(')');
}

}  // namespace korvel
