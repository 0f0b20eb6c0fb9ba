"""GROUP BY: its forms, WITH ROLLUP, grouping elements and errors.

Trees are compared with every node's meta squeezed to "start-end#id", so the
expected fragments pin spans and node ids exactly (see query_trees.py).
"""

import pytest

import korvel
from query_trees import select, error, col, ids
from tree_compare import assert_reading_kept
from helpers import own_sym, word_sym


@pytest.mark.parametrize("sql, quantifier, marker, count", [
    ("SELECT a FROM t GROUP BY ALL", None, "Keyword", 0),
    ("SELECT a FROM t GROUP BY ALL ORDER BY a", None, "Keyword", 0),
    ("SELECT a FROM t GROUP BY ALL a, b", "All", None, 2),
    ("SELECT a FROM t GROUP BY *", None, "Star", 0),
    ("SELECT a FROM t GROUP BY DISTINCT a, b WITH ROLLUP", "Distinct", None, 1),
    ("SELECT a FROM t GROUP BY a, b, HAVING a", None, None, 2),
])
def test_group_by_forms(sql, quantifier, marker, count):
    s = select(sql)
    assert (s["group_by_quantifier"], s["group_by_all"], len(s["group_by"])) == (quantifier, marker, count)


def test_with_rollup_folds_and_skips_item_ids():
    s = select("SELECT a FROM t GROUP BY a, b WITH ROLLUP")
    (rollup,) = s["group_by"]
    assert rollup == {"Rollup": {"exprs": [col(word_sym("a"), 25, 26, 7), col(own_sym(0), 28, 29, 10)], "spelling": "WithRollup",
                                 "meta": "25-41#13"}}
    assert 9 not in ids(s) and 12 not in ids(s)


def test_grouping_elements():
    (gs,) = select("SELECT a FROM t GROUP BY GROUPING SETS ((a, b), a, ())")["group_by"]
    kinds = [next(iter(x)) for x in gs["GroupingSets"]["sets"]]
    assert kinds == ["Expr", "Expr", "Empty"]
    assert gs["GroupingSets"]["sets"][2] == {"Empty": {"meta": "51-53#17"}}
    assert gs["GroupingSets"]["meta"] == "25-54#18"
    (r,) = select("SELECT a FROM t GROUP BY ROLLUP (a, b,)")["group_by"]
    assert r["Rollup"]["spelling"] == "Function" and len(r["Rollup"]["exprs"]) == 2
    (c,) = select("SELECT a FROM t GROUP BY CUBE (a)")["group_by"]
    assert c["Cube"]["meta"] == "25-33#9"


@pytest.mark.parametrize("sql, dialect, expected", [
    ("SELECT a FROM t GROUP BY (), a WITH ROLLUP", "lenient",
     ("a plain grouping expression before `WITH ROLLUP`", "a grouping-set construct", 25, 27)),
    ("SELECT a FROM t GROUP BY ROLLUP (a, b,)", "ansi", ("an expression", ")", 38, 39)),
    ("SELECT a FROM t GROUP BY GROUPING SETS (a", "lenient", ("`)` to close the `GROUPING SETS` list", "end of input", 41, 41)),
    ("SELECT a FROM t GROUP BY ROLLUP (a b)", "lenient", ("`)` to close the grouping list", "b", 35, 36)),
    ("SELECT a FROM t GROUP a", "lenient", ("`BY`", "a", 22, 23)),
    ("SELECT a FROM t GROUP BY a, b, HAVING a", "ansi", ("an expression", "HAVING", 31, 37)),
])
def test_group_by_errors(sql, dialect, expected):
    assert error(sql, dialect) == expected


def test_group_by_with_cube_is_not_a_clause():
    assert error("SELECT a FROM t GROUP BY a WITH CUBE") == ("`;` or end of input after a statement", "WITH", 27, 31)


def test_deep_grouping_sets_hit_the_recursion_limit():
    n = 400
    sql = "SELECT a FROM t GROUP BY " + "GROUPING SETS (" * n + "a" + ")" * n
    expected, found, start, _ = error(sql)
    assert (expected, found) == ("input within the configured recursion-depth limit",
                                 "input nested past the recursion-depth limit")
    assert sql[start:].startswith("GROUPING SETS")
    ok = "SELECT a FROM t GROUP BY " + "GROUPING SETS (" * 20 + "a" + ")" * 20
    assert "GroupingSets" in select(ok)["group_by"][0]


# Where ROLLUP ( ... ) and CUBE ( ... ) are grouping sets, a call of that
# name as a grouping expression keeps its parentheses; where they are calls
# (mysql, sqlite), nothing needs them.
@pytest.mark.parametrize("dialect, sql, rendered", [
    ("ansi", "SELECT a FROM t GROUP BY (ROLLUP (a))", "SELECT a FROM t GROUP BY (ROLLUP(a))"),
    ("postgres", "SELECT a FROM t GROUP BY (ROLLUP (a))", "SELECT a FROM t GROUP BY (ROLLUP(a))"),
    ("duckdb", "SELECT a FROM t GROUP BY (ROLLUP (a))", "SELECT a FROM t GROUP BY (ROLLUP(a))"),
    ("lenient", "SELECT a FROM t GROUP BY (ROLLUP (a))", "SELECT a FROM t GROUP BY (ROLLUP(a))"),
    ("snowflake", "SELECT a FROM t GROUP BY (CUBE (a)), b", "SELECT a FROM t GROUP BY (CUBE(a)), b"),
    ("postgres", "SELECT a FROM t GROUP BY (rollup(a) + 1)", "SELECT a FROM t GROUP BY (rollup(a) + 1)"),
    ("postgres", "SELECT a FROM t GROUP BY ROLLUP (a), rollups(b)", "SELECT a FROM t GROUP BY ROLLUP (a), rollups(b)"),
    ("sqlite", "SELECT a FROM t GROUP BY (ROLLUP (a))", "SELECT a FROM t GROUP BY ROLLUP(a)"),
])
def test_a_call_named_like_a_grouping_set_keeps_its_parentheses(dialect, sql, rendered):
    assert_reading_kept(sql, dialect, rendered)


def test_pglast_reads_the_grouping_call_as_written():
    pglast = pytest.importorskip("pglast")
    sql = "SELECT a FROM t GROUP BY (ROLLUP (a))"
    assert pglast.fingerprint(korvel.render_sql(sql, dialect="postgres")) == pglast.fingerprint(sql)
