// The printers of stored routines, macros, triggers, events and the
// statements of stored-program bodies (routine.cpp, routine_events.cpp,
// procedural.cpp).
#pragma once
#include "syntax/render/statement_nodes.h"

namespace korvel {

// the types of the family these printers take, declared
struct AlterEvent; struct AlterRoutine; struct CaseStatement; struct CloseCursorStatement; struct CompoundStatement;
// Declaring these types is enough for the reference parameters below. A file that reads their
// members has to include the full definitions, as routine.cpp does with syntax/ast/routine.h.
struct ConditionValue; struct CreateEvent; struct CreateFunction; struct CreateMacro; struct CreateProcedure;
struct CreateStoredTrigger; struct CreateTrigger; struct Definer; struct FetchCursorStatement;
struct GetDiagnosticsStatement; struct IfStatement; struct IterateStatement; struct LeaveStatement;
struct LoopStatement; struct OpenCursorStatement; struct RepeatStatement; struct ReturnStatement;
struct SignalStatement; struct WhileStatement;

// Leaves no space after the definer; render_definer_head adds it.
bool render_definer(const Definer& definer, const RenderContext& ctx, RenderOut& out);
// <verb> [definer ]<object> [IF NOT EXISTS ]name, e.g. "CREATE DEFINER = u TRIGGER t".
bool render_definer_head(std::string_view verb, const OptBox<Definer>& definer, std::string_view object,
                         bool if_not_exists, const ObjectName& name, const RenderContext& ctx, RenderOut& out);
// Can end in a refusal instead of text when the target lacks RETURNS or LANGUAGE functions.
bool render_create_function(const CreateFunction& f, const RenderContext& ctx, RenderOut& out);
// Needs a body, which render_create_function does not.
bool render_create_procedure(const CreateProcedure& p, const RenderContext& ctx, RenderOut& out);
bool render_alter_routine(const AlterRoutine& a, const RenderContext& ctx, RenderOut& out);
// Writes either a scalar expression or, after TABLE, a query as the body.
bool render_create_macro(const CreateMacro& m, const RenderContext& ctx, RenderOut& out);

// The form with a BEGIN ... END list; it has no definer, and its timing may be absent.
bool render_create_trigger(const CreateTrigger& t, const RenderContext& ctx, RenderOut& out);
// The form with a definer and one body statement; FOR EACH ROW is always written.
bool render_create_stored_trigger(const CreateStoredTrigger& t, const RenderContext& ctx, RenderOut& out);
bool render_create_event(const CreateEvent& e, const RenderContext& ctx, RenderOut& out);
// Shares its clause pieces with render_create_event, but each of them may be absent here.
bool render_alter_event(const AlterEvent& e, const RenderContext& ctx, RenderOut& out);

// The printers from here on are for statements inside bodies. The routine, trigger and event
// printers reach a body through render_statement, not by calling these by name.
bool render_compound(const CompoundStatement& c, const RenderContext& ctx, RenderOut& out);
bool render_if(const IfStatement& s, const RenderContext& ctx, RenderOut& out);
bool render_case_statement(const CaseStatement& s, const RenderContext& ctx, RenderOut& out);
bool render_loop(const LoopStatement& s, const RenderContext& ctx, RenderOut& out);
bool render_while(const WhileStatement& s, const RenderContext& ctx, RenderOut& out);
bool render_repeat(const RepeatStatement& s, const RenderContext& ctx, RenderOut& out);
bool render_leave(const LeaveStatement& s, const RenderContext& ctx, RenderOut& out);
bool render_iterate(const IterateStatement& s, const RenderContext& ctx, RenderOut& out);
bool render_return(const ReturnStatement& s, const RenderContext& ctx, RenderOut& out);
bool render_open_cursor(const OpenCursorStatement& s, const RenderContext& ctx, RenderOut& out);
bool render_close_cursor(const CloseCursorStatement& s, const RenderContext& ctx, RenderOut& out);
bool render_fetch_cursor(const FetchCursorStatement& s, const RenderContext& ctx, RenderOut& out);
// Takes a condition value, a part of a statement rather than a statement.
bool render_condition_value(const ConditionValue& v, const RenderContext& ctx, RenderOut& out);
bool render_get_diagnostics(const GetDiagnosticsStatement& s, const RenderContext& ctx, RenderOut& out);
bool render_signal(const SignalStatement& s, const RenderContext& ctx, RenderOut& out);
// Takes the same type as render_signal, so the argument's type cannot tell the two apart: the
// caller has to pick the right name.
bool render_resignal(const SignalStatement& s, const RenderContext& ctx, RenderOut& out);

}  // namespace korvel
