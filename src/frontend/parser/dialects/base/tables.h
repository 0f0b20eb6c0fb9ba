// The tables every dialect table starts from, each with all five sub-tables:
// the core table, the lenient dialects' and the ANSI-like dialects' derived
// from it and the server dialects' derived from that; and the expression and
// type sub-tables several dialects share. Each dialect's own table
// (dialects/<dialect>/table.cpp) is one of these with its own forms named in.
// These tables test no dialect: a form one dialect has is named in that
// dialect's table. A table names the statements its dialect's rule list
// reaches and no other (tools/dialect_diff.py --check holds it to that), so
// the core table has only the statements every list has.
//
// A form a dialect does not have is an `absent_in_dialect` entry with the
// error the grammar gives there (grammar/grammar.h).
#pragma once
#include <memory>
#include <string_view>

#include "frontend/parser/access/access.h"
#include "frontend/parser/dialects/base/ansi_like.h"
#include "frontend/parser/ddl/ddl.h"
#include "frontend/parser/ddl/objects.h"
#include "frontend/parser/ddl/storage.h"
#include "frontend/parser/dml/dml.h"
#include "frontend/parser/expected/texts.h"
#include "frontend/parser/statement/dispatch.h"
#include "frontend/parser/expr/expr.h"
#include "frontend/parser/expr/forms.h"
#include "frontend/parser/from/from.h"
#include "frontend/parser/grammar/grammar.h"
#include "frontend/parser/engine/ident.h"
#include "frontend/parser/query/query.h"
#include "frontend/parser/procedural/procedural.h"
#include "frontend/parser/query/select.h"
#include "frontend/parser/routine/routine.h"
#include "frontend/parser/statement/starts.h"
#include "frontend/parser/session/session.h"
#include "frontend/parser/transaction/transaction.h"
#include "frontend/parser/types/types.h"
#include "frontend/parser/utility/utility.h"

