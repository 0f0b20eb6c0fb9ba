"""The value class of comparisons: a string against a number is compared as the source engine compares them, on
both engines where they run here (sqlite3, duckdb, and a PostgreSQL server that the environment names by PGHOST; the
postgres rows skip without it), and mysql's comparison of them as doubles on sqlite.
"""

import pytest

from helpers import load_tool, transpile_refusal, transpiled
from value_classes import DUCKDB_FLOAT_TEXT, STRING_NUMBER, rows_on, tool


# ---- a string against a number, compared as the source compares them --------------------------------------------
# duckdb and postgres read a string literal beside a number as the number's type, and sqlite's text never equals a
# number: the literal cast to that type, where its digits are read alike (sign and digits; a float's plain number).
# sqlite compares a number beside a cast of TEXT affinity as its text, and a string beside a cast of a number's
# affinity as the number it spells. Each row holds values the comparison finds equal and others it tells apart.

COMPARED = [
    ("duckdb", "sqlite", "SELECT '7' = 7, ' 7 ' = 7, '8' = 7, '-7' < 3, 7 <> '7'",
     "SELECT CAST('7' AS INTEGER) = 7, CAST(' 7 ' AS INTEGER) = 7, CAST('8' AS INTEGER) = 7, "
     "CAST('-7' AS INTEGER) < 3, 7 <> CAST('7' AS INTEGER)"),
    ("duckdb", "sqlite", "SELECT 7 IN ('7', 8), 9 IN ('7', 8), 3 NOT IN ('3', 4), '10' BETWEEN 2 AND 30, "
     "'40' BETWEEN 2 AND 30",
     "SELECT 7 IN (CAST('7' AS INTEGER), 8), 9 IN (CAST('7' AS INTEGER), 8), 3 NOT IN (CAST('3' AS INTEGER), 4), "
     "CAST('10' AS INTEGER) BETWEEN 2 AND 30, CAST('40' AS INTEGER) BETWEEN 2 AND 30"),
    ("duckdb", "sqlite", "SELECT CAST(127 AS REAL) < '7', CAST(2.5 AS DOUBLE) = '2.5', CAST(0.5 AS DOUBLE) = '.5'",
     "SELECT CAST(127 AS REAL) < CAST('7' AS REAL), CAST(2.5 AS DOUBLE PRECISION) = CAST('2.5' AS REAL), "
     "CAST(0.5 AS DOUBLE PRECISION) = CAST('.5' AS REAL)"),
    ("postgres", "sqlite", "SELECT 5 BETWEEN '2' AND '10', 11 BETWEEN '2' AND '10', "
     "CAST(-128 AS DOUBLE PRECISION) IN ('-128', 7), CAST(7 AS BIGINT) = '7'",
     "SELECT 5 BETWEEN CAST('2' AS INTEGER) AND CAST('10' AS INTEGER), "
     "11 BETWEEN CAST('2' AS INTEGER) AND CAST('10' AS INTEGER), "
     "CAST(-128 AS DOUBLE PRECISION) IN (CAST('-128' AS REAL), 7), CAST(7 AS BIGINT) = CAST('7' AS INTEGER)"),
    # duckdb reads text beside a number as the number's type: a cast to text of digits alone, that integer
    ("duckdb", "sqlite", "SELECT CAST(127 AS CHAR(3)) IN (1e1, 7), CAST(-128 AS VARCHAR) IN (0, -128), "
     "CAST('08' AS TEXT) IN (2.5, 8), CAST(NULL AS VARCHAR) = 2, CAST(7 AS VARCHAR) <> 7",
     "SELECT CAST(CAST(127 AS CHARACTER(3)) AS INTEGER) IN (1e1, 7), "
     "CAST(CAST(-128 AS CHARACTER VARYING) AS INTEGER) IN (0, -128), CAST(CAST('08' AS TEXT) AS INTEGER) IN (2.5, 8), "
     "CAST(CAST(NULL AS CHARACTER VARYING) AS INTEGER) = 2, CAST(CAST(7 AS CHARACTER VARYING) AS INTEGER) <> 7"),
    # a CASE or COALESCE of a string literal beside a number's branch is of the number's type there: cast to it,
    # each branch taken (a string that spells no number is never the branch taken where duckdb gives a value)
    ("duckdb", "sqlite", "SELECT CASE WHEN 1 > 0 THEN CAST(-1 AS BIGINT) ELSE 'abc' END = 7, "
     "CASE WHEN 1 < 0 THEN CAST(-1 AS BIGINT) ELSE '7' END = 7, COALESCE(NULL, CAST(2.5 AS DOUBLE), '7') = 7",
     "SELECT CAST(CASE WHEN 1 > 0 THEN CAST(-1 AS BIGINT) ELSE 'abc' END AS INTEGER) = 7, "
     "CAST(CASE WHEN 1 < 0 THEN CAST(-1 AS BIGINT) ELSE '7' END AS INTEGER) = 7, "
     "COALESCE(NULL, CAST(2.5 AS DOUBLE PRECISION), '7') = 7"),
    ("postgres", "sqlite", "SELECT CASE WHEN 1 > 0 THEN '3000000000' ELSE 3000000000 END = 7, "
     "CASE WHEN 1 < 0 THEN CAST(256 AS NUMERIC(3,0)) ELSE '7' END = 7, COALESCE(NULL, CAST(0.5 AS FLOAT), '7') < 7",
     "SELECT CAST(CASE WHEN 1 > 0 THEN '3000000000' ELSE 3000000000 END AS INTEGER) = 7, "
     "CAST(CASE WHEN 1 < 0 THEN CAST(256 AS DECIMAL(3, 0)) ELSE '7' END AS REAL) = 7, "
     "COALESCE(NULL, CAST(0.5 AS FLOAT), '7') < 7"),
    ("sqlite", "duckdb", "SELECT CAST(7 AS TEXT) = 7, CAST('7.0' AS TEXT) = 7, CAST('2.5' AS TEXT) <> 2, "
     "CAST(7 AS TEXT) IN (7, 8), CAST('07' AS TEXT) IN (7, 8), CAST(NULL AS TEXT) = 1",
     "SELECT CAST(7 AS TEXT) = CAST(7 AS TEXT), CAST('7.0' AS TEXT) = CAST(7 AS TEXT), "
     "CAST('2.5' AS TEXT) <> CAST(2 AS TEXT), CAST(7 AS TEXT) IN (CAST(7 AS TEXT), CAST(8 AS TEXT)), "
     "CAST('07' AS TEXT) IN (CAST(7 AS TEXT), CAST(8 AS TEXT)), CAST(NULL AS TEXT) = CAST(1 AS TEXT)"),
    ("sqlite", "postgres", "SELECT CAST(7 AS TEXT) = 7, CAST('7.0' AS TEXT) = 7, CAST(7 AS TEXT) IN (7, 8), "
     "CAST('07' AS TEXT) IN (7, 8)",
     "SELECT CAST(7 AS TEXT) = CAST(7 AS TEXT), CAST('7.0' AS TEXT) = CAST(7 AS TEXT), "
     "CAST(7 AS TEXT) IN (CAST(7 AS TEXT), CAST(8 AS TEXT)), CAST('07' AS TEXT) IN (CAST(7 AS TEXT), CAST(8 AS TEXT))"),
    ("sqlite", "duckdb", "SELECT CAST(-32769 AS BIGINT) = '-32769', CAST(1.005 AS INTEGER) < '7', "
     "CAST(7 AS REAL) BETWEEN '7' AND 10, CAST(8 AS INT) = '08', CAST(9 AS SMALLINT) IN ('9', '10'), '7' = '7'",
     "SELECT CAST(-32769 AS BIGINT) = '-32769', CAST(1.005 AS BIGINT) < '7', "
     "CAST(7 AS DOUBLE PRECISION) BETWEEN '7' AND 10, CAST(8 AS BIGINT) = '08', CAST(9 AS BIGINT) IN ('9', '10'), "
     "'7' = '7'"),
    ("sqlite", "postgres", "SELECT CAST(-32769 AS BIGINT) = '-32769', CAST(1.005 AS INTEGER) < '7', "
     "CAST(7 AS REAL) BETWEEN '7' AND 10, CAST(8 AS INT) = '08', CAST(7 AS TEXT) = '7'",
     "SELECT CAST(-32769 AS BIGINT) = '-32769', CAST(1.005 AS BIGINT) < '7', "
     "CAST(7 AS DOUBLE PRECISION) BETWEEN '7' AND 10, CAST(8 AS BIGINT) = '08', CAST(7 AS TEXT) = '7'"),
    # the values the tree shows compare alike in both: each branch the CASE or COALESCE may take (a WHEN of two
    # integer literals is taken or not, a COALESCE stops at a literal or a cast of one), a string of a number that
    # differs from the other in every reading ('8', '123.4' rounded to 123, '0x10' read as 16), the string that
    # sqlite finds greater than every number as the other finds it greater
    ("sqlite", "duckdb", "SELECT CASE WHEN 1 > 0 THEN CAST('.5' AS INT4) ELSE '7' END = 7, "
     "COALESCE(NULL, CAST(-1 AS INT4), '7') = 7, CASE WHEN 1 > 0 THEN CAST(0 AS LONGTEXT) ELSE 'abc' END = 7, "
     "CASE WHEN 1 = 0 THEN '7' ELSE CAST(127 AS REAL) END = 7, COALESCE(NULL, CAST(8 AS TEXT), '7') <> 7, "
     "'8' = 7, '8' < 7, '8.5' <> 7",
     "SELECT CASE WHEN 1 > 0 THEN CAST(0 AS BIGINT) ELSE '7' END = 7, COALESCE(NULL, CAST(-1 AS BIGINT), '7') = 7, "
     "CASE WHEN 1 > 0 THEN CAST(0 AS TEXT) ELSE 'abc' END = 7, "
     "CASE WHEN 1 = 0 THEN '7' ELSE CAST(127 AS DOUBLE PRECISION) END = 7, COALESCE(NULL, CAST(8 AS TEXT), '7') <> 7, "
     "'8' = 7, '8' < 7, '8.5' <> 7"),
    ("sqlite", "postgres", "SELECT CASE WHEN 1 > 0 THEN CAST('100' AS NUMERIC(3,0)) ELSE '7' END = 7, "
     "CASE WHEN 1 > 0 THEN CAST(127 AS REAL) ELSE '7' END = 7, COALESCE(NULL, CAST(-1 AS INT4), '7') = 7, '8' = 7, "
     "'8' > 7",
     "SELECT CASE WHEN 1 > 0 THEN CAST('100' AS BIGINT) ELSE '7' END = 7, "
     "CASE WHEN 1 > 0 THEN CAST(127 AS DOUBLE PRECISION) ELSE '7' END = 7, COALESCE(NULL, CAST(-1 AS BIGINT), '7') = 7, "
     "'8' = 7, '8' > 7"),
    ("duckdb", "sqlite", "SELECT CAST(2.5e0 AS STRING) = 2, CASE WHEN 1 > 0 THEN '123.4' ELSE 3000000000 END = 7, "
     "CAST('.5' AS VARCHAR) IN (1e1, 7), CAST('0x10' AS VARCHAR) IN (-3, 7), CAST('inf' AS STRING) IN (1e1, 7), "
     "CAST(0.5 AS CHAR(3)) IN (1e1, 7)",
     "SELECT CAST(2.5e0 AS TEXT) = 2, CASE WHEN 1 > 0 THEN '123.4' ELSE 3000000000 END = 7, "
     "CAST('.5' AS CHARACTER VARYING) IN (1e1, 7), CAST('0x10' AS CHARACTER VARYING) IN (-3, 7), "
     "CAST('inf' AS TEXT) IN (1e1, 7), CAST(0.5 AS CHARACTER(3)) IN (1e1, 7)"),
    # a number beside a string that spells no number is never equal to it in sqlite: the number's text, which never
    # is either
    ("sqlite", "postgres", "SELECT CAST(-2147483649 AS NAME) <> 'abc', 7 = 'abc', CAST(2.5 AS REAL) <> 'x'",
     "SELECT CAST(CAST(-2147483649 AS BIGINT) AS TEXT) <> 'abc', CAST(7 AS TEXT) = 'abc', "
     "CAST(CAST(2.5 AS DOUBLE PRECISION) AS TEXT) <> 'x'"),
    # duckdb's and sqlite's casts to text keep the whole string, whatever length the type says
    ("duckdb", "sqlite", "SELECT CAST(100.0 AS VARCHAR(3)) <> 0, CASE WHEN 1 > 0 THEN CAST(8388608 AS CHAR(3)) "
     "ELSE 'abc' END = 7",
     "SELECT CAST(100.0 AS CHARACTER VARYING(3)) <> 0, CASE WHEN 1 > 0 THEN CAST(8388608 AS CHARACTER(3)) "
     "ELSE 'abc' END = 7"),
    # sqlite's TEXT affinity compares the characters with the number's text: '2.5' is 2.5's
    ("duckdb", "sqlite", "SELECT CAST('2.5' AS STRING) = 2.5, CAST('2.5' AS VARCHAR) IN (2.5, 7)",
     "SELECT CAST('2.5' AS TEXT) = 2.5, CAST('2.5' AS CHARACTER VARYING) IN (2.5, 7)"),
    ("sqlite", "duckdb", "SELECT COALESCE(NULL, CAST(-129 AS NVARCHAR(3)), '7') = 7",
     "SELECT COALESCE(NULL, CAST(-129 AS NVARCHAR(3)), '7') = 7"),
    # duckdb reads the IN's text as the integer beside 7, and fails of 'abc' but where 7 decides it: sqlite's cast
    # of the value to its INTEGER, which 'abc' never equals
    ("duckdb", "sqlite", "SELECT CAST('007' AS string) IN ('abc', 7), CAST('7' AS varchar) IN ('xyz', 7, 'x')",
     "SELECT CAST(CAST('007' AS TEXT) AS INTEGER) IN ('abc', 7), "
     "CAST(CAST('7' AS CHARACTER VARYING) AS INTEGER) IN ('xyz', 7, 'x')"),
    # a string led by a digit is before one led by a letter in every collation: the BETWEEN false by its low bound
    ("sqlite", "postgres", "SELECT '7' BETWEEN 'abc' AND 10", "SELECT '7' BETWEEN 'abc' AND 10"),
    ("postgres", "sqlite", "SELECT '7' BETWEEN 'abc' AND 10, '7' NOT BETWEEN 'abc' AND 10",
     "SELECT '7' BETWEEN 'abc' AND 10, '7' NOT BETWEEN 'abc' AND 10"),
    ("sqlite", "postgres", "SELECT COALESCE(NULL, 'inf', 2.5) = 7, CASE WHEN 1 > 0 THEN 'Infinity' ELSE 1e1 END > 7",
     "SELECT COALESCE(NULL, 'inf', 2.5) = 7, CASE WHEN 1 > 0 THEN 'Infinity' ELSE 1e1 END > 7"),
    # a truth value taken is its 1 or 0 against an integer: sqlite's integer, duckdb's BOOLEAN compared as one
    ("sqlite", "duckdb", "SELECT CASE WHEN 1 > 0 THEN 1 < 2 ELSE '7' END = 7, CASE WHEN 1 > 0 THEN 1 > 2 ELSE '7' END = 0, "
     "COALESCE(NULL, 1 < 2, '7') = 1",
     "SELECT CASE WHEN 1 > 0 THEN 1 < 2 ELSE '7' END = 7, CASE WHEN 1 > 0 THEN 1 > 2 ELSE '7' END = 0, "
     "COALESCE(NULL, 1 < 2, '7') = 1"),
    ("duckdb", "sqlite", "SELECT CASE WHEN 1 > 0 THEN 1 < 2 ELSE '7' END <> 7",
     "SELECT CASE WHEN 1 > 0 THEN 1 < 2 ELSE '7' END <> 7"),
    # postgres reads a branch beside numerics as their numeric: 'inf' infinity, greater than 7 as sqlite's text is;
    # '.5' 0.5 (beside integers it fails), unequal to 7 as sqlite's text is
    ("postgres", "sqlite", "SELECT COALESCE(NULL, 'inf', 2.5) = 7, COALESCE(NULL, 'inf', 2.5) > 7, "
     "COALESCE(NULL, '.5', 1e1) = 7, CASE WHEN 1 > 0 THEN '.5' ELSE 1e1 END = 7",
     "SELECT COALESCE(NULL, 'inf', 2.5) = 7, COALESCE(NULL, 'inf', 2.5) > 7, "
     "COALESCE(NULL, '.5', 1e1) = 7, CASE WHEN 1 > 0 THEN '.5' ELSE 1e1 END = 7"),
    # duckdb's CASE of text beside an integer is cast to the integer's type: of digits alone in each branch, the
    # same cast for sqlite
    ("duckdb", "sqlite", "SELECT CASE WHEN 1 > 0 THEN CAST(7 AS STRING) ELSE NULL END = 7, "
     "COALESCE(NULL, CAST(65536 AS STRING), '7') = 7",
     "SELECT CAST(CASE WHEN 1 > 0 THEN CAST(7 AS TEXT) ELSE NULL END AS INTEGER) = 7, "
     "CAST(COALESCE(NULL, CAST(65536 AS TEXT), '7') AS INTEGER) = 7"),
    # sqlite's integer is before every text, as its text (a sign and digits) is before a string that starts with a
    # letter, in every collation
    ("sqlite", "duckdb", "SELECT CAST(32767 AS STRING) < 'abc', -5 < 'Abc', 7 >= 'x', 'zz' > CAST(-12 AS INT), "
     "3000000000 <= 'q'",
     "SELECT CAST(CAST(32767 AS BIGINT) AS TEXT) < 'abc', CAST(-5 AS TEXT) < 'Abc', CAST(7 AS TEXT) >= 'x', "
     "'zz' > CAST(CAST(-12 AS BIGINT) AS TEXT), CAST(3000000000 AS TEXT) <= 'q'"),
    ("sqlite", "postgres", "SELECT -5 < 'Abc', 7 >= 'x', 7 BETWEEN 'abc' AND 'y'",
     "SELECT CAST(-5 AS TEXT) < 'Abc', CAST(7 AS TEXT) >= 'x', CAST(7 AS TEXT) BETWEEN 'abc' AND 'y'"),
    # IN is true where an item equals the value in both engines, whatever the others: duckdb raises no failing cast
    # of another item ('abc'); sqlite's TRUE is 1, which the TEXT affinity makes '1', written so beside the text
    ("sqlite", "duckdb", "SELECT CAST('7' AS INT UNSIGNED) IN ('abc', 7), CAST(7 AS INT128) NOT IN ('x', 7), "
     "CAST('7' AS NATIONAL CHARACTER) IN (TRUE, 7), CAST('1' AS TEXT) IN (TRUE, 8), 7 IN ('y', 7)",
     "SELECT CAST('7' AS BIGINT) IN ('abc', 7), CAST(7 AS BIGINT) NOT IN ('x', 7), "
     "CAST('7' AS CHAR) IN (CAST(CAST(TRUE AS INTEGER) AS TEXT), CAST(7 AS TEXT)), "
     "CAST('1' AS TEXT) IN (CAST(CAST(TRUE AS INTEGER) AS TEXT), CAST(8 AS TEXT)), 7 IN ('y', 7)"),
    # ... and false where no item is: '10.0' is neither 1 nor 7, '7' neither 0 nor 8
    ("sqlite", "duckdb", "SELECT CAST(1e1 AS CHAR VARYING) IN (TRUE, 7), CAST('7' AS TEXT) IN (FALSE, 8)",
     "SELECT CAST(" + DUCKDB_FLOAT_TEXT.format("CAST(1e1 AS DOUBLE PRECISION)") + " AS VARCHAR) IN "
     "(CAST(CAST(TRUE AS INTEGER) AS TEXT), CAST(7 AS TEXT)), "
     "CAST('7' AS TEXT) IN (CAST(CAST(FALSE AS INTEGER) AS TEXT), CAST(8 AS TEXT))"),
    # BETWEEN is false where a bound fails in both engines: 128 is past 10 (sqlite's integer below every text)
    ("sqlite", "duckdb", "SELECT CAST(128 AS INT2) BETWEEN 'abc' AND 10, CAST(4294967296 AS DECIMAL) NOT BETWEEN 'x' "
     "AND 10, CAST(-3 AS INT) BETWEEN 5 AND 'y', CAST(4294967296 AS NUMERIC(3,0)) BETWEEN 'z' AND 10",
     "SELECT CAST(128 AS BIGINT) BETWEEN 'abc' AND 10, CAST(4294967296 AS BIGINT) NOT BETWEEN 'x' AND 10, "
     "CAST(-3 AS BIGINT) BETWEEN 5 AND 'y', CAST(4294967296 AS BIGINT) BETWEEN 'z' AND 10"),
    # duckdb's -7 is below TRUE's 1, sqlite's text '-7' above 10: false in both, by another bound each
    ("duckdb", "sqlite", "SELECT '-7' BETWEEN TRUE AND 10, '12' BETWEEN TRUE AND 10, CAST('7' AS VARCHAR) IN (TRUE, 7)",
     "SELECT '-7' BETWEEN TRUE AND 10, '12' BETWEEN TRUE AND 10, CAST('7' AS CHARACTER VARYING) IN (TRUE, 7)"),
    # a number the tree does not show (duckdb's CAST('0x10' AS INTEGER) 16, sqlite's 0; 123.4 as a 4-byte float)
    # is before a string that spells no number in sqlite, and fails beside it in duckdb: a BETWEEN of it false in
    # both wherever duckdb gives a value, whatever the other bound does
    ("duckdb", "sqlite", "SELECT CAST('123.4' AS real) BETWEEN 'abc' AND 10, CAST('2.5' AS int1) BETWEEN 'x' AND 1, "
     "CAST('0x10' AS int4) BETWEEN 'abc' AND 10",
     "SELECT CAST('123.4' AS REAL) BETWEEN 'abc' AND 10, CAST(3 AS TINYINT) BETWEEN 'x' AND 1, "
     "CAST(16 AS INTEGER) BETWEEN 'abc' AND 10"),
    # duckdb gives IN's value and items one type: '1e3' a DECIMAL(11,1) beside 2.5 and 7 (beside 2.5 alone it
    # fails), a text beside 1e1 a DOUBLE; sqlite's text is none of the numbers
    ("duckdb", "sqlite", "SELECT '1e3' IN (2.5, 7), CAST('1e3' AS char varying) IN (2.5, 7), "
     "CAST(1e2 AS varchar(3)) IN (2.5, 7), CAST(9223372036854775808 AS nvarchar) IN (1e1, 7), '2.55' IN (2.6, 7.25)",
     "SELECT '1e3' IN (2.5, 7), CAST('1e3' AS CHARACTER VARYING) IN (2.5, 7), "
     "CAST(1e2 AS CHARACTER VARYING(3)) IN (2.5, 7), CAST('9223372036854775808' AS TEXT) IN (1e1, 7), "
     "'2.55' IN (2.6, 7.25)"),
    # duckdb's int1 is its TINYINT: a CASE of it beside a string compares the integer taken
    ("duckdb", "sqlite", "SELECT CASE WHEN 1 > 0 THEN CAST(-128 AS int1) ELSE 'abc' END = 7, "
     "CASE WHEN 1 > 0 THEN CAST('100' AS int1) ELSE '7' END = 7",
     "SELECT CAST(CASE WHEN 1 > 0 THEN CAST(-128 AS TINYINT) ELSE 'abc' END AS INTEGER) = 7, "
     "CAST(CASE WHEN 1 > 0 THEN CAST('100' AS TINYINT) ELSE '7' END AS INTEGER) = 7"),
    # duckdb's COALESCE of text beside an integer is cast to the integer's type, ' 7 ' read as 7; 'abc', which
    # spells no number, is never taken where duckdb gives a value
    ("duckdb", "sqlite", "SELECT COALESCE(NULL, CAST(' 7 ' AS string(3)), 'abc') = 7",
     "SELECT CAST(COALESCE(NULL, CAST(' 7 ' AS TEXT), 'abc') AS INTEGER) = 7"),
    # the text of a truth value is 1 or 0, apart from 3000000000 in both engines' NULLIF
    ("sqlite", "duckdb", "SELECT NULLIF(CAST(1 < 2 AS national character), 3000000000)",
     "SELECT NULLIF(CAST(CAST(1 < 2 AS INTEGER) AS CHAR), 3000000000)"),
    # duckdb's text of 1e20 is '1e+20', sqlite's '1.0e+20': neither is '7', a string of another number
    ("duckdb", "sqlite", "SELECT CAST(1e20 AS varchar(3)) <> '7', CAST(1e20 AS nchar(3)) = '7'",
     "SELECT CAST(1e20 AS CHARACTER VARYING(3)) <> '7', CAST(1e20 AS CHARACTER(3)) = '7'"),
    ("duckdb", "sqlite", "SELECT 1 WHERE CAST(1e20 AS nchar(3)) = '7'",
     "SELECT 1 WHERE CAST(1e20 AS CHARACTER(3)) = '7'"),
    # duckdb casts text beside a number to the number's type; postgres has no comparison of the two ("operator does
    # not exist: character varying = integer"): the cast of text of digits alone written out (false, true, false)
    ("duckdb", "postgres", "SELECT CAST('-7' AS char) = 0, CAST(-128 AS national char) = -128, "
     "CAST('100' AS char varying(3)) <> 100",
     "SELECT CAST(CAST('-7' AS VARCHAR) AS INTEGER) = 0, CAST(CAST(-128 AS VARCHAR) AS INTEGER) = -128, "
     "CAST(CAST('100' AS VARCHAR) AS INTEGER) <> 100"),
    # sqlite's NULLIF of a number and a string that spells no number is the number, text never equal to it; postgres
    # reads the string as the number's type and fails: NULL there, equal to nothing (0, 255, 1, 2.5)
    ("sqlite", "postgres", "SELECT NULLIF(CAST('' AS decimal(5,2)), 'abc') / 2, NULLIF(CAST(255 AS integral), 'abc'), "
     "NULLIF(CAST(TRUE AS dec(5,2)), ''), NULLIF(2.5, ' abc')",
     "SELECT CAST(NULLIF(CAST(0 AS BIGINT), NULL) AS BIGINT) / 2, NULLIF(CAST(255 AS BIGINT), NULL), "
     "NULLIF(CAST(CAST(TRUE AS INTEGER) AS BIGINT), NULL), NULLIF(2.5, NULL)"),
    # ... and its NULLIF of a cast of TEXT affinity and a number compares the number's text ('-7', '100'), as its `=`
    # does; postgres compares no text with a number
    ("sqlite", "postgres", "SELECT NULLIF(CAST('-7' AS char varying(3)), 0), NULLIF(CAST('100' AS nchar(3)), 7)",
     "SELECT NULLIF(CAST('-7' AS VARCHAR), CAST(0 AS TEXT)), NULLIF(CAST('100' AS VARCHAR), CAST(7 AS TEXT))"),
    ("duckdb", "postgres", "SELECT 1 WHERE CAST('7' AS nvarchar(3)) = 7.0",
     "SELECT 1 WHERE CAST(CAST('7' AS TEXT) AS INTEGER) = 7.0"),
    # every name of duckdb's VARCHAR (typeof names it so, whatever the length) beside a double: the text cast to
    # the target's 8-byte float, as duckdb casts it (false, true, true, false); beside an integer, its number
    # rounded to the nearest ('2.5' is 3, '1e3' 1000, 123.4 123) and a wider integer's BIGINT (true, true, false,
    # true); beside a truth value, its BOOLEAN, which reads each of duckdb's words alike (true, false, true, false)
    ("duckdb", "postgres", "SELECT CAST(9223372036854775807 AS char varying(3)) = 1e1, "
     "CAST('123.4' AS nvarchar(3)) <> 1e1, CAST(0.1 AS bpchar) = 1e-1, CAST('inf' AS string) = 1e1",
     "SELECT CAST(CAST(9223372036854775807 AS VARCHAR) AS DOUBLE PRECISION) = 1e1, "
     "CAST(CAST('123.4' AS TEXT) AS DOUBLE PRECISION) <> 1e1, CAST(CAST(0.1 AS TEXT) AS DOUBLE PRECISION) = 1e-1, "
     "CAST(CAST('inf' AS TEXT) AS DOUBLE PRECISION) = 1e1"),
    # ... beside a decimal, its DECIMAL of that scale, rounded half away from zero (true, true, false, true)
    ("duckdb", "postgres", "SELECT CAST('2.54' AS nchar(3)) = 2.5, CAST('-2.55' AS varchar) = -2.6, "
     "CAST(0.1 AS char) = 2.5, CAST('2.545' AS string) = CAST(2.55 AS decimal(5,2))",
     "SELECT CAST(CAST('2.54' AS VARCHAR) AS NUMERIC(38, 1)) = 2.5, CAST(CAST('-2.55' AS VARCHAR) AS NUMERIC(38, 1)) = "
     "-2.6, CAST(CAST(0.1 AS VARCHAR) AS NUMERIC(38, 1)) = 2.5, CAST(CAST('2.545' AS TEXT) AS NUMERIC(38, 2)) = "
     "CAST(2.55 AS NUMERIC(5, 2))"),
    ("duckdb", "postgres", "SELECT CAST('2.5' AS national char) = 3, CAST('1e3' AS string) = 1000, "
     "CAST(123.4 AS char(3)) <> 123, CAST('3000000000' AS character) = 3000000000",
     "SELECT CAST(CAST(CAST('2.5' AS VARCHAR) AS NUMERIC) AS BIGINT) = 3, "
     "CAST(CAST(CAST('1e3' AS TEXT) AS NUMERIC) AS BIGINT) = 1000, "
     "CAST(CAST(CAST(123.4 AS VARCHAR) AS NUMERIC) AS BIGINT) <> 123, "
     "CAST(CAST('3000000000' AS VARCHAR) AS BIGINT) = 3000000000"),
    ("duckdb", "postgres", "SELECT CAST(TRUE AS nchar) = TRUE, CAST('yes' AS char varying(3)) <> TRUE, "
     "CAST('f' AS bpchar) = FALSE, CAST(-2147483649 AS national character) = 1e1",
     "SELECT CAST(CAST(TRUE AS VARCHAR) AS BOOLEAN) = TRUE, CAST(CAST('yes' AS VARCHAR) AS BOOLEAN) <> TRUE, "
     "CAST(CAST('f' AS TEXT) AS BOOLEAN) = FALSE, CAST(CAST(-2147483649 AS VARCHAR) AS BIGINT) = 1e1"),
    # duckdb casts a string beside an integer to the integer's type rounded ('.5' is 1, '2.5' 3, '1e3' 1000), and
    # compares a CASE or COALESCE of truth values beside a number as the truth's integer; postgres's integer reads
    # no fraction, and it compares no boolean with a number (false, true, false, false, true, false)
    ("duckdb", "postgres", "SELECT '.5' = 0, '2.5' = 3, '1e3' < -3, COALESCE(NULL, CAST(256 AS boolean), TRUE) = 7, "
     "CASE WHEN 1 > 0 THEN TRUE ELSE FALSE END = 1, COALESCE(NULL, TRUE) = 2.5",
     "SELECT CAST(CAST('.5' AS NUMERIC) AS BIGINT) = 0, CAST(CAST('2.5' AS NUMERIC) AS BIGINT) = 3, "
     "CAST(CAST('1e3' AS NUMERIC) AS BIGINT) < -3, CAST(COALESCE(NULL, CAST(256 AS BOOLEAN), TRUE) AS INTEGER) = 7, "
     "CAST(CASE WHEN 1 > 0 THEN TRUE ELSE FALSE END AS INTEGER) = 1, CAST(COALESCE(NULL, TRUE) AS INTEGER) = 2.5"),
    # duckdb casts a string beside a number or a truth value to its type only where the comparison's value is taken
    # (the NULL's comparison is NULL; 256 <= 10 decides the BETWEEN, 7 = 7 the IN: NULL, false, true, NULL, NULL);
    # postgres casts it as it reads the statement ("invalid input syntax for type bigint: \"abc\""): NULL there
    ("duckdb", "postgres", "SELECT CAST(NULL AS int8) < 'abc', CAST(256 AS uinteger) BETWEEN 'abc' AND 10, "
     "CAST(7 AS dec(3,0)) IN ('abc', 7), CAST(NULL AS bool) <> '7', NULLIF(CAST(NULL AS uhugeint), 'abc')",
     "SELECT CAST(NULL AS BIGINT) < NULL, CAST(256 AS BIGINT) BETWEEN NULL AND 10, "
     "CAST(7 AS NUMERIC(3, 0)) IN (NULL, 7), CAST(NULL AS BOOLEAN) <> NULL, NULLIF(CAST(NULL AS NUMERIC(39, 0)), NULL)"),
    # sqlite's NULLIF of a number and a string that spells no number is the number (text never equals a number
    # there); duckdb's and postgres's read the string as the number's type and fail ("Could not convert string
    # 'abc' to INT32"): the string written as NULL, beside which their NULLIF is the number too
    ("sqlite", "duckdb", "SELECT NULLIF(16777217, 'abc'), NULLIF(CAST('100' AS int), 'abc') / 2, NULLIF(2.5, '')",
     "SELECT NULLIF(16777217, NULL), NULLIF(CAST('100' AS BIGINT), NULL) // 2, NULLIF(2.5, NULL)"),
    ("sqlite", "duckdb", "SELECT NULLIF(CAST('0x10' AS bytea), 'abc')", "SELECT NULLIF(CAST(0 AS BIGINT), NULL)"),
    ("sqlite", "postgres", "SELECT NULLIF(16777217, 'abc'), NULLIF(7, 'true') / 2",
     "SELECT NULLIF(16777217, NULL), NULLIF(7, NULL) / 2"),
    # postgres's BETWEEN is its two comparisons, each bound resolved with the value on its own: '7' >= '10' as text
    # (true) and 7 <= 10 as integers (true), where sqlite's one reading of the value compares the integer 7 with
    # both (false): the two comparisons of the literal, each as a comparison of its own is written
    ("postgres", "sqlite", "SELECT CAST('7' AS unknown) BETWEEN '10' AND 10, '7' NOT BETWEEN '10' AND 10, "
     "CAST('7' AS unknown) BETWEEN '7' AND 10",
     "SELECT (CAST('7' AS TEXT) >= '10' AND CAST(CAST('7' AS TEXT) AS INTEGER) <= 10), "
     "('7' < '10' OR CAST('7' AS INTEGER) > 10), "
     "(CAST('7' AS TEXT) >= '7' AND CAST(CAST('7' AS TEXT) AS INTEGER) <= 10)"),
]


