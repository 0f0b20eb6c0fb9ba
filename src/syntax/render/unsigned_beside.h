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

// Whether `e` may be of that unsigned type by its form: a cast to a named
// type, a CASE or a call (most operands are none, and ask nothing more).
inline bool may_show_wrapped_unsigned(const Expr& e) {
  if (const auto* c = std::get_if<Expr::Cast>(&e.v))
    return std::holds_alternative<DataType::UserDefined>(c->data_type->v);
  return std::holds_alternative<Expr::Case>(e.v) || std::holds_alternative<Expr::Function>(e.v);
}
// Whether `e` is, as the text shows, of that unsigned type of the source's
// (a cast to its word, or a CASE, COALESCE, NULLIF, GREATEST or LEAST of a
// branch of one), for a target whose own does not wrap (WrappedUnsigned).
bool shows_wrapped_unsigned_of(const Expr& e, const RenderContext& ctx);
inline bool shows_wrapped_unsigned(const Expr& e, const RenderContext& ctx) {
  return may_show_wrapped_unsigned(e) && shows_wrapped_unsigned_of(e, ctx);
}
// Whether one of `call`'s arguments does, where the call unifies them (a
// COALESCE, NULLIF, GREATEST or LEAST).
bool unifies_wrapped_unsigned(const FunctionCall& call, const RenderContext& ctx);
// Whether a result of the CASE `c` does.
bool case_of_wrapped_unsigned(const CaseExpr& c, const RenderContext& ctx);

// Whether `e` may be written beside such a value by its form: a literal
// under its signs (render_beside_wrapped_unsigned writes nothing else).
inline bool may_be_beside_wrapped_unsigned(const Expr& e) {
  const Expr* at = &e;
  while (const auto* u = std::get_if<Expr::UnaryOp>(&at->v)) at = u->expr.get();
  return std::holds_alternative<Expr::Literal>(at->v);
}

// `e` beside such a value: an integer literal under its signs, or a string
// literal of one, that is negative and of 32 bits, written as the integer
// plus 2^32, recorded as the row's (IntegerBesideUnsigned); nothing for
// another operand.
std::optional<bool> render_beside_wrapped_unsigned(const Expr& e, const RenderContext& ctx, RenderOut& out);

}  // namespace korvel
