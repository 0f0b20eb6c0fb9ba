// The nodes of the postfix forms that several dialects' postfix routines
// build the same way, once the form's tokens are read.
#pragma once
#include "frontend/parser/engine/engine.h"
#include "syntax/ast/expr.h"
#include "syntax/ast/expr_payloads.h"

namespace korvel {

// The access of a semi-structured path read up to its last token.
Result<Expr> finish_semi_structured_access(Parser& p, Expr operand, List<SemiStructuredPathSegment> path);
// `[ index ]` of a semi-structured path, `[` current.
Result<SemiStructuredPathSegment> parse_path_index_segment(Parser& p);
// `base.field` right after the field name was read.
Result<Expr> finish_field(Parser& p, Expr operand, Ident field);

}  // namespace korvel
