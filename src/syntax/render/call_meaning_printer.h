// The printer's part of each call meaning row (facts/meanings.h), declared
// once for the files that define the rows' parts (cast_operands.cpp,
// number_conversion_casts.cpp).
#pragma once

#include <optional>

#include "syntax/ast/query_types.h"
#include "syntax/render/context.h"
#include "syntax/render/facts/meanings.h"

namespace korvel {

// Each part gives nothing, and writes nothing, where the row does not apply.
// `recorded`: the node the row's record names (the cast, or its operand),
// where one is kept (substitutions.h), the operands the part writes the
// ordinary way recorded as the row's; else null.
struct CallMeaningPrinter {
#define KORVEL_CALL_MEANING_PRINTER_(name, ...) \
  static std::optional<bool> name(const Expr::Cast& e, const Expr* recorded, const RenderContext& ctx, RenderOut& out);
  KORVEL_CALL_MEANINGS(KORVEL_CALL_MEANING_PRINTER_)
#undef KORVEL_CALL_MEANING_PRINTER_
};

}  // namespace korvel
