// The per-dialect grammar table: for every routine that has several forms,
// the form a dialect uses. A parse chooses its table once; every shared
// routine calls what it needs below it through `p.grammar->...`, never a form
// directly, so a dialect's table reads as the list of forms it uses.
//
// Routines whose grammar is not built yet point at a stub that fails with a
// "not available yet" error naming the construct; building a routine means
// writing it and naming it in the tables (dialects/*/table.cpp).
#pragma once
#include <cstdint>
#include <optional>

#include "frontend/parser/engine/engine.h"
#include "syntax/ast/statement.h"

namespace korvel {

// The arguments a CREATE VIEW routine receives from the dispatcher.
struct CreateViewArgs {
  std::optional<ViewOptions> options;
  std::optional<TemporarySpelling> temporary;
  bool or_replace = false;
  bool materialized = false;
  bool recursive = false;
};

using StmtFn = Result<Statement> (*)(Parser&);  // on the leading word, nothing consumed
// INSERT, UPDATE, DELETE, MERGE, PIVOT, UNPIVOT: the leading token's span and
// the WITH clause that opened the statement, if any.
using LeadStmtFn = Result<Statement> (*)(Parser&, Span lead, std::optional<With> with);
// After the leading words: the span of the CREATE or ALTER token.
using SpanStmtFn = Result<Statement> (*)(Parser&, Span lead);
using PeekFn = Result<bool> (*)(Parser&);

template <class Routine>
struct RuleList;  // statement/rules.h

// What follows a table function: its alias and its column definitions.
struct TableFunctionAlias {
  OptBox<TableAlias> alias;
  List<TableFunctionColumn> column_defs;
};

// The clauses after FROM that a SELECT-clause routine returns to the SELECT core.
struct SelectClauses {
  List<LateralView> lateral_views;
  std::optional<Expr> selection;
  OptBox<HierarchicalClause> connect_by;
  List<GroupByItem> group_by;
  std::optional<SetQuantifier> group_by_quantifier;
  std::optional<SelectStarSpelling> group_by_all;
  std::optional<Expr> having;
  List<NamedWindow> windows;
  OptBox<Expr> qualify;
  OptBox<SampleClause> sample;

  // Moves the clauses into the SELECT they belong to.
  void move_into(Select& s) && {
    s.lateral_views = lateral_views;
    s.selection = std::move(selection);
    s.connect_by = connect_by;
    s.group_by = group_by;
    s.group_by_quantifier = group_by_quantifier;
    s.group_by_all = group_by_all;
    s.having = std::move(having);
    s.windows = windows;
    s.qualify = qualify;
    s.sample = sample;
  }
};

struct DialectGrammar {
  Dialect dialect;

  // ---- statements ------------------------------------------------------
  StmtFn dispatch_statement;
  // ---- statement rules: the leading-word rules the rule dispatcher looks up
  // (statement/rules.h); a list shared by several dialects lives in statement/.
  const RuleList<StmtFn>* statement_rules;
  // ---- end of statement rules
  // Rows the standard dispatcher has in one dialect only: SHOW FUNCTIONS
  // (databricks) and COPY INTO (snowflake).
  bool show_functions_statement;
  bool copy_into_statement;
  StmtFn parse_statement_starting_with_with;

  // ---- queries and expressions ------------------------------------------
  Result<Query> (*parse_query)(Parser&);
  Result<Expr> (*parse_expr)(Parser&, uint8_t min_binding_power);
  // FROM opens a query (FROM-first SELECT).
  bool from_first_queries;
  // Clauses of the query grammar that calls and special forms read:
  // OVER name | OVER ( ... ), none (nothing consumed) without OVER;
  Result<OptBox<WindowSpec>> (*parse_over)(Parser&);
  // ORDER BY items inside a call's parentheses, [] (nothing consumed) without ORDER BY;
  Result<List<OrderByExpr>> (*parse_order_by_clause)(Parser&);
  // EXCLUDE / REPLACE / RENAME after a `*` whose span is given, none when absent.
  Result<OptBox<WildcardOptions>> (*parse_wildcard_options)(Parser&, Span star);

