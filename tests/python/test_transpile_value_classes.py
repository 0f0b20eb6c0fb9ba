"""transpile asks one value class of each expression (integer, decimal, float, text, boolean, bytes, one of several,
unknown) and keeps the source engine's value, or refuses where the target computes another one: each row is run on
both engines where they run here (sqlite3, duckdb, and a PostgreSQL server that the environment names by PGHOST;
the postgres rows skip without it).
"""

import pytest

import korvel
from helpers import load_tool, transpile_refusal, transpiled

tool = load_tool("value_class_run")

ENGINES = ("sqlite", "duckdb", "postgres")


@pytest.fixture(scope="module")
def postgres_runs():
    return tool.postgres_available()


def rows_on(engine, sql, postgres_runs):
    """The rows of `sql` on `engine`, compared by value (tools/value_class_run.py); skips an engine not here."""
    if engine == "postgres":
        if not postgres_runs:
            pytest.skip("no PostgreSQL server (PGHOST)")
        (rows,) = tool.postgres_batch([sql])
        if isinstance(rows, Exception):
            raise rows
    elif engine == "duckdb":
        pytest.importorskip("duckdb")
        rows = tool.duckdb_rows(sql)
    else:
        rows = tool.sqlite_rows(sql)
    return tool.normal_rows(rows)


def written_with_sources_value(source, target, sql, text, postgres_runs):
    """`sql` of `source` is written `text` for `target`, whose rows on the target's engine are the source's."""
    assert transpiled(sql, source, target) == text
    assert rows_on(target, text, postgres_runs) == rows_on(source, sql, postgres_runs)


# ---- written in the target's words: the same value on both engines ----------------------------------------------

ONE_TWO_FOUR = "SELECT 1 AS a UNION ALL SELECT 2 UNION ALL SELECT 4"

# sqlite's text of a float (15 significant digits, a point and a zero where they have none) in each target's call
# of it, around the double it is written as (FloatAsFifteenDigits)
POSTGRES_FLOAT_TEXT = ("replace(regexp_replace(CAST(CAST(CAST({} AS NUMERIC) AS DOUBLE PRECISION) AS TEXT), "
                       "'^(-?[0-9]+)(e|$)', '\\1.0\\2'), 'inity', '')")
DUCKDB_FLOAT_TEXT = "replace(regexp_replace(printf('%.15g', {}), '^(-?[0-9]+)(e|$)', '\\1.0\\2'), 'inf', 'Inf')"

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
          ("sqlite", "duckdb", "SELECT NULLIF(CAST(2.345 AS VARCHAR), 2.5), NULLIF(CAST(-2.55 AS TEXT), -2.5)"),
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


# sqlite's cast of a string to a number reads its leading number (an integer's leading digits), 0 where none leads;
# duckdb's rounds the number the string spells or refuses the string, postgres's reads digits alone: the number
# sqlite reads written for the string, of each kind of string
CAST_NUMBERS = ("SELECT CAST('123.4' AS byteint), CAST('2.5' AS int4), CAST('-2.5' AS INTEGER), CAST('1e3' AS uint8), "
                "CAST('0x10' AS INTEGER), CAST('abc' AS int64), CAST(' -12x' AS INT), CAST('.5' AS usmallint), "
                "CAST('7' AS INTEGER), CAST('inf' AS REAL), CAST('1e' AS FLOAT), CAST('.5x' AS DOUBLE), "
                "CAST('' AS REAL), CAST('2.5' AS REAL)")
WRITTEN += [
    ("sqlite", target, CAST_NUMBERS,
     "SELECT CAST(123 AS BIGINT), CAST(2 AS BIGINT), CAST(-2 AS BIGINT), CAST(1 AS BIGINT), CAST(0 AS BIGINT), "
     "CAST(0 AS BIGINT), CAST(-12 AS BIGINT), CAST(0 AS BIGINT), CAST('7' AS BIGINT), CAST(0 AS DOUBLE PRECISION), "
     f"CAST(1 AS {float_word}), CAST(.5 AS DOUBLE PRECISION), CAST(0 AS DOUBLE PRECISION), "
     "CAST('2.5' AS DOUBLE PRECISION)")
    for target, float_word in (("duckdb", "DOUBLE PRECISION"), ("postgres", "FLOAT"))]
# duckdb's cast of a string to an integer rounds the number it spells, half away from zero, its exponent too
ROUNDED = ("SELECT CAST('123.4' AS int8), CAST('.5' AS int16), CAST('-2.5' AS INTEGER), CAST('1e3' AS INT), "
           "CAST('2.5e0' AS BIGINT), CAST(' 0.49 ' AS INT), CAST('99.5' AS INT), CAST('-0.4' AS INT), CAST('7' AS INT)")
