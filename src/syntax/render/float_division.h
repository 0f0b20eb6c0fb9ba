// The width in which each engine computes a quotient or another operation
// of floats, and the casts that make another dialect's engine compute it in
// the source's width (float_division.cpp; division.h asks them).
#pragma once
#include "syntax/ast/query_types.h"
#include "syntax/dialect/registry.h"
#include "syntax/vocab/operator_codes.h"
#include "syntax/vocab/source_text.h"

namespace korvel {

// The types a quotient's operand is cast to: a fractional quotient's right
// operand (division_form), a float operand in the source's width.
extern const DataType QUOTIENT_REAL_TYPE;
extern const DataType QUOTIENT_DOUBLE_TYPE;

// The types the operands are cast to so that the target divides them in
// the source's width: at most one of the two.
struct FloatCasts {
  const DataType* left = nullptr;
  const DataType* right = nullptr;
};

FloatCasts float_division_casts(Dialect source, Dialect target, const Expr::BinaryOp& e, SourceText source_text);

// A division of floats is computed in 4 bytes or in 8 by each engine's rule
// (TargetArithmeticFacts::float4_arithmetic), of its operands' classes as
// the source reads them, which the written types keep: duckdb's CAST(7 AS
// REAL) / 2.5 is a 4-byte float's quotient, 2.79999995; postgres's an
// 8-byte one's, 2.8.
// Whether the target divides `e` in a float of another width than the
// source, and no text of it is written the source's way (refused).
bool float_division_otherwise(Dialect source, Dialect target, const Expr::BinaryOp& e, SourceText source_text);

// A division `e` of `source` whose floats `target` divides in another width
// is written with one operand cast: its right one (division_for_target) to
// REAL where the source's quotient is a 4-byte float's, its left operand is
// one and the target divides two of them in 4 bytes (duckdb's
// CAST(7 AS REAL) / 2.5 into postgres), to DOUBLE PRECISION where the
// source's is an 8-byte one and the target's would be a 4-byte one
// (postgres's into duckdb); a division of other widths is refused.
// The type its left operand is cast to instead: REAL where the source's
// quotient is a 4-byte float's, its right operand is one and its left one
// is none, and the target divides two of them in 4 bytes (duckdb's 15 /
// CAST(2 AS REAL), 7.5 as a REAL, into postgres, whose 15 / CAST(2 AS REAL)
// is a double precision's quotient). The operator and the right operand
// are written as they stand. Null elsewhere.
const DataType* float_division_left_cast(Dialect source, Dialect target, const Expr::BinaryOp& e,
                                         SourceText source_text);

// The same widths in a sum, a difference, a product or a comparison of
// floats, whose engine takes them by the division's rule (duckdb's
// CAST(7 AS REAL) * 0.1 is a REAL, 0.69999999, and CAST(0.1 AS REAL) = 0.1
// true; postgres's a double's, 0.7, and false): the left operand cast by
// float_division_left_cast, or the right one by this (the operator, and
// the other operand, as they stand). Null elsewhere, and of a division,
// whose right cast is its form's (division_for_target).
const DataType* float_operation_right_cast(Dialect source, Dialect target, const Expr::BinaryOp& e,
                                           SourceText source_text);
// Whether the two above may cast an operand of `e`: a division, or another
// operation of a float's cast (asked first: most operations are of neither).
// Inline to the operand's form: every operation asks it, and most of their
// operands are no cast or sign at all.
bool float_cast_operation(const Expr::BinaryOp& e);
inline bool may_cast_float_operand(const Expr::BinaryOp& e) {
  if (e.op.code == opcode::Divide) return true;
  const auto cast_or_sign = [](const Expr& x) {
    return std::holds_alternative<Expr::Cast>(x.v) || std::holds_alternative<Expr::UnaryOp>(x.v);
  };
  return (cast_or_sign(*e.left) || cast_or_sign(*e.right)) && float_cast_operation(e);
}

}  // namespace korvel
