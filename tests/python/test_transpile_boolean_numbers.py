"""A boolean beside a number, a number's bytes and the type words, that postgres reads otherwise than the source engine: postgres
casts a boolean to its INTEGER alone of its number types and a number to BOOLEAN from its INTEGER alone, and takes
no boolean beside a number in arithmetic, a comparison, a CASE, a COALESCE or a NULLIF, where sqlite's and mysql's
booleans are their integers 1 and 0 and duckdb's binder takes a boolean beside a number as its number; sqlite's cast
of a number to bytes makes its text's, which neither postgres's nor duckdb's casts make of a number. Each row runs
on both engines (sqlite3, duckdb, and a PostgreSQL server that the environment names by PGHOST; the rows skip
without it) and gives the same rows.
"""

import pytest

from helpers import transpiled
from value_classes import rows_on


WRITTEN = [
    # the source's number of a boolean, 1 or 0, by any number type: the target's INTEGER of it first
    ("duckdb", "SELECT CAST(TRUE AS DECIMAL(5,2)), CAST(1 < 2 AS BIGINT), CAST(FALSE AS DOUBLE), "
     "CAST(TRUE AS UBIGINT), CAST(1 = 0 AS SMALLINT)",
     "SELECT CAST(CAST(TRUE AS INTEGER) AS NUMERIC(5, 2)), CAST(CAST(1 < 2 AS INTEGER) AS BIGINT), "
     "CAST(CAST(FALSE AS INTEGER) AS DOUBLE PRECISION), CAST(CAST(TRUE AS INTEGER) AS NUMERIC(20, 0)), "
     "CAST(CAST(1 = 0 AS INTEGER) AS SMALLINT)"),
    ("duckdb", "SELECT 1 WHERE CAST(TRUE AS decimal(5,2))",
     "SELECT 1 WHERE CAST(CAST(TRUE AS INTEGER) AS NUMERIC(5, 2)) <> 0"),
    ("sqlite", "SELECT CAST(TRUE AS REAL) / 2, CAST(1 < 2 AS FLOAT8)",
     "SELECT CAST(CAST(TRUE AS INTEGER) AS DOUBLE PRECISION) / 2, CAST(CAST(1 < 2 AS INTEGER) AS DOUBLE PRECISION)"),
    # a CASE's or COALESCE's boolean branch beside a number: its INTEGER
    ("sqlite", "SELECT CASE WHEN 1 > 0 THEN CAST(255 AS BIGINT) ELSE TRUE END, COALESCE(NULL, 2.5, TRUE), "
     "COALESCE(NULL, TRUE, 2) / 2, CASE WHEN 1 < 0 THEN 7 ELSE 1 < 2 END || ''",
     "SELECT CASE WHEN 1 > 0 THEN CAST(255 AS BIGINT) ELSE CAST(TRUE AS INTEGER) END, "
     "COALESCE(NULL, 2.5, CAST(TRUE AS INTEGER)), CAST(COALESCE(NULL, CAST(TRUE AS INTEGER), 2) AS BIGINT) / 2, "
     "CASE WHEN 1 < 0 THEN 7 ELSE CAST(1 < 2 AS INTEGER) END || ''"),
    ("duckdb", "SELECT CASE WHEN 1 > 0 THEN CAST(8388608 AS int8) ELSE TRUE END || '', COALESCE(NULL, TRUE, 2) / 2, "
     "CASE WHEN 1 > 0 THEN CAST(127 AS bool) ELSE 2 END",
     "SELECT CASE WHEN 1 > 0 THEN CAST(8388608 AS BIGINT) ELSE CAST(TRUE AS INTEGER) END || '', "
     "COALESCE(NULL, CAST(TRUE AS INTEGER), 2) / CAST(2 AS DOUBLE PRECISION), "
     "CASE WHEN 1 > 0 THEN CAST(CAST(127 AS BOOLEAN) AS INTEGER) ELSE 2 END"),
    # an operand of arithmetic or a bit operation
    ("sqlite", "SELECT 7 / TRUE, (1 < 2) * 7, 7 & (1 = 1), CAST(7 AS BIGINT) - FALSE, 2.5 + (1 = 1)",
     "SELECT 7 / CAST(TRUE AS INTEGER), CAST(1 < 2 AS INTEGER) * 7, 7 & CAST(1 = 1 AS INTEGER), "
     "CAST(7 AS BIGINT) - CAST(FALSE AS INTEGER), 2.5 + CAST(1 = 1 AS INTEGER)"),
    # compared with a number, an IN's items or BETWEEN's bounds (duckdb: CAST(1.5 AS DECIMAL(18,3)) = TRUE is false)
    ("duckdb", "SELECT 7 = TRUE, CAST(256 AS boolean) <> 3000000000, CAST(2147483647 AS boolean) IN (3000000000, 7), "
     "TRUE BETWEEN 2 AND 10, CAST(1.5 AS DECIMAL(18,3)) = TRUE, CAST(0 AS REAL) = FALSE",
     "SELECT 7 = CAST(TRUE AS INTEGER), CAST(CAST(256 AS BOOLEAN) AS INTEGER) <> 3000000000, "
     "CAST(CAST(2147483647 AS BOOLEAN) AS INTEGER) IN (3000000000, 7), CAST(TRUE AS INTEGER) BETWEEN 2 AND 10, "
     "CAST(1.5 AS NUMERIC(18, 3)) = CAST(TRUE AS INTEGER), CAST(0 AS REAL) = CAST(FALSE AS INTEGER)"),
    ("sqlite", "SELECT 7 = TRUE, 1 IN (TRUE, 2), CAST(2 AS DOUBLE) > (1 < 2)",
     "SELECT 7 = CAST(TRUE AS INTEGER), 1 IN (CAST(TRUE AS INTEGER), 2), "
     "CAST(2 AS DOUBLE PRECISION) > CAST(1 < 2 AS INTEGER)"),
    # NULLIF compares as = does; its first argument, the value, only of a source whose booleans are its integers
    ("sqlite", "SELECT NULLIF(TRUE, 2), NULLIF(CAST(7 AS BIGINT), 1 = 1), NULLIF(1, TRUE), NULLIF(1 = 1, 1)",
     "SELECT NULLIF(CAST(TRUE AS INTEGER), 2), NULLIF(CAST(7 AS BIGINT), CAST(1 = 1 AS INTEGER)), "
     "NULLIF(1, CAST(TRUE AS INTEGER)), NULLIF(CAST(1 = 1 AS INTEGER), 1)"),
    ("duckdb", "SELECT NULLIF(7, TRUE), NULLIF(CAST(1 AS DOUBLE), TRUE), NULLIF(CAST(0 AS BIGINT), FALSE)",
     "SELECT NULLIF(7, CAST(TRUE AS INTEGER)), NULLIF(CAST(1 AS DOUBLE PRECISION), CAST(TRUE AS INTEGER)), "
     "NULLIF(CAST(0 AS BIGINT), CAST(FALSE AS INTEGER))"),
    # duckdb's STRING is its VARCHAR, of no length; postgres has no type of the name
    ("duckdb", "SELECT CAST(2.5 AS string), CAST(32767 AS string(3)) || '', CAST('abcdef' AS string(3))",
     "SELECT CAST(2.5 AS TEXT), CAST(32767 AS TEXT) || '', CAST('abcdef' AS TEXT)"),
    # duckdb's BOOLEAN of a number is its truth, not 0; postgres casts only its INTEGER to BOOLEAN
    ("duckdb", "SELECT CAST(-7.5 AS bool), CAST(0.0 AS boolean), CAST(2147483648 AS bool), "
     "CAST(CAST(0.1 AS REAL) AS bool) || '', NOT CAST(0.0 AS BOOLEAN), CAST(CAST(NULL AS DOUBLE) AS BOOLEAN), "
     "CAST(7 AS BOOLEAN)",
     "SELECT (-7.5 <> 0), (0.0 <> 0), (2147483648 <> 0), (CAST(0.1 AS REAL) <> 0) || '', NOT (0.0 <> 0), "
     "(CAST(NULL AS DOUBLE PRECISION) <> 0), CAST(7 AS BOOLEAN)"),
    # sqlite's bytes of an integer or a truth are its text's
    ("sqlite", "SELECT CAST(7 AS BLOB), CAST(-7 AS longblob), CAST(TRUE AS blob), CAST(-0 AS BLOB), "
     "COUNT(CAST(7 AS blob)), CAST(7 AS BLOB) || ''",
     "SELECT CAST('7' AS BYTEA), CAST('-7' AS BYTEA), CAST('1' AS BYTEA), CAST('0' AS BYTEA), "
     "COUNT(CAST('7' AS BYTEA)), convert_from(CAST('7' AS BYTEA), 'UTF8') || ''"),
    # ... and of a fraction, or an integer past 64 bits, its REAL's text: 15 significant digits, a point and a zero
    # where they show none
    ("sqlite", "SELECT CAST(1.005 AS tinyblob), CAST(1e1 AS blob), CAST(-7.5 AS blob), CAST(1.5e-7 AS BLOB), "
     "CAST(1e20 AS blob), CAST(-0.0 AS blob), CAST(18446744073709551616 AS blob), "
     "CAST(-9223372036854775808 AS mediumblob), CAST(9223372036854775807 AS blob)",
     "SELECT CAST('1.005' AS BYTEA), CAST('10.0' AS BYTEA), CAST('-7.5' AS BYTEA), CAST('1.5e-07' AS BYTEA), "
     "CAST('1.0e+20' AS BYTEA), CAST('0.0' AS BYTEA), CAST('1.84467440737096e+19' AS BYTEA), "
     "CAST('-9223372036854775808' AS BYTEA), CAST('9223372036854775807' AS BYTEA)"),
]