WRITTEN += [
    ("duckdb", "sqlite", ROUNDED,
     "SELECT CAST(123 AS BIGINT), CAST(1 AS INTEGER), CAST(-3 AS INTEGER), CAST(1000 AS INT), CAST(3 AS BIGINT), "
     "CAST(0 AS INT), CAST(100 AS INT), CAST(0 AS INT), CAST('7' AS INT)"),
    ("duckdb", "postgres", ROUNDED,
     "SELECT CAST(123 AS BIGINT), CAST(1 AS SMALLINT), CAST(-3 AS INTEGER), CAST(1000 AS INTEGER), CAST(3 AS BIGINT), "
     "CAST(0 AS INTEGER), CAST(100 AS INTEGER), CAST(0 AS INTEGER), CAST('7' AS INTEGER)"),
    # and reads a hexadecimal integer whole, 16 (sqlite's 0, postgres's an error); its float's infinity word, which
    # postgres reads alike and sqlite as 0, is sqlite's 9e999
    ("duckdb", "sqlite", "SELECT CAST('0x10' AS INTEGER), CAST('0x1F' AS int16) = 31",
     "SELECT CAST(16 AS INTEGER), CAST(31 AS INTEGER) = 31"),
    ("duckdb", "postgres", "SELECT CAST('0x10' AS INTEGER)", "SELECT CAST(16 AS INTEGER)"),
    # ... of a wide or unsigned integer too, which the target writes as its NUMERIC or a wider integer, whose cast
    # refuses the string; one of more digits than the rounding here reads is left to the target's NUMERIC
    ("duckdb", "postgres", "SELECT CAST('0x10' AS HUGEINT), CAST('.5' AS UINT16), CAST('2.5' AS UBIGINT), "
     "CAST(' 1e3 ' AS uinteger), CAST('123456789012345678901234' AS hugeint)",
     "SELECT CAST(16 AS NUMERIC(39, 0)), CAST(1 AS INTEGER), CAST(3 AS NUMERIC(20, 0)), CAST(1000 AS BIGINT), "
     "CAST('123456789012345678901234' AS NUMERIC(39, 0))"),
    ("duckdb", "sqlite", "SELECT CAST('.5' AS UINT16), CAST('0x10' AS utinyint)",
     "SELECT CAST(1 AS INTEGER), CAST(16 AS INTEGER)"),
    ("duckdb", "sqlite", "SELECT CAST('inf' AS REAL) > 1e300, CAST('-Infinity' AS FLOAT4) < -1e300, "
     "CAST('inf' AS float4) = -3",
     "SELECT CAST(9e999 AS REAL) > 1e300, CAST(-9e999 AS REAL) < -1e300, CAST(9e999 AS REAL) = -3"),
    ("duckdb", "postgres", "SELECT CAST('inf' AS float4) > 1e30, CAST('-Infinity' AS DOUBLE) < 0",
     "SELECT CAST('inf' AS REAL) > 1e30, CAST('-Infinity' AS DOUBLE PRECISION) < 0"),
    ("postgres", "duckdb", "SELECT CASE WHEN 1 > 0 THEN CAST('inf' AS float4) ELSE 2.5 END > 1e30",
     "SELECT CASE WHEN 1 > 0 THEN CAST('inf' AS REAL) ELSE 2.5 END > 1e30"),
    # postgres's cast of a string to a float reads it as C's strtod does: its infinity words (sqlite's 9e999) and a
    # hexadecimal number (16; sqlite's 0, duckdb's an error)
    ("postgres", "sqlite", "SELECT CAST('inf' AS REAL), CAST(' 0x10 ' AS float4) = 16, CAST('-Infinity' AS float8) < 0",
     "SELECT CAST(9e999 AS REAL), CAST(16 AS REAL) = 16, CAST(-9e999 AS DOUBLE PRECISION) < 0"),
    ("postgres", "duckdb", "SELECT CAST('0x10' AS float4) = 16, CAST('inf' AS float8)",
     "SELECT CAST(16 AS REAL) = CAST(16 AS DOUBLE PRECISION), CAST('inf' AS DOUBLE PRECISION)"),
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
    # of another item ('abc'), and reads TRUE beside an integer as 1 (sqlite's TRUE is 1, which the TEXT affinity
    # makes '1')
    ("sqlite", "duckdb", "SELECT CAST('7' AS INT UNSIGNED) IN ('abc', 7), CAST(7 AS INT128) NOT IN ('x', 7), "
     "CAST('7' AS NATIONAL CHARACTER) IN (TRUE, 7), CAST('1' AS TEXT) IN (TRUE, 8), 7 IN ('y', 7)",
     "SELECT CAST('7' AS BIGINT) IN ('abc', 7), CAST(7 AS BIGINT) NOT IN ('x', 7), CAST('7' AS CHAR) IN (TRUE, 7), "
     "CAST('1' AS TEXT) IN (TRUE, 8), 7 IN ('y', 7)"),
    # ... and false where no item is: '10.0' is neither 1 nor 7, '7' neither 0 nor 8
    ("sqlite", "duckdb", "SELECT CAST(1e1 AS CHAR VARYING) IN (TRUE, 7), CAST('7' AS TEXT) IN (FALSE, 8)",
     "SELECT CAST(" + DUCKDB_FLOAT_TEXT.format("CAST(1e1 AS DOUBLE PRECISION)") + " AS VARCHAR) IN (TRUE, 7), "
     "CAST('7' AS TEXT) IN (FALSE, 8)"),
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
]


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


# ---- refused: the target computes another value, and has no spelling of the source's -----------------------------

BRANCHES = "takes the branches of an integer and a fraction as one fraction, where the source engine divides the " \
           "branch taken as it is"
NULLIF = "has no integer division of a NULLIF of an integer and a fraction, which its NULLIF makes a fraction"
BOOLEAN = "reads the string as a boolean, where the source engine compares the integer of the boolean with text"
STRING_NUMBER = "compares the string with the number otherwise than the source engine (as text, or as the number " \
                "it spells)"
NO_NUMBER = "reads no number of the string, which the source engine's arithmetic takes as one"
OTHER_NUMBER = "reads another number of the string than the source engine's arithmetic"
CAST_NUMBER = "reads another number of the string than the source engine's cast"
SHIFT = "shifts otherwise than the source engine by a negative count, past the integer's width or from a negative number"
TEXT = "writes the text of the number otherwise than the source engine"
ROUNDS = "rounds the number to the scale, where the source engine's cast keeps it"
PAST_FLOAT = "reads the number otherwise than the source engine, past a float's range"
FLOAT_WIDTH = "divides the floats in another width than the source engine (4 bytes, or 8)"
TRUTH = "reads the string as a boolean word, where the source engine takes the truth of the number it spells"
BITS_PAST = "reads a bit operation's result past 9223372036854775807 otherwise than the source engine (as an " \
            "unsigned or a signed 64-bit integer)"
NUMBER_TRUTH = "takes the truth of the number the text spells, where the source engine reads it as a boolean word"
JOINED = "joins bytes as bytes, where the source engine joins their text"
BYTES = "compares the bytes with the string otherwise than the source engine, which finds them never equal"
REMAINDER = "takes the remainder of a fraction otherwise than the source engine (of the integer parts, or of the " \
            "numbers)"

