// redshift's own forms: named tables with a semi-structured path after the
// name (`FROM t.c[0].x`). Named only by dialects/redshift/table.cpp.
#pragma once
#include "frontend/parser/engine/engine.h"
#include "syntax/ast/query.h"

namespace korvel {

Result<TableFactor> parse_named_table_factor_redshift(Parser& p, Span start, bool lateral);

}  // namespace korvel
