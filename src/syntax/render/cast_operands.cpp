// Operands written otherwise for another dialect (cast_operands.h).
#include "syntax/render/cast_operands.h"

#include <string>

#include "syntax/render/boolean_text.h"
#include "syntax/render/division.h"
#include "syntax/render/expr_parens.h"
#include "syntax/render/nodes.h"
#include "syntax/match.h"
#include "syntax/render/type_meanings.h"
#include "syntax/render/target_forms.h"
#include "syntax/render/refusals.h"
#include "syntax/render/cast_targets.h"
#include "syntax/meta_of.h"

namespace korvel {

// The printer's parts of each row of operands made text (facts/meanings.h).
struct TextOperandMeaningWhen {
#define KORVEL_TEXT_OPERAND_MEANING_WHEN_(name, ...) static bool name(const Expr& operand, const RenderContext& ctx);
  KORVEL_TEXT_OPERAND_MEANINGS(KORVEL_TEXT_OPERAND_MEANING_WHEN_)
#undef KORVEL_TEXT_OPERAND_MEANING_WHEN_
};
struct TextOperandMeaningPrinter {
#define KORVEL_TEXT_OPERAND_MEANING_PRINTER_(name, ...) \
  static bool name(const Expr& operand, const RenderContext& ctx, RenderOut& out);
  KORVEL_TEXT_OPERAND_MEANINGS(KORVEL_TEXT_OPERAND_MEANING_PRINTER_)
#undef KORVEL_TEXT_OPERAND_MEANING_PRINTER_
};

std::optional<TextOperandMeaning> text_operand_meaning(const Expr& operand, const RenderContext& ctx) {
  if (!ctx.for_other_dialect()) return std::nullopt;
#define KORVEL_TEXT_OPERAND_MEANING_ASK_(name, ...) \
  if (TextOperandMeaningWhen::name(operand, ctx)) return TextOperandMeaning::name;
  KORVEL_TEXT_OPERAND_MEANINGS(KORVEL_TEXT_OPERAND_MEANING_ASK_)
#undef KORVEL_TEXT_OPERAND_MEANING_ASK_
  return std::nullopt;
}

bool render_text_operand(TextOperandMeaning row, const Expr& operand, const RenderContext& ctx, RenderOut& out) {
  switch (row) {
#define KORVEL_TEXT_OPERAND_MEANING_WRITE_(name, ...) \
  case TextOperandMeaning::name:                    \
    return TextOperandMeaningPrinter::name(operand, ctx, out);
    KORVEL_TEXT_OPERAND_MEANINGS(KORVEL_TEXT_OPERAND_MEANING_WRITE_)
#undef KORVEL_TEXT_OPERAND_MEANING_WRITE_
  }
  return false;
}

bool TextOperandMeaningWhen::BooleanAsNumber(const Expr& operand, const RenderContext& ctx) {
  return boolean_text_written_as_number(*ctx.options.source, ctx.options.dialect) &&
         shows_boolean(written_operand(ctx.features(), operand));
}
bool TextOperandMeaningPrinter::BooleanAsNumber(const Expr& operand, const RenderContext& ctx, RenderOut& out) {
  out.put("CAST(");
  KORVEL_RENDER_TRY(render_expr(operand, ctx, out));
  return out.put(" AS INTEGER)");
}

bool TextOperandMeaningWhen::BooleanAsWord(const Expr& operand, const RenderContext& ctx) {
  return boolean_text_written_as_word(*ctx.options.source, ctx.options.dialect) &&
         shows_boolean(written_operand(ctx.features(), operand));
}
// The operand once, NULL kept: the target's CASE of 1 and 0.
bool TextOperandMeaningPrinter::BooleanAsWord(const Expr& operand, const RenderContext& ctx, RenderOut& out) {
  out.put("CASE ");
  KORVEL_RENDER_TRY(render_expr(operand, ctx, out));
  return out.put(" WHEN 1 THEN 'true' WHEN 0 THEN 'false' END");
}

bool render_cast_operand(const Expr::Cast& e, const RenderContext& ctx, RenderOut& out) {
  if (makes_text(*e.data_type)) [[unlikely]] {
    if (std::optional<TextOperandMeaning> row = text_operand_meaning(*e.expr, ctx))
      return render_text_operand(*row, *e.expr, ctx, out);
  }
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

// A type sqlite has no storage class of, whose name gives the NUMERIC
// affinity there.
bool numeric_affinity_only(const DataType& t) {
  return match(
      t.v, [](const DataType::Date&) { return true; }, [](const DataType::Time&) { return true; },
      [](const DataType::Timestamp&) { return true; }, [](const DataType::Interval&) { return true; },
      [](const DataType::Bit&) { return true; }, [](const DataType::Uuid&) { return true; },
      [](const DataType::Json&) { return true; }, [](const auto&) { return false; });
}

// A type whose cast sqlite's affinity makes a number conversion: one of
// the above, BOOLEAN, or a name sqlite's engine means one of them by
// (DATETIME, type_meanings.h).
// A target whose casts have no such type refuses it as it refuses any cast
// to a type it has none for (render_cast_type). NULL is NULL either way, and
// a boolean (a comparison) 1 or 0 as BOOLEAN: their casts mean the same.
bool affinity_number_type(const Expr::Cast& e, const RenderContext& ctx) {
  const DataType& t = *e.data_type;
  if (restricted_cast_targets(ctx.options.dialect) &&
      cast_target_for(t, *ctx.options.source, ctx.resolver).kind == CastTarget::Kind::None)
    return false;
  const Expr& written = written_operand(ctx.features(), *e.expr);
  const auto* operand = std::get_if<Expr::Literal>(&written.v);
  if (operand != nullptr && std::holds_alternative<LiteralKind::Null>(operand->literal.kind.v)) return false;
  if (std::holds_alternative<DataType::Boolean>(t.v)) return !shows_boolean(written);
  if (numeric_affinity_only(t)) return true;
  const auto* named = std::get_if<DataType::UserDefined>(&t.v);
  if (named == nullptr) return false;
  const std::optional<DataType> meant = builtin_meaning(*ctx.options.source, *named, ctx.resolver);
  return meant && numeric_affinity_only(*meant);
}

}  // namespace korvel
