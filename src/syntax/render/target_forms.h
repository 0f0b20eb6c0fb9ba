// Forms a target's own grammar reads in one way only, where its binding
// powers and capabilities say nothing: the renderer writes that way for that
// target, and the shared spelling everywhere else. The records of such facts,
// one row per target, are headers of their own in facts/ (readings.h,
// query_forms.h, spellings.h, type_words.h), so that a new member of one
// recompiles only the printers that read it; their rows are filled in
// facts/rows.cpp, and the engine's facts in facts/records.cpp.
#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "syntax/ast/core.h"
#include "syntax/ast/expr.h"
#include "syntax/ast/operators.h"
#include "syntax/dialect/features.h"
#include "syntax/dialect/registry.h"
#include "syntax/vocab/literal_text.h"
#include "syntax/vocab/operator_codes.h"
#include "syntax/vocab/source_text.h"
#include "syntax/vocab/symbols.h"

namespace korvel {

// The names a method call `(x).f(1)` (the call f(x, 1)) may have and a call
// f(x, 1) may not: empty where the target reads no method calls.
const KeywordSet& method_only_names(Dialect target);

// ---- operators a target spells as calls ------------------------------------
// An operator the target's grammar reads as another operator, or not at
// all, while its engine has a function of the same meaning:
//
//   in the tree               the target reads it as     written for it as
//   a || b (concatenation)    OR (mysql)                 CONCAT(a, b); a chain
//                                                        of them one call,
//                                                        CONCAT(a, b, c)
//   a ^ b (exponent)          XOR (mysql, lenient), or   POWER(a, b)
//                             no operator (sqlite, ...)
//   a # b (postgres's xor)    no operator (duckdb)       xor(a, b)
//
// CONCAT gives NULL when an argument is NULL, as `||` does; POWER(a, b) is
// `a ^ b` of the same operands, a double; xor(a, b) is `#` of the same
// signed integers. A target whose `||`, `^` or `#` is the operator keeps it.
enum class OperatorCall : uint8_t { None, Concat, Power, Xor };
// What the target's grammar asks for: the call, where its engine has one
// (operator_call_name). Inline to the operator: every operation asks it,
// and most are none of the three.
OperatorCall operator_call_of_three(const DialectFeatures& target, OperatorCode op);
inline OperatorCall operator_call(const DialectFeatures& target, OperatorCode op) {
  if (op.code != opcode::StringConcat && op.code != opcode::Exponent && op.code != opcode::BitwiseXor) [[likely]]
    return OperatorCall::None;
  return operator_call_of_three(target, op);
}
// The function the target's engine spells the call with; empty where it
// has none of the operator's meaning (the operator is written then, and the
// target's reading of it refuses it).
std::string_view operator_call_name(OperatorCall call, Dialect target);

// The null-safe equality as the target's engine spells it:
// TargetFacts::null_safe_equality.

// An interval of every field of a range (mysql's '1:30' HOUR_MINUTE,
// postgres's INTERVAL '1-6' YEAR TO MONTH) for a target whose engine has no
// literal of a range of fields but reads the fields in words (duckdb): the
// string of them, `'1 hour 30 minutes'`, `'1 year 6 months'`; nothing for a
// value that does not give every field of the range in digits. A whole
// number of a single field that is no standard field of the literal (a
// week, a decade, a millisecond, a microsecond) is `'14 microseconds'`, a
// quarter three months (`'6 months'` of 2 QUARTER).
std::optional<std::string> interval_words(std::string_view token, DateTimeField fields);

// An interval of a unit of two fields (mysql's DAY_HOUR) in a target that
// reads interval literals only: a whole number is the count of the unit's
// last field (INTERVAL 2 DAY_HOUR is two hours, INTERVAL '2' HOUR); a string
// of every field ('1:30' HOUR_MINUTE) is the standard literal of the same
// fields (INTERVAL '1:30' HOUR TO MINUTE) where the target's engine has
// that (TargetFacts::interval_field_range_literal), and its fields in words
// where it has none.
// The last field of such a unit (HOUR of DAY_HOUR); nothing for a unit of
// one field and for the units ending in microseconds, whose numbers mysql
// reads otherwise.
std::optional<DateTimeField> last_interval_field(DateTimeField unit);

// `'1 2:30'` for DAY_MINUTE: a string of digits that gives every field of a
// unit of two or more fields, between the separators mysql writes and the
// standard literal of the same fields reads ('1-2' YEAR_MONTH, '1:30'
// HOUR_MINUTE, '1 2:3:4' DAY_SECOND).
bool interval_string_gives_every_field(std::string_view token, DateTimeField unit);
// `'90'` under DAY(3): the leading field's digits fit its precision, which
// then says nothing about the value.
bool interval_value_fits_precision(std::string_view token, uint32_t precision);
// A target that reads an interval only as an expression of its own unit
// words (mysql): an interval literal is written INTERVAL '1-6' YEAR_MONTH,
// INTERVAL '90' DAY (for '90' DAY(3)), where the value gives its fields.
bool interval_literal_as_expression(Dialect target);
// A whole number of one field in an interval literal of `source` (duckdb's
// INTERVAL 1 DAY), for a target whose interval literal takes its value as a
// string only (postgres): INTERVAL '1' DAY counts the same field, for the
// fields every such grammar has (YEAR to SECOND).
bool interval_number_as_string(Dialect source, Dialect target, DateTimeField field);
// The fields every grammar's interval literal of one field has: YEAR,
// MONTH, DAY, HOUR, MINUTE and SECOND.
bool standard_interval_field(DateTimeField field);
// Whether an EXPLAIN option's value is false (OFF, FALSE, 0, NO): an
// ANALYZE of it is left out for a target that takes ANALYZE of any value
// as ANALYZE (facts/statement_facts.h).
bool explain_value_false(std::string_view value);
// mysql's INTERVAL (a + 1) DAY, of a value other than a literal, for a
// target whose interval literal takes a string only and whose number times
// an interval is that many of it: (a + 1) * INTERVAL '1' DAY.
bool interval_written_as_product(Dialect target, const Expr::Interval& interval);
// The whole number an interval literal's text gives its field, `1` of
// INTERVAL 1 DAY and of duckdb's INTERVAL (1) DAY; nothing for a string or
// another expression.
std::optional<std::string_view> interval_literal_number(std::string_view text);

// ---- Spellings of names and strings for another dialect ---------------------
//
// A tree read in one dialect and written for another keeps every spelling
// the target reads as the same node; each spelling below that the target
// does not read is written in the target's form of the same node, or the
// statement is refused where the target has none. The table is the whole
// list (SPELLING_FORMS in target_forms.cpp, one row each). The rows marked
// (*) depend on the place in the statement, so they are rewritten only when
// the target's read-back refused the text as written (transpile renders it
// a second time then):
//
//   spelling in the tree               read by a target with        written otherwise as
//   "name"                             `"` among its name quotes    its own name quote: `name`
//                                      (databricks and sqlite, whose ((*) where "..." is a string)
//                                      engines may read it as a
//                                      string, get their own quote)
//   `name`                             "`" among its name quotes    its own name quote: "name"
//   [name]                             `[` among its name quotes    its own name quote: "name"
//   key (a bare name it reserves)      never                        (*) its own name quote: `key`,
//                                                                   where quoting keeps what the
//                                                                   bare name names
//   'name' (a name as a string)        a string read there          (*) its own name quote: "name"
//   "text" (a string)                  double-quoted strings        'text'
//   'it\'s' (backslash escapes)        backslash escapes            'it''s'; E'a\nb' where it has E'...'
//   'C:\dir' (a plain backslash)       no backslash escapes         'C:\\dir'
//   $$it's$$, $tag$...$tag$            dollar quotes                'it''s'
//   E'a\nb'                            escape strings               'a\nb' where backslashes escape,
//                                                                   else the characters themselves
//   U&'d\0061t'                        Unicode strings (not         'dat'
//                                      duckdb's engine)
//   N'text'                            national strings             'text'
//   'a' 'b' (on one line)              same-line joining            'ab'
//   'a'                                an engine that joins them    'ab'
//   'b' (on two lines)                 (all but sqlite's)
//   _utf8'text'                        character-set introducers    refused
//   a NUL character ('\0')             backslash escapes            refused
//   X'4142' as bytes                   X'...' read as bytes         refused where it reads a bit string
enum class Spelling : uint8_t {
  DoubleQuotedName,
  BacktickName,
  BracketName,
  ReservedBareName,
  StringName,
  DoubleQuotedString,
  BackslashEscapes,
  PlainBackslash,
  DollarQuotedString,
  EscapeString,
  UnicodeString,
  NationalString,
  SameLineAdjacentStrings,
  CharsetIntroducer,
  NulCharacter,
  HexString,
  JoinedStrings,
};

struct SpellingForm {
  Spelling spelling;
  std::string_view written;                // the spelling, as an example
  bool (*reads)(Dialect);                  // whether a target reads it as written
  std::string_view otherwise;              // what is written for a target that does not
};

// Whether `target` reads the spelling as written (the row's test).
bool target_reads(Spelling spelling, Dialect target);

// N'text' where a dialect's grammar reads it as the word N before a string
// (a string typed N) while its engine reads the national string there
// (postgres: a CHAR, duckdb: a VARCHAR): the word and the string, when
// `cast` is one; the renderer writes it as the target's national string or
// plain string, and the comparison takes the two as one.
struct NationalPrefixed {
  const Ident* prefix;
  const Literal* string;
};
std::optional<NationalPrefixed> national_prefixed_string(const Expr::Cast& cast, Dialect dialect,
                                                         const SymbolResolver& resolver);

// The name-quote rows: a quoted identifier's quote characters and its row
// (nothing for None and Single, which quote no name of the table).
struct NameQuote {
  char open;
  char close;
  Spelling spelling;
};
std::optional<NameQuote> name_quote(QuoteStyle quote);
// The target's own delimited-identifier quote: the first of its name quotes
// that its engine reads as a name whatever its settings.
NameQuote own_name_quote(Dialect target);
// Whether the target's engine may read a name quoted with `open`, which its
// grammar reads as a name, as a string (databricks's and sqlite's "..."):
// such a name is written in the target's own name quote instead, which the
// engine reads as a name either way.
bool engine_may_read_as_string(Dialect target, char open);

// Whether the target's engine reads a backslash in '...' as an escape
// which the string forms its parse document lists do not name (the string
// record's engine_backslash_escapes: bigquery, hive, databricks, snowflake,
// clickhouse): a string holding a backslash is refused for it, since
// neither spelling keeps its characters.
bool engine_escapes_backslashes(Dialect target);
// The string rules of `dialect`'s engine: its grammar's, with backslash
// escapes where the engine decodes them though the grammar does not (the
// dialects above). A string read there is written for another dialect, and
// compared with the read-back, by the characters the engine reads: 'a\nb'
// from bigquery is a newline, E'a\nb' for postgres.
StringLiteralSyntax engine_string_literals(Dialect dialect);
// Whether every backslash in `text` begins one of the escapes those engines
// all read alike: \n, \t, \r, \\, \' and \" (bigquery refuses others such
// as \d, hive drops their backslash, \x01 is a byte in bigquery only).
bool common_escapes_only(std::string_view text);

// mysql's CAST(x AS CHAR) keeps the whole string ("CHAR with no length: a
// string of any length", its cast reference), where postgres's and
// snowflake's bare CHAR is CHAR(1) and VARCHAR has no length: a cast from
// mysql to a bare CHAR is written as one to VARCHAR for them.
bool cast_to_char_takes_varchar(Dialect source, Dialect target);
// The words of mysql's bare CHAR there: CHAR, CHARACTER, and NCHAR, the same
// string in the national character set ("NCHAR is like CHAR", its cast
// reference; without a length a string of any length too).
inline bool cast_char_word(CharacterSpelling spelling) {
  return spelling == CharacterSpelling::Char || spelling == CharacterSpelling::Character ||
         spelling == CharacterSpelling::Nchar;
}

// duckdb's and sqlite's casts to a character type keep the whole string
// whatever length the type says (their engines answer 'hello' for
// CAST('hello' AS VARCHAR(3)), CAST('hello' AS CHAR(3)) and CAST('hello' AS
// CHAR)), where postgres's cut it ("an explicit cast to character
// varying(n) or character(n) truncates to n characters", a bare CHAR being
// CHAR(1)), mysql's (CHAR(n) "causes the cast to use no more than n
// characters") and snowflake's (a bare CHAR is VARCHAR(1), a longer string
// is an error): such a cast is written for them as one to a string of any
// length, VARCHAR, or CHAR where the target's cast targets name no VARCHAR.
bool cast_keeps_whole_string(Dialect source, Dialect target);
// Whether the type of such a cast cuts the string in those targets: a
// length, or a bare CHAR.
inline bool character_type_cuts(const DataType::Character& c) {
  if (c.charset) return false;
  if (c.size) return true;
  switch (c.spelling) {
    case CharacterSpelling::Char:
    case CharacterSpelling::Character:
    case CharacterSpelling::Nchar:
    case CharacterSpelling::NationalChar:
    case CharacterSpelling::NationalCharacter: return true;
    default: return false;
  }
}

// ... and the other way: postgres's cast to CHARACTER VARYING(n) cuts the
// string to n characters and its cast to CHARACTER(n) (a bare CHAR being
// CHAR(1)) cuts it and pads it with blanks; mysql's to CHAR(n) cuts it. For
// duckdb and sqlite, whose casts keep it whole, the cut is written
// substr(CAST(x AS CHAR(n)), 1, n), and the padding as n blanks joined
// before the cut: substr(CAST(x AS CHAR(n)) || '   ', 1, n).
struct StringCut {
  uint32_t length;
  bool padded;
};
std::optional<StringCut> string_cast_cut(Dialect source, Dialect target, const DataType::Character& c);

// sqlite's integers are 64 bits wide, its literals' too: `1 << 63` is
// -9223372036854775808 there, where postgres's and duckdb's literal 1 is a
// 4-byte integer (postgres's shift of an integer takes the count modulo
// 32, `1 << 63` is -2147483648 and `256 >> 40` 1; duckdb's is out of
// range): an integer literal shifted is written for them as a BIGINT.
bool shifted_literal_widened(Dialect source, Dialect target);
// The integer literal a shift `e` shifts, or null.
const Literal* shifted_integer_literal(const Expr::BinaryOp& e);

// Whether `d`'s engine reads X'41' as bytes: where the dialect has blob
// literals, and where its engine does though its grammar scans a bit string.
bool reads_hex_as_bytes(Dialect d);

// The escape character of a LIKE pattern written without ESCAPE
// (TargetReadingFacts::like_escape): a pattern that may hold a backslash, read
// where it escapes, is written for a target without one with ESCAPE '\'.
// Whether a LIKE without ESCAPE read in `source` takes ESCAPE '\' for
// `target`.
bool like_escape_written(Dialect source, Dialect target);
// ... and the mirror: a pattern read where LIKE has no escape takes
// ESCAPE '' for a target whose LIKE escapes with the backslash (postgres:
// "select no escape character by writing ESCAPE ''"; mysql: the escape
// sequence is one character, "or empty to specify that no escape character
// is used").
bool like_no_escape_written(Dialect source, Dialect target);

// The expressions a target says in other words (facts/meanings.h; the
// others are TargetFacts::unknown_written_as_null and
// position_written_as_instr):
// - sqlite's x IN () and x NOT IN () for a target whose grammar reads no
//   empty list (every one but sqlite and lenient): FALSE and TRUE, the values
//   sqlite's engine gives whatever x is, NULL too.
bool empty_in_list_written_as_truth(Dialect source, Dialect target);
// A struct constructor of another dialect (bigquery's STRUCT(1 AS a)) for a
// target whose structs are written {'a': 1} (duckdb: a struct of the named
// fields in order, whose keys are names of any case, a name once).
bool struct_written_in_braces(Dialect source, Dialect target);

// What the tree shows of the case of an ILIKE operand's characters: a
// string literal of characters without case (digits, symbols, CJK), of
// some with case all ASCII, of one with case past ASCII; Unknown for any
// other expression (a column, a parameter) or a string of bytes that are
// not UTF-8. `source_text`: the text the tree's spans index.
enum class LetterCase : uint8_t { None, Ascii, NotAscii, Unknown };
LetterCase ilike_operand_case(const Expr& e, Dialect source, SourceText source_text);

// ILIKE for a target whose grammar reads none and whose engine's LIKE
// ignores the case of ASCII letters and of no others (sqlite: 'A' LIKE 'a'
// is 1, 'É' LIKE 'é' is 0): LIKE, where the tree shows that no other
// character's case enters: the pattern is a string of no character with
// case (whatever the value, only the same character matches one of it), or
// it and the value are strings whose characters with case are ASCII
// (duckdb's ILIKE matches the Kelvin sign with k, and 'İ' with i, so k and
// i have case: unicode.h's has_case).
bool ilike_written_as_like(const Expr::Like& e, Dialect source, Dialect target, SourceText source_text);

// A DATE, TIME or TIMESTAMP literal for a target that reads no typed
// literal (sqlite, whose values of time are text): the string its date and
// time functions give for it, `'2024-01-02'` for DATE '2024-01-02', where the
// literal's string is that text already (date(x), time(x), datetime(x) give
// x: a valid date, whole seconds, no time zone). Nothing for any other
// literal, or target.
std::optional<std::string_view> temporal_literal_text(const Literal& literal, SourceText source_text,
                                                      Dialect target);
inline bool is_temporal_literal(const Literal& literal) {
  return std::holds_alternative<LiteralKind::Date>(literal.kind.v) ||
         std::holds_alternative<LiteralKind::Time>(literal.kind.v) ||
         std::holds_alternative<LiteralKind::Timestamp>(literal.kind.v);
}

// snowflake's `v:a.b[0]::string`, the string of a path's value (a JSON
// string's characters, any other value's JSON text, NULL for a JSON null),
// for duckdb, whose engine gives the same as json_extract_string(v,
// '$.a.b[0]'): the JSON path of `s`, its keys as written (snowflake's are
// case-sensitive), for such a pair of dialects and a cast of `s` to a string
// type without a length; nothing for any other (a path whose value is
// compared or computed with is VARIANT's in snowflake and JSON's in duckdb,
// which the engines convert otherwise; an index that is no whole number).
std::optional<std::string> semi_structured_string_path(const SemiStructuredAccessExpr& s, const DataType& cast_type,
                                                       Dialect source, Dialect target, SourceText source_text,
                                                       const SymbolResolver& resolver);
// The JSON path alone, whatever `s` stands in.
std::optional<std::string> semi_structured_json_path(const SemiStructuredAccessExpr& s, Dialect source,
                                                     Dialect target, SourceText source_text,
                                                     const SymbolResolver& resolver);
inline constexpr std::string_view JSON_STRING_CALL = "json_extract_string";

// Where an engine puts NULLs among the keys of an ORDER BY that says neither
// NULLS FIRST nor NULLS LAST (TargetReadingFacts::null_order). For another dialect
// whose default differs, the source's order is written out where the target
// spells NULLS FIRST / NULLS LAST (mysql and mssql do not, so their ORDER BY
// keeps the target's default).
// Whether NULLs come first in `dialect` for a key without NULLS FIRST/LAST
// (`ascending`: no DESC); nothing where the dialect has no known default.
std::optional<bool> default_nulls_first(Dialect dialect, bool ascending);
// The NULLS FIRST (true) or LAST (false) to write for a key without one,
// read in `source` and written for `target`; nothing to write.
std::optional<bool> nulls_first_to_write(Dialect source, Dialect target, bool ascending);

// Whether `source`'s hexadecimal and bit literals are bytes (below): mysql's.
// mysql's hexadecimal literals 0x41 and X'41' and bit literals 0b1000001
// and b'1000001' are a binary string, and the number they spell where
// arithmetic takes them; other dialects read 0x41 as a number (postgres,
// sqlite) or not at all (duckdb's engine reads `0 AS x41`), and b'101' as a
// bit string (postgres, duckdb). The hex digits of its bytes, an even count
// (0x141 is the bytes 01 41, 0b101 and b'101' the byte 05: mysql fills the
// first byte with zeros), for a literal `text` read in `source`; nothing for
// any other literal (mysql reads no X'141').
std::optional<std::string> hex_binary_digits(Dialect source, std::string_view text);
// Whether such a literal's `text` is a bit literal (0b101, b'101'), not a
// hexadecimal one.
inline bool bit_literal_text(std::string_view text) {
  return text.size() >= 2 && (text[0] == 'b' || text[0] == 'B' || text[1] == 'b' || text[1] == 'B');
}
// sqlite's, postgres's, bigquery's and clickhouse's 0x41 is the integer 65
// (their numeric-literal pages), and postgres's 0o17 and 0b101 the integers
// 15 and 5 (clickhouse's 0b101 too); duckdb's engine reads `0x41` as 0 with
// the alias x41 (and 0o17, 0b101 alike), mysql's as bytes, and the grammars
// here of bigquery, clickhouse and the dialects without such numbers as 0
// with the alias x41. Its radix and digits, for a literal `text` read in
// `source` and written for `target`, where the target's engine or grammar
// reads it as anything else: it is written as the number in decimal there.
// sqlite's engine reads the literal as a 64-bit two's complement integer
// (0xFFFFFFFFFFFFFFFF is -1, 0x8000000000000000 the least integer) and
// refuses one past 64 bits ("hex literal too big"), so a target whose
// engine reads 0x... as the unsigned number gets those in decimal too.
std::optional<RadixSplit> radix_integer_digits(Dialect source, Dialect target, std::string_view text);
// The digits and radix of such a literal `text` that `source`'s engine reads
// as an integer, whatever a target reads; nothing for any other literal.
std::optional<RadixSplit> radix_integer_literal(Dialect source, std::string_view text);
// An integer literal past 64 bits (99999999999999999999): sqlite's engine
// reads it as a float, 1e20 ("Literal Values": an integer that does not fit
// a 64-bit signed integer is a REAL), where duckdb's is a HUGEINT, and
// postgres's, mysql's, mssql's and redshift's an exact numeric or decimal.
// Whether a decimal integer literal `text` read in `source` is such a
// number `target` reads as a float, one the float does not hold exactly
// (2^63 is the same number there).
bool wide_integer_read_as_float(Dialect source, Dialect target, std::string_view text);
// ... past 64 bits, whether or not the float holds it (an operand of
// arithmetic, whose float sum or product is no exact one: 2^63 + 1)
bool wide_integer_past_64_bits(Dialect source, Dialect target, std::string_view text);
// Whether a double holds the decimal integer `text` exactly (2^63 does).
bool float_holds_integer(std::string_view text);
// Whether the literal `text` with an exponent is past a double's range
// (1e400, 1e-400) where one of the engines reads it as a double (sqlite,
// duckdb: inf, 0) and the other as the exact decimal (postgres).
bool number_past_float(Dialect source, Dialect target, std::string_view text);
// The number 0x`digits` spells, in decimal; nothing past 64 bits.
std::optional<std::string> hex_number_text(std::string_view digits);
// The number `source`'s engine reads the radix `digits` as, in decimal:
// negative from 2^63 where it wraps; nothing past 64 bits.
std::optional<std::string> radix_integer_text(Dialect source, RadixSplit digits);
// sqlite's negation of a 0x... literal it reads as a negative integer, for
// a target that reads the literal otherwise, in decimal: the positive
// number (-0xFFFFFFFFFFFFFFFF is 1); empty for -0x8000000000000000, which
// its engine refuses ("hex literal too big") but through a unary plus, its
// operand (-+0x8000000000000000 is 2^63 there); nothing for any other
// negation. `text` is the source text the spans are in.
std::optional<std::string> negated_hex_integer_text(Dialect source, Dialect target, const Expr::UnaryOp& e,
                                                    SourceText text);

// The names of a quoted table path (TargetFacts::quoted_name_is_path): nothing where `text` holds no dot or a name
// between two dots is empty.
bool split_quoted_path(std::string_view text, std::string_view (&names)[8], size_t& count);

// Whether a target's engine reads `word` as its own where korvel writes a
// name (a column, a table, an alias after AS, a column definition), asked of
// the engine itself: duckdb's and sqlite's words (test_transpile_engine_meanings.py
// asks again, for every word of the vocabulary and of the engines' keyword
// lists); none for a target whose engine does not run here. A bare name
// among them is written in the target's name quote for it (pivot, qualify,
// semi for duckdb; autoincrement, raise for sqlite), but for a function's
// name, which the engine reads as a call before `(`.
bool engine_reserves(Dialect target, std::string_view word);

// Whether quoting `text` in `dialect` names what the bare word names.
bool quoting_keeps_name(Dialect dialect, std::string_view text);

// A name's case by each engine's rule, between two dialects whose rules
// differ (the reading facts' names_ignore_case and bare_name_case):
//   Fold        the source's quotes decide no case and the target folds
//               bare names (postgres and redshift to lower case, snowflake
//               to upper): every name is written as the target's fold of
//               it, bare where the bare word is that name, else quoted in
//               the folded case, so `[Discount]` and `Discount` from mssql
//               are both `discount` for postgres
//   KeepApart   the source's quotes decide case and the target's names
//               ignore it: two names of one statement that only their case
//               keeps apart (postgres's "A" beside a) are refused, the
//               target reading them as one
//   None        a name is written as its quoting says
enum class NameCaseCrossing : uint8_t { None, Fold, KeepApart };
NameCaseCrossing name_case_crossing(Dialect source, Dialect target);
// A name's letters in the case `dialect` folds bare names to (ASCII only, as
// postgres and snowflake fold them).
std::string folded_name(Dialect dialect, std::string_view text);
// Whether `text` written bare is read as a name of exactly its letters by a
// target that folds bare names: letters, digits, `_` and bytes past ASCII,
// not starting with a digit (reserved words are the renderer's question).
bool bare_word_holds(std::string_view text);

}  // namespace korvel
