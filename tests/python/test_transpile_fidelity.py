"""Render and transpile fidelity: nothing the tree holds is dropped from the
text, nothing is written so that it reads back as something else, and
transpile refuses, rather than returns, text the target reads differently."""

import json

import pytest

import korvel
from helpers import load_document
from tree_compare import comparable, round_trip_fault


# ---------------------------------------------------------------------------
# The leading-field precision of an interval type
# ---------------------------------------------------------------------------

@pytest.mark.parametrize("dialect", ["lenient", "ansi"])
@pytest.mark.parametrize(
    "sql",
    [
        "SELECT CAST(a AS INTERVAL YEAR(2) TO MONTH)",
        "SELECT CAST(a AS INTERVAL DAY(3) TO HOUR)",
        "SELECT CAST(a AS INTERVAL DAY(3) TO MINUTE)",
        "SELECT CAST(a AS INTERVAL HOUR(4) TO MINUTE)",
        "SELECT CAST(a AS INTERVAL YEAR TO MONTH)",
        "SELECT CAST(a AS INTERVAL DAY TO SECOND(3))",
    ],
)
def test_interval_leading_precision_is_written_after_the_leading_field(sql, dialect):
    assert korvel.render_sql(sql, dialect=dialect) == sql
    assert comparable(korvel.parse(korvel.render_sql(sql, dialect=dialect), dialect=dialect)) == comparable(
        korvel.parse(sql, dialect=dialect))


# ---------------------------------------------------------------------------
# Operands of the keyword-syntax forms
# ---------------------------------------------------------------------------

@pytest.mark.parametrize("dialect", ["lenient", "ansi"])
@pytest.mark.parametrize(
    "sql, expected",
    [
        ("SELECT POSITION(c IN (a AND b))", "SELECT POSITION(c IN (a AND b))"),
        ("SELECT POSITION((a OR b) IN c)", "SELECT POSITION((a OR b) IN c)"),
        ("SELECT POSITION((a IN (b)) IN c)", "SELECT POSITION((a IN (b)) IN c)"),
        ("SELECT POSITION((a || b) IN c)", "SELECT POSITION(a || b IN c)"),
        ("SELECT SUBSTRING((a = b) FROM 1 FOR 2)", "SELECT SUBSTRING((a = b) FROM 1 FOR 2)"),
        ("SELECT SUBSTRING(a FROM (b + 1) FOR 2)", "SELECT SUBSTRING(a FROM b + 1 FOR 2)"),
        ("SELECT TRIM(BOTH (a OR b) FROM c)", "SELECT TRIM(BOTH (a OR b) FROM c)"),
        ("SELECT EXTRACT(YEAR FROM (a AND b))", "SELECT EXTRACT(YEAR FROM (a AND b))"),
        ("SELECT OVERLAY((a AND b) PLACING c FROM 1)", "SELECT OVERLAY((a AND b) PLACING c FROM 1)"),
        ("SELECT OVERLAY(a PLACING (NOT c) FROM 1 FOR 2)", "SELECT OVERLAY(a PLACING (NOT c) FROM 1 FOR 2)"),
    ],
)
def test_keyword_form_operands_are_wrapped_only_when_they_would_not_read_back(sql, expected, dialect):
    text = korvel.render_sql(sql, dialect=dialect)
    assert text == expected
    assert comparable(korvel.parse(text, dialect=dialect)) == comparable(korvel.parse(sql, dialect=dialect))


@pytest.mark.parametrize(
    "sql, dialect, expected",
    [
        # the bare `x IN y` ends at the IN of POSITION like every predicate
        ("SELECT POSITION((a IN b) IN c)", "duckdb", "SELECT POSITION((a IN b) IN c)"),
        ("SELECT POSITION(c IN (a IN b))", "duckdb", "SELECT POSITION(c IN (a IN b))"),
        ("SELECT POSITION((a NOT IN b) IN c)", "duckdb", "SELECT POSITION((a NOT IN b) IN c)"),
        ("SELECT POSITION((a IN b[1]) IN c)", "duckdb", "SELECT POSITION((a IN b[1]) IN c)"),
        ("SELECT POSITION((a IN b) IN c)", "lenient", "SELECT POSITION((a IN b) IN c)"),
        ("SELECT POSITION(c IN (a IN b))", "lenient", "SELECT POSITION(c IN (a IN b))"),
        ("SELECT POSITION(((a IN b) IN c) IN d)", "duckdb", "SELECT POSITION((a IN b IN c) IN d)"),
        # a bare IN deeper down is wrapped by its own parent already
        ("SELECT POSITION(((a IN b) + 1) IN c)", "duckdb", "SELECT POSITION((a IN b) + 1 IN c)"),
    ],
)
def test_bare_in_operands_of_position_keep_their_parentheses(sql, dialect, expected):
    text = korvel.render_sql(sql, dialect=dialect)
    assert text == expected
    assert round_trip_fault(sql, korvel.parse(sql, dialect=dialect), dialect) is None


