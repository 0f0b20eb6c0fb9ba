"""databricks: ORDER BY ALL, the SELECT clauses (LATERAL VIEW, WHERE, GROUP BY
ALL / `*` / items, HAVING, WINDOW, QUALIFY), table aliases, statements that
begin with WITH, SHOW FUNCTIONS, and the clauses of other dialects that it
leaves unread (LIMIT ... BY, SETTINGS, FORMAT, CONNECT BY, WITH ROLLUP).

Trees are squeezed: every meta reads "start-end#id" (see query_trees.py).
"""

import pytest

from helpers import own_sym, word_sym
from standard_cases import error, query, round_trips, select, statements

D = "databricks"


def sym(symbol, meta):
    return {"sym": symbol, "quote": "None", "meta": meta}


# ---- the query's closing clauses -------------------------------------------------

@pytest.mark.parametrize("sql, order_by_all", [
    ("SELECT a FROM t ORDER BY ALL DESC NULLS LAST", {"asc": False, "nulls_first": False, "meta": "25-44#9"}),
    ("SELECT a FROM t ORDER BY ALL ASC NULLS FIRST", {"asc": True, "nulls_first": True, "meta": "25-44#9"}),
    ("SELECT a FROM t ORDER BY ALL", {"asc": None, "nulls_first": None, "meta": "25-28#9"}),
])
def test_order_by_all(sql, order_by_all):
    q = query(sql, D)
    assert (q["order_by"], q["order_by_all"]) == ([], order_by_all)


def test_sort_items():
    (first, second) = query("SELECT a FROM t ORDER BY a DESC NULLS FIRST, b", D)["order_by"]
    assert (first["asc"], first["nulls_first"], first["using"], first["meta"]) == (False, True, None, "25-43#11")
    assert (second["asc"], second["nulls_first"], second["meta"]) == (None, None, "45-46#14")


@pytest.mark.parametrize("sql, expected", [
    ("SELECT a FROM t ORDER BY ALL NULLS x", ("`FIRST` or `LAST`", "x", 35, 36)),
    ("SELECT a FROM t ORDER BY a NULLS", ("`FIRST` or `LAST`", "end of input", 32, 32)),
    # ORDER BY ALL takes no further items
    ("SELECT a FROM t ORDER BY ALL, b", ("`;` or end of input after a statement", ",", 28, 29)),
    ("SELECT a FROM t ORDER BY a USING <", ("`;` or end of input after a statement", "USING", 27, 32)),
    # no LIMIT ... BY, no comma form, no PERCENT, no SETTINGS or FORMAT
    ("SELECT a FROM t LIMIT 1 BY a", ("`;` or end of input after a statement", "BY", 24, 26)),
    ("SELECT a FROM t LIMIT 3, 5", ("`;` or end of input after a statement", ",", 23, 24)),
    ("SELECT a FROM t LIMIT 10 PERCENT", ("`;` or end of input after a statement", "PERCENT", 25, 32)),
    ("SELECT a FROM t WHERE b SETTINGS c = 1", ("`;` or end of input after a statement", "SETTINGS", 24, 32)),
    ("SELECT a FROM t LIMIT 1 FORMAT JSON", ("`;` or end of input after a statement", "FORMAT", 24, 30)),
])
def test_query_clause_refusals(sql, expected):
    assert error(sql, D) == expected


def test_offset_and_fetch():
    limit = query("SELECT a FROM t OFFSET 5 ROWS FETCH NEXT 3 ROWS WITH TIES", D)["limit"]
    assert (limit["syntax"], limit["with_ties"], limit["fetch_spelling"], limit["meta"]) == (
        "FetchFirst", True, "NextRows", "16-57#13")


# ---- SELECT clauses -------------------------------------------------------------------

def test_lateral_view_with_outer_and_columns():
    (view,) = select("SELECT * FROM t LATERAL VIEW OUTER explode(a) x AS c1, c2", D)["lateral_views"]
    assert view["outer"] is True
    assert view["function"]["name"] == [sym(own_sym(0), "35-42#5")]
    assert view["function"]["meta"] == "35-45#9"
    assert view["alias"] == sym(own_sym(1), "46-47#10")
    assert view["columns"] == [sym(own_sym(2), "51-53#11"), sym(own_sym(3), "55-57#12")]
    assert view["meta"] == "16-57#13"


