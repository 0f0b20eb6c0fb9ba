// The sqlite grammar: its own statement rules, query core, operands,
// expression loop, keyword forms, calls and FROM items.
#include "frontend/parser/dialects/sqlite/rule_lists.h"
#include "frontend/parser/statement/rule_check.h"
#include "frontend/parser/ddl/subquery.h"
#include "frontend/parser/dialects/base/tables.h"
#include "frontend/parser/dialects/sqlite/sqlite.h"
#include "frontend/parser/dml/dml.h"
#include "frontend/parser/dml/dml_forms.h"
#include "frontend/parser/expr/loop.h"
#include "frontend/parser/statement/create_dispatch.h"

namespace korvel {

// The precedence loop: the comparison forms at one level (that of `=`, below
// `<`; feature_records.h), then the binary operators of its table (with the keyword operators AND, OR, GLOB, MATCH and
// REGEXP), all grouping to the left, none with a quantified form.
constexpr ExprLoop SQLITE_LOOP = [] {
  ExprLoop l = STANDARD_LOOP;
  l.predicate_level = &fixed_predicate_level<power::COMPARE_LEFT, false>;
  l.chain_levels = ChainLevels{};
  l.infix_operator = &infix_operator_sqlite;
  l.infix_tail = &parse_infix_tail_sqlite;
  return l;
}();

// The call: ALL or DISTINCT, `*`, plain positional arguments, an ORDER BY
// inside the parentheses, then FILTER (WHERE ...) and OVER. No named
// arguments, VARIADIC, WITHIN GROUP, SEPARATOR, null treatment or checks.
constexpr CallForms SQLITE_CALL = [] {
  CallForms c = STANDARD_CALL;
  c.plain_order_by = true;
  c.within_group = false;
  c.check = nullptr;
  return c;
}();

// INSERT: OR action, no BY NAME or row alias, VALUES rows of one width, ON
// CONFLICT with the standard assignments, and RETURNING sqlite's select items.
constexpr InsertForms SQLITE_INSERT = [] {
  InsertForms f = STANDARD_INSERT;
  f.target = &parse_insert_target_lenient;
  f.source = &parse_insert_source_sqlite;
  f.upsert = &parse_upsert_sqlite;
  f.returning = &parse_returning_sqlite;
  f.or_action = true;
  return f;
}();

// The key, COLLATE, CHECK and REFERENCES column options: PRIMARY KEY [ASC |
// DESC], COLLATE, and CHECK without a subquery.
constexpr ColumnKeyForms SQLITE_KEYS = [] {
  ColumnKeyForms f = STANDARD_COLUMN_KEYS;
  f.key_order = true;
  f.collate = true;
  f.check = &parse_check_expression_without_subquery;
  return f;
}();

// The key table constraints: key columns with their options, no index
// clauses, and CHECK without a subquery.
constexpr TableKeyForms SQLITE_TABLE_KEYS = [] {
  TableKeyForms f = STANDARD_TABLE_KEYS;
  f.key_columns = &parse_key_column_list;
  f.check = &parse_check_expression_without_subquery;
  return f;
}();

// CREATE: after the words right after CREATE, no OR REPLACE; [TEMP] VIEW,
// TRIGGER or TABLE.
constexpr CreateForms SQLITE_CREATE = [] {
  CreateForms f = STANDARD_CREATE;
  f.objects = &SQLITE_CREATE_RULES;
  f.or_replace = false;
  f.functions = false;
  f.triggers = true;
  return f;
}();

constexpr DialectGrammar SQLITE_GRAMMAR = [] {
  DialectGrammar g = server_table();
  g.dialect = Dialect::Sqlite;
  g.stmt.rules = &SQLITE_STATEMENT_RULES;
  g.stmt.create = &dispatch_create_of<SQLITE_CREATE>;
  g.stmt.object_name = &parse_object_name_sqlite;
  g.stmt.create_table = &parse_create_table_sqlite;
  g.stmt.column_keys = &SQLITE_KEYS;
  g.stmt.table_keys = &SQLITE_TABLE_KEYS;
  g.stmt.create_function = &parse_create_function;
  g.stmt.alter = &parse_alter_table_sqlite;
  g.stmt.drop = &parse_drop_sqlite;
  g.stmt.column_def_body = &parse_column_def_sqlite;
  // utility statements: DETACH, VACUUM and ANALYZE are sqlite's own; PRAGMA
  // the core form
  g.stmt.pragma = &parse_pragma;
  g.stmt.detach = &parse_detach_sqlite;
  g.stmt.vacuum = &parse_vacuum_sqlite;
  g.stmt.analyze = &parse_analyze_sqlite;
  // transactions and PIVOT: the core forms; no SET / RESET / SHOW of a
  // setting, GRANT or REVOKE
  g.stmt.transaction_statement = &parse_transaction_statement_full;
  g.stmt.pivot_statement = &parse_pivot_statement;
  g.stmt.unpivot_statement = &parse_unpivot_statement;
  g.stmt.session_statement = {};
  g.stmt.grant_revoke = {};
  // DML: RETURNING items are sqlite's select items
  g.stmt.insert = &parse_insert_of<SQLITE_INSERT>;
  g.stmt.update = &parse_update_sqlite;
  g.stmt.delete_statement = &parse_delete_sqlite;
  g.stmt.replace = &parse_replace_sqlite;
  // query core: ORDER BY and LIMIT only; a parenthesized operand is a whole subquery
  g.query.core = &parse_query_core_sqlite;
  g.query.select_operand = &parse_select_operand_sqlite;
  g.query.parenthesized_set_operand = &parse_parenthesized_set_operand_sqlite;
  g.query.values = &parse_values_sqlite;
  g.query.select_item = &parse_select_item_sqlite;
  g.query.group_by_item = &parse_group_by_item_expr_only;
  // the other schema objects: its own CREATE INDEX, and no CREATE DATABASE
  g.stmt.create_index = &parse_create_index_sqlite;
  g.stmt.create_database = {};
  // FROM items
  g.from.table_with_joins = &parse_table_with_joins_sqlite;
  g.from.joins = &parse_joins_sqlite;
  g.from.named_table_factor = &parse_named_table_factor_sqlite;
  g.from.table_alias = &parse_table_alias_sqlite;
  g.from.table_function_alias = &parse_table_function_alias_sqlite;
  // expressions: the loop is its own; COLLATE the one postfix form
  g.expr.parse = &parse_expr_of<SQLITE_LOOP>;
  g.expr.parse_after_operand = &parse_expr_after_operand_of<SQLITE_LOOP>;
  g.expr.postfix.collate = true;
  g.expr.keyword_expr = &parse_keyword_forms_sqlite;
  g.expr.word_or_literal_prefix = &parse_word_or_literal_prefix_sqlite;
  g.expr.function_call = &parse_function_call_of<SQLITE_CALL>;
  // `IS [NOT] expr` with no truth values, ISNULL / NOTNULL / NOT NULL, NOT
  // before GLOB, MATCH or REGEXP, and IN lists that may be empty
  g.expr.predicates.postfix_null = true;
  g.expr.predicates.not_null = true;
  g.expr.predicates.negatable_operator = &peek_negatable_operator_sqlite;
  g.expr.predicates.is_truth_values = false;
  g.expr.predicates.is_null_only = false;
  g.expr.predicates.null_starts_operand = true;
  g.expr.predicates.span_to_last_token = false;
  g.expr.predicates.in_empty_list = true;
  // types: strict words, else free type-name words; INTERVAL with the standard qualifier
  g.types.parse = &parse_data_type_sqlite;
  return g;
}();
static_assert(rules_reach_filled_slots(SQLITE_GRAMMAR, rule_rows::SQLITE_ROWS, rule_rows::SQLITE_CREATE_ROWS));

}  // namespace korvel
