"""Queries: set operations, SELECT and its clauses, TABLE, VALUES, ORDER BY,
LIMIT / OFFSET / FETCH, WITH, the closing clauses and windows.

Trees are compared with every node's meta squeezed to "start-end#id", so the
expected fragments pin spans and node ids exactly.
"""

import json

import pytest

import korvel

# Dialects that use the shared standard forms throughout.
STANDARD = ["ansi", "bigquery", "redshift"]


def squeeze(o):
    if isinstance(o, dict):
        if set(o) == {"span", "node_id"}:
            return f'{o["span"]["start"]}-{o["span"]["end"]}#{o["node_id"]}'
        return {k: squeeze(v) for k, v in o.items()}
    if isinstance(o, list):
        return [squeeze(x) for x in o]
    return o


def statements(sql, dialect="lenient", **kw):
    return squeeze(json.loads(korvel.parse(sql, dialect=dialect, **kw))["statements"])


def query(sql, dialect="lenient", **kw):
    (stmt,) = statements(sql, dialect, **kw)
    return stmt["Query"]["query"]


def select(sql, dialect="lenient"):
    return query(sql, dialect)["body"]["Select"]["select"]


def error(sql, dialect="lenient", **kw):
    with pytest.raises(korvel.SqlParseError) as info:
        korvel.parse(sql, dialect=dialect, **kw)
    e = info.value
    return (e.expected, e.found, e.span_start, e.span_end)


def lit(start, end, lit_id, kind="Integer"):
    return {"Literal": {"literal": {"kind": kind, "meta": f"{start}-{end}#{lit_id}"}, "meta": f"{start}-{end}#{lit_id + 1}"}}


def col(sym, start, end, ident_id):
    return {"Column": {"name": [{"sym": sym, "quote": "None", "meta": f"{start}-{end}#{ident_id}"}],
                       "meta": f"{start}-{end}#{ident_id + 1}"}}


def metas(o, out=None):
    """Every squeezed meta of a tree, in document order."""
    out = [] if out is None else out
    if isinstance(o, dict):
        for k, v in o.items():
            if k == "meta" and isinstance(v, str):
                out.append(v)
            else:
                metas(v, out)
    elif isinstance(o, list):
        for x in o:
            metas(x, out)
    return out


def ids(o):
    return sorted(int(m.split("#")[1]) for m in metas(o))


# ---------------------------------------------------------------------------
# Query assembly and set operations
# ---------------------------------------------------------------------------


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


# ---------------------------------------------------------------------------
# SELECT core, TABLE, FROM-first
# ---------------------------------------------------------------------------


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
    assert s["selection"] == col(895, 22, 23, 7)
    assert select("FROM t SELECT")["projection"] == []
    assert select("FROM t SELECT DISTINCT a")["distinct"]["Quantifier"]["quantifier"] == "Distinct"
    assert error("FROM t SELECT a", "ansi") == ("a statement", "FROM", 0, 4)


def test_select_into():
    into = select("SELECT a INTO TEMP TABLE s.t FROM u")["into"]
    assert into["temporary"] == "Temp"
    assert [p["meta"] for p in into["name"]] == ["25-26#4", "27-28#5"]
    assert into["meta"] == "9-28#6"


# ---------------------------------------------------------------------------
# Select list and items
# ---------------------------------------------------------------------------


@pytest.mark.parametrize("sql, count", [
    ("SELECT FROM t", 0), ("SELECT ALL FROM t", 0), ("SELECT a, b, FROM t", 2), ("SELECT a, b,", 2),
])
def test_lenient_select_list_may_be_empty_and_end_in_comma(sql, count):
    assert len(select(sql)["projection"]) == count


@pytest.mark.parametrize("sql, expected", [
    ("SELECT DISTINCT FROM t", ("an expression", "FROM", 16, 20)),
    ("SELECT FROM t", None),
])
def test_select_list_requires_items_after_distinct(sql, expected):
    if expected is None:
        assert select(sql)["projection"] == []
    else:
        assert error(sql) == expected


@pytest.mark.parametrize("dialect", STANDARD)
@pytest.mark.parametrize("sql, expected", [
    ("SELECT FROM t", ("an expression", "FROM", 7, 11)),
    ("SELECT a, b, FROM t", ("an expression", "FROM", 13, 17)),
])
def test_standard_select_list_is_plain(dialect, sql, expected):
    assert error(sql, dialect) == expected


