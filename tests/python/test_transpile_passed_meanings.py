"""Meanings that the engines give one text differently and the tree shows, which transpile writes in the target's
spelling of the source's meaning, or refuses naming the construct: the lengths of string casts, LIKE's default
escape, sqlite's affinities, integer division of the integers COUNT, LENGTH, CASE and COALESCE give, division by
zero, a boolean as text, the width of an integer literal in a shift.

Where sqlite and duckdb run here, the source's engine and the target's give the same rows; every text written for
postgres is read by pglast. postgres's rows rest on its documentation, named beside each table.
"""

import pytest

import korvel
from helpers import assert_written_as, engine_rows, transpile_refusal, transpiled

THREE_ROWS = "(SELECT 1 AS a UNION ALL SELECT 2 UNION ALL SELECT 3) AS v"

# ---- integer division of the integers functions and CASE give ------------------------------
# COUNT and the string lengths are integers in every engine (postgres's and duckdb's function
# references: COUNT bigint, length/char_length integer; sqlite's typeof says integer); CASE,
# COALESCE, IFNULL and NULLIF give one of their integers or NULL, ABS its integer's magnitude (an
# integer in every engine's function reference; SIGN is not: postgres's takes a numeric or a double);
# sqlite's and postgres's 0x1F is the integer 31.

INTEGER_FUNCTION_ROWS = [
    ("sqlite", "duckdb", "SELECT count(*) / 2, length(s) / 2, COALESCE(NULL, 7) / 2 FROM t",
     "SELECT count(*) // 2, length(s) // 2, COALESCE(NULL, 7) // 2 FROM t"),
    ("sqlite", "duckdb", "SELECT CASE WHEN a THEN 7 END / 2, NULLIF(7, a) / 2, IFNULL(NULL, 7) / 2, 0x1F / 2 FROM t",
     "SELECT CASE WHEN a THEN 7 END // 2, NULLIF(7, a) // 2, IFNULL(NULL, 7) // 2, 31 // 2 FROM t"),
    ("postgres", "duckdb", "SELECT count(*) / 2, char_length(s) / 2, CASE a WHEN 1 THEN 7 ELSE NULL END / 2 FROM t",
     "SELECT count(*) // 2, char_length(s) // 2, CASE a WHEN 1 THEN 7 ELSE NULL END // 2 FROM t"),
    ("postgres", "mysql", "SELECT count(DISTINCT a) / 2 FROM t", "SELECT count(DISTINCT a) DIV 2 FROM t"),
    ("mysql", "duckdb", "SELECT count(*) DIV 2, 0x1F DIV 2 FROM t", "SELECT count(*) // 2, 31 // 2 FROM t"),
    ("mysql", "sqlite", "SELECT count(*) / 2 FROM t", "SELECT count(*) / CAST(2 AS REAL) FROM t"),
    ("sqlite", "duckdb", "SELECT 7 / abs(-2), abs(length(s)) / 2, 7 / -abs(1 - 3) FROM t",
     "SELECT 7 // abs(-2), abs(length(s)) // 2, 7 // -abs(1 - 3) FROM t"),
    ("postgres", "mysql", "SELECT 7 / abs(-2)", "SELECT 7 DIV abs(-2)"),
    ("duckdb", "sqlite", "SELECT 7 / abs(-2)", "SELECT 7 / CAST(abs(-2) AS REAL)"),
    # what the text does not show to be an integer keeps its `/`
    ("sqlite", "duckdb", "SELECT 7 / abs(2.5), 7 / abs(a), 7 / sign(-2) FROM t",
     "SELECT 7 / abs(2.5), 7 / abs(a), 7 / sign(-2) FROM t"),
    ("sqlite", "duckdb", "SELECT sum(a) / 2, IFNULL(a, 7) / 2, COALESCE(NULL, NULL) / 2, \"count\"(*) / 2 FROM t",
     "SELECT sum(a) / 2, IFNULL(a, 7) / 2, COALESCE(NULL, NULL) / 2, \"count\"(*) / 2 FROM t"),
    ("sqlite", "duckdb", "SELECT CASE WHEN a THEN 7 ELSE a END / 2, NULL / 2 FROM t",
     "SELECT CASE WHEN a THEN 7 ELSE a END / 2, NULL / 2 FROM t"),
]

INTEGER_FUNCTION_RUNS = [
    ("sqlite", "duckdb", f"SELECT count(*) / 2, count(a) / 2 FROM {THREE_ROWS}"),
    ("sqlite", "duckdb", "SELECT length('abc') / 2, COALESCE(NULL, 7) / 2, NULLIF(7, 0) / 2, 0x1F / 2"),
    ("sqlite", "duckdb", f"SELECT CASE WHEN a > 1 THEN 7 END / 2 FROM {THREE_ROWS} ORDER BY a"),
    ("sqlite", "duckdb", "SELECT 7 / abs(-2), abs(-7) / 2, 7 / -abs(1 - 3), 7 / abs(2.5)"),
]


