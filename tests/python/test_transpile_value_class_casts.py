"""The value class of casts: sqlite's, duckdb's and postgres's reading of a string cast to a number, and the
integer words of bigquery and sqlite, each the target's type of the source engine's value, which the target's engine
gives again (sqlite3, duckdb, and a PostgreSQL server that the environment names by PGHOST; the postgres rows skip
without it).
"""

import pytest

from helpers import transpiled
from value_classes import mysql_rule, rows_on, tool, written_with_sources_value

WRITTEN = []


# sqlite's cast of a string to a number reads its leading number (an integer's leading digits), 0 where none leads;
# duckdb's rounds the number the string spells or refuses the string, postgres's reads digits alone: the number
# sqlite reads written for the string, of each kind of string
CAST_NUMBERS = ("SELECT CAST('123.4' AS byteint), CAST('2.5' AS int4), CAST('-2.5' AS INTEGER), CAST('1e3' AS uint8), "
                "CAST('0x10' AS INTEGER), CAST('abc' AS int64), CAST(' -12x' AS INT), CAST('.5' AS usmallint), "
                "CAST('7' AS INTEGER), CAST('inf' AS REAL), CAST('1e' AS FLOAT), CAST('.5x' AS DOUBLE), "
                "CAST('' AS REAL), CAST('2.5' AS REAL)")
WRITTEN += [
    ("sqlite", target, CAST_NUMBERS,
     "SELECT CAST(123 AS BIGINT), CAST(2 AS BIGINT), CAST(-2 AS BIGINT), CAST(1 AS BIGINT), CAST(0 AS BIGINT), "
     "CAST(0 AS BIGINT), CAST(-12 AS BIGINT), CAST(0 AS BIGINT), CAST('7' AS BIGINT), CAST(0 AS DOUBLE PRECISION), "
     f"CAST(1 AS {float_word}), CAST(.5 AS DOUBLE PRECISION), CAST(0 AS DOUBLE PRECISION), "
     "CAST('2.5' AS DOUBLE PRECISION)")
    for target, float_word in (("duckdb", "DOUBLE PRECISION"), ("postgres", "FLOAT"))]
# duckdb's cast of a string to an integer rounds the number it spells, half away from zero, its exponent too
ROUNDED = ("SELECT CAST('123.4' AS int8), CAST('.5' AS int16), CAST('-2.5' AS INTEGER), CAST('1e3' AS INT), "
           "CAST('2.5e0' AS BIGINT), CAST(' 0.49 ' AS INT), CAST('99.5' AS INT), CAST('-0.4' AS INT), CAST('7' AS INT)")