# ---------------------------------------------------------------------------
# A `::` cast before a word its free-form type would take in
# ---------------------------------------------------------------------------

@pytest.mark.parametrize(
    "sql, expected",
    [
        ("SELECT (a::b) IS NULL", "SELECT (a::b) IS NULL"),
        ("SELECT (a::b) IS NOT NULL", "SELECT (a::b) IS NOT NULL"),
        ("SELECT (a::b) ISNULL", "SELECT (a::b) ISNULL"),
        ("SELECT (a::b) IS TRUE", "SELECT (a::b) IS TRUE"),
        ("SELECT (a::foo bar) IS NULL", "SELECT (a::foo bar) IS NULL"),
        ('SELECT (a::"b c") IS NULL', 'SELECT (a::"b c") IS NULL'),
        ("SELECT (a::b::c) IS NULL", "SELECT (a::b::c) IS NULL"),
        ("SELECT (-a::b) IS NULL", "SELECT (-a::b) IS NULL"),
        ("SELECT (x + a::b) IS NULL", "SELECT (x + a::b) IS NULL"),
        # `[]` is a bracket-quoted word of the type here, not an array suffix
        ("SELECT (a::b[]) IS NULL", "SELECT (a::b []) IS NULL"),
        ("SELECT (a::b) LIKE 'x'", "SELECT (a::b) LIKE 'x'"),
        ("SELECT x LIKE (a::b) ESCAPE 'e'", "SELECT x LIKE (a::b) ESCAPE 'e'"),
        ("SELECT (a::b) IS DISTINCT FROM c", "SELECT (a::b) IS DISTINCT FROM c"),
        ("SELECT (a::b) XOR c", "SELECT (a::b) XOR c"),
        ("SELECT (a::b) DIV c + 1", "SELECT (a::b) DIV c + 1"),
        ("SELECT a FROM t ORDER BY (a::b) NULLS FIRST", "SELECT a FROM t ORDER BY (a::b) NULLS FIRST"),
        ("SELECT SUM(a) OVER (ROWS (a::b) PRECEDING)", "SELECT SUM(a) OVER (ROWS (a::b) PRECEDING)"),
        ("SELECT SUBSTRING((a::b) SIMILAR 'x' ESCAPE 'y')", "SELECT SUBSTRING((a::b) SIMILAR 'x' ESCAPE 'y')"),
        ("SELECT JSON_ARRAY((a::b) FORMAT JSON)", "SELECT JSON_ARRAY((a::b) FORMAT JSON)"),
        # IN, BETWEEN, AND, ASC are no words of a type name
        ("SELECT (a::b) IN (1)", "SELECT a::b IN (1)"),
        ("SELECT (a::b) BETWEEN 1 AND 2", "SELECT a::b BETWEEN 1 AND 2"),
        ("SELECT x BETWEEN (a::b) AND 2", "SELECT x BETWEEN a::b AND 2"),
        ("SELECT (a::b) AND c", "SELECT a::b AND c"),
        ("SELECT a FROM t ORDER BY (a::b) DESC NULLS FIRST", "SELECT a FROM t ORDER BY a::b DESC NULLS FIRST"),
        # a type led by a word no free-form type begins with stops by itself
        ("SELECT (a::INT) IS NULL", "SELECT a::INTEGER IS NULL"),
        # the type's reading stops before the word: nothing to keep
        ("SELECT (a::foo(2)) IS NULL", "SELECT a::foo(2) IS NULL"),
        ("SELECT (a::b.c) IS NULL", "SELECT a::b.c IS NULL"),
        ("SELECT (a::b) + 1", "SELECT a::b + 1"),
        ("SELECT (a::b) = c", "SELECT a::b = c"),
        ("SELECT ((a::b) + 1) IS NULL", "SELECT a::b + 1 IS NULL"),
        ("SELECT (a::b)", "SELECT a::b"),
    ],
)
def test_cast_to_a_free_form_type_keeps_its_parentheses_before_a_type_word(sql, expected):
    text = korvel.render_sql(sql, dialect="lenient")
    assert text == expected
    assert round_trip_fault(sql, korvel.parse(sql, dialect="lenient"), "lenient") is None


