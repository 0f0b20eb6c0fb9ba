// The printers of the utility statements: SHOW (utility_show.cpp), EXPLAIN,
// DESCRIBE and the small utilities (utility.cpp), the prepared statements,
// USE, CALL and DO (utility_prepared.cpp), the administration statements
// (utility_admin.cpp), the maintenance and replication statements
// (utility_maintenance.cpp, utility_replication.cpp) and the statements that
// move data (utility_copy.cpp, utility_load.cpp).
//
// Each statement variant's render_payload overload lives beside its printer,
// so the dispatcher needs only this header to reach them. Every keyword
// choice the tree records is written back as recorded, in every mode:
// redacted mode acts through identifiers and literals alone, which also hides
// passwords, file names and positions.
#pragma once
#include "syntax/render/nodes.h"

namespace korvel {

// Pieces several of these files write.
// FOR CHANNEL 'name' (utility_show.cpp)
bool render_for_channel(const std::optional<Literal>& channel, const RenderContext& ctx, RenderOut& out);
// NO_WRITE_TO_BINLOG or LOCAL (utility_maintenance.cpp)
bool render_binlog_suppression(const std::optional<BinlogSuppression>& suppression, RenderOut& out);
// TABLE or TABLES, as written (utility_maintenance.cpp)
bool render_table_keyword(TableKeyword keyword, RenderOut& out);

// The statement variants these printers serve.
#define KORVEL_UTILITY_PAYLOADS_(X)                                                                          \
  X(Show) X(Explain) X(Describe) X(Kill) X(Help) X(Use) X(Binlog) X(Pragma) X(Prepare) X(Execute)            \
  X(Deallocate) X(Call) X(Do) X(DoExpressions) X(Handler) X(PrepareFrom) X(ExecuteUsing) X(Install)          \
  X(Uninstall) X(Purge) X(Attach) X(Detach) X(Replication) X(Flush) X(TableMaintenance) X(Vacuum)            \
  X(Analyze) X(Reindex) X(Checkpoint) X(Load) X(UpdateExtensions) X(CacheIndex) X(LoadIndex) X(LockTables)   \
  X(UnlockTables) X(InstanceLock) X(Rename) X(Copy) X(CopyInto) X(Export) X(Import) X(LoadData)              \
  X(ImportTable) X(Clone)
#define KORVEL_UTILITY_PAYLOAD_DECL_(V) \
  bool render_payload(const Statement::V& s, const RenderContext& ctx, RenderOut& out);
KORVEL_UTILITY_PAYLOADS_(KORVEL_UTILITY_PAYLOAD_DECL_)
#undef KORVEL_UTILITY_PAYLOAD_DECL_
#undef KORVEL_UTILITY_PAYLOADS_

}  // namespace korvel
