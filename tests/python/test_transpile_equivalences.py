"""What transpile writes where the target spells a node otherwise, and the
nodes two dialects build for one meaning, which its check takes as one.

Spellings (the renderer's table of target forms): a `::` cast where the
target has none is CAST(x AS type); a bracket array where the target reads
brackets only as rows is ARRAY[...]; DOUBLE alone where the target reads it
as a name is DOUBLE PRECISION; SET name TO value where the target has no TO
is SET name = value; a postfix ISNULL, NOTNULL or NOT NULL where the target
has none is IS [NOT] NULL; an interval expression where the target has none
is an interval literal in the target's words. Equivalences (the comparison's
table): an interval literal and an interval expression of the same whole
number and unit; Set and SetVariables of the same name and value; a built-in
type and the type name whose engine (duckdb, sqlite) means that type.

Every text written for postgres, duckdb or sqlite is also read by that
engine's own reader where it is installed.
"""

import re

import pytest

import korvel
from helpers import ENGINE_ORACLES, assert_engine_reads, engine_rows, transpiled


def refusal(sql, source, target):
    with pytest.raises(korvel.RenderError) as info:
        korvel.transpile(sql, source_dialect=source, target_dialect=target)
    return str(info.value)


# ---- the statements of the issue ------------------------------------------------

ISSUE_ROWS = [
    ("lenient", "postgres", "SELECT date '1994-01-01' + interval '3' month",
     "SELECT date '1994-01-01' + INTERVAL '3' MONTH"),
    ("postgres", "mysql", "SELECT d + INTERVAL '30' day", "SELECT d + INTERVAL '30' day"),
    ("mysql", "duckdb", "SELECT DATE '1994-01-01' + INTERVAL 1 YEAR", "SELECT DATE '1994-01-01' + INTERVAL 1 YEAR"),
    ("mysql", "postgres", "SELECT DATE '1994-01-01' + INTERVAL 1 YEAR",
     "SELECT DATE '1994-01-01' + INTERVAL '1' YEAR"),
    ("mysql", "postgres", "SET sql_mode = ''", "SET sql_mode = ''"),
    ("mysql", "duckdb", "SET sql_mode = ''", "SET sql_mode = ''"),
    ("mysql", "postgres", "SET threads = 4", "SET threads = 4"),
    ("mysql", "duckdb", "SET threads = 4", "SET threads = 4"),
    ("mysql", "duckdb", "CREATE TABLE t1 (a tinyint)", "CREATE TABLE t1 (a TINYINT)"),
    ("duckdb", "lenient", "SELECT CAST(c AS DOUBLE)", "SELECT CAST(c AS DOUBLE)"),
    ("postgres", "sqlite", "SELECT '1'::integer + 1", "SELECT CAST('1' AS INTEGER) + 1"),
    ("duckdb", "postgres", "SELECT [1, 2, 3]", "SELECT ARRAY[1, 2, 3]"),
]


@pytest.mark.parametrize("source, target, sql, text", ISSUE_ROWS)
def test_the_issue_statements_transpile(source, target, sql, text):
    assert transpiled(sql, source, target) == text
    assert_engine_reads(text, target)


# ---- spellings --------------------------------------------------------------------

CAST_ROWS = [
    # the targets without `::`
    *[("postgres", target, "SELECT '1'::integer + 1", "SELECT CAST('1' AS INTEGER) + 1")
      for target in ("ansi", "sqlite", "bigquery", "hive", "clickhouse", "databricks", "mssql", "redshift")],
    ("postgres", "mysql", "SELECT a::char", "SELECT CAST(a AS CHARACTER)"),
    # the ones with it keep it
    *[("postgres", target, "SELECT '1'::integer + 1", "SELECT '1'::INTEGER + 1")
      for target in ("duckdb", "snowflake", "lenient")],
    # a call takes no parentheses from its parent, and a chain of casts nests
    # (sqlite keeps INT beside INTEGER, which a primary key tells apart)
    ("postgres", "sqlite", "SELECT -a::int, (a::int)::text, a::int = 1, CAST(a::int AS text)",
     "SELECT -CAST(a AS INT), CAST(CAST(a AS INT) AS TEXT), CAST(a AS INT) = 1, "
     "CAST(CAST(a AS INT) AS TEXT)"),
    ("postgres", "ansi", "SELECT a::int IS NULL, (a + 1)::int * 2", "SELECT CAST(a AS INTEGER) IS NULL, CAST(a + 1 AS INTEGER) * 2"),
    ("lenient", "sqlite", "SELECT a::foo bar", "SELECT CAST(a AS foo bar)"),
]

