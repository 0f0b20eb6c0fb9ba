// The statements by family, once: each row names a Statement variant and,
// when it holds a boxed payload type of its own, that type. Two kinds of
// list are drawn from the rows:
//   - the payload types by family (KORVEL_STATEMENT_FAMILY_*): the generic
//     algorithms over the whole tree (the JSON writer and reader, the walks
//     of the validator, the capability check and the fragment finder) take
//     them as out-of-line roots, so each family's part of an algorithm is
//     instantiated once, in that family's own unit, and the statement unit
//     holds only the variants. Each is X(arg, Type); `arg` is passed through.
//   - the variants by family (statement_variant_families.h), for the tree
//     comparison, with the check that every variant has one family.
//
// A row list is ROWS(S, V, X, a) with one S(X, a, Variant, Payload) per
// variant that holds its own payload type and one V(X, a, Variant) per
// variant that holds none (no payload, a payload type listed on another
// row, or Query, which is a root of its own).
#pragma once

#define KORVEL_STATEMENT_PAYLOAD_ROW_(X, a, Variant, Payload) X(a, Payload)
#define KORVEL_STATEMENT_NO_PAYLOAD_ROW_(X, a, Variant)
// The payload types of some rows, as X(a, Type).
#define KORVEL_STATEMENT_PAYLOADS(Rows, X, a) Rows(KORVEL_STATEMENT_PAYLOAD_ROW_, KORVEL_STATEMENT_NO_PAYLOAD_ROW_, X, a)

// the statements of the query family; their payloads besides Query itself
// (out of line on its own) are held by FROM clauses too
#define KORVEL_STATEMENT_ROWS_QUERY(S, V, X, a) \
  V(X, a, Query) S(X, a, Pivot, Pivot) S(X, a, Unpivot, Unpivot) S(X, a, ShowRef, ShowRef)

#define KORVEL_STATEMENT_ROWS_DDL_TABLE(S, V, X, a) \
  S(X, a, CreateTable, CreateTable) S(X, a, AlterTable, AlterTable) V(X, a, Truncate)
// views, indexes, types, schemas, databases and secrets
#define KORVEL_STATEMENT_ROWS_DDL_SCHEMA(S, V, X, a)                                                         \
  S(X, a, Drop, DropStatement) S(X, a, CreateView, CreateView) S(X, a, AlterView, AlterView)                 \
  S(X, a, CreateIndex, CreateIndex) S(X, a, DropEvent, DropEvent) S(X, a, DropIndex, DropIndexOnTable)       \
  S(X, a, DropTransform, DropTransform) S(X, a, CreateType, CreateType)                                      \
  S(X, a, AlterObjectSchema, AlterObjectSchema) S(X, a, CreateSchema, CreateSchema)                          \
  S(X, a, DropDatabase, DropDatabase) S(X, a, CreateDatabase, CreateDatabase)                                \
  S(X, a, CommentOn, CommentOnStatement) S(X, a, CreateSecret, CreateSecret) S(X, a, DropSecret, DropSecretStmt) \
  S(X, a, CreateVirtualTable, CreateVirtualTable) S(X, a, AlterDatabase, AlterDatabase)                      \
  S(X, a, AlterDatabaseOptions, AlterDatabaseOptions)
// extensions, sequences and storage objects (tablespaces, servers, ...)
#define KORVEL_STATEMENT_ROWS_DDL_STORAGE(S, V, X, a)                                                        \
  S(X, a, CreateExtension, CreateExtension) S(X, a, AlterExtension, AlterExtension)                          \
  S(X, a, AlterObjectDepends, AlterObjectDepends) S(X, a, CreateSequence, CreateSequence)                    \
  S(X, a, AlterSequence, AlterSequence) S(X, a, CreateTablespace, CreateTablespace)                          \
  S(X, a, AlterTablespace, AlterTablespace) S(X, a, DropTablespace, DropTablespace)                          \
  S(X, a, CreateLogfileGroup, CreateLogfileGroup) S(X, a, AlterLogfileGroup, AlterLogfileGroup)              \
  S(X, a, DropLogfileGroup, DropLogfileGroup) S(X, a, CreateServer, CreateServer)                            \
  S(X, a, AlterServer, AlterServer) S(X, a, DropServer, DropServer) S(X, a, AlterInstance, AlterInstance)    \
  S(X, a, CreateSpatialReferenceSystem, CreateSpatialReferenceSystem)                                        \
  S(X, a, DropSpatialReferenceSystem, DropSpatialReferenceSystem)                                            \
  S(X, a, CreateResourceGroup, CreateResourceGroup) S(X, a, AlterResourceGroup, AlterResourceGroup)          \
  S(X, a, DropResourceGroup, DropResourceGroup)

