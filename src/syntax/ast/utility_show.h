// SHOW statements that list or inspect server objects and state (SHOW of a
// single setting is a session statement).
#pragma once

#include <cstdint>
#include <optional>
#include <variant>

#include "syntax/arena.h"
#include "syntax/reflect.h"
#include "syntax/ast/core.h"
#include "syntax/ast/fwd.h"
#include "syntax/ast/small_types.h"
#include "syntax/ast/expr.h"
#include "syntax/ast/statement_shared.h"

namespace korvel {

// Holds a parsed SHOW statement as a tree of plain values: ShowStatement wraps a ShowTarget, whose
// variant picks the form, and that form carries its clauses as flags, optionals and small records.
// Forms that take the same clauses share one alternative, and an inner variant such as ShowListing
// or ShowBare tells them apart. Where two keywords mean the same, the tree keeps the one written.
// The macros after each type repeat its fields or alternatives in declaration order, so a changed
// type needs its macro line changed with it.
enum class FromKeyword : uint8_t { From, In };
KORVEL_UNIT_ENUM(FromKeyword, From, In)

enum class ColumnsKeyword : uint8_t { Columns, Fields };
KORVEL_UNIT_ENUM(ColumnsKeyword, Columns, Fields)

enum class ShowIndexKeyword : uint8_t { Index, Indexes, Keys };
KORVEL_UNIT_ENUM(ShowIndexKeyword, Index, Indexes, Keys)

enum class ShowRoutineKind : uint8_t { Function, Procedure };
KORVEL_UNIT_ENUM(ShowRoutineKind, Function, Procedure)

enum class ShowObjectScope : uint8_t { User, System, All };
KORVEL_UNIT_ENUM(ShowObjectScope, User, System, All)

enum class EngineShowKind : uint8_t { Status, Mutex, Logs };
KORVEL_UNIT_ENUM(EngineShowKind, Status, Mutex, Logs)

enum class ProfileType : uint8_t { All, BlockIo, ContextSwitches, Cpu, Ipc, Memory, PageFaults, Source, Swaps };
KORVEL_UNIT_ENUM(ProfileType, All, BlockIo, ContextSwitches, Cpu, Ipc, Memory, PageFaults, Source, Swaps)

enum class DiagnosticsKind : uint8_t { Warnings, Errors };
KORVEL_UNIT_ENUM(DiagnosticsKind, Warnings, Errors)

enum class ShowScope : uint8_t { Global, Session, Local };
KORVEL_UNIT_ENUM(ShowScope, Global, Session, Local)

// No meta anywhere: Database carries only whether SCHEMA was written.
struct ShowCreateKind {
  struct Table {};
  struct View {};
  struct Database {
    // SHOW CREATE SCHEMA shop and SHOW CREATE DATABASE shop both select Database and differ in
    // this flag alone.
    bool schema;
  };
  struct Event {};
  struct Procedure {};
  struct Function {};
  struct Trigger {};
  // A default-constructed kind holds Table, the first alternative, so a kind left unset looks just
  // like SHOW CREATE TABLE.
  std::variant<Table, View, Database, Event, Procedure, Function, Trigger> v;
};
KORVEL_UNIT(ShowCreateKind::Table)
KORVEL_UNIT(ShowCreateKind::View)
KORVEL_RECORD(ShowCreateKind::Database, schema)
KORVEL_UNIT(ShowCreateKind::Event)
KORVEL_UNIT(ShowCreateKind::Procedure)
KORVEL_UNIT(ShowCreateKind::Function)
KORVEL_UNIT(ShowCreateKind::Trigger)
KORVEL_VARIANTS(ShowCreateKind, Table, View, Database, Event, Procedure, Function, Trigger)

// No meta anywhere; the members record alternative spellings.
struct ShowListing {
  struct Databases {
    bool schemas;
  };
  struct CharacterSet {
    bool charset;
  };
  struct Collation {};
  struct Status {
    // Empty when no scope word is written. LOCAL is a synonym of SESSION but stays a separate
    // value, so a test for session scope must accept both.
    std::optional<ShowScope> scope;
  };
  struct Variables {
    std::optional<ShowScope> scope;
  };
  struct Events {};
  struct TableStatus {};
  struct OpenTables {};
  struct Triggers {
    // FULL is an extra word and not another spelling of TRIGGERS, so dropping it would lose part
    // of the statement.
    bool full;
  };
  std::variant<Databases, CharacterSet, Collation, Status, Variables, Events, TableStatus, OpenTables, Triggers> v;
};
KORVEL_RECORD(ShowListing::Databases, schemas)
KORVEL_RECORD(ShowListing::CharacterSet, charset)
KORVEL_SPELLING(ShowListing::CharacterSet, "charset")
KORVEL_UNIT(ShowListing::Collation)
KORVEL_RECORD(ShowListing::Status, scope)
KORVEL_RECORD(ShowListing::Variables, scope)
KORVEL_UNIT(ShowListing::Events)
KORVEL_UNIT(ShowListing::TableStatus)
KORVEL_UNIT(ShowListing::OpenTables)
KORVEL_RECORD(ShowListing::Triggers, full)
KORVEL_VARIANTS(ShowListing, Databases, CharacterSet, Collation, Status, Variables, Events, TableStatus, OpenTables,
                Triggers)

// SHOW forms without clauses; no meta anywhere.
struct ShowBare {
  struct Plugins {};
  struct Engines {
    // The word STORAGE is optional and changes nothing: SHOW STORAGE ENGINES and SHOW ENGINES ask
    // for the same list.
    bool storage;
  };
  struct Privileges {};
  struct Profiles {};
  struct Processlist {
    bool full;
  };
  struct BinaryLogs {};
  struct Replicas {};
  struct BinaryLogStatus {};
  std::variant<Plugins, Engines, Privileges, Profiles, Processlist, BinaryLogs, Replicas, BinaryLogStatus> v;
};
KORVEL_UNIT(ShowBare::Plugins)
KORVEL_RECORD(ShowBare::Engines, storage)
KORVEL_UNIT(ShowBare::Privileges)
KORVEL_UNIT(ShowBare::Profiles)
KORVEL_RECORD(ShowBare::Processlist, full)
KORVEL_UNIT(ShowBare::BinaryLogs)
KORVEL_UNIT(ShowBare::Replicas)
KORVEL_UNIT(ShowBare::BinaryLogStatus)
KORVEL_VARIANTS(ShowBare, Plugins, Engines, Privileges, Profiles, Processlist, BinaryLogs, Replicas, BinaryLogStatus)

// One FROM or IN clause.
struct ShowFrom {
  // Kept per clause, since one statement may mix them: SHOW COLUMNS FROM t IN d makes two ShowFrom
  // values, the first with From and the second with In.
  FromKeyword keyword;
  ObjectName name;
  Meta meta;
};
KORVEL_RECORD(ShowFrom, keyword, name, meta)

struct ShowFilter {
  struct Like {
    Literal pattern;
    Meta meta;
  };
  struct Where {
    // Held by value, so Expr must be a complete type here; a forward declaration would not be
    // enough.
    Expr predicate;
    Meta meta;
  };
  // The variant rules out LIKE together with WHERE; a statement with neither leaves the enclosing
  // optional empty.
  std::variant<Like, Where> v;
};
KORVEL_RECORD(ShowFilter::Like, pattern, meta)
KORVEL_RECORD(ShowFilter::Where, predicate, meta)
KORVEL_VARIANTS(ShowFilter, Like, Where)

struct ShowFunctionsFilter {
  struct Name {
    bool like;
    ObjectName name;
    Meta meta;
  };
  struct Regex {
    bool like;
    Literal pattern;
    Meta meta;
  };
  // Both alternatives carry their own like flag, so the presence of LIKE does not tell a name from
  // a pattern; only the active alternative does.
  std::variant<Name, Regex> v;
};
KORVEL_RECORD(ShowFunctionsFilter::Name, like, name, meta)
KORVEL_RECORD(ShowFunctionsFilter::Regex, like, pattern, meta)
KORVEL_VARIANTS(ShowFunctionsFilter, Name, Regex)

// LIMIT [offset,] row_count | LIMIT row_count OFFSET offset
struct ShowLimit {
  // LIMIT 5, 10 and LIMIT 10 OFFSET 5 both give offset 5 and row_count 10; offset_keyword is false
  // for the first and true for the second. LIMIT 10 leaves offset empty, and offset_keyword then
  // has nothing to describe.
  std::optional<Literal> offset;
  bool offset_keyword;
  Literal row_count;
  Meta meta;
};
KORVEL_RECORD(ShowLimit, offset, offset_keyword, row_count, meta)

struct ShowTarget {
  struct Tables {
    bool extended;
    bool full;
    bool all;
    std::optional<ShowFrom> from;
    std::optional<ShowFilter> filter;
    Meta meta;
  };
  struct Columns {
    bool extended;
    bool full;
    ColumnsKeyword spelling;
    // The first FROM or IN names the table and is required; a second one names the database.
    ShowFrom table;
    std::optional<ShowFrom> database;
    std::optional<ShowFilter> filter;
    Meta meta;
  };
  struct Create {
    ShowCreateKind kind;
    ObjectName name;
    // Stored beside the kind, so the type itself does not tie it to particular kinds of object.
    bool if_not_exists;
    Meta meta;
  };
  struct Functions {
    // Empty means that no scope word was written, which the tree keeps apart from an explicit ALL.
    std::optional<ShowObjectScope> kind;
    std::optional<ShowFrom> from;
    std::optional<ShowFunctionsFilter> filter;
    Meta meta;
  };
  struct RoutineStatus {
    ShowRoutineKind kind;
    std::optional<ShowFilter> filter;
    Meta meta;
  };
  struct Listing {
    ShowListing kind;
    // All the listings share these two clauses, so the type does not show which listing accepts a
    // FROM.
    std::optional<ShowFrom> from;
    std::optional<ShowFilter> filter;
    Meta meta;
  };
  struct Bare {
    ShowBare kind;
    Meta meta;
  };
  struct Grants {
    // Empty for a plain SHOW GRANTS, which asks about the current account.
    std::optional<AccountName> user;
    List<AccountName> using_roles;
    Meta meta;
  };
  struct CreateUser {
    AccountName user;
    Meta meta;
  };
  struct Profile {
    // SHOW PROFILE CPU, SWAPS FOR QUERY 2 gives two types and query 2. An empty list means no type
    // was written, which is not the same value as All.
    List<ProfileType> types;
    std::optional<Literal> query;
    std::optional<ShowLimit> limit;
    Meta meta;
  };
  struct LogEvents {
    bool relay;
    std::optional<Literal> log_name;
    // The FROM of this form takes a log position and not a name, hence a Literal where other forms
    // use ShowFrom.
    std::optional<Literal> position;
    std::optional<ShowLimit> limit;
    std::optional<Literal> channel;
    Meta meta;
  };
  struct Index {
    ShowIndexKeyword spelling;
    bool extended;
    ShowFrom table;
    std::optional<ShowFrom> database;
    std::optional<ShowFilter> filter;
    Meta meta;
  };
  struct Engine {
    std::optional<Ident> engine;
    EngineShowKind artifact;
    Meta meta;
  };
  struct ReplicaStatus {
    std::optional<Literal> channel;
    Meta meta;
  };
  struct Diagnostics {
    DiagnosticsKind kind;
    // True for SHOW COUNT(*) WARNINGS, which returns a number and not the list, so look at this
    // flag as well as at kind.
    bool count;
    std::optional<ShowLimit> limit;
    Meta meta;
  };
  struct RoutineCode {
    ShowRoutineKind kind;
    // One routine is named outright here, while RoutineStatus narrows its list with an optional
    // filter.
    ObjectName name;
    Meta meta;
  };
  std::variant<Tables, Columns, Create, Functions, RoutineStatus, Listing, Bare, Grants, CreateUser, Profile,
               LogEvents, Index, Engine, ReplicaStatus, Diagnostics, RoutineCode>
      v;
};
KORVEL_RECORD(ShowTarget::Tables, extended, full, all, from, filter, meta)
KORVEL_RECORD(ShowTarget::Columns, extended, full, spelling, table, database, filter, meta)
KORVEL_SPELLING(ShowTarget::Columns, "spelling")
KORVEL_RECORD(ShowTarget::Create, kind, name, if_not_exists, meta)
KORVEL_RECORD(ShowTarget::Functions, kind, from, filter, meta)
KORVEL_RECORD(ShowTarget::RoutineStatus, kind, filter, meta)
KORVEL_RECORD(ShowTarget::Listing, kind, from, filter, meta)
KORVEL_RECORD(ShowTarget::Bare, kind, meta)
KORVEL_RECORD(ShowTarget::Grants, user, using_roles, meta)
KORVEL_RECORD(ShowTarget::CreateUser, user, meta)
KORVEL_RECORD(ShowTarget::Profile, types, query, limit, meta)
KORVEL_RECORD(ShowTarget::LogEvents, relay, log_name, position, limit, channel, meta)
KORVEL_RECORD(ShowTarget::Index, spelling, extended, table, database, filter, meta)
KORVEL_SPELLING(ShowTarget::Index, "spelling")
KORVEL_RECORD(ShowTarget::Engine, engine, artifact, meta)
KORVEL_RECORD(ShowTarget::ReplicaStatus, channel, meta)
KORVEL_RECORD(ShowTarget::Diagnostics, kind, count, limit, meta)
KORVEL_RECORD(ShowTarget::RoutineCode, kind, name, meta)
KORVEL_VARIANTS(ShowTarget, Tables, Columns, Create, Functions, RoutineStatus, Listing, Bare, Grants, CreateUser,
                Profile, LogEvents, Index, Engine, ReplicaStatus, Diagnostics, RoutineCode)

struct ShowStatement {
  ShowTarget target;
  // Separate from the meta inside the chosen target alternative; code that sets or copies one must
  // handle the other too.
  Meta meta;
};
KORVEL_RECORD(ShowStatement, target, meta)

}  // namespace korvel
