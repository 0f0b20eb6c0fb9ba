// The texts of literals a cast is written with (cast_literal_texts.cpp).
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "syntax/ast/expr_payloads.h"
#include "syntax/dialect/registry.h"
#include "syntax/vocab/source_text.h"

namespace korvel {

// The plain digits of the number that the literal of an exponent `text`
// spells (2.5e0 as 2.5, 25e-1 as 2.5, 1e3 as 1000, 1.5e-7 as 0.00000015),
// its zeros after the point kept where `trailing_zeros` (2.50e0 as 2.50,
// else 2.5); nothing for a text of no exponent or of one past two digits.
std::optional<std::string> exponent_digits(std::string_view text, bool trailing_zeros);
// ... its zeros kept, of at most 38 digits: a decimal literal of the number.
std::optional<std::string> exponent_as_decimal(std::string_view text);
// The bits of the string literal `text` (its quotes with it) as postgres's
// bit input reads them, cut to `length` and, where not `varying`, padded with
// zeros to it; nothing for a text of other characters or no bits.
std::optional<std::string> bits_of_length(std::string_view text, uint32_t length, bool varying);
// The bits of `e`, a binary bit string (B'100'), as the source's BIT(count)
// keeps them; none for another operand, or a count past 64.
std::optional<std::string> fitted_bits(const Expr& e, uint32_t count, SourceText source);

// The string literal (quotes and all) of the text sqlite's cast `e` of an
// integer literal or a truth value to its BLOB affinity makes the bytes of
// (CAST(-7 AS BLOB) is X'2D37', of TRUE X'31'), or of a fraction or an
// integer past 64 bits, its REAL's text (CAST(1e1 AS BLOB) is the bytes of
// '10.0', of 18446744073709551616 '1.84467440737096e+19'), for a target whose casts make
// bytes of no number and of a string its characters' (postgres, duckdb:
// CAST('-7' AS BYTEA)); nothing otherwise.
std::optional<std::string> number_bytes_text(Dialect source, Dialect target, const Expr::Cast& e, SourceText text_of);
// The integer mysql's cast `e` to SIGNED makes of an integer literal from
// 2^63 below 2^64, its BIGINT UNSIGNED's 64 bits as a signed integer
// (CAST(9223372036854775808 AS SIGNED) is -9223372036854775808), for a
// target whose literal is no unsigned integer (its BIGINT refuses the
// literal: "bigint out of range"); nothing otherwise.
std::optional<std::string> wrapped_signed_text(Dialect source, Dialect target, const Expr::Cast& e,
                                               SourceText text_of);
// The integer sqlite's cast `e` of a fraction literal to one of its integer
// names makes, the double truncated (CAST(0.7 AS BIGINT) is 0, of -2.5
// -2), for a target whose cast rounds (postgres: 1, -3); nothing otherwise,
// nor of a fraction below a half, which every cast makes the same integer.
std::optional<std::string> truncated_integer_text(Dialect source, Dialect target, const Expr::Cast& e,
                                                  SourceText text_of);
// The literal the operand of the cast `e` is written as: number_bytes_text,
// truncated_integer_text or wrapped_signed_text; nothing where none applies.
std::optional<std::string> cast_operand_literal_text(Dialect source, Dialect target, const Expr::Cast& e,
                                                     SourceText text_of);

}  // namespace korvel