@pytest.mark.parametrize("sql, outer, columns, selection", [
    # a column alias without AS
    ("SELECT * FROM t LATERAL VIEW explode(a) x c1", False, ["42-44#11"], None),
    # WHERE is reserved: no column list, the WHERE clause follows
    ("SELECT * FROM t LATERAL VIEW explode(a) x WHERE b", False, [], "48-49#13"),
    ("SELECT * FROM t LATERAL VIEW explode(a) x LATERAL VIEW OUTER f(b) y", False, [], None),
])
def test_lateral_view_forms(sql, outer, columns, selection):
    s = select(sql, D)
    view = s["lateral_views"][0]
    assert (view["outer"], [c["meta"] for c in view["columns"]]) == (outer, columns)
    assert (s["selection"] and s["selection"]["Column"]["meta"]) == selection


def test_lateral_views_in_source_order():
    s = select("SELECT * FROM t LATERAL VIEW explode(a) x LATERAL VIEW OUTER f(b) y", D)
    assert [(v["outer"], v["meta"]) for v in s["lateral_views"]] == [(False, "16-41#11"), (True, "42-67#18")]


@pytest.mark.parametrize("sql, group_by_all, group_by", [
    ("SELECT a, count(*) FROM t GROUP BY ALL", "Keyword", []),
    ("SELECT a FROM t GROUP BY * ORDER BY 1", "Star", []),
    ("SELECT a FROM t GROUP BY ALL HAVING a > 1", "Keyword", []),
    ("SELECT a FROM (SELECT a FROM t GROUP BY ALL) AS s", None, []),
    ("SELECT a FROM t GROUP BY a, ROLLUP (b, c)", None, ["Expr", "Rollup"]),
])
def test_group_by(sql, group_by_all, group_by):
    s = select(sql, D)
    assert s["group_by_quantifier"] is None
    assert (s["group_by_all"], [next(iter(g)) for g in s["group_by"]]) == (group_by_all, group_by)


def test_group_by_all_in_a_subquery():
    inner = select("SELECT a FROM (SELECT a FROM t GROUP BY ALL) AS s", D)["from"][0]["relation"]["Derived"]
    assert inner["subquery"]["body"]["Select"]["select"]["group_by_all"] == "Keyword"


def test_clauses_in_order():
    s = select("SELECT a FROM t WHERE b GROUP BY a HAVING c > 1 WINDOW w AS (PARTITION BY a) "
               "QUALIFY row_number() OVER w = 1", D)
    assert s["selection"]["Column"]["meta"] == "22-23#8"
    assert s["group_by"][0]["Expr"]["meta"] == "33-34#11"
    assert s["having"]["BinaryOp"]["meta"] == "42-47#16"
    assert [w["meta"] for w in s["windows"]] == ["55-76#21"]
    assert s["qualify"]["BinaryOp"]["meta"] == "85-108#29"
    assert (s["connect_by"], s["sample"]) == (None, None)


PLAIN_GENERATOR = ("a plain generator call: a LATERAL VIEW generator cannot carry an `OVER`, `FILTER`, or "
                   "`WITHIN GROUP` clause")


@pytest.mark.parametrize("sql, expected", [
    ("SELECT * FROM t LATERAL VIEW explode(a) OVER ()", (PLAIN_GENERATOR, "explode(a) OVER ()", 29, 47)),
    ("SELECT * FROM t LATERAL VIEW explode a", ("`(` opening the generator function's arguments", "a", 37, 38)),
    ("SELECT * FROM t LATERAL VIEW explode(a) x AS where", ("an identifier", "where", 45, 50)),
    ("SELECT * FROM t LATERAL VIEW explode(a)", ("an identifier", "end of input", 39, 39)),
    ("SELECT * FROM t LATERAL VIEW explode(a) qualify", ("an identifier", "qualify", 40, 47)),
    # without a FROM list LATERAL VIEW is not looked for
    ("SELECT 1 LATERAL VIEW explode(a) x", ("`;` or end of input after a statement", "VIEW", 17, 21)),
    # ALL followed by items is an expression, and GROUP BY takes no quantifier
    ("SELECT a FROM t GROUP BY ALL a", ("an expression", "ALL", 25, 28)),
    ("SELECT a FROM t GROUP BY DISTINCT a", ("an expression", "DISTINCT", 25, 33)),
    ("SELECT a FROM t GROUP BY a WITH ROLLUP", ("`;` or end of input after a statement", "WITH", 27, 31)),
    ("SELECT a FROM t GROUP a", ("`BY`", "a", 22, 23)),
    # START is the table's alias; CONNECT BY is no clause here
    ("SELECT a FROM t START WITH x CONNECT BY y", ("`;` or end of input after a statement", "WITH", 22, 26)),
    ("SELECT a FROM t WHERE b CONNECT BY a", ("`;` or end of input after a statement", "CONNECT", 24, 31)),
    ("SELECT a FROM t WHERE b USING SAMPLE 10", ("`;` or end of input after a statement", "USING", 24, 29)),
])
def test_select_clause_refusals(sql, expected):
    assert error(sql, D) == expected