ARRAY_ROWS = [
    ("duckdb", "postgres", "SELECT [1, 2, 3]", "SELECT ARRAY[1, 2, 3]"),
    # rows inside an array stay rows, which postgres reads there
    ("duckdb", "postgres", "SELECT [[1, 2], [3, 4]]", "SELECT ARRAY[[1, 2], [3, 4]]"),
    ("duckdb", "postgres", "SELECT f([1, 2]), [1, 2][1], []", "SELECT f(ARRAY[1, 2]), (ARRAY[1, 2])[1], ARRAY[]"),
    # duckdb reads both spellings: each is kept
    ("postgres", "duckdb", "SELECT ARRAY[1, 2, 3], ARRAY[[1, 2], [3, 4]]", "SELECT ARRAY[1, 2, 3], ARRAY[[1, 2], [3, 4]]"),
    ("duckdb", "duckdb", "SELECT [1, 2, 3], ARRAY[4]", "SELECT [1, 2, 3], ARRAY[4]"),
]

DOUBLE_ROWS = [
    *[("mysql", target, "CREATE TABLE t (a DOUBLE)", "CREATE TABLE t (a DOUBLE PRECISION)")
      for target in ("postgres", "duckdb", "sqlite", "ansi")],
    ("mysql", "lenient", "CREATE TABLE t (a DOUBLE)", "CREATE TABLE t (a DOUBLE)"),
    ("lenient", "mysql", "SELECT CAST(a AS DOUBLE)", "SELECT CAST(a AS DOUBLE)"),
]

SET_ROWS = [
    ("postgres", "mysql", "SET threads TO 4", "SET threads = 4"),
    ("postgres", "mysql", "SET search_path TO a", "SET search_path = a"),
    ("postgres", "mysql", "SET a TO DEFAULT", "SET a = DEFAULT"),
    ("duckdb", "mysql", "SET threads = 4", "SET threads = 4"),
    ("postgres", "duckdb", "SET threads TO 4", "SET threads TO 4"),
]

IS_NULL_ROWS = [
    # postgres, sqlite and duckdb read ISNULL and NOTNULL; sqlite and duckdb `a NOT NULL`
    ("sqlite", "postgres", "SELECT a FROM t WHERE a ISNULL OR b NOTNULL", "SELECT a FROM t WHERE a ISNULL OR b NOTNULL"),
    ("sqlite", "mysql", "SELECT a FROM t WHERE a ISNULL OR b NOTNULL",
     "SELECT a FROM t WHERE a IS NULL OR b IS NOT NULL"),
    ("postgres", "ansi", "SELECT a ISNULL, b NOTNULL", "SELECT a IS NULL, b IS NOT NULL"),
    ("sqlite", "duckdb", "SELECT a NOT NULL", "SELECT a NOT NULL"),
    ("sqlite", "postgres", "SELECT a NOT NULL", "SELECT a IS NOT NULL"),
    ("duckdb", "bigquery", "SELECT a NOT NULL, b ISNULL", "SELECT a IS NOT NULL, b IS NULL"),
]

INTERVAL_SPELLING_ROWS = [
    # postgres's interval literal takes a string only; duckdb's a number too
    ("mysql", "postgres", "SELECT d + INTERVAL 1 YEAR", "SELECT d + INTERVAL '1' YEAR"),
    ("mysql", "duckdb", "SELECT d + INTERVAL 1 YEAR", "SELECT d + INTERVAL 1 YEAR"),
    ("mysql", "lenient", "SELECT d + INTERVAL 1 YEAR", "SELECT d + INTERVAL 1 YEAR"),
    # no interval literal takes a sign before its number
    ("mysql", "postgres", "SELECT d + INTERVAL -1 DAY", "SELECT d + INTERVAL '-1' DAY"),
    ("mysql", "duckdb", "SELECT d + INTERVAL -1 DAY", "SELECT d + INTERVAL '-1' DAY"),
    ("lenient", "duckdb", "SELECT d + INTERVAL -2 HOUR", "SELECT d + INTERVAL '-2' HOUR"),
    ("lenient", "mysql", "SELECT d + INTERVAL '2' DAY", "SELECT d + INTERVAL '2' DAY"),
]


