// The printers of the replication statements (utility_replication.cpp), as the
// statement dispatch calls them. A new statement of this family edits this
// header alone; the pieces several utility printers share are in
// utility_nodes.h.
#pragma once
#include "syntax/ast/fwd.h"
#include "syntax/render/context.h"

namespace korvel {

// the types of the family these printers take, declared
struct ReplicationStatement;

bool render_replication(const ReplicationStatement& s, const RenderContext& ctx, RenderOut& out);

}  // namespace korvel
