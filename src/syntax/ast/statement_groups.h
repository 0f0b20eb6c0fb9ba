// The statements by group, once: each row is one Statement variant, and
// everything that lists the variants is drawn from the rows:
//   - the Statement enumeration itself (ast/statement.h): each variant's
//     struct, its reflection line and its place in the enumeration;
//   - the renderer's statement dispatch (render/statement.cpp): each variant
//     goes to the printer its row names;
//   - the payload types by group (KORVEL_STATEMENT_GROUP_*): the generic
//     algorithms over the whole tree (the JSON writer and reader, the walks
//     of the validator, the capability check and the fragment finder) take
//     them as out-of-line roots, so each group's part of an algorithm is
//     instantiated once, in that group's own unit, and the statement unit
//     holds only the variants. Each is X(arg, Type); `arg` is passed through.
//   - the tree comparison's dispatch (api/compare/statements.cpp): each
//     variant's payload goes to the unit of its group.
//
// A row list is ROWS(S, V, X, a) with, per variant,
//   S(X, a, Variant, Payload, key, printer, position)
//     a variant that boxes a payload type of its own: the struct is
//     {Box<Payload> key; Meta meta;}, `printer` is
//     bool printer(const Payload&, const RenderContext&, RenderOut&), and
//     `position` is the variant's index in the enumeration (the document's
//     order of the variants; a new variant takes the next free one, `Other`
//     stays last);
//   V(X, a, Variant, position, Payload, key, printer)
//     the same for a variant that boxes a type that is not its group's own
//     root (Query, a root of its own; Resignal, which shares Signal's type);
//   V(X, a, Variant, position)
//     a variant whose members are written out in ast/statement.h, printed by
//     render_payload(const Statement::Variant&, ...) (declared in render/nodes.h).
// A missing or repeated position does not compile.
#pragma once

// The row form, and the rows of the query and DML groups, which the tree
// below the statements holds too, are in query_groups.h.
#include "syntax/ast/query_groups.h"

#define KORVEL_STATEMENT_ROWS_DDL_TABLE(S, V, X, a)                 \
  S(X, a, CreateTable, CreateTable, create, render_create_table, 1) \
  S(X, a, AlterTable, AlterTable, alter, render_alter_table, 2)     \
  V(X, a, Truncate, 19)
// views, indexes, types, schemas, databases and secrets
#define KORVEL_STATEMENT_ROWS_DDL_SCHEMA(S, V, X, a)                                            \
  S(X, a, Drop, DropStatement, drop, render_drop, 3)                                            \
  S(X, a, CreateView, CreateView, view, render_create_view, 5)                                  \
  S(X, a, AlterView, AlterView, alter, render_alter_view, 6)                                    \
  S(X, a, CreateIndex, CreateIndex, index, render_create_index, 7)                              \
  S(X, a, DropEvent, DropEvent, drop, render_drop_event, 13)                                    \
  S(X, a, DropIndex, DropIndexOnTable, drop, render_drop_index, 15)                             \
  S(X, a, DropTransform, DropTransform, drop, render_drop_transform, 18)                        \
  S(X, a, CreateType, CreateType, create, render_create_type, 72)                               \
  S(X, a, AlterObjectSchema, AlterObjectSchema, alter, render_alter_object_schema, 97)          \
  S(X, a, CreateSchema, CreateSchema, schema, render_create_schema, 4)                          \
  S(X, a, DropDatabase, DropDatabase, drop, render_drop_database, 14)                           \
  S(X, a, CreateDatabase, CreateDatabase, create, render_create_database, 16)                   \
  S(X, a, CommentOn, CommentOnStatement, comment, render_comment_on, 20)                        \
  S(X, a, CreateSecret, CreateSecret, create, render_create_secret, 70)                         \
  S(X, a, DropSecret, DropSecretStmt, drop, render_drop_secret, 71)                             \
  S(X, a, CreateVirtualTable, CreateVirtualTable, create, render_create_virtual_table, 73)      \
  S(X, a, AlterDatabase, AlterDatabase, alter, render_alter_database, 85)                       \
  S(X, a, AlterDatabaseOptions, AlterDatabaseOptions, alter, render_alter_database_options, 86)
