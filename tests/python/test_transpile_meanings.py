"""transpile keeps the source engine's meaning where the engines read one text differently and the tree shows it
(floating-point widths, SIGNED and UNSIGNED, sqlite's INT8, divisions of visible integers, the default order of
NULLs, sqlite's unary plus and its missing boolean type, databricks's double quotes, backslashes in strings for
engines that read them as escapes), and writes the construct the target's engine means the same by where the
target reads the source's spelling as something else, or not at all.

Where duckdb and sqlite run here, the source statement and the transpiled one are run on their engines and give
the same rows; every text written for postgres, duckdb or sqlite is also read by that engine's own reader where it
is installed. postgres and mysql rows rest on their documentation (named beside each table). mysql's rows follow
the MySQL 8.0 reference manual:
- "Cast Functions and Operators": CAST(expr AS type) takes SIGNED, UNSIGNED,
  CHAR[(n)], BINARY[(n)], DATE, DATETIME[(p)], TIME[(p)], DECIMAL[(p[, s])],
  DOUBLE, FLOAT, REAL, JSON and YEAR, no INTEGER, TEXT, VARCHAR or BOOLEAN;
- "String Functions": CONCAT() returns NULL if any argument is NULL (as `||`
  does), and `||` is a synonym of OR unless PIPES_AS_CONCAT is set;
- "Bit Functions and Operators": `^` is bitwise XOR; "Mathematical
  Functions": POWER(X, Y) is X raised to the power of Y;
- "Comparison Functions and Operators": `<=>` is NULL-safe equal (1 for two
  NULLs, 0 for one); the manual has no IS [NOT] DISTINCT FROM;
- "VALUES Statement": VALUES ROW(...), ROW(...) as a table value;
- "Temporal Intervals": a value shorter than its unit's format has its
  leftmost parts left out (INTERVAL 2 DAY_HOUR is two hours), and
  '1:30' is the HOUR_MINUTE format.
"""

import datetime

import pytest

import korvel
from helpers import ENGINE_ORACLES, assert_written_as, engine_rows, transpiled


# ---- the default order of NULLs ----------------------------------------------------
# postgres: "null values sort as if larger than any non-null value"; mysql: NULLs first
# ascending; mysql cannot spell NULLS FIRST/LAST.

NULL_ORDER_ROWS = [
    ("sqlite", "duckdb", "SELECT x FROM t ORDER BY x LIMIT 1", "SELECT x FROM t ORDER BY x NULLS FIRST LIMIT 1"),
    ("sqlite", "duckdb", "SELECT x FROM t ORDER BY x DESC", "SELECT x FROM t ORDER BY x DESC"),
    ("duckdb", "sqlite", "SELECT x FROM t ORDER BY x DESC", "SELECT x FROM t ORDER BY x DESC"),
    ("duckdb", "sqlite", "SELECT x FROM t ORDER BY x", "SELECT x FROM t ORDER BY x NULLS LAST"),
    ("postgres", "duckdb", "SELECT x FROM t ORDER BY x DESC", "SELECT x FROM t ORDER BY x DESC NULLS FIRST"),
    ("mysql", "postgres", "SELECT x FROM t ORDER BY x", "SELECT x FROM t ORDER BY x NULLS FIRST"),
    ("sqlite", "postgres", "SELECT row_number() OVER (ORDER BY x), count(*) FILTER (WHERE x > 1) FROM t",
     "SELECT row_number() OVER (ORDER BY x NULLS FIRST), count(*) FILTER (WHERE x > 1) FROM t"),
    ("sqlite", "duckdb", "SELECT group_concat(x, ',' ORDER BY x) FROM t",
     "SELECT group_concat(x, ',' ORDER BY x NULLS FIRST) FROM t"),
    # written already, or the same default: kept
    ("sqlite", "duckdb", "SELECT x FROM t ORDER BY x NULLS LAST", "SELECT x FROM t ORDER BY x NULLS LAST"),
    ("sqlite", "mysql", "SELECT x FROM t ORDER BY x", "SELECT x FROM t ORDER BY x"),
    # mysql spells no null order: its default stands
    ("postgres", "mysql", "SELECT x FROM t ORDER BY x", "SELECT x FROM t ORDER BY x"),
    # no engine behind ansi and lenient
    ("ansi", "duckdb", "SELECT x FROM t ORDER BY x", "SELECT x FROM t ORDER BY x"),
    ("sqlite", "lenient", "SELECT x FROM t ORDER BY x", "SELECT x FROM t ORDER BY x"),
]

