// The forms every dialect table starts from: the lenient (core) table, and
// the table of the ANSI-like families. Each dialect's own table
// (dialects/<dialect>/table.cpp) is one of these with its own forms named in.
//
// A routine whose grammar is not built yet is the `unavailable` stub, which
// fails with a not-available error naming the construct; it never returns a
// result, so nothing is ever parsed wrongly.
#pragma once
#include <cstddef>
#include <string_view>

#include "frontend/parser/dialects/base/ansi_like.h"
#include "frontend/parser/statement/dispatch.h"
#include "frontend/parser/expr/expr.h"
#include "frontend/parser/from/from.h"
#include "frontend/parser/grammar/grammar.h"
#include "frontend/parser/engine/ident.h"
#include "frontend/parser/query/query.h"
#include "frontend/parser/query/select.h"
#include "frontend/parser/statement/starts.h"

namespace korvel {

template <size_t N>
struct Construct {
  char text[N];
  consteval Construct(const char (&s)[N]) {
    for (size_t i = 0; i < N; ++i) text[i] = s[i];
  }
  constexpr std::string_view view() const { return std::string_view(text, N - 1); }
};

template <Construct What, class R, class... Args>
R unavailable(Parser& p, Args...) {
  return Fail(p.not_available(What.view()));
}

// The object of ALTER ... DEPENDS ON EXTENSION is not readable yet: the
// words that would start one are refused, any other ALTER goes on.
inline Result<std::optional<ObjectReference>> no_depends_object_yet(Parser& p) {
  for (std::string_view w : {"function", "procedure", "routine", "trigger", "materialized", "index"}) {
    if (TRY(p.peek_is_contextual_keyword(w))) return Fail(p.not_available("parsing of ALTER ... DEPENDS ON EXTENSION"));
  }
  return std::optional<ObjectReference>();
}

// Query clauses that calls and special forms read, until their grammar is
// built: absent when their leading words are not there, refused otherwise.
inline Result<OptBox<WindowSpec>> over_not_built_yet(Parser& p) {
  if (TRY(p.peek_is_keyword(KW_OVER))) return Fail(p.not_available("parsing of OVER windows"));
  return OptBox<WindowSpec>();
}
inline Result<List<OrderByExpr>> call_order_by_not_built_yet(Parser& p) {
  if (TRY(p.peek_is_keyword(KW_ORDER)) && TRY(p.peek_nth_is_keyword(1, KW_BY))) {
    return Fail(p.not_available("parsing of ORDER BY"));
  }
  return List<OrderByExpr>();
}
inline Result<OptBox<WildcardOptions>> wildcard_options_not_built_yet(Parser& p, Span) {
  for (std::string_view w : {"exclude", "replace", "rename", "except", "ilike"}) {
    if (TRY(p.peek_is_contextual_keyword(w))) return Fail(p.not_available("parsing of wildcard options"));
  }
  return OptBox<WildcardOptions>();
}

// A dialect whose own statement dispatcher is not built yet.
template <Construct What>
Result<Statement> unavailable_dispatcher(Parser& p) {
  TRY(p.peek());
  return Fail(p.not_available(What.view()));
}

constexpr Grammar lenient_table() {
  Grammar g{};
  g.dialect = Dialect::Lenient;
  g.dispatch_statement = &dispatch_statement_by_rules;
  g.statement_rules = &LENIENT_STATEMENT_RULES;
  g.show_functions_statement = false;
  g.copy_into_statement = false;
  g.parse_expr = &parse_expr_lenient;
  g.from_first_queries = true;
  g.parse_over = &over_not_built_yet;
  g.parse_order_by_clause = &call_order_by_not_built_yet;
  g.parse_wildcard_options = &wildcard_options_not_built_yet;
  // query core and SELECT clauses: the lenient forms
  g.parse_statement_starting_with_with = &parse_statement_starting_with_with_lenient;
  g.parse_query = &parse_query;
  g.parse_query_core = &parse_query_core_lenient;
  g.parse_set_operation_chain = &parse_set_operation_chain_lenient;
  g.parse_select_operand = &parse_select_operand_lenient;
  g.parse_parenthesized_set_operand = &parse_parenthesized_set_operand;
  g.parse_values = &parse_values_lenient;
  g.parse_order_by_expr = &parse_order_by_expr_lenient;
  g.parse_with_clause = &parse_with_clause;
  g.parse_cte = &parse_cte_lenient;
  g.parse_select_list = &parse_select_list_lenient;
  g.parse_select_item = &parse_select_item_lenient;
  g.parse_select_clauses = &parse_select_clauses_lenient;
  g.parse_group_by_item = &parse_group_by_item_lenient;
  g.parse_over = &parse_over;
  g.parse_order_by_clause = &parse_order_by_clause;
  g.parse_wildcard_options = &parse_wildcard_options;
  g.parse_object_name = &parse_object_name_with_strings;
  g.peek_is_update_extensions = &peek_is_update_extensions;
  g.peek_is_replication_statement = &peek_is_replication_statement;
  g.peek_is_transaction_start = &peek_is_transaction_start;
  g.peek_is_show_tables = &peek_is_show_tables;
  g.peek_is_show_columns = &peek_is_show_columns;
  g.peek_is_show_create_table = &peek_is_show_create_table;
  g.peek_is_show_functions = &peek_is_show_functions;
  g.peek_is_show_routine_status = &peek_is_show_routine_status;
  g.peek_is_mysql_show = &peek_is_mysql_show;
  g.peek_is_set_reset_show = &peek_is_set_reset_show;
  g.peek_is_grant_or_revoke = &peek_is_grant_or_revoke;
  g.peek_is_table_maintenance = &peek_is_table_maintenance;
  g.peek_is_next_table_keyword = &peek_is_next_table_keyword;
  g.peek_is_get_diagnostics = &peek_is_get_diagnostics;
  g.parse_insert = &unavailable<"parsing of INSERT">;
  g.parse_update = &unavailable<"parsing of UPDATE">;
  g.parse_delete = &unavailable<"parsing of DELETE">;
  g.parse_merge = &unavailable<"parsing of MERGE">;
  g.parse_replace = &unavailable<"parsing of REPLACE">;
  g.parse_alter = &unavailable<"parsing of ALTER statements">;
  g.parse_drop = &unavailable<"parsing of DROP">;
  g.parse_truncate = &unavailable<"parsing of TRUNCATE">;
  g.parse_update_extensions = &unavailable<"parsing of UPDATE EXTENSIONS">;
  g.parse_replication_statement = &unavailable<"parsing of replication statements">;
  g.parse_transaction_statement = &unavailable<"parsing of transaction statements">;
  g.parse_xa_statement = &unavailable<"parsing of XA statements">;
  g.parse_show_tables = &unavailable<"parsing of SHOW TABLES">;
  g.parse_show_columns = &unavailable<"parsing of SHOW COLUMNS">;
  g.parse_show_create_table = &unavailable<"parsing of SHOW CREATE TABLE">;
  g.parse_show_functions = &unavailable<"parsing of SHOW FUNCTIONS">;
  g.parse_show_routine_status = &unavailable<"parsing of SHOW ROUTINE STATUS">;
  g.parse_show_statement = &unavailable<"parsing of SHOW statements">;
  g.parse_session_statement = &unavailable<"parsing of SET, RESET and SHOW of settings">;
  g.parse_grant_revoke = &unavailable<"parsing of GRANT and REVOKE">;
  g.parse_copy = &unavailable<"parsing of COPY">;
  g.parse_copy_into = &unavailable<"parsing of COPY INTO">;
  g.parse_comment_on = &unavailable<"parsing of COMMENT ON">;
  g.parse_pragma = &unavailable<"parsing of PRAGMA">;
  g.parse_attach = &unavailable<"parsing of ATTACH">;
  g.parse_detach = &unavailable<"parsing of DETACH">;
  g.parse_export_database = &unavailable<"parsing of EXPORT DATABASE">;
  g.parse_import_table = &unavailable<"parsing of IMPORT TABLE">;
  g.parse_import_database = &unavailable<"parsing of IMPORT DATABASE">;
  g.parse_checkpoint = &unavailable<"parsing of CHECKPOINT">;
  g.parse_load_data = &unavailable<"parsing of LOAD DATA">;
  g.parse_cache_index = &unavailable<"parsing of CACHE INDEX">;
  g.parse_load_index = &unavailable<"parsing of LOAD INDEX">;
  g.parse_load_extension = &unavailable<"parsing of LOAD">;
  g.parse_vacuum = &unavailable<"parsing of VACUUM">;
  g.parse_reindex = &unavailable<"parsing of REINDEX">;
  g.parse_table_maintenance = &unavailable<"parsing of table maintenance statements">;
  g.parse_analyze = &unavailable<"parsing of ANALYZE">;
  g.parse_rename = &unavailable<"parsing of RENAME">;
  g.parse_flush = &unavailable<"parsing of FLUSH">;
  g.parse_purge = &unavailable<"parsing of PURGE">;
  g.parse_use = &unavailable<"parsing of USE">;
  g.parse_kill = &unavailable<"parsing of KILL">;
  g.parse_handler_statement = &unavailable<"parsing of HANDLER">;
  g.parse_install = &unavailable<"parsing of INSTALL">;
  g.parse_uninstall = &unavailable<"parsing of UNINSTALL">;
  g.parse_shutdown = &unavailable<"parsing of SHUTDOWN">;
  g.parse_restart = &unavailable<"parsing of RESTART">;
  g.parse_clone = &unavailable<"parsing of CLONE">;
  g.parse_help = &unavailable<"parsing of HELP">;
  g.parse_binlog = &unavailable<"parsing of BINLOG">;
  g.parse_prepare = &unavailable<"parsing of PREPARE">;
  g.parse_execute = &unavailable<"parsing of EXECUTE">;
  g.parse_deallocate = &unavailable<"parsing of DEALLOCATE">;
  g.parse_call = &unavailable<"parsing of CALL">;
  g.parse_do = &unavailable<"parsing of DO">;
  g.parse_lock_tables = &unavailable<"parsing of LOCK TABLES">;
  g.parse_lock_instance = &unavailable<"parsing of LOCK INSTANCE">;
  g.parse_unlock_tables = &unavailable<"parsing of UNLOCK TABLES">;
  g.parse_unlock_instance = &unavailable<"parsing of UNLOCK INSTANCE">;
  g.parse_signal = &unavailable<"parsing of SIGNAL">;
  g.parse_resignal = &unavailable<"parsing of RESIGNAL">;
  g.parse_get_diagnostics = &unavailable<"parsing of GET DIAGNOSTICS">;
  g.parse_explain = &unavailable<"parsing of EXPLAIN and DESCRIBE">;
  g.parse_show_ref_statement = &parse_show_ref_statement;
  g.parse_pivot_statement = &parse_pivot_statement;
  g.parse_unpivot_statement = &parse_unpivot_statement;
  // FROM items (from/)
  g.parse_from_list = &parse_from_list;
  g.parse_table_with_joins = &parse_table_with_joins;
  g.parse_table_factor = &parse_table_factor_here;
  g.parse_pivot_query = &parse_pivot_body;
  g.parse_unpivot_query = &parse_unpivot_body;
  g.parse_relation = &parse_relation_prefixed;
  g.parse_joins = &parse_joins_lenient;
  g.parse_join_constraint = &parse_join_constraint_lenient;
  g.parse_table_factor_at = &parse_table_factor_lenient;
  g.parse_parenthesized_table_factor = &parse_parenthesized_table_factor_lenient;
  g.parse_named_table_factor = &parse_named_table_factor_lenient;
  g.finish_derived_table = &finish_derived_table;
  g.parse_table_alias = &parse_table_alias_lenient;
  g.parse_table_function_alias = &parse_table_function_alias_lenient;
  g.parse_table_version = &parse_table_version_43;
  g.parse_create_schema = &unavailable<"parsing of CREATE SCHEMA">;
  g.parse_create_database = &unavailable<"parsing of CREATE DATABASE">;
  g.parse_create_extension = &unavailable<"parsing of CREATE EXTENSION">;
  g.parse_create_server = &unavailable<"parsing of CREATE SERVER">;
  g.parse_create_tablespace = &unavailable<"parsing of CREATE TABLESPACE">;
  g.parse_create_logfile_group = &unavailable<"parsing of CREATE LOGFILE GROUP">;
  g.parse_create_spatial_reference_system = &unavailable<"parsing of CREATE SPATIAL REFERENCE SYSTEM">;
  g.parse_create_resource_group = &unavailable<"parsing of CREATE RESOURCE GROUP">;
  g.parse_create_view = &unavailable<"parsing of CREATE VIEW">;
  g.parse_create_index = &unavailable<"parsing of CREATE INDEX">;
  g.parse_create_virtual_table = &unavailable<"parsing of CREATE VIRTUAL TABLE">;
  g.parse_create_procedure = &unavailable<"parsing of CREATE PROCEDURE">;
  g.parse_create_stored_trigger = &unavailable<"parsing of CREATE STORED TRIGGER">;
  g.parse_create_event = &unavailable<"parsing of CREATE EVENT">;
  g.parse_create_function = &unavailable<"parsing of CREATE FUNCTION">;
  g.parse_create_user = &unavailable<"parsing of CREATE USER">;
  g.parse_create_or_drop_role = &unavailable<"parsing of CREATE ROLE">;
  g.parse_create_table = &unavailable<"parsing of CREATE TABLE">;
  g.parse_create_macro = &unavailable<"parsing of CREATE MACRO">;
  g.parse_create_type = &unavailable<"parsing of CREATE TYPE">;
  g.parse_create_trigger = &unavailable<"parsing of CREATE TRIGGER">;
  g.parse_create_secret = &unavailable<"parsing of CREATE SECRET">;
  g.parse_create_sequence = &unavailable<"parsing of CREATE SEQUENCE">;
  g.parse_definer_clause = &unavailable<"parsing of DEFINER clauses">;
  g.parse_view_options = &unavailable<"parsing of view options">;
  g.parse_sql_security = &unavailable<"parsing of SQL SECURITY clauses">;
  g.peek_macro_style_function = &unavailable<"parsing of CREATE FUNCTION">;
  g.parse_alter_extension = &unavailable<"parsing of ALTER EXTENSION">;
  g.parse_depends_object = &no_depends_object_yet;
  g.parse_alter_object_depends = &unavailable<"parsing of ALTER ... DEPENDS ON EXTENSION">;
  g.parse_alter_system = &unavailable<"parsing of ALTER SYSTEM">;
  g.parse_alter_event = &unavailable<"parsing of ALTER EVENT">;
  g.parse_alter_view = &unavailable<"parsing of ALTER VIEW">;
  g.parse_alter_user = &unavailable<"parsing of ALTER USER">;
  g.parse_alter_schema = &unavailable<"parsing of ALTER SCHEMA">;
  g.parse_alter_database = &unavailable<"parsing of ALTER DATABASE">;
  g.parse_alter_server = &unavailable<"parsing of ALTER SERVER">;
  g.parse_alter_instance = &unavailable<"parsing of ALTER INSTANCE">;
  g.parse_alter_resource_group = &unavailable<"parsing of ALTER RESOURCE GROUP">;
  g.parse_alter_sequence = &unavailable<"parsing of ALTER SEQUENCE">;
  g.parse_alter_undo_tablespace = &unavailable<"parsing of ALTER UNDO TABLESPACE">;
  g.parse_alter_tablespace = &unavailable<"parsing of ALTER TABLESPACE">;
  g.parse_alter_logfile_group = &unavailable<"parsing of ALTER LOGFILE GROUP">;
  g.parse_set_schema = &unavailable<"parsing of ALTER ... SET SCHEMA">;
  g.parse_attach_detach_partition = &unavailable<"parsing of ATTACH and DETACH PARTITION">;
  g.parse_alter_table_action = &unavailable<"parsing of ALTER TABLE actions">;
  g.parse_column_def_body = &unavailable<"parsing of column definitions">;
  return g;
}

constexpr Grammar standard_table(Dialect d) {
  Grammar g = lenient_table();
  g.dialect = d;
  g.dispatch_statement = &dispatch_statement_by_rules;
  g.statement_rules = &STANDARD_STATEMENT_RULES;
  g.parse_expr = &parse_expr_standard;
  g.from_first_queries = false;
  g.parse_object_name = &parse_object_name_plain;
  // query core and SELECT clauses: the forms the standard families share;
  // a dialect with a form of its own refuses until that form is named here.
  const bool own_query_core = d == Dialect::Clickhouse || d == Dialect::Databricks || d == Dialect::Mssql;
  const bool own_clauses = d == Dialect::Databricks || d == Dialect::Hive || d == Dialect::Snowflake;
  g.parse_statement_starting_with_with = &parse_statement_starting_with_with_standard;
  g.parse_query_core = own_query_core ? &unavailable<"parsing of this dialect's query clauses", Result<Query>, Span,
                                                     std::optional<With>>
                                      : &parse_query_core_standard;
  g.parse_set_operation_chain = &parse_set_operation_chain_standard;
  g.parse_select_operand = &parse_select_operand_standard;
  g.parse_values = &parse_values_standard;
  g.parse_order_by_expr = &parse_order_by_expr_plain;
  g.parse_cte = &parse_cte_standard;
  g.parse_select_list = &parse_select_list_plain;
  g.parse_select_item = d == Dialect::Clickhouse
                            ? &unavailable<"parsing of this dialect's select items", Result<SelectItem>>
                            : &parse_select_item_standard;
  g.parse_select_clauses =
      own_clauses ? &unavailable<"parsing of this dialect's SELECT clauses", Result<SelectClauses>, bool>
                  : &parse_narrow_select_clauses;
  g.parse_group_by_item = &parse_group_by_item_plain_lists;
  g.parse_order_by_clause = &parse_order_by_list_with_star_keys;
  g.parse_wildcard_options = &wildcard_options_not_built_yet;
  // FROM items: the narrow forms of the ANSI-like families.
  g.parse_pivot_statement = &unavailable<"parsing of PIVOT statements">;
  g.parse_unpivot_statement = &unavailable<"parsing of UNPIVOT statements">;
  g.parse_show_ref_statement = &unavailable<"parsing of SUMMARIZE">;
  g.parse_pivot_query = &unavailable<"parsing of PIVOT queries">;
  g.parse_unpivot_query = &unavailable<"parsing of UNPIVOT queries">;
  g.parse_relation = &parse_relation_plain;
  g.parse_joins = &parse_joins_ansi_form;
  g.parse_join_constraint = &parse_join_constraint_narrow;
  g.parse_table_factor_at = &parse_table_factor_narrow;
  g.parse_parenthesized_table_factor = &parse_parenthesized_table_factor_shared;
  g.parse_named_table_factor = &parse_named_table_factor_restricted;
  g.parse_table_alias = &parse_table_alias_ansi_like;
  g.parse_table_function_alias = &unavailable<"parsing of table function aliases in this dialect">;
  g.parse_table_version = &parse_no_table_version;
  return g;
}

}  // namespace korvel
