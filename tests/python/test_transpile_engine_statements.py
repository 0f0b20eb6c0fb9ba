"""The statements and clauses a target's engine reads otherwise than korvel's grammar of it: transpile writes the
engine's own form where it means the same, else refuses naming what the target lacks. Each row asks the engine
where it runs here: sqlite3 and duckdb run the text on a database holding t (a INTEGER); pglast parses
postgres's.
"""

import pytest

from helpers import assert_refused_as_lacking, engine_connection, engine_reads, engine_rows, transpile_refusal, transpiled

# (source, target, input, the target's text)
FORM_ROWS = [
    # sqlite runs every transaction serializable, duckdb at a snapshot (postgres's REPEATABLE READ): a level at or
    # below it is left out, as the standard lets a transaction run stricter than asked; DEFERRABLE counts only in
    # a SERIALIZABLE READ ONLY transaction; READ WRITE is sqlite's one access mode
    ("postgres", "sqlite", "BEGIN TRANSACTION ISOLATION LEVEL SERIALIZABLE", "BEGIN"),
    ("postgres", "sqlite", "BEGIN ISOLATION LEVEL READ COMMITTED, READ WRITE, DEFERRABLE", "BEGIN"),
    ("postgres", "duckdb", "START TRANSACTION ISOLATION LEVEL REPEATABLE READ, READ WRITE, DEFERRABLE",
     "START TRANSACTION READ WRITE"),
    ("mysql", "duckdb", "START TRANSACTION ISOLATION LEVEL READ COMMITTED, READ ONLY", "START TRANSACTION READ ONLY"),
    # postgres's SET NAMES takes the character set's name as a string
    ("mysql", "postgres", "SET NAMES latin1", "SET NAMES 'latin1'"),
    # sqlite's join words are no call's name: quoted, they name the function
    ("mysql", "sqlite", "SELECT left(a, 2), RIGHT(a, 1) FROM t", "SELECT `left`(a, 2), `RIGHT`(a, 1) FROM t"),
    # sqlite 3.40 reads no `_` between digits
    ("duckdb", "sqlite", "SELECT 1_000_000, 1_2.5, .000_1", "SELECT 1000000, 12.5, .0001"),
    # sqlite's index keys take no NULLS FIRST or LAST: an index's order changes no query's rows
    ("postgres", "sqlite", "CREATE INDEX i ON t (a DESC NULLS LAST)", "CREATE INDEX i ON t (a DESC)"),
    # sqlite has no TABLE t
    ("postgres", "sqlite", "TABLE t", "SELECT * FROM t"),
    # postgres's lower bound of BETWEEN is an expression without COLLATE
    ("duckdb", "postgres", "SELECT 'm' BETWEEN (a COLLATE nocase) AND b FROM t",
     "SELECT 'm' BETWEEN (a COLLATE nocase) AND b FROM t"),
]


def engine_refuses(target, sql):
    """Whether the target's engine refuses `sql`: pglast's parse of postgres's, the others' run of it on a database
    holding t (a INTEGER)."""
    if target == "postgres":
        return not engine_reads(target, sql)
    db, error = engine_connection(target)
    db.execute("CREATE TABLE t (a INTEGER)")
    try:
        db.execute(sql)
    except error:
        return True
    return False


@pytest.mark.parametrize("source, target, sql, text", FORM_ROWS)
def test_the_target_engines_own_form_is_written(source, target, sql, text):
    assert transpiled(sql, source, target) == text
    assert engine_reads(target, text), text
    if sql != text:
        assert engine_refuses(target, sql)


def test_postgres_reads_a_collated_lower_bound_only_in_parentheses():
    assert not engine_reads("postgres", "SELECT 'm' BETWEEN a COLLATE nocase AND b FROM t")
    assert engine_reads("postgres", "SELECT 'm' BETWEEN b AND a COLLATE nocase FROM t")
    assert transpiled("SELECT 'm' BETWEEN b AND (a COLLATE nocase) FROM t", "duckdb", "postgres") == (
        "SELECT 'm' BETWEEN b AND a COLLATE nocase FROM t")