REFUSED = [
    # sqlite 0, the text unchanged 0.1948; the branches' double, which keeps an integer within 53 bits only, has
    # no BIGINT of the branch taken where the text does not show its integer (a BIGINT of one it shows is written)
    ("sqlite", "postgres", "SELECT CASE WHEN 1 = 0 THEN CAST(1.5 AS REAL) ELSE 15 + 0 END / 77", BRANCHES,
     "`CASE WHEN 1 = 0 THEN CAST(1.5 AS REAL) ELSE 15 + 0 END / 77` at bytes 7..66"),
    # sqlite's NULLIF is its first argument's integer; postgres's the common type of both: under a sign it is not
    # written as postgres's BIGINT of it
    ("sqlite", "postgres", "SELECT -NULLIF(53, AVG(80)) / -71", NULLIF, "`-NULLIF(53, AVG(80)) / -71` at bytes 7..33"),
    # booleans against text: sqlite 0, the others true
    ("sqlite", "duckdb", "SELECT TRUE = 'true'", BOOLEAN, "`TRUE = 'true'` at bytes 7..20"),
    ("sqlite", "postgres", "SELECT FALSE = 'f'", BOOLEAN, "`FALSE = 'f'` at bytes 7..18"),
    ("sqlite", "postgres", "SELECT 'yes' = TRUE", BOOLEAN, "`'yes' = TRUE` at bytes 7..19"),
    ("sqlite", "duckdb", "SELECT (1 < 2) = 't'", BOOLEAN, "`(1 < 2) = 't'` at bytes 7..20"),
    # a cast of a word to text beside a truth value: sqlite 1 (no text equals 1), duckdb false ('yes' is true)
    ("sqlite", "duckdb", "SELECT CAST('yes' AS NCHAR) <> TRUE", BOOLEAN, "`CAST('yes' AS NCHAR) <> TRUE` at bytes 7..35"),
    ("duckdb", "sqlite", "SELECT CAST('t' AS CHAR(3)) <> TRUE",
     "compares the text with the integer of the boolean, where the source engine reads the text as a boolean word",
     "`CAST('t' AS CHAR(3)) <> TRUE` at bytes 7..35"),
    # strings read as numbers: sqlite 0, duckdb true; and the mirror
    ("sqlite", "duckdb", "SELECT '1' = 1", STRING_NUMBER, "`'1' = 1` at bytes 7..14"),
    # (a blank is before the digits as text, after them in sqlite's order of a number and text)
    ("sqlite", "duckdb", "SELECT 7 < ' abc'", STRING_NUMBER, "`7 < ' abc'` at bytes 7..17"),
    # no item equals 8 (sqlite 0), and duckdb's cast of 'abc' fails; a string the statement holds twice duckdb
    # casts ahead of both predicates, failing though an item decides each
    ("sqlite", "duckdb", "SELECT CAST(8 AS INT2) IN ('abc', 7)", STRING_NUMBER,
     "`CAST(8 AS INT2) IN ('abc', 7)` at bytes 7..36"),
    ("sqlite", "duckdb", "SELECT 7 IN ('abc', 7), 8 IN ('abc', 8)", STRING_NUMBER, "`7 IN ('abc', 7)` at bytes 7..22"),
    # duckdb reads '2.5' beside an integer as that integer, 3 (true); sqlite's CAST of it to INTEGER is 2
    ("duckdb", "sqlite", "SELECT '2.5' = 3", STRING_NUMBER, "`'2.5' = 3` at bytes 7..16"),
    ("postgres", "sqlite", "SELECT 1.0 = '1.0'", STRING_NUMBER, "`1.0 = '1.0'` at bytes 7..18"),
    # sqlite's bit operators take the string's leading integer, 0 ('0x10' is 0 there), duckdb's 16
    ("sqlite", "duckdb", "SELECT '0x10' | 1", NO_NUMBER, "`'0x10' | 1` at bytes 7..17"),
    ("sqlite", "duckdb", "SELECT 'inf' | 1", NO_NUMBER, "`'inf' | 1` at bytes 7..16"),
    ("sqlite", "postgres", "SELECT 'abc' & 1", NO_NUMBER, "`'abc' & 1` at bytes 7..16"),
    # sqlite's remainder of '0.5' is of its integer part, 0; duckdb's 1
    ("sqlite", "duckdb", "SELECT '0.5' % 2", REMAINDER, "`'0.5' % 2` at bytes 7..16"),
    ("postgres", "sqlite", "SELECT CAST(1.5 AS DECIMAL(5,2)) % 2", REMAINDER,
     "`CAST(1.5 AS DECIMAL(5,2)) % 2` at bytes 7..36"),
    # sqlite's remainder by a fraction of less than 1 is by the integer 0, NULL (postgres: an error); the
    # remainder of postgres's unbounded NUMERIC is of the numbers (0.345), sqlite's of the integer parts (0.0)
    ("sqlite", "postgres", "SELECT 7 % 0.5", REMAINDER, "`7 % 0.5` at bytes 7..14"),
    ("postgres", "sqlite", "SELECT CAST(2.345 AS DECIMAL) % 2", REMAINDER,
     "`CAST(2.345 AS DECIMAL) % 2` at bytes 7..33"),
    # postgres takes no float in a remainder (its 2.5 is a numeric, which it takes)
    ("duckdb", "postgres", "SELECT 15 % CAST(2 AS REAL)", "has no remainder of a float",
     "`15 % CAST(2 AS REAL)` at bytes 7..27"),
    # duckdb's '.5' * 2 is 2 (the string made the integer's type), sqlite's 1.0
    ("duckdb", "sqlite", "SELECT '.5' * 2", OTHER_NUMBER, "`'.5' * 2` at bytes 7..15"),
    # sqlite's integer past 18 digits, its largest (duckdb: an error)
    ("sqlite", "duckdb", "SELECT CAST('99999999999999999999' AS INTEGER)", CAST_NUMBER,
     "`CAST('99999999999999999999' AS INTEGER)` at bytes 7..46"),
    # duckdb's cast of 'yes' to an integer fails where its value is seen, sqlite's is 0; postgres's fails beside a
    # NULL too, where duckdb's is NULL
    ("duckdb", "sqlite", "SELECT CAST('yes' AS signed) + 1", CAST_NUMBER, "`CAST('yes' AS signed)` at bytes 7..28"),
    ("duckdb", "postgres", "SELECT CAST('yes' AS signed) * NULL", CAST_NUMBER,
     "`CAST('yes' AS signed)` at bytes 7..28"),
    # postgres's NUMERIC holds a NaN, sqlite's NUMERIC affinity keeps the text, whose AVG is 0.0, and has no NaN
    ("postgres", "sqlite", "SELECT AVG(CAST('nan' AS DECIMAL))", CAST_NUMBER, "`CAST('nan' AS DECIMAL)` at bytes 11..33"),
    # sqlite's 6 >> -3 is 48, duckdb's CAST(6 AS BIGINT) >> -3 0; sqlite's 6 << -3 0, postgres's
    # -4611686018427387904
    ("sqlite", "duckdb", "SELECT 6 >> -3", SHIFT, "`6 >> -3` at bytes 7..14"),
    ("sqlite", "postgres", "SELECT 6 << -3", SHIFT, "`6 << -3` at bytes 7..14"),
    # postgres's 1 << 40 is 256 (the count modulo 32), duckdb's out of range
    ("postgres", "duckdb", "SELECT 1 << 40", SHIFT, "`1 << 40` at bytes 7..14"),
    ("postgres", "sqlite", "SELECT 6 << 62", SHIFT, "`6 << 62` at bytes 7..14"),
    # postgres's bit string of no bits; duckdb's cast of '' is '0', shifted '0'
    ("postgres", "duckdb", "SELECT CAST('' AS bit varying) >> 1",
     "has no bit string of no bits, which the source engine's cast of the empty string is",
     "`CAST('' AS bit varying)` at bytes 7..30"),
    # postgres's shift of a SMALLINT is cut to its 16 bits (-4); sqlite's 131068, duckdb's overflow
    ("postgres", "sqlite", "SELECT CAST(32767 AS smallint) << 2", SHIFT,
     "`CAST(32767 AS smallint) << 2` at bytes 7..35"),
    ("duckdb", "postgres", "SELECT -6 >> 62", SHIFT, "`-6 >> 62` at bytes 7..15"),
    ("sqlite", "postgres", "SELECT a << -3 FROM t", SHIFT, "`a << -3` at bytes 7..14"),
    # postgres's 1e2 is a numeric ('100'), duckdb's a double ('100.0'); sqlite's float text '1000.0', postgres's
    # numeric '1000'; a float's text '7.0' and '7'
    ("postgres", "duckdb", "SELECT 1e2 || ''", TEXT, "`1e2` at bytes 7..10"),
    # an AVG: postgres's numeric of a scale of its own ('7.0000000000000000'), the others' double ('7.0')
    ("postgres", "duckdb", "SELECT AVG(7) || ''", TEXT, "`AVG(7)` at bytes 7..13"),
    ("postgres", "sqlite", "SELECT AVG(CAST(-1 AS DECIMAL(5,2))) || ''", TEXT,
     "`AVG(CAST(-1 AS DECIMAL(5,2)))` at bytes 7..36"),
    ("duckdb", "postgres", "SELECT AVG(2.345) || ''", TEXT, "`AVG(2.345)` at bytes 7..17"),
    # a branch made text where both engines give the branch taken its own text: postgres's '10' (its numeric),
    # sqlite's '10.0'; and the mirror, sqlite's '0.1' of its NUMERIC affinity, postgres's '0.10'
    ("postgres", "sqlite", "SELECT COALESCE(NULL, 1e1, 1e1) || ''", TEXT, "`COALESCE(NULL, 1e1, 1e1)` at bytes 7..31"),
    ("sqlite", "postgres", "SELECT CASE WHEN 1 > 0 THEN CAST(0.1 AS DEC(5,2)) ELSE 0 END || ''", TEXT,
     "`CASE WHEN 1 > 0 THEN CAST(0.1 AS DEC(5,2)) ELSE 0 END` at bytes 7..60"),
    # duckdb's double of a DECIMAL branch beside a float, written with an exponent below 1e-4 ('1e-05'), and of
    # its shortest digits; sqlite's ROUND of it '1.0e-05', of 15 digits
    ("duckdb", "sqlite", "SELECT CASE WHEN 1 > 0 THEN CAST(0.00001 AS numeric(5,5)) ELSE 1e1 END || ''", TEXT,
     "`CASE WHEN 1 > 0 THEN CAST(0.00001 AS numeric(5,5)) ELSE 1e1 END` at bytes 7..70"),
    ("duckdb", "sqlite", "SELECT COALESCE(CAST(1.1234567890123456 AS numeric(17,16)), 1e1) || ''", TEXT,
     "`COALESCE(CAST(1.1234567890123456 AS numeric(17,16)), 1e1)` at bytes 7..64"),
    # sqlite's float beside an integer branch, of a branch taken the text does not show: '1.0e+20' of the float,
    # '-3' of the integer
    ("sqlite", "postgres", "SELECT CASE WHEN 2 > 1 + 0 THEN CAST(1e20 AS REAL) ELSE -3 END || ''", TEXT,
     "`CASE WHEN 2 > 1 + 0 THEN CAST(1e20 AS REAL) ELSE -3 END` at bytes 7..62"),
    # the branch taken a float whose text the target's common DECIMAL writes otherwise ('100.00'), beside a string
    # of no number, which a target's common type may not read (postgres's double fails on it)
    ("sqlite", "duckdb", "SELECT CASE WHEN 1 > 0 THEN CAST(100.0 AS dec(5,2)) ELSE 'x' END || ''", TEXT,
     "`CASE WHEN 1 > 0 THEN CAST(100.0 AS dec(5,2)) ELSE 'x' END` at bytes 7..64"),
    ("duckdb", "postgres", "SELECT CAST(7 AS REAL) || ''", TEXT, "`CAST(7 AS REAL)` at bytes 7..22"),
    ("postgres", "sqlite", "SELECT CAST(CAST(7 AS REAL) AS VARCHAR)", TEXT, "`CAST(7 AS REAL)` at bytes 12..27"),
    # past a double's range: sqlite's 1e-400 is 0, postgres's the exact number; postgres's 1e400 exact, duckdb's inf
    ("sqlite", "postgres", "SELECT 1e-400", PAST_FLOAT, "`1e-400` at bytes 7..13"),
    ("postgres", "duckdb", "SELECT 1e400", PAST_FLOAT, "`1e400` at bytes 7..12"),
    # 2^63 is a float of sqlite's, but its sum with 1 is no exact one
    ("duckdb", "sqlite", "SELECT 1 + 9223372036854775808",
     "reads an integer past 64 bits as a float, not the exact number", "`9223372036854775808` at bytes 11..30"),
    # sqlite's NUMERIC affinity keeps 1.5, its text '1.5'; the others' cast rounds (2) or writes the scale ('1.50')
    ("sqlite", "postgres", "SELECT CAST('0.1' AS DECIMAL(3,0))", ROUNDS, "`CAST('0.1' AS DECIMAL(3,0))` at bytes 7..34"),
    ("sqlite", "duckdb", "SELECT CAST(1.5 AS DECIMAL(5,2)) || ''", TEXT, "`CAST(1.5 AS DECIMAL(5,2))` at bytes 7..32"),
    # a division of floats in another width: duckdb's 4-byte quotient, postgres's 8-byte one, sqlite's 8 bytes
    ("duckdb", "sqlite", "SELECT CAST(7 AS REAL) / 2.5", FLOAT_WIDTH, "`CAST(7 AS REAL) / 2.5` at bytes 7..28"),
    ("duckdb", "sqlite", "SELECT 7 / CAST(3 AS REAL)", FLOAT_WIDTH, "`7 / CAST(3 AS REAL)` at bytes 7..26"),
    ("postgres", "sqlite", "SELECT CAST('7' AS float4) / '3'", FLOAT_WIDTH, "`CAST('7' AS float4) / '3'` at bytes 7..32"),
    # 123.4 is no 4-byte float's number: duckdb's quotient is its REAL's, 4.11333e-08 of 123.400002
    ("duckdb", "sqlite", "SELECT CAST(123.4 AS float4) / 3000000000", FLOAT_WIDTH,
     "`CAST(123.4 AS float4) / 3000000000` at bytes 7..41"),
    # (a NULLIF's first number, whose quotient a 4-byte float does not hold: 2.33333325 there)
    ("duckdb", "sqlite", "SELECT NULLIF(CAST(7 AS float4), 3) / 3", FLOAT_WIDTH,
     "`NULLIF(CAST(7 AS float4), 3) / 3` at bytes 7..39"),
    # (two numbers a 4-byte float makes one: duckdb's NULLIF compares them so, NULL)
    ("duckdb", "sqlite", "SELECT NULLIF(CAST(1 AS float4), 1.00000001) / 2", FLOAT_WIDTH,
     "`NULLIF(CAST(1 AS float4), 1.00000001) / 2` at bytes 7..48"),
    # a float of one digit with an exponent: sqlite's '1.0e+20', duckdb's '1e+20'
    ("duckdb", "sqlite", "SELECT CAST(1e20 AS VARCHAR)", TEXT, "`1e20` at bytes 12..16"),
    # the branch taken is the integer: postgres's '2', duckdb's DECIMAL(12, 2) '2.00'
    ("postgres", "duckdb", "SELECT CASE WHEN 1 < 0 THEN CAST(0.1 AS numeric(5,2)) ELSE 2 END || ''", TEXT,
     "`CASE WHEN 1 < 0 THEN CAST(0.1 AS numeric(5,2)) ELSE 2 END` at bytes 7..64"),
    # duckdb's truth of a true word: true; sqlite's of the number it spells, 0
    ("duckdb", "sqlite", "SELECT NOT CAST('t' AS TEXT)", NUMBER_TRUTH, "`NOT CAST('t' AS TEXT)` at bytes 7..28"),
    ("postgres", "sqlite", "SELECT CAST(7 AS REAL) / CAST(3 AS REAL)", FLOAT_WIDTH,
     "`CAST(7 AS REAL) / CAST(3 AS REAL)` at bytes 7..40"),
    # postgres's '2' beside an integer is an integer: 7 / '2' is 3 there, 3.5 in duckdb
    ("postgres", "duckdb", "SELECT 7 / '2'", "reads another number of the string than the source engine's arithmetic",
     "`7 / '2'` at bytes 7..14"),
    # text of an operation beside a number: sqlite's 1 = (1 || '') is 0, duckdb's true
    ("sqlite", "duckdb", "SELECT 1 = 1 || ''", STRING_NUMBER, "`1 = 1 || ''` at bytes 7..18"),
    ("duckdb", "sqlite", "SELECT 1 = 1 || ''", STRING_NUMBER, "`1 = 1 || ''` at bytes 7..18"),
    # a branch of text beside a number: duckdb's CASE is the integer 3 of '2.5' (true), sqlite's the text (0), whose
    # INTEGER is 2; sqlite's COALESCE is the text '7' (0), postgres's the integer (true)
    ("duckdb", "sqlite", "SELECT CASE WHEN 1 > 0 THEN '2.5' ELSE 2 END = 3", STRING_NUMBER,
     "`CASE WHEN 1 > 0 THEN '2.5' ELSE 2 END = 3` at bytes 7..48"),
    ("sqlite", "postgres", "SELECT COALESCE(NULL, '7', 2) = 7", STRING_NUMBER, "`COALESCE(NULL, '7', 2) = 7` at bytes 7..33"),
    # an IN list's items and a BETWEEN's bounds are compared as by `=`: sqlite 0, the others true
    ("sqlite", "duckdb", "SELECT '3' IN (3, 4)", STRING_NUMBER, "`'3' IN (3, 4)` at bytes 7..20"),
    ("sqlite", "duckdb", "SELECT '3' BETWEEN 2 AND 10", STRING_NUMBER, "`'3' BETWEEN 2 AND 10` at bytes 7..27"),
    ("sqlite", "postgres", "SELECT 3 NOT IN (1, '3')", STRING_NUMBER, "`3 NOT IN (1, '3')` at bytes 7..24"),
    # duckdb's one type of '2.55', 2.6 and 7 is a DECIMAL(11,1), of which '2.55' is 2.6 (true); sqlite's text is
    # unequal to every number
    ("duckdb", "sqlite", "SELECT '2.55' IN (2.6, 7)", STRING_NUMBER, "`'2.55' IN (2.6, 7)` at bytes 7..25"),
    # the branch a WHEN shown true leaves, or one of an unknown condition: sqlite's '7' of no affinity is never 7
    ("sqlite", "duckdb", "SELECT CASE WHEN 1 < 0 THEN CAST(0 AS INT) ELSE '7' END = 7", STRING_NUMBER,
     "`CASE WHEN 1 < 0 THEN CAST(0 AS INT) ELSE '7' END = 7` at bytes 7..59"),
    ("sqlite", "duckdb", "SELECT COALESCE(NULL, CAST(7 AS TEXT), '8') <> 7", STRING_NUMBER,
     "`COALESCE(NULL, CAST(7 AS TEXT), '8') <> 7` at bytes 7..48"),
    # duckdb's DECIMAL of '2.50' is 2.5; sqlite's text of 2.5 is '2.5', not '2.50'
    ("duckdb", "sqlite", "SELECT CAST('2.50' AS VARCHAR) <> 2.5", STRING_NUMBER,
     "`CAST('2.50' AS VARCHAR) <> 2.5` at bytes 7..37"),
    # duckdb rounds '2.5' to the integer's type: 3 = 3 there, never equal in sqlite
    ("duckdb", "sqlite", "SELECT CAST('2.5' AS VARCHAR) = 3", STRING_NUMBER, "`CAST('2.5' AS VARCHAR) = 3` at bytes 7..33"),
    # sqlite's truth of 'true' is its number, 0: TRUE AND 'true' is 0, the others' true
    ("sqlite", "duckdb", "SELECT TRUE AND 'true'", TRUTH, "`TRUE AND 'true'` at bytes 7..22"),
    # postgres's COALESCE takes the NULL's MONEY type for '5' ('$5.00'), sqlite's the string
    ("postgres", "sqlite", "SELECT COALESCE(CAST(NULL AS MONEY), '5')", "has no type of the values of postgres's "
     "built-in type", "`MONEY` at bytes 29..34"),
    # (duckdb: '7' is no boolean word; FALSE decides no OR)
    ("sqlite", "duckdb", "SELECT FALSE OR '7'", TRUTH, "`FALSE OR '7'` at bytes 7..19"),
    ("sqlite", "postgres", "SELECT 'yes' OR FALSE", TRUTH, "`'yes' OR FALSE` at bytes 7..21"),
    ("sqlite", "duckdb", "SELECT NOT 'true'", TRUTH, "`NOT 'true'` at bytes 7..17"),
    # the mirror: duckdb's NOT CAST('t' AS CHAR) is false, sqlite's 1 (the truth of the text's number, 0)
    ("duckdb", "sqlite", "SELECT NOT CAST('t' AS CHAR)", NUMBER_TRUTH, "`NOT CAST('t' AS CHAR)` at bytes 7..28"),
    ("duckdb", "sqlite", "SELECT CAST('yes' AS VARCHAR) AND 2", NUMBER_TRUTH,
     "`CAST('yes' AS VARCHAR) AND 2` at bytes 7..35"),
    ("duckdb", "sqlite", "SELECT NOT 'true'", NUMBER_TRUTH, "`NOT 'true'` at bytes 7..17"),
    # duckdb's NVARCHAR is its text, whose '0.1' it reads as the integer 0 beside 0 (true); sqlite's text is no
    # number (0); and duckdb's text of 1e20, '1e+20', sqlite's '1.0e+20'
    ("duckdb", "sqlite", "SELECT CAST(0.1 AS NVARCHAR(3)) = 0", STRING_NUMBER,
     "`CAST(0.1 AS NVARCHAR(3)) = 0` at bytes 7..35"),
    ("duckdb", "sqlite", "SELECT MIN(CAST(1e20 AS NVARCHAR(3)))", TEXT, "`1e20` at bytes 16..20"),
    # (duckdb's '0x10' beside 16 is that number: NULL there, sqlite's text)
    ("duckdb", "sqlite", "SELECT NULLIF(CAST('0x10' AS VARCHAR), 16)", STRING_NUMBER,
     "`NULLIF(CAST('0x10' AS VARCHAR), 16)` at bytes 7..42"),
    # NULLIF compares its arguments so: duckdb's NULL of the word beside TRUE, sqlite's text as it is; and the mirror
    ("duckdb", "sqlite", "SELECT NULLIF(CAST('t' AS VARCHAR(3)), TRUE)", "compares the text with the integer of the "
     "boolean, where the source engine reads the text as a boolean word",
     "`NULLIF(CAST('t' AS VARCHAR(3)), TRUE)` at bytes 7..44"),
    ("sqlite", "duckdb", "SELECT NULLIF(CAST('t' AS TEXT), TRUE)", "reads the string as a boolean, where the source "
     "engine compares the integer of the boolean with text", "`NULLIF(CAST('t' AS TEXT), TRUE)` at bytes 7..38"),
    # a text taken as a condition: duckdb reads its true word (a row), sqlite the truth of its number (none)
    ("duckdb", "sqlite", "SELECT 1 WHERE CAST('yes' AS VARCHAR)", NUMBER_TRUTH,
     "`CAST('yes' AS VARCHAR)` at bytes 15..37"),
    ("duckdb", "sqlite", "SELECT CASE WHEN CAST('t' AS VARCHAR(3)) THEN 1 ELSE 0 END", NUMBER_TRUTH,
     "`CAST('t' AS VARCHAR(3))` at bytes 17..40"),
    ("sqlite", "duckdb", "SELECT 1 WHERE 'yes'", "reads the string as a boolean word, where the source engine takes "
     "the truth of the number it spells", "`'yes'` at bytes 15..20"),
    # postgres's +'3' is the number 3, sqlite's plus its operand as it is: the text '3'
    ("postgres", "sqlite", "SELECT +'3'", "takes the string under the sign as it is, where the source engine reads it as a "
     "number", "`+'3'` at bytes 7..11"),
    # the branches made text: postgres's numeric of 7 is '7', duckdb's DECIMAL(11,1) '7.0'; sqlite's branch taken '7'
    ("postgres", "duckdb", "SELECT COALESCE(7, 2.5) || ''", TEXT, "`COALESCE(7, 2.5)` at bytes 7..23"),
    ("sqlite", "duckdb", "SELECT CAST(COALESCE(7, 2.5) AS VARCHAR)", TEXT, "`COALESCE(7, 2.5)` at bytes 12..28"),
    # duckdb's 7 beside a double is 7.0, which sqlite's cast of the integer keeps, 7; and a branch taken that the
    # text does not show, or a double's digits past the DECIMAL's scale, of the common DECIMAL's scale
    ("duckdb", "sqlite", "SELECT CASE WHEN 1 > 0 THEN CAST(1.5e-7 AS DEC) ELSE 2.5 END || ''", TEXT,
     "`CASE WHEN 1 > 0 THEN CAST(1.5e-7 AS DEC) ELSE 2.5 END` at bytes 7..60"),
    # duckdb's double 1e20 taken beside a decimal, its text '1e+20', sqlite's '1.0e+20'
    ("duckdb", "sqlite", "SELECT COALESCE(1e20, 2.5) || ''", TEXT, "`COALESCE(1e20, 2.5)` at bytes 7..26"),
    ("duckdb", "sqlite", "SELECT CASE WHEN a > 0 THEN CAST(1.5 AS DEC(5,2)) ELSE 2.5 END || '' FROM (SELECT 1 AS a)",
     TEXT, "`CASE WHEN a > 0 THEN CAST(1.5 AS DEC(5,2)) ELSE 2.5 END` at bytes 7..62"),
    # duckdb's CASE and COALESCE of two types of numbers is of their common type, whose text has its digits
    # ('128.0' of DECIMAL(3,0) beside 2.5, '-129.0' and '10.0' of a double); postgres's numeric keeps each value's
    # ('128'), and its text of a double has no point ('-129'); and the mirror
    ("duckdb", "postgres", "SELECT COALESCE(NULL, CAST(128 AS DECIMAL(3,0)), 2.5) || ''", TEXT,
     "`COALESCE(NULL, CAST(128 AS DECIMAL(3,0)), 2.5)` at bytes 7..53"),
    ("duckdb", "postgres", "SELECT COALESCE(NULL, CAST(-129 AS DOUBLE), NULL) || ''", TEXT,
     "`COALESCE(NULL, CAST(-129 AS DOUBLE), NULL)` at bytes 7..49"),
    ("duckdb", "postgres", "SELECT COALESCE(NULL, 1e1, NULL) || ''", TEXT, "`COALESCE(NULL, 1e1, NULL)` at bytes 7..32"),
    # duckdb's DECIMAL(2, 1) of '2.45' is 2.5, its NULLIF NULL; sqlite's the text
    ("sqlite", "duckdb", "SELECT NULLIF(CAST(2.45 AS varchar), 2.5)", STRING_NUMBER,
     "`NULLIF(CAST(2.45 AS varchar), 2.5)` at bytes 7..41"),
    # a number of the value in the list: duckdb's 10.0 is 10, sqlite's text '10.0' is not the text '10'
    ("duckdb", "sqlite", "SELECT CAST(1e1 AS varchar(3)) IN (10, 7)", STRING_NUMBER,
     "`CAST(1e1 AS varchar(3)) IN (10, 7)` at bytes 7..41"),
    # decided past the first digit: duckdb's '100.0' is not below '100.', postgres's '100' is
    ("duckdb", "postgres", "SELECT CAST(1e2 AS bpchar) < '100.'", TEXT, "`1e2` at bytes 12..15"),
    # sqlite's NUMERIC affinity of '.5' in a branch is 0.5 ('0.5'), duckdb's NUMERIC a DECIMAL(18,3) ('0.500')
    ("sqlite", "duckdb", "SELECT CASE WHEN 1 > 0 THEN CAST('.5' AS MONEY) ELSE 3000000000 END || ''", TEXT,
     "`CASE WHEN 1 > 0 THEN CAST('.5' AS MONEY) ELSE 3000000000 END` at bytes 7..67"),
    # sqlite's branch taken, the integer -128 ('-128'), duckdb's common DECIMAL of it and 2.5 ('-128.0')
    ("sqlite", "duckdb", "SELECT COALESCE(NULL, CAST(-128 AS MONEY), 2.5) || ''", TEXT,
     "`COALESCE(NULL, CAST(-128 AS MONEY), 2.5)` at bytes 7..47"),
    ("postgres", "duckdb", "SELECT CASE WHEN 1 > 0 THEN CAST(0 AS DECIMAL(3,0)) ELSE 1e1 END || ''", TEXT,
     "`CASE WHEN 1 > 0 THEN CAST(0 AS DECIMAL(3,0)) ELSE 1e1 END` at bytes 7..64"),
    ("duckdb", "postgres", "SELECT CASE WHEN 1 > 0 THEN CAST(7 AS NUMERIC(5,2)) ELSE 1e1 END || ''", TEXT,
     "`CASE WHEN 1 > 0 THEN CAST(7 AS NUMERIC(5,2)) ELSE 1e1 END` at bytes 7..64"),
    # sqlite joins the text of two blobs, 'AB'; duckdb the bytes
    ("sqlite", "duckdb", "SELECT X'41' || X'42'", JOINED, "`X'41' || X'42'` at bytes 7..21"),
    # sqlite's blob never equals text: 0; duckdb's true
    ("sqlite", "duckdb", "SELECT x'41' = 'A'", BYTES, "`x'41' = 'A'` at bytes 7..18"),
    # the mirror: duckdb reads the string as bytes (true, and ' 7 ' before '7'), sqlite puts every text before a blob
    ("duckdb", "sqlite", "SELECT CAST('A' AS BYTEA) = 'A'", "finds the bytes never equal to the string, all text "
     "before them, where the source engine compares them as bytes", "`CAST('A' AS BYTEA) = 'A'` at bytes 7..31"),
    ("duckdb", "sqlite", "SELECT CAST(' 7 ' AS BLOB) < CAST('7' AS VARCHAR)", "finds the bytes never equal to the "
     "string, all text before them, where the source engine compares them as bytes",
     "`CAST(' 7 ' AS BLOB) < CAST('7' AS VARCHAR)` at bytes 7..49"),
    # duckdb reads the string as a date (true); sqlite's date is text, compared as text (0)
    ("duckdb", "sqlite", "SELECT DATE '2024-05-17' = '2024-05-17 00:00:00'", "has no DATE literal and reads it as a name",
     "`DATE '2024-05-17'` at bytes 7..24"),
    # 2^127 - 1 is no float of sqlite's, nor is its difference with 1
    ("duckdb", "sqlite", "SELECT 170141183460469231731687303715884105727 - 1",
     "reads an integer past 64 bits as a float, not the exact number",
     "`170141183460469231731687303715884105727` at bytes 7..46"),
    # a NULL of a type is of that type to the target's binder, which fails on text beside a number (duckdb), or reads
    # the string beside it as that type (postgres: 'abc' is no REAL); sqlite's NULL is NULL beside anything
    ("sqlite", "duckdb", "SELECT CAST(NULL AS TEXT) < 2.5", STRING_NUMBER, "`CAST(NULL AS TEXT) < 2.5` at bytes 7..31"),
    ("sqlite", "postgres", "SELECT CAST(NULL AS float8) < 'abc'", STRING_NUMBER,
     "`CAST(NULL AS float8) < 'abc'` at bytes 7..35"),
    # sqlite's bit operators take a float past its 64-bit integers as the nearest of them, whose left shift wraps
    # (CAST(1e20 AS date) << 2 is -4); duckdb's shift of that BIGINT past its width is an overflow
    ("sqlite", "duckdb", "SELECT CAST(1e20 AS date) << 2", SHIFT, "`CAST(1e20 AS date) << 2` at bytes 7..30"),
]


