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
import json
import re
import sqlite3

import pytest

import korvel
from helpers import ENGINE_ORACLES, ROOT, engine_rows, transpile_refusal, transpiled

try:
    import duckdb
except ImportError:  # the engine checks skip without it
    duckdb = None


# ---- floating-point widths -------------------------------------------------------
# postgres: FLOAT is double precision, FLOAT(p) real for p <= 24, REAL 4 bytes (its
# numeric-types page); mysql: FLOAT 4 bytes, REAL and DOUBLE 8 (REAL_AS_FLOAT off).

FLOAT_ROWS = [
    ("sqlite", "duckdb", "CREATE TABLE t (x FLOAT, y REAL, z DOUBLE PRECISION)",
     "CREATE TABLE t (x DOUBLE PRECISION, y DOUBLE PRECISION, z DOUBLE PRECISION)"),
    ("postgres", "duckdb", "CREATE TABLE t (x FLOAT, y REAL, z FLOAT(10), w FLOAT(40))",
     "CREATE TABLE t (x DOUBLE PRECISION, y REAL, z FLOAT(10), w FLOAT(40))"),
    ("duckdb", "postgres", "CREATE TABLE t (x FLOAT, y REAL, z DOUBLE)",
     "CREATE TABLE t (x REAL, y REAL, z DOUBLE PRECISION)"),
    ("mysql", "postgres", "CREATE TABLE t (x FLOAT, y REAL, z DOUBLE)",
     "CREATE TABLE t (x REAL, y DOUBLE PRECISION, z DOUBLE PRECISION)"),
    ("postgres", "mysql", "CREATE TABLE t (x FLOAT, y REAL)", "CREATE TABLE t (x DOUBLE, y FLOAT)"),
    ("duckdb", "sqlite", "CREATE TABLE t (x FLOAT, y DOUBLE)", "CREATE TABLE t (x FLOAT, y DOUBLE PRECISION)"),
    # same widths: kept
    ("postgres", "sqlite", "CREATE TABLE t (x FLOAT, y DOUBLE PRECISION)",
     "CREATE TABLE t (x FLOAT, y DOUBLE PRECISION)"),
    ("mysql", "duckdb", "CREATE TABLE t (x FLOAT)", "CREATE TABLE t (x FLOAT)"),
    # a cast keeps its value
    ("sqlite", "duckdb", "SELECT CAST(16777217 AS FLOAT)", "SELECT CAST(16777217 AS DOUBLE PRECISION)"),
    ("sqlite", "duckdb", "SELECT CAST(16777217 AS REAL)", "SELECT CAST(16777217 AS DOUBLE PRECISION)"),
]

# ---- integer type words -----------------------------------------------------------
# mysql: CAST(x AS SIGNED) "produces a signed 64-bit integer", UNSIGNED an unsigned one;
# postgres has no unsigned integer type.

# duckdb's integers of a fixed width (typeof names each), postgres's type that holds each
# one's range (its numeric types' table: SMALLINT 2 bytes, INTEGER 4, BIGINT 8; NUMERIC(p, 0)
# every integer of p digits), and whether a signed 64-bit integer, sqlite's INTEGER, does.
SIZED_INTEGERS = [
    ("UTINYINT", "SMALLINT", True), ("USMALLINT", "INTEGER", True), ("UINTEGER", "BIGINT", True),
    ("UBIGINT", "NUMERIC(20, 0)", False), ("HUGEINT", "NUMERIC(39, 0)", False), ("UHUGEINT", "NUMERIC(39, 0)", False),
    ("INT16", "SMALLINT", True), ("INT32", "INTEGER", True), ("INT64", "BIGINT", True),
    ("UINT8", "SMALLINT", True), ("UINT16", "INTEGER", True), ("UINT32", "BIGINT", True),
    ("UINT64", "NUMERIC(20, 0)", False), ("UINT128", "NUMERIC(39, 0)", False), ("INT128", "NUMERIC(39, 0)", False),
]
POSTGRES_INTEGER_RANGES = {"SMALLINT": (-2**15, 2**15 - 1), "INTEGER": (-2**31, 2**31 - 1),
                           "BIGINT": (-2**63, 2**63 - 1)}

