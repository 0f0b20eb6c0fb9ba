"""transpile gives the source engine's result on the target's engine where the engines read one text otherwise and
the tree shows it: a bigquery table path in one quoted name, a name the target's engine reserves, ... Each row is
run where the engine runs here (sqlite3, duckdb; pglast reads postgres's texts); where the source's engine does not
run here, its documented rule is cited beside the rows.
"""

import json
import pathlib
import sqlite3

import pytest

import korvel
from helpers import (assert_engine_reads, assert_written_as, engine_connection, engine_rows, transpile_refusal,
                     transpiled)
from value_classes import rows_on

try:
    import duckdb
except ImportError:  # the engine checks skip without it
    duckdb = None

ROOT = pathlib.Path(__file__).resolve().parents[2]


# ---- a bigquery table path in one quoted name --------------------------------------------
# bigquery: "a table path ... can be quoted as a whole: `myproject.mydataset.mytable`" (its lexical
# structure page, path expressions): the quoted name is the project, dataset and table; a column's
# quoted name is one name.

PATH_ROWS = [
    ("bigquery", "postgres", "SELECT * FROM `proj.ds.tbl`", 'SELECT * FROM "proj"."ds"."tbl"'),
    ("bigquery", "duckdb", "SELECT * FROM `proj.ds.tbl`", 'SELECT * FROM "proj"."ds"."tbl"'),
    ("bigquery", "duckdb", "SELECT * FROM `ds.tbl` JOIN `p.ds.t2` USING (a)",
     'SELECT * FROM "ds"."tbl" JOIN "p"."ds"."t2" USING (a)'),
    ("bigquery", "sqlite", "SELECT a FROM `ds.tbl`", "SELECT a FROM `ds`.`tbl`"),
    ("bigquery", "mysql", "SELECT a FROM `ds.tbl`", "SELECT a FROM `ds`.`tbl`"),
    ("bigquery", "postgres", "INSERT INTO `p.d.t` VALUES (1)", 'INSERT INTO "p"."d"."t" VALUES (1)'),
    ("bigquery", "postgres", "SELECT `p.d.f`(1)", 'SELECT "p"."d"."f"(1)'),
    ("bigquery", "postgres", "SELECT * FROM `proj.ds`.tbl", 'SELECT * FROM "proj"."ds".tbl'),
    # a column's quoted name, and a name with an empty part, are one name
    ("bigquery", "postgres", "SELECT `a.b`, t.`c.d` FROM t", 'SELECT "a.b", t."c.d" FROM t'),
    ("bigquery", "postgres", "SELECT * FROM `a..b`", 'SELECT * FROM "a..b"'),
]


@pytest.mark.parametrize("source, target, sql, text", PATH_ROWS)
def test_a_quoted_table_path_is_written_as_its_names(source, target, sql, text):
    assert transpiled(sql, source, target) == text
    assert_engine_reads(text, target)


def test_duckdb_reads_the_path_as_catalog_schema_and_table():
    text = transpiled("SELECT a FROM `proj.ds.tbl`", "bigquery", "duckdb")
    setup = ["ATTACH ':memory:' AS proj", "CREATE SCHEMA proj.ds", "CREATE TABLE proj.ds.tbl (a INT)",
             "INSERT INTO proj.ds.tbl VALUES (7)"]
    assert engine_rows("duckdb", text, setup) == [(7,)]


@pytest.mark.parametrize("target", ["sqlite", "mysql"])
def test_a_path_of_three_names_is_refused_where_a_table_has_two(target):
    assert transpile_refusal("SELECT * FROM `proj.ds.tbl`", "bigquery", target) == (
        f"{target} has no such FROM item: ``proj.ds.tbl`` at bytes 14..27")


# ---- names the target's engine reserves ------------------------------------------------------

RESERVED_ROWS = [
    ("postgres", "duckdb", "SELECT pivot, qualify, asof, semi, anti, positional, summarize FROM t",
     'SELECT "pivot", "qualify", "asof", "semi", "anti", "positional", "summarize" FROM t'),
    ("postgres", "duckdb", "SELECT left(a, 2), a AS semi FROM t AS pivot",
     'SELECT left(a, 2), a AS "semi" FROM t AS "pivot"'),
    ("mysql", "duckdb", "CREATE TABLE t (pivot INT, raise INT)", 'CREATE TABLE t ("pivot" INTEGER, raise INTEGER)'),
    ("postgres", "sqlite", "SELECT autoincrement, raise FROM t", "SELECT `autoincrement`, `raise` FROM t"),
    ("mysql", "sqlite", "CREATE TABLE t (pivot INT, raise INT)", "CREATE TABLE t (pivot INT, `raise` INT)"),
    # the dialect's own rendering keeps its names
    ("duckdb", "duckdb", "SELECT pivot FROM t", "SELECT pivot FROM t"),
]

# A word postgres reserves is a name after AS, where it takes any word, and so is a part after a dot (duckdb and
# postgres read `t.table`): one the target reserves is the same name quoted (sqlite: "near \"constraint\": syntax
# error" bare); where the target reads it bare it stays so.
RESERVED_ALIAS_ROWS = [
    ("postgres", "sqlite", "SELECT conname AS constraint, 1 AS check FROM t",
     "SELECT conname AS `constraint`, 1 AS `check` FROM t", ["constraint", "check"]),
    ("postgres", "sqlite", "SELECT 1 AS default, 2 AS order, 3 AS table", "SELECT 1 AS `default`, 2 AS `order`, 3 AS `table`",
     ["default", "order", "table"]),
    ("postgres", "duckdb", "SELECT 1 AS constraint, 2 AS check", "SELECT 1 AS constraint, 2 AS check", ["constraint", "check"]),
    ("duckdb", "sqlite", "SELECT t.table, t.select FROM t", "SELECT t.`table`, t.`select` FROM t", None),
    ("postgres", "sqlite", "SELECT s.t.order FROM s.t", "SELECT s.t.`order` FROM s.t", None),
    ("duckdb", "mysql", "SELECT t.table FROM t", "SELECT t.table FROM t", None),
]


@pytest.mark.parametrize("source, target, sql, text, names", RESERVED_ALIAS_ROWS)
def test_an_alias_the_target_reserves_is_the_same_name_quoted(source, target, sql, text, names):
    assert transpiled(sql, source, target) == text
    assert_engine_reads(text, target)
    if " FROM " not in text:
        db, _ = engine_connection(target)
        assert [column[0] for column in db.execute(text).description] == names


@pytest.mark.parametrize("source, target, sql, text", RESERVED_ROWS)
def test_a_name_the_targets_engine_reserves_is_quoted(source, target, sql, text):
    assert transpiled(sql, source, target) == text
    if source != target:
        assert_engine_reads(text, target)


# a word the source reserves is no name there but a word of its own place, and TRUE an option's value (duckdb has
# no GRANT statement nor SET ROLE: bigquery's GRANT SELECT TO u and SET ROLE DEFAULT are refused,
# test_transpile_target_forms.py, test_transpile_engine_statements.py)
@pytest.mark.parametrize("source, sql", [
    ("bigquery", "SET TIME ZONE DEFAULT"),
    ("sqlite", "EXPLAIN (ANALYZE true, FORMAT JSON) SELECT 1"),
])
def test_a_word_that_is_no_name_stays_bare(source, sql):
    assert transpiled(sql, source, "duckdb") == sql


def vocabulary(engine):
    """korvel's words and the engine's own keyword list."""
    words = {w.strip() for w in (ROOT / "src/syntax/vocab/keywords.txt").read_text().split() if w.strip()}
    if engine == "duckdb":
        words |= {r[0].lower() for r in duckdb.connect().execute("SELECT keyword_name FROM duckdb_keywords()").fetchall()}
    return sorted(w for w in words if w.isidentifier() and w not in ("t", "u", "a_"))