def test_abs_of_an_integer_is_an_integer_in_both_engines():
    assert engine_rows("sqlite", "SELECT typeof(abs(-2)), typeof(abs(length('ab')))") == [("integer", "integer")]
    assert engine_rows("duckdb", "SELECT typeof(abs(-2)), typeof(abs(CAST(-2 AS BIGINT)))") == [("INTEGER", "BIGINT")]

# ---- LIKE's default escape ----------------------------------------------------------------------
# postgres: "the default escape character is the backslash ... It's also possible to select no escape
# character by writing ESCAPE ''" (Pattern Matching, LIKE); sqlite's and duckdb's LIKE has no escape
# without ESCAPE (their engines answer 'a%x' LIKE 'a\%%' false). The mirror of ESCAPE '\' written for
# a pattern from postgres or mysql.

LIKE_ROWS = [
    ("sqlite", "postgres", "SELECT 'a%x' LIKE 'a\\%%', a NOT LIKE b FROM t",
     "SELECT 'a%x' LIKE 'a\\%%' ESCAPE '', a NOT LIKE b ESCAPE '' FROM t"),
    ("duckdb", "postgres", "SELECT 'a%x' LIKE 'a\\%%', a ILIKE 'x\\_' FROM t",
     "SELECT 'a%x' LIKE 'a\\%%' ESCAPE '', a ILIKE 'x\\_' ESCAPE '' FROM t"),
    ("duckdb", "mysql", "SELECT a LIKE b FROM t", "SELECT a LIKE b ESCAPE '' FROM t"),
    # a pattern with no backslash, or an ESCAPE of its own, says the same in both
    ("sqlite", "postgres", "SELECT a LIKE 'x%', a LIKE 'a\\%' ESCAPE '#' FROM t",
     "SELECT a LIKE 'x%', a LIKE 'a\\%' ESCAPE '#' FROM t"),
]

# ---- the lengths of string casts ------------------------------------------------------------------
# duckdb's and sqlite's casts keep the whole string (the engines answer below); postgres: "an explicit
# cast to character varying(n) or character(n) truncates to n characters", a bare CHAR is CHAR(1) and
# VARCHAR without a length takes any string (Character Types); mysql: CHAR(n) "causes the cast to use no
# more than n characters", CHAR alone any (Cast Functions); snowflake's CHAR is VARCHAR(1).

LENGTH_ROWS = [
    ("duckdb", "postgres", "SELECT CAST('hello' AS CHAR), CAST('hello' AS VARCHAR(3)), CAST('hi' AS CHAR(5))",
     "SELECT CAST('hello' AS VARCHAR), CAST('hello' AS VARCHAR), CAST('hi' AS VARCHAR)"),
    ("duckdb", "postgres", "SELECT 'hello'::CHAR(2), CAST(a AS VARCHAR), CAST(a AS TEXT) FROM t",
     "SELECT 'hello'::VARCHAR, CAST(a AS VARCHAR), CAST(a AS TEXT) FROM t"),
    ("duckdb", "mysql", "SELECT CAST('hello' AS CHAR), CAST('hello' AS VARCHAR(3)), CAST('hi' AS CHAR(5))",
     "SELECT CAST('hello' AS CHARACTER), CAST('hello' AS CHARACTER), CAST('hi' AS CHARACTER)"),
    ("sqlite", "postgres", "SELECT CAST('hello' AS CHAR(3)), CAST('' AS CHAR), CAST(a AS NCHAR(2)) FROM t",
     "SELECT CAST('hello' AS VARCHAR), CAST('' AS VARCHAR), CAST(a AS VARCHAR) FROM t"),
    ("sqlite", "snowflake", "SELECT CAST('hello' AS CHARACTER VARYING(3))", "SELECT CAST('hello' AS VARCHAR)"),
    # mysql's NCHAR is its CHAR in the national character set ("NCHAR is like CHAR"): alone, any string
    ("mysql", "postgres", "SELECT CAST('abc' AS NCHAR), CAST(x AS NCHAR) FROM t",
     "SELECT CAST('abc' AS VARCHAR), CAST(x AS VARCHAR) FROM t"),
    ("mysql", "snowflake", "SELECT CAST(x AS NCHAR) FROM t", "SELECT CAST(x AS VARCHAR) FROM t"),
    # a column's length is the column's, as it stands
    ("duckdb", "postgres", "CREATE TABLE t (a CHAR(3), b VARCHAR(5))", "CREATE TABLE t (a CHAR(3), b VARCHAR(5))"),
]


# ... and the other way: postgres's cast to VARCHAR(n) cuts, to CHAR(n) cuts and pads with blanks (a bare
# CHAR being CHAR(1)); mysql's to CHAR(n) cuts. duckdb and sqlite get the cut and the padding spelled.

