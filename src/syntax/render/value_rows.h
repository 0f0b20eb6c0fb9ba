// The rows that ask an expression's value class (value_class.h) where the
// target's engine computes another value of the same text and the target
// has no spelling of the source's: each is refused in the refusals' form
// (refusals.def). Where the class is Unknown (a column, a parameter) the
// README's documented difference stands.
//
//   BooleanBesideString  sqlite's TRUE = 'true' is 0 (the integer 1 against
//                        text), postgres's and duckdb's true
//   StringBesideNumber   sqlite's '1' = 1 is 0, theirs true, both ways; and
//                        '3' IN (3, 4), '3' BETWEEN 2 AND 10, a CASE of a
//                        string branch beside a number; not where the values
//                        the tree shows compare alike (compared_values.h)
//   BytesJoinedAsBytes   sqlite's X'41' || X'42' is the text 'AB', duckdb's
//                        the bytes
//   StringAsTruth        sqlite's TRUE AND 'true' is 0 (the string's number),
//                        the others' read the word: true
//   RemainderOfFraction  sqlite's 7.5 % 2 and '7.5' % 2 are 1.0 (the integer
//                        parts'), the others' 1.5
//   RemainderOfFloat     postgres has no % of a float: CAST(7 AS REAL) % 2
//   StringAsNoNumber     sqlite's '0x10' | 1 is 1, 'inf' & 1 0 (the strings
//                        read as 0); duckdb refuses or reads them otherwise
//                        (17, inf), postgres refuses them. Of +, -, *, / and
//                        % beside numbers the number is written instead
//                        (text_arithmetic.h): '0x10' * 2 as 0 * 2
//   StringReadOtherwise  the other way: duckdb's '.5' * 2 is 2, the string
//                        cast to the integer's type
//   UnsignedBits         mysql's -1 >> 1 is 9223372036854775807, -7 | 0
//                        18446744073709551609 (its bit operators' unsigned
//                        64 bits), the others' -1 and -7
//   ShiftOtherwise       sqlite's 6 >> -3 is 48 (a negative count shifts the
//                        other way), duckdb's 0, postgres's 0 (its count is
//                        taken modulo 32 for an integer); a count past the
//                        width, or a number shifted past it
//   NumberOfString       CAST('1e3' AS INTEGER): 1 in sqlite, 1000 in duckdb,
//                        an error in postgres; CAST('inf' AS REAL) 0.0, inf
//   FloatTextOtherwise   postgres's 1e2 || '' is '100' (a numeric), duckdb's
//                        and sqlite's '100.0' (a double); duckdb's and
//                        sqlite's CAST(7 AS REAL) || '' '7.0', postgres's '7'
//   DecimalCastOfFraction  sqlite's CAST(1.5 AS NUMERIC(3,0)) is 1.5 (its
//                        NUMERIC affinity keeps the number), the others' 2;
//                        and made text, CAST(1.5 AS DECIMAL(5,2)) || '' is
//                        '1.5' there, '1.50' in the others (written where
//                        the cast keeps a literal's number)
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "syntax/ast/query_types.h"
#include "syntax/dialect/registry.h"
#include "syntax/render/refusals.h"
#include "syntax/render/type_word_class.h"
#include "syntax/vocab/operator_code.h"
#include "syntax/vocab/operator_codes.h"
#include "syntax/vocab/source_text.h"