def test_the_forms_give_the_sources_rows():
    # (duckdb's 1_2.5 is a DECIMAL, sqlite's 12.5 a REAL: the same number)
    assert engine_rows("sqlite", "SELECT 1000000, 12.5, .0001") == [
        tuple(float(v) if i else v for i, v in enumerate(row))
        for row in engine_rows("duckdb", "SELECT 1_000_000, 1_2.5, .000_1")]
    setup = ["CREATE TABLE t (a INTEGER)", "INSERT INTO t VALUES (1), (2)"]
    assert engine_rows("sqlite", "SELECT * FROM t", setup) == engine_rows("duckdb", "TABLE t", setup)
    db, _ = engine_connection("duckdb")
    db.execute("START TRANSACTION READ ONLY")
    with pytest.raises(Exception, match="read-only"):
        db.execute("CREATE TABLE u (a INTEGER)")


@pytest.mark.parametrize("source, target, sql", [
    ("postgres", "postgres", "BEGIN ISOLATION LEVEL SERIALIZABLE"),
    ("postgres", "duckdb", "BEGIN READ ONLY"),
    ("mysql", "mysql", "SET NAMES latin1"),
    ("mysql", "postgres", "SELECT left(a, 2) FROM t"),
    ("duckdb", "duckdb", "SELECT 1_000"),
    ("duckdb", "duckdb", "SELECT x.replace('a', 'b') FROM t"),
    ("postgres", "duckdb", "SELECT s.f(1)"),
    ("duckdb", "sqlite", "SELECT s.t.a FROM s.t"),
    ("duckdb", "sqlite", "SELECT a FROM t UNION ALL SELECT a FROM t"),
    ("postgres", "duckdb", "COPY t FROM STDIN WITH (FORMAT csv, FORCE_NOT_NULL (a))"),
    ("postgres", "duckdb", "CREATE TABLE t2 (a INTEGER, b INTEGER GENERATED ALWAYS AS (a / 2) VIRTUAL)"),
])
def test_what_the_target_reads_is_kept(source, target, sql):
    assert transpiled(sql, source, target) == sql


RECURSIVE = "WITH RECURSIVE r(n) AS (SELECT 1 UNION ALL "
RECURSIVE_AGGREGATE = "aggregate, GROUP BY or window function in a recursive WITH query's recursive term"