# Each engine's default, from sqlite's (NULLs lowest: first ascending, last
# descending) and for duckdb's (NULLs last either way): NULLs lowest in mysql,
# mssql, bigquery, hive and databricks, highest in postgres, redshift and
# snowflake, last in duckdb and clickhouse (each engine's documentation);
# mysql and mssql spell no null order.
NULL_ORDER_BY_ENGINE = [
    # dialect, written for it from sqlite, written for duckdb from it
    ("ansi", "ORDER BY x, y DESC", "ORDER BY x, y DESC"),
    ("postgres", "ORDER BY x NULLS FIRST, y DESC NULLS LAST", "ORDER BY x, y DESC NULLS FIRST"),
    ("mysql", "ORDER BY x, y DESC", "ORDER BY x NULLS FIRST, y DESC"),
    ("sqlite", None, "ORDER BY x NULLS FIRST, y DESC"),
    ("duckdb", "ORDER BY x NULLS FIRST, y DESC", None),
    ("bigquery", "ORDER BY x, y DESC", "ORDER BY x NULLS FIRST, y DESC"),
    ("hive", "ORDER BY x, y DESC", "ORDER BY x NULLS FIRST, y DESC"),
    ("clickhouse", "ORDER BY x NULLS FIRST, y DESC", "ORDER BY x, y DESC"),
    ("databricks", "ORDER BY x, y DESC", "ORDER BY x NULLS FIRST, y DESC"),
    ("mssql", "ORDER BY x, y DESC", "ORDER BY x NULLS FIRST, y DESC"),
    ("snowflake", "ORDER BY x NULLS FIRST, y DESC NULLS LAST", "ORDER BY x, y DESC NULLS FIRST"),
    ("redshift", "ORDER BY x NULLS FIRST, y DESC NULLS LAST", "ORDER BY x, y DESC NULLS FIRST"),
    ("lenient", "ORDER BY x, y DESC", "ORDER BY x, y DESC"),
]
ORDERED = "SELECT x FROM t ORDER BY x, y DESC"
NULL_ORDER_ROWS += [
    (source, target, ORDERED, "SELECT x FROM t " + keys)
    for dialect, from_sqlite, for_duckdb in NULL_ORDER_BY_ENGINE
    for source, target, keys in [("sqlite", dialect, from_sqlite), (dialect, "duckdb", for_duckdb)]
    if keys is not None
]

TRUTHS = "(SELECT 2 AS x UNION ALL SELECT NULL) AS v"


# ---- names go in the quote the engine reads as a name ---------------------------------

NAME_ROWS = [
    ("postgres", "databricks", 'SELECT "Mixed Case" FROM t', "SELECT `Mixed Case` FROM t"),
    ("sqlite", "databricks", 'SELECT "a""b" FROM "t"', "SELECT `a\"b` FROM `t`"),
    ("postgres", "sqlite", 'SELECT "Mixed Case" FROM "t"', "SELECT `Mixed Case` FROM `t`"),
    ("duckdb", "sqlite", 'SELECT "a`b" FROM t', "SELECT `a``b` FROM t"),
    # the other targets with two name quotes read "..." as a name in any setting
    ("postgres", "clickhouse", 'SELECT "Mixed Case" FROM t', 'SELECT "Mixed Case" FROM t'),
]

# ---- mysql's hexadecimal literals ------------------------------------------------------
# mysql: "in numeric contexts MySQL treats a hexadecimal literal like a BIGINT UNSIGNED, otherwise
# as a binary string" (its hexadecimal-literals page); mysqldump writes binary columns so.

HEX_ROWS = [
    ("mysql", "sqlite", "SELECT 0x41", "SELECT X'41'"),
    ("mysql", "duckdb", "INSERT INTO t VALUES (0x4142)", "INSERT INTO t VALUES (X'4142')"),
    ("mysql", "sqlite", "SELECT 0x141", "SELECT X'0141'"),
    # taken by arithmetic: the number it spells
    ("mysql", "sqlite", "SELECT 0x41 + 1, -0x41, 2 * 0x10", "SELECT 65 + 1, -65, 2 * 16"),
    ("mysql", "postgres", "SELECT 0x41 + 1", "SELECT 65 + 1"),
    ("mysql", "lenient", "SELECT 0x41, 0x41 = a FROM t", "SELECT 0x41, 0x41 = a FROM t"),
    ("mysql", "sqlite", "UPDATE t SET h = 0x41 WHERE id = 1", "UPDATE t SET h = X'41' WHERE id = 1"),
]

# ---- the target's own spelling of the meaning ---------------------------------------

