// The printers of LOAD DATA and IMPORT TABLE (utility_load.cpp), as the
// statement dispatch calls them. A new statement of this family edits this
// header alone; the pieces several utility printers share are in
// utility_nodes.h.
#pragma once
#include "syntax/ast/fwd.h"
#include "syntax/render/context.h"

namespace korvel {

// the types of the family these printers take, declared
struct ImportTableStatement; struct LoadDataStatement;

bool render_load_data(const LoadDataStatement& s, const RenderContext& ctx, RenderOut& out);
bool render_import_table(const ImportTableStatement& s, const RenderContext& ctx, RenderOut& out);

}  // namespace korvel
