// The sqlite grammar's own routines, named in its table (table.cpp) and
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
struct ColumnDef; struct InsertSource; struct Returning; struct TableConstraintDef; struct Upsert;

// Statements (statements.cpp): the rule list and CREATE.
extern const StatementRules SQLITE_STATEMENT_RULES;
// The words right after CREATE, which the CREATE record (table.cpp) names.
extern const ObjectRules SQLITE_CREATE_RULES;

// Query core, operands, VALUES, select items (query.cpp).
Result<Query> parse_query_core_sqlite(Parser& p, Span first, std::optional<With> with);
Result<SetExpr> parse_select_operand_sqlite(Parser& p);
Result<SetExpr> parse_parenthesized_set_operand_sqlite(Parser& p);
Result<Values> parse_values_sqlite(Parser& p);
Result<SelectItem> parse_select_item_sqlite(Parser& p);

// The binary operators of the expression loop, which its loop record
// (table.cpp) names (expr.cpp).
std::optional<OperatorCode> infix_operator_sqlite(const Parser& p, const Token& t);
Result<Expr> parse_infix_tail_sqlite(Parser& p, Expr&& lhs, bool lhs_parenthesized, OperatorCode op,
                                     BindingPower bp);
// GLOB, MATCH or REGEXP at the token `offset` places ahead: the keyword
// operators NOT negates.
Result<std::optional<OperatorCode>> peek_negatable_operator_sqlite(Parser& p, uint64_t offset);

// Operands: keyword-led forms, names and calls, words and literals (atoms.cpp).
Result<Expr> parse_keyword_forms_sqlite(Parser& p, const Token& keyword);
Result<Expr> parse_word_or_literal_prefix_sqlite(Parser& p, const Token& token);
Result<Expr> parse_name_or_call_sqlite(Parser& p, const Token& token);

// FROM items (from.cpp).
Result<TableWithJoins> parse_table_with_joins_sqlite(Parser& p);
Result<std::optional<Join>> parse_joins_sqlite(Parser& p);
Result<TableFactor> parse_named_table_factor_sqlite(Parser& p, Span start, bool lateral);
Result<OptBox<TableAlias>> parse_table_alias_sqlite(Parser& p);
Result<TableFunctionAlias> parse_table_function_alias_sqlite(Parser& p);
Result<ObjectName> parse_object_name_sqlite(Parser& p);

// CREATE TABLE, column definitions and table constraints (create_table.cpp),
// which read the key records the table (table.cpp) names as its
// `column_keys` and `table_keys`.
Result<Statement> parse_create_table_sqlite(Parser& p, Span lead, bool or_replace,
                                            std::optional<TemporarySpelling> temporary, bool unlogged);
Result<ColumnDef> parse_column_def_sqlite(Parser& p, Span start, Ident name);
Result<TableConstraintDef> parse_table_constraint_sqlite(Parser& p);

// CREATE [UNIQUE] INDEX, on UNIQUE or INDEX (index.cpp).
Result<Statement> parse_create_index_sqlite(Parser& p, Span lead);

// INSERT, REPLACE, UPDATE and DELETE (dml.cpp); the source, ON CONFLICT and
// RETURNING, which the INSERT record (table.cpp) names.
Result<InsertSource> parse_insert_source_sqlite(Parser& p);
Result<OptBox<Upsert>> parse_upsert_sqlite(Parser& p);
Result<OptBox<Returning>> parse_returning_sqlite(Parser& p);
Result<Statement> parse_replace_sqlite(Parser& p, Span start);
Result<Statement> parse_update_sqlite(Parser& p, Span start, std::optional<With> with);
Result<Statement> parse_delete_sqlite(Parser& p, Span start, std::optional<With> with);

// DROP and ALTER TABLE (alter_drop.cpp); DETACH, VACUUM and ANALYZE (utility.cpp).
Result<Statement> parse_drop_sqlite(Parser& p);
Result<Statement> parse_alter_table_sqlite(Parser& p);
Result<Statement> parse_detach_sqlite(Parser& p);
Result<Statement> parse_vacuum_sqlite(Parser& p);
Result<Statement> parse_analyze_sqlite(Parser& p);

// The type grammar (types.cpp).
Result<DataType> parse_data_type_sqlite(Parser& p);

}  // namespace korvel
