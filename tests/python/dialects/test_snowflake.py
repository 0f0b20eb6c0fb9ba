"""snowflake: its statement dispatch, SELECT clauses (START WITH / CONNECT BY,
GROUP BY ALL, QUALIFY), semi-structured paths, its keyword sets, and its
table factors (a path after a table name, MATCH_RECOGNIZE, one-column PIVOT).

Trees are squeezed: every meta reads "start-end#id" (see query_trees.py).
"""

import pytest

import korvel
from standard_cases import error, relation, round_trips, select, statements
from tree_compare import round_trip_fault
from helpers import own_sym, word_sym

SF = "snowflake"


# ---- statement dispatch ------------------------------------------------------

@pytest.mark.parametrize("sql, expected", [
    ("CREATE OR REPLACE TABLE t (a INT)", ("`VIEW`", "TABLE", 18, 23)),
    ("CREATE TEMP FUNCTION f() RETURNS INT AS 1", ("`TABLE`", "FUNCTION", 12, 20)),
    ("CREATE SCHEMA IF NOT EXISTS s CREATE TABLE t (a INT)",
     ("the end of the statement: `CREATE SCHEMA IF NOT EXISTS` cannot include an inline schema element",
      "CREATE SCHEMA IF NOT EXISTS s", 0, 29)),
    ("CREATE SCHEMA s CREATE TABLE t (a INT)", ("`;` or end of input after a statement", "CREATE", 16, 22)),
    ("DESCRIBE t", ("a statement", "DESCRIBE", 0, 8)),
    ("USE db", ("a statement", "USE", 0, 3)),
    ("VALUES (1),", ("`(` to open the VALUES row", "end of input", 11, 11)),
    ("VALUES 1", ("`(` to open the VALUES row", "1", 7, 8)),
    ("INSERT INTO t VALUES (1) ON CONFLICT DO NOTHING", ("`;` or end of input after a statement", "ON", 25, 27)),
    ("SELECT a FROM t ORDER BY a USING <", ("`;` or end of input after a statement", "USING", 27, 32)),
])
def test_statement_errors(sql, expected):
    assert error(sql, SF) == expected


def test_schema_with_authorization_only():
    (stmt,) = statements("CREATE SCHEMA AUTHORIZATION bob", SF)
    assert stmt == {"CreateSchema": {"schema": {"if_not_exists": False, "name": None,
                                                "authorization": {"sym": own_sym(0), "quote": "None", "meta": "28-31#1"},
                                                "elements": [], "meta": "0-31#2"}, "meta": "0-31#3"}}


@pytest.mark.parametrize("dialect", ["snowflake", "bigquery"])
@pytest.mark.parametrize("sql, or_replace", [
    # A TEMP or TEMPORARY after OR REPLACE is read and leaves no mark.
    ("CREATE OR REPLACE TEMP FUNCTION f() RETURNS INT RETURN 1", True),
    ("CREATE OR REPLACE TEMPORARY FUNCTION f() RETURNS INT RETURN 1", True),
    ("CREATE OR REPLACE FUNCTION f() RETURNS INT RETURN 1", True),
    ("CREATE FUNCTION f() RETURNS INT RETURN 1", False),
])
def test_create_function_after_or_replace_and_temp(dialect, sql, or_replace):
    (stmt,) = statements(sql, dialect)
    create = stmt["CreateFunction"]["create"]
    assert (create["or_replace"], list(create)) == (or_replace, [
        "or_replace", "definer", "if_not_exists", "name", "params", "returns", "options", "body", "meta"])
    assert create["body"]["Return"]["meta"] == f"{len(sql) - 8}-{len(sql)}#5"
    text = round_trips(sql, dialect)
    assert text == ("CREATE OR REPLACE " if or_replace else "CREATE ") + "FUNCTION f() RETURNS INTEGER RETURN 1"
    assert round_trip_fault(sql, korvel.parse(sql, dialect=dialect), dialect) is None


@pytest.mark.parametrize("sql, kind", [
    ("SET TRANSACTION ISOLATION LEVEL SERIALIZABLE", "Transaction"),
    ("(SELECT 1)", "Query"),
    ("VALUES (1), (2, 3)", "Query"),
])
def test_statement_kinds(sql, kind):
    (stmt,) = statements(sql, SF)
    assert list(stmt) == [kind]


# ---- SELECT clauses ------------------------------------------------------------

