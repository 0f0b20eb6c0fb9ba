"""transpile asks one value class of each expression (integer, decimal, float, text, boolean, bytes, one of several,
unknown) and keeps the source engine's value, or refuses where the target computes another one: each row is run on
both engines where they run here (sqlite3, duckdb, and a PostgreSQL server that the environment names by PGHOST;
the postgres rows skip without it).
"""

import pytest

from helpers import transpiled
from value_classes import DUCKDB_FLOAT_TEXT, POSTGRES_FLOAT_TEXT, rows_on, tool, written_with_sources_value


# ---- written in the target's words: the same value on both engines ----------------------------------------------

ONE_TWO_FOUR = "SELECT 1 AS a UNION ALL SELECT 2 UNION ALL SELECT 4"

WRITTEN = [
    # sqlite's cast of a string to an integer reads its leading integer (CAST('1e3' AS INTEGER) is 1, of '0x10' 0),
    # duckdb's any number it spells (1000, 16): the string of sqlite's number
    ("sqlite", "duckdb", "SELECT CAST('1e3' AS INTEGER)", "SELECT CAST(1 AS BIGINT)"),
    ("sqlite", "duckdb", "SELECT CAST('0x10' AS INTEGER)", "SELECT CAST(0 AS BIGINT)"),
    ("sqlite", "postgres", "SELECT CAST(' 12abc' AS INT), CAST('1e3x' AS REAL)",
     "SELECT CAST(12 AS BIGINT), CAST(1e3 AS DOUBLE PRECISION)"),
    # sqlite's division of the branch taken, 7, is 3 (of 15, 0), where duckdb's and postgres's CASE of an integer
    # and a fraction is a decimal, exact: the target's BIGINT of it
    ("sqlite", "duckdb", "SELECT CASE WHEN 1 > 0 THEN 7 ELSE 2.5 END / 2, CASE WHEN 1 = 0 THEN 1.5 ELSE 15 END / 77",
     "SELECT CAST(CASE WHEN 1 > 0 THEN 7 ELSE 2.5 END AS BIGINT) // 2, "
     "CAST(CASE WHEN 1 = 0 THEN 1.5 ELSE 15 END AS BIGINT) // 77"),
    ("sqlite", "postgres", "SELECT CASE WHEN 1 = 0 THEN 1.5 ELSE 15 END / 77",
     "SELECT CAST(CASE WHEN 1 = 0 THEN 1.5 ELSE 15 END AS BIGINT) / 77"),
    # postgres's CASE of an integer and a fraction is a numeric: 3.5; sqlite's division of the branch taken, 7, is 3
    ("postgres", "sqlite", "SELECT CASE WHEN 1 > 0 THEN 7 ELSE 2.5 END / 2",
     "SELECT CASE WHEN 1 > 0 THEN 7 ELSE 2.5 END / CAST(2 AS REAL)"),
    ("postgres", "sqlite", "SELECT COALESCE(7, 2.5) / 77", "SELECT COALESCE(7, 2.5) / CAST(77 AS REAL)"),
    ("postgres", "sqlite", "SELECT 15 / CASE WHEN 1 = 1 THEN 2 ELSE 2.5 END",
     "SELECT 15 / CAST(CASE WHEN 1 = 1 THEN 2 ELSE 2.5 END AS REAL)"),
    # sqlite's strings in arithmetic, the REALs they spell
    ("sqlite", "duckdb", "SELECT '.5' * 2", "SELECT .5e0 * 2"),
    ("sqlite", "duckdb", "SELECT '1e3' + 1", "SELECT 1e3 + 1"),
    ("sqlite", "postgres", "SELECT '7' % '2'", "SELECT 7 % 2"),
    ("sqlite", "postgres", "SELECT '7' + 1, -'7'", "SELECT 7 + 1, -7"),
    # a shift both engines give one number of
    ("sqlite", "duckdb", "SELECT 6 >> 1, 6 << 3", "SELECT CAST(6 AS BIGINT) >> 1, CAST(6 AS BIGINT) << 3"),
    ("postgres", "sqlite", "SELECT 6 << 3, -6 >> 1", "SELECT 6 << 3, -6 >> 1"),
    # a boolean against a string the target reads as the opposite boolean: false in both
    ("sqlite", "duckdb", "SELECT TRUE = 'f'", "SELECT TRUE = 'f'"),
    # a decimal's text with no digit of the scale, by sqlite's printf of the rounded number
    ("duckdb", "sqlite", "SELECT CAST(123.4 AS DECIMAL(9,0)) || ''",
     "SELECT printf('%.0f', CAST(ROUND(123.4, 0) AS DECIMAL(9, 0))) || ''"),
    ("duckdb", "sqlite", "SELECT CAST(CAST('0.1' AS DECIMAL(3,0)) AS VARCHAR)",
     "SELECT CAST(printf('%.0f', CAST(ROUND('0.1', 0) AS DECIMAL(3, 0))) AS CHARACTER VARYING)"),
    ("duckdb", "sqlite", "SELECT CAST('123.4' AS DECIMAL(4,1)) || ''",
     "SELECT printf('%.1f', CAST(ROUND('123.4', 1) AS DECIMAL(4, 1))) || ''"),
    # duckdb's cast of a double to a HUGEINT rounds half to even (2), postgres's of a numeric to its NUMERIC(39, 0)
    # half away from zero (3): the double rounded by postgres's round of a double
    ("duckdb", "postgres", "SELECT CAST(2.5e0 AS HUGEINT) * -3, MAX(CAST(-2.5e0 AS INT128))",
     "SELECT CAST(round(CAST(2.5e0 AS DOUBLE PRECISION)) AS NUMERIC(39, 0)) * -3, "
     "MAX(CAST(round(CAST(-2.5e0 AS DOUBLE PRECISION)) AS NUMERIC(39, 0)))"),
    # duckdb reads a string beside a REAL as a REAL, whose quotient is a REAL's (17.628572); postgres's REAL and a
    # double's, a double's (17.62857164655413)
    ("duckdb", "postgres", "SELECT CAST(123.4 AS FLOAT) / '7'", "SELECT CAST(123.4 AS REAL) / CAST('7' AS REAL)"),
    # duckdb's NVARCHAR of any length is its text type, which keeps the whole string
    ("duckdb", "postgres", "SELECT CAST('abcdef' AS NVARCHAR(3))", "SELECT CAST('abcdef' AS TEXT)"),
    # a float whose text every engine writes alike
    ("postgres", "duckdb", "SELECT 2.5e0 || ''", "SELECT 2.5e0 || ''"),
    # an integer past 64 bits that sqlite's float holds exactly: 2^63
    ("duckdb", "sqlite", "SELECT 9223372036854775808", "SELECT 9223372036854775808"),
    # duckdb's TINYINT is a name of its grammar here and an integer of its engine: the division of integers
    ("duckdb", "postgres", "SELECT (-127)::TINYINT // (-1)::TINYINT", "SELECT (-127)::SMALLINT / (-1)::SMALLINT"),
    ("duckdb", "sqlite", "SELECT (-127)::TINYINT // (-1)::TINYINT", "SELECT CAST(-127 AS TINYINT) / CAST(-1 AS TINYINT)"),
    # a cast to DECIMAL that keeps the literal's number in both
    ("sqlite", "duckdb", "SELECT CAST(1.5 AS DECIMAL(5,2))", "SELECT CAST(1.5 AS NUMERIC(5, 2))"),
    # an operation of integers past 64 bits whose value sqlite's floats give exactly: -2^127
    ("duckdb", "sqlite", "SELECT -1 - 170141183460469231731687303715884105727",
     "SELECT -1 - 170141183460469231731687303715884105727"),
    ("postgres", "sqlite", "SELECT -1 - 170141183460469231731687303715884105727",
     "SELECT -1 - 170141183460469231731687303715884105727"),
    ("duckdb", "sqlite", "SELECT 9223372036854775808 * 2", "SELECT 9223372036854775808 * 2"),
    ("postgres", "sqlite", "SELECT '123.4'::DECIMAL(4,1)::VARCHAR",
     "SELECT CAST(printf('%.1f', CAST(ROUND('123.4', 1) AS DECIMAL(4, 1))) AS CHARACTER VARYING)"),
    # sqlite applies its set operations from left to right: (1 UNION 2) INTERSECT 2 is 2
    ("sqlite", "duckdb", "SELECT 1 UNION SELECT 2 INTERSECT SELECT 2", "(SELECT 1 UNION SELECT 2) INTERSECT SELECT 2"),
    ("sqlite", "postgres", "SELECT 1 UNION SELECT 2 INTERSECT SELECT 2", "(SELECT 1 UNION SELECT 2) INTERSECT SELECT 2"),
    ("sqlite", "postgres", "SELECT 1 EXCEPT SELECT 1 UNION SELECT 3 INTERSECT SELECT 3 EXCEPT SELECT 4",
     "(SELECT 1 EXCEPT SELECT 1 UNION SELECT 3) INTERSECT SELECT 3 EXCEPT SELECT 4"),
    # duckdb's REAL divided by a decimal is a REAL, 2.79999995: postgres's division of two reals
    ("duckdb", "postgres", "SELECT CAST(7 AS REAL) / 2.5", "SELECT CAST(7 AS REAL) / CAST(2.5 AS REAL)"),
    ("duckdb", "postgres", "SELECT CAST(7 AS REAL) / -71", "SELECT CAST(7 AS REAL) / CAST(-71 AS REAL)"),
    # duckdb's number divided by a REAL is a REAL too (7 / CAST(3 AS REAL) 2.33333325): postgres's division of the
    # number cast to REAL by the REAL, where its division of the two is a double precision's (2.33333333)
    ("duckdb", "postgres", "SELECT 7 / CAST(2.5 AS REAL)", "SELECT CAST(7 AS REAL) / CAST(2.5 AS REAL)"),
    ("duckdb", "postgres", "SELECT 7 / CAST(3 AS REAL), -(7) / 3::REAL",
     "SELECT CAST(7 AS REAL) / CAST(3 AS REAL), CAST(-7 AS REAL) / 3::REAL"),
    ("duckdb", "postgres", "SELECT CAST(7 AS DECIMAL(5,2)) / CAST(3 AS REAL)",
     "SELECT CAST(CAST(7 AS NUMERIC(5, 2)) AS REAL) / CAST(3 AS REAL)"),
    ("duckdb", "postgres", "SELECT CAST(7 AS BIGINT) / CAST(3 AS REAL), 2.5 / CAST(3 AS REAL)",
     "SELECT CAST(CAST(7 AS BIGINT) AS REAL) / CAST(3 AS REAL), CAST(2.5 AS REAL) / CAST(3 AS REAL)"),
    ("duckdb", "postgres", "SELECT CASE WHEN 1 > 0 THEN 7 ELSE 2.5 END / CAST(3 AS REAL)",
     "SELECT CAST(CASE WHEN 1 > 0 THEN 7 ELSE 2.5 END AS REAL) / CAST(3 AS REAL)"),
    ("duckdb", "postgres", "SELECT COUNT(*) / CAST(3 AS REAL), NULLIF(53, 2) / CAST(3 AS REAL)",
     "SELECT CAST(COUNT(*) AS REAL) / CAST(3 AS REAL), CAST(NULLIF(53, 2) AS REAL) / CAST(3 AS REAL)"),
    # a dividend that is itself an operation, inside a chain: cast whole
    ("duckdb", "postgres", "SELECT (1 + 6) / CAST(3 AS REAL), (2 - 9) * 1 / CAST(3 AS REAL) - 1",
     "SELECT CAST(1 + 6 AS REAL) / CAST(3 AS REAL), CAST((2 - 9) * 1 AS REAL) / CAST(3 AS REAL) - 1"),
    # and the mirror: postgres's REAL divided by a numeric is a double's quotient, 2.8; duckdb's of a double
    ("postgres", "duckdb", "SELECT CAST(7 AS REAL) / 2.5", "SELECT CAST(7 AS REAL) / CAST(2.5 AS DOUBLE PRECISION)"),
    ("postgres", "duckdb", "SELECT 7 / CAST(2.5 AS REAL)",
     "SELECT 7 / CAST(CAST(2.5 AS REAL) AS DOUBLE PRECISION)"),
    ("postgres", "duckdb", "SELECT CAST(7 AS DECIMAL(5,2)) / CAST(3 AS REAL)",
     "SELECT CAST(7 AS NUMERIC(5, 2)) / CAST(CAST(3 AS REAL) AS DOUBLE PRECISION)"),
    # duckdb's interval of a parenthesized number
    ("duckdb", "postgres", "SELECT DATE '2024-01-01' + interval (1) day", "SELECT DATE '2024-01-01' + INTERVAL '1' DAY"),
    # postgres's SUM of a BIGINT is a numeric, whose quotient is a fraction (3.5000, 2.333): its BIGINT of it is
    # sqlite's integer (3, 2)
    ("sqlite", "postgres", "SELECT 7 / SUM(CAST(2 AS INTEGER))", "SELECT 7 / CAST(SUM(CAST(2 AS BIGINT)) AS BIGINT)"),
    ("sqlite", "postgres", f"SELECT SUM(CAST(a AS INTEGER)) / COUNT(*) FROM ({ONE_TWO_FOUR}) AS t",
     f"SELECT CAST(SUM(CAST(a AS BIGINT)) AS BIGINT) / COUNT(*) FROM ({ONE_TWO_FOUR}) AS t"),
    ("sqlite", "duckdb", f"SELECT SUM(CAST(a AS INTEGER)) / COUNT(*) FROM ({ONE_TWO_FOUR}) AS t",
     f"SELECT SUM(CAST(a AS BIGINT)) // COUNT(*) FROM ({ONE_TWO_FOUR}) AS t"),
    # sqlite's COALESCE of a literal that is no NULL is that literal, as it is: 7.5 (3.75), 2 (7 / 2 is 3), TRUE, the
    # integer 1 (0)
    ("sqlite", "postgres", "SELECT COALESCE(7.5, 1) / 2", "SELECT COALESCE(7.5, 1) / 2"),
    ("sqlite", "duckdb", "SELECT COALESCE(7.5, 1) / 2", "SELECT COALESCE(7.5, 1) / 2"),
    ("sqlite", "postgres", "SELECT 7 / COALESCE(2, 2.5)", "SELECT 7 / CAST(COALESCE(2, 2.5) AS BIGINT)"),
    ("sqlite", "duckdb", "SELECT COALESCE(7, 2.5) / 2", "SELECT CAST(COALESCE(7, 2.5) AS BIGINT) // 2"),
    ("sqlite", "duckdb", "SELECT COALESCE(TRUE, 2) / 2", "SELECT CAST(COALESCE(TRUE, 2) AS BIGINT) // 2"),
    # ... and so is a cast of one (sqlite's casts make a value of every literal but NULL): 1 / 2 is 0, and the text
    # of the float 1e20 '1.0e+20', no later branch's
    ("sqlite", "duckdb", "SELECT COALESCE(NULL, CAST(TRUE AS POLYGON), 2.5) / 2",
     "SELECT CAST(COALESCE(NULL, CAST(TRUE AS BIGINT), 2.5) AS BIGINT) // 2"),
    ("sqlite", "postgres", "SELECT COALESCE(NULL, CAST(1e20 AS REAL), -3) || ''",
     "SELECT %s || ''" % POSTGRES_FLOAT_TEXT.format("CAST(COALESCE(NULL, CAST(1e20 AS DOUBLE PRECISION), -3) AS DOUBLE PRECISION)")),
    # sqlite's text of a string and a blob is duckdb's too: 'aB'
    ("sqlite", "duckdb", "SELECT 'a' || X'42'", "SELECT 'a' || X'42'"),
    # a string of a date's own form compares as text as the dates do
    ("duckdb", "sqlite", "SELECT DATE '2024-01-02' < '2024-02-01'", "SELECT '2024-01-02' < '2024-02-01'"),
    # postgres's string literal beside an integer branch is an integer (3; duckdb's / of the text 3.5)
    ("postgres", "duckdb", "SELECT CASE WHEN 1 > 0 THEN 7 ELSE '2' END / 2",
     "SELECT CASE WHEN 1 > 0 THEN 7 ELSE '2' END // 2"),
    # a name of sqlite's NUMERIC affinity keeps an integer as it is: its quotient truncates (0, 3, 0, 8388608)
    ("sqlite", "postgres", "SELECT 7 / SUM(CAST(-128 AS STRING(3)))",
     "SELECT 7 / CAST(SUM(CAST(-128 AS BIGINT)) AS BIGINT)"),
    ("sqlite", "duckdb", "SELECT NULLIF(CAST(' 7 ' AS STRING), NULL) / 2",
     "SELECT CAST(NULLIF(CAST(' 7 ' AS BIGINT), NULL) AS BIGINT) // 2"),
    ("sqlite", "duckdb", "SELECT 7 / CAST('100' AS BINARY), CAST(1 AS ROWVERSION) / 2",
     "SELECT 7 // CAST('100' AS BIGINT), CAST(1 AS BIGINT) // 2"),
    ("sqlite", "postgres", "SELECT SUM(CAST(16777217 AS MONEY)) / 2, CASE WHEN 1 > 0 THEN CAST('-7' AS ROW) ELSE '7' END / 2",
     "SELECT CAST(SUM(CAST(16777217 AS BIGINT)) AS BIGINT) / 2, CASE WHEN 1 > 0 THEN CAST('-7' AS BIGINT) ELSE '7' END / 2"),
    # sqlite's text of a float: '1000.0', '0.333333333333333', '-7.0' (an AVG), '10.0' (a NUMERIC name's float),
    # '100.0' (branches of floats), '-Inf'
    ("sqlite", "postgres", "SELECT CAST(1e3 AS VARCHAR)",
     "SELECT CAST(%s AS VARCHAR)" % POSTGRES_FLOAT_TEXT.format("CAST(1e3 AS DOUBLE PRECISION)")),
    # sqlite's float compared with its text is made text by the TEXT affinity, '10.0' ('10.0' <> '10.0' is 0):
    # sqlite's text of it on both sides, where postgres's numeric 1e1 made text is '10'
    ("sqlite", "postgres", "SELECT CAST(1e1 AS char varying) <> 1e1, CAST(1e1 AS text) = 1e1",
     "SELECT CAST({0} AS VARCHAR) <> CAST({0} AS TEXT), CAST({0} AS TEXT) = CAST({0} AS TEXT)".format(
         POSTGRES_FLOAT_TEXT.format("CAST(1e1 AS DOUBLE PRECISION)"))),
    ("sqlite", "duckdb", "SELECT CAST(CAST(1 AS REAL) / 3 AS TEXT)",
     "SELECT CAST(%s AS TEXT)" % DUCKDB_FLOAT_TEXT.format("CAST(CAST(1 AS DOUBLE PRECISION) / 3 AS DOUBLE PRECISION)")),
    ("sqlite", "postgres", "SELECT AVG(CAST('-7' AS DECIMAL)) || ''",
     "SELECT %s || ''" % POSTGRES_FLOAT_TEXT.format("CAST(AVG(CAST('-7' AS BIGINT)) AS DOUBLE PRECISION)")),
    ("sqlite", "duckdb", "SELECT COALESCE(NULL, CAST(1e1 AS STRING), 1e1) || ''",
     "SELECT %s || ''" % DUCKDB_FLOAT_TEXT.format(
         "CAST(COALESCE(NULL, CAST(1e1 AS DOUBLE PRECISION), 1e1) AS DOUBLE PRECISION)")),
    ("sqlite", "duckdb", "SELECT CASE WHEN 1 > 0 THEN CAST(1e2 AS SIGNED) ELSE 2.5 END || ''",
     "SELECT %s || ''" % DUCKDB_FLOAT_TEXT.format(
         "CAST(CASE WHEN 1 > 0 THEN CAST(1e2 AS DOUBLE PRECISION) ELSE 2.5 END AS DOUBLE PRECISION)")),
    ("sqlite", "duckdb", "SELECT -1e400 || ''", "SELECT %s || ''" % DUCKDB_FLOAT_TEXT.format("CAST(-1e400 AS DOUBLE PRECISION)")),
    # an integer literal past 64 bits is a float of sqlite's, 2^63 too, whose text is the float's ('1.0e+20',
    # '9.22337203685478e+18'), under a name of NUMERIC affinity too
    ("sqlite", "postgres", "SELECT CAST(99999999999999999999 AS UNIQUEIDENTIFIER) || '', 9223372036854775808 || ''",
     "SELECT %s || '', %s || ''" % (
         POSTGRES_FLOAT_TEXT.format("CAST(CAST(CAST(99999999999999999999 AS DOUBLE PRECISION) AS NUMERIC) AS DOUBLE PRECISION)"),
         POSTGRES_FLOAT_TEXT.format("CAST(9223372036854775808 AS DOUBLE PRECISION)"))),
    # ... but -9223372036854775808, its least integer ('-9223372036854775808')
    ("sqlite", "postgres", "SELECT CAST(-9223372036854775808 AS TEXT)", "SELECT CAST(-9223372036854775808 AS TEXT)"),
    ("sqlite", "duckdb", "SELECT COALESCE(NULL, CAST(99999999999999999999 AS XML), 0) || ''",
     "SELECT %s || ''" % DUCKDB_FLOAT_TEXT.format(
         "CAST(COALESCE(NULL, CAST(99999999999999999999e0 AS DOUBLE PRECISION), 0) AS DOUBLE PRECISION)")),
    # ... and a literal each engine writes alike, as it stands
    ("sqlite", "postgres", "SELECT 2.5 || '', CAST(2.5 AS REAL) || ''", "SELECT 2.5 || '', CAST(2.5 AS DOUBLE PRECISION) || ''"),
    # sqlite's NUMERIC affinity keeps a float as it is (5e-17), duckdb's NUMERIC is a DECIMAL(18,3) (0.000)
    ("sqlite", "duckdb", "SELECT CAST(1.5e-7 AS PATH) / 3000000000, 7 / SUM(CAST(1.5e-7 AS POLYGON))",
     "SELECT CAST(1.5e-7 AS DOUBLE PRECISION) / 3000000000, 7 / SUM(CAST(1.5e-7 AS DOUBLE PRECISION))"),
    # postgres's SUM of an integer below a BIGINT is a BIGINT, whose quotient truncates (0, 127)
    ("postgres", "duckdb", "SELECT 7 / SUM(CAST(-129 AS INT4)), SUM(CAST(255 AS SMALLINT)) / 2",
     "SELECT 7 // SUM(CAST(-129 AS INTEGER)), SUM(CAST(255 AS SMALLINT)) // 2"),
    # ... and so is the SUM of a literal within 32 bits by its number, of ten digits too (1073741823, 0); 2147483648
    # is a BIGINT, whose SUM is a numeric (1073741824.0000000000)
    ("postgres", "duckdb", "SELECT SUM(2147483647) / 2, 7 / SUM(1000000000), SUM(2147483648) / 2",
     "SELECT SUM(2147483647) // 2, 7 // SUM(1000000000), SUM(2147483648) / 2"),
    ("postgres", "sqlite", "SELECT SUM(2147483647) / 2, 7 / SUM(0002147483647), SUM(2147483648) / 2",
     "SELECT SUM(2147483647) / 2, 7 / SUM(0002147483647), SUM(2147483648) / CAST(2 AS REAL)"),
    # duckdb's 2.5e0 is a double, whose cast to an integer rounds half to even (2, -8), postgres's a numeric (3)
    ("duckdb", "postgres", "SELECT CAST(2.5e0 AS INT8) << 2, CAST(-7.5e0 AS INTEGER) || ''",
     "SELECT CAST(CAST(2.5e0 AS DOUBLE PRECISION) AS BIGINT) << 2, "
     "CAST(CAST(-7.5e0 AS DOUBLE PRECISION) AS INTEGER) || ''"),
    # sqlite's NUMERIC affinity keeps a truth value as its integer 1 or 0 ('1', 0) and an integer of all 64 bits
    # (0, 4611686018427387903): the target's BIGINT of it, where its own cast writes a scale ('1.000') or its
    # division is of numerics
    ("sqlite", "postgres", "SELECT CAST(TRUE AS DECIMAL) || '', CAST(1 < 2 AS NUMERIC(38,10)) || '', "
     "7 / SUM(CAST(9223372036854775807 AS STRING))",
     "SELECT CAST(CAST(TRUE AS INTEGER) AS BIGINT) || '', CAST(CAST(1 < 2 AS INTEGER) AS BIGINT) || '', "
     "7 / CAST(SUM(CAST(9223372036854775807 AS BIGINT)) AS BIGINT)"),
    ("sqlite", "postgres", "SELECT 7 / CAST(-9223372036854775807 AS MONEY), "
     "CASE WHEN 1 > 0 THEN CAST(9223372036854775807 AS SIGNED) ELSE 3000000000 END / 2",
     "SELECT 7 / CAST(-9223372036854775807 AS BIGINT), "
     "CASE WHEN 1 > 0 THEN CAST(9223372036854775807 AS BIGINT) ELSE 3000000000 END / 2"),
    # ... and a string of a whole number written as a REAL (1000, 2: typeof integer): the target's BIGINT of the
    # integer, which its bit operators take; so is -2^63, whose digits alone are a float, where the target's DECIMAL
    # does not hold it (duckdb's DECIMAL(18, 3)): a NUMERIC that does keeps it past its negation (sqlite's float);
    # a string of a fraction is its float, duckdb's DOUBLE PRECISION of it
    ("sqlite", "duckdb", "SELECT CAST('1e3' AS SIGNED) << 2, CAST(' 2.0 ' AS LONG) / 3, "
     "CAST(-9223372036854775808 AS LONG) = 1e1, CAST('1.5' AS LONG) * 2",
     "SELECT CAST(1000 AS BIGINT) << 2, CAST(2 AS BIGINT) // 3, CAST(-9223372036854775808 AS BIGINT) = 1e1, "
     "CAST('1.5' AS DOUBLE PRECISION) * 2"),
    ("sqlite", "duckdb", "SELECT 7 / SUM(CAST(-9223372036854775808 AS SERIAL))",
     "SELECT 7 // CAST(SUM(CAST(-9223372036854775808 AS BIGINT)) AS BIGINT)"),
    ("sqlite", "postgres", "SELECT CAST('-1.5e3' AS STRING) / 7, CAST(-9223372036854775808 AS SIGNED) || '', "
     "-CAST(-9223372036854775808 AS DEC(38,10))",
     "SELECT CAST(-1500 AS BIGINT) / 7, CAST(-9223372036854775808 AS NUMERIC) || '', "
     "-CAST(-9223372036854775808 AS NUMERIC(19, 0))"),
    # sqlite's bit operators take a float's integer toward zero (2 & -3 is 0, -2 & -3 -4, -2 | 0 -2, 7 >> 1 3), the
    # targets' no float: their BIGINT of its TRUNC, not of the float, which rounds (-3)
    ("sqlite", "duckdb", "SELECT CAST(2.345 AS SIGNED) & -3, CAST(-2.5 AS REAL) & -3, -2.5 | 0, 7 & 2.5, 7.9 >> 1",
     "SELECT CAST(TRUNC(CAST(2.345 AS DOUBLE PRECISION)) AS BIGINT) & -3, "
     "CAST(TRUNC(CAST(-2.5 AS DOUBLE PRECISION)) AS BIGINT) & -3, CAST(TRUNC(-2.5) AS BIGINT) | 0, "
     "7 & CAST(TRUNC(2.5) AS BIGINT), CAST(TRUNC(7.9) AS BIGINT) >> 1"),
    ("sqlite", "postgres", "SELECT CAST(2.345 AS MONEY) & -3, CAST(-2.5 AS DOUBLE) | 0",
     "SELECT CAST(TRUNC(CAST(2.345 AS NUMERIC)) AS BIGINT) & -3, CAST(TRUNC(CAST(-2.5 AS DOUBLE PRECISION)) AS BIGINT) | 0"),
    ("sqlite", "duckdb", "SELECT CAST(FALSE AS STRING) || '', SUM(CAST(1 < 2 AS LONG)) / 2, "
     "COALESCE(NULL, CAST(TRUE AS JSONB), 2) / 2",
     "SELECT CAST(FALSE AS BIGINT) || '', SUM(CAST(1 < 2 AS BIGINT)) // 2, "
     "CAST(COALESCE(NULL, CAST(TRUE AS BIGINT), 2) AS BIGINT) // 2"),
    # postgres's CASE of a CHAR(n) and string literals is a CHAR(n), whose text drops the trailing blanks ('t')
    ("postgres", "duckdb", "SELECT CASE WHEN 1 > 0 THEN CAST('t' AS CHARACTER(3)) ELSE 'abc' END || '', "
     "COALESCE(NULL, CAST('t' AS CHAR(3)), NULL) || ''",
     "SELECT rtrim(CASE WHEN 1 > 0 THEN substr(CAST('t' AS CHAR(3)) || '   ', 1, 3) ELSE 'abc' END, ' ') || '', "
     "rtrim(COALESCE(NULL, substr(CAST('t' AS CHAR(3)) || '   ', 1, 3), NULL), ' ') || ''"),
    ("postgres", "sqlite", "SELECT COALESCE(NULL, CAST('t' AS CHARACTER(3)), NULL) || ''",
     "SELECT rtrim(COALESCE(NULL, substr(CAST('t' AS CHARACTER(3)) || '   ', 1, 3), NULL), ' ') || ''"),
    # postgres's literal of an exponent is a numeric, whose cast to an integer rounds half away from zero (3, 1,
    # -3), duckdb's a double's half to even (2): duckdb's decimal literal of the number rounds as postgres's
    ("postgres", "duckdb", "SELECT 7 / CAST(2.5e0 AS BIGINT), CAST(2.5e0 AS INT4) & -3, NULLIF(CAST(-25e-1 AS INT2), 1e1)",
     "SELECT 7 // CAST(2.5 AS BIGINT), CAST(2.5 AS INTEGER) & -3, NULLIF(CAST(-2.5 AS SMALLINT), 1e1)"),
    # ... and its cast of one to a DECIMAL is exact (100000000000000000000.0000000000), duckdb's of a double its
    # binary digits'
    ("postgres", "duckdb", "SELECT MAX(CAST(1e20 AS NUMERIC(38,10))), CAST(-1.5e3 AS DECIMAL(10,2))",
     "SELECT MAX(CAST(100000000000000000000 AS NUMERIC(38, 10))), CAST(-1500 AS NUMERIC(10, 2))"),
    # a double of a string of a fraction's digits, the taken branch of a CASE of it: the same text in both ('123.4')
    ("duckdb", "postgres", "SELECT CAST('123.4' AS DOUBLE) || '', CASE WHEN 1 > 0 THEN CAST('123.4' AS DOUBLE) ELSE 2.5 "
     "END || '', CASE WHEN 1 > 0 THEN CAST(1.005 AS NUMERIC(5,2)) ELSE 1e1 END || ''",
     "SELECT CAST('123.4' AS DOUBLE PRECISION) || '', CASE WHEN 1 > 0 THEN CAST('123.4' AS DOUBLE PRECISION) ELSE 2.5 "
     "END || '', CASE WHEN 1 > 0 THEN CAST(1.005 AS NUMERIC(5, 2)) ELSE 1e1 END || ''"),
    # duckdb's CASE and COALESCE of DECIMALs and integers is a DECIMAL of the largest scale, whose text has its
    # digits ('7.0' of 7 beside 2.5, '7.000' of its DECIMAL(18,3), '2.500' of a double's 2.5 cast to one); sqlite
    # gives the branch taken as it is ('7'): its printf of the scale, the branch taken a number the text shows
    ("duckdb", "sqlite", "SELECT CASE WHEN 1 > 0 THEN 7 ELSE 2.5 END || '', CASE WHEN 1 > 0 THEN CAST('7' AS DEC) "
     "ELSE 2.5 END || '', COALESCE(NULL, CAST(2.5e0 AS DECIMAL), 2.5) || '', CAST(COALESCE(CAST(2.345 AS "
     "DECIMAL(5,2)), '7') AS VARCHAR), CASE WHEN 1 > 0 THEN CAST(-2.675 AS DEC(5,2)) ELSE CAST(1 AS DEC(5,3)) END "
     "|| ''",
     "SELECT printf('%.1f', CASE WHEN 1 > 0 THEN 7 ELSE 2.5 END) || '', printf('%.3f', CASE WHEN 1 > 0 THEN "
     "CAST(ROUND('7', 3) AS DECIMAL(18, 3)) ELSE 2.5 END) || '', printf('%.3f', COALESCE(NULL, CAST(ROUND(2.5e0, 3) "
     "AS DECIMAL(18, 3)), 2.5)) || '', CAST(printf('%.2f', COALESCE(CAST(ROUND(2.345, 2) AS DECIMAL(5, 2)), '7')) AS "
     "CHARACTER VARYING), printf('%.3f', CASE WHEN 1 > 0 THEN CAST(ROUND(-2.675, 2) AS DECIMAL(5, 2)) ELSE CAST(1 AS "
     "DECIMAL(5, 3)) END) || ''"),
    # duckdb's DECIMAL of a truth value is 1 or 0 at the scale ('0', '1.0', '1'); sqlite's cast keeps the integer
    # (no ROUND, whose float's text is '1.0'), its printf writes the scale
    ("duckdb", "sqlite", "SELECT CAST(FALSE AS DECIMAL(3,0)) || '', CAST(TRUE AS DECIMAL(3,1)) || '', "
     "CAST(1 < 2 AS decimal(3,0)) || ''",
     "SELECT printf('%.0f', CAST(FALSE AS DECIMAL(3, 0))) || '', printf('%.1f', CAST(TRUE AS DECIMAL(3, 1))) || '', "
     "CAST(1 < 2 AS DECIMAL(3, 0)) || ''"),
    # duckdb's DOUBLE of a DECIMAL branch beside a double, sqlite's ROUND of it: the same text of a number of few
    # digits ('7.0' of ' 7 ', '2.5' of its DECIMAL(18,3) of '2.5')
    ("duckdb", "sqlite", "SELECT COALESCE(NULL, CAST(' 7 ' AS DECIMAL(5,2)), 1e1) || '', COALESCE(NULL, CAST('2.5' AS "
     "DECIMAL), 1e1) || ''",
     "SELECT COALESCE(NULL, CAST(ROUND(' 7 ', 2) AS DECIMAL(5, 2)), 1e1) || '', COALESCE(NULL, CAST(ROUND('2.5', 3) "
     "AS DECIMAL(18, 3)), 1e1) || ''"),
    # sqlite's CASE gives the branch taken as it is, whose float's text is sqlite's ('100.0' of its NUMERIC affinity,
    # '1.0e+20', '0.0' of 'true'): the target's call of that text around the double of its common type of the
    # branches (duckdb's DECIMAL(12,2), '100.00'; postgres's double, '0')
    ("sqlite", "duckdb", "SELECT CASE WHEN 1 > 0 THEN CAST(100.0 AS dec(5,2)) ELSE 0 END || '', "
     "CASE WHEN 1 > 0 THEN CAST(1e20 AS REAL) ELSE -3 END || '', COALESCE(NULL, CAST(1 < 2 AS float(53)), -3) || ''",
     "SELECT " + DUCKDB_FLOAT_TEXT.format(
         "CAST(CASE WHEN 1 > 0 THEN CAST(100.0 AS NUMERIC(5, 2)) ELSE 0 END AS DOUBLE PRECISION)") + " || '', "
     + DUCKDB_FLOAT_TEXT.format(
         "CAST(CASE WHEN 1 > 0 THEN CAST(1e20 AS DOUBLE PRECISION) ELSE -3 END AS DOUBLE PRECISION)") + " || '', "
     + DUCKDB_FLOAT_TEXT.format("CAST(COALESCE(NULL, CAST(1 < 2 AS FLOAT(53)), -3) AS DOUBLE PRECISION)") + " || ''"),
    ("sqlite", "postgres", "SELECT CASE WHEN 1 > 0 THEN CAST('true' AS double precision) ELSE '7' END || '', "
     "CASE WHEN 1 > 0 THEN CAST('0' AS double precision) ELSE '7' END || '', CAST(1 < 2 AS REAL) || ''",
     "SELECT " + POSTGRES_FLOAT_TEXT.format(
         "CAST(CASE WHEN 1 > 0 THEN CAST(0 AS DOUBLE PRECISION) ELSE '7' END AS DOUBLE PRECISION)") + " || '', "
     + POSTGRES_FLOAT_TEXT.format(
         "CAST(CASE WHEN 1 > 0 THEN CAST('0' AS DOUBLE PRECISION) ELSE '7' END AS DOUBLE PRECISION)") + " || '', "
     + POSTGRES_FLOAT_TEXT.format("CAST(CAST(1 < 2 AS INTEGER) AS DOUBLE PRECISION)") + " || ''"),
    # a comparison of literals is never NULL: the COALESCE's branch taken, whose double duckdb's common type and
    # sqlite's cast of the form write alike ('1.0'); a literal of an exponent by its digits at duckdb's default
    # scale (0, '0.0'); a DECIMAL of a truth value at the common scale by printf ('1.0')
    ("duckdb", "sqlite", "SELECT COALESCE(NULL, CAST(1 < 2 AS double precision), 'abc') || '', "
     "COALESCE(NULL, CAST(1 < 2 AS float), 3000000000) || '', COALESCE(NULL, CAST(1.5e-7 AS numeric), 1e1) || '', "
     "CASE WHEN 1 > 0 THEN CAST(1 < 2 AS dec(3,0)) ELSE 2.5 END || ''",
     "SELECT CAST(COALESCE(NULL, CAST(1 < 2 AS DOUBLE PRECISION), 'abc') AS REAL) || '', "
     "CAST(COALESCE(NULL, CAST(1 < 2 AS FLOAT), 3000000000) AS REAL) || '', "
     "COALESCE(NULL, CAST(ROUND(1.5e-7, 3) AS DECIMAL(18, 3)), 1e1) || '', "
     "printf('%.1f', CASE WHEN 1 > 0 THEN CAST(1 < 2 AS DECIMAL(3, 0)) ELSE 2.5 END) || ''"),
    # the DECIMAL of a string with blanks taken beside an integer: its own text in both ('7.0000000000')
    *[(source, target, "SELECT CASE WHEN 1 > 0 THEN CAST(' 7 ' AS decimal(38,10)) ELSE -3 END || ''",
       "SELECT CASE WHEN 1 > 0 THEN CAST(' 7 ' AS NUMERIC(38, 10)) ELSE -3 END || ''")
      for source, target in (("duckdb", "postgres"), ("postgres", "duckdb"))],
    # a double of more than 15 digits: duckdb's and postgres's text is its shortest digits that read back
    ("duckdb", "postgres", "SELECT CAST(9223372036854775808 AS DOUBLE) || '', COALESCE(NULL, CAST(18446744073709551616 "
     "AS FLOAT4), 2) || '', CAST(0.12345678901234567891 AS DOUBLE) || ''",
     "SELECT CAST(9223372036854775808 AS DOUBLE PRECISION) || '', COALESCE(NULL, CAST(18446744073709551616 AS REAL), "
     "2) || '', CAST(0.12345678901234567891 AS DOUBLE PRECISION) || ''"),
    # sqlite's float of a boolean is 1.0 or 0.0; postgres casts a boolean to no float: through its INTEGER
    ("sqlite", "postgres", "SELECT -CAST(FALSE AS float4), CAST(1 < 2 AS double) + 1",
     "SELECT -CAST(CAST(FALSE AS INTEGER) AS DOUBLE PRECISION), CAST(CAST(1 < 2 AS INTEGER) AS DOUBLE PRECISION) + 1"),
    # the engines' casts of a boolean to INTEGER are 1 alike, under any integer name of sqlite's
    ("sqlite", "postgres", "SELECT CAST(TRUE AS INT32) + 1, AVG(CAST(FALSE AS BIGINT))",
     "SELECT CAST(CAST(TRUE AS INTEGER) AS BIGINT) + 1, AVG(CAST(CAST(FALSE AS INTEGER) AS BIGINT))"),
    # sqlite's NULLIF is its first argument's integer; postgres's the common type of both, a fraction inside an
    # operation too, whose BIGINT is the integer again
    ("sqlite", "postgres", "SELECT NULLIF(53, 2 * AVG(80)) / -71, NULLIF(53, AVG(80)) / -71",
     "SELECT CAST(NULLIF(53, 2 * AVG(80)) AS BIGINT) / -71, CAST(NULLIF(53, AVG(80)) AS BIGINT) / -71"),
    # sqlite's DECIMAL of a truth value is its integer 1 or 0, the target's BIGINT of it beside an integer
    # branch too ('1'; duckdb's DECIMAL(18, 3) would be '1.000')
    ("sqlite", "duckdb", "SELECT COALESCE(NULL, CAST(TRUE AS decimal), 0) || '', CASE WHEN 1 > 0 THEN CAST(1 < 2 AS "
     "dec(3,0)) ELSE -3 END || ''",
     "SELECT COALESCE(NULL, CAST(TRUE AS BIGINT), 0) || '', CASE WHEN 1 > 0 THEN CAST(1 < 2 AS BIGINT) ELSE -3 END "
     "|| ''"),
    # an integer's cast of a truth value is 1 or 0 in every engine: postgres's NUMERIC of the branches keeps its
    # scale 0 ('1'), as sqlite's integer does
    ("postgres", "sqlite", "SELECT CASE WHEN 1 > 0 THEN CAST(TRUE AS int4) ELSE 1e1 END || '', COALESCE(NULL, "
     "CAST(1 > 2 AS integer), 2.5) || ''",
     "SELECT CASE WHEN 1 > 0 THEN CAST(TRUE AS INTEGER) ELSE 1e1 END || '', COALESCE(NULL, CAST(1 > 2 AS INTEGER), "
     "2.5) || ''"),
    # sqlite's NUMERIC affinity keeps the float of 2.5e0 ('2.5'), postgres's unbounded NUMERIC the literal's
    # digits of no other scale ('2.5'), beside a string made text as the source gives it
    ("sqlite", "postgres", "SELECT CAST(2.5e0 AS name) || '', CASE WHEN 1 > 0 THEN CAST(2.5e0 AS name) ELSE 'abc' "
     "END || ''",
     "SELECT CAST(2.5e0 AS NUMERIC) || '', CASE WHEN 1 > 0 THEN CAST(CAST(2.5e0 AS NUMERIC) AS TEXT) ELSE 'abc' "
     "END || ''"),
    # sqlite's NUMERIC affinity of a string of a whole number is that integer, the target's BIGINT of its digits
    # ('1000' of '1e3', postgres's NUMERIC of the branches keeping its scale 0)
    ("sqlite", "postgres", "SELECT COALESCE(NULL, CAST('1e3' AS unknown), 1e1) || '', CAST(' 2.0 ' AS money) || ''",
     "SELECT COALESCE(NULL, CAST(1000 AS BIGINT), 1e1) || '', CAST(2 AS BIGINT) || ''"),
    # a number's text compared where its digits do not decide: IN of numbers of other values (sqlite compares the
    # text '1.0e+20' as text, duckdb the number 1e20), a string no number's text holds, a first digit beside
    # another ('100.0' and '100' are below '7')
    ("duckdb", "sqlite", "SELECT CAST(1e20 AS character varying(3)) IN (1e1, 7), CAST(1e20 AS national char) NOT IN "
     "(1e1, NULL)",
     "SELECT CAST(1e20 AS CHARACTER VARYING(3)) IN (1e1, 7), CAST(1e20 AS CHARACTER) NOT IN (1e1, NULL)"),
    ("duckdb", "postgres", "SELECT CAST(1.5e-7 AS bpchar(3)) <> 'abc', CAST(1e2 AS bpchar) < '7', '7' >= CAST(1e20 "
     "AS varchar)",
     "SELECT CAST(1.5e-7 AS TEXT) <> 'abc', CAST(1e2 AS TEXT) < '7', '7' >= CAST(1e20 AS VARCHAR)"),
    # sqlite's NULLIF finds a text unequal to every number; duckdb's reads it as the DECIMAL(2, 1) of 2.5, 2.3 of
    # '2.345', 2.6 of '2.55': the text in both
    *[(source, target, "SELECT NULLIF(CAST(2.345 AS varchar), 2.5), NULLIF(CAST(-2.55 AS text), -2.5)", text)
      for source, target, text in (
          ("sqlite", "duckdb", "SELECT CAST(2.345 AS VARCHAR), CAST(-2.55 AS TEXT)"),
          ("duckdb", "sqlite", "SELECT NULLIF(CAST(2.345 AS CHARACTER VARYING), 2.5), NULLIF(CAST(-2.55 AS TEXT), "
                               "-2.5)"))],
    # duckdb's NULLIF reads the text as the other's type, '0' as 0 and 'false' as false: NULL, of the text's type;
    # of other values the text, which sqlite's NULLIF finds unequal to every number
    ("duckdb", "sqlite", "SELECT NULLIF(CAST(0 AS string(3)), 0), NULLIF(CAST(1 > 2 AS text), FALSE), "
     "NULLIF(CAST(-7 AS varchar), 7) || ''",
     "SELECT CAST(NULL AS TEXT), CAST(NULL AS TEXT), NULLIF(CAST(-7 AS CHARACTER VARYING), 7) || ''"),
    # an AVG or MAX of a double of one row is that double, whose shortest digits are sqlite's 15 ('1.5e-07')
    ("duckdb", "sqlite", "SELECT AVG(CAST(1.5e-7 AS double precision)) || '', -MAX(1.5e-7) || ''",
     "SELECT AVG(CAST(1.5e-7 AS DOUBLE PRECISION)) || '', -MAX(1.5e-7) || ''"),
    # sqlite's DOUBLE is its float, written as the target's double: the branch taken is the float's text in both
    ("sqlite", "postgres", "SELECT CASE WHEN 1 > 0 THEN CAST('.5' AS double) ELSE 2 END || '', CASE WHEN 1 > 0 "
     "THEN CAST(1.5e-7 AS double) ELSE 0 END || ''",
     "SELECT CASE WHEN 1 > 0 THEN CAST('.5' AS DOUBLE PRECISION) ELSE 2 END || '', CASE WHEN 1 > 0 THEN "
     "CAST(1.5e-7 AS DOUBLE PRECISION) ELSE 0 END || ''"),
    # sqlite's boolean is its 64-bit integer 1 or 0 in arithmetic and bit operations, of which duckdb's binder takes
    # no boolean ('*(BIGINT, BOOLEAN)'): its BIGINT of it, an integer's quotient by it truncated (7 / TRUE is 7),
    # past 32 bits (2147483647 + TRUE is 2147483648, (1 < 2) << 62 4611686018427387904)
    ("sqlite", "duckdb", "SELECT CAST(-1 AS long) * TRUE, 7 / TRUE, TRUE / 2, (1 < 2) << 62, 2147483647 + TRUE, "
     "CAST(7 AS REAL) / TRUE, CAST(1 AS uint32) & TRUE, TRUE | 2.5, CAST(-128 AS rowversion) % TRUE",
     "SELECT CAST(-1 AS BIGINT) * CAST(TRUE AS BIGINT), 7 // CAST(TRUE AS BIGINT), CAST(TRUE AS BIGINT) // 2, "
     "CAST(1 < 2 AS BIGINT) << 62, 2147483647 + CAST(TRUE AS BIGINT), "
     "CAST(7 AS DOUBLE PRECISION) / CAST(TRUE AS BIGINT), CAST(1 AS BIGINT) & CAST(TRUE AS BIGINT), "
     "CAST(TRUE AS BIGINT) | CAST(TRUNC(2.5) AS BIGINT), CAST(-128 AS BIGINT) % CAST(TRUE AS BIGINT)"),
    # ... beside a cast that sqlite keeps a float and duckdb makes a DECIMAL, which its binder takes beside no
    # boolean either ('*(DECIMAL(5,2), BOOLEAN)'): the BIGINT, as a literal 1 is there (2.5, 10.0, -7.5)
    ("sqlite", "duckdb", "SELECT CAST(2.5 AS dec(5,2)) * TRUE, CAST(1e1 AS decimal(3,0)) / TRUE, "
     "FALSE + CAST(-7.5 AS decimal(4,1))",
     "SELECT CAST(2.5 AS NUMERIC(5, 2)) * CAST(TRUE AS BIGINT), CAST(1e1 AS NUMERIC(3, 0)) / CAST(TRUE AS BIGINT), "
     "CAST(FALSE AS BIGINT) + CAST(-7.5 AS NUMERIC(4, 1))"),
    # sqlite's integer literal past 64 bits is a float, and its cast of a float past its 64-bit integers to an
    # integer name the nearest of them, where the target's cast fails ("bigint out of range"): that bound; a name of
    # its NUMERIC affinity keeps the float
    ("sqlite", "postgres", "SELECT CAST(18446744073709551616 AS point), -CAST(9223372036854775808 AS integer), "
     "CAST(-99999999999999999999 AS bigint) >> 1, CAST(1e20 AS uint8) < TRUE, CAST(1e20 AS year)",
     "SELECT CAST(9223372036854775807 AS BIGINT), -CAST(9223372036854775807 AS BIGINT), "
     "CAST(-9223372036854775808 AS BIGINT) >> 1, CAST(9223372036854775807 AS BIGINT) < CAST(TRUE AS INTEGER), "
     "CAST(1e20 AS NUMERIC)"),
    ("sqlite", "duckdb", "SELECT 7 / SUM(CAST(9223372036854775808 AS integral)), CAST(1e999 AS INT), "
     "CAST(9223372036854775807.0 AS INT), CAST(- -99999999999999999999 AS int2) <> -3",
     "SELECT 7 // SUM(CAST(9223372036854775807 AS BIGINT)), CAST(9223372036854775807 AS BIGINT), "
     "CAST(9223372036854775807 AS BIGINT), CAST(9223372036854775807 AS BIGINT) <> -3"),
    # ... as its bit operators take such a float, bare or kept by a float's or a NUMERIC name's cast (not by text's,
    # whose leading integer they read: CAST(1e20 AS TEXT) | 0 is 1)
    ("sqlite", "postgres", "SELECT 1e20 & 1e1, CAST(18446744073709551616 AS float) << 2, -1e20 | 0, "
     "CAST(99999999999999999999 AS smallmoney) >> 1",
     "SELECT CAST(9223372036854775807 AS BIGINT) & CAST(TRUNC(1e1) AS BIGINT), "
     "CAST(9223372036854775807 AS BIGINT) << 2, CAST(-9223372036854775808 AS BIGINT) | 0, "
     "CAST(9223372036854775807 AS BIGINT) >> 1"),
    # sqlite's CASE or COALESCE gives the branch taken as it is, a cast to text beside integers, which duckdb's binder
    # mixes with no integer: made text, each integer branch as its text
    ("sqlite", "duckdb", "SELECT CASE WHEN 1 > 0 THEN CAST('100' AS character(3)) ELSE -3 END || '', "
     "COALESCE(NULL, CAST('-7' AS mediumtext), 3000000000) || '', CASE WHEN 1 < 0 THEN CAST('1' AS TEXT) ELSE -3 END || ''",
     "SELECT CASE WHEN 1 > 0 THEN CAST('100' AS CHAR(3)) ELSE CAST(-3 AS TEXT) END || '', "
     "COALESCE(NULL, CAST('-7' AS TEXT), CAST(3000000000 AS TEXT)) || '', "
     "CASE WHEN 1 < 0 THEN CAST('1' AS TEXT) ELSE CAST(-3 AS TEXT) END || ''"),
    # sqlite's truth test takes text as the number its arithmetic reads of it, true where not 0: the number's
    # comparison with 0, where duckdb reads a boolean word of text ("Could not convert string ' 7 ' to BOOL") and
    # postgres takes none
    ("sqlite", "duckdb", "SELECT NOT CAST(-128 AS bpchar), CAST('.5' AS character varying) AND 1, "
     "NOT CAST('yes' AS TEXT), NOT CAST(1.5e-7 AS bpchar(3)), NOT CAST(NULL AS TEXT) WHERE CAST(' 7 ' AS nvarchar)",
     "SELECT NOT -128 <> 0, 0.5e0 <> 0 AND 1, NOT 0 <> 0, NOT 1.5e-07 <> 0, NOT CAST(NULL AS TEXT) WHERE 7 <> 0"),
    ("sqlite", "postgres", "SELECT 1 WHERE CAST(9223372036854775808 AS character varying) AND NOT CAST('A' AS text)",
     "SELECT 1 WHERE CAST(9.22337203685478e+18 AS DOUBLE PRECISION) <> 0 AND NOT 0 <> 0"),
    ("sqlite", "duckdb", "SELECT 7 & 1e20, CAST(1e20 AS float8) >> 1, 1e999 | 0, CAST(99999999999999999999 AS boolean) | TRUE",
     "SELECT 7 & CAST(9223372036854775807 AS BIGINT), CAST(9223372036854775807 AS BIGINT) >> 1, "
     "CAST(9223372036854775807 AS BIGINT) | 0, CAST(9223372036854775807 AS BIGINT) | CAST(TRUE AS BIGINT)"),
    # ... and shifted left by 0, the bound itself, which duckdb's checked shift gives too (by 1 an overflow there)
    ("sqlite", "duckdb", "SELECT 1e20 << 0, CAST(1e20 AS REAL) << 00",
     "SELECT CAST(9223372036854775807 AS BIGINT) << 0, CAST(9223372036854775807 AS BIGINT) << 00"),
]


