// PREPARE name [(types)] AS statement, EXECUTE name [(args)], DEALLOCATE
// [PREPARE] name, LOAD and CHECKPOINT.
#include "syntax/render/nodes.h"

namespace korvel {

// Writes each statement node as SQL text, strictly left to right: fixed keywords go straight into
// `out`, while names, types, arguments and the prepared statement go to the shared renderers. The
// functions keep no state between them, and each hands its success back as a bool.
bool render_prepare(const PrepareStatement& stmt, const RenderContext& ctx, RenderOut& out) {
  out.put("PREPARE ");
  KORVEL_RENDER_TRY(render_ident(stmt.name, ctx, out));
  // The parentheses belong to the list: without types the text is PREPARE p AS ..., not PREPARE p
  // () AS ....
  if (!stmt.parameter_types.empty()) {
    out.put(" (");
    KORVEL_RENDER_TRY(render_data_type_list(stmt.parameter_types, ctx, out));
    out.put(')');
  }
  out.put(" AS ");
  return render_statement(*stmt.statement, ctx, out);
}

bool render_execute(const ExecuteStatement& stmt, const RenderContext& ctx, RenderOut& out) {
  out.put("EXECUTE ");
  KORVEL_RENDER_TRY(render_ident(stmt.name, ctx, out));
  if (stmt.args.empty()) return true;
  out.put(" (");
  KORVEL_RENDER_TRY(render_expr_list(stmt.args, ctx, out));
  return out.put(')');
}

bool render_deallocate(const DeallocateStatement& stmt, const RenderContext& ctx, RenderOut& out) {
  // The two choices are independent, so Drop with the flag set gives DROP PREPARE p.
  out.put(stmt.keyword == DeallocateKeyword::Drop ? "DROP " : "DEALLOCATE ");
  if (stmt.prepare_keyword) out.put("PREPARE ");
  return render_ident(stmt.name, ctx, out);
}

bool render_load(const LoadStatement& stmt, const RenderContext& ctx, RenderOut& out) {
  out.put("LOAD ");
  // A path is written as a literal, a name as an identifier.
  if (const auto* path = std::get_if<LoadTarget::Path>(&stmt.target.v)) return render_literal(path->path, ctx, out);
  return render_ident(std::get<LoadTarget::Name>(stmt.target.v).name, ctx, out);
}

bool render_checkpoint(const CheckpointStatement& stmt, const RenderContext& ctx, RenderOut& out) {
  out.put(stmt.force ? "FORCE CHECKPOINT" : "CHECKPOINT");
  if (!stmt.database) return true;
  out.put(' ');
  return render_ident(*stmt.database, ctx, out);
}

}  // namespace korvel
