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

// What a division or remainder by zero gives in an engine (division.h).
enum class ZeroDivision : uint8_t { Unknown, Null, NotNull };

// The type names an engine reads as integers though its grammar here reads
// them as user-defined names: postgres's and redshift's INT2, INT4 and INT8,
// and in sqlite every name holding INT (the INTEGER affinity).
enum class IntegerTypeNames : uint8_t { None, SizedInt, HoldingInt };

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

struct TargetArithmeticFacts {
  // what `/` means for two integers
  Quotient integer_quotient;
  // the target's spellings of a truncated and a fractional quotient
  TruncatedDivision truncated_division;
  FractionalDivision fractional_division;
  // `/` gives a double whatever its operands' types (duckdb: typeof(a / b)
  // is DOUBLE for integers and decimals alike)
  bool slash_always_fractional;
  // the type names the engine reads as integers
  IntegerTypeNames integer_type_names;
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
  // the integer division truncates its quotient toward zero whatever the
  // operands (mysql: 7.5 DIV 2 is 3)
  bool integer_division_of_any_number;
  // a cast to INTEGER truncates any number toward zero (sqlite: CAST(7.5 /
  // 2 AS INTEGER) is 3); duckdb's and postgres's casts round
  bool integer_cast_truncates;

  BooleanText boolean_text;
  BooleanStrings boolean_strings;
  // the engine's arithmetic and signs bind no string literal: duckdb's
  // binder chooses no operator of `'7' + 1`, `-'7'` or `'7' % '2'` ("Could
  // not choose a best candidate function"), where sqlite's arithmetic takes
  // the string as its number (facts/meanings.h, StringAsNumber)
  bool arithmetic_binds_no_strings;
};

extern const TargetArithmeticFacts TARGET_ARITHMETIC_FACTS[DIALECT_COUNT];

inline const TargetArithmeticFacts& target_arithmetic_facts(Dialect dialect) { return TARGET_ARITHMETIC_FACTS[static_cast<size_t>(dialect)]; }

}  // namespace korvel