  // ---- query core and SELECT clauses (query/) -------------
  // The body and closing clauses after an optional WITH; `first` starts the span.
  Result<Query> (*parse_query_core)(Parser&, Span first, std::optional<With> with);
  Result<SetExpr> (*parse_set_operation_chain)(Parser&, uint8_t min_bp);
  Result<SetExpr> (*parse_select_operand)(Parser&);
  Result<SetExpr> (*parse_parenthesized_set_operand)(Parser&);  // on `(`
  Result<Values> (*parse_values)(Parser&);                      // on VALUES
  Result<OrderByExpr> (*parse_order_by_expr)(Parser&, bool star_keys);
  Result<std::optional<With>> (*parse_with_clause)(Parser&);
  Result<Cte> (*parse_cte)(Parser&);
  // The select list after the quantifier just read (absent when none).
  Result<List<SelectItem>> (*parse_select_list)(Parser&, const std::optional<SelectDistinct>& quantifier);
  Result<SelectItem> (*parse_select_item)(Parser&);
  Result<SelectClauses> (*parse_select_clauses)(Parser&, bool has_from);
  Result<GroupByItem> (*parse_group_by_item)(Parser&);

  // ---- FROM items (from/) ---------------------------------------------
  Result<List<TableWithJoins>> (*parse_from_list)(Parser&);  // on FROM, which it consumes
  Result<TableWithJoins> (*parse_table_with_joins)(Parser&);
  Result<TableFactor> (*parse_table_factor)(Parser&);
  // PIVOT / UNPIVOT as query operands: on the keyword, `lead` its span.
  Result<Pivot> (*parse_pivot_query)(Parser&, Span lead, std::optional<With> with);
  Result<Unpivot> (*parse_unpivot_query)(Parser&, Span lead, std::optional<With> with);
  // The relation of a FROM item: a table factor, with the prefix alias
  // `alias: factor` where the dialect has it.
  Result<TableFactor> (*parse_relation)(Parser&);
  // One join after a relation; none, nothing consumed, when no join begins.
  Result<std::optional<Join>> (*parse_joins)(Parser&);
  Result<JoinConstraint> (*parse_join_constraint)(Parser&);
  // A table factor whose first token (LATERAL included) has the span `start`.
  Result<TableFactor> (*parse_table_factor_at)(Parser&, Span start);
  Result<TableFactor> (*parse_parenthesized_table_factor)(Parser&, Span start, bool lateral);  // on `(`
  Result<TableFactor> (*parse_named_table_factor)(Parser&, Span start, bool lateral);
  // After `( query )`: the alias and the Derived factor.
  Result<TableFactor> (*finish_derived_table)(Parser&, Span start, bool lateral, Query query);
  // The optional alias after a table factor; none, nothing consumed, when absent.
  Result<OptBox<TableAlias>> (*parse_table_alias)(Parser&);
  // The alias and column definitions after a table function or UNNEST.
  Result<TableFunctionAlias> (*parse_table_function_alias)(Parser&);
  // FOR SYSTEM_TIME ..., VERSION AS OF, TIMESTAMP AS OF; none when absent.
  Result<OptBox<TableVersion>> (*parse_table_version)(Parser&);

  // ---- names -------------------------------------------------------------
  Result<ObjectName> (*parse_object_name)(Parser&);

  // ---- statement-start look-aheads ----------------------------------------
  PeekFn peek_is_update_extensions;
  PeekFn peek_is_replication_statement;
  PeekFn peek_is_transaction_start;
  PeekFn peek_is_show_tables;
  PeekFn peek_is_show_columns;
  PeekFn peek_is_show_create_table;
  PeekFn peek_is_show_functions;
  PeekFn peek_is_show_routine_status;
  PeekFn peek_is_mysql_show;
  PeekFn peek_is_set_reset_show;
  PeekFn peek_is_grant_or_revoke;
  PeekFn peek_is_table_maintenance;
  PeekFn peek_is_next_table_keyword;
  PeekFn peek_is_get_diagnostics;

