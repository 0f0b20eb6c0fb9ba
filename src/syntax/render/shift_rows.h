// The refusal of a shift the target computes otherwise (shift_rows.cpp).
#pragma once
#include <optional>

#include "syntax/ast/expr_payloads.h"
#include "syntax/dialect/registry.h"
#include "syntax/render/refusals.h"
#include "syntax/vocab/source_text.h"

namespace korvel {

// Whether the target shifts `e` otherwise than the source (its width of the
// integer shifted, a count past it or negative, by each engine's
// ShiftCount): ShiftOtherwise, or nothing where both give one value or the
// text does not show the numbers.
std::optional<Refusal> shift_refusal(Dialect source, Dialect target, const Expr::BinaryOp& e, SourceText text);

// Whether a shift's count is one the tree shows within 0 .. 63, which the
// source's and the target's shifts of a 64-bit integer take alike.
bool count_within_width(Dialect source, const Expr& count, SourceText source_text);

}  // namespace korvel
