"""The value class of sources without an engine here (mysql): the value its documentation gives, on the target's
engine, the documented rules the product sweep judges its rows by, and the refusals where the target computes
otherwise.
"""

import pytest

from helpers import transpile_refusal, transpiled
from value_classes import BITS_PAST, BOOLEAN, STRING_NUMBER, TEXT, TRUTH, mysql_rule, rows_on, tool


# ---- sources without an engine here (mysql): the value its documentation gives, on the target's engine ------------

@pytest.mark.parametrize("source, target, sql, text, value", [
    # a hex literal cast to a number is the number it spells, 179 (as bytes, sqlite's cast reads text: 0)
    ("mysql", "sqlite", "SELECT CAST(0xb3 AS SIGNED)", "SELECT CAST(179 AS BIGINT)", ("n", "179")),
    ("mysql", "sqlite", "SELECT CAST(X'b3' AS DECIMAL(5,0))", "SELECT CAST(179 AS DECIMAL(5, 0))", ("n", "179")),
    ("mysql", "duckdb", "SELECT CAST(0xb3 AS SIGNED)", "SELECT CAST(179 AS BIGINT)", ("n", "179")),
    # mysql's BINARY is bytes, sqlite's BINARY the NUMERIC affinity ('30'): its BLOB
    ("mysql", "sqlite", "SELECT hex(CAST('A' AS BINARY))", "SELECT hex(CAST('A' AS BLOB))", ("s", "41")),
    # an interval of microseconds, which postgres's literal has no field of
    ("mysql", "postgres", "SELECT TIMESTAMP '2024-01-01 00:00:00' + INTERVAL 14 MICROSECOND",
     "SELECT TIMESTAMP '2024-01-01 00:00:00' + INTERVAL '14 microseconds'", ("s", "2024-01-01T00:00:00.000014")),
    # a string cast to SIGNED is its leading integer (0 of none), to DOUBLE its leading number: duckdb's cast reads
    # any number ('1e3' 1000, '2.5' 3, '0x10' 16), postgres's only a plain one
    ("mysql", "duckdb", "SELECT CAST('1e3' AS SIGNED)", "SELECT CAST(1 AS BIGINT)", ("n", "1")),
    # its boolean is its integer 1 or 0 in arithmetic and bit operations, of which duckdb's binder takes no boolean
    ("mysql", "duckdb", "SELECT 1.5e-7 + TRUE", "SELECT 1.5e-7 + CAST(TRUE AS BIGINT)", ("n", "1.00000015")),
    ("mysql", "duckdb", "SELECT (1 < 2) | 6", "SELECT CAST(1 < 2 AS BIGINT) | 6", ("n", "7")),
    ("mysql", "duckdb", "SELECT 7 / TRUE", "SELECT 7 / CAST(TRUE AS BIGINT)", ("n", "7")),
    ("mysql", "postgres", "SELECT CAST('2.5' AS SIGNED)", "SELECT CAST(2 AS BIGINT)", ("n", "2")),
    ("mysql", "duckdb", "SELECT CAST(' -7x' AS SIGNED INTEGER)", "SELECT CAST(-7 AS BIGINT)", ("n", "-7")),
    ("mysql", "postgres", "SELECT CAST('abc' AS SIGNED)", "SELECT CAST(0 AS BIGINT)", ("n", "0")),
    ("mysql", "duckdb", "SELECT CAST('0x10' AS DOUBLE)", "SELECT CAST(0 AS DOUBLE PRECISION)", ("n", "0")),
    ("mysql", "postgres", "SELECT CAST(' -7.5e1x' AS DOUBLE)", "SELECT CAST(-7.5e1 AS DOUBLE PRECISION)",
     ("n", "-75")),
    ("mysql", "postgres", "SELECT CAST('inf' AS REAL)", "SELECT CAST(0 AS DOUBLE PRECISION)", ("n", "0")),
    # mysql's `/` is never a truncated quotient: of a string a double, of integers a DECIMAL
    ("mysql", "sqlite", "SELECT SUM(CAST('7' AS CHAR(3))) / 2",
     "SELECT SUM(substr(CAST('7' AS CHARACTER(3)), 1, 3)) / CAST(2 AS REAL)", ("n", "3.5")),
    ("mysql", "sqlite", "SELECT CASE WHEN 1 > 0 THEN CAST(7 AS DECIMAL(3,0)) ELSE 1e1 END / 2",
     "SELECT CASE WHEN 1 > 0 THEN CAST(7 AS DECIMAL(3, 0)) ELSE 1e1 END / CAST(2 AS REAL)", ("n", "3.5")),
    ("mysql", "sqlite", "SELECT COALESCE(NULL, '7', NULL) / 2", "SELECT COALESCE(NULL, '7', NULL) / CAST(2 AS REAL)",
     ("n", "3.5")),
    # ... its quotient of exact numbers, a column of the result, the DECIMAL of the dividend's scale plus 4 digits,
    # rounded half away from zero (0.0000, 0.0004, -1.07143, 2.333333): sqlite's ROUND of its float quotient; a
    # quotient another operation takes keeps 9 digits (7.0000)
    ("mysql", "sqlite", "SELECT 7 / SUM(2147483647)", "SELECT ROUND(7 / CAST(SUM(2147483647) AS REAL), 4)",
     ("n", "0")),
    ("mysql", "sqlite", "SELECT 7 / 20000 AS q", "SELECT ROUND(7 / CAST(20000 AS REAL), 4) AS q", ("n", "0.0004")),
    ("mysql", "sqlite", "SELECT -7.5 / 7", "SELECT ROUND(-7.5 / 7, 5)", ("n", "-1.07143")),
    ("mysql", "sqlite", "SELECT CAST(7 AS DECIMAL(5,2)) / SUM(CAST(3 AS SIGNED))",
     "SELECT ROUND(CAST(7 AS DECIMAL(5, 2)) / CAST(SUM(CAST(3 AS BIGINT)) AS REAL), 6)", ("n", "2.333333")),
    ("mysql", "sqlite", "SELECT 7 / 3 * 3", "SELECT 7 / CAST(3 AS REAL) * 3", ("n", "7")),
    # mysql's CHAR(3) in a cast is the first 3 characters, unpadded (postgres's CHAR(3) pads)
    ("mysql", "postgres", "SELECT CAST('A' AS CHAR(3))", "SELECT CAST('A' AS VARCHAR(3))", ("s", "A")),
    ("mysql", "postgres", "SELECT CAST('hello' AS CHAR(3))", "SELECT CAST('hello' AS VARCHAR(3))", ("s", "hel")),
    # a bit operation of no negative number, or `&` of one and a number not negative, is the same in 64 bits
    ("mysql", "duckdb", "SELECT 127 & -3", "SELECT 127 & -3", ("n", "125")),
    ("mysql", "postgres", "SELECT CAST(NULL AS SIGNED) | -3", "SELECT CAST(NULL AS BIGINT) | -3", None),
    # ... and of numbers the text shows, the same where the result's top bit is 0: -2^63 << 2 is 0 in both
    ("mysql", "postgres", "SELECT CAST(-9223372036854775808 AS SIGNED) << 2",
     "SELECT CAST(-9223372036854775808 AS BIGINT) << 2", ("n", "0")),
    # its truth test of a string is of the string's leading number: '1' is true, as the target's word '1' is; an
    # AND a cast of a number settles is false in both, the string's truth its number's comparison with 0
    ("mysql", "duckdb", "SELECT NOT CAST('1' AS CHAR)", "SELECT NOT CAST('1' AS CHAR)", ("n", "0")),
    ("mysql", "duckdb", "SELECT CAST(0.1 AS DECIMAL(3,0)) AND CAST('7' AS CHAR)",
     "SELECT CAST(0.1 AS NUMERIC(3, 0)) AND 7e0 <> 0", ("n", "0")),
    # ... and of a string literal there, the target's TRUE or FALSE of it
    ("mysql", "duckdb", "SELECT NOT 'yes'", "SELECT NOT FALSE", ("n", "1")),
    # its CAST(1e1 AS CHAR(3)) is '10', duckdb's cut '10.': the number 10 both compare with 10, and no text equal
    # to '7'; duckdb's texts beside a number are compared as the numbers, 2 and 7 of '-2' and '7'
    ("mysql", "duckdb", "SELECT CAST(1e1 AS CHAR(3)) IN ('7', 10)", "SELECT substr(CAST(1e1 AS CHAR(3)), 1, 3) IN ('7', 10)",
     ("n", "1")),
    ("mysql", "duckdb", "SELECT CAST(-2.5e0 AS CHAR(2)) IN ('7', -2)",
     "SELECT substr(CAST(-2.5e0 AS CHAR(2)), 1, 2) IN ('7', -2)", ("n", "1")),
    # '0x1' and '7' are apart in every collation and as duckdb's integers, 1 and 7; its double 0 is not 7
    ("mysql", "duckdb", "SELECT CAST('0x10' AS CHAR(3)) IN ('7', 7)",
     "SELECT substr(CAST('0x10' AS CHAR(3)), 1, 3) IN ('7', 7)", ("n", "0")),
    # a truth value between bounds read as doubles is its integer there: duckdb mixes no BOOLEAN with a DOUBLE
    ("mysql", "duckdb", "SELECT (1 > 2) BETWEEN '0' AND 10",
     "SELECT CAST(1 > 2 AS INTEGER) BETWEEN CAST('0' AS DOUBLE PRECISION) AND 10", ("n", "1")),
    ("mysql", "postgres", "SELECT '7' AND 'abc'", "SELECT TRUE AND FALSE", ("n", "0")),
    ("mysql", "postgres", "SELECT CASE WHEN ' 7 ' THEN 1 ELSE 2 END", "SELECT CASE WHEN TRUE THEN 1 ELSE 2 END",
     ("n", "1")),
    ("mysql", "duckdb", "SELECT 'no' = FALSE", "SELECT 'no' = FALSE", ("n", "1")),
    # its NULLIF compares the text with the number as doubles, sqlite's finds them unequal: alike where the text's
    # leading number differs ('-21', '1e3' 1000, a cast of '0x10' to a double 0 beside '7')
    ("mysql", "sqlite", "SELECT NULLIF(CAST(-2147483649 AS CHAR(3)), 3000000000)",
     "SELECT NULLIF(substr(CAST(-2147483649 AS CHARACTER(3)), 1, 3), 3000000000)", ("s", "-21")),
    ("mysql", "sqlite", "SELECT NULLIF(CAST('1e3' AS CHAR(3)), -3) / 2",
     "SELECT NULLIF(substr(CAST('1e3' AS CHARACTER(3)), 1, 3), -3) / CAST(2 AS REAL)", ("n", "500")),
    ("mysql", "sqlite", "SELECT NULLIF(CAST('0x10' AS REAL), '7')", "SELECT NULLIF(CAST('0x10' AS REAL), '7')",
     ("n", "0")),
    # ... and NULLIF of a NULL, of any cast, is NULL in both
    ("mysql", "sqlite", "SELECT NULLIF(CAST(NULL AS CHAR(3)), -3)",
     "SELECT NULLIF(substr(CAST(NULL AS CHARACTER(3)), 1, 3), -3)", None),
    # a remainder by a string no number leads is NULL in both (mysql's and sqlite's 'abc' is 0)
    ("mysql", "sqlite", "SELECT CAST(123.4 AS FLOAT) % 'abc'", "SELECT CAST(123.4 AS FLOAT) % 'abc'", None),
    # TRUE and FALSE are 1 and 0, whose text CONCAT and a cast write: the target's integer of the boolean
    ("mysql", "duckdb", "SELECT CONCAT(COALESCE(NULL, FALSE, TRUE), '')",
     "SELECT CONCAT(CAST(COALESCE(NULL, FALSE, TRUE) AS INTEGER), '')", ("s", "0")),
    ("mysql", "postgres", "SELECT CONCAT(1 < 2, 'x')", "SELECT CONCAT(CAST(1 < 2 AS INTEGER), 'x')", ("s", "1x")),
    ("mysql", "postgres", "SELECT CAST(COALESCE(NULL, FALSE, TRUE) AS CHAR)",
     "SELECT CAST(CAST(COALESCE(NULL, FALSE, TRUE) AS INTEGER) AS VARCHAR)", ("s", "0")),
    # sqlite (3.40 here) has no CONCAT: its `||`, NULL of a NULL as mysql's CONCAT is, of each argument's text as
    # mysql writes it (a DECIMAL's by its scale, a boolean's digit, a CHAR(3) cut)
    ("mysql", "sqlite", "SELECT CONCAT(CAST('2.5' AS DECIMAL(5,2)), '')",
     "SELECT (printf('%.2f', CAST(ROUND('2.5', 2) AS DECIMAL(5, 2))) || '')", ("s", "2.50")),
    ("mysql", "sqlite", "SELECT CONCAT(7, NULL, 'x')", "SELECT (7 || NULL || 'x')", None),
    ("mysql", "sqlite", "SELECT CONCAT(1 < 2, 'x')", "SELECT ((1 < 2) || 'x')", ("s", "1x")),
    ("mysql", "sqlite", "SELECT CONCAT(256)", "SELECT (256 || '')", ("s", "256")),
    ("mysql", "sqlite", "SELECT CONCAT(COALESCE(NULL, CAST(32767 AS CHAR(3)), 3000000000), '')",
     "SELECT (COALESCE(NULL, substr(CAST(32767 AS CHARACTER(3)), 1, 3), 3000000000) || '')", ("s", "327")),
    # a string among a CASE's or COALESCE's branches makes their type a string's, where duckdb's and postgres's
    # binders give them the number's type or none ("Cannot mix values of type VARCHAR and INTEGER_LITERAL"): the
    # target's TEXT of each number branch, where the value is the column or is made text
    ("mysql", "duckdb", "SELECT COALESCE(NULL, CAST(-129 AS CHAR), 0)",
     "SELECT COALESCE(NULL, CAST(-129 AS CHAR), CAST(0 AS TEXT))", ("s", "-129")),
    ("mysql", "postgres", "SELECT CASE WHEN 1 > 0 THEN 7 ELSE 'x' END",
     "SELECT CASE WHEN 1 > 0 THEN CAST(7 AS TEXT) ELSE 'x' END", ("s", "7")),
    ("mysql", "duckdb", "SELECT CONCAT(CASE WHEN 1 > 0 THEN CAST(0.1 AS CHAR(3)) ELSE 2.5 END, '')",
     "SELECT CONCAT(CASE WHEN 1 > 0 THEN substr(CAST(0.1 AS CHAR(3)), 1, 3) ELSE CAST(2.5 AS TEXT) END, '')",
     ("s", "0.1")),
    ("mysql", "postgres", "SELECT CONCAT(COALESCE(NULL, '.5', 3000000000), '')",
     "SELECT CONCAT(COALESCE(NULL, '.5', CAST(3000000000 AS TEXT)), '')", ("s", ".5")),
    # CAST(double AS CHAR) writes the shortest digits, '100', which postgres's numeric 1e2 writes too; cut to 3
    # characters duckdb's '100.0' is '100'; a number taken of the text is the same number
    ("mysql", "postgres", "SELECT CAST(1e2 AS CHAR)", "SELECT CAST(1e2 AS VARCHAR)", ("s", "100")),
    ("mysql", "duckdb", "SELECT CAST(1e2 AS CHAR(3))", "SELECT substr(CAST(1e2 AS CHAR(3)), 1, 3)", ("s", "100")),
    ("mysql", "sqlite", "SELECT 7 / CAST(1e2 AS CHAR)", "SELECT 7 / CAST(CAST(1e2 AS CHARACTER) AS REAL)",
     ("n", "0.07")),
    # its quotient of exact numbers as a column: postgres's ROUND of its quotient of the dividend's NUMERIC of the
    # digits, which keeps them past 2^53 (4611686018427387903.5000; a NULLIF is of its first argument's type)
    ("mysql", "postgres", "SELECT 7 / 20000", "SELECT ROUND(CAST(7 AS NUMERIC(1000, 4)) / 20000, 4)", ("n", "0.0004")),
    ("mysql", "postgres", "SELECT 7 / SUM(8388608)",
     "SELECT ROUND(CAST(7 AS NUMERIC(1000, 4)) / SUM(8388608), 4)", ("n", "0")),
    ("mysql", "postgres", "SELECT 7.50 / 3", "SELECT ROUND(CAST(7.50 AS NUMERIC(1000, 6)) / 3, 6)", ("n", "2.5")),
    ("mysql", "postgres", "SELECT NULLIF(CAST(9223372036854775807 AS SIGNED), 2.5) / 2",
     "SELECT ROUND(CAST(NULLIF(CAST(9223372036854775807 AS BIGINT), 2.5) AS NUMERIC(1000, 4)) / 2, 4)",
     ("n", "4.61168602e+18")),
    # its text beside a number is the double of the text's leading number, duckdb's and postgres's the number's
    # type ('0.1' is 0 beside 0 in duckdb; varchar = integer no operator in postgres): their double of the text
    ("mysql", "duckdb", "SELECT CAST(0.1 AS CHAR(3)) = 0",
     "SELECT CAST(substr(CAST(0.1 AS CHAR(3)), 1, 3) AS DOUBLE PRECISION) = 0", ("n", "0")),
    ("mysql", "duckdb", "SELECT CAST(2.345 AS CHAR) = 2", "SELECT CAST(CAST(2.345 AS CHAR) AS DOUBLE PRECISION) = 2",
     ("n", "0")),
    ("mysql", "postgres", "SELECT CAST(2.5 AS CHAR) < 3",
     "SELECT CAST(CAST(2.5 AS VARCHAR) AS DOUBLE PRECISION) < 3", ("n", "1")),
    ("mysql", "postgres", "SELECT '2.5' = 3", "SELECT CAST('2.5' AS DOUBLE PRECISION) = 3", ("n", "0")),
    ("mysql", "duckdb", "SELECT CAST(2.5 AS CHAR) IN (2, 3)",
     "SELECT CAST(CAST(2.5 AS CHAR) AS DOUBLE PRECISION) IN (2, 3)", ("n", "0")),
    # ... and TRUE beside it the target's integer of it, which duckdb's binder mixes with a double
    ("mysql", "duckdb", "SELECT ' 2.5 ' BETWEEN TRUE AND 10",
     "SELECT CAST(' 2.5 ' AS DOUBLE PRECISION) BETWEEN CAST(TRUE AS INTEGER) AND 10", ("n", "1")),
    # its cast of a string to a DECIMAL reads the leading number, digits as they are (0 where none leads: '', 'abc',
    # '0x10', 'inf'), which postgres's and duckdb's NUMERIC refuse or read whole: the number, an exponent's as its
    # decimal digits (1.005e0 is 1.01 as mysql rounds it, where duckdb's double literal would give 1.00)
    ("mysql", "postgres", "SELECT CAST('' AS DECIMAL(5,2))", "SELECT CAST(0 AS NUMERIC(5, 2))", ("n", "0")),
    ("mysql", "postgres", "SELECT CAST('12abc' AS DECIMAL(5,2))", "SELECT CAST(12 AS NUMERIC(5, 2))", ("n", "12")),
    ("mysql", "duckdb", "SELECT CAST('0x10' AS DECIMAL(38,10))", "SELECT CAST(0 AS NUMERIC(38, 10))", ("n", "0")),
    ("mysql", "duckdb", "SELECT -CAST(' -2.5x' AS DECIMAL)", "SELECT -CAST(-2.5 AS NUMERIC(10, 0))", ("n", "3")),
    ("mysql", "duckdb", "SELECT CAST('1.005e0 m' AS DECIMAL(5,2))", "SELECT CAST(1.005 AS NUMERIC(5, 2))",
     ("n", "1.01")),
    ("mysql", "postgres", "SELECT CAST('inf' AS DECIMAL) + 1", "SELECT CAST(0 AS NUMERIC(10, 0)) + 1", ("n", "1")),
    # ... and a string of a plain number, which every engine's DECIMAL reads alike, stays as it is
    ("mysql", "duckdb", "SELECT CAST(' 7 ' AS DECIMAL(3,0))", "SELECT CAST(' 7 ' AS NUMERIC(3, 0))", ("n", "7")),
    ("mysql", "postgres", "SELECT CAST('123456789012345678901234.5' AS DECIMAL(38,1))",
     "SELECT CAST('123456789012345678901234.5' AS NUMERIC(38, 1))", ("n", "1.23456789e+23")),
    # ... as its comparison of a string no number leads with a number is of the double 0 ('' <> 2.5 is 1), which
    # the target's number refuses: its double of the source's number, in IN and BETWEEN too
    ("mysql", "postgres", "SELECT '' <> 2.5", "SELECT CAST(0 AS DOUBLE PRECISION) <> 2.5", ("n", "1")),
    ("mysql", "duckdb", "SELECT 'abc' = 0", "SELECT 0e0 = 0", ("n", "1")),
    ("mysql", "postgres", "SELECT ' 7x' < 8", "SELECT CAST(7 AS DOUBLE PRECISION) < 8", ("n", "1")),
    ("mysql", "postgres", "SELECT CAST('123.4' AS SIGNED INTEGER) = 'abc'",
     "SELECT CAST(123 AS BIGINT) = CAST(0 AS DOUBLE PRECISION)", ("n", "0")),
    ("mysql", "duckdb", "SELECT 'abc' IN (0, 2)", "SELECT 0e0 IN (0, 2)", ("n", "1")),
    ("mysql", "postgres", "SELECT '123.4' BETWEEN 'abc' AND 200",
     "SELECT CAST('123.4' AS DOUBLE PRECISION) BETWEEN CAST(0 AS DOUBLE PRECISION) AND 200", ("n", "1")),
    # a CASE or COALESCE of strings alone is the string taken, which its arithmetic reads as its double, the
    # target's form the text it binds no operator of
    ("mysql", "duckdb", "SELECT CASE WHEN 1 > 0 THEN ' 7 ' ELSE 'abc' END / 2", "SELECT 7e0 / 2", ("n", "3.5")),
    ("mysql", "postgres", "SELECT COALESCE(NULL, '7', NULL) / 2",
     "SELECT CAST(7 AS DOUBLE PRECISION) / CAST(2 AS DOUBLE PRECISION)", ("n", "3.5")),
    # its bit operators take a DECIMAL's integer rounded half away from zero (2.5 is 3), of which postgres's and
    # duckdb's take none: their BIGINT of it, whose cast rounds alike
    ("mysql", "duckdb", "SELECT CAST('007' AS DECIMAL(3,0)) | 0", "SELECT CAST(CAST('007' AS NUMERIC(3, 0)) AS BIGINT) | 0",
     ("n", "7")),
    ("mysql", "postgres", "SELECT CAST(7 AS DECIMAL(3,0)) << 2",
     "SELECT CAST(CAST(7 AS NUMERIC(3, 0)) AS BIGINT) << 2", ("n", "28")),
    ("mysql", "postgres", "SELECT 7 & CAST('2.5' AS DECIMAL(38,10))",
     "SELECT 7 & CAST(CAST('2.5' AS NUMERIC(38, 10)) AS BIGINT)", ("n", "3")),
    ("mysql", "duckdb", "SELECT CAST('' AS DECIMAL(38,10)) >> 1", "SELECT CAST(CAST(0 AS NUMERIC(38, 10)) AS BIGINT) >> 1",
     ("n", "0")),
    # ... and a double's integer, which their cast of a double to BIGINT gives, where the target reads a float too
    ("mysql", "duckdb", "SELECT 4294967296 | 1e1", "SELECT 4294967296 | CAST(1e1 AS BIGINT)", ("n", "4.29496731e+09")),
    ("mysql", "postgres", "SELECT CAST(8388608 AS DOUBLE) << 2",
     "SELECT CAST(CAST(8388608 AS DOUBLE PRECISION) AS BIGINT) << 2", ("n", "33554432")),
    ("mysql", "duckdb", "SELECT CAST(128 AS FLOAT) >> 1", "SELECT CAST(CAST(128 AS FLOAT) AS BIGINT) >> 1", ("n", "64")),
    # its DECIMAL of a string is the leading number's (0.00 of 'inf'), unequal to the double 7 of '7'
    ("mysql", "sqlite", "SELECT NULLIF(CAST('inf' AS DECIMAL(5,2)), '7') / 2",
     "SELECT ROUND(NULLIF(CAST(ROUND('inf', 2) AS DECIMAL(5, 2)), '7') / CAST(2 AS REAL), 6)", ("n", "0")),
])
def test_a_source_without_an_engine_here_keeps_its_documented_value(source, target, sql, text, value, postgres_runs):
    assert transpiled(sql, source, target) == text
    assert rows_on(target, text, postgres_runs) == [(value,)]