INTEGER_ROWS = [
    # the least 64-bit integer is sqlite's integer too, negated (its magnitude alone is a float there)
    ("duckdb", "sqlite", "SELECT -9223372036854775808, -(9223372036854775808), 9223372036854775807",
     "SELECT -9223372036854775808, -9223372036854775808, 9223372036854775807"),
    ("sqlite", "duckdb", "CREATE TABLE t (a INT8)", "CREATE TABLE t (a BIGINT)"),
    ("mysql", "duckdb", "SELECT CAST(a AS SIGNED)", "SELECT CAST(a AS BIGINT)"),
    ("mysql", "postgres", "SELECT CAST(a AS SIGNED)", "SELECT CAST(a AS BIGINT)"),
    ("mysql", "sqlite", "SELECT CAST(a AS SIGNED)", "SELECT CAST(a AS BIGINT)"),
    ("mysql", "duckdb", "SELECT CAST(a AS UNSIGNED)", "SELECT CAST(a AS UInt64)"),
    ("mysql", "duckdb",
     "SELECT CAST('18446744073709551615' AS UNSIGNED), CAST('-9223372036854775808' AS SIGNED)",
     "SELECT CAST('18446744073709551615' AS UInt64), CAST('-9223372036854775808' AS BIGINT)"),
    # duckdb's integers of a fixed width: the target's type that holds the range
    ("duckdb", "postgres", "CREATE TABLE t (a TINYINT, b UTINYINT, c HUGEINT)",
     "CREATE TABLE t (a SMALLINT, b SMALLINT, c NUMERIC(39, 0))"),
    ("duckdb", "postgres", "SELECT CAST(c AS HUGEINT), CAST(c AS UHUGEINT), CAST(c AS UINT128), CAST(c AS INT128)",
     "SELECT CAST(c AS NUMERIC(39, 0)), CAST(c AS NUMERIC(39, 0)), CAST(c AS NUMERIC(39, 0)), CAST(c AS NUMERIC(39, 0))"),
    ("duckdb", "postgres", f"CREATE TABLE t ({', '.join(f'c{i} {word}' for i, (word, _, _) in enumerate(SIZED_INTEGERS))})",
     f"CREATE TABLE t ({', '.join(f'c{i} {held}' for i, (_, held, _) in enumerate(SIZED_INTEGERS))})"),
    ("duckdb", "sqlite", f"CREATE TABLE t ({', '.join(f'c{i} {word}' for i, (word, _, kept) in enumerate(SIZED_INTEGERS) if kept)})",
     f"CREATE TABLE t ({', '.join(f'c{i} INTEGER' for i, (_, _, kept) in enumerate(SIZED_INTEGERS) if kept)})"),
    ("duckdb", "sqlite", "SELECT CAST(a AS UINTEGER) + CAST(b AS INT64) FROM t",
     "SELECT CAST(a AS INTEGER) + CAST(b AS INTEGER) FROM t"),
]

# ---- division of visible integers ---------------------------------------------------
# postgres: integer / integer truncates toward zero (its mathematical-operators table);
# mysql: `/` is exact division, DIV integer division truncating toward zero.

DIVISION_ROWS = [
    ("sqlite", "duckdb", "SELECT 27 / 2 - 59", "SELECT 27 // 2 - 59"),
    ("sqlite", "duckdb", "SELECT -7 / 2, 7 / -2, CAST('7' AS INTEGER) / 2",
     "SELECT -7 // 2, 7 // -2, CAST('7' AS BIGINT) // 2"),
    ("sqlite", "duckdb", "SELECT (10 / 3) / 2, 1 + 10 / 3 * 3", "SELECT 10 // 3 // 2, 1 + 10 // 3 * 3"),
    ("postgres", "duckdb", "SELECT 27 / 2", "SELECT 27 // 2"),
    ("postgres", "mysql", "SELECT 27 / 2", "SELECT 27 DIV 2"),
    ("duckdb", "sqlite", "SELECT 27 / 2 - 59", "SELECT 27 / CAST(2 AS REAL) - 59"),
    ("duckdb", "postgres", "SELECT 27 / 2", "SELECT 27 / CAST(2 AS DOUBLE PRECISION)"),
    # (a column of the result, mysql's DECIMAL 13.5000 of 4 digits)
    ("mysql", "sqlite", "SELECT 27 / 2", "SELECT ROUND(27 / CAST(2 AS REAL), 4)"),
    ("mysql", "duckdb", "SELECT 7 DIV 2, -7 DIV 2", "SELECT 7 // 2, -7 // 2"),
    ("mysql", "sqlite", "SELECT -7 DIV 2", "SELECT -7 / 2"),
    ("mysql", "postgres", "SELECT -7 DIV 2", "SELECT -7 / 2"),
    # bitwise NOT and the bit operators of integers give integers in every engine
    ("sqlite", "duckdb", "SELECT 7 / (~1), 7 / ~ -3, 7 / (1 | 2), 7 / (3 & 2)",
     "SELECT 7 // (~1), 7 // (~ -3), 7 // (1 | 2), 7 // (3 & 2)"),
    ("sqlite", "duckdb", "SELECT 7 / (8 >> 2), (1 << 3) / 3",
     "SELECT 7 // (CAST(8 AS BIGINT) >> 2), (CAST(1 AS BIGINT) << 3) // 3"),
    ("postgres", "duckdb", "SELECT 7 / (5 # 3), ~7 / 2", "SELECT 7 // xor(5, 3), ~7 // 2"),
    ("duckdb", "sqlite", "SELECT 7 / (1 | 2)", "SELECT 7 / CAST(1 | 2 AS REAL)"),
    # the same meaning in both: kept
    ("sqlite", "postgres", "SELECT 27 / 2", "SELECT 27 / 2"),
    ("duckdb", "mysql", "SELECT 27 / 2", "SELECT 27 / 2"),
]