@pytest.mark.parametrize("sql, alias, spelling, item_meta", [
    ("SELECT a b", "9-10#3", "Bare", "7-10#4"),
    ("SELECT a AS b", "12-13#3", "As", "7-13#4"),
    ("SELECT a", None, "As", "7-8#3"),
    ("SELECT a AS 'x'", "12-15#3", "As", "7-15#4"),
])
def test_alias_spellings(sql, alias, spelling, item_meta):
    (item,) = select(sql)["projection"]
    e = item["Expr"]
    assert (e["alias"] and e["alias"]["meta"], e["alias_spelling"], e["meta"]) == (alias, spelling, item_meta)


def test_prefix_alias():
    (item,) = select("SELECT total: a + b")["projection"]
    e = item["Expr"]
    assert e["alias"]["meta"] == "7-12#1"
    assert e["alias_spelling"] == "PrefixColon"
    assert e["expr"]["BinaryOp"]["meta"] == "14-19#6"
    assert e["meta"] == "7-19#7"


@pytest.mark.parametrize("sql, alias_text, spelling", [
    ("SELECT 1 settings", "settings", "Bare"),
    ("SELECT 1 FORMAT FROM t", "FORMAT", "Bare"),
    ("SELECT 1 AS format", "format", "As"),
])
def test_clause_words_as_aliases(sql, alias_text, spelling):
    (item,) = select(sql)["projection"]
    start, end = item["Expr"]["alias"]["meta"].split("#")[0].split("-")
    assert sql[int(start):int(end)] == alias_text
    assert item["Expr"]["alias_spelling"] == spelling


@pytest.mark.parametrize("sql", ["SELECT 1 SETTINGS x = 1", "SELECT 1 FORMAT JSON", "SELECT 1 FORMAT Null"])
def test_clause_words_left_for_the_query(sql):
    q = query(sql)
    assert q["body"]["Select"]["select"]["projection"][0]["Expr"]["alias"] is None
    assert q["settings"] or q["format"]


def test_qualified_wildcard_drops_the_column_id():
    (item,) = select("SELECT t.* EXCLUDE (a) AS x FROM t")["projection"]
    w = item["QualifiedWildcard"]
    assert w["name"] == [{"sym": 758, "quote": "None", "meta": "7-8#1"}]
    assert w["options"] == {"exclude": [[{"sym": 1, "quote": "None", "meta": "20-21#3"}]], "replace": [],
                            "rename": [], "meta": "9-22#4"}
    assert w["alias"]["meta"] == "26-27#5"
    assert w["meta"] == "7-27#6"
    assert 2 not in ids(query("SELECT t.* EXCLUDE (a) AS x FROM t"))


def test_wildcard_alias_lenient_only():
    (item,) = select("SELECT * AS x")["projection"]
    assert item["Wildcard"]["alias"]["meta"] == "12-13#1"
    assert item["Wildcard"]["meta"] == "7-13#2"
    assert error("SELECT * AS x", "ansi") == ("`;` or end of input after a statement", "AS", 9, 11)


def test_standard_qualified_wildcard():
    (item,) = select("SELECT t.* FROM t", "ansi")["projection"]
    assert item == {"QualifiedWildcard": {"name": [{"sym": 758, "quote": "None", "meta": "7-8#1"}], "options": None,
                                          "alias": None, "alias_spelling": "As", "meta": "7-10#3"}}


def test_field_selection_item():
    (item,) = select("SELECT f(x).*")["projection"]
    assert "FieldSelection" in item["Expr"]["expr"]


# ---------------------------------------------------------------------------
# Wildcard options
# ---------------------------------------------------------------------------


def wildcard_options(sql):
    return select(sql)["projection"][0]["Wildcard"]["options"]


def test_exclude_with_and_without_parentheses():
    assert wildcard_options("SELECT * EXCLUDE a")["exclude"] == [[{"sym": 1, "quote": "None", "meta": "17-18#1"}]]
    assert wildcard_options("SELECT * EXCLUDE (a)")["exclude"] == [[{"sym": 1, "quote": "None", "meta": "18-19#1"}]]
    assert len(wildcard_options("SELECT * EXCLUDE (a, b,)")["exclude"]) == 2


