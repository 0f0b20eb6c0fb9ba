"""A case of each meaning row: the printer writes the target's form of the source's meaning, and the read-back
takes it as the source's.
"""

import re

import pytest

from helpers import ROOT, assert_written_as, transpile_refusal


# ---- the meaning rows ------------------------------------------------------------
# A case of each row of the printer's and the comparison's one list of meanings
# (src/syntax/render/facts/meanings.h), by the row's name: the printer writes the
# target's form, and the read-back takes it as the source's (transpile refuses a
# text it reads back as another tree).

class Refused(str):
    """A case of a row whose target has no spelling of the source's meaning: transpile's refusal message."""


MEANING_ROW_CASES = {
    # types
    "CharAsVarchar": ("mysql", "postgres", "SELECT CAST(x AS CHAR), CAST(x AS CHAR(3)) FROM t",
                      "SELECT CAST(x AS VARCHAR), CAST(x AS VARCHAR(3)) FROM t"),
    "AffinityType": ("sqlite", "duckdb", "SELECT CAST(x AS FLOAT8), CAST(x AS MONEY) FROM t",
                     "SELECT CAST(x AS DOUBLE PRECISION), CAST(x AS NUMERIC) FROM t"),
    "WholeString": ("duckdb", "postgres", "SELECT CAST(x AS VARCHAR(3)) FROM t", "SELECT CAST(x AS VARCHAR) FROM t"),
    "BytesAsBlob": ("mysql", "sqlite", "SELECT hex(CAST('A' AS BINARY))", "SELECT hex(CAST('A' AS BLOB))"),
    "IntegerAsBigint": ("sqlite", "postgres", "SELECT CAST(x AS INT), CAST(x AS INT2) FROM t",
                        "SELECT CAST(x AS BIGINT), CAST(x AS BIGINT) FROM t"),
    "CastTargetWords": ("postgres", "mysql", "SELECT CAST(x AS INTEGER) FROM t", "SELECT CAST(x AS SIGNED) FROM t"),
    "DecimalDefault": ("duckdb", "postgres", "SELECT CAST(x AS DECIMAL) FROM t", "SELECT CAST(x AS NUMERIC(18, 3)) FROM t"),
    "FloatWidth": ("duckdb", "postgres", "CREATE TABLE t (x FLOAT)", "CREATE TABLE t (x REAL)"),
    "TinyintAsSmallint": ("mysql", "postgres", "CREATE TABLE t (x TINYINT)", "CREATE TABLE t (x SMALLINT)"),
    "MediumintAsInteger": ("mysql", "duckdb", "CREATE TABLE t (x MEDIUMINT)", "CREATE TABLE t (x INTEGER)"),
    "MssqlBuiltin": ("mssql", "postgres", "CREATE TABLE t (m money, u uniqueidentifier)",
                     "CREATE TABLE t (m NUMERIC(19, 4), u UUID)"),
    "MysqlBuiltin": ("mysql", "postgres", "CREATE TABLE t (y YEAR)",
                     Refused("postgres has no type of the values of mysql's built-in type: `YEAR` at bytes 18..22")),
    "IntegerOfRange": ("duckdb", "postgres", "CREATE TABLE t (x UBIGINT)", "CREATE TABLE t (x NUMERIC(20, 0))"),
    "TimeOfMicroseconds": ("postgres", "duckdb", "CREATE TABLE t (a TIME(6), b TIMESTAMPTZ(6))",
                           "CREATE TABLE t (a TIME, b TIMESTAMPTZ)"),
    "BuiltinName": ("mysql", "postgres", "SELECT CAST(x AS SIGNED)", "SELECT CAST(x AS BIGINT)"),
    # literals' spellings
    "HexBytes": ("mysql", "sqlite", "SELECT b'1000001', 0x41", "SELECT X'41', X'41'"),
    "HexFormatBytes": ("postgres", "duckdb", "SELECT CAST('\\x4142' AS BYTEA), '\\x41'::BYTEA",
                       "SELECT CAST(X'4142' AS BYTEA), X'41'::BYTEA"),
    "TemporalText": ("postgres", "sqlite", "SELECT DATE '2024-01-02'", "SELECT '2024-01-02'"),
    "IntervalInWords": ("postgres", "duckdb", "SELECT INTERVAL '1-6' YEAR TO MONTH",
                        "SELECT INTERVAL '1 year 6 months'"),
    "HexInteger": ("sqlite", "duckdb", "SELECT 0xFFFFFFFFFFFFFFFF, -0xFFFFFFFFFFFFFFFF", "SELECT -1, 1"),
    "DigitSeparators": ("duckdb", "sqlite", "SELECT 1_000_000, 1_2.5, .000_1", "SELECT 1000000, 12.5, .0001"),
    "StringAsNumber": ("sqlite", "duckdb", "SELECT '7' % '2', -'7', '-7' * '2.5'", "SELECT 7 % 2, -7, -7 * 2.5e0"),
    "StringAsBoolean": ("duckdb", "sqlite", "SELECT TRUE = 'true', 'no' <> (a > 1) FROM t",
                        "SELECT TRUE = TRUE, FALSE <> a > 1 FROM t"),
    # mysql's truth of a string is its leading number's: 'true' is 0, ' 7 ' 7
    "IntegerBesideUnsigned": ("postgres", "duckdb",
                              "SELECT CAST(256 AS oid) < -3, COALESCE(NULL, CAST(NULL AS oid), -3), "
                              "CAST(5 AS oid) IN ('-3', 7)",
                              "SELECT CAST(256 AS UInt32) < 4294967293, COALESCE(NULL, CAST(NULL AS UInt32), 4294967293), "
                              "CAST(5 AS UInt32) IN ('4294967293', 7)"),
    "StringAsTruthValue": ("mysql", "duckdb", "SELECT x FROM t WHERE 'true' OR NOT ' 7 ' AND 'yes'",
                           "SELECT x FROM t WHERE FALSE OR NOT TRUE AND FALSE"),
    "IntervalNumberAsString": ("duckdb", "postgres", "SELECT INTERVAL 1 DAY", "SELECT INTERVAL '1' DAY"),
    "WideInteger": ("duckdb", "sqlite", "SELECT 99999999999999999999",
                    Refused("sqlite reads an integer past 64 bits as a float, not the exact number: "
                            "`99999999999999999999` at bytes 7..27")),
    # operators
    "OperatorAsCall": ("postgres", "mysql", "SELECT a || b FROM t", "SELECT CONCAT(a, b) FROM t"),
    # sqlite's tree holds a comparison with TRUE, the target's a truth test
    "TruthTest": ("sqlite", "postgres", "SELECT x IS NOT FALSE FROM t", "SELECT x IS NOT FALSE FROM t"),
    "TruncatingDivision": ("mysql", "sqlite", "SELECT a DIV b FROM t", "SELECT CAST(a / b AS INTEGER) FROM t"),
    "NegatedNullSafe": ("postgres", "mysql", "SELECT a IS DISTINCT FROM b FROM t", "SELECT (NOT (a <=> b)) FROM t"),
    # postgres's grammar reads `^@` as an operator of its own, its engine as starts_with
    "StartsWithOperator": ("duckdb", "postgres", "SELECT a ^@ b FROM t", "SELECT a ^@ b FROM t"),
    # sqlite's quotient of two integers truncates, duckdb's `/` does not
    # a chain of XORs of booleans, each <> in parentheses: the target's comparisons take no chain
    "XorOfBooleans": ("mysql", "postgres", "SELECT (a > 1) XOR (b < 2) XOR (c = 3) FROM t",
                      "SELECT ((a > 1) <> (b < 2)) <> (c = 3) FROM t"),
    # postgres's JSONB of a literal as a column: its text of the document
    "JsonbAsText": ("postgres", "sqlite", "SELECT CAST('{\"b\":1,\"a\":2}' AS jsonb) AS j, x FROM t",
                    "SELECT '{\"a\": 2, \"b\": 1}' AS j, x FROM t"),
    "QuotientOperator": ("sqlite", "duckdb", "SELECT 7 / 2, 1 + 7 / 2 * 3 FROM t", "SELECT 7 // 2, 1 + 7 // 2 * 3 FROM t"),
    # operands
    "LeftTextAsNumber": ("sqlite", "duckdb", "SELECT CAST('-7' AS CHAR) * 2, 'abc' + 1, CAST(-1 AS TEXT) + 1",
                         "SELECT -7 * 2, 0 + 1, -1 + 1"),
    "RightTextAsNumber": ("sqlite", "postgres", "SELECT 7 / CAST('2' AS TEXT), 7 / CAST('abc' AS TEXT), "
                          "-CAST('-7' AS CHAR), SUM(CAST('007' AS CHAR(3))), AVG(CAST('7abc' AS TEXT))",
                          "SELECT 7 / 2, 7 / NULLIF(0, 0), - -7, SUM(7), AVG(CAST(7 AS DOUBLE PRECISION))"),
    "ZeroDivisorAsNullif": ("sqlite", "duckdb", "SELECT 7 / 0, 7 % -0, 7.5 / 0.0",
                            "SELECT 7 // NULLIF(0, 0), 7 % NULLIF(-0, 0), 7.5 / NULLIF(0.0, 0)"),
    # sqlite's boolean is its integer 1 or 0; postgres's arithmetic takes no boolean
    "LeftBooleanAsInteger": ("sqlite", "postgres", "SELECT (x > 0) + 1, (x > 0) * 7 FROM t",
                             "SELECT CAST(x > 0 AS INTEGER) + 1, CAST(x > 0 AS INTEGER) * 7 FROM t"),
    "RightBooleanAsInteger": ("sqlite", "postgres", "SELECT 7 & (x > 0), CAST(7 AS BIGINT) / TRUE FROM t",
                              "SELECT 7 & CAST(x > 0 AS INTEGER), CAST(7 AS BIGINT) / CAST(TRUE AS INTEGER) FROM t"),
    "ShiftedAsBigint": ("sqlite", "duckdb", "SELECT 1 << 62, x >> 1 FROM t", "SELECT CAST(1 AS BIGINT) << 62, x >> 1 FROM t"),
    "WidenedAsBigint": ("sqlite", "postgres", "SELECT 1500000000 * 2, 2 * 3", "SELECT CAST(1500000000 AS BIGINT) * 2, 2 * 3"),
    "OverflowAsFloat": ("sqlite", "postgres", "SELECT 9223372036854775807 * 2, 9223372036854775807 - 1",
                        "SELECT CAST(9223372036854775807 AS DOUBLE PRECISION) * 2, 9223372036854775807 - 1"),
    "LeftRemainderOfFraction": ("sqlite", "postgres", "SELECT 7.5 % 2, CAST(7 AS REAL) % 2",
                                "SELECT TRUNC(7.5) % 2, CAST(TRUNC(CAST(7 AS DOUBLE PRECISION)) AS NUMERIC) % 2"),
    "LeftDecimalBesideString": ("duckdb", "postgres", "SELECT CAST(0.3 AS DECIMAL(5,2)) % '0.1', 2.5 - '7'",
                                "SELECT 0.299999999999999988897769753748434595763683319091796875 % "
                                "0.1000000000000000055511151231257827021181583404541015625, "
                                "CAST(2.5 AS DOUBLE PRECISION) - '7'"),
    "RightDecimalBesideString": ("duckdb", "postgres", "SELECT '7' - 2.5, '7' % 2.5",
                                 "SELECT '7' - CAST(2.5 AS DOUBLE PRECISION), 7 % 2.5"),
    "LeftRemainderOfDoubles": ("duckdb", "postgres", "SELECT CAST(1e20 AS DECIMAL(38,10)) % 1e1, CAST(128 AS REAL) % 7",
                               "SELECT 100000000000000000000 % 1e1, 128 % 7"),
    "RightRemainderOfDoubles": ("duckdb", "postgres", "SELECT 1e1 % CAST(4 AS DOUBLE)", "SELECT 1e1 % 4"),
    "RightRemainderOfFraction": ("sqlite", "duckdb", "SELECT 7 % 2.5, 7 % -1.5", "SELECT 7 % TRUNC(2.5), 7 % TRUNC(-1.5)"),
    "OperandAsFloat": ("duckdb", "postgres", "SELECT CAST(7 AS REAL) * 0.1, x * 0.1 FROM t",
                       "SELECT CAST(7 AS REAL) * CAST(0.1 AS REAL), x * 0.1 FROM t"),
    "LeftBitsOfFloat": ("sqlite", "duckdb", "SELECT -2.5 | 0, 7.9 >> 1",
                        "SELECT CAST(TRUNC(-2.5) AS BIGINT) | 0, CAST(TRUNC(7.9) AS BIGINT) >> 1"),
    "RightBitsOfFloat": ("sqlite", "postgres", "SELECT 7 & 2.5", "SELECT 7 & CAST(TRUNC(2.5) AS BIGINT)"),
    "DividendAsReal": ("duckdb", "postgres", "SELECT 7 / CAST(3 AS REAL), x / CAST(3 AS REAL) FROM t",
                       "SELECT CAST(7 AS REAL) / CAST(3 AS REAL), CAST(x AS REAL) / CAST(3 AS REAL) FROM t"),
    "LeftComparedAsSource": ("duckdb", "sqlite", "SELECT '7' = 7, ' 8 ' < 7",
                             "SELECT CAST('7' AS INTEGER) = 7, CAST(' 8 ' AS INTEGER) < 7"),
    "RightComparedAsSource": ("sqlite", "duckdb", "SELECT CAST(7 AS TEXT) = 7, CAST('7.0' AS TEXT) = 7",
                              "SELECT CAST(7 AS TEXT) = CAST(7 AS TEXT), CAST('7.0' AS TEXT) = CAST(7 AS TEXT)"),
    "DividendAsBigint": ("sqlite", "postgres", "SELECT SUM(CAST(a AS INTEGER)) / COUNT(*) FROM t",
                         "SELECT CAST(SUM(CAST(a AS BIGINT)) AS BIGINT) / COUNT(*) FROM t"),
    "DivisorAsBigint": ("sqlite", "postgres", "SELECT 7 / SUM(CAST(2 AS INTEGER)), 7 / COALESCE(2, 2.5)",
                        "SELECT 7 / CAST(SUM(CAST(2 AS BIGINT)) AS BIGINT), 7 / CAST(COALESCE(2, 2.5) AS BIGINT)"),
    # prefix operations
    "PlusAsOperand": ("sqlite", "duckdb", "SELECT +col2, +(a + b) * 2, - + -a, +'x' || 'y' FROM t",
                      "SELECT col2, (a + b) * 2, - -a, 'x' || 'y' FROM t"),
    # expressions
    "UnknownAsNull": ("postgres", "sqlite", "SELECT x IS NOT UNKNOWN FROM t", "SELECT x IS NOT NULL FROM t"),
    "PositionAsInstr": ("postgres", "sqlite", "SELECT POSITION(a IN b) FROM t", "SELECT instr(b, a) FROM t"),
    "StructAsBraces": ("bigquery", "duckdb", "SELECT STRUCT(1 AS a, 2 AS b)", "SELECT {'a': 1, 'b': 2}"),
    "StringBesideNumberIn": ("sqlite", "duckdb", "SELECT '3' IN (3, 4)", Refused(
        "duckdb compares the string with the number otherwise than the source engine (as text, or as the number it "
        "spells): `'3' IN (3, 4)` at bytes 7..20")),
    "BetweenAsComparisons": ("postgres", "sqlite", "SELECT CAST('7' AS unknown) NOT BETWEEN '10' AND 10",
                             "SELECT (CAST('7' AS TEXT) < '10' OR CAST(CAST('7' AS TEXT) AS INTEGER) > 10)"),
    "StringBesideNumberBetween": ("sqlite", "postgres", "SELECT '3' BETWEEN 2 AND 10", Refused(
        "postgres compares the string with the number otherwise than the source engine (as text, or as the number it "
        "spells): `'3' BETWEEN 2 AND 10` at bytes 7..27")),
    "InComparedAsSource": ("duckdb", "sqlite", "SELECT 7 IN ('7', 8), 9 NOT IN ('7', 8)",
                           "SELECT 7 IN (CAST('7' AS INTEGER), 8), 9 NOT IN (CAST('7' AS INTEGER), 8)"),
    "BetweenComparedAsSource": ("postgres", "sqlite", "SELECT 5 BETWEEN '2' AND '10', '12' BETWEEN 2 AND 10",
                                "SELECT 5 BETWEEN CAST('2' AS INTEGER) AND CAST('10' AS INTEGER), "
                                "CAST('12' AS INTEGER) BETWEEN 2 AND 10"),
    "EmptyListAsTruth": ("sqlite", "duckdb", "SELECT x IN (), x NOT IN () FROM t", "SELECT FALSE, TRUE FROM t"),
    "NullAsTruth": ("duckdb", "postgres", "SELECT NOT CAST(NULL AS DATE) WHERE 1 = 1 OR CAST(NULL AS INTERVAL)",
                    "SELECT NOT CAST(NULL AS BOOLEAN) WHERE 1 = 1 OR CAST(NULL AS BOOLEAN)"),
    "TextNumberAsTruth": ("sqlite", "duckdb", "SELECT NOT CAST('0x10' AS TEXT) WHERE CAST(' 7 ' AS VARCHAR)",
                          "SELECT NOT 0 <> 0 WHERE 7 <> 0"),
    "TextAsBoolean": ("duckdb", "postgres", "SELECT NOT CAST('t' AS VARCHAR) WHERE CAST(1 < 2 AS VARCHAR)",
                      "SELECT NOT CAST(CAST('t' AS VARCHAR) AS BOOLEAN) WHERE CAST(CAST(1 < 2 AS VARCHAR) AS BOOLEAN)"),
    "NumberAsTruth": ("sqlite", "postgres", "SELECT x FROM t WHERE CAST(x AS INTEGER) OR NOT 0.5",
                      "SELECT x FROM t WHERE CAST(x AS BIGINT) <> 0 OR NOT 0.5 <> 0"),
    "TakenTextBranch": ("sqlite", "postgres", "SELECT CASE WHEN 1 > 0 THEN CAST(7 AS TEXT) ELSE 2.5 END, "
                        "CASE WHEN 1 > 0 THEN CAST('7' AS BLOB) ELSE 2 END",
                        "SELECT CASE WHEN 1 > 0 THEN CAST(7 AS TEXT) ELSE CAST(2.5 AS TEXT) END, "
                        "CASE WHEN 1 > 0 THEN CAST('7' AS BYTEA) ELSE CAST(CAST(2 AS TEXT) AS BYTEA) END"),
    "TakenTextArgument": ("sqlite", "duckdb", "SELECT COALESCE(NULL, CAST(7 AS TEXT), 2.5), IFNULL(X'41', 0)",
                          "SELECT COALESCE(NULL, CAST(7 AS TEXT), CAST(2.5 AS TEXT)), "
                          "COALESCE(X'41', CAST(CAST(0 AS TEXT) AS BYTEA))"),
    "BooleanBranchAsInteger": ("sqlite", "duckdb", "SELECT CASE WHEN 1 > 0 THEN CAST(1.005 AS short) ELSE TRUE END = 7",
                               "SELECT CASE WHEN 1 > 0 THEN CAST(1.005 AS DOUBLE PRECISION) ELSE CAST(TRUE AS INTEGER) "
                               "END = 7"),
    "BooleanArgumentAsInteger": ("sqlite", "duckdb", "SELECT IFNULL(CAST(NULL AS REAL), 1 < 2), COALESCE(NULL, 1.5, TRUE)",
                                 "SELECT COALESCE(CAST(NULL AS DOUBLE PRECISION), CAST(1 < 2 AS INTEGER)), "
                                 "COALESCE(NULL, 1.5, CAST(TRUE AS INTEGER))"),
    "NullBranchAsNull": ("mysql", "postgres", "SELECT CASE WHEN 1 > 0 THEN CAST(NULL AS DATE) ELSE 2.5 END",
                         "SELECT CASE WHEN 1 > 0 THEN NULL ELSE 2.5 END"),
    "NullArgumentAsNull": ("mysql", "duckdb", "SELECT COALESCE(NULL, CAST(NULL AS BINARY), 0) / 2",
                           "SELECT COALESCE(NULL, NULL, 0) / 2"),
    "StringBranchAsBytes": ("postgres", "sqlite", "SELECT CASE WHEN 1 > 0 THEN '7' ELSE CAST('a' AS bytea) END",
                            "SELECT CASE WHEN 1 > 0 THEN CAST('7' AS BLOB) ELSE CAST('a' AS BLOB) END"),
    "StringArgumentAsBytes": ("postgres", "sqlite", "SELECT COALESCE(NULL, CAST(NULL AS bytea), '7')",
                              "SELECT COALESCE(NULL, CAST(NULL AS BLOB), CAST('7' AS BLOB))"),
    "BytesAggregateAsHex": ("sqlite", "postgres", "SELECT MIN(CAST(100.0 AS mediumblob)), MAX(CAST('' AS blob))",
                            "SELECT decode(MIN(encode(CAST('100.0' AS BYTEA), 'hex') COLLATE \"C\"), 'hex'), "
                            "decode(MAX(encode(CAST('' AS BYTEA), 'hex') COLLATE \"C\"), 'hex')"),
    "BooleanAggregateAsInteger": ("duckdb", "postgres", "SELECT SUM(2 > 1), MAX(1 < 2), MIN(2 = 2)",
                                  "SELECT SUM(CAST(2 > 1 AS INTEGER)), bool_or(1 < 2), bool_and(2 = 2)"),
    "NullifOfEqualValues": ("duckdb", "sqlite", "SELECT NULLIF(CAST(0 AS string(3)), 0), NULLIF(CAST(1 < 2 AS "
                            "string), TRUE)", "SELECT CAST(NULL AS TEXT), CAST(NULL AS TEXT)"),
    "NullTextBesideNumber": ("sqlite", "duckdb", "SELECT COALESCE(NULL, CAST(NULL AS national character(3)), 3000000000)",
                             "SELECT COALESCE(NULL, CAST(CAST(NULL AS CHAR(3)) AS INTEGER), 3000000000)"),
    "NullifNeverEqual": ("sqlite", "postgres", "SELECT NULLIF(CAST(-7.5 AS mediumblob), 2), "
                         "NULLIF(CAST(1 AS longblob), TRUE), NULLIF(CAST(7 AS ntext), 7)",
                         "SELECT CAST('-7.5' AS BYTEA), CAST('1' AS BYTEA), CAST(7 AS TEXT)"),
    "ConcatAsPipes": ("postgres", "sqlite", "SELECT CONCAT(a, 7, 'x') FROM t",
                      "SELECT (COALESCE(a, '') || 7 || 'x') FROM t"),
    "ConcatBooleanText": ("postgres", "duckdb", "SELECT CONCAT(1 < 2, 'x', a > 1) FROM t",
                          "SELECT CONCAT(CASE 1 < 2 WHEN TRUE THEN 't' WHEN FALSE THEN 'f' END, 'x', CASE a > 1 WHEN "
                          "TRUE THEN 't' WHEN FALSE THEN 'f' END) FROM t"),
    "IntervalAsProduct": ("mysql", "duckdb", "SELECT d + INTERVAL (a+1) DAY FROM t",
                          "SELECT d + ((a + 1) * INTERVAL '1' DAY) FROM t"),
    "QuotientDigits": ("mysql", "sqlite", "SELECT 7 / 3 AS q, 7 / 3 * 3, 7.50 / SUM(2)",
                       "SELECT ROUND(7 / CAST(3 AS REAL), 4) AS q, 7 / CAST(3 AS REAL) * 3, ROUND(7.50 / SUM(2), 6)"),
    # words of a predicate
    "IlikeAsLike": ("postgres", "sqlite", "SELECT x FROM t WHERE 'abc' ILIKE 'A%' OR 'b' NOT ILIKE '_%'",
                    "SELECT x FROM t WHERE 'abc' LIKE 'A%' OR 'b' NOT LIKE '_%'"),
    # both rows at once: ILIKE as LIKE and the backslash postgres escapes with
    "DefaultEscape": ("postgres", "sqlite", "SELECT x LIKE 'a\\%', 'a%' ILIKE 'A\\%' FROM t",
                      "SELECT x LIKE 'a\\%' ESCAPE '\\', 'a%' LIKE 'A\\%' ESCAPE '\\' FROM t"),
    # calls
    "FoldedAwayAsNull": ("duckdb", "postgres", "SELECT CAST(32768 AS smallint) | NULL, CAST('inf' AS date) - NULL, "
                         "CAST(65536 AS DECIMAL(3,0)) AND 0, CAST('x' AS nvarchar) AND FALSE",
                         "SELECT CAST(NULL AS SMALLINT) | NULL, CAST(NULL AS DATE) - NULL, "
                         "CAST(NULL AS NUMERIC(3, 0)) <> 0 AND 0 <> 0, CAST(CAST(NULL AS TEXT) AS BOOLEAN) AND FALSE"),
    "FoldedTruthAsNull": ("duckdb", "postgres", "SELECT CAST('-7' AS bytea) AND 0, CAST(128 AS timestamp) OR TRUE, "
                          "CAST('7' AS uuid) AND FALSE",
                          "SELECT NULL AND 0 <> 0, NULL OR TRUE, NULL AND FALSE"),
    "StringCutAsSubstr": ("postgres", "duckdb", "SELECT CAST(x AS VARCHAR(3)), CAST(y AS CHAR(2)) FROM t",
                          "SELECT substr(CAST(x AS VARCHAR(3)), 1, 3), substr(CAST(y AS CHAR(2)) || '  ', 1, 2) FROM t"),
    "JsonPathAsCall": ("snowflake", "duckdb", "SELECT v:a.b::string FROM t",
                       "SELECT json_extract_string(v, '$.a.b')::string FROM t"),
    "DecimalCastRounded": ("postgres", "sqlite", "SELECT CAST(x AS DECIMAL(5, 1)) FROM t",
                           "SELECT CAST(ROUND(x, 1) AS DECIMAL(5, 1)) FROM t"),
    "RealThroughDouble": ("duckdb", "postgres", "SELECT CAST(CAST(7 AS FLOAT) AS DECIMAL(5,2))",
                          "SELECT CAST(CAST(CAST(7 AS REAL) AS DOUBLE PRECISION) AS NUMERIC(5, 2))"),
    "ExponentThroughDouble": ("duckdb", "postgres", "SELECT CAST(-2.5e0 AS BIGINT), CAST(3.5e0 AS INTEGER) + x FROM t",
                              "SELECT CAST(CAST(-2.5e0 AS DOUBLE PRECISION) AS BIGINT), "
                              "CAST(CAST(3.5e0 AS DOUBLE PRECISION) AS INTEGER) + x FROM t"),
    "ExponentAsDecimal": ("postgres", "duckdb", "SELECT CAST(-2.5e0 AS BIGINT), CAST(25e-1 AS INT4) + x FROM t",
                          "SELECT CAST(-2.5 AS BIGINT), CAST(2.5 AS INTEGER) + x FROM t"),
    "DoubleDigitsAsDecimal": ("duckdb", "postgres", "SELECT CAST(1e20 AS DECIMAL(38,10)), CAST(-1.005e0 AS DEC(5,2)), "
                              "CAST(1.5e-7 AS NUMERIC), CAST(2.5e0 AS DECIMAL(3,0)) + 1, CAST(1e1 AS DECIMAL(5,2))",
                              "SELECT CAST(100000000000000001988.4624838656 AS NUMERIC(38, 10)), "
                              "CAST(-1.00 AS NUMERIC(5, 2)), CAST(0.000 AS NUMERIC(18, 3)), CAST(3 AS NUMERIC(3, 0)) + 1, "
                              "CAST(1e1 AS NUMERIC(5, 2))"),
    "IntegerBits": ("postgres", "duckdb", "SELECT CAST(65535 AS BIT), CAST(-5 AS BIT(4))",
                    "SELECT CAST(right(CAST(CAST(65535 AS BIT) AS VARCHAR), 1) AS BIT), "
                    "CAST(right(CAST(CAST(-5 AS BIT) AS VARCHAR), 4) AS BIT)"),
    "JsonOfNumberText": ("duckdb", "postgres", "SELECT CAST(7 AS JSON), CAST(x > 0 AS JSON) FROM t",
                         "SELECT CAST(CAST(7 AS TEXT) AS JSON), CAST(CAST(x > 0 AS TEXT) AS JSON) FROM t"),
    "BooleanLetters": ("postgres", "duckdb", "SELECT CAST(x > 0 AS name) FROM t",
                       "SELECT CASE x > 0 WHEN TRUE THEN 't' WHEN FALSE THEN 'f' END FROM t"),
    "NumericOfFloat": ("sqlite", "duckdb", "SELECT CAST(1.5e-7 AS STRING), CAST(-CAST(7 AS REAL) / 3 AS MONEY)",
                       "SELECT CAST(1.5e-7 AS DOUBLE PRECISION), "
                       "CAST(-CAST(7 AS DOUBLE PRECISION) / 3 AS DOUBLE PRECISION)"),
    "WrappedUnsigned": ("postgres", "duckdb", "SELECT CAST(-1 AS oid), CAST(' -7' AS oid)",
                        "SELECT CAST(4294967295 AS UInt32), CAST('4294967289' AS UInt32)"),
    "DecimalOfInteger": ("sqlite", "duckdb", "SELECT CAST(7 AS DECIMAL(10,2)) / 2", "SELECT CAST(7 AS BIGINT) // 2"),
    "NumberConversion": ("sqlite", "duckdb",
                         "SELECT CAST(7 AS JSON), CAST(-7.5 AS BOOLEAN) < 0, COUNT(CAST('1e3' AS BIT)), "
                         "CAST('abc' AS BOOL) IS NULL",
                         "SELECT CAST(7 AS BIGINT), CAST(-7.5 AS DOUBLE PRECISION) < 0, COUNT(CAST(1000 AS BIGINT)), "
                         "CAST(0 AS BIGINT) IS NULL"),
    "StringAsCastNumber": ("sqlite", "duckdb",
                           "SELECT CAST('123.4' AS INTEGER), CAST('1e3' AS INT), CAST('0x10' AS INTEGER), CAST('inf' AS REAL)",
                           "SELECT CAST(123 AS BIGINT), CAST(1 AS BIGINT), CAST(0 AS BIGINT), CAST(0 AS DOUBLE PRECISION)"),
    "IntegerCastSaturated": ("sqlite", "duckdb",
                             "SELECT CAST(9223372036854775808 AS INTEGER), CAST(-1e20 AS INT), -CAST(1e999 AS int2)",
                             "SELECT CAST(9223372036854775807 AS BIGINT), CAST(-9223372036854775808 AS BIGINT), "
                             "-CAST(9223372036854775807 AS BIGINT)"),
    "BooleanThroughInteger": ("sqlite", "postgres", "SELECT CAST(x > 0 AS BIGINT), CAST(x > 0 AS SMALLINT) + 2147483647 FROM t",
                              "SELECT CAST(CAST(x > 0 AS INTEGER) AS BIGINT), "
                              "CAST(CAST(x > 0 AS INTEGER) AS BIGINT) + 2147483647 FROM t"),
    # operands made text
    "BooleanAsNumber": ("sqlite", "duckdb", "SELECT TRUE || 'x'", "SELECT CAST(TRUE AS INTEGER) || 'x'"),
    "BooleanAsWord": ("duckdb", "sqlite", "SELECT CAST(1 = 1 AS VARCHAR)",
                      "SELECT CAST(CASE 1 = 1 WHEN 1 THEN 'true' WHEN 0 THEN 'false' END AS CHARACTER VARYING)"),
    "DecimalAsFixedText": ("duckdb", "sqlite", "SELECT CAST(123456789 AS DECIMAL(18,3)) || ''",
                           "SELECT printf('%.3f', CAST(123456789 AS DECIMAL(18, 3))) || ''"),
    "FractionDecimalText": ("duckdb", "postgres", "SELECT CAST(x AS DECIMAL(3,3))::VARCHAR FROM t",
                            "SELECT regexp_replace(CAST(CAST(x AS NUMERIC(3, 3)) AS VARCHAR), '^(-?)0\\.', '\\1.')::VARCHAR "
                            "FROM t"),
    "FloatAsFifteenDigits": ("sqlite", "postgres", "SELECT CAST(CAST(x AS REAL) / 3 AS VARCHAR) FROM t",
                             "SELECT CAST(replace(regexp_replace(CAST(CAST(CAST(CAST(CAST(x AS DOUBLE PRECISION) / 3 "
                             "AS DOUBLE PRECISION) AS NUMERIC) AS DOUBLE PRECISION) AS TEXT), '^(-?[0-9]+)(e|$)', "
                             "'\\1.0\\2'), 'inity', '') AS VARCHAR) FROM t"),
    "BranchesAsDouble": ("duckdb", "sqlite", "SELECT CASE WHEN 1 > 0 THEN 7 ELSE 2.5e0 END || ''",
                         "SELECT CAST(CASE WHEN 1 > 0 THEN 7 ELSE 2.5e0 END AS REAL) || ''"),
    "BranchesAsDecimal": ("duckdb", "postgres", "SELECT COALESCE(NULL, CAST(NULL AS dec(5,2)), '7') || ''",
                          "SELECT CAST(COALESCE(NULL, CAST(NULL AS NUMERIC(5, 2)), '7') AS NUMERIC(5, 2)) || ''"),
    "BytesAsHexText": ("postgres", "duckdb", "SELECT CAST('true' AS BYTEA) || '', CAST(CAST(NULL AS BYTEA) AS TEXT)",
                       "SELECT ('\\x' || lower(hex(CAST('true' AS BYTEA)))) || '', "
                       "CAST(('\\x' || lower(hex(CAST(NULL AS BYTEA)))) AS TEXT)"),
    "PaddedCharAsText": ("postgres", "sqlite", "SELECT CAST(7 AS CHAR(3)) || ''",
                         "SELECT rtrim(substr(CAST(7 AS CHARACTER(3)) || '   ', 1, 3), ' ') || ''"),
    "NumberBranchesAsText": ("mysql", "duckdb", "SELECT CONCAT(COALESCE(NULL, CAST(7 AS CHAR), 3000000000), '')",
                             "SELECT CONCAT(COALESCE(NULL, CAST(7 AS CHAR), CAST(3000000000 AS TEXT)), '')"),
    "TakenTextBranchesAsText": ("sqlite", "duckdb", "SELECT COALESCE(NULL, CAST(255 AS text), 2.5)",
                                "SELECT COALESCE(NULL, CAST(255 AS TEXT), CAST(2.5 AS TEXT))"),
    "IntegerBranchesAsText": ("sqlite", "postgres", "SELECT CASE WHEN 1 > 0 THEN CAST('-7' AS xml) ELSE 'abc' END || '', "
                              "COALESCE(NULL, 7, '007') || ''",
                              "SELECT CASE WHEN 1 > 0 THEN CAST(CAST('-7' AS BIGINT) AS TEXT) ELSE 'abc' END || '', "
                              "COALESCE(NULL, CAST(7 AS TEXT), '007') || ''"),
    "BytesAsUtf8Text": ("sqlite", "postgres", "SELECT CAST('A' AS BLOB) || '', CAST(CAST(NULL AS BLOB) AS TEXT)",
                        "SELECT convert_from(CAST('A' AS BYTEA), 'UTF8') || '', "
                        "CAST(convert_from(CAST(NULL AS BYTEA), 'UTF8') AS TEXT)"),
    # statement forms
    "ValuesRow": ("postgres", "mysql", "SELECT * FROM (VALUES (1, 2), (3, 4)) AS v",
                  "SELECT * FROM (VALUES ROW(1, 2), ROW(3, 4)) AS v"),
    "SetAsAssignment": ("postgres", "mysql", "SET x = 1", "SET x = 1"),
    "OnOffAsBoolean": ("postgres", "duckdb", "SET x TO off", "SET x TO FALSE"),
    "SetNamesAsString": ("mysql", "postgres", "SET NAMES latin1", "SET NAMES 'latin1'"),
    "IndexKeyNullOrderLeftOut": ("postgres", "sqlite", "CREATE INDEX i ON t (a DESC NULLS LAST, (a + 1) NULLS FIRST)",
                                 "CREATE INDEX i ON t (a DESC, (a + 1))"),
    "BeginAtOneIsolation": ("postgres", "sqlite", "BEGIN ISOLATION LEVEL READ COMMITTED, READ WRITE, DEFERRABLE",
                            "BEGIN"),
    "NullsOrder": ("sqlite", "duckdb", "SELECT x FROM t ORDER BY x, y DESC",
                   "SELECT x FROM t ORDER BY x NULLS FIRST, y DESC"),
    # the inner join's relation is a join of its own, closed before the cross join's end
    "OpenJoin": ("mysql", "postgres", "SELECT * FROM a JOIN b LEFT JOIN c",
                 "SELECT * FROM a CROSS JOIN (b LEFT JOIN c ON TRUE)"),
    "FetchAsLimit": ("postgres", "mysql", "SELECT x FROM t OFFSET 1 ROWS FETCH FIRST 2 ROWS ONLY",
                     "SELECT x FROM t LIMIT 2 OFFSET 1"),
    "NegativeLimitAsNone": ("sqlite", "postgres", "SELECT x FROM t ORDER BY x LIMIT -1 OFFSET 1",
                            "SELECT x FROM t ORDER BY x NULLS FIRST OFFSET 1"),
    "DropWithoutArguments": ("postgres", "duckdb", "DROP FUNCTION IF EXISTS s.f(INTEGER, TEXT) CASCADE",
                             "DROP FUNCTION IF EXISTS s.f CASCADE"),
    "ExplainOfAnalyzeAndFormat": ("postgres", "duckdb", "EXPLAIN (ANALYZE, COSTS OFF, FORMAT JSON) SELECT 1",
                                  "EXPLAIN (ANALYZE, FORMAT JSON) SELECT 1"),
    # the qualifier names the table by its alias; the value's own qualifier stays
    "SetColumnUnqualified": ("snowflake", "duckdb", "UPDATE o AS x SET x.d = x.d + 1, e = 2 WHERE x.e > 0",
                             "UPDATE o AS x SET d = x.d + 1, e = 2 WHERE x.e > 0"),
    "SetsLeftToRight": ("sqlite", "duckdb", "SELECT 1 UNION SELECT 2 INTERSECT SELECT 3",
                        "(SELECT 1 UNION SELECT 2) INTERSECT SELECT 3"),
    "SetOperandAsSubquery": ("duckdb", "sqlite", "SELECT 1 UNION SELECT 2 INTERSECT SELECT 3",
                             "SELECT 1 UNION SELECT * FROM (SELECT 2 INTERSECT SELECT 3)"),
    "OrderByAllPositions": ("duckdb", "sqlite", "SELECT x, y FROM t ORDER BY ALL DESC NULLS FIRST",
                            "SELECT x, y FROM t ORDER BY 1 DESC NULLS FIRST, 2 DESC NULLS FIRST"),
}

