// What a LIKE pattern's text shows (like_patterns.h).
#include "syntax/render/like_patterns.h"

#include <optional>
#include <string_view>

#include "syntax/dialect/precedence.h"
#include "syntax/meta_of.h"
#include "syntax/render/expr_access.h"
#include "syntax/render/expr_meanings.h"
#include "syntax/render/expr_operator_forms.h"
#include "syntax/render/expr_parens.h"
#include "syntax/render/facts/engine.h"
#include "syntax/render/nodes.h"
#include "syntax/render/reads_on.h"
#include "syntax/render/refusals.h"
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

namespace {

// The predicate in `words`; `recorded`: each operand recorded as the row's
// being written (substitutions.h).
bool write_like(const Expr::Like& e, const LikeWords& words, bool recorded, const RenderContext& ctx, RenderOut& out) {
  const RenderFeatures& f = ctx.features();
  const BindingPower p = row_or_compare(f, prec::RANGE);
  const LikePattern& m = *e.match;
  auto note = [&](const Expr& operand, size_t start) {
    if (recorded) [[unlikely]] out.substitutions->operand(&operand, start, out.written().size());
  };
  open_p(ctx, out);
  size_t start = out.written().size();
  KORVEL_RENDER_TRY(render_operand_before(*e.expr, p, operator_forms::like_text(words.op, m.negated), ctx, out));
  note(*e.expr, start);
  out.put_words(operator_forms::like_text(words.op, m.negated));
  bool wrap_pattern =
      !ctx.parenthesized() && (child_needs_parens(f, p, *m.pattern, false) ||
                               ((m.escape || !words.escape.empty()) && operand_takes_word(*m.pattern, " ESCAPE", ctx)));
  // a name the pattern ends with and `ESCAPE 'x'` after it would type the
  // string (lenient: the type `b ESCAPE`)
  start = out.written().size();
  if (m.escape && !wrap_pattern && column_types_string(*m.pattern, "ESCAPE", *m.escape, ctx)) [[unlikely]] {
    out.put('(');  // in parenthesized mode too: a name has no pair of its own there
    KORVEL_RENDER_TRY(render_expr(*m.pattern, ctx, out));
    out.put(')');
  } else {
    KORVEL_RENDER_TRY(render_wrapped(*m.pattern, wrap_pattern, ctx, out));
  }
  note(*m.pattern, start);
  if (m.escape) {
    const bool after_name = name_types_string_after(*m.pattern, out.written(), "ESCAPE", ctx);
    out.put(" ESCAPE ");
    const size_t at = out.written().size();
    KORVEL_RENDER_TRY(render_operand(*m.escape, p, false, ctx, out));
    if (after_name) KORVEL_RENDER_TRY(wrap_string_led(at, out));
    note(*m.escape, at);
  } else if (!words.escape.empty()) [[unlikely]] {
    out.put(words.escape);
  }
  return close_p(ctx, out);
}

}  // namespace

bool render_like(const Expr::Like& e, const Expr* node, const RenderContext& ctx, RenderOut& out) {
  const LikePattern& m = *e.match;
  if (ctx.for_other_dialect() && target_facts(*ctx.options.source).like_reads_character_classes &&
      m.spelling == LikeOperator::Like && pattern_has_bracket(*m.pattern, ctx)) [[unlikely]] {
    const Span span = span_of(*m.pattern);
    return out.fail(RenderFailure{refusal_text(Refusal::LikeCharacterClass,
                                               {dialect_name(ctx.options.dialect), refused_text(ctx.source, span)}),
                                  span, RENDER_FAILURE_UNSUPPORTED});
  }
  // the words of the predicate meaning rows: ILIKE as LIKE, the source's
  // default escape written out; recorded as the first row's, with the
  // operands written the ordinary way
  LikeWords words{m.spelling, {}};
  if (ctx.for_other_dialect()) [[unlikely]] {
    std::optional<PredicateMeaning> row = write_predicate_meanings(e, ctx, words);
    const std::optional<PredicateMeaning> pattern_row = write_predicate_meanings(m, ctx, words);
    if (!row) row = pattern_row;
    if (row && node != nullptr && out.substitutions != nullptr)
      return write_substitution(node, MeaningFamily::Predicate, *row, out,
                                [&] { return write_like(e, words, true, ctx, out); });
  }
  return write_like(e, words, false, ctx, out);
}

}  // namespace korvel
