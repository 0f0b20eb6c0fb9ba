"""transpile keeps the source engine's meaning of its type words: floating-point widths, and the integer words
(SIGNED and UNSIGNED, sqlite's INT8, duckdb's integers of a fixed width), whose extreme values the target keeps.
postgres and mysql rows rest on their documentation (named beside each table).
"""

import sqlite3

import pytest

from helpers import ENGINE_ORACLES, assert_written_as, transpile_refusal, transpiled

try:
    import duckdb
except ImportError:  # the engine checks skip without it
    duckdb = None


# ---- floating-point widths -------------------------------------------------------
# postgres: FLOAT is double precision, FLOAT(p) real for p <= 24, REAL 4 bytes (its
# numeric-types page); mysql: FLOAT 4 bytes, REAL and DOUBLE 8 (REAL_AS_FLOAT off).

FLOAT_ROWS = [
    ("sqlite", "duckdb", "CREATE TABLE t (x FLOAT, y REAL, z DOUBLE PRECISION)",
     "CREATE TABLE t (x DOUBLE PRECISION, y DOUBLE PRECISION, z DOUBLE PRECISION)"),
    ("postgres", "duckdb", "CREATE TABLE t (x FLOAT, y REAL, z FLOAT(10), w FLOAT(40))",
     "CREATE TABLE t (x DOUBLE PRECISION, y REAL, z FLOAT(10), w FLOAT(40))"),
    ("duckdb", "postgres", "CREATE TABLE t (x FLOAT, y REAL, z DOUBLE)",
     "CREATE TABLE t (x REAL, y REAL, z DOUBLE PRECISION)"),
    ("mysql", "postgres", "CREATE TABLE t (x FLOAT, y REAL, z DOUBLE)",
     "CREATE TABLE t (x REAL, y DOUBLE PRECISION, z DOUBLE PRECISION)"),
    ("postgres", "mysql", "CREATE TABLE t (x FLOAT, y REAL)", "CREATE TABLE t (x DOUBLE, y FLOAT)"),
    ("duckdb", "sqlite", "CREATE TABLE t (x FLOAT, y DOUBLE)", "CREATE TABLE t (x FLOAT, y DOUBLE PRECISION)"),
    # same widths: kept
    ("postgres", "sqlite", "CREATE TABLE t (x FLOAT, y DOUBLE PRECISION)",
     "CREATE TABLE t (x FLOAT, y DOUBLE PRECISION)"),
    ("mysql", "duckdb", "CREATE TABLE t (x FLOAT)", "CREATE TABLE t (x FLOAT)"),
    # a cast keeps its value
    ("sqlite", "duckdb", "SELECT CAST(16777217 AS FLOAT)", "SELECT CAST(16777217 AS DOUBLE PRECISION)"),
    ("sqlite", "duckdb", "SELECT CAST(16777217 AS REAL)", "SELECT CAST(16777217 AS DOUBLE PRECISION)"),
]

# ---- integer type words -----------------------------------------------------------
# mysql: CAST(x AS SIGNED) "produces a signed 64-bit integer", UNSIGNED an unsigned one;
# postgres has no unsigned integer type.

# duckdb's integers of a fixed width (typeof names each), postgres's type that holds each
# one's range (its numeric types' table: SMALLINT 2 bytes, INTEGER 4, BIGINT 8; NUMERIC(p, 0)
# every integer of p digits), and whether a signed 64-bit integer, sqlite's INTEGER, does.
SIZED_INTEGERS = [
    ("UTINYINT", "SMALLINT", True), ("USMALLINT", "INTEGER", True), ("UINTEGER", "BIGINT", True),
    ("UBIGINT", "NUMERIC(20, 0)", False), ("HUGEINT", "NUMERIC(39, 0)", False), ("UHUGEINT", "NUMERIC(39, 0)", False),
    ("INT16", "SMALLINT", True), ("INT32", "INTEGER", True), ("INT64", "BIGINT", True),
    ("UINT8", "SMALLINT", True), ("UINT16", "INTEGER", True), ("UINT32", "BIGINT", True),
    ("UINT64", "NUMERIC(20, 0)", False), ("UINT128", "NUMERIC(39, 0)", False), ("INT128", "NUMERIC(39, 0)", False),
]
POSTGRES_INTEGER_RANGES = {"SMALLINT": (-2**15, 2**15 - 1), "INTEGER": (-2**31, 2**31 - 1),
                           "BIGINT": (-2**63, 2**63 - 1)}

