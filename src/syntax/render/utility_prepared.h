// The printers of the prepared statements, USE, CALL and DO
// (utility_prepared.cpp), as the statement dispatch calls them. A new
// statement of this family edits this header alone; the pieces several utility
// printers share are in utility_nodes.h.
#pragma once
#include "syntax/ast/fwd.h"
#include "syntax/render/context.h"

namespace korvel {

// the types of the family these printers take, declared
struct CallStatement; struct DeallocateStatement; struct DoExpressionsStatement; struct DoStatement;
struct ExecuteStatement; struct ExecuteUsingStatement; struct PrepareFromStatement; struct PrepareStatement;
struct UseStatement;

bool render_execute(const ExecuteStatement& s, const RenderContext& ctx, RenderOut& out);
bool render_deallocate(const DeallocateStatement& s, const RenderContext& ctx, RenderOut& out);
bool render_call(const CallStatement& s, const RenderContext& ctx, RenderOut& out);
bool render_do(const DoStatement& s, const RenderContext& ctx, RenderOut& out);
bool render_prepare_from(const PrepareFromStatement& s, const RenderContext& ctx, RenderOut& out);
bool render_execute_using(const ExecuteUsingStatement& s, const RenderContext& ctx, RenderOut& out);
bool render_prepare(const PrepareStatement& s, const RenderContext& ctx, RenderOut& out);
bool render_use(const UseStatement& s, const RenderContext& ctx, RenderOut& out);
bool render_do_expressions(const DoExpressionsStatement& s, const RenderContext& ctx, RenderOut& out);

}  // namespace korvel