@pytest.mark.parametrize("source, target, sql, text", CAST_ROWS + ARRAY_ROWS + DOUBLE_ROWS + SET_ROWS
                         + IS_NULL_ROWS + INTERVAL_SPELLING_ROWS)
def test_transpile_writes_the_targets_spelling(source, target, sql, text):
    assert transpiled(sql, source, target) == text
    assert_engine_reads(text, target)


# A dialect reads every spelling its own grammar builds: rendered for that
# dialect, each is written as it was.
@pytest.mark.parametrize("dialect, sql, text", [
    ("postgres", "SELECT a::int, ARRAY[[1, 2], [3]], CAST(b AS DOUBLE PRECISION), d + INTERVAL '1' DAY; SET a TO 1",
     "SELECT a::INTEGER, ARRAY[[1, 2], [3]], CAST(b AS DOUBLE PRECISION), d + INTERVAL '1' DAY; SET a TO 1"),
    ("duckdb", "SELECT a::int, [1, 2], ARRAY[3], CAST(b AS DOUBLE), INTERVAL 1 YEAR",
     "SELECT a::INTEGER, [1, 2], ARRAY[3], CAST(b AS DOUBLE), INTERVAL 1 YEAR"),
    ("mysql", "SELECT CAST(b AS DOUBLE), d + INTERVAL 1 DAY_HOUR; SET a = 1",
     "SELECT CAST(b AS DOUBLE), d + INTERVAL 1 DAY_HOUR; SET a = 1"),
    ("lenient", "SELECT a::int, d + INTERVAL '1' YEAR, CAST(b AS DOUBLE); SET a = 1",
     "SELECT a::INTEGER, d + INTERVAL '1' YEAR, CAST(b AS DOUBLE); SET a TO 1"),
])
def test_a_dialects_own_spellings_render_as_written(dialect, sql, text):
    assert korvel.render_sql(sql, dialect=dialect) == text
    assert korvel.transpile(sql, dialect, dialect) == text
    assert_engine_reads(text, dialect)


# ---- equivalences -----------------------------------------------------------------

INTERVAL_ROWS = [
    ("lenient", "postgres", "SELECT d + interval '3' month", "SELECT d + INTERVAL '3' MONTH"),
    ("lenient", "duckdb", "SELECT d + interval '3' month", "SELECT d + INTERVAL '3' MONTH"),
    ("postgres", "lenient", "SELECT d + INTERVAL '30' day", "SELECT d + INTERVAL '30' day"),
    ("postgres", "mysql", "SELECT d - INTERVAL '-2' HOUR", "SELECT d - INTERVAL '-2' HOUR"),
    ("duckdb", "mysql", "SELECT d + INTERVAL 1 YEAR, d + INTERVAL '1' WEEK",
     "SELECT d + INTERVAL 1 YEAR, d + INTERVAL '1' WEEK"),
    ("mysql", "duckdb", "SELECT d + INTERVAL 3 QUARTER, d - INTERVAL '5' MINUTE",
     "SELECT d + INTERVAL 3 QUARTER, d - INTERVAL '5' MINUTE"),
    ("mysql", "postgres", "SELECT DATE_ADD(d, INTERVAL 10 SECOND)", "SELECT DATE_ADD(d, INTERVAL '10' SECOND)"),
    # a field postgres's literal has no word of, in the words of its interval's text (a quarter three months)
    ("mysql", "postgres", "SELECT d + INTERVAL 3 QUARTER, d + INTERVAL 14 MICROSECOND, d - INTERVAL '2' WEEK",
     "SELECT d + INTERVAL '9 months', d + INTERVAL '14 microseconds', d - INTERVAL '2 weeks'"),
    ("mysql", "postgres", "INSERT INTO u SELECT d + INTERVAL 1 MICROSECOND FROM t",
     "INSERT INTO u SELECT d + INTERVAL '1 microsecond' FROM t"),
    # duckdb's interval of a parenthesized number is that number's
    ("duckdb", "postgres", "SELECT DATE '2024-01-01' + interval (1) day, interval ( 3 ) hour",
     "SELECT DATE '2024-01-01' + INTERVAL '1' DAY, INTERVAL '3' HOUR"),
    # duckdb's number of one field, as postgres's literal takes it: a string
    ("duckdb", "postgres", "SELECT INTERVAL 1 DAY, d + INTERVAL 2 HOUR, f(INTERVAL 30 minutes) FROM t",
     "SELECT INTERVAL '1' DAY, d + INTERVAL '2' HOUR, f(INTERVAL '30' MINUTE) FROM t"),
    ("duckdb", "postgres", "SELECT INTERVAL 3 MONTHS, INTERVAL 10 years, INTERVAL 5 SECOND",
     "SELECT INTERVAL '3' MONTH, INTERVAL '10' YEAR, INTERVAL '5' SECOND"),
    ("duckdb", "redshift", "SELECT d - INTERVAL 1 DAY FROM t", "SELECT d - INTERVAL '1' DAY FROM t"),
    ("duckdb", "duckdb", "SELECT INTERVAL 1 DAY", "SELECT INTERVAL 1 DAY"),
]


