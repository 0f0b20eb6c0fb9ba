"""A name's case by each engine's rule: a name of a source whose quotes decide no case (mssql, mysql, sqlite, duckdb,
bigquery, hive, databricks) is written for postgres, redshift and snowflake as the target's fold of it, and names
that only their quotes keep apart in postgres are refused for a target that reads them as one. Schemas and their
queries run on PostgreSQL (the server PGHOST names; the rows skip without it), duckdb and sqlite. Beside them, forms
the target has written its way: duckdb's sideless semi and anti joins, sqlite's SET column, duckdb's key columns.
"""

import subprocess

import pytest

import korvel
from helpers import engine_rows, load_tool, transpile_refusal, transpiled

tool = load_tool("value_class_run")


def postgres_script_rows(statements, postgres_runs):
    """The rows of the last of `statements` as text, run in order in a schema of their own that is rolled back;
    the server's first error fails the test."""
    if not postgres_runs:
        pytest.skip("no PostgreSQL server (PGHOST)")
    script = ["BEGIN;", "CREATE SCHEMA name_case;", "SET search_path = name_case;"]
    script += [s + ";" for s in statements[:-1]]
    script += ["\\echo @@rows", statements[-1] + ";", "ROLLBACK;"]
    r = subprocess.run(["psql", "-X", "-A", "-t", "-q", "-v", "ON_ERROR_STOP=1"], input="\n".join(script) + "\n",
                       capture_output=True, text=True, timeout=60, env=tool.psql_env())
    assert r.returncode == 0, r.stderr
    return [tuple(line.split("|")) for line in r.stdout.split("@@rows", 1)[1].split()]


# ---- names of a source whose quotes decide no case, for postgres and snowflake ---------------------------------

FOLDED = [
    # mssql's [Discount] and Discount are one column: postgres's discount, which its bare Discount
    # names too (a bare name stays as written: the target folds it)
    ("mssql", "postgres", "CREATE TABLE t ([Discount] REAL CHECK (Discount >= 0))",
     "CREATE TABLE t (discount REAL CHECK (Discount >= 0))"),
    ("mssql", "postgres", "SELECT [Name], name, NAME FROM [Person]", "SELECT name, name, NAME FROM person"),
    ("mssql", "snowflake", "SELECT [Name], name, NAME FROM [Person]", "SELECT NAME, name, NAME FROM PERSON"),
    ("mssql", "redshift", "SELECT [Name] FROM [dbo].[Person]", "SELECT name FROM dbo.person"),
    # quoted in the folded case where the name needs quotes: a space, a reserved word, a leading digit
    ("mssql", "postgres", "SELECT [Order Details].[Unit Price], [User], [1a] FROM [Order Details]",
     'SELECT "order details"."unit price", "user", "1a" FROM "order details"'),
    # a mysql dump's backquoted names, queried bare
    ("mysql", "postgres", "CREATE TABLE `Orders` (`OrderID` INT, `Offset` INT)",
     'CREATE TABLE orders (orderid INTEGER, "offset" INTEGER)'),
    ("mysql", "postgres", "SELECT OrderID, Offset FROM Orders", 'SELECT OrderID, "offset" FROM Orders'),
    ("mysql", "postgres", "INSERT INTO mysql.user (Host, User) VALUES (1, 2)",
     'INSERT INTO mysql."user" (Host, "user") VALUES (1, 2)'),
    ("duckdb", "postgres", 'SELECT "Name" FROM "Person"', "SELECT name FROM person"),
    # a function's bare name keeps its letters (the target folds it), a collation's name its own
    ("mssql", "postgres", "SELECT COUNT(*), [dbo].[MyFn](x) FROM t", "SELECT COUNT(*), dbo.myfn(x) FROM t"),
    ("duckdb", "postgres", "SELECT a COLLATE \"C\" FROM t", "SELECT a COLLATE \"C\" FROM t"),
    # mssql's quoted type words are its built-in types: [XML] is postgres's xml
    ("mssql", "postgres", "CREATE TABLE t (a [XML], b [int], c [nvarchar](25), d [char], e [NCHAR])",
     "CREATE TABLE t (a xml, b INTEGER, c VARCHAR(25), d CHAR, e CHAR)"),
]


