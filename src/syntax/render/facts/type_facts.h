// What each target's engine means by its types and casts
// (TargetTypeFacts), asked by render/type_meanings.cpp, the type printer and
// the cast targets. One record per dialect, built with the other
// records of target facts from a base in facts/records.cpp; a header of its own,
// so that a new member recompiles only the units that read the record.
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "syntax/dialect/registry.h"

namespace korvel {

// The built-in types a type word stands for in an engine whose grammar here
// reads the word as a user-defined name (type_meanings.cpp builds them).
enum class BuiltinType : uint8_t {
  TinyInt, SmallInt, MediumInt, Integer, BigInt, Real, Double, Datetime, Blob, TinyBlob, MediumBlob, LongBlob, TinyText, MediumText, LongText,
  Text, Int8, Int16, Int32, Int64, Int128, UInt8, UInt16, UInt32, UInt64, UInt128, Uuid,
};
struct TypeWordMeaning {
  std::string_view word;  // lower case
  BuiltinType meaning;
};

// The widths of an engine's floating-point words, from its documentation of
// its numeric types (the table is in facts/records.cpp), and the words it
// writes for each width (None: the engine has no float of that width).
enum class FloatWord : uint8_t { None, Float, Real, Double };
// An engine's text of bytes made text (a cast of a BYTEA or BLOB to a
// character type, or its `||`): Hex, '\x' and two lower-case hex digits a
// byte (postgres's bytea_output); Raw, the bytes themselves as the text
// (sqlite); Escaped, a printable ASCII byte as it is and any other as
// '\xHH' (duckdb); Unknown where not asked.
enum class BytesText : uint8_t { Unknown, Hex, Raw, Escaped };

// What an engine's cast of an integer to BIT gives: LastBits, the
// integer's last bits, as many as the length, BIT being BIT(1) (postgres:
// CAST(5 AS BIT(4)) is '0101', CAST(5 AS BIT) '1'); EveryBit, every bit of
// the integer's width whatever the length (duckdb: CAST(5 AS BIT) is 32
// bits, of a BIGINT 64); Unknown where not asked.
enum class BitOfInteger : uint8_t { Unknown, LastBits, EveryBit };

struct FloatWidths {
  uint8_t float_bare;    // FLOAT
  bool float_precision;  // FLOAT(p) is 4 bytes up to 24 bits, else 8 (else as FLOAT)
  uint8_t real;          // REAL
  FloatWord four;
  FloatWord eight;
};

// The precision and scale an engine gives a DECIMAL or NUMERIC written
// without them.
struct DecimalDefault {
  bool unbounded;
  int32_t precision;
  int32_t scale;
  friend bool operator==(const DecimalDefault&, const DecimalDefault&) = default;
};

struct TargetTypeFacts {
  // a type's name is one or more words, of no schema: sqlite (a syntax error
  // at the `.` of CAST(a AS s.t)), so a qualified type's name is refused
  bool type_names_unqualified;
  // the integer types all keep a sign (sqlite's affinity: its INTEGER keeps
  // the sign that mysql's UNSIGNED wraps around), so an unsigned integer
  // type has no meaning there
  bool integers_keep_sign;
  // TIME(p), TIMETZ(p) and TIMESTAMPTZ(p) are refused (duckdb: "Type TIME
  // does not allow any modifiers"); its types hold microseconds, so a
  // precision of 6 is written without the number and any other refused. An
  // interval literal of a precision, INTERVAL(0) '1 day', is refused too (a
  // syntax error at the string)
  bool time_takes_no_precision;
  // a TINYINT is written SMALLINT, which holds each of its values: the
  // engine has no signed one-byte integer (postgres and redshift have none,
  // the standard neither, and mssql's TINYINT is 0 to 255)
  bool tinyint_as_smallint;
  // a MEDIUMINT is written INTEGER, which holds each of its values: the
  // engine has no three-byte integer (mysql's own; the standard, postgres,
  // duckdb, mssql and redshift have none)
  bool mediumint_as_integer;

