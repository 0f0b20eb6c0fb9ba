// mssql's own forms: the query core with FOR XML / FOR JSON, the APPLY joins,
// the OPENJSON table factor and named tables with a temporal clause and table
// hints. Named only by dialects/mssql/table.cpp.
#pragma once
#include <optional>

#include "frontend/parser/engine/engine.h"
#include "syntax/ast/query.h"

namespace korvel {

Result<Query> parse_query_core_mssql(Parser& p, Span first, std::optional<With> with);
Result<std::optional<Join>> parse_joins_mssql(Parser& p);
Result<TableFactor> parse_table_factor_mssql(Parser& p, Span start);
Result<TableFactor> parse_named_table_factor_mssql(Parser& p, Span start, bool lateral);

}  // namespace korvel
