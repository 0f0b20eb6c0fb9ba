// The mysql grammar's own routines, named in its table (table.cpp) and
// referenced from nowhere else.
#pragma once
#include <cstdint>
#include <optional>

#include "frontend/parser/engine/engine.h"
#include "syntax/ast/fwd.h"
#include "frontend/parser/grammar/grammar.h"
#include "frontend/parser/statement/dispatch.h"

namespace korvel {

// the statement families' types named below
struct AlterColumnAction; struct ColumnDef; struct CreateTableOption; struct CreateViewArgs; struct Definer;
struct InsertSource; struct PrivilegeLevelObject; struct Privileges; struct SessionStatement;
struct TableConstraintDef; struct Upsert;
enum class DeallocateKeyword : uint8_t;
enum class PrivilegeKind : uint8_t;

// Statements (statements.cpp).
extern const StatementRules MYSQL_STATEMENT_RULES;
// The words right after CREATE (create_alter.cpp), which the CREATE record
// (table.cpp) names.
extern const ObjectRules MYSQL_CREATE_RULES;
Result<Statement> parse_statement_starting_with_with_mysql(Parser& p);

// Query core, LIMIT and locking (query.cpp).
Result<Query> parse_query_core_mysql(Parser& p, Span first, std::optional<With> with);
Result<std::optional<Limit>> parse_limit_fetch_mysql(Parser& p);

// Query operands and the clauses after FROM (select.cpp).
Result<SetExpr> parse_select_operand_mysql(Parser& p);
Result<Values> parse_values_mysql(Parser& p);
Result<SelectClauses> parse_select_clauses_mysql(Parser& p, bool has_from);
Result<GroupByItem> parse_group_by_item_mysql(Parser& p);
Result<SelectItem> parse_select_item_mysql(Parser& p);

// The expression loop (expr.cpp).

// Operands: words, literals, names and calls (atoms.cpp); the keyword-led
// forms with CAST and CONVERT (keyword_forms.cpp); TRIM, POSITION and
// SUBSTRING (string_forms.cpp).
Result<Expr> parse_word_or_literal_prefix_mysql(Parser& p, const Token& token);
Result<Expr> parse_name_or_call_mysql(Parser& p, const Token& token);
// A typed string names one of mysql's own types; before a user-defined
// name the string is not taken (`SELECT a 'x'` aliases `a`).
Result<std::optional<Expr>> parse_typed_string_mysql(Parser& p, const LookAhead& back_to, Span first_span);
Result<std::optional<Expr>> peek_typed_string_start_mysql(Parser& p);
Result<Expr> parse_keyword_forms_mysql(Parser& p, const Token& keyword);
Result<Expr> parse_trim_mysql(Parser& p, const Token& keyword);
Result<Expr> parse_position_mysql(Parser& p, const Token& keyword);
Result<Expr> parse_substring_mysql(Parser& p, const Token& keyword);

// FROM items (from.cpp).
Result<TableFactor> parse_named_table_factor_mysql(Parser& p, Span start, bool lateral);
Result<OptBox<TableAlias>> parse_table_alias_mysql(Parser& p);
Result<TableFactor> parse_parenthesized_table_factor_mysql(Parser& p, Span start, bool lateral);
Result<std::optional<Join>> parse_joins_mysql(Parser& p);
Result<ObjectName> parse_object_name_mysql(Parser& p);

// Everything of a call after its name (call.cpp).
// What stands between a call's `)` and OVER, and the checks on a finished
// call, which its call record (table.cpp) names.
Result<std::optional<WindowFunctionTail>> window_tail_mysql(Parser& p, const ObjectName& name);
Result<void> check_call_mysql(Parser& p, const FunctionCall& call, bool adjacent);

// REPLACE, UPDATE and DELETE (dml.cpp); the SET source and ON DUPLICATE KEY
// UPDATE, which the INSERT record (table.cpp) names.
Result<OptBox<Upsert>> parse_upsert_mysql(Parser& p);
Result<InsertSource> parse_insert_source_mysql(Parser& p);
Result<Statement> parse_replace_mysql(Parser& p, Span start);
Result<Statement> parse_update_mysql(Parser& p, Span start, std::optional<With> with);
Result<Statement> parse_delete_mysql(Parser& p, Span start, std::optional<With> with);

// SET, RESET and SHOW of a setting (session.cpp) and the SET list of
// variable assignments (set_variables.cpp); `start` is the SET token's span.
Result<Statement> parse_session_statement_mysql(Parser& p);
Result<SessionStatement> parse_set_variable_list(Parser& p, Span start);

// GRANT and REVOKE on privilege levels, of roles and of proxies (grant.cpp),
// with the grant elements and the level after ON (grant_elements.cpp).
Result<Statement> parse_grant_revoke_mysql(Parser& p);
// One privilege or account read before the word after the list says which.
struct GrantElement {
  std::optional<PrivilegeKind> kind;
  std::optional<AccountName> account;
  List<Ident> columns;
  Meta meta;
};
Result<List<GrantElement>> parse_grant_element_list(Parser& p);
Result<Privileges> grant_elements_to_privileges(Parser& p, const List<GrantElement>& elements, Span start);
Result<List<AccountName>> grant_elements_to_roles(Parser& p, const List<GrantElement>& elements);
Result<PrivilegeLevelObject> parse_privilege_level(Parser& p);

// PREPARE ... FROM, EXECUTE ... USING, DEALLOCATE PREPARE and USE (prepared.cpp).
Result<Statement> parse_prepare_from(Parser& p);
Result<Statement> parse_execute_using(Parser& p);
Result<Statement> parse_deallocate_mysql(Parser& p);
Result<Statement> parse_deallocate_prepare_name(Parser& p, Span start, DeallocateKeyword keyword);
Result<Statement> parse_use_mysql(Parser& p);
// DO item, ... (statements.cpp).
Result<Statement> parse_do_expressions_mysql(Parser& p);

// The type grammar (types.cpp).
Result<DataType> parse_data_type_mysql(Parser& p);

// ---- data definition ---------------------------------------------------------
// CREATE and ALTER after their leading word (create_alter.cpp), with the
// ALTER TABLE actions' column change, which the actions record (table.cpp)
// names.
Result<Statement> dispatch_alter_mysql(Parser& p);
Result<AlterColumnAction> parse_alter_column_action_mysql(Parser& p);

// CREATE TABLE, its options, columns and table constraints (create_table.cpp,
// columns.cpp).
Result<Statement> parse_create_table_mysql(Parser& p, Span lead, bool or_replace,
                                           std::optional<TemporarySpelling> temporary, bool unlogged);
Result<List<CreateTableOption>> parse_table_options_mysql(Parser& p);
Result<ColumnDef> parse_column_def_after_name_mysql(Parser& p, Span start, Ident name);
Result<TableConstraintDef> parse_table_constraint_mysql(Parser& p);
// Whether a DEFAULT value written without parentheses is refused.
bool default_needs_parentheses(std::string_view source, const Expr& expr);

// CREATE VIEW, CREATE INDEX, CREATE SCHEMA and ALTER DATABASE / SCHEMA (objects.cpp).
Result<Statement> parse_create_view_mysql(Parser& p, Span lead, const CreateViewArgs& args);
Result<Statement> parse_create_index_mysql(Parser& p, Span lead);
Result<IndexColumn> parse_index_column_mysql(Parser& p);

// DROP (drop.cpp).
Result<Statement> parse_drop_mysql(Parser& p);

// CREATE PROCEDURE and CREATE FUNCTION (routines.cpp).
Result<Statement> parse_create_procedure_mysql(Parser& p, Span lead, OptBox<Definer> definer);
Result<Statement> parse_create_function_mysql(Parser& p, Span lead, bool or_replace, OptBox<Definer> definer);

}  // namespace korvel
