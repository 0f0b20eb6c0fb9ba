"""HANDLER table OPEN | READ | CLOSE in lenient and mysql: operations,
selectors, the table-name checks with their own spans, node ids (the
payload before the Statement) and error texts."""

import pytest

from statement_trees import error, ident, statement

BOTH = ["lenient", "mysql"]


def handler(sql, dialect="lenient"):
    h = statement(sql, dialect)["Handler"]
    return h["handler"], h["meta"]


def test_close_ids():
    assert handler("HANDLER t1 CLOSE") == (
        {"table": [ident("t1", "8-10#1")], "operation": {"Close": {"meta": "11-16#2"}}, "meta": "0-16#3"}, "0-16#4")


@pytest.mark.parametrize("dialect", BOTH)
@pytest.mark.parametrize("sql,operation", [
    ("HANDLER db1.t1 OPEN AS h", {"Open": {"alias": ident("h", "23-24#3"), "as_keyword": True, "meta": "15-24#4"}}),
    ("HANDLER t1 OPEN h", {"Open": {"alias": ident("h", "16-17#2"), "as_keyword": False, "meta": "11-17#3"}}),
    ("HANDLER t1 OPEN", {"Open": {"alias": None, "as_keyword": False, "meta": "11-15#2"}}),
    ("HANDLER t1 READ FIRST",
     {"Read": {"selector": {"Scan": {"direction": "First", "meta": "16-21#2"}}, "selection": None, "limit": None,
               "meta": "11-21#3"}}),
    ("HANDLER t1 READ idx NEXT",
     {"Read": {"selector": {"Index": {"index": ident("idx", "16-19#2"), "direction": "Next", "meta": "16-24#3"}},
               "selection": None, "limit": None, "meta": "11-24#4"}}),
])
def test_handler_operations(sql, operation, dialect):
    assert handler(sql, dialect)[0]["operation"] == operation


def test_read_with_condition_and_limit():
    read = handler("HANDLER t1 READ idx PREV WHERE a > 1 AND b < 2 LIMIT 5")[0]["operation"]["Read"]
    assert read["selector"]["Index"]["direction"] == "Prev"
    assert read["selection"]["BinaryOp"]["op"] == "And"
    assert read["limit"] is not None


def test_read_by_key():
    key = handler("HANDLER t1 READ idx >= (1, DEFAULT)")[0]["operation"]["Read"]["selector"]["Key"]
    assert key["comparison"] == "GreaterOrEqual"
    assert [list(item)[0] for item in key["key"]] == ["Expr", "Default"]


ERRORS = [
    ("HANDLER a.b.c OPEN", ("a HANDLER OPEN table name of at most two parts (schema.table)", "a.b.c", 8, 13)),
    ("HANDLER db1.t1 READ FIRST",
     ("an unqualified HANDLER table name (READ/CLOSE take a bare identifier)", "db1.t1", 8, 14)),
    ("HANDLER db1 . t1 CLOSE",
     ("an unqualified HANDLER table name (READ/CLOSE take a bare identifier)", "db1 . t1", 8, 16)),
    ("HANDLER t1 READ idx = 1", ("`(` to open the HANDLER key value list", "1", 22, 23)),
    ("HANDLER t1 READ idx = (1", ("`)` to close the HANDLER key value list", "end of input", 24, 24)),
    ("HANDLER t1 READ idx <> (1)", ("a HANDLER key comparison operator (`=`, `>=`, `<=`, `>`, or `<`)", "<>", 20, 22)),
    ("HANDLER t1 DROP", ("`OPEN`, `READ`, or `CLOSE` after the HANDLER table", "DROP", 11, 15)),
    ("HANDLER t1 OPEN AS", ("an alias", "end of input", 18, 18)),
]


@pytest.mark.parametrize("dialect", BOTH)
@pytest.mark.parametrize("sql,expected", ERRORS)
def test_handler_errors(sql, expected, dialect):
    assert error(sql, dialect) == expected
