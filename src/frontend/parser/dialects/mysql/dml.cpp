// mysql's INSERT, REPLACE, UPDATE and DELETE: no WITH before INSERT, INTO
// required after INSERT, ON DUPLICATE KEY UPDATE as the only upsert, single
// column SET assignments, and the WHERE / ORDER BY / LIMIT tail of UPDATE and
// DELETE, with DELETE ... USING refusing an alias on its target.
#include "frontend/parser/dialects/mysql/mysql.h"
#include "frontend/parser/dml/dml.h"
#include "frontend/parser/dml/dml_forms.h"
#include "frontend/parser/expected/dml.h"
#include "syntax/ast/statement.h"

namespace korvel {

namespace {

constexpr SpelledWord UPDATE_REFUSED_ALIASES[] = {KW_SET};
constexpr SpelledWord DELETE_REFUSED_ALIASES[] = {KW_USING, KW_WHERE, KW_RETURNING};

}  // namespace

// ON DUPLICATE KEY UPDATE assignments; none, nothing consumed, unless ON is
// followed by DUPLICATE (so ON CONFLICT is left unread).
Result<OptBox<Upsert>> parse_upsert_mysql(Parser& p) {
  if (!TRY(p.peek_is_keyword(KW_ON)) || !TRY(p.peek_nth_is_contextual_keyword(1, "duplicate"))) {
    return OptBox<Upsert>();
  }
  Upsert upsert = TRY(parse_on_duplicate_key_update(p, parse_update_assignment_standard));
  return OptBox<Upsert>(box<Upsert>(p.arena(), std::move(upsert)));
}

namespace {

// The WHERE clause, ORDER BY and LIMIT every mysql UPDATE and DELETE ends with.
template <class Payload>
Result<void> parse_selection_and_tail(Parser& p, Payload& payload) {
  payload.selection = TRY(parse_dml_selection_standard(p));
  DmlOrderLimit tail = TRY(parse_dml_order_and_limit(p));
  payload.order_by = tail.order_by;
  payload.limit = std::move(tail.limit);
  return {};
}

}  // namespace

// DEFAULT VALUES, VALUES rows (no trailing commas), SET assignments or a query.
Result<InsertSource> parse_insert_source_mysql(Parser& p) {
  Token t = TRY(p.peek());
  if (p.token_text_eq_ignore_case(t, KW_SET)) {
    Span start = TRY(p.bump_peeked());
    List<UpdateAssignment> assignments = TRY(parse_update_assignments(p, parse_update_assignment_standard));
    return InsertSource{InsertSource::Set{assignments, p.finish_meta(start)}};
  }
  if (p.token_text_eq_ignore_case(t, KW_DEFAULT) || t.is_keyword(KW_VALUES) ||
      t.is_punctuation(PunctuationKind::LParen) || TRY(p.peek_is_query_start())) {
    return parse_insert_source_standard(p);
  }
  return Fail(p.error_expected(expect::DEFAULT_VALUES_VALUES_SET_OR_QUERY));
}

Result<Statement> parse_replace_mysql(Parser& p, Span start) {
  return parse_replace_with_source(p, start, parse_insert_source_mysql);
}

Result<Statement> parse_update_mysql(Parser& p, Span start, std::optional<With> with) {
  TRY_VOID(p.expect_contextual_keyword(KW_UPDATE));
  Update update{};
  update.with = std::move(with);
  update.target = TRY(parse_dml_target_dialect_name(p, UPDATE_REFUSED_ALIASES));
  TRY_VOID(p.expect_contextual_keyword(KW_SET));
  update.assignments = TRY(parse_update_assignments(p, parse_update_assignment_standard));
  TRY_VOID(parse_selection_and_tail(p, update));
  return finish_update(p, start, std::move(update));
}

Result<Statement> parse_delete_mysql(Parser& p, Span start, std::optional<With> with) {
  TRY_VOID(p.expect_contextual_keyword(KW_DELETE));
  TRY_VOID(p.expect_keyword(KW_FROM));
  Delete del{};
  del.with = std::move(with);
  del.target = TRY(parse_dml_target_dialect_name(p, DELETE_REFUSED_ALIASES));
  if (TRY(p.eat_keyword(KW_USING))) del.using_ = TRY(parse_dml_from_items(p));
  if (!del.using_.empty() && del.target.alias) {
    Span span = join_spans(start, p.prev_span());
    return Fail(error_at_texts(span.start, span.end,
                               expect::NO_ALIAS_ON_DELETE_TARGET,
                               p.source_slice(span.start, span.end)));
  }
  TRY_VOID(parse_selection_and_tail(p, del));
  return finish_delete(p, start, std::move(del));
}

}  // namespace korvel
