// The rows of operands made text of the meanings transpile writes in other
// words (the other kinds' lists, and what a row is, are in facts/meanings.h,
// which includes this one).
#pragma once
#include <cstdint>

namespace korvel {

// ---- operands made text ----------------------------------------------------
// An operand that a cast to a character type or `||` makes text, whose text
// the target's engine writes otherwise than the source's. A row is
// `X(Name, "source says", "target writes", "why")`. The printer asks the
// rows where it writes such an operand (a cast's, render/cast_operands.cpp;
// a `||`'s, render/expr_operator_forms.cpp) and writes it by the first that
// applies: `TextOperandMeaningWhen::Name`, whether the row applies to the
// operand, and `TextOperandMeaningPrinter::Name`, which writes it (both in
// render/cast_operands.cpp), writing the source's expressions it holds by
// render_substituted_operand (render/nodes.h). The row has no part in the
// comparison: the printer records what each row writes
// (render/substitutions.h), which transpile's read-back checks
// (frontend/api/compare/written.cpp).
// clang-format off
#define KORVEL_TEXT_OPERAND_MEANINGS(X) \
  X(BooleanAsNumber, \
    "sqlite's and mysql's TRUE || 'x', CAST(1 = 1 AS CHAR)", "CAST(TRUE AS INTEGER) || 'x' (postgres, duckdb)", \
    "their booleans are the integers 1 and 0, whose text is '1' and '0'; the target's text of a boolean is a word") \
  X(BooleanAsWord, \
    "duckdb's and postgres's TRUE || 'x', CAST(1 = 1 AS VARCHAR)", \
    "CASE TRUE WHEN 1 THEN 'true' WHEN 0 THEN 'false' END || 'x' (sqlite, mysql)", \
    "their text of a boolean is 'true' or 'false'; the target's boolean is the integer 1 or 0, and its text a digit") \
  X(DecimalAsFixedText, \
    "duckdb's and postgres's CAST(123456789 AS DECIMAL(18, 3)) || '', CAST(CAST(7 AS DECIMAL(10, 2)) AS TEXT)", \
    "printf('%.3f', CAST(123456789 AS DECIMAL(18, 3))) || '' (sqlite); refused naming the scale of an operand not " \
    "a number literal", \
    "their text of a DECIMAL has the scale's digits ('123456789.000'); the target has no fixed-point type, its " \
    "number's text is its own ('123456789'), and its printf of a NULL '0.000'") \
  X(FractionDecimalText, \
    "duckdb's '0.1'::DECIMAL(3,3)::VARCHAR ('.100'), postgres's CAST(CAST('-0.1' AS DECIMAL(3,3)) AS TEXT) ('-0.100')", \
    "regexp_replace(CAST(x AS VARCHAR), '^(-?)0\\.', '\\1.') (postgres); regexp_replace(CAST(x AS VARCHAR), " \
    "'^(-?)\\.', '\\10.') (duckdb)", \
    "the text of a DECIMAL(p, p), of no digit before the point, has no 0 there in duckdb and one in postgres: the " \
    "target's text of it, the 0 put in or taken out") \
  X(FloatAsFifteenDigits, \
    "sqlite's CAST(100 AS FLOAT8) || '', CAST(1e20 AS REAL) || '', AVG(x) || '' ('100.0', '1.0e+20')", \
    "replace(regexp_replace(printf('%.15g', CAST(x AS DOUBLE PRECISION)), '^(-?[0-9]+)(e|$)', '\\1.0\\2'), " \
    "'inf', 'Inf') (duckdb); the same of CAST(CAST(CAST(x AS DOUBLE PRECISION) AS NUMERIC) AS DOUBLE PRECISION) " \
    "made TEXT, 'Infinity' as 'Inf' (postgres)", \
    "sqlite writes a float in 15 significant digits with a point and a zero where they have none; duckdb's and " \
    "postgres's text of a double is its shortest digits ('100' in postgres, '1e+20' in duckdb). duckdb's printf " \
    "writes the 15 digits, postgres's cast of a double to NUMERIC keeps them, and the pattern puts the point's zero") \
  X(BranchesAsDouble, \
    "duckdb's CASE WHEN c THEN CAST(7 AS BIGINT) ELSE 1e1 END || '', COALESCE(NULL, CAST(1 < 2 AS DOUBLE), 'abc') " \
    "|| '' ('7.0', '1.0')", \
    "CAST(CASE WHEN c THEN CAST(7 AS BIGINT) ELSE 1e1 END AS REAL) || '' (sqlite)", \
    "duckdb and postgres give a CASE or COALESCE one type of all branches, a double beside a double; sqlite the " \
    "branch taken as it is, whose integer's text has no '.0' (its cast to REAL is the double)") \
  X(BranchesAsDecimal, \
    "duckdb's COALESCE(NULL, CAST(NULL AS DECIMAL(5,2)), '7') || '' ('7.00')", \
    "CAST(COALESCE(NULL, CAST(NULL AS NUMERIC(5, 2)), '7') AS NUMERIC(5, 2)) || '' (postgres)", \
    "duckdb gives a CASE or COALESCE of one DECIMAL(p, s) and strings that type, whose text has the scale's " \
    "digits; postgres's of a NUMERIC(p, s) and a string is its unbounded numeric, which keeps each value's scale") \
  X(BytesAsHexText, \
    "postgres's CAST(CAST('true' AS BYTEA) AS TEXT), CAST('A' AS BYTEA) || '' ('\\x74727565', '\\x41')", \
    "('\\x' || lower(hex(x))) (duckdb); nullif(lower(replace(replace(quote(x), 'X''', '\\x'), '''', '')), " \
    "'null') (sqlite, whose hex of NULL is '')", \
    "postgres writes bytes made text as '\\x' and two hex digits a byte; sqlite's text of them is the bytes " \
    "themselves, duckdb's the printable ones as they are") \
  X(BytesAsUtf8Text, \
    "sqlite's CAST('A' AS BLOB) || '', CAST(CAST('A' AS BLOB) AS TEXT) ('A')", "convert_from(x, 'UTF8') (postgres)", \
    "sqlite's text of bytes is the bytes themselves, read as UTF-8; postgres's is their hex digits ('\\x41'), " \
    "its convert_from the text they spell") \
  X(PaddedCharAsText, \
    "postgres's CAST(7 AS CHAR(3)) || '', CAST(CAST(x AS NCHAR(3)) AS TEXT) ('7'), a CASE or COALESCE of it and " \
    "string literals", \
    "rtrim(substr(CAST(7 AS CHAR(3)) || '   ', 1, 3), ' ') || '' (duckdb, sqlite), rtrim of the CASE", \
    "postgres pads a CHAR(n) with blanks and drops its trailing blanks where it is made text; the target's cast " \
    "keeps the string, written padded, and its rtrim drops them") \
  X(IntegerBranchesAsText, \
    "sqlite's CASE WHEN c THEN CAST('-7' AS NAME) ELSE 'abc' END || '', COALESCE(NULL, 7, '007') || '', " \
    "COALESCE(NULL, CAST('-7' AS TEXT), 3000000000) || ''", \
    "CASE WHEN c THEN CAST(CAST('-7' AS BIGINT) AS TEXT) ELSE 'abc' END || '' (postgres, duckdb)", \
    "sqlite gives the branch taken as it is, the integer's digits or the string; the target takes a string literal " \
    "beside an integer branch as an integer ('abc' fails, '007' is 7): its text of each integer branch is the " \
    "same digits, and beside text the strings stay as they are; beside a cast to text, which its binder mixes with " \
    "no integer (\"Cannot mix values of type VARCHAR and INTEGER_LITERAL\"), the cast's text is the source's") \
  X(NumberBranchesAsText, \
    "mysql's CONCAT(COALESCE(NULL, CAST(7 AS CHAR), 3000000000), ''), a column of the result CASE WHEN c THEN " \
    "CAST(7 AS CHAR) ELSE 2 END (text: a string among the branches makes their type a string's)", \
    "CONCAT(COALESCE(NULL, CAST(7 AS VARCHAR), CAST(3000000000 AS TEXT)), ''), CASE WHEN c THEN CAST(7 AS VARCHAR) " \
    "ELSE CAST(2 AS TEXT) END (duckdb, postgres)", \
    "the target's binder gives a string beside a number the number's type, or none (duckdb: \"Cannot mix values of " \
    "type VARCHAR and INTEGER_LITERAL\"); its TEXT of each number branch is the source's text of the same digits " \
    "(a float's are the target's), and of a truth value the TEXT of its INTEGER (mysql's TRUE is the integer 1, " \
    "postgres's TEXT of TRUE 'true'), where the value is made text or is the column itself (another operation " \
    "takes the text as its own rules read it)") \
  X(TakenTextBranchesAsText, \
    "sqlite's COALESCE(NULL, CAST(255 AS TEXT), 2.5), CASE WHEN 1 > 0 THEN '7' ELSE TRUE END || '' (the text " \
    "taken: '255', '7')", \
    "COALESCE(NULL, CAST(255 AS TEXT), CAST(2.5 AS TEXT)), CASE WHEN 1 > 0 THEN '7' ELSE CAST(TRUE AS TEXT) END " \
    "|| '' (duckdb, postgres)", \
    "sqlite gives the branch taken as it is; the target's binder mixes no text with a number or a boolean " \
    "(\"Cannot mix values of type VARCHAR and DECIMAL(2,1)\", \"CASE types text and integer cannot be matched\") " \
    "or reads a string as the number's type: where the tree shows the branch taken is text, its form of each " \
    "other branch as TEXT, never taken, is that text, as the column itself or made text")
// clang-format on

enum class TextOperandMeaning : uint8_t {
// Keeps a row's first argument as an enumerator and drops the rest through the variadic part, so
// the three texts of a row never reach the enum and serve here as documentation only. Commas
// inside the quoted texts do not split arguments, and adjacent literals without a comma between
// them stay one argument, so a long text can run over several lines. The comma after the name
// separates the enumerators; the one left after the last row is allowed in an enum. A row's name
// must be a valid identifier and unique in the list, since a repeated one would define the same
// enumerator twice and fail to compile.
#define KORVEL_TEXT_OPERAND_MEANING_ENUM_(name, ...) name,
  // Expands the list here, so the enumerators are numbered from 0 in row order: BooleanAsNumber is
  // 0, BooleanAsWord 1, DecimalAsFixedText 2, and so on to TakenTextBranchesAsText at 12.
  // Inserting or moving a row renumbers those after it, so a value should not be stored or written
  // as a bare number; the order also matters where the first row that applies wins. The uint8_t
  // base leaves room for 256 rows. In the list, each line but the last must end in a backslash,
  // and a line comment between rows would swallow the rows after it, as the lines are joined
  // first.
  KORVEL_TEXT_OPERAND_MEANINGS(KORVEL_TEXT_OPERAND_MEANING_ENUM_)
#undef KORVEL_TEXT_OPERAND_MEANING_ENUM_
};

}  // namespace korvel
