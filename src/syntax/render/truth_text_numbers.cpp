// A truth value made text, taken as a number (truth_text_numbers.h).
#include "syntax/render/truth_text_numbers.h"

#include "syntax/render/boolean_text.h"
#include "syntax/render/facts/arithmetic_facts.h"
#include "syntax/render/nodes.h"
#include "syntax/render/type_meanings.h"
#include "syntax/render/type_word_class.h"

namespace korvel {

const Expr* truth_made_text(Dialect source, const Expr& e, SourceText source_text) {
  const auto* cast = std::get_if<Expr::Cast>(&e.v);
  if (cast == nullptr || cast->try_cast || text_rule(source) != TextRule::LeadingDouble ||
      target_arithmetic_facts(source).boolean_text != BooleanText::Number || !shows_boolean(*cast->expr) ||
      // (TRUE's and FALSE's text the tree shows: text_numbers.h)
      std::holds_alternative<Expr::Literal>(cast->expr->v))
    return nullptr;
  // (a length of 0 keeps no digit: '' reads as 0 whatever the truth)
  const std::optional<DataType::Character> c = character_meaning(source, *cast->data_type, source_text);
  if (c ? c->size && *c->size == 0
        : type_word_class(source, *cast->data_type, source_text).kind != WordClass::Text)
    return nullptr;
  return cast->expr.get();
}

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
