// What each target's engine means by its arithmetic (division, a string as
// a number) and how it writes a boolean as text (TargetArithmeticFacts),
// asked by render/division.h and render/boolean_text.h. One record per dialect, built with the other
// records of target facts from a base in facts/records.cpp; a header of its own,
// so that a new member recompiles only the units that read the record.
#pragma once
#include <cstddef>
#include <cstdint>

#include "syntax/dialect/registry.h"

namespace korvel {

// What the division operator means for two integers (division.h): Unknown
// with no engine behind the dialect.
enum class Quotient : uint8_t { Unknown, Truncated, Fractional };
// How a target writes a truncated quotient of two integers, and a
// fractional one: None where it has no spelling of it.
enum class TruncatedDivision : uint8_t { None, Slash, SlashSlash, Div };
enum class FractionalDivision : uint8_t { None, Slash, SlashCastReal, SlashCastDouble };
// Where an engine computes arithmetic in a 4-byte float: never (sqlite's
// floats are all 8 bytes, or no engine); where one operand is one and the
// other no wider float (duckdb: typeof(CAST(7 AS REAL) / 2.5) is FLOAT);
// where both are (postgres: real / numeric is double precision).
enum class Float4Arithmetic : uint8_t { Never, WithAnyNumber, OfTwo };

// What a division or remainder by zero gives in an engine (division.h).
enum class ZeroDivision : uint8_t { Unknown, Null, NotNull };

// What SUM of integers gives: an integer (sqlite, duckdb's HUGEINT, mssql),
// an integer of integers below BIGINT's only (postgres and redshift, whose
// SUM of a bigint is a numeric), or not known to be one (mysql's is a
// DECIMAL).
enum class IntegerSum : uint8_t { Unknown, Integer, BelowBigint };

// How an engine writes a boolean as text (boolean_text.h): as the number 1
// or 0, as the word true or false, or Unknown (no engine behind it, or not
// asked).
enum class BooleanText : uint8_t { Unknown, Number, Word };
// The strings the engine reads as a boolean where one is compared with a
// boolean: Words are true/t/yes/y/1 and false/f/no/n/0 in any case (duckdb,
// asked of it); WordPrefixes also on/off and any unique prefix of those
// words, blanks around them trimmed (postgres's documented rule).
enum class BooleanStrings : uint8_t { Unknown, Words, WordPrefixes };

// How an engine writes a binary float as text (value_class.h): with a point
// and a zero where it is whole (sqlite's and duckdb's CAST(1e2 AS VARCHAR)
// is '100.0'), or in the shortest digits that read back ('100' in
// postgres); Unknown where not asked.
enum class FloatText : uint8_t { Unknown, PointZero, Shortest };

// sqlite's text of a binary float, 15 significant digits and a point and a
// zero where they have none ('100.0', '1.0e+20', '0.333333333333333'), as
// an engine writes it (cast_operands.cpp, FloatAsFifteenDigits): its own
// (sqlite); by its printf('%.15g') (duckdb); through its NUMERIC, whose cast
// of a double keeps 15 significant digits, made a double again (postgres);
// None where the engine has no such call or was not asked.
enum class FifteenDigitText : uint8_t { None, Own, Printf, ThroughNumeric };

// What a cast of a string to an integer type reads (value_class.h): the
// integer its leading digits spell (sqlite: CAST('1e3' AS INTEGER) is 1,
// CAST('0x10' AS INTEGER) 0), any number it spells rounded (duckdb: 1000
// and 16), or decimal digits alone (postgres: an error otherwise); Unknown
// where not asked.
enum class IntegerTextCast : uint8_t { Unknown, LeadingDigits, AnyNumber, DigitsOnly };

// How an engine shifts an integer by a count outside 0 .. its width - 1
// (value_rows.h): sqlite's negative count shifts the other way and a count
// past 64 bits gives 0 or -1 ("Reversing"); postgres takes the count modulo
// the width of its integer type and wraps ("Masked": 6 << -3 is
// -1073741824 for an integer); duckdb's right shift past the width gives 0
// and its left shift of a negative number, by a negative count, past the
// width or past the type refuses ("Checked"); Unknown where not asked.
enum class ShiftCount : uint8_t { Unknown, Reversing, Masked, Checked };

// How an engine writes a number truncated toward zero (expr_operator_forms.cpp,
// the remainder rows): TRUNC(x) (duckdb, postgres and most); mysql's
// TRUNCATE(x, 0); mssql's ROUND(x, 0, 1), whose third argument truncates;
// a cast to BIGINT where the engine's trunc takes a date alone (hive,
// databricks), whose cast of a float truncates as TRUNC does.
enum class Truncation : uint8_t { Trunc, TruncateToZero, RoundTruncating, CastBigint };

// What the engine's CONCAT(a, b, ...) gives of a NULL argument: NULL, as
// `||` does (mysql, bigquery, snowflake, databricks, hive, clickhouse,
// redshift); the NULL left out, '' of NULLs alone (postgres, duckdb and
// mssql: concat(NULL, 'a') is 'a', concat(NULL) ''); or the engine has no
// such call (sqlite 3.40: "no such function: CONCAT"), where a source's
// CONCAT is written by `||` (facts/meanings.h, ConcatAsPipes).
enum class ConcatCall : uint8_t { NullOfNull, NullLeftOut, None };

// (aligned to 16 bytes, 64 in all: the record of a dialect is found by a
// shift of its index, where an odd size takes several instructions at each
// of the many places that ask a fact)
struct alignas(16) TargetArithmeticFacts {
  // what `/` means for two integers
  Quotient integer_quotient;
  // the target's spellings of a truncated and a fractional quotient
  TruncatedDivision truncated_division;
  FractionalDivision fractional_division;
  // `/` gives a double whatever its operands' types (duckdb: typeof(a / b)
  // is DOUBLE for integers and decimals alike)
  bool slash_always_fractional;
  // `/` never truncates, whatever its operands' types, though its quotient
  // of two exact numbers is exact (mysql: 7 / 2 is the DECIMAL 3.5000, of a
  // string or a double a double)
  bool slash_fractional_of_any_operands;
  // what SUM of integers gives
  IntegerSum integer_sum;
  // arithmetic takes a string of decimal digits as the integer it spells
  // (sqlite: 7 / '2' is 3)
  bool arithmetic_reads_digit_strings;
  // a cast to DECIMAL(p, s) rounds to s digits (postgres, duckdb, mysql)
  bool decimal_casts_round;
  // ... or keeps the number as it is (sqlite's NUMERIC affinity)
  bool decimal_casts_keep_value;
  // NULLIF gives the common type of both arguments (postgres, redshift),
  // not its first's (sqlite, duckdb, mysql, mssql)
  bool nullif_common_type;
  // what a division or remainder by zero gives
  ZeroDivision zero_division;
  // ... where not NULL, a `/` by zero raises an error (postgres: "division
  // by zero"), where a double's division gives an infinity or NaN (duckdb's
  // `/`, of any operands: 7 / 0 is inf)
  bool zero_division_raises;
  // a CASE, COALESCE or set operation gives the value of the branch taken
  // as it is, not in the branches' common type (sqlite: CASE WHEN 1 = 0
  // THEN 1.5 ELSE 15 END / 77 is 0; value_class.h)
  bool branches_keep_their_class;
  // ... a string literal among the branches makes their common type a
  // string's, whatever the others (mysql: CASE WHEN 1 > 0 THEN 't' ELSE TRUE
  // END is 't', of its other branch '1'), where the others' literal takes
  // the other branches' type (postgres's and duckdb's true)
  bool string_branch_makes_text;
  // a literal with an exponent is an exact decimal (postgres: 1e2 is the
  // numeric 100), not a binary float (sqlite, duckdb)
  bool exponent_literals_exact;
  // a cast of a double to DECIMAL(p, s) rounds the double times 10^s, a
  // double too, of its binary digits (duckdb: CAST(1e20 AS DECIMAL(38,10))
  // is 100000000000000001988.4624838656, of 1.005e0 AS DECIMAL(5,2) 1.00)
  bool double_decimal_cast_of_binary_digits;
  // AVG of integers or decimals is an exact decimal (postgres's numeric),
  // not a double (sqlite, duckdb)
  bool average_exact;
  // how a binary float is made text
  FloatText float_text;
  // how sqlite's text of a binary float is written
  FifteenDigitText fifteen_digit_text;
  // what a cast of a string to an integer type reads
  IntegerTextCast integer_text_cast;
  // a cast of a string to a DECIMAL reads its leading number, digits as
  // they are, 0 where none leads (mysql: CAST('12abc' AS DECIMAL(5,2)) is
  // 12.00, CAST('' AS DECIMAL) and CAST('0x10' AS DECIMAL) 0), where the
  // others' read a number the whole string spells or refuse it
  bool decimal_text_cast_of_leading_number;
  // how an integer is shifted by any count
  ShiftCount shift_count;
  // how a number is truncated toward zero
  Truncation truncation;
  // `%` takes the remainder of its operands' integer parts (sqlite: 7.5 %
  // 2 is 1.0), not of the numbers (1.5)
  bool remainder_of_integers;
  // `%` takes no float ("operator does not exist: double precision %
  // integer": postgres, whose remainder is of integers and numerics)
  bool remainder_of_no_float;
  // a result that is no number is NULL (sqlite: 9e999 * 0, 9e999 - 9e999),
  // where the others give their NaN
  bool no_number_is_null;
  // the bit operators take integers alone (postgres: "operator does not
  // exist: double precision & integer"; duckdb's binder finds no `&` of a
  // DOUBLE or a DECIMAL), where sqlite's take a float's integer, truncated
  bool bits_of_integers_only;
  // a comparison of text and a number finds them unequal, every number
  // below every text (sqlite's datatypes page, "Sort Order"): '1' = 1 is 0
  // there, true where the text is read as the number
  bool text_never_equals_number;
  // ... and bytes and text, every text below every blob there (x'41' = 'A'
  // is 0, X'20' < '7' 0, CAST('123.4' AS BLOB) < '7' 0), where the other
  // engines compare the bytes (postgres's literal beside bytea is bytes,
  // compared byte by byte: true)
  bool bytes_never_equal_text;
  // a comparison of text and a number compares the two as doubles, the
  // text's leading number (mysql: ' 7 ' = 7 is 1, 'abc' = 0 is 1), as
  // sqlite's CAST(x AS REAL) reads it
  bool compares_text_with_number_as_doubles;
  // ... has no comparison of a typed text with a number ("operator does
  // not exist: character varying = integer"), a string literal alone taking
  // the number's type (postgres), where duckdb casts the text to it
  // (CAST('-7' AS VARCHAR) = 0 is false there)
  bool compares_no_text_with_number;
  // has no SUM, MIN or MAX of a boolean ("function max(boolean) does not
  // exist": postgres), where duckdb's SUM counts the true values and its MIN
  // and MAX take false before true
  bool aggregates_no_booleans;
  // has no SUM of a time of day or an interval ("No function matches ...
  // 'sum(INTERVAL)'": duckdb), where postgres's adds the intervals
  bool sums_no_times;
  // has no MIN or MAX of bytes ("function min(bytea) does not exist":
  // postgres), where the others take the least or the greatest bytes, one
  // before another where it is less at the first byte apart or its prefix
  bool aggregates_no_bytes;
  // arithmetic and a truth test (WHERE, NOT, AND) take a string as the
  // double its leading number spells (mysql: 'true' is 0, ' 7 ' 7, so
  // WHERE 'true' selects nothing, and '100.0' / 2 is 50 as '100' / 2 is);
  // sqlite's read it so too, refused by arithmetic_reads_digit_strings
  bool reads_strings_as_leading_double;
  // an IN or BETWEEN of constants that one of its comparisons decides
  // raises no other's failing cast (duckdb folds it: 7 IN ('abc', 7) is
  // true, 12 BETWEEN 'abc' AND 10 false), where postgres's literal fails as
  // it is read
  bool decided_predicate_passes_failing_casts;
  // a BETWEEN is its two comparisons, each bound resolved with the value
  // on its own (postgres: CAST('7' AS unknown) BETWEEN '10' AND 10 compares
  // the text '7' with '10' and the integer 7 with 10, true), where others
  // take the three in one type
  bool between_bounds_apart;
  // an operation of constants beside NULL, an AND beside FALSE or an OR
  // beside TRUE, is folded to its value ahead of its other operand's
  // failing cast (duckdb: CAST(1e20 AS DECIMAL(3,0)) % NULL is NULL,
  // CAST(1e20 AS DECIMAL(3,0)) AND 0 false), where postgres raises the cast
  // as it plans the statement
  bool folds_decided_operations;
  // the value and the items of IN or BETWEEN are of one type, a boolean
  // beside an integer taken as its number (duckdb: CAST('7' AS VARCHAR) IN
  // (TRUE, 7) compares 7 with 1 and with 7, where '7' = TRUE reads the
  // string as a boolean); so are the branches of a CASE or COALESCE of a
  // boolean and an integer (CASE WHEN c THEN 7 ELSE TRUE END is the
  // INTEGER 1 of TRUE)
  bool predicate_booleans_beside_integers_numbers;
  // the binder orders no boolean beside a float or a decimal, where it
  // does beside an integer (duckdb: 2.5 > TRUE is "Cannot compare values of
  // type DECIMAL(2,1) and type BOOLEAN", 2.5 BETWEEN TRUE AND 10 likewise):
  // its integer of the boolean is ordered as the number; nor does it take
  // one beside them as a branch of a CASE or COALESCE ("Cannot mix values of
  // type BOOLEAN and DECIMAL(2,1) in CASE expression")
  bool orders_no_boolean_beside_fraction;
  // ... and compares no boolean with a number of any class, by any
  // comparison (postgres: 7 = TRUE is "operator does not exist: integer =
  // boolean"): its INTEGER of the boolean is compared as the number; nor
  // takes one beside a number in arithmetic or a bit operation ("bigint +
  // boolean"), or in a CASE or COALESCE ("CASE types boolean and bigint
  // cannot be matched")
  bool compares_no_boolean_beside_number;
  // its arithmetic and bit operators take no boolean beside a number, nor
  // beside another boolean (postgres: "operator does not exist: bigint +
  // boolean"; duckdb, which compares one with a number: "No function
  // matches the given name and argument types '+(BIGINT, BOOLEAN)'"), where
  // sqlite's and mysql's booleans are their integers 1 and 0
  bool arithmetic_of_no_boolean;
  // the integer division truncates its quotient toward zero whatever the
  // operands (mysql: 7.5 DIV 2 is 3)
  bool integer_division_of_any_number;
  // a cast to INTEGER truncates any number toward zero (sqlite: CAST(7.5 /
  // 2 AS INTEGER) is 3); duckdb's and postgres's casts round
  bool integer_cast_truncates;
  // +, - or * of two integers past 64 bits is the operation of their
  // doubles, a float (sqlite: 9223372036854775807 * 2 is the REAL
  // 1.8446744073709552e+19), where the others' overflow is an error
  bool integer_overflow_is_float;
  // a cast to INTEGER of a float past the 64-bit integers gives the nearest
  // of them (sqlite: CAST(1e20 AS INTEGER) is 9223372036854775807,
  // CAST(-9223372036854775809 AS INT) -9223372036854775808), where the
  // others' fails ("bigint out of range")
  bool integer_cast_saturates;
  // a truth test (WHERE) takes a boolean alone (postgres: "argument of
  // WHERE must be type boolean, not type bigint"), where the others take a
  // number's truth too
  bool truth_of_booleans_only;
  // a DECIMAL beside a string literal in +, - or % is taken with it as
  // DOUBLEs (duckdb: typeof(CAST(7 AS DECIMAL(5, 2)) - '7') is DOUBLE, and
  // CAST(0.3 AS DECIMAL(5, 2)) % '0.1' is 0.09999999999999998), where an
  // integer takes the string as its own type (decimal_beside_string.h)
  bool decimal_beside_string_is_double;
  // a 128-bit integer beside a decimal, or the unsigned one beside a signed
  // integer, is taken with it as DOUBLEs (duckdb: typeof(CAST(99 AS
  // UHUGEINT) % -3) and of CAST(99 AS HUGEINT) % 2.5 are DOUBLE, where
  // UHUGEINT % 3 stays a UHUGEINT)
  bool wide_integer_beside_other_is_double;
  // an IN whose value is a NULL constant is NULL whatever its items, of
  // types its binder compares with the value's or not (duckdb:
  // CAST(NULL AS TIME) IN ('abc', 7) is NULL, where a TIME beside 7 binds no
  // comparison); so is an = or <> whose left operand is one (CAST(NULL AS
  // BLOB) = 7, a CASE whose branch taken is one), though 7 = CAST(NULL AS
  // BLOB) and CAST(NULL AS BLOB) < 7 fail
  bool null_in_any_items;

