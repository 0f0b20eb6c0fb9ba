"""duckdb's types that postgres holds with fewer operations or casts: its JSON of a number (the number's text),
compared, ordered and taken as a truth by duckdb, of no operation but `||` in postgres; its bit string of an
integer (every bit of the integer's width, BIT VARYING the same), compared with a number it casts to bits, which
postgres compares with bits alone; its integers past 64 bits, which postgres holds in a NUMERIC of no bit operator.
Each row runs on duckdb and on a PostgreSQL server that the environment names by PGHOST (skipped without them).
"""

import pytest

from value_classes import other_rows_as_it_stands, refused_in_words, written_with_sources_value


WRITTEN = [
    # duckdb's JSON of a number or a boolean is its text, which postgres's JSON reads: of an integer of any width,
    # a boolean and a decimal literal, whose texts are the same in both
    ("SELECT CAST(7 AS json), CAST(1 < 2 AS json) || '', CAST(-7.5 AS json), CAST(9223372036854775808 AS json) || ''",
     "SELECT CAST(CAST(7 AS TEXT) AS JSON), CAST(CAST(1 < 2 AS TEXT) AS JSON) || '', CAST(CAST(-7.5 AS TEXT) AS JSON), "
     "CAST(CAST(9223372036854775808 AS TEXT) AS JSON) || ''"),
    # ... counted, and beside a string branch postgres's JSON reads ('7')
    ("SELECT COUNT(CAST(16777217 AS json)), CASE WHEN 1 > 0 THEN CAST(7 AS json) ELSE '7' END || ''",
     "SELECT COUNT(CAST(CAST(16777217 AS TEXT) AS JSON)), CASE WHEN 1 > 0 THEN CAST(CAST(7 AS TEXT) AS JSON) ELSE '7' "
     "END || ''"),
    # duckdb's BIT VARYING is its BIT: every bit of the integer's width, a boolean's a byte's
    ("SELECT CAST(1 AS bit varying), CAST(-2147483649 AS bit varying) >> 1, CAST(TRUE AS bit varying), "
     "CAST(1 < 2 AS bit) || ''",
     "SELECT CAST(1 AS BIT(32)), CAST(-2147483649 AS BIT(64)) >> 1, CAST(CAST(TRUE AS INTEGER) AS BIT(8)), "
     "CAST(CAST(1 < 2 AS INTEGER) AS BIT(8)) || ''"),
    # duckdb compares an integer or a boolean with a bit string as the bits of its width (7 = CAST(7 AS BIT) is
    # true, 3000000000 a BIGINT's 64 bits, TRUE a byte's): postgres's bit string of that width, by = and <> and IN
    ("SELECT CAST(2147483647 AS bit) = 2147483647, CAST(7 AS bit) <> 3000000000, CAST(1 AS bit) = TRUE, "
     "7 = CAST(7 AS bit varying)",
     "SELECT CAST(2147483647 AS BIT(32)) = CAST(2147483647 AS BIT(32)), CAST(7 AS BIT(32)) <> CAST(3000000000 AS "
     "BIT(64)), CAST(1 AS BIT(32)) = CAST(CAST(TRUE AS INTEGER) AS BIT(8)), CAST(7 AS BIT(32)) = CAST(7 AS BIT(32))"),
    ("SELECT CAST(7 AS bit) IN (3000000000, 7), CAST(-1 AS bit) IN (2, 7), CAST(7 AS bit) = CAST(7 AS smallint)",
     "SELECT CAST(7 AS BIT(32)) IN (CAST(3000000000 AS BIT(64)), CAST(7 AS BIT(32))), CAST(-1 AS BIT(32)) IN "
     "(CAST(2 AS BIT(32)), CAST(7 AS BIT(32))), CAST(7 AS BIT(32)) = CAST(CAST(CAST(7 AS SMALLINT) AS INTEGER) AS "
     "BIT(16))"),
    # a bit string beside NULL, counted, and a NULL JSON taken as a truth keep postgres's operations
    ("SELECT CAST(7 AS bit varying) <> NULL, COUNT(CAST(65535 AS bit varying)), NOT CAST(NULL AS json)",
     "SELECT CAST(7 AS BIT(32)) <> NULL, COUNT(CAST(65535 AS BIT(32))), NOT CAST(NULL AS BOOLEAN)"),
]


@pytest.mark.parametrize("sql, text", WRITTEN)
def test_the_target_gives_the_sources_value(sql, text, postgres_runs):
    written_with_sources_value("duckdb", "postgres", sql, text, postgres_runs)


JSON = ("has no comparison, order, truth or arithmetic of a JSON value, which the source engine takes by its text or "
        "as the other operand's type")
BITS = ("has no operation of a bit string beside a number, a boolean or a string of other characters than bits, nor "
        "its order or truth, where the source engine casts the other operand to bits")
NUMBER_BITS = "has no cast of the number to the bits of its type, which the source engine's cast gives"
WIDE = ("has no bit operation of an integer past its 64-bit one, which it holds as a NUMERIC, where the source "
        "engine's integer of that width has them")
FLOAT_TEXT = "writes the text of the number otherwise than the source engine"

