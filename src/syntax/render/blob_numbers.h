// The number an engine of types by affinity reads of a blob the tree shows.
// sqlite's arithmetic, signs, aggregates, truth tests and casts to its
// INTEGER and REAL affinities read a blob's bytes as text, and that text as
// a number by the rule they read text by (text_numbers.h): X'313233' + 0 is
// 123, -CAST('007' AS BLOB) -7, 7 / CAST('123.4' AS BLOB) a fraction,
// CAST(X'41' AS INT) 0; but its SUM of a blob is a REAL always
// (SUM(CAST(7 AS BLOB)) is 7.0). duckdb and postgres bind no arithmetic of
// bytes and cast bytes to no number ("Unimplemented type for cast (BLOB ->
// BIGINT)"): where the tree shows the bytes, the number is written instead.
// (The numbers are text_numbers.h's, shown_blob_number and
// blob_cast_number; the operand of a cast the source's engine reads so is
// written by cast_operand_numbers.h.)
#pragma once
#include <optional>
#include <string>

#include "syntax/ast/query_types.h"
#include "syntax/dialect/registry.h"
#include "syntax/vocab/source_text.h"

namespace korvel {

// The characters of the bytes of `e`, a blob the tree shows in `source`'s
// engine of types by affinity: a hexadecimal literal of printable ASCII
// bytes (X'4142' is 'AB'); a cast to the BLOB affinity of such a literal, of
// a string literal (its characters), of an integer literal within 64 bits
// under a minus (its digits), of TRUE or FALSE ('1', '0'), or of another
// number literal (its REAL's text, 15 digits and a point: '2.5', '10.0',
// '1.0e+20'). Nothing otherwise, and of another source.
std::optional<std::string> shown_blob_characters(Dialect source, const Expr& e, SourceText source_text);

// ... of the cast `c` to the BLOB affinity, of a number literal alone where
// `numbers_only` (CAST(2.5 AS BLOB) is '2.5').
std::optional<std::string> cast_blob_characters(Dialect source, const Expr::Cast& c, SourceText source_text,
                                                bool numbers_only);

}  // namespace korvel
