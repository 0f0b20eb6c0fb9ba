"""The select list: items, aliases, wildcards and the wildcard options.

Trees are compared with every node's meta squeezed to "start-end#id", so the
expected fragments pin spans and node ids exactly (see query_trees.py).
"""

import pytest

import korvel
from query_trees import STANDARD, query, select, error, ids
from tree_compare import comparable, assert_reading_kept
from helpers import word_sym


@pytest.mark.parametrize("sql, count", [
    ("SELECT FROM t", 0), ("SELECT ALL FROM t", 0), ("SELECT a, b, FROM t", 2), ("SELECT a, b,", 2),
])
def test_lenient_select_list_may_be_empty_and_end_in_comma(sql, count):
    assert len(select(sql)["projection"]) == count


@pytest.mark.parametrize("sql, expected", [
    ("SELECT DISTINCT FROM t", ("an expression", "FROM", 16, 20)),
    ("SELECT FROM t", None),
])
def test_select_list_requires_items_after_distinct(sql, expected):
    if expected is None:
        assert select(sql)["projection"] == []
    else:
        assert error(sql) == expected


@pytest.mark.parametrize("dialect", STANDARD)
@pytest.mark.parametrize("sql, expected", [
    ("SELECT FROM t", ("an expression", "FROM", 7, 11)),
    ("SELECT a, b, FROM t", ("an expression", "FROM", 13, 17)),
])
def test_standard_select_list_is_plain(dialect, sql, expected):
    assert error(sql, dialect) == expected


@pytest.mark.parametrize("sql, alias, spelling, item_meta", [
    ("SELECT a b", "9-10#3", "Bare", "7-10#4"),
    ("SELECT a AS b", "12-13#3", "As", "7-13#4"),
    ("SELECT a", None, "As", "7-8#3"),
    ("SELECT a AS 'x'", "12-15#3", "As", "7-15#4"),
])
def test_alias_spellings(sql, alias, spelling, item_meta):
    (item,) = select(sql)["projection"]
    e = item["Expr"]
    assert (e["alias"] and e["alias"]["meta"], e["alias_spelling"], e["meta"]) == (alias, spelling, item_meta)


def test_prefix_alias():
    (item,) = select("SELECT total: a + b")["projection"]
    e = item["Expr"]
    assert e["alias"]["meta"] == "7-12#1"
    assert e["alias_spelling"] == "PrefixColon"
    assert e["expr"]["BinaryOp"]["meta"] == "14-19#6"
    assert e["meta"] == "7-19#7"


@pytest.mark.parametrize("sql, alias_text, spelling", [
    ("SELECT 1 settings", "settings", "Bare"),
    ("SELECT 1 FORMAT FROM t", "FORMAT", "Bare"),
    ("SELECT 1 AS format", "format", "As"),
])
def test_clause_words_as_aliases(sql, alias_text, spelling):
    (item,) = select(sql)["projection"]
    start, end = item["Expr"]["alias"]["meta"].split("#")[0].split("-")
    assert sql[int(start):int(end)] == alias_text
    assert item["Expr"]["alias_spelling"] == spelling


@pytest.mark.parametrize("sql", ["SELECT 1 SETTINGS x = 1", "SELECT 1 FORMAT JSON", "SELECT 1 FORMAT Null"])
def test_clause_words_left_for_the_query(sql):
    q = query(sql)
    assert q["body"]["Select"]["select"]["projection"][0]["Expr"]["alias"] is None
    assert q["settings"] or q["format"]


def test_qualified_wildcard_drops_the_column_id():
    (item,) = select("SELECT t.* EXCLUDE (a) AS x FROM t")["projection"]
    w = item["QualifiedWildcard"]
    assert w["name"] == [{"sym": word_sym("t"), "quote": "None", "meta": "7-8#1"}]
    assert w["options"] == {"exclude": [[{"sym": word_sym("a"), "quote": "None", "meta": "20-21#3"}]], "replace": [],
                            "rename": [], "meta": "9-22#4"}
    assert w["alias"]["meta"] == "26-27#5"
    assert w["meta"] == "7-27#6"
    assert 2 not in ids(query("SELECT t.* EXCLUDE (a) AS x FROM t"))


