// The printers of the administration statements (utility_admin.cpp), as the
// statement dispatch calls them. A new statement of this family edits this
// header alone; the pieces several utility printers share are in
// utility_nodes.h.
#pragma once
#include "syntax/ast/fwd.h"
#include "syntax/render/context.h"

namespace korvel {

// the types of the family these printers take, declared
struct BinlogStatement; struct CloneStatement; struct FlushStatement; struct HelpStatement; struct InstallStatement;
struct InstanceLockStatement; struct KillStatement; struct PurgeStatement; struct UninstallStatement;

bool render_kill(const KillStatement& s, const RenderContext& ctx, RenderOut& out);
bool render_purge(const PurgeStatement& s, const RenderContext& ctx, RenderOut& out);
bool render_clone(const CloneStatement& s, const RenderContext& ctx, RenderOut& out);
bool render_flush(const FlushStatement& s, const RenderContext& ctx, RenderOut& out);
bool render_install(const InstallStatement& s, const RenderContext& ctx, RenderOut& out);
bool render_uninstall(const UninstallStatement& s, const RenderContext& ctx, RenderOut& out);
bool render_help(const HelpStatement& s, const RenderContext& ctx, RenderOut& out);
bool render_binlog(const BinlogStatement& s, const RenderContext& ctx, RenderOut& out);
bool render_instance_lock(const InstanceLockStatement& s, const RenderContext& ctx, RenderOut& out);

}  // namespace korvel