# (source, target, input, what the target has none of, its span, the engine's message where it runs; None where
# the engine here cannot settle it)
LACKING_ROWS = [
    ("postgres", "sqlite", "BEGIN TRANSACTION READ ONLY", "read-only transactions", "18..27", "syntax error"),
    ("postgres", "duckdb", "BEGIN ISOLATION LEVEL SERIALIZABLE", "SERIALIZABLE isolation level", "6..34",
     'at or near "ISOLATION"'),
    ("postgres", "sqlite", "SET TRANSACTION ISOLATION LEVEL SERIALIZABLE", "SET TRANSACTION statement", "0..44",
     'near "SET"'),
    ("mysql", "duckdb", "SET TRANSACTION ISOLATION LEVEL SERIALIZABLE", "SET TRANSACTION statement", "0..44",
     'at or near "ISOLATION"'),
    ("postgres", "duckdb", "SET SESSION CHARACTERISTICS AS TRANSACTION READ WRITE",
     "SET SESSION CHARACTERISTICS statement", "0..53", 'at or near "AS"'),
    ("mysql", "duckdb", "SET NAMES latin1", "SET NAMES statement", "0..16", 'at or near "latin1"'),
    ("postgres", "duckdb", "SET ROLE r", "SET ROLE statement", "0..10", 'at or near "r"'),
    ("postgres", "duckdb", "SET LOCAL TIME ZONE 'UTC'", "SET LOCAL", "0..25", "SET LOCAL is not implemented"),
    ("postgres", "duckdb", "SET CONSTRAINTS ALL DEFERRED", "SET CONSTRAINTS statement", "0..28", 'at or near "ALL"'),
    ("postgres", "duckdb", "SET custom.x = 1", "setting of a qualified name", "4..12", 'at or near "."'),
    ("postgres", "duckdb", "CREATE SCHEMA s AUTHORIZATION r", "AUTHORIZATION in CREATE SCHEMA", "0..31",
     'at or near "AUTHORIZATION"'),
    ("duckdb", "sqlite", "SELECT main.f(1)", "schema-qualified function names", "7..16", 'near "\\("'),
    ("duckdb", "sqlite", "SELECT count(DISTINCT a) OVER () FROM t", "DISTINCT in a window's aggregate", "7..32",
     "DISTINCT is not supported for window functions"),
    # postgres: "DISTINCT is not implemented for window functions" (parsed, refused when it runs)
    ("duckdb", "postgres", "SELECT count(DISTINCT a) OVER () FROM t", "DISTINCT in a window's aggregate", "7..32",
     None),
    ("duckdb", "sqlite", "SELECT t.a.b.c FROM t", "column names of more than 3 parts", "7..14", 'near "."'),
    ("duckdb", "sqlite", "CREATE VIEW d.s.v AS SELECT 1", "names of 3 parts here", "12..17", 'near "."'),
    ("duckdb", "sqlite", "SELECT * FROM a.b.f()", "names of 3 parts here", "14..21", 'near "."'),
    ("duckdb", "sqlite", "SELECT CAST(a AS main.u) FROM t", "schema-qualified type names", "17..23", 'near "."'),
    ("postgres", "sqlite", "CREATE INDEX i ON main.t (a)",
     "schema before the table's name in CREATE INDEX, whose index's name takes it", "18..22", 'near "."'),
    ("postgres", "duckdb", 'CREATE INDEX i ON t (a COLLATE "C")', "COLLATE in an index key", "21..34",
     "Index with collation not supported"),
    ("postgres", "duckdb", "CREATE TABLE t2 (a INT GENERATED ALWAYS AS IDENTITY)",
     "identity columns (GENERATED ... AS IDENTITY)", "23..51", 'at or near "IDENTITY"'),
    ("postgres", "sqlite", "INSERT INTO t OVERRIDING SYSTEM VALUE VALUES (1)", "OVERRIDING SYSTEM VALUE", "14..37",
     'near "OVERRIDING"'),
    ("postgres", "sqlite", "INSERT INTO t VALUES (1) ON CONFLICT ON CONSTRAINT c DO NOTHING",
     "ON CONFLICT ON CONSTRAINT", "37..52", 'near "ON"'),
    ("postgres", "duckdb", "INSERT INTO t VALUES (1) ON CONFLICT ON CONSTRAINT c DO NOTHING",
     "ON CONFLICT ON CONSTRAINT", "37..52", "ON CONSTRAINT conflict target is not supported"),
    ("postgres", "duckdb", "INSERT INTO t VALUES (1) ON CONFLICT (abs(a)) DO NOTHING", "ON CONFLICT of an expression",
     "38..44", 'at or near "\\("'),
    ("postgres", "duckdb", "CREATE UNLOGGED TABLE t2 (a INT)", "UNLOGGED tables", "0..32", 'at or near "UNLOGGED"'),
    ("postgres", "duckdb", "CREATE TABLE t2 (a INT REFERENCES t DEFERRABLE)", "DEFERRABLE or INITIALLY of a constraint",
     "36..46", 'at or near "DEFERRABLE"'),
    ("postgres", "duckdb", "CREATE TABLE t2 (a INT CHECK (a > 0) NO INHERIT)", "NO INHERIT", "23..47",
     'at or near "NO"'),
    ("postgres", "sqlite", "CREATE TABLE t2 ()", "table of no column", "16..18", 'near "\\)"'),
    ("postgres", "duckdb", "CREATE TABLE t2 ()", "table of no column", "16..18", "at least one column"),
    ("postgres", "sqlite", "CREATE TABLE t2 (b) AS SELECT 1", "column names in CREATE TABLE ... AS", "0..31",
     'near "AS"'),
    ("postgres", "sqlite", "UPDATE t SET a = DEFAULT", "DEFAULT as a SET value", "17..24", 'near "DEFAULT"'),
    ("postgres", "sqlite", "SELECT CURRENT_TIMESTAMP(0)", "precision of CURRENT_TIMESTAMP", "7..27", 'near "\\("'),
    ("postgres", "duckdb", "SELECT * FROM ROWS FROM (f(1), g(2))", "ROWS FROM", "14..36", 'at or near "FROM"'),
    ("lenient", "duckdb", "SELECT * FROM t TABLESAMPLE SYSTEM (a)", "TABLESAMPLE of a size other than a number",
     "36..37", 'at or near "a"'),
    ("lenient", "duckdb", "SELECT * FROM t TABLESAMPLE SYSTEM (10) REPEATABLE (1 + 2)",
     "REPEATABLE of a seed other than a number", "52..57", 'at or near "\\+"'),
    ("postgres", "duckdb", "SELECT * FROM f(1) AS x(a INT)", "column definition list after a call in FROM", "23..30",
     'at or near "INT"'),
    ("postgres", "duckdb", "COPY (DELETE FROM t RETURNING a) TO STDOUT", "COPY of a statement other than a query",
     "5..32", 'at or near "DELETE"'),
    ("postgres", "duckdb", "COPY t FROM STDIN WHERE a > 1", "WHERE in COPY", "24..29", 'at or near "WHERE"'),
    ("postgres", "duckdb", "TRUNCATE t, u", "TRUNCATE of several tables", "0..13", 'at or near ","'),
    ("duckdb", "sqlite", "SELECT a FROM t EXCEPT ALL SELECT a FROM t", "EXCEPT ALL", "0..42", 'near "ALL"'),
    ("duckdb", "sqlite", "SELECT a FROM t INTERSECT ALL SELECT a FROM t", "INTERSECT ALL", "0..45", 'near "ALL"'),
    ("postgres", "duckdb", "COPY t FROM STDIN CSV FREEZE", "such COPY option", "22..28", None),
    ("postgres", "duckdb", "COPY t FROM 'f.csv' WITH (FORMAT csv, FORCE_NULL (a))", "such COPY option", "38..52",
     'Unrecognized option "force_null"'),
    ("postgres", "duckdb", "COPY t FROM 'f.csv' (HEADER on)", "ON or OFF as an option's value", "28..30",
     'at or near "on"'),
    ("postgres", "duckdb", "SELECT interval(0) '1 day 01:23:45.6789'", "precision of an interval literal", "7..40",
     "syntax error"),
    ("postgres", "duckdb", "CREATE TABLE t2 (a INT, b INT GENERATED ALWAYS AS (a / 2) VIRTUAL UNIQUE)",
     "constraint of a generated column", "66..72", "Constraints on generated columns"),
    ("duckdb", "postgres", "DROP SCHEMA d.s", "database part in a schema's name", "12..13", "syntax error"),
    ("duckdb", "postgres", "ALTER TABLE t DROP COLUMN s.f", "DROP COLUMN of a field", "14..29", "syntax error"),
    ("duckdb", "postgres", "EXPLAIN ALTER TABLE t RENAME a TO b", "EXPLAIN of such a statement", "0..35",
     "syntax error"),
    # sqlite's recursive term is no aggregate query: an aggregate or window call in the select list of a SELECT
    # that reads the WITH query, else the SELECT of its GROUP BY or HAVING; WITH alone is recursive there too
    ("postgres", "sqlite", RECURSIVE + "SELECT max(n) + 1 FROM r WHERE n < 3) SELECT * FROM r", RECURSIVE_AGGREGATE,
     "50..56", "recursive aggregate queries not supported"),
    ("postgres", "sqlite", "WITH RECURSIVE r(n) AS (SELECT 1 UNION SELECT count(*) FILTER (WHERE n > 0) FROM r "
     "WHERE n < 3) SELECT * FROM r", RECURSIVE_AGGREGATE, "46..75", "recursive aggregate queries not supported"),
    ("postgres", "sqlite", RECURSIVE + "SELECT n + 1 FROM r GROUP BY n HAVING n < 3) SELECT * FROM r",
     RECURSIVE_AGGREGATE, "43..86", "recursive aggregate queries not supported"),
    ("postgres", "sqlite", RECURSIVE + "SELECT row_number() OVER () + n FROM r WHERE n < 3) SELECT * FROM r",
     RECURSIVE_AGGREGATE, "50..70", "cannot use window functions in recursive queries"),
    ("mssql", "sqlite", "WITH r(n) AS (SELECT 1 UNION ALL SELECT MAX(n) + 1 FROM r WHERE n < 3) SELECT * FROM r",
     RECURSIVE_AGGREGATE, "40..46", "recursive aggregate queries not supported"),
    ("mysql", "sqlite", RECURSIVE + "SELECT 1 FROM t UNION ALL SELECT sum(n) FROM t JOIN r ON TRUE) SELECT * FROM r",
     RECURSIVE_AGGREGATE, "76..82", "recursive aggregate queries not supported"),
    # duckdb: no aggregate or window function in a generated column, however deep in its expression
    ("postgres", "duckdb", "CREATE TABLE t2 (a INT, b INT GENERATED ALWAYS AS (avg(a)) VIRTUAL)",
     "aggregate or window function in a generated column", "51..57", "Aggregate functions are not supported here"),
    ("postgres", "duckdb", "CREATE TABLE t2 (a INT, b INT GENERATED ALWAYS AS (abs(count(*)) + a) VIRTUAL)",
     "aggregate or window function in a generated column", "55..63", "Aggregate functions are not supported here"),
    ("postgres", "duckdb", "CREATE TABLE t2 (a INT, b INT GENERATED ALWAYS AS (sum(a) OVER ()) VIRTUAL)",
     "aggregate or window function in a generated column", "51..65", "Window functions are not supported here"),
]


