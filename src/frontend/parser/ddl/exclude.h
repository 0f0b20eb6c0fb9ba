// EXCLUDE [USING method] ( element WITH operator, ... ) and its clauses.
#pragma once
#include "frontend/parser/engine/engine.h"
#include "syntax/ast/fwd.h"
#include "syntax/ast/ddl_columns.h"

namespace korvel {

// The Exclude variant of a table constraint; it shares its meta with its ExcludeConstraint.
Result<TableConstraint> parse_exclude_constraint(Parser& p);

}  // namespace korvel
