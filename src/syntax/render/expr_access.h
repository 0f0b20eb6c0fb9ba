// The expression forms that read into a value or stand for one: subscripts,
// semi-structured paths, lambdas and parameters (expr_access.cpp), written
// for the expression printer.
#pragma once

#include "syntax/render/nodes.h"

namespace korvel {

// The pair parenthesized mode writes around an operation of its own.
inline bool open_p(const RenderContext& ctx, RenderOut& out) { return ctx.parenthesized() ? out.put('(') : true; }
inline bool close_p(const RenderContext& ctx, RenderOut& out) { return ctx.parenthesized() ? out.put(')') : true; }

// `own_parens`: the parenthesized-mode pair around the subscript, which the
// right side of a bare `x IN rhs` cannot take (`x IN (a[1])` reads as a list).
bool render_subscript(const SubscriptExpr& s, const RenderContext& ctx, RenderOut& out, bool own_parens = true);
bool render_semi_structured(const SemiStructuredAccessExpr& s, const RenderContext& ctx, RenderOut& out);
// `ends_run`: its text ends its run of operators (render_expr_ending_run), and
// so does its body's.
bool render_lambda(const LambdaExpr& l, const RenderContext& ctx, RenderOut& out, bool ends_run = false);
bool render_parameter(const ParameterKind& kind, const RenderContext& ctx, RenderOut& out);

}  // namespace korvel
