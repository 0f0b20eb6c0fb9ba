// The mysql grammar: its own statement rules, query core, query operands,
// clauses after FROM, expression loop, operands, keyword-led forms and
// types, calls, select items and FROM items.
#include "frontend/parser/dialects/mysql/rule_lists.h"
#include "frontend/parser/statement/rule_check.h"
#include "frontend/parser/dialects/base/tables.h"
#include "frontend/parser/dialects/mysql/mysql.h"
#include "frontend/parser/dml/dml.h"
#include "frontend/parser/dml/dml_forms.h"
#include "frontend/parser/expr/loop.h"
#include "frontend/parser/statement/create_dispatch.h"

namespace korvel {

// The precedence loop: the keyword predicates (IS, [NOT] IN, [NOT] BETWEEN,
// [NOT] LIKE, NOT before a keyword operator) at one level, chaining freely,
// then the infix operators of the dialect's table with the keyword
// operators, all left-associative; no postfix forms.
constexpr ExprLoop MYSQL_LOOP = [] {
  ExprLoop l = STANDARD_LOOP;
  l.predicate_level = &fixed_predicate_level<power::COMPARE_LEFT, false>;
  l.chain_levels = ChainLevels{};
  l.infix_operator = &expr_support::infix_operator_of;
  return l;
}();

// The call: plain arguments with ALL, DISTINCT, `*`, an in-call ORDER BY and
// SEPARATOR; FROM FIRST and RESPECT NULLS after the window functions that
// take them; OVER, and no WITHIN GROUP or FILTER; then mysql's checks of
// built-in aggregate and window calls.
constexpr CallForms MYSQL_CALL = [] {
  CallForms c = STANDARD_CALL;
  c.separator_clause = true;
  c.plain_order_by = true;
  c.within_group = false;
  c.filter = false;
  c.window_tail = &window_tail_mysql;
  c.check = &check_call_mysql;
  return c;
}();

// The ALTER TABLE actions: no IF [NOT] EXISTS, a one-part ADD COLUMN name,
// mysql's table constraints, one-part DROP and RENAME COLUMN targets, and SET
// or DROP DEFAULT after ALTER COLUMN.
constexpr AlterActionForm MYSQL_ACTIONS = [] {
  AlterActionForm f = STANDARD_ALTER_ACTIONS;
  f.constraint = &parse_table_constraint_mysql;
  f.drop_target = &parse_single_column_target;
  f.rename_target = &parse_single_column_target;
  f.column_action = &parse_alter_column_action_mysql;
  return f;
}();

// INSERT: no WITH before it, no OR action or BY NAME; SET assignments as a
// source, a row alias, ON DUPLICATE KEY UPDATE, and no RETURNING.
constexpr InsertForms MYSQL_INSERT = [] {
  InsertForms f = STANDARD_INSERT;
  f.target = &parse_insert_target_lenient;
  f.source = &parse_insert_source_mysql;
  f.row_alias = true;
  f.upsert = &parse_upsert_mysql;
  f.after_with = false;
  return f;
}();

// CREATE: after the words right after CREATE, OR REPLACE / TEMP to FUNCTION,
// SPATIAL REFERENCE SYSTEM, a view with its options, or TABLE.
constexpr CreateForms MYSQL_CREATE = [] {
  CreateForms f = STANDARD_CREATE;
  f.objects = &MYSQL_CREATE_RULES;
  f.spatial = true;
  f.view_options = true;
  return f;
}();

constexpr DialectGrammar MYSQL_GRAMMAR = [] {
  DialectGrammar g = with_server_statements(server_table());
  g.dialect = Dialect::Mysql;
  g.stmt.rules = &MYSQL_STATEMENT_RULES;
  g.stmt.create = &dispatch_create_of<MYSQL_CREATE>;
  g.stmt.object_name = &parse_object_name_mysql;
  // DML: every statement is mysql's own
  g.stmt.insert = &parse_insert_of<MYSQL_INSERT>;
  g.stmt.update = &parse_update_mysql;
  g.stmt.delete_statement = &parse_delete_mysql;
  g.stmt.replace = &parse_replace_mysql;
  g.stmt.session_statement = &parse_session_statement_mysql;
  g.stmt.grant_revoke = &parse_grant_revoke_mysql;
  // prepared statements, USE and DO: mysql's own forms; the core EXPLAIN
  g.stmt.prepare = &parse_prepare_from;
  g.stmt.execute = &parse_execute_using;
  g.stmt.deallocate = &parse_deallocate_mysql;
  g.stmt.use = &parse_use_mysql;
  g.stmt.do_statement = &parse_do_expressions_mysql;
  g.stmt.explain = &parse_explain;
  // the server statements (with_server_statements) and CALL in their
  // shared forms
  g.stmt.call = &parse_call;
  // DDL: CREATE TABLE, views, indexes, schemas, routines, DROP and the
  // ALTER TABLE actions are mysql's own forms; CREATE DATABASE the core one
  // (with_server_statements)
  g.stmt.alter = &dispatch_alter_mysql;
  g.stmt.drop = &parse_drop_mysql;
  g.stmt.create_table = &parse_create_table_mysql;
  g.stmt.column_def_body = &parse_column_def_after_name_mysql;
  g.stmt.alter_table_action = &parse_alter_table_action_of<MYSQL_ACTIONS>;
  g.stmt.create_view = &parse_create_view_mysql;
  g.stmt.create_index = &parse_create_index_mysql;
  g.stmt.create_schema = &parse_create_schema_standard;
  g.stmt.create_procedure = &parse_create_procedure_mysql;
  g.stmt.create_function = &parse_create_function_mysql;
  g.stmt.create_trigger = [](Parser& p, Span lead, std::optional<TemporarySpelling>) {
    return parse_create_stored_trigger(p, lead, nullptr);
  };
  // query core: LIMIT with integer counts, one locking clause, WITH before DML
  g.stmt.starting_with_with = &parse_statement_starting_with_with_mysql;
  g.query.core = &parse_query_core_mysql;
  g.query.select_operand = &parse_select_operand_mysql;
  g.query.values = &parse_values_mysql;
  g.query.select_item = &parse_select_item_mysql;
  g.query.select_clauses = &parse_select_clauses_mysql;
  g.query.group_by_item = &parse_group_by_item_mysql;
  g.query.order_by_clause = &parse_order_by_clause;
  // FROM items
  g.from.joins = &parse_joins_mysql;
  g.from.parenthesized_table_factor = &parse_parenthesized_table_factor_mysql;
  g.from.named_table_factor = &parse_named_table_factor_mysql;
  g.from.table_alias = &parse_table_alias_mysql;
  // expressions: the loop is its own; NOT before a keyword operator (REGEXP,
  // RLIKE, DIV, MOD, XOR)
  g.expr.parse = &parse_expr_of<MYSQL_LOOP>;
  g.expr.parse_after_operand = &parse_expr_after_operand_of<MYSQL_LOOP>;
  g.expr.predicates.negatable_operator = &peek_keyword_operator;
  g.expr.keyword_expr = &parse_keyword_forms_mysql;
  g.expr.word_or_literal_prefix = &parse_word_or_literal_prefix_mysql;
  g.expr.substr = &parse_substring_mysql;
  g.expr.function_call = &parse_function_call_of<MYSQL_CALL>;
  // types: INTERVAL is read with the standard interval qualifier
  g.types.parse = &parse_data_type_mysql;
  return g;
}();
static_assert(rules_reach_filled_slots(MYSQL_GRAMMAR,
                                       rule_rows::MYSQL_ROWS,
                                       rule_rows::MYSQL_CREATE_ROWS,
                                       rule_rows::MYSQL_ALTER_ROWS));

}  // namespace korvel