CUT_ROWS = [
    ("postgres", "duckdb", "SELECT CAST('hello' AS CHAR(3)), CAST('' AS CHAR), CAST('hello' AS VARCHAR(3))",
     "SELECT substr(CAST('hello' AS CHAR(3)) || '   ', 1, 3), substr(CAST('' AS CHAR) || ' ', 1, 1), "
     "substr(CAST('hello' AS VARCHAR(3)), 1, 3)"),
    ("postgres", "sqlite", "SELECT CAST('hello' AS CHAR(3)), 'hello'::varchar(2)",
     "SELECT substr(CAST('hello' AS CHARACTER(3)) || '   ', 1, 3), substr(CAST('hello' AS CHARACTER VARYING(2)), 1, 2)"),
    ("mysql", "duckdb", "SELECT CAST('hello' AS CHAR(3)), CAST('hello' AS CHAR)",
     "SELECT substr(CAST('hello' AS CHAR(3)), 1, 3), CAST('hello' AS CHAR)"),
    # no length, no cut
    ("postgres", "duckdb", "SELECT CAST(a AS TEXT), CAST(a AS VARCHAR) FROM t",
     "SELECT CAST(a AS TEXT), CAST(a AS VARCHAR) FROM t"),
]

# postgres's values, by its Character Types page: 'hel' for CHAR(3) and VARCHAR(3), ' ' for CHAR of ''
@pytest.mark.parametrize("target", ["sqlite", "duckdb"])
def test_the_cut_gives_postgres_values(target):
    sql = "SELECT CAST('hello' AS CHAR(3)), CAST('' AS CHAR), CAST('hi' AS CHAR(4)), CAST('hello' AS VARCHAR(3))"
    assert engine_rows(target, transpiled(sql, "postgres", target)) == [("hel", " ", "hi  ", "hel")]
    assert engine_rows(target, transpiled("SELECT CAST(NULL AS CHAR(3))", "postgres", target)) == [(None,)]


@pytest.mark.parametrize("engine", ["sqlite", "duckdb"])
def test_duckdb_and_sqlite_casts_keep_the_whole_string(engine):
    sql = "SELECT CAST('hello' AS CHAR), CAST('hello' AS VARCHAR(3)), CAST('hello' AS CHAR(3)), CAST('hi' AS CHAR(5))"
    assert engine_rows(engine, sql) == [("hello", "hello", "hello", "hi")]


# ---- the width of an integer literal shifted -------------------------------------------------------
# sqlite's integers are 64 bits wide; postgres's literal 1 is an integer (4 bytes: "a numeric constant
# ... is presumed to be type integer if its value fits", Lexical Structure) and its shift of an integer
# takes the count modulo 32 (the C shift of its int4shl), so `1 << 63` is -2147483648 there; duckdb's is
# an INTEGER too, and `1 << 40` is out of its range.

SHIFT_ROWS = [
    ("sqlite", "postgres", "SELECT 1 << 63, 256 >> 40, a << 2, 1 << 2 << 3 FROM t",
     "SELECT CAST(1 AS BIGINT) << 63, CAST(256 AS BIGINT) >> 40, a << 2, CAST(1 AS BIGINT) << 2 << 3 FROM t"),
    ("sqlite", "duckdb", "SELECT 1 << 40", "SELECT CAST(1 AS BIGINT) << 40"),
    # a source whose literals are as wide as the target's (postgres's `1 << 40`, 256, is refused there)
    ("postgres", "duckdb", "SELECT 1 << 20", "SELECT 1 << 20"),
]

SHIFT_RUNS = [
    ("sqlite", "duckdb", "SELECT 1 << 40, 256 >> 40, 3 << 2"),
]

# ---- sqlite's casts by affinity -------------------------------------------------------------------
# sqlite: a type name without INT, CHAR, CLOB, TEXT, BLOB, REAL, FLOA or DOUB has the NUMERIC affinity
# (Datatypes, "Type Affinity"), so CAST('2024-05-17' AS DATE) is 2024 there, CAST('true' AS BOOLEAN) 0:
# a target with the type casts to it. The mirror of the refusal of such a cast into sqlite.

AFFINITY_REFUSALS = [
    ("sqlite", "postgres", "SELECT CAST('2024-05-17' AS DATE)", "CAST('2024-05-17' AS DATE)", "DATE", 7, 33),
    ("sqlite", "duckdb", "SELECT 1, CAST(a AS TIMESTAMP) FROM t", "CAST(a AS TIMESTAMP)", "TIMESTAMP", 10, 30),
    ("sqlite", "duckdb", "SELECT CAST(a AS DATETIME) FROM t", "CAST(a AS DATETIME)", "DATETIME", 7, 26),
    ("sqlite", "mysql", "SELECT CAST('12:30' AS TIME)", "CAST('12:30' AS TIME)", "TIME", 7, 28),
    ("sqlite", "postgres", "SELECT CAST(b AS BOOLEAN) FROM t", "CAST(b AS BOOLEAN)", "BOOLEAN", 7, 25),
    # of a literal, where the cast's number is not taken alone: under arithmetic, which takes its class (7 / 2 is
    # 3 of sqlite's integer), or compared with a truth value
    ("sqlite", "duckdb", "SELECT CAST(7 AS json) / 2", "CAST(7 AS json)", "json", 7, 22),
    ("sqlite", "postgres", "SELECT CAST(0.5 AS bool) = TRUE", "CAST(0.5 AS bool)", "bool", 7, 24),
    ("sqlite", "duckdb", "SELECT CAST(0.5 AS interval) * 2", "CAST(0.5 AS interval)", "interval", 7, 28),
]


