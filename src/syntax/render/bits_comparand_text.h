// The target's bit string of an integer or a boolean beside a bit string, of
// the width the source casts it to (bits_comparands.h; ComparandCast::Bits).
#pragma once

#include "syntax/ast/query_types.h"
#include "syntax/render/context.h"

namespace korvel {

// `operand` written as the target's bit string of bits_comparand_width bits:
// CAST(7 AS BIT(32)), CAST(CAST(TRUE AS INTEGER) AS BIT(8)).
bool render_bits_comparand(const Expr& operand, const RenderContext& ctx, RenderOut& out);

}  // namespace korvel
