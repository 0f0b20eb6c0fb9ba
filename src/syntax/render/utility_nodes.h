// The printers of the utility statements: SHOW (utility_show.cpp), EXPLAIN,
// DESCRIBE and the small utilities (utility.cpp), the prepared statements,
// USE, CALL and DO (utility_prepared.cpp), the administration statements
// (utility_admin.cpp), the maintenance and replication statements
// (utility_maintenance.cpp, utility_replication.cpp) and the statements that
// move data (utility_copy.cpp, utility_load.cpp).
//
// The dispatcher reaches each statement's printer through this header. Every
// keyword choice the tree records is written back as recorded, in every mode:
// redacted mode acts through identifiers and literals alone, which also hides
// passwords, file names and positions.
#pragma once
#include "syntax/render/statement_nodes.h"

namespace korvel {

// the types of the family these printers take, declared
struct AnalyzeStatement; struct AttachStatement; struct BinlogStatement; struct CacheIndexStatement;
struct CallStatement; struct CheckpointStatement; struct CloneStatement; struct CopyIntoStatement;
struct CopyStatement; struct DeallocateStatement; struct DescribeStatement; struct DetachStatement;
struct DoExpressionsStatement; struct DoStatement; struct ExecuteStatement; struct ExecuteUsingStatement;
struct ExplainStatement; struct ExportStatement; struct FlushStatement; struct HandlerStatement; struct HelpStatement;
struct ImportStatement; struct ImportTableStatement; struct InstallStatement; struct InstanceLockStatement;
struct KillStatement; struct LoadDataStatement; struct LoadIndexStatement; struct LoadStatement;
struct LockTablesStatement; struct PragmaStatement; struct PrepareFromStatement; struct PrepareStatement;
struct PurgeStatement; struct ReindexStatement; struct RenameStatement; struct ReplicationStatement;
struct ShowStatement; struct TableMaintenanceStatement; struct UninstallStatement; struct UnlockTablesStatement;
struct UpdateExtensionsStatement; struct UseStatement; struct VacuumStatement;

// Pieces several of these files write.
// FOR CHANNEL 'name' (utility_show.cpp)
bool render_for_channel(const std::optional<Literal>& channel, const RenderContext& ctx, RenderOut& out);
// NO_WRITE_TO_BINLOG or LOCAL (utility_maintenance.cpp)
bool render_binlog_suppression(const std::optional<BinlogSuppression>& suppression, RenderOut& out);
// TABLE or TABLES, as written (utility_maintenance.cpp)
bool render_table_keyword(TableKeyword keyword, RenderOut& out);

// The statements' printers, named by their rows in ast/statement_groups.h.
// SHOW (utility_show.cpp)
bool render_show(const ShowStatement& s, const RenderContext& ctx, RenderOut& out);
// EXPLAIN, DESCRIBE and the small utilities (utility.cpp)
bool render_pragma(const PragmaStatement& s, const RenderContext& ctx, RenderOut& out);
bool render_attach(const AttachStatement& s, const RenderContext& ctx, RenderOut& out);
bool render_detach(const DetachStatement& s, const RenderContext& ctx, RenderOut& out);
bool render_rename(const RenameStatement& s, const RenderContext& ctx, RenderOut& out);
bool render_explain(const ExplainStatement& s, const RenderContext& ctx, RenderOut& out);
bool render_describe(const DescribeStatement& s, const RenderContext& ctx, RenderOut& out);
bool render_handler(const HandlerStatement& s, const RenderContext& ctx, RenderOut& out);
// the prepared statements, USE, CALL and DO (utility_prepared.cpp)
bool render_execute(const ExecuteStatement& s, const RenderContext& ctx, RenderOut& out);
bool render_deallocate(const DeallocateStatement& s, const RenderContext& ctx, RenderOut& out);
bool render_call(const CallStatement& s, const RenderContext& ctx, RenderOut& out);
bool render_do(const DoStatement& s, const RenderContext& ctx, RenderOut& out);
bool render_prepare_from(const PrepareFromStatement& s, const RenderContext& ctx, RenderOut& out);
bool render_execute_using(const ExecuteUsingStatement& s, const RenderContext& ctx, RenderOut& out);
bool render_prepare(const PrepareStatement& s, const RenderContext& ctx, RenderOut& out);
bool render_use(const UseStatement& s, const RenderContext& ctx, RenderOut& out);
bool render_do_expressions(const DoExpressionsStatement& s, const RenderContext& ctx, RenderOut& out);
// the administration statements (utility_admin.cpp)
bool render_kill(const KillStatement& s, const RenderContext& ctx, RenderOut& out);
bool render_purge(const PurgeStatement& s, const RenderContext& ctx, RenderOut& out);
bool render_clone(const CloneStatement& s, const RenderContext& ctx, RenderOut& out);
bool render_flush(const FlushStatement& s, const RenderContext& ctx, RenderOut& out);
bool render_install(const InstallStatement& s, const RenderContext& ctx, RenderOut& out);
bool render_uninstall(const UninstallStatement& s, const RenderContext& ctx, RenderOut& out);
bool render_help(const HelpStatement& s, const RenderContext& ctx, RenderOut& out);
bool render_binlog(const BinlogStatement& s, const RenderContext& ctx, RenderOut& out);
bool render_instance_lock(const InstanceLockStatement& s, const RenderContext& ctx, RenderOut& out);
// the maintenance statements (utility_maintenance.cpp)
bool render_cache_index(const CacheIndexStatement& s, const RenderContext& ctx, RenderOut& out);
bool render_load_index(const LoadIndexStatement& s, const RenderContext& ctx, RenderOut& out);
bool render_vacuum(const VacuumStatement& s, const RenderContext& ctx, RenderOut& out);
bool render_analyze(const AnalyzeStatement& s, const RenderContext& ctx, RenderOut& out);
bool render_table_maintenance(const TableMaintenanceStatement& s, const RenderContext& ctx, RenderOut& out);
bool render_lock_tables(const LockTablesStatement& s, const RenderContext& ctx, RenderOut& out);
bool render_reindex(const ReindexStatement& s, const RenderContext& ctx, RenderOut& out);
bool render_checkpoint(const CheckpointStatement& s, const RenderContext& ctx, RenderOut& out);
bool render_load(const LoadStatement& s, const RenderContext& ctx, RenderOut& out);
bool render_update_extensions(const UpdateExtensionsStatement& s, const RenderContext& ctx, RenderOut& out);
bool render_unlock_tables(const UnlockTablesStatement& s, const RenderContext& ctx, RenderOut& out);
// the replication statements (utility_replication.cpp)
bool render_replication(const ReplicationStatement& s, const RenderContext& ctx, RenderOut& out);
// COPY, EXPORT and IMPORT (utility_copy.cpp)
bool render_export(const ExportStatement& s, const RenderContext& ctx, RenderOut& out);
bool render_copy(const CopyStatement& s, const RenderContext& ctx, RenderOut& out);
bool render_copy_into(const CopyIntoStatement& s, const RenderContext& ctx, RenderOut& out);
bool render_import(const ImportStatement& s, const RenderContext& ctx, RenderOut& out);
// LOAD DATA and IMPORT TABLE (utility_load.cpp)
bool render_load_data(const LoadDataStatement& s, const RenderContext& ctx, RenderOut& out);
bool render_import_table(const ImportTableStatement& s, const RenderContext& ctx, RenderOut& out);

}  // namespace korvel