@pytest.mark.parametrize("node, value", [
    (("cast", ("lit", "str", "1e3"), "SIGNED"), ("n", "1")),
    (("cast", ("lit", "str", "2.5"), "SIGNED"), ("n", "2")),
    (("cast", ("lit", "str", " -7x"), "SIGNED INTEGER"), ("n", "-7")),
    (("cast", ("lit", "str", "abc"), "SIGNED"), ("n", "0")),
    (("cast", ("lit", "str", "0x10"), "DOUBLE"), ("n", "0")),
    (("cast", ("lit", "str", " -7.5e1x"), "DOUBLE"), ("n", "-75")),
    (("cast", ("lit", "str", "inf"), "REAL"), ("n", "0")),
    (("cast", ("lit", "str", "12abc"), "DECIMAL(5,2)"), ("n", "12")),
    (("cast", ("lit", "str", "1.005e0 m"), "DECIMAL(5,2)"), ("n", "1.01")),
    (("neg", ("cast", ("lit", "str", " -2.5x"), "DECIMAL")), ("n", "3")),
    (("bin", "<>", ("lit", "str", ""), ("lit", "dec", "2.5")), ("n", "1")),
    (("bin", "<", ("lit", "str", " 7x"), ("lit", "int", "8")), ("n", "1")),
    (("bin", "|", ("cast", ("lit", "str", "007"), "DECIMAL(3,0)"), ("lit", "int", "0")), ("n", "7")),
    (("bin", "<<", ("cast", ("lit", "int", "7"), "DECIMAL(3,0)"), ("lit", "int", "2")), ("n", "28")),
    (("bin", "/", ("agg", "SUM", ("cast", ("lit", "str", "7"), "CHAR(3)")), ("lit", "int", "2")), ("n", "3.5")),
    (("bin", "&", ("lit", "int", "127"), ("neg", ("lit", "int", "3"))), ("n", "125")),
    (("bin", "/", ("lit", "int", "7"), ("lit", "int", "20000")), ("n", "0.0004")),
    (("bin", "/", ("neg", ("lit", "dec", "7.5")), ("lit", "int", "7")), ("n", "-1.07143")),
    (("cast", ("lit", "str", "A"), "CHAR(3)"), ("s", "A")),
    (("cast", ("lit", "str", "hello"), "CHAR(3)"), ("s", "hel")),
    (("bin", ">>", ("neg", ("lit", "int", "1")), ("lit", "int", "1")), ("n", "9223372036854775807")),
    (("bin", "|", ("cast", ("lit", "str", "-7"), "SIGNED"), ("lit", "int", "0")), ("n", "18446744073709551609")),
    # a BETWEEN of a string among numbers: all three as doubles; of strings alone, as text
    (("between", ("cast", ("lit", "int", "7"), "CHAR"), ("lit", "str", "abc"), ("lit", "int", "10")), ("n", "1")),
    (("between", ("cast", ("lit", "dec", "1.005"), "CHAR"), ("lit", "str", "abc"), ("lit", "int", "10")), ("n", "1")),
    (("between", ("lit", "str", "b"), ("lit", "str", "abc"), ("lit", "str", "c")), ("n", "1")),
    # a string in a truth test is its leading number, TRUE and FALSE 1 and 0, a double's text its shortest digits,
    # a shift of unsigned 64 bits
    (("not", ("lit", "str", "yes")), ("n", "1")),
    (("bin", "AND", ("lit", "str", "true"), ("lit", "int", "1")), ("n", "0")),
    (("text", ("coalesce", ("lit", "null", "NULL"), ("lit", "bool", "FALSE"), ("lit", "bool", "TRUE"))), ("s", "0")),
    (("cast", ("lit", "dbl", "1e2"), "CHAR"), ("s", "100")),
    (("cast", ("lit", "dbl", "1e1"), "CHAR(3)"), ("s", "10")),
    (("bin", "<<", ("lit", "int", "9223372036854775807"), ("lit", "int", "2")), ("n", "18446744073709551612")),
    (("bin", "<<", ("cast", ("lit", "int", "9223372036854775807"), "DECIMAL(38,10)"), ("lit", "int", "2")),
     ("n", "18446744073709551612")),
    (("bin", "%", ("cast", ("lit", "int", "9223372036854775807"), "SIGNED"), ("lit", "int", "2")), ("n", "1")),
    (("nullif", ("cast", ("neg", ("lit", "int", "2147483649")), "CHAR(3)"), ("lit", "int", "3000000000")),
     ("s", "-21")),
    (("in", ("cast", ("lit", "bool", "FALSE"), "CHAR"), ("lit", "str", "7"), ("lit", "int", "7")), ("n", "0")),
    (("bin", "/", ("nullif", ("cast", ("lit", "str", "inf"), "DECIMAL(5,2)"), ("lit", "str", "7")), ("lit", "int", "2")),
     ("n", "0")),
])
def test_mysqls_documented_rules_give_the_values_the_rows_keep(node, value):
    # (tools/mysql_rule.py, the judge of the product sweep's mysql sources)
    assert [tuple(tool.normal(v) for v in row) for row in mysql_rule.evaluate(node)] == [(value,)]