WRITTEN += [
    ("duckdb", "sqlite", ROUNDED,
     "SELECT CAST(123 AS BIGINT), CAST(1 AS INTEGER), CAST(-3 AS INTEGER), CAST(1000 AS INT), CAST(3 AS BIGINT), "
     "CAST(0 AS INT), CAST(100 AS INT), CAST(0 AS INT), CAST('7' AS INT)"),
    ("duckdb", "postgres", ROUNDED,
     "SELECT CAST(123 AS BIGINT), CAST(1 AS SMALLINT), CAST(-3 AS INTEGER), CAST(1000 AS INTEGER), CAST(3 AS BIGINT), "
     "CAST(0 AS INTEGER), CAST(100 AS INTEGER), CAST(0 AS INTEGER), CAST('7' AS INTEGER)"),
    # and reads a hexadecimal integer whole, 16 (sqlite's 0, postgres's an error); its float's infinity word, which
    # postgres reads alike and sqlite as 0, is sqlite's 9e999
    ("duckdb", "sqlite", "SELECT CAST('0x10' AS INTEGER), CAST('0x1F' AS int16) = 31",
     "SELECT CAST(16 AS INTEGER), CAST(31 AS INTEGER) = 31"),
    ("duckdb", "postgres", "SELECT CAST('0x10' AS INTEGER)", "SELECT CAST(16 AS INTEGER)"),
    # ... of a wide or unsigned integer too, which the target writes as its NUMERIC or a wider integer, whose cast
    # refuses the string; one of more digits than the rounding here reads is left to the target's NUMERIC
    ("duckdb", "postgres", "SELECT CAST('0x10' AS HUGEINT), CAST('.5' AS UINT16), CAST('2.5' AS UBIGINT), "
     "CAST(' 1e3 ' AS uinteger), CAST('123456789012345678901234' AS hugeint)",
     "SELECT CAST(16 AS NUMERIC(39, 0)), CAST(1 AS INTEGER), CAST(3 AS NUMERIC(20, 0)), CAST(1000 AS BIGINT), "
     "CAST('123456789012345678901234' AS NUMERIC(39, 0))"),
    ("duckdb", "sqlite", "SELECT CAST('.5' AS UINT16), CAST('0x10' AS utinyint)",
     "SELECT CAST(1 AS INTEGER), CAST(16 AS INTEGER)"),
    ("duckdb", "sqlite", "SELECT CAST('inf' AS REAL) > 1e300, CAST('-Infinity' AS FLOAT4) < -1e300, "
     "CAST('inf' AS float4) = -3",
     "SELECT CAST(9e999 AS REAL) > 1e300, CAST(-9e999 AS REAL) < -1e300, CAST(9e999 AS REAL) = -3"),
    ("duckdb", "postgres", "SELECT CAST('inf' AS float4) > 1e30, CAST('-Infinity' AS DOUBLE) < 0",
     "SELECT CAST('inf' AS REAL) > 1e30, CAST('-Infinity' AS DOUBLE PRECISION) < 0"),
    ("postgres", "duckdb", "SELECT CASE WHEN 1 > 0 THEN CAST('inf' AS float4) ELSE 2.5 END > 1e30",
     "SELECT CASE WHEN 1 > 0 THEN CAST('inf' AS REAL) ELSE 2.5 END > 1e30"),
    # postgres's cast of a string to a float reads it as C's strtod does: its infinity words (sqlite's 9e999) and a
    # hexadecimal number (16; sqlite's 0, duckdb's an error)
    ("postgres", "sqlite", "SELECT CAST('inf' AS REAL), CAST(' 0x10 ' AS float4) = 16, CAST('-Infinity' AS float8) < 0",
     "SELECT CAST(9e999 AS REAL), CAST(16 AS REAL) = 16, CAST(-9e999 AS DOUBLE PRECISION) < 0"),
    ("postgres", "duckdb", "SELECT CAST('0x10' AS float4) = 16, CAST('inf' AS float8)",
     "SELECT CAST(16 AS REAL) = CAST(16 AS DOUBLE PRECISION), CAST('inf' AS DOUBLE PRECISION)"),
    # duckdb's integers past 64 bits of a value the text shows within them are its BIGINT's number, which sqlite's
    # INTEGER keeps: its rounding of a fraction and of a string's number as the BIGINT's, the range's ends, an
    # operation of shown values whose result stays within it
    ("duckdb", "sqlite", "SELECT -CAST('100' AS hugeint), CAST(' 7 ' AS uint128) = 7, CAST('1e3' AS ubigint), "
     "CAST(0.5 AS int128), CAST(2.5e0 AS uhugeint), CAST(TRUE AS uint64), CAST(NULL AS hugeint) || ''",
     "SELECT -CAST('100' AS INTEGER), CAST(' 7 ' AS INTEGER) = 7, CAST(1000 AS INTEGER), "
     "CAST(ROUND(0.5, 0) AS INTEGER), CAST(2.5e0 AS INTEGER), CAST(TRUE AS INTEGER), CAST(NULL AS INTEGER) || ''"),
    ("duckdb", "sqlite", "SELECT CAST(9223372036854775807 AS hugeint), CAST(-9223372036854775808 AS int128), "
     "CAST(4294967296 AS hugeint) * 3, CAST(2147483647 AS uhugeint) << 2, SUM(CAST(-127 AS hugeint)) / 2",
     "SELECT CAST(9223372036854775807 AS INTEGER), CAST(-9223372036854775808 AS INTEGER), "
     "CAST(4294967296 AS INTEGER) * 3, CAST(2147483647 AS INTEGER) << 2, SUM(CAST(-127 AS INTEGER)) / CAST(2 AS REAL)"),
    # an integer literal past 64 bits cast to a double is that double in every engine, sqlite's reading of it too
    ("postgres", "sqlite", "SELECT CAST(99999999999999999999 AS float(53)), CAST(-18446744073709551617 AS float8)",
     "SELECT CAST(99999999999999999999 AS FLOAT(53)), CAST(-18446744073709551617 AS DOUBLE PRECISION)"),
    ("duckdb", "sqlite", "SELECT 7 / CAST(99999999999999999999 AS DOUBLE)",
     "SELECT 7 / CAST(CAST(99999999999999999999 AS DOUBLE PRECISION) AS REAL)"),
    # ... and mysql's UNSIGNED of a number from 0 below 2^63, as its SIGNED's (its decimal rounded)
    ("mysql", "sqlite", "SELECT CAST(100.0 AS UNSIGNED), CAST(1e1 AS UNSIGNED) << 2, "
     "CAST(9223372036854775807 AS UNSIGNED INTEGER)",
     "SELECT CAST(ROUND(100.0, 0) AS BIGINT), CAST(1e1 AS BIGINT) << 2, CAST(9223372036854775807 AS BIGINT)"),
    # ... and of NULL, whose arithmetic is NULL whatever the other operand (a string mysql and sqlite read as 0)
    ("mysql", "sqlite", "SELECT CAST(NULL AS UNSIGNED) - 'abc', CAST(NULL AS UNSIGNED) * 9223372036854775807",
     "SELECT CAST(NULL AS BIGINT) - 'abc', CAST(NULL AS BIGINT) * 9223372036854775807"),
    # ... and of a negative integer whose wrapped value reaches the result as a truth value alone or counted, which
    # is not 0 where the integer is not (0, 1 and 1 in both)
    ("mysql", "sqlite", "SELECT NOT CAST(-128 AS UNSIGNED), COUNT(CAST(-1 AS UNSIGNED INTEGER)), "
     "CAST(-9223372036854775808 AS UNSIGNED) OR FALSE",
     "SELECT NOT CAST(-128 AS BIGINT), COUNT(CAST(-1 AS BIGINT)), CAST(-9223372036854775808 AS BIGINT) OR FALSE"),
    # ... an integer, which sqlite divides as a fraction where mysql's `/` gives one (0.0700)
    ("mysql", "sqlite", "SELECT 7 / SUM(CAST(100.0 AS UNSIGNED)), 7 / CAST(1e2 AS UNSIGNED)",
     "SELECT ROUND(7 / CAST(SUM(CAST(ROUND(100.0, 0) AS BIGINT)) AS REAL), 4), "
     "ROUND(7 / CAST(CAST(1e2 AS BIGINT) AS REAL), 4)"),
]