#define KORVEL_STATEMENT_ROWS_DML(S, V, X, a) \
  S(X, a, Insert, Insert) S(X, a, Update, Update) S(X, a, Delete, Delete) S(X, a, Merge, Merge)

// routines, triggers and events
#define KORVEL_STATEMENT_ROWS_ROUTINE(S, V, X, a)                                                            \
  S(X, a, CreateFunction, CreateFunction) S(X, a, CreateProcedure, CreateProcedure)                          \
  S(X, a, AlterRoutine, AlterRoutine) V(X, a, DropRoutine) S(X, a, CreateMacro, CreateMacro)                 \
  S(X, a, CreateEvent, CreateEvent) S(X, a, AlterEvent, AlterEvent) S(X, a, CreateTrigger, CreateTrigger)    \
  S(X, a, CreateStoredTrigger, CreateStoredTrigger)
// the procedural statements of their bodies
#define KORVEL_STATEMENT_ROWS_PROCEDURAL(S, V, X, a)                                                         \
  S(X, a, Compound, CompoundStatement) S(X, a, If, IfStatement) S(X, a, Case, CaseStatement)                 \
  S(X, a, Loop, LoopStatement) S(X, a, While, WhileStatement) S(X, a, Repeat, RepeatStatement)               \
  S(X, a, Leave, LeaveStatement) S(X, a, Iterate, IterateStatement) S(X, a, Return, ReturnStatement)         \
  S(X, a, OpenCursor, OpenCursorStatement) S(X, a, FetchCursor, FetchCursorStatement)                        \
  S(X, a, CloseCursor, CloseCursorStatement) S(X, a, Signal, SignalStatement) V(X, a, Resignal)              \
  S(X, a, GetDiagnostics, GetDiagnosticsStatement)

#define KORVEL_STATEMENT_ROWS_ACCESS(S, V, X, a)                                                             \
  S(X, a, AccessControl, AccessControlStatement) S(X, a, CreateUser, CreateUser)                             \
  S(X, a, AlterUser, AlterUser) S(X, a, UserRoleList, UserRoleList)
#define KORVEL_STATEMENT_ROWS_SESSION(S, V, X, a) \
  S(X, a, Session, SessionStatement) S(X, a, AlterSystem, AlterSystem)
#define KORVEL_STATEMENT_ROWS_TRANSACTION(S, V, X, a) \
  S(X, a, Transaction, TransactionStatement) S(X, a, Xa, XaStatement)

// The utility statements, in the parts of ast/: utility.h; utility_show.h and
// utility_replication.h; utility_admin.h; utility_copy.h and utility_load.h;
// utility_prepared.h; utility_maintenance.h.
#define KORVEL_STATEMENT_ROWS_UTILITY_GENERAL(S, V, X, a)                                                    \
  S(X, a, Explain, ExplainStatement) S(X, a, Describe, DescribeStatement) S(X, a, Handler, HandlerStatement) \
  S(X, a, Pragma, PragmaStatement) S(X, a, Attach, AttachStatement) S(X, a, Detach, DetachStatement)         \
  S(X, a, Rename, RenameStatement)
#define KORVEL_STATEMENT_ROWS_UTILITY_SHOW(S, V, X, a) \
  S(X, a, Show, ShowStatement) S(X, a, Replication, ReplicationStatement)
#define KORVEL_STATEMENT_ROWS_UTILITY_ADMIN(S, V, X, a)                                                      \
  S(X, a, Kill, KillStatement) S(X, a, Install, InstallStatement) S(X, a, Uninstall, UninstallStatement)     \
  V(X, a, Shutdown) V(X, a, Restart) S(X, a, Clone, CloneStatement) S(X, a, Help, HelpStatement)             \
  S(X, a, Binlog, BinlogStatement) S(X, a, Flush, FlushStatement) S(X, a, Purge, PurgeStatement)             \
  S(X, a, InstanceLock, InstanceLockStatement)
