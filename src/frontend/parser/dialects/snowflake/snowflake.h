// The snowflake grammar's own routines, named in its table (table.cpp) and,
// for the path segment, in its FROM grammar.
#pragma once
#include <optional>

#include "frontend/parser/engine/engine.h"
#include "frontend/parser/grammar/grammar.h"
#include "syntax/ast/expr.h"
#include "syntax/ast/expr_payloads.h"

namespace korvel {

// ---- expressions (postfix.cpp) -------------------------------------------------
// The postfix form the loop chose, its first token current.
Result<Expr> parse_postfix_access_snowflake(Parser& p, Expr operand, PostfixForm form);
// One further step of a semi-structured path (`.key` or `[index]`), or none
// with nothing consumed.
Result<std::optional<SemiStructuredPathSegment>> parse_semi_structured_segment(Parser& p);

}  // namespace korvel