@pytest.mark.parametrize("source, target, sql, text", WRITTEN)
def test_the_target_gives_the_sources_value(source, target, sql, text, postgres_runs):
    written_with_sources_value(source, target, sql, text, postgres_runs)


# sqlite's arithmetic reads a string that spells no number as 0 ('0x10' * 2 is 0 there, duckdb's 32; 'inf' + 0.5 is
# 0.5): the number written for it
WRITTEN += [
    ("sqlite", "duckdb", "SELECT '0x10' * 2, 'inf' + 0.5", "SELECT 0 * 2, 0 + 0.5"),
    ("sqlite", "postgres", "SELECT 'abc' + 1", "SELECT 0 + 1"),
    # ... and the string a CASE or COALESCE of strings alone takes, which the target's form keeps as text
    ("sqlite", "postgres", "SELECT CASE WHEN 1 > 0 THEN '7' ELSE 'abc' END * 2, COALESCE(NULL, ' 2.5x', 'abc') - 1",
     "SELECT 7 * 2, CAST(2.5 AS DOUBLE PRECISION) - 1"),
    ("sqlite", "duckdb", "SELECT CASE WHEN 1 > 0 THEN '7' ELSE 'abc' END * 2, COALESCE(NULL, ' 2.5x', 'abc') - 1",
     "SELECT 7 * 2, 2.5e0 - 1"),
]