def engine_reserves(db, error, word):
    """Whether the engine refuses the word, or reads it as something else, where a name stands."""
    probes = [f"SELECT {word} FROM t", f"SELECT t.{word} FROM t", f"SELECT a_ FROM t WHERE {word} = 42",
              f"SELECT a_ FROM t ORDER BY {word}", f"SELECT 1 AS {word}", f"SELECT a_ FROM t AS {word}",
              f"SELECT a_ FROM {word}", f"CREATE TABLE u ({word} INT)", f"CREATE TABLE {word} (a INT)"]
    for statement in [f'CREATE TABLE t (a_ INT, "{word}" INT)', "INSERT INTO t VALUES (42, 42)",
                      f'CREATE TABLE "{word}" (a_ INT)']:
        db.execute(statement)
    try:
        for i, probe in enumerate(probes):
            if i == len(probes) - 1:
                db.execute(f'DROP TABLE "{word}"')
            try:
                rows = db.execute(probe).fetchall()
            except error:
                return True
            if i in (0, 2) and rows != [(42,)]:
                return True
        return False
    finally:
        for table in ("t", "u", f'"{word}"'):
            db.execute(f"DROP TABLE IF EXISTS {table}")


def column_source(word):
    """A dialect that reads `SELECT word FROM t` as a column named word."""
    for source in ("postgres", "mysql", "sqlite", "duckdb", "lenient"):
        try:
            doc = json.loads(korvel.parse(f"SELECT {word} FROM t", source))
        except korvel.SqlParseError:
            continue
        body = doc["statements"][0].get("Query", {}).get("query", {}).get("body", {})
        items = body.get("Select", {}).get("select", {}).get("projection", [])
        if len(items) == 1 and "Column" in items[0].get("Expr", {}).get("expr", {}):
            return source
    return None


@pytest.mark.parametrize("engine", ["duckdb", "sqlite"])
def test_every_word_the_engine_reserves_is_quoted_for_it(engine):
    db, error = engine_connection(engine)
    reserved, checked = [], 0
    for word in vocabulary(engine):
        source = column_source(word)
        if source is None or source == engine:
            continue
        text = transpiled(f"SELECT {word} FROM t", source, engine)
        if engine_reserves(db, error, word):
            reserved.append(word)
            assert text != f"SELECT {word} FROM t", word
        # whatever the words, the engine reads the column
        db.execute(f'CREATE TABLE t ("{word}" INT)')
        db.execute("INSERT INTO t VALUES (42)")
        assert db.execute(text).fetchall() == [(42,)], text
        db.execute("DROP TABLE t")
        checked += 1
    assert checked > 500 and reserved


# ---- divisions ------------------------------------------------------------------------------
# duckdb's `/` gives a DOUBLE whatever its operands (typeof(a / b) for integers and decimals alike):
# the target's fractional division keeps it for columns. postgres's INT2, INT4 and INT8 are smallint,
# integer and bigint (its numeric-types page), and a sqlite type name holding INT gives the INTEGER
# affinity (its datatypes page): casts to them are visible integers.

COLUMN_DIVISION_ROWS = [
    ("duckdb", "sqlite", "SELECT a / b FROM t", "SELECT a / CAST(b AS REAL) FROM t"),
    ("duckdb", "postgres", "SELECT a / b, 1.5 / a FROM t",
     "SELECT a / CAST(b AS DOUBLE PRECISION), 1.5 / CAST(a AS DOUBLE PRECISION) FROM t"),
    ("duckdb", "mssql", "SELECT a / b FROM t", "SELECT a / CAST(b AS DOUBLE PRECISION) FROM t"),
    ("duckdb", "redshift", "SELECT a / b FROM t", "SELECT a / CAST(b AS DOUBLE PRECISION) FROM t"),
    # mysql's `/` is never a truncated quotient either (a DECIMAL of integers, a DOUBLE of a string)
    ("mysql", "sqlite", "SELECT a / b FROM t", "SELECT a / CAST(b AS REAL) FROM t"),
    ("mysql", "postgres", "SELECT a / b, 1.5 / a FROM t", "SELECT a / CAST(b AS DOUBLE PRECISION), 1.5 / a FROM t"),
    # the others' `/` is as duckdb's, or shows no type
    ("duckdb", "mysql", "SELECT a / b FROM t", "SELECT a / b FROM t"),
    ("sqlite", "duckdb", "SELECT a / b FROM t", "SELECT a / b FROM t"),
    # integer type names
    ("postgres", "duckdb", "SELECT CAST(7 AS INT4) / 2, CAST(7 AS INT8) / 2, CAST(7 AS INT2) / 2, 7::int4 / 2",
     "SELECT CAST(7 AS INTEGER) // 2, CAST(7 AS BIGINT) // 2, CAST(7 AS SMALLINT) // 2, 7::INTEGER // 2"),
    ("sqlite", "duckdb", "SELECT CAST(7 AS INT4) / 2, CAST(7 AS INT8) / 2",
     "SELECT CAST(7 AS BIGINT) // 2, CAST(7 AS BIGINT) // 2"),
]


@pytest.mark.parametrize("source, target, sql, text", COLUMN_DIVISION_ROWS)
def test_a_division_keeps_the_sources_quotient(source, target, sql, text):
    assert transpiled(sql, source, target) == text
    assert_engine_reads(text, target)


DIVIDED = ["CREATE TABLE t (a INTEGER, b INTEGER, c DOUBLE PRECISION)", "INSERT INTO t VALUES (7, 2, 0.5), (-7, 2, 4)"]


@pytest.mark.parametrize("source, target, sql", [
    ("duckdb", "sqlite", "SELECT a / b, c / b, a / c FROM t ORDER BY a"),
    ("sqlite", "duckdb", "SELECT CAST(a AS INT4) / 2, CAST(a AS INT8) / 2, CAST(a AS INT2) / 2 FROM t ORDER BY a"),
])
def test_the_target_engine_divides_as_the_source_engine(source, target, sql):
    assert engine_rows(target, transpiled(sql, source, target), DIVIDED) == engine_rows(source, sql, DIVIDED)


# ---- a DECIMAL without a precision ---------------------------------------------------------
# Each engine's own default (its numeric-types documentation): mysql "M defaults to 10, D to 0",
# mssql "the default precision is 18" (scale 0), redshift "the default precision is 18, the default
# scale 0", bigquery NUMERIC is (38, 9), duckdb's DECIMAL is DECIMAL(18, 3), postgres's NUMERIC
# without a precision is unbounded. CAST(1.5 AS DECIMAL) is 2 in mysql, 1.500 in duckdb.

DECIMAL_ROWS = [
    ("mysql", "postgres", "SELECT CAST(1.5 AS DECIMAL)", "SELECT CAST(1.5 AS NUMERIC(10, 0))"),
    ("mysql", "duckdb", "SELECT CAST(1.5 AS DECIMAL), CAST(1.5 AS DECIMAL(5))",
     "SELECT CAST(1.5 AS NUMERIC(10, 0)), CAST(1.5 AS NUMERIC(5))"),
    ("duckdb", "postgres", "CREATE TABLE t (a DECIMAL, b NUMERIC(5, 2))",
     "CREATE TABLE t (a NUMERIC(18, 3), b NUMERIC(5, 2))"),
    ("duckdb", "mysql", "SELECT CAST(a AS DECIMAL)", "SELECT CAST(a AS DECIMAL(18, 3))"),
    ("bigquery", "postgres", "SELECT CAST(a AS NUMERIC)", "SELECT CAST(a AS NUMERIC(38, 9))"),
    ("mssql", "duckdb", "SELECT CAST(a AS DECIMAL)", "SELECT CAST(a AS NUMERIC(18, 0))"),
    ("redshift", "duckdb", "SELECT CAST(a AS DECIMAL)", "SELECT CAST(a AS NUMERIC(18, 0))"),
    # the same default: kept; postgres's unbounded one where the target's engine has it too
    ("mssql", "redshift", "SELECT CAST(a AS DECIMAL)", "SELECT CAST(a AS DECIMAL)"),
    ("postgres", "sqlite", "SELECT CAST(a AS NUMERIC)", "SELECT CAST(a AS DECIMAL)"),
    ("mysql", "mysql", "SELECT CAST(1.5 AS DECIMAL)", "SELECT CAST(1.5 AS DECIMAL)"),
]


@pytest.mark.parametrize("source, target, sql, text", DECIMAL_ROWS)
def test_a_decimal_keeps_the_sources_default_precision(source, target, sql, text):
    assert transpiled(sql, source, target) == text
    if source != target:
        assert_engine_reads(text, target)


