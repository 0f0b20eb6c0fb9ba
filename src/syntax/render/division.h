// What a division of two visibly integer operands means in each engine, and
// how a target writes that meaning: sqlite's and postgres's `27 / 2` is 13,
// duckdb's and mysql's is 13.5. The renderer writes the target's division of
// the source's meaning, recorded as the operator meaning row's
// (substitutions.h), and the read-back takes the two as one.
//
//   meaning     sqlite, postgres,       duckdb        mysql
//               mssql, redshift
//   truncated   a / b                   a // b        a DIV b
//   fractional  a / CAST(b AS REAL or   a / b         a / b
//               DOUBLE PRECISION)
//
// The other engines' `/` is fractional and they have no integer division
// operator: a truncated division of visible integers has no spelling there,
// and the printer refuses it (quotient_unspelt).
//
// `/` truncates toward zero for two integers in sqlite, postgres, mssql and
// redshift and is a fractional division in mysql, duckdb, bigquery, hive,
// clickhouse, databricks and snowflake (each engine's documentation of its
// arithmetic; the tests ask sqlite and duckdb again). mysql's DIV and
// duckdb's `//` truncate toward zero. duckdb's `//` of two non-integers is
// a plain division (-7.5 // 2 is -3.75), so only visibly integer operands
// are rewritten; a column's type does not show in the text, so `a / b` of
// two columns is written as it stands.
#pragma once
#include <optional>
#include <string>

#include "syntax/ast/query_types.h"
#include "syntax/dialect/registry.h"
#include "syntax/render/facts/arithmetic_facts.h"
#include "syntax/render/float_division.h"
#include "syntax/render/visibly_integer.h"
#include "syntax/stack_guard.h"
#include "syntax/vocab/source_text.h"
#include "syntax/vocab/operator_codes.h"
#include "syntax/vocab/symbols.h"

