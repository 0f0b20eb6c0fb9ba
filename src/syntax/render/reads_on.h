// Keeping a word a printer writes after an operand out of that operand: a
// type that ends the operand's text is read on over free words where the
// target's type grammar allows them (lenient: `a::b IS NULL` is a cast to
// the type `b IS`, aliased NULL), so such an operand keeps its parentheses.
#pragma once
#include <initializer_list>
#include <span>
#include <string_view>

#include "syntax/render/context.h"
#include "syntax/render/expr_parens.h"
#include "syntax/render/facts/readings.h"

namespace korvel {

// `expr`, wrapped when its text begins with one of `phrases` (words in upper
// case, one blank apart, matched as whole words in any letter case): the
// operand of a form whose grammar tests for those words before it reads an
// expression.
bool render_expr_not_led_by(const Expr& expr, std::span<const std::string_view> phrases, const RenderContext& ctx,
                            RenderOut& out);
inline bool render_expr_not_led_by(const Expr& expr, std::initializer_list<std::string_view> phrases,
                                   const RenderContext& ctx, RenderOut& out) {
  return render_expr_not_led_by(expr, std::span<const std::string_view>(phrases.begin(), phrases.size()), ctx, out);
}

// The words the predicate tail tests after a word-spelled IS or IS NOT
// before it reads `IS expr`'s operand (NULL, DISTINCT FROM and, as the target
// has them, the other IS forms); none after any other operator. Asked for
// every operator written.
std::span<const std::string_view> words_tested_after(OperatorCode op, const RenderContext& ctx);

// Whether the left operand of a word operator must keep its parentheses
// because a name and free words before a string type it (lenient:
// `a REGEXP 'x'` is the string 'x' of the type `a REGEXP`). The dialect
// is tested inline: no other target reads so.
bool column_types_string_in_free_words(const Expr& left, std::string_view op, const Expr& right,
                                       const DialectFeatures& f);
// Whether `left` ends with a name that, with the free word `op` after it,
// would type a string: the test above without the string.
bool column_and_word_type_a_string(const Expr& left, std::string_view op, const DialectFeatures& f);
// Whether a string written right after `left op ` would be typed by the
// name `left` ends with (lenient: in `p XOR 'E' AND b` the type `p XOR`
// takes 'E'); `written` is the text written up to the end of `left`, which
// no longer ends with the name where `left` was wrapped.
bool name_types_string_after(const Expr& left, std::string_view written, std::string_view op,
                             const RenderContext& ctx);
// The text written from `at` on, wrapped when it begins with a string.
bool wrap_string_led(size_t at, RenderOut& out);
// The operand `e`'s text ends with: down the right operands written bare
// (in parenthesized mode `e` itself, as a compound form closes with its own
// parenthesis).
const Expr& operand_written_last(const Expr& e, const RenderContext& ctx);
// Whether `left`, followed by the word operator `op` and `right`, must keep
// its parentheses because the name it ends with would type the string.
inline bool column_types_string(const Expr& left, std::string_view op, const Expr& operand, const RenderContext& ctx) {
  // redacted, the string is a `?`, which no type takes
  if (!free_words_type_a_string(ctx.options.dialect) || ctx.redacted()) return false;
  const Expr& right = written_operand(ctx.features(), operand);
  return std::holds_alternative<Expr::Literal>(right.v) &&
         column_types_string_in_free_words(operand_written_last(left, ctx), op, right, features_of(ctx.options.dialect));
}

}  // namespace korvel
