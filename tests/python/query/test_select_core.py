"""The SELECT core: STRAIGHT_JOIN, the TABLE command, FROM-first and SELECT INTO.

Trees are compared with every node's meta squeezed to "start-end#id", so the
expected fragments pin spans and node ids exactly (see query_trees.py).
"""

import pytest

from query_trees import query, select, error, col
from helpers import own_sym


def test_straight_join_lenient_and_standard_quantifier():
    s = select("SELECT DISTINCT STRAIGHT_JOIN a FROM t")
    assert s["straight_join"] is True
    assert s["distinct"] == {"Quantifier": {"quantifier": "Distinct", "meta": "7-15#1"}}
    s = select("SELECT ALL a FROM t", "ansi")
    assert s["distinct"] == {"Quantifier": {"quantifier": "All", "meta": "7-10#1"}}
    assert s["straight_join"] is False


def test_table_command_takes_five_consecutive_ids():
    s = select("TABLE t")
    assert s["projection"] == [{"Wildcard": {"options": None, "alias": None, "alias_spelling": "As", "meta": "0-5#3"}}]
    (twj,) = s["from"]
    assert twj["meta"] == "6-7#4"
    assert twj["relation"]["Table"]["meta"] == "6-7#2"
    assert twj["relation"]["Table"]["inheritance"] == "Plain"
    assert (s["spelling"], s["meta"]) == ("TableCommand", "0-7#5")
    assert query("TABLE t")["body"]["Select"]["meta"] == "0-7#6"


@pytest.mark.parametrize("sql, inheritance, table_meta", [
    ("TABLE ONLY (s.t)", {"Only": "Parenthesized"}, "6-16#3"),
    ("TABLE ONLY s.t", {"Only": "Bare"}, "6-14#3"),
    ("TABLE t *", "Descendants", "6-9#2"),
    ("TABLE a.b.c", "Plain", "6-11#4"),
    ("TABLE ONLY a.b.c.d", {"Only": "Bare"}, "6-18#5"),
])
def test_table_command_inheritance(sql, inheritance, table_meta):
    table = select(sql)["from"][0]["relation"]["Table"]
    assert (table["inheritance"], table["meta"]) == (inheritance, table_meta)


@pytest.mark.parametrize("sql, dialect, expected", [
    ("TABLE ONLY", "lenient", ("a table name after `TABLE`", "ONLY", 6, 10)),
    ("TABLE 1", "lenient", ("a table name after `TABLE`", "1", 6, 7)),
    ("TABLE", "ansi", ("a table name after `TABLE`", "end of input", 5, 5)),
    ("TABLE a.b.c.d", "lenient", ("a relation name of at most three parts (catalog.schema.table)", "a.b.c.d", 6, 13)),
    ("TABLE ONLY (t", "lenient", ("`)` to close the `ONLY` table name", "end of input", 13, 13)),
    ("TABLE ONLY t", "ansi", ("a table relation supported by this dialect", "ONLY", 6, 10)),
    ("TABLE ONLY (t)", "ansi", ("a table relation supported by this dialect", "ONLY", 6, 10)),
    ("TABLE t *", "ansi", ("a table relation supported by this dialect", "*", 8, 9)),
])
def test_table_command_errors(sql, dialect, expected):
    assert error(sql, dialect) == expected


def test_from_first_select():
    s = select("FROM t")
    assert s["projection"] == [{"Wildcard": {"options": None, "alias": None, "alias_spelling": "As", "meta": "0-4#4"}}]
    assert (s["spelling"], s["meta"]) == ("FromFirst", "0-6#5")
    s = select("FROM t SELECT a WHERE b")
    assert [i["Expr"]["meta"] for i in s["projection"]] == ["14-15#6"]
    assert s["selection"] == col(own_sym(0), 22, 23, 7)
    assert select("FROM t SELECT")["projection"] == []
    assert select("FROM t SELECT DISTINCT a")["distinct"]["Quantifier"]["quantifier"] == "Distinct"
    assert error("FROM t SELECT a", "ansi") == ("a statement", "FROM", 0, 4)


def test_select_into():
    into = select("SELECT a INTO TEMP TABLE s.t FROM u")["into"]
    assert into["temporary"] == "Temp"
    assert [p["meta"] for p in into["name"]] == ["25-26#4", "27-28#5"]
    assert into["meta"] == "9-28#6"
