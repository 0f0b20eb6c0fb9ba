// The text of each binary operator, and the operands of arithmetic that the
// renderer writes as a number for another dialect.
#pragma once
#include <optional>
#include <string_view>

#include "syntax/ast/all_types.h"
#include "syntax/render/context.h"

namespace korvel {

std::string_view binary_operator_text(const BinaryOperator& op, const RenderContext& ctx);

// Whether `op` takes its operands as numbers (+, -, *, /, %, DIV, the bit
// operators and shifts).
bool is_arithmetic(const BinaryOperator& op);

// The digits of `e` where it is mysql's 0x41 rendered for another dialect.
std::optional<std::string_view> hex_number_operand(const Expr& e, const RenderContext& ctx);

// Writes `e` as the number it spells where it is mysql's 0x41 taken by
// arithmetic; false (with a failure) past 64 bits. `written` says whether
// it was such an operand.
bool put_hex_number(const Expr& e, const RenderContext& ctx, RenderOut& out, bool& written);

}  // namespace korvel
