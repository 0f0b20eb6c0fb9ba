// databricks's own forms: its query core (ORDER BY ALL), its SELECT clauses
// (LATERAL VIEW, GROUP BY ALL, QUALIFY), SHOW FUNCTIONS and its statement
// rules. Named only by dialects/databricks/ files.
#pragma once
#include <optional>

#include "frontend/parser/engine/engine.h"
#include "frontend/parser/statement/dispatch.h"
#include "frontend/parser/query/select.h"
#include "syntax/ast/fwd.h"

namespace korvel {

// The statement rules (statements.cpp).
extern const StatementRules DATABRICKS_STATEMENT_RULES;

// The body, ORDER BY ALL or a sort list, and LIMIT / OFFSET / FETCH (no
// PERCENT, no comma form); no LIMIT ... BY, SETTINGS or FORMAT.
Result<Query> parse_query_core_databricks(Parser& p, Span first, std::optional<With> with);
// LATERAL VIEW (after a FROM list), WHERE, GROUP BY [ALL | * | items], HAVING,
// WINDOW and QUALIFY.
Result<SelectClauses> parse_select_clauses_databricks(Parser& p, bool has_from);
// SHOW [USER | SYSTEM | ALL] FUNCTIONS [FROM | IN name] [[LIKE] 'regex' | [LIKE] name].
Result<Statement> parse_show_functions_databricks(Parser& p);

}  // namespace korvel