TARGET_FORM_ROWS = [
    # casts to a type mysql's CAST names otherwise
    ("postgres", "mysql", "SELECT CAST(a AS INTEGER)", "SELECT CAST(a AS SIGNED)"),
    ("postgres", "mysql", "SELECT a::bigint, b::smallint", "SELECT CAST(a AS SIGNED), CAST(b AS SIGNED)"),
    ("lenient", "mysql", "SELECT CAST(b AS TEXT)", "SELECT CAST(b AS CHARACTER)"),
    ("postgres", "mysql", "SELECT CAST(c AS VARCHAR(10))", "SELECT CAST(c AS CHARACTER(10))"),
    ("duckdb", "mysql", "SELECT CAST(o AS STRING)", "SELECT CAST(o AS CHARACTER)"),
    ("postgres", "mysql", "SELECT CAST(d AS NUMERIC(5,2))", "SELECT CAST(d AS DECIMAL(5, 2))"),
    ("postgres", "mysql", "SELECT CAST(e AS DOUBLE PRECISION)", "SELECT CAST(e AS DOUBLE)"),
    ("postgres", "mysql", "SELECT CAST(t AS TIMESTAMP(3))", "SELECT CAST(t AS DATETIME(3))"),
    ("postgres", "mysql", "SELECT CAST(b AS BYTEA)", "SELECT CAST(b AS BINARY)"),
    ("postgres", "mysql", "SELECT a FROM t ORDER BY CAST(a AS VARCHAR(10))",
     "SELECT a FROM t ORDER BY CAST(a AS CHARACTER(10))"),
    ("ansi", "mysql", "SELECT CAST(a AS CHARACTER VARYING(3))", "SELECT CAST(a AS CHARACTER(3))"),
    # what mysql's CAST names itself stays
    ("postgres", "mysql", "SELECT CAST(a AS CHAR(3)), CAST(b AS DATE)",
     "SELECT CAST(a AS CHARACTER(3)), CAST(b AS DATE)"),
    # `||` is OR in mysql: CONCAT, a chain one call
    ("postgres", "mysql", "SELECT 'store' || s_store_id FROM store", "SELECT CONCAT('store', s_store_id) FROM store"),
    ("ansi", "mysql", "SELECT a || b || c", "SELECT CONCAT(a, b, c)"),
    ("duckdb", "mysql", "SELECT a || b = 'ab'", "SELECT CONCAT(a, b) = 'ab'"),
    ("postgres", "mysql", "SELECT x + 1 || 'a' || y", "SELECT CONCAT(x + 1, 'a', y)"),
    ("postgres", "mysql", "SELECT a || (b || c)", "SELECT CONCAT(a, CONCAT(b, c))"),
    # `^` is XOR in mysql
    ("postgres", "mysql", "SELECT 2 ^ 3", "SELECT POWER(2, 3)"),
    ("postgres", "mysql", "SELECT 2 ^ 3 * 4", "SELECT POWER(2, 3) * 4"),
    # the null-safe equality
    ("mysql", "postgres", "SELECT a <=> b", "SELECT a IS NOT DISTINCT FROM b"),
    ("mysql", "duckdb", "SELECT a <=> b", "SELECT a IS NOT DISTINCT FROM b"),
    ("mysql", "ansi", "SELECT a <=> b", "SELECT a IS NOT DISTINCT FROM b"),
    ("postgres", "mysql", "SELECT a IS NOT DISTINCT FROM b", "SELECT a <=> b"),
    ("duckdb", "mysql", "SELECT a IS NOT DISTINCT FROM b", "SELECT a <=> b"),
    # the keywords bind looser than `<=>` and do not chain with IS
    ("mysql", "postgres", "SELECT a <=> b IS NULL", "SELECT (a IS NOT DISTINCT FROM b) IS NULL"),
    ("mysql", "duckdb", "SELECT a <=> b IS NULL", "SELECT (a IS NOT DISTINCT FROM b) IS NULL"),
    ("mysql", "postgres", "SELECT a <=> b IS NOT TRUE", "SELECT (a IS NOT DISTINCT FROM b) IS NOT TRUE"),
    ("mysql", "postgres", "SELECT a = b <=> c", "SELECT a = b IS NOT DISTINCT FROM c"),
    ("mysql", "postgres", "SELECT a <=> b = c", "SELECT (a IS NOT DISTINCT FROM b) = c"),
    # sqlite's `a IS b` compares two values: the keywords elsewhere, `<=>` in mysql
    ("sqlite", "postgres", "SELECT a IS b, a IS NOT b FROM t",
     "SELECT a IS NOT DISTINCT FROM b, a IS DISTINCT FROM b FROM t"),
    ("sqlite", "duckdb", "SELECT a IS b, a IS NOT b FROM t",
     "SELECT a IS NOT DISTINCT FROM b, a IS DISTINCT FROM b FROM t"),
    ("sqlite", "mysql", "SELECT a IS b, a IS NOT b FROM t", "SELECT a <=> b, (NOT (a <=> b)) FROM t"),
    # mysql's engine has no IS DISTINCT FROM: the negation of `<=>`, whose NOT
    # keeps parentheses of its own wherever it stands
    ("postgres", "mysql", "SELECT a IS DISTINCT FROM b", "SELECT (NOT (a <=> b))"),
    ("duckdb", "mysql", "SELECT * FROM t WHERE a IS DISTINCT FROM b AND c IS DISTINCT FROM d OR e",
     "SELECT * FROM t WHERE (NOT (a <=> b)) AND (NOT (c <=> d)) OR e"),
    ("postgres", "mysql", "SELECT (a IS DISTINCT FROM b) = c, (a IS DISTINCT FROM b) IS NULL FROM t",
     "SELECT (NOT (a <=> b)) = c, (NOT (a <=> b)) IS NULL FROM t"),
    ("postgres", "mysql", "SELECT a + 1 IS DISTINCT FROM b * 2", "SELECT (NOT (a + 1 <=> b * 2))"),
    ("sqlite", "postgres", "SELECT (a IS b) IS NULL, a IS b = c, a = b IS c FROM t",
     "SELECT (a IS NOT DISTINCT FROM b) IS NULL, (a IS NOT DISTINCT FROM b) = c, a = b IS NOT DISTINCT FROM c FROM t"),
    ("sqlite", "duckdb", "SELECT a IS NOT b IS NULL FROM t", "SELECT (a IS DISTINCT FROM b) IS NULL FROM t"),
    # a query of VALUES rows
    ("postgres", "mysql", "VALUES (1, 2), (3, 4)", "VALUES ROW(1, 2), ROW(3, 4)"),
    ("postgres", "mysql", "SELECT * FROM (VALUES (1, 2)) AS v (a, b)", "SELECT * FROM (VALUES ROW(1, 2)) AS v(a, b)"),
    # an interval of a unit of two fields
    ("mysql", "postgres", "SELECT d + INTERVAL 2 DAY_HOUR", "SELECT d + INTERVAL '2' HOUR"),
    ("mysql", "duckdb", "SELECT d + INTERVAL 2 DAY_HOUR", "SELECT d + INTERVAL 2 HOUR"),
    ("mysql", "postgres", "SELECT d + INTERVAL '5' MINUTE_SECOND", "SELECT d + INTERVAL '5' SECOND"),
    ("mysql", "postgres", "SELECT d + INTERVAL '1:30' HOUR_MINUTE", "SELECT d + INTERVAL '1:30' HOUR TO MINUTE"),
    ("mysql", "postgres", "SELECT d + INTERVAL '1 2' DAY_HOUR", "SELECT d + INTERVAL '1 2' DAY TO HOUR"),
    ("mysql", "postgres", "SELECT d + INTERVAL '1-6' YEAR_MONTH", "SELECT d + INTERVAL '1-6' YEAR TO MONTH"),
    # and the other way: mysql has intervals of its unit words only
    ("postgres", "mysql", "SELECT d + INTERVAL '1-6' YEAR TO MONTH", "SELECT d + INTERVAL '1-6' YEAR_MONTH"),
    ("postgres", "mysql", "SELECT d + INTERVAL '1:30' HOUR TO MINUTE", "SELECT d + INTERVAL '1:30' HOUR_MINUTE"),
    # a leading precision the value fits in says nothing
    ("postgres", "mysql", "SELECT d - INTERVAL '90' DAY (3)", "SELECT d - INTERVAL '90' DAY"),
]