# Each engine's `/` of two integers, for duckdb, whose `/` is fractional and
# `//` truncates: truncated in postgres, sqlite, mssql and redshift, fractional
# in mysql, bigquery, hive, clickhouse, databricks and snowflake (each engine's
# documentation); no engine behind ansi and lenient.
DIVISION_ROWS += [
    (dialect, "duckdb", "SELECT 7 / 2", text)
    for dialect, text in [
        ("ansi", "SELECT 7 / 2"), ("postgres", "SELECT 7 // 2"), ("mysql", "SELECT 7 / 2"),
        ("sqlite", "SELECT 7 // 2"), ("bigquery", "SELECT 7 / 2"), ("hive", "SELECT 7 / 2"),
        ("clickhouse", "SELECT 7 / 2"), ("databricks", "SELECT 7 / 2"), ("mssql", "SELECT 7 // 2"),
        ("snowflake", "SELECT 7 / 2"), ("redshift", "SELECT 7 // 2"), ("lenient", "SELECT 7 / 2"),
    ]
]

# ... and for the other targets whose `/` of two integers truncates (mssql,
# redshift), from a source whose `/` is fractional
DIVISION_ROWS += [
    (source, target, "SELECT 7 / 2", "SELECT 7 / CAST(2 AS DOUBLE PRECISION)")
    for source in ("duckdb", "mysql", "bigquery") for target in ("mssql", "redshift")
] + [
    ("mysql", "mssql", "SELECT -7 DIV 2", "SELECT -7 / 2"),
    ("postgres", "redshift", "SELECT 7 / 2", "SELECT 7 / 2"),
    ("mssql", "duckdb", "SELECT 7 / 2 * 2", "SELECT 7 // 2 * 2"),
]