# sqlite reads a blob's bytes as text, and that text as a number by its arithmetic's rule, in arithmetic, a sign, its
# aggregates, a truth test and a cast to its INTEGER or REAL (its SUM of bytes a REAL always); duckdb and postgres
# bind no arithmetic of bytes and cast bytes to no number (Unimplemented type for cast (BLOB -> BIGINT)): where the
# tree shows the bytes (a hexadecimal literal, a cast of a literal to the BLOB affinity), the number is written, the
# division of an integer's text an integer's, and a number cast to the BLOB affinity as the string of its text
BLOB_NUMBERS = [
    ("SELECT -CAST(X'41' AS mediumint), CAST(X'312E35' AS int) * 2, CAST(X'312E35' AS double), X'313233' + 0",
     "SELECT -CAST(0 AS BIGINT), CAST(1 AS BIGINT) * 2, CAST(1.5 AS DOUBLE PRECISION), 123 + 0"),
    ("SELECT 7 / CAST('123.4' AS blob), 7 / CAST('3' AS blob), 7 / CAST('0' AS blob), 7 / CAST(X'41' AS tinyint)",
     "SELECT 7 / 123.4e0, 7 // 3, 7 // NULLIF(0, 0), 7 // NULLIF(CAST(0 AS BIGINT), 0)"),
    ("SELECT -CAST('007' AS tinyblob), CAST('007' AS blob) << 2, CAST(-7 AS blob) >> 1, CAST(FALSE AS mediumblob) * '7'",
     "SELECT -7, CAST(7 AS BIGINT) << 2, CAST(-7 AS BIGINT) >> 1, 0 * 7"),
    ("SELECT 7 / SUM(CAST(1 AS tinyblob)), AVG(CAST(-129 AS tinyblob)), 7 / SUM(CAST(X'41' AS int64))",
     "SELECT 7 / SUM(1e0), AVG(-129e0), 7 // NULLIF(SUM(CAST(0 AS BIGINT)), 0)"),
    ("SELECT CAST(2.5 AS tinyblob), CAST(1e20 AS blob), CAST(1e1 AS blob) * 1, CAST(1e20 AS blob) * 1",
     "SELECT CAST('2.5' AS BYTEA), CAST('1.0e+20' AS BYTEA), 10e0 * 1, 1e+20 * 1"),
    ("SELECT NOT CAST(-128 AS blob), NOT CAST(2.5 AS blob), NOT CAST('abc' AS blob), CAST('7' AS blob) AND NULL",
     "SELECT NOT -128 <> 0, NOT 2.5e0 <> 0, NOT 0 <> 0, 7 <> 0 AND NULL"),
    ("SELECT 1 WHERE CAST('123.4' AS tinyblob)", "SELECT 1 WHERE 123.4e0 <> 0"),
    # (a number of any length is its REAL's text, in arithmetic as where it is written as bytes)
    ("SELECT CAST(1.00000000000000000000000000000000000000000000001 AS blob) + 1, "
     "CAST(1.00000000000000000000000000000000000000000000001 AS blob)",
     "SELECT 1e0 + 1, CAST('1.0' AS BYTEA)"),
]
WRITTEN += [("sqlite", "duckdb", sql, text) for sql, text in BLOB_NUMBERS]

