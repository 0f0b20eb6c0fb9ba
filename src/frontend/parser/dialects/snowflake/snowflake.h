// snowflake's own forms: its SELECT clauses (START WITH / CONNECT BY, GROUP
// BY ALL, QUALIFY; no LATERAL VIEW or SAMPLE) and its table factors (a
// semi-structured path after a table name, MATCH_RECOGNIZE, one-column
// PIVOT). Named only by dialects/snowflake/table.cpp.
#pragma once
#include "frontend/parser/engine/engine.h"
#include "frontend/parser/grammar/query_forms.h"
#include "syntax/ast/query.h"

namespace korvel {

Result<SelectClauses> parse_select_clauses_snowflake(Parser& p, bool has_from);
Result<TableFactor> parse_table_factor_snowflake(Parser& p, Span start);

}  // namespace korvel
