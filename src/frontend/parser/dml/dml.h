// The data-changing statements: INSERT and REPLACE, UPDATE, DELETE and MERGE,
// with their shared clause parsers (targets, sources, SET assignments, upsert
// clauses, RETURNING, the WHERE and ORDER BY / LIMIT tails, WHEN clauses).
//
// Forms that differ by dialect carry a suffix: `_lenient` (the lenient
// dialect), `_standard` (ansi, hive, mssql, redshift, clickhouse, databricks,
// bigquery, snowflake), `_short` (the cut-down statements of duckdb, sqlite
// and postgres). A piece whose form depends on a dialect rule of its own
// (the assignment, the MERGE action) is handed in as a function, so that the
// mysql, postgres, duckdb and sqlite statement routines can reuse the rest.
#pragma once
#include <span>
#include <optional>
#include <string_view>

#include "frontend/parser/engine/engine.h"
#include "frontend/parser/grammar/grammar.h"
#include "syntax/ast/fwd.h"
#include "syntax/ast/ddl_columns.h"
#include "syntax/ast/dml.h"

namespace korvel {

using AssignmentFn = Result<UpdateAssignment> (*)(Parser&);
using DmlTargetFn = Result<DmlTarget> (*)(Parser&, std::span<const SpelledWord> refused_alias_words);
using DmlSelectionFn = Result<std::optional<DmlSelection>> (*)(Parser&);
using MergeActionFn = Result<MergeAction> (*)(Parser&, MergeMatchKind);

// ---- INSERT and REPLACE (insert.cpp) --------------------------------------
Result<Statement> parse_insert_lenient(Parser& p, Span start, std::optional<With> with);
Result<Statement> parse_insert_standard(Parser& p, Span start, std::optional<With> with);
// REPLACE [INTO] target source, with the lenient target and source.
Result<Statement> parse_replace(Parser& p, Span start);
// The same with the dialect's source (mysql).
using InsertSourceFn = Result<InsertSource> (*)(Parser&);
Result<Statement> parse_replace_with_source(Parser& p, Span start, InsertSourceFn source);
// The last step of every INSERT and REPLACE: refuses a column list with
// DEFAULT VALUES, then gives the `Insert` (its meta unset on entry) and its
// `Statement` their span and ids.
Result<Statement> finish_insert(Parser& p, Span start, Insert insert);
// OR ROLLBACK | ABORT | FAIL | IGNORE | REPLACE; none, nothing consumed, without OR.
Result<std::optional<ConflictResolution>> parse_or_action(Parser& p);
// BY NAME | BY POSITION after the target; none without BY.
Result<std::optional<ColumnMatching>> parse_column_matching(Parser& p, const InsertTarget& target);

// ---- INSERT targets and sources (insert_source.cpp) ------------------------
Result<InsertTarget> parse_insert_target_lenient(Parser& p);
Result<InsertTarget> parse_insert_target_standard(Parser& p);
Result<List<Ident>> parse_insert_column_list(Parser& p);
Result<std::optional<OverridingKind>> parse_overriding_clause(Parser& p);
Result<InsertSource> parse_insert_source_lenient(Parser& p);
Result<InsertSource> parse_insert_source_standard(Parser& p);
// DEFAULT VALUES, as an INSERT source and as MERGE's INSERT action: the
// DEFAULT's node (its span, and the id taken right after DEFAULT); none,
// nothing consumed, when DEFAULT is not next.
Result<std::optional<DefaultValue>> parse_default_values(Parser& p);
// ( value, ... ): the lenient form allows a comma before `)`.
Result<List<InsertValue>> parse_insert_values_row_lenient(Parser& p);
Result<List<InsertValue>> parse_insert_values_row_standard(Parser& p);
Result<InsertValue> parse_insert_value(Parser& p);
// AS name [( columns )] after the source; none without AS.
Result<std::optional<TableAlias>> parse_insert_row_alias(Parser& p);

// ---- upsert clauses and RETURNING (upsert.cpp) ---------------------------------
// ON CONFLICT ... or ON DUPLICATE KEY UPDATE ...; none, nothing consumed, otherwise.
Result<OptBox<Upsert>> parse_upsert_lenient(Parser& p);
// ON CONFLICT only (duckdb, sqlite), with the dialect's assignment.
Result<OptBox<Upsert>> parse_upsert_on_conflict(Parser& p, AssignmentFn assignment);
Result<std::optional<ConflictTarget>> parse_conflict_target(Parser& p);
Result<ConflictAction> parse_conflict_action(Parser& p, AssignmentFn assignment);
Result<Upsert> parse_on_duplicate_key_update(Parser& p, AssignmentFn assignment);
Result<OptBox<Returning>> parse_returning(Parser& p);
Result<SelectItem> parse_returning_item(Parser& p);

// ---- SET assignments (assignment.cpp) --------------------------------------------
Result<List<UpdateAssignment>> parse_update_assignments(Parser& p, AssignmentFn assignment);
// A single or a tuple assignment (lenient, postgres).
Result<UpdateAssignment> parse_update_assignment_lenient(Parser& p);
// A single assignment (the standard dialects, mysql, sqlite).
Result<UpdateAssignment> parse_update_assignment_standard(Parser& p);
Result<UpdateTupleSource> parse_assigned_row(Parser& p);
Result<UpdateValue> parse_update_assignment_value(Parser& p);

// ---- targets, WHERE and the ORDER BY / LIMIT tail (target.cpp) ------------------
Result<DmlTarget> parse_dml_target_lenient(Parser& p, std::span<const SpelledWord> refused_alias_words);
Result<DmlTarget> parse_dml_target_standard(Parser& p, std::span<const SpelledWord> refused_alias_words);
// The standard target with its name read by the dialect's object-name routine.
Result<DmlTarget> parse_dml_target_dialect_name(Parser& p, std::span<const SpelledWord> refused_alias_words);
// WHERE condition | WHERE CURRENT OF cursor; none without WHERE.
Result<std::optional<DmlSelection>> parse_dml_selection_lenient(Parser& p);
Result<std::optional<DmlSelection>> parse_dml_selection_standard(Parser& p);
struct DmlOrderLimit {
  List<OrderByExpr> order_by;
  std::optional<Limit> limit;
};
Result<DmlOrderLimit> parse_dml_order_and_limit(Parser& p);
// One or more FROM items separated by `,` (UPDATE ... FROM, DELETE ... USING).
Result<List<TableWithJoins>> parse_dml_from_items(Parser& p);

// ---- UPDATE and DELETE (update_delete.cpp) ---------------------------------------
Result<Statement> parse_update_lenient(Parser& p, Span start, std::optional<With> with);
Result<Statement> parse_update_standard(Parser& p, Span start, std::optional<With> with);
// UPDATE [OR action] target SET ... [FROM ...] [WHERE ...] [RETURNING ...] with
// the dialect's pieces (duckdb, sqlite).
struct ShortUpdateForms {
  DmlTargetFn target;
  AssignmentFn assignment;
  DmlSelectionFn selection;
};
Result<Statement> finish_update(Parser& p, Span start, Update update);
// UPDATE [OR action] target SET assignments [FROM items], on UPDATE;
// `or_action` says whether the grammar has the OR action.
Result<Update> parse_update_head(Parser& p, std::optional<With> with, bool or_action, DmlTargetFn target,
                                 AssignmentFn assignment);
// DELETE FROM target [USING items], on DELETE.
Result<Delete> parse_delete_head(Parser& p, std::optional<With> with, DmlTargetFn target);
Result<Statement> parse_delete_lenient(Parser& p, Span start, std::optional<With> with);
Result<Statement> parse_delete_standard(Parser& p, Span start, std::optional<With> with);
Result<Statement> finish_delete(Parser& p, Span start, Delete del);

// ---- MERGE (merge.cpp) -------------------------------------------------------------
Result<Statement> parse_merge_lenient(Parser& p, Span start, std::optional<With> with);
Result<Statement> parse_merge_standard(Parser& p, Span start, std::optional<With> with);
// After INSERT: [( columns )] [OVERRIDING ...] VALUES row, the row read by `row`.
using InsertRowFn = Result<List<InsertValue>> (*)(Parser&);
Result<MergeAction> parse_merge_insert_values(Parser& p, Span start, InsertRowFn row);
Result<MergeAction> parse_merge_action_lenient(Parser& p, MergeMatchKind kind);
Result<MergeAction> parse_merge_action_standard(Parser& p, MergeMatchKind kind);
Result<MergeAction> parse_merge_insert_action_lenient(Parser& p, Span start);
Result<MergeAction> parse_merge_insert_action_standard(Parser& p, Span start);

}  // namespace korvel
