// DML statement routines that take a dialect's own pieces: the INSERT clauses,
// the MERGE action, and RETURNING read with the dialect's select items.
#pragma once
#include <optional>

#include "frontend/parser/dml/dml.h"
#include "syntax/ast/statement.h"

namespace korvel {

using MergeInsertFn = Result<MergeAction> (*)(Parser&, Span);
using ReturningFn = Result<OptBox<Returning>> (*)(Parser&);

// INSERT [OR action] INTO target [BY NAME | BY POSITION] [OVERRIDING ...]
// source [row alias] [upsert] [RETURNING ...] with the dialect's pieces
// (insert.cpp); a dialect without RETURNING has none (nullptr), one without
// OR or BY says so.
struct InsertForms {
  Result<InsertTarget> (*target)(Parser&);
  InsertSourceFn source;
  bool row_alias;
  Result<OptBox<Upsert>> (*upsert)(Parser&);
  ReturningFn returning;
  bool or_action = true;
  bool column_matching = true;
  bool after_with = true;  // a WITH clause may open the statement
};
Result<Statement> parse_insert_with(Parser& p, Span start, std::optional<With> with, const InsertForms& forms);
// INSERT over a dialect's record, as its table names it
// (`g.stmt.insert = &parse_insert_of<INSERT>`).
template <const InsertForms& F>
Result<Statement> parse_insert_of(Parser& p, Span start, std::optional<With> with) {
  return parse_insert_with(p, start, std::move(with), F);
}
// The upsert entry of a dialect without one: reads no clause, but a bad token
// after the source is reported as such.
Result<OptBox<Upsert>> parse_no_upsert(Parser& p);
// The INSERT forms the dialect forms start from: the lenient one (every
// clause, ON CONFLICT or ON DUPLICATE KEY UPDATE, RETURNING), read by
// `parse_insert_lenient`; and the ANSI-like dialects' (no OR action, BY
// NAME, row alias, upsert or RETURNING), read by `parse_insert_standard`.
inline constexpr InsertForms LENIENT_INSERT{
    .target = &parse_insert_target_lenient,
    .source = &parse_insert_source_lenient,
    .row_alias = true,
    .upsert = &parse_upsert_lenient,
    .returning = &parse_returning,
};
inline constexpr InsertForms STANDARD_INSERT = [] {
  InsertForms f{};
  f.target = &parse_insert_target_standard;
  f.source = &parse_insert_source_standard;
  f.upsert = &parse_no_upsert;
  f.or_action = false;
  f.column_matching = false;
  return f;
}();

// RETURNING with each item read by the dialect's select-item routine (upsert.cpp).
Result<OptBox<Returning>> parse_returning_select_items(Parser& p);

// The short UPDATE and DELETE with the dialect's RETURNING (update_delete.cpp).
Result<Statement> parse_update_short_with(Parser& p, Span start, std::optional<With> with,
                                          const ShortUpdateForms& forms, ReturningFn returning);
Result<Statement> parse_delete_short_with(Parser& p, Span start, std::optional<With> with, ReturningFn returning);
// The short UPDATE over a dialect's record, as its table names it
// (`g.stmt.update = &parse_update_short_of<UPDATE, &returning>`).
template <const ShortUpdateForms& F, ReturningFn Returning>
Result<Statement> parse_update_short_of(Parser& p, Span start, std::optional<With> with) {
  return parse_update_short_with(p, start, std::move(with), F, Returning);
}

// The action after THEN: DO NOTHING; where NOT MATCHED, the dialect's INSERT
// action; else UPDATE SET assignments (or SET * where `update_star`), ERROR
// where `error`, and DELETE (merge.cpp).
struct MergeForms {
  bool update_star;
  bool error;
  AssignmentFn assignment;
  MergeInsertFn insert;
};
Result<MergeAction> parse_merge_action_in(Parser& p, MergeMatchKind kind, const MergeForms& forms);
// The base records: the lenient one (SET *, ERROR, the lenient assignments
// and INSERT action), read by `parse_merge_action_lenient`; and the ANSI-like
// dialects' (neither, the standard assignments, INSERT with OVERRIDING), read
// by `parse_merge_action_standard`.
inline constexpr MergeForms LENIENT_MERGE{
    .update_star = true,
    .error = true,
    .assignment = &parse_update_assignment_lenient,
    .insert = &parse_merge_insert_action_lenient,
};
inline constexpr MergeForms STANDARD_MERGE = [] {
  MergeForms f{};
  f.assignment = &parse_update_assignment_standard;
  f.insert = &parse_merge_insert_action_standard;
  return f;
}();

// MERGE with the lenient target and WHEN clauses, the dialect's action after
// THEN and its RETURNING (merge.cpp).
Result<Statement> parse_merge_with(Parser& p, Span start, std::optional<With> with, MergeActionFn action,
                                   ReturningFn returning);
// The action after THEN and MERGE over a dialect's record, as its table
// names it (`g.stmt.merge = &parse_merge_of<MERGE, &returning>`).
template <const MergeForms& F>
Result<MergeAction> parse_merge_action_of(Parser& p, MergeMatchKind kind) {
  return parse_merge_action_in(p, kind, F);
}
template <const MergeForms& F, ReturningFn Returning>
Result<Statement> parse_merge_of(Parser& p, Span start, std::optional<With> with) {
  return parse_merge_with(p, start, std::move(with), &parse_merge_action_of<F>, Returning);
}
// INSERT *, BY NAME, DEFAULT VALUES or [( columns )] VALUES row without
// OVERRIDING: a dialect's INSERT action (merge.cpp).
Result<MergeAction> parse_merge_insert_action_short(Parser& p, Span start);

}  // namespace korvel
