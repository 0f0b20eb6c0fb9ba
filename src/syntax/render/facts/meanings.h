// The meanings transpile writes in other words, one list of rows per kind
// of substitution (types, literals' spellings, operations): each row names
// what the source says, what the target writes for it, and why the two are
// the same. The printer takes its part of a row from its list (it expands
// the list into a table of its parts, or into calls of them: a row without
// its part, or a part without a row, does not build) and records each
// substitution it writes (render/substitutions.h); the read-back checks the
// target's reading of that text against the record
// (frontend/api/compare/written.cpp), so a substitution the printer writes
// is one the read-back accepts. Only the statement form rows that
// KORVEL_STATEMENT_MEANINGS_COMPARED lists, below, have a comparison's part
// too.
//
// A row of types is `X(Name, Place, "source says", "target writes", "why")`:
//   Place  where the printer writes it: Type, wherever a type is written;
//          Cast, only as the type of a cast (render_cast_type)
// The printer applies a place's rows in this order and writes the first that
// applies.
//
// The printer's part of a row is `TypeMeaningPrinter::Name` (render/types.cpp,
// for both places): nothing where the row does not
// apply, else what writing gave. The row has no part in the comparison: the
// printer records each type it writes by a row (render/substitutions.h), and
// transpile's read-back takes the target's type of exactly that text as the
// source's (frontend/api/compare/written.cpp).
// tests/python/test_transpile_meanings.py holds a case of each row by name.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "syntax/render/facts/statement_meaning_rows.h"
#include "syntax/render/facts/text_operand_meaning_rows.h"