# ---- meanings inside the target's own spellings of operators and casts ----------------
# A division, a float width or an integer word keeps its meaning where transpile
# also writes the target's form around it (CONCAT and POWER for mysql, its cast
# targets, VALUES ROW, <=>), and a hexadecimal literal is judged beside <=> as
# beside any comparison.

INSIDE_FORM_ROWS = [
    ("postgres", "mysql", "SELECT 'a' || 7 / 2", "SELECT CONCAT('a', 7 DIV 2)"),
    ("postgres", "mysql", "SELECT (7 / 2) ^ 2", "SELECT POWER(7 DIV 2, 2)"),
    ("postgres", "mysql", "SELECT a IS NOT DISTINCT FROM 7 / 2", "SELECT a <=> 7 DIV 2"),
    ("postgres", "mysql", "VALUES (7 / 2)", "VALUES ROW(7 DIV 2)"),
    ("postgres", "mysql", "SELECT CAST(a AS INTEGER) / 2 FROM t ORDER BY a",
     "SELECT CAST(a AS SIGNED) DIV 2 FROM t ORDER BY a"),
    ("postgres", "mysql", "SELECT CAST(a AS FLOAT), CAST(a AS REAL), CAST(a AS DOUBLE PRECISION)",
     "SELECT CAST(a AS DOUBLE), CAST(a AS FLOAT), CAST(a AS DOUBLE)"),
    ("sqlite", "mysql", "SELECT CAST(a AS INT8), CAST(a AS FLOAT)", "SELECT CAST(a AS SIGNED), CAST(a AS DOUBLE)"),
    ("mysql", "duckdb", "SELECT a <=> 0x41 + 1", "SELECT a IS NOT DISTINCT FROM 65 + 1"),
    ("mysql", "postgres", "SELECT CAST(0x41 + 1 AS SIGNED)", "SELECT CAST(65 + 1 AS BIGINT)"),
]