def test_wildcard_alias_lenient_only():
    (item,) = select("SELECT * AS x")["projection"]
    assert item["Wildcard"]["alias"]["meta"] == "12-13#1"
    assert item["Wildcard"]["meta"] == "7-13#2"
    assert error("SELECT * AS x", "ansi") == ("`;` or end of input after a statement", "AS", 9, 11)


def test_standard_qualified_wildcard():
    (item,) = select("SELECT t.* FROM t", "ansi")["projection"]
    assert item == {"QualifiedWildcard": {"name": [{"sym": word_sym("t"), "quote": "None", "meta": "7-8#1"}], "options": None,
                                          "alias": None, "alias_spelling": "As", "meta": "7-10#3"}}


def test_field_selection_item():
    (item,) = select("SELECT f(x).*")["projection"]
    assert "FieldSelection" in item["Expr"]["expr"]


def wildcard_options(sql):
    return select(sql)["projection"][0]["Wildcard"]["options"]


def test_exclude_with_and_without_parentheses():
    assert wildcard_options("SELECT * EXCLUDE a")["exclude"] == [[{"sym": word_sym("a"), "quote": "None", "meta": "17-18#1"}]]
    assert wildcard_options("SELECT * EXCLUDE (a)")["exclude"] == [[{"sym": word_sym("a"), "quote": "None", "meta": "18-19#1"}]]
    assert len(wildcard_options("SELECT * EXCLUDE (a, b,)")["exclude"]) == 2


def test_all_three_modifiers():
    o = wildcard_options("SELECT * EXCLUDE (t.a) REPLACE (a + 1 AS a) RENAME (b AS c)")
    assert len(o["exclude"][0]) == 2
    assert o["replace"][0]["column"]["meta"] == "41-42#8"
    assert o["replace"][0]["meta"] == "32-42#9"
    assert o["rename"][0]["meta"] == "52-58#12"
    assert o["meta"] == "7-59#13"
    assert wildcard_options("SELECT * REPLACE a + 1 AS a")["replace"][0]["meta"] == "17-27#7"


@pytest.mark.parametrize("sql, expected", [
    ("SELECT * RENAME (b AS c) EXCLUDE (a)", ("`;` or end of input after a statement", "(", 33, 34)),
    ("SELECT * EXCLUDE ()", ("an identifier", ")", 18, 19)),
    ("SELECT * EXCLUDE (a b)", ("`)` to close the wildcard modifier list", "b", 20, 21)),
    ("SELECT * REPLACE (1 a)", ("`AS`", "a", 20, 21)),
])
def test_wildcard_option_errors(sql, expected):
    assert error(sql) == expected