// extensions, sequences and storage objects (tablespaces, servers, ...)
#define KORVEL_STATEMENT_ROWS_DDL_STORAGE(S, V, X, a)                                                \
  S(X, a, CreateExtension, CreateExtension, create, render_create_extension, 75)                     \
  S(X, a, AlterExtension, AlterExtension, alter, render_alter_extension, 76)                         \
  S(X, a, AlterObjectDepends, AlterObjectDepends, alter, render_alter_object_depends, 83)            \
  S(X, a, CreateSequence, CreateSequence, create, render_create_sequence, 74)                        \
  S(X, a, AlterSequence, AlterSequence, alter, render_alter_sequence, 96)                            \
  S(X, a, CreateTablespace, CreateTablespace, create, render_create_tablespace, 77)                  \
  S(X, a, AlterTablespace, AlterTablespace, alter, render_alter_tablespace, 78)                      \
  S(X, a, DropTablespace, DropTablespace, drop, render_drop_tablespace, 79)                          \
  S(X, a, CreateLogfileGroup, CreateLogfileGroup, create, render_create_logfile_group, 80)           \
  S(X, a, AlterLogfileGroup, AlterLogfileGroup, alter, render_alter_logfile_group, 81)               \
  S(X, a, DropLogfileGroup, DropLogfileGroup, drop, render_drop_logfile_group, 82)                   \
  S(X, a, CreateServer, CreateServer, create, render_create_server, 87)                              \
  S(X, a, AlterServer, AlterServer, alter, render_alter_server, 88)                                  \
  S(X, a, DropServer, DropServer, drop, render_drop_server, 89)                                      \
  S(X, a, AlterInstance, AlterInstance, alter, render_alter_instance, 90)                            \
  S(X, a, CreateSpatialReferenceSystem, CreateSpatialReferenceSystem, create, render_create_srs, 91) \
  S(X, a, DropSpatialReferenceSystem, DropSpatialReferenceSystem, drop, render_drop_srs, 92)         \
  S(X, a, CreateResourceGroup, CreateResourceGroup, create, render_create_resource_group, 93)        \
  S(X, a, AlterResourceGroup, AlterResourceGroup, alter, render_alter_resource_group, 94)            \
  S(X, a, DropResourceGroup, DropResourceGroup, drop, render_drop_resource_group, 95)

// routines, triggers and events
#define KORVEL_STATEMENT_ROWS_ROUTINE(S, V, X, a)                                             \
  S(X, a, CreateFunction, CreateFunction, create, render_create_function, 8)                  \
  S(X, a, CreateProcedure, CreateProcedure, create, render_create_procedure, 9)               \
  S(X, a, AlterRoutine, AlterRoutine, alter, render_alter_routine, 10)                        \
  V(X, a, DropRoutine, 17)                                                                    \
  S(X, a, CreateMacro, CreateMacro, create, render_create_macro, 69)                          \
  S(X, a, CreateEvent, CreateEvent, create, render_create_event, 11)                          \
  S(X, a, AlterEvent, AlterEvent, alter, render_alter_event, 12)                              \
  S(X, a, CreateTrigger, CreateTrigger, create, render_create_trigger, 67)                    \
  S(X, a, CreateStoredTrigger, CreateStoredTrigger, create, render_create_stored_trigger, 68)
// the procedural statements of their bodies
#define KORVEL_STATEMENT_ROWS_PROCEDURAL(S, V, X, a)                                             \
  S(X, a, Compound, CompoundStatement, compound, render_compound, 112)                           \
  S(X, a, If, IfStatement, if_statement, render_if, 113)                                         \
  S(X, a, Case, CaseStatement, case_statement, render_case_statement, 114)                       \
  S(X, a, Loop, LoopStatement, loop_statement, render_loop, 115)                                 \
  S(X, a, While, WhileStatement, while_statement, render_while, 116)                             \
  S(X, a, Repeat, RepeatStatement, repeat, render_repeat, 117)                                   \
  S(X, a, Leave, LeaveStatement, leave, render_leave, 118)                                       \
  S(X, a, Iterate, IterateStatement, iterate, render_iterate, 119)                               \
  S(X, a, Return, ReturnStatement, return_statement, render_return, 120)                         \
  S(X, a, OpenCursor, OpenCursorStatement, open, render_open_cursor, 121)                        \
  S(X, a, FetchCursor, FetchCursorStatement, fetch, render_fetch_cursor, 122)                    \
  S(X, a, CloseCursor, CloseCursorStatement, close, render_close_cursor, 123)                    \
  S(X, a, Signal, SignalStatement, signal, render_signal, 124)                                   \
  V(X, a, Resignal, 125, SignalStatement, resignal, render_resignal)                             \
  S(X, a, GetDiagnostics, GetDiagnosticsStatement, get_diagnostics, render_get_diagnostics, 126)

