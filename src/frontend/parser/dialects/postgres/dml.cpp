// postgres INSERT, UPDATE, DELETE and the MERGE actions. INSERT takes no OR
// action, BY NAME, row alias, SET source or ON DUPLICATE KEY UPDATE, and no
// comma after its last VALUES row; UPDATE and DELETE take no ORDER BY or
// LIMIT. A `*` in RETURNING stands alone: no options, no alias.
#include "frontend/parser/dialects/postgres/postgres.h"
#include "frontend/parser/dml/dml.h"
#include "frontend/parser/dml/dml_forms.h"
#include "frontend/parser/engine/list.h"
#include "frontend/parser/query/select.h"
#include "syntax/ast/statement.h"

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

}  // namespace

Result<OptBox<Returning>> parse_returning_postgres(Parser& p) {
  Span start = TRY(p.current_span());
  if (!TRY(p.eat_keyword(KW_RETURNING))) return OptBox<Returning>();
  List<SelectItem> items = TRY(comma_list(p, returning_item));
  return OptBox<Returning>(box<Returning>(p.arena(), Returning{items, p.finish_meta(start)}));
}

Result<OptBox<Upsert>> parse_upsert_postgres(Parser& p) {
  return parse_upsert_on_conflict(p, parse_update_assignment_lenient);
}

// INSERT [( columns )] [OVERRIDING ...] VALUES row | INSERT DEFAULT VALUES.
Result<MergeAction> parse_merge_insert_action_postgres(Parser& p, Span start) {
  TRY_VOID(p.expect_keyword(KW_INSERT));
  if (std::optional<DefaultValue> dv = TRY(parse_default_values(p))) {
    return MergeAction{MergeAction::InsertDefault{*dv, p.finish_meta(start)}};
  }
  return parse_merge_insert_values(p, start, parse_insert_values_row_standard);
}

Result<Statement> parse_update_postgres(Parser& p, Span start, std::optional<With> with) {
  Update update =
      TRY(parse_update_head(p, std::move(with), false, parse_dml_target_lenient, parse_update_assignment_lenient));
  update.selection = TRY(parse_dml_selection_lenient(p));
  update.returning = TRY(parse_returning_postgres(p));
  return finish_update(p, start, std::move(update));
}

Result<Statement> parse_delete_postgres(Parser& p, Span start, std::optional<With> with) {
  Delete del = TRY(parse_delete_head(p, std::move(with), parse_dml_target_lenient));
  del.selection = TRY(parse_dml_selection_lenient(p));
  del.returning = TRY(parse_returning_postgres(p));
  return finish_delete(p, start, std::move(del));
}

}  // namespace korvel
