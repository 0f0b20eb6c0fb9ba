// CREATE EVENT and ALTER EVENT: the schedule (AT time, or EVERY n unit with
// STARTS and ENDS), ON COMPLETION [NOT] PRESERVE, ENABLE / DISABLE [ON
// SLAVE | ON REPLICA], COMMENT and the DO body, in that order.
#include "frontend/parser/engine/ident.h"
#include "frontend/parser/engine/list.h"
#include "frontend/parser/expected/routine.h"
#include "frontend/parser/routine/routine.h"
#include "frontend/parser/statement/dispatch.h"
#include "frontend/parser/types/types.h"
#include "syntax/ast/statement.h"

namespace korvel {

namespace {

// Parses CREATE EVENT and ALTER EVENT from the point after the lead words and the definer, which
// the caller passes in. Both entry points fill a record by calling the same clause helpers in a
// fixed order, so a clause written out of order is not picked up by its helper. Helpers for
// optional clauses return empty without consuming anything when their first word is absent. CREATE
// requires the schedule and the body, while ALTER takes every clause as optional but insists on at
// least one.
Result<Box<Expr>> boxed_expr(Parser& p) { return box<Expr>(p.arena(), TRY(parse_unrestricted_expr(p))); }

Result<EventSchedule> parse_event_schedule(Parser& p) {
  Span start = TRY(p.current_span());
  if (TRY(p.eat_contextual_keyword(KW_AT))) {
    Box<Expr> at = TRY(boxed_expr(p));
    return EventSchedule{EventSchedule::At{at, p.finish_meta(start)}};
  }
  // Without AT the schedule has to be a repeating one, so any other word is reported as a missing
  // EVERY.
  TRY_VOID(p.expect_contextual_keyword(KW_EVERY));
  Box<Expr> value = TRY(boxed_expr(p));
  std::optional<DateTimeField> unit = TRY(parse_mysql_interval_unit(p));
  // The unit parser reports an unknown unit as an empty result, which becomes an error here
  // because EVERY 1 means nothing without a unit.
  if (!unit) return Fail(p.error_expected(expect::MYSQL_INTERVAL_UNIT_DAY_HOUR_MINUTE_SECOND));
  OptBox<Expr> starts;
  OptBox<Expr> ends;
  // Both limits are optional and independent, but STARTS is looked for only before ENDS.
  if (TRY(p.eat_contextual_keyword("starts"))) starts = TRY(boxed_expr(p));
  if (TRY(p.eat_contextual_keyword("ends"))) ends = TRY(boxed_expr(p));
  return EventSchedule{EventSchedule::Every{value, *unit, starts, ends, p.finish_meta(start)}};
}

// [NOT] PRESERVE
Result<EventCompletion> parse_event_preserve(Parser& p) {
  // Expects ON COMPLETION to be consumed already, which lets ALTER EVENT call this directly after
  // reading those words itself.
  bool negated = TRY(p.eat_contextual_keyword(KW_NOT));
  TRY_VOID(p.expect_contextual_keyword(KW_PRESERVE));
  return negated ? EventCompletion::NotPreserve : EventCompletion::Preserve;
}

// ON COMPLETION [NOT] PRESERVE; none, nothing consumed, otherwise.
Result<std::optional<EventCompletion>> parse_event_completion(Parser& p) {
  // Both words are checked before either is consumed, so an ON that begins something else stays in
  // place for the caller.
  if (!TRY(p.peek_is_contextual_keyword(KW_ON)) || !TRY(p.peek_nth_is_contextual_keyword(1, "completion"))) {
    return std::optional<EventCompletion>();
  }
  TRY(p.bump_peeked());
  TRY(p.bump_peeked());
  return std::optional(TRY(parse_event_preserve(p)));
}

Result<std::optional<EventStatus>> parse_event_status(Parser& p) {
  if (TRY(p.eat_contextual_keyword(KW_ENABLE))) return std::optional(EventStatus{EventStatus::Enable{}});
  if (!TRY(p.eat_contextual_keyword(KW_DISABLE))) return std::optional<EventStatus>();
  // DISABLE by itself is a complete status; only a following ON leads to the replica form.
  if (!TRY(p.eat_contextual_keyword(KW_ON))) return std::optional(EventStatus{EventStatus::Disable{}});
  // SLAVE and REPLICA give the same status, but the word used is kept in the node. REPLICA is the
  // required alternative, so an error names it.
  ReplicaSpelling spelling = ReplicaSpelling::Slave;
  if (!TRY(p.eat_contextual_keyword("slave"))) {
    TRY_VOID(p.expect_contextual_keyword(KW_REPLICA));
    spelling = ReplicaSpelling::Replica;
  }
  return std::optional(EventStatus{EventStatus::DisableOnReplica{spelling}});
}

Result<std::optional<Literal>> parse_event_comment(Parser& p) {
  if (!TRY(p.eat_contextual_keyword(KW_COMMENT))) return std::optional<Literal>();
  std::optional<Literal> comment = TRY(p.eat_string_literal());
  // Once COMMENT has been consumed, a string literal must follow.
  if (!comment) return Fail(p.error_expected(expect::EVENT_COMMENT_STRING_LITERAL));
  return comment;
}

// The DO body: one statement that cannot RETURN.
Result<Box<Statement>> parse_event_body(Parser& p) {
  return box<Statement>(p.arena(), TRY(parse_stored_function_body(p, false)));
}

}  // namespace

Result<Statement> parse_create_event(Parser& p, Span lead, OptBox<Definer> definer) {
  CreateEvent e{};
  e.definer = definer;
  e.if_not_exists = TRY(parse_if_not_exists(p));
  e.name = TRY(parse_object_name(p));
  TRY_VOID(p.expect_contextual_keyword(KW_ON));
  TRY_VOID(p.expect_contextual_keyword("schedule"));
  e.schedule = TRY(parse_event_schedule(p));
  e.on_completion = TRY(parse_event_completion(p));
  e.status = TRY(parse_event_status(p));
  e.comment = TRY(parse_event_comment(p));
  // DO and a body are mandatory here, unlike in ALTER EVENT.
  TRY_VOID(p.expect_contextual_keyword(KW_DO));
  e.body = TRY(parse_event_body(p));
  e.meta = p.finish_meta(lead);
  // The record is copied into the arena, not moved, so e.meta is still valid on the next line. The
  // statement node reuses that span with a separate id.
  Box<CreateEvent> record = box<CreateEvent>(p.arena(), e);
  return Statement{Statement::CreateEvent{record, Meta{e.meta.span, p.next_node_id()}}};
}

Result<Statement> parse_alter_event(Parser& p, Span lead, OptBox<Definer> definer) {
  AlterEvent e{};
  e.definer = definer;
  e.name = TRY(parse_object_name(p));
  // ON can open either the schedule or the completion clause, so it is consumed first and the next
  // word decides. After a schedule, a full ON COMPLETION clause may still follow.
  if (TRY(p.eat_contextual_keyword(KW_ON))) {
    if (TRY(p.eat_contextual_keyword("schedule"))) {
      e.schedule = TRY(parse_event_schedule(p));
      e.on_completion = TRY(parse_event_completion(p));
    } else {
      TRY_VOID(p.expect_contextual_keyword("completion"));
      // ON COMPLETION is already consumed on this path, so only the [NOT] PRESERVE part is left to
      // read.
      e.on_completion = TRY(parse_event_preserve(p));
    }
  } else {
    e.on_completion = TRY(parse_event_completion(p));
  }
  if (TRY(p.eat_contextual_keyword(KW_RENAME))) {
    TRY_VOID(p.expect_contextual_keyword(KW_TO));
    e.rename_to = TRY(parse_object_name(p));
  }
  e.status = TRY(parse_event_status(p));
  e.comment = TRY(parse_event_comment(p));
  if (TRY(p.eat_contextual_keyword(KW_DO))) e.body = TRY(parse_event_body(p));
  // Each clause above is optional, so a bare ALTER EVENT e gets this far without an error and is
  // rejected here. A single clause, such as ENABLE, is enough to pass.
  if (!e.schedule && !e.on_completion && !e.rename_to && !e.status && !e.comment && !e.body) {
    return Fail(p.error_expected(
        expect::AT_LEAST_ONE_ALTER_EVENT_CLAUSE));
  }
  e.meta = p.finish_meta(lead);
  Box<AlterEvent> record = box<AlterEvent>(p.arena(), e);
  return Statement{Statement::AlterEvent{record, Meta{e.meta.span, p.next_node_id()}}};
}

}  // namespace korvel
