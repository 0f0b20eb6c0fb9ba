"""Expressions rendered so that they read back as the same tree: the
parentheses and call forms that keep a reading."""

import json

import pytest

import korvel
from tree_compare import comparable, assert_reading_kept


# A method call holds its receiver as its first argument; the call form
# f(receiver, ...) reads back as that tree except beside `*`, for a name no
# call may have, and for a receiver cast to a free-form type: those are
# written as method calls.
@pytest.mark.parametrize("dialect, sql, rendered", [
    ("duckdb", "SELECT (x+1).count(*)", "SELECT (x + 1).count(*)"),
    ("duckdb", "SELECT f(x).upper(*)", "SELECT f(x).upper(*)"),
    ("lenient", "SELECT f(x).CAST(*)", "SELECT f(x).CAST(*)"),
    ("postgres", "SELECT (x).AS(1)", "SELECT (x).AS(1)"),
    ("duckdb", "SELECT (x).select(1, 2)", "SELECT (x).select(1, 2)"),
    ("lenient", "SELECT x::app.money()", "SELECT x::app.money()"),
    ("lenient", "SELECT x::app.money(2)", "SELECT x::app.money(2)"),
    ("lenient", "SELECT (x::app).money()", "SELECT money(x::app)"),
    ("duckdb", "SELECT (x).upper()", "SELECT upper(x)"),
    ("duckdb", "SELECT x.y.upper(1)", "SELECT x.y.upper(1)"),
    ("postgres", "SELECT left(x, 1), coalesce(a, b)", "SELECT left(x, 1), coalesce(a, b)"),
    ("duckdb", "SELECT ROW(a, b).ROW(3, 4)", "SELECT (ROW(a, b)).ROW(3, 4)"),
    ("lenient", "SELECT (x).extract(1), (x).row(2)", "SELECT (x).extract(1), (x).row(2)"),
    ("postgres", "SELECT (x).exists(1)", "SELECT (x).exists(1)"),
    ("lenient", "SELECT VALUES(a), (a).values()", "SELECT VALUES(a), values(a)"),
    ("duckdb", "SELECT json_exists(j, 1), (x).json_value(1)", "SELECT json_exists(j, 1), json_value(x, 1)"),
])
def test_calls_whose_receiver_needs_the_method_form(dialect, sql, rendered):
    assert_reading_kept(sql, dialect, rendered)


def test_duckdb_reads_the_method_form_as_written():
    duckdb = pytest.importorskip("duckdb")

    con = duckdb.connect()

    def without_locations(o):
        if isinstance(o, dict):
            return {k: without_locations(v) for k, v in o.items() if not k.startswith("query_location")}
        return [without_locations(v) for v in o] if isinstance(o, list) else o

    def tree(sql):
        (text,) = con.execute("SELECT json_serialize_sql(?)", [sql]).fetchone()
        return without_locations(json.loads(text))

    for sql in ("SELECT (x+1).count(*)", "SELECT f(x).upper(*)"):
        assert tree(korvel.render_sql(sql, dialect="duckdb")) == tree(sql)


# After a word-spelled IS or IS NOT the predicate tests for NULL and
# DISTINCT FROM: an operand whose text begins with those words keeps its
# parentheses.
@pytest.mark.parametrize("dialect, sql, rendered", [
    ("sqlite", "SELECT a IS (NULL)", "SELECT a IS (NULL)"),
    ("sqlite", "SELECT a IS NOT (NULL), a IS NULL", "SELECT a IS NOT (NULL), a IS NULL"),
    ("sqlite", "SELECT CASE WHEN a THEN b END IS (NULL) FROM t", "SELECT CASE WHEN a THEN b END IS (NULL) FROM t"),
    ("sqlite", "SELECT a IS (NULL + 1), a IS TRUE, a IS nulls", "SELECT a IS (NULL + 1), a IS TRUE, a IS nulls"),
    ("lenient", "SELECT a IS (NULL)", "SELECT a IS (NULL)"),
    ("lenient", "SELECT a IN (1) IS (TRUE), a IS (JSON) OBJECT", "SELECT a IN (1) IS (TRUE), a IS (JSON) AS OBJECT"),
    ("lenient", "SELECT a IS EXISTS IS NOT (TRUE)", "SELECT a IS EXISTS IS NOT (TRUE)"),
    ("lenient", "SELECT (a IS EXISTS) IS NOT (TRUE)", "SELECT a IS EXISTS IS NOT (TRUE)"),
])
def test_the_operand_of_is_spelt_like_its_keywords(dialect, sql, rendered):
    assert_reading_kept(sql, dialect, rendered)


# Lenient reads a name and free words before a string as the string's type
# (`a REGEXP 'x'` is the string 'x' of the type `a REGEXP`): a column before
# a word operator and a string keeps its parentheses.
@pytest.mark.parametrize("dialect, sql, rendered", [
    ("lenient", "SELECT * FROM t WHERE (a) REGEXP 'x' AND b MATCH 'y'",
     "SELECT * FROM t WHERE (a) REGEXP 'x' AND b MATCH 'y'"),
    ("lenient", "SELECT (a) RLIKE 'x', (a) DIV 'x', a || 'x', a REGEXP b",
     "SELECT (a) RLIKE 'x', (a) DIV 'x', a || 'x', a REGEXP b"),
    ("mysql", "SELECT a REGEXP 'x'", "SELECT a REGEXP 'x'"),
    # and an operand whose text begins with a string keeps its own after
    # such a name and word
    ("lenient", "SELECT p XOR ('E' AND b), p REGEXP ('E' || b), \"p\" RLIKE ('E'::INT)",
     "SELECT p XOR ('E' AND b), p REGEXP ('E' || b), \"p\" RLIKE ('E'::INTEGER)"),
    ("lenient", "SELECT a LIKE p ESCAPE ('x' || 'y'), NOT p NOT REGEXP (N'x' || b)",
     "SELECT a LIKE p ESCAPE ('x' || 'y'), NOT NOT p REGEXP (N'x' || b)"),
    ("lenient", "SELECT 1 + p XOR ('E' = b) XOR c, p DIV ('E' COLLATE c), p MOD ('E' BETWEEN 1 AND 2)",
     "SELECT 1 + p XOR ('E' = b) XOR c, p DIV ('E' COLLATE c), p MOD ('E' BETWEEN 1 AND 2)"),
    # (not where the name is written in parentheses, or the string is not first)
    ("lenient", "SELECT (p) XOR ('E' AND b), p XOR (f('E') AND b), p XOR ('E')",
     "SELECT p XOR ('E' AND b), p XOR f('E') AND b, (p) XOR 'E'"),
])
def test_a_column_before_a_word_operator_and_a_string(dialect, sql, rendered):
    assert_reading_kept(sql, dialect, rendered)