# MIN and MAX of integers are integers in every engine, SUM of them in sqlite and duckdb (a HUGEINT) and, of
# integers below bigint, postgres ("sum(integer) → bigint, sum(bigint) → numeric", Aggregate Functions); sqlite's
# arithmetic takes a string of digits as the integer it spells (7 / '2' is 3). postgres's NULLIF(1, 2.2) "yields
# numeric, because there is no integer = numeric operator" (Conditional Expressions), where sqlite's and duckdb's
# NULLIF has its first argument's type (their engines answer below): a NULLIF is an integer in postgres only where
# both arguments are.
DIVISION_ROWS += [
    ("sqlite", "duckdb", "SELECT MAX(-34) / 20, SUM(5) / 2, MIN(7) / 2", "SELECT MAX(-34) // 20, SUM(5) // 2, MIN(7) // 2"),
    ("sqlite", "duckdb", "SELECT 7 / '2', '7' / 2, 7 / '2.5', 7 / ' 2'", "SELECT 7 // 2, 7 // 2, 7 / 2.5e0, 7 // 2"),
    # duckdb's binder chooses no operator of two strings, nor of a string in most arithmetic ('7' + 1, -'7'):
    # a string of digits is written as its number (the engines answer by value)
    ("sqlite", "duckdb", "SELECT '7' / '2', 1 + (+'7') / ' 2', (('7') / (' 2')), -'7' / '2'",
     "SELECT 7 // 2, 1 + 7 // 2, 7 // 2, -7 // 2"),
    ("sqlite", "duckdb", "SELECT '7' % '2', '7' + '1', -'7', ~'7', 2 - ' 7 ', '007' * 2, - -'7', 3 << '1'",
     "SELECT 7 % 2, 7 + 1, -7, ~7, 2 - 7, 7 * 2, - -7, CAST(3 AS BIGINT) << 1"),
    # ... so is a signed one, and a fraction as the REAL sqlite reads it (duckdb's 7 * '2.5' is 21, its string
    # cast to the integer); a sign before a negative number is kept apart from it
    ("sqlite", "duckdb", "SELECT '-7' + 1, '+7' * 2, 7 * '2.5', '-7' / 2, 5 - '-7', -'-7', ' -0.25 ' * 4, '-2.5' / 2",
     "SELECT -7 + 1, 7 * 2, 7 * 2.5e0, -7 // 2, 5 - -7, - -7, -0.25e0 * 4, -2.5e0 / 2"),
    ("sqlite", "duckdb", "SELECT NULLIF(7, 2.5) / 2, NULLIF(count(*), AVG(3.5)) / 2",
     "SELECT NULLIF(7, 2.5) // 2, NULLIF(count(*), AVG(3.5)) // 2"),
    ("duckdb", "sqlite", "SELECT MAX(7) // 2, SUM(5) // 2, NULLIF(7, 2.5) // 2",
     "SELECT MAX(7) / 2, SUM(5) / 2, NULLIF(7, 2.5) / 2"),
    ("postgres", "duckdb", "SELECT MIN(7) / 2, SUM(5) / 2, NULLIF(7, 2) / 2, NULLIF(7, NULL) / 2",
     "SELECT MIN(7) // 2, SUM(5) // 2, NULLIF(7, 2) // 2, NULLIF(7, NULL) // 2"),
    # postgres's fraction: duckdb's `/`, sqlite's division by a REAL
    ("postgres", "duckdb",
     "SELECT NULLIF(7, 2.5) / 2, NULLIF(count(*), AVG(3.5)) / 2, SUM(CAST(5 AS BIGINT)) / 2, SUM(5000000000) / 2",
     "SELECT NULLIF(7, 2.5) / 2, NULLIF(count(*), AVG(3.5)) / 2, SUM(CAST(5 AS BIGINT)) / 2, SUM(5000000000) / 2"),
    ("postgres", "sqlite", "SELECT NULLIF(7, 2.5) / 2, 2 / NULLIF(7, -2.5), NULLIF(7, 2) / 2",
     "SELECT NULLIF(7, 2.5) / CAST(2 AS REAL), 2 / CAST(NULLIF(7, -2.5) AS REAL), NULLIF(7, 2) / 2"),
    # mysql's SUM of integers is a DECIMAL, its `/` a fraction anyway
    ("mysql", "duckdb", "SELECT SUM(5) / 2, MAX(7) DIV 2", "SELECT SUM(5) / 2, MAX(7) // 2"),
]

KEPT_DIVISION_ROWS = [
    # the operands' types do not show in the text: written as they stand (3 in sqlite, 3.5 in duckdb)
    ("sqlite", "duckdb", "SELECT a / b, a / 2 FROM t", "SELECT a / b, a / 2 FROM t"),
    # ... but duckdb's `/` is fractional whatever they are
    ("duckdb", "sqlite", "SELECT a / b, CAST(a AS INTEGER) / b FROM t",
     "SELECT a / CAST(b AS REAL), CAST(a AS INTEGER) / CAST(b AS REAL) FROM t"),
    # a decimal is no integer
    ("sqlite", "duckdb", "SELECT 7.5 / 2, 7 / 2.0", "SELECT 7.5 / 2, 7 / 2.0"),
    # nor is a literal too long for 64 bits, which sqlite reads as a real
    ("sqlite", "duckdb", "SELECT 99999999999999999999 / 2", "SELECT 99999999999999999999e0 / 2"),
]

# The operands are looked into past any fixed depth of nesting: a long sum is an
# integer as a short one is.
@pytest.mark.parametrize("source, target, terms, written", [
    ("postgres", "mysql", 3, "DIV"),
    ("postgres", "mysql", 40, "DIV"),
    ("postgres", "mysql", 500, "DIV"),
    ("postgres", "mysql", 3000, "DIV"),
    ("mysql", "duckdb", 3000, "//"),
])
def test_a_deep_integer_operand_is_seen(source, target, terms, written):
    op = "DIV" if source == "mysql" else "/"
    sum_ = " + ".join(["1"] * terms)
    negated = "- " * min(terms, 100) + "1"
    sql = f"SELECT ({sum_}) {op} 2, ({negated}) {op} 2"
    rendered = korvel.render_sql(sql, dialect=source)
    assert rendered.count(f" {op} 2") == 2
    assert transpiled(sql, source, target) == rendered.replace(f" {op} 2", f" {written} 2")


# Each division of a long chain is judged by the whole chain below it.
@pytest.mark.parametrize("first, links, written", [
    ("7", 3000, "DIV"),
    ("a", 3000, "/"),  # a column at the bottom: no link shows integers
    ("7", 3, "DIV"),
])
def test_every_division_of_a_long_chain_keeps_its_meaning(first, links, written):
    sql = "SELECT " + first + " / 2" * links + " FROM t"
    assert transpiled(sql, "postgres", "mysql") == "SELECT " + first + f" {written} 2" * links + " FROM t"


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

