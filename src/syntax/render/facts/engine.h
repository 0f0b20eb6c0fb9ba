// What each target's engine means where its grammar says nothing: the facts
// the printers and the tree comparison ask of a dialect by the fact's name
// (TargetFacts). One record per dialect, built from a base in
// facts/records.cpp; a header of its own, so that a new member recompiles
// only the printers that read the record.
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "syntax/dialect/registry.h"

namespace korvel {

struct KeywordSet;

// The null-safe equality `a IS NOT DISTINCT FROM b` as the target's engine
// spells it: mysql documents `<=>` as its null-safe equality operator and
// has no IS [NOT] DISTINCT FROM, though its grammar here reads it; a target
// without `<=>` reads that as another operator and takes the keywords.
enum class NullSafeEquality : uint8_t { Keywords, Spaceship };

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

// The built-in types a type word stands for in an engine whose grammar here
// reads the word as a user-defined name (type_meanings.cpp builds them).
enum class BuiltinType : uint8_t {
  TinyInt, MediumInt, BigInt, Double, Datetime, Blob, TinyBlob, MediumBlob, LongBlob, TinyText, MediumText, LongText,
  Int8, Int16, Int32, Int64, Int128, UInt8, UInt16, UInt32, UInt64, UInt128,
};
struct TypeWordMeaning {
  std::string_view word;  // lower case
  BuiltinType meaning;
};

// The widths of an engine's floating-point words, from its documentation of
// its numeric types (the table is in facts/records.cpp), and the words it
// writes for each width (None: the engine has no float of that width).
enum class FloatWord : uint8_t { None, Float, Real, Double };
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

// How an engine writes a binary float as text (value_class.h): with a point
// and a zero where it is whole (sqlite's and duckdb's CAST(1e2 AS VARCHAR)
// is '100.0'), or in the shortest digits that read back ('100' in
// postgres); Unknown where not asked.
enum class FloatText : uint8_t { Unknown, PointZero, Shortest };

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

struct TargetFacts {
  // an engine stands behind the dialect: every dialect but ansi and lenient,
  // which are grammars only (an engine's meaning of a text is nothing to
  // keep for them)
  bool has_engine;
  // the engine casts by type affinity (sqlite): a cast to a type it has no
  // storage class of is a number conversion there
  bool casts_by_affinity;
  // the engine casts to the type named: every engine but sqlite's
  bool casts_to_named_type;
  // the integer types all keep a sign (sqlite's affinity: its INTEGER keeps
  // the sign that mysql's UNSIGNED wraps around), so an unsigned integer
  // type has no meaning there
  bool integers_keep_sign;
  // `x IS TRUE`, `x IS FALSE` and their IS NOT forms test the truth of x
  // where the grammar reads `IS [NOT] expr`: sqlite's engine takes any
  // number but 0 as true there (`2 IS TRUE` is 1, while `2 IS 1` is 0), so
  // its `x IS TRUE` is the truth test of the other engines
  bool is_tests_truth;
  // the unary plus is its operand as it is, of any type: sqlite's `+col` on
  // a text column is the text. Other engines have no `+` for text, so for
  // them the operand is written alone in its place (the prefix meaning row
  // PlusAsOperand, facts/meanings.h)
  bool unary_plus_is_operand;
  // T-SQL's engine reads the select item `x = a + 1` as the column x of
  // a + 1, where the grammar here, and every other engine, reads a comparison
  bool select_item_assigns_alias;
  // T-SQL's engine reads `[a-c]` and `[^a-c]` in a LIKE pattern as a class
  // of characters, which no other engine's LIKE has
  bool like_reads_character_classes;
  // T-SQL's BIT is a number, 0, 1 or NULL, where the other engines' BIT is a
  // string of bits
  bool bit_type_is_number;
  // the hexadecimal and bit literals are bytes: mysql's (hex_binary_digits)
  bool hex_literals_are_bytes;
  // bigquery reads a quoted name of a table path, `proj.ds.tbl`, as the path
  // of the names between its dots (project, dataset and table): a target
  // reads one name there, so each name of the path is written in its own
  // quotes
  bool quoted_name_is_path;
  // x IS [NOT] UNKNOWN is written x IS [NOT] NULL: the target's IS takes
  // UNKNOWN as a name (sqlite: a column `unknown`, or no such column), the
  // truth value unknown being the boolean NULL (facts/meanings.h)
  bool unknown_written_as_null;
  // POSITION(a IN b) is written instr(b, a): the target's grammar has no
  // keyword form of it (sqlite; its "core functions": the number of
  // characters before the first b in a, plus one, or 0; NULL of a NULL)
  bool position_written_as_instr;
  // a subscript follows only a name, a parameter, a subquery, a field
  // selection or a parenthesized expression: `(f(x))[1]`, never `f(x)[1]`.
  // That is the postgres engine's reading; the parser reads both
  bool subscript_needs_primary_base;
  // a bare call in an index key part is a column with a prefix length, so
  // every other call is a functional key part, written in parentheses: the
  // mysql engine's reading of `a(10)` there, where the grammar reads a call
  bool call_key_part_is_prefix_length;
  // the target reads an interval of a range of fields written in words
  // (duckdb: interval_words in target_forms.h)
  bool interval_in_words;
  // the engine has the standard literal of a range of fields (INTERVAL
  // '1:30' HOUR TO MINUTE); duckdb has no X TO Y interval, and reads
  // INTERVAL '1 hour 30 minutes' instead
  bool interval_field_range_literal;
  // the engine drops one object per DROP statement, though its grammar here
  // reads a list: duckdb ("Can only drop one object at a time"), sqlite (its
  // DROP names one object: `near ","`). A DROP of several is refused for it
  bool drops_one_object_at_a_time;
  // The statements the engine refuses though its grammar here reads them,
  // each with the engine's words (the read-back cannot see these); a
  // construct the target lacks so is refused naming it:
  // CREATE INDEX ON t (a): duckdb, "Please provide an index name"
  bool index_needs_name;
  // CREATE INDEX ... WHERE p: not duckdb, "Creating partial indexes is not
  // supported"
  bool reads_partial_index;
  // CREATE TABLE ... TABLESPACE ts: not duckdb, a syntax error at TABLESPACE
  bool reads_tablespace;
  // a GENERATED ALWAYS AS (...) STORED column: not duckdb, "Can not create a
  // STORED generated column"
  bool reads_stored_generated;
  // CREATE SCHEMA db.s: postgres, whose schema has no database part (a
  // syntax error at `.`)
  bool one_part_schema_names;
  // START TRANSACTION: not sqlite, whose one spelling of it is BEGIN
  // [TRANSACTION] ("near START: syntax error")
  bool reads_start_transaction;
  // The statement forms the engine writes in other words, or refuses:
  // DROP FUNCTION f() is a syntax error at `(` (duckdb), whose DROP FUNCTION
  // f drops the function of that name whatever its arguments: the list is
  // left out; a DROP PROCEDURE or DROP AGGREGATE it has none of
  bool drop_routine_without_arguments;
  // EXPLAIN's options: only ANALYZE and FORMAT (duckdb: "Unimplemented
  // explain type: costs"); the others change what the plan shows, not what
  // the statement does, and are left out; ANALYZE OFF is left out too, as
  // duckdb runs the statement for any value of ANALYZE
  bool explain_reads_analyze_and_format_only;
  // TIME(p), TIMETZ(p) and TIMESTAMPTZ(p) are refused (duckdb: "Type TIME
  // does not allow any modifiers"); its types hold microseconds, so a
  // precision of 6 is written without the number and any other refused
  bool time_takes_no_precision;
  // UPDATE's SET column takes no qualifier of its table: postgres reads
  // `SET o.d = 1` as the field d of the column o, duckdb refuses it. A
  // qualifier that names the updated table (or its alias) is left out
  bool set_column_unqualified;
  // the engine reads `SET o.d = 1` as the field d of the column o (postgres),
  // where the others read the column d of the table o
  bool set_qualifier_is_field;
  // a number times an interval is that many of it (postgres, duckdb): mysql's
  // INTERVAL (a + 1) DAY is (a + 1) * INTERVAL '1' DAY there
  bool interval_times_number;
  // the target spells NULLS FIRST / NULLS LAST (mysql and mssql do not, so
  // their ORDER BY keeps the target's default null order)
  bool spells_null_order;
  // the engine reads 0x... as a 64-bit two's complement (sqlite)
  bool hex_integer_wraps;
  // the engine refuses a join without a condition, though its grammar here
  // reads it (postgres and duckdb: "syntax error at or near WHERE" after
  // `a JOIN b`), where snowflake's, bigquery's, mysql's and sqlite's take it
  // (an inner one as a cross join): CROSS JOIN for an inner join, ON TRUE
  // after an outer one
  bool join_needs_condition;
  // a TINYINT is written SMALLINT, which holds each of its values: the
  // engine has no signed one-byte integer (postgres and redshift have none,
  // the standard neither, and mssql's TINYINT is 0 to 255)
  bool tinyint_as_smallint;
  // a MEDIUMINT is written INTEGER, which holds each of its values: the
  // engine has no three-byte integer (mysql's own; the standard, postgres,
  // duckdb, mssql and redshift have none)
  bool mediumint_as_integer;

