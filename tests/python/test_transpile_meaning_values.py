"""Every meaning row's case (test_transpile_meaning_rows.MEANING_ROW_CASES) computes the source's value on the target:
where the source's and the target's engines both run here (sqlite3, duckdb, and a PostgreSQL server that the
environment names by PGHOST), the case's statement runs on the source's engine and its transpiled text on the
target's, over the same table, and the two give the same rows. A row whose text is read back as the source's tree
but computes another value (a wider type written narrower, an operator of another truth) fails here.
"""

import itertools
import re

import pytest

from helpers import load_tool, transpile_refusal, transpiled
from test_transpile_meaning_rows import MEANING_ROW_CASES, Refused

tool = load_tool("value_class_run")

ENGINES = ("sqlite", "duckdb", "postgres")

# The table `t` of each case that reads one, as the columns and rows of a WITH (every engine reads
# `WITH t(x) AS (VALUES ...)`): values on both sides of each row's condition, NULLs among them.
TABLES = {
    "WholeString": "t(x) AS (VALUES ('abcdef'), ('ab'), (NULL))",
    "IntegerAsBigint": "t(x) AS (VALUES (3000000000), (-7), (NULL))",
    "DecimalDefault": "t(x) AS (VALUES (1.2345), (12345678.5), (NULL))",
    "StringAsBoolean": "t(a) AS (VALUES (0), (2), (NULL))",
    "TruthTest": "t(x) AS (VALUES (TRUE), (FALSE), (NULL))",
    "StartsWithOperator": "t(a, b) AS (VALUES ('abc', 'ab'), ('abc', 'b'), (NULL, 'a'))",
    "QuotientOperator": "t(x) AS (VALUES (1))",
    "ShiftedAsBigint": "t(x) AS (VALUES (6), (-6), (NULL))",
    "DividendAsReal": "t(x) AS (VALUES (7), (-2), (NULL))",
    "DividendAsBigint": "t(a) AS (VALUES (1), (2), (4), (NULL))",
    "BooleanThroughInteger": "t(x) AS (VALUES (1), (-1), (NULL))",
    "JsonOfNumberText": "t(x) AS (VALUES (1), (-1), (NULL))",
    "LeftBooleanAsInteger": "t(x) AS (VALUES (1), (-1), (NULL))",
    "RightBooleanAsInteger": "t(x) AS (VALUES (1), (-1), (NULL))",
    "AffinityType": "t(x) AS (VALUES (7), (2.5), (NULL))",
    "OperandAsFloat": "t(x) AS (VALUES (7), (-2), (NULL))",
    "PlusAsOperand": "t(col2, a, b) AS (VALUES (1, 2, 3), (-4, NULL, 5))",
    "UnknownAsNull": "t(x) AS (VALUES (TRUE), (FALSE), (NULL))",
    "BooleanLetters": "t(x) AS (VALUES (1), (-1), (NULL))",
    "PositionAsInstr": "t(a, b) AS (VALUES ('b', 'abcb'), ('z', 'abc'), (NULL, 'a'))",
    "EmptyListAsTruth": "t(x) AS (VALUES (1), (NULL))",
    "ConcatAsPipes": "t(a) AS (VALUES ('x'), (NULL))",
    "ConcatBooleanText": "t(a) AS (VALUES (1), (2), (NULL))",
    "NumberAsTruth": "t(x) AS (VALUES (0), (2), (-3), (NULL))",
    "IlikeAsLike": "t(x) AS (VALUES (1), (2))",
    "DefaultEscape": "t(x) AS (VALUES ('a%'), ('ab'), ('a\\%'), (NULL))",
    "StringCutAsSubstr": "t(x, y) AS (VALUES ('abcdef', 'x'), ('ab', 'xyz'), (NULL, NULL))",
    "DecimalCastRounded": "t(x) AS (VALUES (2.25), (-2.35), (1.04), (NULL))",
    "ExponentThroughDouble": "t(x) AS (VALUES (1), (3), (NULL))",
    "ExponentAsDecimal": "t(x) AS (VALUES (1), (3), (NULL))",
    # a whole number, one past 1e15 and one below 1e-4 (each written with an exponent), 15 digits and more
    "FractionDecimalText": "t(x) AS (VALUES ('0.1'), ('-0.25'), ('0'), (NULL))",
    "FloatAsFifteenDigits": "t(x) AS (VALUES (300), (3e20), (4.5e-7), (100), (-1), (NULL))",
    "NullsOrder": "t(x, y) AS (VALUES (2, 1), (NULL, 2), (1, NULL), (1, 3))",
    "NegativeLimitAsNone": "t(x) AS (VALUES (3), (1), (2), (NULL))",
    "OrderByAllPositions": "t(x, y) AS (VALUES (2, 1), (NULL, 2), (1, NULL), (1, 3))",
    "JsonbAsText": "t(x) AS (VALUES (1), (NULL))",
}

