// The named operations of the tree visitor: one line per node type that has
// an operation of its own, giving the type and the operation's name. The
// name is also the label the validator reports a bad span under, so it is
// spelled exactly as callers expect it. Records without a line are walked
// inline by their holder, and their own Meta is never handed to anyone.
// The lines are grouped by statement group, so that a visitor whose operations are
// too big for one unit defines each group's in its own.
#pragma once

// the lexical leaves and the statement
#define KORVEL_VISIT_OPERATIONS_CORE(X) \
  X(Ident, visit_ident) \
  X(Literal, visit_literal) \
  X(Statement, visit_statement)

// queries, their clauses and FROM
#define KORVEL_VISIT_OPERATIONS_QUERY(X) \
  X(Query, visit_query) \
  X(With, visit_with) \
  X(Cte, visit_cte) \
  X(SetExpr, visit_set_expr) \
  X(Select, visit_select) \
  X(SelectDistinct, visit_select_distinct) \
  X(SelectItem, visit_select_item) \
  X(IntoTarget, visit_into_target) \
  X(Values, visit_values) \
  X(ValuesItem, visit_values_item) \
  X(TableWithJoins, visit_table_with_joins) \
  X(Join, visit_join) \
  X(JoinOperator, visit_join_operator) \
  X(TableAlias, visit_table_alias) \
  X(NamedWindow, visit_named_window) \
  X(GroupByItem, visit_group_by_item) \
  X(OrderByExpr, visit_order_by_expr) \
  X(OrderByUsing, visit_order_by_using) \
  X(Limit, visit_limit) \
  X(TableFactor, visit_table_factor) \
  X(Pivot, visit_pivot) \
  X(PivotExpr, visit_pivot_expr) \
  X(PivotColumn, visit_pivot_column) \
  X(Unpivot, visit_unpivot) \
  X(UnpivotColumn, visit_unpivot_column) \
  X(TableSample, visit_table_sample) \
  X(RowsFromItem, visit_rows_from_item) \
  X(TableFunctionColumn, visit_table_function_column) \
  X(JoinConstraint, visit_join_constraint)

// INSERT, UPDATE, DELETE and MERGE
#define KORVEL_VISIT_OPERATIONS_DML(X) \
  X(Insert, visit_insert) \
  X(InsertTarget, visit_insert_target) \
  X(InsertSource, visit_insert_source) \
  X(InsertValues, visit_insert_values) \
  X(InsertValue, visit_insert_value) \
  X(Upsert, visit_upsert) \
  X(OnConflict, visit_on_conflict) \
  X(ConflictTarget, visit_conflict_target) \
  X(ConflictAction, visit_conflict_action) \
  X(Update, visit_update) \
  X(UpdateAssignment, visit_update_assignment) \
  X(UpdateTupleSource, visit_update_tuple_source) \
  X(UpdateValue, visit_update_value) \
  X(DefaultValue, visit_default_value) \
  X(Delete, visit_delete) \
  X(DmlTarget, visit_dml_target) \
  X(DmlSelection, visit_dml_selection) \
  X(Merge, visit_merge) \
  X(MergeWhenClause, visit_merge_when_clause) \
  X(MergeAction, visit_merge_action) \
  X(Returning, visit_returning)

// expressions, calls, windows and data types
#define KORVEL_VISIT_OPERATIONS_EXPR(X) \
  X(CaseExpr, visit_case_expr) \
  X(WhenClause, visit_when_clause) \
  X(ArrayExpr, visit_array_expr) \
  X(CollateExpr, visit_collate_expr) \
  X(ExtractExpr, visit_extract_expr) \
  X(SubscriptExpr, visit_subscript_expr) \
  X(AtTimeZoneExpr, visit_at_time_zone_expr) \
  X(DataType, visit_data_type) \
  X(Expr, visit_expr) \
  X(RowExpr, visit_row_expr) \
  X(FieldSelectionExpr, visit_field_selection_expr) \
  X(NamedOperatorExpr, visit_named_operator_expr) \
  X(FunctionCall, visit_function_call) \
  X(FunctionArg, visit_function_arg) \
  X(WindowSpec, visit_window_spec) \
  X(WindowDefinition, visit_window_definition) \
  X(WindowFrame, visit_window_frame) \
  X(WindowFrameBound, visit_window_frame_bound)