@pytest.mark.parametrize("source, target, sql, cast, type_text, start, end", AFFINITY_REFUSALS)
def test_a_cast_sqlite_makes_a_number_is_refused_for_a_target_with_the_type(source, target, sql, cast, type_text,
                                                                             start, end):
    message = transpile_refusal(sql, source, target)
    assert message.startswith(f"{target} casts to the type {type_text}, ") and message.count(f"`{cast}`") == 1
    assert message.endswith(f" at bytes {start}..{end}")
    assert sql.encode()[start:end].decode() == cast


@pytest.mark.parametrize("sql", [
    "SELECT CAST(NULL AS DATE), CAST(a = 1 AS BOOLEAN), CAST(a IS NULL AS BOOLEAN) FROM t",
    "SELECT CAST(NULL AS BOOLEAN) FROM t",
])
def test_a_cast_of_null_or_of_a_boolean_means_the_same(sql):
    # NULL either way; a boolean is 1 or 0 in sqlite, true or false in duckdb
    assert transpiled(sql, "sqlite", "duckdb") == sql


def test_sqlite_casts_those_types_by_affinity():
    assert engine_rows("sqlite", "SELECT CAST('2024-05-17' AS DATE), CAST('2024-05-17 10:00' AS TIMESTAMP), "
                                 "CAST('12:30' AS TIME), CAST('true' AS BOOLEAN), CAST('2024-05' AS DATETIME)") == [
        (2024, 2024, 12, 0, 2024)]


# ---- division by zero -----------------------------------------------------------------------------
# sqlite: "division by zero yields NULL"; mysql: "Division by zero produces a NULL result" (Arithmetic
# Operators); postgres: an error, "division by zero"; duckdb: 7.5 / 0 is inf, CAST(7 AS REAL) % 0 nan,
# 7 // 0 and 7 % 0 an error (its engine answers below). A divisor the text shows to be zero is written
# NULLIF(0, 0), the target's NULL of the same type.

ZERO_ROWS = [
    ("sqlite", "duckdb", "SELECT 7.5 / 0, CAST(7 AS REAL) % 0, 7 / 0, 7 % 0.0, a / 0 + 1 FROM t",
     "SELECT 7.5 / NULLIF(0, 0), CAST(7 AS DOUBLE PRECISION) % NULLIF(0, 0), 7 // NULLIF(0, 0), 7 % NULLIF(0.0, 0), "
     "a / NULLIF(0, 0) + 1 FROM t"),
    ("sqlite", "postgres", "SELECT 7.5 / 0, 7 % 0", "SELECT 7.5 / NULLIF(0, 0), 7 % NULLIF(0, 0)"),
    ("mysql", "postgres", "SELECT 7 / 0, 7 DIV 0, 7 MOD 0",
     "SELECT ROUND(CAST(7 / CAST(NULLIF(0, 0) AS DOUBLE PRECISION) AS NUMERIC), 4), 7 / NULLIF(0, 0), 7 % NULLIF(0, 0)"),
    ("mysql", "duckdb", "SELECT 7 / 0, 7 DIV 0", "SELECT 7 / NULLIF(0, 0), 7 // NULLIF(0, 0)"),
    # a zero under signs, in parentheses or not, is zero
    ("sqlite", "postgres", "SELECT 5 / - 0, 5 % - 0, 5 / -(0), 5 / + - 0.0",
     "SELECT 5 / NULLIF(-0, 0), 5 % NULLIF(-0, 0), 5 / NULLIF(-0, 0), 5 / NULLIF(-0.0, 0)"),
    ("sqlite", "duckdb", "SELECT 5 / - 0, 5 % -(0)", "SELECT 5 // NULLIF(-0, 0), 5 % NULLIF(-0, 0)"),
    ("mysql", "duckdb", "SELECT 5 / - 0, 5 DIV -(0)", "SELECT 5 / NULLIF(-0, 0), 5 // NULLIF(-0, 0)"),
    # a divisor not shown to be zero, or a source whose division by zero is no NULL: as it stands
    ("sqlite", "duckdb", "SELECT 7 / 10, 7 / 0.5, 7 / a FROM t", "SELECT 7 // 10, 7 / 0.5, 7 / a FROM t"),
    ("postgres", "duckdb", "SELECT 7.5 / 0", "SELECT 7.5 / 0"),
]

ZERO_RUNS = [
    ("sqlite", "duckdb", "SELECT 7.5 / 0, CAST(7 AS REAL) % 0, 7 / 0, 7 % 0, -7.5 / 0.0"),
    ("sqlite", "duckdb", "SELECT 5 / - 0, 5 % - 0, 5 / -(0), 5.5 / - 0.0"),
]