# duckdb reads the string the target is given as the same interval as its
# number (postgres's reading of INTERVAL '1' DAY is the documented one: the
# string is the count of the field)
@pytest.mark.parametrize("sql", ["SELECT INTERVAL 1 DAY, INTERVAL 2 HOUR, INTERVAL 30 minutes",
                                 "SELECT INTERVAL 3 MONTHS, INTERVAL 10 years, INTERVAL 5 SECOND",
                                 "SELECT DATE '2024-01-31' + INTERVAL 1 MONTH"])
def test_an_interval_number_written_as_a_string_is_the_same_interval(sql):
    text = transpiled(sql, "duckdb", "postgres")
    assert ENGINE_ORACLES["postgres"]()(text)
    assert engine_rows("duckdb", text) == engine_rows("duckdb", sql)

SETTING_ROWS = [
    ("mysql", "postgres", "SET sql_mode = TRADITIONAL", "SET sql_mode = TRADITIONAL"),
    ("mysql", "postgres", "SET x = ON", "SET x = ON"),
    ("mysql", "postgres", "SET x = DEFAULT", "SET x = DEFAULT"),
    ("mysql", "postgres", "SET SESSION x = 1", "SET SESSION x = 1"),
    ("postgres", "mysql", "SET threads = 4", "SET threads = 4"),
    ("postgres", "mysql", "SET SESSION x TO 'a'", "SET SESSION x = 'a'"),
    ("duckdb", "mysql", "SET x = on", "SET x = on"),
]


# postgres's TIMESTAMPTZ '...' is a cast of the string; the target's typed
# literal TIMESTAMP WITH TIME ZONE '...' is the same value where its engine
# reads the literal as that type.
TIME_ZONE_ROWS = [
    ("postgres", target, "SELECT TIMESTAMPTZ '2020-01-01'", "SELECT TIMESTAMP WITH TIME ZONE '2020-01-01'")
    for target in ("ansi", "snowflake", "lenient")
] + [
    ("postgres", "ansi", "SELECT a FROM t WHERE b < TIMESTAMPTZ '2020-01-01 10:00:00+02'",
     "SELECT a FROM t WHERE b < TIMESTAMP WITH TIME ZONE '2020-01-01 10:00:00+02'"),
]


@pytest.mark.parametrize("source, target, sql, text", INTERVAL_ROWS + SETTING_ROWS + TIME_ZONE_ROWS)
def test_transpile_takes_the_two_readings_as_one(source, target, sql, text):
    assert transpiled(sql, source, target) == text
    assert_engine_reads(text, target)


