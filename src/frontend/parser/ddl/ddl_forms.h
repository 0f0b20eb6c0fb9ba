// Table-grammar routines that take a dialect's own pieces: the referential
// action, the table constraint, and duckdb's DROP.
#pragma once
#include <optional>

#include "frontend/parser/engine/engine.h"
#include "syntax/ast/statement.h"

namespace korvel {

// REFERENCES ... with the dialect's action after ON DELETE (columns allowed
// after SET NULL / SET DEFAULT) and ON UPDATE (references.cpp).
using ReferentialActionFn = Result<ReferentialAction> (*)(Parser&, bool columns_allowed);
Result<ForeignKeyRef> parse_references_with(Parser& p, ReferentialActionFn action);

// The CREATE TABLE of the ANSI-like dialects with the dialect's table
// constraint (create_table_standard.cpp).
using TableConstraintFn = Result<TableConstraintDef> (*)(Parser&);
Result<Statement> parse_create_table_standard_with(Parser& p, Span lead, bool or_replace,
                                                   std::optional<TemporarySpelling> temporary, bool unlogged,
                                                   TableConstraintFn constraint);

// The lenient ALTER TABLE action with the table constraint that the ANSI-like
// dialects start (no EXCLUDE) read by the dialect's routine (alter_table.cpp).
Result<AlterTableAction> parse_alter_table_action_with(Parser& p, TableConstraintFn constraint);

// NO INHERIT / NOT VALID after a table constraint, each at most once, each
// refused on a constraint that cannot carry it (elements.cpp).
Result<void> parse_constraint_markers(Parser& p, const TableConstraint& kind, bool& no_inherit, bool& not_valid);

// DROP of routines, secrets and the generic kinds but TRIGGER, with
// identifier names (drop.cpp).
Result<Statement> parse_drop_short(Parser& p);

}  // namespace korvel
