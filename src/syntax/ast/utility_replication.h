// Replication statements: CHANGE REPLICATION SOURCE / FILTER, START / STOP
// REPLICA and START / STOP GROUP_REPLICATION.
#pragma once

#include <cstdint>
#include <array>
#include <optional>
#include <string_view>
#include <variant>

#include "syntax/arena.h"
#include "syntax/reflect.h"
#include "syntax/ast/core.h"
#include "syntax/ast/fwd.h"
#include "syntax/ast/small_types.h"
#include "syntax/ast/statement_shared.h"

namespace korvel {

// Models MySQL replication commands as plain data, with one variant alternative per command under
// ReplicationStatement. CHANGE REPLICATION SOURCE is driven by a table: an option word is looked
// up with find_replication_source_option, and the entry found gives the option's enum name and the
// kind of value it takes. The enum, the table and the value variants are linked by position, and
// the source file checks this at compile time. Adding an option therefore means changing the enum,
// its macro list and the table together, in the same order.
enum class ReplicationSourceOptionName : uint8_t {
  // The numeric values are table indexes: SourceBind is 0, SourcePort is 4 and GtidOnly is 36,
  // which gives the 37 entries of kReplicationSourceOptions. A new name inserted in the middle
  // shifts every later one, so its table row must go in the same place.
  SourceBind, SourceHost, SourceUser, SourcePassword, SourcePort, SourceConnectRetry, SourceRetryCount, SourceDelay,
  SourceHeartbeatPeriod, SourceLogFile, SourceLogPos, SourceAutoPosition, RelayLogFile, RelayLogPos, SourceSsl,
  SourceSslCa, SourceSslCapath, SourceSslCert, SourceSslCipher, SourceSslKey, SourceSslVerifyServerCert, SourceSslCrl,
  SourceSslCrlpath, SourceTlsVersion, SourceTlsCiphersuites, SourcePublicKeyPath, GetSourcePublicKey,
  NetworkNamespace, IgnoreServerIds, SourceCompressionAlgorithms, SourceZstdCompressionLevel, PrivilegeChecksUser,
  RequireRowFormat, RequireTablePrimaryKeyCheck, SourceConnectionAutoFailover, AssignGtidsToAnonymousTransactions,
  GtidOnly
};
KORVEL_UNIT_ENUM(ReplicationSourceOptionName, SourceBind, SourceHost, SourceUser, SourcePassword, SourcePort,
                 SourceConnectRetry, SourceRetryCount, SourceDelay, SourceHeartbeatPeriod, SourceLogFile, SourceLogPos,
                 SourceAutoPosition, RelayLogFile, RelayLogPos, SourceSsl, SourceSslCa, SourceSslCapath, SourceSslCert,
                 SourceSslCipher, SourceSslKey, SourceSslVerifyServerCert, SourceSslCrl, SourceSslCrlpath,
                 SourceTlsVersion, SourceTlsCiphersuites, SourcePublicKeyPath, GetSourcePublicKey, NetworkNamespace,
                 IgnoreServerIds, SourceCompressionAlgorithms, SourceZstdCompressionLevel, PrivilegeChecksUser,
                 RequireRowFormat, RequireTablePrimaryKeyCheck, SourceConnectionAutoFailover,
                 AssignGtidsToAnonymousTransactions, GtidOnly)

enum class PrimaryKeyCheckValue : uint8_t { On, Off, Stream, Generate };
KORVEL_UNIT_ENUM(PrimaryKeyCheckValue, On, Off, Stream, Generate)

enum class AssignGtidsValue : uint8_t { Off, Local, Uuid };
KORVEL_UNIT_ENUM(AssignGtidsValue, Off, Local, Uuid)

enum class ReplicaIoThreadSpelling : uint8_t { Io, Relay };
// IO_THREAD and RELAY_THREAD name the same thread; this only records which word was written.
KORVEL_UNIT_ENUM(ReplicaIoThreadSpelling, Io, Relay)

struct ChangeReplicationSourceOptionValue {
  // The order of these structs in v matters: ReplicationSourceValueKind numbers them by position.
  struct String {
    Literal value;
    Meta meta;
  };
  // Also used for on/off options such as SOURCE_SSL and GTID_ONLY, which are written as 0 or 1 and
  // not as keywords.
  struct Number {
    Literal value;
    Meta meta;
  };
  struct NullableString {
    // Empty stands for a written NULL, which is different from an empty string literal.
    // SOURCE_TLS_CIPHERSUITES is the one option of this kind.
    std::optional<Literal> value;
    Meta meta;
  };
  struct User {
    // Empty stands for PRIVILEGE_CHECKS_USER = NULL; otherwise this is the account name.
    std::optional<AccountName> account;
    Meta meta;
  };
  struct ServerIds {
    // IGNORE_SERVER_IDS = (3, 7) gives two literals, and an empty pair of parentheses gives an
    // empty list.
    List<Literal> ids;
    Meta meta;
  };
  struct PrimaryKeyCheck {
    PrimaryKeyCheckValue check;
    Meta meta;
  };
  struct AssignGtids {
    // OFF and LOCAL are complete by themselves; Uuid means that a literal was written instead of a
    // keyword.
    AssignGtidsValue kind;
    // Goes with kind Uuid. The type does not enforce this, so code that builds or changes the node
    // must keep the two in step.
    std::optional<Literal> uuid;
    Meta meta;
  };
  // Its index equals the numeric ReplicationSourceValueKind, so reordering, adding or removing an
  // alternative needs the same change in that enum and in the name list checked in the source
  // file.
  std::variant<String, Number, NullableString, User, ServerIds, PrimaryKeyCheck, AssignGtids> v;
};
KORVEL_RECORD(ChangeReplicationSourceOptionValue::String, value, meta)
KORVEL_RECORD(ChangeReplicationSourceOptionValue::Number, value, meta)
KORVEL_RECORD(ChangeReplicationSourceOptionValue::NullableString, value, meta)
KORVEL_RECORD(ChangeReplicationSourceOptionValue::User, account, meta)
KORVEL_RECORD(ChangeReplicationSourceOptionValue::ServerIds, ids, meta)
KORVEL_RECORD(ChangeReplicationSourceOptionValue::PrimaryKeyCheck, check, meta)
KORVEL_RECORD(ChangeReplicationSourceOptionValue::AssignGtids, kind, uuid, meta)
KORVEL_VARIANTS(ChangeReplicationSourceOptionValue, String, Number, NullableString, User, ServerIds, PrimaryKeyCheck,
                AssignGtids)

struct ChangeReplicationSourceOption {
  ReplicationSourceOptionName name;
  // The alternative held here is determined by name, through the value_kind of its table entry.
  // Changing name alone can leave a value of the wrong kind: SourcePort needs a Number, SourceHost
  // a String.
  ChangeReplicationSourceOptionValue value;
  Meta meta;
};
KORVEL_RECORD(ChangeReplicationSourceOption, name, value, meta)

// One (from_db, to_db) pair of REPLICATE_REWRITE_DB.
struct RewriteDbPair {
  // Order within the pair carries the meaning: events for from are applied to to.
  Ident from;
  Ident to;
  Meta meta;
};
KORVEL_RECORD(RewriteDbPair, from, to, meta)

struct ReplicationFilterRule {
  // Each alternative is one filter of CHANGE REPLICATION FILTER with its whole list. An empty list
  // is still a rule, and in MySQL it clears that filter, so it must not be dropped as if nothing
  // had been written.
  struct DoDb {
    List<Ident> databases;
    Meta meta;
  };
  struct IgnoreDb {
    List<Ident> databases;
    Meta meta;
  };
  // Table rules hold ObjectNames, so a name such as db1.t1 is kept as a structured name and not as
  // text.
  struct DoTable {
    List<ObjectName> tables;
    Meta meta;
  };
  struct IgnoreTable {
    List<ObjectName> tables;
    Meta meta;
  };
  // Wildcard rules hold string literals, because a pattern such as 'db1.t%' is matched as text and
  // is not an identifier.
  struct WildDoTable {
    List<Literal> patterns;
    Meta meta;
  };
  struct WildIgnoreTable {
    List<Literal> patterns;
    Meta meta;
  };
  struct RewriteDb {
    // REPLICATE_REWRITE_DB = ((a, b), (c, d)) gives two pairs, a to b and c to d.
    List<RewriteDbPair> pairs;
    Meta meta;
  };
  std::variant<DoDb, IgnoreDb, DoTable, IgnoreTable, WildDoTable, WildIgnoreTable, RewriteDb> v;
};
KORVEL_RECORD(ReplicationFilterRule::DoDb, databases, meta)
KORVEL_RECORD(ReplicationFilterRule::IgnoreDb, databases, meta)
KORVEL_RECORD(ReplicationFilterRule::DoTable, tables, meta)
KORVEL_RECORD(ReplicationFilterRule::IgnoreTable, tables, meta)
KORVEL_RECORD(ReplicationFilterRule::WildDoTable, patterns, meta)
KORVEL_RECORD(ReplicationFilterRule::WildIgnoreTable, patterns, meta)
KORVEL_RECORD(ReplicationFilterRule::RewriteDb, pairs, meta)
KORVEL_VARIANTS(ReplicationFilterRule, DoDb, IgnoreDb, DoTable, IgnoreTable, WildDoTable, WildIgnoreTable, RewriteDb)

struct ReplicaThreadOption {
  struct Sql {
    Meta meta;
  };
  // Both spellings of the receiver thread land here, so code that cares only about which thread is
  // meant can ignore keyword.
  struct Io {
    ReplicaIoThreadSpelling keyword;
    Meta meta;
  };
  std::variant<Sql, Io> v;
};
KORVEL_RECORD(ReplicaThreadOption::Sql, meta)
KORVEL_RECORD(ReplicaThreadOption::Io, keyword, meta)
KORVEL_VARIANTS(ReplicaThreadOption, Sql, Io)

struct ReplicaUntilCondition {
  // One alternative holds one condition, not a complete UNTIL clause. A log file and its position
  // are two separate conditions, which StartReplica collects in a list.
  struct SourceLogFile {
    Literal value;
    Meta meta;
  };
  struct SourceLogPos {
    Literal value;
    Meta meta;
  };
  // Relay log coordinates refer to the replica's own relay log, whereas the two Source conditions
  // refer to the source's binary log.
  struct RelayLogFile {
    Literal value;
    Meta meta;
  };
  struct RelayLogPos {
    Literal value;
    Meta meta;
  };
  // Holds the whole GTID set as one literal; it is not split into single GTIDs here.
  struct SqlBeforeGtids {
    Literal value;
    Meta meta;
  };
  struct SqlAfterGtids {
    Literal value;
    Meta meta;
  };
  // The only condition without a value: it is written as a bare keyword.
  struct SqlAfterMtsGaps {
    Meta meta;
  };
  std::variant<SourceLogFile, SourceLogPos, RelayLogFile, RelayLogPos, SqlBeforeGtids, SqlAfterGtids,
               SqlAfterMtsGaps>
      v;
};
KORVEL_RECORD(ReplicaUntilCondition::SourceLogFile, value, meta)
KORVEL_RECORD(ReplicaUntilCondition::SourceLogPos, value, meta)
KORVEL_RECORD(ReplicaUntilCondition::RelayLogFile, value, meta)
KORVEL_RECORD(ReplicaUntilCondition::RelayLogPos, value, meta)
KORVEL_RECORD(ReplicaUntilCondition::SqlBeforeGtids, value, meta)
KORVEL_RECORD(ReplicaUntilCondition::SqlAfterGtids, value, meta)
KORVEL_RECORD(ReplicaUntilCondition::SqlAfterMtsGaps, meta)
KORVEL_VARIANTS(ReplicaUntilCondition, SourceLogFile, SourceLogPos, RelayLogFile, RelayLogPos, SqlBeforeGtids,
                SqlAfterGtids, SqlAfterMtsGaps)

struct GroupReplicationOption {
  // Each alternative is one name and value pair from START GROUP_REPLICATION. As they sit in a
  // list, the written order is kept and the type does not rule out repeats.
  struct User {
    Literal value;
    Meta meta;
  };
  struct Password {
    Literal value;
    Meta meta;
  };
  struct DefaultAuth {
    Literal value;
    Meta meta;
  };
  std::variant<User, Password, DefaultAuth> v;
};
KORVEL_RECORD(GroupReplicationOption::User, value, meta)
KORVEL_RECORD(GroupReplicationOption::Password, value, meta)
KORVEL_RECORD(GroupReplicationOption::DefaultAuth, value, meta)
KORVEL_VARIANTS(GroupReplicationOption, User, Password, DefaultAuth)

// Held directly under the statement key "replication"; each variant carries its own meta.
struct ReplicationStatement {
  struct ChangeSource {
    // One entry per name = value pair, in a list and not in one field per option. Code that wants
    // a given option has to search by name and decide what a repeated one means.
    List<ChangeReplicationSourceOption> options;
    // The FOR CHANNEL name, empty when the clause is absent. The group replication commands have
    // no such field.
    std::optional<Literal> channel;
    Meta meta;
  };
  struct ChangeFilter {
    // Several filters may be set in one statement, each as its own rule: REPLICATE_DO_DB = (a),
    // REPLICATE_IGNORE_DB = (b) gives two entries.
    List<ReplicationFilterRule> rules;
    std::optional<Literal> channel;
    Meta meta;
  };
  struct StartReplica {
    // Empty when the statement names no thread, which MySQL takes as both threads. An empty list
    // therefore does not mean that nothing is started.
    List<ReplicaThreadOption> threads;
    // UNTIL SOURCE_LOG_FILE = 'f', SOURCE_LOG_POS = 500 gives two entries that only make sense
    // together. Without an UNTIL clause the list is empty.
    List<ReplicaUntilCondition> until;
    // The connection options are separate optionals here, so each can be held once and their
    // written order is not kept, unlike the list in StartGroupReplication.
    std::optional<Literal> user;
    std::optional<Literal> password;
    std::optional<Literal> default_auth;
    std::optional<Literal> plugin_dir;
    std::optional<Literal> channel;
    Meta meta;
  };
  struct StopReplica {
    // Same meaning as in StartReplica: an empty list stands for both threads.
    List<ReplicaThreadOption> threads;
    std::optional<Literal> channel;
    Meta meta;
  };
  struct StartGroupReplication {
    List<GroupReplicationOption> options;
    Meta meta;
  };
  // Takes no options, so its Meta is all there is to store.
  struct StopGroupReplication {
    Meta meta;
  };
  std::variant<ChangeSource, ChangeFilter, StartReplica, StopReplica, StartGroupReplication, StopGroupReplication> v;
};
KORVEL_RECORD(ReplicationStatement::ChangeSource, options, channel, meta)
KORVEL_RECORD(ReplicationStatement::ChangeFilter, rules, channel, meta)
KORVEL_RECORD(ReplicationStatement::StartReplica, threads, until, user, password, default_auth, plugin_dir, channel,
              meta)
KORVEL_RECORD(ReplicationStatement::StopReplica, threads, channel, meta)
KORVEL_RECORD(ReplicationStatement::StartGroupReplication, options, meta)
KORVEL_RECORD(ReplicationStatement::StopGroupReplication, meta)
KORVEL_VARIANTS(ReplicationStatement, ChangeSource, ChangeFilter, StartReplica, StopReplica, StartGroupReplication,
                StopGroupReplication)

// Which value variant an option of CHANGE REPLICATION SOURCE TO carries; the
// values follow the order of ChangeReplicationSourceOptionValue's variants.
enum class ReplicationSourceValueKind : uint8_t {
  // Follows the variants by position: SOURCE_PORT has kind Number, which is 1, and its value sits
  // in the alternative at index 1. The source file checks the variant names and that the last
  // kind, AssignGtids, matches the last variant.
  String, Number, NullableString, User, ServerIds, PrimaryKeyCheck, AssignGtids
};

// One row of the option table. It ties together the three things needed to read an option: its
// enum name, its written word and the shape of its value.
struct ReplicationSourceOptionSpec {
  // Equal to the row's own index, so a row can be reached directly from an option name without a
  // search; SourceDelay is 7 and sits in entry 7.
  ReplicationSourceOptionName name;
  std::string_view word;  // the option word, upper case
  // Decides how the text after the equals sign is to be read. Changing it for an existing option
  // changes which alternative its value is stored in, so code that reads that option must change
  // too.
  ReplicationSourceValueKind value_kind;
};

// The one table of option words: the parser looks a word up here and stores
// the option with exactly this value kind, so no document pairs an option
// with another kind. Entry i is option i.
inline constexpr std::array<ReplicationSourceOptionSpec, 37> kReplicationSourceOptions = {{
    {ReplicationSourceOptionName::SourceBind, "SOURCE_BIND",
     ReplicationSourceValueKind::String},
    {ReplicationSourceOptionName::SourceHost, "SOURCE_HOST",
     ReplicationSourceValueKind::String},
    {ReplicationSourceOptionName::SourceUser, "SOURCE_USER",
     ReplicationSourceValueKind::String},
    {ReplicationSourceOptionName::SourcePassword, "SOURCE_PASSWORD",
     ReplicationSourceValueKind::String},
    {ReplicationSourceOptionName::SourcePort, "SOURCE_PORT",
     ReplicationSourceValueKind::Number},
    {ReplicationSourceOptionName::SourceConnectRetry, "SOURCE_CONNECT_RETRY",
     ReplicationSourceValueKind::Number},
    {ReplicationSourceOptionName::SourceRetryCount, "SOURCE_RETRY_COUNT",
     ReplicationSourceValueKind::Number},
    {ReplicationSourceOptionName::SourceDelay, "SOURCE_DELAY",
     ReplicationSourceValueKind::Number},
    {ReplicationSourceOptionName::SourceHeartbeatPeriod, "SOURCE_HEARTBEAT_PERIOD",
     ReplicationSourceValueKind::Number},
    {ReplicationSourceOptionName::SourceLogFile, "SOURCE_LOG_FILE",
     ReplicationSourceValueKind::String},
    {ReplicationSourceOptionName::SourceLogPos, "SOURCE_LOG_POS",
     ReplicationSourceValueKind::Number},
    {ReplicationSourceOptionName::SourceAutoPosition, "SOURCE_AUTO_POSITION",
     ReplicationSourceValueKind::Number},
    {ReplicationSourceOptionName::RelayLogFile, "RELAY_LOG_FILE",
     ReplicationSourceValueKind::String},
    {ReplicationSourceOptionName::RelayLogPos, "RELAY_LOG_POS",
     ReplicationSourceValueKind::Number},
    {ReplicationSourceOptionName::SourceSsl, "SOURCE_SSL",
     ReplicationSourceValueKind::Number},
    {ReplicationSourceOptionName::SourceSslCa, "SOURCE_SSL_CA",
     ReplicationSourceValueKind::String},
    {ReplicationSourceOptionName::SourceSslCapath, "SOURCE_SSL_CAPATH",
     ReplicationSourceValueKind::String},
    {ReplicationSourceOptionName::SourceSslCert, "SOURCE_SSL_CERT",
     ReplicationSourceValueKind::String},
    {ReplicationSourceOptionName::SourceSslCipher, "SOURCE_SSL_CIPHER",
     ReplicationSourceValueKind::String},
    {ReplicationSourceOptionName::SourceSslKey, "SOURCE_SSL_KEY",
     ReplicationSourceValueKind::String},
    {ReplicationSourceOptionName::SourceSslVerifyServerCert, "SOURCE_SSL_VERIFY_SERVER_CERT",
     ReplicationSourceValueKind::Number},
    {ReplicationSourceOptionName::SourceSslCrl, "SOURCE_SSL_CRL",
     ReplicationSourceValueKind::String},
    {ReplicationSourceOptionName::SourceSslCrlpath, "SOURCE_SSL_CRLPATH",
     ReplicationSourceValueKind::String},
    {ReplicationSourceOptionName::SourceTlsVersion, "SOURCE_TLS_VERSION",
     ReplicationSourceValueKind::String},
    {ReplicationSourceOptionName::SourceTlsCiphersuites, "SOURCE_TLS_CIPHERSUITES",
     ReplicationSourceValueKind::NullableString},
    {ReplicationSourceOptionName::SourcePublicKeyPath, "SOURCE_PUBLIC_KEY_PATH",
     ReplicationSourceValueKind::String},
    {ReplicationSourceOptionName::GetSourcePublicKey, "GET_SOURCE_PUBLIC_KEY",
     ReplicationSourceValueKind::Number},
    {ReplicationSourceOptionName::NetworkNamespace, "NETWORK_NAMESPACE",
     ReplicationSourceValueKind::String},
    {ReplicationSourceOptionName::IgnoreServerIds, "IGNORE_SERVER_IDS",
     ReplicationSourceValueKind::ServerIds},
    {ReplicationSourceOptionName::SourceCompressionAlgorithms, "SOURCE_COMPRESSION_ALGORITHMS",
     ReplicationSourceValueKind::String},
    {ReplicationSourceOptionName::SourceZstdCompressionLevel, "SOURCE_ZSTD_COMPRESSION_LEVEL",
     ReplicationSourceValueKind::Number},
    {ReplicationSourceOptionName::PrivilegeChecksUser, "PRIVILEGE_CHECKS_USER",
     ReplicationSourceValueKind::User},
    {ReplicationSourceOptionName::RequireRowFormat, "REQUIRE_ROW_FORMAT",
     ReplicationSourceValueKind::Number},
    {ReplicationSourceOptionName::RequireTablePrimaryKeyCheck, "REQUIRE_TABLE_PRIMARY_KEY_CHECK",
     ReplicationSourceValueKind::PrimaryKeyCheck},
    {ReplicationSourceOptionName::SourceConnectionAutoFailover, "SOURCE_CONNECTION_AUTO_FAILOVER",
     ReplicationSourceValueKind::Number},
    {ReplicationSourceOptionName::AssignGtidsToAnonymousTransactions, "ASSIGN_GTIDS_TO_ANONYMOUS_TRANSACTIONS",
     ReplicationSourceValueKind::AssignGtids},
    {ReplicationSourceOptionName::GtidOnly, "GTID_ONLY",
     ReplicationSourceValueKind::Number},
}};

// The entry whose word equals `word` under ASCII case folding, or nullptr.
const ReplicationSourceOptionSpec* find_replication_source_option(std::string_view word);

}  // namespace korvel