@pytest.mark.parametrize("source, target, sql, words, where", REFUSED)
def test_a_value_the_target_computes_otherwise_is_refused(source, target, sql, words, where, postgres_runs):
    assert transpile_refusal(sql, source, target) == f"{target} {words}: {where}"
    if " FROM " in sql:
        return
    # the source's text as it stands gives the target another value, or none
    try:
        same = rows_on(target, sql, postgres_runs) == rows_on(source, sql, postgres_runs)
    except Exception as exc:  # noqa: BLE001 - the target refuses the text itself
        if isinstance(exc, pytest.skip.Exception):
            raise
        same = False
    assert not same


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


# bigquery's INT64 and FLOAT64 are names of its grammar here and its integer and double, and INT, INTEGER, SMALLINT,
# BIGINT, TINYINT and BYTEINT its INT64 too (its data types page): the target's 8-byte words of them (postgres's INT
# is 4 bytes, 3000000000 out of its range; `type "int64" does not exist`)
@pytest.mark.parametrize("target", ["postgres", "duckdb", "sqlite"])
@pytest.mark.parametrize("word", ["INT64", "INT", "INTEGER", "SMALLINT", "BIGINT", "TINYINT", "BYTEINT"])
def test_bigquery_integer_and_float_words_are_the_targets_types(word, target, postgres_runs):
    text = "SELECT CAST(3000000000 AS BIGINT), CAST(2.5 AS DOUBLE PRECISION)"
    assert transpiled(f"SELECT CAST(3000000000 AS {word}), CAST(2.5 AS FLOAT64)", "bigquery", target) == text
    assert rows_on(target, text, postgres_runs) == [(("n", "3e+09"), ("n", "2.5"))]


