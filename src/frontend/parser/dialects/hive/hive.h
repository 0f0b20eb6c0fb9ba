// hive's own forms: its SELECT clauses, with LATERAL VIEW before the
// ANSI-like dialects' WHERE, GROUP BY, HAVING and WINDOW. Named only by
// dialects/hive/table.cpp.
#pragma once
#include "frontend/parser/engine/engine.h"
#include "frontend/parser/query/select.h"

namespace korvel {

Result<SelectClauses> parse_select_clauses_hive(Parser& p, bool has_from);

}  // namespace korvel