# The rows whose case is a statement whose effect is no rows of a query (a table's, an index's, a setting's, a
# transaction's, a plan's, a dropped function's), and the rows refused in their case.
STATEMENTS = ("CREATE ", "SET ", "BEGIN", "EXPLAIN ", "DROP ")


def by_value(row):
    source, target, sql, text = MEANING_ROW_CASES[row]
    return (source in ENGINES and target in ENGINES and not isinstance(text, Refused)
            and not sql.startswith(STATEMENTS))


BY_VALUE = sorted(row for row in MEANING_ROW_CASES if by_value(row))

# The rows whose values the engines' clients give in no one form: an interval is python's timedelta from duckdb,
# postgres's own text from psql; a JSONB python's values of the document from postgres (its text is held against
# sqlite's in test_transpile_type_words.py).
UNCOMPARED = {"IntervalInWords", "IntervalNumberAsString", "JsonbAsText"}
# The rows whose case computes another value on the target, as the engines run it today (none: a row that does is
# mended, not marked).
OTHER_VALUE: set[str] = set()


def rows_on(engine, sql, postgres_runs):
    """The rows of `sql` on `engine`, each value as tools/value_class_run.py compares it, in the engine's order where
    the query has an ORDER BY, else sorted; skips an engine not here."""
    if engine == "duckdb":
        pytest.importorskip("duckdb")
    if engine == "postgres" and not postgres_runs:
        pytest.skip("no PostgreSQL server (PGHOST)")
    run = {"sqlite": tool.sqlite_rows, "duckdb": tool.duckdb_rows, "postgres": lambda q: tool.postgres_batch([q])[0]}
    rows = run[engine](sql)
    if isinstance(rows, Exception):
        raise rows
    rows = [tuple(tool.normal(v) for v in row) for row in rows]
    return rows if " ORDER BY " in sql else sorted(rows, key=repr)


def over_table(row, sql):
    table = TABLES.get(row)
    return sql if table is None else "WITH " + table + " " + sql


def test_every_case_that_reads_a_table_has_one():
    assert [row for row in BY_VALUE if "FROM t" in MEANING_ROW_CASES[row][2] and row not in TABLES] == []
    assert [row for row in TABLES if row not in BY_VALUE] == []


@pytest.mark.parametrize("row", [
    pytest.param(row, marks=pytest.mark.xfail(strict=True, reason="the case's column computes another value"))
    if row in OTHER_VALUE else row for row in BY_VALUE])
def test_a_meaning_rows_text_gives_the_sources_rows_on_the_target(row, postgres_runs):
    source, target, sql, text = MEANING_ROW_CASES[row]
    assert transpiled(sql, source, target) == text, row
    if row in UNCOMPARED:
        pytest.skip("no one form of the values of both engines")
    expected = rows_on(source, over_table(row, sql), postgres_runs)
    assert rows_on(target, over_table(row, text), postgres_runs) == expected, (row, sql, text)


# ---- the types of a table --------------------------------------------------------------------------------------
# A case that creates a table (a type row's) is held by value through each column's type: the values of the column
# cast to the type the source's text names on its engine, and to the type the target's text names on the target's.

TYPE_PROBES = {
    # a float of 4 bytes: 0.1 as 0.100000001, 16777217 as 16777216
    "FloatWidth": {"x": ["0.1", "16777217", "-3.4e38", "NULL"]},
    "IntegerOfRange": {"x": ["18446744073709551615", "0", "NULL"]},
    "TimeOfMicroseconds": {"a": ["'12:34:56.123456'", "'00:00:00.000001'", "NULL"]},
}
COLUMN = re.compile(r"(\w+) ([A-Za-z][A-Za-z ]*?(?:\(\d+(?:, ?\d+)?\))?)(?:, |\)$)")


def creates_a_table(row):
    source, target, sql, text = MEANING_ROW_CASES[row]
    return (source in ENGINES and target in ENGINES and not isinstance(text, Refused)
            and sql.startswith("CREATE TABLE "))


def cast_probe(create, values):
    """The query of `values` cast to the type of each of their columns in the statement `create`."""
    types = dict(COLUMN.findall(create[create.index("(") + 1:]))
    names = sorted(values)
    rows = ", ".join("(%s)" % ", ".join(column) for column in zip(*(values[name] for name in names)))
    casts = ", ".join("CAST(%s AS %s)" % (name, types[name]) for name in names)
    return "WITH v(%s) AS (VALUES %s) SELECT %s FROM v" % (", ".join(names), rows, casts)


def test_every_case_that_creates_a_table_has_its_probes():
    assert [row for row in MEANING_ROW_CASES if creates_a_table(row) and row not in TYPE_PROBES] == []


