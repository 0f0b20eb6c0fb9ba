// Type modifiers, character-set annotations and interval qualifiers, each
// routine called on its own.
#include "test_types_harness.h"

namespace korvel::types_test {
namespace {

// Checks type modifiers, national character types, signedness and character-set annotations by
// calling each grammar routine alone on a short text. A row names a wrapper, its input and the
// exact output, and the wrapper starts a fresh Lenient parser for each call, so node ids begin at
// 1 in every row. The four precision and scale wrappers differ in the routine they call, not in
// the dialect they parse under.
class Routines : public testing::TestWithParam<RoutineCase> {};

TEST_P(Routines, Parse) { EXPECT_EQ(GetParam().routine(GetParam().sql), GetParam().expected); }

// The whole modifier is optional, so `x` gives none. Once `(` is read, a number and the closing
// `)` are both required, and `()` is an error.
std::string length(std::string_view s) { return call(s, parse_length_modifier); }
// Reads the bare number without parentheses, so error spans start at byte 0.
std::string unsigned_modifier(std::string_view s) { return call(s, parse_unsigned_type_modifier); }
// The most permissive of the four: it takes empty parentheses and a sign on either number. `(+5)`
// prints as 5, and a second sign, as in `(- -5)`, is refused.
std::string ps_lenient(std::string_view s) { return call(s, parse_precision_scale_empty_signed); }
// Accepts empty parentheses but no sign, so `(-5)` fails at the minus.
std::string ps_duckdb(std::string_view s) { return call(s, parse_precision_scale_empty_unsigned); }
// Refuses empty parentheses, unlike the two wrappers above.
std::string ps_postgres(std::string_view s) { return call(s, parse_precision_scale_signed); }
// Refuses both empty parentheses and signs. A missing list is still no error: `x` prints "(-,-)"
// like an accepted `()`, and only the "rest@0" shows that nothing was read.
std::string ps_others(std::string_view s) { return call(s, parse_precision_scale_unsigned); }
// The input begins with the word that follows NATIONAL. VARYING is optional, and a length such as
// `(3)` is left for the caller.
std::string national(std::string_view s) { return call(s, parse_national_character_type); }
// Has no empty result: without a matching keyword it returns "Unspecified" and consumes nothing. A
// quoted "UNSIGNED" is an identifier and does not match.
std::string signedness(std::string_view s) { return call(s, parse_signedness); }
// Returns a literal node rather than a number, so `08` yields a span and an id instead of the
// value 8.
std::string user_modifier(std::string_view s) { return call(s, parse_user_type_modifier); }
// A national string counts as a plain String, and its span includes the `N` prefix: `N'x'` covers
// 0-4.
std::string value(std::string_view s) { return call(s, parse_string_literal_value); }
std::string charset(std::string_view s) { return call(s, parse_charset_annotation); }

// Range limits are tested on both sides. 4294967295 fits a length and 4294967296 does not;
// -2147483648 fits a signed precision, but the same digits without the minus do not. A number too
// long even for 64 bits gets the same out-of-range error with its digits intact. For
// `(-2147483649)` the message shows the sign, while the span 2..12 covers only the digits.
INSTANTIATE_TEST_SUITE_P(
    Modifiers, Routines,
    testing::Values(
        RoutineCase{length, "(10)", "10"},
        RoutineCase{length, "(010)", "10"},
        RoutineCase{length, "(4294967295)", "4294967295"},
        RoutineCase{length, "(4294967296)",
                    "error: expected a u32 type modifier, found out-of-range type modifier 4294967296 at bytes "
                    "1..11 [syntax]"},
        RoutineCase{length, "(99999999999999999999999)",
                    "error: expected a u32 type modifier, found out-of-range type modifier 99999999999999999999999 "
                    "at bytes 1..24 [syntax]"},
        RoutineCase{length, "x", "none rest@0"},
        RoutineCase{length, "()", "error: expected an unsigned integer type modifier, found ) at bytes 1..2 [syntax]"},
        RoutineCase{length, "(10", "error: expected `)` to close the type modifier, found end of input at bytes 3..3 [syntax]"},
        RoutineCase{length, "('abc",
                    "error: expected a well-formed SQL token, found unterminated string literal at bytes 1..5 "
                    "[unterminated_string]"},
        RoutineCase{unsigned_modifier, "1.5",
                    "error: expected an unsigned integer type modifier, found 1.5 at bytes 0..3 [syntax]"},
        RoutineCase{unsigned_modifier, "x", "error: expected an unsigned integer type modifier, found x at bytes 0..1 [syntax]"},
        RoutineCase{ps_lenient, "(-5)", "(-5,-)"},
        RoutineCase{ps_lenient, "(+5)", "(5,-)"},
        RoutineCase{ps_lenient, "(10, -2)", "(10,-2)"},
        RoutineCase{ps_lenient, "(-2147483648)", "(-2147483648,-)"},
        RoutineCase{ps_lenient, "(-2147483649)",
                    "error: expected an i32 numeric type modifier, found out-of-range type modifier -2147483649 at "
                    "bytes 2..12 [syntax]"},
        RoutineCase{ps_postgres, "(2147483648)",
                    "error: expected an i32 numeric type modifier, found out-of-range type modifier 2147483648 at "
                    "bytes 1..11 [syntax]"},
        RoutineCase{ps_lenient, "(- -5)",
                    "error: expected an unsigned integer type modifier, found - at bytes 3..4 [syntax]"},
        RoutineCase{ps_lenient, "()", "(-,-)"},
        RoutineCase{ps_duckdb, "()", "(-,-)"},
        RoutineCase{ps_postgres, "()", "error: expected an unsigned integer type modifier, found ) at bytes 1..2 [syntax]"},
        RoutineCase{ps_others, "()", "error: expected an unsigned integer type modifier, found ) at bytes 1..2 [syntax]"},
        RoutineCase{ps_others, "(-5)", "error: expected an unsigned integer type modifier, found - at bytes 1..2 [syntax]"},
        RoutineCase{ps_duckdb, "(-5)", "error: expected an unsigned integer type modifier, found - at bytes 1..2 [syntax]"},
        RoutineCase{ps_others, "(2147483647)", "(2147483647,-)"},
        RoutineCase{ps_others, "(10, 2, 3)",
                    "error: expected `)` to close the type modifier, found , at bytes 6..7 [syntax]"},
        RoutineCase{ps_others, "x", "(-,-) rest@0"},
        RoutineCase{national, "CHARACTER VARYING", R"("NationalCharacterVarying")"},
        RoutineCase{national, "char varying", R"("NationalCharVarying")"},
        RoutineCase{national, "CHAR(3)", R"("NationalChar" rest@4)"},
        RoutineCase{national, "VARCHAR",
                    "error: expected `CHARACTER` or `CHAR` after `NATIONAL`, found VARCHAR at bytes 0..7 [syntax]"},
        RoutineCase{signedness, "UNSIGNED", R"("Unsigned")"},
        RoutineCase{signedness, "unsigned", R"("Unsigned")"},
        RoutineCase{signedness, "Signed", R"("Signed")"},
        RoutineCase{signedness, R"("UNSIGNED")", R"("Unspecified" rest@0)"},
        RoutineCase{user_modifier, "08", R"({"kind":"Integer","@":"0-2#1"})"},
        RoutineCase{user_modifier, "'a'", "error: expected an unsigned integer type modifier, found 'a' at bytes 0..3 [syntax]"},
        RoutineCase{value, "N'x'", R"({"kind":"String","@":"0-4#1"})"},
        RoutineCase{value, "5", "error: expected a string literal value, found 5 at bytes 0..1 [syntax]"}));

// BINARY may stand before or after the character set and sets the same flag, and alone it gives an
// annotation whose charset is null. BYTE does not take a trailing BINARY, which stays unread at 5.
// CHARACTER without SET is declined at offset 0, but after `CHARACTER SET` a name is required. A
// name is numbered before its annotation, so the annotation has id 2 with a name and 1 without.
INSTANTIATE_TEST_SUITE_P(
    CharsetAnnotations, Routines,
    testing::Values(
        RoutineCase{charset, "CHARACTER SET utf8",
                    R"({"charset":"Named","name":{"sym":"utf8","quote":"None","@":"14-18#1"},"binary":false,"@":"0-18#2"})"},
        RoutineCase{charset, "CHARSET 'utf8'",
                    R"({"charset":"Named","name":{"sym":"utf8","quote":"Single","@":"8-14#1"},"binary":false,"@":"0-14#2"})"},
        RoutineCase{charset, "CHARACTER SET utf8 BINARY",
                    R"({"charset":"Named","name":{"sym":"utf8","quote":"None","@":"14-18#1"},"binary":true,"@":"0-25#2"})"},
        RoutineCase{charset, "BINARY CHARACTER SET latin1",
                    R"({"charset":"Named","name":{"sym":"latin1","quote":"None","@":"21-27#1"},"binary":true,"@":"0-27#2"})"},
        RoutineCase{charset, "BINARY", R"({"charset":null,"name":null,"binary":true,"@":"0-6#1"})"},
        RoutineCase{charset, "BINARY ASCII", R"({"charset":"Ascii","name":null,"binary":true,"@":"0-12#1"})"},
        RoutineCase{charset, "ascii binary", R"({"charset":"Ascii","name":null,"binary":true,"@":"0-12#1"})"},
        RoutineCase{charset, "UNICODE", R"({"charset":"Unicode","name":null,"binary":false,"@":"0-7#1"})"},
        RoutineCase{charset, "BYTE BINARY", R"({"charset":"Byte","name":null,"binary":false,"@":"0-4#1"} rest@5)"},
        RoutineCase{charset, "CHARACTER VARYING", "none rest@0"},
        RoutineCase{charset, "CHARACTER SET", "error: expected an identifier, found end of input at bytes 13..13 [syntax]"}));

}  // namespace
}  // namespace korvel::types_test