@pytest.mark.parametrize("source, target, sql, text", WRITTEN)
def test_the_target_gives_the_sources_value(source, target, sql, text, postgres_runs):
    written_with_sources_value(source, target, sql, text, postgres_runs)


# bigquery's INT64 and FLOAT64 are names of its grammar here and its integer and double, and INT, INTEGER, SMALLINT,
# BIGINT, TINYINT and BYTEINT its INT64 too (its data types page): the target's 8-byte words of them (postgres's INT
# is 4 bytes, 3000000000 out of its range; `type "int64" does not exist`)
@pytest.mark.parametrize("target", ["postgres", "duckdb", "sqlite"])
@pytest.mark.parametrize("word", ["INT64", "INT", "INTEGER", "SMALLINT", "BIGINT", "TINYINT", "BYTEINT"])
def test_bigquery_integer_and_float_words_are_the_targets_types(word, target, postgres_runs):
    text = "SELECT CAST(3000000000 AS BIGINT), CAST(2.5 AS DOUBLE PRECISION)"
    assert transpiled(f"SELECT CAST(3000000000 AS {word}), CAST(2.5 AS FLOAT64)", "bigquery", target) == text
    assert rows_on(target, text, postgres_runs) == [(("n", "3e+09"), ("n", "2.5"))]


def test_bigquery_integer_words_in_a_table_are_bigint():
    assert transpiled("CREATE TABLE t (a INT, b SMALLINT, c BYTEINT, d INT64, e FLOAT64)", "bigquery", "postgres") == (
        "CREATE TABLE t (a BIGINT, b BIGINT, c BIGINT, d BIGINT, e DOUBLE PRECISION)")