def test_all_three_modifiers():
    o = wildcard_options("SELECT * EXCLUDE (t.a) REPLACE (a + 1 AS a) RENAME (b AS c)")
    assert len(o["exclude"][0]) == 2
    assert o["replace"][0]["column"]["meta"] == "41-42#8"
    assert o["replace"][0]["meta"] == "32-42#9"
    assert o["rename"][0]["meta"] == "52-58#12"
    assert o["meta"] == "7-59#13"
    assert wildcard_options("SELECT * REPLACE a + 1 AS a")["replace"][0]["meta"] == "17-27#7"


@pytest.mark.parametrize("sql, expected", [
    ("SELECT * RENAME (b AS c) EXCLUDE (a)", ("`;` or end of input after a statement", "(", 33, 34)),
    ("SELECT * EXCLUDE ()", ("an identifier", ")", 18, 19)),
    ("SELECT * EXCLUDE (a b)", ("`)` to close the wildcard modifier list", "b", 20, 21)),
    ("SELECT * REPLACE (1 a)", ("`AS`", "a", 20, 21)),
])
def test_wildcard_option_errors(sql, expected):
    assert error(sql) == expected


# ---------------------------------------------------------------------------
# Clauses after FROM, GROUP BY
# ---------------------------------------------------------------------------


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


@pytest.mark.parametrize("sql, quantifier, marker, count", [
    ("SELECT a FROM t GROUP BY ALL", None, "Keyword", 0),
    ("SELECT a FROM t GROUP BY ALL ORDER BY a", None, "Keyword", 0),
    ("SELECT a FROM t GROUP BY ALL a, b", "All", None, 2),
    ("SELECT a FROM t GROUP BY *", None, "Star", 0),
    ("SELECT a FROM t GROUP BY DISTINCT a, b WITH ROLLUP", "Distinct", None, 1),
    ("SELECT a FROM t GROUP BY a, b, HAVING a", None, None, 2),
])
def test_group_by_forms(sql, quantifier, marker, count):
    s = select(sql)
    assert (s["group_by_quantifier"], s["group_by_all"], len(s["group_by"])) == (quantifier, marker, count)


def test_with_rollup_folds_and_skips_item_ids():
    s = select("SELECT a FROM t GROUP BY a, b WITH ROLLUP")
    (rollup,) = s["group_by"]
    assert rollup == {"Rollup": {"exprs": [col(1, 25, 26, 7), col(895, 28, 29, 10)], "spelling": "WithRollup",
                                 "meta": "25-41#13"}}
    assert 9 not in ids(s) and 12 not in ids(s)


def test_grouping_elements():
    (gs,) = select("SELECT a FROM t GROUP BY GROUPING SETS ((a, b), a, ())")["group_by"]
    kinds = [next(iter(x)) for x in gs["GroupingSets"]["sets"]]
    assert kinds == ["Expr", "Expr", "Empty"]
    assert gs["GroupingSets"]["sets"][2] == {"Empty": {"meta": "51-53#17"}}
    assert gs["GroupingSets"]["meta"] == "25-54#18"
    (r,) = select("SELECT a FROM t GROUP BY ROLLUP (a, b,)")["group_by"]
    assert r["Rollup"]["spelling"] == "Function" and len(r["Rollup"]["exprs"]) == 2
    (c,) = select("SELECT a FROM t GROUP BY CUBE (a)")["group_by"]
    assert c["Cube"]["meta"] == "25-33#9"


@pytest.mark.parametrize("sql, dialect, expected", [
    ("SELECT a FROM t GROUP BY (), a WITH ROLLUP", "lenient",
     ("a plain grouping expression before `WITH ROLLUP`", "a grouping-set construct", 25, 27)),
    ("SELECT a FROM t GROUP BY ROLLUP (a, b,)", "ansi", ("an expression", ")", 38, 39)),
    ("SELECT a FROM t GROUP BY GROUPING SETS (a", "lenient", ("`)` to close the `GROUPING SETS` list", "end of input", 41, 41)),
    ("SELECT a FROM t GROUP BY ROLLUP (a b)", "lenient", ("`)` to close the grouping list", "b", 35, 36)),
    ("SELECT a FROM t GROUP a", "lenient", ("`BY`", "a", 22, 23)),
    ("SELECT a FROM t GROUP BY a, b, HAVING a", "ansi", ("an expression", "HAVING", 31, 37)),
])
def test_group_by_errors(sql, dialect, expected):
    assert error(sql, dialect) == expected


