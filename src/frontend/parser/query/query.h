// The query core: the query entry, set operations and their operands, VALUES,
// ORDER BY, LIMIT / OFFSET / FETCH, WITH and common table expressions, and the
// clauses that close a query (SETTINGS, FORMAT, locking, FOR XML / FOR JSON).
//
// Routines with dialect forms are named in the DialectGrammar table; their forms are
// declared here with a suffix (`_lenient`, `_standard`) and never called
// directly by shared code.
#pragma once
#include <cstdint>
#include <optional>
#include <utility>
#include <variant>

#include "frontend/parser/engine/engine.h"
#include "frontend/parser/grammar/grammar.h"
#include "frontend/parser/engine/list.h"
#include "syntax/ast/query_types.h"
#include "syntax/meta_of.h"

namespace korvel {

// ---- entry and assembly (query.cpp) ------------------------------------------
// One query: recursion level, optional WITH, then the dialect's query core.
Result<Query> parse_query(Parser& p);
// The query after a `(` that may open it (the parenthesized-query-start
// signal set for it). In `((((x` every `(` is tried as opening a query, by the
// expression, set-operand and FROM grammars alike, each reading the same
// text below it: a failure is remembered (a `Trial`, engine/trial.h) and met again
// it fails at once the same way, so nesting costs one reading per level.
Result<Query> parse_query_after_paren(Parser& p);
Result<Query> parse_query_core_lenient(Parser& p, Span first, std::optional<With> with);
// The lenient core without LIMIT ... BY, SETTINGS, FORMAT, locking and FOR
// XML / JSON, its LIMIT without the comma form (duckdb).
Result<Query> parse_query_core_unclosed(Parser& p, Span first, std::optional<With> with);
// ansi, hive, bigquery, redshift, snowflake.
Result<Query> parse_query_core_standard(Parser& p, Span first, std::optional<With> with);
// The clauses after the set-operation chain in that form: ORDER BY and the Limit.
Result<void> parse_query_tail_standard(Parser& p, Query& q, Span first);
// The frame of every query core that can close early: WITH and the dialect's
// set-operation chain, then, unless a parenthesized operand closed the query,
// the clauses `tail` reads (`first` is where the query began), then the
// Query's meta as finish_query sets it.
using QueryTail = Result<void> (*)(Parser& p, Query& q, Span first);
Result<Query> parse_query_core_with(Parser& p, Span first, std::optional<With> with, QueryTail tail);

// The pieces a dialect's own query core assembles a Query from: the comment
// anchors of ORDER BY and of LIMIT / OFFSET, the LIMIT ... BY attempt (none,
// the cursor back at LIMIT, when no BY follows), and the Query's meta.
Result<void> push_order_anchor(Parser& p);
Result<void> push_limit_anchor(Parser& p);
Result<OptBox<LimitBy>> parse_limit_by_attempt(Parser& p);
// A Query holding the WITH clause given and the body read by the dialect's
// set-operation chain; its closing clauses are the caller's.
Result<Query> parse_query_body(Parser& p, std::optional<With> with);
Query finish_query(Parser& p, Query q, Span first, uint32_t anchor_mark);

// ---- set operations and operands (setops.cpp) ----------------------------
Result<SetExpr> parse_set_operation_chain_lenient(Parser& p, uint8_t min_bp);  // with UNION BY NAME
Result<SetExpr> parse_set_operation_chain_standard(Parser& p, uint8_t min_bp);
// TABLE name without ONLY or `*`: a name of more than `max_parts` parts fails
// with `too_long`.
Result<SetExpr> parse_table_command_limited(Parser& p, size_t max_parts, ExpectedText too_long);
Result<SetExpr> parse_parenthesized_set_operand(Parser& p);
Result<SetExpr> parse_select_operand_lenient(Parser& p);
// Without STRAIGHT_JOIN after SELECT and without PIVOT / UNPIVOT operands (duckdb).
Result<SetExpr> parse_select_operand_without_pivot(Parser& p);
Result<SetExpr> parse_select_operand_standard(Parser& p);
// The Select the TABLE command builds around its table (one wildcard item,
// the table as its FROM), wrapped as a set operand.
SetExpr table_command_select(Parser& p, Span table_kw, Span relation_start, ObjectName name,
                             InheritanceSpelling inheritance);

// ---- VALUES, ORDER BY, LIMIT (tail.cpp) ----------------------------------
Result<Values> parse_values_lenient(Parser& p);   // trailing commas after rows and items
Result<Values> parse_values_standard(Parser& p);  // no trailing commas
Result<ValuesItem> parse_values_item(Parser& p);

// ORDER BY and its items; the empty list, nothing consumed, without ORDER.
Result<List<OrderByExpr>> parse_order_by_list(Parser& p, bool star_keys);
Result<OrderByExpr> parse_order_by_expr_lenient(Parser& p, bool star_keys);  // with USING
Result<OrderByExpr> parse_order_by_expr_plain(Parser& p, bool star_keys);
// ORDER BY ALL, or the list with star keys.
struct QueryOrderBy {
  List<OrderByExpr> order_by;
  OptBox<OrderByAll> all;
};
Result<QueryOrderBy> parse_query_order_by(Parser& p);
// In a call's argument list: ORDER BY ALL becomes one item over COLUMNS.
Result<List<OrderByExpr>> parse_order_by_clause(Parser& p);
// The same place in dialects without ORDER BY ALL: the list with star keys.
Result<List<OrderByExpr>> parse_order_by_list_with_star_keys(Parser& p);
Result<std::optional<bool>> parse_sort_direction(Parser& p);
Result<std::optional<bool>> parse_nulls_order(Parser& p);

// LIMIT count [OFFSET offset] | LIMIT offset, count, every value read by
// `value`; none (nothing consumed) without LIMIT (mysql, sqlite).
Result<std::optional<Limit>> parse_limit_offset_or_comma(Parser& p, Result<Expr> (*value)(Parser&));
// LIMIT / OFFSET / FETCH of the lenient form (PERCENT, `%`, `LIMIT a, b`).
Result<std::optional<Limit>> parse_limit_fetch(Parser& p);
// The same without the comma form (duckdb): a `,` after the count is left.
Result<std::optional<Limit>> parse_limit_fetch_without_comma(Parser& p);
// The standard query core's form: no comma form, no PERCENT.
Result<std::optional<Limit>> parse_limit_fetch_standard(Parser& p);
// The same with its failures remembered as parse_limit_fetch's are: the form
// read after a LIMIT ... BY attempt, which meets the clause again.
Result<std::optional<Limit>> parse_limit_fetch_standard_remembered(Parser& p);
struct FetchClause {
  std::optional<Expr> count;
  bool with_ties;
  FetchSpelling spelling;
};
Result<FetchClause> parse_fetch_clause(Parser& p);  // on FETCH

// ---- WITH (with.cpp) ----------------------------------------------------------
Result<std::optional<With>> parse_with_clause(Parser& p);
Result<Cte> parse_cte_lenient(Parser& p);
// What a dialect's CTE reads: name [( columns )] [USING KEY ( columns )]
// AS [[NOT] MATERIALIZED] ( body ) [SEARCH ...] [CYCLE ...].
struct CteForm {
  bool using_key;
  Result<CteBody> (*body)(Parser&);
  bool search_and_cycle;
};
Result<Cte> parse_cte_with(Parser& p, const CteForm& form);
// A CTE over a dialect's record, as its table names it (`g.query.cte = &parse_cte_of<CTE>`).
template <const CteForm& F>
Result<Cte> parse_cte_of(Parser& p) {
  return parse_cte_with(p, F);
}
// name [( columns )]: the part every CTE form starts with.
Result<void> parse_cte_head(Parser& p, Cte& cte);
// AS [[NOT] MATERIALIZED] (
Result<void> parse_cte_as(Parser& p, Cte& cte);
// clickhouse, databricks, ansi, hive, mssql, mysql, sqlite, bigquery, redshift, snowflake.
Result<Cte> parse_cte_standard(Parser& p);
Result<OptBox<CteSearchClause>> parse_cte_search_clause(Parser& p);
Result<OptBox<CteCycleClause>> parse_cte_cycle_clause(Parser& p);
// A query or (lenient) a data-changing statement as a CTE body.
Result<CteBody> parse_cte_body(Parser& p);
Result<CteBody> parse_cte_query_body(Parser& p);
// The CTEs the dialect CTEs start from: the lenient one (USING KEY, a query or
// a data-changing statement as its body, SEARCH and CYCLE), read by
// `parse_cte_lenient`; and the ANSI-like dialects' (a query only, neither),
// read by `parse_cte_standard`.
inline constexpr CteForm LENIENT_CTE{.using_key = true, .body = &parse_cte_body, .search_and_cycle = true};
inline constexpr CteForm STANDARD_CTE = [] {
  CteForm f{};
  f.body = &parse_cte_query_body;
  return f;
}();
Result<Statement> parse_statement_starting_with_with_lenient(Parser& p);
Result<Statement> parse_statement_starting_with_with_standard(Parser& p);

// ---- closing clauses (closing.cpp) ----------------------------------------------
Result<List<Setting>> parse_settings_clause(Parser& p);
Result<Setting> parse_setting(Parser& p);
Result<OptBox<FormatClause>> parse_format_clause_tail(Parser& p);
// The keywords that cannot name a FORMAT.
const KeywordSet& reserved_format_names();
Result<bool> peek_is_for_xml_or_json(Parser& p);
Result<OptBox<ForClause>> parse_for_clause(Parser& p);
Result<List<LockingClause>> parse_locking_clauses(Parser& p);
Result<std::optional<LockingClause>> parse_locking_clause(Parser& p);
Result<std::optional<LockWaitPolicy>> parse_lock_wait_policy(Parser& p);

// ---- PIVOT ON entries (pivot_column.cpp) -----------------------------------------
Result<PivotColumn> parse_pivot_column(Parser& p);

}  // namespace korvel