@pytest.mark.parametrize("sql, leads, nocycle, meta", [
    ("SELECT a FROM t START WITH p IS NULL CONNECT BY NOCYCLE PRIOR id = p", True, True, "16-68#16"),
    ("SELECT a FROM t CONNECT BY NOCYCLE PRIOR id = p START WITH p IS NULL", False, True, "16-68#16"),
    ("SELECT a FROM t CONNECT BY PRIOR id = p", False, False, "16-39#13"),
])
def test_hierarchical_clause(sql, leads, nocycle, meta):
    h = select(sql, SF)["connect_by"]
    assert (h["start_with_leads"], h["nocycle"], h["meta"]) == (leads, nocycle, meta)
    assert h["connect_by"]["BinaryOp"]["left"]["UnaryOp"]["op"] == "Prior"


@pytest.mark.parametrize("sql, spelling", [
    ("SELECT a FROM t GROUP BY ALL", "Keyword"),
    ("SELECT a FROM t GROUP BY *", "Star"),
    ("SELECT a FROM t GROUP BY ALL HAVING a > 1", "Keyword"),
    ("SELECT a FROM t GROUP BY * QUALIFY a > 1", "Star"),
])
def test_group_by_all(sql, spelling):
    s = select(sql, SF)
    assert (s["group_by"], s["group_by_quantifier"], s["group_by_all"]) == ([], None, spelling)


def test_clauses_in_order():
    s = select("SELECT a FROM t WHERE b GROUP BY ROLLUP (a, c) HAVING d WINDOW w AS (ORDER BY a) QUALIFY e", SF)
    assert s["selection"]["Column"]["meta"] == "22-23#8"
    assert s["group_by"][0]["Rollup"]["meta"] == "33-46#13"
    assert s["having"]["Column"]["meta"] == "54-55#15"
    assert s["windows"][0]["meta"] == "63-80#21"
    assert s["qualify"]["Column"]["meta"] == "89-90#23"


@pytest.mark.parametrize("sql, expected", [
    ("SELECT a FROM t GROUP BY ALL, b", ("an expression", "ALL", 25, 28)),
    ("SELECT a FROM t GROUP BY DISTINCT a", ("an expression", "DISTINCT", 25, 33)),
    ("SELECT a FROM t GROUP BY a WITH ROLLUP", ("`;` or end of input after a statement", "WITH", 27, 31)),
    ("SELECT a FROM t LATERAL VIEW explode(x) v AS c", ("`;` or end of input after a statement", "LATERAL", 16, 23)),
    ("SELECT a FROM t QUALIFY a > 1 WINDOW w AS (ORDER BY a)",
     ("`;` or end of input after a statement", "WINDOW", 30, 36)),
    # SAMPLE is no clause here: it is the table's alias, and 10 no column name
    ("SELECT a FROM t SAMPLE (10)", ("an identifier", "10", 24, 26)),
    ("SELECT a FROM t START WITH a = 1", ("`CONNECT`", "end of input", 32, 32)),
    ("SELECT a FROM t GROUP a", ("`BY`", "a", 22, 23)),
])
def test_select_clause_errors(sql, expected):
    assert error(sql, SF) == expected


# ---- expressions -----------------------------------------------------------------

def item(sql):
    return select(sql, SF)["projection"][0]["Expr"]["expr"]


def test_semi_structured_path():
    access = item('SELECT v:a.b[0]."c d"')["SemiStructuredAccess"]
    path = access["semi_structured_access"]["path"]
    assert [next(iter(s)) for s in path] == ["Key", "Key", "Index", "Key"]
    assert path[3]["Key"]["key"] == {"sym": own_sym(2), "quote": "Double", "meta": "16-21#10"}
    assert path[2]["Index"]["meta"] == "13-14#9"
    assert access["semi_structured_access"]["meta"] == "7-21#12"
    assert access["meta"] == "7-21#13"


def test_any_keyword_is_a_path_key():
    path = item("SELECT v:select")["SemiStructuredAccess"]["semi_structured_access"]["path"]
    assert path == [{"Key": {"key": {"sym": word_sym("select"), "quote": "None", "meta": "9-15#3"}, "meta": "9-15#4"}}]


@pytest.mark.parametrize("sql, expected", [
    ("SELECT v:a[1:2]", ("`]` to close the semi-structured path index", ":", 12, 13)),
    ("SELECT v:[0]", ("`;` or end of input after a statement", ":", 8, 9)),
    ("SELECT v:a.*", ("`;` or end of input after a statement", ".", 10, 11)),
    ("SELECT qualify", ("an expression", "qualify", 7, 14)),
    ("SELECT QUALIFY(x)", ("an expression", "QUALIFY", 7, 14)),
    ("SELECT match_recognize FROM t", ("an expression", "match_recognize", 7, 22)),
    ("SELECT a FROM t WHERE pivot = 1", ("an expression", "pivot", 22, 27)),
    ("SELECT SUM(a) OVER qualify FROM t", ("an identifier", "qualify", 19, 26)),
    ("SELECT TRY_CAST(x AS INT)", ("`)` to close the function call", "AS", 18, 20)),
])
def test_expression_errors(sql, expected):
    assert error(sql, SF) == expected


