// The printers of the maintenance statements (utility_maintenance.cpp), as the
// statement dispatch calls them. A new statement of this family edits this
// header alone; the pieces several utility printers share are in
// utility_nodes.h.
#pragma once
#include "syntax/ast/fwd.h"
#include "syntax/render/context.h"

namespace korvel {

// the types of the family these printers take, declared
struct AnalyzeStatement; struct CacheIndexStatement; struct CheckpointStatement; struct LoadIndexStatement;
struct LoadStatement; struct LockTablesStatement; struct ReindexStatement; struct TableMaintenanceStatement;
struct UnlockTablesStatement; struct UpdateExtensionsStatement; struct VacuumStatement;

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

}  // namespace korvel
