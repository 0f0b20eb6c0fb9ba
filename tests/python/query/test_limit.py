"""LIMIT, OFFSET, FETCH and LIMIT ... BY.

Trees are compared with every node's meta squeezed to "start-end#id", so the
expected fragments pin spans and node ids exactly (see query_trees.py).
"""

import pytest

from query_trees import STANDARD, query, error, lit, col
from tree_compare import assert_reading_kept
from helpers import own_sym


def limit(sql, dialect="lenient"):
    lim = query(sql, dialect)["limit"]
    return {k: v for k, v in lim.items() if k not in ("limit", "offset", "meta")}, lim


@pytest.mark.parametrize("dialect", ["lenient"] + STANDARD)
@pytest.mark.parametrize("tail, syntax, with_ties, spelling, has_limit, has_offset", [
    ("LIMIT 10", "LimitOffset", None, "FirstRows", True, False),
    ("LIMIT 10 OFFSET 5", "LimitOffset", None, "FirstRows", True, True),
    ("OFFSET 5 LIMIT 10", "LimitOffset", None, "FirstRows", True, True),
    ("OFFSET 5", "LimitOffset", None, "FirstRows", False, True),
    ("OFFSET 5 ROWS", "FetchFirst", None, "FirstRows", False, True),
    ("OFFSET 5 ROWS FETCH NEXT 3 ROWS ONLY", "FetchFirst", False, "NextRows", True, True),
    ("FETCH FIRST ROW ONLY", "FetchFirst", False, "FirstRow", False, False),
    ("FETCH FIRST 10 ROWS WITH TIES", "FetchFirst", True, "FirstRows", True, False),
])
def test_limit_forms(dialect, tail, syntax, with_ties, spelling, has_limit, has_offset):
    small, lim = limit(f"SELECT 1 {tail}", dialect)
    assert small == {"syntax": syntax, "with_ties": with_ties, "percent": None, "fetch_spelling": spelling}
    assert (lim["limit"] is not None, lim["offset"] is not None) == (has_limit, has_offset)
    assert lim["meta"].startswith(f"9-{9 + len(tail)}#")


def test_limit_ids_after_abandoned_attempt():
    q = query("SELECT x FROM t LIMIT 5 OFFSET 2")
    assert q["limit_by"] is None
    assert q["limit"]["limit"] == lit(22, 23, 13)  # 9..12 went to the abandoned attempt
    assert q["limit"]["offset"] == lit(31, 32, 15)
    assert q["limit"]["meta"] == "16-32#17"


def test_limit_by():
    q = query("SELECT x FROM t LIMIT 2 BY x LIMIT 10")
    assert q["limit_by"] == {"limit": lit(22, 23, 9), "offset": None, "by": [col(own_sym(0), 27, 28, 11)], "meta": "16-28#13"}
    assert q["limit"]["limit"] == lit(35, 37, 14)
    q = query("SELECT x FROM t LIMIT 2 OFFSET 1 BY x, y")
    assert q["limit_by"]["offset"] == lit(31, 32, 11) and len(q["limit_by"]["by"]) == 2 and q["limit"] is None


def test_nested_limit_subqueries_keep_their_ids():
    # Each LIMIT is tried as LIMIT ... BY first; the ids of every abandoned
    # attempt stay used, the inner one's in both readings of the outer.
    q = query("SELECT 1 LIMIT (SELECT 2 LIMIT 3)")
    inner = q["limit"]["limit"]["Subquery"]
    assert inner["query"]["body"]["Select"]["meta"] == "16-24#22"
    assert inner["query"]["limit"] == {"limit": lit(31, 32, 25), "offset": None, "syntax": "LimitOffset",
                                       "with_ties": None, "percent": None, "fetch_spelling": "FirstRows",
                                       "meta": "25-32#27"}
    assert (inner["query"]["meta"], inner["meta"], q["limit"]["meta"], q["meta"]) == (
        "16-32#28", "15-33#29", "9-33#30", "0-33#31")


def test_deeply_nested_limit_subqueries():
    # Every level reads its inner levels again, so ids double per level; at
    # twenty levels the reading is still immediate and exact.
    n = 20
    sql = "SELECT 1" + " LIMIT (SELECT 1" * n + ")" * n
    q = query(sql, recursion_limit=1000)
    assert q["meta"] == f"0-{len(sql)}#{q['meta'].split('#')[1]}"
    depth = 0
    node = q
    while node["limit"] is not None:
        node = node["limit"]["limit"]["Subquery"]["query"]
        depth += 1
    assert depth == n