@pytest.mark.parametrize("source, sql, value", [
    ("mysql", "SELECT CAST(1.5 AS DECIMAL)", 2),  # mysql's documented (10, 0)
    ("mssql", "SELECT CAST(2.5 AS DECIMAL)", 3),
    ("duckdb", "SELECT CAST(1.2345 AS DECIMAL)", None),  # duckdb runs here: its own answer
])
def test_duckdb_gives_the_sources_decimal(source, sql, value):
    if value is None:
        value = engine_rows("duckdb", sql)[0][0]
    assert engine_rows("duckdb", transpiled(sql, source, "duckdb") if source != "duckdb" else sql)[0][0] == value


@pytest.mark.parametrize("target", ["duckdb", "mssql", "redshift", "bigquery"])
def test_an_unbounded_decimal_is_refused_where_the_engine_bounds_it(target):
    assert transpile_refusal("SELECT CAST(a AS NUMERIC)", "postgres", target) == (
        f"{target} has no DECIMAL of unbounded precision, which postgres's is: `NUMERIC` at bytes 17..24")


# ---- bare niladic words -----------------------------------------------------------------------
# mysql: USER(), SESSION_USER(), SYSTEM_USER() and CURRENT_ROLE() are functions only with their
# parentheses (its information-functions page), CURRENT_SCHEMA is none; CURRENT_USER, CURRENT_DATE
# and the other time functions are also read bare. sqlite reads only CURRENT_DATE, CURRENT_TIME and
# CURRENT_TIMESTAMP bare. postgres reads bare USER as the function.

NILADIC_ROWS = [
    (source, "postgres", "SELECT count(*) FROM t WHERE user = 'bob'", "SELECT count(*) FROM t WHERE \"user\" = 'bob'")
    for source in ("mysql", "sqlite")
] + [
    (source, "postgres", "SELECT session_user, system_user, current_schema FROM t",
     'SELECT "session_user", "system_user", "current_schema" FROM t')
    for source in ("mysql", "sqlite")
] + [
    ("mysql", "postgres", "SELECT CURRENT_USER, CURRENT_DATE FROM t", "SELECT CURRENT_USER, CURRENT_DATE FROM t"),
    ("sqlite", "duckdb", "SELECT CURRENT_DATE = CURRENT_DATE, user FROM t", 'SELECT CURRENT_DATE = CURRENT_DATE, "user" FROM t'),
    ("postgres", "duckdb", "SELECT user", "SELECT USER"),
]


@pytest.mark.parametrize("source, target, sql, text", NILADIC_ROWS)
def test_a_bare_word_is_a_function_only_where_the_engine_reads_one(source, target, sql, text):
    assert transpiled(sql, source, target) == text
    assert_engine_reads(text, target)


@pytest.mark.parametrize("dialect, sql, kinds", [
    ("mysql", "SELECT user, USER(), CURRENT_USER, current_schema FROM t", ["Column", "Function", "SpecialFunction", "Column"]),
    ("sqlite", "SELECT user, current_user, CURRENT_TIMESTAMP FROM t", ["Column", "Column", "SpecialFunction"]),
    ("postgres", "SELECT user, current_schema FROM t", ["SpecialFunction", "SpecialFunction"]),
])
def test_the_dialect_reads_a_bare_niladic_word_as_its_engine_does(dialect, sql, kinds):
    doc = json.loads(korvel.parse(sql, dialect))
    items = doc["statements"][0]["Query"]["query"]["body"]["Select"]["select"]["projection"]
    assert [next(iter(item["Expr"]["expr"])) for item in items] == kinds


def test_sqlite_reads_bare_user_as_the_column():
    # the engine itself: `user` names the column; CURRENT_TIMESTAMP is the time
    assert engine_rows("sqlite", "SELECT user FROM t", ["CREATE TABLE t (user TEXT)", "INSERT INTO t VALUES ('bob')"]) == [("bob",)]


# ---- backslashes the source's engine decodes ---------------------------------------------------
# bigquery ("escape sequences ... \n newline, \\ backslash", its lexical page), snowflake, hive,
# databricks and clickhouse decode backslash escapes in '...' (and bigquery's and hive's "..."): the
# string runs past an escaped quote, and is written by the characters their engine reads.

BACKSLASH_ROWS = [
    ("bigquery", "postgres", "SELECT 'a\\nb', '\\\\d+', SPLIT(a, '\\n') FROM t",
     "SELECT E'a\\nb', '\\d+', SPLIT(a, E'\\n') FROM t"),
    ("bigquery", "duckdb", "SELECT 'a\\nb', '\\\\d+' FROM t", "SELECT E'a\\nb', '\\d+' FROM t"),
    ("snowflake", "sqlite", "SELECT 'a\\nb', '\\\\d+' FROM t", "SELECT 'a\nb', '\\d+' FROM t"),
    ("databricks", "mysql", "SELECT 'a\\tb'", "SELECT 'a\\tb'"),
    ("snowflake", "hive", "SELECT 'a\\nb' FROM t", "SELECT 'a\nb' FROM t"),
    ("bigquery", "postgres", "SELECT 'it\\'s', \"a\\\"b\", '''x\\'''y'''", "SELECT 'it''s', 'a\"b', 'x''''''y'"),
    ("snowflake", "duckdb", "SELECT 'it\\'s' AS \"q\\\"", "SELECT 'it''s' AS \"q\\\""),
    ("hive", "sqlite", "SELECT \"it\\\"s\", 'a\\'b'", "SELECT 'it\"s', 'a''b'"),
    ("databricks", "mysql", "SELECT 'it\\'s'", "SELECT 'it\\'s'"),
    ("clickhouse", "duckdb", "SELECT 'it\\'s'", "SELECT 'it''s'"),
]


@pytest.mark.parametrize("source, target, sql, text", BACKSLASH_ROWS)
def test_a_backslash_escape_keeps_the_characters_the_source_engine_reads(source, target, sql, text):
    assert transpiled(sql, source, target) == text
    assert_engine_reads(text, target)


# an escape the engines read differently (bigquery refuses `\d`, hive drops its backslash, `\x01` is a
# byte in bigquery only) has no one meaning to write
@pytest.mark.parametrize("source, target", [("bigquery", "duckdb"), ("hive", "bigquery"), ("databricks", "mssql")])
def test_an_uncommon_escape_is_refused(source, target):
    assert transpile_refusal("SELECT 'C:\\dir'", source, target) == (
        f"{target} has no spelling of the string, whose source engine reads the backslash there as an escape the "
        "engines read differently: `'C:\\dir'` at bytes 7..15")


@pytest.mark.parametrize("target", ["duckdb", "sqlite"])
def test_the_target_engine_reads_the_decoded_characters(target):
    text = transpiled("SELECT 'a\\nb', '\\\\d+', 'it\\'s', \"a\\\"b\"", "bigquery", target)
    assert engine_rows(target, text) == [("a\nb", "\\d+", "it's", 'a"b')]


# ---- mysql's `--` --------------------------------------------------------------------------------------
# mysql: "the -- (double-dash) comment style requires the second dash to be followed by at least one whitespace or
# control character (such as a space, tab, newline, and so on)" (its comments page): `1--1` is 1 - -1, 2 there.

@pytest.mark.parametrize("target", ["duckdb", "sqlite", "postgres"])
def test_mysqls_double_dash_before_a_digit_is_two_minus_signs(target):
    text = "SELECT 1 - -1, 2 - - -1, 3"
    assert_written_as("SELECT 1--1, 2---1, 3--\t+1, 4-- c", "mysql", target, text)
    if target != "postgres":
        assert engine_rows(target, text) == [(2, 1, 3)]


# two signs are never written flush: `--` is a comment in every other dialect, and in mysql before a blank
@pytest.mark.parametrize("target", ["ansi", "postgres", "mysql", "sqlite", "duckdb", "bigquery", "mssql", "lenient"])
def test_two_minus_signs_keep_a_blank_between_them(target):
    assert transpiled("SELECT -(-1), 1 - (-a), - - b, -(-(-c))", "postgres", target) == (
        "SELECT - -1, 1 - -a, - -b, - - -c")