# ---- sqlite's unary plus ------------------------------------------------------------

TRUTHS = "(SELECT 2 AS x UNION ALL SELECT NULL) AS v"

UNARY_PLUS_ROWS = [
    ("sqlite", "duckdb", "SELECT +col2 FROM t", "SELECT col2 FROM t"),
    # a minus in the plus's place is written as the target writes its own
    # signs: no pair left behind
    ("sqlite", "duckdb", "SELECT +(a + b) * 2, - +a, - + -a FROM t", "SELECT (a + b) * 2, -a, - -a FROM t"),
    ("sqlite", "duckdb", "SELECT + + + 1, a * + + b, 1 - + -2 FROM t", "SELECT 1, a * b, 1 - -2 FROM t"),
    ("sqlite", "postgres", "SELECT + - 1, 2 * + - x, f(+-1), ~ + -1", "SELECT -1, 2 * -x, f(-1), ~ -1"),
    ("sqlite", "mysql", "SELECT + - 1, - + - + - 1", "SELECT -1, - - -1"),
]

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

WRITTEN = (OTHER_WORDS_ROWS + FLOAT_ROWS + INTEGER_ROWS + DIVISION_ROWS + KEPT_DIVISION_ROWS + NULL_ORDER_ROWS + UNARY_PLUS_ROWS
           + NAME_ROWS + HEX_ROWS + TARGET_FORM_ROWS + INSIDE_FORM_ROWS + SQLITE_MEANING_ROWS + MYSQL_FORM_ROWS)


@pytest.mark.parametrize("source, target, sql, text", WRITTEN)
def test_transpile_writes_the_sources_meaning_in_the_targets_spelling(source, target, sql, text):
    assert transpiled(sql, source, target) == text
    if target in ENGINE_ORACLES:
        assert ENGINE_ORACLES[target]()(text), text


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
    "BooleanBranchAsInteger": ("sqlite", "duckdb", "SELECT CASE WHEN 1 > 0 THEN CAST(1.005 AS short) ELSE TRUE END = 7",
                               "SELECT CASE WHEN 1 > 0 THEN CAST(1.005 AS DOUBLE PRECISION) ELSE CAST(TRUE AS INTEGER) "
                               "END = 7"),
    "BooleanArgumentAsInteger": ("sqlite", "duckdb", "SELECT IFNULL(CAST(NULL AS REAL), 1 < 2), COALESCE(NULL, 1.5, TRUE)",
                                 "SELECT COALESCE(CAST(NULL AS DOUBLE PRECISION), CAST(1 < 2 AS INTEGER)), "
                                 "COALESCE(NULL, 1.5, CAST(TRUE AS INTEGER))"),
    "NullifOfEqualValues": ("duckdb", "sqlite", "SELECT NULLIF(CAST(0 AS string(3)), 0), NULLIF(CAST(1 < 2 AS "
                            "string), TRUE)", "SELECT CAST(NULL AS TEXT), CAST(NULL AS TEXT)"),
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
    "BooleanLetters": ("postgres", "duckdb", "SELECT CAST(x > 0 AS name) FROM t",
                       "SELECT CASE x > 0 WHEN TRUE THEN 't' WHEN FALSE THEN 'f' END FROM t"),
    "NumericOfFloat": ("sqlite", "duckdb", "SELECT CAST(1.5e-7 AS STRING), CAST(-CAST(7 AS REAL) / 3 AS MONEY)",
                       "SELECT CAST(1.5e-7 AS DOUBLE PRECISION), "
                       "CAST(-CAST(7 AS DOUBLE PRECISION) / 3 AS DOUBLE PRECISION)"),
    "WrappedUnsigned": ("postgres", "duckdb", "SELECT CAST(-1 AS oid), CAST(' -7' AS oid)",
                        "SELECT CAST(4294967295 AS UInt32), CAST('4294967289' AS UInt32)"),
    "DecimalOfInteger": ("sqlite", "duckdb", "SELECT CAST(7 AS DECIMAL(10,2)) / 2", "SELECT CAST(7 AS BIGINT) // 2"),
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
    """The rows of every kind's list in the header (each a `#define KORVEL_..._MEANINGS(X)`)."""
    text = (ROOT / "src" / "syntax" / "render" / "facts" / "meanings.h").read_text(encoding="utf-8")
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
    assert transpiled(sql, source, target) == text, row
    if target in ENGINE_ORACLES:
        assert ENGINE_ORACLES[target]()(text), text


