// The operands the renderer writes otherwise for another dialect inside a
// cast or beside `||`: a boolean made text as the target's text of it
// (boolean_text.h), a number a DECIMAL's cast rounds, rounded (division.h).
#pragma once
#include <optional>

#include "syntax/ast/query_types.h"
#include "syntax/render/context.h"
#include "syntax/render/facts/meanings.h"
#include "syntax/render/value_rows.h"

namespace korvel {

// The row of facts/meanings.h's operands made text by which `operand`, made
// text by its parent (a cast to a character type, `||`), is written for the
// target; nothing where none applies. render_text_operand writes it so.
std::optional<TextOperandMeaning> text_operand_row(const Expr& operand, const RenderContext& ctx);
// Asked inline of the most common operands first: a bare name, which every
// link of a long `||` chain asks of, is of no class the tree shows (every
// row asks for a cast, a literal, a boolean, a branching form or a call),
// and the tree's own dialect writes every operand as it is.
inline std::optional<TextOperandMeaning> text_operand_meaning(const Expr& operand, const RenderContext& ctx) {
  if (std::holds_alternative<Expr::Column>(operand.v) || !ctx.for_other_dialect()) [[likely]] return std::nullopt;
  return text_operand_row(operand, ctx);
}
bool render_text_operand(TextOperandMeaning row, const Expr& operand, const RenderContext& ctx, RenderOut& out);

// Whether a cast to `type` makes text: a character type, or a name the
// source's engine means as its text type (postgres's NAME, duckdb's STRING).
bool cast_makes_text(const DataType& type, const RenderContext& ctx);

// A refusal of `operand`, made text by its parent, whose text the target's
// engine writes otherwise (value_rows.h, FloatTextOtherwise): false with
// the failure; nothing where it is written.
std::optional<bool> refuse_text_operand(const Expr& operand, const RenderContext& ctx, RenderOut& out);

// The operand `operand` of a comparison a meaning row writes, with the
// cast comparand_cast gives it (value_rows.h), the operand recorded as the
// row's; as it stands (render_substituted_operand) where the cast is None.
// `beside`, the operand it is compared with, gives a Scaled cast its scale
// (refused where it is not given).
bool render_comparand(const Expr& operand, ComparandCast cast, const RenderContext& ctx, RenderOut& out,
                      const Expr* beside = nullptr);

// The operand of the cast `e`, in the target's spelling of the source's
// meaning.
bool render_cast_operand(const Expr::Cast& e, const RenderContext& ctx, RenderOut& out);

// The cast `e`, or its operand, as the call of the first call meaning row
// of that place that applies to it (facts/meanings.h), recorded as the
// row's (substitutions.h) for `node`, the cast's own node (null: not
// recorded); nothing where none does. render_cast_operand asks the
// operand's rows itself.
std::optional<bool> render_cast_as_call(const Expr::Cast& e, const Expr* node, const RenderContext& ctx,
                                        RenderOut& out);
std::optional<bool> render_operand_as_call(const Expr::Cast& e, const RenderContext& ctx, RenderOut& out);

// A type sqlite has no storage class of, whose name gives the NUMERIC
// affinity there.
bool numeric_affinity_only(const DataType& t);

// ... or whether `t` is a name `source`'s engine means such a type by
// (duckdb's DATETIME, its TIMESTAMP); false for a source that casts by
// affinity itself (sqlite's DATETIME is its NUMERIC).
bool named_numeric_affinity_only(Dialect source, const DataType& t, const SymbolResolver& resolver);

// Whether sqlite's affinity makes the cast `e` a number conversion, read
// where the source is sqlite (cast_operands.cpp).
bool affinity_number_type(const Expr::Cast& e, const RenderContext& ctx);

// The type of the cast `e` (render_cast_type, types.h), whose operand may
// decide the word (a boolean's INTEGER).
bool render_type_of_cast(const Expr::Cast& e, const RenderContext& ctx, RenderOut& out);

}  // namespace korvel
