"""Windows: OVER forms, frames and the WINDOW clause.

Trees are compared with every node's meta squeezed to "start-end#id", so the
expected fragments pin spans and node ids exactly (see query_trees.py).
"""

import pytest

import korvel
from query_trees import select, error, lit, col
from tree_compare import assert_reading_kept
from helpers import word_sym


def over(sql):
    item = select(sql)["projection"][0]["Expr"]["expr"]
    return item["Function"]["call"]["over"]


def test_window_ids_in_order():
    window = over("SELECT SUM(x) OVER (PARTITION BY a ORDER BY b ROWS 1 PRECEDING)")
    d = window["Inline"]["definition"]
    assert d["partition_by"] == [col(word_sym("a"), 33, 34, 5)]
    assert d["order_by"][0]["meta"] == "44-45#9"
    assert d["frame"] == {"units": "Rows", "start": {"Preceding": {"offset": lit(51, 52, 10), "meta": "51-62#12"}},
                          "end": None, "exclusion": None, "meta": "46-62#13"}
    assert d["meta"] == "19-63#14"
    assert window["Inline"]["meta"] == "14-63#15"


def test_over_forms():
    assert over("SELECT f() OVER w")["Named"]["meta"] == "11-17#3"
    d = over("SELECT f() OVER (w ORDER BY x ROWS UNBOUNDED PRECEDING)")["Inline"]["definition"]
    assert d["existing"]["meta"] == "17-18#2"
    assert d["frame"]["start"] == {"UnboundedPreceding": {"meta": "35-54#6"}}
    d = over("SELECT f() OVER ()")["Inline"]["definition"]
    assert (d["existing"], d["partition_by"], d["order_by"], d["frame"]) == (None, [], [], None)


@pytest.mark.parametrize("frame", [
    "ROWS 5 PRECEDING",
    "ROWS BETWEEN 5 FOLLOWING AND 3 FOLLOWING",
    "GROUPS BETWEEN 1 PRECEDING AND CURRENT ROW EXCLUDE TIES",
    "RANGE BETWEEN CURRENT ROW AND UNBOUNDED FOLLOWING EXCLUDE NO OTHERS",
])
def test_frames_accepted(frame):
    assert over(f"SELECT f() OVER (ORDER BY x {frame})")["Inline"]["definition"]["frame"] is not None


@pytest.mark.parametrize("frame, expected", [
    ("ROWS UNBOUNDED FOLLOWING",
     "a frame start bound before UNBOUNDED FOLLOWING: the frame start cannot be UNBOUNDED FOLLOWING"),
    ("RANGE BETWEEN UNBOUNDED PRECEDING AND UNBOUNDED PRECEDING",
     "a frame end bound after UNBOUNDED PRECEDING: the frame end cannot be UNBOUNDED PRECEDING"),
    ("ROWS BETWEEN CURRENT ROW AND 1 PRECEDING",
     "a frame end bound at or after the start bound: the frame start cannot come after the frame end"),
])
def test_frame_bound_checks(frame, expected):
    sql = f"SELECT f() OVER ({frame})"
    start = sql.index(frame)
    assert error(sql) == (expected, frame, start, start + len(frame))


@pytest.mark.parametrize("sql, expected", [
    ("SELECT f() OVER (rows)", ("an expression", ")", 21, 22)),
    ("SELECT f() OVER (ROWS 1 PRECEDING EXCLUDE OTHERS)", ("`NO`", "OTHERS", 42, 48)),
    ("SELECT f() OVER (PARTITION a)", ("`BY`", "a", 27, 28)),
    ("SELECT f() OVER (ROWS BETWEEN 1 PRECEDING 2)", ("`AND`", "2", 42, 43)),
    ("SELECT f() OVER (ROWS 1)", ("`FOLLOWING`", ")", 23, 24)),
    ("SELECT f() OVER (ORDER BY x a)", ("`)` to close the window definition", "a", 28, 29)),
    ("SELECT 1 FROM t WINDOW w AS (), ", ("an identifier", "end of input", 32, 32)),
    ("SELECT 1 FROM t WINDOW w (", ("`AS`", "(", 25, 26)),
    ("SELECT 1 FROM t WINDOW w AS x", ("`(` to open the window definition", "x", 28, 29)),
])
def test_window_errors(sql, expected):
    assert error(sql) == expected


def test_window_clause():
    s = select("SELECT 1 FROM t WINDOW w AS (), v AS (w)")
    assert [w["meta"] for w in s["windows"]] == ["23-30#9", "32-40#13"]
    assert s["windows"][1]["definition"]["existing"]["meta"] == "38-39#11"
    assert len(select("SELECT 1 FROM t WINDOW w AS ()", "ansi")["windows"]) == 1


# A frame bound is tested for UNBOUNDED and CURRENT ROW before its offset is
# read: an offset that is a column of that name keeps its parentheses.
@pytest.mark.parametrize("dialect, sql, rendered", [
    ("postgres", "SELECT sum(a) OVER (ORDER BY a ROWS BETWEEN CURRENT ROW AND (UNBOUNDED) FOLLOWING) FROM t",
     "SELECT sum(a) OVER (ORDER BY a ROWS BETWEEN CURRENT ROW AND (UNBOUNDED) FOLLOWING) FROM t"),
    ("duckdb", "SELECT sum(a) OVER (ORDER BY a ROWS BETWEEN CURRENT ROW AND (UNBOUNDED) FOLLOWING) FROM t",
     "SELECT sum(a) OVER (ORDER BY a ROWS BETWEEN CURRENT ROW AND (UNBOUNDED) FOLLOWING) FROM t"),
    ("sqlite", "SELECT sum(a) OVER (ORDER BY b RANGE BETWEEN (UNBOUNDED) PRECEDING AND UNBOUNDED FOLLOWING) FROM t",
     "SELECT sum(a) OVER (ORDER BY b RANGE BETWEEN (UNBOUNDED) PRECEDING AND UNBOUNDED FOLLOWING) FROM t"),
    ("snowflake", "SELECT sum(a) OVER (w ROWS (UNBOUNDED) PRECEDING) FROM t",
     "SELECT sum(a) OVER (w ROWS (UNBOUNDED) PRECEDING) FROM t"),
    ("lenient", "SELECT sum(a) OVER (ROWS (unbounded) + 1 PRECEDING)",
     "SELECT sum(a) OVER (ROWS (unbounded + 1) PRECEDING)"),
    ("lenient", "SELECT sum(a) OVER (ROWS unbounded_rows PRECEDING)",
     "SELECT sum(a) OVER (ROWS unbounded_rows PRECEDING)"),
])
def test_an_offset_spelt_like_a_bound_word_keeps_its_parentheses(dialect, sql, rendered):
    assert_reading_kept(sql, dialect, rendered)


def test_pglast_reads_the_column_offset_as_written():
    pglast = pytest.importorskip("pglast")
    sql = "SELECT sum(a) OVER (ORDER BY a ROWS BETWEEN CURRENT ROW AND (UNBOUNDED) FOLLOWING) FROM t"
    rendered = korvel.render_sql(sql, dialect="postgres")
    assert pglast.fingerprint(rendered) == pglast.fingerprint(sql)