# sqlite's bit operators take text as the integer its cast to INTEGER reads, of the leading digits ('2.5' is 2, '1e3'
# 1, '.5' 0), which duckdb's and postgres's bind no operator of: the integer written, a shifted one as the 64-bit
# integer sqlite's is, where the count is one both shift alike (past 63 the text is left as it stands)
BIT_TEXTS = ("SELECT CAST('100' AS varchar) << 2, CAST('2.5' AS nchar(3)) >> 1, CAST('1e3' AS text) & 7, "
             "7 | CAST(' 7x' AS clob), 1 << CAST('3' AS text), CAST('.5' AS text) | 0, CAST('100' AS varchar) << 40, "
             "CAST('-2.5' AS text) | 0, CASE WHEN 1 > 0 THEN CAST('7' AS char) ELSE 'abc' END & 3")
WRITTEN += [
    ("sqlite", target, BIT_TEXTS,
     "SELECT CAST(100 AS BIGINT) << 2, CAST(2 AS BIGINT) >> 1, 1 & 7, 7 | 7, CAST(1 AS BIGINT) << 3, 0 | 0, "
     "CAST(100 AS BIGINT) << 40, -2 | 0, 7 & 3")
    for target in ("duckdb", "postgres")]
# ... of 19 digits too, and past 64 bits the nearest 64-bit integer; of a number made text, its text's: a REAL's
# (1e1 is '10.0', 1.5e-7 '1.5e-07', 2^64 '1.84467440737096e+19'), the least integer's digits, as a BIGINT there
WRITTEN += [
    ("sqlite", target, "SELECT CAST(-9223372036854775808 AS character varying(3)) >> 1, "
     "CAST(18446744073709551616 AS varchar(3)) << 2, CAST(1e1 AS text) >> 1, CAST(1.5e-7 AS char) << 2, "
     "CAST(-9223372036854775808 AS text) | 0, CAST('-99999999999999999999' AS text) >> 1, CAST(1e20 AS nchar) & 7",
     "SELECT CAST(-9223372036854775808 AS BIGINT) >> 1, CAST(1 AS BIGINT) << 2, CAST(10 AS BIGINT) >> 1, "
     "CAST(1 AS BIGINT) << 2, CAST(-9223372036854775808 AS BIGINT) | 0, CAST(-9223372036854775808 AS BIGINT) >> 1, "
     "1 & 7")
    for target in ("duckdb", "postgres")]
