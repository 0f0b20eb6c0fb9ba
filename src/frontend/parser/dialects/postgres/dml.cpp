// postgres INSERT, UPDATE, DELETE and the MERGE actions. INSERT takes no OR
// action, BY NAME, row alias, SET source or ON DUPLICATE KEY UPDATE, and no
// comma after its last VALUES row; UPDATE and DELETE take no ORDER BY or
// LIMIT. A `*` in RETURNING stands alone: no options, no alias.
#include "frontend/parser/dialects/postgres/postgres.h"
#include "frontend/parser/dml/dml.h"
#include "frontend/parser/dml/dml_forms.h"
#include "frontend/parser/engine/list.h"
#include "frontend/parser/query/select.h"

namespace korvel {

namespace {

Result<SelectItem> returning_item(Parser& p) {
  if (!TRY(p.peek_is_op(OperatorKind::Star))) return parse_select_expr_item(p);
  Span star = TRY(p.bump_peeked());
  SelectItem::Wildcard w{};
  w.alias_spelling = AliasSpelling::As;
  w.meta = p.finish_meta(star);
  return SelectItem{std::move(w)};
}

Result<OptBox<Returning>> returning(Parser& p) {
  Span start = TRY(p.current_span());
  if (!TRY(p.eat_keyword(KW_RETURNING))) return OptBox<Returning>();
  List<SelectItem> items = TRY(comma_list(p, returning_item));
  return OptBox<Returning>(box<Returning>(p.arena(), Returning{items, p.finish_meta(start)}));
}

// INSERT [( columns )] [OVERRIDING ...] VALUES row | INSERT DEFAULT VALUES.
Result<MergeAction> merge_insert_action(Parser& p, Span start) {
  TRY_VOID(p.expect_keyword(KW_INSERT));
  if (TRY(p.peek_is_contextual_keyword(KW_DEFAULT))) {
    Span at = TRY(p.bump_peeked());
    DefaultValue dv{Meta{at, p.next_node_id()}};
    TRY_VOID(p.expect_keyword(KW_VALUES));
    return MergeAction{MergeAction::InsertDefault{dv, p.finish_meta(start)}};
  }
  return parse_merge_insert_values(p, start, parse_insert_values_row_standard);
}

constexpr MergeForms POSTGRES_MERGE{.update_star = false,
                                    .error = false,
                                    .assignment = &parse_update_assignment_lenient,
                                    .insert = &merge_insert_action};

Result<MergeAction> merge_action(Parser& p, MergeMatchKind kind) {
  return parse_merge_action_in(p, kind, POSTGRES_MERGE);
}

}  // namespace

Result<Statement> parse_insert_postgres(Parser& p, Span start, std::optional<With> with) {
  static constexpr InsertForms forms{
      .target = parse_insert_target_lenient,
      .source = parse_insert_source_standard,
      .row_alias = false,
      .upsert = [](Parser& q) { return parse_upsert_on_conflict(q, parse_update_assignment_lenient); },
      .returning = returning,
      .or_action = false,
      .column_matching = false};
  return parse_insert_with(p, start, std::move(with), forms);
}

Result<Statement> parse_update_postgres(Parser& p, Span start, std::optional<With> with) {
  Update update =
      TRY(parse_update_head(p, std::move(with), false, parse_dml_target_lenient, parse_update_assignment_lenient));
  update.selection = TRY(parse_dml_selection_lenient(p));
  update.returning = TRY(returning(p));
  return finish_update(p, start, std::move(update));
}

Result<Statement> parse_delete_postgres(Parser& p, Span start, std::optional<With> with) {
  Delete del = TRY(parse_delete_head(p, std::move(with), parse_dml_target_lenient));
  del.selection = TRY(parse_dml_selection_lenient(p));
  del.returning = TRY(returning(p));
  return finish_delete(p, start, std::move(del));
}

Result<Statement> parse_merge_postgres(Parser& p, Span start, std::optional<With> with) {
  Merge merge = TRY(parse_merge_with_actions(p, std::move(with), parse_dml_target_lenient, merge_action));
  merge.returning = TRY(returning(p));
  return finish_merge(p, start, std::move(merge));
}

}  // namespace korvel