# sqlite's unary plus dropped for every target: the text is the target's own
# rendering of it, a sign in the plus's place left without a pair
@pytest.mark.parametrize("target", [d["name"] for d in json.loads(korvel.supported_dialects()) if d["name"] != "sqlite"])
@pytest.mark.parametrize("sql", ["SELECT + - 1", "SELECT 2 * + - x, - + - 1, f(+-1) FROM t", "SELECT + -1 IS NULL"])
def test_a_dropped_unary_plus_leaves_the_targets_own_text(target, sql):
    text = korvel.transpile(sql, "sqlite", target)
    assert korvel.render_sql(text, dialect=target) == text


# A run of sqlite's unary pluses before a compound operand, in every operand
# context: the plus is dropped and the operand takes the parentheses the
# target's own rendering gives it there, no pair left behind; sqlite's
# values are kept (duckdb's rows are sqlite's, where both engines run it).
PLUS_OPERANDS = ["(1 + 2)", "(2 * 3)", "(1 = 1)", "(0 OR 1)", "~1", "-1", "- -1", "NOT 0", "abs(-2)", "(3)",
                 "CASE WHEN 1 THEN 2 END", "CAST(2 AS INT)", "(1 + 2) * 3"]
PLUS_CONTEXTS = ["SELECT {}", "SELECT {} AS c", "SELECT {} + 1", "SELECT 1 + {}", "SELECT {} * 2", "SELECT 2 * {}",
                 "SELECT 1 - {}", "SELECT 7 / {}", "SELECT {} = 1", "SELECT 1 = {}", "SELECT {} < 2", "SELECT {} AND 1",
                 "SELECT 1 OR {}", "SELECT {} & 3", "SELECT 1 | {}", "SELECT {} || 'a'", "SELECT 'a' || {}",
                 "SELECT -{}", "SELECT ~{}", "SELECT NOT {}", "SELECT {} IS NULL", "SELECT {} BETWEEN 0 AND 9",
                 "SELECT {} IN (1, 3)", "SELECT abs({})", "SELECT coalesce(NULL, {})", "SELECT CAST({} AS INT)",
                 "SELECT 1 WHERE {}", "SELECT 1 ORDER BY {}", "SELECT CASE WHEN {} THEN 1 END"]
PLUS_TEXTS = [(context.format(plus + operand), context.format(f"({operand})")) for context in PLUS_CONTEXTS
              for operand in PLUS_OPERANDS for plus in ("+", "+ +")]


def _rows(dialect, sql):
    try:
        return engine_rows(dialect, sql)
    except Exception:  # where the engine refuses it
        return None


@pytest.mark.parametrize("target", [d["name"] for d in json.loads(korvel.supported_dialects()) if d["name"] != "sqlite"])
def test_a_dropped_unary_plus_before_a_compound_operand_leaves_the_targets_own_text(target):
    faults = []
    for sql, plain in PLUS_TEXTS:
        assert korvel.render_sql(sql, dialect="sqlite").count("+") >= sql.count("+")  # kept for sqlite itself
        try:
            text = korvel.transpile(sql, "sqlite", target)
        except korvel.RenderError:  # a form the target has not (`~`, `&` ...)
            continue
        if korvel.render_sql(text, dialect=target) != text:
            faults.append(f"{sql!r} -> {text!r} -> {korvel.render_sql(text, dialect=target)!r}")
        elif target == "duckdb" and duckdb is not None:
            # (where the text without the plus keeps sqlite's value too: a
            # division or a truth value written as text differs apart from it)
            expected, got = _rows("sqlite", sql), _rows("duckdb", text)
            if None not in (expected, got) and got != expected and \
                    _rows("duckdb", korvel.transpile(plain, "sqlite", "duckdb")) == _rows("sqlite", plain):
                faults.append(f"{sql!r} -> {text!r}: {got} in duckdb, {expected} in sqlite")
    assert not faults, "\n".join(faults[:30])


@pytest.mark.parametrize("target, sql, text", [
    ("postgres", "SELECT +(1+2), + ~1, ~ + ~1, - + -1, + NOT 1, 1 + + NOT 1",
     "SELECT 1 + 2, ~1, ~ ~1, - -1, NOT 1 <> 0, 1 + CAST(NOT 1 <> 0 AS INTEGER)"),
    ("mysql", "SELECT ~ + ~1, +(1+2)*3, 2 * + + (1 + 2), +(1*2)+3", "SELECT ~~1, (1 + 2) * 3, 2 * (1 + 2), 1 * 2 + 3"),
    ("duckdb", "SELECT abs(+(1+2)), CAST(+(1+2) AS INT), +CASE WHEN 1 THEN 2 END",
     "SELECT abs(1 + 2), CAST(1 + 2 AS BIGINT), CASE WHEN 1 THEN 2 END"),
    ("ansi", "SELECT a FROM t WHERE +(a = 1) ORDER BY +(a + 1)", "SELECT a FROM t WHERE a = 1 ORDER BY a + 1"),
])
def test_a_dropped_unary_plus_writes_its_operand_as_the_target_would(target, sql, text):
    assert transpiled(sql, "sqlite", target) == text


