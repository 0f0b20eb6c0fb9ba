"""hive: LATERAL VIEW clauses before the narrow SELECT clause sequence
(WHERE, plain GROUP BY, HAVING, WINDOW), and the forms of the other
dialects that hive refuses.

Trees are squeezed: every meta reads "start-end#id" (see query_trees.py).
"""

import pytest

from standard_cases import FOUR, error, round_trips, select


def test_lateral_view_with_columns_and_where():
    s = select("SELECT * FROM t LATERAL VIEW f(a) v AS x WHERE x > 1", "hive")
    (view,) = s["lateral_views"]
    assert view["outer"] is False
    assert view["function"]["name"][0]["meta"] == "29-30#5"
    assert view["function"]["meta"] == "29-33#9"
    assert view["alias"]["meta"] == "34-35#10"
    assert [c["meta"] for c in view["columns"]] == ["39-40#11"]
    assert view["meta"] == "16-40#12"
    assert s["selection"]["BinaryOp"]["meta"] == "47-52#17"


@pytest.mark.parametrize("sql, outer, columns", [
    ("SELECT * FROM t LATERAL VIEW OUTER f(a) v", True, []),
    ("SELECT * FROM t LATERAL VIEW f(a) v x, y", False, ["36-37", "39-40"]),
    ("SELECT * FROM t LATERAL VIEW f(a) v WHERE b", False, []),
    ("SELECT * FROM t LATERAL VIEW inner(a) v", False, []),
])
def test_lateral_view_forms(sql, outer, columns):
    (view,) = select(sql, "hive")["lateral_views"]
    assert view["outer"] is outer
    assert [c["meta"].split("#")[0] for c in view["columns"]] == columns


def test_lateral_views_in_source_order():
    s = select("SELECT * FROM t LATERAL VIEW f(a) v LATERAL VIEW OUTER g(b) w AS y", "hive")
    assert [(v["outer"], v["meta"]) for v in s["lateral_views"]] == [(False, "16-35#11"), (True, "36-66#19")]


@pytest.mark.parametrize("sql, expected", [
    ("SELECT * FROM t LATERAL VIEW f(a)", ("an identifier", "end of input", 33, 33)),
    ("SELECT * FROM t LATERAL VIEW f a", ("`(` opening the generator function's arguments", "a", 31, 32)),
    ("SELECT * FROM t LATERAL VIEW int(a) v", ("an identifier", "int", 29, 32)),
    ("SELECT * FROM t LATERAL VIEW f(a) OVER (PARTITION BY b) v",
     ("a plain generator call: a LATERAL VIEW generator cannot carry an `OVER`, `FILTER`, or `WITHIN GROUP` clause",
      "f(a) OVER (PARTITION BY b)", 29, 55)),
    # without a FROM list LATERAL is not looked for: here it is the item's alias
    ("SELECT 1 LATERAL VIEW f(a) v", ("`;` or end of input after a statement", "VIEW", 17, 21)),
    ("SELECT * FROM t LATERAL f", ("`;` or end of input after a statement", "LATERAL", 16, 23)),
    ("SELECT a FROM t GROUP BY a WITH ROLLUP", ("`;` or end of input after a statement", "WITH", 27, 31)),
    ("SELECT a FROM t GROUP BY a WHERE b", ("`;` or end of input after a statement", "WHERE", 27, 32)),
    ("SELECT a FROM t WHERE b QUALIFY c", ("`;` or end of input after a statement", "QUALIFY", 24, 31)),
    ("SELECT a FROM t GROUP a", ("`BY`", "a", 22, 23)),
])
def test_hive_select_clause_errors(sql, expected):
    assert error(sql, "hive") == expected


def test_grouping_items_and_windows():
    s = select("SELECT a FROM t GROUP BY ROLLUP (a, b), CUBE (c), GROUPING SETS ((a), ()), () "
               "WINDOW w AS (PARTITION BY a), v AS (w ORDER BY b)", "hive")
    assert [next(iter(g)) for g in s["group_by"]] == ["Rollup", "Cube", "GroupingSets", "Empty"]
    assert s["group_by_quantifier"] is None and s["group_by_all"] is None
    assert [w["meta"].split("#")[0] for w in s["windows"]] == ["85-106", "108-127"]


@pytest.mark.parametrize("dialect", ["ansi", "mssql", "redshift"])
def test_lateral_view_is_hive_only(dialect):
    assert error("SELECT * FROM t LATERAL VIEW f(a) v", dialect)[1] == "LATERAL"


def test_semi_and_anti_joins():
    (join,) = select("SELECT * FROM a LEFT SEMI JOIN b ON a.x = b.x", "hive")["from"][0]["joins"]
    assert next(iter(join["operator"])) == "Semi"


@pytest.mark.parametrize("sql", [
    "SELECT * FROM t LATERAL VIEW OUTER explode(a) v AS x, y WHERE x > 1 GROUP BY x HAVING COUNT(*) > 1",
    "WITH c AS (SELECT 1 AS a) SELECT a FROM c",
])
def test_hive_round_trips(sql):
    round_trips(sql, "hive")


@pytest.mark.parametrize("sql, start", [
    ("SELECT * FROM t LATERAL 'abc", 24),
    ("SELECT * FROM t LATERAL VIEW f(a) v 'abc", 36),
    ("SELECT a FROM t GROUP BY 'abc", 25),
])
def test_lexical_errors_where_hive_looks(sql, start):
    assert error(sql, "hive") == ("a well-formed SQL token", "unterminated string literal", start, len(sql))


# Hive itself reads these; the hive type grammar has no composite types:
# ARRAY is a reserved word that names no user-defined type, and MAP and STRUCT
# are read as user-defined type names, so the `<` ends the type.
@pytest.mark.parametrize("sql, expected, found, start, end", [
    ("SELECT CAST(x AS ARRAY<INT>)", "a data type", "ARRAY", 17, 22),
    ("SELECT CAST(x AS MAP<STRING, INT>)", "`)` to close the cast", "<", 20, 21),
    ("SELECT CAST(x AS STRUCT<a: INT>)", "`)` to close the cast", "<", 23, 24),
])
def test_engine_forms_refused_as_the_grammar_gives_them(sql, expected, found, start, end):
    assert error(sql, "hive") == (expected, found, start, end)