@pytest.mark.parametrize("source, target, sql, construct, span, engine_says", LACKING_ROWS)
def test_what_the_targets_engine_lacks_is_refused_naming_it(source, target, sql, construct, span, engine_says):
    assert_refused_as_lacking(sql, source, target, construct, span, engine_says)


# Their neighbours, written as they are and run: an aggregate in the terms before the first that reads the WITH
# query, or in a subquery of the recursive term; a generated column of a scalar call.
@pytest.mark.parametrize("source, target, sql", [
    ("postgres", "sqlite", "WITH RECURSIVE r(n) AS (SELECT count(*) FROM t UNION ALL SELECT n + 1 FROM r WHERE n < 3) "
     "SELECT * FROM r"),
    ("postgres", "sqlite", RECURSIVE + "SELECT max(a) FROM t UNION ALL SELECT n + 1 FROM r WHERE n < 3) SELECT * FROM r"),
    ("postgres", "sqlite", RECURSIVE + "SELECT (SELECT max(a) FROM t) + n FROM r WHERE n < 3) SELECT * FROM r"),
    ("postgres", "duckdb", "CREATE TABLE t2 (a INTEGER, b INTEGER GENERATED ALWAYS AS (coalesce(a, 0) + 1) VIRTUAL)"),
])
def test_an_aggregate_where_the_engine_takes_it_is_written(source, target, sql):
    assert transpiled(sql, source, target) == sql
    assert not engine_refuses(target, sql)