def test_group_by_with_cube_is_not_a_clause():
    assert error("SELECT a FROM t GROUP BY a WITH CUBE") == ("`;` or end of input after a statement", "WITH", 27, 31)


def test_deep_grouping_sets_hit_the_recursion_limit():
    n = 400
    sql = "SELECT a FROM t GROUP BY " + "GROUPING SETS (" * n + "a" + ")" * n
    expected, found, start, _ = error(sql)
    assert (expected, found) == ("input within the configured recursion-depth limit",
                                 "input nested past the recursion-depth limit")
    assert sql[start:].startswith("GROUPING SETS")
    ok = "SELECT a FROM t GROUP BY " + "GROUPING SETS (" * 20 + "a" + ")" * 20
    assert "GroupingSets" in select(ok)["group_by"][0]


# ---------------------------------------------------------------------------
# Windows
# ---------------------------------------------------------------------------


def over(sql):
    item = select(sql)["projection"][0]["Expr"]["expr"]
    return item["Function"]["call"]["over"]


def test_window_ids_in_order():
    window = over("SELECT SUM(x) OVER (PARTITION BY a ORDER BY b ROWS 1 PRECEDING)")
    d = window["Inline"]["definition"]
    assert d["partition_by"] == [col(1, 33, 34, 5)]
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


@pytest.mark.parametrize("frame, ok", [
    ("ROWS 5 PRECEDING", True),
    ("ROWS BETWEEN 5 FOLLOWING AND 3 FOLLOWING", True),
    ("GROUPS BETWEEN 1 PRECEDING AND CURRENT ROW EXCLUDE TIES", True),
    ("RANGE BETWEEN CURRENT ROW AND UNBOUNDED FOLLOWING EXCLUDE NO OTHERS", True),
])
def test_frames_accepted(frame, ok):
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


# ---------------------------------------------------------------------------
# VALUES
# ---------------------------------------------------------------------------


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


# ---------------------------------------------------------------------------
# ORDER BY
# ---------------------------------------------------------------------------


def test_order_by_items():
    a, b = query("SELECT a FROM t ORDER BY a DESC NULLS FIRST, b")["order_by"]
    assert (a["asc"], a["nulls_first"], a["meta"]) == (False, True, "25-43#11")
    assert (b["asc"], b["nulls_first"]) == (None, None)


def test_order_by_using():
    (i,) = query("SELECT a ORDER BY a USING >")["order_by"]
    assert i["using"]["schema"] is None and i["using"]["meta"] == "26-27#8" and i["asc"] is None
    (i,) = query("SELECT a ORDER BY a USING OPERATOR(s.<)")["order_by"]
    assert i["using"]["schema"] == [{"sym": 895, "quote": "None", "meta": "35-36#8"}]
    assert i["using"]["meta"] == "26-39#9"
    doc = json.loads(korvel.parse("SELECT a ORDER BY a USING < =", dialect="lenient"))
    assert doc["symbols"][doc["statements"][0]["Query"]["query"]["order_by"][0]["using"]["op"] - 895] == "< ="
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


# ---------------------------------------------------------------------------
# LIMIT, OFFSET, FETCH, LIMIT ... BY
# ---------------------------------------------------------------------------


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
    assert q["limit_by"] == {"limit": lit(22, 23, 9), "offset": None, "by": [col(895, 27, 28, 11)], "meta": "16-28#13"}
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


# ---------------------------------------------------------------------------
# WITH
# ---------------------------------------------------------------------------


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
    assert w["ctes"][0]["columns"] == [{"sym": 895, "quote": "None", "meta": "17-18#2"}]
    assert w["ctes"][0]["materialized"] is None
    w = query("WITH a AS MATERIALIZED (SELECT 1), b AS NOT MATERIALIZED (SELECT 2) SELECT 1")["with"]
    assert [c["materialized"] for c in w["ctes"]] == [True, False]
    assert w["meta"] == "0-67#19"


def test_search_and_cycle():
    cte = query("WITH t(n) AS (SELECT 1) SEARCH DEPTH FIRST BY n SET ord "
                "CYCLE n SET mark TO 1 DEFAULT 0 USING path SELECT * FROM t")["with"]["ctes"][0]
    assert cte["search"] == {"breadth_first": False, "columns": [{"sym": 895, "quote": "None", "meta": "46-47#10"}],
                             "set_column": {"sym": 896, "quote": "None", "meta": "52-55#11"}, "meta": "24-55#12"}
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
    assert cte["using_key"] == [{"sym": 895, "quote": "None", "meta": "18-20#2"}]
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


