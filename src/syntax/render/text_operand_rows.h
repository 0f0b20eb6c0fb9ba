// The printer's parts of each row of operands made text (facts/meanings.h),
// written by cast_operands.cpp and text_operands.cpp.
#pragma once

#include "syntax/ast/query_types.h"
#include "syntax/render/context.h"
#include "syntax/render/facts/meanings.h"

namespace korvel {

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

// Whether the tree shows `operand` to be a boolean in the source's engine
// (text_operands.cpp).
bool shown_boolean_operand(const Expr& operand, const RenderContext& ctx);

}  // namespace korvel
