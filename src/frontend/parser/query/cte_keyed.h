// A CTE with USING KEY but only a query as its body and no SEARCH or CYCLE
// clause after it (duckdb; with.cpp).
#pragma once
#include "frontend/parser/engine/engine.h"
#include "syntax/ast/cte.h"

namespace korvel {

Result<Cte> parse_cte_keyed_query(Parser& p);

}  // namespace korvel