# ---- bigquery's triple-quoted, raw and bytes literals ----------------------------------------------
# bigquery: a triple-quoted string ('''...''', """...""") is one literal that may hold newlines and quotes, ending at
# three unescaped quotes; its escapes are those of the quoted strings. A raw string (r or R before the quote) has no
# escapes: "backslash characters don't act as escape characters ... both characters are preserved". b or B makes
# the literal bytes; the prefixes combine in any order (its lexical-structure page, string and bytes literals).
# In bigquery the literal is written as it stands; for another dialect, in that dialect's spelling of its value.

BIGQUERY_STRING_ROWS = [
    ("duckdb", 'SELECT """a""", \'\'\'it\'s\'\'\', \'\'\'a\'\'b\'\'\'', "SELECT 'a', 'it''s', 'a''''b'"),
    ("postgres", "SELECT '''two\nlines''', '''tab\\t'''", "SELECT E'two\\nlines', E'tab\\t'"),
    ("sqlite", "SELECT '''two\nlines''', ''''''", "SELECT 'two\nlines', ''"),
    ("mysql", "SELECT \"\"\"say \"hi\" \"\"\", '''a\\'''b'''", "SELECT 'say \"hi\" ', 'a''''''b'"),
    ("bigquery", 'SELECT """a""", \'\'\'it\'s\'\'\', r\'\'\'\\d\'\'\'', 'SELECT """a""", \'\'\'it\'s\'\'\', r\'\'\'\\d\'\'\''),
    # raw strings: the backslash is itself
    ("postgres", "SELECT r'^\\d+$', R\"\\n\", r'''a\\'b'''", "SELECT '^\\d+$', '\\n', 'a\\''b'"),
    ("duckdb", "SELECT REGEXP_CONTAINS(s, r'^\\d+$') FROM t", "SELECT REGEXP_CONTAINS(s, '^\\d+$') FROM t"),
    ("sqlite", "SELECT r'^\\d+$'", "SELECT '^\\d+$'"),
    ("mysql", "SELECT r'^\\d+$'", "SELECT '^\\\\d+$'"),
]


@pytest.mark.parametrize("target, sql, text", BIGQUERY_STRING_ROWS)
def test_a_bigquery_string_is_written_as_its_value(target, sql, text):
    assert_written_as(sql, "bigquery", target, text)


@pytest.mark.parametrize("target", ["duckdb", "sqlite"])
def test_the_target_engine_reads_bigquerys_string_values(target):
    sql = "SELECT \"\"\"a\"\"\", '''it's''', '''x\ny''', r'^\\d+$', '''a\\tb''', R\"\"\"q\\'\"\"\""
    assert engine_rows(target, transpiled(sql, "bigquery", target)) == [("a", "it's", "x\ny", "^\\d+$", "a\tb", "q\\'")]


# the value's own spelling into bigquery: a leading quote in '...' would open a triple-quoted string there
@pytest.mark.parametrize("source, sql, text", [
    ("postgres", "SELECT '''a', ''''", "SELECT \"'a\", \"'\""),
    ("duckdb", "SELECT ''''''", "SELECT \"''\""),
])
def test_a_string_into_bigquery_opens_no_triple_quote(source, sql, text):
    assert transpiled(sql, source, "bigquery") == text


@pytest.mark.parametrize("target", ["duckdb", "postgres", "mysql"])
def test_a_bigquery_bytes_literal_is_refused(target):
    assert transpile_refusal("SELECT b'abc', rb'\\d'", "bigquery", target) == (
        f"{target} has no spelling of a bytes literal: `b'abc'` at bytes 7..13")


# canonical text keeps the triple form as written: a fixpoint, and format's too
@pytest.mark.parametrize("sql", [
    "SELECT '''a\nb''' AS x FROM t WHERE y = r\"\\d\" AND z = b'''q'''",
    "SELECT \"\"\"it's \"q\" \"\"\", Rb'\\x01'",
])
def test_a_bigquery_literal_renders_as_written(sql):
    assert korvel.render_sql(sql, "bigquery") == sql
    formatted = korvel.format(sql, "bigquery")
    assert korvel.format(formatted, "bigquery") == formatted
    assert korvel.render_sql(formatted, "bigquery") == sql


# ---- LIKE's default escape ------------------------------------------------------------------------
# mysql: "\% matches one % character" and `\` is the default ESCAPE (its string-comparison page);
# postgres: "the default escape character is the backslash". duckdb and sqlite have none.

LIKE_ROWS = [
    ("mysql", "duckdb", "SELECT 'a%x' LIKE 'a\\%%', b LIKE c, 'x' LIKE 'y' FROM t",
     "SELECT 'a%x' LIKE 'a\\%%' ESCAPE '\\', b LIKE c ESCAPE '\\', 'x' LIKE 'y' FROM t"),
    ("mysql", "sqlite", "SELECT 'a_x' NOT LIKE 'a\\_x'", "SELECT 'a_x' NOT LIKE 'a\\_x' ESCAPE '\\'"),
    ("postgres", "duckdb", "SELECT 'a%x' LIKE 'a\\%%'", "SELECT 'a%x' LIKE 'a\\%%' ESCAPE '\\'"),
    # an escape written out, or a target with the same default: kept
    ("mysql", "duckdb", "SELECT 'a%x' LIKE 'a!%%' ESCAPE '!'", "SELECT 'a%x' LIKE 'a!%%' ESCAPE '!'"),
    ("mysql", "postgres", "SELECT 'a%x' LIKE 'a\\%%'", "SELECT 'a%x' LIKE 'a\\%%'"),
]


@pytest.mark.parametrize("source, target, sql, text", LIKE_ROWS)
def test_a_like_keeps_the_sources_default_escape(source, target, sql, text):
    assert transpiled(sql, source, target) == text
    assert_engine_reads(text, target)


@pytest.mark.parametrize("target", ["duckdb", "sqlite"])
def test_the_target_engine_escapes_as_mysql(target):
    # mysql: 'a%x' LIKE 'a\%%' is 1, 'abx' LIKE 'a\%%' is 0
    text = transpiled("SELECT 'a%x' LIKE 'a\\%%', 'abx' LIKE 'a\\%%'", "mysql", target)
    assert engine_rows(target, text) == [(1, 0)]


# ---- hexadecimal integers ---------------------------------------------------------------------------
# sqlite: "hexadecimal integer literals ... 0x41 is 65" (its literal-value page); duckdb's engine reads
# `0x41` as 0 with the alias x41, mysql's as bytes.

HEX_INTEGER_ROWS = [
    ("sqlite", "duckdb", "SELECT 0x41, 0x41 + 1", "SELECT 65, 65 + 1"),
    ("sqlite", "mysql", "SELECT 0x41", "SELECT 65"),
    ("postgres", "duckdb", "SELECT 0xff", "SELECT 255"),
    # postgres's 0o17 and 0b101 are integers too, with digit separators ("Numeric Constants"); duckdb's engine
    # reads 0 with the alias o17 (its answer below)
    ("postgres", "duckdb", "SELECT -0o1000, 0b101 + 1, 0o_17, 0x_FF, 0b1_01", "SELECT -512, 5 + 1, 15, 255, 5"),
    ("postgres", "mysql", "SELECT 0o17, 0b11", "SELECT 15, 3"),
    ("postgres", "duckdb", "SELECT 0o1777777777777777777777", "SELECT 18446744073709551615"),
    ("sqlite", "postgres", "SELECT 0x41", "SELECT 0x41"),
    # bigquery's and clickhouse's engines read 0x41 as 65, their grammars here as 0 with the alias x41
    ("sqlite", "bigquery", "SELECT 0x41", "SELECT 65"),
    ("postgres", "clickhouse", "SELECT 0xff + 1", "SELECT 255 + 1"),
    ("sqlite", "mssql", "SELECT 0x41", "SELECT 65"),
]


@pytest.mark.parametrize("source, target, sql, text", HEX_INTEGER_ROWS)
def test_a_hexadecimal_integer_is_its_number_where_the_engine_reads_0x_otherwise(source, target, sql, text):
    assert transpiled(sql, source, target) == text
    assert_engine_reads(text, target)