@pytest.mark.parametrize("source, target, sql, text", [row for row in TARGET_FORM_ROWS if "CAST(" in row[3]])
def test_a_cast_written_for_the_target_is_the_one_its_own_rendering_writes(source, target, sql, text):
    # one spelling of each cast target: what transpile writes renders as it stands
    assert korvel.render_sql(text, dialect=target) == text
    assert korvel.render_document(korvel.parse(sql, dialect=source), dialect=target) == text


@pytest.mark.parametrize("source, target, sql, text",
                         [row for row in DIVISION_ROWS if {row[0], row[1]} <= {"sqlite", "duckdb"}])
def test_a_division_of_integers_gives_the_sources_rows(source, target, sql, text):
    assert engine_rows(target, text) == engine_rows(source, sql), (sql, text)


@pytest.mark.parametrize("source, target, sql, text",
                         [row for row in SQLITE_MEANING_ROWS if {row[0], row[1]} == {"sqlite", "duckdb"}
                          and "FROM t" not in row[2] and "'x'" not in row[2]])
def test_sqlites_grouping_and_truth_tests_give_the_sources_rows(source, target, sql, text):
    assert engine_rows(target, text) == engine_rows(source, sql), (sql, text)


def test_duckdb_divides_a_string_beside_an_integer_not_two_strings():
    assert engine_rows("sqlite", "SELECT '7' / '2', 7 / '2'") == [(3, 3)]
    if duckdb is None:
        pytest.skip("duckdb is not installed")
    assert engine_rows("duckdb", "SELECT 7 // '2', '7' // 2") == [(3, 3)]
    with pytest.raises(duckdb.Error, match="best candidate"):
        engine_rows("duckdb", "SELECT '7' // '2'")


def test_a_fraction_string_stays_where_sqlite_takes_its_integer_part():
    sql = "SELECT 7 % '2.5', '7.5' & 3, ~'2.5', 3 << '1.5'"
    assert engine_rows("sqlite", sql) == [(1.0, 3, -3, 6)]
    # duckdb's remainder of the fraction is another number, which transpile refuses, and so are its bit operations
    # of the strings ('7.5' & 3 is 0 there, 3 << '1.5' 12): those are written with the integer sqlite takes; its
    # binder refuses ~'2.5' itself
    assert transpile_refusal(sql, "sqlite", "duckdb") == (
        "duckdb takes the remainder of a fraction otherwise than the source engine (of the integer parts, or of the "
        "numbers): `7 % '2.5'` at bytes 7..16")
    assert transpiled("SELECT '7.5' & 3", "sqlite", "duckdb") == "SELECT 7 & 3"
    assert transpiled("SELECT 3 << '1.5'", "sqlite", "duckdb") == "SELECT CAST(3 AS BIGINT) << 1"
    assert transpiled("SELECT ~'2.5'", "sqlite", "duckdb") == "SELECT ~'2.5'"
    if duckdb is None:
        pytest.skip("duckdb is not installed")
    assert engine_rows("duckdb", "SELECT 7 % 2.5e0, '7.5' & 3, CAST(3 AS BIGINT) << '1.5'") == [(2.0, 0, 12)]
    assert engine_rows("duckdb", "SELECT 7 & 3, CAST(3 AS BIGINT) << 1") == [(3, 6)]


def test_a_sum_with_text_is_an_error_in_duckdb_not_another_value():
    assert engine_rows("sqlite", "SELECT 1 + 2 || 'x'") == [(3,)]
    if duckdb is None:
        pytest.skip("duckdb is not installed")
    with pytest.raises(duckdb.Error):
        engine_rows("duckdb", transpiled("SELECT 1 + 2 || 'x'", "sqlite", "duckdb"))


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


