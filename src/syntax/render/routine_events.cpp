// Triggers and scheduled events: CREATE TRIGGER with its BEGIN ... END list
// of statements, the stored-program CREATE TRIGGER, CREATE and ALTER EVENT.
#include "syntax/ast/routine_events.h"
#include "syntax/render/literal.h"
#include "syntax/render/statement_nodes.h"
#include "syntax/render/routine_nodes.h"

namespace korvel {

namespace {

// Writes triggers and scheduled events as SQL text. The two trigger forms share the timing, event
// and table pieces: one holds a list of statements between BEGIN and END, the other a definer and
// a single body statement. CREATE and ALTER EVENT share the schedule, completion, status and
// comment pieces, and the callers fix their order. The completion, status and comment pieces write
// nothing and return true when their part is absent, and bring a leading space when it is present,
// so callers need no test around them.
std::string_view timing_text(TriggerTiming timing) {
  switch (timing) {
    case TriggerTiming::Before: return "BEFORE";
    case TriggerTiming::After: return "AFTER";
    case TriggerTiming::InsteadOf: return "INSTEAD OF";
  }
  return "";
}

bool render_trigger_event(const TriggerEvent& event, const RenderContext& ctx, RenderOut& out) {
  return match(
      event.v, [&](const TriggerEvent::Delete&) { return out.put("DELETE"); },
      [&](const TriggerEvent::Insert&) { return out.put("INSERT"); },
      [&](const TriggerEvent::Update& update) {
        out.put("UPDATE");
        // An empty column list means a plain UPDATE; OF must not be written without a column after
        // it.
        if (update.columns.size() == 0) return true;
        out.put(" OF ");
        return render_ident_list(update.columns, ctx, out);
      });
}

// " ON table"
bool render_trigger_table(const ObjectName& table, const RenderContext& ctx, RenderOut& out) {
  // The leading space is part of this piece, so both trigger printers call it straight after the
  // event.
  out.put(" ON ");
  return render_qualified_name(table, ctx, out);
}

// Has no leading space of its own; the caller puts one when an order is present.
bool render_trigger_order(const TriggerOrder& order, const RenderContext& ctx, RenderOut& out) {
  return match(
      order.v,
      [&](const TriggerOrder::Follows& f) {
        out.put("FOLLOWS ");
        return render_ident(f.anchor, ctx, out);
      },
      [&](const TriggerOrder::Precedes& p) {
        out.put("PRECEDES ");
        return render_ident(p.anchor, ctx, out);
      });
}

// Writes what follows ON SCHEDULE: a single time after AT, or an interval after EVERY with
// optional bounds.
bool render_event_schedule(const EventSchedule& schedule, const RenderContext& ctx, RenderOut& out) {
  return match(
      schedule.v,
      [&](const EventSchedule::At& at) {
        out.put("AT ");
        return render_expr(*at.at, ctx, out);
      },
      [&](const EventSchedule::Every& every) {
        out.put("EVERY ");
        KORVEL_RENDER_TRY(render_expr(*every.value, ctx, out));
        out.put_words(interval_unit_keyword_mysql(every.unit));
        // STARTS and ENDS are independent, so either may stand alone; when both are set, STARTS
        // comes first.
        if (every.starts) {
          out.put(" STARTS ");
          KORVEL_RENDER_TRY(render_expr(*every.starts, ctx, out));
        }
        if (every.ends) {
          out.put(" ENDS ");
          KORVEL_RENDER_TRY(render_expr(*every.ends, ctx, out));
        }
        return true;
      });
}

bool render_event_completion(const std::optional<EventCompletion>& completion, RenderOut& out) {
  // An absent choice stays unwritten, whereas NOT PRESERVE held by the tree is spelled out, so the
  // two remain distinct.
  if (!completion) return true;
  return out.put(*completion == EventCompletion::Preserve ? " ON COMPLETION PRESERVE" : " ON COMPLETION NOT PRESERVE");
}

bool render_event_status(const std::optional<EventStatus>& status, RenderOut& out) {
  if (!status) return true;
  return match(
      status->v, [&](const EventStatus::Enable&) { return out.put(" ENABLE"); },
      [&](const EventStatus::Disable&) { return out.put(" DISABLE"); },
      [&](const EventStatus::DisableOnReplica& replica) {
        // SLAVE or REPLICA is written as the tree recorded it, whatever the target.
        return out.put(replica.spelling == ReplicaSpelling::Slave ? " DISABLE ON SLAVE" : " DISABLE ON REPLICA");
      });
}

bool render_event_comment(const std::optional<Literal>& comment, const RenderContext& ctx, RenderOut& out) {
  if (!comment) return true;
  out.put(" COMMENT ");
  return render_literal(*comment, ctx, out);
}

}  // namespace

// Timing, FOR EACH ROW and WHEN are all optional in this form. A Temp trigger t with only a timing
// begins `CREATE TEMP TRIGGER t BEFORE INSERT ON`.
bool render_create_trigger(const CreateTrigger& t, const RenderContext& ctx, RenderOut& out) {
  out.put("CREATE");
  if (t.temporary) out.put(*t.temporary == TemporarySpelling::Temp ? " TEMP" : " TEMPORARY");
  out.put(" TRIGGER");
  if (t.if_not_exists) out.put(" IF NOT EXISTS");
  out.put(' ');
  KORVEL_RENDER_TRY(render_qualified_name(t.name, ctx, out));
  if (t.timing) {
    out.put(' ');
    out.put_words(timing_text(*t.timing));
  }
  out.put(' ');
  KORVEL_RENDER_TRY(render_trigger_event(t.event, ctx, out));
  KORVEL_RENDER_TRY(render_trigger_table(t.table, ctx, out));
  if (t.for_each_row) out.put(" FOR EACH ROW");
  if (t.when) {
    out.put(" WHEN ");
    KORVEL_RENDER_TRY(render_expr(*t.when, ctx, out));
  }
  out.put(" BEGIN ");
  // END is put without a leading space, so the gap before it rests on the "; " passed here.
  KORVEL_RENDER_TRY(render_statements(t.body, "", "; ", ctx, out));
  return out.put("END");
}

// Here the timing is required and the body is one statement, dereferenced without a test, so it
// has to be set.
bool render_create_stored_trigger(const CreateStoredTrigger& t, const RenderContext& ctx, RenderOut& out) {
  KORVEL_RENDER_TRY(render_definer_head("CREATE ", t.definer, "TRIGGER ", t.if_not_exists, t.name, ctx, out));
  out.put(' ');
  out.put_words(timing_text(t.timing));
  out.put(' ');
  KORVEL_RENDER_TRY(render_trigger_event(t.event, ctx, out));
  KORVEL_RENDER_TRY(render_trigger_table(t.table, ctx, out));
  // Written in every case: this form has no flag for it, unlike render_create_trigger.
  out.put(" FOR EACH ROW");
  // The order clause belongs between FOR EACH ROW and the body.
  if (t.ordering) {
    out.put(' ');
    KORVEL_RENDER_TRY(render_trigger_order(*t.ordering, ctx, out));
  }
  out.put(' ');
  return render_statement(*t.body, ctx, out);
}

// Schedule and body are required; the clauses between them are optional but keep this order, with
// DO last because the body runs to the end of the statement.
bool render_create_event(const CreateEvent& e, const RenderContext& ctx, RenderOut& out) {
  KORVEL_RENDER_TRY(render_definer_head("CREATE ", e.definer, "EVENT ", e.if_not_exists, e.name, ctx, out));
  out.put(" ON SCHEDULE ");
  KORVEL_RENDER_TRY(render_event_schedule(e.schedule, ctx, out));
  render_event_completion(e.on_completion, out);
  render_event_status(e.status, out);
  KORVEL_RENDER_TRY(render_event_comment(e.comment, ctx, out));
  out.put(" DO ");
  return render_statement(*e.body, ctx, out);
}

// Every change is optional. With only rename_to and an Enable status, event e renamed to f reads
// `ALTER EVENT e RENAME TO f ENABLE`.
bool render_alter_event(const AlterEvent& e, const RenderContext& ctx, RenderOut& out) {
  // The false keeps IF NOT EXISTS out, which has no place when altering.
  KORVEL_RENDER_TRY(render_definer_head("ALTER ", e.definer, "EVENT ", false, e.name, ctx, out));
  if (e.schedule) {
    out.put(" ON SCHEDULE ");
    KORVEL_RENDER_TRY(render_event_schedule(*e.schedule, ctx, out));
  }
  render_event_completion(e.on_completion, out);
  // RENAME TO stands between completion and status, which is why those two are separate calls.
  if (e.rename_to) {
    out.put(" RENAME TO ");
    KORVEL_RENDER_TRY(render_qualified_name(*e.rename_to, ctx, out));
  }
  render_event_status(e.status, out);
  KORVEL_RENDER_TRY(render_event_comment(e.comment, ctx, out));
  // Without a new body the statement ends here and DO is left out too.
  if (!e.body) return true;
  out.put(" DO ");
  return render_statement(*e.body, ctx, out);
}

}  // namespace korvel
