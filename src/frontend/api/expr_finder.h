// The first expression of a statement that a test holds for, in walk order:
// transpile's read-back looks so for a long operator chain or a long CASE
// wherever it stands in a query or a data-changing statement.
#pragma once

#include "syntax/ast/statement.h"

namespace korvel {

// The first expression of `statement`, a query or an INSERT, UPDATE, DELETE
// or MERGE, in walk order (an expression before the ones inside it), for
// which `wanted(e, context)` holds; null where there is none, for any other
// statement, and where the walk ran short of native stack.
const Expr* first_expr_of(const Statement& statement, bool (*wanted)(const Expr&, const void*),
                          const void* context = nullptr);

}  // namespace korvel