def test_duckdb_divides_by_zero_otherwise():
    assert engine_rows("duckdb", "SELECT 7.5 / 0, isnan(CAST(7 AS REAL) % 0)") == [(float("inf"), 1)]
    assert engine_rows("sqlite", "SELECT 7.5 / 0, CAST(7 AS REAL) % 0") == [(None, None)]


# ---- a boolean made text ------------------------------------------------------------------------
# sqlite: "Boolean values are stored as integers 0 (false) and 1 (true)" (Datatypes); mysql: "the
# constants TRUE and FALSE evaluate to 1 and 0" (Boolean Literals), a comparison gives 1, 0 or NULL;
# postgres's text of a boolean is 'true' or 'false' (its boolout), as duckdb's (its engine answers).

BOOLEAN_TEXT_ROWS = [
    # a comparison as the left operand of a chain of `||`, in parentheses or not in the text
    ("sqlite", "duckdb", "SELECT (1 = 1) || 'a', ((2 < 1) || 'b') || 'c', (a IS NULL) || 'd' FROM t",
     "SELECT CAST(1 = 1 AS INTEGER) || 'a', CAST(2 < 1 AS INTEGER) || 'b' || 'c', CAST(a IS NULL AS INTEGER) || 'd' "
     "FROM t"),
    ("mysql", "postgres", "SELECT CONCAT(1 = 1, 'a')", "SELECT CONCAT(CAST(1 = 1 AS INTEGER), 'a')"),
    ("sqlite", "postgres", "SELECT TRUE || 'x', CAST(1 = 1 AS VARCHAR), 'a' || (a IS NULL) || 'b' FROM t",
     "SELECT CAST(TRUE AS INTEGER) || 'x', CAST(CAST(1 = 1 AS INTEGER) AS VARCHAR), "
     "'a' || CAST(a IS NULL AS INTEGER) || 'b' FROM t"),
    ("sqlite", "duckdb", "SELECT CAST(a > 1 AS TEXT), 'x' || (a IN (1, 2)) FROM t",
     "SELECT CAST(CAST(a > 1 AS INTEGER) AS TEXT), 'x' || CAST(a IN (1, 2) AS INTEGER) FROM t"),
    ("mysql", "postgres", "SELECT CAST(1 = 1 AS CHAR)", "SELECT CAST(CAST(1 = 1 AS INTEGER) AS VARCHAR)"),
    ("mysql", "duckdb", "SELECT CAST(a LIKE 'x' AS CHAR) FROM t",
     "SELECT CAST(CAST(a LIKE 'x' AS INTEGER) AS CHAR) FROM t"),
    # a boolean that stays a number, or text that is no boolean, as it stands (but an operand of `+`, which
    # duckdb's binder takes no boolean of: its BIGINT of it, sqlite's number)
    ("sqlite", "duckdb", "SELECT CAST(1 = 1 AS INTEGER), (1 = 1) + 1, a || 'x', CAST(a AS TEXT) FROM t",
     "SELECT CAST(1 = 1 AS INTEGER), CAST(1 = 1 AS BIGINT) + 1, a || 'x', CAST(a AS TEXT) FROM t"),
    ("duckdb", "sqlite", "SELECT CAST(1 = 1 AS INTEGER), (1 = 1) + 1, a || 'x', CAST(a AS TEXT) FROM t",
     "SELECT CAST(1 = 1 AS INTEGER), (1 = 1) + 1, a || 'x', CAST(a AS TEXT) FROM t"),
    # the other way: duckdb's and postgres's word, the target's CASE of its 1 and 0 (NULL stays NULL)
    ("duckdb", "sqlite", "SELECT CAST(1 = 1 AS VARCHAR), TRUE || '', 'a' || (a IS NULL) || 'b' FROM t",
     "SELECT CAST(CASE 1 = 1 WHEN 1 THEN 'true' WHEN 0 THEN 'false' END AS CHARACTER VARYING), "
     "CASE TRUE WHEN 1 THEN 'true' WHEN 0 THEN 'false' END || '', "
     "'a' || CASE a IS NULL WHEN 1 THEN 'true' WHEN 0 THEN 'false' END || 'b' FROM t"),
    ("postgres", "sqlite", "SELECT CAST(TRUE AS VARCHAR(3)), CAST(a IN (1, 2) AS TEXT) FROM t",
     "SELECT substr(CAST(CASE TRUE WHEN 1 THEN 'true' WHEN 0 THEN 'false' END AS CHARACTER VARYING(3)), 1, 3), "
     "CAST(CASE a IN (1, 2) WHEN 1 THEN 'true' WHEN 0 THEN 'false' END AS TEXT) FROM t"),
    ("postgres", "mysql", "SELECT CAST(1 = 1 AS VARCHAR), FALSE || 'x' FROM t",
     "SELECT CAST(CASE 1 = 1 WHEN 1 THEN 'true' WHEN 0 THEN 'false' END AS CHARACTER), "
     "CONCAT(CASE FALSE WHEN 1 THEN 'true' WHEN 0 THEN 'false' END, 'x') FROM t"),
    # a string compared with a boolean is the boolean the source reads it as: duckdb's 'T', 'y', '0' ..., and
    # postgres's between spaces and by a prefix ("Boolean Type": 'tr', ' on ', 'OF'); a string beside no
    # boolean as it stands
    ("duckdb", "sqlite", "SELECT TRUE = 'true', 'T' = (1 = 1), (a > 1) <> 'no', TRUE < 'y', a = 'true' FROM t",
     "SELECT TRUE = TRUE, TRUE = (1 = 1), a > 1 <> FALSE, TRUE < TRUE, a = 'true' FROM t"),
    ("postgres", "sqlite", "SELECT TRUE = ' on ', TRUE = 'tr', FALSE = 'OF', (a IS NULL) = '1' FROM t",
     "SELECT TRUE = TRUE, TRUE = TRUE, FALSE = FALSE, a IS NULL = TRUE FROM t"),
    ("duckdb", "mysql", "SELECT TRUE = 'yes'", "SELECT TRUE = TRUE"),
    # an IN list of strings compares each with the boolean as `=` does
    ("duckdb", "sqlite", "SELECT (1 = 2) IN ('f', 'yes'), (a > 1) NOT IN ('t', a) FROM t",
     "SELECT 1 = 2 IN (FALSE, TRUE), a > 1 NOT IN (TRUE, a) FROM t"),
]

