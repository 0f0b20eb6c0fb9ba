// The duckdb grammar: its own statement rules, query core, select list and
// items, expression loop, operands, collections and postfix forms, and the
// lenient FROM items without the forms duckdb lacks.
#include "frontend/parser/dialects/duckdb/rule_lists.h"
#include "frontend/parser/statement/rule_check.h"
#include "frontend/parser/dialects/base/tables.h"
#include "frontend/parser/dialects/duckdb/duckdb.h"
#include "frontend/parser/dml/dml.h"
#include "frontend/parser/dml/dml_forms.h"
#include "frontend/parser/ddl/ddl_forms.h"
#include "frontend/parser/ddl/subquery.h"
#include "frontend/parser/expected/texts.h"
#include "frontend/parser/from/pivot_statement.h"
#include "frontend/parser/query/query.h"
#include "frontend/parser/routine/routine.h"
#include "frontend/parser/expr/forms.h"
#include "frontend/parser/expr/loop.h"
#include "frontend/parser/statement/create_dispatch.h"

namespace korvel {

// IS with NULL or a truth value after it, no NOT starting IS DISTINCT FROM's
// operand, no OVERLAPS, GLOB the one keyword operator NOT negates, bounds that end before a comparison or a range
// predicate, and IN lists that may end with a comma but not be empty.
constexpr PredicateForms DUCKDB_PREDICATES = [] {
  PredicateForms f = LENIENT_PREDICATES;
  f.overlaps = false;
  f.negatable_operator = &peek_negatable_operator_duckdb;
  f.is_extended = false;
  f.is_null_only = true;
  f.distinct_operand_no_not = true;
  f.between_symmetric = false;
  f.in_empty_list = false;
  return f;
}();

// The lenient postfix forms with the subscript, which a bare CASE does not
// take, and without `.*`.
constexpr PostfixForms DUCKDB_POSTFIX = [] {
  PostfixForms f = LENIENT_POSTFIX;
  f.subscript = true;
  f.case_subscript_needs_parens = true;
  f.member_star = false;
  return f;
}();

// The precedence loop: the lenient loop with the keyword-led predicates IN,
// BETWEEN, LIKE, ILIKE and SIMILAR TO on their own level above the
// comparisons, the bare operators, and the infix operators,
// whose tail builds `x -> body` lambdas and takes ANY / ALL / SOME only
// after a comparison.
constexpr ExprLoop DUCKDB_LOOP = [] {
  ExprLoop l = LENIENT_LOOP;
  l.predicate_level = &predicate_level_duckdb;
  l.chain_levels.is = DUCKDB_CHAIN_LEVELS.is;
  l.chain_levels.in = DUCKDB_CHAIN_LEVELS.in;
  l.chain_levels.negated_operator = DUCKDB_CHAIN_LEVELS.negated_operator;
  l.bare_operators = true;
  l.postfix_operator_after = &postfix_operator_after_duckdb;
  l.lowered_before_tilde = true;
  l.bare_in_operand_power = power::SYMBOLIC_LEFT;
  l.after_bare_operator = &parse_like_operator_escape_duckdb;
  l.infix_operator = &infix_operator_duckdb;
  l.infix_tail = &parse_infix_tail_duckdb;
  l.ends_before = &ends_before_duckdb;
  l.right_power_after = &right_power_after_duckdb;
  l.not_operand_power = power::COMPARE_RIGHT;
  return l;
}();

// The lenient call without the in-call SEPARATOR clause.
constexpr CallForms DUCKDB_CALL = [] {
  CallForms c = EXTENDED_CALL;
  c.separator_clause = false;
  return c;
}();

// INSERT: identifiers only in the target, no SET source or row alias, VALUES
// rows of one width, ON CONFLICT only, and RETURNING duckdb's select items.
constexpr InsertForms DUCKDB_INSERT = [] {
  InsertForms f = LENIENT_INSERT;
  f.target = &parse_insert_target_standard;
  f.source = &parse_insert_source_duckdb;
  f.row_alias = false;
  f.upsert = &parse_upsert_duckdb;
  f.returning = &parse_returning_select_items;
  return f;
}();

// UPDATE: a SET target is a bare column name, and a row assigned to a column
// tuple is as wide as the tuple.
constexpr ShortUpdateForms DUCKDB_UPDATE{
    .target = &parse_dml_target_standard,
    .assignment = &parse_update_assignment_duckdb,
    .selection = &parse_dml_selection_standard,
};

// The MERGE actions: UPDATE SET *, ERROR, duckdb's assignments, and an INSERT
// action without OVERRIDING.
constexpr MergeForms DUCKDB_MERGE = [] {
  MergeForms f = LENIENT_MERGE;
  f.assignment = &parse_update_assignment_duckdb;
  f.insert = &parse_merge_insert_action_short;
  return f;
}();

// The key, COLLATE, CHECK and REFERENCES column options: COLLATE, CHECK
// without a subquery and with NO INHERIT, and duckdb's referential actions.
constexpr ColumnKeyForms DUCKDB_KEYS = [] {
  ColumnKeyForms f = LENIENT_COLUMN_KEYS;
  f.key_order = false;
  f.index_clauses = false;
  f.check = &parse_check_expression_without_subquery;
  f.references = &parse_references_duckdb;
  return f;
}();

// The key table constraints: key columns as bare names (its engine refuses
// an order, a COLLATE or a string there: "syntax error at or near asc"), no
// index clauses, CHECK without a subquery, and duckdb's referential actions.
constexpr TableKeyForms DUCKDB_TABLE_KEYS = [] {
  TableKeyForms f{};
  f.key_columns = &parse_key_column_list_plain;
  f.check = &parse_check_expression_without_subquery;
  f.references = &parse_references_duckdb;
  return f;
}();

// CREATE: after the words right after CREATE, OR REPLACE / TEMP to duckdb's
// forms: no SPATIAL REFERENCE SYSTEM, view options or TRIGGER.
constexpr CreateForms DUCKDB_CREATE = [] {
  CreateForms f = LENIENT_CREATE;
  f.objects = &DUCKDB_CREATE_RULES;
  f.spatial = false;
  f.view_options = false;
  f.triggers = false;
  return f;
}();

// A CTE: USING KEY, but only a query as its body and no SEARCH or CYCLE
// clause after it.
constexpr CteForm DUCKDB_CTE = [] {
  CteForm f = LENIENT_CTE;
  f.body = &parse_cte_query_body;
  f.search_and_cycle = false;
  return f;
}();

constexpr DialectGrammar DUCKDB_GRAMMAR = [] {
  DialectGrammar g = lenient_table();
  g.dialect = Dialect::Duckdb;
  g.stmt.rules = &DUCKDB_STATEMENT_RULES;
  g.stmt.create = &dispatch_create_of<DUCKDB_CREATE>;
  g.stmt.object_name = &parse_object_name_plain;
  // DDL: the shared CREATE TABLE with duckdb's columns and table constraints;
  // ALTER and DROP are duckdb's own
  g.stmt.alter = &parse_alter_statement_duckdb;
  g.stmt.alter_table_action = &parse_alter_table_action_duckdb;
  g.stmt.column_def_body = &parse_column_def_duckdb;
  g.stmt.create_table = &parse_create_table_duckdb;
  g.stmt.column_keys = &DUCKDB_KEYS;
  g.stmt.table_keys = &DUCKDB_TABLE_KEYS;
  g.stmt.drop = &parse_drop_short;
  // DML: INSERT, UPDATE assignments and the MERGE INSERT action are duckdb's own
  g.stmt.insert = &parse_insert_of<DUCKDB_INSERT>;
  g.stmt.update = &parse_update_short_of<DUCKDB_UPDATE, &parse_returning_select_items>;
  g.stmt.delete_statement = &parse_delete_duckdb;
  g.stmt.merge = &parse_merge_of<DUCKDB_MERGE, &parse_returning_select_items>;
  g.stmt.transaction_statement = &parse_transaction_statement_standard;
  g.stmt.session_statement = &parse_session_statement_duckdb;
  // utility: the shared EXPLAIN and COPY; PRAGMA reads duckdb's own SET values
  g.stmt.explain = &parse_standard_explain;
  g.stmt.copy = &parse_copy_statement;
  g.stmt.pragma = &parse_pragma_duckdb;
  g.stmt.call = &parse_call_duckdb;
  g.stmt.vacuum = &parse_vacuum_duckdb;
  g.stmt.prepare = &parse_prepare_duckdb;
  g.stmt.pivot_statement = &parse_pivot_statement_without_limit_comma;
  g.stmt.unpivot_statement = &parse_unpivot_statement_without_limit_comma;
  // queries: no LIMIT ... BY or closing clauses, at least one select item,
  // GROUP BY without quantifiers; VALUES rows of one width; CTEs with only
  // a query body and no SEARCH or CYCLE
  g.query.core = &parse_query_core_unclosed;
  g.query.select_operand = &parse_select_operand_without_pivot;
  g.query.select_list = &parse_select_list_duckdb;
  g.query.select_item = &parse_select_item_duckdb;
  g.query.select_clauses = &parse_select_clauses_unquantified;
  g.query.values = &parse_values_duckdb;
  g.query.with_clause = &parse_with_clause_duckdb;
  g.query.cte = &parse_cte_of<DUCKDB_CTE>;
  // CREATE FUNCTION that is no macro: the strict form whose LANGUAGE may be a string
  g.stmt.create_function = &parse_create_function_string_language;
  // FROM items
  g.from.joins = &parse_joins_duckdb_form;
  g.from.table_factor_at = &parse_table_factor_duckdb_form;
  g.from.named_table_factor = &parse_named_or_function_factor;
  g.from.table_alias = &parse_table_alias_duckdb_form;
  g.from.table_version = &parse_no_table_version;
  // expressions: the loop, operands, collections, subscripts and LIKE are its own
  g.expr.parse = &parse_expr_of<DUCKDB_LOOP>;
  g.expr.parse_after_operand = &parse_expr_after_operand_of<DUCKDB_LOOP>;
  g.expr.predicates = DUCKDB_PREDICATES;
  g.expr.postfix = DUCKDB_POSTFIX;
  g.expr.primary = &parse_primary_duckdb;
  g.expr.prefix_operator = &parse_prefix_operator_duckdb;
  g.expr.word_or_literal_prefix = &parse_word_or_literal_prefix_duckdb;
  g.expr.postfix_access = &parse_postfix_access_duckdb;
  g.expr.like_tail = &parse_like_tail_duckdb;
  g.expr.keyword_expr = &parse_keyword_forms_duckdb;
  g.expr.function_call = &parse_function_call_of<DUCKDB_CALL>;
  // types
  g.types.parse = &parse_data_type_shared;
  g.types.precision_scale_modifier = &parse_precision_scale_empty_unsigned;
  g.types.dialect_type_name = &parse_type_name_duckdb;
  g.types.user_type_modifier = &parse_type_modifier_duckdb;
  return g;
}();
static_assert(rules_reach_filled_slots(DUCKDB_GRAMMAR, rule_rows::DUCKDB_ROWS, rule_rows::DUCKDB_CREATE_ROWS));

}  // namespace korvel
