// The literal a cast's operand is written as where the source's cast of it
// gives a value the target's cast of the same text does not (facts/
// meanings.h, StringAsCastNumber): the number the source's cast reads of a
// string, or of a blob the tree shows (blob_numbers.h); the string of the
// text sqlite's cast of a number to its BLOB affinity makes the bytes of;
// the integer mysql's cast to UNSIGNED wraps a negative one around to.
#pragma once
#include <optional>
#include <string>

#include "syntax/ast/query_types.h"
#include "syntax/dialect/registry.h"
#include "syntax/vocab/source_text.h"

namespace korvel {

// The operand's text for the cast `e` read in `source` and written for
// `target`: a string literal cast to a number, the number the source's cast
// reads (cast_string_number); a number literal cast to sqlite's BLOB
// affinity, for a target whose casts make bytes of no number, the string
// of the number's text (CAST(-7 AS BLOB) as CAST('-7' AS BYTEA), CAST(2.5 AS
// BLOB) as CAST('2.5' AS BYTEA)), and the other literals of
// cast_operand_literal_text; a blob the tree shows cast to a number,
// the number (blob_cast_number); a negative integer literal cast to mysql's
// UNSIGNED, for a target whose unsigned integers hold their range exactly
// (a cast of a negative one fails), the integer plus 2^64
// (CAST(-1 AS UNSIGNED) is 18446744073709551615). Nothing otherwise.
std::optional<std::string> cast_literal_operand(Dialect source, Dialect target, const Expr::Cast& e,
                                                SourceText source_text);

// mysql's cast to UNSIGNED (of the word alone or of UNSIGNED INTEGER) of a
// negative integer literal under its minus: the integer plus 2^64; nothing
// of another.
std::optional<std::string> wrapped_unsigned(Dialect source, const Expr::Cast& e, SourceText source_text);

}  // namespace korvel
