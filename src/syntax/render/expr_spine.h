// The chains of binary operations down their left operands, written in a
// loop (expr_spine.cpp), and the expression printer's text of one node
// (expr.cpp), which they write a link apart by.
#pragma once
#include "syntax/ast/query_types.h"
#include "syntax/render/context.h"

namespace korvel {

// A chain of binary operations down the left operand (is_left_spine), in a
// loop: on the way down every link's opening parentheses, then the leftmost
// operand, then on the way up every link's operator, right operand and
// closing parentheses; the text is the one the expression printer writes
// link by link. `ends_run`: the chain's text ends its run
// (render_expr_ending_run), and so does the outermost link's right operand.
bool render_binary_spine(const Expr& root, const RenderContext& ctx, RenderOut& out, bool ends_run);

// `expr` by the expression printer's visitor, no chain asked for.
bool print_expr_node(const Expr& expr, const RenderContext& ctx, RenderOut& out, bool ends_run = false);

}  // namespace korvel