def test_duckdb_reads_no_radix_prefix_and_gives_postgress_octal_integer():
    assert engine_rows("duckdb", "SELECT 0o17, 0b101") == [(0, 0)]
    assert engine_rows("duckdb", transpiled("SELECT -0o1000 + 0b101", "postgres", "duckdb")) == [(-507,)]


def test_duckdb_gives_sqlites_hexadecimal_integer():
    assert engine_rows("duckdb", transpiled("SELECT 0x41 + 1", "sqlite", "duckdb")) == engine_rows("sqlite", "SELECT 0x41 + 1") == [(66,)]


# sqlite: "hexadecimal integer literals are interpreted as 64-bit two's-complement integers" (its literal-value page):
# 0xFFFFFFFFFFFFFFFF is -1 and 0x8000000000000000 the least integer there, where postgres's and duckdb's engines read
# the unsigned number; one past 64 bits is "hex literal too big" in sqlite.

HEX_WRAP_ROWS = [
    ("duckdb", "SELECT 0xFFFFFFFFFFFFFFFF, 0x8000000000000000, 0x7FFFFFFFFFFFFFFF, 0x000ffffffffffffffff",
     "SELECT -1, -9223372036854775808, 9223372036854775807, -1"),
    ("postgres", "SELECT 0xFFFFFFFFFFFFFFFF, 0x8000000000000000, 0x7FFFFFFFFFFFFFFF",
     "SELECT -1, -9223372036854775808, 0x7FFFFFFFFFFFFFFF"),
    ("mysql", "SELECT 2 * 0xFFFFFFFFFFFFFFFE, -0xFFFFFFFFFFFFFFFF", "SELECT 2 * -2, 1"),
    # a negated one is the positive number, through sqlite's unary plus too: -+0x8000000000000000 is 2^63 there
    ("duckdb", "SELECT -0xFFFFFFFFFFFFFFFF, - -0xFFFFFFFFFFFFFFFF, 1 - -0xFFFFFFFFFFFFFFFE, -0x8000000000000001",
     "SELECT 1, -1, 1 - 2, 9223372036854775807"),
    ("postgres", "SELECT -(-0xFFFFFFFFFFFFFFFF), ~-0xFFFFFFFFFFFFFFFF, -+0x8000000000000000, -0x7FFFFFFFFFFFFFFF",
     "SELECT -1, ~1, 9223372036854775808, -0x7FFFFFFFFFFFFFFF"),
    ("bigquery", "SELECT 0xFFFFFFFFFFFFFFFF || 'a'", "SELECT -1 || 'a'"),
    ("sqlite", "SELECT 0xFFFFFFFFFFFFFFFF, 0x10000000000000000", "SELECT 0xFFFFFFFFFFFFFFFF, 0x10000000000000000"),
]


@pytest.mark.parametrize("target, sql, text", HEX_WRAP_ROWS)
def test_sqlites_hexadecimal_integer_is_its_twos_complement(target, sql, text):
    assert_written_as(sql, "sqlite", target, text)


def test_duckdb_gives_sqlites_twos_complement():
    sql = "SELECT 0xFFFFFFFFFFFFFFFF, 0x8000000000000000, 0xFFFFFFFFFFFFFFFF || 'a', -0xFFFFFFFFFFFFFFFF, ~0xFFFFFFFFFFFFFFFF"
    rows = [(-1, -9223372036854775808, "-1a", 1, 0)]
    assert engine_rows("sqlite", sql) == engine_rows("duckdb", transpiled(sql, "sqlite", "duckdb")) == rows
    sql = "SELECT - -0xFFFFFFFFFFFFFFFF, 1 - -0xFFFFFFFFFFFFFFFE, -0x8000000000000001, ~-0xFFFFFFFFFFFFFFFF, -+0x8000000000000000"
    rows = [(-1, -1, 9223372036854775807, -2, 2 ** 63)]
    assert engine_rows("sqlite", sql) == engine_rows("duckdb", transpiled(sql, "sqlite", "duckdb")) == rows


@pytest.mark.parametrize("sql, excerpt, span", [
    ("SELECT -0x8000000000000000", "-0x8000000000000000", "7..26"),
    ("SELECT 1 + - 0x8000000000000000", "- 0x8000000000000000", "11..31"),
])
@pytest.mark.parametrize("target", ["duckdb", "postgres", "mysql"])
def test_sqlites_negated_least_hexadecimal_integer_is_refused(sql, excerpt, span, target):
    # sqlite's engine refuses it: the negation of its least integer overflows
    with pytest.raises(Exception, match="hex literal too big"):
        engine_rows("sqlite", sql)
    assert transpile_refusal(sql, "sqlite", target) == (
        f"{target} has no spelling of the literal, which its source engine refuses as a hex literal too big: "
        f"`{excerpt}` at bytes {span}")


@pytest.mark.parametrize("target", ["duckdb", "postgres", "mysql"])
def test_sqlites_hexadecimal_literal_past_64_bits_is_refused(target):
    assert transpile_refusal("SELECT 0x10000000000000000", "sqlite", target) == (
        f"{target} has no spelling of the literal, which its source engine refuses as a hex literal too big: "
        "`0x10000000000000000` at bytes 7..26")
    with pytest.raises(Exception, match="hex literal too big"):
        engine_rows("sqlite", "SELECT 0x10000000000000000")


# ---- mysql's hexadecimal and bit literals -----------------------------------------------------------
# mysql: a hexadecimal literal and a bit-value literal are binary strings by default and numbers in numeric
# contexts; an odd count of hex digits has an extra leading 0, bits are filled to whole bytes from the left (its
# hexadecimal- and bit-value-literal pages): SELECT 0x41 and SELECT 0b1000001 give the byte 'A', 0b101 the byte
# 05, 0b101 + 1 is 6. duckdb's engine reads `0x41` and `0b101` as 0 with the alias x41 or b101.
# The quoted forms are the same literals: "b'val' and 0bval" are bit-value literals, b'1000001' is 'A' and
# b'1000001' + 0 is 65 ("in numeric contexts, MySQL treats a bit literal like an integer"), X'41' + 1 is 66 ("in
# numeric contexts, MySQL treats a hexadecimal literal like a BIGINT UNSIGNED"). duckdb's engine reads b'101' as
# the BIT value 101, and X'41' + 1 as a blob plus an integer, which it does not add.

MYSQL_BYTES_ROWS = [
    ("SELECT 0x41", "SELECT X'41'", [(b"A",)]),
    ("SELECT 0x141", "SELECT X'0141'", [(b"\x01A",)]),
    ("SELECT 0b1000001", "SELECT X'41'", [(b"A",)]),
    ("SELECT 0b101", "SELECT X'05'", [(b"\x05",)]),
    ("SELECT 0b100000001", "SELECT X'0101'", [(b"\x01\x01",)]),
    ("SELECT 0b101 + 1, -0b101, 2 * 0b11", "SELECT 5 + 1, -5, 2 * 3", [(6, -5, 6)]),
    ("SELECT b'101'", "SELECT X'05'", [(b"\x05",)]),
    ("SELECT B'1000001', b'100000001', b''", "SELECT X'41', X'0101', X''", [(b"A", b"\x01\x01", b"")]),
    ("SELECT b'101' + 1, -B'101', 2 * b'11', b'' + 1", "SELECT 5 + 1, -5, 2 * 3, 0 + 1", [(6, -5, 6, 1)]),
    ("SELECT X'41' + 1, x'4a' * 2, -X'41'", "SELECT 65 + 1, 74 * 2, -65", [(66, 148, -65)]),
]


@pytest.mark.parametrize("target", ["duckdb", "sqlite"])
@pytest.mark.parametrize("sql, text, rows", MYSQL_BYTES_ROWS)
def test_the_target_engine_gives_mysqls_bytes(sql, text, rows, target):
    assert transpiled(sql, "mysql", target) == text
    assert engine_rows(target, text) == rows


# mysql's `/` is fractional and DIV truncates: 0x41 / 2 is 32.5, 2 / b'101' 0.4, b'111' DIV 2 3; the numbers are
# integers for the target's division, as they are under mysql's arithmetic.