  // ---- DML -----------------------------------------------------------------
  LeadStmtFn parse_insert;
  LeadStmtFn parse_update;
  LeadStmtFn parse_delete;
  LeadStmtFn parse_merge;
  SpanStmtFn parse_replace;

  // ---- statements called on their leading word -----------------------------
  StmtFn parse_alter;  // the whole ALTER statement of the ANSI-like families
  StmtFn parse_drop;
  StmtFn parse_truncate;
  StmtFn parse_update_extensions;
  StmtFn parse_replication_statement;
  StmtFn parse_transaction_statement;
  StmtFn parse_xa_statement;
  StmtFn parse_show_tables;
  StmtFn parse_show_columns;
  StmtFn parse_show_create_table;
  StmtFn parse_show_functions;
  StmtFn parse_show_routine_status;
  StmtFn parse_show_statement;
  StmtFn parse_session_statement;
  StmtFn parse_grant_revoke;
  StmtFn parse_copy;
  StmtFn parse_copy_into;
  StmtFn parse_comment_on;
  StmtFn parse_pragma;
  StmtFn parse_attach;
  StmtFn parse_detach;
  StmtFn parse_export_database;
  StmtFn parse_import_table;
  StmtFn parse_import_database;
  StmtFn parse_checkpoint;
  StmtFn parse_load_data;
  StmtFn parse_cache_index;
  StmtFn parse_load_index;
  StmtFn parse_load_extension;
  StmtFn parse_vacuum;
  StmtFn parse_reindex;
  StmtFn parse_table_maintenance;
  StmtFn parse_analyze;
  StmtFn parse_rename;
  StmtFn parse_flush;
  StmtFn parse_purge;
  StmtFn parse_use;
  StmtFn parse_kill;
  StmtFn parse_handler_statement;
  StmtFn parse_install;
  StmtFn parse_uninstall;
  StmtFn parse_shutdown;
  StmtFn parse_restart;
  StmtFn parse_clone;
  StmtFn parse_help;
  StmtFn parse_binlog;
  StmtFn parse_prepare;
  StmtFn parse_execute;
  StmtFn parse_deallocate;
  StmtFn parse_call;
  StmtFn parse_do;
  StmtFn parse_lock_tables;
  StmtFn parse_lock_instance;
  StmtFn parse_unlock_tables;
  StmtFn parse_unlock_instance;
  StmtFn parse_signal;
  StmtFn parse_resignal;
  StmtFn parse_get_diagnostics;
  LeadStmtFn parse_pivot_statement;
  LeadStmtFn parse_unpivot_statement;
  StmtFn parse_explain;
  StmtFn parse_show_ref_statement;