# The type names whose engine means a built-in type: (dialect that reads the
# word as a name, the word, a dialect that reads it as the built-in, its
# spelling there, how the engine was asked and what it said).
DUCKDB_WORDS = [
    ("tinyint", "mysql", "TINYINT", "TINYINT"),
    ("int1", "mysql", "TINYINT", "TINYINT"),
    ("timestamp_us", "mysql", "DATETIME", "TIMESTAMP"),
    ("guid", "postgres", "UUID", "UUID"),
    ("double", "mysql", "DOUBLE", "DOUBLE"),
    ("datetime", "mysql", "DATETIME", "TIMESTAMP"),
    ("blob", "mysql", "BLOB", "BLOB"),
    ("int16", "clickhouse", "Int16", "SMALLINT"),
    ("int32", "clickhouse", "Int32", "INTEGER"),
    ("int64", "clickhouse", "Int64", "BIGINT"),
    ("int128", "clickhouse", "Int128", "HUGEINT"),
    ("uint8", "clickhouse", "UInt8", "UTINYINT"),
    ("uint16", "clickhouse", "UInt16", "USMALLINT"),
    ("uint32", "clickhouse", "UInt32", "UINTEGER"),
    ("uint64", "clickhouse", "UInt64", "UBIGINT"),
    ("uint128", "clickhouse", "UInt128", "UHUGEINT"),
    ("hugeint", "clickhouse", "Int128", "HUGEINT"),
    ("utinyint", "clickhouse", "UInt8", "UTINYINT"),
    ("usmallint", "clickhouse", "UInt16", "USMALLINT"),
    ("uinteger", "clickhouse", "UInt32", "UINTEGER"),
    ("ubigint", "clickhouse", "UInt64", "UBIGINT"),
    ("uhugeint", "clickhouse", "UInt128", "UHUGEINT"),
    # its names of the integers and floats by their bytes
    ("int2", "mysql", "SMALLINT", "SMALLINT"),
    ("int4", "mysql", "INT", "INTEGER"),
    ("int8", "mysql", "BIGINT", "BIGINT"),
    ("float4", "mysql", "FLOAT", "FLOAT"),
    ("float8", "mysql", "DOUBLE", "DOUBLE"),
]
# sqlite: the affinity of a column of the word, and the spelling of a type
# sqlite's grammar reads as a built-in type with that affinity.
SQLITE_WORDS = [
    ("tinyint", "mysql", "TINYINT", "SMALLINT"),
    ("mediumint", "mysql", "MEDIUMINT", "INTEGER"),
    ("double", "mysql", "DOUBLE", "DOUBLE PRECISION"),
    ("datetime", "mysql", "DATETIME", "TIMESTAMP"),
    ("blob", "mysql", "BLOB", None),
    ("tinyblob", "mysql", "TINYBLOB", None),
    ("mediumblob", "mysql", "MEDIUMBLOB", None),
    ("longblob", "mysql", "LONGBLOB", None),
    ("tinytext", "mysql", "TINYTEXT", "TEXT"),
    ("mediumtext", "mysql", "MEDIUMTEXT", "TEXT"),
    ("longtext", "mysql", "LONGTEXT", "TEXT"),
    # sqlite's INT8 is its 64-bit integer, like every integer word there
    ("int8", "clickhouse", "BIGINT", "BIGINT"),
    ("int16", "clickhouse", "Int16", "SMALLINT"),
    ("int32", "clickhouse", "Int32", "INTEGER"),
    ("int64", "clickhouse", "Int64", "BIGINT"),
    ("uint8", "clickhouse", "UInt8", "SMALLINT"),
    ("uint16", "clickhouse", "UInt16", "SMALLINT"),
    ("uint32", "clickhouse", "UInt32", "INTEGER"),
    ("uint64", "clickhouse", "UInt64", "BIGINT"),
]
TYPE_WORD_ROWS = ([("duckdb", w, other, builtin) for w, other, builtin, _ in DUCKDB_WORDS]
                  + [("sqlite", w, other, builtin) for w, other, builtin, _ in SQLITE_WORDS])


def typed(dialect, word, named_in=None):
    # mysql's CAST takes a few types only: its types are read in a column; so are sqlite's names, whose cast is its
    # one 8-byte integer whatever the name (a column keeps the width the schema chose)
    column = "mysql" in dialect or named_in == "sqlite"
    return f"CREATE TABLE t (c {word})" if column else f"SELECT CAST(c AS {word})"