# ---- sqlite's grouping and truth tests ------------------------------------------------
# sqlite binds `||` above `*` and `<` above `=` and IS (expr/test_sqlite_grouping.py asks its
# engine); its `x IS TRUE` is a truth test, any number but 0 true (`2 IS TRUE` is 1, `2 IS 1` 0).

SQLITE_MEANING_ROWS = [
    ("duckdb", "sqlite", "SELECT 'a' || (7 - 2)", "SELECT 'a' || (7 - 2)"),
    ("duckdb", "sqlite", "SELECT (1 = 2) < 3, 1 = (2 < 3)", "SELECT (1 = 2) < 3, 1 = 2 < 3"),
    ("sqlite", "duckdb", "SELECT 0 = 1 < 2, 1 < 2 = 1", "SELECT 0 = (1 < 2), (1 < 2) = 1"),
    ("sqlite", "postgres", "SELECT a || b * c FROM t", "SELECT (a || b) * c FROM t"),
    # sqlite's 1 + '2x' is 3; duckdb adds no text: an error there, not '3x'
    ("sqlite", "duckdb", "SELECT 1 + 2 || 'x'", "SELECT 1 + (2 || 'x')"),
    ("sqlite", "duckdb", "SELECT x IS TRUE, x IS NOT TRUE, x IS FALSE, x IS NOT FALSE, 0 IS FALSE FROM " + TRUTHS,
     "SELECT x IS TRUE, x IS NOT TRUE, x IS FALSE, x IS NOT FALSE, 0 IS FALSE FROM " + TRUTHS),
    ("sqlite", "postgres", "SELECT x IS NOT FALSE FROM t", "SELECT x IS NOT FALSE FROM t"),
    ("sqlite", "mysql", "SELECT x IS TRUE AND y FROM t", "SELECT x IS TRUE AND y FROM t"),
    ("sqlite", "mysql", "SELECT x IS NOT TRUE FROM t", "SELECT x IS NOT TRUE FROM t"),
    ("sqlite", "duckdb", "SELECT a = b IS TRUE FROM t", "SELECT a = b IS TRUE FROM t"),
    # a value compared: not a truth test
    ("sqlite", "duckdb", "SELECT x IS 1 FROM t", "SELECT x IS NOT DISTINCT FROM 1 FROM t"),
    # the unary plus dropped inside an IS NULL and under NOT
    ("sqlite", "duckdb", "SELECT NOT + col2 - - + col0 IS NULL FROM t", "SELECT NOT col2 - -col0 IS NULL FROM t"),
    ("sqlite", "duckdb", "SELECT + 78 + 1 IS NULL, NOT + 1 - - + 2 IS NULL",
     "SELECT 78 + 1 IS NULL, NOT 1 - -2 IS NULL"),
]

# ---- mysql's DIV, compound intervals, VALUES ROW and MOD for the others -------------------
# mysql: DIV truncates toward zero, the operands converted to DECIMAL where one is not an integer
# ("Arithmetic Operators"); sqlite's CAST(x AS INTEGER) truncates any number toward zero.

MYSQL_FORM_ROWS = [
    ("mysql", "sqlite", "SELECT a DIV b FROM t", "SELECT CAST(a / b AS INTEGER) FROM t"),
    ("mysql", "sqlite", "SELECT 1 + a DIV 2 * 3 FROM t", "SELECT 1 + CAST(a / 2 AS INTEGER) * 3 FROM t"),
    ("mysql", "sqlite", "SELECT 7 DIV 2 DIV b FROM t", "SELECT CAST(7 / 2 / b AS INTEGER) FROM t"),
    ("mysql", "duckdb", "SELECT d + INTERVAL '1:30' HOUR_MINUTE", "SELECT d + INTERVAL '1 hour 30 minutes'"),
    ("mysql", "duckdb", "SELECT d + INTERVAL '2 3' DAY_HOUR", "SELECT d + INTERVAL '2 days 3 hours'"),
    ("postgres", "duckdb", "SELECT d + INTERVAL '1-6' YEAR TO MONTH", "SELECT d + INTERVAL '1 year 6 months'"),
    ("postgres", "duckdb", "SELECT INTERVAL '1 2:30:15' DAY TO SECOND",
     "SELECT INTERVAL '1 day 2 hours 30 minutes 15 seconds'"),
    ("mysql", "sqlite", "VALUES ROW(1, 2), ROW(3, 4)", "VALUES (1, 2), (3, 4)"),
    ("mysql", "duckdb", "SELECT * FROM (VALUES ROW(1, 2)) AS v", "SELECT * FROM (VALUES (1, 2)) AS v"),
    ("mysql", "postgres", "SELECT a MOD b FROM t", "SELECT a % b FROM t"),
]