REFUSED = [
    # duckdb compares a JSON with a number as that number (CAST('7' AS json) = 7 is true), takes its truth, orders
    # it; postgres's JSON has none of these, even of NULL
    ("SELECT CAST('7' AS json) = 0", JSON, "`CAST('7' AS json) = 0` at bytes 7..28"),
    ("SELECT 1 WHERE CAST('3000000000' AS json)", JSON, "`CAST('3000000000' AS json)` at bytes 15..41"),
    # ... of a truth value too, whose cast is written apart from the condition it is taken as
    ("SELECT 1 WHERE CAST(1 < 2 AS json)", JSON, "`CAST(1 < 2 AS json)` at bytes 15..34"),
    ("SELECT MAX(CAST(' 7 ' AS json))", JSON, "`MAX(CAST(' 7 ' AS json))` at bytes 7..31"),
    ("SELECT MIN(CAST(NULL AS json))", JSON, "`MIN(CAST(NULL AS json))` at bytes 7..30"),
    ("SELECT NULLIF(CAST(65535 AS json), 0)", JSON, "`NULLIF(CAST(65535 AS json), 0)` at bytes 7..37"),
    # ... nor a branch of a string its JSON does not read, which postgres reads whatever branch is taken
    ("SELECT CASE WHEN 1 > 0 THEN CAST(7 AS json) ELSE 'abc' END", JSON,
     "`CASE WHEN 1 > 0 THEN CAST(7 AS json) ELSE 'abc' END` at bytes 7..58"),
    # duckdb's JSON of a double is its own text of it (10.0), postgres's another (10)
    ("SELECT CAST(1e1 AS json)", FLOAT_TEXT, "`CAST(1e1 AS json)` at bytes 7..24"),
    # postgres has no bit string beside a double (duckdb's bits of it are the double's own), no NULLIF
    # of bits and an integer written here, no MAX of bits, and reads a string beside bits as bits ('7' fails)
    ("SELECT 1 WHERE CAST(2147483647 AS bit) = 1e1", BITS, "`CAST(2147483647 AS bit) = 1e1` at bytes 15..44"),
    ("SELECT NULLIF(CAST(0 AS bit), 0)", BITS, "`NULLIF(CAST(0 AS bit), 0)` at bytes 7..32"),
    ("SELECT CASE WHEN 1 > 0 THEN CAST(255 AS bit) ELSE '7' END || ''", BITS,
     "`CASE WHEN 1 > 0 THEN CAST(255 AS bit) ELSE '7' END` at bytes 7..57"),
    ("SELECT MAX(CAST(7 AS bit))", BITS, "`MAX(CAST(7 AS bit))` at bytes 7..26"),
    # nor the truth of bits, of a truth value's too (duckdb's WHERE CAST(1 < 2 AS bit) takes the truth of 00000001)
    ("SELECT 1 WHERE CAST(1 < 2 AS bit)", BITS, "`CAST(1 < 2 AS bit)` at bytes 15..33"),
    # duckdb's bits of a double, of a HUGEINT; postgres casts its INTEGER and BIGINT alone to bits
    ("SELECT CAST(1e1 AS bit)", NUMBER_BITS, "`CAST(1e1 AS bit)` at bytes 7..23"),
    ("SELECT CAST(9223372036854775808 AS bit varying)", NUMBER_BITS,
     "`CAST(9223372036854775808 AS bit varying)` at bytes 7..47"),
    # duckdb's bit operators of its integers past 64 bits; postgres's NUMERIC has none
    ("SELECT CAST('.5' AS uint128) << 2", WIDE, "`CAST('.5' AS uint128) << 2` at bytes 7..33"),
    ("SELECT CAST(99999999999999999999 AS hugeint) & 2", WIDE,
     "`CAST(99999999999999999999 AS hugeint) & 2` at bytes 7..48"),
    ("SELECT CAST(18446744073709551616 AS uhugeint) >> 1", WIDE,
     "`CAST(18446744073709551616 AS uhugeint) >> 1` at bytes 7..50"),
]


@pytest.mark.parametrize("sql, words, where", REFUSED)
def test_an_operation_the_target_has_not_of_the_type_is_refused(sql, words, where, postgres_runs):
    refused_in_words("duckdb", "postgres", sql, words, where)
    assert other_rows_as_it_stands("duckdb", "postgres", sql, postgres_runs)


# a bit operation of an integer past 64 bits beside NULL, or of one the text shows within them, is written as
# postgres's BIGINT of it by the rows of bit operators
@pytest.mark.parametrize("sql, text", [
    ("SELECT CAST(-1 AS uint128) | NULL", "SELECT CAST(CAST(-1 AS NUMERIC(39, 0)) AS BIGINT) | NULL"),
    ("SELECT CAST(7 AS hugeint) << 2", "SELECT CAST(CAST(7 AS NUMERIC(39, 0)) AS BIGINT) << 2"),
])
def test_a_wide_integers_bit_operation_the_target_writes_of_its_bigint_stands(sql, text, postgres_runs):
    written_with_sources_value("duckdb", "postgres", sql, text, postgres_runs)