def test_pivot_is_still_a_function_name():
    # only QUALIFY joins the refused function names
    assert item("SELECT pivot(1)")["Function"]["call"]["meta"] == "7-15#5"


# ---- FROM items ---------------------------------------------------------------------

def test_table_with_a_path():
    t = relation("SELECT * FROM t[0].a", SF)["Table"]
    assert [next(iter(s)) for s in t["json_path"]] == ["Index", "Key"]
    assert t["json_path"][1]["Key"] == {"key": {"sym": word_sym("a"), "quote": "None", "meta": "19-20#6"}, "meta": "19-20#7"}
    assert (t["version"], t["meta"]) == (None, "14-20#8")


@pytest.mark.parametrize("sql, alias", [
    ("SELECT * FROM t START WITH a = 1 CONNECT BY PRIOR id = parent", None),
    ("SELECT * FROM t start", {"name": {"sym": word_sym("start"), "quote": "None", "meta": "16-21#3"}, "columns": [],
                               "spelling": "Bare", "meta": "16-21#4"}),
])
def test_alias_leaves_start_with(sql, alias):
    assert relation(sql, SF)["Table"]["alias"] == alias


def test_match_recognize_with_alias():
    m = relation("SELECT * FROM t MATCH_RECOGNIZE (PARTITION BY a ORDER BY b PATTERN (x+) DEFINE x AS TRUE) AS m",
                 SF)["MatchRecognize"]
    record = m["match_recognize"]
    assert record["source"]["Table"]["meta"] == "14-15#3"
    assert record["pattern"]["Repetition"]["quantifier"] == "OneOrMore"
    assert record["meta"] == "14-89#16"
    assert m["alias"] == {"name": {"sym": word_sym("m"), "quote": "None", "meta": "93-94#17"}, "columns": [],
                          "spelling": "As", "meta": "93-94#18"}
    assert m["meta"] == "14-94#19"


def test_pivot_then_match_recognize():
    m = relation("SELECT * FROM t PIVOT (SUM(x) FOR a IN (ANY ORDER BY a)) "
                 "MATCH_RECOGNIZE (PATTERN (x) DEFINE x AS TRUE)", SF)["MatchRecognize"]
    pivot = m["match_recognize"]["source"]["Pivot"]
    (column,) = pivot["pivot"]["pivot_on"]
    assert column["value_source"]["Any"]["meta"] == "40-54#16"
    assert (pivot["pivot"]["meta"], pivot["meta"], m["meta"]) == ("14-56#18", "14-56#19", "14-103#27")


@pytest.mark.parametrize("sql, expected", [
    ("SELECT * FROM LATERAL (SELECT 1)", ("a table expression supported by this dialect", "LATERAL", 14, 21)),
    ("SELECT * FROM t, LATERAL FLATTEN(input => t.v)",
     ("a table expression supported by this dialect", "LATERAL", 17, 24)),
    ("SELECT * FROM ROWS FROM (f())", ("a table expression supported by this dialect", "ROWS", 14, 18)),
    ("SELECT * FROM UNNEST(a)", ("a table expression supported by this dialect", "(", 20, 21)),
    ("SELECT * FROM t FOR SYSTEM_TIME AS OF x", ("`;` or end of input after a statement", "FOR", 16, 19)),
    ("SELECT * FROM t PIVOT (SUM(x) FOR a IN (1) FOR b IN (2))", ("`)` to close `PIVOT`", "FOR", 43, 46)),
    ("SELECT * FROM t MATCH_RECOGNIZE (PATTERN (x) DEFINE x AS TRUE",
     ("`)` to close MATCH_RECOGNIZE", "end of input", 61, 61)),
])
def test_from_errors(sql, expected):
    assert error(sql, SF) == expected


@pytest.mark.parametrize("sql, kind", [
    ("SELECT * FROM (SELECT 1) AS s", "Derived"),
    ("SELECT * FROM (a JOIN b ON TRUE)", "NestedJoin"),
    ("SELECT * FROM CURRENT_SCHEMA", "SpecialFunction"),
])
def test_factor_kinds(sql, kind):
    assert list(relation(sql, SF)) == [kind]