@pytest.mark.parametrize("named_in, word, builtin_in, builtin", TYPE_WORD_ROWS)
def test_a_type_name_whose_engine_means_a_builtin_type_is_that_type(named_in, word, builtin_in, builtin):
    # the name, read in the dialect whose engine gives it its meaning, to
    # the dialect that reads it as the built-in type ...
    # (written as the built-in type, in the target's canonical words)
    builtin_text = korvel.render_sql(typed(builtin_in, builtin, named_in), builtin_in)
    assert transpiled(typed(builtin_in, word, named_in), named_in, builtin_in) == builtin_text
    # ... and the built-in type, into the dialect that reads it as the name
    text = transpiled(typed(builtin_in, builtin), builtin_in, named_in)
    assert korvel.parse(text, named_in)
    assert_engine_reads(text, named_in)


# A name whose engine means a built-in type goes to any other dialect as that
# type, in the target's words; where the target has no such type, the
# read-back refuses it rather than pass a name the target's engine lacks.
@pytest.mark.parametrize("source, target, sql, text", [
    ("duckdb", "postgres", "SELECT CAST(c AS DOUBLE)", "SELECT CAST(c AS DOUBLE PRECISION)"),
    ("sqlite", "postgres", "CREATE TABLE t (c double)", "CREATE TABLE t (c DOUBLE PRECISION)"),
    ("duckdb", "lenient", "SELECT CAST(c AS DOUBLE)", "SELECT CAST(c AS DOUBLE)"),
    ("sqlite", "duckdb", "CREATE TABLE t (c datetime)", "CREATE TABLE t (c TIMESTAMP)"),
    ("duckdb", "postgres", "SELECT CAST(c AS tinyint)", "SELECT CAST(c AS SMALLINT)"),
    ("duckdb", "sqlite", "SELECT CAST(c AS uint8)", "SELECT CAST(c AS INTEGER)"),
    # duckdb's INT8 is BIGINT, clickhouse's Int8 an 8-bit integer: its BIGINT is Int64
    ("duckdb", "clickhouse", "SELECT CAST(c AS int8)", "SELECT CAST(c AS BIGINT)"),
    ("duckdb", "sqlite", "SELECT CAST(c AS uint64)",
     "sqlite has no integer type of the range 0 to 18446744073709551615: `uint64` at bytes 17..23"),
])
def test_a_name_with_a_builtin_meaning_is_written_as_that_type(source, target, sql, text):
    if " at bytes " in text:
        assert refusal(sql, source, target) == text
    else:
        assert transpiled(sql, source, target) == text
        assert_engine_reads(text, target)


@pytest.mark.parametrize("word, _other, _builtin, engine_type", DUCKDB_WORDS)
def test_duckdb_means_the_builtin_type_by_the_word(word, _other, _builtin, engine_type):
    duckdb = pytest.importorskip("duckdb")
    assert duckdb.connect().execute(f"SELECT typeof(CAST(NULL AS {word}))").fetchone()[0] == engine_type


def _sqlite_storage(db, type_text):
    """The storage classes a column of the type gives '12', '1.5' and x'41'."""
    db.execute("DROP TABLE IF EXISTS t")
    db.execute(f"CREATE TABLE t (v {type_text})")
    db.execute("INSERT INTO t VALUES ('12'), ('1.5'), (x'41')")
    return [row[0] for row in db.execute("SELECT typeof(v) FROM t")]


@pytest.mark.parametrize("word, _other, _builtin, builtin_spelling", SQLITE_WORDS)
def test_sqlite_gives_the_word_the_affinity_of_the_builtin_type(word, _other, _builtin, builtin_spelling):
    sqlite3 = pytest.importorskip("sqlite3")
    db = sqlite3.connect(":memory:")
    stored = _sqlite_storage(db, word)
    if builtin_spelling is None:
        assert stored == ["text", "text", "blob"]  # BLOB: nothing converted
    else:
        assert stored == _sqlite_storage(db, builtin_spelling)


# ---- what stays a refusal -----------------------------------------------------------

