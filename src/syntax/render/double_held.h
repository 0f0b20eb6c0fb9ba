// Where a double holds a number the text shows exactly, for the rows of
// engines that take numbers as doubles where others keep them exact: a
// wide integer's remainder (duckdb's of a UHUGEINT and a signed integer),
// a branch past 2^53 of a CASE or COALESCE the target makes a double
// (double_held.cpp).
#pragma once

#include <optional>
#include <string>

#include "syntax/ast/expr.h"
#include "syntax/ast/expr_payloads.h"
#include "syntax/dialect/registry.h"
#include "syntax/render/facts/arithmetic_facts.h"
#include "syntax/vocab/source_text.h"

namespace korvel {

// Whether the remainder `e` is of a 128-bit integer the source takes with
// its other operand as DOUBLEs (TargetArithmeticFacts::
// wide_integer_beside_other_is_double): beside a decimal or a float, or the
// unsigned one beside a signed integer; but not of numbers both doubles
// exactly, whose doubles' remainder is the exact one.
bool wide_integer_remainder_as_double(Dialect source, const Expr::BinaryOp& e, SourceText source_text);

// Whether the branch taken of the CASE or COALESCE `operand` is an integer
// literal past 2^53 that no double holds, the source's integer, beside
// branches the target makes one double with it, which rounds it before any
// cast to its integer: duckdb's COALESCE(NULL, 9223372036854775807, 1e1)
// is 9.223372036854776e18 (-2^63 is a double's).
bool integer_branch_past_double(Dialect source, Dialect target, const Expr& operand, SourceText source_text);

// Whether the division `e` divides such a branch (its left operand) by an
// integer literal the text shows, of a quotient of 2^53 or more: the
// target's double quotient then has no fraction that the source's
// truncation drops, and is the source's integer to the double's rounding
// (duckdb's COALESCE(NULL, 9223372036854775807, 1e1) / 2 is
// 4.611686018427388e18, sqlite's 4611686018427387903), where the target's
// cast of the double to its integer overflows: the target's fractional
// division writes it.
bool branch_quotient_shown_past_double(Dialect source, Dialect target, const Expr::BinaryOp& e,
                                      SourceText source_text);
// (the engines' facts first, inline: most divisions are of no source whose
// branches keep their class)
inline bool branch_quotient_past_double(Dialect source, Dialect target, const Expr::BinaryOp& e,
                                        SourceText source_text) {
  return target_arithmetic_facts(source).branches_keep_their_class &&
         !target_arithmetic_facts(target).branches_keep_their_class &&
         branch_quotient_shown_past_double(source, target, e, source_text);
}

// The exact digits of the double nearest the decimal number `number`
// (correctly rounded, as the engines' casts to a double are), nothing past
// a double's range or of more digits than a literal here takes.
std::optional<std::string> exact_double_digits(const std::string& number);

// The text `target` writes for an operand (the right one where `right`) of
// the remainder `e`, which the source's engine takes of two doubles (duckdb:
// CAST(1e20 AS DECIMAL(38,10)) % 1e1, CAST(128 AS REAL) % 1e1, whose
// remainders are the exact ones of the doubles, 0.0 and 8.0), for a target
// that has no remainder of a float and whose literal of an exponent is an
// exact numeric (postgres): where the text shows both numbers and a double
// holds each exactly, the operand that is a cast written as its exact
// number (100000000000000000000, 128), whose numeric remainder is the
// source's; nothing otherwise (a literal is the target's exact number of
// itself, written as it stands).
std::optional<std::string> remainder_double_digits(Dialect source, Dialect target, const Expr::BinaryOp& e, bool right,
                                                   SourceText source_text);

// Whether `e` is a literal of 19 characters at least under a minus at most:
// the integers past 64 bits are among them (asked first, inline).
inline bool wide_literal_operand(const Expr& e) {
  const Expr* at = &e;
  if (const auto* u = std::get_if<Expr::UnaryOp>(&at->v); u != nullptr && u->op == UnaryOperator::Minus)
    at = u->expr.get();
  const auto* l = std::get_if<Expr::Literal>(&at->v);
  return l != nullptr && l->literal.meta.span.end - l->literal.meta.span.start >= 19;
}

// Whether the cast `e` is of an integer literal (under a minus at most) to a
// double of the source's engine, whose value is the literal's double there
// and in a target that reads an integer past 64 bits as a float alike:
// CAST(99999999999999999999 AS DOUBLE) is 1e20 in every engine (a 4-byte
// float's is rounded from the literal, not from its double: left out).
bool wide_integer_made_double(Dialect source, const Expr::Cast& e, SourceText source_text);

}  // namespace korvel
