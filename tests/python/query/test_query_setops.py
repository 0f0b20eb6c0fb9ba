"""Set operations: UNION / INTERSECT / EXCEPT chains, their operands and errors.

Trees are compared with every node's meta squeezed to "start-end#id", so the
expected fragments pin spans and node ids exactly (see query_trees.py).
"""

import pytest

from query_trees import STANDARD, statements, query, error, lit


def test_select_1_has_empty_clauses_and_whole_span():
    (stmt,) = statements("SELECT 1")
    q = stmt["Query"]["query"]
    assert stmt["Query"]["meta"] == "0-8#7"
    assert q["meta"] == "0-8#6"
    assert q["body"]["Select"]["meta"] == "0-8#5"
    s = q["body"]["Select"]["select"]
    assert s == {
        "distinct": None, "straight_join": False,
        "projection": [{"Expr": {"expr": lit(7, 8, 1), "alias": None, "alias_spelling": "As", "meta": "7-8#3"}}],
        "into": None, "from": [], "lateral_views": [], "selection": None, "connect_by": None, "group_by": [],
        "group_by_quantifier": None, "group_by_all": None, "having": None, "windows": [], "qualify": None,
        "sample": None, "spelling": "Select", "meta": "0-8#4",
    }
    for key in ["order_by", "settings", "locking", "pipe_operators"]:
        assert q[key] == []
    for key in ["with", "order_by_all", "limit_by", "limit", "format", "for_clause"]:
        assert q[key] is None


@pytest.mark.parametrize("dialect", ["lenient"] + STANDARD)
def test_union_chain_is_left_deep_with_ids_in_order(dialect):
    q = query("SELECT 1 UNION SELECT 2 UNION SELECT 3", dialect)
    outer = q["body"]["SetOperation"]
    inner = outer["left"]["SetOperation"]
    assert inner["left"]["Select"]["meta"] == "0-8#5"
    assert inner["right"]["Select"]["meta"] == "15-23#10"
    assert inner["meta"] == "0-23#11"
    assert outer["right"]["Select"]["meta"] == "30-38#16"
    assert outer["meta"] == "0-38#17"
    assert q["meta"] == "0-38#18"


def test_intersect_binds_tighter_than_union():
    body = query("SELECT 1 UNION ALL SELECT 2 INTERSECT SELECT 3")["body"]["SetOperation"]
    assert (body["op"], body["all"], body["by_name"]) == ("Union", True, False)
    assert body["right"]["SetOperation"]["op"] == "Intersect"
    body = query("SELECT 1 EXCEPT SELECT 2 UNION SELECT 3")["body"]["SetOperation"]
    assert body["op"] == "Union" and body["left"]["SetOperation"]["op"] == "Except"


def test_order_by_and_limit_belong_to_the_whole_chain():
    q = query("SELECT 1 UNION SELECT 2 ORDER BY 1 LIMIT 3")
    assert q["body"]["SetOperation"]["meta"] == "0-23#11"
    assert q["order_by"] == [
        {"expr": lit(33, 34, 12), "asc": None, "using": None, "nulls_first": None, "meta": "33-34#14"}]
    # the abandoned LIMIT ... BY attempt took 15 and 16
    assert q["limit"]["limit"] == lit(41, 42, 17)
    assert q["limit"]["meta"] == "35-42#19"
    assert q["meta"] == "0-42#20"


def test_parenthesized_operands_unwrap_and_leave_id_gaps():
    body = query("(SELECT 1) UNION (SELECT 2)")["body"]["SetOperation"]
    assert body["left"]["Select"]["meta"] == "1-9#5"
    assert body["right"]["Select"]["meta"] == "18-26#11"
    assert body["meta"] == "1-26#13"  # 6 and 12 were the dropped inner queries'


def test_parenthesized_operand_with_clauses_stays_a_query():
    body = query("(SELECT 1 ORDER BY 1) UNION SELECT 2")["body"]["SetOperation"]
    inner = body["left"]["Query"]
    assert inner["meta"] == "0-21#10"
    assert inner["query"]["meta"] == "1-20#9"


def test_doubly_parenthesized_query_is_its_body():
    q = query("((SELECT 1))")
    assert q["body"]["Select"]["meta"] == "2-10#5"
    assert q["meta"] == "0-12#8"


def test_union_by_name_lenient_only():
    body = query("SELECT a FROM t UNION ALL BY NAME SELECT a FROM u")["body"]["SetOperation"]
    assert (body["all"], body["by_name"]) == (True, True)
    assert error("SELECT a FROM t UNION ALL BY NAME SELECT a FROM u", "ansi") == (
        "`SELECT`, `TABLE`, `VALUES`, or `(`", "BY", 26, 28)
    assert error("SELECT 1 UNION BY SELECT 2") == ("`NAME`", "SELECT", 18, 24)


@pytest.mark.parametrize("dialect", ["lenient"] + STANDARD)
@pytest.mark.parametrize("sql, expected", [
    ("SELECT 1 UNION DISTINCT SELECT 2", ("`SELECT`, `TABLE`, `VALUES`, or `(`", "DISTINCT", 15, 23)),
    ("SELECT 1 UNION (1 + 2)", ("a query inside the set-operation parentheses", "1", 16, 17)),
    ("(SELECT 1", ("`)` to close the set-operation operand", "end of input", 9, 9)),
    ("SELECT 1 UNION", ("`SELECT`, `TABLE`, `VALUES`, or `(`", "end of input", 14, 14)),
])
def test_set_operation_errors(dialect, sql, expected):
    assert error(sql, dialect) == expected


@pytest.mark.parametrize("dialect", STANDARD)
@pytest.mark.parametrize("sql, found, start, end", [
    ("SELECT 1 UNION FROM t SELECT 1", "FROM", 15, 19),
    ("SELECT 1 UNION PIVOT t ON a", "PIVOT", 15, 20),
])
def test_standard_operands_refuse_lenient_forms(dialect, sql, found, start, end):
    assert error(sql, dialect) == ("`SELECT`, `TABLE`, `VALUES`, or `(`", found, start, end)
