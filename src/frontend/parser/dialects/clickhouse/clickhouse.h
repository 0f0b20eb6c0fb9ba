// clickhouse's own forms: its query core (LIMIT ... BY, SETTINGS, FORMAT),
// its select item and its table alias, which leave a query-level SETTINGS or
// FORMAT clause alone, and its type names. Named only by
// dialects/clickhouse/table.cpp.
#pragma once
#include <optional>

#include "frontend/parser/engine/engine.h"
#include "syntax/ast/statement.h"

namespace korvel {

// The body, ORDER BY, LIMIT ... BY, LIMIT / OFFSET / FETCH (no PERCENT and
// no comma form), SETTINGS and FORMAT.
Result<Query> parse_query_core_clickhouse(Parser& p, Span first, std::optional<With> with);

}  // namespace korvel
