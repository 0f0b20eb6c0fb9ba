"""VALUES rows: ids, trailing commas and errors.

Trees are compared with every node's meta squeezed to "start-end#id", so the
expected fragments pin spans and node ids exactly (see query_trees.py).
"""

import pytest

from query_trees import query, error, lit


def values(sql, dialect="lenient"):
    return query(sql, dialect)["body"]["Values"]


def test_values_rows_and_ids():
    v = values("VALUES (1, 2), (3, 4)")
    assert v["values"]["rows"][1][1] == {"Expr": {"expr": lit(19, 20, 10), "meta": "19-20#12"}}
    assert v["values"]["meta"] == "0-21#13"
    assert v["meta"] == "0-21#14"
    v = values("VALUES (DEFAULT, 1)")
    assert v["values"]["rows"][0][0] == {"Default": {"default": {"meta": "8-15#1"}, "meta": "8-15#2"}}
    assert "Expr" in values('VALUES ("DEFAULT")')["values"]["rows"][0][0]
    assert len(values("VALUES (1), (2, 3)")["values"]["rows"]) == 2


def test_values_trailing_commas_lenient_only():
    v = values("VALUES (1, 2,), (3,)")
    assert [len(r) for r in v["values"]["rows"]] == [2, 1]
    assert values("VALUES (1),")["values"]["meta"] == "0-11#4"
    assert error("VALUES (1, 2,), (3,)", "ansi") == ("an expression", ")", 13, 14)
    assert error("VALUES (1),", "ansi") == ("`(` to open the VALUES row", "end of input", 11, 11)


@pytest.mark.parametrize("sql, expected", [
    ("VALUES ()", ("an expression", ")", 8, 9)),
    ("VALUES 1", ("`(` to open the VALUES row", "1", 7, 8)),
    ("VALUES (1 2)", ("`)` to close the VALUES row", "2", 10, 11)),
])
def test_values_errors(sql, expected):
    assert error(sql) == expected


def test_values_items_are_unrestricted():
    (row,) = values("VALUES (a AND b)")["values"]["rows"]
    assert row[0]["Expr"]["expr"]["BinaryOp"]["op"] == "And"