@pytest.mark.parametrize("source, sql, text", WRITTEN)
def test_a_boolean_beside_a_number_keeps_the_sources_value_in_postgres(source, sql, text, postgres_runs):
    assert transpiled(sql, source, "postgres") == text
    assert rows_on("postgres", text, postgres_runs) == rows_on(source, sql, postgres_runs)


# ... and duckdb's casts make bytes of no number either
@pytest.mark.parametrize("sql, text", [
    ("SELECT CAST(-7 AS longblob), CAST(FALSE AS blob), MIN(CAST(127 AS tinyblob))",
     "SELECT CAST('-7' AS BYTEA), CAST('0' AS BYTEA), MIN(CAST('127' AS BYTEA))"),
])
def test_sqlites_bytes_of_a_number_are_its_texts_in_duckdb(sql, text, postgres_runs):
    assert transpiled(sql, "sqlite", "duckdb") == text
    assert rows_on("duckdb", text, postgres_runs) == rows_on("sqlite", sql, postgres_runs)


# mysql's booleans are its integers too (no mysql engine runs here: its values by its documented rules, as
# tools/mysql_rule.py gives them)
MYSQL_WRITTEN = [
    ("SELECT CAST(TRUE AS DECIMAL(5,2)), CAST(FALSE AS SIGNED), CAST(1 < 2 AS DOUBLE)",
     "SELECT CAST(CAST(TRUE AS INTEGER) AS NUMERIC(5, 2)), CAST(CAST(FALSE AS INTEGER) AS BIGINT), "
     "CAST(CAST(1 < 2 AS INTEGER) AS DOUBLE PRECISION)", [(("n", "1"), ("n", "0"), ("n", "1"))]),
    ("SELECT CASE WHEN 1 > 0 THEN CAST(7 AS SIGNED) ELSE TRUE END, 7 - TRUE, NULLIF(TRUE, 2)",
     "SELECT CASE WHEN 1 > 0 THEN CAST(7 AS BIGINT) ELSE CAST(TRUE AS INTEGER) END, 7 - CAST(TRUE AS INTEGER), "
     "NULLIF(CAST(TRUE AS INTEGER), 2)", [(("n", "7"), ("n", "6"), ("n", "1"))]),
]


@pytest.mark.parametrize("sql, text, rows", MYSQL_WRITTEN)
def test_a_mysql_boolean_beside_a_number_keeps_its_documented_value_in_postgres(sql, text, rows, postgres_runs):
    assert transpiled(sql, "mysql", "postgres") == text
    assert rows_on("postgres", text, postgres_runs) == rows
