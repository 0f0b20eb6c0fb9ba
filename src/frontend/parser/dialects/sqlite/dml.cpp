// sqlite INSERT, REPLACE, UPDATE and DELETE: INSERT [OR action] INTO target
// [OVERRIDING ...] source [ON CONFLICT ...] [RETURNING ...], with VALUES rows
// of one width and no SET source; REPLACE [INTO] target source; UPDATE [OR
// action] target SET ... [FROM ...] [WHERE ...] [RETURNING ...]; DELETE FROM
// target [WHERE ...] [RETURNING ...], with no USING, ORDER BY or LIMIT.
// RETURNING items are sqlite's select items.
#include "frontend/parser/dialects/sqlite/sqlite.h"
#include "frontend/parser/dml/dml.h"
#include "frontend/parser/dml/dml_forms.h"
#include "frontend/parser/engine/list.h"
#include "frontend/parser/query/row_width.h"
#include "syntax/ast/statement.h"

namespace korvel {

namespace {

constexpr SpelledWord UPDATE_REFUSED_ALIASES[] = {KW_SET};
constexpr SpelledWord DELETE_REFUSED_ALIASES[] = {KW_USING, KW_WHERE, KW_RETURNING};

}  // namespace

// DEFAULT VALUES, VALUES rows (every row as wide as the first) or a query.
Result<InsertSource> parse_insert_source_sqlite(Parser& p) {
  InsertSource source = TRY(parse_insert_source_standard(p));
  const auto* values = std::get_if<InsertSource::Values>(&source.v);
  if (values == nullptr) return source;
  TRY_VOID(check_values_row_widths(values->values->rows, values->meta.span));
  return source;
}

// RETURNING item, ...: sqlite's select items (`*` takes no alias).
Result<OptBox<Returning>> parse_returning_sqlite(Parser& p) {
  Span start = TRY(p.current_span());
  if (!TRY(p.eat_keyword(KW_RETURNING))) return OptBox<Returning>();
  List<SelectItem> items = TRY(comma_list(p, [](Parser& q) { return q.g.query.select_item(q); }));
  return OptBox<Returning>(box<Returning>(p.arena(), Returning{items, p.finish_meta(start)}));
}

Result<OptBox<Upsert>> parse_upsert_sqlite(Parser& p) {
  return parse_upsert_on_conflict(p, parse_update_assignment_standard);
}

Result<Statement> parse_replace_sqlite(Parser& p, Span start) {
  return parse_replace_with_source(p, start, &parse_insert_source_sqlite);
}

Result<Statement> parse_update_sqlite(Parser& p, Span start, std::optional<With> with) {
  TRY_VOID(p.expect_contextual_keyword(KW_UPDATE));
  Update update{};
  update.with = std::move(with);
  update.or_action = TRY(parse_or_action(p));
  update.target = TRY(parse_dml_target_standard(p, std::span<const SpelledWord>(UPDATE_REFUSED_ALIASES)));
  TRY_VOID(p.expect_contextual_keyword(KW_SET));
  update.assignments = TRY(parse_update_assignments(p, parse_update_assignment_standard));
  if (TRY(p.eat_keyword(KW_FROM))) update.from = TRY(parse_dml_from_items(p));
  update.selection = TRY(parse_dml_selection_standard(p));
  update.returning = TRY(parse_returning_sqlite(p));
  return finish_update(p, start, std::move(update));
}

Result<Statement> parse_delete_sqlite(Parser& p, Span start, std::optional<With> with) {
  TRY_VOID(p.expect_contextual_keyword(KW_DELETE));
  TRY_VOID(p.expect_keyword(KW_FROM));
  Delete del{};
  del.with = std::move(with);
  del.target = TRY(parse_dml_target_standard(p, std::span<const SpelledWord>(DELETE_REFUSED_ALIASES)));
  del.selection = TRY(parse_dml_selection_standard(p));
  del.returning = TRY(parse_returning_sqlite(p));
  return finish_delete(p, start, std::move(del));
}

}  // namespace korvel