namespace korvel {

// clang-format off
#define KORVEL_TYPE_MEANINGS(X) \
  X(CharAsVarchar, Cast, \
    "mysql's CAST(x AS CHAR), CAST(x AS NCHAR), CAST(x AS CHAR(3))", \
    "CAST(x AS VARCHAR), CAST(x AS VARCHAR(3)) (postgres, snowflake)", \
    "mysql's bare CHAR or NCHAR in a cast keeps the whole string, its CHAR(3) the first 3 characters unpadded; " \
    "the target's bare CHAR is CHAR(1), its CHAR(3) pads with blanks") \
  X(WholeString, Cast, \
    "CAST(x AS VARCHAR(3)) (duckdb, sqlite)", "CAST(x AS VARCHAR), or CHARACTER for mysql", \
    "those engines' casts keep the whole string whatever the length; the target's cut it") \
  X(BytesAsBlob, Cast, \
    "CAST(x AS BINARY), CAST(x AS VARBINARY)", "CAST(x AS BLOB) (sqlite), or a refusal of a length", \
    "the target's BINARY names its NUMERIC affinity, which reads the string as a number; its BLOB keeps the bytes, " \
    "though of no length") \
  X(AffinityType, Cast, \
    "sqlite's CAST(x AS FLOAT8), FLOAT4, FLOAT64; CAST(x AS STRING), MONEY, BYTEA, any name of its NUMERIC affinity; " \
    "CAST(x AS BPCHAR(3)), NVARCHAR, any name of its TEXT affinity", \
    "CAST(x AS DOUBLE PRECISION), CAST(x AS NUMERIC), CAST(x AS TEXT) (the target's cast words of them)", \
    "sqlite means a type by the affinity its name gives (render/type_word_class.h): its 8-byte float, a number " \
    "of what it reads, or its text whole; the target reads the name as a type of its own (postgres's MONEY, its " \
    "BPCHAR(3) padded to the length) or none") \
  X(IntegerAsBigint, Cast, \
    "sqlite's CAST(x AS INT), SMALLINT, TINYINT, MEDIUMINT, INT2, any name holding INT", \
    "CAST(x AS BIGINT) (postgres, duckdb, mssql, ...)", \
    "each of sqlite's integer names is its one 8-byte integer; the target's of that word is narrower and fails " \
    "past it") \
  X(CastTargetWords, Cast, \
    "CAST(x AS INTEGER)", "CAST(x AS SIGNED) (mysql; render/cast_targets.h)", \
    "the target's casts name fewer types than its columns: its word for the same type") \
  X(DecimalDefault, Type, \
    "DECIMAL without a precision", "DECIMAL(p, s) of the source engine's default", \
    "each engine has its own default precision and scale (render/type_meanings.h)") \
  X(FloatWidth, Type, \
    "FLOAT (4 bytes in duckdb)", "the target's float of that width: REAL for postgres", \
    "the same float word has other widths in other engines") \
  X(TinyintAsSmallint, Type, \
    "TINYINT", "SMALLINT (ansi, postgres, mssql, redshift)", \
    "the target has no signed one-byte integer; SMALLINT holds each of its values") \
  X(MediumintAsInteger, Type, \
    "mysql's MEDIUMINT", "INTEGER (ansi, postgres, duckdb, mssql, redshift)", \
    "the target has no three-byte integer; INTEGER holds each of its values") \
  X(MssqlBuiltin, Type, \
    "mssql's money, uniqueidentifier, image, datetime2(3), nvarchar(5), bit, ...", \
    "NUMERIC(19, 4), UUID, BYTEA, TIMESTAMP(3), VARCHAR(5) (postgres, duckdb), or a refusal naming the type", \
    "mssql's engine reads the names as its built-in types; written as names, the target reads a type of its own or none") \
  X(MysqlBuiltin, Type, \
    "mysql's YEAR, SERIAL, POINT, GEOMETRY, VECTOR(3), ...", \
    "a refusal naming the type (postgres, duckdb; duckdb's GEOMETRY kept)", \
    "mysql's engine reads the names as its built-in types; written as names, the target reads a type of other " \
    "values (postgres's POINT, SERIAL) or none") \
  X(IntegerOfRange, Type, \
    "duckdb's UTINYINT, USMALLINT, UINTEGER, UBIGINT, HUGEINT, UHUGEINT, INT16 ... UINT128", \
    "SMALLINT, INTEGER, BIGINT or NUMERIC(20, 0) ... (postgres), INTEGER (sqlite), refused past 64 bits there", \
    "the target has integers of other widths; its type that holds every value of the range is the same type " \
    "where the source's casts refuse a value outside it") \
  X(TimeOfMicroseconds, Type, \
    "TIME(6), TIME(6) WITH TIME ZONE, TIMESTAMPTZ(6); TIME(3)", \
    "TIME, TIMETZ, TIMESTAMPTZ (duckdb); a refusal naming the precision of TIME(3)", \
    "the target's TIME, TIMETZ and TIMESTAMPTZ take no precision and hold microseconds: six digits are theirs, " \
    "fewer round what they keep") \
  X(BuiltinName, Type, \
    "a type name the engine means a built-in type by (duckdb's HUGEINT, sqlite's DATETIME, mysql's SIGNED)", \
    "that built-in type in the target's words", \
    "written as a name, the target would read a type of its own, or none")
// clang-format on

enum class TypeMeaning : uint8_t {
#define KORVEL_TYPE_MEANING_ENUM_(name, ...) name,
  KORVEL_TYPE_MEANINGS(KORVEL_TYPE_MEANING_ENUM_)
#undef KORVEL_TYPE_MEANING_ENUM_
};

// Where the printer writes a row.
enum class MeaningPlace : uint8_t { Type, Cast };

struct MeaningRow {
  std::string_view name;
  MeaningPlace place;
  std::string_view source_says;
  std::string_view target_writes;
  std::string_view why;
};

inline constexpr MeaningRow TYPE_MEANINGS[] = {
#define KORVEL_TYPE_MEANING_ROW_(name, place, says, writes, why) {#name, MeaningPlace::place, says, writes, why},
    KORVEL_TYPE_MEANINGS(KORVEL_TYPE_MEANING_ROW_)
#undef KORVEL_TYPE_MEANING_ROW_
};
inline constexpr size_t TYPE_MEANING_COUNT = sizeof(TYPE_MEANINGS) / sizeof(TYPE_MEANINGS[0]);

// A side's table of its parts, one per row in the list's order: `Part` is
// the side's function type, and each entry is `&Side::Name`.
#define KORVEL_TYPE_MEANING_PART_(name, ...) &Side::name,
template <class Side, class Part>
struct TypeMeaningParts {
  static constexpr Part parts[] = {KORVEL_TYPE_MEANINGS(KORVEL_TYPE_MEANING_PART_)};
  static_assert(sizeof(parts) / sizeof(parts[0]) == TYPE_MEANING_COUNT, "a part for every row");
};

// The lists below are asked by expanding them into a call of each row's
// part in order (a row without its part names a function the side does not
// declare, a declared part without a definition fails the link), so the
// compiler sees every part and the rows cost a transpile no indirect calls.

// ---- literals' spellings ---------------------------------------------------
// A row of literals is `X(Name, Place, Compared, "source says", "target
// writes", "why")`:
//   Place  where the printer writes it (each place asked in
//          render/literal.cpp): Expr, a literal standing as an expression
//          (render/expr.cpp); Literal, wherever a literal is written for
//          another dialect, after its comments are left out; Operand, a
//          literal standing as an operand
//          of arithmetic or of a sign (render/expr_operator_forms.cpp,
//          render/expr.cpp), before its other places are asked; Comparand,
//          a literal compared with an operand the tree shows to be a boolean
//          (render/expr_operator_forms.cpp), likewise; CastOperand, a
//          literal cast to a type of bytes (render/cast_operands.cpp);
//          Truth, a literal taken as a truth value (a WHERE, HAVING or WHEN
//          condition, NOT's, AND's and OR's operand: render/expr_operators.h,
//          render/expr.cpp, render/expr_operator_forms.cpp); BesideUnsigned,
//          a literal beside an operand of the source's wrapping unsigned
//          integer (render/unsigned_beside.h)
//   Compared  what the printer writes by it: Literals, a literal; Both, a
//          literal and an expression too (a sign of the literal, or an
//          interval expression, written as one literal: the source's -0x1
//          as the target's 1)
// The printer applies a place's rows in this order and writes the first
// that applies.
//
// The printer's part is `LiteralMeaningPrinter::Name` (render/literal.cpp):
// nothing where the row does not apply, else what writing gave; a row of
// Both has one of the expression as well, `LiteralMeaningExpressionPrinter::
// Name` (render/expr_meanings.cpp), asked of an interval expression and of a
// sign's operation, which only it defines (nothing, of a row whose literal part
// writes what the target reads as an expression: StringAsNumber's -7). What
// a row writes is recorded (render/substitutions.h), of the literal or the
// expression, and transpile's read-back takes the target's node of exactly
// those bytes, a literal or an expression, as the source's
// (frontend/api/compare/written.cpp): a row has no comparison's part.
// clang-format off
#define KORVEL_LITERAL_MEANINGS(X) \
  X(HexBytes, Literal, Literals, \
    "mysql's 0x41, 0b1000001 and b'1000001' as a value", "X'41', refused where the target reads no bytes so", \
    "mysql's hexadecimal and binary literals are bytes; the target's 0x41 is a number or nothing") \
  X(HexFormatBytes, CastOperand, Literals, \
    "postgres's CAST('\\x4142' AS BYTEA), a string of its bytes' hex format", "CAST(X'4142' AS BLOB) (sqlite, duckdb)", \
    "postgres reads the string's hex digits as the bytes; sqlite's cast keeps its characters, duckdb's reads \\x41 " \
    "and then the characters 42") \
  X(TemporalText, Expr, Literals, \
    "DATE '2024-01-02'", "'2024-01-02' (sqlite)", \
    "the target's values of time are text: its DATE '...' is the string, or no literal") \
  X(IntervalInWords, Literal, Both, \
    "INTERVAL '1-6' YEAR TO MONTH, mysql's INTERVAL '1:30' HOUR_MINUTE, INTERVAL 14 MICROSECOND", \
    "INTERVAL '1 year 6 months', INTERVAL '1 hour 30 minutes' (duckdb), INTERVAL '14 microseconds' (postgres)", \
    "the target's grammar reads a range of fields that its engine has not, or has no word of the field in its " \
    "literal; its words of every field are the same span") \
  X(HexInteger, Literal, Both, \
    "sqlite's 0xFFFFFFFFFFFFFFFF, -0xFFFFFFFFFFFFFFFF", \
    "-1, 1, or 65 for 0x41 where the target has no such integer", \
    "the target reads 0x... otherwise (bytes, a wider integer) or not at all; the number it spells is the same") \
  X(IntervalNumberAsString, Literal, Literals, \
    "duckdb's INTERVAL 1 DAY, INTERVAL (1) DAY", "INTERVAL '1' DAY (postgres)", \
    "the target's interval literal takes its value as a string; the string of the number counts the same field") \
  X(DigitSeparators, Literal, Literals, \
    "duckdb's 1_000_000, .000_1", "1000000, .0001 (sqlite)", \
    "the target's engine reads no `_` between digits (a token it does not know); the digits alone are the same " \
    "number") \
  X(WideInteger, Literal, Literals, \
    "duckdb's 99999999999999999999 (a HUGEINT; postgres's and mysql's exact numeric); postgres's 1e400", \
    "refused for sqlite, but a number its float holds exactly (2^63); refused where one engine's 1e400 is a float", \
    "past 64 bits the target's engine reads a float (1e20): no text of it gives the exact number") \
  X(StringAsNumber, Operand, Both, \
    "sqlite's '7' % '2', '7' + '1', -'7'; postgres's CAST(-1 AS BIGINT) * '7', '-7' - 2", \
    "7 % 2, 7 + 1, -7; CAST(-1 AS BIGINT) * 7, -7 - 2 (duckdb)", \
    "sqlite's arithmetic takes a string as the number it spells, postgres's a string as the other operand's type, " \
    "an integer's digits as that integer; duckdb's binder chooses no operator of a string there, and its number " \
    "of the digits is the same") \
  X(StringAsBoolean, Comparand, Literals, \
    "duckdb's and postgres's TRUE = 'true', (a > 1) <> 'no'", "TRUE = TRUE, (a > 1) <> FALSE (sqlite, mysql); " \
    "refused of a string the source reads as no boolean", \
    "their comparison reads the string as a boolean ('t', 'yes', '1' ...); the target's boolean is the integer 1 or " \
    "0, which the string never equals") \
  X(StringAsTruthValue, Truth, Literals, \
    "mysql's WHERE 'true', NOT 'yes', '7' AND x; duckdb's FALSE AND 'abc'", \
    "WHERE FALSE, NOT FALSE, TRUE AND x (duckdb, postgres); FALSE AND NULL (postgres)", \
    "mysql's truth test takes a string as the double its leading number spells ('true' and 'yes' are 0, '7' is " \
    "7); the target reads a boolean word there, or refuses the string: its TRUE or FALSE is the source's truth; " \
    "duckdb reads a string of no boolean word only where the other operand does not decide (an error there), " \
    "postgres as it reads the statement: its NULL is the string's truth wherever duckdb gives one") \
  X(IntegerBesideUnsigned, BesideUnsigned, Literals, \
    "postgres's CAST(256 AS oid) < -3, COALESCE(NULL, CAST(NULL AS oid), -3), CAST(5 AS oid) IN ('-3', 7) (true, " \
    "4294967293, false)", \
    "CAST(256 AS UInt32) < 4294967293, COALESCE(NULL, CAST(NULL AS UInt32), 4294967293), " \
    "CAST(5 AS UInt32) IN ('4294967293', 7) (duckdb)", \
    "postgres takes a 4-byte integer, or a string, beside its OID (compared with it, an IN item or a BETWEEN bound " \
    "of it, a branch of a CASE, COALESCE, NULLIF, GREATEST or LEAST of it) as an OID, a negative one as the " \
    "integer plus 2^32; the target's unsigned integer meets the signed integer as it is (unsigned_beside.h)")
// clang-format on

enum class LiteralPlace : uint8_t { Expr, Literal, Operand, Comparand, CastOperand, Truth, BesideUnsigned };
enum class LiteralMeaning : uint8_t {
#define KORVEL_LITERAL_MEANING_ENUM_(name, ...) name,
  KORVEL_LITERAL_MEANINGS(KORVEL_LITERAL_MEANING_ENUM_)
#undef KORVEL_LITERAL_MEANING_ENUM_
};
enum class LiteralCompared : uint8_t { Literals, Both };

// ---- operators -------------------------------------------------------------
// An operation the target writes as another construct (a call, a truth test,
// a cast, a negation), which stands alone and ends a chain of operations, or
// with another operator, in its chain. A row is `X(Name, Place, "source
// says", "target writes", "why")`:
//   Place  where the printer writes it: Apart, the operation as another
//          construct; Link, its operator (and a cast of its right operand)
//          in its place in the chain
// The printer writes an operation apart by the first row that applies to it
// (TruthTest before NegatedNullSafe: sqlite's `x IS NOT TRUE` is a truth
// test, not the negation of `<=>` its IS NOT would be), and a Link row's
// operator in its place (render/expr_operators.h, written_operator). Each
// row has two printer parts: `OperatorMeaningWhen::Name`
// (render/expr_operators.cpp), whether the row applies to the operation,
// and `OperatorMeaningPrinter::Name` (render/expr_meanings.cpp), which
// writes it, or for a Link row gives the operator written and the type its
// right operand is cast to. A row written the other way, from the target's
// tree to the source's (TruthTest), is written where the printer writes
// that node (render/expr.cpp). The row has no part in the
// comparison: the printer records each operation it writes apart, and each
// link a Link row writes otherwise than the tree, with the operands it
// writes (render/substitutions.h); transpile's read-back takes the target's
// node (or link) of exactly that text as the source's, each operand compared
// with the target's node of its text, a link's left operand by the chain
// (frontend/api/compare/written.cpp).
// clang-format off
#define KORVEL_OPERATOR_MEANINGS(X) \
  X(OperatorAsCall, Apart, \
    "a || b || c, a ^ b (postgres, duckdb, ...)", "CONCAT(a, b, c), POWER(a, b) (mysql), xor(a, b) (duckdb)", \
    "the target's grammar reads the operator as another one, or not at all; its call of the same name means it") \
  X(TruthTest, Apart, \
    "sqlite's x IS TRUE, a comparison with TRUE in its tree", "x IS TRUE, the target's truth test", \
    "sqlite's engine tests the truth of x there; the target's IS compares no values") \
  X(TruncatingDivision, Apart, \
    "mysql's a DIV b of operands the text does not show to be integers", "CAST(a / b AS INTEGER) (sqlite)", \
    "the target has no DIV; its cast to an integer truncates toward zero as DIV does") \
  X(NegatedNullSafe, Apart, \
    "a IS DISTINCT FROM b", "(NOT (a <=> b)) (mysql)", \
    "the target's engine has only the null-safe equality; its negation is the same test") \
  X(StartsWithOperator, Link, \
    "duckdb's a ^@ b, postgres's a ^@ b", "a ^@ b", \
    "postgres's grammar reads ^@ as an operator of its own, duckdb's as its starts-with operation; each engine's " \
    "^@ of two strings is starts_with: the operator is written as it stands, in its chain, and the comparison " \
    "takes either grammar's node of it for the other's (compare/expr.cpp)") \
  X(QuotientOperator, Link, \
    "sqlite's 7 / 2 (3), duckdb's 7 / 2 (3.5), mysql's 7 DIV 2, of integers the text shows", \
    "7 // 2 (duckdb), 7 / CAST(2 AS DOUBLE PRECISION) (postgres), 7 / 2 (sqlite; render/division.h)", \
    "the engines' divisions of two integers truncate in some, not in others: the target's operator of the " \
    "source's quotient") \
  X(XorOfBooleans, Link, \
    "mysql's (a > 1) XOR (b < 2), a chain of them, of operands the tree shows to be booleans", \
    "(a > 1) <> (b < 2), ((a > 1) <> (b < 2)) <> (c = 3) (postgres, duckdb, ...)", \
    "the target has no XOR; its <> of two booleans is true where one alone is, and NULL of a NULL, as XOR is " \
    "(of numbers XOR tests their truth: 1 XOR 2 is 0, 1 <> 2 true, so those stay refused)")
// clang-format on

enum class OperatorMeaning : uint8_t {
#define KORVEL_OPERATOR_MEANING_ENUM_(name, ...) name,
  KORVEL_OPERATOR_MEANINGS(KORVEL_OPERATOR_MEANING_ENUM_)
#undef KORVEL_OPERATOR_MEANING_ENUM_
};

enum class OperatorPlace : uint8_t { Apart, Link };

// ---- operands the target writes in other words ----------------------------
// An operand of a binary operation that the target writes as another
// construct of the same value there, the operation itself written as it
// stands. A row is `X(Name, Operand, "source says", "target writes", "why")`:
//   Operand  which operand the printer asks the row of: Left
//          (render_left_operand) or Right (render_right_operand,
//          render/expr_operator_forms.cpp), where the other rows of an
//          operand are asked
// The printer writes an operand by the first row of its side that applies;
// no row is of an operand of AND or OR (the truth meaning rows below write
// those), whose operands ask none.
// Each row has two printer parts in render/expr_operator_forms.cpp:
// `OperandMeaningWhen::Name`, whether the row applies to the operation's
// operand, and `OperandMeaningPrinter::Name`, which writes it, writing the
// source's expressions it holds by render_substituted_operand
// (render/nodes.h). The row has no part in the comparison: the printer
// records what each row writes (render/substitutions.h), and transpile's
// read-back takes the target's node of exactly that text as the operand,
// each expression written by render_substituted_operand compared with the
// target's node of its text (frontend/api/compare/written.cpp).
// clang-format off
#define KORVEL_OPERAND_MEANINGS(X) \
  X(LeftTextAsNumber, Left, \
    "sqlite's CAST('-7' AS CHAR) * 2, CAST(-1 AS TEXT) + 1, 'abc' + 1; mysql's CAST('.5' AS CHAR) - 1, " \
    "CAST(a < b AS CHAR) | 2", \
    "-7 * 2, -1 + 1, 0 + 1; 0.5e0 - 1 (duckdb), CAST(0.5 AS DOUBLE PRECISION) - 1 (postgres), " \
    "CAST(a < b AS INTEGER) | 2", \
    "the source's arithmetic reads text as the number that leads it (sqlite's integer or REAL by its form, 0 " \
    "where none leads; mysql's double); the target's binds no text there (duckdb: \"No function matches\"), and " \
    "the number of a text the tree shows is the same value, as the integer of a truth value made text is (its " \
    "'1' or '0': render/text_arithmetic.h, render/truth_text_numbers.h)") \
  X(RightTextAsNumber, Right, \
    "sqlite's 7 / CAST('2' AS TEXT), 7 / CAST('abc' AS TEXT); a sign's and SUM's or AVG's text: " \
    "-CAST('-7' AS CHAR), SUM(CAST('007' AS CHAR(3)))", \
    "7 // 2, 7 / NULLIF(0, 0) (duckdb); - -7, SUM(7) (postgres)", \
    "the right operand likewise, a divisor of 0 as NULLIF(0, 0) (the source's NULL), and the operand of a sign " \
    "or an aggregate, recorded as this row's; sqlite's SUM takes an integer of text that is one whole, its AVG " \
    "a REAL") \
  X(ZeroDivisorAsNullif, Right, \
    "sqlite's and mysql's 7 / 0, 7 % -0 (NULL)", "7 / NULLIF(0, 0), 7 % NULLIF(-0, 0) (postgres, duckdb)", \
    "the source's engine gives NULL of a division by zero, the target's an error or an infinity; its NULLIF of the " \
    "zero is NULL, and its division by NULL too") \
  X(LeftBooleanAsInteger, Left, \
    "sqlite's and mysql's TRUE + 1, (1 < 2) * 7, FALSE | 2 (2, 7, 2: a boolean is the integer 1 or 0 there)", \
    "CAST(TRUE AS INTEGER) + 1, CAST((1 < 2) AS INTEGER) * 7 (postgres); CAST(TRUE AS BIGINT) + 1 (duckdb)", \
    "the target's arithmetic and bit operators take no boolean (\"operator does not exist: bigint + boolean\"; " \
    "duckdb: \"No function matches ... '+(BIGINT, BOOLEAN)'\"); its INTEGER of the boolean is the source's number, " \
    "its BIGINT where it casts a boolean to one the source's 64-bit integer (TRUE << 62), its DOUBLE beside a 4-byte " \
    "float whose arithmetic the source's is of doubles (mysql's CAST(2147483647 AS FLOAT) - TRUE), and a quotient " \
    "of it and " \
    "an integer the target's of integers (7 / TRUE as 7 // CAST(TRUE AS BIGINT) in duckdb)") \
  X(RightBooleanAsInteger, Right, \
    "sqlite's CAST(7 AS BIGINT) / TRUE, 7 & (1 = 1)", "CAST(7 AS BIGINT) / CAST(TRUE AS INTEGER) (postgres)", \
    "the right operand likewise; a divisor only of TRUE where the target's quotient by 0 is a number (duckdb's " \
    "infinity, the source's NULL)") \
  X(ShiftedAsBigint, Left, \
    "sqlite's 1 << 63", "CAST(1 AS BIGINT) << 63 (postgres, duckdb)", \
    "sqlite's integer literals are 64 bits wide; the target's literal 1 is a 4-byte integer whose shift wraps or " \
    "overflows, its BIGINT of it is the source's integer") \
  X(WidenedAsBigint, Left, \
    "sqlite's and mysql's 1500000000 * 2 (3000000000)", "CAST(1500000000 AS BIGINT) * 2 (postgres, duckdb)", \
    "the source's integer literals are 64 bits wide; the target's are 4-byte integers whose product overflows, " \
    "its BIGINT of the left one makes the operation one of BIGINTs") \
  X(OverflowAsFloat, Left, \
    "sqlite's 9223372036854775807 * 2, CAST(9223372036854775807 AS DECIMAL) * 3000000000 (a REAL past 64 bits)", \
    "CAST(9223372036854775807 AS DOUBLE PRECISION) * 2 (postgres, duckdb)", \
    "the source's integer +, - or * past 64 bits is the operation of the integers' doubles; the target's BIGINT " \
    "overflows there, its double of the left one makes the operation the source's of doubles") \
  X(LeftBitsOfFloat, Left, \
    "sqlite's CAST(2.345 AS STRING) & -3, -2.5 | 0, 7.9 >> 1 (its bit operators take a float's integer toward " \
    "zero: 0, -2, 3); mysql's CAST('7' AS DECIMAL(3,0)) | 0, 2.5 << 2 (a DECIMAL's integer rounded: 7, 12), " \
    "CAST(8388608 AS DOUBLE) << 2 (a double's nearest integer)", \
    "CAST(TRUNC(CAST(2.345 AS DOUBLE PRECISION)) AS BIGINT) & -3, CAST(CAST('7' AS NUMERIC(3, 0)) AS BIGINT) | 0 " \
    "(duckdb, postgres)", \
    "the target's bit operators take no float or decimal; its cast of one to BIGINT rounds half away from zero, " \
    "as mysql's of a DECIMAL does, and of a double half to even, as mysql's of a double (where the target reads " \
    "a float too), its TRUNC of it is the integer sqlite's engine takes") \
  X(RightBitsOfFloat, Right, \
    "sqlite's 7 & 2.5; mysql's 4294967296 | 1e1", \
    "7 & CAST(TRUNC(2.5) AS BIGINT) (duckdb, postgres); 4294967296 | CAST(1e1 AS BIGINT) (duckdb)", \
    "the right operand of `&` and `|` likewise (a shift's count is the shift rows')") \
  X(LeftRemainderOfFraction, Left, \
    "sqlite's 7.5 % 2, CAST(0.1 AS SIGNED) % 3000000000 (its % takes its operands' integers toward zero: 1.0, 0.0)", \
    "TRUNC(7.5) % 2 (duckdb, postgres), CAST(TRUNC(CAST(7 AS DOUBLE PRECISION)) AS NUMERIC) % 2 (postgres)", \
    "the target's % takes the numbers (1.5); its TRUNC of the fraction is the integer the source's engine takes, " \
    "a fraction still, and postgres's NUMERIC of a double's, whose % it has (render/value_rows.h)") \
  X(RightRemainderOfFraction, Right, \
    "sqlite's 7 % 2.5 (1.0)", "7 % TRUNC(2.5) (duckdb, postgres)", \
    "the divisor likewise, where the text shows it 1 or more away from 0 (sqlite's remainder by 0 is NULL)") \
  X(LeftRemainderOfDoubles, Left, \
    "duckdb's CAST(1e20 AS DECIMAL(38, 10)) % 1e1, CAST(128 AS REAL) % 1e1 (of two doubles: 0.0, 8.0)", \
    "100000000000000000000 % 1e1, 128 % 1e1 (postgres)", \
    "the source's remainder of a number beside a double is of the two doubles, exact; the target has no remainder " \
    "of a float and its literal of an exponent is an exact numeric: where the text shows both numbers and a double " \
    "holds each, a cast is written as the exact number of its double, whose numeric remainder is the source's " \
    "(render/double_held.h)") \
  X(RightRemainderOfDoubles, Right, \
    "duckdb's 1e1 % CAST(4 AS DOUBLE)", "1e1 % 4 (postgres)", "the divisor likewise") \
  X(LeftDecimalBesideString, Left, \
    "duckdb's CAST(9223372036854775807 AS DECIMAL(38, 10)) - '7', CAST(0.3 AS DECIMAL(5, 2)) % '0.1' (DOUBLEs: " \
    "9.223372036854776e+18, 0.09999999999999998)", \
    "CAST(CAST(9223372036854775807 AS NUMERIC(38, 10)) AS DOUBLE PRECISION) - '7', " \
    "0.299999999999999988897769753748434595763683319091796875 % 0.1000000000000000055511151231257827021181583404541015625 " \
    "(postgres)", \
    "the source's binder takes a DECIMAL beside a string as two DOUBLEs; postgres takes the string as the decimal's " \
    "numeric, and has no remainder of a float: its double of the decimal, and of a remainder the exact numbers of " \
    "the two doubles, whose remainder is the source's double (render/decimal_beside_string.h)") \
  X(RightDecimalBesideString, Right, \
    "duckdb's '7' - CAST(2.5 AS DECIMAL(5, 2)), CAST(123.4 AS DECIMAL(18, 3)) % '7'", \
    "'7' - CAST(CAST(2.5 AS NUMERIC(5, 2)) AS DOUBLE PRECISION), " \
    "123.400000000000005684341886080801486968994140625 % 7 (postgres)", \
    "the right operand likewise") \
  X(DividendAsReal, Left, \
    "duckdb's 15 / CAST(2 AS REAL) (7.5, a REAL), x / CAST(3 AS REAL) of a column", \
    "CAST(15 AS REAL) / CAST(2 AS REAL), CAST(x AS REAL) / CAST(3 AS REAL) (postgres)", \
    "the source's engine divides a REAL by an integer or a decimal as a REAL; the target divides two REALs so, and " \
    "a REAL and another number as a double precision (render/division.h); a column is taken as a number of no " \
    "8-byte float, as a column of every type but DOUBLE is there") \
  X(DividendAsBigint, Left, \
    "sqlite's SUM(CAST(a AS INTEGER)) / COUNT(*) (2 of 1, 2, 4)", \
    "CAST(SUM(CAST(a AS BIGINT)) AS BIGINT) / COUNT(*) (postgres)", \
    "the source divides two integers; the target's aggregate of the text written is a numeric (postgres's SUM of " \
    "a BIGINT), whose quotient is a fraction: its BIGINT of it is the source's integer (render/division.h)") \
  X(DivisorAsBigint, Right, \
    "sqlite's 7 / SUM(CAST(2 AS INTEGER)) (3)", "7 / CAST(SUM(CAST(2 AS BIGINT)) AS BIGINT) (postgres)", \
    "the divisor likewise") \
  X(OperandAsFloat, Right, \
    "duckdb's CAST(7 AS REAL) * 0.1, CAST(0.1 AS REAL) = 0.1 (a REAL's product and comparison)", \
    "CAST(7 AS REAL) * CAST(0.1 AS REAL) (postgres); postgres's CAST(7 AS REAL) * 0.1 as " \
    "CAST(7 AS REAL) * CAST(0.1 AS DOUBLE PRECISION) (duckdb)", \
    "the engines take a REAL and another number in a float of the width their rule gives (the division's, " \
    "render/division.h); the other number cast to the source's width gives the source's") \
  X(LeftComparedAsSource, Left, \
    "mysql's CAST(7 AS CHAR) = 7, duckdb's '7' = 7 (true: the string read as the number); sqlite's " \
    "CAST(7 AS TEXT) = 7 (1: the number made text beside the cast's TEXT affinity); duckdb's 7 = CAST(7 AS BIT) " \
    "(true: the integer cast to the bits of its width)", \
    "CAST(CAST(7 AS CHARACTER) AS REAL) = 7, CAST('7' AS INTEGER) = 7 (sqlite); CAST(7 AS TEXT) = CAST(7 AS TEXT) " \
    "(duckdb, postgres); CAST(7 AS BIT(32)) = CAST(7 AS BIT(32)) (postgres)", \
    "the target compares a string with a number otherwise (sqlite: never equal; the others: as the number); the " \
    "operand cast as the source takes it gives the values the source compares: mysql's double of the text, which " \
    "sqlite's REAL of it is, a literal's number, which the engines read alike of digits alone, or the number's " \
    "text, which the target writes as sqlite does where the row applies (render/value_rows.h)") \
  X(RightComparedAsSource, Right, \
    "mysql's 7 = CAST(7 AS CHAR), duckdb's 7 < '10'", "7 = CAST(CAST(7 AS CHARACTER) AS REAL), 7 < CAST('10' AS INTEGER) (sqlite)", \
    "the right operand likewise")
// clang-format on

enum class OperandSide : uint8_t { Left, Right };

enum class OperandMeaning : uint8_t {
#define KORVEL_OPERAND_MEANING_ENUM_(name, ...) name,
  KORVEL_OPERAND_MEANINGS(KORVEL_OPERAND_MEANING_ENUM_)
#undef KORVEL_OPERAND_MEANING_ENUM_
};

// ---- prefix operations the target writes as their operand -----------------
// A prefix operation whose value in the source is its operand's, where the
// target's operator of that text means another thing or nothing: the target
// writes the operand alone in its place. A row is `X(Name, Operator, "source
// says", "target writes", "why")`:
//   Operator  the UnaryOperator the row is of
// The printer's part is `PrefixMeaningPrinter::Name` (render/expr_parens.h):
// the operand written in the operation's place where the row applies, else
// null. Every parent decides its parentheses for that operand, as the
// target's own rendering of it would (written_operand, render/expr_parens.h),
// and a run of such operations is written at once. The row has no part in
// the comparison: the printer records the run's first operation as the
// row's, the operand written in its place as the row's operand
// (record_in_place, render/substitutions.h), and transpile's read-back
// compares the operand with the target's node of that text
// (frontend/api/compare/written.cpp).
// clang-format off
#define KORVEL_PREFIX_MEANINGS(X) \
  X(PlusAsOperand, Plus, \
    "sqlite's +col, + - 1, +(a + b) * 2", "col, -1, (a + b) * 2 (every other target)", \
    "sqlite's unary plus is its operand as it is, of any type (+'a' is 'a'); the other engines' plus is a " \
    "number's, or none")
// clang-format on

enum class PrefixMeaning : uint8_t {
#define KORVEL_PREFIX_MEANING_ENUM_(name, ...) name,
  KORVEL_PREFIX_MEANINGS(KORVEL_PREFIX_MEANING_ENUM_)
#undef KORVEL_PREFIX_MEANING_ENUM_
};

// ---- values the target takes as a truth otherwise -------------------------
// A value taken as a truth (a WHERE, HAVING, ON, FILTER or WHEN condition,
// NOT's, AND's or OR's operand) that the target's truth test does not take.
// A row is `X(Name, "source says", "target writes", "why")`. The printer's
// parts are `TruthMeaningWhen::Name`, whether the row applies to the value,
// and `TruthMeaningPrinter::Name`, which writes it, the value itself as its
// operand (render/expr_operators.cpp, render_truth_meaning_for_target).
// The row has no part in the comparison: the printer records what it
// writes (render/substitutions.h), and transpile's read-back takes the
// target's node of exactly that text as the value's, the value compared
// with the target's node of its own text (frontend/api/compare/written.cpp).
// clang-format off
#define KORVEL_TRUTH_MEANINGS(X) \
  X(NullAsTruth, \
    "duckdb's NOT CAST(NULL AS DATE), mysql's CAST(NULL AS TIME) AND x, sqlite's WHERE CAST(NULL AS TEXT) (NULL)", \
    "NOT CAST(NULL AS BOOLEAN), CAST(NULL AS BOOLEAN) AND x (postgres)", \
    "a NULL the text shows is NULL as a truth value in the source, of any type; the target's truth test takes a " \
    "boolean alone, whose NULL is that truth (before the numbers: sqlite's WHERE CAST(NULL AS UNKNOWN) too)") \
  X(TextNumberAsTruth, \
    "sqlite's WHERE CAST(' 7 ' AS TEXT), NOT CAST('0x10' AS TEXT), WHERE CAST('123.4' AS BLOB); mysql's " \
    "CAST('.5' AS CHAR) AND x (true, true, true, the truth of 0.5), WHERE CAST(a < b AS CHAR) ('1', '0' or NULL)", \
    "WHERE 7 <> 0, NOT 0 <> 0, WHERE 123.4e0 <> 0 (duckdb, postgres), 0.5e0 <> 0 AND x (duckdb), " \
    "WHERE CAST(a < b AS INTEGER) <> 0 (postgres)", \
    "the source's truth test takes text, and bytes as their text, as the number its arithmetic reads of it, true " \
    "where that is not 0; the target's reads a boolean word of text (duckdb: \"Could not convert string ' 7 ' to " \
    "BOOL\") and none of bytes, or takes none: the number's comparison with 0, of text or bytes the tree shows the " \
    "number of (text_arithmetic.h, blob_numbers.h), is that truth") \
  X(TextAsBoolean, \
    "duckdb's WHERE CAST(x AS VARCHAR), NOT CAST('t' AS VARCHAR) (its boolean words: 'true', 't', 'yes', '1' ...)", \
    "WHERE CAST(CAST(x AS VARCHAR) AS BOOLEAN), NOT CAST(CAST('t' AS VARCHAR) AS BOOLEAN) (postgres)", \
    "the source's truth test reads text as its boolean words alone, an error of any other string; the target's " \
    "takes no text, and its cast to BOOLEAN reads each of those words as the same truth") \
  X(NumberAsTruth, \
    "sqlite's WHERE CAST(x AS INTEGER), NOT 2, mysql's 0.1 AND 3000000000 (true where the number is not 0)", \
    "WHERE CAST(x AS BIGINT) <> 0, NOT 2 <> 0, 0.1 <> 0 AND 3000000000 <> 0 (postgres)", \
    "the source's truth test takes any number, true where it is not 0 (0.0 and -0.0 false, a fraction true); the " \
    "target's takes a boolean alone: the number's comparison with 0 is that truth, NULL of a NULL")
// clang-format on

enum class TruthMeaning : uint8_t {
#define KORVEL_TRUTH_MEANING_ENUM_(name, ...) name,
  KORVEL_TRUTH_MEANINGS(KORVEL_TRUTH_MEANING_ENUM_)
#undef KORVEL_TRUTH_MEANING_ENUM_
};

// ---- expressions the target says in other words ----------------------------
// A predicate or a keyword form the target's grammar has not, where it has
// another construct of the same value. A row is `X(Name, Node, "source
// says", "target writes", "why")`:
//   Node  the member of Expr the row applies to (Expr::Node): the printer
//         asks the rows of a node's kind where it writes that node
// The printer writes a node by the first row of its kind that applies. Each
// row has two printer parts in render/expr_meanings.cpp:
// `ExpressionMeaningWhen::Name`, whether the row applies to the node, and `ExpressionMeaningPrinter::Name`,
// which writes it, writing the source's expressions it holds by
// render_substituted_operand (render/nodes.h). The row has no part in the
// comparison: the printer records what each row writes
// (render/substitutions.h), and transpile's read-back takes the target's
// node of exactly that text as the source's node, each expression written
// by render_substituted_operand compared with the target's node of its text
// (frontend/api/compare/written.cpp).
// clang-format off
#define KORVEL_EXPRESSION_MEANINGS(X) \
  X(UnknownAsNull, IsTruth, \
    "x IS [NOT] UNKNOWN", "x IS [NOT] NULL (sqlite)", \
    "the truth value unknown is the boolean NULL: the target without the word tests the same") \
  X(PositionAsInstr, StringFunc, \
    "POSITION(a IN b)", "instr(b, a) (sqlite)", \
    "the target has no keyword form; its instr is the place of the first a in b counted from 1, 0 for none, " \
    "NULL of a NULL") \
  X(StringBesideNumberIn, InList, \
    "sqlite's '3' IN (3, 4) (0: a string never equals a number)", "refused (duckdb's and postgres's true)", \
    "each item is compared with the value as by `=`, which the target's engine does otherwise of a string and a " \
    "number (render/value_rows.h); no text of it gives the source's truth") \
  X(BetweenAsComparisons, Between, \
    "postgres's CAST('7' AS unknown) BETWEEN '10' AND 10 (true: '7' >= '10' as text, 7 <= 10 as integers)", \
    "(CAST('7' AS TEXT) >= '10' AND CAST(CAST('7' AS TEXT) AS INTEGER) <= 10) (sqlite); NOT BETWEEN as " \
    "(v < low OR v > high)", \
    "the source's BETWEEN is its two comparisons, each bound resolved with the value on its own, where the " \
    "target's takes one reading of the value for both: each comparison written as one of its own, of a value " \
    "that is a literal under casts and signs (written twice, it is the same value)") \
  X(StringBesideNumberBetween, Between, \
    "sqlite's '3' BETWEEN 2 AND 10 (0)", "refused (duckdb's and postgres's true)", \
    "each bound is compared with the value likewise") \
  X(InComparedAsSource, InList, \
    "mysql's CAST(7 AS CHAR) IN (NULL, 7), duckdb's 7 IN ('7', 8) (true)", \
    "CAST(CAST(7 AS CHARACTER) AS REAL) IN (NULL, 7), 7 IN (CAST('7' AS INTEGER), 8) (sqlite); refused of a value " \
    "compared with a string as text and with a number as a number", \
    "each item is compared with the value as by `=`: the value, or each item, cast as that row casts it " \
    "(LeftComparedAsSource); one value cast for some items and not others has no such text") \
  X(BetweenComparedAsSource, Between, \
    "mysql's '-7' BETWEEN TRUE AND 10, CAST(7 AS SIGNED) BETWEEN '7' AND 10", \
    "CAST('-7' AS REAL) BETWEEN TRUE AND 10, CAST(7 AS INTEGER) BETWEEN CAST('7' AS REAL) AND 10 (sqlite)", \
    "each bound is compared with the value likewise") \
  X(TakenTextBranch, Case, \
    "sqlite's CASE WHEN 1 > 0 THEN CAST(7 AS TEXT) ELSE 2.5 END ('7'), CASE WHEN 1 > 0 THEN CAST('7' AS BLOB) " \
    "ELSE 2 END (the bytes of '7')", \
    "CASE WHEN 1 > 0 THEN CAST(7 AS TEXT) ELSE CAST(2.5 AS TEXT) END, CASE WHEN 1 > 0 THEN CAST('7' AS BYTEA) " \
    "ELSE CAST(CAST(2 AS TEXT) AS BYTEA) END (postgres, duckdb)", \
    "sqlite gives the branch taken as it is, text beside a number; the target gives the branches one type and " \
    "finds none of text and a number (\"CASE types numeric and text cannot be matched\"): where the text shows " \
    "the branch taken, each other branch, never taken, is written as the target's TEXT of it, of bytes taken the " \
    "bytes of that TEXT (the CASE's value is then those bytes, made text, compared or divided as theirs)") \
  X(TakenTextArgument, Function, \
    "sqlite's COALESCE(NULL, CAST(7 AS TEXT), 2.5), COALESCE(NULL, CAST('7' AS BLOB), 0) (the bytes of '7')", \
    "COALESCE(NULL, CAST(7 AS TEXT), CAST(2.5 AS TEXT)), COALESCE(NULL, CAST('7' AS BYTEA), " \
    "CAST(CAST(0 AS TEXT) AS BYTEA)) (postgres)", \
    "likewise of the arguments of a COALESCE or an IFNULL whose first literal but NULL is the one taken, and of " \
    "bytes there, the bytes of the TEXT of each other argument (the target casts no number to bytes)") \
  X(BooleanBranchAsInteger, Case, \
    "sqlite's CASE WHEN c THEN 1.5 ELSE TRUE END, CASE WHEN c THEN CAST(x AS REAL) ELSE 1 < 2 END", \
    "CASE WHEN c THEN 1.5 ELSE CAST(TRUE AS INTEGER) END (duckdb); sqlite's, mysql's and duckdb's CASE WHEN c " \
    "THEN 7 ELSE TRUE END as CASE WHEN c THEN 7 ELSE CAST(TRUE AS INTEGER) END (postgres)", \
    "the source's boolean is its integer 1 or 0, each branch given as it is (duckdb's binder takes it beside an " \
    "integer as the integer's number); the target's binder takes no boolean beside a float or a decimal " \
    "(\"Cannot mix values of type BOOLEAN and DECIMAL(2,1)\"), or beside any number (\"CASE types boolean and " \
    "bigint cannot be matched\"): its INTEGER of the boolean beside them is the source's number " \
    "(render/compared_values.h)") \
  X(BooleanArgumentAsInteger, Function, \
    "sqlite's COALESCE(NULL, 1.5, TRUE), IFNULL(CAST(NULL AS REAL), 1 < 2)", \
    "COALESCE(NULL, 1.5, CAST(TRUE AS INTEGER)), COALESCE(CAST(NULL AS DOUBLE PRECISION), CAST(1 < 2 AS INTEGER)) " \
    "(duckdb)", \
    "likewise of the arguments of a COALESCE or an IFNULL, the one value of the two calls; and NULLIF's, which it " \
    "compares as = does (sqlite's and mysql's NULLIF(TRUE, 2), duckdb's NULLIF(7, TRUE) as NULLIF(CAST(TRUE AS " \
    "INTEGER), 2), NULLIF(7, CAST(TRUE AS INTEGER)) for postgres: \"operator does not exist: bigint = boolean\"; " \
    "its first argument, the call's value, only where the source's booleans are its integers: duckdb's " \
    "NULLIF(TRUE, 2) is TRUE)") \
  X(NullBranchAsNull, Case, \
    "mysql's CASE WHEN c THEN CAST(NULL AS TIME) ELSE 7 END, CASE WHEN c THEN CAST(NULL AS BINARY) ELSE TRUE END", \
    "CASE WHEN c THEN NULL ELSE 7 END, CASE WHEN c THEN NULL ELSE CAST(TRUE AS INTEGER) END (postgres, duckdb)", \
    "the source's NULL of any type beside numbers (and truth values, its integers) is no value of its type (mysql's " \
    "CASE gives the numbers' value); the target's binder takes no time, bytes or JSON beside them (\"CASE types " \
    "bigint and time without time zone cannot be matched\"): its NULL of no type, which takes the numbers' type, " \
    "and its INTEGER of a truth value") \
  X(NullArgumentAsNull, Function, \
    "mysql's COALESCE(NULL, CAST(NULL AS DATETIME), 2), IFNULL(CAST(NULL AS JSON), 1 < 2)", \
    "COALESCE(NULL, NULL, 2), COALESCE(NULL, CAST(1 < 2 AS INTEGER)) (postgres, duckdb)", \
    "likewise of the arguments of a COALESCE or an IFNULL") \
  X(StringBranchAsBytes, Case, \
    "postgres's CASE WHEN c THEN '7' ELSE CAST(x AS bytea) END (the bytes 0x37 of '7')", \
    "CASE WHEN c THEN CAST('7' AS BLOB) ELSE CAST(x AS BLOB) END (sqlite)", \
    "postgres gives a string literal beside bytes their type, the bytes of its characters; sqlite gives each " \
    "branch as it is, the text '7': its BLOB of the string is the same bytes") \
  X(StringArgumentAsBytes, Function, \
    "postgres's COALESCE(NULL, CAST(NULL AS bytea), '7')", "COALESCE(NULL, CAST(NULL AS BLOB), CAST('7' AS BLOB)) " \
    "(sqlite)", "likewise of the arguments of a COALESCE or an IFNULL") \
  X(NullTextBesideNumber, Function, \
    "sqlite's COALESCE(NULL, CAST(NULL AS NCHAR(3)), 3000000000) (its NULL is of no type: the number taken)", \
    "COALESCE(NULL, CAST(CAST(NULL AS CHAR(3)) AS INTEGER), 3000000000) (duckdb, postgres)", \
    "the target's NULL of text gives the COALESCE no common type with the number; its INTEGER's NULL is one") \
  X(BooleanAggregateAsInteger, Function, \
    "duckdb's SUM(1 < 2), MAX(CAST(7 AS BOOLEAN)), MIN(x > 1); sqlite's MAX(1 < 2) (1)", \
    "SUM(CAST(1 < 2 AS INTEGER)), bool_or(CAST(7 AS BOOLEAN)), bool_and(x > 1); MAX(CAST(1 < 2 AS INTEGER)) " \
    "(postgres)", \
    "the target has no SUM, MIN or MAX of a boolean; its SUM of the truth's INTEGER 1 or 0 counts the true values " \
    "as the source's SUM does, bool_or and bool_and are the greatest and the least truth (false before true), and " \
    "MIN or MAX of the INTEGER the source's of a truth that is its integer; so is AVG's of it (mysql's AVG(1 < 2) " \
    "is 1, duckdb's and postgres's arithmetic take no boolean)") \
  X(BytesAggregateAsHex, Function, \
    "sqlite's MIN(CAST(100.0 AS BLOB)), duckdb's MAX(CAST('ab' AS BLOB))", \
    "decode(MIN(encode(CAST('100.0' AS BYTEA), 'hex') COLLATE \"C\"), 'hex') (postgres)", \
    "the target has no MIN or MAX of bytes; their lowercase hexadecimal text, two digits a byte in the order of the " \
    "bytes' values, orders as the bytes do under the C collation (a prefix first), and its MIN or MAX decoded is the " \
    "least or the greatest bytes, NULL of none") \
  X(NullifOfEqualValues, Function, \
    "duckdb's NULLIF(CAST(0 AS VARCHAR), 0), NULLIF(CAST(1 < 2 AS VARCHAR), TRUE) (NULL: the text read as the other's " \
    "type, 0 and true)", \
    "CAST(NULL AS TEXT) (sqlite)", \
    "the target's NULLIF finds a text unequal to every number or truth value; where the values the tree shows are " \
    "equal as the source reads them, its NULLIF is NULL of the text's type") \
  X(NullifNeverEqual, Function, \
    "sqlite's NULLIF(CAST(-7.5 AS BLOB), 2), NULLIF(CAST(7 AS TEXT), 7), NULLIF(CAST(1 AS CHAR(3)), TRUE) (the " \
    "first: bytes and text equal no number)", \
    "CAST('-7.5' AS BYTEA), CAST(7 AS TEXT), CAST(1 AS VARCHAR) (duckdb, postgres)", \
    "sqlite's NULLIF compares its arguments by their storage classes, with no affinity: bytes or text and a number " \
    "(its TRUE the integer 1) are never equal, so the call is its first argument; the target reads the text as the " \
    "number (duckdb: NULL, or no number of it), casts the number to no bytes, or compares the two by no `=`") \
  X(ConcatAsPipes, Function, \
    "mysql's CONCAT(a, 7, 'x') (NULL of a NULL argument); postgres's and duckdb's CONCAT(a, 7) (a NULL left out)", \
    "(a || 7 || 'x'), (COALESCE(a, '') || 7) (sqlite)", \
    "the target has no CONCAT call (sqlite 3.40: \"no such function: CONCAT\"); its || joins the text of its " \
    "operands, NULL of a NULL as mysql's CONCAT is, each operand's text the source's by the rows of operands made " \
    "text; COALESCE(x, '') leaves a NULL out as postgres's, duckdb's and mssql's CONCAT do") \
  X(ConcatBooleanText, Function, \
    "postgres's CONCAT(1 < 2, 'x') ('tx': its letter of a boolean); duckdb's CONCAT(TRUE, '') ('true')", \
    "CONCAT(CASE 1 < 2 WHEN TRUE THEN 't' WHEN FALSE THEN 'f' END, 'x') (duckdb, mysql); " \
    "CONCAT(CASE TRUE WHEN TRUE THEN 'true' WHEN FALSE THEN 'false' END, '') (postgres, mysql)", \
    "postgres's CONCAT writes a boolean by the type's output, a letter, duckdb's as the word, mysql's as the " \
    "integer's digit: where the target's CONCAT writes another text of it, its CASE of the boolean gives the " \
    "source's text of each truth, NULL kept (and left out, as CONCAT leaves out a NULL)") \
  X(EmptyListAsTruth, InList, \
    "sqlite's x IN (), x NOT IN ()", "FALSE, TRUE (the targets whose lists are never empty)", \
    "sqlite's engine gives false and true for any x, NULL too: the target's truth value is that value") \
  X(StructAsBraces, StructConstructor, \
    "bigquery's STRUCT(1 AS a, 2 AS b), STRUCT<a INT64>(1)", \
    "{'a': 1, 'b': 2}, CAST({'a': 1} AS STRUCT(a BIGINT)) (duckdb); refused of a field without a name or of a name twice", \
    "the target's struct literal of the same named fields in order; its cast to a struct type gives the fields' types") \
  X(IntervalAsProduct, Interval, \
    "mysql's INTERVAL (a + 1) DAY, INTERVAL a HOUR", "((a + 1) * INTERVAL '1' DAY) (postgres, duckdb)", \
    "the target's interval literal takes a constant only; its number times one of the field is as many of it") \
  X(QuotientDigits, BinaryOp, \
    "mysql's SELECT 7 / 3 (2.3333), 7 / SUM(2147483647) (0.0000), 7.50 / 3 (2.500000), a column of the result", \
    "ROUND(7 / CAST(3 AS REAL), 4), ROUND(7.50 / CAST(3 AS REAL), 6) (sqlite); " \
    "ROUND(CAST(7 AS NUMERIC(1000, 4)) / 3, 4) (postgres, whose quotient of the NUMERIC keeps the digits past 2^53)", \
    "mysql's quotient of two exact numbers is a DECIMAL of the dividend's scale plus div_precision_increment's 4 " \
    "digits, rounded half away from zero; the target's ROUND of its float quotient rounds the decimal digits so. " \
    "The select list asks the row of its items alone: a quotient another operation takes keeps 9 digits") \
  X(JsonbAsText, Cast, \
    "postgres's SELECT CAST('{\"b\":1,\"a\":2}' AS jsonb), '[1.0,1e2]'::jsonb, a column of the result", \
    "SELECT '{\"a\": 2, \"b\": 1}', '[1.0, 100]' (sqlite)", \
    "postgres's JSONB makes the document over (render/jsonb_text.h); the target has no JSON type, and its cast to " \
    "the name is a number conversion (0 of a document): of a literal, postgres's text of the document is the column. " \
    "The select list asks the row of its items alone: another operation takes a JSONB by its own rules (= of " \
    "'1.0' and '1' is true), and its cast is refused there")
// clang-format on

enum class ExpressionMeaning : uint8_t {
#define KORVEL_EXPRESSION_MEANING_ENUM_(name, ...) name,
  KORVEL_EXPRESSION_MEANINGS(KORVEL_EXPRESSION_MEANING_ENUM_)
#undef KORVEL_EXPRESSION_MEANING_ENUM_
};

// ---- words of a predicate -------------------------------------------------
// A word or a clause of a predicate that the target writes otherwise, the
// predicate itself written as it stands. A row is `X(Name, Node, "source
// says", "target writes", "why")`:
//   Node  the node type the row is of (Expr::Like, or LikePattern, its
//         pattern and escape): the printer asks the rows of a predicate's
//         node types where it writes the predicate
// The printer writes a predicate with the words of every row that applies
// to it, in this order. Each row has two printer parts in
// render/expr_meanings.cpp: `PredicateMeaningWhen::Name`, whether the row applies to the node, and
// `PredicateMeaningPrinter::Name`, which sets the words it writes. The row
// has no part in the comparison: the printer records the predicate it
// writes in other words as the first such row's, with its value, pattern
// and escape (render/like_patterns.cpp, render/substitutions.h), and
// transpile's read-back takes the target's node of exactly that text as the
// source's, each of those compared with the target's node of its text
// (frontend/api/compare/written.cpp).
// clang-format off
#define KORVEL_PREDICATE_MEANINGS(X) \
  X(IlikeAsLike, Expr::Like, \
    "'abc' ILIKE 'A%' (postgres, duckdb, ...)", "'abc' LIKE 'A%' (sqlite)", \
    "the target has no ILIKE, and its LIKE ignores the case of ASCII letters: where the tree shows no other " \
    "letter's case enters, the same test") \
  X(DefaultEscape, LikePattern, \
    "x LIKE 'a\\%' (postgres, mysql: the backslash escapes; duckdb, sqlite: nothing does)", \
    "x LIKE 'a\\%' ESCAPE '\\' (duckdb, sqlite), x LIKE 'a\\%' ESCAPE '' (postgres, mysql)", \
    "each engine has its own escape of a pattern without ESCAPE: the target's ESCAPE names the source's")
// clang-format on

enum class PredicateMeaning : uint8_t {
#define KORVEL_PREDICATE_MEANING_ENUM_(name, ...) name,
  KORVEL_PREDICATE_MEANINGS(KORVEL_PREDICATE_MEANING_ENUM_)
#undef KORVEL_PREDICATE_MEANING_ENUM_
};

// ---- calls the target writes a cast by ----------------------------------------
// A cast, or the operand of one, whose meaning the target's cast alone does
// not give: it writes a call of its own around it. A row is `X(Name, Place,
// "source says", "target writes", "why")`:
//   Place  what the call stands for: Cast, the whole cast (written where the
//          cast is, render/expr.cpp); Operand, the cast's operand
//          (render_cast_operand and the operand of a `::` cast)
// The printer writes a cast, then its operand, by the first row of the place
// that applies. The printer's part is `CallMeaningPrinter::Name`
// (render/cast_operands.cpp): nothing where the row does not apply, else
// what writing gave. The row has no part in the comparison: the printer
// records the cast (or the operand) each row writes, with what it writes the
// ordinary way inside (the operand; the cast itself, where the call is
// around it) (render/substitutions.h), and transpile's read-back takes the
// target's node of exactly that text as the source's, each of those
// compared with the target's node of its text
// (frontend/api/compare/written.cpp).
// clang-format off
#define KORVEL_CALL_MEANINGS(X) \
  X(FoldedAwayAsNull, Operand, \
    "duckdb's CAST(32768 AS SMALLINT) | NULL, CAST('inf' AS DATE) - NULL, CAST(65536 AS DECIMAL(3, 0)) AND 0 " \
    "(NULL, NULL, false)", \
    "CAST(NULL AS SMALLINT) | NULL, CAST(NULL AS DATE) - NULL, CAST(NULL AS NUMERIC(3, 0)) <> 0 AND 0 <> 0 " \
    "(postgres)", \
    "the source folds an operation beside NULL, an AND beside false and an OR beside true to its value ahead of " \
    "its other operand, whose cast it never makes; the target makes it and fails (\"smallint out of range\"); " \
    "the cast of NULL to the same type gives the same value, whatever the operand was " \
    "(render/unseen_casts.h)") \
  X(FoldedTruthAsNull, Cast, \
    "duckdb's CAST('t' AS BLOB) AND 0, CAST(1 AS TIMESTAMP) AND FALSE (false)", "NULL AND 0 <> 0, NULL AND FALSE " \
    "(postgres)", \
    "the source folds the AND ahead of the cast, whose value no truth test there takes; the target's AND takes no " \
    "bytes or time (\"argument of AND must be type boolean\"), and its NULL beside the deciding operand gives the " \
    "same truth") \
  X(StringCutAsSubstr, Cast, \
    "postgres's and mysql's CAST(x AS VARCHAR(3)), CAST(x AS CHAR(3))", \
    "substr(CAST(x AS VARCHAR(3)), 1, 3), substr(CAST(x AS CHAR(3)) || '   ', 1, 3) (duckdb, sqlite)", \
    "those engines' casts cut the string to the length (a CHAR pads it); the target's cast keeps the whole string, " \
    "its substr cuts it") \
  X(WrappedUnsigned, Operand, \
    "postgres's CAST(-129 AS oid), CAST('-7' AS oid) (4294967167, 4294967289)", \
    "CAST(4294967167 AS UInt32), CAST('4294967289' AS UInt32) (duckdb)", \
    "postgres's OID takes a negative integer of 32 bits as that integer plus 2^32; the target's cast of it fails " \
    "or keeps the sign") \
  X(JsonPathAsCall, Operand, \
    "snowflake's v:a.b::string", "json_extract_string(v, '$.a.b') (duckdb)", \
    "the target reads no path of a semi-structured value; its call gives the same string of the same path") \
  X(DecimalCastRounded, Operand, \
    "CAST(2.5 AS DECIMAL(3, 0)), CAST(2.5 AS INTEGER) where the source's engine rounds (postgres, duckdb, ...)", \
    "CAST(ROUND(2.5, 0) AS DECIMAL(3, 0)), CAST(ROUND(2.5, 0) AS INTEGER) (sqlite)", \
    "the target's cast drops the digits past the scale, of an integer every one; its ROUND to the scale first " \
    "gives the source's rounding") \
  X(RealThroughDouble, Operand, \
    "duckdb's 12345678::FLOAT::DECIMAL(18,2) (12345678.00)", \
    "CAST(12345678::REAL AS DOUBLE PRECISION)::NUMERIC(18, 2) (postgres)", \
    "the target's cast of a 4-byte float to a decimal keeps 6 significant digits (12345700.00); the float made " \
    "an 8-byte one first, exactly, keeps the source's number") \
  X(ExponentThroughDouble, Operand, \
    "duckdb's CAST(2.5e0 AS INTEGER), its literal of an exponent a double, rounded half to even (2)", \
    "CAST(CAST(2.5e0 AS DOUBLE PRECISION) AS INTEGER) (postgres); a HUGEINT's, CAST(round(CAST(2.5e0 AS DOUBLE " \
    "PRECISION)) AS NUMERIC(39, 0)), and of any double a HUGEINT's or a UBIGINT's, CAST(round(x) AS NUMERIC(20, 0))", \
    "the target's literal of an exponent is a numeric, whose cast rounds half away from zero (3); its cast of a " \
    "double to SMALLINT, INTEGER or BIGINT, and its round of a double, round half to even as the source's does") \
  X(ExponentAsDecimal, Operand, \
    "postgres's CAST(2.5e0 AS INTEGER), its literal of an exponent a numeric, rounded half away from zero (3); " \
    "CAST(1e20 AS NUMERIC(38, 10))", \
    "CAST(2.5 AS INTEGER), CAST(100000000000000000000 AS NUMERIC(38, 10)) (duckdb)", \
    "the target's literal of an exponent is a double, whose cast rounds half to even (2) and is of the double's " \
    "binary digits (100000000000000001988.4624838656); its decimal literal of the same number is exact, whose " \
    "cast rounds as the source's does") \
  X(DoubleDigitsAsDecimal, Operand, \
    "duckdb's CAST(1e20 AS DECIMAL(38, 10)), CAST(1.005e0 AS DECIMAL(5, 2)), its literal of an exponent a double", \
    "CAST(100000000000000001988.4624838656 AS NUMERIC(38, 10)), CAST(1.00 AS NUMERIC(5, 2)) (postgres)", \
    "the source's cast of a double to a DECIMAL rounds the double times the scale's power of ten, a double too: of " \
    "its binary digits past 2^53 (100000000000000001988.4624838656), and of the double's tie below a decimal's " \
    "(1.00); the target's literal of an exponent is an exact numeric, whose cast rounds its decimal digits: the " \
    "source's number written as the decimal literal of the scale's digits") \
  X(DecimalOfInteger, Cast, \
    "sqlite's CAST(7 AS DECIMAL(10, 2)), CAST('7' AS NUMERIC(5, 1)) of an operand the text shows to be an integer, " \
    "CAST(TRUE AS STRING) of a truth value (1)", \
    "CAST(7 AS BIGINT) (postgres, duckdb; SIGNED for mysql), CAST(CAST(TRUE AS INTEGER) AS BIGINT) (postgres)", \
    "sqlite's NUMERIC affinity keeps an integer as it is: 7, whose text is '7' and whose / 2 is 3; the target's " \
    "cast gives 7.00, whose text is '7.00' and whose quotient a fraction") \
  X(BooleanThroughInteger, Cast, \
    "sqlite's CAST(TRUE AS BIGINT), CAST(1 = 1 AS SMALLINT) (1); duckdb's and mysql's CAST(TRUE AS DECIMAL(5,2)) " \
    "(1.00), CAST(FALSE AS DOUBLE), CAST(TRUE AS SIGNED), of an operand the tree shows to be a boolean", \
    "CAST(CAST(TRUE AS INTEGER) AS BIGINT), CAST(CAST(TRUE AS INTEGER) AS NUMERIC(5, 2)) (postgres)", \
    "each of sqlite's integer names makes its 8-byte integer, and every engine's number type of a boolean its 1 or " \
    "0; the target casts a boolean to its INTEGER alone of its number types (\"cannot cast type boolean to " \
    "bigint\", \"... to numeric\"), and its cast of that integer is the source's number; and from its INTEGER " \
    "alone to BOOLEAN (\"cannot cast type numeric to boolean\"): duckdb's CAST(0.5 AS BOOLEAN), " \
    "CAST(2147483648 AS BOOL) (true, a number not 0) as (0.5 <> 0), (2147483648 <> 0), NULL of a NULL") \
  X(StringAsCastNumber, Operand, \
    "sqlite's CAST('123.4' AS INTEGER) (123), CAST('1e3' AS INT) (1), CAST('0x10' AS INTEGER) (0), " \
    "CAST('inf' AS REAL) (0.0); mysql's CAST('12abc' AS DECIMAL(5,2)) (12.00), CAST('' AS DECIMAL) (0)", \
    "CAST(123 AS BIGINT), CAST(1 AS BIGINT), CAST(0 AS BIGINT), CAST(0 AS DOUBLE PRECISION), " \
    "CAST(12 AS NUMERIC(5, 2)) (duckdb, postgres); " \
    "duckdb's CAST('2.5' AS INTEGER) (3) as CAST(3 AS INTEGER) (sqlite, postgres); sqlite's CAST(-7 AS BLOB), " \
    "CAST(TRUE AS LONGBLOB), CAST(1e1 AS BLOB) as CAST('-7' AS BYTEA), CAST('1' AS BYTEA), CAST('10.0' AS BYTEA), " \
    "its CAST(X'41' AS INT), CAST(X'312E35' AS REAL) as CAST(0 AS BIGINT), CAST(1.5 AS DOUBLE PRECISION) (postgres, " \
    "duckdb); sqlite's CAST(0.7 AS BIGINT) (0) as CAST(0 AS BIGINT); mysql's CAST(9223372036854775808 AS SIGNED) " \
    "as CAST(-9223372036854775808 AS BIGINT), CAST(-1 AS UNSIGNED) as CAST(18446744073709551615 AS UInt64) (duckdb)", \
    "sqlite's cast of a string to a number reads its leading number (of an integer its leading digits), 0 where " \
    "none leads, as mysql's does (of a DECIMAL the digits as they are); duckdb's rounds the number the string " \
    "spells, exponent and all; postgres's refuses all but digits: the number the source's cast reads written as " \
    "the operand is the source's; and sqlite's cast of a number to its BLOB affinity makes the bytes of the " \
    "number's text, where the target's casts make bytes of no number (\"cannot cast type integer to bytea\") and " \
    "of a string its characters': the string of that text; its casts of bytes to a number read their text so, " \
    "where the target's cast bytes to no number (blob_numbers.h); sqlite's cast of a fraction to an integer " \
    "truncates it, the target's may round (postgres: 1); mysql's integer literal from 2^63 is a BIGINT UNSIGNED, " \
    "whose cast to SIGNED keeps its 64 bits, where the target's BIGINT refuses the literal, and its cast to " \
    "UNSIGNED wraps a negative integer around to it plus 2^64, where duckdb's UBIGINT refuses it " \
    "(cast_operand_numbers.h)") \
  X(IntegerCastSaturated, Operand, \
    "sqlite's CAST(9223372036854775808 AS INTEGER), CAST(1e20 AS INT), CAST(-99999999999999999999 AS BIGINT) " \
    "(9223372036854775807, 9223372036854775807, -9223372036854775808)", \
    "CAST(9223372036854775807 AS BIGINT), CAST(-9223372036854775808 AS BIGINT) (postgres, duckdb)", \
    "sqlite reads an integer literal past 64 bits as a float, and its cast of a float past its 64-bit integers to " \
    "one of its integer names gives the nearest of them; the target's cast of the number fails (\"bigint out of " \
    "range\"): the bound, of a literal under signs whose float is past it, is the source's number") \
  X(IntegerBits, Cast, \
    "postgres's CAST(65535 AS BIT), CAST(5 AS BIT(4)), the integer's last bits ('1', '0101'); duckdb's " \
    "CAST(65535 AS BIT), every bit of the integer's width; its CAST('100' AS BIT), every bit of the string", \
    "CAST(right(CAST(CAST(65535 AS BIT) AS VARCHAR), 1) AS BIT) (duckdb); CAST(65535 AS BIT(32)), " \
    "CAST('100' AS BIT VARYING) (postgres)", \
    "duckdb's cast gives every bit of the integer's width, or of the string, whatever the length; postgres's BIT " \
    "is BIT(1), of the integer's last bit: the target's bits of as many as the source's, of an integer whose " \
    "width the text shows") \
  X(JsonOfNumberText, Cast, \
    "duckdb's CAST(7 AS JSON), CAST(1 < 2 AS JSON), CAST(-7.5 AS JSON) (7, true, -7.5)", \
    "CAST(CAST(7 AS TEXT) AS JSON) (postgres)", \
    "duckdb's cast of a number or a boolean to JSON is the JSON text of the value; postgres casts no number or " \
    "boolean to JSON (\"cannot cast type integer to json\"), whose JSON is read from text: the JSON of the " \
    "target's text of the value, the same text of an integer, a boolean and a decimal literal") \
  X(BooleanLetters, Cast, \
    "postgres's CAST(1 < 2 AS name), CAST(FALSE AS name) ('t', 'f')", \
    "CASE 1 < 2 WHEN TRUE THEN 't' WHEN FALSE THEN 'f' END (duckdb, sqlite)", \
    "postgres casts a boolean to NAME by the text of its output, a letter; the target's cast to text writes the " \
    "word ('true') or the integer ('1'), its CASE the letter of each truth, NULL kept") \
  X(NumericOfFloat, Cast, \
    "sqlite's CAST(1.5e-7 AS STRING), CAST(x AS MONEY) of an operand the text shows to be a float; " \
    "CAST(1.5 AS DECIMAL(3, 0)) of a literal it reads as a float", \
    "CAST(1.5e-7 AS DOUBLE PRECISION) (duckdb), CAST(1.5 AS DOUBLE PRECISION) (postgres, duckdb)", \
    "sqlite's NUMERIC affinity keeps a float as it is; the target's NUMERIC is a DECIMAL(18, 3), which rounds it " \
    "to 0.000, and its DECIMAL(3, 0) rounds it to 2") \
  X(NumberConversion, Cast, \
    "sqlite's CAST(7 AS JSON), CAST(-7.5 AS BOOLEAN), CAST('1e3' AS BIT), CAST('abc' AS BOOL) of a literal (7, " \
    "-7.5, 1000, 0)", \
    "CAST(7 AS BIGINT), CAST(-7.5 AS DOUBLE PRECISION), CAST(1000 AS BIGINT), CAST(0 AS BIGINT) (duckdb, postgres)", \
    "sqlite has no such type: its cast to a name of the NUMERIC affinity alone is a number conversion, of a " \
    "number the number as it is, of a string its leading number, an integer where whole, 0 where a letter " \
    "leads; the target casts to its type (JSON 7, BOOLEAN true): the target's integer or double of that number")
// clang-format on

enum class CallPlace : uint8_t { Cast, Operand };

enum class CallMeaning : uint8_t {
#define KORVEL_CALL_MEANING_ENUM_(name, ...) name,
  KORVEL_CALL_MEANINGS(KORVEL_CALL_MEANING_ENUM_)
#undef KORVEL_CALL_MEANING_ENUM_
};

}  // namespace korvel
