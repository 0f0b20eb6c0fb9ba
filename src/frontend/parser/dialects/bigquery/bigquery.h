// bigquery's own forms: STRUCT constructors among the word atoms, STRUCT<...>
// and ARRAY<...> types, its table factors (UNNEST with WITH OFFSET, a table
// version, one-column PIVOT). Named only by dialects/bigquery/table.cpp.
#pragma once
#include <optional>

#include "frontend/parser/engine/engine.h"
#include "syntax/ast/expr.h"
#include "syntax/ast/query.h"
#include "syntax/ast/types.h"

namespace korvel {

// ---- expressions (atoms.cpp) ------------------------------------
Result<Expr> parse_word_or_literal_prefix_bigquery(Parser& p, const Token& token);

// ---- FROM items (from.cpp, unnest.cpp) -------------------------------------
Result<TableFactor> parse_table_factor_bigquery(Parser& p, Span start);
// UNNEST ( ... ) [alias] [WITH OFFSET [[AS] alias]], UNNEST current.
Result<TableFactor> parse_unnest_bigquery(Parser& p, Span start);

}  // namespace korvel
