// A boolean beside a number, where one engine takes it as its integer 1 or
// 0 (sqlite's and mysql's booleans are those integers; duckdb's binder takes
// a boolean beside a number as its number) and the target takes none there
// (postgres: "operator does not exist: bigint = boolean", "CASE types
// boolean and bigint cannot be matched"), or none beside a fraction
// (duckdb): the target's INTEGER of the boolean is the source's number
// (boolean_numbers.cpp).
#pragma once
#include "syntax/ast/call.h"
#include "syntax/ast/query_types.h"
#include "syntax/dialect/registry.h"
#include "syntax/vocab/source_text.h"

namespace korvel {

// Whether `operand` is a boolean of a source whose booleans are the
// integers 1 and 0 (sqlite: TRUE, 1 < 2), ordered beside `other`, a float or
// a decimal there, in a target whose binder orders no boolean beside one
// (duckdb): its INTEGER of it orders the source's number
// (ComparandCast::Integer, value_rows.h); or compared in any way beside a
// number in a target that compares no boolean with one (postgres: 7 = TRUE
// is "operator does not exist: integer = boolean").
bool boolean_ordered_beside_fraction(Dialect source, Dialect target, const Expr& operand, const Expr& other,
                                     bool ordered, SourceText source_text);

// Whether `branch`, a branch of the CASE `form` or an argument of the
// COALESCE or IFNULL `form`, is a boolean of a source whose booleans are the integers 1
// and 0, beside a branch that may be a fraction there, in a target whose
// binder takes no boolean beside a float or a decimal (duckdb: CASE WHEN c
// THEN 1.5 ELSE TRUE END is "Cannot mix values of type BOOLEAN and
// DECIMAL(2,1)"): its INTEGER of the boolean is the source's number; and
// beside a branch that may be a number of any class, in a target whose CASE
// takes no boolean beside a number (postgres: "CASE types boolean and bigint
// cannot be matched"), of such a source or of one whose binder takes a
// boolean beside an integer as the integer's number (duckdb: CASE WHEN c
// THEN 7 ELSE TRUE END is 1 of TRUE), beside an integer there. Of a NULLIF
// `form`, which compares its arguments as = does, whether `branch` is
// compared so (boolean_ordered_beside_fraction), its first argument, the
// call's value, only of a source whose booleans are its integers.
bool boolean_branch_beside_fraction(Dialect source, Dialect target, const CaseExpr& form, const Expr& branch,
                                    SourceText source_text);
bool boolean_branch_beside_fraction(Dialect source, Dialect target, const FunctionCall& form, const Expr& branch,
                                    SourceText source_text);

// Whether duckdb's BOOLEAN of the number `operand`, true where it is not 0
// (CAST(0.5 AS BOOLEAN) and CAST(2147483648 AS BOOLEAN) are true), is
// written as the number's comparison with 0 for a target that casts to
// BOOLEAN no number but its INTEGER (postgres: "cannot cast type numeric to
// boolean", "... bigint to boolean"; BooleanThroughInteger): not of a 4-byte
// integer (a literal, a cast to INTEGER), which it casts as it stands.
bool truth_of_number_written(Dialect source, Dialect target, const Expr& operand, SourceText source_text);

// Whether `other`, beside a boolean in arithmetic, is a 4-byte float of a
// source whose arithmetic of one is of doubles (mysql: CAST(2147483647 AS
// FLOAT) - TRUE is the DOUBLE 2147483647), for a target whose arithmetic of
// one with any number is of 4 bytes (duckdb's FLOAT - BIGINT is 2147483648)
// and that casts a boolean to a double: written as the target's DOUBLE of
// the boolean, beside which it takes the float's double.
bool boolean_beside_float4_as_double(Dialect source, Dialect target, const Expr& other, SourceText source_text);

}  // namespace korvel
