"""sqlite's operators group as its engine groups them: `||`, `->` and `->>` bind tighter than `*`, `/` and `%`;
`<`, `<=`, `>` and `>=` tighter than `=`, `==`, `<>`, `!=`, IS and the keyword predicates (IN, LIKE, GLOB,
BETWEEN, ISNULL), which sit on one level with `=` and group to the left; the bitwise operators sit between `+`
and `<`; and IS takes an operand of that level, so `x IS NULL < 2` is x IS (NULL < 2). sqlite3 is the oracle:
every row's text, its parenthesized rendering (which shows the grouping), its canonical rendering and its
formatted text give one value there.
"""

import sqlite3

import pytest

import korvel

GROUPINGS = [
    # concatenation and the JSON arrows above the multiplicative operators
    ("SELECT 'a' || 7 - 2", "SELECT (('a' || 7) - 2)"),
    ("SELECT 2 * 3 || 4", "SELECT (2 * (3 || 4))"),
    ("SELECT 7 % 4 || 1", "SELECT (7 % (4 || 1))"),
    ("SELECT '{\"a\": 2}' ->> '$.a' * 3", "SELECT (('{\"a\": 2}' ->> '$.a') * 3)"),
    ("SELECT 3 * '[1, 2]' -> 1", "SELECT (3 * ('[1, 2]' -> 1))"),
    ("SELECT - 2 || 3", "SELECT ((-2) || 3)"),
    ("SELECT 'a' || 'B' COLLATE NOCASE = 'aB'", "SELECT (('a' || ('B' COLLATE NOCASE)) = 'aB')"),
    # the ordering comparisons above equality and IS
    ("SELECT 0 = 1 < 2", "SELECT (0 = (1 < 2))"),
    ("SELECT 0 == 1 < 2", "SELECT (0 == (1 < 2))"),
    ("SELECT 1 != 1 < 2", "SELECT (1 <> (1 < 2))"),
    ("SELECT 1 < 2 = 1", "SELECT ((1 < 2) = 1)"),
    ("SELECT NOT 1 < 0 = 1", "SELECT (NOT ((1 < 0) = 1))"),
    ("SELECT 0 IS 1 < 2", "SELECT (0 IS (1 < 2))"),
    ("SELECT 2 < 3 IS 1", "SELECT ((2 < 3) IS 1)"),
    ("SELECT 1 = 1 IS 1", "SELECT ((1 = 1) IS 1)"),
    ("SELECT 0 IS TRUE < 2", "SELECT (0 IS (TRUE < 2))"),
    # IS NULL before a tighter operator is IS of an operand that starts with NULL
    ("SELECT 1 IS NULL < 2", "SELECT (1 IS (NULL < 2))"),
    ("SELECT 1 IS NOT NULL + 1", "SELECT (1 IS NOT (NULL + 1))"),
    ("SELECT 1 IS NULL = 0", "SELECT ((1 IS NULL) = 0)"),
    # the keyword predicates on the level of `=`
    ("SELECT 1 < 2 IN (1)", "SELECT ((1 < 2) IN (1))"),
    ("SELECT 0 IN (0) < 1", "SELECT ((0 IN (0)) < 1)"),
    ("SELECT 'a' LIKE 'a' < 2", "SELECT ('a' LIKE ('a' < 2))"),
    ("SELECT 1 < 2 LIKE 1", "SELECT ((1 < 2) LIKE 1)"),
    ("SELECT 'a' GLOB 'a' < 2", "SELECT ('a' GLOB ('a' < 2))"),
    ("SELECT 2 BETWEEN 1 AND 3 < 2", "SELECT (2 BETWEEN 1 AND (3 < 2))"),
    ("SELECT 1 < 2 BETWEEN 1 AND 1", "SELECT ((1 < 2) BETWEEN 1 AND 1)"),
    ("SELECT NULL < 2 ISNULL", "SELECT ((NULL < 2) ISNULL)"),
    # the bitwise operators between `+` and `<`, all on one level
    ("SELECT 1 | 2 < 3", "SELECT ((1 | 2) < 3)"),
    ("SELECT 1 + 2 & 2", "SELECT ((1 + 2) & 2)"),
    ("SELECT 2 || 3 & 7", "SELECT ((2 || 3) & 7)"),
    ("SELECT 1 | 1 << 2", "SELECT ((1 | 1) << 2)"),
]


def value(sql):
    return sqlite3.connect(":memory:").execute(sql).fetchall()


@pytest.mark.parametrize("sql, grouped", GROUPINGS)
def test_sqlite_groups_operators_as_its_engine(sql, grouped):
    assert korvel.render_sql(sql, "sqlite", "parenthesized") == grouped
    expected = value(sql)
    assert value(grouped) == expected
    assert value(korvel.render_sql(sql, "sqlite")) == expected
    assert value(korvel.format(sql, "sqlite")) == expected


@pytest.mark.parametrize("sql, written", [
    # a tree with the other grouping keeps it in parentheses
    ("SELECT ('a' || 7) - 2", "SELECT 'a' || 7 - 2"),
    ("SELECT 'a' || (7 - 2)", "SELECT 'a' || (7 - 2)"),
    ("SELECT (0 = 1) < 2", "SELECT (0 = 1) < 2"),
    ("SELECT (1 IS NULL) < 2", "SELECT (1 IS NULL) < 2"),
    ("SELECT 2 * (3 || 4)", "SELECT 2 * 3 || 4"),
])
def test_sqlite_parentheses_follow_the_grouping(sql, written):
    assert korvel.render_sql(sql, "sqlite") == written
    assert value(written) == value(sql)


def test_other_dialects_keep_their_grouping():
    # mysql's comparisons share one level; duckdb's `||` binds below `+`
    assert korvel.render_sql("SELECT 0 = 1 < 2", "mysql", "parenthesized") == "SELECT ((0 = 1) < 2)"
    assert korvel.render_sql("SELECT 1 + 2 || 'x'", "duckdb", "parenthesized") == "SELECT ((1 + 2) || 'x')"