# every type word duckdb's typeof names VARCHAR (the product sweep's words: the code's lists asked of duckdb, with a
# length where it takes one, which it ignores) is text that duckdb casts to the other operand's type: beside a truth
# value, an integer and a double, postgres computes each as duckdb does (a word korvel's duckdb grammar does not
# read, text(3), is left out)
TEXT_COMPARED = "SELECT CAST('t' AS {0}) = TRUE, CAST(' 7 ' AS {0}) = 7, CAST('2.5' AS {0}) <> 3, " \
                "CAST('123.4' AS {0}) = 1e1, CAST('-2147483649' AS {0}) = 3000000000"


def test_every_name_of_duckdbs_varchar_compares_as_duckdb_casts_it(postgres_runs):
    pytest.importorskip("duckdb")
    if not postgres_runs:
        pytest.skip("no PostgreSQL server (PGHOST)")
    import korvel
    words = load_tool("value_class_product").type_words(("duckdb",))["duckdb"]
    text_words = sorted(w for w, engine_type in words.items() if engine_type == "VARCHAR")
    assert {"varchar", "nvarchar(3)", "bpchar", "string", "char varying", "national character(3)"} <= set(text_words)
    differ = []
    for word in text_words:
        sql = TEXT_COMPARED.format(word)
        try:
            korvel.parse(sql, "duckdb")
        except korvel.KorvelError:
            continue
        text = transpiled(sql, "duckdb", "postgres")
        if rows_on("postgres", text, postgres_runs) != rows_on("duckdb", sql, postgres_runs):
            differ.append((word, text))
    assert differ == []


