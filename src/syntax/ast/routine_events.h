// Scheduled events and triggers: schedules, status, ordering, trigger events and the
// CREATE/ALTER EVENT and CREATE TRIGGER payloads.
#pragma once
#include <cstdint>
#include <optional>
#include <variant>

#include "syntax/ast/core.h"
#include "syntax/ast/expr.h"
#include "syntax/ast/routine.h"
#include "syntax/ast/statement_shared.h"

namespace korvel {

// Holds the parsed form of event and trigger statements as plain data, with no methods. Small
// variants and enums describe the schedule, status and trigger event, and the four statement
// records are assembled from them. Statement is only declared here because the records reach it
// through Box, OptBox or List, which hold a pointer, so its full definition is not needed. Each
// struct is paired with a reflection line naming its members; a member added to the struct alone
// stays invisible to the document's writer and reader, the walks and the tree comparison.
struct Statement;

struct EventSchedule {
  struct At { Box<Expr> at; Meta meta; };
  // `EVERY 2 HOUR` keeps the 2 in value and the hour in unit. The two bounds are independent:
  // either, both or neither may be present.
  struct Every { Box<Expr> value; DateTimeField unit; OptBox<Expr> starts; OptBox<Expr> ends; Meta meta; };
  std::variant<At, Every> v;
};
KORVEL_RECORD(EventSchedule::At, at, meta)
KORVEL_RECORD(EventSchedule::Every, value, unit, starts, ends, meta)
KORVEL_VARIANTS(EventSchedule, At, Every)

enum class ReplicaSpelling : uint8_t { Slave, Replica };
KORVEL_UNIT_ENUM(ReplicaSpelling, Slave, Replica)

// ENABLE / DISABLE are bare names; DISABLE ON {SLAVE | REPLICA} wraps its spelling.
struct EventStatus {
  struct Enable {};
  struct Disable {};
  // Keeps which word was written, since MySQL treats the two as synonyms and the meaning alone
  // could not restore it.
  struct DisableOnReplica { ReplicaSpelling spelling; };
  std::variant<Enable, Disable, DisableOnReplica> v;
};
KORVEL_UNIT(EventStatus::Enable)
KORVEL_UNIT(EventStatus::Disable)
KORVEL_NEWTYPE(EventStatus::DisableOnReplica, spelling)
KORVEL_SPELLING(EventStatus::DisableOnReplica, "spelling")
KORVEL_VARIANTS(EventStatus, Enable, Disable, DisableOnReplica)

enum class EventCompletion : uint8_t { Preserve, NotPreserve };
KORVEL_UNIT_ENUM(EventCompletion, Preserve, NotPreserve)

struct TriggerOrder {
  struct Follows { Ident anchor; Meta meta; };
  struct Precedes { Ident anchor; Meta meta; };
  std::variant<Follows, Precedes> v;
};
KORVEL_RECORD(TriggerOrder::Follows, anchor, meta)
KORVEL_RECORD(TriggerOrder::Precedes, anchor, meta)
KORVEL_VARIANTS(TriggerOrder, Follows, Precedes)

struct TriggerEvent {
  struct Delete { Meta meta; };
  struct Insert { Meta meta; };
  // A plain UPDATE shows as an empty list; `UPDATE OF a, b` gives two entries.
  struct Update { List<Ident> columns; Meta meta; };
  std::variant<Delete, Insert, Update> v;
};
KORVEL_RECORD(TriggerEvent::Delete, meta)
KORVEL_RECORD(TriggerEvent::Insert, meta)
KORVEL_RECORD(TriggerEvent::Update, columns, meta)
KORVEL_VARIANTS(TriggerEvent, Delete, Insert, Update)

enum class TriggerTiming : uint8_t { Before, After, InsteadOf };
KORVEL_UNIT_ENUM(TriggerTiming, Before, After, InsteadOf)

struct AlterEvent {
  OptBox<Definer> definer;
  ObjectName name;
  // From here to body each clause may be absent, since ALTER EVENT states only what changes.
  // CreateEvent, by contrast, cannot lack a schedule or a body.
  std::optional<EventSchedule> schedule;
  std::optional<EventCompletion> on_completion;
  std::optional<ObjectName> rename_to;
  std::optional<EventStatus> status;
  std::optional<Literal> comment;
  OptBox<Statement> body;
  Meta meta;
};
KORVEL_RECORD(AlterEvent, definer, name, schedule, on_completion, rename_to, status, comment, body, meta)

struct CreateEvent {
  OptBox<Definer> definer;
  bool if_not_exists;
  ObjectName name;
  EventSchedule schedule;
  std::optional<EventCompletion> on_completion;
  std::optional<EventStatus> status;
  std::optional<Literal> comment;
  Box<Statement> body;
  Meta meta;
};
KORVEL_RECORD(CreateEvent, definer, if_not_exists, name, schedule, on_completion, status, comment, body, meta)

// The trigger form with TEMP, FOR EACH ROW, WHEN and a statement-list body.
struct CreateTrigger {
  std::optional<TemporarySpelling> temporary;
  bool if_not_exists;
  ObjectName name;
  // Empty means that no timing word was written, which is not the same as Before. The stored form
  // below requires one.
  std::optional<TriggerTiming> timing;
  TriggerEvent event;
  ObjectName table;
  bool for_each_row;
  std::optional<Expr> when;
  List<Statement> body;
  Meta meta;
};
KORVEL_RECORD(CreateTrigger, temporary, if_not_exists, name, timing, event, table, for_each_row, when, body, meta)

// The trigger form with DEFINER, one body statement and FOLLOWS / PRECEDES.
struct CreateStoredTrigger {
  OptBox<Definer> definer;
  bool if_not_exists;
  ObjectName name;
  TriggerTiming timing;
  TriggerEvent event;
  ObjectName table;
  // Room for one clause at most: `FOLLOWS t1` is a Follows whose anchor is t1.
  std::optional<TriggerOrder> ordering;
  Box<Statement> body;
  Meta meta;
};
KORVEL_RECORD(CreateStoredTrigger, definer, if_not_exists, name, timing, event, table, ordering, body, meta)

}  // namespace korvel