# ... and its +, - or * of such text's integer past 64 bits, a REAL: of the integers' doubles, the text's cast to one
WRITTEN += [
    ("sqlite", "postgres", "SELECT CAST(-9223372036854775808 AS char) * 2, 2 * CAST(-9223372036854775808 AS text), "
     "CAST(9223372036854775807 AS varchar(3)) + 1",
     "SELECT CAST(CAST(-9223372036854775808 AS VARCHAR) AS DOUBLE PRECISION) * 2, "
     "CAST(2 AS DOUBLE PRECISION) * CAST(-9223372036854775808 AS BIGINT), "
     "CAST(CAST(9223372036854775807 AS VARCHAR) AS DOUBLE PRECISION) + 1"),
    ("sqlite", "duckdb", "SELECT CAST(-9223372036854775808 AS char) * 2, CAST(9223372036854775807 AS varchar(3)) + 1",
     "SELECT CAST(CAST(-9223372036854775808 AS CHAR) AS DOUBLE PRECISION) * 2, "
     "CAST(CAST(9223372036854775807 AS VARCHAR(3)) AS DOUBLE PRECISION) + 1"),
]
# ... and its remainder of text that is no integer, the integers' of the leading digits ('123.4' % 2 is 1.0, 7 %
# '2.5' 1.0; of 0 NULL)
WRITTEN += [
    ("sqlite", target, "SELECT CAST('123.4' AS national char) % 2, CAST(1.5e-7 AS char) % -3, "
     "CAST(100.0 AS nvarchar) % 3000000000, CAST(2.345 AS text) % 0, 7 % CAST('2.5' AS text), "
     "CAST('-12.7' AS text) % 5, CAST(18446744073709551616 AS text) % 7",
     "SELECT 123 % 2, 1 % -3, 100 % 3000000000, 2 % NULLIF(0, 0), 7 % 2, -12 % 5, 1 % 7")
    for target in ("duckdb", "postgres")]