@pytest.mark.parametrize("source, target, sql, text", COMPARED)
def test_a_string_against_a_number_is_compared_as_the_source_compares_them(source, target, sql, text,
                                                                           postgres_runs):
    assert transpiled(sql, source, target) == text
    assert rows_on(target, text, postgres_runs) == rows_on(source, sql, postgres_runs)


# mysql, whose engine does not run here, compares a string with a number as doubles, the string's leading number
# ("Type Conversion in Expression Evaluation"; ' 7 ' is 7, 'abc' and '0x10' 0, '1e3' 1000), as sqlite's REAL of it
MYSQL_COMPARED = [
    ("SELECT CAST(7 AS CHAR) = 7, ' 7 ' = 7, 'abc' = 0, '1e3' < 2000, '0x10' = 16, '1' = TRUE",
     "SELECT CAST(CAST(7 AS CHARACTER) AS REAL) = 7, CAST(' 7 ' AS REAL) = 7, CAST('abc' AS REAL) = 0, "
     "CAST('1e3' AS REAL) < 2000, CAST('0x10' AS REAL) = 16, CAST('1' AS REAL) = TRUE",
     [(1, 1, 1, 1, 0, 1)]),
    ("SELECT CAST('7.5' AS CHAR) IN (NULL, 7.5), CAST(8 AS CHAR) IN (7, 9), CAST('-7' AS SIGNED) BETWEEN '-8' AND 10, "
     "'-7' BETWEEN TRUE AND 10",
     "SELECT CAST(CAST('7.5' AS CHARACTER) AS REAL) IN (NULL, 7.5), CAST(CAST(8 AS CHARACTER) AS REAL) IN (7, 9), "
     "CAST('-7' AS BIGINT) BETWEEN CAST('-8' AS REAL) AND 10, CAST('-7' AS REAL) BETWEEN TRUE AND 10",
     [(1, 0, 1, 0)]),
    # an integer of 19 or 20 digits made text is unequal to 'abc' and to 7 in each engine (the one past 64 bits,
    # sqlite's float, written as the string of its digits)
    ("SELECT CAST(9223372036854775807 AS CHAR) IN ('abc', 7), CAST(9223372036854775808 AS CHAR) IN ('abc', 7)",
     "SELECT CAST(9223372036854775807 AS CHARACTER) IN ('abc', 7), "
     "CAST('9223372036854775808' AS CHARACTER) IN ('abc', 7)",
     [(0, 0)]),
    # mysql's text of a truth is its 1 or 0, compared with TRUE, the integer 1, as a double; 't' is 0 there
    ("SELECT CAST(1 < 2 AS CHAR(3)) < TRUE, CAST(1 < 2 AS CHAR(3)) = TRUE, CAST('t' AS CHAR(3)) <> TRUE",
     "SELECT CAST(substr(CAST(1 < 2 AS CHARACTER(3)), 1, 3) AS REAL) < TRUE, "
     "CAST(substr(CAST(1 < 2 AS CHARACTER(3)), 1, 3) AS REAL) = TRUE, "
     "CAST(substr(CAST('t' AS CHARACTER(3)), 1, 3) AS REAL) <> TRUE",
     [(0, 1, 1)]),
    # mysql's text of an integer past 64 bits is its digits, cut to '184' (sqlite's float of it '1.8'), 184 <= 10 false
    ("SELECT CAST(18446744073709551616 AS CHAR(3)) BETWEEN NULL AND 10",
     "SELECT CAST(substr(CAST('18446744073709551616' AS CHARACTER(3)), 1, 3) AS REAL) BETWEEN NULL AND 10", [(0,)]),
    # a WHERE of a number made text takes the truth of its text's number, the number's in both ('100', '100.0')
    ("SELECT 1 WHERE CAST(1e2 AS CHAR)", "SELECT 1 WHERE CAST(1e2 AS CHARACTER)", [(1,)]),
    # a BETWEEN of a string among numbers compares all three as doubles ("applied to all the three arguments"):
    # 'abc' is 0 there, the other string's number too; a number made text differs from the other in each engine
    ("SELECT '123.4' BETWEEN 'abc' AND 10, CAST(127 AS CHAR) IN ('7', 7), CAST(2.5 AS CHAR) IN ('abc', 7)",
     "SELECT CAST('123.4' AS REAL) BETWEEN CAST('abc' AS REAL) AND 10, CAST(127 AS CHARACTER) IN ('7', 7), "
     "CAST(2.5 AS CHARACTER) IN ('abc', 7)",
     [(0, 0, 0)]),
    # sqlite's TEXT affinity makes 7 the text '7', which the cast's text is, as mysql's double equals 7; and
    # 1.005 is between the doubles 0 and 10
    ("SELECT CAST(7 AS CHAR) IN ('abc', 7), CAST(1.005 AS CHAR) BETWEEN 'abc' AND 10, "
     "CAST(7 AS CHAR) NOT BETWEEN 'abc' AND 10, 5 BETWEEN 'abc' AND '10'",
     "SELECT CAST(7 AS CHARACTER) IN ('abc', 7), CAST(CAST(1.005 AS CHARACTER) AS REAL) BETWEEN CAST('abc' AS REAL) "
     "AND 10, CAST(CAST(7 AS CHARACTER) AS REAL) NOT BETWEEN CAST('abc' AS REAL) AND 10, "
     "5 BETWEEN CAST('abc' AS REAL) AND CAST('10' AS REAL)",
     [(1, 1, 0, 1)]),
    # mysql's text of FALSE is '0', neither the text '7' nor the double 7; sqlite's TEXT affinity makes 7 '7'
    ("SELECT CAST(FALSE AS CHAR) IN ('7', 7), CAST(TRUE AS CHAR) IN ('1', 7), CAST(TRUE AS CHAR) IN ('7', 1)",
     "SELECT CAST(FALSE AS CHARACTER) IN ('7', 7), CAST(TRUE AS CHARACTER) IN ('1', 7), "
     "CAST(TRUE AS CHARACTER) IN ('7', 1)",
     [(0, 1, 1)]),
    # mysql cuts the text to the type's length, as the text written for sqlite does: '327', '0x1' (its number 0)
    ("SELECT CAST(32767 AS CHAR(3)) IN ('abc', 7), CAST('0x10' AS CHAR(3)) IN ('abc', 7)",
     "SELECT substr(CAST(32767 AS CHARACTER(3)), 1, 3) IN ('abc', 7), "
     "substr(CAST('0x10' AS CHARACTER(3)), 1, 3) IN ('abc', 7)",
     [(0, 0)]),
    # a comparison of integer literals made text is '1' (as TRUE's), compared as text with '7' and as 1 with 7
    ("SELECT CAST(1 < 2 AS CHAR) IN ('7', 7)", "SELECT CAST(1 < 2 AS CHARACTER) IN ('7', 7)", [(0,)]),
    # a float or a 64-bit integer made text and cut: the cuts of mysql's text and sqlite's spell one number ('10'
    # and '10.' of 1e1, '2.5', '100' of '100.0'), the same characters where the cut ends within mysql's
    ("SELECT CAST(1e1 AS CHAR(3)) IN ('7', 7), CAST(2.5e0 AS CHAR(3)) IN ('7', 7), "
     "CAST(9223372036854775807 AS CHAR(3)) IN ('922', 7), CAST(1e2 AS CHAR(3)) IN ('abc', 7), "
     "CAST(-1e2 AS CHAR(3)) IN ('-10', 7)",
     "SELECT substr(CAST(1e1 AS CHARACTER(3)), 1, 3) IN ('7', 7), substr(CAST(2.5e0 AS CHARACTER(3)), 1, 3) IN "
     "('7', 7), substr(CAST(9223372036854775807 AS CHARACTER(3)), 1, 3) IN ('922', 7), "
     "substr(CAST(1e2 AS CHARACTER(3)), 1, 3) IN ('abc', 7), substr(CAST(-1e2 AS CHARACTER(3)), 1, 3) IN ('-10', 7)",
     [(0, 0, 1, 0, 1)]),
]