def _meaning_rows():
    """The rows of every kind's list in the headers (each a `#define KORVEL_..._MEANINGS(X)`): meanings.h and
    the statement forms' and the operands made text's row headers, which it includes."""
    facts = ROOT / "src" / "syntax" / "render" / "facts"
    names = ("meanings.h", "statement_meaning_rows.h", "text_operand_meaning_rows.h")
    text = "\n".join((facts / name).read_text(encoding="utf-8") for name in names)
    lists = re.findall(r"^#define KORVEL_\w+_MEANINGS\(X\)((?:.*\\\n)*.*)$", text, re.M)
    assert len(lists) >= 3
    rows = [re.findall(r"^\s*X\((\w+),", body, re.M) for body in lists]
    assert all(rows)
    return [row for names in rows for row in names]


def test_every_meaning_row_has_a_case():
    rows = _meaning_rows()
    assert [row for row in rows if row not in MEANING_ROW_CASES] == [], "meaning rows without a case here"
    assert [row for row in MEANING_ROW_CASES if row not in rows] == [], "cases of no meaning row"


@pytest.mark.parametrize("row", sorted(MEANING_ROW_CASES))
def test_a_meaning_row_is_written_for_the_target_and_read_back_as_the_source(row):
    source, target, sql, text = MEANING_ROW_CASES[row]
    if isinstance(text, Refused):
        assert transpile_refusal(sql, source, target) == text, row
        return
    assert_written_as(sql, source, target, text)