# ---------------------------------------------------------------------------
# A JSON_OBJECT key whose text begins with the word KEY
# ---------------------------------------------------------------------------

@pytest.mark.parametrize("dialect", ["postgres", "lenient"])
@pytest.mark.parametrize(
    "sql, expected",
    [
        ("SELECT JSON_OBJECT(KEY (KEY 'b') VALUE 2)", "SELECT JSON_OBJECT((KEY 'b') VALUE 2)"),
        ("SELECT JSON_OBJECT((KEY 'b') : 2)", "SELECT JSON_OBJECT((KEY 'b'): 2)"),
        ("SELECT JSON_OBJECT(KEY (KEY 'b') VALUE 2, KEY 'c' VALUE 3)",
         "SELECT JSON_OBJECT((KEY 'b') VALUE 2, 'c' VALUE 3)"),
        ("SELECT JSON_OBJECTAGG(KEY (KEY 'b') VALUE 2)", "SELECT JSON_OBJECTAGG((KEY 'b') VALUE 2)"),
        # other keys, and words that only begin with the letters KEY, stay bare
        ("SELECT JSON_OBJECT(KEY key VALUE 2)", "SELECT JSON_OBJECT((key) VALUE 2)"),
        ("SELECT JSON_OBJECT(KEY 'b' VALUE 2)", "SELECT JSON_OBJECT('b' VALUE 2)"),
        ("SELECT JSON_OBJECT(KEY keys VALUE 2)", "SELECT JSON_OBJECT(keys VALUE 2)"),
        ("SELECT JSON_OBJECT(KEY key_1 VALUE 2)", "SELECT JSON_OBJECT(key_1 VALUE 2)"),
    ],
)
def test_json_object_key_led_by_the_word_key_keeps_its_parentheses(sql, expected, dialect):
    text = korvel.render_sql(sql, dialect=dialect)
    assert text == expected
    assert round_trip_fault(sql, korvel.parse(sql, dialect=dialect), dialect) is None


# ---------------------------------------------------------------------------
# Free-form type names
# ---------------------------------------------------------------------------

def _cast_type(sql):
    item = load_document(korvel.parse(sql, dialect="lenient"))["statements"][0]
    return json.dumps(item)


@pytest.mark.parametrize(
    "sql, rendered, kind",
    [
        # the free-form reading stops at the modifier and reads no further:
        # the type is the user-defined foo(2), as the same text reads alone
        ("SELECT c::foo(2) [x]", "SELECT c::foo(2) AS [x]", "UserDefined"),
        ("SELECT c::foo bar(2)", "SELECT c::foo bar(2)", "Liberal"),
        ("SELECT c::foo bar baz", "SELECT c::foo bar baz", "Liberal"),
    ],
)
def test_free_form_type_reads_back_as_the_same_type(sql, rendered, kind):
    assert f'"{kind}"' in _cast_type(sql)
    text = korvel.render_sql(sql, dialect="lenient")
    assert text == rendered
    assert comparable(korvel.parse(text, dialect="lenient")) == comparable(korvel.parse(sql, dialect="lenient"))


# ---------------------------------------------------------------------------
# transpile checks its own output
# ---------------------------------------------------------------------------

@pytest.mark.parametrize(
    "sql, source, target, message",
    [
        # mysql has no `<->`: the refusal places it in the input
        ("SELECT a <-> b", "postgres", "mysql",
         "mysql has no `<->` operator: `a <-> b` at bytes 7..14"),
        # the names requoted, the text is still refused: the refusal names what stops it
        ("CREATE USER 'bob'@'localhost'", "mysql", "lenient",
         "lenient has no account names `user@host`: `'bob'@'localhost'` at bytes 12..29"),
        ("SELECT a[1]", "postgres", "ansi",
         "ansi has no subscript `[...]`: `a[1]` at bytes 7..11"),
        # a type inside a wrapper is compared as a type of its own
        ("SELECT CAST(a AS TINYINT) FROM t", "lenient", "clickhouse",
         "clickhouse reads the type as a user-defined type: `TINYINT` at bytes 17..24"),
        ("SELECT CAST(a AS Nullable(TINYINT)) FROM t", "lenient", "clickhouse",
         "clickhouse reads the type as a user-defined type: `TINYINT` at bytes 26..33"),
        ("SELECT CAST(a AS LowCardinality(TINYINT)) FROM t", "lenient", "clickhouse",
         "clickhouse reads the type as a user-defined type: `TINYINT` at bytes 32..39"),
        ("SELECT CAST(a AS Nullable(TINYINT)) FROM t", "clickhouse", "lenient",
         "lenient reads the user-defined type as the built-in type `TINYINT`: `TINYINT` at bytes 26..33"),
    ],
)
def test_transpile_refuses_text_the_target_reads_differently(sql, source, target, message):
    with pytest.raises(korvel.RenderError) as info:
        korvel.transpile(sql, source_dialect=source, target_dialect=target)
    assert str(info.value) == message


