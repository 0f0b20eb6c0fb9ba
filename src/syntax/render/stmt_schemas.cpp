// COMMENT ON a table, column, database or procedure.
#include "syntax/render/nodes.h"

namespace korvel {

bool render_comment_on(const CommentOnStatement& s, const RenderContext& ctx, RenderOut& out) {
  out.put("COMMENT ON ");
  static constexpr std::string_view targets[] = {"TABLE ", "COLUMN ", "DATABASE ", "PROCEDURE "};
  // Indexed by the variant's active alternative, so the array must keep the order of the target's
  // alternatives; one added without an entry here would read past the end.
  out.put(targets[s.target.v.index()]);
  KORVEL_RENDER_TRY(render_qualified_name(s.name, ctx, out));
  if (const auto* proc = std::get_if<CommentTarget::Procedure>(&s.target.v)) {
    if (proc->arg_types) {
      out.put('(');
      KORVEL_RENDER_TRY(render_data_type_list(*proc->arg_types, ctx, out));
      out.put(')');
    }
  }
  out.put(" IS ");
  // A missing comment is written as the bare word NULL, while a present one goes through
  // render_literal.
  if (s.comment) return render_literal(*s.comment, ctx, out);
  return out.put("NULL");
}

}  // namespace korvel
