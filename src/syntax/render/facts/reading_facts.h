// How each target's engine reads the names, literals and casts to character
// types korvel writes (TargetReadingFacts), asked by the predicates of
// render/target_forms.cpp. One record per dialect, built with the other
// records of target facts from a base in facts/records.cpp; a header of its own,
// so that a new member recompiles only the units that read the record.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "syntax/dialect/registry.h"

namespace korvel {

struct KeywordSet;

// The escape character of a LIKE pattern written without ESCAPE, as each
// engine's documentation gives it: the backslash in mysql ("\% matches one
// %") and postgres ("the default escape character is the backslash"), none
// in duckdb and sqlite (their engines answer 'a%x' LIKE 'a\%%' false);
// Unknown for the others.
enum class LikeEscape : uint8_t { Unknown, None, Backslash };

// Where an engine puts NULLs among the keys of an ORDER BY that says neither
// NULLS FIRST nor NULLS LAST, as its documentation gives it:
//   Low    NULLs sort as the smallest values: first ascending, last
//          descending (sqlite: "NULLs are considered smaller than any other
//          value"; mysql: "NULL values are presented first if you do ORDER
//          BY ... ASC"; mssql: "NULL values are treated as the lowest
//          possible values"; bigquery: "NULLS FIRST is the default for ASC,
//          NULLS LAST for DESC"; hive since 2.1 and databricks as bigquery)
//   High   NULLs sort as the largest values: last ascending, first
//          descending (postgres: "null values sort as if larger than any
//          non-null value"; redshift: "NULL values are considered higher
//          than any other value"; snowflake: DEFAULT_NULL_ORDERING = LAST)
//   Last   last in either direction (duckdb: default_null_order =
//          nulls_last; clickhouse: "first the values, then NaN, then NULL")
//   Unknown  no engine behind the dialect (ansi, lenient)
enum class NullOrder : uint8_t { Unknown, Low, High, Last };

// How a dialect folds a bare name, and so whether a quoted name means what
// the bare one did: postgres and redshift fold it to lower case, snowflake
// and the standard to upper case; in the others a quoted name compares with
// the bare one as it did (ignoring case, or keeping it, alike).
enum class BareNameCase : uint8_t { Kept, Lower, Upper };

// The function an engine spells an operator's meaning with where its
// grammar reads no such operator (operator_call_name in target_forms.h).
struct OperatorCallNames {
  // POWER(a, b) for `a ^ b`: empty where POWER gives the type of its first
  // argument (mssql: POWER(2, -1) is 0)
  std::string_view power;
  // xor(a, b) of integers for postgres's `#`: duckdb's; the other engines
  // without `#` spell it as an operator korvel's grammar of them does not
  // read, or not at all
  std::string_view xor_;
};

// How an engine's cast to a character type with a length cuts the string
// (string_cast_cut in target_forms.h): postgres cuts to the length, pads a
// CHAR(n) with blanks and takes a bare CHAR as CHAR(1); mysql cuts to the
// length of a CHAR(n).
enum class CharacterCastCut : uint8_t { None, CutsAndPads, CutsSizedChar };

struct TargetReadingFacts {
  // a number times an interval is that many of it (postgres, duckdb): mysql's
  // INTERVAL (a + 1) DAY is (a + 1) * INTERVAL '1' DAY there
  bool interval_times_number;
  // the target spells NULLS FIRST / NULLS LAST (mysql and mssql do not, so
  // their ORDER BY keeps the target's default null order)
  bool spells_null_order;
  // the engine reads 0x... as a 64-bit two's complement (sqlite)
  bool hex_integer_wraps;
  LikeEscape like_escape;
  NullOrder null_order;
  BareNameCase bare_name_case;
  // quoting a name does not change which object it names, nor does its
  // case: `[Discount]`, `"Discount"` and `discount` are one column (mssql in
  // its default collation; mysql's columns, and its tables where the
  // server's file system ignores case; sqlite, duckdb, bigquery's columns,
  // hive, databricks). A name of such a source is written for a target
  // that folds bare names as the target's fold of it (name_case_crossing in
  // target_forms.h).
  bool names_ignore_case;