@pytest.mark.parametrize("sql, text, rows", MYSQL_COMPARED)
def test_mysql_compares_a_string_with_a_number_as_doubles(sql, text, rows):
    assert transpiled(sql, "mysql", "sqlite") == text
    assert rows_on("sqlite", text, False) == tool.normal_rows(rows)


def test_a_value_compared_with_a_string_as_text_and_with_a_number_as_one_is_refused():
    # mysql compares CAST(x AS CHAR) with 'abc' as text and with 7.0 as a double (1), sqlite with the text '7.0'
    # (0): no one cast of it gives both
    assert transpile_refusal("SELECT CAST(7 AS CHAR) IN ('abc', 7.0)", "mysql", "sqlite") == (
        f"sqlite {STRING_NUMBER}: `CAST(7 AS CHAR) IN ('abc', 7.0)` at bytes 7..38")


# mysql's cast to UNSIGNED wraps a negative integer around to it plus 2^64 (CAST(-128 AS UNSIGNED) is
# 18446744073709551488, by its documented rule), and keeps one from 2^63: past every number below 2^53, which
# sqlite's saturated BIGINT of the wrapped digits (9223372036854775807) is too, so a comparison, an IN or a BETWEEN of
# it alone with such numbers has mysql's truth there; beside a number near it, or in arithmetic, it is refused
@pytest.mark.parametrize("sql, text, rows", [
    ("SELECT CAST(-1 AS UNSIGNED) <> 2.5, CAST(-128 AS UNSIGNED) > 0, NOT CAST(-129 AS UNSIGNED) IN (1e1, 7), "
     "CAST(-1 AS UNSIGNED INTEGER) BETWEEN -3 AND 10, CAST(9223372036854775808 AS UNSIGNED) = -3",
     "SELECT CAST(18446744073709551615 AS BIGINT) <> 2.5, CAST(18446744073709551488 AS BIGINT) > 0, "
     "NOT CAST(18446744073709551487 AS BIGINT) IN (1e1, 7), CAST(18446744073709551615 AS BIGINT) BETWEEN -3 AND 10, "
     "CAST(9223372036854775808 AS BIGINT) = -3",
     [(1, 1, 1, 0, 0)]),
    ("SELECT 1 WHERE CAST(-128 AS UNSIGNED) >= 3000000000",
     "SELECT 1 WHERE CAST(18446744073709551488 AS BIGINT) >= 3000000000", [(1,)]),
    ("SELECT CAST(-128 AS UNSIGNED) = 9223372036854775807", None, None),
    ("SELECT CAST(-128 AS UNSIGNED) + 1 > 0", None, None),
])
def test_mysqls_wrapped_unsigned_compared_with_small_numbers(sql, text, rows):
    if text is None:
        assert transpile_refusal(sql, "mysql", "sqlite").startswith("sqlite has no unsigned integer type")
        return
    assert transpiled(sql, "mysql", "sqlite") == text
    assert rows_on("sqlite", text, False) == tool.normal_rows(rows)