BOOLEAN_TEXT_RUNS = [
    ("sqlite", "duckdb", "SELECT TRUE || 'x', CAST(1 = 1 AS VARCHAR), 'a' || (2 < 1), CAST(NULL IS NULL AS TEXT)"),
    ("sqlite", "duckdb", f"SELECT CAST(a > 1 AS TEXT) || '|' || (a IN (1, 3)) FROM {THREE_ROWS} ORDER BY a"),
    ("sqlite", "duckdb", "SELECT (1 = 1) || 'a', ((2 < 1) || 'b') || 'c', (1 = 1) || (2 = 2)"),
    ("duckdb", "sqlite", "SELECT CAST(1 = 1 AS VARCHAR), TRUE || '', CAST(TRUE AS VARCHAR(3)), CAST(NULL = 1 AS TEXT)"),
    ("duckdb", "sqlite", f"SELECT CAST(a > 1 AS TEXT) || '|' || (a IN (1, 3)) FROM {THREE_ROWS} ORDER BY a"),
    ("duckdb", "sqlite", "SELECT (1 = 1) || 'a', ((2 < 1) || 'b') || 'c', (1 = 1) || (2 = 2)"),
    ("duckdb", "sqlite", "SELECT TRUE = 'true', 'T' = (1 = 1), (2 > 1) <> 'no', TRUE < 'y', FALSE = '0', "
     "'Y' = (NULL = 1), ((1 = 1) = 'true') = 'f'"),
    ("duckdb", "sqlite", "SELECT (1 = 2) IN ('f', 'yes'), (1 = 1) NOT IN ('0', 'n'), (NULL = 1) IN ('t', 'true')"),
]

# a string either engine reads as no boolean: an error there, refused for the target
BOOLEAN_STRING_REFUSALS = [
    ("duckdb", "SELECT TRUE = 'on'", "`'on'` at bytes 14..18"),
    ("postgres", "SELECT (a > 1) = 'o' FROM t", "`'o'` at bytes 17..20"),
    ("duckdb", "SELECT (1 = 1) IN ('f', 'x')", "`'x'` at bytes 24..27"),
]


@pytest.mark.parametrize("source, sql, quoted", BOOLEAN_STRING_REFUSALS)
def test_a_string_the_source_reads_as_no_boolean_is_refused(source, sql, quoted):
    assert transpile_refusal(sql, source, "sqlite") == (
        f"sqlite has no boolean of the string, which the source engine refuses as a boolean: {quoted}")
    if source == "duckdb":
        with pytest.raises(Exception, match="Could not convert"):
            engine_rows("duckdb", sql)


def test_duckdb_writes_a_boolean_as_a_word():
    assert engine_rows("duckdb", "SELECT TRUE || 'x', CAST(1 = 1 AS VARCHAR)") == [("truex", "true")]


# ---- sqlite's NUMERIC affinity --------------------------------------------------------------------
# sqlite's cast to DECIMAL or NUMERIC gives the NUMERIC affinity, which keeps 0.1 as it is and makes 7.00
# the integer 7 (Datatypes, "Type Affinity"), so its `/ 2` truncates; postgres's numeric(p, s) "rounds to
# the scale" (Numeric Types) and its numeric `/` is exact, as duckdb's and mysql's. For sqlite the number
# is rounded to the scale and the division is the fractional one.

