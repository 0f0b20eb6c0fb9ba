// The table grammar of the data-definition statements: CREATE TABLE and its
// bodies, column definitions, column and table constraints, foreign-key
// references and table options, with the small clause readers they share.
//
// These are the lenient forms; a form the ANSI-like dialects share carries
// the suffix `_standard`.
#pragma once
#include <optional>
#include <string_view>

#include "frontend/parser/engine/engine.h"
#include "syntax/ast/fwd.h"
#include "syntax/ast/ddl_alter.h"
#include "syntax/ast/ddl_columns.h"
#include "syntax/ast/ddl_objects.h"
#include "syntax/ast/ddl_table.h"

namespace korvel {

// ---- CREATE TABLE (create_table.cpp) ----------------------------------------
// USING method; none without USING.
Result<std::optional<Ident>> parse_access_method(Parser& p);
// INHERITS ( parents ); [] without INHERITS.
Result<List<ObjectName>> parse_inherits(Parser& p);
// After CREATE [OR REPLACE] [TEMP | TEMPORARY | UNLOGGED] TABLE.
Result<Statement> parse_create_table(Parser& p, Span lead, bool or_replace,
                                     std::optional<TemporarySpelling> temporary, bool unlogged);

// The CREATE ... AS attempt: the optional column list, which on failure
// abandons the attempt (none, cursor back), then AS query [WITH [NO] DATA]
// (none, cursor back to the mark, when AS is missing).
struct CtasHead {
  LookAhead mark;
  Span start;
  List<Ident> columns;
  bool column_list;
};
Result<std::optional<CtasHead>> parse_ctas_head(Parser& p);
Result<std::optional<CreateTableBody>> finish_ctas(Parser& p, const CtasHead& head);

// The form the ANSI-like dialects share (create_table_standard.cpp).
Result<Statement> parse_create_table_standard(Parser& p, Span lead, bool or_replace,
                                              std::optional<TemporarySpelling> temporary, bool unlogged);
Result<ColumnDef> parse_column_def_tail_standard(Parser& p, Span start, Ident name);
// PRIMARY KEY, UNIQUE, CHECK or FOREIGN at the current token (no EXCLUDE).
Result<bool> peek_table_constraint_start_standard(Parser& p);
Result<TableConstraintDef> parse_table_constraint_standard(Parser& p);
// PRIMARY KEY ( names ), UNIQUE ( names ), CHECK ( expr ) or FOREIGN KEY ...,
// nothing before or after it; "a table constraint" otherwise.
Result<TableConstraint> parse_table_constraint_kind_standard(Parser& p);
// PRIMARY KEY, UNIQUE, CHECK ( expr ) or REFERENCES ... as a column option,
// nothing after it; none, nothing consumed, otherwise. `start` is where the
// option began.
Result<std::optional<ColumnOption>> parse_key_check_or_references_option(Parser& p, Span start);

// ---- ALTER TABLE actions (alter_table.cpp) ----------------------------------
Result<AlterTableAction> parse_alter_table_action(Parser& p);
// The pieces of the action grammar that differ by dialect.
struct AlterActionForm {
  bool if_exists;   // IF NOT EXISTS after ADD [COLUMN], IF EXISTS after DROP [COLUMN | CONSTRAINT]
  bool dotted_add;  // ADD [COLUMN] takes a dotted column path
  Result<bool> (*constraint_start)(Parser&);
  Result<TableConstraintDef> (*constraint)(Parser&);
  Result<AlterColumnTarget> (*drop_target)(Parser&);    // after DROP [COLUMN] [IF EXISTS]
  Result<AlterColumnTarget> (*rename_target)(Parser&);  // after RENAME [COLUMN]
  Result<AlterColumnAction> (*column_action)(Parser&);  // after ALTER [COLUMN] name
};
Result<AlterTableAction> parse_alter_table_action_in(Parser& p, const AlterActionForm& form);
// The actions over a dialect's record, as its table names them
// (`g.stmt.alter_table_action = &parse_alter_table_action_of<ACTIONS>`).
template <const AlterActionForm& F>
Result<AlterTableAction> parse_alter_table_action_of(Parser& p) {
  return parse_alter_table_action_in(p, F);
}
// ATTACH PARTITION name bound | DETACH PARTITION name [CONCURRENTLY | FINALIZE]
Result<AlterTableAction> parse_partition_attach_detach(Parser& p);
// SET SCHEMA name after ALTER TABLE / VIEW / SEQUENCE and the object's name.
Result<Statement> parse_set_schema(Parser& p, Span lead, SchemaObjectType kind, bool if_exists, ObjectName name);
// The whole ALTER TABLE statement of the ANSI-like dialects, from ALTER.
Result<Statement> parse_alter_table_standard(Parser& p);
Result<AlterColumnAction> parse_alter_column_action(Parser& p);
// ALTER TABLE without IF EXISTS around its name and actions: the payload
// takes the next id, the statement the one after; both span from ALTER.
Statement finish_alter_table(Parser& p, Span lead, ObjectName name, List<AlterTableAction> actions);

// The statement around a finished record (its meta unset): the record takes
// the next node id, the statement the one after; both span from CREATE.
Statement finish_create_table(Parser& p, Span lead, CreateTable record);

// ---- table elements and table constraints (elements.cpp) --------------------
// The constraint grammar of a dialect's table elements.
struct ConstraintForms {
  // One column constraint; none, nothing consumed, when none starts here.
  Result<std::optional<ColumnConstraint>> (*column_constraint)(Parser&);
  // A table-constraint start word (not CONSTRAINT) at the current token.
  Result<bool> (*table_constraint_start)(Parser&);
  Result<TableConstraintDef> (*table_constraint)(Parser&);
};
Result<TableElement> parse_table_element(Parser& p);
// LIKE source [INCLUDING | EXCLUDING option] ...
Result<TableElement> parse_like_element(Parser& p);
// CONSTRAINT or a table-constraint start word at the current token.
Result<bool> peek_constraint_element(Parser& p);
// A column given by name and constraints only, or a table constraint.
Result<TableElement> parse_augmentation_element(Parser& p, const ConstraintForms& forms);
// `( element, ... )` after PARTITION OF parent / OF type; [] without `(`.
Result<List<TableElement>> parse_partition_elements(Parser& p, const ConstraintForms& forms);
// PARTITION OF parent [( elements )] bound, on PARTITION; OF type [( elements )], on OF.
Result<CreateTableBody> parse_partition_of(Parser& p, const ConstraintForms& forms);
Result<CreateTableBody> parse_of_type(Parser& p, const ConstraintForms& forms);
// PRIMARY KEY ( ... ) [INCLUDE], UNIQUE ..., EXCLUDE, CHECK or FOREIGN KEY,
// the key columns read by `key_columns`.
using KeyColumnListFn = Result<List<IndexColumn>> (*)(Parser&, ExpectedText open, ExpectedText close);
Result<TableConstraint> parse_table_constraint_kind(Parser& p, KeyColumnListFn key_columns);
// [CONSTRAINT name] constraint [markers] [characteristics]; `bare` admits a
// CONSTRAINT name with no constraint after it.
Result<TableConstraintDef> parse_table_constraint_with(Parser& p, bool bare, KeyColumnListFn key_columns);
// NO INHERIT / NOT VALID after the constraint, each at most once.
Result<void> parse_constraint_markers(Parser& p, const TableConstraint& kind, bool& no_inherit, bool& not_valid);
// PRIMARY KEY, UNIQUE, CHECK, EXCLUDE or FOREIGN at the current token.
Result<bool> peek_table_constraint_start(Parser& p);
Result<TableConstraintDef> parse_table_constraint(Parser& p);
// PRIMARY KEY, UNIQUE, CHECK and FOREIGN KEY table constraints as a dialect reads them.
struct TableKeyForms {
  KeyColumnListFn key_columns;
  bool index_clauses;  // UNIQUE [NULLS [NOT] DISTINCT], [INCLUDE ( names )] after either key, EXCLUDE
  Result<Expr> (*check)(Parser&);  // `(` expression `)` after CHECK
  Result<ForeignKeyRef> (*references)(Parser&);
};
// One of those constraints, nothing before or after it; "a table constraint" otherwise.
Result<TableConstraint> parse_table_constraint_kind_in(Parser& p, const TableKeyForms& forms);
Result<List<IndexColumn>> parse_key_column_list(Parser& p, ExpectedText open, ExpectedText close);
// Key columns that are plain identifiers, nothing after them.
Result<List<IndexColumn>> parse_key_column_list_plain(Parser& p, ExpectedText open, ExpectedText close);
Result<List<Ident>> parse_include_columns(Parser& p);

// ---- column definitions and column constraints (column.cpp) -----------------
Result<ColumnDef> parse_column_definition(Parser& p);
// The rest of a column definition after its name.
Result<ColumnDef> parse_column_def(Parser& p, Span start, Ident name);
// After the data type: [STORAGE name] [COMPRESSION name], then constraints
// read by `constraint` up to the end of the element.
Result<ColumnDef> finish_column_def(Parser& p, Span start, Ident name, std::optional<DataType> data_type,
                                    Result<std::optional<ColumnConstraint>> (*constraint)(Parser&));
// NULL, NOT NULL, DEFAULT expr or GENERATED ...: the options every form
// tests first; none, nothing consumed, otherwise.
Result<std::optional<ColumnOption>> parse_leading_column_option(Parser& p, Span start);
// One column constraint; none, nothing consumed, when none starts here.
Result<std::optional<ColumnConstraint>> parse_column_constraint(Parser& p);
// [CONSTRAINT name] option [ON CONFLICT resolution] [characteristics], the
// option read by `option`; none, nothing consumed, when neither starts here.
Result<std::optional<ColumnConstraint>> parse_column_constraint_with(
    Parser& p, Result<std::optional<ColumnOption>> (*option)(Parser&));
// A constraint word or the element's end after the column's name: no data type.
Result<bool> peek_column_type_omitted(Parser& p);
// The key, COLLATE, CHECK and REFERENCES column options as a dialect reads them.
struct ColumnKeyForms {
  bool key_order;      // PRIMARY KEY [ASC | DESC]
  bool index_clauses;  // [NULLS [NOT] DISTINCT] after UNIQUE, [USING INDEX TABLESPACE name] after either key
  bool collate;        // COLLATE name
  Result<Expr> (*check)(Parser&);  // `(` expression `)` after CHECK
  bool no_inherit;                 // CHECK ( expression ) [NO INHERIT]
  Result<ForeignKeyRef> (*references)(Parser&);
};
// One of those options, `start` where it began; none, nothing consumed, otherwise.
Result<std::optional<ColumnOption>> parse_column_key_option(Parser& p, Span start, const ColumnKeyForms& forms);
// `(` expression `)` after CHECK.
Result<Expr> parse_check_expression(Parser& p);
Result<std::optional<bool>> parse_nulls_distinct(Parser& p);
// USING INDEX TABLESPACE name; none without USING.
Result<std::optional<Ident>> parse_index_tablespace(Parser& p);
// STORAGE name / COMPRESSION name (`word`), DEFAULT admitted as the name; none without the word.
Result<std::optional<Ident>> parse_column_storage_clause(Parser& p, SpelledWord word);
Result<std::optional<ConstraintCharacteristics>> parse_constraint_characteristics(Parser& p);

// ---- generated and identity columns (identity.cpp) --------------------------
// GENERATED ALWAYS | BY DEFAULT AS IDENTITY ... or GENERATED ALWAYS AS ( expr ).
Result<ColumnOption> parse_identity_column(Parser& p);
// AS ( expr ) [STORED | VIRTUAL]
Result<ColumnOption> parse_generated_shorthand(Parser& p);
// GENERATED ALWAYS AS ( expr ) [STORED | VIRTUAL]; GENERATED BY DEFAULT AS
// fails for want of an identity column.
Result<ColumnOption> parse_generated_always(Parser& p);
// `(` expr `)` [STORED | VIRTUAL] after the words `start` spans.
Result<ColumnOption> parse_generated_column(Parser& p, Span start, GeneratedSpelling spelling);
// One identity or sequence option; CACHE only when allowed.
Result<IdentityOption> parse_identity_options(Parser& p, bool cache_allowed);

// ---- partitioning (partition.cpp) -------------------------------------------
// PARTITION BY strategy ( keys ); none, nothing consumed, without PARTITION.
Result<OptBox<PartitionSpec>> parse_partition_by(Parser& p);
// FOR VALUES ... or DEFAULT.
Result<PartitionBound> parse_partition_bound(Parser& p);
// One primary with AND / OR admitted inside it: a key of PARTITION BY or of
// EXCLUDE.
struct Primary;  // grammar/expr_forms.h
Result<Primary> parse_key_primary(Parser& p);

// ---- sequences (sequence.cpp) -----------------------------------------------
// After CREATE [TEMP | TEMPORARY] SEQUENCE.
Result<Statement> parse_create_sequence(Parser& p, Span lead, std::optional<TemporarySpelling> temporary);
// The same; `cache` admits the CACHE option.
Result<Statement> parse_create_sequence_with(Parser& p, Span lead, std::optional<TemporarySpelling> temporary,
                                             bool cache);
// After ALTER SEQUENCE.
Result<Statement> parse_alter_sequence(Parser& p, Span lead);

// ---- foreign-key references (references.cpp) --------------------------------
Result<ForeignKeyRef> parse_references(Parser& p);

// ---- table options and storage parameters (options.cpp) ---------------------
Result<List<CreateTableOption>> parse_table_options(Parser& p);
// [DEFAULT] name [=] value, DEFAULT not kept.
Result<CreateTableOption> parse_table_option_pair(Parser& p);
// WITH ( parameters ), ON COMMIT ... or TABLESPACE name; none otherwise.
Result<std::optional<CreateTableOption>> parse_keyword_table_option(Parser& p);
Result<TableStorageParameter> parse_storage_parameter(Parser& p);

// ---- shared clause readers (clauses.cpp) -----------------------------------
Result<List<Ident>> paren_ident_list(Parser& p, ExpectedText open, ExpectedText close);
// `,`, `)` or the end of input.
Result<bool> peek_is_element_end(Parser& p);
// CASCADE | RESTRICT; none otherwise.
Result<std::optional<DropBehavior>> parse_drop_behavior(Parser& p);
// A dotted column path with a meta of its own.
Result<AlterColumnTarget> wrap_node_with_meta(Parser& p);
// A Number token that reads as an integer, else "an integer literal after `word`"
// (one routine with the SET values, session/set_values.cpp).
Result<Literal> parse_integer_literal(Parser& p, std::string_view word);
// WITH [NO] DATA: true, false, or none without WITH.
Result<std::optional<bool>> parse_with_data(Parser& p);

// ---- the records the dialect records start from ------------------------------
// The constraints of the lenient table elements.
inline constexpr ConstraintForms LENIENT_CONSTRAINTS{
    .column_constraint = &parse_column_constraint,
    .table_constraint_start = &peek_table_constraint_start,
    .table_constraint = &parse_table_constraint,
};
// The ALTER TABLE actions: the lenient ones (IF [NOT] EXISTS, a dotted ADD
// COLUMN path), read by `parse_alter_table_action`; and the ones the ANSI-like
// dialects share (neither, their own table constraint).
inline constexpr AlterActionForm LENIENT_ALTER_ACTIONS{
    .if_exists = true,
    .dotted_add = true,
    .constraint_start = &peek_table_constraint_start,
    .constraint = &parse_table_constraint,
    .drop_target = &wrap_node_with_meta,
    .rename_target = &wrap_node_with_meta,
    .column_action = &parse_alter_column_action,
};
inline constexpr AlterActionForm STANDARD_ALTER_ACTIONS = [] {
  AlterActionForm f{};
  f.constraint_start = &peek_table_constraint_start_standard;
  f.constraint = &parse_table_constraint_standard;
  f.drop_target = &wrap_node_with_meta;
  f.rename_target = &wrap_node_with_meta;
  f.column_action = &parse_alter_column_action;
  return f;
}();
// The key, COLLATE, CHECK and REFERENCES column options: the lenient ones
// (every form), and the ANSI-like dialects' (none of the extra forms).
inline constexpr ColumnKeyForms LENIENT_COLUMN_KEYS{
    .key_order = true,
    .index_clauses = true,
    .collate = true,
    .check = &parse_check_expression,
    .no_inherit = true,
    .references = &parse_references,
};
inline constexpr ColumnKeyForms STANDARD_COLUMN_KEYS = [] {
  ColumnKeyForms f{};
  f.check = &parse_check_expression;
  f.references = &parse_references;
  return f;
}();
// The key table constraints of the ANSI-like dialects: plain key columns, no
// index clauses.
inline constexpr TableKeyForms STANDARD_TABLE_KEYS = [] {
  TableKeyForms f{};
  f.key_columns = &parse_key_column_list_plain;
  f.check = &parse_check_expression;
  f.references = &parse_references;
  return f;
}();

}  // namespace korvel