def test_bigquery_integer_words_in_a_table_are_bigint():
    assert transpiled("CREATE TABLE t (a INT, b SMALLINT, c BYTEINT, d INT64, e FLOAT64)", "bigquery", "postgres") == (
        "CREATE TABLE t (a BIGINT, b BIGINT, c BIGINT, d BIGINT, e DOUBLE PRECISION)")


# sqlite's every integer name is its one 8-byte integer (INTEGER affinity: a name holding INT); a cast to it keeps
# 3000000000 where the target's word of the same spelling is narrower and fails (postgres's INTEGER, duckdb's
# TINYINT): the target's BIGINT. The value is the source engine's own, and the target's engine gives it again.
@pytest.mark.parametrize("target", ["postgres", "duckdb"])
@pytest.mark.parametrize("value, word", [
    ("3000000000", "INT"), ("-3000000000", "INTEGER"), ("40000", "SMALLINT"), ("300", "TINYINT"),
    ("-129", "TINYINT"), ("9000000", "MEDIUMINT"), ("3000000000", "MEDIUMINT"), ("40000", "INT2"),
    ("3000000000", "INT4"), ("3000000000", "INT8"), ("'3000000000'", "INT"), ("3000000000", "UNSIGNED BIG INT"),
    ("3000000000", "int"), ("3000000000", "BIGINT"),
])
def test_sqlite_integer_words_in_a_cast_are_the_targets_bigint(value, word, target, postgres_runs):
    sql = f"SELECT CAST({value} AS {word})"
    text = transpiled(sql, "sqlite", target)
    assert text == f"SELECT CAST({value} AS BIGINT)"
    assert rows_on(target, text, postgres_runs) == rows_on("sqlite", sql, postgres_runs)


