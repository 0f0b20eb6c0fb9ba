// The rule of the dialects that admit no subquery in a CHECK expression.
#pragma once
#include "frontend/parser/engine/engine.h"
#include "syntax/ast/expr.h"

namespace korvel {

// Whether a query stands anywhere inside the expression.
bool contains_subquery(const Expr& expr);
// Fails at the current token (the one after the CHECK's `)`) when the
// expression holds a subquery.
Result<void> reject_subquery_in_check(Parser& p, const Expr& expr);
// `(` expression `)` after CHECK; fails at the token after the `)` when the
// expression holds a subquery.
Result<Expr> parse_check_expression_without_subquery(Parser& p);

}  // namespace korvel