DECIMAL_ROWS = [
    ("postgres", "sqlite", "SELECT CAST('0.1' AS DECIMAL(3,0)), CAST(7 AS DECIMAL(10,2)) / 2",
     "SELECT CAST(ROUND('0.1', 0) AS DECIMAL(3, 0)), CAST(7 AS DECIMAL(10, 2)) / CAST(2 AS REAL)"),
    ("postgres", "sqlite", "SELECT a::numeric(5,1) / 2, 7 / CAST(a AS NUMERIC(3,0)), CAST(a AS NUMERIC) FROM t",
     "SELECT CAST(ROUND(a, 1) AS DECIMAL(5, 1)) / CAST(2 AS REAL), "
     "7 / CAST(CAST(ROUND(a, 0) AS DECIMAL(3, 0)) AS REAL), CAST(a AS DECIMAL) FROM t"),
    # duckdb's DECIMAL is DECIMAL(18, 3)
    ("duckdb", "sqlite", "SELECT CAST('0.1' AS DECIMAL(3,0)), CAST(a AS DECIMAL) FROM t",
     "SELECT CAST(ROUND('0.1', 0) AS DECIMAL(3, 0)), CAST(ROUND(a, 3) AS DECIMAL(18, 3)) FROM t"),
    ("mysql", "sqlite", "SELECT CAST(7 AS DECIMAL(10,2)) / 2, CAST(7 AS DECIMAL(10,2)) DIV 2",
     "SELECT ROUND(CAST(7 AS DECIMAL(10, 2)) / CAST(2 AS REAL), 6), "
     "CAST(CAST(7 AS DECIMAL(10, 2)) / CAST(2 AS REAL) AS INTEGER)"),
    # an integer needs no rounding; a target that rounds as the source does keeps the cast
    ("postgres", "sqlite", "SELECT CAST(7 AS DECIMAL(10,2))", "SELECT CAST(7 AS DECIMAL(10, 2))"),
    ("postgres", "duckdb", "SELECT CAST('0.1' AS DECIMAL(3,0))", "SELECT CAST('0.1' AS NUMERIC(3, 0))"),
    # the text of a DECIMAL has the scale's digits there ('7.00'), where sqlite's of its number is '7': its printf
    # of a number the tree shows (of NULL it is '0.00'; a scale of 0 adds no digits)
    ("duckdb", "sqlite",
     "SELECT CAST(123456789 AS DECIMAL(18,3)) || '', CAST(CAST(-7 AS NUMERIC(10,2)) AS VARCHAR), "
     "CAST(7.5 AS DECIMAL) || 'x', CAST(7 AS DECIMAL(10,0)) || '', CAST(NULL AS DECIMAL(5,2)) || ''",
     "SELECT printf('%.3f', CAST(123456789 AS DECIMAL(18, 3))) || '', "
     "CAST(printf('%.2f', CAST(-7 AS DECIMAL(10, 2))) AS CHARACTER VARYING), "
     "printf('%.3f', CAST(ROUND(7.5, 3) AS DECIMAL(18, 3))) || 'x', CAST(7 AS DECIMAL(10, 0)) || '', "
     "CAST(ROUND(NULL, 2) AS DECIMAL(5, 2)) || ''"),
    ("postgres", "sqlite", "SELECT 'n' || CAST(0.5 AS NUMERIC(4,2)), CAST(7 AS NUMERIC) || ''",
     "SELECT 'n' || printf('%.2f', CAST(ROUND(0.5, 2) AS DECIMAL(4, 2))), CAST(7 AS DECIMAL) || ''"),
    # the other way, sqlite's DECIMAL of an integer is the integer: the target's BIGINT of it
    ("sqlite", "duckdb",
     "SELECT CAST(7 AS DECIMAL(10,2)) / 2, CAST('7' AS NUMERIC(5,1)) || '', 7 / CAST(-2 AS DECIMAL(4,1)), "
     "CAST(7.5 AS DECIMAL(10,2)) / 2",
     "SELECT CAST(7 AS BIGINT) // 2, CAST('7' AS BIGINT) || '', 7 // CAST(-2 AS BIGINT), CAST(7.5 AS NUMERIC(10, 2)) / 2"),
    ("sqlite", "postgres", "SELECT CAST(7 AS DECIMAL(10,2)) / 2, CAST(COUNT(*) AS NUMERIC(5,1)) || '' FROM t",
     "SELECT CAST(7 AS BIGINT) / 2, CAST(COUNT(*) AS BIGINT) || '' FROM t"),
    ("sqlite", "mysql", "SELECT CAST(7 AS DECIMAL(10,2)) / 2", "SELECT CAST(7 AS SIGNED) DIV 2"),
    # calls are written by name: sqlite's ROUND of negative digits rounds to 0 digits (4999.0, duckdb's 0) and
    # stays out, as the README says
    ("duckdb", "sqlite", "SELECT ROUND(4999::DECIMAL(4,0), -4)", "SELECT ROUND(CAST(4999 AS DECIMAL(4, 0)), -4)"),
]

DECIMAL_RUNS = [
    ("duckdb", "sqlite", "SELECT CAST(123456789 AS DECIMAL(18,3)) || '', CAST(CAST(-7 AS NUMERIC(10,2)) AS VARCHAR), "
     "CAST(7.5 AS DECIMAL) || 'x', CAST(7 AS DECIMAL(10,0)) || '', CAST(NULL AS DECIMAL(5,2)) || '', "
     "CAST(0.07 AS DECIMAL(3,2)) || '', CAST(-0.5 AS DECIMAL(4,1)) || ''"),
    ("sqlite", "duckdb", "SELECT CAST(7 AS DECIMAL(10,2)) / 2, CAST('7' AS NUMERIC(5,1)) || '', "
     "7 / CAST(-2 AS DECIMAL(4,1)), CAST(-7 AS DECIMAL(10,2)) / 2, CAST(12345678901 AS DECIMAL(10,2)) || ''"),
]

