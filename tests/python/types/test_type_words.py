"""Canonical rendering writes one word for the spellings of a type (INTEGER
for INT, TEXT for TINYTEXT, CHARACTER for NCHAR), except where the target's
engine reads those words as different types: there the tree's word is kept.
mysql keeps its sized TEXT and BLOB words (a BLOB holds 64 KB, a LONGBLOB
4 GB), the national character types, DATETIME and VARBINARY; sqlite keeps
INT beside INTEGER (a column INTEGER PRIMARY KEY is the rowid); lenient,
which reads every dialect's words, keeps them all but INT. A type the target
has no spelling for is refused."""

import pytest

import korvel
from helpers import ENGINE_DIALECTS, engine_reads

# (dialect, sql, canonical text)
OWN_DIALECT = [
    # the statement: each size is a type of its own in mysql
    ("mysql", "CREATE TABLE t (a TINYBLOB, b MEDIUMTEXT, c LONGBLOB, d TINYTEXT)",
     "CREATE TABLE t (a TINYBLOB, b MEDIUMTEXT, c LONGBLOB, d TINYTEXT)"),
    ("mysql", "CREATE TABLE t (a MEDIUMBLOB, b LONGTEXT CHARACTER SET latin1, c BLOB, d TEXT)",
     "CREATE TABLE t (a MEDIUMBLOB, b LONGTEXT CHARACTER SET latin1, c BLOB, d TEXT)"),
    # the national character set is part of the type
    ("mysql", "CREATE TABLE t (a NCHAR(3), b NATIONAL CHAR(2), c NCHAR VARYING(4), d NATIONAL CHAR VARYING(5))",
     "CREATE TABLE t (a NATIONAL CHARACTER(3), b NATIONAL CHARACTER(2), c NATIONAL CHARACTER VARYING(4), "
     "d NATIONAL CHARACTER VARYING(5))"),
    # mysql reads VARBINARY and no BINARY VARYING; DATETIME is no TIMESTAMP
    ("mysql", "CREATE TABLE t (a VARBINARY(10), b BINARY(2), c DATETIME(3))",
     "CREATE TABLE t (a VARBINARY(10), b BINARY(2), c DATETIME(3))"),
    # the words that name one type are still one word
    ("mysql", "CREATE TABLE t (a INT, b BOOL, c DEC(5, 2), d CHAR(3), e VARCHAR(4))",
     "CREATE TABLE t (a INTEGER, b BOOLEAN, c DECIMAL(5, 2), d CHARACTER(3), e CHARACTER VARYING(4))"),
    # sqlite: INTEGER PRIMARY KEY is the rowid, INT PRIMARY KEY a column of its own
    ("sqlite", "CREATE TABLE t (a INT PRIMARY KEY, b INTEGER, c BOOL)",
     "CREATE TABLE t (a INT PRIMARY KEY, b INTEGER, c BOOLEAN)"),
    ("sqlite", "CREATE TABLE t (a INTEGER PRIMARY KEY)", "CREATE TABLE t (a INTEGER PRIMARY KEY)"),
    # NCHAR is Unicode in mssql, the national character set in the standard
    ("mssql", "CREATE TABLE t (a NCHAR(3), b NVARCHAR(4), c CHAR(2))",
     "CREATE TABLE t (a NATIONAL CHARACTER(3), b NVARCHAR(4), c CHARACTER(2))"),
    ("ansi", "CREATE TABLE t (a NCHAR(3), b NATIONAL CHAR VARYING(2))",
     "CREATE TABLE t (a NATIONAL CHARACTER(3), b NATIONAL CHARACTER VARYING(2))"),
    ("snowflake", "CREATE TABLE t (a NCHAR(3))", "CREATE TABLE t (a CHARACTER(3))"),
    # postgres reads NCHAR as CHAR, and a sized word as a name
    ("postgres", "CREATE TABLE t (a NCHAR(3), b NATIONAL CHARACTER VARYING(2), c INT)",
     "CREATE TABLE t (a CHAR(3), b VARCHAR(2), c INTEGER)"),
    ("lenient", "CREATE TABLE t (a TINYBLOB, b LONGTEXT, c NCHAR(3), d DATETIME, e INT, f VARBINARY(3))",
     "CREATE TABLE t (a TINYBLOB, b LONGTEXT, c NATIONAL CHARACTER(3), d DATETIME, e INTEGER, f VARBINARY(3))"),
]


@pytest.mark.parametrize("dialect, sql, text", OWN_DIALECT)
def test_a_dialect_keeps_the_type_words_its_engine_tells_apart(dialect, sql, text):
    assert korvel.render_sql(sql, dialect) == text
    assert korvel.transpile(sql, dialect, dialect) == text
    assert korvel.render_sql(text, dialect) == text
    if dialect in ENGINE_DIALECTS:
        assert engine_reads(dialect, text)