@pytest.mark.parametrize("target, text", [
    ("duckdb", "SELECT 65 / 2, 2 / 5, 7 // 2"),
    ("sqlite", "SELECT ROUND(65 / CAST(2 AS REAL), 4), 2 / CAST(5 AS REAL), 7 / 2"),
    ("postgres",
     "SELECT ROUND(CAST(65 AS NUMERIC(1000, 4)) / 2, 4), 2 / CAST(5 AS DOUBLE PRECISION), 7 / 2"),
])
def test_the_target_engine_divides_mysqls_literals_as_their_numbers(target, text):
    assert transpiled("SELECT 0x41 / 2, 2 / b'101', b'111' DIV 2", "mysql", target) == text
    assert_engine_reads(text, target)
    if target != "postgres":
        assert engine_rows(target, text) == [(32.5, 0.4, 3)]


# postgres reads X'41' and b'101' as bit strings: under arithmetic the number is written there as anywhere
@pytest.mark.parametrize("sql, text", [
    ("SELECT b'101' + 1, X'41' * 2, -B'11'", "SELECT 5 + 1, 65 * 2, -3"),
    ("SELECT a FROM t WHERE a & b'100' <> 0", "SELECT a FROM t WHERE a & 4 <> 0"),
])
def test_postgres_takes_mysqls_literal_under_arithmetic_as_its_number(sql, text):
    assert transpiled(sql, "mysql", "postgres") == text
    assert_engine_reads(text, "postgres")


LONG_BITS = "b'1" + "0" * 64 + "'"


@pytest.mark.parametrize("sql, target, message", [
    ("SELECT 0b101", "postgres", "postgres reads the literal as a number, not as bytes: `0b101` at bytes 7..12"),
    ("SELECT b'101'", "postgres",
     "postgres reads the literal as a bit string, not as bytes: `b'101'` at bytes 7..13"),
    ("SELECT B'101'", "mssql", "mssql has no literal of these bytes: `B'101'` at bytes 7..13"),
    # compared, it is bytes or a number by the other side's type
    ("SELECT a = 0b101 FROM t", "postgres",
     "postgres cannot tell whether mysql compares the bit literal as bytes or as a number: `0b101` at bytes 11..16"),
    ("SELECT b'101' = a FROM t", "duckdb",
     "duckdb cannot tell whether mysql compares the bit literal as bytes or as a number: `b'101'` at bytes 7..13"),
    ("SELECT a < B'101' FROM t", "sqlite",
     "sqlite cannot tell whether mysql compares the bit literal as bytes or as a number: `B'101'` at bytes 11..17"),
    ("SELECT a = 0x41 FROM t", "duckdb",
     "duckdb cannot tell whether mysql compares the hexadecimal literal as bytes or as a number: `0x41` at bytes "
     "11..15"),
    (f"SELECT {LONG_BITS} + 1", "duckdb",
     "duckdb has no number for the bit literal past 64 bits: "
     "`b'10000000000000000000000000000000000000000000000000000000000000000'` at bytes 7..75"),
    ("SELECT X'010203040506070809' + 1", "sqlite",
     "sqlite has no number for the hexadecimal literal past 64 bits: `X'010203040506070809'` at bytes 7..28"),
])
def test_mysqls_hexadecimal_or_bit_literal_without_a_spelling_is_refused(sql, target, message):
    assert transpile_refusal(sql, "mysql", target) == message


# bigquery's and mssql's grammars read no hexadecimal number (their engines do: 65 in bigquery, the bytes 41 in
# mssql): `0x41` is the number 0 with the alias x41 there, and written so, which duckdb's engine reads alike.

@pytest.mark.parametrize("source", ["bigquery", "mssql"])
def test_a_grammar_without_hexadecimal_numbers_reads_0x41_as_0_with_an_alias(source):
    doc = json.loads(korvel.parse("SELECT 0x41", source))
    [item] = doc["statements"][0]["Query"]["query"]["body"]["Select"]["select"]["projection"]
    assert item["Expr"]["expr"]["Literal"]["literal"]["kind"] == "Integer"
    assert (item["Expr"]["alias"]["meta"]["span"]["start"], item["Expr"]["alias"]["meta"]["span"]["end"]) == (8, 11)
    text = transpiled("SELECT 0x41", source, "duckdb")
    assert text == "SELECT 0 AS x41"
    assert engine_rows("duckdb", text) == engine_rows("duckdb", "SELECT 0x41") == [(0,)]


# duckdb's engine reads no radix prefix (`SELECT 0xFF + 1` is a syntax error there) and no digit separator right
# after the point: each text is a number and an alias there, which sqlite gives alike from the transpiled text.

@pytest.mark.parametrize("number, alias", [
    ("0x41", "x41"), ("0XFF", "XFF"), ("0b101", "b101"), ("0O17", "O17"), ("0x_1", "x_1"), ("1._5", "_5"),
    ("0xg", "xg"), ("1e_5", "e_5"),
])
def test_duckdb_reads_its_numbers_as_its_engine(number, alias):
    sql = f"SELECT {number}, 7"
    db, _ = engine_connection("duckdb")
    assert [d[0] for d in db.execute(sql).description] == [alias, "7"]
    text = transpiled(sql, "duckdb", "sqlite")
    assert text.endswith(f" AS {alias}, 7")
    assert [tuple(float(v) for v in row) for row in engine_rows("sqlite", text)] == \
        [tuple(float(v) for v in row) for row in engine_rows("duckdb", sql)]
    with pytest.raises(korvel.SqlParseError):
        korvel.parse(f"SELECT {number} + 1", dialect="duckdb")


# ---- casts sqlite's affinity makes numbers ----------------------------------------------------------
# sqlite: a type name without INT, CHAR, CLOB, TEXT, BLOB, REAL, FLOA or DOUB has the NUMERIC affinity,
# so CAST('2024-05-17' AS DATE) is 2024 there.

@pytest.mark.parametrize("source, sql, type_text", [
    ("duckdb", "SELECT CAST('2024-05-17' AS DATE)", "DATE"),
    ("postgres", "SELECT CAST('2024-05-17 10:00' AS TIMESTAMP)", "TIMESTAMP"),
    ("postgres", "SELECT '10:00+02'::TIMETZ", "TIME WITH TIME ZONE"),
    ("postgres", "SELECT CAST(15 AS BIT)", "BIT"),
    ("duckdb", "SELECT CAST(a AS UUID) FROM t", "UUID"),
    # duckdb's DATETIME is its TIMESTAMP
    ("duckdb", "SELECT CAST('2024-05-17' AS DATETIME)", "TIMESTAMP"),
])
def test_a_cast_sqlite_makes_a_number_is_refused(source, sql, type_text):
    message = transpile_refusal(sql, source, "sqlite")
    assert message.startswith(f"sqlite has no type {type_text}, and a cast to it there is a number conversion: "
                              "`" + sql[7:].removesuffix(" FROM t") + "` at bytes 7..")
    # what sqlite's engine does with the text as it stands
    assert engine_rows("sqlite", "SELECT CAST('2024-05-17' AS DATE), CAST(15 AS BIT)") == [(2024, 15)]


# ... but not one whose value reaches the result only as NULL, or as whether it is NULL (NULL under a sum, NOT or
# a condition, any value counted), alike in both; nor where a CASE beside it takes the type for its other branches
# (duckdb's CASE ... ELSE 7 of a BOOLEAN is true)
@pytest.mark.parametrize("source, sql, text", [
    ("duckdb", "SELECT CAST(NULL AS JSON) || '', NOT CAST(NULL AS DATE), COUNT(CAST(7 AS BOOLEAN))",
     "SELECT CAST(NULL AS JSON) || '', NOT CAST(NULL AS DATE), COUNT(CAST(7 AS BOOLEAN))"),
    ("postgres", "SELECT CAST(NULL AS interval) || '', COUNT(CAST(32768 AS bool)), CAST(NULL AS bit) = NULL",
     "SELECT CAST(NULL AS INTERVAL) || '', COUNT(CAST(32768 AS BOOLEAN)), CAST(NULL AS BIT) = NULL"),
    ("duckdb", "SELECT 1 WHERE CAST(NULL AS TIME)", "SELECT 1 WHERE CAST(NULL AS TIME)"),
    # a BOOLEAN of a number taken as a truth value alone: whether the number is 0, in sqlite too
    ("duckdb", "SELECT NOT CAST(0.5 AS bool), NOT CAST(-128 AS boolean) OR FALSE, CAST(1 < 2 AS bool) AND TRUE",
     "SELECT NOT CAST(0.5 AS BOOLEAN), NOT CAST(-128 AS BOOLEAN) OR FALSE, CAST(1 < 2 AS BOOLEAN) AND TRUE"),
    ("postgres", "SELECT 1 WHERE CAST(65535 AS boolean) AND NOT CAST(0 AS bool)",
     "SELECT 1 WHERE CAST(65535 AS BOOLEAN) AND NOT CAST(0 AS BOOLEAN)"),
])
def test_a_cast_sqlite_makes_a_number_of_a_value_unseen_is_written(source, sql, text, postgres_runs):
    assert transpiled(sql, source, "sqlite") == text
    assert rows_on("sqlite", text, postgres_runs) == rows_on(source, sql, postgres_runs)


