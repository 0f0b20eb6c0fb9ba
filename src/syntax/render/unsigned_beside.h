// An integer beside the source's unsigned integer of a type word whose
// casts wrap a negative integer around (postgres's OID): the source's engine
// takes a 4-byte integer compared with one, or beside one in a CASE,
// COALESCE, NULLIF, GREATEST or LEAST, as that type, a negative one as the
// integer plus 2^32 (CAST(256 AS oid) < -3 is true, COALESCE(NULL, CAST(NULL
// AS oid), -3) is 4294967293); the target's unsigned integer meets it as the
// signed integer it is.
#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

#include "syntax/ast/call.h"
#include "syntax/ast/expr_payloads.h"
#include "syntax/render/context.h"

namespace korvel {

// Whether `e` is, as the text shows, of that unsigned type of the source's
// (a cast to its word, or a CASE, COALESCE, NULLIF, GREATEST or LEAST of a
// branch of one), for a target whose own does not wrap (WrappedUnsigned).
bool shows_wrapped_unsigned(const Expr& e, const RenderContext& ctx);
// Whether one of `call`'s arguments does, where the call unifies them (a
// COALESCE, NULLIF, GREATEST or LEAST).
bool unifies_wrapped_unsigned(const FunctionCall& call, const RenderContext& ctx);
// Whether a result of the CASE `c` does.
bool case_of_wrapped_unsigned(const CaseExpr& c, const RenderContext& ctx);

// `e` beside such a value: an integer literal under its signs, or a string
// literal of one, that is negative and of 32 bits, written as the integer
// plus 2^32, recorded as the row's (IntegerBesideUnsigned); nothing for
// another operand.
std::optional<bool> render_beside_wrapped_unsigned(const Expr& e, const RenderContext& ctx, RenderOut& out);

}  // namespace korvel