#define KORVEL_STATEMENT_ROWS_UTILITY_DATA(S, V, X, a)                                                       \
  S(X, a, Copy, CopyStatement) S(X, a, CopyInto, CopyIntoStatement) S(X, a, Export, ExportStatement)         \
  S(X, a, Import, ImportStatement) S(X, a, ImportTable, ImportTableStatement)                                \
  S(X, a, LoadData, LoadDataStatement)
#define KORVEL_STATEMENT_ROWS_UTILITY_PREPARED(S, V, X, a)                                                   \
  S(X, a, Use, UseStatement) S(X, a, Prepare, PrepareStatement) S(X, a, Execute, ExecuteStatement)           \
  S(X, a, PrepareFrom, PrepareFromStatement) S(X, a, ExecuteUsing, ExecuteUsingStatement)                    \
  S(X, a, Deallocate, DeallocateStatement) S(X, a, Call, CallStatement) S(X, a, Do, DoStatement)             \
  S(X, a, DoExpressions, DoExpressionsStatement)
#define KORVEL_STATEMENT_ROWS_UTILITY_MAINTENANCE(S, V, X, a)                                                \
  S(X, a, Checkpoint, CheckpointStatement) S(X, a, Load, LoadStatement)                                      \
  S(X, a, UpdateExtensions, UpdateExtensionsStatement) S(X, a, Vacuum, VacuumStatement)                      \
  S(X, a, Reindex, ReindexStatement) S(X, a, Analyze, AnalyzeStatement)                                      \
  S(X, a, TableMaintenance, TableMaintenanceStatement) S(X, a, CacheIndex, CacheIndexStatement)              \
  S(X, a, LoadIndex, LoadIndexStatement) S(X, a, LockTables, LockTablesStatement)                            \
  S(X, a, UnlockTables, UnlockTablesStatement)

// Every row list.
#define KORVEL_STATEMENT_ROW_LISTS(L)                                                                        \
  L(KORVEL_STATEMENT_ROWS_QUERY) L(KORVEL_STATEMENT_ROWS_DDL_TABLE) L(KORVEL_STATEMENT_ROWS_DDL_SCHEMA)      \
  L(KORVEL_STATEMENT_ROWS_DDL_STORAGE) L(KORVEL_STATEMENT_ROWS_DML) L(KORVEL_STATEMENT_ROWS_ROUTINE)         \
  L(KORVEL_STATEMENT_ROWS_PROCEDURAL) L(KORVEL_STATEMENT_ROWS_ACCESS) L(KORVEL_STATEMENT_ROWS_SESSION)       \
  L(KORVEL_STATEMENT_ROWS_TRANSACTION) L(KORVEL_STATEMENT_ROWS_UTILITY_GENERAL)                              \
  L(KORVEL_STATEMENT_ROWS_UTILITY_SHOW) L(KORVEL_STATEMENT_ROWS_UTILITY_ADMIN)                               \
  L(KORVEL_STATEMENT_ROWS_UTILITY_DATA) L(KORVEL_STATEMENT_ROWS_UTILITY_PREPARED)                            \
  L(KORVEL_STATEMENT_ROWS_UTILITY_MAINTENANCE)