  // ---- the facts with more than two values ----
  NullSafeEquality null_safe_equality;
  LikeEscape like_escape;
  NullOrder null_order;
  BareNameCase bare_name_case;

  // ---- spellings of the engine's reading ----
  // The names a method call `(x).f(1)` (the call f(x, 1)) may have and a
  // call f(x, 1) may not: null where the target reads no method calls.
  const KeywordSet* method_only_names;
  // The words the engine reads as its own where korvel writes a name
  // (engine_reserves in target_forms.h): null for a target whose engine
  // does not run here.
  bool (*reserves_word)(std::string_view word);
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
  // N'text', which the grammar reads as the word N before a string (a string
  // typed N), is the national string to the engine (postgres: a CHAR,
  // duckdb: a VARCHAR)
  bool n_prefix_is_national_string;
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

  // ---- casts to character types ----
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

  // ---- types (type_meanings.h) ----
  // The built-in types the engine means by words its grammar here reads as
  // user-defined names, each decided by asking the engine (the table's
  // comment in facts/records.cpp)
  std::span<const TypeWordMeaning> type_word_meanings;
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
  // the engine has one integer type, INTEGER, 64 bits wide (sqlite)
  bool one_integer_type;

  // ---- casts (cast_targets.h) ----
  // the engine's casts name fewer types than its columns (mysql: SIGNED,
  // CHAR, DECIMAL, ...)
  bool restricted_cast_targets;
  // STRING, which the grammar reads as a name, is a string type (duckdb's
  // VARCHAR; bigquery's, hive's, snowflake's STRING): every dialect's but
  // mysql's
  bool string_word_is_string_type;