# ---- table aliases -----------------------------------------------------------------------

@pytest.mark.parametrize("sql, alias", [
    ("SELECT * FROM t x (a, b)",
     {"name": sym(own_sym(0), "16-17#3"), "columns": [sym(word_sym("a"), "19-20#4"), sym(own_sym(1), "22-23#5")],
      "spelling": "Bare", "meta": "16-24#6"}),
    # SETTINGS and FORMAT are not reserved here: they are aliases
    ("SELECT * FROM t SETTINGS", {"name": sym(own_sym(0), "16-24#3"), "columns": [], "spelling": "Bare", "meta": "16-24#4"}),
    ("SELECT * FROM t FORMAT", {"name": sym(own_sym(0), "16-22#3"), "columns": [], "spelling": "Bare", "meta": "16-22#4"}),
    ("SELECT * FROM t WINDOW w AS (PARTITION BY a)", None),
    # QUALIFY is reserved: the clause follows
    ("SELECT * FROM t qualify x = 1", None),
])
def test_table_aliases(sql, alias):
    assert select(sql, D)["from"][0]["relation"]["Table"]["alias"] == alias


@pytest.mark.parametrize("sql, expected", [
    ("SELECT * FROM t AS 'x'", ("an identifier", "'x'", 19, 22)),
    ("SELECT * FROM t AS qualify", ("an identifier", "qualify", 19, 26)),
    ("SELECT * FROM t x (a", ("`)` to close the table alias column list", "end of input", 20, 20)),
])
def test_table_alias_refusals(sql, expected):
    assert error(sql, D) == expected


# ---- statements that begin with WITH -----------------------------------------------------

@pytest.mark.parametrize("sql, variant", [
    ("WITH c AS (SELECT 1) SELECT * FROM c", "Query"),
    ("WITH c AS (SELECT 1) (SELECT * FROM c)", "Query"),
    ("WITH c AS (SELECT 1) INSERT INTO t SELECT * FROM c", "Insert"),
    ("WITH c AS (SELECT 1) UPDATE t SET a = 1", "Update"),
])
def test_statements_after_with(sql, variant):
    (stmt,) = statements(sql, D)
    assert list(stmt) == [variant]


AFTER_WITH = "`SELECT`, `TABLE`, `VALUES`, `FROM`, `(`, `INSERT`, `UPDATE`, or `DELETE` after `WITH`"


@pytest.mark.parametrize("sql, expected", [
    ("WITH c AS (SELECT 1) MERGE INTO t USING c ON a = b WHEN MATCHED THEN DELETE",
     ("no `WITH` clause before `MERGE` (the standard merge statement takes none)", "MERGE", 21, 26)),
    ("WITH c AS (SELECT 1) FROM c SELECT *", (AFTER_WITH, "FROM", 21, 25)),
    ("WITH c AS (SELECT 1) UNPIVOT c ON a INTO NAME n VALUE v", (AFTER_WITH, "UNPIVOT", 21, 28)),
])
def test_statement_after_with_refusals(sql, expected):
    assert error(sql, D) == expected


# ---- SHOW FUNCTIONS ------------------------------------------------------------------------

def show_target(sql):
    (stmt,) = statements(sql, D)
    show = stmt["Show"]
    return show["show"]["target"]["Functions"], show["show"]["meta"], show["meta"]