# ---- the target's own words for what its grammar spells otherwise ----------------------
# postgres's `^@` is starts_with ("String Functions and Operators"), as duckdb's; sqlite
# reads `x IS UNKNOWN` as a comparison with a column `unknown` and has no POSITION(a IN b),
# its instr(X, Y) being "the number of prior characters plus 1, or 0" ("Built-In Scalar SQL
# Functions"); sqlite's `x IN ()` is 0 and `x NOT IN ()` 1 for any x, NULL too.

OTHER_WORDS_ROWS = [
    ("duckdb", "postgres", "SELECT 'abc' ^@ 'a', NOT a ^@ b, a || b ^@ c, a + 1 ^@ b FROM t",
     "SELECT 'abc' ^@ 'a', NOT a ^@ b, a || b ^@ c, a + 1 ^@ b FROM t"),
    ("postgres", "duckdb", "SELECT a ^@ 'x' = TRUE FROM t", "SELECT a ^@ 'x' = TRUE FROM t"),
    ("postgres", "sqlite", "SELECT x IS UNKNOWN, NOT x IS NOT UNKNOWN, (a = b) IS UNKNOWN FROM t",
     "SELECT x IS NULL, NOT x IS NOT NULL, a = b IS NULL FROM t"),
    ("duckdb", "sqlite", "SELECT x IS UNKNOWN FROM t", "SELECT x IS NULL FROM t"),
    ("postgres", "sqlite", "SELECT POSITION('b' IN 'a' || 'bc'), POSITION(x IN y) + 1 FROM t",
     "SELECT instr('a' || 'bc', 'b'), instr(y, x) + 1 FROM t"),
    ("sqlite", "postgres", "SELECT 1 IN (), NULL NOT IN (), x IN () AND y FROM t", "SELECT FALSE, TRUE, FALSE AND y FROM t"),
    ("sqlite", "duckdb", "SELECT NOT 1 IN (), (NULL IN ()) IS NULL", "SELECT NOT FALSE, FALSE IS NULL"),
    # bigquery's struct constructor as duckdb's struct literal; a typed one cast to its struct type
    ("bigquery", "duckdb", "SELECT STRUCT(x AS a, STRUCT(1 AS c) AS b), STRUCT('it''s' AS `we ird`) FROM t",
     "SELECT {'a': x, 'b': {'c': 1}}, {'we ird': 'it''s'} FROM t"),
    ("bigquery", "duckdb", "SELECT STRUCT<a INT64, b STRING>(1, 'x')",
     "SELECT CAST({'a': 1, 'b': 'x'} AS STRUCT(a BIGINT, b STRING))"),
    # the target reads them as they stand: kept
    ("duckdb", "duckdb", "SELECT x IS UNKNOWN, POSITION(a IN b) FROM t", "SELECT x IS UNKNOWN, POSITION(a IN b) FROM t"),
    ("sqlite", "lenient", "SELECT 1 IN ()", "SELECT 1 IN ()"),
    ("postgres", "duckdb", "SELECT x IS NOT UNKNOWN, POSITION(a IN b) FROM t",
     "SELECT x IS NOT UNKNOWN, POSITION(a IN b) FROM t"),
]

WRITTEN = (OTHER_WORDS_ROWS + NULL_ORDER_ROWS + NAME_ROWS + HEX_ROWS + TARGET_FORM_ROWS + INSIDE_FORM_ROWS
           + SQLITE_MEANING_ROWS + MYSQL_FORM_ROWS)


@pytest.mark.parametrize("source, target, sql, text", WRITTEN)
def test_transpile_writes_the_sources_meaning_in_the_targets_spelling(source, target, sql, text):
    assert_written_as(sql, source, target, text)


@pytest.mark.parametrize("source, target, sql, text", [row for row in TARGET_FORM_ROWS if "CAST(" in row[3]])
def test_a_cast_written_for_the_target_is_the_one_its_own_rendering_writes(source, target, sql, text):
    # one spelling of each cast target: what transpile writes renders as it stands
    assert korvel.render_sql(text, dialect=target) == text
    assert korvel.render_document(korvel.parse(sql, dialect=source), dialect=target) == text


@pytest.mark.parametrize("source, target, sql, text",
                         [row for row in SQLITE_MEANING_ROWS if {row[0], row[1]} == {"sqlite", "duckdb"}
                          and "FROM t" not in row[2] and "'x'" not in row[2]])
def test_sqlites_grouping_and_truth_tests_give_the_sources_rows(source, target, sql, text):
    assert engine_rows(target, text) == engine_rows(source, sql), (sql, text)