@pytest.mark.parametrize("sql", [
    'SELECT v:a.b[0]."c d" AS x FROM t[0].a AS y WHERE y:k = 1',
    "SELECT a FROM t START WITH p IS NULL CONNECT BY NOCYCLE PRIOR id = p",
    "SELECT a, COUNT(*) FROM t GROUP BY ALL QUALIFY ROW_NUMBER() OVER (PARTITION BY a ORDER BY a) = 1",
    "SELECT * FROM t PIVOT (SUM(x) FOR a IN (1 AS one, 2)) AS p UNPIVOT (v FOR n IN (c1, c2))",
    "SELECT * FROM t MATCH_RECOGNIZE (PARTITION BY a ORDER BY b PATTERN (x+) DEFINE x AS TRUE) AS m",
])
def test_snowflake_round_trips(sql):
    round_trips(sql, SF)


# ---- forms both dialects share ----------------------------------------------------

@pytest.mark.parametrize("dialect", ["bigquery", "snowflake"])
@pytest.mark.parametrize("sql, expected", [
    ("SELECT GROUPING() FROM t",
     ("at least one argument: GROUPING requires a non-empty argument list", "GROUPING()", 7, 17)),
    ("SELECT ARRAY_AGG(x ORDER BY x) WITHIN GROUP (ORDER BY y) FROM t",
     ("a single ORDER BY: an in-parenthesis ORDER BY cannot combine with WITHIN GROUP",
      "ARRAY_AGG(x ORDER BY x) WITHIN GROUP (ORDER BY y)", 7, 56)),
    ("SELECT LISTAGG(DISTINCT x) WITHIN GROUP (ORDER BY x) FROM t",
     ("no DISTINCT: a WITHIN GROUP ordered-set aggregate cannot be DISTINCT",
      "LISTAGG(DISTINCT x) WITHIN GROUP (ORDER BY x)", 7, 52)),
    ("SELECT LISTAGG(x) WITHIN GROUP () FROM t", ("`ORDER BY` inside `WITHIN GROUP (…)`", ")", 32, 33)),
    ("SELECT COUNT(*, x) FROM t", ("`)` to close the function call", ",", 14, 15)),
    ("SELECT SUM(a) OVER (ROWS BETWEEN UNBOUNDED FOLLOWING AND CURRENT ROW) FROM t",
     ("a frame start bound before UNBOUNDED FOLLOWING: the frame start cannot be UNBOUNDED FOLLOWING",
      "ROWS BETWEEN UNBOUNDED FOLLOWING AND CURRENT ROW", 20, 68)),
    ("SELECT NULLIF(a) FROM t", ("a `NULLIF(a, b)` call with exactly two arguments", "NULLIF(a)", 7, 16)),
    ("SELECT CASE x END", ("`WHEN` after `CASE`", "END", 14, 17)),
    ("SELECT EXISTS (1)", ("a subquery", "1", 15, 16)),
    ("SELECT INTERVAL (2) '1' SECOND (3)", ("only one interval precision", "end of input", 34, 34)),
    ("SELECT TRIM(s, 'x')", ("`FROM` after the `TRIM` operand", ",", 13, 14)),
    ("SELECT ARRAY[1, 2]", ("an expression", "ARRAY", 7, 12)),
    ("SELECT JSON_VALUE(x)", ("an expression", "JSON_VALUE", 7, 17)),
    ("SELECT DECIMAL(10,2)", ("an expression", "DECIMAL", 7, 14)),
    ("ALTER TABLE t RENAME TO s.u", ("`;` or end of input after a statement", ".", 25, 26)),
    ("DELETE FROM t WHERE CURRENT OF c", ("`;` or end of input after a statement", "OF", 28, 30)),
    ("INSERT INTO t (a) DEFAULT VALUES",
     ("`VALUES` or a query to populate the column list", "`DEFAULT VALUES`", 18, 32)),
])
def test_shared_form_errors(dialect, sql, expected):
    assert error(sql, dialect) == expected


@pytest.mark.parametrize("dialect", ["bigquery", "snowflake"])
@pytest.mark.parametrize("sql", [
    "SELECT LISTAGG(ALL x, ',') WITHIN GROUP (ORDER BY x), SUM(x) FILTER (WHERE x > 0), GROUPING(*) FROM t",
    "SELECT SUM(a) OVER (PARTITION BY b ORDER BY c DESC NULLS LAST ROWS BETWEEN UNBOUNDED PRECEDING AND CURRENT ROW)",
    "SELECT NUMBER(10,2) '1.5', DECIMAL(10,2) '1.5', s.my_type 'abc', CURRENT_TIMESTAMP(3), CURRENT_SCHEMA()",
    "SELECT TRIM(BOTH 'x' FROM s), SUBSTRING(s FROM 2 FOR 3), SUBSTRING(s, 2, 3), EXTRACT(year FROM d)",
    "INSERT INTO t (SELECT 1)",
])
def test_shared_forms_round_trip(dialect, sql):
    round_trips(sql, dialect)
