// CREATE TRIGGER in its two forms: the one whose body is a BEGIN ... END list
// of data statements, and the stored-program one with a DEFINER, FOLLOWS /
// PRECEDES and one body statement.
#include "frontend/parser/engine/ident.h"
#include "frontend/parser/engine/list.h"
#include "frontend/parser/expected/routine.h"
#include "frontend/parser/procedural/procedural.h"
#include "frontend/parser/routine/routine.h"
#include "frontend/parser/statement/dispatch.h"
#include "frontend/parser/statement/driver.h"
#include "syntax/ast/statement.h"

namespace korvel {

namespace {

using E = TriggerEvent;

// BEFORE | AFTER | INSTEAD OF; none, nothing consumed, otherwise.
Result<std::optional<TriggerTiming>> parse_trigger_timing(Parser& p) {
  if (TRY(p.eat_contextual_keyword(KW_BEFORE))) return std::optional(TriggerTiming::Before);
  if (TRY(p.eat_contextual_keyword(KW_AFTER))) return std::optional(TriggerTiming::After);
  // INSTEAD commits to this timing, so a missing OF is an error and not an empty result.
  if (TRY(p.eat_contextual_keyword(KW_INSTEAD))) {
    TRY_VOID(p.expect_contextual_keyword(KW_OF));
    return std::optional(TriggerTiming::InsteadOf);
  }
  return std::optional<TriggerTiming>();
}

// DELETE | INSERT | UPDATE [OF column, ...]
Result<TriggerEvent> parse_trigger_event(Parser& p) {
  // Taken before the event word is eaten, so the span runs from that word to the last column, if
  // there are columns.
  Span start = TRY(p.current_span());
  if (TRY(p.eat_contextual_keyword(KW_DELETE))) return E{E::Delete{p.finish_meta(start)}};
  if (TRY(p.eat_contextual_keyword(KW_INSERT))) return E{E::Insert{p.finish_meta(start)}};
  if (TRY(p.eat_contextual_keyword(KW_UPDATE))) {
    // Stays empty for a plain UPDATE. After OF, `UPDATE OF a, b` gives a list of two.
    List<Ident> columns;
    if (TRY(p.eat_contextual_keyword(KW_OF))) columns = TRY(comma_list(p, &parse_identifier_item));
    return E{E::Update{columns, p.finish_meta(start)}};
  }
  return Fail(p.error_expected(expect::TRIGGER_EVENT_DELETE_INSERT_OR_UPDATE));
}

// Tests the kind of the finished node, not its first keyword, so the general statement parser can
// be used for the body without a grammar of its own.
bool is_trigger_body_statement(const Statement& s) {
  return std::holds_alternative<Statement::Query>(s.v) || std::holds_alternative<Statement::Insert>(s.v) ||
         std::holds_alternative<Statement::Update>(s.v) || std::holds_alternative<Statement::Delete>(s.v);
}

// BEGIN statement; ... END, each statement a query or a data change.
Result<List<Statement>> parse_trigger_body(Parser& p) {
  TRY_VOID(p.expect_contextual_keyword(KW_BEGIN));
  ListBuilder<Statement, 4> body(p.arena());
  // END is checked before each statement, so it can only close the body between statements. The
  // semicolon is required after the last statement too: `BEGIN DELETE FROM t; END` is accepted,
  // and without the semicolon it fails.
  while (!TRY(p.peek_is_contextual_keyword(KW_END))) {
    Statement s = TRY(parse_statement(p));
    // The statement has been read in full by now, so the cursor stands after it when this error is
    // raised.
    if (!is_trigger_body_statement(s)) {
      return Fail(p.error_expected(expect::INSERT_UPDATE_DELETE_OR_SELECT_STATEMENT));
    }
    TRY_VOID(p.expect_punct(PunctuationKind::Semicolon, expect::SEMICOLON_AFTER_TRIGGER_BODY_STATEMENT));
    body.push(s);
  }
  // `BEGIN END` leaves the loop at once and is refused here, while END is still unread.
  if (body.empty()) return Fail(p.error_expected(expect::AT_LEAST_ONE_STATEMENT_IN_TRIGGER));
  // Consumes the END that the loop condition saw. The body is complete only after this, and the
  // caller's span then includes END.
  TRY(p.bump_peeked());
  return body.finish();
}

// FOLLOWS | PRECEDES other; none, nothing consumed, otherwise.
Result<std::optional<TriggerOrder>> parse_trigger_order(Parser& p) {
  // The clause is optional, and this span is used only when one of the two words follows. Each of
  // them then needs the name of another trigger.
  Span start = TRY(p.current_span());
  if (TRY(p.eat_contextual_keyword("follows"))) {
    Ident anchor = TRY(parse_identifier_item(p));
    return std::optional(TriggerOrder{TriggerOrder::Follows{anchor, p.finish_meta(start)}});
  }
  if (TRY(p.eat_contextual_keyword(KW_PRECEDES))) {
    Ident anchor = TRY(parse_identifier_item(p));
    return std::optional(TriggerOrder{TriggerOrder::Precedes{anchor, p.finish_meta(start)}});
  }
  return std::optional<TriggerOrder>();
}

// INSERT | UPDATE | DELETE, the word alone.
Result<TriggerEvent> parse_stored_trigger_event(Parser& p) {
  // This form has no column list: in `UPDATE OF a` the word OF stays unread, and the caller then
  // fails because it expects ON. The event still carries an empty list, so both forms share one
  // node type.
  Span start = TRY(p.current_span());
  if (TRY(p.eat_contextual_keyword(KW_INSERT))) return E{E::Insert{p.finish_meta(start)}};
  if (TRY(p.eat_contextual_keyword(KW_UPDATE))) return E{E::Update{List<Ident>{}, p.finish_meta(start)}};
  if (TRY(p.eat_contextual_keyword(KW_DELETE))) return E{E::Delete{p.finish_meta(start)}};
  return Fail(p.error_expected(expect::TRIGGER_EVENT_INSERT_UPDATE_OR_DELETE));
}

}  // namespace

// Fills the record clause by clause in source order. Timing, FOR EACH ROW and WHEN may be left
// out; the event, ON with its table, and the body may not.
Result<Statement> parse_create_trigger(Parser& p, Span lead, std::optional<TemporarySpelling> temporary) {
  TRY_VOID(p.expect_contextual_keyword(KW_TRIGGER));
  CreateTrigger t{};
  t.temporary = temporary;
  t.if_not_exists = TRY(parse_if_not_exists(p));
  t.name = TRY(parse_object_name(p));
  t.timing = TRY(parse_trigger_timing(p));
  t.event = TRY(parse_trigger_event(p));
  TRY_VOID(p.expect_keyword(KW_ON));
  t.table = TRY(parse_object_name(p));
  // FOR commits to all three words. Without it the flag keeps its initial false, so the tree shows
  // whether the clause was written.
  if (TRY(p.eat_contextual_keyword(KW_FOR))) {
    TRY_VOID(p.expect_contextual_keyword(KW_EACH));
    TRY_VOID(p.expect_contextual_keyword(KW_ROW));
    t.for_each_row = true;
  }
  if (TRY(p.eat_contextual_keyword(KW_WHEN))) t.when = TRY(parse_unrestricted_expr(p));
  t.body = TRY(parse_trigger_body(p));
  // Done after the body, so that the span reaches from CREATE to END. The record takes its id
  // before the statement that wraps it, and the meta must be in place before the record is boxed.
  t.meta = p.finish_meta(lead);
  Box<CreateTrigger> record = box<CreateTrigger>(p.arena(), t);
  return Statement{Statement::CreateTrigger{record, Meta{t.meta.span, p.next_node_id()}}};
}

// Stricter than the other form on two points: a timing must be given, and FOR EACH ROW is
// required.
Result<Statement> parse_create_stored_trigger(Parser& p, Span lead, OptBox<Definer> definer) {
  TRY_VOID(p.expect_contextual_keyword(KW_TRIGGER));
  CreateStoredTrigger t{};
  t.definer = definer;
  t.if_not_exists = TRY(parse_if_not_exists(p));
  t.name = TRY(parse_object_name(p));
  if (TRY(p.eat_contextual_keyword(KW_BEFORE))) {
    t.timing = TriggerTiming::Before;
  } else if (TRY(p.eat_contextual_keyword(KW_AFTER))) {
    t.timing = TriggerTiming::After;
  } else {
    // INSTEAD OF ends up here as well, since this form has just the two timings.
    return Fail(p.error_expected(expect::BEFORE_OR_AFTER));
  }
  t.event = TRY(parse_stored_trigger_event(p));
  TRY_VOID(p.expect_keyword(KW_ON));
  t.table = TRY(parse_object_name(p));
  // The three words are checked but not recorded, as they cannot be left out.
  TRY_VOID(p.expect_contextual_keyword(KW_FOR));
  TRY_VOID(p.expect_contextual_keyword(KW_EACH));
  TRY_VOID(p.expect_contextual_keyword(KW_ROW));
  // Read between FOR EACH ROW and the body, the one place where this form accepts it.
  t.ordering = TRY(parse_trigger_order(p));
  // Passing false turns RETURN off inside the trigger body, as for a procedure.
  t.body = box<Statement>(p.arena(), TRY(parse_stored_function_body(p, false)));
  t.meta = p.finish_meta(lead);
  Box<CreateStoredTrigger> record = box<CreateStoredTrigger>(p.arena(), t);
  return Statement{Statement::CreateStoredTrigger{record, Meta{t.meta.span, p.next_node_id()}}};
}

}  // namespace korvel