  // The built-in types the engine means by words its grammar here reads as
  // user-defined names, each decided by asking the engine (the table's
  // comment in facts/records.cpp)
  std::span<const TypeWordMeaning> type_word_meanings;
  // ... all of them words its grammar reads as names (postgres's INT4,
  // FLOAT8): no built-in type of the tree is of a word of the list
  bool type_words_all_names;
  // the engine's built-in types of its own that its grammar reads as names
  // and no other engine here has a type of the values of (postgres's MONEY,
  // a fixed point whose text is the locale's currency, '$12.00'): lower case
  std::span<const std::string_view> own_type_words;
  // the engine's types that its grammar reads as names whose value is the
  // text they are given (postgres's XML), which a target of types by
  // affinity writes TEXT of (its name of them is of the NUMERIC affinity,
  // CAST('100' AS xml) the number 100 there): lower case
  std::span<const std::string_view> text_value_words;
  // the engine's JSON types that its grammar reads as names whose value is
  // the document made over (postgres's JSONB: keys ordered by length and
  // bytes, the last of a key twice kept, its own blanks: CAST('{"b":1,
  // "a":2}' AS jsonb) is '{"a": 2, "b": 1}'), a cast to which a target of
  // types by affinity makes a number conversion (0 of a document) and
  // refuses as it refuses one to JSON, but of a literal as a column
  // (JsonbAsText): lower case
  std::span<const std::string_view> json_value_words;
  // the engine reads mssql's built-in type names (money, uniqueidentifier,
  // datetime2(3), ...) that its grammar here reads as names
  bool reads_mssql_type_words;
  // ... and the target has a type of the same values for most of them
  // (postgres, duckdb), written for them
  bool has_mssql_type_equivalents;
  // the engine has an XML type holding the same documents as mssql's
  // (postgres; duckdb has none)
  bool has_xml_type;
  // SIGNED or UNSIGNED written alone as a cast target is a 64-bit integer
  // (mysql's cast reference: "produces a signed/unsigned 64-bit integer")
  bool bare_signed_cast_is_64_bit;
  // ... and an integer literal from 2^63 below 2^64 is a BIGINT UNSIGNED,
  // whose cast to SIGNED keeps its 64 bits (mysql's cast reference: "the
  // result is treated as a signed integer"; CAST(9223372036854775808 AS
  // SIGNED) is -9223372036854775808)
  bool signed_cast_wraps_unsigned_literal;
  // a cast to UNSIGNED takes a negative integer as that integer plus 2^64
  // (mysql's cast reference: CAST(-1 AS UNSIGNED) is 18446744073709551615)
  bool unsigned_cast_wraps_64;
  // the widths of FLOAT, REAL and DOUBLE, where the engine documents them
  std::optional<FloatWidths> float_widths;
  // the precision and scale of a DECIMAL written without them (each
  // engine's documentation of its numeric types): nothing where the engine
  // gives none or none runs behind the dialect (sqlite's NUMERIC is an
  // affinity)
  std::optional<DecimalDefault> default_decimal;
  // the integers of a fixed width (duckdb's UTINYINT, HUGEINT, INT16, ...)
  // hold exactly their range, a cast of a value outside it failing
  // ("Conversion Error: ... out of range")
  bool fixed_width_integers_exact;
  // the engine has integers of other widths only, one of which holds every
  // value of such a range (postgres, sqlite); mysql's UNSIGNED wraps a cast
  // around instead
  bool holds_fixed_width_integers;
  // its unsigned integer of a type word (postgres's OID, 4 bytes) takes a
  // negative integer of 32 bits, or a string of one, as that integer plus
  // 2^32 (CAST(-1 AS oid) is 4294967295), where another engine's cast
  // fails or keeps the sign
  bool unsigned_word_wraps;
  // the engine has one integer type, INTEGER, 64 bits wide (sqlite)
  bool one_integer_type;
  // its INT, INTEGER, SMALLINT and TINYINT are narrower than 8 bytes and a
  // cast of a value past them fails; BIGINT is its 8-byte integer
  // (postgres, duckdb, mssql, redshift, hive, databricks, clickhouse)
  bool narrow_integer_words;
  // a boolean casts to its INTEGER alone of the integer types ("cannot cast
  // type boolean to bigint", postgres)
  bool boolean_casts_to_integer_only;
  // BINARY and VARBINARY name no type of bytes but the NUMERIC affinity,
  // which makes a number of a string that spells one and reads 'A' as 0
  // there (sqlite's rule of type names: none of INT, CHAR, CLOB, TEXT,
  // BLOB, REAL, FLOA, DOUB); BLOB keeps the bytes
  bool binary_word_is_numeric;
  // its casts make bytes of no number ("cannot cast type integer to
  // bytea", postgres; "Unimplemented type for cast (INTEGER -> BLOB)",
  // duckdb), where sqlite's make the bytes of the number's text
  bool casts_no_number_to_bytes;

