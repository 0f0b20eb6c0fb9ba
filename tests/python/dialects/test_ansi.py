"""ansi and the other ansi-like dialects: typed temporal literals, sort items,
decision-support queries, and the forms of other dialects that these
dialects refuse.

Trees are squeezed: every meta reads "start-end#id" (see query_trees.py).
"""

import pytest

import korvel
from standard_cases import FOUR, error, query, round_trips, select
from tpc_queries import TPC_DS, TPC_H


def item_expr(sql, dialect="ansi"):
    (item,) = select(sql, dialect)["projection"]
    return item["Expr"]["expr"]


@pytest.mark.parametrize("sql, kind, meta", [
    ("SELECT DATE '2024-01-31'", "Date", "7-24"),
    ("SELECT TIME(3) WITH TIME ZONE '10:00:00+02'", {"Time": {"time_zone": "WithTimeZone"}}, "7-43"),
    ("SELECT TIMESTAMP(3) '2024-01-01 00:00:00'", {"Timestamp": {"time_zone": "Unspecified"}}, "7-41"),
    ("SELECT INTERVAL '1' DAY TO HOUR", {"Interval": {"fields": "DayToHour", "precision": None}}, "7-31"),
    ("SELECT INTERVAL (2) '1' SECOND", {"Interval": {"fields": "Second", "precision": 2}}, "7-30"),
    ("SELECT INTERVAL '90' DAY (3)", {"Interval": {"fields": "Day", "precision": 3}}, "7-28"),
    ("SELECT INTERVAL '5'", {"Interval": {"fields": None, "precision": None}}, "7-19"),
])
@pytest.mark.parametrize("dialect", FOUR)
def test_typed_temporal_literals(sql, kind, meta, dialect):
    e = item_expr(sql, dialect)
    assert e == {"Literal": {"literal": {"kind": kind, "meta": f"{meta}#1"}, "meta": f"{meta}#2"}}


@pytest.mark.parametrize("sql, expected", [
    ("SELECT INTERVAL (2) '1' SECOND (3)", ("only one interval precision", "end of input", 34, 34)),
    ("SELECT INTERVAL 1 DAY", ("`;` or end of input after a statement", "1", 16, 17)),
    ("SELECT TIMESTAMP(ts)", ("an unsigned integer type modifier", "ts", 17, 19)),
    # the literal is one string token: no adjacent string continues it
    ("SELECT DATE '2024-01-01' '2024'", ("`;` or end of input after a statement", "'2024'", 25, 31)),
    ("SELECT INTERVAL '1'\n'2' DAY", ("`;` or end of input after a statement", "'2'", 20, 23)),
])
def test_typed_temporal_literal_refusals(sql, expected):
    assert error(sql, "ansi") == expected


def test_temporal_keywords_as_names_and_calls():
    assert next(iter(item_expr("SELECT date"))) == "Column"
    assert next(iter(item_expr("SELECT DATE(ts)"))) == "Function"
    assert next(iter(item_expr("SELECT interval", "ansi"))) == "Column"


def test_date_arithmetic_ids_and_spans():
    e = item_expr("SELECT DATE '1998-12-01' - INTERVAL '90' DAY")
    op = e["BinaryOp"]
    assert op["left"]["Literal"]["meta"] == "7-24#2"
    assert op["right"]["Literal"]["meta"] == "27-44#4"
    assert op["meta"] == "7-44#5"


@pytest.mark.parametrize("dialect", FOUR)
@pytest.mark.parametrize("sql, nulls, asc, meta", [
    ("SELECT a FROM t ORDER BY a", None, None, "25-26#11"),
    ("SELECT a FROM t ORDER BY a ASC NULLS LAST", False, True, "25-41#11"),
    ("SELECT a FROM t ORDER BY a DESC NULLS FIRST", True, False, "25-43#11"),
])
def test_sort_items(dialect, sql, nulls, asc, meta):
    (item,) = query(sql, dialect)["order_by"]
    assert (item["asc"], item["using"], item["nulls_first"], item["meta"]) == (asc, None, nulls, meta)


@pytest.mark.parametrize("dialect", FOUR)
@pytest.mark.parametrize("sql, expected", [
    ("SELECT a FROM t ORDER BY a NULLS", ("`FIRST` or `LAST`", "end of input", 32, 32)),
    ("SELECT a FROM t ORDER BY a NULLS NONE", ("`FIRST` or `LAST`", "NONE", 33, 37)),
    ("SELECT a FROM t ORDER BY a USING <", ("`;` or end of input after a statement", "USING", 27, 32)),
    ("SELECT a FROM t ORDER BY a ASC DESC", ("`;` or end of input after a statement", "DESC", 31, 35)),
    ("SELECT a FROM t ORDER BY a NULLS LAST ASC", ("`;` or end of input after a statement", "ASC", 38, 41)),
    ("SELECT a FROM t WHERE b QUALIFY c", ("`;` or end of input after a statement", "QUALIFY", 24, 31)),
])
def test_sort_item_and_clause_refusals(dialect, sql, expected):
    assert error(sql, dialect) == expected


@pytest.mark.parametrize("dialect", FOUR)
@pytest.mark.parametrize("sql", [
    "SELECT a FROM t ORDER BY ALL",
    "SELECT a FROM t TABLESAMPLE BERNOULLI (10)",
    "INSERT INTO t VALUES (1) RETURNING a",
    "SELECT a FROM t LIMIT 1 BY a",
])
def test_forms_of_other_dialects_fail(dialect, sql):
    with pytest.raises(korvel.SqlParseError):
        korvel.parse(sql, dialect=dialect)


@pytest.mark.parametrize("sql", TPC_H + TPC_DS)
def test_decision_support_queries(sql):
    for dialect in FOUR:
        korvel.parse(sql, dialect=dialect)
    round_trips(sql, "ansi")


def test_decision_support_literals():
    q = query(TPC_H[0], "ansi")
    where = q["body"]["Select"]["select"]["selection"]["BinaryOp"]
    minus = where["right"]["BinaryOp"]
    assert minus["left"]["Literal"]["literal"]["kind"] == "Date"
    assert minus["right"]["Literal"]["literal"]["kind"] == {"Interval": {"fields": "Day", "precision": 3}}


@pytest.mark.parametrize("dialect", FOUR)
@pytest.mark.parametrize("sql, expected", [
    ("SELECT f(a ORDER BY a USING <)", ("`)` to close the function call", "USING", 22, 27)),
    ("SELECT ROW_NUMBER() OVER (ORDER BY a USING <)", ("`)` to close the window definition", "USING", 37, 42)),
    ("SELECT percentile_cont(0.5) WITHIN GROUP (ORDER BY a NULLS) FROM t", ("`FIRST` or `LAST`", ")", 58, 59)),
    ("SELECT a FROM t ORDER BY *", ("an expression", "*", 25, 26)),
])
def test_sort_items_of_windows_and_calls(dialect, sql, expected):
    assert error(sql, dialect) == expected


@pytest.mark.parametrize("dialect", FOUR)
def test_sort_items_in_windows_and_calls_take_directions(dialect):
    (item,) = select("SELECT ROW_NUMBER() OVER (ORDER BY a DESC NULLS LAST) FROM t", dialect)["projection"]
    window = item["Expr"]["expr"]["Function"]["call"]["over"]
    assert window is not None
    call = select("SELECT array_agg(a ORDER BY a DESC NULLS FIRST) FROM t", dialect)["projection"][0]
    (order,) = call["Expr"]["expr"]["Function"]["call"]["order_by"]
    assert (order["asc"], order["nulls_first"], order["meta"]) == (False, True, "28-46#7")