// CREATE TABLE and ALTER TABLE
#define KORVEL_VISIT_OPERATIONS_DDL_TABLE(X) \
  X(CreateTable, visit_create_table) \
  X(CreateTableBody, visit_create_table_body) \
  X(TableElement, visit_table_element) \
  X(ColumnDef, visit_column_def) \
  X(ColumnConstraint, visit_column_constraint) \
  X(ColumnOption, visit_column_option) \
  X(GeneratedColumn, visit_generated_column) \
  X(IdentityColumn, visit_identity_column) \
  X(IdentityOption, visit_identity_option) \
  X(ConstraintCharacteristics, visit_constraint_characteristics) \
  X(TableConstraintDef, visit_table_constraint_def) \
  X(TableConstraint, visit_table_constraint) \
  X(IndexColumn, visit_index_column) \
  X(ForeignKeyRef, visit_foreign_key_ref) \
  X(ReferentialAction, visit_referential_action) \
  X(TableStorageParameter, visit_table_storage_parameter) \
  X(CreateTableOption, visit_create_table_option) \
  X(CreateTableOptionKind, visit_create_table_option_kind) \
  X(TableOption, visit_table_option) \
  X(TableOptionValue, visit_table_option_value) \
  X(AlterTable, visit_alter_table) \
  X(AlterTableAction, visit_alter_table_action) \
  X(AlterColumnAction, visit_alter_column_action)

// the other DDL statements
#define KORVEL_VISIT_OPERATIONS_DDL_OBJECTS(X) \
  X(CreateView, visit_create_view) \
  X(CreateIndex, visit_create_index) \
  X(CreateSchema, visit_create_schema) \
  X(CreateDatabase, visit_create_database) \
  X(DropStatement, visit_drop_statement) \
  X(CommentOnStatement, visit_comment_on_statement)

// routines and triggers
#define KORVEL_VISIT_OPERATIONS_ROUTINE(X) \
  X(CreateFunction, visit_create_function) \
  X(FunctionParam, visit_function_param) \
  X(FunctionOption, visit_function_option) \
  X(RoutineSignature, visit_routine_signature) \
  X(CreateTrigger, visit_create_trigger) \
  X(TriggerEvent, visit_trigger_event)

// sessions, transactions and access control
#define KORVEL_VISIT_OPERATIONS_ACCESS(X) \
  X(SessionStatement, visit_session_statement) \
  X(SetValue, visit_set_value) \
  X(SetParameterValue, visit_set_parameter_value) \
  X(SpecialSetValue, visit_special_set_value) \
  X(SetNamesValue, visit_set_names_value) \
  X(ConfigParameter, visit_config_parameter) \
  X(ConstraintsTarget, visit_constraints_target) \
  X(TransactionMode, visit_transaction_mode) \
  X(TransactionStatement, visit_transaction_statement) \
  X(AccessControlStatement, visit_access_control_statement) \
  X(Privileges, visit_privileges) \
  X(Privilege, visit_privilege) \
  X(GrantObject, visit_grant_object) \
  X(Grantee, visit_grantee) \
  X(RoleSpec, visit_role_spec)

// the utility statements
#define KORVEL_VISIT_OPERATIONS_UTILITY(X) \
  X(CopyStatement, visit_copy_statement) \
  X(CopySource, visit_copy_source) \
  X(CopyTarget, visit_copy_target) \
  X(CopyOption, visit_copy_option) \
  X(CopyOptionValue, visit_copy_option_value) \
  X(ExplainStatement, visit_explain_statement) \
  X(ExplainOption, visit_explain_option) \
  X(PragmaStatement, visit_pragma_statement) \
  X(AttachStatement, visit_attach_statement) \
  X(DetachStatement, visit_detach_statement) \
  X(VacuumStatement, visit_vacuum_statement) \
  X(AnalyzeStatement, visit_analyze_statement) \
  X(ReindexStatement, visit_reindex_statement) \
  X(UseStatement, visit_use_statement)

#define KORVEL_VISIT_OPERATIONS(X)                                                                      \
  KORVEL_VISIT_OPERATIONS_CORE(X) KORVEL_VISIT_OPERATIONS_QUERY(X) KORVEL_VISIT_OPERATIONS_DML(X)           \
  KORVEL_VISIT_OPERATIONS_EXPR(X) KORVEL_VISIT_OPERATIONS_DDL_TABLE(X) KORVEL_VISIT_OPERATIONS_DDL_OBJECTS(X) \
  KORVEL_VISIT_OPERATIONS_ROUTINE(X) KORVEL_VISIT_OPERATIONS_ACCESS(X) KORVEL_VISIT_OPERATIONS_UTILITY(X)
