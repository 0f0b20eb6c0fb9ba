"""Rendered SQL that the engines themselves read back.

For each engine dialect a fixture holds real statements of every family (DDL
with expression indexes, FETCH and LIMIT forms, named arguments, quoted names,
...), one a line. Each is first checked against the engine's own parser; for
each statement korvel accepts, the engine must read korvel's canonical text
and the text `transpile` gives for the same dialect. The engines' parsers
are optional: a dialect whose oracle is absent is skipped.

- postgres: pglast (PostgreSQL's parser);
- duckdb: duckdb.extract_statements;
- sqlite: EXPLAIN over an empty in-memory database, where only a syntax
  error counts (an unknown table or function is not one).
"""

import pathlib

import pytest

import korvel
from documents import edit_document
from helpers import ENGINE_ORACLES, engine_reads
from tree_compare import comparable

FIXTURES = pathlib.Path(__file__).resolve().parent / "dialects" / "fixtures"

def _statements(dialect):
    lines = (FIXTURES / f"oracle_{dialect}.sql").read_text(encoding="utf-8").splitlines()
    return [line.strip().removesuffix(";") for line in lines if line.strip()]


ORACLES = ENGINE_ORACLES

CASES = [(dialect, sql) for dialect in ORACLES for sql in _statements(dialect)]


@pytest.mark.parametrize("dialect, sql", CASES, ids=[f"{d}-{i}" for i, (d, _) in enumerate(CASES)])
def test_engine_reads_the_canonical_and_transpiled_text(dialect, sql):
    accepts = ORACLES[dialect]()
    assert accepts(sql), "the fixture holds only statements the engine reads"
    try:
        korvel.parse(sql, dialect=dialect)
    except korvel.KorvelError:
        return  # korvel refuses it: nothing is rendered
    canonical = korvel.render_sql(sql, dialect=dialect)
    assert accepts(canonical), canonical
    transpiled = korvel.transpile(sql, source_dialect=dialect, target_dialect=dialect)
    assert accepts(transpiled), transpiled


@pytest.mark.parametrize("dialect", list(ORACLES))
def test_fixture_statements_are_distinct(dialect):
    statements = _statements(dialect)
    assert len(statements) == len(set(statements))


# ---------------------------------------------------------------------------
# The forms an engine reads only as written: parenthesized index expressions
# and FETCH counts, quoted argument names, character sets of types
# ---------------------------------------------------------------------------

SUBSCRIPT_BASES = ("SELECT (CAST(a AS INT[]))[1], ('{1}'::INT[])[1:2], $1[1], (x).f[1], (SELECT ARRAY[1])[1], "
                   "t.a[1][2], (ROW(1, 2))[1], (EXISTS (SELECT 1))[1], (current_schemas(true))[1][2], "
                   "((a || b))[1], (CASE WHEN a THEN b END)[1]")
SUBSCRIPT_BASES_CANONICAL = SUBSCRIPT_BASES.replace("INT[]", "INTEGER[]").replace("((a || b))", "(a || b)")