# A float made text that each engine writes alike: the shortest digits of a literal's double (of its 4-byte float
# the same), up to 15; with an exponent, of two digits or more ('1.5e-07'), of one where neither is sqlite
# ('1e+20' in duckdb and postgres, '1.0e+20' in sqlite)
WRITTEN += [
    ("duckdb", "sqlite", "SELECT CAST(1.5e-7 AS VARCHAR), CAST(-2.5e20 AS TEXT) || '', CAST(1.5e-7 AS FLOAT) || ''",
     "SELECT CAST(1.5e-7 AS CHARACTER VARYING), CAST(-2.5e20 AS TEXT) || '', CAST(1.5e-7 AS FLOAT) || ''"),
    ("postgres", "duckdb", "SELECT CAST(99999999999999999999 AS float8) || '', CAST('123.4' AS float4) || ''",
     "SELECT CAST(99999999999999999999 AS DOUBLE PRECISION) || '', CAST('123.4' AS REAL) || ''"),
    ("postgres", "sqlite", "SELECT CAST('123.4' AS float4) || ''", "SELECT CAST('123.4' AS REAL) || ''"),
    ("sqlite", "duckdb", "SELECT CAST(0.1 AS string) || ''", "SELECT CAST(0.1 AS DOUBLE PRECISION) || ''"),
]