# An alias on each kind of item (`*`, `name.*`, an expression): bare, after
# AS, quoted, as a prefix, and items without one between them. The document
# renders the aliases back, and format keeps how they were written.
@pytest.mark.parametrize("dialect, sql, rendered", [
    ("lenient", """SELECT * AS s, t.* "Q", t.* EXCLUDE (a) r, a b, a AS "B", x: 1, 2 AS 's', c FROM t""",
     """SELECT * AS s, t.* AS "Q", t.* EXCLUDE (a) AS r, a AS b, a AS "B", 1 AS x, 2 AS 's', c FROM t"""),
    ("lenient", "UPDATE t SET a = 1 RETURNING * AS s, t.* AS q, a b",
     "UPDATE t SET a = 1 RETURNING * AS s, t.* AS q, a AS b"),
    ("duckdb", "SELECT * s, t.* EXCLUDE (a) AS q, x: 1, a b, c FROM t",
     "SELECT * AS s, t.* EXCLUDE (a) AS q, 1 AS x, a AS b, c FROM t"),
    ("postgres", """SELECT t.* AS q, t.* r, a b, a AS "B", c FROM t""",
     """SELECT t.* AS q, t.* AS r, a AS b, a AS "B", c FROM t"""),
    ("mysql", "SELECT a `b`, a AS 's', t.*, c FROM t", "SELECT a AS `b`, a AS 's', t.*, c FROM t"),
    ("sqlite", """SELECT a "b", a AS 's', a [c], d FROM t""", """SELECT a AS "b", a AS 's', a AS [c], d FROM t"""),
    ("ansi", """SELECT a b, a AS "B", c FROM t""", """SELECT a AS b, a AS "B", c FROM t"""),
])
def test_aliases_of_every_item_kind_round_trip(dialect, sql, rendered):
    assert korvel.render_document(korvel.parse(sql, dialect), dialect) == rendered
    assert korvel.render_sql(rendered, dialect) == rendered
    assert korvel.format(sql, dialect).replace("\n", " ") == sql


# `(t.s).*` expands the composite column t.s; `t.s.*` is every column of
# table s in schema t. A column in parentheses before `.*` stays a field
# selection, as `(t.s).f` does; where the select item reads `.*` only after a
# name (snowflake) the selection is written inside parentheses; duckdb and
# snowflake read no `(expr).*` as an item at all.
@pytest.mark.parametrize("dialect, sql, rendered", [
    ("postgres", "SELECT (t.s).* FROM t", "SELECT (t.s).* FROM t"),
    ("postgres", "SELECT (s).*, t.s.* FROM t", "SELECT (s).*, t.s.* FROM t"),
    ("lenient", "SELECT (t.s).* FROM t", "SELECT (t.s).* FROM t"),
    ("snowflake", "SELECT (t.*) FROM t", "SELECT ((t).*) FROM t"),
    ("snowflake", "SELECT (t.*) x FROM t", "SELECT ((t).*) AS x FROM t"),
])
def test_a_parenthesised_column_before_star_is_a_field_selection(dialect, sql, rendered):
    assert_reading_kept(sql, dialect, rendered)


@pytest.mark.parametrize("dialect, sql, item", [
    ("postgres", "SELECT (t.s).* FROM t", "Expr"),
    ("postgres", "SELECT t.s.* FROM t", "QualifiedWildcard"),
    ("lenient", "SELECT ((a)).* FROM t", "Expr"),
    ("lenient", "SELECT a.* FROM t", "QualifiedWildcard"),
    ("duckdb", "SELECT s.* FROM t", "QualifiedWildcard"),
])
def test_which_items_are_qualified_wildcards(dialect, sql, item):
    (projection,) = select(sql, dialect)["projection"]
    assert list(projection) == [item]


@pytest.mark.parametrize("dialect, sql, expected", [
    ("duckdb", "SELECT (s).* FROM t", ("`;` or end of input after a statement", ".", 10, 11)),
    ("snowflake", "SELECT (v:a).* FROM t", ("`;` or end of input after a statement", ".", 12, 13)),
])
def test_dialects_without_a_field_selection_item_refuse_it_at_the_dot(dialect, sql, expected):
    assert error(sql, dialect) == expected


def test_pglast_tells_the_composite_expansion_from_the_qualified_star():
    pglast = pytest.importorskip("pglast")
    sql = "SELECT (t.s).* FROM t"
    rendered = korvel.render_sql(sql, dialect="postgres")
    assert pglast.fingerprint(rendered) == pglast.fingerprint(sql) != pglast.fingerprint("SELECT t.s.* FROM t")