// The families' payload types.
#define KORVEL_STATEMENT_FAMILY_QUERY(X, a) KORVEL_STATEMENT_PAYLOADS(KORVEL_STATEMENT_ROWS_QUERY, X, a)
#define KORVEL_STATEMENT_FAMILY_DDL_TABLE(X, a) KORVEL_STATEMENT_PAYLOADS(KORVEL_STATEMENT_ROWS_DDL_TABLE, X, a)
#define KORVEL_DDL_OBJECTS_SCHEMA(X, a) KORVEL_STATEMENT_PAYLOADS(KORVEL_STATEMENT_ROWS_DDL_SCHEMA, X, a)
#define KORVEL_DDL_OBJECTS_STORAGE(X, a) KORVEL_STATEMENT_PAYLOADS(KORVEL_STATEMENT_ROWS_DDL_STORAGE, X, a)
#define KORVEL_STATEMENT_FAMILY_DDL_OBJECTS(X, a) KORVEL_DDL_OBJECTS_SCHEMA(X, a) KORVEL_DDL_OBJECTS_STORAGE(X, a)
#define KORVEL_STATEMENT_FAMILY_DML(X, a) KORVEL_STATEMENT_PAYLOADS(KORVEL_STATEMENT_ROWS_DML, X, a)
#define KORVEL_ROUTINE_DEFINITIONS(X, a) KORVEL_STATEMENT_PAYLOADS(KORVEL_STATEMENT_ROWS_ROUTINE, X, a)
#define KORVEL_ROUTINE_PROCEDURAL(X, a) KORVEL_STATEMENT_PAYLOADS(KORVEL_STATEMENT_ROWS_PROCEDURAL, X, a)
#define KORVEL_STATEMENT_FAMILY_ROUTINE(X, a) KORVEL_ROUTINE_DEFINITIONS(X, a) KORVEL_ROUTINE_PROCEDURAL(X, a)
// access control, sessions and transactions
#define KORVEL_STATEMENT_FAMILY_ACCESS(X, a)                                                                 \
  KORVEL_STATEMENT_PAYLOADS(KORVEL_STATEMENT_ROWS_ACCESS, X, a)                                              \
  KORVEL_STATEMENT_PAYLOADS(KORVEL_STATEMENT_ROWS_SESSION, X, a)                                             \
  KORVEL_STATEMENT_PAYLOADS(KORVEL_STATEMENT_ROWS_TRANSACTION, X, a)
#define KORVEL_UTILITY_GENERAL(X, a) KORVEL_STATEMENT_PAYLOADS(KORVEL_STATEMENT_ROWS_UTILITY_GENERAL, X, a)
#define KORVEL_UTILITY_SHOW(X, a) KORVEL_STATEMENT_PAYLOADS(KORVEL_STATEMENT_ROWS_UTILITY_SHOW, X, a)
#define KORVEL_UTILITY_ADMIN(X, a) KORVEL_STATEMENT_PAYLOADS(KORVEL_STATEMENT_ROWS_UTILITY_ADMIN, X, a)
#define KORVEL_UTILITY_DATA(X, a) KORVEL_STATEMENT_PAYLOADS(KORVEL_STATEMENT_ROWS_UTILITY_DATA, X, a)
#define KORVEL_UTILITY_PREPARED(X, a) KORVEL_STATEMENT_PAYLOADS(KORVEL_STATEMENT_ROWS_UTILITY_PREPARED, X, a)
#define KORVEL_UTILITY_MAINTENANCE(X, a) KORVEL_STATEMENT_PAYLOADS(KORVEL_STATEMENT_ROWS_UTILITY_MAINTENANCE, X, a)
#define KORVEL_STATEMENT_FAMILY_UTILITY(X, a)                                                                \
  KORVEL_UTILITY_GENERAL(X, a) KORVEL_UTILITY_SHOW(X, a) KORVEL_UTILITY_ADMIN(X, a) KORVEL_UTILITY_DATA(X, a) \
  KORVEL_UTILITY_PREPARED(X, a) KORVEL_UTILITY_MAINTENANCE(X, a)

#define KORVEL_STATEMENT_FAMILIES(X, a)                                                                      \
  KORVEL_STATEMENT_FAMILY_QUERY(X, a)                                                                        \
  KORVEL_STATEMENT_FAMILY_DDL_TABLE(X, a) KORVEL_STATEMENT_FAMILY_DDL_OBJECTS(X, a)                          \
  KORVEL_STATEMENT_FAMILY_DML(X, a) KORVEL_STATEMENT_FAMILY_ROUTINE(X, a)                                    \
  KORVEL_STATEMENT_FAMILY_ACCESS(X, a) KORVEL_STATEMENT_FAMILY_UTILITY(X, a)

namespace korvel {
#define KORVEL_STATEMENT_ROOT_DECLARE_(a, T) struct T;
KORVEL_STATEMENT_FAMILIES(KORVEL_STATEMENT_ROOT_DECLARE_, _)
#undef KORVEL_STATEMENT_ROOT_DECLARE_
}  // namespace korvel