#define KORVEL_STATEMENT_ROWS_ACCESS(S, V, X, a)                                    \
  S(X, a, AccessControl, AccessControlStatement, access, render_access_control, 28) \
  S(X, a, CreateUser, CreateUser, create, render_create_user, 63)                   \
  S(X, a, AlterUser, AlterUser, alter, render_alter_user, 64)                       \
  S(X, a, UserRoleList, UserRoleList, statement, render_user_role_list, 65)
#define KORVEL_STATEMENT_ROWS_SESSION(S, V, X, a)                   \
  S(X, a, Session, SessionStatement, session, render_session, 27)   \
  S(X, a, AlterSystem, AlterSystem, alter, render_alter_system, 84)
#define KORVEL_STATEMENT_ROWS_TRANSACTION(S, V, X, a)                             \
  S(X, a, Transaction, TransactionStatement, transaction, render_transaction, 25) \
  S(X, a, Xa, XaStatement, xa, render_xa, 26)

// The utility statements, in the parts of ast/: utility.h; utility_show.h and
// utility_replication.h; utility_admin.h; utility_copy.h and utility_load.h;
// utility_prepared.h; utility_maintenance.h.
#define KORVEL_STATEMENT_ROWS_UTILITY_GENERAL(S, V, X, a)             \
  S(X, a, Explain, ExplainStatement, explain, render_explain, 33)     \
  S(X, a, Describe, DescribeStatement, describe, render_describe, 34) \
  S(X, a, Handler, HandlerStatement, handler, render_handler, 37)     \
  S(X, a, Pragma, PragmaStatement, pragma, render_pragma, 46)         \
  S(X, a, Attach, AttachStatement, attach, render_attach, 47)         \
  S(X, a, Detach, DetachStatement, detach, render_detach, 48)         \
  S(X, a, Rename, RenameStatement, rename, render_rename, 59)
#define KORVEL_STATEMENT_ROWS_UTILITY_SHOW(S, V, X, a)                            \
  S(X, a, Show, ShowStatement, show, render_show, 35)                             \
  S(X, a, Replication, ReplicationStatement, replication, render_replication, 62)
#define KORVEL_STATEMENT_ROWS_UTILITY_ADMIN(S, V, X, a)                                  \
  S(X, a, Kill, KillStatement, kill, render_kill, 36)                                    \
  S(X, a, Install, InstallStatement, install, render_install, 38)                        \
  S(X, a, Uninstall, UninstallStatement, uninstall, render_uninstall, 39)                \
  V(X, a, Shutdown, 40)                                                                  \
  V(X, a, Restart, 41)                                                                   \
  S(X, a, Clone, CloneStatement, clone, render_clone, 42)                                \
  S(X, a, Help, HelpStatement, help, render_help, 44)                                    \
  S(X, a, Binlog, BinlogStatement, binlog, render_binlog, 45)                            \
  S(X, a, Flush, FlushStatement, flush, render_flush, 60)                                \
  S(X, a, Purge, PurgeStatement, purge, render_purge, 61)                                \
  S(X, a, InstanceLock, InstanceLockStatement, instance_lock, render_instance_lock, 111)
#define KORVEL_STATEMENT_ROWS_UTILITY_DATA(S, V, X, a)                              \
  S(X, a, Copy, CopyStatement, copy, render_copy, 29)                               \
  S(X, a, CopyInto, CopyIntoStatement, copy, render_copy_into, 30)                  \
  S(X, a, Export, ExportStatement, export_, render_export, 31)                      \
  S(X, a, Import, ImportStatement, import, render_import, 32)                       \
  S(X, a, ImportTable, ImportTableStatement, import_table, render_import_table, 43) \
  S(X, a, LoadData, LoadDataStatement, load_data, render_load_data, 51)
