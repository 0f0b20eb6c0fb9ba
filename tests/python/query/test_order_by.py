"""ORDER BY items, USING, ORDER BY ALL and errors.

Trees are compared with every node's meta squeezed to "start-end#id", so the
expected fragments pin spans and node ids exactly (see query_trees.py).
"""

import pytest

import korvel
from helpers import load_document, own_sym

from query_trees import query, error


def test_order_by_items():
    a, b = query("SELECT a FROM t ORDER BY a DESC NULLS FIRST, b")["order_by"]
    assert (a["asc"], a["nulls_first"], a["meta"]) == (False, True, "25-43#11")
    assert (b["asc"], b["nulls_first"]) == (None, None)


def test_order_by_using():
    (i,) = query("SELECT a ORDER BY a USING >")["order_by"]
    assert i["using"]["schema"] is None and i["using"]["meta"] == "26-27#8" and i["asc"] is None
    (i,) = query("SELECT a ORDER BY a USING OPERATOR(s.<)")["order_by"]
    assert i["using"]["schema"] == [{"sym": own_sym(0), "quote": "None", "meta": "35-36#8"}]
    assert i["using"]["meta"] == "26-39#9"
    doc = load_document(korvel.parse("SELECT a ORDER BY a USING < =", dialect="lenient"))
    assert doc["symbols"][doc["statements"][0]["Query"]["query"]["order_by"][0]["using"]["op"] - own_sym(0)] == "< ="
    assert error("SELECT a ORDER BY a USING > DESC") == ("`;` or end of input after a statement", "DESC", 28, 32)
    assert error("SELECT a ORDER BY a USING <", "ansi") == ("`;` or end of input after a statement", "USING", 20, 25)


def test_order_by_all():
    q = query("SELECT a FROM t ORDER BY ALL DESC")
    assert q["order_by"] == []
    assert q["order_by_all"] == {"asc": False, "nulls_first": None, "meta": "25-33#9"}


@pytest.mark.parametrize("sql, expected", [
    ("SELECT a ORDER a", ("`BY`", "a", 15, 16)),
    ("SELECT a ORDER BY a NULLS", ("`FIRST` or `LAST`", "end of input", 25, 25)),
    ("SELECT a ORDER BY a,", ("an expression", "end of input", 20, 20)),
    ("SELECT a ORDER BY a USING OPERATOR <", ("`(` after `OPERATOR`", "<", 35, 36)),
    ("SELECT a ORDER BY a USING OPERATOR(<", ("`)` to close `OPERATOR(...)`", "end of input", 36, 36)),
    ("SELECT a ORDER BY a USING x", ("an operator after `USING`", "x", 26, 27)),
])
def test_order_by_errors(sql, expected):
    assert error(sql) == expected
