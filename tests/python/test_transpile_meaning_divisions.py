"""transpile keeps the source engine's meaning of a division of visible integers (a truncated quotient or an
exact one), however deep the integer operands lie; where duckdb and sqlite run here, the source statement and the
transpiled one give the same rows.
"""

import pytest

import korvel
from helpers import assert_written_as, engine_rows, transpile_refusal, transpiled

try:
    import duckdb
except ImportError:  # the engine checks skip without it
    duckdb = None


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




@pytest.mark.parametrize("source, target, sql, text", DIVISION_ROWS + KEPT_DIVISION_ROWS)
def test_transpile_writes_the_sources_meaning_in_the_targets_spelling(source, target, sql, text):
    assert_written_as(sql, source, target, text)


@pytest.mark.parametrize("source, target, sql, text",
                         [row for row in DIVISION_ROWS if {row[0], row[1]} <= {"sqlite", "duckdb"}])
def test_a_division_of_integers_gives_the_sources_rows(source, target, sql, text):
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
