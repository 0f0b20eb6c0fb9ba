// Routine statements: DROP FUNCTION / PROCEDURE / ROUTINE and the routine
// signatures they name.
#include "syntax/render/nodes.h"

namespace korvel {

std::string_view routine_kind_keyword(RoutineKind kind) {
  switch (kind) {
    case RoutineKind::Function: return "FUNCTION";
    case RoutineKind::Procedure: return "PROCEDURE";
    case RoutineKind::Routine: return "ROUTINE";
  }
  // Reached only by a value outside the three enumerators; the caller then writes no keyword.
  return "";
}

bool render_routine_signature(const RoutineSignature& signature, const RenderContext& ctx, RenderOut& out) {
  KORVEL_RENDER_TRY(render_qualified_name(signature.name, ctx, out));
  // Absent and empty argument lists differ: f with no list is written f, with an empty one f().
  if (signature.arg_types) {
    out.put('(');
    KORVEL_RENDER_TRY(render_data_type_list(*signature.arg_types, ctx, out));
    out.put(')');
  }
  return true;
}

bool render_drop_routine(const Statement::DropRoutine& s, const RenderContext& ctx, RenderOut& out) {
  out.put("DROP ");
  out.put(routine_kind_keyword(s.kind));
  if (s.if_exists) out.put(" IF EXISTS");
  // Neither the keyword nor IF EXISTS ends in a space, so this one separates the names from
  // whichever came last, as in "DROP FUNCTION IF EXISTS f, g".
  out.put(' ');
  for (uint32_t i = 0; i < s.routines.size(); ++i) {
    if (i != 0) out.put(", ");
    KORVEL_RENDER_TRY(render_routine_signature(s.routines[i], ctx, out));
  }
  return render_drop_behavior(s.behavior, out);
}

}  // namespace korvel
