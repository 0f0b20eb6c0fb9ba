// The postgres grammar's own routines, named in its table (table.cpp); the
// prefix operators are duckdb's too.
#pragma once
#include <cstdint>
#include <optional>

#include "frontend/parser/engine/engine.h"
#include "frontend/parser/grammar/grammar.h"
#include "frontend/parser/statement/dispatch.h"
#include "syntax/ast/expr.h"
#include "syntax/ast/statement.h"

namespace korvel {

// ---- statements (dispatch.cpp) -----------------------------------------------
extern const StatementRules POSTGRES_STATEMENT_RULES;

// ---- expressions (expr_loop.cpp, primary.cpp, keyword_forms.cpp) -----------------
Result<Expr> parse_expr_postgres(Parser& p, uint8_t min_bp);
Result<Primary> parse_primary_postgres(Parser& p);
Result<Expr> parse_prefix_operator_postgres(Parser& p, OperatorKind kind);
Result<Expr> parse_keyword_forms_postgres(Parser& p, const Token& keyword);
Result<Expr> parse_postfix_access_postgres(Parser& p, Expr operand, PostfixForm form);
Result<std::optional<LiteralKind>> try_parse_temporal_literal_postgres(Parser& p, KeywordId keyword);
Result<FunctionCall> parse_function_call_postgres(Parser& p, ObjectName name, Span start);

// ---- queries (query.cpp) ------------------------------------------------------------
Result<Query> parse_query_core_postgres(Parser& p, Span first, std::optional<With> with);
Result<Cte> parse_cte_postgres(Parser& p);
Result<SetExpr> parse_select_operand_postgres(Parser& p);
Result<List<SelectItem>> parse_select_list_postgres(Parser& p, const std::optional<SelectDistinct>& quantifier);
Result<SelectItem> parse_select_item_postgres(Parser& p);
Result<SelectClauses> parse_select_clauses_postgres(Parser& p, bool has_from);
Result<OrderByExpr> parse_order_by_expr_postgres(Parser& p, bool star_keys);

// ---- FROM items (from.cpp) ---------------------------------------------------------
Result<TableFactor> parse_table_factor_postgres(Parser& p, Span start);

}  // namespace korvel