# format keeps a bare alias bare, but not where the expression before it
# would take the alias in: adjacent strings are one literal, a postfix
# operator before a word is a binary one, a `::` type reads on over a free
# word, and a bracket-quoted name after an expression is a subscript.
@pytest.mark.parametrize("dialect, sql, formatted", [
    ("mysql", "SELECT ('a') 'b'", "SELECT 'a' AS 'b'"),
    ("duckdb", "SELECT (a !) b", "SELECT a ! AS b"),
    ("lenient", "SELECT (a::b) c", "SELECT a::b AS c"),
    ("lenient", "SELECT ('{a,b}'::text[])[1:1]", "SELECT '{a,b}'::text [] AS [1:1]"),
    ("lenient", "SELECT ('{a,b}'::[]text)[1:1], ('{a,b}'::t[ NULL ])[1:1]",
     "SELECT '{a,b}'::[] text AS [1:1], '{a,b}'::t [ NULL ] AS [1:1]"),
    ("lenient", "SELECT (ARRA::Y[1, 2])[1]", "SELECT ARRA::Y [1, 2] AS [1]"),
    ("lenient", "SELECT ('{a,b}'::text[])[ AS 1:1], ('{a,b}'::text[])[:1:1]",
     "SELECT '{a,b}'::text [] AS [ AS 1:1], '{a,b}'::text [] AS [:1:1]"),
    ("lenient", "SELECT x::int[], c::foo(2) [x]", "SELECT x::INT [], c::foo(2) [x]"),
    ("mysql", "SELECT (interval ('1')) day", "SELECT interval('1') AS day"),
    ("sqlite", "SELECT (sum(a)) OVER  FROM t WINDOW w AS (ORDER BY b)",
     "SELECT sum(a) AS OVER FROM t WINDOW w AS (ORDER BY b)"),
    ("sqlite", "SELECT sum(a) total, f(x) filters", "SELECT sum(a) total, f(x) filters"),
    ("lenient", "SELECT (\"order\") 's', interval '2 hours' + (+ timestamp) '2024-01-01'",
     "SELECT \"order\" AS 's', interval '2 hours' + +timestamp AS '2024-01-01'"),
    ("mysql", "SELECT (\"a\") 'b', (`c`) 'd'", "SELECT \"a\" AS 'b', `c` 'd'"),
    ("sqlite", "SELECT INTERVAL (3) '1', interval(2) x", "SELECT INTERVAL(3) '1', interval(2) AS x"),
    ("lenient", "SELECT a b, f(x) c, t.x d, 1 e, (a + b) f", "SELECT a b, f(x) c, t.x d, 1 e, a + b f"),
    ("postgres", 'SELECT "a" b, x[1] c', 'SELECT "a" b, x[1] c'),
    ("lenient", "SELECT (DATE) '2024-01-01', (time) '10:00', a 'b'", "SELECT DATE AS '2024-01-01', time AS '10:00', a 'b'"),
    ("mysql", "SELECT (X'FF') 'AB', (B'1') \"c\"", "SELECT X'FF' AS 'AB', B'1' AS \"c\""),
    ("duckdb", "SELECT (a &) b, (a &) \"b\"", "SELECT a & AS b, a & AS \"b\""),
    ("lenient", "SELECT interval '2 hours' + (timestamp) '2024-01-01', x - (y) 'z'",
     "SELECT interval '2 hours' + timestamp AS '2024-01-01', x - y AS 'z'"),
    ("mysql", "SELECT (date) '2024-01-01', (a) 'b', (b + c) 'd'", "SELECT date AS '2024-01-01', a 'b', b + c 'd'"),
    ("sqlite", "SELECT (date) '2024-01-01'", "SELECT date '2024-01-01'"),
])
def test_format_writes_as_where_a_bare_alias_would_be_absorbed(dialect, sql, formatted):
    tree = comparable(korvel.parse(sql, dialect=dialect))
    out = korvel.format(sql, dialect=dialect)
    assert out == formatted
    assert comparable(korvel.parse(out, dialect=dialect)) == tree