# sqlite's every integer name is its one 8-byte integer (INTEGER affinity: a name holding INT); a cast to it keeps
# 3000000000 where the target's word of the same spelling is narrower and fails (postgres's INTEGER, duckdb's
# TINYINT): the target's BIGINT. The value is the source engine's own, and the target's engine gives it again.
@pytest.mark.parametrize("target", ["postgres", "duckdb"])
@pytest.mark.parametrize("value, word", [
    ("3000000000", "INT"), ("-3000000000", "INTEGER"), ("40000", "SMALLINT"), ("300", "TINYINT"),
    ("-129", "TINYINT"), ("9000000", "MEDIUMINT"), ("3000000000", "MEDIUMINT"), ("40000", "INT2"),
    ("3000000000", "INT4"), ("3000000000", "INT8"), ("'3000000000'", "INT"), ("3000000000", "UNSIGNED BIG INT"),
    ("3000000000", "int"), ("3000000000", "BIGINT"),
])
def test_sqlite_integer_words_in_a_cast_are_the_targets_bigint(value, word, target, postgres_runs):
    sql = f"SELECT CAST({value} AS {word})"
    text = transpiled(sql, "sqlite", target)
    assert text == f"SELECT CAST({value} AS BIGINT)"
    assert rows_on(target, text, postgres_runs) == rows_on("sqlite", sql, postgres_runs)


@pytest.mark.parametrize("target, sql, text", [
    # a name of another affinity, and a cast of sqlite into itself, stay as written
    ("postgres", "SELECT CAST(x AS TEXT) FROM t", "SELECT CAST(x AS TEXT) FROM t"),
    ("sqlite", "SELECT CAST(x AS INT) FROM t", "SELECT CAST(x AS INT) FROM t"),
    # mysql's cast to SIGNED is 8 bytes already
    ("mysql", "SELECT CAST(x AS INTEGER) FROM t", "SELECT CAST(x AS SIGNED) FROM t"),
    # a column's type is the schema's choice of width, not a cast's value
    ("postgres", "CREATE TABLE t (a INT, b SMALLINT)", "CREATE TABLE t (a INTEGER, b SMALLINT)"),
    ("duckdb", "CREATE TABLE t (a INTEGER, b SMALLINT, c TINYINT)", "CREATE TABLE t (a INTEGER, b SMALLINT, c TINYINT)"),
])
def test_sqlite_integer_words_elsewhere_keep_their_width(target, sql, text):
    assert transpiled(sql, "sqlite", target) == text


# mysql's cast to UNSIGNED takes a negative integer as that integer plus 2^64 (its cast reference, tools/mysql_rule.py),
# where duckdb's UBIGINT refuses it ("out of range for the destination type"): the wrapped integer written
@pytest.mark.parametrize("sql, node, text", [
    ("SELECT CAST(-128 AS UNSIGNED)", ("cast", ("lit", "int", "-128"), "UNSIGNED"),
     "SELECT CAST(18446744073709551488 AS UInt64)"),
    ("SELECT CAST(-1 AS UNSIGNED) <> 3000000000",
     ("bin", "<>", ("cast", ("lit", "int", "-1"), "UNSIGNED"), ("lit", "int", "3000000000")),
     "SELECT CAST(18446744073709551615 AS UInt64) <> 3000000000"),
    ("SELECT CAST(-9223372036854775808 AS UNSIGNED INTEGER)",
     ("cast", ("lit", "int", "-9223372036854775808"), "UNSIGNED"), "SELECT CAST(9223372036854775808 AS UInt64)"),
])
def test_mysqls_negative_integer_cast_to_unsigned_wraps_around(sql, node, text, postgres_runs):
    assert transpiled(sql, "mysql", "duckdb") == text
    assert rows_on("duckdb", text, postgres_runs) == [tuple(tool.normal(v) for v in row)
                                                      for row in mysql_rule.evaluate(node)]
