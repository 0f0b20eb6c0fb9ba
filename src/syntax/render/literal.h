// The printers of literals (literal.cpp): the source's text where the target
// reads it the same, else the target's spelling of its value, or a refusal
// naming the literal; and the literal meaning rows of the places a literal
// stands in (an expression, an operand of arithmetic, a comparand).
#pragma once
#include <optional>
#include <string>

#include "syntax/render/context.h"
#include "syntax/render/facts/engine.h"
#include "syntax/vocab/operator_code.h"

namespace korvel {

bool render_literal(const Literal& literal, const RenderContext& ctx, RenderOut& out);
// A literal standing as an expression, for another dialect: the literal
// meaning rows of that place first (facts/meanings.h), else render_literal.
bool render_literal_expression_for_target(const Literal& literal, const RenderContext& ctx, RenderOut& out);
// An integer literal past 64 bits as an operand of arithmetic, for a target
// that reads it as a float (target_forms.h): refused though the float holds
// the number, whose sum or product there is no exact one; nothing else.
// Inline: every operand of arithmetic asks it, and most are no literal.
std::optional<bool> refuse_wide_literal_operand(const Expr::Literal& operand, const RenderContext& ctx, RenderOut& out);
inline std::optional<bool> refuse_wide_operand(const Expr& operand, const RenderContext& ctx, RenderOut& out) {
  const auto* l = std::get_if<Expr::Literal>(&operand.v);
  if (l == nullptr) [[likely]]
    return std::nullopt;
  return refuse_wide_literal_operand(*l, ctx, out);
}
// A literal `operand` of arithmetic or of a sign, for another dialect, by
// the first literal meaning row of the Operand place that applies
// (facts/meanings.h); nothing where none does. `fractions`: whether the
// operation takes a fraction as it is (`+ - * /`, a minus sign), where
// sqlite's `%` and bit operations take its integer part ('7.5' & 3 is 3):
// a string of a fraction is left as written for those, but for a bit
// operation (`integer_part`) whose target binds no string, where it is the
// integer the source's takes (string_integer_text).
std::optional<bool> render_operand_literal_meaning(const Expr& operand, bool fractions, const RenderContext& ctx,
                                                   RenderOut& out, bool integer_part = false);
// Whether the operation `op` takes a fraction as it is (+, -, *, /).
bool takes_fractions(OperatorCode op);
// A literal `operand` compared with an operand the tree shows to be a
// boolean, by the rows of the Comparand place.
std::optional<bool> render_comparand_literal_meaning(const Expr& operand, const RenderContext& ctx, RenderOut& out);
// A literal `operand` beside an operand of the source's wrapping unsigned
// integer (unsigned_beside.h), by the rows of the BesideUnsigned place.
std::optional<bool> render_beside_unsigned_literal_meaning(const Expr& operand, const RenderContext& ctx,
                                                           RenderOut& out);
// A literal `operand` taken as a truth value (a condition, NOT's, AND's or
// OR's operand), by the rows of the Truth place.
std::optional<bool> render_truth_literal_meaning(const Expr& operand, const RenderContext& ctx, RenderOut& out);
// The literal operand of the cast `e` to a type of bytes (as the source's
// engine means the type), by the rows of the CastOperand place; nothing for
// another cast, or where no row applies.
std::optional<bool> render_bytes_cast_literal_meaning(const Expr::Cast& e, const RenderContext& ctx, RenderOut& out);
// Whether `operand` of a minus is the integer literal 9223372036854775808
// where the target reads that literal alone as a float (the WideInteger
// row), so the negation, the least 64-bit integer, is written whole.
bool negated_least_integer(const Expr& operand, const RenderContext& ctx);
// A string the source wrote N'text' and its grammar read as a string typed N
// (target_forms.h): N'text' for its own dialect and for a target with
// national strings, else the plain string.
bool render_national_string(const Ident& prefix, const Literal& literal, const RenderContext& ctx, RenderOut& out);

// mysql's 0x41, X'41', 0b101 or b'101' as an operand, rendered for another
// dialect: the hex digits of its bytes, and its form.
struct HexOperand {
  std::string digits;
  bool bits;    // a bit literal (0b101, b'101'), else a hexadecimal one
  bool quoted;  // X'41', b'101'
};
std::optional<HexOperand> hex_number_operand(const Expr& e, const RenderContext& ctx);
// Where `e` is mysql's 0x41, X'41', 0b101 or b'101' as an operand of `op`
// (hex_number_operand): writes it as the number it spells
// for arithmetic (false, with a failure, past 64 bits), refuses it beside a
// comparison, whose other side's type decides its meaning in mysql (but
// X'41', written as it stands there), and writes nothing for any other
// operator. `written` says whether it wrote the operand.
bool put_hex_number(const Expr& e, OperatorCode op, const RenderContext& ctx, RenderOut& out,
                    bool& written);
// Whether the rendering's source reads such literals as bytes.
inline bool source_hex_is_bytes(const RenderContext& ctx) { return ctx.options.source_hex_bytes; }

}  // namespace korvel