# ---------------------------------------------------------------------------
# SETTINGS, FORMAT, locking, FOR XML / FOR JSON
# ---------------------------------------------------------------------------


def test_settings_ids_in_source_order():
    q = query("SELECT 1 SETTINGS a = 8, b = 'x'")
    a, b = q["settings"]
    assert (a["name"]["meta"], a["value"]["Literal"]["meta"], a["meta"]) == ("18-19#6", "22-23#8", "18-23#9")
    assert (b["name"]["meta"], b["meta"]) == ("25-26#10", "25-32#13")
    assert query("SELECT 1 SETTINGS a = x AND y")["settings"][0]["value"]["BinaryOp"]["op"] == "And"
    assert query("select 1 Settings a = 1 format JSON")["format"]["meta"] == "24-35#11"


@pytest.mark.parametrize("sql, expected", [
    ("SELECT 1 x SETTINGS", ("an identifier", "end of input", 19, 19)),
    ("SELECT 1 SETTINGS a = 1,", ("an identifier", "end of input", 24, 24)),
    ("SELECT 1 x SETTINGS a == 1", ("`=` in a SETTINGS pair", "==", 22, 24)),
    ("SELECT 1 x SETTINGS a 1", ("`=` in a SETTINGS pair", "1", 22, 23)),
    ("SELECT 1 x FORMAT SELECT", ("a format name", "SELECT", 18, 24)),
    ("SELECT 1 FORMAT JSON SETTINGS a = 1", ("`;` or end of input after a statement", "SETTINGS", 21, 29)),
])
def test_settings_format_errors(sql, expected):
    assert error(sql) == expected


@pytest.mark.parametrize("name", ["JSON", "Null", '"a"'])
def test_format_names(name):
    f = query(f"SELECT 1 FORMAT {name}")["format"]
    assert (f["name"]["meta"], f["meta"]) == (f"16-{16 + len(name)}#6", f"9-{16 + len(name)}#7")


@pytest.mark.parametrize("tail, clauses", [
    ("FOR UPDATE", [("Update", 0, None, "Modern")]),
    ("FOR KEY SHARE NOWAIT", [("KeyShare", 0, "NoWait", "Modern")]),
    ("FOR NO KEY UPDATE OF t1, s.t2 SKIP LOCKED", [("NoKeyUpdate", 2, "SkipLocked", "Modern")]),
    ("FOR SHARE FOR UPDATE", [("Share", 0, None, "Modern"), ("Update", 0, None, "Modern")]),
    ("FOR UPDATE FOR XML AUTO", [("Update", 0, None, "Modern")]),
])
def test_locking_clauses(tail, clauses):
    q = query(f"SELECT a FROM t {tail}")
    assert [(c["strength"], len(c["of"]), c["wait"], c["spelling"]) for c in q["locking"]] == clauses


def test_locking_ids_and_spans():
    (c,) = query("SELECT 1 FOR NO KEY UPDATE OF t1, s.t2 SKIP LOCKED")["locking"]
    assert [[p["meta"] for p in n] for n in c["of"]] == [["30-32#6"], ["34-35#7", "36-38#8"]]
    assert c["meta"] == "9-50#9"


@pytest.mark.parametrize("sql, expected", [
    ("SELECT 1 FOR NO UPDATE", ("`KEY`", "UPDATE", 16, 22)),
    ("SELECT 1 FOR KEY UPDATE", ("`SHARE`", "UPDATE", 17, 23)),
    ("SELECT 1 FOR UPDATE SKIP", ("`LOCKED`", "end of input", 24, 24)),
    ("SELECT 1 FOR UPDATE OF", ("an identifier", "end of input", 22, 22)),
    ("SELECT 1 FOR UPDATE NOWAIT SKIP LOCKED", ("`;` or end of input after a statement", "SKIP", 27, 31)),
    ("SELECT 1 FOR READ ONLY", ("`UPDATE`, `SHARE`, `NO KEY UPDATE`, or `KEY SHARE` after `FOR`", "READ", 13, 17)),
    ('SELECT 1 FOR "XML" AUTO', ("`UPDATE`, `SHARE`, `NO KEY UPDATE`, or `KEY SHARE` after `FOR`", '"XML"', 13, 18)),
    ("SELECT 1 FOR XML AUTO FOR UPDATE", ("`;` or end of input after a statement", "FOR", 22, 25)),
])
def test_locking_errors(sql, expected):
    assert error(sql) == expected