# The engines' own answers the rows above rest on: NULLIF's type, SUM's and MIN's, sqlite's digit strings and
# its float past 64 bits, whose largest integer stays one.
@pytest.mark.parametrize("engine, sql, rows", [
    ("sqlite", "SELECT typeof(NULLIF(7, 2.5)), typeof(SUM(5)), typeof(MIN(7)), typeof('2' + 0), 7 / '2'",
     [("integer", "integer", "integer", "integer", 3)]),
    ("duckdb", "SELECT typeof(NULLIF(7, 2.5)), typeof(SUM(5)), typeof(MIN(7)), 7 // '2', MAX(-34) // 20",
     [("INTEGER", "HUGEINT", "INTEGER", 3, -1)]),
    ("sqlite", "SELECT typeof(99999999999999999999), typeof(9223372036854775807), 99999999999999999999 || ''",
     [("real", "integer", "1.0e+20")]),
    ("duckdb", "SELECT typeof(99999999999999999999), 99999999999999999999 || ''",
     [("HUGEINT", "99999999999999999999")]),
])
def test_the_engines_give_the_types_the_division_rows_rest_on(engine, sql, rows):
    assert engine_rows(engine, sql) == rows


# each word's sign and width in bits
SIZED_INTEGER_BITS = {"UTINYINT": (False, 8), "USMALLINT": (False, 16), "UINTEGER": (False, 32), "UBIGINT": (False, 64),
                      "HUGEINT": (True, 128), "UHUGEINT": (False, 128), "INT16": (True, 16), "INT32": (True, 32),
                      "INT64": (True, 64), "UINT8": (False, 8), "UINT16": (False, 16), "UINT32": (False, 32),
                      "UINT64": (False, 64), "UINT128": (False, 128), "INT128": (True, 128)}


@pytest.mark.parametrize("word, held, fits", SIZED_INTEGERS)
def test_a_sized_integer_keeps_its_extreme_values_in_the_target(word, held, fits):
    signed, bits = SIZED_INTEGER_BITS[word]
    low, high = (-2 ** (bits - 1), 2 ** (bits - 1) - 1) if signed else (0, 2 ** bits - 1)
    con = duckdb.connect() if duckdb else pytest.skip("duckdb is not installed")
    # duckdb's range is that one: its ends cast, the values past them do not
    assert con.execute(f"SELECT TRY_CAST('{low}' AS {word}), TRY_CAST('{high}' AS {word}), "
                       f"TRY_CAST('{low - 1}' AS {word}), TRY_CAST('{high + 1}' AS {word})").fetchone() == \
        (low, high, None, None)
    # postgres's type holds it (its numeric types' table; NUMERIC(p, 0) every integer of p digits)
    create = transpiled(f"CREATE TABLE t (a {word})", "duckdb", "postgres")
    assert create == f"CREATE TABLE t (a {held})" and ENGINE_ORACLES["postgres"]()(create)
    least, greatest = POSTGRES_INTEGER_RANGES.get(held, (None, None))
    if least is None:
        digits = int(held[len("NUMERIC("):held.index(",")])
        least, greatest = -(10 ** digits - 1), 10 ** digits - 1
    assert least <= low and high <= greatest
    # sqlite's INTEGER keeps both ends as integers; past 64 bits the word is refused
    if not fits:
        assert transpile_refusal(f"CREATE TABLE t (a {word})", "duckdb", "sqlite").startswith(
            f"sqlite has no integer type of the range {low} to {high}: ")
        return
    db = sqlite3.connect(":memory:")
    db.execute(transpiled(f"CREATE TABLE t (a {word})", "duckdb", "sqlite"))
    db.execute(f"INSERT INTO t VALUES ({low}), ({high})")
    assert db.execute("SELECT a, typeof(a) FROM t").fetchall() == [(low, "integer"), (high, "integer")]


def test_int8_stores_a_64_bit_integer_in_duckdb():
    text = transpiled("CREATE TABLE t (a INT8)", "sqlite", "duckdb")
    con = duckdb.connect() if duckdb else pytest.skip("duckdb is not installed")
    con.execute(text)
    con.execute("INSERT INTO t VALUES (9007199254740993)")
    assert con.execute("SELECT a FROM t").fetchall() == [(9007199254740993,)]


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


# a fragment of a sqlite document keeps its plus for sqlite, and drops it
# for another target as transpile does
def test_a_fragments_unary_plus_is_dropped_only_for_another_target():
    document = korvel.parse("SELECT +(1 + 2)", dialect="sqlite")

    def fragments(dialect):
        out = {}
        for node in range(12):
            try:
                out[node] = korvel.render_fragment(document, node, dialect=dialect)
            except (korvel.KorvelError, ValueError):
                pass
        return out

    kept, dropped = fragments("sqlite"), fragments("postgres")
    plus = next(node for node, text in kept.items() if text == "+(1 + 2)")
    assert dropped[plus] == "1 + 2"