# A CASE or COALESCE whose branch taken the text shows (a WHEN of two integer literals, a COALESCE's first literal
# but NULL), made text by each engine as that branch alone: of a decimal's scale in both (duckdb's DECIMAL of the
# largest scale of its branches, postgres's numeric of the value's), of a float whose text is alike
WRITTEN += [
    ("postgres", "duckdb",
     "SELECT COALESCE(NULL, CAST(0.1 AS numeric(5,2)), 2) || '', CASE WHEN 1 > 0 THEN CAST('7' AS dec(38,10)) "
     "ELSE 3000000000 END || '', CASE WHEN 1 > 0 THEN CAST(0.5 AS float4) ELSE 1e1 END || ''",
     "SELECT COALESCE(NULL, CAST(0.1 AS NUMERIC(5, 2)), 2) || '', CASE WHEN 1 > 0 THEN CAST('7' AS NUMERIC(38, 10)) "
     "ELSE 3000000000 END || '', CASE WHEN 1 > 0 THEN CAST(0.5 AS REAL) ELSE 1e1 END || ''"),
    ("duckdb", "postgres",
     "SELECT COALESCE(NULL, CAST(-129 AS numeric(5,2)), 3000000000) || '', COALESCE(NULL, CAST('123.4' AS float8), "
     "0) || ''",
     "SELECT COALESCE(NULL, CAST(-129 AS NUMERIC(5, 2)), 3000000000) || '', COALESCE(NULL, CAST('123.4' AS DOUBLE "
     "PRECISION), 0) || ''"),
    ("duckdb", "sqlite",
     "SELECT CASE WHEN 1 > 0 THEN CAST(16777217 AS double) ELSE -3 END || '', COALESCE(NULL, CAST(0 AS float(53)), "
     "2) || '', CASE WHEN 1 > 0 THEN CAST(TRUE AS real) ELSE -3 END || ''",
     "SELECT CASE WHEN 1 > 0 THEN CAST(16777217 AS DOUBLE PRECISION) ELSE -3 END || '', COALESCE(NULL, CAST(0 AS "
     "FLOAT(53)), 2) || '', CASE WHEN 1 > 0 THEN CAST(TRUE AS REAL) ELSE -3 END || ''"),
    ("sqlite", "duckdb", "SELECT CASE WHEN 1 > 0 THEN CAST(1e2 AS double precision) ELSE 2 END || '', "
     "COALESCE(NULL, CAST(TRUE AS double), 'abc') || ''",
     "SELECT CASE WHEN 1 > 0 THEN CAST(1e2 AS DOUBLE PRECISION) ELSE 2 END || '', "
     "replace(regexp_replace(printf('%.15g', CAST(COALESCE(NULL, CAST(TRUE AS DOUBLE PRECISION), 'abc') AS DOUBLE "
     "PRECISION)), '^(-?[0-9]+)(e|$)', '\\1.0\\2'), 'inf', 'Inf') || ''"),
]