#define KORVEL_STATEMENT_ROWS_UTILITY_PREPARED(S, V, X, a)                                   \
  S(X, a, Use, UseStatement, use_statement, render_use, 66)                                  \
  S(X, a, Prepare, PrepareStatement, prepare, render_prepare, 101)                           \
  S(X, a, Execute, ExecuteStatement, execute, render_execute, 102)                           \
  S(X, a, PrepareFrom, PrepareFromStatement, prepare_from, render_prepare_from, 103)         \
  S(X, a, ExecuteUsing, ExecuteUsingStatement, execute_using, render_execute_using, 104)     \
  S(X, a, Deallocate, DeallocateStatement, deallocate, render_deallocate, 105)               \
  S(X, a, Call, CallStatement, call, render_call, 106)                                       \
  S(X, a, Do, DoStatement, do_block, render_do, 107)                                         \
  S(X, a, DoExpressions, DoExpressionsStatement, do_expressions, render_do_expressions, 108)
#define KORVEL_STATEMENT_ROWS_UTILITY_MAINTENANCE(S, V, X, a)                                           \
  S(X, a, Checkpoint, CheckpointStatement, checkpoint, render_checkpoint, 49)                           \
  S(X, a, Load, LoadStatement, load, render_load, 50)                                                   \
  S(X, a, UpdateExtensions, UpdateExtensionsStatement, update_extensions, render_update_extensions, 52) \
  S(X, a, Vacuum, VacuumStatement, vacuum, render_vacuum, 53)                                           \
  S(X, a, Reindex, ReindexStatement, reindex, render_reindex, 54)                                       \
  S(X, a, Analyze, AnalyzeStatement, analyze, render_analyze, 55)                                       \
  S(X, a, TableMaintenance, TableMaintenanceStatement, table_maintenance, render_table_maintenance, 56) \
  S(X, a, CacheIndex, CacheIndexStatement, cache_index, render_cache_index, 57)                         \
  S(X, a, LoadIndex, LoadIndexStatement, load_index, render_load_index, 58)                             \
  S(X, a, LockTables, LockTablesStatement, lock_tables, render_lock_tables, 109)                        \
  S(X, a, UnlockTables, UnlockTablesStatement, unlock_tables, render_unlock_tables, 110)

// Every row list.
#define KORVEL_STATEMENT_ROW_LISTS(L)                                                                        \
  L(KORVEL_STATEMENT_ROWS_QUERY) L(KORVEL_STATEMENT_ROWS_DDL_TABLE) L(KORVEL_STATEMENT_ROWS_DDL_SCHEMA)      \
  L(KORVEL_STATEMENT_ROWS_DDL_STORAGE) L(KORVEL_STATEMENT_ROWS_DML) L(KORVEL_STATEMENT_ROWS_ROUTINE)         \
  L(KORVEL_STATEMENT_ROWS_PROCEDURAL) L(KORVEL_STATEMENT_ROWS_ACCESS) L(KORVEL_STATEMENT_ROWS_SESSION)       \
  L(KORVEL_STATEMENT_ROWS_TRANSACTION) L(KORVEL_STATEMENT_ROWS_UTILITY_GENERAL)                              \
  L(KORVEL_STATEMENT_ROWS_UTILITY_SHOW) L(KORVEL_STATEMENT_ROWS_UTILITY_ADMIN)                               \
  L(KORVEL_STATEMENT_ROWS_UTILITY_DATA) L(KORVEL_STATEMENT_ROWS_UTILITY_PREPARED)                            \
  L(KORVEL_STATEMENT_ROWS_UTILITY_MAINTENANCE)

