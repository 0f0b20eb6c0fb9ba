// Operands written otherwise for another dialect (cast_operands.h).
#include "syntax/render/cast_operands.h"

#include <string>

#include "syntax/render/boolean_text.h"
#include "syntax/render/division.h"
#include "syntax/render/expr_parens.h"
#include "syntax/render/nodes.h"

namespace korvel {

bool boolean_as_number(const Expr& operand, const RenderContext& ctx) {
  return ctx.for_other_dialect() && boolean_text_written_as_number(*ctx.options.source, ctx.options.dialect) &&
         shows_boolean(written_operand(ctx.features(), operand));
}
bool render_boolean_number(const Expr& operand, const RenderContext& ctx, RenderOut& out) {
  out.put("CAST(");
  KORVEL_RENDER_TRY(render_expr(operand, ctx, out));
  return out.put(" AS INTEGER)");
}

bool render_cast_operand(const Expr::Cast& e, const RenderContext& ctx, RenderOut& out) {
  if (boolean_as_number(*e.expr, ctx) && makes_text(*e.data_type)) [[unlikely]]
    return render_boolean_number(*e.expr, ctx, out);
  if (ctx.for_other_dialect()) [[unlikely]] {
    if (std::optional<int32_t> scale =
            decimal_cast_rounding(*ctx.options.source, ctx.options.dialect, e, ctx.source)) {
      out.put("ROUND(");
      KORVEL_RENDER_TRY(render_expr(*e.expr, ctx, out));
      out.put(", ");
      out.put(std::to_string(*scale));
      return out.put(')');
    }
  }
  return render_expr(*e.expr, ctx, out);
}

}  // namespace korvel