@pytest.mark.parametrize("source, target, sql, expected", FOLDED)
def test_a_name_is_written_as_the_targets_fold_of_it(source, target, sql, expected):
    assert transpiled(sql, source, target) == expected


# Every type word of mssql's, quoted in either case and with a length where it takes one, is mssql's built-in type:
# the target's type of its values, which the target's engine creates a column of, or refused where it has none.
MSSQL_TYPE_WORDS = ["money", "smallmoney", "image", "uniqueidentifier", "tinyint", "datetime2", "datetime",
                    "smalldatetime", "nvarchar", "ntext", "sysname", "xml", "datetimeoffset", "sql_variant",
                    "hierarchyid", "geography", "geometry", "rowversion", "int", "integer", "smallint", "bigint",
                    "decimal", "numeric", "float", "real", "date", "char", "varchar", "nchar", "text", "bit"]
SIZED = {"datetime2", "nvarchar", "datetimeoffset", "decimal", "numeric", "char", "varchar", "nchar"}


@pytest.mark.parametrize("target", ["postgres", "duckdb"])
def test_every_quoted_mssql_type_word_is_its_built_in_type(target, postgres_runs):
    written = []
    for word in MSSQL_TYPE_WORDS:
        for spelled in ["[%s]" % word, "[%s]" % word.upper()] + (["[%s](5)" % word] if word in SIZED else []):
            try:
                written.append(transpiled("CREATE TABLE t (c %s)" % spelled, "mssql", target))
            except korvel.RenderError as e:
                assert "has no type of the values of mssql's built-in type" in str(e)
    assert len(written) == {"postgres": 57, "duckdb": 55}[target]  # of 72: xml too has no duckdb type
    if target == "duckdb":
        duckdb = pytest.importorskip("duckdb")
        for text in written:
            duckdb.connect().execute(text)
    else:
        postgres_script_rows([s.replace("TABLE t ", "TABLE t%d " % i) for i, s in enumerate(written)] + ["SELECT 1"],
                             postgres_runs)


# The same in its own dialect: nothing changes.
@pytest.mark.parametrize("dialect, sql", [
    ("mssql", "SELECT [Name], name, NAME FROM [Person]"),
    ("postgres", 'SELECT "Name", name FROM "Person"'),
    ("mysql", "SELECT `OrderID` FROM Orders"),
])
def test_a_name_keeps_its_spelling_in_its_own_dialect(dialect, sql):
    assert korvel.render_sql(sql, dialect) == sql
    assert transpiled(sql, dialect, dialect) == sql


# Schemas and their queries, each source's statements in order, on PostgreSQL; the source's own rows where its
# engine runs here.
SCRIPTS = [
    ("mssql", ["CREATE TABLE [Order Details] ([OrderID] INT, [Discount] REAL CHECK (Discount >= 0))",
               "INSERT INTO [Order Details] (OrderID, [Discount]) VALUES (1, 0.5)",
               "SELECT [OrderID], orderid, ORDERID, discount FROM [Order Details] WHERE [Order Details].Discount > 0"],
     [(1, 1, 1, 0.5)]),
    ("mssql", ["CREATE TABLE [Person] ([Name] VARCHAR(10), [Data] [XML], [Born] [datetime2])",
               "INSERT INTO Person (name) VALUES ('a')", "SELECT [Name], name, NAME FROM [Person]"],
     [("a", "a", "a")]),
    ("mysql", ["CREATE TABLE `Orders` (`OrderID` INT, `Offset` INT)", "INSERT INTO Orders VALUES (7, 2)",
               "SELECT OrderID, `Offset` FROM Orders"], [(7, 2)]),
    ("sqlite", ['CREATE TABLE "Item" ("Price" INT)', "INSERT INTO item VALUES (3)", 'SELECT price, "PRICE" FROM ITEM'],
     [(3, 3)]),
    ("duckdb", ['CREATE TABLE "Item" ("Price" INT)', "INSERT INTO item VALUES (3)", 'SELECT price, "PRICE" FROM ITEM'],
     [(3, 3)]),
]