@pytest.mark.parametrize("sql, target, show_meta, statement_meta", [
    ("SHOW FUNCTIONS", {"kind": None, "from": None, "filter": None, "meta": "0-14#1"}, "0-14#3", "0-14#2"),
    ("show all functions", {"kind": "All", "from": None, "filter": None, "meta": "0-18#1"}, "0-18#3", "0-18#2"),
    ("SHOW USER FUNCTIONS IN db LIKE 'f*'",
     {"kind": "User", "from": {"keyword": "In", "name": [sym(own_sym(0), "23-25#1")], "meta": "20-25#2"},
      "filter": {"Regex": {"like": True, "pattern": {"kind": "String", "meta": "31-35#3"}, "meta": "26-35#4"}},
      "meta": "0-35#5"},
     "0-35#7", "0-35#6"),
    ("SHOW FUNCTIONS 'x*'",
     {"kind": None, "from": None,
      "filter": {"Regex": {"like": False, "pattern": {"kind": "String", "meta": "15-19#1"}, "meta": "15-19#2"}},
      "meta": "0-19#3"},
     "0-19#5", "0-19#4"),
    ("SHOW FUNCTIONS f",
     {"kind": None, "from": None,
      "filter": {"Name": {"like": False, "name": [sym(own_sym(0), "15-16#1")], "meta": "15-16#2"}}, "meta": "0-16#3"},
     "0-16#5", "0-16#4"),
    ("SHOW SYSTEM FUNCTIONS FROM a.b LIKE c.d",
     {"kind": "System", "from": {"keyword": "From", "name": [sym(word_sym("a"), "27-28#1"), sym(own_sym(0), "29-30#2")],
                                 "meta": "22-30#3"},
      "filter": {"Name": {"like": True, "name": [sym(word_sym("c"), "36-37#4"), sym(own_sym(1), "38-39#5")], "meta": "31-39#6"}},
      "meta": "0-39#7"},
     "0-39#9", "0-39#8"),
])
def test_show_functions(sql, target, show_meta, statement_meta):
    assert show_target(sql) == (target, show_meta, statement_meta)


@pytest.mark.parametrize("sql, expected", [
    # after LIKE a name is required when no string follows
    ("SHOW FUNCTIONS LIKE 5", ("an identifier", "5", 20, 21)),
    ("SHOW FUNCTIONS LIKE", ("an identifier", "end of input", 19, 19)),
    # QUALIFY is reserved: no filter, and the statement ends there
    ("SHOW FUNCTIONS qualify", ("`;` or end of input after a statement", "qualify", 15, 22)),
    ("SHOW FUNCTIONS IN", ("an identifier", "end of input", 17, 17)),
    ("SHOW FUNCTIONS f g", ("`;` or end of input after a statement", "g", 17, 18)),
])
def test_show_functions_refusals(sql, expected):
    assert error(sql, D) == expected


@pytest.mark.parametrize("sql", [
    "SELECT a, count(*) FROM t LATERAL VIEW OUTER explode(b) x AS c WHERE c > 1 GROUP BY ALL "
    "HAVING count(*) > 2 QUALIFY row_number() OVER (ORDER BY a) = 1 ORDER BY ALL DESC LIMIT 5 OFFSET 2",
    "WITH c AS (SELECT 1 AS x) SELECT x FROM c GROUP BY * ORDER BY ALL NULLS FIRST",
    "SELECT * FROM t VERSION AS OF 3 x (a, b) WINDOW w AS (PARTITION BY a)",
])
def test_round_trip(sql):
    round_trips(sql, D)


def test_storage_parameters():
    (stmt,) = statements("CREATE TABLE t (a INT) WITH (x = 1, y.z)", D)
    (option,) = stmt["CreateTable"]["create"]["options"]
    first, second = option["kind"]["With"]["params"]
    assert (first["name"], first["value"]["Literal"]["meta"], first["meta"]) == (
        [sym(own_sym(0), "29-30#8")], "33-34#10", "29-34#11")
    assert (second["name"], second["value"], second["meta"]) == (
        [sym(own_sym(1), "36-37#12"), sym(own_sym(2), "38-39#13")], None, "36-39#14")


def test_clickhouse_type_names_are_not_databricks_ones():
    assert error("CREATE TABLE t (a Nullable(Int8))", D) == ("an unsigned integer type modifier", "Int8", 27, 31)


# Databricks itself reads these; the databricks type grammar has no composite
# types: MAP and STRUCT are read as user-defined type names and the `<` ends
# the type, and ARRAY is a reserved word that names no user-defined type.
@pytest.mark.parametrize("sql, expected, found, start, end", [
    ("SELECT CAST(x AS MAP<STRING, INT>)", "`)` to close the cast", "<", 20, 21),
    ("SELECT CAST(x AS STRUCT<a: INT>)", "`)` to close the cast", "<", 23, 24),
    ("SELECT CAST(x AS ARRAY<INT>)", "a data type", "ARRAY", 17, 22),
])
def test_engine_forms_refused_as_the_grammar_gives_them(sql, expected, found, start, end):
    assert error(sql, D) == (expected, found, start, end)
