// duckdb's DECIMAL beside a string literal in arithmetic: its binder takes
// the two as DOUBLEs (typeof(CAST(7 AS DECIMAL(5, 2)) - '7') is DOUBLE, of
// 7.5 % '2' too), where postgres takes the string as the decimal's numeric.
// The sum and the difference are written as the target's of the decimal's
// double; a remainder, which postgres has of no float, as the remainder of
// the exact numbers the two doubles are, where the text shows them (the
// remainder of two doubles is exactly a double: CAST(0.3 AS DECIMAL(5,2)) %
// '0.1' is 0.09999999999999998 there, the remainder of
// 0.299999999999999988897769753748434595763683319091796875 by
// 0.1000000000000000055511151231257827021181583404541015625).
#pragma once
#include <optional>
#include <string>

#include "syntax/ast/query_types.h"
#include "syntax/dialect/registry.h"
#include "syntax/vocab/source_text.h"

namespace korvel {

// What the target writes for the operand of `e` (its right one where
// `right`) of such an operation, for a target whose string literal takes
// the number's type beside it (postgres).
enum class DecimalBesideString : uint8_t {
  AsWritten,  // the operand as it stands
  Double,     // the decimal cast to the target's double (+, -)
  Digits,     // the exact number of the operand's double (%), double_digits_operand
};
DecimalBesideString decimal_beside_string(Dialect source, Dialect target, const Expr::BinaryOp& e, bool right,
                                          SourceText source_text);

// The exact digits of the double the source's engine makes of the operand
// of the remainder `e` (its right one where `right`), a decimal or the
// string beside it, where the text shows the two numbers; nothing
// otherwise.
std::optional<std::string> double_digits_operand(Dialect source, const Expr::BinaryOp& e, bool right,
                                                 SourceText source_text);

}  // namespace korvel
