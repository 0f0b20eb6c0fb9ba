// The postgres grammar: its own statement dispatcher, expression loop,
// keyword-led operands, calls and table factors, DML, CREATE TABLE and
// SEQUENCE, ALTER, DROP, LOAD and CHECKPOINT.
#include "frontend/parser/dialects/postgres/rule_lists.h"
#include "frontend/parser/statement/rule_check.h"
#include "frontend/parser/dialects/base/tables.h"
#include "frontend/parser/dialects/postgres/postgres.h"
#include "frontend/parser/dml/dml.h"
#include "frontend/parser/dml/dml_forms.h"
#include "frontend/parser/expr/loop.h"
#include "frontend/parser/statement/create_dispatch.h"
#include "syntax/ast/statement.h"

namespace korvel {

// CREATE TABLE over the constraint record C.
template <const ConstraintForms& C>
Result<Statement> parse_postgres_create_table_of(Parser& p, Span lead, bool or_replace,
                                                 std::optional<TemporarySpelling> temporary, bool unlogged) {
  return parse_postgres_create_table_with(p, lead, or_replace, temporary, unlogged, C);
}

// The lenient predicates with NULL required after IS, no NOT NULL, no NOT
// before a keyword operator, and IN lists neither empty nor ending with a comma.
constexpr PredicateForms POSTGRES_PREDICATES = [] {
  PredicateForms f = LENIENT_PREDICATES;
  f.not_null = false;
  f.negatable_operator = nullptr;
  f.is_null_only = true;
  f.in_empty_list = false;
  f.in_trailing_comma = false;
  return f;
}();

// The lenient postfix forms with the subscript, which a bare CASE does not take.
constexpr PostfixForms POSTGRES_POSTFIX = [] {
  PostfixForms f = LENIENT_POSTFIX;
  f.subscript = true;
  f.case_subscript_needs_parens = true;
  return f;
}();

// The precedence loop: the keyword predicates (IS, IN, BETWEEN, the LIKE
// operators, OVERLAPS, ISNULL, NOTNULL) at their own levels, OPERATOR(...) and
// the bare operators; no postfix operators. AND and OR are the only keyword
// operators.
constexpr ExprLoop POSTGRES_LOOP = [] {
  ExprLoop l = STANDARD_LOOP;
  l.predicate_level = &predicate_level_postgres;
  l.chain_levels = ChainLevels{};
  l.operator_keyword = true;
  l.bare_operators = true;
  l.infix_tail = &parse_infix_tail_lenient;
  return l;
}();

// The call: named and VARIADIC arguments, `*` also after ALL or DISTINCT, and
// the SQL/JSON constructors JSON, JSON_SCALAR and JSON_SERIALIZE need an
// argument; FILTER takes WHERE, and no SEPARATOR or null treatment.
constexpr CallForms POSTGRES_CALL = [] {
  CallForms c = STANDARD_CALL;
  c.named_arguments = true;
  c.star_after_quantifier = true;
  c.sqljson_constructors_take_argument = true;
  return c;
}();

// The ALTER TABLE actions: IF [NOT] EXISTS, a one-part ADD COLUMN name,
// postgres's table constraints, and a one-part RENAME COLUMN target.
constexpr AlterActionForm POSTGRES_ACTIONS = [] {
  AlterActionForm f = STANDARD_ALTER_ACTIONS;
  f.if_exists = true;
  f.constraint_start = &peek_postgres_table_constraint_start;
  f.constraint = &parse_postgres_table_constraint;
  f.rename_target = &parse_single_column_target;
  return f;
}();

// INSERT: no OR action, BY NAME, row alias or SET source; ON CONFLICT with the
// lenient assignments; a `*` in RETURNING stands alone.
constexpr InsertForms POSTGRES_INSERT = [] {
  InsertForms f = STANDARD_INSERT;
  f.target = &parse_insert_target_lenient;
  f.upsert = &parse_upsert_postgres;
  f.returning = &parse_returning_postgres;
  return f;
}();

// The MERGE actions: the lenient assignments, and an INSERT action with
// OVERRIDING or DEFAULT VALUES.
constexpr MergeForms POSTGRES_MERGE = [] {
  MergeForms f = STANDARD_MERGE;
  f.assignment = &parse_update_assignment_lenient;
  f.insert = &parse_merge_insert_action_postgres;
  return f;
}();

// The constraints of PARTITION OF and OF type elements: postgres's column and
// table constraints.
constexpr ConstraintForms POSTGRES_CONSTRAINTS = [] {
  ConstraintForms f = LENIENT_CONSTRAINTS;
  f.column_constraint = &parse_postgres_column_constraint;
  f.table_constraint_start = &peek_postgres_table_constraint_start;
  f.table_constraint = &parse_postgres_table_constraint;
  return f;
}();

// The key, COLLATE, CHECK and REFERENCES column options: the index clauses,
// COLLATE, and CHECK with NO INHERIT.
constexpr ColumnKeyForms POSTGRES_KEYS = [] {
  ColumnKeyForms f = STANDARD_COLUMN_KEYS;
  f.index_clauses = true;
  f.collate = true;
  f.no_inherit = true;
  return f;
}();

// A CTE: no USING KEY, a query or a data-changing statement as its body, and
// SEARCH and CYCLE after it.
constexpr CteForm POSTGRES_CTE = [] {
  CteForm f = STANDARD_CTE;
  f.body = &parse_cte_body;
  f.search_and_cycle = true;
  return f;
}();

// CREATE: after the words right after CREATE, OR REPLACE / TEMP to UNLOGGED
// TABLE, FUNCTION, VIEW, SEQUENCE or TABLE.
constexpr CreateForms POSTGRES_CREATE = [] {
  CreateForms f = STANDARD_CREATE;
  f.objects = &POSTGRES_CREATE_RULES;
  f.unlogged = true;
  f.sequences = true;
  return f;
}();

constexpr DialectGrammar POSTGRES_GRAMMAR = [] {
  DialectGrammar g = standard_table();
  g.dialect = Dialect::Postgres;
  g.stmt.rules = &POSTGRES_STATEMENT_RULES;
  g.stmt.create = &dispatch_create_of<POSTGRES_CREATE>;
  // DML: INSERT, UPDATE, DELETE and MERGE are postgres's own
  g.stmt.insert = &parse_insert_of<POSTGRES_INSERT>;
  g.stmt.update = &parse_update_postgres;
  g.stmt.delete_statement = &parse_delete_postgres;
  g.stmt.merge = &parse_merge_of<POSTGRES_MERGE, &parse_returning_postgres>;
  // utility: the shared COPY; LOAD and CHECKPOINT are postgres's own;
  // prepared statements, DO and PIVOT the core forms
  g.stmt.copy = &parse_copy_statement;
  g.stmt.load_extension = &parse_postgres_load;
  g.stmt.checkpoint = &parse_postgres_checkpoint;
  g.stmt.prepare = &parse_prepare;
  g.stmt.execute = &parse_execute;
  g.stmt.deallocate = &parse_deallocate;
  g.stmt.do_statement = &parse_do_block;
  g.stmt.pivot_statement = &parse_pivot_statement;
  g.stmt.unpivot_statement = &parse_unpivot_statement;
  // DDL: CREATE TABLE, CREATE SEQUENCE, ALTER and DROP are postgres's own
  // forms; CREATE FUNCTION with a string LANGUAGE and the core CREATE INDEX,
  // SCHEMA and EXTENSION
  g.stmt.create_table = &parse_postgres_create_table_of<POSTGRES_CONSTRAINTS>;
  g.stmt.column_keys = &POSTGRES_KEYS;
  g.stmt.column_def_body = &parse_postgres_column_def;
  g.stmt.create_sequence = &parse_postgres_create_sequence;
  g.stmt.create_function = &parse_create_function_string_language;
  g.stmt.create_index = &parse_create_index;
  g.stmt.create_schema = &parse_create_schema;
  g.stmt.alter = &parse_postgres_alter;
  g.stmt.alter_table_action = &parse_alter_table_action_of<POSTGRES_ACTIONS>;
  g.stmt.drop = &parse_postgres_drop;
  // queries: its own core, CTEs, SELECT operand, items and sort items; the
  // core wildcard options
  g.query.core = &parse_query_core_postgres;
  g.query.select_operand = &parse_select_operand_postgres;
  g.query.order_by_expr = &parse_order_by_expr_postgres;
  g.query.cte = &parse_cte_of<POSTGRES_CTE>;
  g.query.select_list = &parse_select_list_postgres;
  g.query.select_item = &parse_select_item_postgres;
  g.query.select_clauses = &parse_select_clauses_postgres;
  g.query.wildcard_options = &parse_wildcard_options;
  // FROM items: its own factor; named tables and table functions without
  // versions, partitions or hints; the core join constraint
  g.from.table_factor_at = &parse_table_factor_postgres;
  g.from.named_table_factor = &parse_named_or_function_factor;
  g.from.join_constraint = &parse_join_constraint_lenient;
  // expressions: the loop, the operator and keyword operands and the call
  // tail are its own; the row constructor and LIKE ANY (...) are the core forms
  g.expr.parse = &parse_expr_of<POSTGRES_LOOP>;
  g.expr.parse_after_operand = &parse_expr_after_operand_of<POSTGRES_LOOP>;
  g.expr.predicates = POSTGRES_PREDICATES;
  g.expr.postfix = POSTGRES_POSTFIX;
  g.expr.keyword_expr = &parse_keyword_forms_postgres;
  g.expr.prefix_operator = &parse_prefix_operator_postgres_like;
  g.expr.function_call = &parse_function_call_of<POSTGRES_CALL>;
  g.expr.try_temporal_literal = &try_parse_temporal_literal_postgres;
  g.expr.grouped = &parse_grouped_lenient;
  g.expr.like_tail = &parse_like_tail_lenient;
  // types: the ANSI-like dialects' with signed DECIMAL precision and scale
  g.types.precision_scale_modifier = &parse_precision_scale_signed;
  return g;
}();
static_assert(rules_reach_filled_slots(POSTGRES_GRAMMAR, rule_rows::POSTGRES_ROWS, rule_rows::POSTGRES_CREATE_ROWS));

}  // namespace korvel