REFUSALS = [
    # clickhouse's Int8 is an 8-bit integer, duckdb's INT8 its BIGINT
    ("clickhouse", "duckdb", "SELECT CAST(c AS Int8)",
     "duckdb reads the type as the built-in type `Int8`: `Int8` at bytes 17..21"),
    # mysql's UNSIGNED is a 64-bit unsigned integer, which postgres has not
    ("mysql", "postgres", "SELECT CAST(c AS UNSIGNED)",
     "postgres reads the type as a user-defined type: `UNSIGNED` at bytes 17..25"),
    # MEDIUMINT is postgres's INTEGER (test_transpile_target_forms.py); unsigned, the sign is what it lacks
    ("mysql", "postgres", "CREATE TABLE t (a mediumint unsigned)",
     "postgres has no UNSIGNED type: `mediumint unsigned` at bytes 18..36"),
    # sqlite's INT16 is a name of its one 64-bit INTEGER, no 16-bit type
    ("sqlite", "postgres", "CREATE TABLE t (a INT16)",
     "postgres reads the type as a user-defined type: `INT16` at bytes 18..23"),
    # an interval whose value the dialects read otherwise, or whose unit
    # the target has in no literal
    ("mysql", "postgres", "SELECT d + INTERVAL '1.5' DAY",
     "postgres reads the interval as a literal: `INTERVAL '1.5' DAY` at bytes 11..29"),
    # a string that gives only some fields of its unit: mysql leaves out the
    # leftmost, postgres reads 1:30 as hours and minutes
    ("mysql", "postgres", "SELECT d + INTERVAL '1:30' DAY_SECOND",
     "postgres reads the interval as a literal: `INTERVAL '1:30' DAY_SECOND` at bytes 11..37"),
    # mysql's interval of an expression in duckdb's words, for every target without one
    ("mysql", "postgres", "SELECT d + INTERVAL -'1' DAY",
     "postgres has no INTERVAL of an expression: `INTERVAL -'1' DAY` at bytes 11..28"),
    ("mysql", "postgres", "SELECT d + INTERVAL x DAY_HOUR",
     "postgres has no INTERVAL of an expression: `INTERVAL x DAY_HOUR` at bytes 11..30"),
    ("mysql", "sqlite", "SELECT d + INTERVAL (a + 1) DAY, INTERVAL 1 DAY + d FROM t",
     "sqlite has no INTERVAL of an expression: `INTERVAL (a + 1) DAY` at bytes 11..31"),
    ("mysql", "mssql", "SELECT d + INTERVAL a HOUR FROM t",
     "mssql has no INTERVAL of an expression: `INTERVAL a HOUR` at bytes 11..26"),
    ("duckdb", "sqlite", "SELECT d + INTERVAL 1 YEAR FROM t",
     "sqlite has no INTERVAL of an expression: `INTERVAL 1 YEAR` at bytes 11..26"),
    # duckdb's interval of an expression, and of a field postgres's literal has not
    ("duckdb", "postgres", "SELECT INTERVAL (i) DAY FROM t",
     "postgres has no INTERVAL of an expression: `INTERVAL (i) DAY` at bytes 7..23"),
    ("duckdb", "postgres", "SELECT f(INTERVAL (i + 1) HOUR) FROM t",
     "postgres has no INTERVAL of an expression: `INTERVAL (i + 1) HOUR` at bytes 9..30"),
    ("duckdb", "postgres", "SELECT INTERVAL 1 WEEK",
     "postgres has no INTERVAL of an expression: `INTERVAL 1 WEEK` at bytes 7..22"),
    # LOCAL is the session in mysql, the transaction in postgres
    ("mysql", "postgres", "SET LOCAL x = 1",
     "postgres reads the SET statement as a setting: `SET LOCAL x = 1` at bytes 0..15"),
    ("postgres", "mysql", "SET LOCAL x = 1",
     "mysql reads the SET statement as a variable assignment: `SET LOCAL x = 1` at bytes 0..15"),
    ("mysql", "postgres", "SET a = 1, b = 2",
     "postgres has no system variables: `b = 2` at bytes 11..16"),
    # brackets are a quoted name in sqlite and lenient, and no array elsewhere
    ("duckdb", "sqlite", "SELECT [1, 2, 3]", "sqlite reads the array as a name: `[1, 2, 3]` at bytes 7..16"),
    ("duckdb", "mysql", "SELECT [1, 2, 3]",
     "mysql has no list literal: `[1, 2, 3]` at bytes 7..16"),
]


@pytest.mark.parametrize("source, target, sql, message", REFUSALS)
def test_transpile_still_refuses_what_the_target_reads_otherwise(source, target, sql, message):
    assert refusal(sql, source, target) == message