@pytest.mark.parametrize("row", sorted(TYPE_PROBES))
def test_a_type_rows_table_holds_the_sources_values_on_the_target(row, postgres_runs):
    source, target, sql, text = MEANING_ROW_CASES[row]
    assert transpiled(sql, source, target) == text, row
    expected = rows_on(source, cast_probe(sql, TYPE_PROBES[row]), postgres_runs)
    assert rows_on(target, cast_probe(text, TYPE_PROBES[row]), postgres_runs) == expected, (row, sql, text)


# ---- mysql's XOR of booleans, whose engine does not run here ----------------------------------------------------
# "Logical Operators": a XOR b is NULL where either is NULL, else 1 where one alone is true; a chain of them groups
# from the left. Its rows are computed by that rule over every truth of the operands, NULL among them.

XOR_CHAINS = [
    "SELECT a, b, c, (a > 1) XOR (b < 2) FROM t",
    "SELECT a, b, c, (a > 1) XOR (b < 2) XOR (c = 3) FROM t",
    "SELECT a, b, c, a > 1 XOR b < 2 XOR c = 3 XOR (a IS NULL) FROM t",
]
XOR_VALUES = list(itertools.product((0, 5, None), (0, 5, None), (3, 4, None)))


def xor_rows(sql):
    rows = []
    for a, b, c in XOR_VALUES:
        truths = [None if a is None else a > 1, None if b is None else b < 2, None if c is None else c == 3,
                  a is None][:sql.count("XOR") + 1]
        value = None if None in truths else sum(truths) % 2 == 1
        rows.append(tuple(tool.normal(v) for v in (a, b, c, value)))
    return sorted(rows, key=repr)


XOR_TEXTS = [
    ("duckdb", "SELECT (a > 1) XOR (b < 2) FROM t", "SELECT (a > 1) <> (b < 2) FROM t"),
    # sqlite binds < and > tighter than <>
    ("sqlite", "SELECT (a > 1) XOR (b < 2) XOR (c = 3) FROM t", "SELECT (a > 1 <> b < 2) <> (c = 3) FROM t"),
    ("postgres", "SELECT NOT a XOR b IS NULL, (a AND b) XOR TRUE FROM t",
     "SELECT (NOT a) <> (b IS NULL), (a AND b) <> TRUE FROM t"),
    ("postgres", "SELECT x FROM t WHERE a = 1 XOR b = 2 AND c = 3 OR d = 4",
     "SELECT x FROM t WHERE (a = 1) <> (b = 2 AND c = 3) OR d = 4"),
]


@pytest.mark.parametrize("target, sql, text", XOR_TEXTS)
def test_mysqls_xor_of_booleans_is_their_inequality(target, sql, text):
    assert transpiled(sql, "mysql", target) == text


# XOR of numbers tests their truth: mysql's 1 XOR 2 is 0, the target's 1 <> 2 true
@pytest.mark.parametrize("target, sql, message", [
    ("postgres", "SELECT 1 XOR 2", "postgres has no XOR operator: `1 XOR 2` at bytes 7..14"),
    ("duckdb", "SELECT a > 1 XOR b FROM t", "duckdb has no XOR operator: `a > 1 XOR b` at bytes 7..18"),
])
def test_mysqls_xor_of_what_may_be_numbers_is_refused(target, sql, message):
    assert transpile_refusal(sql, "mysql", target) == message


@pytest.mark.parametrize("target", ENGINES)
@pytest.mark.parametrize("sql", XOR_CHAINS)
def test_mysqls_xor_of_booleans_gives_its_rows_on_the_target(sql, target, postgres_runs):
    table = "t(a, b, c) AS (VALUES %s)" % ", ".join(
        "(%s)" % ", ".join("NULL" if v is None else str(v) for v in values) for values in XOR_VALUES)
    text = transpiled(sql, "mysql", target)
    assert "XOR" not in text
    assert rows_on(target, "WITH " + table + " " + text, postgres_runs) == xor_rows(sql)


# ---- text taken as a number ------------------------------------------------------------------------------------
# sqlite's arithmetic, sign and SUM or AVG read text as the number that leads it (0 where none does), an integer or a
# REAL by its form; duckdb and postgres take no text there, and are given that number of each text the tree shows.

