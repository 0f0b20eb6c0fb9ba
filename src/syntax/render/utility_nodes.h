// The printers of the utility statements: SHOW, EXPLAIN and DESCRIBE, the
// small server and session utilities (utility.cpp), the administration
// statements (utility_admin.cpp), the maintenance and replication statements
// (utility_maintenance.cpp, utility_replication.cpp) and the statements that move data
// (utility_copy.cpp, utility_load.cpp).
//
// Each statement variant's render_payload overload lives beside its printer,
// so the dispatcher needs only this header to reach them. Every keyword
// choice the tree records is written back as recorded, in every mode:
// redacted mode acts through identifiers and literals alone, which also hides
// passwords, file names and positions.
#pragma once
#include "syntax/render/nodes.h"

namespace korvel {

// SHOW, EXPLAIN, DESCRIBE and the small utilities (utility_show.cpp, utility.cpp)
bool render_show(const ShowStatement& stmt, const RenderContext& ctx, RenderOut& out);
bool render_explain(const ExplainStatement& stmt, const RenderContext& ctx, RenderOut& out);
bool render_describe(const DescribeStatement& stmt, const RenderContext& ctx, RenderOut& out);
bool render_prepare(const PrepareStatement& stmt, const RenderContext& ctx, RenderOut& out);
bool render_execute(const ExecuteStatement& stmt, const RenderContext& ctx, RenderOut& out);
bool render_handler(const HandlerStatement& stmt, const RenderContext& ctx, RenderOut& out);
bool render_for_channel(const std::optional<Literal>& channel, const RenderContext& ctx, RenderOut& out);

// administration (utility_admin.cpp)
bool render_flush(const FlushStatement& stmt, const RenderContext& ctx, RenderOut& out);

// maintenance and replication (utility_maintenance.cpp, utility_replication.cpp)
bool render_replication(const ReplicationStatement& stmt, const RenderContext& ctx, RenderOut& out);
bool render_table_maintenance(const TableMaintenanceStatement& stmt, const RenderContext& ctx, RenderOut& out);
bool render_lock_tables(const LockTablesStatement& stmt, const RenderContext& ctx, RenderOut& out);
bool render_binlog_suppression(const std::optional<BinlogSuppression>& suppression, RenderOut& out);
std::string_view table_keyword(TableKeyword keyword);

// data movement (utility_copy.cpp, utility_load.cpp)
bool render_copy(const CopyStatement& stmt, const RenderContext& ctx, RenderOut& out);
bool render_copy_into(const CopyIntoStatement& stmt, const RenderContext& ctx, RenderOut& out);
bool render_copy_option_list(List<CopyOption> options, const RenderContext& ctx, RenderOut& out);
bool render_load_data(const LoadDataStatement& stmt, const RenderContext& ctx, RenderOut& out);

// The statement variants these printers serve.
#define KORVEL_UTILITY_PAYLOADS_(X)                                                                          \
  X(Show) X(Explain) X(Describe) X(Kill) X(Help) X(Use) X(Binlog) X(Pragma) X(Prepare) X(Execute)            \
  X(Deallocate) X(Call) X(Do) X(DoExpressions) X(Handler) X(Purge) X(Attach) X(Detach) X(Replication)        \
  X(Flush) X(TableMaintenance) X(Vacuum) X(Analyze) X(Reindex) X(Checkpoint) X(Load) X(UpdateExtensions)     \
  X(CacheIndex) X(LoadIndex) X(LockTables) X(UnlockTables) X(InstanceLock) X(Rename) X(DropDatabase)         \
  X(DropIndex) X(Copy) X(CopyInto) X(Export) X(Import) X(LoadData) X(ImportTable) X(Clone)
#define KORVEL_UTILITY_PAYLOAD_DECL_(V) \
  bool render_payload(const Statement::V& s, const RenderContext& ctx, RenderOut& out);
KORVEL_UTILITY_PAYLOADS_(KORVEL_UTILITY_PAYLOAD_DECL_)
#undef KORVEL_UTILITY_PAYLOAD_DECL_
#undef KORVEL_UTILITY_PAYLOADS_

}  // namespace korvel