INTEGER_ROWS = [
    # the least 64-bit integer is sqlite's integer too, negated (its magnitude alone is a float there)
    ("duckdb", "sqlite", "SELECT -9223372036854775808, -(9223372036854775808), 9223372036854775807",
     "SELECT -9223372036854775808, -9223372036854775808, 9223372036854775807"),
    ("sqlite", "duckdb", "CREATE TABLE t (a INT8)", "CREATE TABLE t (a BIGINT)"),
    ("mysql", "duckdb", "SELECT CAST(a AS SIGNED)", "SELECT CAST(a AS BIGINT)"),
    ("mysql", "postgres", "SELECT CAST(a AS SIGNED)", "SELECT CAST(a AS BIGINT)"),
    ("mysql", "sqlite", "SELECT CAST(a AS SIGNED)", "SELECT CAST(a AS BIGINT)"),
    ("mysql", "duckdb", "SELECT CAST(a AS UNSIGNED)", "SELECT CAST(a AS UInt64)"),
    ("mysql", "duckdb",
     "SELECT CAST('18446744073709551615' AS UNSIGNED), CAST('-9223372036854775808' AS SIGNED)",
     "SELECT CAST('18446744073709551615' AS UInt64), CAST('-9223372036854775808' AS BIGINT)"),
    # duckdb's integers of a fixed width: the target's type that holds the range
    ("duckdb", "postgres", "CREATE TABLE t (a TINYINT, b UTINYINT, c HUGEINT)",
     "CREATE TABLE t (a SMALLINT, b SMALLINT, c NUMERIC(39, 0))"),
    ("duckdb", "postgres", "SELECT CAST(c AS HUGEINT), CAST(c AS UHUGEINT), CAST(c AS UINT128), CAST(c AS INT128)",
     "SELECT CAST(c AS NUMERIC(39, 0)), CAST(c AS NUMERIC(39, 0)), CAST(c AS NUMERIC(39, 0)), CAST(c AS NUMERIC(39, 0))"),
    ("duckdb", "postgres", f"CREATE TABLE t ({', '.join(f'c{i} {word}' for i, (word, _, _) in enumerate(SIZED_INTEGERS))})",
     f"CREATE TABLE t ({', '.join(f'c{i} {held}' for i, (_, held, _) in enumerate(SIZED_INTEGERS))})"),
    ("duckdb", "sqlite", f"CREATE TABLE t ({', '.join(f'c{i} {word}' for i, (word, _, kept) in enumerate(SIZED_INTEGERS) if kept)})",
     f"CREATE TABLE t ({', '.join(f'c{i} INTEGER' for i, (_, _, kept) in enumerate(SIZED_INTEGERS) if kept)})"),
    ("duckdb", "sqlite", "SELECT CAST(a AS UINTEGER) + CAST(b AS INT64) FROM t",
     "SELECT CAST(a AS INTEGER) + CAST(b AS INTEGER) FROM t"),
]



@pytest.mark.parametrize("source, target, sql, text", FLOAT_ROWS + INTEGER_ROWS)
def test_transpile_writes_the_sources_meaning_in_the_targets_spelling(source, target, sql, text):
    assert_written_as(sql, source, target, text)


# each word's sign and width in bits
SIZED_INTEGER_BITS = {"UTINYINT": (False, 8), "USMALLINT": (False, 16), "UINTEGER": (False, 32), "UBIGINT": (False, 64),
                      "HUGEINT": (True, 128), "UHUGEINT": (False, 128), "INT16": (True, 16), "INT32": (True, 32),
                      "INT64": (True, 64), "UINT8": (False, 8), "UINT16": (False, 16), "UINT32": (False, 32),
                      "UINT64": (False, 64), "UINT128": (False, 128), "INT128": (True, 128)}


@pytest.mark.parametrize("word, held, fits", SIZED_INTEGERS)
def test_a_sized_integer_keeps_its_extreme_values_in_the_target(word, held, fits):
    signed, bits = SIZED_INTEGER_BITS[word]
    low, high = (-2 ** (bits - 1), 2 ** (bits - 1) - 1) if signed else (0, 2 ** bits - 1)
    con = duckdb.connect() if duckdb else pytest.skip("duckdb is not installed")
    # duckdb's range is that one: its ends cast, the values past them do not
    assert con.execute(f"SELECT TRY_CAST('{low}' AS {word}), TRY_CAST('{high}' AS {word}), "
                       f"TRY_CAST('{low - 1}' AS {word}), TRY_CAST('{high + 1}' AS {word})").fetchone() == \
        (low, high, None, None)
    # postgres's type holds it (its numeric types' table; NUMERIC(p, 0) every integer of p digits)
    create = transpiled(f"CREATE TABLE t (a {word})", "duckdb", "postgres")
    assert create == f"CREATE TABLE t (a {held})" and ENGINE_ORACLES["postgres"]()(create)
    least, greatest = POSTGRES_INTEGER_RANGES.get(held, (None, None))
    if least is None:
        digits = int(held[len("NUMERIC("):held.index(",")])
        least, greatest = -(10 ** digits - 1), 10 ** digits - 1
    assert least <= low and high <= greatest
    # sqlite's INTEGER keeps both ends as integers; past 64 bits the word is refused
    if not fits:
        assert transpile_refusal(f"CREATE TABLE t (a {word})", "duckdb", "sqlite").startswith(
            f"sqlite has no integer type of the range {low} to {high}: ")
        return
    db = sqlite3.connect(":memory:")
    db.execute(transpiled(f"CREATE TABLE t (a {word})", "duckdb", "sqlite"))
    db.execute(f"INSERT INTO t VALUES ({low}), ({high})")
    assert db.execute("SELECT a, typeof(a) FROM t").fetchall() == [(low, "integer"), (high, "integer")]


def test_int8_stores_a_64_bit_integer_in_duckdb():
    text = transpiled("CREATE TABLE t (a INT8)", "sqlite", "duckdb")
    con = duckdb.connect() if duckdb else pytest.skip("duckdb is not installed")
    con.execute(text)
    con.execute("INSERT INTO t VALUES (9007199254740993)")
    assert con.execute("SELECT a FROM t").fetchall() == [(9007199254740993,)]
