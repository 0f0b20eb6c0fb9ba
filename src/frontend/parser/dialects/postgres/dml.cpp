// postgres INSERT, UPDATE, DELETE and the MERGE actions. INSERT takes no OR
// action, BY NAME, row alias, SET source or ON DUPLICATE KEY UPDATE, and no
// comma after its last VALUES row; UPDATE and DELETE take no ORDER BY or
// LIMIT. A `*` in RETURNING stands alone: no options, no alias.
#include "frontend/parser/dialects/postgres/postgres.h"
#include "frontend/parser/dml/dml.h"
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
  if (TRY(p.peek_is_contextual_keyword("default"))) {
    Span at = TRY(p.bump_peeked());
    DefaultValue dv{Meta{at, p.next_node_id()}};
    TRY_VOID(p.expect_keyword(KW_VALUES));
    return MergeAction{MergeAction::InsertDefault{dv, p.finish_meta(start)}};
  }
  return parse_merge_insert_values(p, start, parse_insert_values_row_standard);
}

Result<MergeAction> merge_action(Parser& p, MergeMatchKind kind) {
  Span start = TRY(p.current_span());
  Token t = TRY(p.peek());
  if (t.is_keyword(KW_DO)) return parse_merge_do_nothing(p, start);
  if (kind == MergeMatchKind::NotMatchedByTarget) {
    if (t.is_keyword(KW_INSERT)) return merge_insert_action(p, start);
    return Fail(p.error_expected(NOT_MATCHED_ACTIONS));
  }
  if (p.token_text_eq_ignore_case(t, "update")) {
    return parse_merge_update_action(p, start, false, parse_update_assignment_lenient);
  }
  if (p.token_text_eq_ignore_case(t, "delete")) {
    TRY(p.bump_peeked());
    return MergeAction{MergeAction::Delete{p.finish_meta(start)}};
  }
  return Fail(p.error_expected(kind == MergeMatchKind::Matched ? MATCHED_ACTIONS : NOT_MATCHED_BY_SOURCE_ACTIONS));
}

}  // namespace

Result<Statement> parse_insert_postgres(Parser& p, Span start, std::optional<With> with) {
  TRY_VOID(p.expect_keyword(KW_INSERT));
  TRY_VOID(p.expect_keyword(KW_INTO));
  Insert insert{};
  insert.verb = InsertVerb::Insert;
  insert.with = std::move(with);
  insert.target = TRY(parse_insert_target_lenient(p));
  insert.overriding = TRY(parse_overriding_clause(p));
  insert.source = TRY(parse_insert_source_standard(p));
  insert.upsert = TRY(parse_upsert_on_conflict(p, parse_update_assignment_lenient));
  insert.returning = TRY(returning(p));
  return finish_insert(p, start, std::move(insert));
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
