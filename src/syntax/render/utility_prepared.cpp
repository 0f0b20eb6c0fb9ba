// The prepared statements that name their text and arguments through user
// variables: PREPARE name FROM 'text' | @var and EXECUTE name [USING @a, ...].
// User variables are written with their `@`.
#include "syntax/render/nodes.h"

namespace korvel {

namespace {

bool render_user_variable(const Ident& name, const RenderContext& ctx, RenderOut& out) {
  out.put('@');
  return render_ident(name, ctx, out);
}

}  // namespace

bool render_prepare_from(const PrepareFromStatement& stmt, const RenderContext& ctx, RenderOut& out) {
  out.put("PREPARE ");
  KORVEL_RENDER_TRY(render_ident(stmt.name, ctx, out));
  out.put(" FROM ");
  return match(
      stmt.source.v, [&](const PrepareSource::Text& text) { return render_literal(text.source, ctx, out); },
      [&](const PrepareSource::Variable& variable) { return render_user_variable(variable.name, ctx, out); });
}

bool render_execute_using(const ExecuteUsingStatement& stmt, const RenderContext& ctx, RenderOut& out) {
  out.put("EXECUTE ");
  KORVEL_RENDER_TRY(render_ident(stmt.name, ctx, out));
  bool first = true;
  for (const Ident& variable : stmt.using_) {
    out.put(first ? " USING " : ", ");
    first = false;
    KORVEL_RENDER_TRY(render_user_variable(variable, ctx, out));
  }
  return true;
}

}  // namespace korvel