# (source, target, sql, transpiled)
OTHER_DIALECT = [
    ("mysql", "lenient", "CREATE TABLE t (a TINYBLOB, b MEDIUMTEXT, c NCHAR(3), d DATETIME)",
     "CREATE TABLE t (a TINYBLOB, b MEDIUMTEXT, c NATIONAL CHARACTER(3), d DATETIME)"),
    ("lenient", "mysql", "CREATE TABLE t (a LONGBLOB, b TINYTEXT, c NATIONAL CHAR VARYING(2), d VARBINARY(4))",
     "CREATE TABLE t (a LONGBLOB, b TINYTEXT, c NATIONAL CHARACTER VARYING(2), d VARBINARY(4))"),
    # where the engine has one unbounded type, the size goes: nothing is cut
    ("mysql", "postgres", "CREATE TABLE t (a TINYBLOB, b MEDIUMTEXT, c NCHAR(3))",
     "CREATE TABLE t (a BYTEA, b TEXT, c CHAR(3))"),
    ("mysql", "duckdb", "CREATE TABLE t (a LONGBLOB, b LONGTEXT, c BINARY)",
     "CREATE TABLE t (a BYTEA, b TEXT, c BYTEA)"),
    ("mysql", "sqlite", "CREATE TABLE t (a LONGBLOB, b TINYTEXT, c INT PRIMARY KEY)",
     "CREATE TABLE t (a BLOB, b TEXT, c INT PRIMARY KEY)"),
    ("postgres", "sqlite", "CREATE TABLE t (a INTEGER PRIMARY KEY, b int)",
     "CREATE TABLE t (a INTEGER PRIMARY KEY, b INT)"),
    ("postgres", "mysql", "CREATE TABLE t (a BYTEA, b TEXT)", "CREATE TABLE t (a BYTEA, b TEXT)"),
    ("mysql", "mssql", "CREATE TABLE t (a NCHAR(3), b TINYTEXT)", "CREATE TABLE t (a NATIONAL CHARACTER(3), b TEXT)"),
    ("mysql", "postgres", "CREATE TABLE t (a DATETIME)", "CREATE TABLE t (a TIMESTAMP)"),
]


@pytest.mark.parametrize("source, target, sql, text", OTHER_DIALECT)
def test_transpile_keeps_the_type_words_the_target_tells_apart(source, target, sql, text):
    assert korvel.transpile(sql, source, target) == text
    if target in ENGINE_DIALECTS:
        assert engine_reads(target, text)


# A TIMESTAMP is an instant in bigquery and a row version in mssql: DATETIME
# is kept for them, and their grammars read it as a name.
@pytest.mark.parametrize("target", ["bigquery", "mssql"])
def test_datetime_is_no_timestamp_where_the_engine_tells_them_apart(target):
    with pytest.raises(korvel.RenderError) as info:
        korvel.transpile("CREATE TABLE t (a DATETIME)", "mysql", target)
    assert str(info.value) == target + " reads the type as a user-defined type: `DATETIME` at bytes 18..26"


@pytest.mark.parametrize("source, text, rowid", [
    ("mysql", "CREATE TABLE t (a INT PRIMARY KEY)", False),
    ("postgres", "CREATE TABLE t (a INTEGER PRIMARY KEY)", True),
])
def test_sqlite_makes_the_rowid_only_of_the_word_integer(source, text, rowid):
    sqlite3 = pytest.importorskip("sqlite3")
    assert korvel.transpile(text, source, "sqlite") == text
    db = sqlite3.connect(":memory:")
    db.execute(text)
    try:
        db.execute("INSERT INTO t VALUES ('x')")
        took_text = True
    except sqlite3.IntegrityError:
        took_text = False
    assert took_text is not rowid


# A length-limited binary type has no spelling in postgres or duckdb: BYTEA
# (and duckdb's BLOB) takes no length, and neither reads BINARY VARYING.
@pytest.mark.parametrize("source, target, sql, message", [
    ("mysql", "postgres", "CREATE TABLE t (c VARBINARY(10))",
     "postgres has no length-limited binary type: `VARBINARY(10)` at bytes 18..31"),
    ("mysql", "duckdb", "CREATE TABLE t (c VARBINARY(10))",
     "duckdb has no length-limited binary type: `VARBINARY(10)` at bytes 18..31"),
    ("mysql", "postgres", "SELECT CAST(a AS BINARY(3))",
     "postgres has no length-limited binary type: `BINARY(3)` at bytes 17..26"),
    ("lenient", "duckdb", "SELECT CAST(a AS BINARY VARYING(3))",
     "duckdb has no length-limited binary type: `BINARY VARYING(3)` at bytes 17..34"),
])
def test_a_length_limited_binary_type_is_refused_where_there_is_none(source, target, sql, message):
    with pytest.raises(korvel.RenderError) as info:
        korvel.transpile(sql, source, target)
    assert str(info.value) == message
    with pytest.raises(korvel.RenderError) as info:
        korvel.render_document(korvel.parse(sql, source), target)
    assert str(info.value) == message


@pytest.mark.parametrize("text", ["SELECT CAST(a AS BINARY VARYING(10))", "SELECT CAST(a AS BYTEA(10))",
                                  "SELECT CAST(a AS VARBINARY(10))", "SELECT CAST(a AS BINARY(10))"])
def test_duckdb_has_no_length_limited_binary_type(text):
    duckdb = pytest.importorskip("duckdb")
    with pytest.raises((duckdb.ParserException, duckdb.BinderException)):
        duckdb.connect().execute(text)


def test_postgres_reads_no_binary_varying():
    # (its parser takes BYTEA(10) and any name as a type; the catalog, not
    # here, refuses them)
    assert not engine_reads("postgres", "SELECT CAST(a AS BINARY VARYING(10))")
    assert engine_reads("postgres", "SELECT CAST(a AS BYTEA)")


# A type before a string is written in a word the grammar reads there: the
# standard words of a varying character type are two, and VARCHAR is its one
# word (`CHARACTER VARYING(3) 'x'` reads in no dialect).
@pytest.mark.parametrize("dialect", ["ansi", "mysql", "bigquery", "hive", "clickhouse", "databricks", "mssql",
                                     "snowflake", "redshift", "lenient"])
def test_a_varying_character_type_before_a_string_reads_back(dialect):
    rendered = korvel.render_sql("SELECT VARCHAR(3) 'x'", dialect)
    assert rendered == "SELECT VARCHAR(3) 'x'"
    assert korvel.render_sql(rendered, dialect) == rendered