  // The names a method call `(x).f(1)` (the call f(x, 1)) may have and a
  // call f(x, 1) may not: null where the target reads no method calls.
  const KeywordSet* method_only_names;
  // The words the engine reads as its own where korvel writes a name
  // (engine_reserves in target_forms.h): null for a target whose engine
  // does not run here.
  bool (*reserves_word)(std::string_view word);
  // The words the engine takes as a name but not as a call's: sqlite's join
  // words (LEFT, RIGHT, FULL, INNER, CROSS, NATURAL, OUTER), a syntax error
  // at `(` after them, so a call of that name is written quoted. Null where
  // there are none.
  bool (*reserves_call_name)(std::string_view word);
  // the most parts of a column's name the engine reads: sqlite's
  // schema.table.column, 3 (a syntax error at the next `.`, where duckdb
  // reads the fields of a struct column); 0 where there is no bound
  uint8_t column_name_parts;
  // the most parts of the name of a table, view, index, function or type
  // the engine reads: sqlite's schema.name, 2 (a syntax error at the next
  // `.`); 0 where there is no bound
  uint8_t object_name_parts;
  // a number's digits take no `_` between them: sqlite before 3.46
  // ("unrecognized token: 1_000"), which the engine here is
  bool lacks_digit_separators;
  // BETWEEN's lower bound takes no COLLATE: postgres, whose bound there is a
  // b_expr (a syntax error at COLLATE), so a collated bound is parenthesized
  bool between_low_bound_takes_no_collate;
  // the functions of the operators the target's grammar reads no operator of
  OperatorCallNames operator_calls;
  // the engine may read a name in "..." as a string: databricks outside its
  // ANSI mode, sqlite where no column of that name is in scope
  bool double_quoted_name_may_be_string;
  // the engine reads X'...' as bytes though the grammar here scans it as a
  // bit string (duckdb: typeof(x'41') is BLOB)
  bool hex_string_is_bytes;
  // the engine reads U&'...' where its grammar does (duckdb's reads it as
  // the operator & after a name U)
  bool engine_reads_unicode_strings;
  // the engine joins a string to the string on the next line (sqlite's
  // takes the second for an alias)
  bool engine_joins_strings;
  // the engine reads 0x41 as the integer 65 (sqlite, postgres, bigquery,
  // clickhouse; for the last two the grammar here reads `0 AS x41`)
  bool hex_is_integer;
  // an integer literal past 64 bits is an exact number (duckdb's HUGEINT,
  // postgres's, mysql's, mssql's and redshift's exact numeric or decimal)
  bool wide_integer_is_exact;
  // ... or a float, 1e20 (sqlite, "Literal Values": an integer that does not
  // fit a 64-bit signed integer is a REAL)
  bool wide_integer_is_float;
  // ... an integer its bit operators take, of 128 bits (duckdb's HUGEINT:
  // 9223372036854775808 >> 1 is 4611686018427387904; postgres's numeric
  // has no `>>`)
  bool wide_integer_takes_bits;
  // N'text', which the grammar reads as the word N before a string (a string
  // typed N), is the national string to the engine (postgres: a CHAR,
  // duckdb: a VARCHAR)
  bool n_prefix_is_national_string;
  // the typed literal TIMESTAMP WITH TIME ZONE '...' is a value of the
  // timestamp with a time zone, as a cast of the string to it is (the
  // standard's reading, and lenient's, which reads the standard; snowflake:
  // TIMESTAMP_TZ)
  bool time_zone_literal_is_timestamp;
  // the engine's LIKE ignores the case of ASCII letters and of no others,
  // and its grammar reads no ILIKE (sqlite: 'A' LIKE 'a' is 1, 'É' LIKE 'é'
  // is 0)
  bool like_ignores_ascii_case;
  // a path into a semi-structured value, `v:a.b[0]` (snowflake's)
  bool reads_semi_structured_paths;
  // json_extract_string(v, '$.a.b[0]') gives the string of a path's value
  // as snowflake's `v:a.b[0]::string` does (duckdb)
  bool has_json_extract_string;
  // the engine's integer literals are 64 bits wide (sqlite: `1 << 63` is
  // -9223372036854775808 there)
  bool integer_literals_64_bit;
  // ... or 4 bytes wide, where a shift of one is out of range (duckdb) or
  // takes its count modulo 32 (postgres: `1 << 63` is -2147483648)
  bool integer_literals_32_bit;
  // x IN () is FALSE and x NOT IN () TRUE whatever x is, NULL too (sqlite)
  bool empty_in_list_is_truth;
  // the grammar reads an empty IN list (sqlite, lenient)
  bool reads_empty_in_list;
  // structs are written {'a': 1}: a struct of the named fields in order,
  // whose keys are names of any case, a name once (duckdb)
  bool structs_in_braces;

  // CAST(x AS CHAR) keeps the whole string ("CHAR with no length: a string
  // of any length", mysql's cast reference)
  bool bare_char_cast_keeps_string;
  // a bare CHAR is CHAR(1) and VARCHAR has no length (postgres, snowflake)
  bool bare_char_is_one_character;
  // a cast to a character type keeps the whole string whatever length the
  // type says (duckdb and sqlite answer 'hello' for CAST('hello' AS
  // VARCHAR(3)))
  bool character_casts_keep_string;
  // ... or cuts it to the length, a bare CHAR being one character (postgres,
  // mysql; snowflake's is an error past it)
  bool character_casts_cut;
  // how the cut is made, where the cast is read to be written for a target
  // whose casts keep the string
  CharacterCastCut character_cast_cut;
};

extern const TargetReadingFacts TARGET_READING_FACTS[DIALECT_COUNT];

inline const TargetReadingFacts& target_reading_facts(Dialect dialect) { return TARGET_READING_FACTS[static_cast<size_t>(dialect)]; }

}  // namespace korvel