def test_lock_in_share_mode():
    (c,) = query("SELECT a FROM t AS x LOCK IN SHARE MODE")["locking"]
    assert (c["strength"], c["of"], c["wait"], c["spelling"], c["meta"].split("#")[0]) == (
        "Share", [], None, "LockInShareMode", "21-39")


def test_for_xml():
    f = query("SELECT 1 FOR XML RAW('row'), ROOT('rows'), TYPE, ELEMENTS XSINIL")["for_clause"]["Xml"]
    assert f["mode"] == {"Raw": {"name": {"kind": "String", "meta": "21-26#6"}, "meta": "17-27#7"}}
    assert f["root"] == {"name": {"kind": "String", "meta": "34-40#8"}, "meta": "29-41#9"}
    assert (f["typed"], f["elements"], f["binary_base64"], f["meta"]) == (True, "XsiNil", False, "9-64#10")
    f = query("select 1 for xml auto")["for_clause"]["Xml"]
    assert (f["mode"], f["elements"], f["root"]) == ({"Auto": {"meta": "17-21#6"}}, None, None)
    assert query("SELECT 1 FOR XML PATH('')")["for_clause"]["Xml"]["mode"]["Path"]["name"]["meta"] == "22-24#6"
    f = query("SELECT 1 FOR XML AUTO, ROOT('a'), ROOT('b'), ELEMENTS, TYPE, TYPE, BINARY BASE64")["for_clause"]["Xml"]
    assert (f["root"]["name"]["meta"], f["elements"], f["binary_base64"]) == ("39-42#9", "Plain", True)


def test_for_json():
    f = query("SELECT 1 FOR JSON PATH, ROOT('r'), INCLUDE_NULL_VALUES, WITHOUT_ARRAY_WRAPPER")["for_clause"]
    assert f == {"Json": {"mode": "Path", "root": {"name": {"kind": "String", "meta": "29-32#6"}, "meta": "24-33#7"},
                          "include_null_values": True, "without_array_wrapper": True, "meta": "9-77#8"}}


@pytest.mark.parametrize("sql, expected", [
    ("SELECT 1 FOR XML RAW()", ("a quoted name inside `( … )`", ")", 21, 22)),
    ("SELECT 1 FOR XML RAW('a'", ("`)` to close the FOR clause name", "end of input", 24, 24)),
    ("SELECT 1 FOR XML", ("`RAW`, `AUTO`, `EXPLICIT`, or `PATH` after `FOR XML`", "end of input", 16, 16)),
    ("SELECT 1 FOR XML AUTO,", ("`BINARY BASE64`, `TYPE`, `ROOT`, or `ELEMENTS` after `,` in a FOR XML clause", "end of input", 22, 22)),
    ("SELECT 1 FOR XML AUTO, BINARY", ("`BASE64`", "end of input", 29, 29)),
    ("SELECT 1 FOR JSON", ("`AUTO` or `PATH` after `FOR JSON`", "end of input", 17, 17)),
    ("SELECT 1 FOR JSON AUTO, TYPE",
     ("`ROOT`, `INCLUDE_NULL_VALUES`, or `WITHOUT_ARRAY_WRAPPER` after `,` in a FOR JSON clause", "TYPE", 24, 28)),
])
def test_for_clause_errors(sql, expected):
    assert error(sql) == expected


@pytest.mark.parametrize("dialect", STANDARD)
@pytest.mark.parametrize("tail, found", [
    ("SETTINGS a = 1", "a"), ("FOR UPDATE", "FOR"), ("FOR XML AUTO", "FOR"),
])
def test_standard_queries_have_no_closing_clauses(dialect, tail, found):
    expected, got, _, _ = error(f"SELECT 1 {tail}", dialect)
    assert (expected, got) == ("`;` or end of input after a statement", found)


# ---------------------------------------------------------------------------
# PIVOT ON entries, recursion
# ---------------------------------------------------------------------------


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
    assert column["expr"] == col(890, 11, 15, 3)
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