  // the engine's casts name fewer types than its columns (mysql: SIGNED,
  // CHAR, DECIMAL, ...)
  bool restricted_cast_targets;
  // STRING, which the grammar reads as a name, is a string type (duckdb's
  // VARCHAR; bigquery's, hive's, snowflake's STRING): every dialect's but
  // mysql's and postgres's, whose engines have no such type
  bool string_word_is_string_type;
  // the engine reads as built-in types the words YEAR, SERIAL, GEOMETRY,
  // POINT, ..., VECTOR that its grammar here reads as names (mysql)
  bool reads_mysql_type_words;
  // ... and the target has a type of the values of none of them but
  // GEOMETRY where it has that type (postgres, duckdb; type_meanings.cpp)
  bool lacks_mysql_type_words;
  // the engine has a GEOMETRY type of the geometries mysql's holds (duckdb)
  bool has_geometry_type;
  // a cast of its 4-byte float to DECIMAL or NUMERIC takes the float's
  // number to 6 significant digits (postgres: 12345678::REAL::NUMERIC is
  // 12345700), of its 8-byte float to 15, which hold a 4-byte float's
  bool real_to_decimal_of_six_digits;
  // the text of a DECIMAL(p, p), of no digit before the point, has no 0
  // there (duckdb: '0.1'::DECIMAL(3,3)::VARCHAR is '.100', postgres's '0.100')
  bool fraction_decimal_text_without_zero;
  // its regexp_replace puts the 0 before the point in, or takes it out, of
  // such a text of its own (duckdb, postgres; FractionDecimalText)
  bool fraction_decimal_text_by_pattern;
  // its text of bytes (BytesText above)
  BytesText bytes_text;
  // the word of a string literal's type before an operator resolves it
  // (postgres's UNKNOWN), lower case: a cast of a literal to it is read as
  // the literal, CAST('inf' AS unknown) / 2.5 is Infinity; empty where none
  std::string_view literal_type_word;
  // its cast of an integer to BIT (BitOfInteger above)
  BitOfInteger bit_of_integer;
  // its bit strings hold one bit at least: duckdb's CAST('' AS BIT VARYING)
  // is '0', postgres's the bit string of no bits ('')
  bool bit_strings_not_empty;
  // its JSON is made of text alone: no cast of a number or a boolean to it
  // ("cannot cast type integer to json", postgres), and no operation of it
  // but `||` and casts: no comparison, even of two (json = json: "operator
  // does not exist"), no MIN or MAX, no truth, no arithmetic
  bool json_of_text_alone;
  // its cast of a number or a boolean to JSON is the JSON text of the value
  // as its cast to text writes it (duckdb: CAST(7 AS JSON) is 7, CAST(1 < 2
  // AS JSON) true, CAST(-7.5 AS JSON) -7.5), and it compares a JSON with
  // another value (CAST(7 AS JSON) = 7 is true)
  bool json_of_number_is_its_text;
  // its bit strings compare with bit strings alone: no operation of one
  // with a number or a boolean ("operator does not exist: bit = integer",
  // postgres), no MIN or MAX, no truth, and a string beside one is read as
  // bits ("\"7\" is not a valid binary digit"); where the source's casts
  // the other operand to bits (duckdb's CAST(7 AS BIT) = 7 is true)
  bool bits_beside_bits_alone;
  // the word of its blank-padded character type that its grammar reads as a
  // name (postgres's BPCHAR, its own name of CHARACTER: CAST(-129 AS
  // bpchar(3)) is '-12'), lower case: of a length, the CHARACTER of it;
  // empty where none
  std::string_view padded_char_word;
  // the word of its type whose cast of a boolean is the boolean's output
  // text, 't' or 'f' (postgres's NAME, which no cast of a boolean names: its
  // input reads the output of one, where its TEXT and VARCHAR say 'true'),
  // lower case; empty where none
  std::string_view boolean_letters_word;
};

extern const TargetTypeFacts TARGET_TYPE_FACTS[DIALECT_COUNT];

inline const TargetTypeFacts& target_type_facts(Dialect dialect) { return TARGET_TYPE_FACTS[static_cast<size_t>(dialect)]; }

}  // namespace korvel