// The groups' payload types (the query and DML groups': query_groups.h).
#define KORVEL_STATEMENT_GROUP_DDL_TABLE(X, a) KORVEL_STATEMENT_PAYLOADS(KORVEL_STATEMENT_ROWS_DDL_TABLE, X, a)
#define KORVEL_DDL_OBJECTS_SCHEMA(X, a) KORVEL_STATEMENT_PAYLOADS(KORVEL_STATEMENT_ROWS_DDL_SCHEMA, X, a)
#define KORVEL_DDL_OBJECTS_STORAGE(X, a) KORVEL_STATEMENT_PAYLOADS(KORVEL_STATEMENT_ROWS_DDL_STORAGE, X, a)
#define KORVEL_STATEMENT_GROUP_DDL_OBJECTS(X, a) KORVEL_DDL_OBJECTS_SCHEMA(X, a) KORVEL_DDL_OBJECTS_STORAGE(X, a)
#define KORVEL_ROUTINE_DEFINITIONS(X, a) KORVEL_STATEMENT_PAYLOADS(KORVEL_STATEMENT_ROWS_ROUTINE, X, a)
#define KORVEL_ROUTINE_PROCEDURAL(X, a) KORVEL_STATEMENT_PAYLOADS(KORVEL_STATEMENT_ROWS_PROCEDURAL, X, a)
#define KORVEL_STATEMENT_GROUP_ROUTINE(X, a) KORVEL_ROUTINE_DEFINITIONS(X, a) KORVEL_ROUTINE_PROCEDURAL(X, a)
// access control, sessions and transactions
#define KORVEL_STATEMENT_GROUP_ACCESS(X, a)                                                                  \
  KORVEL_STATEMENT_PAYLOADS(KORVEL_STATEMENT_ROWS_ACCESS, X, a)                                              \
  KORVEL_STATEMENT_PAYLOADS(KORVEL_STATEMENT_ROWS_SESSION, X, a)                                             \
  KORVEL_STATEMENT_PAYLOADS(KORVEL_STATEMENT_ROWS_TRANSACTION, X, a)
#define KORVEL_UTILITY_GENERAL(X, a) KORVEL_STATEMENT_PAYLOADS(KORVEL_STATEMENT_ROWS_UTILITY_GENERAL, X, a)
#define KORVEL_UTILITY_SHOW(X, a) KORVEL_STATEMENT_PAYLOADS(KORVEL_STATEMENT_ROWS_UTILITY_SHOW, X, a)
#define KORVEL_UTILITY_ADMIN(X, a) KORVEL_STATEMENT_PAYLOADS(KORVEL_STATEMENT_ROWS_UTILITY_ADMIN, X, a)
#define KORVEL_UTILITY_DATA(X, a) KORVEL_STATEMENT_PAYLOADS(KORVEL_STATEMENT_ROWS_UTILITY_DATA, X, a)
#define KORVEL_UTILITY_PREPARED(X, a) KORVEL_STATEMENT_PAYLOADS(KORVEL_STATEMENT_ROWS_UTILITY_PREPARED, X, a)
#define KORVEL_UTILITY_MAINTENANCE(X, a) KORVEL_STATEMENT_PAYLOADS(KORVEL_STATEMENT_ROWS_UTILITY_MAINTENANCE, X, a)
#define KORVEL_STATEMENT_GROUP_UTILITY(X, a)                                                                \
  KORVEL_UTILITY_GENERAL(X, a) KORVEL_UTILITY_SHOW(X, a) KORVEL_UTILITY_ADMIN(X, a) KORVEL_UTILITY_DATA(X, a) \
  KORVEL_UTILITY_PREPARED(X, a) KORVEL_UTILITY_MAINTENANCE(X, a)

// The groups only the statements hold: every group but those of
// KORVEL_QUERY_LEVEL_GROUPS (query_groups.h).
#define KORVEL_STATEMENT_FAMILY_GROUPS(X, a)                                                                 \
  KORVEL_STATEMENT_GROUP_DDL_TABLE(X, a) KORVEL_STATEMENT_GROUP_DDL_OBJECTS(X, a)                            \
  KORVEL_STATEMENT_GROUP_ROUTINE(X, a) KORVEL_STATEMENT_GROUP_ACCESS(X, a) KORVEL_STATEMENT_GROUP_UTILITY(X, a)
#define KORVEL_STATEMENT_GROUPS(X, a)                                                                        \
  KORVEL_STATEMENT_GROUP_QUERY(X, a)                                                                         \
  KORVEL_STATEMENT_GROUP_DDL_TABLE(X, a) KORVEL_STATEMENT_GROUP_DDL_OBJECTS(X, a)                            \
  KORVEL_STATEMENT_GROUP_DML(X, a) KORVEL_STATEMENT_GROUP_ROUTINE(X, a)                                      \
  KORVEL_STATEMENT_GROUP_ACCESS(X, a) KORVEL_STATEMENT_GROUP_UTILITY(X, a)

namespace korvel {
#define KORVEL_STATEMENT_ROOT_DECLARE_(a, T) struct T;
KORVEL_STATEMENT_GROUPS(KORVEL_STATEMENT_ROOT_DECLARE_, _)
#undef KORVEL_STATEMENT_ROOT_DECLARE_
}  // namespace korvel
