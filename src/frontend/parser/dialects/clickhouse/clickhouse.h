// clickhouse's own query core (LIMIT ... BY, SETTINGS, FORMAT). Its other
// forms sit beside the forms they vary: the select item (query/select.h), the
// table alias (from/from.h) and the type names (types/types.h). Named only by
// dialects/clickhouse/table.cpp.
#pragma once
#include <optional>

#include "frontend/parser/engine/engine.h"
#include "syntax/ast/fwd.h"

namespace korvel {

// The body, ORDER BY, LIMIT ... BY, LIMIT / OFFSET / FETCH (no PERCENT and
// no comma form), SETTINGS and FORMAT.
Result<Query> parse_query_core_clickhouse(Parser& p, Span first, std::optional<With> with);

}  // namespace korvel
