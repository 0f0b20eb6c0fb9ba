"""The target's spelling of the same meaning: where the target reads the
source's spelling as something else, or not at all, transpile writes the
construct the target's engine means the same by.

mysql has no engine here; its rows follow the MySQL 8.0 reference manual:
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
Every text written for postgres or duckdb is also read by that engine's own
reader where it is installed, and duckdb runs the rows it can.
"""

import pytest

import korvel
from helpers import ENGINE_ORACLES


def transpiled(sql, source, target):
    return korvel.transpile(sql, source_dialect=source, target_dialect=target)


def refusal(sql, source, target):
    with pytest.raises(korvel.RenderError) as info:
        transpiled(sql, source, target)
    return str(info.value)


ROWS = [
    # casts to a type mysql's CAST names otherwise
    ("postgres", "mysql", "SELECT CAST(a AS INTEGER)", "SELECT CAST(a AS SIGNED)"),
    ("postgres", "mysql", "SELECT a::bigint, b::smallint", "SELECT CAST(a AS SIGNED), CAST(b AS SIGNED)"),
    ("lenient", "mysql", "SELECT CAST(b AS TEXT)", "SELECT CAST(b AS CHAR)"),
    ("duckdb", "mysql", "SELECT CAST(c AS VARCHAR(10))", "SELECT CAST(c AS CHAR(10))"),
    ("duckdb", "mysql", "SELECT CAST(o AS STRING)", "SELECT CAST(o AS CHAR)"),
    ("postgres", "mysql", "SELECT CAST(d AS NUMERIC(5,2))", "SELECT CAST(d AS DECIMAL(5, 2))"),
    ("postgres", "mysql", "SELECT CAST(e AS DOUBLE PRECISION)", "SELECT CAST(e AS DOUBLE)"),
    ("postgres", "mysql", "SELECT CAST(t AS TIMESTAMP(3))", "SELECT CAST(t AS DATETIME(3))"),
    ("postgres", "mysql", "SELECT CAST(b AS BYTEA)", "SELECT CAST(b AS BINARY)"),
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
    ("sqlite", "mysql", "SELECT a IS b, a IS NOT b FROM t", "SELECT a <=> b, a IS DISTINCT FROM b FROM t"),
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


@pytest.mark.parametrize("source, target, sql, expected", ROWS)
def test_transpile_writes_the_targets_spelling_of_the_meaning(source, target, sql, expected):
    text = transpiled(sql, source, target)
    assert text == expected
    if target in ENGINE_ORACLES:
        assert ENGINE_ORACLES[target]()(text), text


@pytest.mark.parametrize("sql", ["SELECT a || b", "SELECT 2 ^ 3", "SELECT a IS NOT DISTINCT FROM b",
                                 "VALUES (1, 2)", "SELECT CAST(a AS INTEGER)"])
def test_the_same_dialect_keeps_its_spelling(sql):
    assert transpiled(sql, "postgres", "postgres") == sql


# A cast to a type mysql's CAST has no name for is refused, at the type.
NO_CAST_TARGET = [
    ("postgres", "SELECT CAST(a AS BOOLEAN)", "the target dialect has no cast to the type `BOOLEAN` at bytes 17..24"),
    ("postgres", "SELECT a::uuid", "the target dialect has no cast to the type `uuid` at bytes 10..14"),
    ("postgres", "SELECT CAST(a AS TIMESTAMPTZ)",
     "the target dialect has no cast to the type `TIMESTAMPTZ` at bytes 17..28"),
    ("postgres", "SELECT CAST(a AS INTERVAL)", "the target dialect has no cast to the type `INTERVAL` at bytes 17..25"),
    # unbounded in postgres, DECIMAL(10, 0) in mysql
    ("postgres", "SELECT CAST(a AS NUMERIC)", "the target dialect has no cast to the type `NUMERIC` at bytes 17..24"),
]


@pytest.mark.parametrize("source, sql, message", NO_CAST_TARGET)
def test_a_cast_to_a_type_mysql_cannot_name_is_refused(source, sql, message):
    assert refusal(sql, source, "mysql") == message


# mysql has no interval whose value overflows its precision, nor one whose
# string gives only some of its fields
@pytest.mark.parametrize("sql", ["SELECT d - INTERVAL '9000' DAY (3)", "SELECT d + INTERVAL '2' HOUR TO MINUTE"])
def test_an_interval_mysql_cannot_say_is_refused(sql):
    assert refusal(sql, "postgres", "mysql") == (
        "the target dialect does not read `INTERVAL` in the query: it expects an expression there at bytes 11..19")


@pytest.mark.parametrize("source, sql, message", [
    ("mysql", "SELECT d + INTERVAL '1:30' HOUR_MINUTE",
     "the target dialect reads the interval `INTERVAL '1:30' HOUR_MINUTE` as a literal at bytes 11..38"),
    # duckdb's grammar reads the literal of a range of fields, its engine does not
    ("postgres", "SELECT d + INTERVAL '1-6' YEAR TO MONTH",
     "the target dialect duckdb has no interval literal of a range of fields: `INTERVAL '1-6' YEAR TO MONTH` "
     "at bytes 11..39"),
    ("postgres", "SELECT d + INTERVAL '1 2:30' DAY TO MINUTE FROM t",
     "the target dialect duckdb has no interval literal of a range of fields: `INTERVAL '1 2:30' DAY TO MINUTE` "
     "at bytes 11..42"),
])
def test_duckdb_has_no_interval_of_two_fields(source, sql, message):
    assert refusal(sql, source, "duckdb") == message


def test_duckdb_reads_its_own_interval_of_a_range_of_fields():
    assert korvel.render_sql("SELECT INTERVAL '1-6' YEAR TO MONTH", dialect="duckdb") == (
        "SELECT INTERVAL '1-6' YEAR TO MONTH")


# duckdb runs the texts written for it with the meaning the source's engine
# (or, for mysql, its manual) gives the statement.
RUNS = [
    # `<=>`: 1 for equal values and for two NULLs, 0 for one NULL
    ("mysql", "SELECT 1 <=> 1, NULL <=> NULL, 1 <=> NULL", [(True, True, False)]),
    # two hours
    ("mysql", "SELECT TIMESTAMP '2020-01-01 00:00:00' + INTERVAL 2 DAY_HOUR", None),
    # postgres's `^` is duckdb's too: the text written for mysql computes it
    ("postgres", "SELECT POWER(2, 3) = 2 ^ 3", [(True,)]),
]


@pytest.mark.parametrize("source, sql, rows", RUNS)
def test_duckdb_runs_the_texts_with_the_meaning(source, sql, rows):
    duckdb = pytest.importorskip("duckdb")
    text = transpiled(sql, source, "duckdb")
    if rows is None:
        import datetime
        rows = [(datetime.datetime(2020, 1, 1, 2, 0),)]
    assert duckdb.sql(text).fetchall() == rows
