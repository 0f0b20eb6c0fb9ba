// Table maintenance (ANALYZE/CHECK/CHECKSUM/OPTIMIZE/REPAIR TABLE), key-cache statements
// (LOAD INDEX INTO CACHE, CACHE INDEX), LOCK/UNLOCK TABLES, VACUUM, ANALYZE, REINDEX,
// CHECKPOINT, UPDATE EXTENSIONS and LOAD.
#pragma once
#include <cstdint>
#include <optional>
#include <variant>

#include "syntax/ast/core.h"
#include "syntax/ast/expr.h"
#include "syntax/ast/small_types.h"
#include "syntax/ast/statement_shared.h"

namespace korvel {

// Represents maintenance, cache, lock and extension statements from several SQL dialects as plain
// data. The five table-maintenance commands share one statement struct, whose kind variant holds
// the options special to each command. The key-cache statements choose between a list of tables
// and a single table with a PARTITION clause. Statements that differ only in wording keep a flag
// or enum for it, so that the written form can be told from the tree.
enum class CheckTableOption : uint8_t { ForUpgrade, Quick, Fast, Medium, Extended, Changed };
KORVEL_UNIT_ENUM(CheckTableOption, ForUpgrade, Quick, Fast, Medium, Extended, Changed)

enum class ChecksumOption : uint8_t { Quick, Extended };
KORVEL_UNIT_ENUM(ChecksumOption, Quick, Extended)

enum class RepairOption : uint8_t { Quick, Extended, UseFrm };
KORVEL_UNIT_ENUM(RepairOption, Quick, Extended, UseFrm)

struct AnalyzeHistogram {
  // UPDATE HISTOGRAM ON a, b WITH 100 BUCKETS gives two columns and the literal 100; without the
  // WITH part, buckets is empty.
  struct Update { List<Ident> columns; std::optional<Literal> buckets; Meta meta; };
  struct Drop { List<Ident> columns; Meta meta; };
  std::variant<Update, Drop> v;
};
KORVEL_RECORD(AnalyzeHistogram::Update, columns, buckets, meta)
KORVEL_RECORD(AnalyzeHistogram::Drop, columns, meta)
KORVEL_VARIANTS(AnalyzeHistogram, Update, Drop)

struct TableMaintenanceKind {
  struct Analyze {
    std::optional<BinlogSuppression> no_write_to_binlog;
    std::optional<AnalyzeHistogram> histogram;
    Meta meta;
  };
  // Check and Checksum have no binlog field, unlike the other three kinds.
  struct Check { List<CheckTableOption> options; Meta meta; };
  // A single optional, so at most one of QUICK and EXTENDED can be held, where Check and Repair
  // take lists.
  struct Checksum { std::optional<ChecksumOption> option; Meta meta; };
  struct Optimize { std::optional<BinlogSuppression> no_write_to_binlog; Meta meta; };
  struct Repair { std::optional<BinlogSuppression> no_write_to_binlog; List<RepairOption> options; Meta meta; };
  std::variant<Analyze, Check, Checksum, Optimize, Repair> v;
};
KORVEL_RECORD(TableMaintenanceKind::Analyze, no_write_to_binlog, histogram, meta)
KORVEL_RECORD(TableMaintenanceKind::Check, options, meta)
KORVEL_RECORD(TableMaintenanceKind::Checksum, option, meta)
KORVEL_RECORD(TableMaintenanceKind::Optimize, no_write_to_binlog, meta)
KORVEL_RECORD(TableMaintenanceKind::Repair, no_write_to_binlog, options, meta)
KORVEL_VARIANTS(TableMaintenanceKind, Analyze, Check, Checksum, Optimize, Repair)

struct TableMaintenanceStatement {
  // Also holds options that are written after the table list: CHECK TABLE a, b QUICK gives a Check
  // with options Quick here, and a and b in tables.
  TableMaintenanceKind kind;
  TableKeyword table_keyword;
  List<ObjectName> tables;
  Meta meta;
};
KORVEL_RECORD(TableMaintenanceStatement, kind, table_keyword, tables, meta)
KORVEL_SPELLING(TableMaintenanceStatement, "table_keyword")

// The PARTITION clause of a key-cache statement.
struct PartitionSelection {
  // PARTITION (ALL) is an alternative of its own, so it cannot be confused with a partition that
  // happens to be named all.
  struct All { Meta meta; };
  struct Names { List<Ident> names; Meta meta; };
  std::variant<All, Names> v;
};
KORVEL_RECORD(PartitionSelection::All, meta)
KORVEL_RECORD(PartitionSelection::Names, names, meta)
KORVEL_VARIANTS(PartitionSelection, All, Names)

struct LoadIndexTable {
  ObjectName table;
  std::optional<CacheIndexKeyList> keys;
  // Set per table: in t1, t2 IGNORE LEAVES it is false for t1 and true for t2.
  bool ignore_leaves;
  Meta meta;
};
KORVEL_RECORD(LoadIndexTable, table, keys, ignore_leaves, meta)

struct LoadIndexTargets {
  struct Tables { List<LoadIndexTable> tables; Meta meta; };
  // The PARTITION form covers exactly one table, so its fields sit here directly instead of in a
  // list of LoadIndexTable.
  struct Partition {
    ObjectName table;
    PartitionSelection partition;
    std::optional<CacheIndexKeyList> keys;
    bool ignore_leaves;
    Meta meta;
  };
  std::variant<Tables, Partition> v;
};
KORVEL_RECORD(LoadIndexTargets::Tables, tables, meta)
KORVEL_RECORD(LoadIndexTargets::Partition, table, partition, keys, ignore_leaves, meta)
KORVEL_VARIANTS(LoadIndexTargets, Tables, Partition)

struct LoadIndexStatement {
  LoadIndexTargets targets;
  Meta meta;
};
KORVEL_RECORD(LoadIndexStatement, targets, meta)

struct CacheIndexTable {
  // Mirrors LoadIndexTable without ignore_leaves, which is a LOAD INDEX option only.
  ObjectName table;
  std::optional<CacheIndexKeyList> keys;
  Meta meta;
};
KORVEL_RECORD(CacheIndexTable, table, keys, meta)

struct CacheIndexTargets {
  struct Tables { List<CacheIndexTable> tables; Meta meta; };
  struct Partition {
    ObjectName table;
    PartitionSelection partition;
    std::optional<CacheIndexKeyList> keys;
    Meta meta;
  };
  std::variant<Tables, Partition> v;
};
KORVEL_RECORD(CacheIndexTargets::Tables, tables, meta)
KORVEL_RECORD(CacheIndexTargets::Partition, table, partition, keys, meta)
KORVEL_VARIANTS(CacheIndexTargets, Tables, Partition)

struct KeyCacheName {
  struct Named { Ident name; Meta meta; };
  // Carries no identifier, which keeps the DEFAULT keyword apart from a cache given by name.
  struct Default { Meta meta; };
  std::variant<Named, Default> v;
};
KORVEL_RECORD(KeyCacheName::Named, name, meta)
KORVEL_RECORD(KeyCacheName::Default, meta)
KORVEL_VARIANTS(KeyCacheName, Named, Default)

struct CacheIndexStatement {
  CacheIndexTargets targets;
  KeyCacheName cache;
  Meta meta;
};
KORVEL_RECORD(CacheIndexStatement, targets, cache, meta)

enum class TableLockMode : uint8_t { Read, ReadLocal, Write };
KORVEL_UNIT_ENUM(TableLockMode, Read, ReadLocal, Write)

struct TableLock {
  ObjectName name;
  std::optional<Ident> alias;
  // The mode belongs to each table, not to the statement: LOCK TABLES a READ, b AS x WRITE gives
  // Read for a and Write for b.
  TableLockMode kind;
  Meta meta;
};
KORVEL_RECORD(TableLock, name, alias, kind, meta)

struct LockTablesStatement {
  bool plural;  // LOCK TABLES rather than LOCK TABLE
  List<TableLock> tables;
  Meta meta;
};
KORVEL_RECORD(LockTablesStatement, plural, tables, meta)

struct UnlockTablesStatement {
  // Same distinction as in LockTablesStatement: TABLES when true, TABLE when false.
  bool plural;
  Meta meta;
};
KORVEL_RECORD(UnlockTablesStatement, plural, meta)

enum class VacuumOptionSyntax : uint8_t { Keyword, Parenthesized };
KORVEL_UNIT_ENUM(VacuumOptionSyntax, Keyword, Parenthesized)

struct VacuumStatement {
  std::optional<Ident> schema;
  // VACUUM INTO takes an expression in SQLite, so this is an Expr and not just a string Literal.
  std::optional<Expr> into;
  // Says both whether ANALYZE was given and how: empty for none, Keyword for VACUUM ANALYZE t,
  // Parenthesized for VACUUM (ANALYZE) t.
  std::optional<VacuumOptionSyntax> analyze;
  std::optional<ObjectName> table;
  // These qualify table; the type itself does not stop columns from being set while table is
  // empty.
  OptList<Ident> columns;
  Meta meta;
};
KORVEL_RECORD(VacuumStatement, schema, into, analyze, table, columns, meta)

struct AnalyzeStatement {
  // Empty for a bare ANALYZE that names nothing.
  std::optional<ObjectName> target;
  OptList<Ident> columns;
  Meta meta;
};
KORVEL_RECORD(AnalyzeStatement, target, columns, meta)

struct ReindexStatement {
  // In SQLite the name may be a collation, a table or an index; the node does not say which, so
  // that has to be resolved elsewhere.
  std::optional<ObjectName> target;
  Meta meta;
};
KORVEL_RECORD(ReindexStatement, target, meta)

struct CheckpointStatement {
  // True for FORCE CHECKPOINT.
  bool force;
  std::optional<Ident> database;
  Meta meta;
};
KORVEL_RECORD(CheckpointStatement, force, database, meta)

struct UpdateExtensionsStatement {
  // Empty when the statement names no extensions.
  List<Ident> extensions;
  Meta meta;
};
KORVEL_RECORD(UpdateExtensionsStatement, extensions, meta)

struct LoadTarget {
  // LOAD ext gives Name with an identifier, and LOAD 'dir/ext' gives Path with a string literal.
  struct Name { Ident name; Meta meta; };
  struct Path { Literal path; Meta meta; };
  std::variant<Name, Path> v;
};
KORVEL_RECORD(LoadTarget::Name, name, meta)
KORVEL_RECORD(LoadTarget::Path, path, meta)
KORVEL_VARIANTS(LoadTarget, Name, Path)

struct LoadStatement {
  LoadTarget target;
  Meta meta;
};
KORVEL_RECORD(LoadStatement, target, meta)

}  // namespace korvel