# ---- same-dialect output is untouched -------------------------------------------------

@pytest.mark.parametrize("dialect, sql, text", [
    ("sqlite", "SELECT +a, 27 / 2, CAST(x AS FLOAT), CAST(y AS BOOLEAN) FROM t ORDER BY a",
     "SELECT +a, 27 / 2, CAST(x AS FLOAT), CAST(y AS BOOLEAN) FROM t ORDER BY a"),
    ("duckdb", "SELECT 27 / 2 FROM t ORDER BY a", "SELECT 27 / 2 FROM t ORDER BY a"),
    ("databricks", 'SELECT "a" FROM t', 'SELECT "a" FROM t'),
    ("mysql", "SELECT CAST(a AS SIGNED), 7 DIV 2 FROM t ORDER BY a",
     "SELECT CAST(a AS SIGNED), 7 DIV 2 FROM t ORDER BY a"),
    ("postgres", "SELECT a || b", "SELECT a || b"),
    ("postgres", "SELECT 2 ^ 3", "SELECT 2 ^ 3"),
    ("postgres", "SELECT a IS NOT DISTINCT FROM b", "SELECT a IS NOT DISTINCT FROM b"),
    ("mysql", "SELECT a IS DISTINCT FROM b", "SELECT a IS DISTINCT FROM b"),
    ("postgres", "VALUES (1, 2)", "VALUES (1, 2)"),
    ("postgres", "SELECT CAST(a AS INTEGER)", "SELECT CAST(a AS INTEGER)"),
    ("duckdb", "SELECT INTERVAL '1-6' YEAR TO MONTH", "SELECT INTERVAL '1-6' YEAR TO MONTH"),
])
def test_the_dialects_own_rendering_is_unchanged(dialect, sql, text):
    assert transpiled(sql, dialect, dialect) == korvel.render_sql(sql, dialect) == text


# ---- the engines run the texts with the source's meaning ------------------------------
# The target's rows of the transpiled text; where the source's engine runs
# here too, they are its rows of the source text.

RUN_ROWS = [
    ("sqlite", "duckdb", "SELECT CAST(16777217 AS FLOAT)", [(16777217.0,)]),
    ("sqlite", "duckdb", "SELECT CAST(16777217 AS REAL)", [(16777217.0,)]),
    ("mysql", "duckdb",
     "SELECT CAST('18446744073709551615' AS UNSIGNED), CAST('-9223372036854775808' AS SIGNED)",
     [(18446744073709551615, -9223372036854775808)]),
    ("sqlite", "duckdb", "SELECT +'abc'", [("abc",)]),
    ("duckdb", "sqlite", "SELECT -9223372036854775808, -(9223372036854775808), 9223372036854775807",
     [(-9223372036854775808, -9223372036854775808, 9223372036854775807)]),
    ("mysql", "sqlite", "SELECT 0x4142, 0x41 + 1", [(b"AB", 66)]),
    # `<=>`: 1 for equal values and for two NULLs, 0 for one NULL
    ("mysql", "duckdb", "SELECT 1 <=> 1, NULL <=> NULL, 1 <=> NULL", [(1, 1, 0)]),
    # two hours
    ("mysql", "duckdb", "SELECT TIMESTAMP '2020-01-01 00:00:00' + INTERVAL 2 DAY_HOUR",
     [(datetime.datetime(2020, 1, 1, 2, 0),)]),
    # postgres's `^` is duckdb's too: the text written for mysql computes it
    ("postgres", "duckdb", "SELECT POWER(2, 3) = 2 ^ 3", [(1,)]),
    # mysql's DIV truncates toward zero whatever the operands; NULL for a zero divisor
    ("mysql", "sqlite", "SELECT 7.5 DIV 2, -7.5 DIV 2, 7 DIV 2, -7 DIV 2, 7.5 DIV 0", [(3, -3, 3, -3, None)]),
    # one hour and a half; two days and three hours; a year and a half
    ("mysql", "duckdb", "SELECT TIMESTAMP '2020-01-01 00:00:00' + INTERVAL '1:30' HOUR_MINUTE",
     [(datetime.datetime(2020, 1, 1, 1, 30),)]),
    ("mysql", "duckdb", "SELECT TIMESTAMP '2020-01-01 00:00:00' + INTERVAL '2 3' DAY_HOUR",
     [(datetime.datetime(2020, 1, 3, 3, 0),)]),
    ("postgres", "duckdb", "SELECT DATE '2020-01-31' + INTERVAL '1-6' YEAR TO MONTH",
     [(datetime.datetime(2021, 7, 31, 0, 0),)]),
    ("mysql", "sqlite", "VALUES ROW(1, 2), ROW(3, 4)", [(1, 2), (3, 4)]),
    ("mysql", "duckdb", "SELECT * FROM (VALUES ROW(1, 2)) AS v", [(1, 2)]),
]


