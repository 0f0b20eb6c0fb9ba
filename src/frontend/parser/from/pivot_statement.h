// PIVOT and UNPIVOT statements whose LIMIT tail has no `LIMIT offset, count`
// form (duckdb).
#pragma once
#include <optional>

#include "frontend/parser/engine/engine.h"
#include "syntax/ast/fwd.h"

namespace korvel {

Result<Statement> parse_pivot_statement_without_limit_comma(Parser& p, Span start, std::optional<With> with);
Result<Statement> parse_unpivot_statement_without_limit_comma(Parser& p, Span start, std::optional<With> with);

}  // namespace korvel