  BooleanText boolean_text;
  BooleanStrings boolean_strings;
  // the engine's arithmetic and signs bind no string literal: duckdb's
  // binder chooses no operator of `'7' + 1`, `-'7'` or `'7' % '2'` ("Could
  // not choose a best candidate function"), where sqlite's arithmetic takes
  // the string as its number (facts/meanings.h, StringAsNumber); postgres's
  // of two strings or a sign ("operator is not unique: unknown % unknown")
  bool arithmetic_binds_no_strings;
  // when the engine's arithmetic of floats is a 4-byte float's (division.h)
  Float4Arithmetic float4_arithmetic;
  // a string literal beside a number takes the number's type (postgres's
  // literal of unknown type: 7 / '2' divides two integers, 3; duckdb's is
  // 3.5)
  bool strings_take_operand_type;
  // `||` joins the text of its operands whatever their types (sqlite:
  // X'41' || X'42' is the text 'AB'), not bytes of bytes (duckdb's BLOB,
  // postgres's bytea)
  bool concatenation_is_text;
  // the bit operators work on unsigned 64-bit integers, a negative operand
  // its two's complement (mysql: -1 >> 1 is 9223372036854775807, -7 | 0
  // 18446744073709551609), a DECIMAL's its integer rounded half away from
  // zero, as its cast to SIGNED is (CAST(2.5 AS DECIMAL(3,1)) | 0 is 3)
  bool bits_of_unsigned_64;
  // a quotient of two exact numbers, as a column of the result, has the
  // dividend's scale plus these digits, rounded half away from zero (mysql's
  // div_precision_increment, 4: 7 / 3 is 2.3333, 7 / 20000 0.0004); 0 where
  // the quotient is not so rounded
  uint8_t exact_quotient_digits;
  // ROUND(x, n) of a float rounds its decimal digits half away from zero
  // (sqlite: ROUND(7 / CAST(20000 AS REAL), 4) is 0.0004; postgres has no
  // ROUND of a double to digits, duckdb's rounds its binary digits, 0.0003)
  bool rounds_float_to_digits;
  // ... and ROUND(x, n) of a NUMERIC does (postgres: its cast of a double to
  // NUMERIC keeps 15 significant digits, ROUND(CAST(7 / CAST(20000 AS DOUBLE
  // PRECISION) AS NUMERIC), 4) is 0.0004)
  bool rounds_numeric_to_digits;
  // its CONCAT call, and how it takes a NULL argument
  ConcatCall concat_call;
  // ... which writes a boolean by the type's output, a letter, where `||`
  // and a cast to text write the word (postgres: concat(1 < 2, '') is 't',
  // (1 < 2) || '' 'true')
  bool concat_writes_boolean_letters;
};

extern const TargetArithmeticFacts TARGET_ARITHMETIC_FACTS[DIALECT_COUNT];

inline const TargetArithmeticFacts& target_arithmetic_facts(Dialect dialect) { return TARGET_ARITHMETIC_FACTS[static_cast<size_t>(dialect)]; }

}  // namespace korvel