@pytest.mark.parametrize("sql, small, count_meta", [
    ("SELECT 1 LIMIT 10 PERCENT", {"syntax": "LimitOffset", "with_ties": None, "percent": "Keyword",
                                   "fetch_spelling": "FirstRows"}, "15-17#8"),
    ("SELECT 1 LIMIT 10%", {"syntax": "LimitOffset", "with_ties": None, "percent": "Symbol",
                            "fetch_spelling": "FirstRows"}, "15-17#10"),
    ("SELECT 1 LIMIT 10 % 3", {"syntax": "LimitOffset", "with_ties": None, "percent": None,
                               "fetch_spelling": "FirstRows"}, None),
    ("SELECT 1 LIMIT 5, 10", {"syntax": "CommaOffset", "with_ties": None, "percent": None,
                              "fetch_spelling": "FirstRows"}, "18-20#10"),
])
def test_lenient_limit_forms(sql, small, count_meta):
    got, lim = limit(sql)
    assert got == small
    if count_meta:
        assert lim["limit"]["Literal"]["literal"]["meta"] == count_meta


@pytest.mark.parametrize("sql, dialect, expected", [
    ("SELECT 1 LIMIT 2*5%", "lenient", ("an expression", "end of input", 19, 19)),
    ("SELECT 1 LIMIT x PERCENT", "lenient", ("`;` or end of input after a statement", "PERCENT", 17, 24)),
    ("SELECT 1 LIMIT 10 PERCENT, 5", "lenient", ("`;` or end of input after a statement", ",", 25, 26)),
    ("SELECT 1 LIMIT 10%, 5", "lenient", ("`;` or end of input after a statement", ",", 18, 19)),
    ("SELECT 1 LIMIT 5, 10 OFFSET 3", "lenient", ("`;` or end of input after a statement", "OFFSET", 21, 27)),
    ("SELECT 1 OFFSET 5 FETCH FIRST 1 ROW ONLY", "lenient", ("`;` or end of input after a statement", "FETCH", 18, 23)),
    ("SELECT 1 FETCH 1 ROWS ONLY", "lenient", ("`FIRST` or `NEXT`", "1", 15, 16)),
    ("SELECT 1 FETCH FIRST 1 ONLY", "lenient", ("`ROW` or `ROWS`", "ONLY", 23, 27)),
    ("SELECT 1 FETCH FIRST 1 ROWS", "lenient", ("`ONLY` or `WITH TIES`", "end of input", 27, 27)),
    ("SELECT 1 FETCH FIRST 1 ROWS WITH ONLY", "lenient", ("`TIES`", "ONLY", 33, 37)),
    ("SELECT 1 LIMIT 1 OFFSET 2 ROWS", "ansi", ("`;` or end of input after a statement", "ROWS", 26, 30)),
    ("SELECT 1 LIMIT 5, 10", "ansi", ("`;` or end of input after a statement", ",", 16, 17)),
    ("SELECT 1 LIMIT 10 PERCENT", "ansi", ("`;` or end of input after a statement", "PERCENT", 18, 25)),
    ("SELECT 1 LIMIT 2 BY x", "ansi", ("`;` or end of input after a statement", "BY", 17, 19)),
])
def test_limit_errors(sql, dialect, expected):
    assert error(sql, dialect) == expected


# FETCH FIRST tests for ROW and ROWS before it reads a count: a count that
# is a column of that name keeps its parentheses.
@pytest.mark.parametrize("dialect, sql, rendered", [
    ("redshift", "SELECT * FROM t ORDER BY a FETCH FIRST (ROW) ROW ONLY",
     "SELECT * FROM t ORDER BY a FETCH FIRST (ROW) ROWS ONLY"),
    ("postgres", "SELECT * FROM t FETCH NEXT (rows) ROWS ONLY", "SELECT * FROM t FETCH FIRST (rows) ROWS ONLY"),
    ("postgres", "SELECT * FROM t OFFSET rowsx ROWS FETCH FIRST n ROWS ONLY",
     "SELECT * FROM t OFFSET rowsx ROWS FETCH FIRST n ROWS ONLY"),
])
def test_a_fetch_count_spelt_like_row(dialect, sql, rendered):
    assert_reading_kept(sql, dialect, rendered)
