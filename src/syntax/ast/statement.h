// The statement enumeration: the root of the syntax tree. Every variant is a
// struct variant ending with the statement's own meta; payload variants hold
// their payload boxed under the payload key (keys repeat across variants: the
// variant name, never the key, tells the payload type).
#pragma once

#include <cstdint>
#include <optional>
#include <variant>

#include "syntax/arena.h"
#include "syntax/reflect.h"
#include "syntax/ast/core.h"
#include "syntax/ast/fwd.h"
#include "syntax/ast/small_types.h"
#include "syntax/ast/query.h"
#include "syntax/ast/pipe.h"
#include "syntax/ast/from.h"
#include "syntax/ast/pivot.h"
#include "syntax/ast/match_recognize.h"
#include "syntax/ast/dml.h"
#include "syntax/ast/utility_show.h"
#include "syntax/ast/utility_replication.h"
#include "syntax/ast/procedural.h"
#include "syntax/ast/session.h"
#include "syntax/ast/transaction.h"
#include "syntax/ast/access.h"
#include "syntax/ast/access_accounts.h"
#include "syntax/ast/utility_admin.h"
#include "syntax/ast/ddl_alter.h"
#include "syntax/ast/ddl_columns.h"
#include "syntax/ast/utility_copy.h"
#include "syntax/ast/ddl_table.h"
#include "syntax/ast/routine_events.h"
#include "syntax/ast/utility_load.h"
#include "syntax/ast/utility_maintenance.h"
#include "syntax/ast/ddl_extensions.h"
#include "syntax/ast/ddl_objects.h"
#include "syntax/ast/ddl_sequence.h"
#include "syntax/ast/utility_prepared.h"
#include "syntax/ast/routine.h"
#include "syntax/ast/ddl_databases.h"
#include "syntax/ast/statement_shared.h"
#include "syntax/ast/ddl_storage.h"
#include "syntax/ast/utility.h"