@pytest.mark.parametrize("sql", ["SELECT CASE WHEN 1 > 0 THEN CAST(NULL AS BOOLEAN) ELSE 7 END",
                                 "SELECT COALESCE(CAST(NULL AS DATE), 7)", "SELECT CAST(7 AS BOOLEAN)",
                                 "SELECT NOT CAST('true' AS BOOLEAN)", "SELECT CAST(NULL AS TIMESTAMPTZ(3))"])
def test_a_cast_sqlite_makes_a_number_whose_value_is_seen_is_refused(sql):
    # (and a time zone's type of a precision, whose words sqlite's grammar does not read: near "WITH")
    assert "a cast to it there is a number conversion" in transpile_refusal(sql, "postgres", "sqlite")


def test_a_name_of_a_timestamp_under_an_aggregate_is_refused_for_sqlite():
    # duckdb's AVG of its DATETIME's infinity is a timestamp (9999-12-31 ...); sqlite's AVG of the number
    # conversion 0.0
    assert transpile_refusal("SELECT AVG(CAST('inf' AS DATETIME))", "duckdb", "sqlite") == (
        "sqlite has no type TIMESTAMP, and a cast to it there is a number conversion: `CAST('inf' AS DATETIME)` at "
        "bytes 11..34")
    assert engine_rows("sqlite", "SELECT AVG(CAST('inf' AS TIMESTAMP))") == [(0.0,)]


# ---- mysql's CAST AS CHAR -----------------------------------------------------------------------------
# mysql: "CHAR[(N)] ... with no N, the whole string" (its cast reference); postgres's CHAR is CHAR(1):
# CAST('hello' AS CHAR) is 'h' there (its character-types page).

@pytest.mark.parametrize("target, text", [
    # (its CHAR(3) the first 3 characters, where postgres's pads a shorter string with blanks)
    ("postgres", "SELECT CAST('hello' AS VARCHAR), CAST('hello' AS VARCHAR(3))"),
    ("snowflake", "SELECT CAST('hello' AS VARCHAR), CAST('hello' AS VARCHAR(3))"),
    # ... and its CHAR(3) cuts the string, where duckdb's cast keeps it whole
    ("duckdb", "SELECT CAST('hello' AS CHAR), substr(CAST('hello' AS CHAR(3)), 1, 3)"),
])
def test_mysqls_cast_to_char_keeps_the_whole_string(target, text):
    assert transpiled("SELECT CAST('hello' AS CHAR), CAST('hello' AS CHAR(3))", "mysql", target) == text
    assert_engine_reads(text, target)


# ---- floats of snowflake and redshift ----------------------------------------------------------------
# snowflake: FLOAT, FLOAT4, FLOAT8, REAL and DOUBLE are all "double-precision (64 bit)"; redshift: REAL
# and FLOAT4 are 4 bytes, FLOAT, FLOAT8 and DOUBLE PRECISION 8. duckdb's FLOAT, FLOAT4 and REAL are 4.

FLOAT_ROWS = [
    ("snowflake", "duckdb", "SELECT CAST(16777217 AS FLOAT), CAST(1 AS REAL), CAST(1 AS FLOAT4), CAST(1 AS FLOAT8)",
     "SELECT CAST(16777217 AS DOUBLE PRECISION), CAST(1 AS DOUBLE PRECISION), CAST(1 AS DOUBLE PRECISION), "
     "CAST(1 AS DOUBLE PRECISION)"),
    ("redshift", "duckdb", "SELECT CAST(16777217 AS FLOAT), CAST(1 AS REAL), CAST(1 AS FLOAT4)",
     "SELECT CAST(16777217 AS DOUBLE PRECISION), CAST(1 AS REAL), CAST(1 AS REAL)"),
    ("duckdb", "redshift", "SELECT CAST(1 AS FLOAT)", "SELECT CAST(1 AS REAL)"),
]


@pytest.mark.parametrize("source, target, sql, text", FLOAT_ROWS)
def test_a_float_keeps_its_width(source, target, sql, text):
    assert transpiled(sql, source, target) == text
    assert_engine_reads(text, target)


def test_duckdb_keeps_snowflakes_eight_byte_float():
    text = transpiled("SELECT CAST(16777217 AS FLOAT), CAST(16777217 AS FLOAT4)", "snowflake", "duckdb")
    assert engine_rows("duckdb", text) == [(16777217.0, 16777217.0)]


# ---- what mssql alone means --------------------------------------------------------------------------
# mssql: "converting to bit promotes any nonzero value to 1" (its bit page); LIKE's [a-c] is "any single
# character within the range" (its LIKE page); `SELECT x = a + 1` names the column x (its SELECT-clause
# page: column_alias = expression). postgres keeps the low bit of CAST(2 AS BIT) and reads `[` as itself.

@pytest.mark.parametrize("sql, message", [
    ("SELECT CAST(2 AS BIT)",
     "postgres reads the type otherwise, where mssql's BIT is 1 for any value but 0: `BIT` at bytes 17..20"),
    ("SELECT 'b' LIKE '[a-c]%'",
     "postgres reads `[` in a LIKE pattern as itself, where only mssql reads a character class: `'[a-c]%'` at "
     "bytes 16..24"),
    ("SELECT x = a + 1 FROM t",
     "postgres reads the item as a comparison, where mssql names the column by the name before `=`: `x = a + 1` at "
     "bytes 7..16"),
])
def test_what_only_mssql_means_is_refused(sql, message):
    assert transpile_refusal(sql, "mssql", "postgres") == message


def test_a_comparison_outside_the_select_list_stays():
    assert transpiled("SELECT a FROM t WHERE x = a + 1", "mssql", "postgres") == "SELECT a FROM t WHERE x = a + 1"


# ---- mysql's UNSIGNED for sqlite -----------------------------------------------------------------------
# mysql: CAST(-1 AS UNSIGNED) is 18446744073709551615; sqlite has no unsigned integer.

def test_an_unsigned_cast_is_refused_for_sqlite():
    assert transpile_refusal("SELECT CAST(-1 AS UNSIGNED)", "mysql", "sqlite") == (
        "sqlite has no unsigned integer type, and CAST(-1 AS UNSIGNED) wraps around to 18446744073709551615 in "
        "mysql: `UNSIGNED` at bytes 18..26")


# ... but of a value the text shows from 0 below 2^63 (an integer literal, a string of digits, a truth value),
# which the UNSIGNED keeps as the SIGNED's BIGINT does: 3.5000, 8 and 1 in mysql
def test_an_unsigned_cast_of_a_value_within_a_signed_integer_is_the_signed_one():
    text = "SELECT ROUND(CAST(7 AS BIGINT) / CAST(2 AS REAL), 4), CAST('007' AS BIGINT) + 1, CAST(TRUE AS BIGINT)"
    assert transpiled("SELECT CAST(7 AS UNSIGNED) / 2, CAST('007' AS UNSIGNED INTEGER) + 1, CAST(TRUE AS UNSIGNED)",
                      "mysql", "sqlite") == text
    assert sqlite3.connect(":memory:").execute(text).fetchall() == [(3.5, 8, 1)]


# ---- set operations sqlite groups from left to right -------------------------------------------------
# sqlite: "When three or more simple SELECTs are connected into a compound SELECT, they group from left to
# right" (its SELECT page), and it reads no operand in parentheses; duckdb and postgres bind INTERSECT
# tighter than UNION and EXCEPT, as the grammar here reads every dialect. A right operand that is a set
# operation is the subquery of all its rows there; its column names stay the names an ORDER BY finds.