def test_mysql_unsigned_integers_are_duckdbs_of_the_same_width():
    duckdb = pytest.importorskip("duckdb")
    text = transpiled("CREATE TABLE t (a BIGINT UNSIGNED, b INT UNSIGNED, c TINYINT UNSIGNED, d SMALLINT UNSIGNED)",
                      "mysql", "duckdb")
    assert text == "CREATE TABLE t (a UInt64, b UInt32, c UInt8, d UInt16)"
    db = duckdb.connect()
    db.execute(text)
    assert [row[1] for row in db.execute("DESCRIBE t").fetchall()] == ["UBIGINT", "UINTEGER", "UTINYINT", "USMALLINT"]


@pytest.mark.parametrize("source, target, sql, message", [
    # past the signed 64 bits sqlite reads the decimal number as a float (mysql's SIGNED wraps it around)
    ("mysql", "sqlite", "SELECT CAST(0xffffffffffffffff AS SIGNED)",
     "sqlite reads an integer past 64 bits as a float, not the exact number: `0xffffffffffffffff` at bytes 12..30"),
    # mysql's BINARY(4) pads to 4 bytes, sqlite's BLOB keeps them as they are
    ("mysql", "sqlite", "SELECT CAST('A' AS BINARY(4))",
     "sqlite has no cast to bytes of a length, which pads or cuts them: `BINARY(4)` at bytes 19..28"),
    # the position past 64 bits: sqlite's substr of the float's clamped integer gives '' of 1 character and 'h' of 2,
    # mysql's '' of both
    ("mysql", "sqlite", "SELECT substring('hello', -18446744073709551615, 1)",
     "sqlite reads an integer past 64 bits as a float, not the exact number: `18446744073709551615` at bytes 27..47"),
    # mysql's bit operators are of unsigned 64 bits: a negative number's two's complement
    ("mysql", "duckdb", "SELECT -1 >> 1",
     "duckdb has no bit operation of a negative number as an unsigned 64-bit integer, which the source engine's is: "
     "`-1 >> 1` at bytes 7..14"),
    ("mysql", "postgres", "SELECT CAST('-7' AS SIGNED) | 0",
     "postgres has no bit operation of a negative number as an unsigned 64-bit integer, which the source engine's "
     "is: `CAST('-7' AS SIGNED) | 0` at bytes 7..31"),
    ("mysql", "sqlite", "SELECT -1 & -3",
     "sqlite has no bit operation of a negative number as an unsigned 64-bit integer, which the source engine's is: "
     "`-1 & -3` at bytes 7..14"),
    ("mysql", "sqlite", "SELECT CAST(-128 AS SIGNED) << 2",
     "sqlite has no bit operation of a negative number as an unsigned 64-bit integer, which the source engine's is: "
     "`CAST(-128 AS SIGNED) << 2` at bytes 7..32"),
    # mysql's CAST(75 AS CHAR(1)) is '7', equal to 7 there; sqlite's text of no affinity never is
    ("mysql", "sqlite", "SELECT CAST(75 AS CHAR(1)) IN ('abc', 7)",
     f"sqlite {STRING_NUMBER}: `CAST(75 AS CHAR(1)) IN ('abc', 7)` at bytes 7..40"),
    # ... and a result past 2^63 - 1 of numbers not negative: 9223372036854775807 << 2 is 18446744073709551612
    # there, -4 in the others
    ("mysql", "postgres", "SELECT 9223372036854775807 << 2",
     f"postgres {BITS_PAST}: `9223372036854775807 << 2` at bytes 7..31"),
    ("mysql", "sqlite", "SELECT CAST(9223372036854775807 AS SIGNED INTEGER) << 2",
     f"sqlite {BITS_PAST}: `CAST(9223372036854775807 AS SIGNED INTEGER) << 2` at bytes 7..55"),
    # (a whole DECIMAL's bits are its integer's there)
    ("mysql", "sqlite", "SELECT CAST(9223372036854775807 AS DECIMAL(38,10)) << 2",
     f"sqlite {BITS_PAST}: `CAST(9223372036854775807 AS DECIMAL(38,10)) << 2` at bytes 7..55"),
    # ... and the other way: sqlite's 1 << 63 is -9223372036854775808, mysql's 9223372036854775808
    ("sqlite", "mysql", "SELECT 1 << 63", f"mysql {BITS_PAST}: `1 << 63` at bytes 7..14"),
    # mysql's truth test of a string is of its leading number ('true' is 0: WHERE CAST('true' AS CHAR) selects
    # nothing), the target's reads a boolean word (true), or refuses the string: of a column's text, whose number
    # the tree does not show (test_transpile_value_class_truth_text.py: the number's truth where it does)
    ("mysql", "duckdb", "SELECT 1 WHERE CAST(a AS CHAR)", f"duckdb {TRUTH}: `CAST(a AS CHAR)` at bytes 15..30"),
    ("mysql", "postgres", "SELECT 1 WHERE CAST(a AS CHAR(3))",
     f"postgres {TRUTH}: `CAST(a AS CHAR(3))` at bytes 15..33"),
    ("mysql", "duckdb", "SELECT CAST(a AS CHAR) AND 1", f"duckdb {TRUTH}: `CAST(a AS CHAR) AND 1` at bytes 7..28"),
    ("mysql", "postgres", "SELECT NOT CAST(a AS CHAR)", f"postgres {TRUTH}: `NOT CAST(a AS CHAR)` at bytes 7..26"),
    # ... and its comparison of a string with a boolean of the string's number with 1 or 0 ('yes' = TRUE is 0)
    ("mysql", "duckdb", "SELECT 1 WHERE 'yes' = TRUE", f"duckdb {BOOLEAN}: `'yes' = TRUE` at bytes 15..27"),
    # its CAST(double AS CHAR) is the shortest digits, '100' and '10'; sqlite's and duckdb's '100.0' and '10.'
    ("mysql", "sqlite", "SELECT CAST(1e2 AS CHAR)", f"sqlite {TEXT}: `1e2` at bytes 12..15"),
    ("mysql", "duckdb", "SELECT MAX(CAST(1e1 AS CHAR(3)))", f"duckdb {TEXT}: `1e1` at bytes 16..19"),
    # mysql compares '10' with '10' as text, sqlite's cut of '10.0' is '10.'
    ("mysql", "sqlite", "SELECT CAST(1e1 AS CHAR(3)) IN ('10', 7)",
     f"sqlite {STRING_NUMBER}: `CAST(1e1 AS CHAR(3)) IN ('10', 7)` at bytes 7..40"),
    # duckdb casts the IN's texts to the integer's type beside 7: '2.5' and '3' are both 3 (true), 'abc' fails;
    # mysql compares them as text (0)
    ("mysql", "duckdb", "SELECT CAST(2.5 AS CHAR(3)) IN ('3', 7)",
     f"duckdb {STRING_NUMBER}: `CAST(2.5 AS CHAR(3)) IN ('3', 7)` at bytes 7..39"),
    ("mysql", "duckdb", "SELECT CAST(100 AS CHAR(3)) IN ('abc', 7)",
     f"duckdb {STRING_NUMBER}: `CAST(100 AS CHAR(3)) IN ('abc', 7)` at bytes 7..41"),
    # '655' is 655 in mysql's NULLIF (NULL), never in sqlite's ('655')
    ("mysql", "sqlite", "SELECT NULLIF(CAST(65535 AS CHAR(3)), 655)",
     f"sqlite {STRING_NUMBER}: `NULLIF(CAST(65535 AS CHAR(3)), 655)` at bytes 7..42"),
    # the messages name what the target lacks: a bytes literal
    ("bigquery", "duckdb", "SELECT b'\\x00'", "duckdb has no spelling of a bytes literal: `b'\\x00'` at bytes 7..14"),
])
def test_a_source_without_an_engine_here_is_refused_where_the_target_computes_otherwise(source, target, sql, message):
    assert transpile_refusal(sql, source, target) == message