namespace korvel {

// The variants of Statement in declaration order, `Other` excepted (it is
// always last): the one list that the std::variant, its reflection line and
// the renderer's statement dispatch expand.
#define KORVEL_STATEMENT_VARIANTS(X)                                                                            \
  X(Query) X(CreateTable) X(AlterTable) X(Drop) X(CreateSchema) X(CreateView) X(AlterView) X(CreateIndex)       \
  X(CreateFunction) X(CreateProcedure) X(AlterRoutine) X(CreateEvent) X(AlterEvent) X(DropEvent)                \
  X(DropDatabase) X(DropIndex) X(CreateDatabase) X(DropRoutine) X(DropTransform) X(Truncate) X(CommentOn)       \
  X(Insert) X(Update) X(Delete) X(Merge) X(Transaction) X(Xa) X(Session) X(AccessControl) X(Copy) X(CopyInto)   \
  X(Export) X(Import) X(Explain) X(Describe) X(Show) X(Kill) X(Handler) X(Install) X(Uninstall) X(Shutdown)     \
  X(Restart) X(Clone) X(ImportTable) X(Help) X(Binlog) X(Pragma) X(Attach) X(Detach) X(Checkpoint) X(Load)      \
  X(LoadData) X(UpdateExtensions) X(Vacuum) X(Reindex) X(Analyze) X(TableMaintenance) X(CacheIndex)             \
  X(LoadIndex) X(Rename) X(Flush) X(Purge) X(Replication) X(CreateUser) X(AlterUser) X(UserRoleList) X(Use)     \
  X(CreateTrigger) X(CreateStoredTrigger) X(CreateMacro) X(CreateSecret) X(DropSecret) X(CreateType)            \
  X(CreateVirtualTable) X(CreateSequence) X(CreateExtension) X(AlterExtension) X(CreateTablespace)              \
  X(AlterTablespace) X(DropTablespace) X(CreateLogfileGroup) X(AlterLogfileGroup) X(DropLogfileGroup)           \
  X(AlterObjectDepends) X(AlterSystem) X(AlterDatabase) X(AlterDatabaseOptions) X(CreateServer) X(AlterServer)  \
  X(DropServer) X(AlterInstance) X(CreateSpatialReferenceSystem) X(DropSpatialReferenceSystem)                  \
  X(CreateResourceGroup) X(AlterResourceGroup) X(DropResourceGroup) X(AlterSequence) X(AlterObjectSchema)       \
  X(Pivot) X(Unpivot) X(ShowRef) X(Prepare) X(Execute) X(PrepareFrom) X(ExecuteUsing) X(Deallocate) X(Call)     \
  X(Do) X(DoExpressions) X(LockTables) X(UnlockTables) X(InstanceLock) X(Compound) X(If) X(Case) X(Loop)        \
  X(While) X(Repeat) X(Leave) X(Iterate) X(Return) X(OpenCursor) X(FetchCursor) X(CloseCursor) X(Signal)        \
  X(Resignal) X(GetDiagnostics)
#define KORVEL_STATEMENT_VARIANT_COMMA_(V) V,

struct Statement {
  struct Query {
    Box<korvel::Query> query;
    Meta meta;
  };
  struct CreateTable {
    Box<korvel::CreateTable> create;
    Meta meta;
  };
  struct AlterTable {
    Box<korvel::AlterTable> alter;
    Meta meta;
  };
  struct Drop {
    Box<korvel::DropStatement> drop;
    Meta meta;
  };
  struct CreateSchema {
    Box<korvel::CreateSchema> schema;
    Meta meta;
  };
  struct CreateView {
    Box<korvel::CreateView> view;
    Meta meta;
  };
  struct AlterView {
    Box<korvel::AlterView> alter;
    Meta meta;
  };
  struct CreateIndex {
    Box<korvel::CreateIndex> index;
    Meta meta;
  };
  struct CreateFunction {
    Box<korvel::CreateFunction> create;
    Meta meta;
  };
  struct CreateProcedure {
    Box<korvel::CreateProcedure> create;
    Meta meta;
  };
  struct AlterRoutine {
    Box<korvel::AlterRoutine> alter;
    Meta meta;
  };
  struct CreateEvent {
    Box<korvel::CreateEvent> create;
    Meta meta;
  };
  struct AlterEvent {
    Box<korvel::AlterEvent> alter;
    Meta meta;
  };
  struct DropEvent {
    Box<korvel::DropEvent> drop;
    Meta meta;
  };
  struct DropDatabase {
    Box<korvel::DropDatabase> drop;
    Meta meta;
  };
  struct DropIndex {
    Box<korvel::DropIndexOnTable> drop;
    Meta meta;
  };
  struct CreateDatabase {
    Box<korvel::CreateDatabase> create;
    Meta meta;
  };
  struct DropRoutine {
    RoutineKind kind;
    bool if_exists;
    List<RoutineSignature> routines;
    std::optional<DropBehavior> behavior;
    Meta meta;
  };
  struct DropTransform {
    Box<korvel::DropTransform> drop;
    Meta meta;
  };
  struct Truncate {
    List<ObjectName> tables;
    bool table_keyword;
    std::optional<bool> restart_identity;
    std::optional<DropBehavior> behavior;
    Meta meta;
  };
  struct CommentOn {
    Box<korvel::CommentOnStatement> comment;
    Meta meta;
  };
  struct Insert {
    Box<korvel::Insert> insert;
    Meta meta;
  };
  struct Update {
    Box<korvel::Update> update;
    Meta meta;
  };
  struct Delete {
    Box<korvel::Delete> delete_;
    Meta meta;
  };
  struct Merge {
    Box<korvel::Merge> merge;
    Meta meta;
  };
  struct Transaction {
    Box<korvel::TransactionStatement> transaction;
    Meta meta;
  };
  struct Xa {
    Box<korvel::XaStatement> xa;
    Meta meta;
  };
  struct Session {
    Box<korvel::SessionStatement> session;
    Meta meta;
  };
  struct AccessControl {
    Box<korvel::AccessControlStatement> access;
    Meta meta;
  };
  struct Copy {
    Box<korvel::CopyStatement> copy;
    Meta meta;
  };
  struct CopyInto {
    Box<korvel::CopyIntoStatement> copy;
    Meta meta;
  };
  struct Export {
    Box<korvel::ExportStatement> export_;
    Meta meta;
  };
  struct Import {
    Box<korvel::ImportStatement> import;
    Meta meta;
  };
  struct Explain {
    Box<korvel::ExplainStatement> explain;
    Meta meta;
  };
  struct Describe {
    Box<korvel::DescribeStatement> describe;
    Meta meta;
  };
  struct Show {
    Box<korvel::ShowStatement> show;
    Meta meta;
  };
  struct Kill {
    Box<korvel::KillStatement> kill;
    Meta meta;
  };
  struct Handler {
    Box<korvel::HandlerStatement> handler;
    Meta meta;
  };
  struct Install {
    Box<korvel::InstallStatement> install;
    Meta meta;
  };
  struct Uninstall {
    Box<korvel::UninstallStatement> uninstall;
    Meta meta;
  };
  struct Shutdown {
    Meta meta;
  };
  struct Restart {
    Meta meta;
  };
  struct Clone {
    Box<korvel::CloneStatement> clone;
    Meta meta;
  };
  struct ImportTable {
    Box<korvel::ImportTableStatement> import_table;
    Meta meta;
  };
  struct Help {
    Box<korvel::HelpStatement> help;
    Meta meta;
  };
  struct Binlog {
    Box<korvel::BinlogStatement> binlog;
    Meta meta;
  };
  struct Pragma {
    Box<korvel::PragmaStatement> pragma;
    Meta meta;
  };
  struct Attach {
    Box<korvel::AttachStatement> attach;
    Meta meta;
  };
  struct Detach {
    Box<korvel::DetachStatement> detach;
    Meta meta;
  };
  struct Checkpoint {
    Box<korvel::CheckpointStatement> checkpoint;
    Meta meta;
  };
  struct Load {
    Box<korvel::LoadStatement> load;
    Meta meta;
  };
  struct LoadData {
    Box<korvel::LoadDataStatement> load_data;
    Meta meta;
  };
  struct UpdateExtensions {
    Box<korvel::UpdateExtensionsStatement> update_extensions;
    Meta meta;
  };
  struct Vacuum {
    Box<korvel::VacuumStatement> vacuum;
    Meta meta;
  };
  struct Reindex {
    Box<korvel::ReindexStatement> reindex;
    Meta meta;
  };
  struct Analyze {
    Box<korvel::AnalyzeStatement> analyze;
    Meta meta;
  };
  struct TableMaintenance {
    Box<korvel::TableMaintenanceStatement> table_maintenance;
    Meta meta;
  };
  struct CacheIndex {
    Box<korvel::CacheIndexStatement> cache_index;
    Meta meta;
  };
  struct LoadIndex {
    Box<korvel::LoadIndexStatement> load_index;
    Meta meta;
  };
  struct Rename {
    Box<korvel::RenameStatement> rename;
    Meta meta;
  };
  struct Flush {
    Box<korvel::FlushStatement> flush;
    Meta meta;
  };
  struct Purge {
    Box<korvel::PurgeStatement> purge;
    Meta meta;
  };
  struct Replication {
    Box<korvel::ReplicationStatement> replication;
    Meta meta;
  };
  struct CreateUser {
    Box<korvel::CreateUser> create;
    Meta meta;
  };
  struct AlterUser {
    Box<korvel::AlterUser> alter;
    Meta meta;
  };
  struct UserRoleList {
    Box<korvel::UserRoleList> statement;
    Meta meta;
  };
  struct Use {
    Box<korvel::UseStatement> use_statement;
    Meta meta;
  };
  struct CreateTrigger {
    Box<korvel::CreateTrigger> create;
    Meta meta;
  };
  struct CreateStoredTrigger {
    Box<korvel::CreateStoredTrigger> create;
    Meta meta;
  };
  struct CreateMacro {
    Box<korvel::CreateMacro> create;
    Meta meta;
  };
  struct CreateSecret {
    Box<korvel::CreateSecret> create;
    Meta meta;
  };
  struct DropSecret {
    Box<korvel::DropSecretStmt> drop;
    Meta meta;
  };
  struct CreateType {
    Box<korvel::CreateType> create;
    Meta meta;
  };
  struct CreateVirtualTable {
    Box<korvel::CreateVirtualTable> create;
    Meta meta;
  };
  struct CreateSequence {
    Box<korvel::CreateSequence> create;
    Meta meta;
  };
  struct CreateExtension {
    Box<korvel::CreateExtension> create;
    Meta meta;
  };
  struct AlterExtension {
    Box<korvel::AlterExtension> alter;
    Meta meta;
  };
  struct CreateTablespace {
    Box<korvel::CreateTablespace> create;
    Meta meta;
  };
  struct AlterTablespace {
    Box<korvel::AlterTablespace> alter;
    Meta meta;
  };
  struct DropTablespace {
    Box<korvel::DropTablespace> drop;
    Meta meta;
  };
  struct CreateLogfileGroup {
    Box<korvel::CreateLogfileGroup> create;
    Meta meta;
  };
  struct AlterLogfileGroup {
    Box<korvel::AlterLogfileGroup> alter;
    Meta meta;
  };
  struct DropLogfileGroup {
    Box<korvel::DropLogfileGroup> drop;
    Meta meta;
  };
  struct AlterObjectDepends {
    Box<korvel::AlterObjectDepends> alter;
    Meta meta;
  };
  struct AlterSystem {
    Box<korvel::AlterSystem> alter;
    Meta meta;
  };
  struct AlterDatabase {
    Box<korvel::AlterDatabase> alter;
    Meta meta;
  };
  struct AlterDatabaseOptions {
    Box<korvel::AlterDatabaseOptions> alter;
    Meta meta;
  };
  struct CreateServer {
    Box<korvel::CreateServer> create;
    Meta meta;
  };
  struct AlterServer {
    Box<korvel::AlterServer> alter;
    Meta meta;
  };
  struct DropServer {
    Box<korvel::DropServer> drop;
    Meta meta;
  };
  struct AlterInstance {
    Box<korvel::AlterInstance> alter;
    Meta meta;
  };
  struct CreateSpatialReferenceSystem {
    Box<korvel::CreateSpatialReferenceSystem> create;
    Meta meta;
  };
  struct DropSpatialReferenceSystem {
    Box<korvel::DropSpatialReferenceSystem> drop;
    Meta meta;
  };
  struct CreateResourceGroup {
    Box<korvel::CreateResourceGroup> create;
    Meta meta;
  };
  struct AlterResourceGroup {
    Box<korvel::AlterResourceGroup> alter;
    Meta meta;
  };
  struct DropResourceGroup {
    Box<korvel::DropResourceGroup> drop;
    Meta meta;
  };
  struct AlterSequence {
    Box<korvel::AlterSequence> alter;
    Meta meta;
  };
  struct AlterObjectSchema {
    Box<korvel::AlterObjectSchema> alter;
    Meta meta;
  };
  struct Pivot {
    Box<korvel::Pivot> pivot;
    Meta meta;
  };
  struct Unpivot {
    Box<korvel::Unpivot> unpivot;
    Meta meta;
  };
  struct ShowRef {
    Box<korvel::ShowRef> show;
    Meta meta;
  };
  struct Prepare {
    Box<korvel::PrepareStatement> prepare;
    Meta meta;
  };
  struct Execute {
    Box<korvel::ExecuteStatement> execute;
    Meta meta;
  };
  struct PrepareFrom {
    Box<korvel::PrepareFromStatement> prepare_from;
    Meta meta;
  };
  struct ExecuteUsing {
    Box<korvel::ExecuteUsingStatement> execute_using;
    Meta meta;
  };
  struct Deallocate {
    Box<korvel::DeallocateStatement> deallocate;
    Meta meta;
  };
  struct Call {
    Box<korvel::CallStatement> call;
    Meta meta;
  };
  struct Do {
    Box<korvel::DoStatement> do_block;
    Meta meta;
  };
  struct DoExpressions {
    Box<korvel::DoExpressionsStatement> do_expressions;
    Meta meta;
  };
  struct LockTables {
    Box<korvel::LockTablesStatement> lock_tables;
    Meta meta;
  };
  struct UnlockTables {
    Box<korvel::UnlockTablesStatement> unlock_tables;
    Meta meta;
  };
  struct InstanceLock {
    Box<korvel::InstanceLockStatement> instance_lock;
    Meta meta;
  };
  struct Compound {
    Box<korvel::CompoundStatement> compound;
    Meta meta;
  };
  struct If {
    Box<korvel::IfStatement> if_statement;
    Meta meta;
  };
  struct Case {
    Box<korvel::CaseStatement> case_statement;
    Meta meta;
  };
  struct Loop {
    Box<korvel::LoopStatement> loop_statement;
    Meta meta;
  };
  struct While {
    Box<korvel::WhileStatement> while_statement;
    Meta meta;
  };
  struct Repeat {
    Box<korvel::RepeatStatement> repeat;
    Meta meta;
  };
  struct Leave {
    Box<korvel::LeaveStatement> leave;
    Meta meta;
  };
  struct Iterate {
    Box<korvel::IterateStatement> iterate;
    Meta meta;
  };
  struct Return {
    Box<korvel::ReturnStatement> return_statement;
    Meta meta;
  };
  struct OpenCursor {
    Box<korvel::OpenCursorStatement> open;
    Meta meta;
  };
  struct FetchCursor {
    Box<korvel::FetchCursorStatement> fetch;
    Meta meta;
  };
  struct CloseCursor {
    Box<korvel::CloseCursorStatement> close;
    Meta meta;
  };
  struct Signal {
    Box<korvel::SignalStatement> signal;
    Meta meta;
  };
  struct Resignal {
    Box<korvel::SignalStatement> resignal;
    Meta meta;
  };
  struct GetDiagnostics {
    Box<korvel::GetDiagnosticsStatement> get_diagnostics;
    Meta meta;
  };
  using Other = NoExtensionVariant;
  std::variant<KORVEL_STATEMENT_VARIANTS(KORVEL_STATEMENT_VARIANT_COMMA_) Other> v;
};
KORVEL_RECORD(Statement::Query, query, meta)
KORVEL_RECORD(Statement::CreateTable, create, meta)
KORVEL_RECORD(Statement::AlterTable, alter, meta)
KORVEL_RECORD(Statement::Drop, drop, meta)
KORVEL_RECORD(Statement::CreateSchema, schema, meta)
KORVEL_RECORD(Statement::CreateView, view, meta)
KORVEL_RECORD(Statement::AlterView, alter, meta)
KORVEL_RECORD(Statement::CreateIndex, index, meta)
KORVEL_RECORD(Statement::CreateFunction, create, meta)
KORVEL_RECORD(Statement::CreateProcedure, create, meta)
KORVEL_RECORD(Statement::AlterRoutine, alter, meta)
KORVEL_RECORD(Statement::CreateEvent, create, meta)
KORVEL_RECORD(Statement::AlterEvent, alter, meta)
KORVEL_RECORD(Statement::DropEvent, drop, meta)
KORVEL_RECORD(Statement::DropDatabase, drop, meta)
KORVEL_RECORD(Statement::DropIndex, drop, meta)
KORVEL_RECORD(Statement::CreateDatabase, create, meta)
KORVEL_RECORD(Statement::DropRoutine, kind, if_exists, routines, behavior, meta)
KORVEL_RECORD(Statement::DropTransform, drop, meta)
KORVEL_RECORD(Statement::Truncate, tables, table_keyword, restart_identity, behavior, meta)
KORVEL_SPELLING(Statement::Truncate, "table_keyword")
KORVEL_RECORD(Statement::CommentOn, comment, meta)
KORVEL_RECORD(Statement::Insert, insert, meta)
KORVEL_RECORD(Statement::Update, update, meta)
KORVEL_RECORD(Statement::Delete, delete_, meta)
KORVEL_RECORD(Statement::Merge, merge, meta)
KORVEL_RECORD(Statement::Transaction, transaction, meta)
KORVEL_RECORD(Statement::Xa, xa, meta)
KORVEL_RECORD(Statement::Session, session, meta)
KORVEL_RECORD(Statement::AccessControl, access, meta)
KORVEL_RECORD(Statement::Copy, copy, meta)
KORVEL_RECORD(Statement::CopyInto, copy, meta)
KORVEL_RECORD(Statement::Export, export_, meta)
KORVEL_RECORD(Statement::Import, import, meta)
KORVEL_RECORD(Statement::Explain, explain, meta)
KORVEL_RECORD(Statement::Describe, describe, meta)
KORVEL_RECORD(Statement::Show, show, meta)
KORVEL_RECORD(Statement::Kill, kill, meta)
KORVEL_RECORD(Statement::Handler, handler, meta)
KORVEL_RECORD(Statement::Install, install, meta)
KORVEL_RECORD(Statement::Uninstall, uninstall, meta)
KORVEL_RECORD(Statement::Shutdown, meta)
KORVEL_RECORD(Statement::Restart, meta)
KORVEL_RECORD(Statement::Clone, clone, meta)
KORVEL_RECORD(Statement::ImportTable, import_table, meta)
KORVEL_RECORD(Statement::Help, help, meta)
KORVEL_RECORD(Statement::Binlog, binlog, meta)
KORVEL_RECORD(Statement::Pragma, pragma, meta)
KORVEL_RECORD(Statement::Attach, attach, meta)
KORVEL_RECORD(Statement::Detach, detach, meta)
KORVEL_RECORD(Statement::Checkpoint, checkpoint, meta)
KORVEL_RECORD(Statement::Load, load, meta)
KORVEL_RECORD(Statement::LoadData, load_data, meta)
KORVEL_RECORD(Statement::UpdateExtensions, update_extensions, meta)
KORVEL_RECORD(Statement::Vacuum, vacuum, meta)
KORVEL_RECORD(Statement::Reindex, reindex, meta)
KORVEL_RECORD(Statement::Analyze, analyze, meta)
KORVEL_RECORD(Statement::TableMaintenance, table_maintenance, meta)
KORVEL_RECORD(Statement::CacheIndex, cache_index, meta)
KORVEL_RECORD(Statement::LoadIndex, load_index, meta)
KORVEL_RECORD(Statement::Rename, rename, meta)
KORVEL_RECORD(Statement::Flush, flush, meta)
KORVEL_RECORD(Statement::Purge, purge, meta)
KORVEL_RECORD(Statement::Replication, replication, meta)
KORVEL_RECORD(Statement::CreateUser, create, meta)
KORVEL_RECORD(Statement::AlterUser, alter, meta)
KORVEL_RECORD(Statement::UserRoleList, statement, meta)
KORVEL_RECORD(Statement::Use, use_statement, meta)
KORVEL_RECORD(Statement::CreateTrigger, create, meta)
KORVEL_RECORD(Statement::CreateStoredTrigger, create, meta)
KORVEL_RECORD(Statement::CreateMacro, create, meta)
KORVEL_RECORD(Statement::CreateSecret, create, meta)
KORVEL_RECORD(Statement::DropSecret, drop, meta)
KORVEL_RECORD(Statement::CreateType, create, meta)
KORVEL_RECORD(Statement::CreateVirtualTable, create, meta)
KORVEL_RECORD(Statement::CreateSequence, create, meta)
KORVEL_RECORD(Statement::CreateExtension, create, meta)
KORVEL_RECORD(Statement::AlterExtension, alter, meta)
KORVEL_RECORD(Statement::CreateTablespace, create, meta)
KORVEL_RECORD(Statement::AlterTablespace, alter, meta)
KORVEL_RECORD(Statement::DropTablespace, drop, meta)
KORVEL_RECORD(Statement::CreateLogfileGroup, create, meta)
KORVEL_RECORD(Statement::AlterLogfileGroup, alter, meta)
KORVEL_RECORD(Statement::DropLogfileGroup, drop, meta)
KORVEL_RECORD(Statement::AlterObjectDepends, alter, meta)
KORVEL_RECORD(Statement::AlterSystem, alter, meta)
KORVEL_RECORD(Statement::AlterDatabase, alter, meta)
KORVEL_RECORD(Statement::AlterDatabaseOptions, alter, meta)
KORVEL_RECORD(Statement::CreateServer, create, meta)
KORVEL_RECORD(Statement::AlterServer, alter, meta)
KORVEL_RECORD(Statement::DropServer, drop, meta)
KORVEL_RECORD(Statement::AlterInstance, alter, meta)
KORVEL_RECORD(Statement::CreateSpatialReferenceSystem, create, meta)
KORVEL_RECORD(Statement::DropSpatialReferenceSystem, drop, meta)
KORVEL_RECORD(Statement::CreateResourceGroup, create, meta)
KORVEL_RECORD(Statement::AlterResourceGroup, alter, meta)
KORVEL_RECORD(Statement::DropResourceGroup, drop, meta)
KORVEL_RECORD(Statement::AlterSequence, alter, meta)
KORVEL_RECORD(Statement::AlterObjectSchema, alter, meta)
KORVEL_RECORD(Statement::Pivot, pivot, meta)
KORVEL_RECORD(Statement::Unpivot, unpivot, meta)
KORVEL_RECORD(Statement::ShowRef, show, meta)
KORVEL_RECORD(Statement::Prepare, prepare, meta)
KORVEL_RECORD(Statement::Execute, execute, meta)
KORVEL_RECORD(Statement::PrepareFrom, prepare_from, meta)
KORVEL_RECORD(Statement::ExecuteUsing, execute_using, meta)
KORVEL_RECORD(Statement::Deallocate, deallocate, meta)
KORVEL_RECORD(Statement::Call, call, meta)
KORVEL_RECORD(Statement::Do, do_block, meta)
KORVEL_RECORD(Statement::DoExpressions, do_expressions, meta)
KORVEL_RECORD(Statement::LockTables, lock_tables, meta)
KORVEL_RECORD(Statement::UnlockTables, unlock_tables, meta)
KORVEL_RECORD(Statement::InstanceLock, instance_lock, meta)
KORVEL_RECORD(Statement::Compound, compound, meta)
KORVEL_RECORD(Statement::If, if_statement, meta)
KORVEL_RECORD(Statement::Case, case_statement, meta)
KORVEL_RECORD(Statement::Loop, loop_statement, meta)
KORVEL_RECORD(Statement::While, while_statement, meta)
KORVEL_RECORD(Statement::Repeat, repeat, meta)
KORVEL_RECORD(Statement::Leave, leave, meta)
KORVEL_RECORD(Statement::Iterate, iterate, meta)
KORVEL_RECORD(Statement::Return, return_statement, meta)
KORVEL_RECORD(Statement::OpenCursor, open, meta)
KORVEL_RECORD(Statement::FetchCursor, fetch, meta)
KORVEL_RECORD(Statement::CloseCursor, close, meta)
KORVEL_RECORD(Statement::Signal, signal, meta)
KORVEL_RECORD(Statement::Resignal, resignal, meta)
KORVEL_RECORD(Statement::GetDiagnostics, get_diagnostics, meta)
KORVEL_VARIANTS(Statement, KORVEL_STATEMENT_VARIANTS(KORVEL_STATEMENT_VARIANT_COMMA_) Other)

}  // namespace korvel
