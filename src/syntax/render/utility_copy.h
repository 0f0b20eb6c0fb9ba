// The printers of COPY, EXPORT and IMPORT (utility_copy.cpp), as the statement
// dispatch calls them. A new statement of this family edits this header alone;
// the pieces several utility printers share are in utility_nodes.h.
#pragma once
#include "syntax/ast/fwd.h"
#include "syntax/render/context.h"

namespace korvel {

// the types of the family these printers take, declared
struct CopyIntoStatement; struct CopyStatement; struct ExportStatement; struct ImportStatement;

bool render_export(const ExportStatement& s, const RenderContext& ctx, RenderOut& out);
bool render_copy(const CopyStatement& s, const RenderContext& ctx, RenderOut& out);
bool render_copy_into(const CopyIntoStatement& s, const RenderContext& ctx, RenderOut& out);
bool render_import(const ImportStatement& s, const RenderContext& ctx, RenderOut& out);

}  // namespace korvel
