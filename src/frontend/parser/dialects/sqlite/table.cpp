// The sqlite grammar: its own statement rules, query core, operands,
// expression loop, keyword forms, calls and FROM items.
#include "frontend/parser/dialects/base/tables.h"
#include "frontend/parser/dialects/sqlite/sqlite.h"
#include "frontend/parser/dml/dml.h"
#include "frontend/parser/query/expected_texts.h"

namespace korvel {

// `IS [NOT] expr` with no truth values, ISNULL / NOTNULL / NOT NULL, NOT
// before GLOB, MATCH or REGEXP, and IN lists that may be empty but not end
// with a comma; COLLATE the one postfix form.
constexpr PredicateForms SQLITE_PREDICATES = [] {
  PredicateForms f = STANDARD_PREDICATES;
  f.postfix_null = true;
  f.not_null = true;
  f.negatable_operator = &peek_negatable_operator_sqlite;
  f.is_truth_values = false;
  f.is_null_only = false;
  f.span_to_last_token = false;
  f.in_empty_list = true;
  return f;
}();

constexpr PostfixForms SQLITE_POSTFIX = [] {
  PostfixForms f{};
  f.collate = true;
  return f;
}();

constexpr DialectGrammar SQLITE_GRAMMAR = [] {
  DialectGrammar g = lenient_table();
  g.dialect = Dialect::Sqlite;
  g.stmt.dispatch = &dispatch_statement_by_rules;
  g.stmt.rules = &SQLITE_STATEMENT_RULES;
  g.query.from_first_queries = false;
  g.query.sort_lists_take_order_by_all = false;
  g.stmt.object_name = &parse_object_name_sqlite;
  // WITH opens a query, INSERT, UPDATE or DELETE; MERGE is refused after it
  g.stmt.starting_with_with = &parse_statement_starting_with_with_standard;
  g.stmt.merge = &absent_in_dialect<AFTER_WITH_EXPECTED, Result<Statement>, Span, std::optional<With>>;
  g.stmt.create_table = &parse_create_table_sqlite;
  g.stmt.alter = &parse_alter_table_sqlite;
  g.stmt.drop = &parse_drop_sqlite;
  // utility statements: the shared EXPLAIN, PRAGMA, ATTACH and REINDEX;
  // DETACH, VACUUM and ANALYZE are sqlite's own
  g.stmt.explain = &parse_standard_explain;
  g.stmt.pragma = &parse_pragma;
  g.stmt.attach = &parse_attach;
  g.stmt.reindex = &parse_reindex;
  g.stmt.detach = &parse_detach_sqlite;
  g.stmt.vacuum = &parse_vacuum_sqlite;
  g.stmt.analyze = &parse_analyze_sqlite;
  g.stmt.column_def_body = &parse_column_def_sqlite;
  // DML: RETURNING items are sqlite's select items
  g.stmt.insert = &parse_insert_sqlite;
  g.stmt.update = &parse_update_sqlite;
  g.stmt.delete_statement = &parse_delete_sqlite;
  g.stmt.replace = &parse_replace_sqlite;
  // query core: ORDER BY and LIMIT only; a parenthesized operand is a whole subquery
  g.query.core = &parse_query_core_sqlite;
  g.query.set_operation_chain = &parse_set_operation_chain_standard;
  g.query.select_operand = &parse_select_operand_sqlite;
  g.query.parenthesized_set_operand = &parse_parenthesized_set_operand_sqlite;
  g.query.values = &parse_values_sqlite;
  g.query.order_by_expr = &parse_order_by_expr_plain;
  g.query.cte = &parse_cte_standard;
  g.query.select_list = &parse_select_list_plain;
  g.query.select_item = &parse_select_item_sqlite;
  g.query.select_clauses = &parse_narrow_select_clauses;
  g.query.group_by_item = &parse_group_by_item_expr_only;
  g.query.order_by_clause = &parse_order_by_list_with_star_keys;
  // `*` takes no EXCLUDE, REPLACE or RENAME: what follows it is left unread
  g.query.wildcard_options = &no_wildcard_options;
  // the other schema objects: its own CREATE INDEX; views, triggers with a
  // BEGIN ... END body, virtual tables and TRUNCATE in their core forms
  g.stmt.create_index = &parse_create_index_sqlite;
  g.stmt.create_view = &parse_create_view;
  g.stmt.create_trigger = &parse_create_trigger;
  g.stmt.create_virtual_table = &parse_create_virtual_table;
  g.stmt.truncate = &parse_truncate;
  // FROM items
  g.from.table_with_joins = &parse_table_with_joins_sqlite;
  g.from.relation = &parse_relation_plain;
  g.from.joins = &parse_joins_sqlite;
  g.from.join_constraint = &parse_join_constraint_narrow;
  g.from.table_factor_at = &parse_table_factor_narrow;
  g.from.parenthesized_table_factor = &parse_parenthesized_table_factor_shared;
  g.from.named_table_factor = &parse_named_table_factor_sqlite;
  g.from.finish_derived_table = &finish_derived_table;
  g.from.table_alias = &parse_table_alias_sqlite;
  g.from.table_function_alias = &parse_table_function_alias_sqlite;
  g.from.table_version = &parse_no_table_version;
  // no PIVOT or UNPIVOT operand: its operands are SELECT, TABLE, VALUES and `(`
  g.from.pivot_query = no_pivot_query;
  g.from.unpivot_query = no_unpivot_query;
  // expressions: the loop is its own
  g.expr = mysql_like_expr_forms();
  g.expr.parse = &parse_expr_sqlite;
  g.expr.predicates = SQLITE_PREDICATES;
  g.expr.postfix = SQLITE_POSTFIX;
  g.expr.keyword_expr = &parse_keyword_forms_sqlite;
  g.expr.word_or_literal_prefix = &parse_word_or_literal_prefix_sqlite;
  g.expr.function_call = &parse_function_call_sqlite;
  g.expr.postfix_access = &parse_postfix_access;
  // types: strict words, else free type-name words; INTERVAL with the standard qualifier
  g.types = standard_type_forms();
  g.types.parse = &parse_data_type_sqlite;
  return g;
}();

}  // namespace korvel