# duckdb's binder reads x.f(1) as the method f of a column x where there is one, else as the function f of a
# schema x: the tree cannot tell, so a target that reads only the function is given neither.
@pytest.mark.parametrize("sql, span", [
    ("SELECT x.replace('a', 'b') FROM t", "7..26"),
    ("SELECT main.nextval('s')", "7..24"),
])
def test_a_call_duckdb_may_read_as_a_method_is_refused(sql, span):
    start, end = map(int, span.split(".."))
    assert transpile_refusal(sql, "duckdb", "postgres") == (
        "postgres reads the call as a function of a schema, where duckdb calls a method of the column before the "
        "`.` when there is one: `%s` at bytes %s" % (sql[start:end], span))
    db, _ = engine_connection("duckdb")
    assert db.execute("SELECT x.replace('a', 'b') FROM (VALUES ('abc')) AS t(x)").fetchall() == [("bbc",)]


# postgres's TABLESAMPLE SYSTEM (10) keeps a tenth of the rows, duckdb's ten of them
def test_a_sample_of_a_percentage_is_refused_for_a_sample_of_rows():
    sql = "SELECT * FROM t TABLESAMPLE SYSTEM (10)"
    assert transpile_refusal(sql, "postgres", "duckdb") == (
        "duckdb reads the sample's size as a number of rows, where postgres's is a percentage of the table: "
        "`TABLESAMPLE SYSTEM (10)` at bytes 16..39")
    assert engine_rows("duckdb", "SELECT count(*) FROM range(1000) TABLESAMPLE SYSTEM (10)") == [(10,)]