namespace korvel {

// Whether the operand of the remainder `e` (its right one where `right`)
// is written truncated toward zero (TRUNC), from a source whose `%` takes
// its operands' integer parts (sqlite: 7.5 % 2 is 1.0) for a target whose
// takes the numbers: an operand of a fraction's class, a divisor one the
// text shows to be 1 or more away from 0 (of less, sqlite's NULL of a
// remainder by 0 stays refused).
bool remainder_operand_truncated(Dialect source, Dialect target, const Expr::BinaryOp& e, bool right,
                                 SourceText source_text);

// The refusal of the operation `e` read in `source` and written for
// `target`, where its value differs there; nothing otherwise.
std::optional<Refusal> operation_refusal(Dialect source, Dialect target, const Expr::BinaryOp& e,
                                         SourceText source_text);

// The kinds of operation operation_refusal may refuse from one dialect to
// another, a bit each, by what their engines' facts say (0: none).
namespace refused_operations {
inline constexpr uint8_t SHIFTS = 1, COMPARISONS = 2, REMAINDERS = 4, ARITHMETIC = 8, DIVISIONS = 16, LOGICAL = 32,
                         CONCATENATIONS = 64, UNSIGNED_BITS = 128;
}
// (filled as the library is loaded)
extern uint8_t REFUSED_OPERATIONS[DIALECT_COUNT][DIALECT_COUNT];
// Whether operation_refusal may refuse an operation of `op` between two
// dialects of the kinds `kinds` (their row of REFUSED_OPERATIONS, which a
// render takes once: RenderOptions::refused_operations): asked first, as
// most operations between most pairs are of no kind it refuses.
inline bool operation_kinds_refused(uint8_t kinds, OperatorCode op) {
  namespace r = refused_operations;
  if (kinds == 0) return false;
  switch (op.code) {
    case opcode::BitwiseShiftLeft: case opcode::BitwiseShiftRight:
      return (kinds & (r::SHIFTS | r::ARITHMETIC | r::UNSIGNED_BITS)) != 0;
    case opcode::Divide: return (kinds & (r::DIVISIONS | r::ARITHMETIC)) != 0;
    case opcode::Modulo: return (kinds & (r::REMAINDERS | r::ARITHMETIC)) != 0;
    case opcode::Eq: case opcode::NotEq: case opcode::Lt: case opcode::LtEq: case opcode::Gt: case opcode::GtEq:
      return (kinds & r::COMPARISONS) != 0;
    case opcode::Plus: case opcode::Minus: case opcode::Multiply: case opcode::IntegerDivide:
      return (kinds & r::ARITHMETIC) != 0;
    case opcode::BitwiseOr: case opcode::BitwiseAnd: case opcode::BitwiseXor:
      return (kinds & (r::ARITHMETIC | r::UNSIGNED_BITS)) != 0;
    case opcode::And: case opcode::Or: return (kinds & r::LOGICAL) != 0;
    case opcode::StringConcat: return (kinds & r::CONCATENATIONS) != 0;
    default: return false;
  }
}
// The same of an operation from `source` to `target`.
inline bool operation_may_be_refused(Dialect source, Dialect target, OperatorCode op) {
  return operation_kinds_refused(REFUSED_OPERATIONS[static_cast<size_t>(source)][static_cast<size_t>(target)], op);
}

// The cast an operand of a comparison is written with where the target
// compares a string with a number otherwise than the source, so that it
// compares the values the source does (facts/meanings.h, ComparedAsSource):
//   Real     the string a source that compares it with the number as
//            doubles (mysql) reads, for a target whose text never equals a
//            number (sqlite): CAST(CAST(7 AS CHAR) AS REAL) = 7; or that
//            reads it as the number's type (duckdb, postgres), of a text
//            their double reads so (text_read_as_double), else of the
//            source's double of the text the tree shows, written as the
//            number: '' <> 2.5 as CAST(0 AS DOUBLE PRECISION) <> 2.5
//   Integer  a string literal a source reads as the number's type (duckdb,
//            postgres), whose digits every engine reads alike:
//            CAST('7' AS INTEGER) = 7; Real of a float's; and mysql's TRUE
//            beside the Real of a text there (expr_meanings.cpp)
//   Text     the number sqlite compares as text beside a cast of its TEXT
//            affinity (CAST(7 AS TEXT) = 7 is 1 there), for a target that
//            reads the text as the number: CAST(7 AS TEXT) = CAST(7 AS TEXT)
//   Trimmed  a cast to CHAR(n) of a source whose comparison of it ignores
//            its trailing blanks (postgres's bpchar: CAST(7 AS CHAR(3)) =
//            '7' is true), for a target that writes its padding
//            (string_cast_cut): rtrim(substr(CAST(7 AS CHAR(3)) || '   ',
//            1, 3), ' ') = '7'; so is a string literal of trailing blanks
//            beside one, which the source reads as a CHAR(n) too
//   Bytes    a string literal a source reads as the bytes beside it
//            (postgres), for a target whose text never equals bytes
//            (sqlite): CAST('7' AS BLOB) > CAST('123.4' AS BLOB)
//   Rounded  text of a number with a fraction or an exponent beside an
//            integer, which the source casts to the integer's type rounded
//            to the nearest, half away from zero (duckdb: CAST(123.4 AS
//            VARCHAR) = 123, '2.5' = 3), for a target whose integer cast
//            reads digits alone (postgres): its cast to NUMERIC cast to
//            BIGINT, which rounds alike, CAST(CAST('2.5' AS NUMERIC) AS
//            BIGINT) = 3
//   Bits     an integer or a boolean beside a bit string, which the source
//            casts to its bits (duckdb: CAST(7 AS BIT) = 7 is true, the
//            bits of its 32-bit INTEGER), for a target that compares bits
//            with bits alone (postgres): CAST(7 AS BIT(32)) (unheld_operations.h)
//   Double   text beside a double, which the source casts to its 8-byte
//            float (duckdb: CAST(0.1 AS VARCHAR) = 1e-1 is true), for a
//            target that compares none (postgres): its cast to the
//            target's 8-byte float (its REAL may be of 4 bytes)
//   Unread   a string that spells no number beside a number or a truth
//            value, which the source casts to its type only where the
//            comparison's value is taken (duckdb: CAST(NULL AS BIGINT) <
//            'abc' is NULL, CAST(7 AS DECIMAL(3,0)) IN ('abc', 7) true; 'abc'
//            where taken fails), for a target that casts it as it reads the
//            statement (postgres: "invalid input syntax for type bigint"):
//            NULL, beside which the comparison's value is the source's
//   Scaled   text beside a decimal of a scale the tree shows, which the
//            source casts to that DECIMAL(p, s), rounded half away from
//            zero (duckdb: CAST('2.54' AS VARCHAR) = 2.5 is true), for a
//            target that compares none (postgres): its NUMERIC(38, s) of it
//   Truth    text beside a truth value, which the source casts to its
//            boolean (duckdb: CAST(TRUE AS VARCHAR) = TRUE is true), for a
//            target that compares no text with one (postgres): its cast to
//            BOOLEAN, which reads every word the source's does alike
// None where the operand is written as it stands (or refused).
enum class ComparandCast : uint8_t { None, Integer, Real, Text, Trimmed, Bytes, Rounded, Bits, Double, Scaled, Truth,
                                      Unread };
ComparandCast comparand_cast(Dialect source, Dialect target, const Expr& operand, const Expr& other, bool ordered,
                             SourceText source_text);

// The refusal of a comparison of `a` with `b` read in `source` (an `=`, an
// IN list's item with its value, a BETWEEN's bound; `ordered` but of `=`
// and `<>`), where the target compares a string with a number otherwise
// (StringBesideNumber) and neither is written with a cast above; nothing
// otherwise.
std::optional<Refusal> compared_refusal(Dialect source, Dialect target, const Expr& a, const Expr& b, bool ordered,
                                        SourceText source_text);

// The refusal of the comparison `op` of `left` with `right` as an IN's
// item with its value, or a BETWEEN's bound, where one is bytes and the
// other text, which one engine compares as bytes and the other finds never
// equal (BytesBesideString, BytesBesideStringApart), but where the bytes the
// literals show give it one truth in both (bytes_compared_alike); nothing
// otherwise. Where `truths` is given, a comparison the literals show is
// not refused but its truths are put there, for the caller to weigh.
struct BytesTruths {
  bool shown = false, null = false;
  bool as_bytes = false;  // where the bytes are compared as bytes (duckdb, postgres)
  bool apart = false;     // where a blob is after every text (sqlite)
};
std::optional<Refusal> bytes_compared_refusal(Dialect source, Dialect target, OperatorCode op, const Expr& left,
                                              const Expr& right, SourceText source_text,
                                              BytesTruths* truths = nullptr);
// ... and of the BETWEEN of `value` from `low` to `high`, whose bounds'
// truths are weighed together: sqlite's bytes BETWEEN two strings is false
// (after the low bound, never before the high one), as duckdb's CAST('7'
// AS BLOB) BETWEEN '8' AND '9' is.
std::optional<Refusal> bytes_bounds_refusal(Dialect source, Dialect target, const Expr& value, const Expr& low,
                                            const Expr& high, SourceText source_text);

// The refusal of the prefix operation `e` likewise: sqlite's NOT 'true' is
// 1 (the string's number 0), the others' read the word (StringAsTruth);
// postgres's +'3' is the number 3, sqlite's the string (StringUnderPlus).
std::optional<Refusal> prefix_refusal(Dialect source, Dialect target, const Expr::UnaryOp& e, SourceText source_text);

// The refusal of a comparison of the text `a` with the truth value `b` (or
// `b` with `a`) the tree shows, where one engine reads the text as a
// boolean word and the other compares it with the integer of the boolean:
// CAST('t' AS VARCHAR) = TRUE is true in duckdb, 0 in sqlite
// (TextBesideBoolean; BooleanBesideString the other way). And of a NULLIF
// `call`, which compares its arguments so: NULLIF(CAST('t' AS VARCHAR),
// TRUE) is NULL in duckdb, 't' in sqlite (nullif_rows.h). Nothing
// otherwise; `equality` of `=` and `<>`, where a truth value made text
// beside a boolean compares alike (CAST(1 < 2 AS TEXT) <> TRUE).
std::optional<Refusal> text_beside_boolean_refusal(Dialect source, Dialect target, const Expr& a, const Expr& b,
                                                   SourceText source_text, bool equality = false);

// Whether `one` may be text where `other` is a number, in the engine that
// compares them as text: the source's class of `one`, or the target's
// where the target gives each branch as it is (duckdb's CASE WHEN c THEN
// '7' ELSE 2 END is the integer 7, sqlite's the text '7').
bool text_beside_number(Dialect source, Dialect target, const Expr& one, const Expr& other, SourceText text);

// The class sqlite's affinity gives the cast `e` in a comparison (the
// cast's type's, type_word_class.h), Unknown for another form or engine;
// and whether sqlite reads the string literal `one` compared with the cast
// `other` of a number's affinity as the number it spells, as the target
// reads it beside that number's type (comparand_casts.cpp).
WordClass affinity_of_cast(Dialect source, const Expr& e, SourceText text);
bool string_read_by_affinity(Dialect source, const Expr& one, const Expr& other, SourceText text);
// Whether sqlite compares the truth value `truth` with the cast `text` of
// TEXT affinity as text, the integer's '1' or '0' (comparand_casts.cpp).
bool truth_compared_as_text(Dialect source, const Expr& truth, const Expr& text, SourceText source_text);

// Whether a string literal of `text` reads as no number in an engine
// whose cast of a string to a number refuses what it cannot read (duckdb,
// postgres): no digit, sign or point leads it, nor inf or nan ('abc',
// 'true', ''). Such a branch is never the one taken where the source
// gives a value.
bool spells_no_number(std::string_view text);

// The refusal of `e` taken as a truth value (NOT's operand, a WHERE, HAVING
// or WHEN condition) likewise: duckdb's CAST('yes' AS VARCHAR) is true
// there, sqlite's 0 (TextAsNumberTruth); sqlite's 'true' is 0, the others'
// read the word (StringAsTruth).
std::optional<Refusal> condition_refusal(Dialect source, Dialect target, const Expr& e, SourceText source_text);

// The refusal of the cast `e` likewise.
std::optional<Refusal> cast_refusal(Dialect source, Dialect target, const Expr::Cast& e, SourceText source_text);

// Whether the cast `e` to a DECIMAL or NUMERIC, of a number literal under
// signs that the source's engine reads as a float (of a point or an
// exponent, or an integer past 64 bits: sqlite's 9223372036854775808 is a
// REAL), is written as the target's DOUBLE PRECISION of the literal: the
// source's cast keeps the float (sqlite's NUMERIC affinity), the target's
// rounds it to the scale or fails past the precision (DecimalCastOfFraction).
bool decimal_cast_as_double(Dialect source, Dialect target, const Expr::Cast& e, SourceText source_text);
// ... of `e` under signs.
bool decimal_cast_as_double(Dialect source, Dialect target, const Expr& e, SourceText source_text);

// The number the source engine's cast `e` of a string literal to an integer
// or a float type gives, as the text of a number literal, where the target's
// cast reads the string otherwise and the source's rule reads it from its
// leading characters (sqlite: CAST('123.4' AS INTEGER) is 123,
// CAST('1e3' AS INTEGER) 1, CAST('0x10' AS INTEGER) and CAST('inf' AS REAL)
// 0; mysql's of a DECIMAL too, its digits as they are: CAST('12abc' AS
// DECIMAL(5,2)) is 12.00, CAST('' AS DECIMAL) 0), or from the decimal
// number it spells rounded (duckdb's cast to an
// integer: CAST('2.5' AS INTEGER) is 3); facts/meanings.h,
// StringAsCastNumber. Nothing otherwise.
std::optional<std::string> cast_string_number(Dialect source, Dialect target, const Expr::Cast& e,
                                              SourceText source_text);
// The bound of the source's 64-bit integers nearest to `e`, a number literal
// under signs whose float is past them (and, where `float_casts`, under the
// source's casts that keep it that float: a float's or a NUMERIC affinity's
// name), of a source whose cast to an integer gives that bound (sqlite:
// CAST(1e20 AS INT) and 1e20 >> 1's operand are 9223372036854775807);
// nothing otherwise.
std::optional<std::string_view> saturated_integer(Dialect source, const Expr& e, SourceText source_text,
                                                  bool float_casts);

// Whether `target`'s cast `e` of a string literal that is no plain number
// reads a number of it, where an engine's cast fails on others: postgres's
// cast to a float reads '0x10' (16) and 'inf' by C's strtod.
bool cast_reads_string(Dialect source, Dialect target, const Expr::Cast& e, SourceText source_text);

// Whether `operand`, made text (a cast to a character type, `||`), is a
// float whose text the target writes otherwise, or a number that is a float
// in one engine and an exact decimal in the other (FloatTextOtherwise).
bool float_text_otherwise(Dialect source, Dialect target, const Expr& operand, SourceText source_text);

// Whether `e` is a cast to the source's NUMERIC (a DECIMAL, or a name of
// sqlite's NUMERIC affinity) of a number literal the source's engine keeps
// as its float, whose text the target's DECIMAL of it writes as the source's
// float is written: the literal's digits (2.5e0 of postgres's unbounded
// NUMERIC is '2.5', as sqlite's float is).
bool numeric_cast_text_is_literals(Dialect source, Dialect target, const Expr& e, SourceText source_text);

// Whether `op` compares its operands (=, <>, <, <=, >, >=, IS [NOT] DISTINCT FROM).
inline bool is_comparison(OperatorCode op) {
  switch (op.code) {
    case opcode::Eq: case opcode::NotEq: case opcode::Lt: case opcode::LtEq: case opcode::Gt: case opcode::GtEq:
    case opcode::IsDistinctFrom: case opcode::IsNotDistinctFrom:
      return true;
    default:
      return false;
  }
}
// Whether `op` takes its operands as numbers (+, -, *, /, %, DIV, the bit
// operators and shifts). Asked of both operands of every operation written
// for another dialect: a switch over the code, inline.
inline bool is_arithmetic(OperatorCode op) {
  switch (op.code) {
    case opcode::Plus: case opcode::Minus: case opcode::Multiply: case opcode::Divide: case opcode::Modulo:
    case opcode::IntegerDivide: case opcode::BitwiseOr: case opcode::BitwiseAnd: case opcode::BitwiseShiftLeft:
    case opcode::BitwiseShiftRight: case opcode::BitwiseXor:
      return true;
    default:
      return false;
  }
}
// Whether `op` is a bit operation (&, |, #, <<, >>).
inline bool bit_operation(OperatorCode op) {
  switch (op.code) {
    case opcode::BitwiseAnd: case opcode::BitwiseOr: case opcode::BitwiseXor: case opcode::BitwiseShiftLeft:
    case opcode::BitwiseShiftRight:
      return true;
    default: return false;
  }
}

// Whether `operand` is a binary float of the source's engine, whose text is
// sqlite's 15 digits, written for a target that has a call of that text
// (FloatAsFifteenDigits, facts/meanings.h): a float the text shows (a cast,
// an AVG, an operation of floats), but a literal, or a float's cast of a
// literal or of NULL, whose text each engine writes alike (2.5).
bool float_text_by_fifteen_digits(Dialect source, Dialect target, const Expr& operand, SourceText source_text);

// Whether the CASE, COALESCE or IFNULL `operand` is a double of the
// source's engine, which gives the branches one type (duckdb's CASE WHEN c
// THEN CAST(7 AS BIGINT) ELSE 1e1 END is 7.0, '7.0' made text), for a
// target that gives the branch taken as it is (sqlite's 7, '7'), where the
// text shows the number of the branch taken, whose double both write alike
// (a whole number below 1e15 of two engines that write '7.0', below 2^24
// of a form of a 4-byte float; a fraction of up to 15 digits from 1e-4 of
// a double; TRUE or a comparison): written there as the target's double of
// the form (BranchesAsDouble).
bool branches_as_one_double(Dialect source, Dialect target, const Expr& operand, SourceText source_text);
// ... and the bytes of the target's float it is written as: 8, but 4 of a
// form the source keeps a 4-byte float that the target widens to a double
// (postgres's CASE WHEN c THEN CAST(2.345 AS REAL) ELSE 1e1 END, '2.345').
uint8_t branches_float_width(Dialect source, Dialect target, const Expr& operand, SourceText source_text);

// How the item `item` takes the cast whose type is `of`, a type of the
// source's own the target has not (postgres's MONEY, of cents, a NUMERIC
// affinity in sqlite): Compared with a string of a plain number, where the
// values the tree shows give the truth alike with the cents and without
// (CAST(256 AS money) <> '7'); Divided by one, the source's money / money a
// double, of numbers of whole cents; else None.
enum class OwnTypeUse : uint8_t { None, Compared, Divided };
OwnTypeUse own_type_value_use(const Expr* item, const void* of, SourceText source_text);

// Walks down from `item` (a bounded stack, no recursion): `down(e, push)`
// pushes the expressions below `e` to visit, and ends the walk with true.
template <class Down>
bool walk_item(const Expr* item, Down down) {
  constexpr size_t MOST = 32;
  const Expr* places[MOST];
  size_t count = 0;
  const auto push = [&](const Expr* e) {
    if (count < MOST) places[count++] = e;
  };
  if (item != nullptr) push(item);
  while (count > 0)
    if (down(*places[--count], push)) return true;
  return false;
}

// ... each place with a flag the place above gives it (whether a truth test
// or a text takes it): `down(e, flag, push)` pushes (expression, flag).
template <class Down>
bool walk_item_flagged(const Expr* item, bool flag, Down down) {
  constexpr size_t MOST = 32;
  struct Place {
    const Expr* e;
    bool flag;
  };
  Place places[MOST];
  size_t count = 0;
  const auto push = [&](const Expr* e, bool f) {
    if (count < MOST) places[count++] = {e, f};
  };
  if (item != nullptr) push(item, flag);
  while (count > 0) {
    const Place at = places[--count];
    if (down(*at.e, at.flag, push)) return true;
  }
  return false;
}

// How `cast`, of NULL, a branch of a CASE, COALESCE, IFNULL or NULLIF of
// the select item `item` beside string literals, is written: the source's
// NULL of no type, beside which each branch keeps its own class
// (COALESCE(NULL, CAST(NULL AS NAME), '7') is '7'; of the target's
// INTEGER's NULL, 7).
//   OfNoType  where `of_no_type`: the item's own CASE, COALESCE or IFNULL,
//             whose other branches are strings and NULLs the text shows,
//             one a string at least: a NULL of no type, which the target's
//             form takes beside the strings as their text;
//   AsText    where `as_text` (a target whose string literal takes its
//             form's other branches' type): a form whose other branches but
//             NULLs are string literals, one at least of no integer (blanks,
//             a sign and digits), which the target's integer would refuse to
//             read (COALESCE(NULL, CAST(NULL AS name), 'abc')): the target's
//             text's NULL; beside strings of integers alone it reads them,
//             as README's mixed types leave them.
enum class NullBesideStrings : uint8_t { None, OfNoType, AsText };
NullBesideStrings null_beside_strings(const Expr* item, const Expr::Cast& cast, bool of_no_type, bool as_text,
                                      SourceText source_text);

// The cast `e` is, under NOT, where it makes text of TRUE or FALSE, which
// the source's engine writes as its word
// and reads back as that truth, and the target's writes as its integer's
// text ('1', '0'), whose number's truth is the same: written there as the
// target's own text (not the word, whose number is 0), NOT CAST(TRUE AS
// VARCHAR) is false in both. Null otherwise.
const Expr::Cast* boolean_text_truth_kept(Dialect source, Dialect target, const Expr& e, SourceText source_text);

// Whether `branch` of the CASE `form` is a cast of a string to the source's
// type of literals before an operator resolves them, which the source
// resolves to the type of the other branches, all integers (but NULLs),
// read for a target that takes no string as its operand's type: postgres's
// CASE WHEN c THEN CAST('7' AS unknown) ELSE 3000000000 END is the bigint
// 7, sqlite's cast to TEXT the text '7'. A string of a plain integer
// within the narrowest of their widths (another fails in the source); its
// type is written as the target's INTEGER. Beside exact numbers one of
// which is a decimal, a string of a plain number for a target of types by
// affinity, written as its NUMERIC (postgres's COALESCE(NULL, CAST('007' AS
// unknown), 1e1) is the numeric 7).
// Beside exact numbers one of which is a decimal, for another target, a
// string of a plain number of no exponent is that decimal of the string's
// own digits (its DECIMAL(38, s)).
// (UnknownAsBoolean: a NULLIF's first string beside a boolean, postgres's
// NULLIF('f', TRUE) the boolean false; nullif_rows.h)
enum UnknownReading : uint8_t { UnknownNotRead, UnknownAsInteger, UnknownAsNumeric, UnknownAsDecimal, UnknownAsBoolean };
UnknownReading unknown_branch_of_integers(Dialect source, Dialect target, const CaseExpr& form, const Expr& branch,
                                          SourceText source_text);
// ... and whether the argument `arg` of the COALESCE or NULLIF `call` is
// one likewise: postgres's NULLIF(CAST('-7' AS unknown), 3000000000) is the
// bigint -7 (its `=` resolves the unknown to the other's type), sqlite's
// and duckdb's of TEXT the text '-7'. So is a NULLIF's first argument of a
// string literal alone, of unknown there too: NULLIF('100', 0) is the
// integer 100 in postgres, the text '100' in sqlite and duckdb (whose
// NULLIF is of its first argument's type), written as a cast.
UnknownReading unknown_argument_of_integers(Dialect source, Dialect target, const FunctionCall& call, const Expr& arg,
                                            SourceText source_text);
// The target's type of the reading of the string `arg` (a string literal,
// or its cast to unknown): INTEGER (BIGINT past a four-byte INTEGER's
// range, where the target's INTEGER is four bytes), NUMERIC, DECIMAL(38, s).
std::string unknown_type_text(Dialect source, Dialect target, UnknownReading reading, const Expr& arg,
                              SourceText source_text);

}  // namespace korvel
