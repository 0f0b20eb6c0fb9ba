// snowflake's own forms: its SELECT clauses (START WITH / CONNECT BY, GROUP
// BY ALL, QUALIFY; no LATERAL VIEW or SAMPLE), its table factors (a
// semi-structured path after a table name, MATCH_RECOGNIZE, one-column
// PIVOT) and its postfix forms. Named only by dialects/snowflake/ files.
#pragma once
#include <optional>

#include "frontend/parser/engine/engine.h"
#include "frontend/parser/statement/dispatch.h"
#include "frontend/parser/grammar/grammar.h"
#include "frontend/parser/grammar/query_forms.h"
#include "syntax/ast/expr.h"
#include "syntax/ast/expr_payloads.h"
#include "syntax/ast/query.h"

namespace korvel {

// The statement rules (statements.cpp).
extern const StatementRules SNOWFLAKE_STATEMENT_RULES;

Result<SelectClauses> parse_select_clauses_snowflake(Parser& p, bool has_from);
Result<TableFactor> parse_table_factor_snowflake(Parser& p, Span start);

// ---- expressions (postfix.cpp) -------------------------------------------------
// The postfix form the loop chose, its first token current.
Result<Expr> parse_postfix_access_snowflake(Parser& p, Expr operand, PostfixForm form);
// One further step of a semi-structured path (`.key` or `[index]`), or none
// with nothing consumed.
Result<std::optional<SemiStructuredPathSegment>> parse_semi_structured_segment(Parser& p);

}  // namespace korvel