  // ---- CREATE (after the words the dispatcher consumed) --------------------
  SpanStmtFn parse_create_schema;
  SpanStmtFn parse_create_database;
  SpanStmtFn parse_create_extension;
  SpanStmtFn parse_create_server;
  Result<Statement> (*parse_create_tablespace)(Parser&, Span lead, bool undo);
  SpanStmtFn parse_create_logfile_group;
  Result<Statement> (*parse_create_spatial_reference_system)(Parser&, Span lead, bool or_replace);
  SpanStmtFn parse_create_resource_group;
  Result<Statement> (*parse_create_view)(Parser&, Span lead, const CreateViewArgs& args);
  SpanStmtFn parse_create_index;  // on UNIQUE or INDEX
  SpanStmtFn parse_create_virtual_table;
  Result<Statement> (*parse_create_procedure)(Parser&, Span lead, OptBox<Definer> definer);
  Result<Statement> (*parse_create_stored_trigger)(Parser&, Span lead, Box<Definer> definer);  // on TRIGGER
  Result<Statement> (*parse_create_event)(Parser&, Span lead, OptBox<Definer> definer);
  Result<Statement> (*parse_create_function)(Parser&, Span lead, bool or_replace, OptBox<Definer> definer);
  SpanStmtFn parse_create_user;
  Result<Statement> (*parse_create_or_drop_role)(Parser&, Span lead, bool create);
  Result<Statement> (*parse_create_table)(Parser&, Span lead, bool or_replace,
                                          std::optional<TemporarySpelling> temporary, bool unlogged);
  Result<Statement> (*parse_create_macro)(Parser&, Span lead, bool or_replace,
                                          std::optional<TemporarySpelling> temporary, MacroSpelling word);
  SpanStmtFn parse_create_type;
  Result<Statement> (*parse_create_trigger)(Parser&, Span lead,
                                            std::optional<TemporarySpelling> temporary);  // on TRIGGER
  SpanStmtFn parse_create_secret;  // on PERSISTENT or SECRET
  Result<Statement> (*parse_create_sequence)(Parser&, Span lead, std::optional<TemporarySpelling> temporary);
  // DEFINER = account
  Result<Definer> (*parse_definer_clause)(Parser&);
  // ALGORITHM / DEFINER / SQL SECURITY prefixes of a view; none when absent.
  Result<std::optional<ViewOptions>> (*parse_view_options)(Parser&);
  Result<std::optional<SqlSecurity>> (*parse_sql_security)(Parser&);
  PeekFn peek_macro_style_function;

  // ---- ALTER (after the words the dispatcher consumed) ---------------------
  SpanStmtFn parse_alter_extension;
  // The object of ALTER ... [NO] DEPENDS ON EXTENSION; none (nothing consumed)
  // when the next word names no such object.
  Result<std::optional<ObjectReference>> (*parse_depends_object)(Parser&);
  Result<Statement> (*parse_alter_object_depends)(Parser&, Span lead, ObjectReference object);
  SpanStmtFn parse_alter_system;
  Result<Statement> (*parse_alter_event)(Parser&, Span lead, OptBox<Definer> definer);
  Result<Statement> (*parse_alter_view)(Parser&, Span lead, std::optional<ViewOptions> options, ObjectName name);
  SpanStmtFn parse_alter_user;
  SpanStmtFn parse_alter_schema;
  SpanStmtFn parse_alter_database;
  SpanStmtFn parse_alter_server;
  SpanStmtFn parse_alter_instance;
  SpanStmtFn parse_alter_resource_group;
  SpanStmtFn parse_alter_sequence;
  SpanStmtFn parse_alter_undo_tablespace;
  SpanStmtFn parse_alter_tablespace;
  SpanStmtFn parse_alter_logfile_group;
  Result<Statement> (*parse_set_schema)(Parser&, Span lead, SchemaObjectType kind, bool if_exists, ObjectName name);
  Result<AlterTableAction> (*parse_attach_detach_partition)(Parser&);  // on ATTACH or DETACH
  Result<AlterTableAction> (*parse_alter_table_action)(Parser&);
  // The data type and options after a column name (ANSI-like families).
  Result<ColumnDef> (*parse_column_def_body)(Parser&, Span start, Ident name);
};

// The table of a dialect.
const DialectGrammar& grammar_of(Dialect dialect);

// The tables, one constant object per dialect.
extern const DialectGrammar LENIENT_GRAMMAR;
extern const DialectGrammar ANSI_GRAMMAR;
extern const DialectGrammar POSTGRES_GRAMMAR;
extern const DialectGrammar MYSQL_GRAMMAR;
extern const DialectGrammar SQLITE_GRAMMAR;
extern const DialectGrammar DUCKDB_GRAMMAR;
extern const DialectGrammar BIGQUERY_GRAMMAR;
extern const DialectGrammar HIVE_GRAMMAR;
extern const DialectGrammar CLICKHOUSE_GRAMMAR;
extern const DialectGrammar DATABRICKS_GRAMMAR;
extern const DialectGrammar MSSQL_GRAMMAR;
extern const DialectGrammar SNOWFLAKE_GRAMMAR;
extern const DialectGrammar REDSHIFT_GRAMMAR;

}  // namespace korvel
