"""The clauses after FROM (WHERE, HAVING, CONNECT BY, QUALIFY, LATERAL VIEW,
DISTINCT ON), PIVOT ON entries and query nesting.

Trees are compared with every node's meta squeezed to "start-end#id", so the
expected fragments pin spans and node ids exactly (see query_trees.py).
"""

import pytest

from query_trees import statements, select, error, lit, col
from helpers import word_sym


def test_clause_order_is_fixed():
    s = select("SELECT a FROM t WHERE x HAVING y")
    assert s["selection"] is not None and s["having"] is not None
    assert error("SELECT a FROM t HAVING y WHERE x") == ("`;` or end of input after a statement", "WHERE", 25, 30)
    assert select("SELECT 1 WHERE true")["selection"]["Literal"]["literal"]["kind"] == {"Boolean": True}


def test_connect_by_orders():
    a = select("SELECT a FROM t CONNECT BY NOCYCLE PRIOR id = parent START WITH id = 1")["connect_by"]
    b = select("SELECT a FROM t START WITH id = 1 CONNECT BY NOCYCLE PRIOR id = parent")["connect_by"]
    assert (a["nocycle"], a["start_with_leads"], b["nocycle"], b["start_with_leads"]) == (True, False, True, True)
    assert a["meta"] == "16-70#18" and b["meta"] == "16-70#18"
    assert error("SELECT a FROM t START WITH x = 1") == ("`CONNECT`", "end of input", 32, 32)


def test_qualify():
    assert select("SELECT a FROM t WHERE b QUALIFY x > 1")["qualify"]["BinaryOp"]["meta"] == "32-37#13"



def test_query_nesting_past_the_limit():
    sql = "SELECT " + "(SELECT " * 200 + "1" + ")" * 200
    expected, found, start, end = error(sql)
    assert (expected, found) == ("input within the configured recursion-depth limit",
                                 "input nested past the recursion-depth limit")


def test_subquery_clears_connect_by_flag():
    s = select("SELECT a FROM t CONNECT BY PRIOR a = (SELECT PRIOR FROM u)")
    assert s["connect_by"]["connect_by"]["BinaryOp"]["left"]["UnaryOp"]["op"] == "Prior"


def test_pivot_column_takes_the_in_list_apart():
    (stmt,) = statements("PIVOT t ON year IN (2000, 2010) USING sum(x)")
    (column,) = stmt["Pivot"]["pivot"]["pivot_on"]
    assert column["expr"] == col(word_sym("year"), 11, 15, 3)
    assert [(v["expr"], v["meta"]) for v in column["values"]] == [
        (lit(20, 24, 5), "20-24#11"), (lit(26, 30, 7), "26-30#12")]  # 9 was the dropped IN list's
    assert column["meta"] == "11-31#10"


@pytest.mark.parametrize("entry, found, start, end", [
    ("year NOT IN (2000)", "USING", 30, 35),
    ("a AND b", "USING", 19, 24),
    ("NOT a", "USING", 17, 22),
    ("1 IN (2)", "USING", 20, 25),
    ("a, 'x'", "USING", 18, 23),
])
def test_pivot_column_refusals(entry, found, start, end):
    assert error(f"PIVOT t ON {entry} USING sum(x)") == ("a pivot column expression", found, start, end)


def test_lateral_views():
    s = select("SELECT * FROM t LATERAL VIEW OUTER explode(a) e AS x, y LATERAL VIEW posexplode(b) p")
    first, second = s["lateral_views"]
    assert (first["outer"], first["alias"]["meta"], [c["meta"] for c in first["columns"]], first["meta"]) == (
        True, "46-47#10", ["51-52#11", "54-55#12"], "16-55#13")
    assert first["function"]["meta"] == "35-45#9"
    assert (second["outer"], second["columns"], second["meta"]) == (False, [], "56-84#20")
    # without a FROM list no LATERAL VIEW is looked for
    assert error("SELECT 1 LATERAL VIEW explode(a) e")[0] == "`;` or end of input after a statement"


@pytest.mark.parametrize("sql, expected", [
    ("SELECT * FROM t LATERAL VIEW explode(a) OVER (PARTITION BY b) e",
     ("a plain generator call: a LATERAL VIEW generator cannot carry an `OVER`, `FILTER`, or `WITHIN GROUP` clause",
      "explode(a) OVER (PARTITION BY b)", 29, 61)),
    ("SELECT * FROM t LATERAL VIEW explode e", ("`(` opening the generator function's arguments", "e", 37, 38)),
    ("SELECT * FROM t LATERAL VIEW explode(a)", ("an identifier", "end of input", 39, 39)),
    ("SELECT DISTINCT ON a", ("`(` after `DISTINCT ON`", "a", 19, 20)),
    ("SELECT DISTINCT ON (a b", ("`)` to close the `DISTINCT ON` list", "b", 22, 23)),
])
def test_select_clause_errors(sql, expected):
    assert error(sql) == expected


def test_distinct_on():
    d = select("SELECT DISTINCT ON (a, b,) a FROM t")["distinct"]["On"]
    assert ([e["Column"]["meta"] for e in d["exprs"]], d["meta"]) == (["20-21#2", "23-24#4"], "7-26#5")


def test_narrow_clause_sequence():
    s = select("SELECT a FROM t WHERE x GROUP BY a, b HAVING y WINDOW w AS ()", "ansi")
    assert (s["selection"]["Column"]["meta"], len(s["group_by"]), s["having"]["Column"]["meta"]) == (
        "22-23#8", 2, "45-46#16")
    assert s["windows"][0]["meta"] == "54-61#19"
    for sql, found in [("SELECT a FROM t GROUP BY ALL", "ALL"), ("SELECT a FROM t WHERE b QUALIFY x", "QUALIFY"),
                       ("SELECT a FROM t WHERE b CONNECT BY x", "CONNECT")]:
        assert error(sql, "ansi")[1] == found
