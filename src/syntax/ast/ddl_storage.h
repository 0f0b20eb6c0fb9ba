// Tablespaces, logfile groups, foreign servers, resource groups, spatial reference systems and ALTER INSTANCE.
#pragma once
#include <cstdint>
#include <optional>
#include <variant>

#include "syntax/ast/core.h"

namespace korvel {

// Defines the nodes for storage and server administration statements, from tablespaces to foreign
// servers. Tablespace and logfile group statements share TablespaceOption, and its Size
// alternative uses this enum to tell apart clauses of the same shape. Resource group statements
// share the CPU and priority nodes in the same manner. The types record what was written and do
// not check which option suits which statement, so such checks belong to the code that uses them.
// Many flags named equals only note whether an optional = was present.
enum class TablespaceSizeOption : uint8_t {
  InitialSize, AutoextendSize, MaxSize, ExtentSize, UndoBufferSize, RedoBufferSize, FileBlockSize,
};
KORVEL_UNIT_ENUM(TablespaceSizeOption, InitialSize, AutoextendSize, MaxSize, ExtentSize, UndoBufferSize,
                 RedoBufferSize, FileBlockSize)

enum class SizeUnit : uint8_t { Kilo, Mega, Giga };
KORVEL_UNIT_ENUM(SizeUnit, Kilo, Mega, Giga)

// A size value: its number is the source text under the span, with an optional K/M/G suffix.
struct SizeLiteral {
  // Null when the number has no suffix. For 16M this is Mega, while the 16 itself has to be read
  // from the source text.
  std::optional<SizeUnit> unit;
  // The span is part of the value here: without it and the source text the number cannot be
  // recovered, so a node built by hand needs a span that covers real text.
  Meta meta;
};
KORVEL_RECORD(SizeLiteral, unit, meta)

struct TablespaceOption {
  // One shape serves the different size clauses, so kind must be checked before the size is
  // interpreted.
  struct Size { TablespaceSizeOption kind; bool equals; SizeLiteral size; Meta meta; };
  struct Nodegroup { bool equals; Literal value; Meta meta; };
  // storage is true for STORAGE ENGINE and false for plain ENGINE; both name the same setting.
  struct Engine { bool storage; bool equals; Ident name; Meta meta; };
  struct Wait { bool negated; Meta meta; };  // NO_WAIT when negated
  struct Comment { bool equals; Literal value; Meta meta; };
  struct Encryption { bool equals; Literal value; Meta meta; };
  struct EngineAttribute { bool equals; Literal value; Meta meta; };
  // Adding an alternative affects the tablespace and the logfile group statements alike, since
  // both hold lists of this type.
  std::variant<Size, Nodegroup, Engine, Wait, Comment, Encryption, EngineAttribute> v;
};
KORVEL_RECORD(TablespaceOption::Size, kind, equals, size, meta)
KORVEL_RECORD(TablespaceOption::Nodegroup, equals, value, meta)
KORVEL_RECORD(TablespaceOption::Engine, storage, equals, name, meta)
KORVEL_RECORD(TablespaceOption::Wait, negated, meta)
KORVEL_RECORD(TablespaceOption::Comment, equals, value, meta)
KORVEL_RECORD(TablespaceOption::Encryption, equals, value, meta)
KORVEL_RECORD(TablespaceOption::EngineAttribute, equals, value, meta)
KORVEL_VARIANTS(TablespaceOption, Size, Nodegroup, Engine, Wait, Comment, Encryption, EngineAttribute)

struct CreateTablespace {
  // True for CREATE UNDO TABLESPACE, which makes a tablespace for undo logs rather than table
  // data.
  bool undo;
  Ident name;
  // Null when ADD DATAFILE was left out, so it must be tested before use.
  std::optional<Literal> datafile;
  // Null without USE LOGFILE GROUP, a clause that MySQL uses for NDB tablespaces.
  std::optional<Ident> use_logfile_group;
  List<TablespaceOption> options;
  Meta meta;
};
KORVEL_RECORD(CreateTablespace, undo, name, datafile, use_logfile_group, options, meta)

enum class TablespaceState : uint8_t { Active, Inactive };
KORVEL_UNIT_ENUM(TablespaceState, Active, Inactive)

struct AlterTablespaceAction {
  struct AddDatafile { Literal datafile; List<TablespaceOption> options; Meta meta; };
  struct DropDatafile { Literal datafile; List<TablespaceOption> options; Meta meta; };
  struct Rename { Ident new_name; Meta meta; };
  // Used when the statement only changes options. The alternatives for data files and state carry
  // their own lists, so code that collects options must look there too.
  struct Options { List<TablespaceOption> options; Meta meta; };
  struct SetState { TablespaceState state; List<TablespaceOption> options; Meta meta; };
  std::variant<AddDatafile, DropDatafile, Rename, Options, SetState> v;
};
KORVEL_RECORD(AlterTablespaceAction::AddDatafile, datafile, options, meta)
KORVEL_RECORD(AlterTablespaceAction::DropDatafile, datafile, options, meta)
KORVEL_RECORD(AlterTablespaceAction::Rename, new_name, meta)
KORVEL_RECORD(AlterTablespaceAction::Options, options, meta)
KORVEL_RECORD(AlterTablespaceAction::SetState, state, options, meta)
KORVEL_VARIANTS(AlterTablespaceAction, AddDatafile, DropDatafile, Rename, Options, SetState)

struct AlterTablespace {
  Ident name;
  AlterTablespaceAction action;
  Meta meta;
};
KORVEL_RECORD(AlterTablespace, name, action, meta)

struct DropTablespace {
  // Must agree with the kind of tablespace: an undo tablespace is dropped with DROP UNDO
  // TABLESPACE.
  bool undo;
  Ident name;
  List<TablespaceOption> options;
  Meta meta;
};
KORVEL_RECORD(DropTablespace, undo, name, options, meta)

struct CreateLogfileGroup {
  Ident name;
  // Held by value, so a logfile group node needs an undo file, unlike the optional datafile of
  // CreateTablespace.
  Literal undofile;
  List<TablespaceOption> options;
  Meta meta;
};
KORVEL_RECORD(CreateLogfileGroup, name, undofile, options, meta)

struct AlterLogfileGroup {
  Ident name;
  Literal undofile;
  List<TablespaceOption> options;
  Meta meta;
};
KORVEL_RECORD(AlterLogfileGroup, name, undofile, options, meta)

struct DropLogfileGroup {
  Ident name;
  List<TablespaceOption> options;
  Meta meta;
};
KORVEL_RECORD(DropLogfileGroup, name, options, meta)

enum class ResourceGroupType : uint8_t { System, User };
KORVEL_UNIT_ENUM(ResourceGroupType, System, User)

enum class ResourceGroupState : uint8_t { Enable, Disable };
KORVEL_UNIT_ENUM(ResourceGroupState, Enable, Disable)

// One CPU number or range start[-end].
struct VcpuRange {
  Literal start;
  // Null for a single CPU: 3 gives start 3 and no end, while 0-3 gives start 0 and end 3. Treat a
  // null end as equal to start.
  std::optional<Literal> end;
  Meta meta;
};
KORVEL_RECORD(VcpuRange, start, end, meta)

struct ResourceGroupVcpu {
  bool equals;
  // VCPU = 0-1,4 gives two ranges, 0 to 1 and 4 alone. Order and overlap are not checked here.
  List<VcpuRange> ranges;
  Meta meta;
};
KORVEL_RECORD(ResourceGroupVcpu, equals, ranges, meta)

struct ResourceGroupThreadPriority {
  bool equals;
  // THREAD_PRIORITY = -5 is stored as negative true with value 5, so a reader must apply the sign
  // itself.
  bool negative;
  Literal value;  // the number without its sign
  Meta meta;
};
KORVEL_RECORD(ResourceGroupThreadPriority, equals, negative, value, meta)

struct CreateResourceGroup {
  Ident name;
  bool type_equals;
  ResourceGroupType group_type;
  // Null when no VCPU clause was written; MySQL then lets the group use any available CPU.
  std::optional<ResourceGroupVcpu> vcpu;
  std::optional<ResourceGroupThreadPriority> thread_priority;
  // Null when neither ENABLE nor DISABLE was written; MySQL creates the group enabled.
  std::optional<ResourceGroupState> state;
  Meta meta;
};
KORVEL_RECORD(CreateResourceGroup, name, type_equals, group_type, vcpu, thread_priority, state, meta)

struct AlterResourceGroup {
  Ident name;
  // Null means the CPU setting is left as it is, not reset to a default. The same holds for the
  // priority and state below.
  std::optional<ResourceGroupVcpu> vcpu;
  std::optional<ResourceGroupThreadPriority> thread_priority;
  std::optional<ResourceGroupState> state;
  // Goes with DISABLE in MySQL: threads still in the group are moved to a default group instead of
  // being left to finish.
  bool force;
  Meta meta;
};
KORVEL_RECORD(AlterResourceGroup, name, vcpu, thread_priority, state, force, meta)

struct DropResourceGroup {
  Ident name;
  // Without FORCE, MySQL refuses to drop a group that still has threads assigned; with it they
  // move to a default group.
  bool force;
  Meta meta;
};
KORVEL_RECORD(DropResourceGroup, name, force, meta)

struct SrsAttribute {
  struct Name { Literal value; Meta meta; };
  struct Definition { Literal value; Meta meta; };
  // Needs two literals, the organization's name and its own number for the system, as in
  // ORGANIZATION 'EPSG' IDENTIFIED BY 4326. That number is separate from the statement's srid.
  struct Organization { Literal organization; Literal identifier; Meta meta; };
  struct Description { Literal value; Meta meta; };
  std::variant<Name, Definition, Organization, Description> v;
};
KORVEL_RECORD(SrsAttribute::Name, value, meta)
KORVEL_RECORD(SrsAttribute::Definition, value, meta)
KORVEL_RECORD(SrsAttribute::Organization, organization, identifier, meta)
KORVEL_RECORD(SrsAttribute::Description, value, meta)
KORVEL_VARIANTS(SrsAttribute, Name, Definition, Organization, Description)

struct CreateSpatialReferenceSystem {
  // MySQL does not allow OR REPLACE together with IF NOT EXISTS, but the two flags can both be set
  // here.
  bool or_replace;
  bool if_not_exists;
  Literal srid;
  // Attributes are a list, so a missing or repeated one is found only by scanning it.
  List<SrsAttribute> attributes;
  Meta meta;
};
KORVEL_RECORD(CreateSpatialReferenceSystem, or_replace, if_not_exists, srid, attributes, meta)

struct DropSpatialReferenceSystem {
  bool if_exists;
  Literal srid;
  Meta meta;
};
KORVEL_RECORD(DropSpatialReferenceSystem, if_exists, srid, meta)

struct AlterInstanceAction {
  struct RotateInnodbMasterKey { Meta meta; };
  struct RotateBinlogMasterKey { Meta meta; };
  // A null channel means none was named. By default a failed reload keeps the old TLS settings; NO
  // ROLLBACK ON ERROR turns that off.
  struct ReloadTls { std::optional<Ident> channel; bool no_rollback_on_error; Meta meta; };
  struct ReloadKeyring { Meta meta; };
  struct EnableInnodbRedoLog { Meta meta; };
  struct DisableInnodbRedoLog { Meta meta; };
  std::variant<RotateInnodbMasterKey, RotateBinlogMasterKey, ReloadTls, ReloadKeyring, EnableInnodbRedoLog,
               DisableInnodbRedoLog>
      v;
};
KORVEL_RECORD(AlterInstanceAction::RotateInnodbMasterKey, meta)
KORVEL_RECORD(AlterInstanceAction::RotateBinlogMasterKey, meta)
KORVEL_RECORD(AlterInstanceAction::ReloadTls, channel, no_rollback_on_error, meta)
KORVEL_RECORD(AlterInstanceAction::ReloadKeyring, meta)
KORVEL_RECORD(AlterInstanceAction::EnableInnodbRedoLog, meta)
KORVEL_RECORD(AlterInstanceAction::DisableInnodbRedoLog, meta)
KORVEL_VARIANTS(AlterInstanceAction, RotateInnodbMasterKey, RotateBinlogMasterKey, ReloadTls, ReloadKeyring,
                EnableInnodbRedoLog, DisableInnodbRedoLog)

struct AlterInstance {
  AlterInstanceAction action;
  Meta meta;
};
KORVEL_RECORD(AlterInstance, action, meta)

enum class ServerOptionKind : uint8_t { Host, Database, User, Password, Socket, Owner, Port };
KORVEL_UNIT_ENUM(ServerOptionKind, Host, Database, User, Password, Socket, Owner, Port)

struct ServerOption {
  ServerOptionKind kind;
  // A Literal for any kind, so a consumer must check that it suits the kind, such as a number for
  // Port.
  Literal value;
  Meta meta;
};
KORVEL_RECORD(ServerOption, kind, value, meta)

struct CreateServer {
  Ident name;
  // The name given after FOREIGN DATA WRAPPER. AlterServer has no such field, so the wrapper
  // cannot be changed through it.
  Ident wrapper;
  List<ServerOption> options;
  Meta meta;
};
KORVEL_RECORD(CreateServer, name, wrapper, options, meta)

struct AlterServer {
  Ident name;
  // Holds the options named in the statement; those not listed keep their current values.
  List<ServerOption> options;
  Meta meta;
};
KORVEL_RECORD(AlterServer, name, options, meta)

struct DropServer {
  bool if_exists;
  Ident name;
  Meta meta;
};
KORVEL_RECORD(DropServer, if_exists, name, meta)

}  // namespace korvel
