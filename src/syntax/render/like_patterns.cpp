// What a LIKE pattern's text shows (like_patterns.h).
#include "syntax/render/like_patterns.h"

#include <optional>
#include <string_view>

#include "syntax/render/string_spelling.h"
#include "syntax/render/target_forms.h"
#include "syntax/walk/literal_text.h"

namespace korvel {

// A string pattern holding `[`, which T-SQL's LIKE reads as a character
// class ([a-c]).
bool pattern_has_bracket(const Expr& pattern, const RenderContext& ctx) {
  const auto* literal = std::get_if<Expr::Literal>(&pattern.v);
  if (literal == nullptr || !std::holds_alternative<LiteralKind::String>(literal->literal.kind.v)) return false;
  const auto text = source_slice(ctx.source, literal->literal.meta.span);
  return text && text->find('[') != std::string_view::npos;
}

// Whether a LIKE pattern may hold a backslash: any operand but a string
// whose characters, as the source's engine reads them, hold none.
bool pattern_may_hold_backslash(const Expr& pattern, const RenderContext& ctx) {
  const auto* literal = std::get_if<Expr::Literal>(&pattern.v);
  if (literal == nullptr || !std::holds_alternative<LiteralKind::String>(literal->literal.kind.v)) return true;
  const auto text = source_slice(ctx.source, literal->literal.meta.span);
  if (!text) return true;
  if (text->find('\\') == std::string_view::npos) return false;
  const std::optional<StringReading> meant = read_string_literal(*text, engine_string_literals(*ctx.options.source));
  return !meant || meant->value.find('\\') != std::string::npos;
}

}  // namespace korvel