# sqlite has no fixed-point type: a DECIMAL made text whose number the tree does not show is refused naming
# the scale (a column, a number the cast rounds, one past the 15 digits a double holds)
DECIMAL_TEXT_REFUSALS = [
    ("SELECT CAST(a AS DECIMAL(10,2)) || '' FROM t", "2", "`CAST(a AS DECIMAL(10,2))` at bytes 7..31"),
    ("SELECT CAST(CAST(2.675 AS DECIMAL(10,2)) AS TEXT)", "2", "`CAST(2.675 AS DECIMAL(10,2))` at bytes 12..40"),
    ("SELECT CAST(123456789012345 AS DECIMAL(18,3)) || ''", "3",
     "`CAST(123456789012345 AS DECIMAL(18,3))` at bytes 7..45"),
]


@pytest.mark.parametrize("sql, scale, quoted", DECIMAL_TEXT_REFUSALS)
def test_a_decimal_made_text_of_a_number_not_shown_is_refused(sql, scale, quoted):
    assert transpile_refusal(sql, "duckdb", "sqlite") == (
        f"sqlite has no fixed-point type, and its text of the number drops the {scale} digits of the scale: {quoted}")


@pytest.mark.parametrize("sql", [
    "SELECT CAST('0.1' AS DECIMAL(3,0)), CAST(7 AS DECIMAL(10,2)) / 2, CAST('0.15' AS DECIMAL(3,1))",
    "SELECT CAST(2.675 AS DECIMAL(5,2)), CAST('-0.5' AS DECIMAL(3,0)), 7 / CAST(2 AS DECIMAL(3,0))",
])
def test_sqlite_gives_duckdbs_decimal_values(sql):
    # a DECIMAL is a float in sqlite: the same numbers
    rows = engine_rows("sqlite", transpiled(sql, "duckdb", "sqlite"))
    assert [tuple(map(float, row)) for row in rows] == [tuple(map(float, row)) for row in engine_rows("duckdb", sql)]
    assert engine_rows("sqlite", sql) != rows


# ---- every row ----------------------------------------------------------------------------------

WRITTEN = INTEGER_FUNCTION_ROWS + LIKE_ROWS + LENGTH_ROWS + CUT_ROWS + SHIFT_ROWS + ZERO_ROWS + BOOLEAN_TEXT_ROWS + DECIMAL_ROWS


@pytest.mark.parametrize("source, target, sql, text", WRITTEN)
def test_transpile_writes_the_sources_meaning(source, target, sql, text):
    assert_written_as(sql, source, target, text)


RUNS = INTEGER_FUNCTION_RUNS + SHIFT_RUNS + ZERO_RUNS + BOOLEAN_TEXT_RUNS + DECIMAL_RUNS


@pytest.mark.parametrize("source, target, sql", RUNS)
def test_the_target_engine_gives_the_sources_rows(source, target, sql):
    assert engine_rows(target, transpiled(sql, source, target)) == engine_rows(source, sql), sql


def test_postgres_reads_no_escape_in_the_pattern():
    pglast = pytest.importorskip("pglast")
    text = transpiled("SELECT 'a%x' LIKE 'a\\%%'", "sqlite", "postgres")
    like = pglast.parser.parse_sql(text)[0].stmt.targetList[0].val
    # postgres reads x LIKE p ESCAPE e as like_escape(p, e) under the operator ~~
    assert like.rexpr.funcname[-1].sval == "like_escape"
    assert like.rexpr.args[1].val.sval == ""


# ---- same-dialect output is untouched -------------------------------------------------------------

@pytest.mark.parametrize("dialect, sql", [
    ("sqlite", "SELECT count(*) / 2, 7.5 / 0, TRUE || 'x', 1 << 63, a LIKE 'a\\%', CAST(a AS DATE), "
               "CAST('hello' AS CHAR(3)) FROM t"),
    ("duckdb", "SELECT CAST('hello' AS VARCHAR(3)), 'a' LIKE b FROM t"),
    ("postgres", "SELECT CAST('hello' AS CHAR(3)), CAST('0.1' AS NUMERIC(3, 0)), CAST(7 AS NUMERIC(10, 2)) / 2"),
    ("mysql", "SELECT CAST(1 = 1 AS CHAR), 7 / 0, CAST('hello' AS CHAR(3))"),
])
def test_the_dialects_own_rendering_is_unchanged(dialect, sql):
    assert transpiled(sql, dialect, dialect) == korvel.render_sql(sql, dialect)
    assert "NULLIF" not in transpiled(sql, dialect, dialect) and "substr" not in transpiled(sql, dialect, dialect)