# A typed literal's interval type reads its precision right after INTERVAL.
@pytest.mark.parametrize("dialect, sql, rendered", [
    ("bigquery", "SELECT INTERVAL (2) SECOND '1'", "SELECT INTERVAL (2) SECOND '1'"),
    ("postgres", "SELECT INTERVAL (2) SECOND '1'", "SELECT INTERVAL (2) SECOND '1'"),
    ("ansi", "SELECT INTERVAL (3) DAY TO SECOND '1'", "SELECT INTERVAL (3) DAY TO SECOND '1'"),
    ("postgres", "SELECT INTERVAL (2) '1', CAST(a AS INTERVAL SECOND(2))",
     "SELECT INTERVAL (2) '1', CAST(a AS INTERVAL SECOND(2))"),
])
def test_typed_interval_literals_keep_their_precision_in_place(dialect, sql, rendered):
    assert_reading_kept(sql, dialect, rendered)


# A time or timestamp with a time zone in one word before a string is a cast;
# the standard words of the type there are a typed literal, another node:
# each spelling keeps its node in every dialect that reads both.
ZONE_DIALECTS = ["ansi", "postgres", "duckdb", "bigquery", "hive", "clickhouse", "databricks", "mssql", "snowflake",
                 "redshift", "lenient"]


@pytest.mark.parametrize("dialect", ZONE_DIALECTS)
@pytest.mark.parametrize("sql", [
    "SELECT TIMESTAMPTZ '2020-01-01', TIMESTAMPTZ(3) '2020-01-01 00:00:00', TIMETZ '10:00'",
    "SELECT TIMESTAMP WITH TIME ZONE '2020-01-01', TIME WITH TIME ZONE '10:00'",
])
def test_a_typed_literal_with_a_time_zone_keeps_its_node(dialect, sql):
    assert_reading_kept(sql, dialect, sql)
    document = korvel.parse(sql, dialect=dialect)
    assert korvel.render_document(document, dialect=dialect) == sql
    assert comparable(korvel.parse(korvel.render_sql(sql, dialect=dialect, mode="parenthesized"), dialect=dialect)) \
        == comparable(document)


# A call of numbers alone before a string alias would read as a type and
# its modifiers typing the string (lenient `foo(3) 'x'`): the alias takes AS,
# from format's path too, which keeps a bare alias elsewhere.
@pytest.mark.parametrize("dialect, sql, rendered, formatted", [
    ("lenient", "SELECT TIMESTAMPTZ((3)) '2020-01-01'", "SELECT TIMESTAMPTZ(3) AS '2020-01-01'",
     "SELECT TIMESTAMPTZ(3) AS '2020-01-01'"),
    ("lenient", "SELECT f((1), 2) 'x', f(a) 'y'", "SELECT f(1, 2) AS 'x', f(a) AS 'y'", "SELECT f(1, 2) AS 'x', f(a) 'y'"),
])
def test_a_call_of_numbers_before_a_string_alias(dialect, sql, rendered, formatted):
    assert_reading_kept(sql, dialect, rendered, formatted)


def test_transpile_to_the_same_dialect_agrees():
    for dialect, sql in (("duckdb", "SELECT (x+1).count(*)"), ("sqlite", "SELECT a IS (NULL)"),
                         ("bigquery", "SELECT INTERVAL (2) SECOND '1'")):
        out = korvel.transpile(sql, dialect, dialect)
        assert comparable(korvel.parse(out, dialect=dialect)) == comparable(korvel.parse(sql, dialect=dialect))


# A table function, a generator and a pivot aggregate are read as calls
# whatever their name: they keep the call form. A bare table alias the
# target refuses after AS is written bare, and a name no trailing alias may
# have keeps the prefix form `name: factor`.
@pytest.mark.parametrize("dialect, sql, rendered", [
    ("lenient", " FROM  row((1), 2)", "FROM row(1, 2)"),
    ("duckdb", "SELECT * FROM  EXISTS (1, 5)", "SELECT * FROM EXISTS(1, 5)"),
    ("sqlite", "SELECT a FROM   a ISNULL", "SELECT a FROM a ISNULL"),
    ("sqlite", "SELECT a FROM a b", "SELECT a FROM a AS b"),
    ("duckdb", "SELECT * FROM t JOIN LATERAL: f(t.a) ON (true)", "SELECT * FROM t JOIN LATERAL: f(t.a) ON true"),
    ("lenient", "SELECT * FROM select: t, (SELECT 1) AS x", "SELECT * FROM select: t, (SELECT 1) AS x"),
    ("duckdb", "SELECT * FROM x: t", "SELECT * FROM t AS x"),
])
def test_calls_and_aliases_in_from(dialect, sql, rendered):
    assert_reading_kept(sql, dialect, rendered)