@pytest.mark.parametrize("source, statements, rows", SCRIPTS)
def test_a_schema_and_its_queries_run_on_postgres(source, statements, rows, postgres_runs):
    written = [transpiled(s, source, "postgres") for s in statements]
    if source in ("sqlite", "duckdb"):
        assert engine_rows(source, statements[-1], statements[:-1]) == rows
    assert postgres_script_rows(written, postgres_runs) == [tuple(str(v) for v in row) for row in rows]


# ---- names only case keeps apart, for a target whose names ignore case -----------------------------------------

@pytest.mark.parametrize("source, target, sql, message", [
    ("postgres", "duckdb", 'SELECT "A", a FROM t',
     'duckdb reads the names as one, where postgres keeps them apart by their case: `"A"` and `a` at bytes 12..13'),
    ("postgres", "mysql", 'CREATE TABLE t ("Id" INT, id INT)',
     'mysql reads the names as one, where postgres keeps them apart by their case: `"Id"` and `id` at bytes 26..28'),
    ("snowflake", "duckdb", 'SELECT "a", A FROM t',
     'duckdb reads the names as one, where snowflake keeps them apart by their case: `"a"` and `A` at bytes 12..13'),
    # the first quote of a script after statements without one
    ("postgres", "duckdb", 'SELECT a FROM t; SELECT "A", a FROM t',
     'duckdb reads the names as one, where postgres keeps them apart by their case: `"A"` and `a` at bytes 29..30'),
    # past the few names a statement's record searches in a row, before it and after
    ("postgres", "duckdb", 'SELECT "X", ' + ", ".join("c%d" % i for i in range(40)) + ', x FROM t',
     'duckdb reads the names as one, where postgres keeps them apart by their case: `"X"` and `x` at bytes 202..203'),
    ("postgres", "duckdb", 'SELECT ' + ", ".join("c%d" % i for i in range(40)) + ', "C7", "c39" FROM t',
     'duckdb reads the names as one, where postgres keeps them apart by their case: `c7` and `"C7"` at bytes 197..201'),
    # a bare name read in lower case, and past the row of names noted before any is searched
    ("postgres", "duckdb", 'SELECT Ab, "AB" FROM t',
     'duckdb reads the names as one, where postgres keeps them apart by their case: `Ab` and `"AB"` at bytes 11..15'),
    ("postgres", "duckdb", 'SELECT Ab, ' + ", ".join('"c%d"' % i for i in range(300)) + ', "AB" FROM t',
     'duckdb reads the names as one, where postgres keeps them apart by their case: `Ab` and `"AB"` at bytes 2301..2305'),
    ("postgres", "duckdb", 'SELECT ' + ", ".join('"c%d"' % i for i in range(300)) + ', "C7" FROM t',
     'duckdb reads the names as one, where postgres keeps them apart by their case: `"c7"` and `"C7"` at bytes 2297..2301'),
])
def test_names_only_case_keeps_apart_are_refused(source, target, sql, message):
    assert transpile_refusal(sql, source, target) == message


def test_duckdb_reads_postgres_names_apart_by_case_as_one():
    duckdb = pytest.importorskip("duckdb")
    db = duckdb.connect()
    with pytest.raises(duckdb.Error):
        db.execute('CREATE TABLE t ("Id" INT, id INT)')
    # one name in one case, and names in two statements, are written as they stand
    assert transpiled('SELECT "A" FROM t; SELECT a FROM t', "postgres", "duckdb") == 'SELECT "A" FROM t; SELECT a FROM t'