@pytest.mark.parametrize("dialect, sql, canonical", [
    # an index column that is neither a name nor a call is parenthesized
    ("postgres", "create index i on t ((a / b))", "CREATE INDEX i ON t ((a / b))"),
    ("postgres", "create unique index i on t (a desc nulls last, (b + 1)) where a > 0",
     "CREATE UNIQUE INDEX i ON t (a DESC NULLS LAST, (b + 1)) WHERE a > 0"),
    ("postgres", 'CREATE INDEX i ON t (lower(a), (a COLLATE "C"), (t.a), (-a) DESC, (a::TEXT))',
     'CREATE INDEX i ON t (lower(a), (a COLLATE "C"), (t.a), (-a) DESC, (a::TEXT))'),
    ("duckdb", "CREATE INDEX i ON t (a, (b + 1), (a || b))", "CREATE INDEX i ON t (a, (b + 1), (a || b))"),
    ("sqlite", "CREATE INDEX i ON t (a / b, b COLLATE NOCASE DESC, lower(c))",
     "CREATE INDEX i ON t ((a / b), (b COLLATE NOCASE) DESC, lower(c))"),
    ("lenient", "CREATE INDEX ON t ((a + 1) NULLS FIRST, f(x))", "CREATE INDEX ON t ((a + 1) NULLS FIRST, f(x))"),
    # a call with FILTER, OVER or WITHIN GROUP is read only in parentheses
    ("postgres", "CREATE INDEX i ON t (count(*) FILTER (WHERE a > 0), f(a) OVER (), "
                 "percentile_cont(0.5) WITHIN GROUP (ORDER BY a), f(VARIADIC a), s.g(x => 1))",
     "CREATE INDEX i ON t ((count(*) FILTER (WHERE a > 0)), (f(a) OVER ()), "
     "(percentile_cont(0.5) WITHIN GROUP (ORDER BY a)), f(VARIADIC a), s.g(x => 1))"),
    # mysql: a functional key part is ((expr)); a bare call is a prefix length
    ("mysql", "CREATE INDEX i ON t ((a + b), c(10), (lower(d)) DESC, (f(1, 2)))",
     "CREATE INDEX i ON t ((a + b), c(10), (lower(d)) DESC, (f(1, 2)))"),
    # key columns of a constraint: a name, with COLLATE, stays bare
    ("sqlite", "CREATE TABLE t (a INT, PRIMARY KEY (a COLLATE NOCASE DESC), UNIQUE (a))",
     "CREATE TABLE t (a INT, PRIMARY KEY (a COLLATE NOCASE DESC), UNIQUE (a))"),
    # a FETCH count or offset that is not a literal, parameter or name
    ("postgres", "SELECT * FROM t ORDER BY a FETCH FIRST (NULL + 1) ROWS WITH TIES",
     "SELECT * FROM t ORDER BY a FETCH FIRST (NULL + 1) ROWS WITH TIES"),
    ("postgres", "SELECT * FROM t ORDER BY a OFFSET (1 + 1) ROWS FETCH NEXT (2 * n) ROW ONLY",
     "SELECT * FROM t ORDER BY a OFFSET (1 + 1) ROWS FETCH FIRST (2 * n) ROWS ONLY"),
    ("postgres", "SELECT * FROM t ORDER BY a FETCH FIRST -1 ROWS ONLY",
     "SELECT * FROM t ORDER BY a FETCH FIRST (-1) ROWS ONLY"),
    ("postgres", "SELECT * FROM t ORDER BY a OFFSET $1 ROWS FETCH FIRST n ROWS ONLY",
     "SELECT * FROM t ORDER BY a OFFSET $1 ROWS FETCH FIRST n ROWS ONLY"),
    ("postgres", "SELECT * FROM t ORDER BY a FETCH FIRST (SELECT 3) ROWS ONLY",
     "SELECT * FROM t ORDER BY a FETCH FIRST (SELECT 3) ROWS ONLY"),
    ("duckdb", "SELECT * FROM t ORDER BY a FETCH FIRST abs(-3) ROWS ONLY",
     "SELECT * FROM t ORDER BY a FETCH FIRST (abs(-3)) ROWS ONLY"),
    # postgres subscripts only a name, a parameter, a subquery, a field
    # selection or a parenthesized expression; other engines take any base
    ("postgres", "SELECT (ARRAY[1, 2])[1]", "SELECT (ARRAY[1, 2])[1]"),
    ("postgres", "SELECT (string_to_array(s, ','))[2] FROM t", "SELECT (string_to_array(s, ','))[2] FROM t"),
    ("postgres", SUBSCRIPT_BASES, SUBSCRIPT_BASES_CANONICAL),
    ("duckdb", "SELECT f(x)[1], (f(x))[1][2], [1, 2][1], (ARRAY[1])[1]",
     "SELECT f(x)[1], f(x)[1][2], [1, 2][1], ARRAY[1][1]"),
    # a named argument's name is quoted when it would not read back bare
    ("duckdb", "SELECT union_value(\"member name 1\" := 'hello')",
     "SELECT union_value(\"member name 1\" := 'hello')"),
    ("duckdb", 'SELECT f("a b" := 1)', 'SELECT f("a b" := 1)'),
    ("postgres", 'SELECT f("select" => 1, "a""b" => 2, "x" => 3, _y1 => 4)',
     'SELECT f("select" => 1, "a""b" => 2, x => 3, _y1 => 4)'),
    ("lenient", 'SELECT f("é" => 1, "1a" => 2)', 'SELECT f("é" => 1, "1a" => 2)'),
    # character sets of types are kept in every mode, as written
    ("mysql", "SELECT CAST('x' AS CHAR CHARACTER SET utf8)", "SELECT CAST('x' AS CHARACTER CHARACTER SET utf8)"),
    ("mysql", "CREATE TABLE t (a VARCHAR(10) CHARACTER SET utf8mb4)",
     "CREATE TABLE t (a CHARACTER VARYING(10) CHARACTER SET utf8mb4)"),
    ("mysql", "CREATE TABLE t (a MEDIUMTEXT CHARACTER SET latin1 BINARY, b CHAR(3) ASCII, c ENUM('x') CHARSET utf8, "
              "d SET('y') CHARACTER SET utf8 BINARY, e CHAR UNICODE)",
     "CREATE TABLE t (a MEDIUMTEXT CHARACTER SET latin1 BINARY, b CHARACTER(3) ASCII, c ENUM('x') CHARACTER SET utf8, "
     "d SET('y') CHARACTER SET utf8 BINARY, e CHARACTER UNICODE)"),
])
def test_engine_forms_render_and_round_trip(dialect, sql, canonical):
    assert korvel.render_sql(sql, dialect=dialect) == canonical
    assert korvel.render_sql(canonical, dialect=dialect) == canonical
    document = korvel.parse(sql, dialect=dialect)
    assert korvel.render_document(document, dialect=dialect) == canonical
    assert korvel.transpile(sql, source_dialect=dialect, target_dialect=dialect) == canonical
    assert comparable(korvel.parse(canonical, dialect=dialect)) == comparable(document)
    wrapped = korvel.render_sql(sql, dialect=dialect, mode="parenthesized")
    assert comparable(korvel.parse(wrapped, dialect=dialect)) == comparable(document)