# duckdb's division of a 4-byte float, where the numbers the text shows and their quotient are a 4-byte float's:
# sqlite's 8-byte quotient is the same number
WRITTEN += [
    ("duckdb", "sqlite",
     "SELECT 7 / CAST(' 7 ' AS float4), NULLIF(CAST(65535 AS float4), NULL) / 2, "
     "CASE WHEN 1 > 0 THEN CAST('2.5' AS float(24)) ELSE '7' END / 2",
     "SELECT 7 / CAST(CAST(' 7 ' AS REAL) AS REAL), NULLIF(CAST(65535 AS REAL), NULL) / CAST(2 AS REAL), "
     "CASE WHEN 1 > 0 THEN CAST('2.5' AS FLOAT(24)) ELSE '7' END / CAST(2 AS REAL)"),
    ("duckdb", "sqlite", "SELECT CASE WHEN 1 > 0 THEN CAST(1 < 2 AS float4) ELSE 'abc' END / 2",
     "SELECT CASE WHEN 1 > 0 THEN CAST(1 < 2 AS REAL) ELSE 'abc' END / CAST(2 AS REAL)"),
    # ... and so is duckdb's (4681.0, 2.0)
    ("duckdb", "sqlite", "SELECT CAST(32767 AS float4) / '7', '14' / CAST(7 AS float4), CAST(32767 AS float4) / ' 7 '",
     "SELECT CAST(32767 AS REAL) / CAST('7' AS REAL), '14' / CAST(CAST(7 AS REAL) AS REAL), "
     "CAST(32767 AS REAL) / CAST(' 7 ' AS REAL)"),
    # postgres's string beside the float is of the float's type, sqlite's arithmetic reads its number (1, 3.5)
    ("postgres", "sqlite", "SELECT CAST('7' AS float4) / '7', CAST('7' AS float4) / ' 2 ', '14' / CAST(7 AS float4)",
     "SELECT CAST('7' AS REAL) / '7', CAST('7' AS REAL) / ' 2 ', '14' / CAST(7 AS REAL)"),
    # a NULLIF of two numbers the text shows to differ is its first (its second a string of a plain number too)
    ("duckdb", "sqlite", "SELECT NULLIF(CAST(2.5e0 AS float4), -3) / 2, NULLIF(CAST(255 AS float4), '7') / 2, "
     "NULLIF(NULLIF(CAST(-32769 AS float4), 3000000000), 1) / 2",
     "SELECT NULLIF(CAST(2.5e0 AS REAL), -3) / CAST(2 AS REAL), NULLIF(CAST(255 AS REAL), '7') / CAST(2 AS REAL), "
     "NULLIF(NULLIF(CAST(-32769 AS REAL), 3000000000), 1) / CAST(2 AS REAL)"),
]