@pytest.mark.parametrize("source, target, sql, rows", RUN_ROWS)
def test_the_target_engine_runs_the_sources_meaning(source, target, sql, rows):
    assert engine_rows(target, transpiled(sql, source, target)) == rows
    if source in ("sqlite", "duckdb"):
        assert engine_rows(source, sql) == rows


# The source's engine and the target's give one row, each side's NULL among the operands.
OTHER_WORDS_RUNS = [
    ("duckdb", "sqlite", "SELECT x IS UNKNOWN, x IS NOT UNKNOWN FROM (SELECT NULL AS x UNION ALL SELECT 1 = 1) AS v"),
    ("duckdb", "sqlite", "SELECT (x > 0) IS UNKNOWN FROM (SELECT NULL AS x UNION ALL SELECT 2) AS v"),
    ("duckdb", "sqlite",
     "SELECT POSITION('b' IN 'abcb'), POSITION('z' IN 'abc'), POSITION('' IN 'abc'), POSITION(NULL IN 'a'), "
     "POSITION('é' IN 'aéb')"),
    ("sqlite", "duckdb", "SELECT 1 IN (), 1 NOT IN (), NULL IN (), NULL NOT IN ()"),
    ("sqlite", "duckdb", "SELECT x FROM (SELECT NULL AS x UNION ALL SELECT 1) AS v WHERE x NOT IN () ORDER BY x"),
    ("duckdb", "sqlite", "SELECT count(*) FROM (SELECT 1) AS v WHERE 1 IN (SELECT 1 WHERE FALSE)"),
]


@pytest.mark.parametrize("source, target, sql", OTHER_WORDS_RUNS)
def test_the_targets_other_words_give_the_sources_rows(source, target, sql):
    assert engine_rows(target, transpiled(sql, source, target)) == engine_rows(source, sql)


# bigquery's STRUCT(1 AS a, 'x' AS b) is a struct of the fields a and b in that order, of those values; the typed
# STRUCT<a INT64, b STRING>(...) has the fields' types (its struct-type reference): duckdb's reading of the text
# written for it
@pytest.mark.parametrize("sql, rows", [
    ("SELECT STRUCT(1 AS a, 'x' AS b)", [({"a": 1, "b": "x"}, "STRUCT(a INTEGER, b VARCHAR)")]),
    ("SELECT STRUCT<a INT64, b STRING>(1, 'x')", [({"a": 1, "b": "x"}, "STRUCT(a BIGINT, b VARCHAR)")]),
    ("SELECT STRUCT(STRUCT(2 AS c) AS `B`)", [({"B": {"c": 2}}, "STRUCT(B STRUCT(c INTEGER))")]),
])
def test_a_struct_constructor_is_duckdbs_struct_of_the_same_fields(sql, rows):
    text = transpiled(sql, "bigquery", "duckdb")
    assert engine_rows("duckdb", f"SELECT v, typeof(v) FROM ({text}) AS q(v)") == rows


def test_starts_with_is_the_same_in_postgres_and_duckdb():
    # pglast reads the operator; duckdb's engine gives starts_with's value
    text = transpiled("SELECT 'abc' ^@ 'ab', 'abc' ^@ 'b'", "duckdb", "postgres")
    assert ENGINE_ORACLES["postgres"]()(text)
    assert engine_rows("duckdb", transpiled(text, "postgres", "duckdb")) == [(1, 0)]


ROWS_WITH_NULL = "(SELECT NULL AS x UNION ALL SELECT 2) AS v"


@pytest.mark.parametrize("source, target", [("sqlite", "duckdb"), ("duckdb", "sqlite")])
@pytest.mark.parametrize("sql", [
    *[f"SELECT x FROM {ROWS_WITH_NULL} ORDER BY {key} LIMIT 1" for key in ("x", "x DESC", "x ASC")],
    f"SELECT x, row_number() OVER (ORDER BY x) AS n FROM {ROWS_WITH_NULL} ORDER BY n",
    f"SELECT x, row_number() OVER (ORDER BY x DESC) AS n FROM {ROWS_WITH_NULL} ORDER BY n",
])
def test_the_target_returns_the_sources_rows_in_order(source, target, sql):
    text = transpiled(sql, source, target)
    assert engine_rows(target, text) == engine_rows(source, sql)


def test_sqlite_reads_the_backquoted_name_as_the_column():
    # "missing" is a string in sqlite where no such column is in scope; `missing` is an error there
    assert engine_rows("sqlite", "SELECT \"missing\"") == [("missing",)]
    text = transpiled('SELECT "x" FROM (SELECT 1 AS x) AS t', "postgres", "sqlite")
    assert text == "SELECT `x` FROM (SELECT 1 AS x) AS t"
    assert engine_rows("sqlite", text) == [(1,)]
