// The printers of EXPLAIN, DESCRIBE and the small utility statements
// (utility.cpp), as the statement dispatch calls them. A new statement of this
// family edits this header alone; the pieces several utility printers share
// are in utility_nodes.h.
#pragma once
#include "syntax/ast/fwd.h"
#include "syntax/render/context.h"

namespace korvel {

// the types of the family these printers take, declared
struct AttachStatement; struct DescribeStatement; struct DetachStatement; struct ExplainStatement;
struct HandlerStatement; struct PragmaStatement; struct RenameStatement;

bool render_pragma(const PragmaStatement& s, const RenderContext& ctx, RenderOut& out);
bool render_attach(const AttachStatement& s, const RenderContext& ctx, RenderOut& out);
bool render_detach(const DetachStatement& s, const RenderContext& ctx, RenderOut& out);
bool render_rename(const RenameStatement& s, const RenderContext& ctx, RenderOut& out);
bool render_explain(const ExplainStatement& s, const RenderContext& ctx, RenderOut& out);
bool render_describe(const DescribeStatement& s, const RenderContext& ctx, RenderOut& out);
bool render_handler(const HandlerStatement& s, const RenderContext& ctx, RenderOut& out);

}  // namespace korvel