namespace korvel {

// Whether the division `e` (`/`), read in `source`, divides a NULLIF whose
// first argument is an integer and whose second the text shows to be none
// (a decimal or float literal, an AVG), a fraction there, where `target`'s
// NULLIF is the integer: the target's fractional division then writes it.
bool nullif_division_fractional(Dialect source, Dialect target, const Expr::BinaryOp& e, SourceText source_text);

// The other way: `source`'s NULLIF is the integer and `target`'s the
// fraction, under a division of integers that truncates in both. The
// target's division of the fraction is fractional, and it has no integer
// division of one: refused.
bool nullif_division_unspelt(Dialect source, Dialect target, const Expr::BinaryOp& e, SourceText source_text);

// A division `e` (`/`) read in `source`, whose engine takes a CASE's or
// COALESCE's branches in their common type (postgres: CASE WHEN c THEN 7
// ELSE 2.5 END / 2 is 3.5), of an operand that is a fraction so, where
// `target`'s engine gives the branch taken as it is (sqlite: 7, whose / 2 is
// 3; value_class.h): the target's fractional division writes it.
bool branch_division_fractional(Dialect source, Dialect target, const Expr::BinaryOp& e, SourceText source_text);

// The other way: sqlite's division of such an operand whose branches are
// an integer and a fraction (CASE WHEN 1 = 0 THEN 1.5 ELSE 15 END / 77 is
// 0 there) under a target that makes the branches one fraction (0.1948):
// the target has no division of the branch taken, and it is refused.
bool branch_division_unspelt(Dialect source, Dialect target, const Expr::BinaryOp& e, SourceText source_text);

// Whether the division `e` of `source` is written as the target's
// fractional division whatever its own reading of the operands: a DECIMAL's
// cast, a NULLIF or a CASE that is a fraction in the source (the rows
// above).
bool division_fractional_for_target(Dialect source, Dialect target, const Expr::BinaryOp& e, SourceText source_text);

// Whether the operand `operand` (one of `e`'s) of a division of two integers
// read in `source` is written as the target's BIGINT of it: a call the text
// shows to be an integer in the source and not in the target, whose `/` of
// it is a fraction's (postgres's SUM of a BIGINT is a numeric: sqlite's 7 /
// SUM(CAST(2 AS INTEGER)) is 3, postgres's 7 / SUM(CAST(2 AS BIGINT))
// 3.5000; sqlite's COALESCE(7, 2.5) is 7, postgres's and duckdb's a
// decimal, whose `//` in duckdb is a fraction's).
bool integer_operand_cast(Dialect source, Dialect target, const Expr::BinaryOp& e, const Expr& operand,
                          SourceText source_text);
// How `target` writes a division of the meaning `meant`: the operator, and
// the floating-point type the right operand is cast to (else nothing).
struct DivisionForm {
  OperatorCode op;
  const DataType* cast_right;  // one of the constant types, or none
};
std::optional<DivisionForm> division_form(Dialect target, Quotient meant);

// For a division `e` read in `source` and written for `target`: the form
// to write, where the target's own division of the two operands would
// mean another thing; nothing to change.
// `of_any_operands`: the source's fractional `/` of any operands (duckdb's,
// mysql's) is written as the target's whatever they are; false for a
// division the target's cast truncates (TruncatingDivision).
std::optional<DivisionForm> division_for_target(Dialect source, Dialect target, const Expr::BinaryOp& e,
                                                SourceText source_text, bool of_any_operands = true);

// Whether an integer division `e` (DIV, `//`) read in `source` has no
// spelling in `target`: the target's engine writes integer division
// otherwise, and the text does not show both operands to be integers, for
// which alone the target's form means the same.
bool integer_division_unspelt(Dialect source, Dialect target, const Expr::BinaryOp& e, SourceText source_text);

// Whether a division `e` read in `source`, of operands the text shows to be
// integers, has no spelling in `target`: its engine has no operator of the
// source's quotient, and its own of the same operator gives another
// (sqlite's `7 / 2` is 3, bigquery's 3.5).
bool quotient_unspelt(Dialect source, Dialect target, const Expr::BinaryOp& e, SourceText source_text);

// What a division or remainder by zero gives in `dialect`'s engine: NULL in
// sqlite ("division by zero yields NULL") and mysql ("Division by zero
// produces a NULL result", with a warning); an error in postgres ("division
// by zero"), an infinity, a NaN or an error in duckdb (7.5 / 0 is inf,
// CAST(7 AS REAL) % 0 nan, 7 // 0 and 7 % 0 an error); Unknown for the
// others. A divisor the text shows to be zero, read where it gives NULL, is
// written NULLIF(0, 0) for a target where it does not, which gives NULL.
// (TargetArithmeticFacts::zero_division)
// Whether the operator `op` divides (`/`, `%`, DIV, `//`).
inline bool divides(OperatorCode op) {
  return op.code == opcode::Divide || op.code == opcode::Modulo || op.code == opcode::IntegerDivide;
}
// Whether `e` is a literal zero: 0, 0.0, 0e0.
bool literal_zero(const Expr& e, SourceText source);
// Whether `source`'s engine computes `e` to be zero (or NULL): a literal
// zero or FALSE cast to a number type, a string literal whose cast to one
// reads zero there (sqlite's CAST('0x10' AS REAL) is 0.0), a fraction its
// cast to an integer or a DECIMAL rounds or truncates to 0 (CAST(0.1 AS
// INT)), or SUM, MIN, MAX, AVG or TOTAL of one of them, under signs.
bool shown_zero(Dialect source, Dialect target, const Expr& e, SourceText source_text);
// Whether the division `e` read in `source`, whose `/` is a double's of any
// operands with an infinity or NaN by zero (duckdb: 7 / CAST(0 AS INT8) is
// inf), is by a divisor the text shows to be zero (shown_zero), for a
// target whose division by zero raises an error (postgres): no text of the
// target's divides so, and it is refused. (A NULL the text shows divided is
// NULL in both: CAST(NULL AS INTEGER) / 0.)
bool infinite_quotient_raised(Dialect source, Dialect target, const Expr::BinaryOp& e, SourceText source_text);
// Whether the divisor `right` of `op`, read in `source`, is written as
// NULLIF(right, 0) for `target`.
inline bool zero_divisor_written_null(Dialect source, Dialect target, OperatorCode op, const Expr& right,
                                      SourceText source_text) {
  return divides(op) && target_arithmetic_facts(source).zero_division == ZeroDivision::Null &&
         target_arithmetic_facts(target).zero_division == ZeroDivision::NotNull &&
         shown_zero(source, target, right, source_text);
}

// sqlite's cast to DECIMAL or NUMERIC gives the NUMERIC affinity, which
// keeps a number as it is (CAST('0.1' AS DECIMAL(3,0)) is 0.1) and makes a
// whole one an integer (CAST(7 AS DECIMAL(10,2)) is 7, so `/ 2` of it is 3),
// where postgres's, duckdb's and mysql's round to the scale (0, and 7.00,
// whose `/ 2` is 3.5): for sqlite such a cast of an operand not visibly
// integer is written CAST(ROUND(x, s) AS DECIMAL(p, s)), and a division of
// one the fractional division (division_for_target).
//
// The scale a cast `e` read in `source` rounds to, where `target`'s cast
// does not; nothing otherwise (an integer operand, an unbounded DECIMAL).
std::optional<int32_t> decimal_cast_rounding(Dialect source, Dialect target, const Expr::Cast& e,
                                             SourceText source_text);

// The other way, sqlite's cast to DECIMAL or NUMERIC of an operand the text
// shows to be an integer is that integer (CAST(7 AS DECIMAL(10,2)) is 7,
// typeof integer, its text '7', its `/ 2` 3; so is a truth value's 1 or 0
// and a literal of 64 bits: integer_kept_by_numeric_cast), where the
// target's is 7.00; such a cast of an integer operand is written as
// `target`'s cast to BIGINT (visibly_integer counts it an integer in
// `source`).
// The cast alone: a cast of `source`'s that keeps the value to its DECIMAL
// or NUMERIC, where `target`'s rounds it (so is sqlite's 0 of a string no
// number leads, cast_string_number).
bool decimal_cast_kept_for_bigint(Dialect source, Dialect target, const Expr::Cast& e, SourceText source_text);
// Whether such a cast `e` of -9223372036854775808 is written as `target`'s
// DECIMAL of it, which holds it and keeps its negation (sqlite's float)
// where a BIGINT would overflow: an integer in the source, a fraction's
// type in the target, whose division of it is cast to BIGINT
// (integer_operand_cast).
bool least_bigint_kept_decimal(Dialect source, Dialect target, const Expr::Cast& e, SourceText source_text);
// Whether the operand of the cast `e` is -9223372036854775808, whose digits
// alone are a float.
bool least_bigint_operand(const Expr::Cast& e, SourceText source_text);

// Whether the COALESCE `call`, of a source whose form keeps its branch's
// class (sqlite: its NULL is of no type), is of NULLs, NULLs cast to text
// (one at least) and integers alone, an integer taken: for a target whose
// form has one type of its arguments, written with each NULL of text as the
// target's INTEGER of it (NullTextBesideNumber), an integer there too.
bool integers_beside_null_texts(Dialect source, Dialect target, const FunctionCall& call, SourceText source_text);
// ... and whether `e` is such a NULL of text.
bool null_text_cast(Dialect source, const Expr& e, SourceText source_text);

// mysql's quotient of two exact numbers as a column of the result is a
// DECIMAL of the dividend's scale plus div_precision_increment's digits (7 /
// SUM(2147483647) is 0.0000, 7 / 2.50 2.80000), where the target's
// fractional division gives the float's digits: the digits the target's
// ROUND of the select item `item`, a division read in `source`, is written
// with, where
// both operands' scales show in the text (literals, casts to integer or
// DECIMAL types, their SUM, MIN and MAX) and the target's ROUND of a float,
// or of its NUMERIC of the float, rounds as mysql's quotient does
// (TargetArithmeticFacts). Nothing
// otherwise, or where the quotient another operation takes keeps more
// digits.
std::optional<int32_t> exact_quotient_item_digits(Dialect source, Dialect target, const Expr::BinaryOp& item,
                                                  SourceText source_text);

// The scale whose digits the text of the cast to DECIMAL `operand`, read in
// `source`, is written with ('7.00' of CAST(7 AS DECIMAL(10,2)), '7.000' of
// duckdb's CAST(7 AS DECIMAL)), where `target`'s cast keeps the number, whose
// text is its own ('7'); nothing for no such cast, or a scale of 0 of an operand
// that is no decimal, float or string literal (its text is the same there).
std::optional<int32_t> decimal_text_scale(Dialect source, Dialect target, const Expr& operand);

// Whether sqlite's printf('%.Nf', x), N the scale, gives the digits of that
// text for the cast `e`: its operand a number literal, a sign of one, or a
// string of one ('123.4'), that the cast neither rounds nor refuses (at
// most `scale` digits after the point, any for a scale of 0, whose ROUND of
// the operand, DecimalCastRounded, gives a whole number; and as many before
// it as the precision leaves) and a double holds exactly to those digits (15
// in all). printf('%.2f', NULL)
// is '0.00', and a number of more digits is rounded as a double there, not
// as a decimal: an operand the text does not show so has no such call.
bool decimal_text_by_printf(const Expr::Cast& e, int32_t scale, SourceText source_text);

// The scale of the DECIMAL the source's engine makes of the branches of the
// CASE, COALESCE or IFNULL `operand`, whose text has that scale's digits
// (duckdb's CASE WHEN 1 > 0 THEN CAST(100.0 AS DECIMAL) ELSE 2.5 END || ''
// is '100.000', of its DECIMAL(18, 3)), where `target` gives the branch as it
// is ('100.0') and printf('%.Nf', x) writes the source's text of the branch
// the text shows taken: an integer literal, or a cast to DECIMAL that
// decimal_text_by_printf writes at its own scale, of at most 15 digits at the
// common one. Nothing for another form.
std::optional<int32_t> decimal_branches_text_scale(Dialect source, Dialect target, const Expr& operand,
                                                   SourceText source_text);
// The plain digits of the number literal `text` of an exponent ('1.5e-7'
// is '0.00000015', '2.5e2' '250'), of no trailing zero after the point
// (exponent_digits, cast_literal_texts.h); nothing for a text of no exponent
// or of one past two digits.
std::optional<std::string> plain_digits_of_exponent(std::string_view text);
// ... and whether that DECIMAL has a scale the text of the branch taken
// shows no such call of (refused: the branch taken not shown, or a cast of
// a number whose digits those rows do not write).
bool decimal_branches_text_refused(Dialect source, Dialect target, const Expr& operand, SourceText source_text);

// Whether the division `e` (`/`), read in `source`, divides such a cast,
// and so is a fractional one for `target`.
bool decimal_division_fractional(Dialect source, Dialect target, const Expr::BinaryOp& e);

// The integer type whose cast writes, for `target`, the source's integer
// division of operands not visibly integer: mysql's DIV truncates its
// quotient toward zero whatever the operands (7.5 DIV 2 is 3), and so does
// sqlite's CAST(... AS INTEGER) of any number (CAST(7.5 / 2 AS INTEGER) is
// 3, of two integers their truncated quotient already). Null where the
// target has no such cast (duckdb's and postgres's casts round).
const DataType* truncating_cast_type(Dialect source, Dialect target);

}  // namespace korvel
