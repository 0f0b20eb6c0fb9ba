// An integer or a boolean beside a bit string written as the target's bits
// of it (bits_comparand_text.h).
#include "syntax/render/bits_comparand_text.h"

#include <string>

#include "syntax/render/bits_comparands.h"
#include "syntax/render/nodes.h"

namespace korvel {

bool render_bits_comparand(const Expr& operand, const RenderContext& ctx, RenderOut& out) {
  const int bits = bits_comparand_width(*ctx.options.source, ctx.options.dialect, operand, ctx.source);
  // (a narrower integer through the target's INTEGER, which its casts to
  // BIT take: the last bits of its 32 are the narrower one's)
  out.put(bits < 32 ? "CAST(CAST(" : "CAST(");
  KORVEL_RENDER_TRY(render_substituted_operand(operand, ctx, out));
  out.put(bits < 32 ? " AS INTEGER) AS BIT(" : " AS BIT(");
  out.put(std::to_string(bits));
  return out.put("))");
}

}  // namespace korvel