  // ---- division (division.h) ----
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
  // a CASE, COALESCE or set operation gives the value of the branch taken
  // as it is, not in the branches' common type (sqlite: CASE WHEN 1 = 0
  // THEN 1.5 ELSE 15 END / 77 is 0; value_class.h)
  bool branches_keep_their_class;
  // a literal with an exponent is an exact decimal (postgres: 1e2 is the
  // numeric 100), not a binary float (sqlite, duckdb)
  bool exponent_literals_exact;
  // AVG of integers or decimals is an exact decimal (postgres's numeric),
  // not a double (sqlite, duckdb)
  bool average_exact;
  // how a binary float is made text
  FloatText float_text;
  // what a cast of a string to an integer type reads
  IntegerTextCast integer_text_cast;
  // how an integer is shifted by any count
  ShiftCount shift_count;
  // `%` takes the remainder of its operands' integer parts (sqlite: 7.5 %
  // 2 is 1.0), not of the numbers (1.5)
  bool remainder_of_integers;
  // `%` takes no float ("operator does not exist: double precision %
  // integer": postgres, whose remainder is of integers and numerics)
  bool remainder_of_no_float;
  // a comparison of text and a number finds them unequal, every number
  // below every text (sqlite's datatypes page, "Sort Order"): '1' = 1 is 0
  // there, true where the text is read as the number
  bool text_never_equals_number;
  // the integer division truncates its quotient toward zero whatever the
  // operands (mysql: 7.5 DIV 2 is 3)
  bool integer_division_of_any_number;
  // a cast to INTEGER truncates any number toward zero (sqlite: CAST(7.5 /
  // 2 AS INTEGER) is 3); duckdb's and postgres's casts round
  bool integer_cast_truncates;

  // ---- a boolean made text (boolean_text.h) ----
  BooleanText boolean_text;
  BooleanStrings boolean_strings;
  // the engine's arithmetic and signs bind no string literal: duckdb's
  // binder chooses no operator of `'7' + 1`, `-'7'` or `'7' % '2'` ("Could
  // not choose a best candidate function"), where sqlite's arithmetic takes
  // the string as its number (facts/meanings.h, StringAsNumber); postgres's
  // of two strings or a sign ("operator is not unique: unknown % unknown")
  bool arithmetic_binds_no_strings;

  // ---- set operations ----
  // the engine applies UNION, INTERSECT and EXCEPT from left to right with
  // one precedence (sqlite: "When three or more simple SELECTs are connected
  // into a compound SELECT, they group from left to right"), where the
  // grammar here, as the standard, binds INTERSECT tighter; and it reads no
  // operand in parentheses. A set operation the tree holds as the right
  // operand of another is grouped otherwise there
  bool set_operations_left_to_right;
  // ---- the forms a target's grammar or engine lacks, written otherwise or
  // refused naming them ----
  // the grammar reads ORDER BY ALL, every select item in order (duckdb,
  // databricks): elsewhere a plain select's ORDER BY ALL is written as the
  // positions of its items, ORDER BY 1, 2, ...
  bool reads_order_by_all;
  // of the keyword calls, the grammar reads CURRENT_DATE, CURRENT_TIME and
  // CURRENT_TIMESTAMP alone, the others (CURRENT_USER, SESSION_USER, USER,
  // CURRENT_SCHEMA, LOCALTIME, ...) as names: a column there (sqlite)
  bool keyword_calls_of_time_only;
  // the engine reads as built-in types the words YEAR, SERIAL, GEOMETRY,
  // POINT, ..., VECTOR that its grammar here reads as names (mysql)
  bool reads_mysql_type_words;
  // ... and the target has a type of the values of none of them but
  // GEOMETRY where it has that type (postgres, duckdb; type_meanings.cpp)
  bool lacks_mysql_type_words;
  // the engine has a GEOMETRY type of the geometries mysql's holds (duckdb)
  bool has_geometry_type;
};

extern const TargetFacts TARGET_FACTS[DIALECT_COUNT];

inline const TargetFacts& target_facts(Dialect dialect) { return TARGET_FACTS[static_cast<size_t>(dialect)]; }

}  // namespace korvel