TEXTS = ["7", " 7 ", "-7", ".5", "1e3", "0x10", "abc", "", "9223372036854775808", "123.4", "inf", "true", "007"]
TEXT_FORMS = ["SELECT CAST('{}' AS TEXT) + 1", "SELECT 7 / CAST('{}' AS VARCHAR(3))", "SELECT CAST('{}' AS CHAR) / 2",
              "SELECT -CAST('{}' AS CHAR)", "SELECT SUM(CAST('{}' AS TEXT))", "SELECT AVG(CAST('{}' AS NCHAR(3)))",
              "SELECT 7 / SUM(CAST('{}' AS TEXT))", "SELECT '{}' * 2",
              # the branch a CASE or COALESCE takes, its value
              "SELECT CASE WHEN 1 > 0 THEN CAST('{}' AS TEXT) ELSE -3 END / 2",
              "SELECT COALESCE(NULL, CAST('{}' AS CHAR(3)), 3000000000) * 2"]


# a literal's cast to text: sqlite's text of a REAL is its 15 digits ('10.0', '1.0e+20'), of a blob its bytes
CAST_LITERALS = ["1e1", "2.5", "-7.5", "99999999999999999999", "X'3132'", "X'4142'", "TRUE", "-9223372036854775808",
                 "128"]
CAST_FORMS = ["SELECT CAST({} AS TEXT) + 1", "SELECT -CAST({} AS VARCHAR)", "SELECT 7 / CAST({} AS TEXT)",
              "SELECT SUM(CAST({} AS CLOB)) / 2"]

TEXT_NUMBER_CASES = ([form.format(text) for form in TEXT_FORMS for text in TEXTS] +
                     [form.format(literal) for form in CAST_FORMS for literal in CAST_LITERALS])


@pytest.mark.parametrize("target", ["duckdb", "postgres"])
@pytest.mark.parametrize("sql", TEXT_NUMBER_CASES)
def test_text_taken_as_a_number_gives_the_sources_rows_on_the_target(sql, target, postgres_runs):
    assert rows_on(target, transpiled(sql, "sqlite", target), postgres_runs) == rows_on("sqlite", sql, postgres_runs)


@pytest.mark.parametrize("source, target, sql, text", [
    ("sqlite", "duckdb", "SELECT -CAST(-1 AS VARCHAR), CAST(TRUE AS TEXT) + 1, 7 / CAST('2' AS TEXT)",
     "SELECT - -1, 1 + 1, 7 // 2"),
    ("sqlite", "duckdb", "SELECT -CAST(1e1 AS VARCHAR), CAST(X'3132' AS TEXT) + 1, -CAST(-9223372036854775808 AS CHAR)",
     "SELECT -10e0, 12 + 1, - -9.223372036854776e+18"),
    ("sqlite", "duckdb", "SELECT CAST('1e3' AS TEXT) * 2, SUM(CAST(' 7 ' AS TEXT)) / 2, 7 % CAST('0' AS TEXT)",
     "SELECT 1000e0 * 2, CAST(SUM(7) AS BIGINT) // 2, 7 % NULLIF(0, 0)"),
    # sqlite's SUM of text that is no integer whole is a REAL ('7abc' sums to 7.0), its arithmetic the integer 7
    ("sqlite", "duckdb", "SELECT SUM(CAST('7abc' AS TEXT)), CAST('7abc' AS TEXT) - 1, 7 / SUM(CAST('abc' AS TEXT))",
     "SELECT SUM(7e0), 7 - 1, 7 / NULLIF(SUM(0e0), 0)"),
    # a CASE's or COALESCE's branch taken, the form's value, as its number
    ("sqlite", "duckdb", "SELECT CASE WHEN 1 > 0 THEN CAST('.5' AS CHAR(3)) ELSE -3 END / 2, "
     "COALESCE(NULL, CAST('7' AS TEXT), 2) * 2", "SELECT 0.5e0 / 2, 7 * 2"),
    # mysql's are doubles of the leading number
    ("mysql", "duckdb", "SELECT CAST('.5' AS CHAR) - 1, -CAST(' 7 ' AS CHAR), SUM(' 7 '), ' 7 ' / -3",
     "SELECT 0.5e0 - 1, -7e0, SUM(7e0), 7e0 / -3"),
    ("mysql", "postgres", "SELECT CAST('.5' AS CHAR) - 1, AVG(CAST('100' AS CHAR))",
     "SELECT CAST(0.5 AS DOUBLE PRECISION) - 1, AVG(CAST(100 AS DOUBLE PRECISION))"),
    # sqlite's remainder of a fraction is of the integer of its leading digits (0.0); a text beside a time is no
    # number: as it stands
    ("sqlite", "duckdb", "SELECT CAST('.5' AS TEXT) % 2, CAST('-2.5' AS TEXT) % 2", "SELECT 0 % 2, -2 % 2"),
    ("mysql", "postgres", "SELECT DATE '2024-01-02' + CAST('7' AS CHAR)",
     "SELECT DATE '2024-01-02' + CAST('7' AS VARCHAR)"),
])
def test_text_taken_as_a_number_is_written_as_the_number(source, target, sql, text):
    assert transpiled(sql, source, target) == text
