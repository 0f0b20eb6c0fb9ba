// bigquery's own forms: STRUCT constructors among the word atoms, STRUCT<...>
// and ARRAY<...> types, its table factors (UNNEST with WITH OFFSET, a table
// version, one-column PIVOT) and the table-factor suffix loop that snowflake
// shares. Named by dialects/bigquery/table.cpp (and the suffix loop by
// snowflake's table factor).
#pragma once
#include <optional>

#include "frontend/parser/engine/engine.h"
#include "syntax/ast/expr.h"
#include "syntax/ast/query.h"
#include "syntax/ast/types.h"

namespace korvel {

// ---- expressions (atoms.cpp) ------------------------------------
Result<Expr> parse_word_or_literal_prefix_bigquery(Parser& p, const Token& token);
// The ANSI-like keyword forms, with the words of the dialect's own reserved
// sets refused as names ("an expression"); snowflake's too.
Result<Expr> parse_keyword_expr_reserving(Parser& p, const Token& keyword);

// ---- FROM items (from.cpp, unnest.cpp) -------------------------------------
Result<TableFactor> parse_table_factor_bigquery(Parser& p, Span start);
// PIVOT (one FOR clause) and UNPIVOT suffixes, repeated; with
// `match_recognize` also MATCH_RECOGNIZE (snowflake).
Result<TableFactor> parse_table_factor_suffixes_one_pivot(Parser& p, Span start, TableFactor factor,
                                                          bool match_recognize);
// UNNEST ( ... ) [alias] [WITH OFFSET [[AS] alias]], UNNEST current.
Result<TableFactor> parse_unnest_bigquery(Parser& p, Span start);

}  // namespace korvel
