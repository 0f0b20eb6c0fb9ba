// An operand the grammar reads after a test for a keyword: where the
// operand's own text begins with that keyword, the test would take it
// (`ROWS BETWEEN CURRENT ROW AND (UNBOUNDED) FOLLOWING` has the column
// unbounded as an offset; written bare it is the keyword bound), so such an
// operand keeps its parentheses.
#include "syntax/render/reads_on.h"

#include "syntax/render/nodes.h"
#include "syntax/vocab/ascii.h"

namespace korvel {

bool text_begins_with_words(std::string_view text, std::initializer_list<std::string_view> phrases,
                            const DialectFeatures& f) {
  for (std::string_view phrase : phrases) {
    if (!ascii_istarts_with(text, phrase)) continue;
    if (text.size() == phrase.size()) return true;
    const auto next = static_cast<unsigned char>(text[phrase.size()]);
    if (next >= 0x80 || (f.byte_classes[next] & BC_IDENT_CONTINUE) == 0) return true;
  }
  return false;
}

// Written in place and wrapped afterwards: most operands are not led by the
// words, and they cost no copy.
bool render_expr_not_led_by(const Expr& expr, std::initializer_list<std::string_view> phrases,
                            const RenderContext& ctx, RenderOut& out) {
  const size_t at = out.written().size();
  KORVEL_RENDER_TRY(render_expr(expr, ctx, out));
  if (!text_begins_with_words(out.written().substr(at), phrases, ctx.features())) return true;
  out.insert(at, '(');
  return out.put(')');
}

}  // namespace korvel
