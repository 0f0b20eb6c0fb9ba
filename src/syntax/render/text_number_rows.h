// The rows of value_rows.h that read the text or the number the tree shows
// of a literal: the text a cast to a character type gives, the double a
// string's leading number spells (mysql's reading of text where a number or
// a truth value is taken), and the 64 bits of an integer the text shows.
#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "syntax/ast/query_types.h"
#include "syntax/dialect/registry.h"
#include "syntax/render/refusals.h"
#include "syntax/render/text_numbers.h"
#include "syntax/vocab/source_text.h"

namespace korvel {

// The integer a source whose bit operators read a string of digits as that
// integer and leave other text as it stands (mysql) takes of the cast to
// text `e`, where the text the tree shows is digits alone under a sign, 18
// at most (CAST(65535 AS CHAR(3)) is '655', CAST(-2147483649 AS CHAR(3))
// '-21'); nothing otherwise.
std::optional<int64_t> shown_text_digits(Dialect source, const Expr& e, SourceText source_text);

// The refusal of the bit operation `e` of unsigned 64 bits in one engine and
// signed in the other where the two give other numbers (UnsignedBits,
// UnsignedBitsPastSigned); nothing otherwise.
std::optional<Refusal> unsigned_bits_refusal(Dialect source, Dialect target, const Expr::BinaryOp& e, SourceText text);


// The double a string's leading number spells, 0 where none leads.
double leading_double(std::string_view text);

// Whether a source that compares text with a number as doubles finds the
// text `one` the tree shows equal to the number `other`; nothing where the
// tree does not show both.
std::optional<bool> shown_text_equals_number(Dialect source, const Expr& one, const Expr& other, SourceText text);

// The refusal of text `e` taken as a truth value, and of a comparison of
// text with a truth value, from a source that reads a string as its leading
// number there, for a target that reads a boolean word (StringAsTruth,
// BooleanBesideString); nothing otherwise.
std::optional<Refusal> string_truth_refusal(Dialect source, Dialect target, const Expr& e, SourceText text);
std::optional<Refusal> string_beside_truth_refusal(Dialect source, Dialect target, const Expr& a, const Expr& b,
                                                   bool ordered, SourceText text);

// The truth a source whose truth test takes a string as the double its
// leading number spells (mysql) gives the string literal of text `quoted`,
// for a target that reads a boolean word there (duckdb, postgres): 'true'
// is false, '7' true. Nothing otherwise.
std::optional<bool> string_truth_value(Dialect source, Dialect target, std::string_view quoted);

// Whether the NULLIF `e` of a string literal and a number the tree shows
// is, as a select item, of the string in the source (duckdb's and sqlite's
// NULLIF('7', -3) is the text '7') and of the number's type in the target
// (postgres's the integer 7): an operand of another form reads the number
// in both (NULLIF('123.4', 2.5) / 2).
bool nullif_of_string_typed_otherwise(Dialect source, Dialect target, const Expr& e, SourceText text);

// Whether the remainder `e` is by 0, NULL in both engines.
bool remainder_by_zero(Dialect source, Dialect target, const Expr::BinaryOp& e, SourceText text);

// Whether `operand` is a cast to DECIMAL(p, p), whose text one engine writes
// without the 0 before the point ('.100') and the other with it ('0.100').
bool fraction_decimal_text_differs(Dialect source, Dialect target, const Expr& operand);

// Whether the CASE, COALESCE or IFNULL `operand` gives bytes or a string
// literal of no backslash, and bytes in one branch at least, from a source
// whose text of bytes is the bytes for a target that writes their hex
// digits: sqlite's CASE gives the branch taken as it is, whose text is the
// bytes' or the string; postgres's reads the literal as the bytes it spells
// (BYTEA), whose convert_from is the string again.
bool bytes_beside_plain_strings(Dialect source, Dialect target, const Expr& operand, SourceText source_text);

// Whether each operand of the operation `e` (+, -, *, / or %) is text the
// tree shows a number of, a number literal, NULL, or a string's cast to a
// number: written as the target's numbers, which hold no text it fails on.
bool operation_of_shown_numbers(Dialect source, const Expr::BinaryOp& e, SourceText source_text);

}  // namespace korvel