@pytest.mark.parametrize("target, sql, text", [
    # a name of another affinity, and a cast of sqlite into itself, stay as written
    ("postgres", "SELECT CAST(x AS TEXT) FROM t", "SELECT CAST(x AS TEXT) FROM t"),
    ("sqlite", "SELECT CAST(x AS INT) FROM t", "SELECT CAST(x AS INT) FROM t"),
    # mysql's cast to SIGNED is 8 bytes already
    ("mysql", "SELECT CAST(x AS INTEGER) FROM t", "SELECT CAST(x AS SIGNED) FROM t"),
    # a column's type is the schema's choice of width, not a cast's value
    ("postgres", "CREATE TABLE t (a INT, b SMALLINT)", "CREATE TABLE t (a INTEGER, b SMALLINT)"),
    ("duckdb", "CREATE TABLE t (a INTEGER, b SMALLINT, c TINYINT)", "CREATE TABLE t (a INTEGER, b SMALLINT, c TINYINT)"),
])
def test_sqlite_integer_words_elsewhere_keep_their_width(target, sql, text):
    assert transpiled(sql, "sqlite", target) == text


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


mysql_rule = load_tool("mysql_rule")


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
    # nothing), the target's reads a boolean word (true), or refuses the string
    ("mysql", "duckdb", "SELECT 1 WHERE CAST('true' AS CHAR)", f"duckdb {TRUTH}: `CAST('true' AS CHAR)` at bytes 15..35"),
    ("mysql", "postgres", "SELECT 1 WHERE CAST('t' AS CHAR(3))",
     f"postgres {TRUTH}: `CAST('t' AS CHAR(3))` at bytes 15..35"),
    ("mysql", "duckdb", "SELECT CAST('yes' AS CHAR) AND 1", f"duckdb {TRUTH}: `CAST('yes' AS CHAR) AND 1` at bytes 7..32"),
    ("mysql", "postgres", "SELECT NOT CAST('true' AS CHAR)", f"postgres {TRUTH}: `NOT CAST('true' AS CHAR)` at bytes 7..31"),
    # ... and its comparison of a string with a boolean of the string's number with 1 or 0 ('yes' = TRUE is 0)
    ("mysql", "duckdb", "SELECT 1 WHERE 'yes' = TRUE", f"duckdb {BOOLEAN}: `'yes' = TRUE` at bytes 15..27"),
    # its CAST(double AS CHAR) is the shortest digits, '100' and '10'; sqlite's and duckdb's '100.0' and '10.'
    ("mysql", "sqlite", "SELECT CAST(1e2 AS CHAR)", f"sqlite {TEXT}: `1e2` at bytes 12..15"),
    ("mysql", "duckdb", "SELECT MAX(CAST(1e1 AS CHAR(3)))", f"duckdb {TEXT}: `1e1` at bytes 16..19"),
    # '655' is 655 in mysql's NULLIF (NULL), never in sqlite's ('655')
    ("mysql", "sqlite", "SELECT NULLIF(CAST(65535 AS CHAR(3)), 655)",
     f"sqlite {STRING_NUMBER}: `NULLIF(CAST(65535 AS CHAR(3)), 655)` at bytes 7..42"),
    # the messages name what the target lacks: a bytes literal
    ("bigquery", "duckdb", "SELECT b'\\x00'", "duckdb has no spelling of a bytes literal: `b'\\x00'` at bytes 7..14"),
])
def test_a_source_without_an_engine_here_is_refused_where_the_target_computes_otherwise(source, target, sql, message):
    assert transpile_refusal(sql, source, target) == message
