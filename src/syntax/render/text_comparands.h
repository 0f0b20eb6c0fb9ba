// Text a comparison reads as a number beside one, as the tree shows it:
// the forms comparand_cast (value_rows.h) writes as the target's cast of the
// source's number (text_comparands.cpp).
#pragma once

#include "syntax/ast/query_types.h"
#include "syntax/dialect/registry.h"
#include "syntax/vocab/source_text.h"

namespace korvel {

// Whether `e` is a cast to a text type of the source's whose text is digits
// alone, every engine's text of them the same: of an integer literal of up
// to 18 digits under a sign, a string of plain digits, or NULL. A source
// that reads text beside a number as the number's type (duckdb) reads it as
// that integer.
bool text_of_plain_integer(Dialect source, const Expr& e, SourceText text);

// Whether `e` is such text, or a string, of an integer past the 32 bits of
// a 4-byte INTEGER ('3000000000', CAST(-2147483649 AS VARCHAR)), which the
// source casts to its number's wider type beside one (duckdb's BIGINT of
// 3000000000) and a target's INTEGER does not hold.
bool text_of_integer_past_32_bits(Dialect source, const Expr& e, SourceText text);

// Whether `e` is text of a number beside `other`, an integer, which a source
// whose cast of text to an integer reads any number rounded to the nearest
// (duckdb: CAST(123.4 AS VARCHAR) = 123 is true, '2.5' is 3) reads as that
// integer: a string of a number with a point or an exponent, a cast to a
// text type of one or of a decimal or float literal under a sign, or a CASE
// or COALESCE that takes such a cast beside strings and NULLs.
bool text_of_number_rounded(Dialect source, const Expr& e, const Expr& other, SourceText text);

}  // namespace korvel