# sqlite's division of a CASE whose branch taken the text shows to be a fraction is a fraction's, as the target's
# division of the branches' common fraction: 3.5, 1.25
WRITTEN += [
    ("sqlite", target, "SELECT CASE WHEN 1 > 0 THEN CAST(' 7 ' AS float4) ELSE 2 END / 2, "
     "CASE WHEN 1 < 0 THEN 7 ELSE 2.5 END / 2",
     "SELECT CASE WHEN 1 > 0 THEN CAST(' 7 ' AS DOUBLE PRECISION) ELSE 2 END / 2, "
     "CASE WHEN 1 < 0 THEN 7 ELSE 2.5 END / 2")
    for target in ("duckdb", "postgres")]

# sqlite's COALESCE of a cast of a literal is that cast, as it is: an integer's division, 1 and 1073741823
WRITTEN += [
    ("sqlite", "duckdb", "SELECT COALESCE(NULL, CAST(2.345 AS unsigned integer), 1e1) / 2, "
     "COALESCE(NULL, CAST(2147483647 AS uint16), 1e1) / 2",
     "SELECT CAST(COALESCE(NULL, CAST(2.345 AS BIGINT), 1e1) AS BIGINT) // 2, "
     "CAST(COALESCE(NULL, CAST(2147483647 AS BIGINT), 1e1) AS BIGINT) // 2"),
    ("sqlite", "postgres", "SELECT COALESCE(NULL, CAST(2147483647 AS uint16), 1e1) / 2",
     "SELECT CAST(COALESCE(NULL, CAST(2147483647 AS BIGINT), 1e1) AS BIGINT) / 2"),
]

# duckdb's CASE of a DECIMAL and a double is a double, whose text of 7 is '7.0': sqlite's ROUND of the DECIMAL's
# string, the branch taken, is the float 7.0 (its text '7.0'; 7.25 '7.25')
WRITTEN += [
    ("duckdb", "sqlite", "SELECT CASE WHEN 1 > 0 THEN CAST('007' AS NUMERIC(5,2)) ELSE 1e1 END || '', "
     "COALESCE(CAST(7.25 AS NUMERIC(5,2)), 1e1) || ''",
     "SELECT CASE WHEN 1 > 0 THEN CAST(ROUND('007', 2) AS DECIMAL(5, 2)) ELSE 1e1 END || '', "
     "COALESCE(CAST(ROUND(7.25, 2) AS DECIMAL(5, 2)), 1e1) || ''"),
]

# a cast whose value reaches the result only as NULL, or only as whether it is NULL (COUNT's argument), keeps its
# type (postgres's MONEY, which sqlite reads as a name of NUMERIC affinity) and its text (1e20's) as it stands
WRITTEN += [
    ("postgres", "sqlite", "SELECT CAST(NULL AS MONEY), CAST('7' AS MONEY) * NULL, CAST(1 AS MONEY) / NULL, "
     "SUM(CAST(NULL AS MONEY)), COUNT(CAST(-32769 AS MONEY)), COUNT(CAST(1e20 AS NAME))",
     "SELECT CAST(NULL AS MONEY), CAST('7' AS MONEY) * NULL, CAST(1 AS MONEY) / NULL, SUM(CAST(NULL AS MONEY)), "
     "COUNT(CAST(-32769 AS MONEY)), COUNT(CAST(1e20 AS TEXT))"),
]

# x AND FALSE is false and x OR 1 true in both engines: duckdb raises no failing cast of a string (its boolean
# word) that the other operand decides
WRITTEN += [
    ("sqlite", "duckdb", "SELECT CAST(FALSE AS INT2) AND '7', 0 AND 'abc', '8' AND CAST(0 AS BIGINT), "
     "CAST(1 AS INT) OR 'x', TRUE OR '0'",
     "SELECT CAST(FALSE AS BIGINT) AND '7', 0 AND 'abc', '8' AND CAST(0 AS BIGINT), CAST(1 AS BIGINT) OR 'x', "
     "TRUE OR '0'"),
]

# duckdb reads a hexadecimal string beside an integer as its number, 16, and an infinity word beside a float as the
# infinity: a NULLIF of such text beside another number is the text in both (sqlite's text equals no number)
WRITTEN += [
    ("duckdb", "sqlite", "SELECT NULLIF(CAST('0x10' AS NVARCHAR), -3), NULLIF(CAST('inf' AS CHAR VARYING(3)), 1e1), "
     "NULLIF(CAST('-Infinity' AS VARCHAR), 2.5e0), NULLIF(CAST('0X1f' AS CHAR(3)), 3000000000)",
     "SELECT NULLIF(CAST('0x10' AS TEXT), -3), NULLIF(CAST('inf' AS CHARACTER VARYING(3)), 1e1), "
     "NULLIF(CAST('-Infinity' AS CHARACTER VARYING), 2.5e0), NULLIF(CAST('0X1f' AS CHARACTER(3)), 3000000000)"),
]

# duckdb's truth of a false word is false, as sqlite's of the number it spells (0); x AND 0 is false whatever x's
WRITTEN += [
    ("duckdb", "sqlite", "SELECT CAST('t' AS text) AND 0, NOT CAST(FALSE AS CHAR(5)), CAST('f' AS TEXT) OR FALSE",
     "SELECT CAST('t' AS TEXT) AND 0, NOT CAST(FALSE AS CHARACTER(5)), CAST('f' AS TEXT) OR FALSE"),
]



# The engines' own result types the classes of the forms rest on: postgres's SUM of a BIGINT and AVG of integers
# numeric, its COALESCE of an integer and a decimal numeric and its CASE of an integer and a string an integer;
# duckdb's SUM of an integer HUGEINT, its AVG a DOUBLE, its CASE of a string and an integer an integer; sqlite's
# TOTAL a float, its COALESCE of 7 the integer and its CASE of '7' the text, its BOOLEAN a number conversion.
@pytest.mark.parametrize("engine, sql, rows", [
    ("postgres", "SELECT pg_typeof(SUM(1::bigint))::text, pg_typeof(SUM(1))::text, pg_typeof(AVG(1))::text, "
     "pg_typeof(COALESCE(7, 2.5))::text, pg_typeof(CASE WHEN 1 > 0 THEN 7 ELSE '2' END)::text",
     [("numeric", "bigint", "numeric", "numeric", "integer")]),
    ("duckdb", "SELECT typeof(SUM(1::BIGINT)), typeof(AVG(1)), typeof(SUM(1.5)), "
     "typeof(CASE WHEN 1 > 0 THEN '7' ELSE 2 END), typeof(COALESCE(7, 2.5))",
     [("HUGEINT", "DOUBLE", "DECIMAL(38,1)", "INTEGER", "DECIMAL(11,1)")]),
    ("sqlite", "SELECT typeof(SUM(1)), typeof(TOTAL(1)), typeof(COALESCE(7, 2.5)), "
     "typeof(CASE WHEN 1 > 0 THEN '7' ELSE 2 END), typeof(CAST('1' AS BOOLEAN)), CAST('t' AS BOOLEAN), typeof(X'41')",
     [("integer", "real", "integer", "text", "integer", 0, "blob")]),
])
def test_the_engines_give_the_types_the_classes_of_forms_rest_on(engine, sql, rows, postgres_runs):
    assert rows_on(engine, sql, postgres_runs) == tool.normal_rows(rows)


# ---- what the class does not show: the README's documented difference stands --------------------------------------

@pytest.mark.parametrize("source, target, sql", [
    ("sqlite", "postgres", "SELECT CASE WHEN a THEN b ELSE c END / 2 FROM t"),
    ("sqlite", "duckdb", "SELECT a % 2, a >> b, CAST(a AS VARCHAR) FROM t"),
    ("sqlite", "duckdb", "SELECT a = 'x', TRUE = s FROM t"),
    ("postgres", "duckdb", "SELECT a || '', CAST(a AS INTEGER) << b FROM t"),
])
def test_an_unknown_class_keeps_the_text(source, target, sql):
    assert transpiled(sql, source, target).replace("CHARACTER VARYING", "VARCHAR") == sql


# ---- the engines judge the families, in the suite ------------------------------------------------------------------

def test_the_engines_find_no_other_value_than_the_sources():
    pytest.importorskip("duckdb")
    report = tool.run()
    different = [(direction, sql, detail) for direction, sql, _, detail in report["examples"].get("different", [])]
    assert different == []
    # every family ran, in both directions of each pair of engines here
    assert {f for f, _ in report["by_family"]} == set(tool.family_items())
    assert report["counts"]["same"] > report["counts"]["refused"]