LEFT_TO_RIGHT_ROWS = [
    ("SELECT 1 UNION SELECT 2 INTERSECT SELECT 3", "SELECT 1 UNION SELECT * FROM (SELECT 2 INTERSECT SELECT 3)"),
    ("SELECT 1 EXCEPT SELECT 1 INTERSECT SELECT 2", "SELECT 1 EXCEPT SELECT * FROM (SELECT 1 INTERSECT SELECT 2)"),
    ("SELECT 1 UNION ALL SELECT 1 INTERSECT SELECT 1",
     "SELECT 1 UNION ALL SELECT * FROM (SELECT 1 INTERSECT SELECT 1)"),
    ("SELECT 1 UNION ALL (SELECT 1 UNION SELECT 1)", "SELECT 1 UNION ALL SELECT * FROM (SELECT 1 UNION SELECT 1)"),
    ("SELECT 2 EXCEPT (SELECT 1 EXCEPT SELECT 2)", "SELECT 2 EXCEPT SELECT * FROM (SELECT 1 EXCEPT SELECT 2)"),
    # three and four operands, an operand nested in the operand, a left operand that needs nothing
    ("SELECT 1 UNION SELECT 2 INTERSECT SELECT 2 INTERSECT SELECT 3",
     "SELECT 1 UNION SELECT * FROM (SELECT 2 INTERSECT SELECT 2 INTERSECT SELECT 3)"),
    ("SELECT 1 INTERSECT SELECT 1 UNION SELECT 2 INTERSECT SELECT 3",
     "SELECT 1 INTERSECT SELECT 1 UNION SELECT * FROM (SELECT 2 INTERSECT SELECT 3)"),
    ("SELECT 1 UNION (SELECT 2 EXCEPT (SELECT 2 INTERSECT SELECT 3))",
     "SELECT 1 UNION SELECT * FROM (SELECT 2 EXCEPT SELECT * FROM (SELECT 2 INTERSECT SELECT 3))"),
    ("SELECT 1 INTERSECT SELECT 2 UNION SELECT 3", "SELECT 1 INTERSECT SELECT 2 UNION SELECT 3"),
    ("SELECT 1 UNION SELECT 2 EXCEPT SELECT 1", "SELECT 1 UNION SELECT 2 EXCEPT SELECT 1"),
    # ORDER BY and LIMIT of the whole, by position and by a name only the nested operand gives
    ("SELECT 3 AS a UNION SELECT 2 INTERSECT SELECT 2 ORDER BY 1 DESC LIMIT 1",
     "SELECT 3 AS a UNION SELECT * FROM (SELECT 2 INTERSECT SELECT 2) ORDER BY 1 DESC LIMIT 1"),
    ("SELECT 1 AS a UNION SELECT 2 AS b INTERSECT SELECT 2 ORDER BY b DESC",
     "SELECT 1 AS a UNION SELECT * FROM (SELECT 2 AS b INTERSECT SELECT 2) ORDER BY b DESC"),
    ("SELECT 5 AS a UNION SELECT 2 INTERSECT SELECT 2 ORDER BY a DESC LIMIT 2 OFFSET 1",
     "SELECT 5 AS a UNION SELECT * FROM (SELECT 2 INTERSECT SELECT 2) ORDER BY a DESC LIMIT 2 OFFSET 1"),
    # inside a subquery, a WITH query and an IN list
    ("SELECT * FROM (SELECT 1 UNION SELECT 2 INTERSECT SELECT 3) AS s",
     "SELECT * FROM (SELECT 1 UNION SELECT * FROM (SELECT 2 INTERSECT SELECT 3)) AS s"),
    ("WITH c AS (SELECT 1 UNION SELECT 2 INTERSECT SELECT 3) SELECT * FROM c",
     "WITH c AS (SELECT 1 UNION SELECT * FROM (SELECT 2 INTERSECT SELECT 3)) SELECT * FROM c"),
    ("SELECT 3 IN (SELECT 1 UNION SELECT 2 INTERSECT SELECT 3)",
     "SELECT 3 IN (SELECT 1 UNION SELECT * FROM (SELECT 2 INTERSECT SELECT 3))"),
]


@pytest.mark.parametrize("sql, text", LEFT_TO_RIGHT_ROWS)
def test_a_nested_set_operation_keeps_its_rows_in_sqlite(sql, text):
    assert transpiled(sql, "duckdb", "sqlite") == text
    duck, lite = engine_rows("duckdb", sql), engine_rows("sqlite", text)
    if "ORDER BY" not in sql:
        # (postgres's ORDER BY writes its null order out)
        assert transpiled(sql, "postgres", "sqlite") == text
        duck, lite = sorted(duck), sorted(lite)
    assert lite == duck


# sqlite finds an ORDER BY key that is an expression in an operand's select list, which the subquery's `*`
# hides ("1st ORDER BY term does not match any column in the result set")
@pytest.mark.parametrize("sql, message", [
    ("SELECT 1 AS a UNION SELECT 2 INTERSECT SELECT 2 ORDER BY a + 0",
     "sqlite groups set operations from left to right: `SELECT 2 INTERSECT SELECT 2` at bytes 20..47"),
    ("SELECT x FROM t UNION SELECT y FROM t INTERSECT SELECT y FROM t ORDER BY t.x",
     "sqlite groups set operations from left to right: `SELECT y FROM t INTERSECT SELECT y FROM t` at bytes 22..63"),
])
def test_a_nested_set_operation_ordered_by_an_expression_is_refused_for_sqlite(sql, message):
    assert transpile_refusal(sql, "duckdb", "sqlite") == message


# sqlite's tree of `1 UNION 2 INTERSECT 3` holds 2 INTERSECT 3 as an operand, which its engine does not group: the
# operations in the text's order, each left one in parentheses where the target would apply the right one first
@pytest.mark.parametrize("target", ["duckdb", "postgres", "mysql", "mssql"])
@pytest.mark.parametrize("sql, text", [
    ("SELECT 1 UNION SELECT 2 INTERSECT SELECT 3", "(SELECT 1 UNION SELECT 2) INTERSECT SELECT 3"),
    ("SELECT 1 EXCEPT SELECT 2 UNION SELECT 1 INTERSECT SELECT 3",
     "(SELECT 1 EXCEPT SELECT 2 UNION SELECT 1) INTERSECT SELECT 3"),
    ("SELECT * FROM t WHERE x IN (SELECT 1 UNION ALL SELECT 2 INTERSECT SELECT 3)",
     "SELECT * FROM t WHERE x IN ((SELECT 1 UNION ALL SELECT 2) INTERSECT SELECT 3)"),
    ("SELECT 1 UNION SELECT 2 INTERSECT SELECT 2 EXCEPT SELECT 4 INTERSECT SELECT 2",
     "((SELECT 1 UNION SELECT 2) INTERSECT SELECT 2 EXCEPT SELECT 4) INTERSECT SELECT 2"),
])
def test_sqlites_set_operations_grouped_otherwise_in_its_tree_are_written_in_its_order(target, sql, text):
    assert transpiled(sql, "sqlite", target) == text
    # a grammar without an engine takes the text as it stands
    assert [transpiled(sql, "sqlite", grammar) for grammar in ("ansi", "lenient")] == [sql, sql]
    if target == "duckdb" and " FROM " not in sql:
        assert sorted(engine_rows("duckdb", text)) == sorted(engine_rows("sqlite", sql))


@pytest.mark.parametrize("sql", ["SELECT 1 INTERSECT SELECT 2 UNION SELECT 3", "SELECT 1 UNION SELECT 2 EXCEPT SELECT 1",
                                 "SELECT 1 INTERSECT SELECT 1 EXCEPT SELECT 2 UNION ALL SELECT 4"])
def test_sqlites_set_operations_grouped_from_the_left_keep_their_rows(sql):
    assert transpiled(sql, "sqlite", "duckdb") == sql
    assert sorted(engine_rows("duckdb", sql)) == sorted(engine_rows("sqlite", sql))
    assert korvel.transpile(sql, "sqlite", "sqlite") == sql