# A refusal quotes the input's construct where the target stops and places
# it by the input's bytes, however long the text; a long construct is quoted
# by its head and tail: the message stays a sentence.
@pytest.mark.parametrize(
    "sql, source, target, message",
    [
        ("SELECT 1;\n" * 100000 + "SELECT a[1]", "postgres", "ansi",
         "ansi has no subscript `[...]`: `a[1]` at bytes 1000007..1000011"),
        ("SELECT " + "x, " * 100 + "a[1]" + ", b" * 100, "postgres", "ansi",
         "ansi has no subscript `[...]`: `a[1]` at bytes 307..311"),
        # bytes of the input, two a letter
        ("SELECT 'é" + "é" * 300 + "'[1] FROM t", "postgres", "ansi",
         "ansi has no subscript `[...]`: `'" + "é" * 29 + "…" + "é" * 28 + "'[1]` at bytes 7..614"),
        # the input's construct, with its backslash escape, shortened
        ("SELECT 1 AS 'a\\'" + "b" * 300 + "'", "mysql", "postgres",
         "postgres has no such select item: `1 AS 'a\\'" + "b" * 51 + "…" + "b" * 59 + "'` at bytes 7..317"),
        ("SELECT [" + "cc, " * 100 + "c]", "duckdb", "sqlite",
         "sqlite reads the array as a name: `[" + "cc, " * 14 + "cc,…" + ", cc" * 14 + ", c]` at bytes 7..410"),
        # cut on character boundaries
        ("SELECT é, [" + "é, " * 100 + "é]", "duckdb", "sqlite",
         "sqlite reads the array as a name: `[" + "é, " * 14 + "é,… " + "é, " * 14 + "é]` at bytes 11..415"),
    ],
    ids=["end of a long script", "inside a long text", "multibyte letters", "long token", "long construct",
         "character boundaries"],
)
def test_transpile_refusal_quotes_an_excerpt_of_long_text(sql, source, target, message):
    with pytest.raises(korvel.RenderError) as info:
        korvel.transpile(sql, source_dialect=source, target_dialect=target)
    assert str(info.value) == message


@pytest.mark.parametrize(
    "sql, source, target, expected",
    [
        ("SELECT a FROM t", "ansi", "lenient", "SELECT a FROM t"),
        ("SELECT CAST(a AS VARCHAR(10)) FROM t", "lenient", "ansi", "SELECT CAST(a AS CHARACTER VARYING(10)) FROM t"),
        ("SELECT CAST(a AS TIMESTAMPTZ)", "lenient", "ansi", "SELECT CAST(a AS TIMESTAMP WITH TIME ZONE)"),
        ("SELECT POSITION(c IN (a AND b))", "lenient", "ansi", "SELECT POSITION(c IN (a AND b))"),
        ("SELECT a x FROM t WHERE b != 1", "lenient", "ansi", "SELECT a AS x FROM t WHERE b <> 1"),
        # members that only record a spelling may read back with another one
        ("SELECT * FROM a INNER JOIN b ON TRUE LEFT OUTER JOIN c ON TRUE", "lenient", "ansi",
         "SELECT * FROM a JOIN b ON TRUE LEFT JOIN c ON TRUE"),
        ("SELECT CAST(a AS Nullable(INT)) FROM t", "clickhouse", "lenient", "SELECT CAST(a AS Nullable(INTEGER)) FROM t"),
        ("SELECT CAST(a AS INT ARRAY) FROM t", "lenient", "postgres", "SELECT CAST(a AS INTEGER ARRAY) FROM t"),
        ("BEGIN WORK; ROLLBACK TRANSACTION TO SAVEPOINT s", "lenient", "postgres",
         "BEGIN; ROLLBACK TO SAVEPOINT s"),
    ],
)
def test_transpile_returns_correct_output_unchanged(sql, source, target, expected):
    assert korvel.transpile(sql, source_dialect=source, target_dialect=target) == expected


