"""WITH: common table expressions, their options and what may follow.

Trees are compared with every node's meta squeezed to "start-end#id", so the
expected fragments pin spans and node ids exactly (see query_trees.py).
"""

import pytest

from query_trees import STANDARD, statements, query, error, lit
from helpers import own_sym


def test_with_query_ids_and_spans():
    (stmt,) = statements("WITH a AS (SELECT 1) SELECT * FROM a")
    q = stmt["Query"]["query"]
    cte = q["with"]["ctes"][0]
    assert cte["body"]["Query"]["meta"] == "11-19#8"
    assert cte["body"]["Query"]["query"]["meta"] == "11-19#7"
    assert (cte["meta"], q["with"]["meta"]) == ("5-20#9", "0-20#10")
    assert q["meta"] == "0-36#17" and stmt["Query"]["meta"] == "0-36#18"


@pytest.mark.parametrize("dialect", STANDARD)
def test_with_standard_form(dialect):
    q = query("WITH a AS (SELECT 1) SELECT 2", dialect)
    assert q["with"]["ctes"][0]["body"]["Query"]["meta"] == "11-19#8"
    assert q["meta"] == "0-29#16"
    assert error("WITH a AS (INSERT INTO t VALUES (1)) SELECT 1", dialect) == (
        "`SELECT`, `TABLE`, `VALUES`, or `(`", "INSERT", 11, 17)
    assert error("WITH k USING KEY (id) AS (SELECT 1) SELECT 1", dialect) == ("`AS`", "USING", 7, 12)


def test_recursive_and_materialized():
    w = query("WITH RECURSIVE t(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM t) SELECT * FROM t")["with"]
    assert w["recursive"] is True
    assert w["ctes"][0]["columns"] == [{"sym": own_sym(0), "quote": "None", "meta": "17-18#2"}]
    assert w["ctes"][0]["materialized"] is None
    w = query("WITH a AS MATERIALIZED (SELECT 1), b AS NOT MATERIALIZED (SELECT 2) SELECT 1")["with"]
    assert [c["materialized"] for c in w["ctes"]] == [True, False]
    assert w["meta"] == "0-67#19"


def test_search_and_cycle():
    cte = query("WITH t(n) AS (SELECT 1) SEARCH DEPTH FIRST BY n SET ord "
                "CYCLE n SET mark TO 1 DEFAULT 0 USING path SELECT * FROM t")["with"]["ctes"][0]
    assert cte["search"] == {"breadth_first": False, "columns": [{"sym": own_sym(0), "quote": "None", "meta": "46-47#10"}],
                             "set_column": {"sym": own_sym(1), "quote": "None", "meta": "52-55#11"}, "meta": "24-55#12"}
    cycle = cte["cycle"]
    assert cycle["mark"] == {"value": lit(76, 77, 15), "default": lit(86, 87, 17), "meta": "73-87#19"}
    assert cycle["meta"] == "56-98#21"
    assert cte["meta"] == "5-98#22"
    cte = query("WITH t AS (SELECT 1) CYCLE n SET m USING p SELECT 1")["with"]["ctes"][0]
    assert cte["cycle"]["mark"] is None
    assert query("WITH t AS (SELECT 1) SEARCH BREADTH FIRST BY n SET o SELECT 1")["with"]["ctes"][0]["search"][
        "breadth_first"] is True


def test_using_key():
    cte = query("WITH k USING KEY (id) AS (SELECT 1 AS id) SELECT 1")["with"]["ctes"][0]
    assert cte["using_key"] == [{"sym": own_sym(0), "quote": "None", "meta": "18-20#2"}]
    assert query("WITH k AS (SELECT 1) SELECT 1")["with"]["ctes"][0]["using_key"] is None


@pytest.mark.parametrize("dialect", ["lenient"] + STANDARD)
@pytest.mark.parametrize("sql, expected", [
    ("WITH a () AS (SELECT 1) SELECT 1", ("an identifier", ")", 8, 9)),
    ("WITH a SELECT 1", ("`AS`", "SELECT", 7, 13)),
    ("WITH a AS SELECT 1", ("`(` to open the CTE query", "SELECT", 10, 16)),
    ("WITH a AS (SELECT 1 ORDER BY 1 1) SELECT 1", ("`)` to close the CTE query", "1", 31, 32)),
    ("WITH a (b SELECT 1", ("`)` to close the CTE column list", "SELECT", 10, 16)),
    ("WITH a AS NOT (SELECT 1) SELECT 1", ("`MATERIALIZED`", "(", 14, 15)),
])
def test_cte_errors(dialect, sql, expected):
    assert error(sql, dialect) == expected


AFTER_WITH = "`SELECT`, `TABLE`, `VALUES`, `FROM`, `(`, `INSERT`, `UPDATE`, or `DELETE` after `WITH`"


@pytest.mark.parametrize("dialect", ["lenient"] + STANDARD)
@pytest.mark.parametrize("tail, found", [("REPLACE INTO t VALUES (1)", "REPLACE"), ("", None), ("SHOW x", "SHOW")])
def test_nothing_after_with(dialect, tail, found):
    sql = f"WITH a AS (SELECT 1) {tail}".rstrip()
    start = 21 if tail else len(sql)
    end = start + len(found) if found else start
    assert error(sql, dialect) == (AFTER_WITH, found or "end of input", start, end)


@pytest.mark.parametrize("dialect", STANDARD)
def test_with_from_first_is_lenient_only(dialect):
    assert error("WITH a AS (SELECT 1) FROM a SELECT 1", dialect) == (AFTER_WITH, "FROM", 21, 25)
    assert query("WITH a AS (SELECT 1) FROM a SELECT 1")["body"]["Select"]["select"]["spelling"] == "FromFirst"


@pytest.mark.parametrize("body", ["TABLE t", "VALUES (1)", "(SELECT 1)"])
def test_with_then_other_operands(body):
    q = query(f"WITH a AS (SELECT 1) {body}")
    assert q["meta"].startswith("0-")