# ---- forms the target has, written its way --------------------------------------------------------------------

@pytest.mark.parametrize("join, written, exists", [
    ("LEFT SEMI JOIN", "SEMI JOIN", "EXISTS"),
    ("LEFT ANTI JOIN", "ANTI JOIN", "NOT EXISTS"),
])
def test_a_left_semi_or_anti_join_is_duckdbs_sideless_one(join, written, exists):
    sql = "SELECT a.x FROM a %s b ON a.x = b.x ORDER BY a.x" % join
    text = transpiled(sql, "databricks", "duckdb")
    # databricks puts NULLs first ascending, duckdb last: NULLS FIRST says so
    assert text == "SELECT a.x FROM a %s b ON a.x = b.x ORDER BY a.x NULLS FIRST" % written
    setup = ["CREATE TABLE a (x INT)", "CREATE TABLE b (x INT)", "INSERT INTO a VALUES (1), (2), (NULL)",
             "INSERT INTO b VALUES (1), (1), (NULL)"]
    same = "SELECT a.x FROM a WHERE %s (SELECT 1 FROM b WHERE a.x = b.x) ORDER BY a.x NULLS FIRST" % exists
    assert engine_rows("duckdb", text, setup) == engine_rows("duckdb", same, setup)
    assert korvel.render_sql(sql, "databricks") == sql


def test_sqlites_set_column_is_unqualified():
    text = transpiled("UPDATE t SET t.a = 1", "mssql", "sqlite")
    assert text == "UPDATE t SET a = 1"
    assert engine_rows("sqlite", "SELECT a FROM t", ["CREATE TABLE t (a)", "INSERT INTO t VALUES (0)", text]) == [(1,)]


@pytest.mark.parametrize("sql, message", [
    ("CREATE TABLE t (a INT, PRIMARY KEY (a ASC))", "expected `)` to close `PRIMARY KEY`, found ASC at bytes 38..41"),
    ("CREATE TABLE t (a INT, UNIQUE (a DESC))", "expected `)` to close `UNIQUE`, found DESC at bytes 33..37"),
    ("CREATE TABLE t (a INT, PRIMARY KEY ('a'))", "expected an identifier, found 'a' at bytes 36..39"),
    ("CREATE TABLE t (a VARCHAR, PRIMARY KEY (a COLLATE c))",
     "expected `)` to close `PRIMARY KEY`, found COLLATE at bytes 42..49"),
    ("ALTER TABLE t ADD UNIQUE ('a')", "expected an identifier, found 'a' at bytes 26..29"),
])
def test_duckdbs_key_columns_are_bare_names_as_its_engine_reads_them(sql, message):
    duckdb = pytest.importorskip("duckdb")
    db = duckdb.connect()
    db.execute("CREATE TABLE t (a INT)" if sql.startswith("ALTER") else "SELECT 1")
    with pytest.raises(duckdb.ParserException):
        db.execute(sql)
    with pytest.raises(korvel.SqlParseError) as info:
        korvel.parse(sql, "duckdb")
    assert str(info.value) == message


@pytest.mark.parametrize("source, target, sql, message", [
    ("postgres", "duckdb", "SELECT interval '1 2:3:4.001' day to second",
     "duckdb has no interval literal of a range of fields, and its words of one take whole numbers only, not a "
     "fraction of a second: `interval '1 2:3:4.001' day to second` at bytes 7..43"),
    ("databricks", "duckdb", "SET spark.sql.crossJoin.enabled = true",
     "duckdb has no setting of a qualified name: `spark.sql.crossJoin.enabled` at bytes 4..31"),
])
def test_a_refusal_names_its_cause_and_quotes_the_whole_name(source, target, sql, message):
    assert transpile_refusal(sql, source, target) == message