# A typed literal with comments between its words is written for another
# dialect without them, as that dialect writes the literal: the source's
# comment may read otherwise there (`#` in postgres, `--x` in mysql, a
# nested block comment). The same dialect keeps them.
@pytest.mark.parametrize(
    "sql, source, target, expected",
    [
        ("SELECT DATE # c\n '2020-01-01'", "mysql", "postgres", "SELECT DATE '2020-01-01'"),
        ("SELECT INTERVAL -- c\n '1' DAY", "postgres", "mysql", "SELECT INTERVAL '1' DAY"),
        ("SELECT INTERVAL /* c */ '1' /* d */ DAY", "postgres", "mysql", "SELECT INTERVAL '1' DAY"),
        ("SELECT TIMESTAMP /* a /* b */ c */ '2020-01-01'", "postgres", "mysql", "SELECT TIMESTAMP '2020-01-01'"),
        ("SELECT TIMESTAMP WITH -- c\n TIME ZONE '2020-01-01'", "postgres", "duckdb",
         "SELECT TIMESTAMP WITH TIME ZONE '2020-01-01'"),
        ("SELECT INTERVAL -- c\n '1-2' YEAR TO MONTH", "ansi", "duckdb", "SELECT INTERVAL '1 year 2 months'"),
        ("SELECT DATE /* c */ 'it''s -- no comment'", "postgres", "mysql", "SELECT DATE 'it''s -- no comment'"),
        ("SELECT TIME # c\n '10:00'", "mysql", "bigquery", "SELECT TIME '10:00'"),
        ("SELECT DATE # c\n '2020-01-01'", "mysql", "sqlite", "SELECT '2020-01-01'"),
    ],
)
def test_typed_literal_is_written_without_its_comments_for_another_dialect(sql, source, target, expected):
    assert korvel.transpile(sql, source_dialect=source, target_dialect=target) == expected
    assert korvel.transpile(sql, source_dialect=source, target_dialect=source) == sql


# ---------------------------------------------------------------------------
# A SELECT that lists nothing, followed by a word
# ---------------------------------------------------------------------------

@pytest.mark.parametrize("dialect", ["postgres", "lenient"])
@pytest.mark.parametrize(
    "sql, expected",
    [
        ("CREATE VIEW v AS (SELECT) WITH LOCAL CHECK OPTION", "CREATE VIEW v AS (SELECT) WITH LOCAL CHECK OPTION"),
        ("CREATE VIEW v AS SELECT 1 UNION (SELECT) WITH CHECK OPTION",
         "CREATE VIEW v AS SELECT 1 UNION (SELECT) WITH CHECK OPTION"),
        ("CREATE MATERIALIZED VIEW v AS (SELECT) WITH NO DATA", "CREATE MATERIALIZED VIEW v AS (SELECT) WITH NO DATA"),
        ("CREATE TABLE t AS (SELECT) WITH DATA", "CREATE TABLE t AS (SELECT) WITH DATA"),
        ("(SELECT) FOR UPDATE", "(SELECT) FOR UPDATE"),
        ("(SELECT ALL) FOR UPDATE", "(SELECT ALL) FOR UPDATE"),
        ("INSERT INTO t (SELECT) ON CONFLICT DO NOTHING", "INSERT INTO t (SELECT) ON CONFLICT DO NOTHING"),
        ("INSERT INTO t (SELECT) RETURNING a", "INSERT INTO t (SELECT) RETURNING a"),
        # the words that end an empty list follow it bare
        ("CREATE VIEW v AS (SELECT) ORDER BY 1 WITH CHECK OPTION",
         "CREATE VIEW v AS SELECT ORDER BY 1 WITH CHECK OPTION"),
        ("(SELECT) UNION (SELECT)", "SELECT UNION SELECT"),
        ("(SELECT) LIMIT 1 FOR UPDATE", "SELECT LIMIT 1 FOR UPDATE"),
        ("INSERT INTO t (SELECT)", "INSERT INTO t SELECT"),
    ],
)
def test_an_empty_select_list_keeps_its_parentheses_before_a_word(sql, expected, dialect):
    text = korvel.render_sql(sql, dialect=dialect)
    assert text == expected
    assert round_trip_fault(sql, korvel.parse(sql, dialect=dialect), dialect) is None


@pytest.mark.parametrize("sql", ["(SELECT) SETTINGS a = 1", "(SELECT) FORMAT JSON", "(SELECT) FOR XML AUTO"])
def test_an_empty_select_list_keeps_its_parentheses_before_a_query_clause(sql):
    assert korvel.render_sql(sql, dialect="lenient") == sql
    assert round_trip_fault(sql, korvel.parse(sql, dialect="lenient"), "lenient") is None