namespace korvel {

// ---- forms that read nothing ---------------------------------------------------

// `*` without EXCLUDE, REPLACE or RENAME options: what follows it is left unread.
inline Result<OptBox<WildcardOptions>> no_wildcard_options(Parser&, Span) { return OptBox<WildcardOptions>(); }
// No type names of the dialect's own: the word is read as a user-defined type.
inline Result<std::optional<DataType>> no_dialect_type_name(Parser&, Span) { return std::optional<DataType>(); }
// No PIVOT or UNPIVOT query operand: an operand is SELECT, TABLE, VALUES or `(`.
inline constexpr auto no_pivot_query =
    &absent_in_dialect<expect::QUERY_BODY, Result<Pivot>, Span, std::optional<With>>;
inline constexpr auto no_unpivot_query =
    &absent_in_dialect<expect::QUERY_BODY, Result<Unpivot>, Span, std::optional<With>>;
// No PIVOT or UNPIVOT statement: the word starts no statement.
// (These three return statements; statement/rule_routes.cpp defines them.)
Result<Statement> no_pivot_statement(Parser& p, Span lead, std::optional<With> with);
// No MERGE: the word after WITH is not a statement of the dialect.
Result<Statement> no_merge(Parser& p, Span lead, std::optional<With> with);
// CREATE TRIGGER after a DEFINER clause: the stored trigger.
Result<Statement> create_stored_trigger_after_definer(Parser& p, Span lead, Box<Definer> definer);

// ---- expression sub-tables -------------------------------------------------

// The ANSI-like dialects' keyword predicates: IS (NULL or a truth value after
// it), [NOT] BETWEEN, [NOT] LIKE and [NOT] IN, at the comparison level; none
// of the other forms.
constexpr PredicateForms STANDARD_PREDICATES = [] {
  PredicateForms f{};
  f.is_truth_values = true;
  f.is_null_only = true;
  f.distinct_operand = power::COMPARE_RIGHT;
  f.between_operand = power::COMPARE_RIGHT;
  f.span_to_last_token = true;
  return f;
}();

// The lenient grammar's: every form, `IS [NOT] expr`, and IN lists that may
// be empty or end with a comma.
constexpr PredicateForms LENIENT_PREDICATES = [] {
  PredicateForms f{};
  f.overlaps = true;
  f.postfix_null = true;
  f.not_null = true;
  f.ilike_similar = true;
  f.negatable_operator = &peek_keyword_operator;
  f.is_truth_values = true;
  f.is_extended = true;
  f.distinct_operand = power::IS_RIGHT;
  f.between_operand = power::RANGE_RIGHT;
  f.between_symmetric = true;
  f.in_empty_list = true;
  f.in_trailing_comma = true;
  return f;
}();

// The lenient grammar's postfix forms: `::`, COLLATE, AT TIME ZONE, `.name`, `.*`.
constexpr PostfixForms LENIENT_POSTFIX = [] {
  PostfixForms f{};
  f.cast = true;
  f.collate = true;
  f.at_time_zone = true;
  f.member = true;
  f.member_star = true;
  return f;
}();

// What every expression sub-table starts from: the shared (core) routines,
// no postfix forms.
constexpr ExprForms shared_expr_forms() {
  ExprForms e{};
  e.parse = &parse_expr_lenient;
  e.parse_after_operand = &parse_expr_after_operand_lenient;
  e.primary = &parse_primary;
  e.keyword_expr = &parse_keyword_forms_lenient;
  e.word_or_literal_prefix = &parse_word_or_literal_prefix_standard;
  e.prefix_operator = &parse_prefix_operator_standard;
  e.unary = &parse_unary;
  e.grouped = &parse_grouped_standard;
  e.postfix_access = &parse_postfix_access;
  e.function_call = &parse_function_call;
  e.like_tail = &parse_like_tail_standard;
  e.escaped_string = &parse_escaped_string;
  e.try_temporal_literal = &try_parse_temporal_literal;
  e.try_cast = &parse_try_cast;
  e.substr = &parse_substring;
  e.columns_call = &parse_columns_call;
  e.is_json_tail = &parse_is_json_tail;
  e.finish_is_document = &finish_is_document;
  e.predicates = STANDARD_PREDICATES;
  return e;
}

// The lenient grammar's: its operands, prefix operators, groups, LIKE tails,
// predicates and postfix forms.
constexpr ExprForms lenient_expr_forms() {
  ExprForms e = shared_expr_forms();
  e.word_or_literal_prefix = &parse_word_or_literal_prefix_lenient;
  e.prefix_operator = &parse_prefix_operator_lenient;
  e.grouped = &parse_grouped_lenient;
  e.like_tail = &parse_like_tail_lenient;
  e.predicates = LENIENT_PREDICATES;
  e.postfix = LENIENT_POSTFIX;
  return e;
}

// The ANSI-like dialects' expressions (bigquery reads words as the others).
constexpr ExprForms standard_expr_forms() {
  ExprForms e = shared_expr_forms();
  e.parse = &parse_expr_standard;
  e.parse_after_operand = &parse_expr_after_operand_standard;
  e.keyword_expr = &parse_keyword_forms_standard;
  e.function_call = &parse_standard_function_call;
  e.try_temporal_literal = &try_parse_temporal_literal_standard;
  return e;
}

// ---- type sub-tables ----------------------------------------------------------

constexpr TypeForms lenient_type_forms() {
  TypeForms t{};
  t.parse = &parse_data_type_lenient;
  t.precision_scale_modifier = &parse_precision_scale_empty_signed;
  t.interval_qualifier = &parse_interval_qualifier;
  t.dialect_type_name = &no_dialect_type_name;
  t.user_type_modifier = &parse_user_type_modifier;
  return t;
}

// The ANSI-like dialects' types, with unsigned DECIMAL precision and scale.
constexpr TypeForms standard_type_forms() {
  TypeForms t = lenient_type_forms();
  t.parse = &parse_data_type_standard;
  t.precision_scale_modifier = &parse_precision_scale_unsigned;
  t.interval_qualifier = &parse_standard_interval_qualifier;
  return t;
}

// ---- whole tables ---------------------------------------------------------------

// What every table starts from: the core form of every routine, with the
// statements every statement list reaches (CREATE, ALTER, DROP, DML, WITH,
// transactions, SET / RESET / SHOW, GRANT / REVOKE and EXPLAIN). A statement
// only some lists reach is named by the tables of those lists.
constexpr DialectGrammar core_table() {
  DialectGrammar g{};
  g.dialect = Dialect::Lenient;
  g.stmt.dispatch = &dispatch_statement_by_rules;
  g.stmt.create = &dispatch_create_of<LENIENT_CREATE>;
  g.query.from_first_queries = true;
  g.query.sort_lists_take_order_by_all = true;
  g.expr = lenient_expr_forms();
  g.types = lenient_type_forms();
  // query core and SELECT clauses: the lenient forms
  g.stmt.starting_with_with = &parse_statement_starting_with_with_lenient;
  g.query.parse = &parse_query;
  g.query.core = &parse_query_core_lenient;
  g.query.set_operation_chain = &parse_set_operation_chain_lenient;
  g.query.select_operand = &parse_select_operand_lenient;
  g.query.parenthesized_set_operand = &parse_parenthesized_set_operand;
  g.query.values = &parse_values_lenient;
  g.query.order_by_expr = &parse_order_by_expr_lenient;
  g.query.with_clause = &parse_with_clause;
  g.query.cte = &parse_cte_lenient;
  g.query.select_list = &parse_select_list_lenient;
  g.query.select_item = &parse_select_item_lenient;
  g.query.select_clauses = &parse_select_clauses_lenient;
  g.query.group_by_item = &parse_group_by_item_lenient;
  g.query.over = &parse_over;
  g.query.order_by_clause = &parse_order_by_clause;
  g.query.wildcard_options = &parse_wildcard_options;
  g.stmt.object_name = &parse_object_name_with_strings;
  g.stmt.insert = &parse_insert_lenient;
  g.stmt.update = &parse_update_lenient;
  g.stmt.delete_statement = &parse_delete_lenient;
  g.stmt.merge = &parse_merge_lenient;
  g.stmt.alter = &dispatch_alter_lenient;
  g.stmt.drop = &parse_drop;
  g.stmt.transaction_statement = &parse_transaction_statement_full;
  g.stmt.session_statement = &parse_session_statement_full;
  g.stmt.grant_revoke = &parse_grant_revoke;
  g.stmt.explain = &parse_explain;
  g.stmt.pivot_statement = &parse_pivot_statement;
  g.stmt.unpivot_statement = &parse_unpivot_statement;
  // FROM items (from/)
  g.from.from_list = &parse_from_list;
  g.from.table_with_joins = &parse_table_with_joins;
  g.from.table_factor = &parse_table_factor_here;
  g.from.pivot_query = &parse_pivot_body;
  g.from.unpivot_query = &parse_unpivot_body;
  g.from.unpivot_item_expr = &parse_columns_expr;
  g.from.relation = &parse_relation_prefixed;
  g.from.joins = &parse_joins_lenient;
  g.from.join_constraint = &parse_join_constraint_lenient;
  g.from.table_factor_at = &parse_table_factor_lenient;
  g.from.parenthesized_table_factor = &parse_parenthesized_table_factor_lenient;
  g.from.named_table_factor = &parse_named_table_factor_lenient;
  g.from.finish_derived_table = &finish_derived_table;
  g.from.table_alias = &parse_table_alias_lenient;
  g.from.table_function_alias = &parse_table_function_alias_lenient;
  g.from.table_version = &parse_table_version_lenient;
  g.stmt.create_view = &parse_create_view;
  g.stmt.create_index = &parse_create_index;
  g.stmt.create_table = &parse_create_table;
  g.stmt.create_type = &parse_create_type;
  g.stmt.create_secret = &parse_create_secret;
  g.stmt.create_sequence = &parse_create_sequence;
  g.stmt.view_options = &parse_view_options;
  g.stmt.alter_extension = &parse_alter_extension;
  g.stmt.depends_object = &parse_depends_object;
  g.stmt.alter_object_depends = &parse_depends_on_extension;
  g.stmt.alter_system = &parse_alter_system;
  g.stmt.alter_sequence = &parse_alter_sequence;
  g.stmt.set_schema = &parse_set_schema;
  g.stmt.attach_detach_partition = &parse_partition_attach_detach;
  g.stmt.alter_table_action = &parse_alter_table_action;
  g.stmt.column_def_body = &parse_column_def;
  // routines, macros, triggers and events (routine/)
  g.stmt.create_function = &parse_create_function;
  g.stmt.create_macro = &parse_create_macro;
  g.stmt.peek_macro_style_function = &peek_macro_style_function;
  g.stmt.create_trigger = &parse_create_trigger;
  return g;
}

// The lenient dialects (lenient, duckdb): the core table with the statements
// of the lenient dialects' lists beyond every list's whose form differs by
// dialect (COPY, PRAGMA, DETACH, CHECKPOINT, LOAD, VACUUM, ANALYZE, USE,
// prepared statements, CALL). The dialect's table names its list and the
// statements only it has.
constexpr DialectGrammar lenient_table() {
  DialectGrammar g = core_table();
  g.stmt.copy = &parse_copy;
  g.stmt.pragma = &parse_pragma;
  g.stmt.detach = &parse_detach;
  g.stmt.checkpoint = &parse_checkpoint;
  g.stmt.load_extension = &parse_load;
  g.stmt.vacuum = &parse_vacuum;
  g.stmt.analyze = &parse_analyze;
  g.stmt.use = &parse_use;
  g.stmt.prepare = &parse_prepare;
  g.stmt.execute = &parse_execute;
  g.stmt.deallocate = &parse_deallocate;
  g.stmt.call = &parse_call;
  return g;
}

// The ANSI-like dialects (ansi, bigquery, clickhouse, databricks, hive,
// mssql, redshift, snowflake); the dialect sets `dialect` and its own forms.
constexpr DialectGrammar standard_table() {
  DialectGrammar g = core_table();
  g.stmt.rules = std::addressof(STANDARD_STATEMENT_RULES);
  g.stmt.create = &dispatch_create_of<STANDARD_CREATE>;
  g.query.from_first_queries = false;
  g.query.sort_lists_take_order_by_all = false;
  g.expr = standard_expr_forms();
  g.types = standard_type_forms();
  g.stmt.object_name = &parse_object_name_plain;
  g.stmt.create_table = &parse_create_table_standard;
  g.stmt.create_function = &parse_create_function_standard;
  // views, indexes, DROP and databases: the shared narrower forms
  g.stmt.create_index = &parse_create_index_standard;
  g.stmt.drop = &parse_drop_standard;
  g.stmt.create_database = &parse_create_database_standard;
  g.stmt.alter = &parse_alter_table_standard;
  g.stmt.column_def_body = &parse_column_def_tail_standard;
  g.stmt.insert = &parse_insert_standard;
  g.stmt.update = &parse_update_standard;
  g.stmt.delete_statement = &parse_delete_standard;
  g.stmt.merge = &parse_merge_standard;
  g.stmt.transaction_statement = &parse_transaction_statement_standard;
  g.stmt.session_statement = &parse_session_statement_standard;
  // query core and SELECT clauses: the forms the standard dialects share.
  g.stmt.starting_with_with = &parse_statement_starting_with_with_standard;
  g.query.core = &parse_query_core_standard;
  g.query.set_operation_chain = &parse_set_operation_chain_standard;
  g.query.select_operand = &parse_select_operand_standard;
  g.query.values = &parse_values_standard;
  g.query.order_by_expr = &parse_order_by_expr_plain;
  g.query.cte = &parse_cte_standard;
  g.query.select_list = &parse_select_list_plain;
  g.query.select_item = &parse_select_item_standard;
  g.query.select_clauses = &parse_narrow_select_clauses;
  g.query.group_by_item = &parse_group_by_item_plain_lists;
  g.query.order_by_clause = &parse_order_by_list_with_star_keys;
  g.query.wildcard_options = &no_wildcard_options;
  // FROM items: the narrow forms of the ANSI-like dialects.
  g.stmt.pivot_statement = &no_pivot_statement;
  g.stmt.unpivot_statement = &no_pivot_statement;
  g.stmt.explain = &parse_standard_explain;
  g.from.pivot_query = no_pivot_query;
  g.from.unpivot_query = no_unpivot_query;
  g.from.relation = &parse_relation_plain;
  g.from.joins = &parse_joins_ansi_form;
  g.from.join_constraint = &parse_join_constraint_narrow;
  g.from.table_factor_at = &parse_table_factor_narrow;
  g.from.parenthesized_table_factor = &parse_parenthesized_table_factor_shared;
  g.from.named_table_factor = &parse_named_table_factor_restricted;
  g.from.table_alias = &parse_table_alias_ansi_like;
  g.from.table_version = &parse_no_table_version;
  return g;
}

// The server dialects (mysql, sqlite): the ANSI-like forms with the core
// temporal literals, signs and `~` as prefix operators (their records bind
// `~` as the signs, NOT below every other unary operator), and no MERGE (its dispatcher has no
// MERGE, and WITH refuses it). Each dialect names its own loop.
constexpr DialectGrammar server_table() {
  DialectGrammar g = standard_table();
  g.stmt.merge = &no_merge;
  g.expr.prefix_operator = &parse_prefix_operator_signs_and_tilde;
  g.expr.try_temporal_literal = &try_parse_temporal_literal;
  return g;
}

// The slots the lists of a server's statements reach (the server dialects'
// list of rule_rows.h, the server's words after CREATE and ALTER) on a table
// whose dialect has those lists (lenient and mysql): CREATE DATABASE, and the
// stored programs, events and views a DEFINER can lead to. The server's
// statements of one form (replication, XA, the server SHOW forms, LOAD DATA,
// administration, LOCK / UNLOCK, SIGNAL, a server's storage objects, users
// and roles, ...) are rows naming their routines.
constexpr DialectGrammar with_server_statements(DialectGrammar g) {
  // after CREATE: databases, and the stored programs and views a DEFINER
  // can lead to
  g.stmt.create_database = &parse_create_database;
  g.stmt.definer_clause = &parse_definer_clause;
  g.stmt.sql_security = &parse_sql_security;
  g.stmt.create_procedure = &parse_create_procedure;
  g.stmt.create_stored_trigger = &create_stored_trigger_after_definer;
  g.stmt.create_event = &parse_create_event;
  // after ALTER: events and views
  g.stmt.alter_event = &parse_alter_event;
  g.stmt.alter_view = &parse_alter_view;
  return g;
}

}  // namespace korvel
