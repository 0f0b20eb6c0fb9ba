// Server administration: KILL, FLUSH, PURGE, BINLOG, INSTALL/UNINSTALL, CLONE, HELP and
// LOCK/UNLOCK INSTANCE.
#pragma once
#include <cstdint>
#include <optional>
#include <variant>

#include "syntax/ast/core.h"
#include "syntax/ast/small_types.h"
#include "syntax/ast/expr.h"
#include "syntax/ast/statement_shared.h"

namespace korvel {

// Models server administration statements, one struct per statement, with variant wrappers where a
// verb has several forms, such as FLUSH of tables or of other server state. Enums with an
// Unspecified value and empty optionals record that a word was left out, so the default is left to
// the reader of the tree. Two nested names, Component and Plugin, appear under both INSTALL and
// UNINSTALL and are separate types with different fields.
enum class KillTarget : uint8_t { Unspecified, Connection, Query };
KORVEL_UNIT_ENUM(KillTarget, Unspecified, Connection, Query)

struct KillStatement {
  KillTarget target;
  // An expression and not a number, so code that needs the numeric id has to check for a literal
  // first.
  Expr id;
  Meta meta;
};
KORVEL_RECORD(KillStatement, target, id, meta)

enum class FlushTablesOption : uint8_t { WithReadLock, ForExport };
KORVEL_UNIT_ENUM(FlushTablesOption, WithReadLock, ForExport)

struct FlushOption {
  struct Privileges { Meta meta; };
  struct Logs { Meta meta; };
  struct BinaryLogs { Meta meta; };
  struct EngineLogs { Meta meta; };
  struct ErrorLogs { Meta meta; };
  struct GeneralLogs { Meta meta; };
  struct SlowLogs { Meta meta; };
  // The one flush option with an operand: FOR CHANNEL names a single replication channel, and an
  // empty channel means none was named.
  struct RelayLogs { std::optional<Literal> channel; Meta meta; };
  struct Status { Meta meta; };
  struct UserResources { Meta meta; };
  struct OptimizerCosts { Meta meta; };
  std::variant<Privileges, Logs, BinaryLogs, EngineLogs, ErrorLogs, GeneralLogs, SlowLogs, RelayLogs, Status,
               UserResources, OptimizerCosts>
      v;
};
KORVEL_RECORD(FlushOption::Privileges, meta)
KORVEL_RECORD(FlushOption::Logs, meta)
KORVEL_RECORD(FlushOption::BinaryLogs, meta)
KORVEL_RECORD(FlushOption::EngineLogs, meta)
KORVEL_RECORD(FlushOption::ErrorLogs, meta)
KORVEL_RECORD(FlushOption::GeneralLogs, meta)
KORVEL_RECORD(FlushOption::SlowLogs, meta)
KORVEL_RECORD(FlushOption::RelayLogs, channel, meta)
KORVEL_RECORD(FlushOption::Status, meta)
KORVEL_RECORD(FlushOption::UserResources, meta)
KORVEL_RECORD(FlushOption::OptimizerCosts, meta)
KORVEL_VARIANTS(FlushOption, Privileges, Logs, BinaryLogs, EngineLogs, ErrorLogs, GeneralLogs, SlowLogs, RelayLogs,
                Status, UserResources, OptimizerCosts)

struct FlushTarget {
  struct Tables {
    TableKeyword table_keyword;
    List<ObjectName> tables;  // [] for all tables
    // Empty for a plain FLUSH TABLES. FOR EXPORT needs named tables in the grammar, but the struct
    // also admits it with an empty table list.
    std::optional<FlushTablesOption> lock;
    Meta meta;
  };
  // Several options can be flushed by one statement, as in FLUSH STATUS, PRIVILEGES, whereas the
  // table form stands alone; this is why the two are alternatives and not one list.
  struct Options { List<FlushOption> options; Meta meta; };
  std::variant<Tables, Options> v;
};
KORVEL_RECORD(FlushTarget::Tables, table_keyword, tables, lock, meta)
KORVEL_SPELLING(FlushTarget::Tables, "table_keyword")
KORVEL_RECORD(FlushTarget::Options, options, meta)
KORVEL_VARIANTS(FlushTarget, Tables, Options)

struct FlushStatement {
  // Set when the statement was written with a word that keeps it out of the binary log; its value
  // tells which word.
  std::optional<BinlogSuppression> no_write_to_binlog;
  FlushTarget target;
  Meta meta;
};
KORVEL_RECORD(FlushStatement, no_write_to_binlog, target, meta)

struct PurgeTarget {
  // Names the log to stop at: the logs before it are purged and the named one is kept.
  struct To { Literal log; Meta meta; };
  // The cut-off is an expression, so a call such as NOW() fits as well as a date literal.
  struct Before { Expr datetime; Meta meta; };
  std::variant<To, Before> v;
};
KORVEL_RECORD(PurgeTarget::To, log, meta)
KORVEL_RECORD(PurgeTarget::Before, datetime, meta)
KORVEL_VARIANTS(PurgeTarget, To, Before)

struct PurgeStatement {
  PurgeTarget target;
  Meta meta;
};
KORVEL_RECORD(PurgeStatement, target, meta)

struct BinlogStatement {
  // The event is kept as the literal that was written and is not decoded here.
  Literal event;
  Meta meta;
};
KORVEL_RECORD(BinlogStatement, event, meta)

enum class ComponentVariableScope : uint8_t { Global, Persist };
KORVEL_UNIT_ENUM(ComponentVariableScope, Global, Persist)

struct InstallComponentSetValue {
  // The bare word ON is a keyword and not an expression, so it needs its own alternative.
  struct On { Meta meta; };
  // The struct's own name hides the expression type inside it, so the member has to be written
  // ::korvel::Expr; a plain Expr would name the struct itself.
  struct Expr { ::korvel::Expr expr; Meta meta; };
  std::variant<On, Expr> v;
};
KORVEL_RECORD(InstallComponentSetValue::On, meta)
KORVEL_RECORD(InstallComponentSetValue::Expr, expr, meta)
KORVEL_VARIANTS(InstallComponentSetValue, On, Expr)

struct InstallComponentSetElement {
  // Empty when neither GLOBAL nor PERSIST was written, which is kept apart from an explicit
  // GLOBAL.
  std::optional<ComponentVariableScope> scope;
  ObjectName name;
  AssignmentSpelling assignment;
  InstallComponentSetValue value;
  Meta meta;
};
KORVEL_RECORD(InstallComponentSetElement, scope, name, assignment, value, meta)
KORVEL_SPELLING(InstallComponentSetElement, "assignment")

// Written as the tagged enumeration itself under "install".
struct InstallStatement {
  struct Plugin { Ident name; Literal soname; Meta meta; };
  // One statement can install several components; set is empty when there is no SET clause, and
  // its assignments belong to the statement and not to a single urn.
  struct Component { List<Literal> urns; List<InstallComponentSetElement> set; Meta meta; };
  std::variant<Plugin, Component> v;
};
KORVEL_RECORD(InstallStatement::Plugin, name, soname, meta)
KORVEL_RECORD(InstallStatement::Component, urns, set, meta)
KORVEL_VARIANTS(InstallStatement, Plugin, Component)

struct UninstallStatement {
  struct Plugin { Ident name; Meta meta; };
  struct Component { List<Literal> urns; Meta meta; };
  std::variant<Plugin, Component> v;
};
KORVEL_RECORD(UninstallStatement::Plugin, name, meta)
KORVEL_RECORD(UninstallStatement::Component, urns, meta)
KORVEL_VARIANTS(UninstallStatement, Plugin, Component)

enum class CloneSslMode : uint8_t { Unspecified, Require, RequireNo };
// Unspecified means that no REQUIRE clause was written, and RequireNo stands for REQUIRE NO SSL.
// The two differ: the first leaves the choice to the server, the second rules encryption out.
KORVEL_UNIT_ENUM(CloneSslMode, Unspecified, Require, RequireNo)

struct CloneDataDirectory {
  // Records the optional equals sign: DATA DIRECTORY = '/d' gives true and DATA DIRECTORY '/d'
  // gives false, with the same path.
  bool equals;
  Literal path;
  Meta meta;
};
KORVEL_RECORD(CloneDataDirectory, equals, path, meta)

struct CloneStatement {
  struct Local { CloneDataDirectory data_directory; Meta meta; };
  struct Instance {
    AccountName source;
    Literal port;
    Literal password;
    // Optional here but required by Local: a clone from a remote instance without a directory
    // replaces the data of the receiving server, while a local clone always needs a place to write
    // to.
    std::optional<CloneDataDirectory> data_directory;
    CloneSslMode ssl;
    Meta meta;
  };
  std::variant<Local, Instance> v;
};
KORVEL_RECORD(CloneStatement::Local, data_directory, meta)
KORVEL_RECORD(CloneStatement::Instance, source, port, password, data_directory, ssl, meta)
KORVEL_VARIANTS(CloneStatement, Local, Instance)

struct HelpStatement {
  // An identifier and not a Literal, so code that handles literals in the tree does not meet the
  // topic.
  Ident topic;
  Meta meta;
};
KORVEL_RECORD(HelpStatement, topic, meta)

// LOCK INSTANCE FOR BACKUP (acquire) or UNLOCK INSTANCE.
struct InstanceLockStatement {
  bool acquire;
  Meta meta;
};
KORVEL_RECORD(InstanceLockStatement, acquire, meta)

}  // namespace korvel
