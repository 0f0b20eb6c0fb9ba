// The digits of a number the tree shows, as an unbounded NUMERIC keeps them
// (postgres's of no precision), and the places where a bounded DECIMAL of
// those digits gives the item its value: what lets a cast to postgres's
// NUMERIC be written as duckdb's DECIMAL(p, s) (render_type_of_cast).
#pragma once

#include <cstdint>
#include <string_view>

#include "syntax/ast/query_types.h"
#include "syntax/render/context.h"
#include "syntax/vocab/source_text.h"

namespace korvel {

// The precision and scale of the number `text` spells (digits, one point,
// an exponent of up to three digits; no sign), as an unbounded NUMERIC
// reads it: its digits as written, its scale the digits after the point
// less the exponent, never below 0 (1.50e1 is 15.0, 1e2 100, 1.5e-3
// 0.0015); a digit before the point at least (duckdb's DECIMAL(1, 1) writes
// .5 where postgres writes 0.5). Precision 0 where it spells none, or more
// than 38 digits, which no DECIMAL holds.
ShownDigits numeric_digits(std::string_view text);

// Whether the number `text` spells (unsigned) is kept by a DECIMAL(precision,
// scale): no more digits after the point than the scale, nor before it than
// the rest; of an exponent, as the number's digits are once it moves the
// point (1e2 in DECIMAL(5, 2), 1.5e-7 in DECIMAL(38, 10)), within 15
// digits of the integer part and the scale, which a double holds.
bool digits_within(std::string_view text, int64_t precision, int64_t scale);

// The digits of the number `e` shows, as the source's NUMERIC of no
// precision keeps them: a number literal (an unbounded NUMERIC's source
// reads 2.5 and 1e2 as exact numbers) under signs, a string of a plain
// number, NULL (of no digits: DECIMAL(1, 0)); precision 0 where it shows none.
ShownDigits shown_decimal_digits(const Expr& e, SourceText source);

// Whether the cast `c`, of the item `item`, gives the item the value the
// source gives where its type is a DECIMAL of its own digits: where the
// cast is taken alone (under signs, casts, calls that are no CASE, COALESCE
// or NULLIF, and operations: arithmetic beside no string literal, which
// duckdb's binder takes with no DECIMAL), or, where no text of it is made
// above, as a branch, whose common DECIMAL has the value (CASE WHEN c THEN
// CAST(-129 AS DECIMAL(3,0)) ELSE 2.5 END is -129.0, -129 in postgres, the
// text '-129.0' and '-129' apart), compared (=, IN, BETWEEN), tested for its
// truth or for NULL.
bool decimal_digits_give_value(const Expr* item, const Expr::Cast& c, SourceText source);

}  // namespace korvel
