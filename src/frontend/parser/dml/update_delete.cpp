// UPDATE and DELETE in their three grammars: lenient (every clause), short
// (duckdb, sqlite, postgres: no ORDER BY or LIMIT) and standard (no OR
// action, ORDER BY, LIMIT or RETURNING).
#include "frontend/parser/dml/dml.h"
#include "frontend/parser/dml/dml_forms.h"
#include "syntax/ast/statement.h"

namespace korvel {
namespace {

// Builds UPDATE and DELETE statements in three steps: a shared head, a tail that depends on the
// grammar, and a shared finish. The heads read from the verb through the FROM or USING items,
// using the target and assignment readers they are passed. The tail then adds WHERE and whatever
// else the grammar has, strictly in source order, since nothing is reread. A clause that a grammar
// lacks is simply not looked for, so its tokens stay unread for the caller. The finish functions
// set the metadata and move the node into the arena.
constexpr SpelledWord UPDATE_REFUSED_ALIASES[] = {KW_SET};
// Words that may directly follow a DELETE target and so must not become its bare alias. In `DELETE
// FROM t WHERE a = 1`, taking WHERE as the alias would lose the condition. An alias given with AS
// is not tested against this list.
constexpr SpelledWord DELETE_REFUSED_ALIASES[] = {KW_USING, KW_WHERE, KW_RETURNING};

}  // namespace

// FROM is read after the assignments, as in `UPDATE t SET a = u.a FROM u`. With or_action false,
// OR is not looked for, so `UPDATE OR IGNORE t` goes on to the target reader with OR as the next
// token.
Result<Update> parse_update_head(Parser& p, std::optional<With> with, bool or_action, DmlTargetFn target,
                                 AssignmentFn assignment) {
  TRY_VOID(p.expect_contextual_keyword(KW_UPDATE));
  Update update{};
  update.with = std::move(with);
  if (or_action) update.or_action = TRY(parse_or_action(p));
  update.target = TRY(target(p, std::span<const SpelledWord>(UPDATE_REFUSED_ALIASES)));
  TRY_VOID(p.expect_contextual_keyword(KW_SET));
  update.assignments = TRY(parse_update_assignments(p, assignment));
  if (TRY(p.eat_keyword(KW_FROM))) update.from = TRY(parse_dml_from_items(p));
  return update;
}

// FROM is required after DELETE, so `DELETE t` fails here whichever target reader is passed.
Result<Delete> parse_delete_head(Parser& p, std::optional<With> with, DmlTargetFn target) {
  TRY_VOID(p.expect_contextual_keyword(KW_DELETE));
  TRY_VOID(p.expect_keyword(KW_FROM));
  Delete del{};
  del.with = std::move(with);
  del.target = TRY(target(p, std::span<const SpelledWord>(DELETE_REFUSED_ALIASES)));
  if (TRY(p.eat_keyword(KW_USING))) del.using_ = TRY(parse_dml_from_items(p));
  return del;
}

Result<Statement> finish_update(Parser& p, Span start, Update update) {
  update.meta = p.finish_meta(start);
  // The span must be copied before update is moved on the next line; finish_delete keeps the same
  // order.
  Meta meta{update.meta.span, p.next_node_id()};
  return Statement{Statement::Update{box<Update>(p.arena(), std::move(update)), meta}};
}

Result<Statement> finish_delete(Parser& p, Span start, Delete del) {
  del.meta = p.finish_meta(start);
  Meta meta{del.meta.span, p.next_node_id()};
  return Statement{Statement::Delete{box<Delete>(p.arena(), std::move(del)), meta}};
}

Result<Statement> parse_update_lenient(Parser& p, Span start, std::optional<With> with) {
  Update update =
      TRY(parse_update_head(p, std::move(with), true, parse_dml_target_lenient, parse_update_assignment_lenient));
  update.selection = TRY(parse_dml_selection_lenient(p));
  // ORDER BY and LIMIT sit between WHERE and RETURNING, so this call cannot trade places with the
  // ones around it.
  DmlOrderLimit tail = TRY(parse_dml_order_and_limit(p));
  update.order_by = tail.order_by;
  update.limit = std::move(tail.limit);
  update.returning = TRY(parse_returning(p));
  return finish_update(p, start, std::move(update));
}

// The OR action is always allowed here; target, assignments and WHERE vary through forms, and
// RETURNING through its own function.
Result<Statement> parse_update_short_with(Parser& p, Span start, std::optional<With> with,
                                          const ShortUpdateForms& forms, ReturningFn returning) {
  Update update = TRY(parse_update_head(p, std::move(with), true, forms.target, forms.assignment));
  update.selection = TRY(forms.selection(p));
  update.returning = TRY(returning(p));
  return finish_update(p, start, std::move(update));
}

Result<Statement> parse_update_standard(Parser& p, Span start, std::optional<With> with) {
  Update update =
      TRY(parse_update_head(p, std::move(with), false, parse_dml_target_standard, parse_update_assignment_standard));
  update.selection = TRY(parse_dml_selection_standard(p));
  return finish_update(p, start, std::move(update));
}

Result<Statement> parse_delete_lenient(Parser& p, Span start, std::optional<With> with) {
  Delete del = TRY(parse_delete_head(p, std::move(with), parse_dml_target_lenient));
  del.selection = TRY(parse_dml_selection_lenient(p));
  DmlOrderLimit tail = TRY(parse_dml_order_and_limit(p));
  del.order_by = tail.order_by;
  del.limit = std::move(tail.limit);
  del.returning = TRY(parse_returning(p));
  return finish_delete(p, start, std::move(del));
}

// Only the RETURNING reader varies here: target and WHERE use the lenient readers, so ONLY, `*`
// and WHERE CURRENT OF are accepted.
Result<Statement> parse_delete_short_with(Parser& p, Span start, std::optional<With> with, ReturningFn returning) {
  Delete del = TRY(parse_delete_head(p, std::move(with), parse_dml_target_lenient));
  del.selection = TRY(parse_dml_selection_lenient(p));
  del.returning = TRY(returning(p));
  return finish_delete(p, start, std::move(del));
}

// Stops after WHERE, and the standard readers refuse ONLY and `*` on the target and do not treat
// CURRENT OF specially.
Result<Statement> parse_delete_standard(Parser& p, Span start, std::optional<With> with) {
  Delete del = TRY(parse_delete_head(p, std::move(with), parse_dml_target_standard));
  del.selection = TRY(parse_dml_selection_standard(p));
  return finish_delete(p, start, std::move(del));
}

}  // namespace korvel
