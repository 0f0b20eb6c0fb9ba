// The postgres grammar's own routines, named in its table (table.cpp); the
// prefix operators are duckdb's too.
#pragma once
#include <cstdint>
#include <optional>

#include "frontend/parser/engine/engine.h"
#include "syntax/ast/fwd.h"
#include "frontend/parser/expr/expr.h"
#include "frontend/parser/grammar/grammar.h"
#include "frontend/parser/statement/dispatch.h"
#include "syntax/ast/expr.h"

namespace korvel {

// the statement families' types named below
struct ColumnConstraint; struct ColumnDef; struct CreateTableOption; struct MergeAction; struct Returning;
struct TableConstraintDef; struct Upsert;

// ---- statements (statements.cpp) ---------------------------------------------
extern const StatementRules POSTGRES_STATEMENT_RULES;
// The words right after CREATE, which the CREATE record (table.cpp) names.
extern const ObjectRules POSTGRES_CREATE_RULES;

// ---- expressions (expr.cpp, keyword_forms.cpp) -----------------
Result<PredicateLevel> predicate_level_postgres(Parser& p, const Token& t);
Result<Expr> parse_keyword_forms_postgres(Parser& p, const Token& keyword);
Result<std::optional<LiteralKind>> try_parse_temporal_literal_postgres(Parser& p, KeywordId keyword);

// ---- queries (query.cpp) ------------------------------------------------------------
Result<Query> parse_query_core_postgres(Parser& p, Span first, std::optional<With> with);
Result<SetExpr> parse_select_operand_postgres(Parser& p);
Result<List<SelectItem>> parse_select_list_postgres(Parser& p, const std::optional<SelectDistinct>& quantifier);
Result<SelectItem> parse_select_item_postgres(Parser& p);
Result<SelectClauses> parse_select_clauses_postgres(Parser& p, bool has_from);
Result<OrderByExpr> parse_order_by_expr_postgres(Parser& p, bool star_keys);

// ---- INSERT, UPDATE, DELETE, MERGE (dml.cpp) ------------------------------------------
// ON CONFLICT and RETURNING, which the INSERT record (table.cpp) names;
// MERGE's INSERT action, which the MERGE record names.
Result<OptBox<Upsert>> parse_upsert_postgres(Parser& p);
Result<OptBox<Returning>> parse_returning_postgres(Parser& p);
Result<MergeAction> parse_merge_insert_action_postgres(Parser& p, Span start);
Result<Statement> parse_update_postgres(Parser& p, Span start, std::optional<With> with);
Result<Statement> parse_delete_postgres(Parser& p, Span start, std::optional<With> with);

// ---- CREATE TABLE, columns, constraints, table options (create_table.cpp) ----------
// CREATE TABLE with the constraints of PARTITION OF and OF type elements,
// over the record the table (table.cpp) names
// (`parse_postgres_create_table_of<CONSTRAINTS>`); the column options read
// the key record it names as `column_keys`.
struct ConstraintForms;
Result<Statement> parse_postgres_create_table_with(Parser& p, Span lead, bool or_replace,
                                                   std::optional<TemporarySpelling> temporary, bool unlogged,
                                                   const ConstraintForms& constraints);
// After the column's name, which `start` spans.
Result<ColumnDef> parse_postgres_column_def(Parser& p, Span start, Ident name);
// One column constraint; none, nothing consumed, when none starts here.
Result<std::optional<ColumnConstraint>> parse_postgres_column_constraint(Parser& p);
// PRIMARY KEY, UNIQUE, CHECK, EXCLUDE or FOREIGN at the current token.
Result<bool> peek_postgres_table_constraint_start(Parser& p);
Result<TableConstraintDef> parse_postgres_table_constraint(Parser& p);
Result<List<CreateTableOption>> parse_postgres_table_options(Parser& p);

// ---- ALTER, DROP, CREATE SEQUENCE (alter_drop.cpp) ---------------------------------
Result<Statement> parse_postgres_alter(Parser& p);
Result<Statement> parse_postgres_drop(Parser& p);
Result<Statement> parse_postgres_create_sequence(Parser& p, Span lead, std::optional<TemporarySpelling> temporary);
// ---- LOAD, CHECKPOINT (utility.cpp) ------------------------------------------------
Result<Statement> parse_postgres_load(Parser& p);
Result<Statement> parse_postgres_checkpoint(Parser& p);

// ---- FROM items (from.cpp) ---------------------------------------------------------
Result<TableFactor> parse_table_factor_postgres(Parser& p, Span start);

}  // namespace korvel
