// The types the statement variants hold boxed, by family. The generic
// algorithms over the whole tree (the JSON writer and reader, the walks of
// the validator, the capability check and the fragment finder) take these
// as out-of-line roots: each family's part of an algorithm is instantiated
// once, in that family's own unit, and the statement unit holds only the
// variants. Each list is X(arg, Type); `arg` is passed through.
#pragma once

// the statements of the query family besides Query itself (out of line on
// its own), which FROM clauses hold too
#define KORVEL_STATEMENT_FAMILY_QUERY(X, a) X(a, Pivot) X(a, Unpivot) X(a, ShowRef)

#define KORVEL_STATEMENT_FAMILY_DDL_TABLE(X, a) X(a, CreateTable) X(a, AlterTable)

#define KORVEL_STATEMENT_FAMILY_DDL_OBJECTS(X, a) KORVEL_DDL_OBJECTS_SCHEMA(X, a) KORVEL_DDL_OBJECTS_STORAGE(X, a)
// views, indexes, types, schemas, databases and secrets
#define KORVEL_DDL_OBJECTS_SCHEMA(X, a)                                                                      \
  X(a, DropStatement) X(a, CreateView) X(a, AlterView) X(a, CreateIndex) X(a, DropEvent)                     \
  X(a, DropIndexOnTable) X(a, DropTransform) X(a, CreateType) X(a, AlterObjectSchema) X(a, CreateSchema)     \
  X(a, DropDatabase) X(a, CreateDatabase) X(a, CommentOnStatement) X(a, CreateSecret) X(a, DropSecretStmt)   \
  X(a, CreateVirtualTable) X(a, AlterDatabase) X(a, AlterDatabaseOptions)
// extensions, sequences and storage objects (tablespaces, servers, ...)
#define KORVEL_DDL_OBJECTS_STORAGE(X, a)                                                                     \
  X(a, CreateExtension) X(a, AlterExtension) X(a, AlterObjectDepends) X(a, CreateSequence)                   \
  X(a, AlterSequence) X(a, CreateTablespace) X(a, AlterTablespace) X(a, DropTablespace)                      \
  X(a, CreateLogfileGroup) X(a, AlterLogfileGroup) X(a, DropLogfileGroup) X(a, CreateServer)                 \
  X(a, AlterServer) X(a, DropServer) X(a, AlterInstance) X(a, CreateSpatialReferenceSystem)                  \
  X(a, DropSpatialReferenceSystem) X(a, CreateResourceGroup) X(a, AlterResourceGroup) X(a, DropResourceGroup)

#define KORVEL_STATEMENT_FAMILY_DML(X, a) X(a, Insert) X(a, Update) X(a, Delete) X(a, Merge)

#define KORVEL_STATEMENT_FAMILY_ROUTINE(X, a) KORVEL_ROUTINE_DEFINITIONS(X, a) KORVEL_ROUTINE_PROCEDURAL(X, a)
// routines, triggers and events
#define KORVEL_ROUTINE_DEFINITIONS(X, a)                                                                     \
  X(a, CreateFunction) X(a, CreateProcedure) X(a, AlterRoutine) X(a, CreateMacro) X(a, CreateEvent)          \
  X(a, AlterEvent) X(a, CreateTrigger) X(a, CreateStoredTrigger)
// the procedural statements of their bodies
#define KORVEL_ROUTINE_PROCEDURAL(X, a)                                                                      \
  X(a, CompoundStatement) X(a, IfStatement) X(a, CaseStatement) X(a, LoopStatement) X(a, WhileStatement)     \
  X(a, RepeatStatement) X(a, LeaveStatement) X(a, IterateStatement) X(a, ReturnStatement)                    \
  X(a, OpenCursorStatement) X(a, FetchCursorStatement) X(a, CloseCursorStatement) X(a, SignalStatement)      \
  X(a, GetDiagnosticsStatement)

// access control, sessions and transactions
#define KORVEL_STATEMENT_FAMILY_ACCESS(X, a)                                                                 \
  X(a, AccessControlStatement) X(a, CreateUser) X(a, AlterUser) X(a, UserRoleList) X(a, SessionStatement)    \
  X(a, AlterSystem) X(a, TransactionStatement) X(a, XaStatement)

#define KORVEL_STATEMENT_FAMILY_UTILITY(X, a)                                                                \
  X(a, ExplainStatement) X(a, DescribeStatement) X(a, HandlerStatement) X(a, PragmaStatement)                \
  X(a, AttachStatement) X(a, DetachStatement) X(a, RenameStatement) X(a, KillStatement)                      \
  X(a, InstallStatement) X(a, UninstallStatement) X(a, CloneStatement) X(a, HelpStatement)                   \
  X(a, BinlogStatement) X(a, FlushStatement) X(a, PurgeStatement) X(a, InstanceLockStatement)                \
  X(a, CopyStatement) X(a, CopyIntoStatement) X(a, ExportStatement) X(a, ImportStatement)                    \
  X(a, ImportTableStatement) X(a, LoadDataStatement) X(a, CheckpointStatement) X(a, LoadStatement)           \
  X(a, UpdateExtensionsStatement) X(a, VacuumStatement) X(a, ReindexStatement) X(a, AnalyzeStatement)        \
  X(a, TableMaintenanceStatement) X(a, CacheIndexStatement) X(a, LoadIndexStatement)                         \
  X(a, LockTablesStatement) X(a, UnlockTablesStatement) X(a, UseStatement) X(a, PrepareStatement)            \
  X(a, ExecuteStatement) X(a, PrepareFromStatement) X(a, ExecuteUsingStatement) X(a, DeallocateStatement)    \
  X(a, CallStatement) X(a, DoStatement) X(a, DoExpressionsStatement) X(a, ReplicationStatement)              \
  X(a, ShowStatement)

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
