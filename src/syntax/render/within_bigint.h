// A cast to an integer type wider than the target has (duckdb's HUGEINT,
// UBIGINT, UHUGEINT; mysql's UNSIGNED) of a value the tree shows within a
// signed 64-bit integer: there the source's cast gives the number its
// BIGINT's does, and the target's 64-bit integer keeps it (types.cpp,
// IntegerOfRange and BuiltinName). Of a value it does not show (a column)
// the range decides, and the refusal stands.
#pragma once

#include "syntax/ast/query_types.h"
#include "syntax/vocab/source_text.h"

namespace korvel {

struct RenderOut;

// Whether `e` is a value the tree shows within a signed 64-bit integer, and
// from 0 where `from_zero`: TRUE, FALSE or a comparison, NULL, or a number
// literal or a string of a plain decimal number under a minus at most,
// whose value is in the range (an integer literal's digits exactly).
bool shown_within_bigint(const Expr& e, bool from_zero, SourceText source);

// Whether `e` is a literal under a minus at most, or a truth value the tree
// shows: the operands whose casts ask the rows above.
bool literal_or_truth(const Expr& e);

// Whether the cast being written (RenderOut::shown_cast) is of such a
// value, its type `of` where that is not null.
bool shown_cast_within_bigint(const RenderOut& out, const void* of, bool from_zero, SourceText source);

// ... and whether it is an integer literal within 64 bits of any sign
// whose value reaches the result as a truth value alone, as whether it is
// NULL, or counted: there the source's wrapping of a negative one keeps
// it (NOT CAST(-128 AS UNSIGNED) is false in mysql and sqlite).
bool shown_cast_truth_kept(const RenderOut& out, const void* of, SourceText source);

// ... and whether it is an integer literal the source's unsigned cast makes
// 2^63 or more (a negative one of up to 2^63 wrapped around, one from 2^63
// below 2^64), compared alone with numbers below 2^53
// (cast_compared_with_small_numbers): past every one of them in the
// target's saturated BIGINT too (mysql's CAST(-128 AS UNSIGNED) = 7 is 0,
// > 0 is 1).
bool shown_cast_compared_past_bigint(const RenderOut& out, const void* of, SourceText source);

}  // namespace korvel
