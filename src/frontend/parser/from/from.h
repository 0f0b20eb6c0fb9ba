// The FROM clause: FROM items and their joins, table factors with their
// aliases and suffixes (table versions, samples, hints, PIVOT, UNPIVOT,
// MATCH_RECOGNIZE), and the table-valued forms (UNNEST, ROWS FROM, TABLE(),
// FROM VALUES, XMLTABLE, JSON_TABLE, OPENJSON).
//
// Routines with dialect forms are named in the dialect tables (grammar/from_forms.h) and
// always called through `p.g.from`; the forms themselves are declared
// here so that the dialect tables can name them.
#pragma once
#include <optional>
#include <string_view>

#include "frontend/parser/engine/engine.h"
#include "frontend/parser/grammar/grammar.h"
#include "syntax/ast/query_types.h"
#include "syntax/meta_of.h"

namespace korvel {

// ---- FROM list and joins (from_list.cpp) ------------------------------------
Result<List<TableWithJoins>> parse_from_list(Parser& p);
Result<TableWithJoins> parse_table_with_joins(Parser& p);
// With the prefix alias `alias: relation` (lenient, duckdb) or without.
Result<TableFactor> parse_relation_prefixed(Parser& p);
Result<TableFactor> parse_relation_plain(Parser& p);
// One join, or none with nothing consumed.
Result<std::optional<Join>> parse_joins_lenient(Parser& p);
Result<std::optional<Join>> parse_joins_ansi_form(Parser& p);
Result<std::optional<Join>> parse_joins_databricks_form(Parser& p);
// The lenient joins without APPLY, STRAIGHT_JOIN, NATURAL CROSS and the sided SEMI / ANTI.
Result<std::optional<Join>> parse_joins_duckdb_form(Parser& p);
Result<TableFactor> nest_trailing_joins(Parser& p, TableFactor relation);
Result<JoinConstraint> parse_join_constraint_lenient(Parser& p);
Result<JoinConstraint> parse_join_constraint_narrow(Parser& p);
// `*` after a table name / TABLESAMPLE after a table, refused.
Result<void> expected_table_relation(Parser& p);
Result<void> expected_table_expression(Parser& p);

// ---- aliases and column definitions (alias.cpp) ----------------------------
Result<OptBox<TableAlias>> parse_table_alias_lenient(Parser& p);
Result<OptBox<TableAlias>> parse_table_alias_snowflake(Parser& p);
// The lenient alias without the SETTINGS, FORMAT, START WITH / CONNECT BY and
// factor-suffix look-aheads.
Result<OptBox<TableAlias>> parse_table_alias_duckdb_form(Parser& p);
Result<OptBox<TableAlias>> parse_table_alias_ansi_like(Parser& p);
// The same, declining before a query-level SETTINGS or FORMAT clause.
Result<OptBox<TableAlias>> parse_table_alias_clickhouse(Parser& p);
Result<bool> peek_is_hierarchical_clause(Parser& p);
Result<TableFunctionAlias> parse_table_function_alias_lenient(Parser& p);
Result<List<TableFunctionColumn>> parse_column_definition_list(Parser& p);
Result<TableFunctionColumn> parse_table_function_column(Parser& p);

// ---- dispatch, parenthesized factors (factor.cpp) -----------------------------
// The dialect's table factor starting at the current token.
Result<TableFactor> parse_table_factor_here(Parser& p);
Result<TableFactor> parse_table_factor_lenient(Parser& p, Span start);
// The lenient factor without JSON_TABLE, XMLTABLE, OPENJSON, TABLE ( ... ),
// the MATCH_RECOGNIZE suffix, and PIVOT's DEFAULT ON NULL and IN sources.
Result<TableFactor> parse_table_factor_duckdb_form(Parser& p, Span start);
// clickhouse, databricks, ansi, hive, sqlite, redshift: takes its own start.
Result<TableFactor> parse_table_factor_narrow(Parser& p, Span start);
bool is_special_function_keyword(KeywordId id);
Result<TableFactor> parse_special_function_factor(Parser& p, Span start, bool lateral, KeywordId keyword);
Result<TableFactor> parse_parenthesized_table_factor_lenient(Parser& p, Span start, bool lateral);
Result<TableFactor> parse_parenthesized_table_factor_shared(Parser& p, Span start, bool lateral);
Result<TableFactor> finish_derived_table(Parser& p, Span start, bool lateral, Query query);
Result<ShowRefTarget> parse_show_ref_target(Parser& p, ShowRefKind kind);
Result<Statement> parse_show_ref_statement(Parser& p);

// ---- named tables and their suffixes (named.cpp) -------------------------------
Result<TableFactor> parse_named_table_factor_lenient(Parser& p, Span start, bool lateral);
// Without table versions, PARTITION, index or table hints (duckdb, postgres).
Result<TableFactor> parse_named_or_function_factor(Parser& p, Span start, bool lateral);
// clickhouse, ansi, hive, databricks, bigquery, redshift, snowflake.
Result<TableFactor> parse_named_table_factor_restricted(Parser& p, Span start, bool lateral);
// The first steps of that reduced form: the ONLY refusal, the name (at most
// three parts) with no `(` and no `*` after it. Dialects that add to the
// reduced form (mssql, redshift) go on from here.
Result<ObjectName> parse_restricted_table_name(Parser& p);
Result<bool> eat_with_ordinality(Parser& p);
Result<std::optional<TableSample>> parse_tablesample(Parser& p);
Result<OptBox<SampleClause>> parse_sample_clause(Parser& p);
// The bounds of FROM ... TO and BETWEEN ... AND end before the keyword
// predicates (lenient) or before the comparisons (databricks, bigquery, mssql).
Result<OptBox<TableVersion>> parse_table_version_lenient(Parser& p);
Result<OptBox<TableVersion>> parse_table_version_standard(Parser& p);
// Dialects whose named tables take no table version.
Result<OptBox<TableVersion>> parse_no_table_version(Parser& p);
// The reduced form with a semi-structured path after the name, `t.c[0].x`
// (named_path_redshift_like.cpp; redshift, snowflake).
Result<TableFactor> parse_named_table_factor_redshift_like(Parser& p, Span start, bool lateral);
Result<List<IndexHint>> parse_index_hints(Parser& p);
Result<List<TableHint>> parse_table_hints(Parser& p);
std::optional<TableHintKeyword> table_hint_from_name(std::string_view upper_text);
// A number as a literal, or `expected` at the current token.
Result<Literal> expect_number_literal(Parser& p, ExpectedText expected);

// ---- table functions (table_functions.cpp, table_functions_json.cpp) ---------------------
Result<TableFactor> parse_unnest(Parser& p, Span start, bool lateral);
Result<TableFactor> parse_rows_from(Parser& p, Span start, bool lateral);
Result<TableFactor> parse_table_expr_factor(Parser& p, Span start, bool lateral);
Result<TableFactor> parse_from_values(Parser& p, Span start, bool lateral);
Result<TableFactor> parse_xmltable(Parser& p, Span start, bool lateral);
Result<TableFactor> parse_json_table(Parser& p, Span start, bool lateral);
Result<TableFactor> parse_openjson(Parser& p, Span start, bool lateral);
// The type of a column of XMLTABLE / JSON_TABLE / OPENJSON: the dialect's
// type, ended before a clause keyword of the column list.
Result<DataType> parse_table_function_column_type(Parser& p);

// ---- PIVOT and UNPIVOT (pivot.cpp) ----------------------------------------------------------
Result<TableFactor> parse_pivot_suffix(Parser& p, Span start, TableFactor source);
// With exactly one FOR ... IN clause (bigquery, snowflake).
Result<TableFactor> parse_pivot_suffix_one_column(Parser& p, Span start, TableFactor source);
// Without DEFAULT ON NULL, its IN lists always lists of values (duckdb).
Result<TableFactor> parse_pivot_suffix_of_values(Parser& p, Span start, TableFactor source);
Result<TableFactor> parse_unpivot_suffix(Parser& p, Span start, TableFactor source);
// PIVOT (one FOR clause) and UNPIVOT suffixes, repeated; with
// `match_recognize` also MATCH_RECOGNIZE (pivot_suffixes_bigquery_like.cpp;
// bigquery, snowflake).
Result<TableFactor> parse_table_factor_suffixes_bigquery_like(Parser& p, Span start, TableFactor factor,
                                                              bool match_recognize);
Result<Pivot> parse_pivot_body(Parser& p, Span start, std::optional<With> with);
Result<Unpivot> parse_unpivot_body(Parser& p, Span start, std::optional<With> with);
Result<Statement> parse_pivot_statement(Parser& p, Span start, std::optional<With> with);
Result<Statement> parse_unpivot_statement(Parser& p, Span start, std::optional<With> with);
Result<Expr> parse_column_name_expr(Parser& p);

// ---- MATCH_RECOGNIZE (match_recognize.cpp) ------------------------------------------------------
Result<TableFactor> parse_match_recognize(Parser& p, Span start, TableFactor source);

// ---- small shared helpers (from_list.cpp) -------------------------------------------------------
// Whether a table factor has an alias member holding one, and setting it.
bool table_factor_has_alias(const TableFactor& f);
void set_table_factor_alias(TableFactor& f, OptBox<TableAlias> alias);

}  // namespace korvel