@pytest.mark.parametrize("source, target, sql, transpiled", [
    ("duckdb", "postgres", "SELECT f(x)[1], (f(x))[1][2]", "SELECT (f(x))[1], (f(x))[1][2]"),
    ("postgres", "duckdb", "SELECT (f(x))[1], (ARRAY[1])[1:2]", "SELECT f(x)[1], ARRAY[1][1:2]"),
    ("duckdb", "postgres", "SELECT 'abc'[1], (a + 1)[2]", "SELECT ('abc')[1], (a + 1)[2]"),
])
def test_transpiled_subscript_base_is_written_as_the_target_reads_it(source, target, sql, transpiled):
    assert korvel.transpile(sql, source_dialect=source, target_dialect=target) == transpiled


# Parenthesized mode wraps the compound forms only: a call or an array as a
# subscript base still takes the pair postgres needs, and no base two.
def test_postgres_reads_the_parenthesized_subscripts():
    text = korvel.render_sql("SELECT (ARRAY[1])[1], (f(x))[1], (a || b)[1], (-a)[1][2], $1[1]", dialect="postgres",
                             mode="parenthesized")
    assert text == "SELECT ((ARRAY[1])[1]), ((f(x))[1]), ((a || b)[1]), (((-a)[1])[2]), ($1[1])"
    assert engine_reads("postgres", text)


@pytest.mark.parametrize("dialect, sql, pretty", [
    ("mysql", "select cast('x' as char character set utf8)", "SELECT CAST('x' AS CHAR CHARACTER SET utf8)"),
    ("postgres", "select f(\"a b\" => 1)", 'SELECT f("a b" => 1)'),
])
def test_pretty_printer_keeps_the_forms(dialect, sql, pretty):
    assert korvel.format(sql, dialect=dialect) == pretty


def test_redacted_argument_name_and_character_set():
    assert korvel.render_sql('SELECT f("a b" => 1)', dialect="postgres", mode="redacted") == "SELECT id(id => ?)"
    assert korvel.render_sql("SELECT CAST(a AS CHAR CHARACTER SET utf8)", dialect="mysql", mode="redacted") == (
        "SELECT CAST(id AS CHARACTER CHARACTER SET id)")


def test_constraint_key_expression_from_a_document_is_parenthesized():
    def negate_key(statements):
        constraint = statements[0]["CreateTable"]["create"]["body"]["Definition"]["elements"][1]
        key = constraint["Constraint"]["constraint"]["constraint"]["Unique"]["columns"][0]
        key["expr"] = {"UnaryOp": {"op": "Minus", "expr": key["expr"], "meta": key["expr"]["Column"]["meta"]}}

    document = edit_document(korvel.parse("CREATE TABLE t (a INT, UNIQUE (a))"), negate_key)
    assert korvel.render_document(document) == "CREATE TABLE t (a INTEGER, UNIQUE ((-a)))"
