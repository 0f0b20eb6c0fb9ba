// A truth value made text, taken as a number (truth_text_numbers.h).
#include "syntax/render/truth_text_numbers.h"

#include "syntax/render/boolean_text.h"
#include "syntax/render/facts/arithmetic_facts.h"
#include "syntax/render/nodes.h"
#include "syntax/render/type_meanings.h"
#include "syntax/render/type_word_class.h"

namespace korvel {

bool write_truth_text_number(const Expr& truth, TextNumberPlace place, const RenderContext& ctx, RenderOut& out) {
  const bool divisor = place == TextNumberPlace::Divisor || place == TextNumberPlace::RemainderDivisor;
  const bool nullif = divisor && target_arithmetic_facts(*ctx.options.source).zero_division == ZeroDivision::Null &&
                      target_arithmetic_facts(ctx.options.dialect).zero_division != ZeroDivision::Null;
  const bool as_double = place == TextNumberPlace::Operand || place == TextNumberPlace::Dividend ||
                         place == TextNumberPlace::Divisor || place == TextNumberPlace::Sum ||
                         place == TextNumberPlace::Average;
  if (nullif) out.put("NULLIF(");
  // (a shifted one as the target's 64-bit integer its shift keeps, of its
  // integer: postgres casts no boolean to BIGINT)
  const bool shifted = place == TextNumberPlace::Shifted;
  if (as_double || shifted) out.put("CAST(");
  out.put("CAST(");
  KORVEL_RENDER_TRY(render_substituted_operand(truth, ctx, out));
  out.put(" AS INTEGER)");
  if (as_double) out.put(" AS DOUBLE PRECISION)");
  if (shifted) out.put(" AS BIGINT)");
  return nullif ? out.put(", 0)") : true;
}

}  // namespace korvel
