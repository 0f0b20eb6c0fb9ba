"""The sqlite grammar: statement dispatch, the query core, the expression
loop, operands and calls, FROM items and types.

Trees are compared with every meta squeezed to "start-end#id" (see
query_trees.py), so the fragments pin spans and node ids exactly, gaps left
by abandoned attempts included.
"""

import functools
import sqlite3

import pytest

import helpers
import korvel
from helpers import col, lit, load_document, own_sym, word_sym

from tree_compare import round_trip_fault

statements = functools.partial(helpers.statements, dialect="sqlite")
error = functools.partial(helpers.error, dialect="sqlite")
item = functools.partial(helpers.item, dialect="sqlite")


def query(sql):
    (stmt,) = statements(sql)
    return stmt["Query"]["query"]


def select(sql):
    return query(sql)["body"]["Select"]["select"]


def from_item(sql):
    (twj,) = select(sql)["from"]
    return twj


def render(sql):
    return korvel.render_sql(sql, dialect="sqlite")


def binop(left, op, right, meta):
    return {"BinaryOp": {"left": left, "op": op, "right": right, "meta": meta}}


def sqlite_accepts(sql):
    """Whether sqlite itself reads the statement (EXPLAIN over tables t, u)."""
    db = sqlite3.connect(":memory:")
    db.execute("CREATE TABLE t (a, b, c)")
    db.execute("CREATE TABLE u (a, b, c)")
    db.execute("CREATE INDEX i ON t (a)")
    try:
        db.execute("EXPLAIN " + sql)
    except sqlite3.OperationalError as e:
        return "syntax error" not in str(e) and "incomplete input" not in str(e)
    except sqlite3.ProgrammingError:
        return True  # read, but its parameters are not bound here
    return True


# ---- statement dispatch -------------------------------------------------------------


@pytest.mark.parametrize("sql, expected", [
    ("SET x = 1", ("a statement", "SET", 0, 3)),
    ("SHOW TABLES", ("a statement", "SHOW", 0, 4)),
    ("GRANT SELECT ON t TO u", ("a statement", "GRANT", 0, 5)),
    ("MERGE INTO t USING u ON 1 WHEN MATCHED THEN DELETE", ("a statement", "MERGE", 0, 5)),
    ("FROM t SELECT *", ("a statement", "FROM", 0, 4)),
    ('"ALTER" TABLE t', ("a statement", '"ALTER"', 0, 7)),
    ("CREATE UNIQUE VIEW v AS SELECT 1", ("`INDEX`", "VIEW", 14, 18)),
    ("CREATE TEMP INDEX i ON t(a)", ("`TABLE`", "INDEX", 12, 17)),
    ("CREATE TEMP VIRTUAL TABLE v USING m", ("`TABLE`", "VIRTUAL", 12, 19)),
    ("CREATE OR REPLACE VIEW v AS SELECT 1", ("`TABLE`", "OR", 7, 9)),
    ("CREATE SCHEMA s", ("`TABLE`", "SCHEMA", 7, 13)),
    ("WITH c AS (SELECT 1) MERGE INTO t USING u ON 1 WHEN MATCHED THEN DELETE",
     ("`SELECT`, `TABLE`, `VALUES`, `FROM`, `(`, `INSERT`, `UPDATE`, or `DELETE` after `WITH`", "MERGE", 21, 26)),
    ("WITH c AS (SELECT 1) (SELECT * FROM c)", ("`SELECT`, `TABLE`, or `VALUES`", "(", 21, 22)),
])
def test_statement_starts_sqlite_refuses(sql, expected):
    assert error(sql) == expected


def test_query_statement_takes_the_last_id_and_the_query_span():
    (stmt,) = statements("SELECT 1")
    assert stmt["Query"]["meta"] == "0-8#7"
    assert stmt["Query"]["query"]["meta"] == "0-8#6"


def test_with_statement_query_spans_from_with():
    q = query("WITH c AS (SELECT 1) SELECT * FROM c")
    assert q["with"]["meta"] == "0-20#10"
    assert q["meta"] == "0-36#17"


# ---- query core ----------------------------------------------------------------------


@pytest.mark.parametrize("sql, limit, offset, syntax, meta", [
    ("SELECT 1 LIMIT 5, 10", lit(18, 20, 8), lit(15, 16, 6), "CommaOffset", "9-20#10"),
    ("SELECT 1 LIMIT 10 OFFSET 5", lit(15, 17, 6), lit(25, 26, 8), "LimitOffset", "9-26#10"),
    ("SELECT 1 LIMIT 10", lit(15, 17, 6), None, "LimitOffset", "9-17#8"),
])
def test_limit_forms(sql, limit, offset, syntax, meta):
    assert query(sql)["limit"] == {"limit": limit, "offset": offset, "syntax": syntax, "with_ties": None,
                                   "percent": None, "fetch_spelling": "FirstRows", "meta": meta}


@pytest.mark.parametrize("sql, expected", [
    ("(SELECT 1)", ("`SELECT`, `TABLE`, or `VALUES`", "(", 0, 1)),
    ("SELECT 1 UNION (SELECT 2)", ("`SELECT`, `TABLE`, or `VALUES`", "(", 15, 16)),
    ("VALUES (1, 2), (3)", ("every VALUES row to have the same number of columns",
                            "a row with 1 columns after a row with 2", 0, 18)),
    ("VALUES (1), (2),", ("`(` to open the VALUES row", "end of input", 16, 16)),
    ("SELECT 1 ORDER BY 1 OFFSET 5", ("`;` or end of input after a statement", "OFFSET", 20, 26)),
    ("SELECT 1 ORDER BY 1 FETCH FIRST 1 ROW ONLY", ("`;` or end of input after a statement", "FETCH", 20, 25)),
    ("SELECT 1 OFFSET 5", ("`;` or end of input after a statement", "5", 16, 17)),
    ("TABLE a.b.c", ("a relation name of at most two parts (schema.table)", "a.b.c", 6, 11)),
    ("TABLE ONLY t", ("a table relation supported by this dialect", "ONLY", 6, 10)),
    ("TABLE t*", ("a table relation supported by this dialect", "*", 7, 8)),
    ("SELECT 1 ORDER BY x NULLS", ("`FIRST` or `LAST`", "end of input", 25, 25)),
    ("SELECT * EXCLUDE (a) FROM t", ("`;` or end of input after a statement", "EXCLUDE", 9, 16)),
    ("SELECT 1 FROM t GROUP BY ()", ("an expression", ")", 26, 27)),
])
def test_query_errors(sql, expected):
    assert error(sql) == expected


def test_parenthesized_subquery_in_from_keeps_the_inner_body():
    derived = from_item("SELECT * FROM ((SELECT 1))")["relation"]["Derived"]
    # The inner Query's id (7) is used by no node: the body stands alone.
    assert derived["subquery"]["body"]["Select"]["meta"] == "16-24#6"
    assert derived["subquery"]["meta"] == "15-25#8"
    assert derived["meta"] == "14-26#9"


def test_parenthesized_subquery_with_order_by_keeps_its_query():
    derived = from_item("SELECT * FROM ((SELECT 1 ORDER BY 1))")["relation"]["Derived"]
    body = derived["subquery"]["body"]["Query"]
    assert body["meta"] == "15-36#11"
    assert body["query"]["order_by"][0]["meta"] == "34-35#9"


@pytest.mark.parametrize("sql, alias, spelling", [
    ("SELECT 1 'one'", {"sym": word_sym("one"), "quote": "Single", "meta": "9-14#3"}, "Bare"),
    ('SELECT 1 AS "one"', {"sym": word_sym("one"), "quote": "Double", "meta": "12-17#3"}, "As"),
    ("SELECT 1 one", {"sym": word_sym("one"), "quote": "None", "meta": "9-12#3"}, "Bare"),
    ("SELECT 1 offset", {"sym": word_sym("offset"), "quote": "None", "meta": "9-15#3"}, "Bare"),
])
def test_select_item_aliases(sql, alias, spelling):
    (it,) = select(sql)["projection"]
    assert (it["Expr"]["alias"], it["Expr"]["alias_spelling"]) == (alias, spelling)


def test_order_by_item_and_qualified_wildcard():
    q = query("SELECT t.* FROM t ORDER BY x DESC NULLS LAST")
    assert q["body"]["Select"]["select"]["projection"] == [
        {"QualifiedWildcard": {"name": [{"sym": word_sym("t"), "quote": "None", "meta": "7-8#1"}], "options": None,
                               "alias": None, "alias_spelling": "As", "meta": "7-10#3"}}]
    assert q["order_by"] == [{"expr": col(own_sym(0), 27, 28, 9), "asc": False, "using": None, "nulls_first": False,
                              "meta": "27-44#11"}]


# ---- expressions ---------------------------------------------------------------------


@pytest.mark.parametrize("sql, expected", [
    ("a = b = c", binop(binop(col(word_sym("a"), 7, 8, 1), {"Eq": "Single"}, col(own_sym(0), 11, 12, 3), "7-12#5"),
                        {"Eq": "Single"}, col(word_sym("c"), 15, 16, 6), "7-16#8")),
    ("a == b", binop(col(word_sym("a"), 7, 8, 1), {"Eq": "Double"}, col(own_sym(0), 12, 13, 3), "7-13#5")),
    ("a <> b", binop(col(word_sym("a"), 7, 8, 1), {"NotEq": "AngleBracket"}, col(own_sym(0), 12, 13, 3), "7-13#5")),
    ("a != b", binop(col(word_sym("a"), 7, 8, 1), {"NotEq": "Bang"}, col(own_sym(0), 12, 13, 3), "7-13#5")),
    ("a IS b", binop(col(word_sym("a"), 7, 8, 1), {"IsNotDistinctFrom": "Is"}, col(own_sym(0), 12, 13, 3), "7-13#5")),
    ("a IS NOT b", binop(col(word_sym("a"), 7, 8, 1), {"IsDistinctFrom": "Is"}, col(own_sym(0), 16, 17, 3), "7-17#5")),
    ("a IS NOT DISTINCT FROM b",
     binop(col(word_sym("a"), 7, 8, 1), {"IsNotDistinctFrom": "Keyword"}, col(own_sym(0), 30, 31, 3), "7-31#5")),
    ("a IS TRUE", binop(col(word_sym("a"), 7, 8, 1), {"IsNotDistinctFrom": "Is"},
                        lit(12, 16, 3, {"Boolean": True}), "7-16#5")),
    ("a -> 'k' || 'x'", binop(binop(col(word_sym("a"), 7, 8, 1), "JsonGet", lit(12, 15, 3, "String"), "7-15#5"),
                              "StringConcat", lit(19, 22, 6, "String"), "7-22#8")),
    ("a GLOB b AND c MATCH d",
     binop(binop(col(word_sym("a"), 7, 8, 1), "Glob", col(own_sym(0), 14, 15, 3), "7-15#5"), "And",
           binop(col(word_sym("c"), 20, 21, 6), "Match", col(own_sym(1), 28, 29, 8), "20-29#10"), "7-29#11")),
    ("a NOT GLOB 'x*'", {"UnaryOp": {"op": "Not", "expr": binop(col(word_sym("a"), 7, 8, 1), "Glob",
                                                                lit(18, 22, 3, "String"), "7-22#5"),
                                     "meta": "7-22#6"}}),
    ("a REGEXP 'x'", binop(col(word_sym("a"), 7, 8, 1), {"Regexp": "Regexp"}, lit(16, 19, 3, "String"), "7-19#5")),
])
def test_binary_operators(sql, expected):
    assert item(sql) == expected


@pytest.mark.parametrize("sql, negated, spelling, meta", [
    ("a IS NULL", False, "Is", "7-16#3"),
    ("a IS NOT NULL", True, "Is", "7-20#3"),
    ("a ISNULL", False, "Postfix", "7-15#3"),
    ("a NOTNULL", True, "Postfix", "7-16#3"),
    ("a NOT NULL", True, "PostfixNotNull", "7-17#3"),
])
def test_null_tests(sql, negated, spelling, meta):
    assert item(sql) == {"IsNull": {"expr": col(word_sym("a"), 7, 8, 1), "negated": negated, "spelling": spelling,
                                    "meta": meta}}


@pytest.mark.parametrize("sql, kind, list_metas, meta", [
    ("a IN ()", "InList", [], "7-14#3"),
    ("a NOT IN (1, 2)", "InList", ["17-18#4", "20-21#6"], "7-22#7"),
    ("a IN ((1), (2))", "InList", ["14-15#4", "19-20#6"], "7-22#7"),
    ("a IN ((SELECT 1), 2)", "InList", ["13-23#16", "25-26#18"], "7-27#19"),
])
def test_in_lists(sql, kind, list_metas, meta):
    e = item(sql)[kind]
    assert [next(iter(x.values()))["meta"] for x in e["list"]] == list_metas
    assert e["meta"] == meta


@pytest.mark.parametrize("sql, meta", [
    ("a IN (SELECT 1)", "7-22#9"),
    ("a IN ((SELECT 1))", "7-24#10"),
    ("a IN (VALUES (1))", "7-24#9"),
])
def test_in_subqueries(sql, meta):
    assert item(sql)["InSubquery"]["meta"] == meta


def test_between_and_collate():
    e = item("a NOT BETWEEN 1 AND 2 AND b")
    assert e["BinaryOp"]["op"] == "And"
    between = e["BinaryOp"]["left"]["Between"]
    assert (between["negated"], between["symmetric"], between["meta"]) == (True, False, "7-28#7")
    assert item("- a COLLATE b")["Collate"]["collate"]["expr"]["UnaryOp"]["op"] == "Minus"
    assert item("a || b COLLATE c")["BinaryOp"]["right"]["Collate"]["meta"] == "12-23#7"


@pytest.mark.parametrize("sql, expected", [
    ("SELECT x COLLATE 'nocase'", ("`;` or end of input after a statement", "COLLATE", 9, 16)),
    ("SELECT a ^ b", ("`;` or end of input after a statement", "^", 9, 10)),
    ("SELECT a::int", ("`;` or end of input after a statement", "::", 8, 10)),
    ("SELECT a ILIKE b", ("`;` or end of input after a statement", "b", 15, 16)),
    ("SELECT CASE x END", ("`WHEN` after `CASE`", "END", 14, 17)),
    ("SELECT CAST x AS INTEGER", ("`(` after the cast keyword", "x", 12, 13)),
    ("SELECT NULLIF(a)", ("a `NULLIF(a, b)` call with exactly two arguments", "NULLIF(a)", 7, 16)),
    ("SELECT NULLIF(DISTINCT a, b)",
     ("a `NULLIF(a, b)` call with exactly two arguments", "NULLIF(DISTINCT a, b)", 7, 28)),
    ("SELECT EXISTS (1)", ("a subquery", "1", 15, 16)),
    ("SELECT EXISTS ((SELECT 1))", ("a subquery", "(", 15, 16)),
    ("SELECT EXISTS", ("an expression", "EXISTS", 7, 13)),
    ("SELECT AND", ("an expression", "AND", 7, 10)),
    ("SELECT 'a' 'b'", ("a newline between adjacent string literals", "'b'", 11, 14)),
    ("SELECT ?0", ("a numbered parameter index between ?1 and ?32766", "?0", 7, 9)),
    ("SELECT ?32767", ("a numbered parameter index between ?1 and ?32766", "?32767", 7, 13)),
    ("SELECT ?99999999999", ("a numbered parameter index between ?1 and ?32766", "?99999999999", 7, 19)),
    ("SELECT f(a b)", ("`)` to close the function call", "b", 11, 12)),
    ("SELECT SUBSTRING(x FROM 2)", ("`)` to close the function call", "FROM", 19, 23)),
])
def test_expression_errors(sql, expected):
    assert error(sql) == expected


@pytest.mark.parametrize("sql, expected", [
    ("?", {"Parameter": {"kind": "Anonymous", "meta": "7-8#1"}}),
    ("?7", {"Parameter": {"kind": {"Numbered": 7}, "meta": "7-9#1"}}),
    (":x", {"Parameter": {"kind": {"Named": {"name": own_sym(0), "sigil": "Colon"}}, "meta": "7-9#1"}}),
    ("@x", {"Parameter": {"kind": {"Named": {"name": own_sym(0), "sigil": "At"}}, "meta": "7-9#1"}}),
    ("$x", {"Parameter": {"kind": {"Named": {"name": own_sym(0), "sigil": "Dollar"}}, "meta": "7-9#1"}}),
    ("X'0A'", lit(7, 12, 1, {"BitString": {"radix": "Hex"}})),
    ("'a'\n'b'", lit(7, 14, 1, "String")),
    ("CURRENT_TIMESTAMP(3)",
     {"SpecialFunction": {"keyword": "CurrentTimestamp", "precision": 3, "meta": "7-27#1"}}),
    ("CURRENT_DATE", {"SpecialFunction": {"keyword": "CurrentDate", "precision": None, "meta": "7-19#1"}}),
    ("nullif", col(word_sym("nullif"), 7, 13, 1)),
    ("NOT a", {"UnaryOp": {"op": "Not", "expr": col(word_sym("a"), 11, 12, 1), "meta": "7-12#3"}}),
])
def test_operands(sql, expected):
    assert item(sql) == expected


def test_case_ids_and_spans():
    case = item("CASE WHEN a THEN 1 END")["Case"]
    assert case["meta"] == "7-29#7"
    assert case["case"]["meta"] == "7-29#6"
    assert case["case"]["operand"] is None and case["case"]["else_result"] is None
    assert case["case"]["when_clauses"][0]["meta"] == "12-25#5"


@pytest.mark.parametrize("sql, check", [
    ("CAST(x AS INTEGER)", lambda e: e["Cast"]["syntax"] == "Call" and not e["Cast"]["try_cast"]),
    ("current_schema()", lambda e: "Function" in e),
    ("glob(x, 'a*')", lambda e: "Function" in e),
    ("substr(x, 1)", lambda e: "Function" in e),
    ("replace(a, b, c)", lambda e: "Function" in e),
    ("extract(x)", lambda e: "Function" in e),
    ("NULLIF(a, b)", lambda e: "Function" in e),
    ("EXISTS (SELECT 1)", lambda e: "Exists" in e),
    ("count(*)", lambda e: e["Function"]["call"]["wildcard"] and e["Function"]["call"]["args"] == []),
    ("count(DISTINCT a)", lambda e: e["Function"]["call"]["quantifier"] == "Distinct"),
    ("f()", lambda e: e["Function"]["call"]["args"] == []),
    ("group_concat(a ORDER BY b)", lambda e: len(e["Function"]["call"]["order_by"]) == 1),
    ("sum(a) FILTER (WHERE a > 0) OVER (PARTITION BY b)",
     lambda e: e["Function"]["call"]["filter"] is not None and e["Function"]["call"]["over"] is not None),
])
def test_operand_forms(sql, check):
    assert check(item(sql))


# ---- FROM items ----------------------------------------------------------------------


def test_left_join_ids_follow_the_operands():
    twj = from_item("SELECT * FROM a LEFT JOIN b ON x")
    (join,) = twj["joins"]
    assert join["operator"]["LeftOuter"]["constraint"]["On"]["meta"] == "28-32#8"
    assert join["operator"]["LeftOuter"]["meta"] == "16-32#9"
    assert join["meta"] == "16-32#10"
    assert twj["meta"] == "14-32#11"


@pytest.mark.parametrize("sql, operator", [
    ("SELECT * FROM a JOIN b", {"Inner": {"straight": False, "inner": False,
                                          "constraint": {"None": {"meta": "22-22#6"}}, "meta": "16-22#7"}}),
    ("SELECT * FROM a INNER JOIN b ON c",
     {"Inner": {"straight": False, "inner": True,
                "constraint": {"On": {"expr": col(word_sym("c"), 32, 33, 6), "meta": "29-33#8"}}, "meta": "16-33#9"}}),
    ("SELECT * FROM a LEFT JOIN b", {"LeftOuter": {"outer": False, "constraint": {"None": {"meta": "27-27#6"}},
                                                   "meta": "16-27#7"}}),
    ("SELECT * FROM a LEFT OUTER JOIN b USING (x, y)",
     {"LeftOuter": {"outer": True, "constraint": {"Using": {
         "columns": [{"sym": own_sym(1), "quote": "None", "meta": "41-42#6"},
                     {"sym": own_sym(2), "quote": "None", "meta": "44-45#7"}],
         "alias": None, "meta": "34-46#8"}}, "meta": "16-46#9"}}),
    ("SELECT * FROM a NATURAL LEFT JOIN b",
     {"LeftOuter": {"outer": False, "constraint": {"Natural": {"meta": "16-23#6"}}, "meta": "16-33#7"}}),
    ("SELECT * FROM a NATURAL CROSS JOIN b",
     {"Inner": {"straight": False, "inner": False, "constraint": {"Natural": {"meta": "16-23#6"}},
                "meta": "16-34#7"}}),
    ("SELECT * FROM a CROSS JOIN b", {"Cross": {"meta": "16-26#6"}}),
])
def test_join_operators(sql, operator):
    (join,) = from_item(sql)["joins"]
    assert join["operator"] == operator


@pytest.mark.parametrize("sql, expected", [
    ("SELECT * FROM a,", ("a table name, function call, or `(`", "end of input", 16, 16)),
    ("SELECT * FROM a NATURAL JOIN b ON c", ("`;` or end of input after a statement", "ON", 31, 33)),
    ("SELECT * FROM a CROSS JOIN b ON c", ("`;` or end of input after a statement", "ON", 29, 31)),
    ("SELECT * FROM a JOIN b USING (x) AS u", ("a join constraint supported by this dialect", "AS", 33, 35)),
    ("SELECT * FROM a JOIN b USING ()", ("an identifier", ")", 30, 31)),
    ("SELECT * FROM a CROSS APPLY b", ("`JOIN`", "APPLY", 22, 27)),
    ("SELECT * FROM a LEFT SEMI JOIN b", ("`JOIN`", "SEMI", 21, 25)),
    ("SELECT * FROM t INDEXED", ("`BY`", "end of input", 23, 23)),
    ("SELECT * FROM t INDEXED BY i AS x", ("`;` or end of input after a statement", "AS", 29, 31)),
    ("SELECT * FROM t AS x (a, b)", ("a table alias supported by this dialect", "(", 21, 22)),
    ("SELECT * FROM f(x) e (k, v)", ("a table alias supported by this dialect", ",", 23, 24)),
    ("SELECT * FROM f(x) OVER (PARTITION BY y)",
     ("a plain table function: a function in FROM cannot carry an `OVER`, `FILTER`, or `WITHIN GROUP` clause",
      "f(x) OVER (PARTITION BY y)", 14, 40)),
    ("SELECT * FROM a.b.c", ("a relation name of at most two parts (schema.table)", "a.b.c", 14, 19)),
    ("SELECT * FROM t *", ("a table relation supported by this dialect", "*", 16, 17)),
    ("SELECT * FROM ONLY t", ("a table expression supported by this dialect", "ONLY", 14, 18)),
    ("SELECT * FROM LATERAL (SELECT 1)", ("a table expression supported by this dialect", "LATERAL", 14, 21)),
    ("SELECT * FROM t AS x TABLESAMPLE bernoulli (5)",
     ("a table expression supported by this dialect", "TABLESAMPLE", 21, 32)),
    ("SELECT * FROM 'x'", ("a table name, function call, or `(`", "'x'", 14, 17)),
    ("SELECT * FROM VALUES (1)", ("a table name, function call, or `(`", "VALUES", 14, 20)),
])
def test_from_errors(sql, expected):
    assert error(sql) == expected


@pytest.mark.parametrize("sql, alias, indexed_by", [
    ("SELECT * FROM t AS x INDEXED BY i",
     {"name": {"sym": own_sym(0), "quote": "None", "meta": "19-20#3"}, "columns": [], "spelling": "As", "meta": "19-20#4"},
     {"Named": {"index": {"sym": own_sym(1), "quote": "None", "meta": "32-33#5"}, "meta": "21-33#6"}}),
    ("SELECT * FROM t NOT INDEXED", None, {"NotIndexed": {"meta": "16-27#3"}}),
    ("SELECT * FROM t window", {"name": {"sym": word_sym("window"), "quote": "None", "meta": "16-22#3"}, "columns": [],
                                "spelling": "Bare", "meta": "16-22#4"}, None),
    ("SELECT * FROM t ASOF JOIN u", {"name": {"sym": own_sym(0), "quote": "None", "meta": "16-20#3"}, "columns": [],
                                     "spelling": "Bare", "meta": "16-20#4"}, None),
])
def test_table_suffixes(sql, alias, indexed_by):
    table = from_item(sql)["relation"]["Table"]
    assert (table["alias"], table["indexed_by"]) == (alias, indexed_by)


def test_window_after_a_table_starts_the_window_clause():
    s = select("SELECT * FROM t WINDOW w AS (ORDER BY a)")
    assert s["from"][0]["relation"]["Table"]["alias"] is None
    assert [w["meta"] for w in s["windows"]] == ["23-40#10"]


def test_table_function_column_definitions():
    f = from_item("SELECT * FROM f(j) AS e (k TEXT, v INTEGER)")["relation"]["Function"]
    assert f["alias"] == {"name": {"sym": own_sym(2), "quote": "None", "meta": "22-23#7"}, "columns": [],
                          "spelling": "As", "meta": "22-43#14"}
    assert [c["meta"] for c in f["column_defs"]] == ["25-31#10", "33-42#13"]
    g = from_item("SELECT * FROM f(x) AS (a INT)")["relation"]["Function"]
    assert g["alias"] is None and [c["meta"] for c in g["column_defs"]] == ["23-28#9"]


@pytest.mark.parametrize("sql, factor", [
    ("SELECT * FROM main.t", {"Table": [["14-18#2", "19-20#3"], "14-20#4"]}),
    ("SELECT * FROM a.b.c(1)", {"Function": [["14-15#2", "16-17#3", "18-19#4"], "14-22#9"]}),
    ("SELECT * FROM current_schema()", {"Function": [["14-28#2"], "14-30#4"]}),
])
def test_named_factors(sql, factor):
    (kind, (parts, meta)), = factor.items()
    f = from_item(sql)["relation"][kind]
    names = f["name"] if kind == "Table" else f["function"]["name"]
    assert ([p["meta"] for p in names], f["meta"]) == (parts, meta)


def test_special_function_factors():
    f = from_item("SELECT * FROM CURRENT_TIMESTAMP(3) AS now")["relation"]["SpecialFunction"]
    assert (f["keyword"], f["precision"], f["alias"]["meta"], f["meta"]) == ("CurrentTimestamp", 3, "38-41#3",
                                                                             "14-41#4")
    assert error("SELECT * FROM CURRENT_DATE(1)") == ("`;` or end of input after a statement", "(", 26, 27)


# ---- types ---------------------------------------------------------------------------


def cast_type(type_sql):
    return item(f"CAST(x AS {type_sql})")["Cast"]["data_type"]


@pytest.mark.parametrize("type_sql, expected", [
    # The strict attempt's ids (3 and 4: a user-defined UNSIGNED) stay taken.
    ("UNSIGNED BIG INT", {"Liberal": {"words": [{"sym": own_sym(1), "quote": "None", "meta": "17-25#5"},
                                                {"sym": own_sym(2), "quote": "None", "meta": "26-29#6"},
                                                {"sym": own_sym(3), "quote": "None", "meta": "30-33#7"}],
                                      "args": [], "meta": "17-33#8"}}),
    ("INT UNSIGNED", {"Liberal": {"words": [{"sym": own_sym(1), "quote": "None", "meta": "17-20#4"},
                                            {"sym": own_sym(2), "quote": "None", "meta": "21-29#5"}],
                                  "args": [], "meta": "17-29#6"}}),
    ("VARCHAR(10, 20)", {"Liberal": {"words": [{"sym": own_sym(1), "quote": "None", "meta": "17-24#3"}],
                                     "args": [10, 20], "meta": "17-32#4"}}),
    ("DECIMAL(10, 2)", {"Decimal": {"spelling": "Decimal", "precision": 10, "scale": 2, "meta": "17-31#3"}}),
    ("DOUBLE PRECISION", {"Double": {"spelling": "DoublePrecision", "meta": "17-33#3"}}),
    ("INT(11)", {"Integer": {"spelling": "Int", "display_width": 11, "meta": "17-24#3"}}),
])
def test_types(type_sql, expected):
    assert cast_type(type_sql) == expected


@pytest.mark.parametrize("type_sql, variant", [
    ("DOUBLE", "UserDefined"), ("DATETIME", "UserDefined"), ("BLOB", "UserDefined"), ("TINYINT", "UserDefined"),
    ("TEXT", "Text"), ("INTERVAL DAY TO SECOND(3)", "Interval"),
])
def test_type_variants(type_sql, variant):
    assert list(cast_type(type_sql)) == [variant]


@pytest.mark.parametrize("sql, expected", [
    ("SELECT CAST(x AS VARCHAR(10, 20, 30))", ("`)` to close the type modifier", ",", 31, 32)),
    ("SELECT CAST(x AS DECIMAL(10, -2))", ("an unsigned integer type modifier", "-", 29, 30)),
    ("SELECT CAST(x AS NULL)", ("a data type", "NULL", 17, 21)),
])
def test_type_errors(sql, expected):
    assert error(sql) == expected


# ---- real queries, with sqlite itself as the judge of their syntax ------------------------


REAL_QUERIES = [
    "SELECT a FROM t WHERE b GLOB 'x*' AND c NOT GLOB '?y'",
    "SELECT a FROM t WHERE a IS NOT NULL AND b IS c",
    "SELECT * FROM t INDEXED BY i WHERE a = 1",
    "SELECT * FROM t NOT INDEXED",
    "SELECT a FROM t ORDER BY a LIMIT 5, 10",
    "SELECT a || '-' || b FROM t WHERE a = ?1 OR b = :name OR c = @name OR c = $name",
    "SELECT X'ABCD', CAST(a AS TEXT) FROM t",
    "SELECT a, row_number() OVER (PARTITION BY b ORDER BY c DESC) AS rn FROM t",
    "SELECT sum(a) OVER w FROM t WINDOW w AS (ORDER BY b ROWS BETWEEN 1 PRECEDING AND CURRENT ROW)",
    "WITH RECURSIVE cnt(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM cnt WHERE x < 10) SELECT x FROM cnt",
    "SELECT t.a, u.b FROM t LEFT JOIN u USING (a) NATURAL JOIN t AS t2",
    "SELECT a FROM t WHERE a IN (SELECT a FROM u) AND b NOT IN (1, 2, 3) AND c BETWEEN 1 AND 5",
    "SELECT count(*) FILTER (WHERE a > 0), group_concat(b, ',') FROM t GROUP BY c HAVING count(*) > 1",
    "SELECT CASE WHEN a THEN 'x' ELSE 'y' END, coalesce(a, b), ifnull(a, 0) FROM t",
    "SELECT * FROM (SELECT a FROM t) AS s JOIN u ON s.a = u.a",
    "SELECT a FROM t UNION SELECT a FROM u EXCEPT SELECT b FROM t ORDER BY 1 LIMIT 3 OFFSET 1",
    "SELECT json_extract(a, '$.x'), a -> '$.y', a ->> 'z' FROM t",
    "SELECT * FROM t WHERE EXISTS (SELECT 1 FROM u WHERE u.a = t.a)",
    "VALUES (1, 'a'), (2, 'b')",
    "SELECT a COLLATE NOCASE FROM t ORDER BY b COLLATE BINARY DESC NULLS LAST",
    "SELECT a FROM t WHERE a REGEXP '^x' AND b LIKE 'y%' ESCAPE '\\'",
    "SELECT value FROM json_each('[1, 2]')",
]


@pytest.mark.parametrize("sql", REAL_QUERIES)
def test_real_queries_parse_and_round_trip(sql):
    assert sqlite_accepts(sql)
    korvel.parse(sql, dialect="sqlite")
    canonical = render(sql)
    assert render(canonical) == canonical


# ---- CREATE TABLE --------------------------------------------------------------------


def create(sql):
    (stmt,) = statements(sql)
    return stmt["CreateTable"]["create"]


def column(sql):
    (element,) = create(sql)["body"]["Definition"]["elements"]
    return element["Column"]["column"]


def test_column_list_is_first_tried_as_a_ctas_list():
    body = create("CREATE TABLE t (a, b)")["body"]["Definition"]
    # The abandoned column-list reading took ids 2 and 3.
    assert [e["Column"]["column"]["name"]["meta"] for e in body["elements"]] == ["16-17#4", "19-20#7"]
    assert body["meta"] == "15-21#10"


@pytest.mark.parametrize("sql, kind, columns, with_data, options", [
    ("CREATE TABLE t (a) AS SELECT 1", "AsQuery", ["16-17#2"], None, []),
    # WITH is no reserved word in sqlite: after a bare item it would be the item's alias.
    ("CREATE TABLE t AS SELECT 1 AS x WITH NO DATA", "AsQuery", [], False, []),
    ("CREATE TABLE t STRICT AS SELECT 1", "AsQuery", [], None, ["Strict"]),
    ("CREATE TABLE t ()", "Definition", None, None, []),
    ("CREATE TABLE t (a INT) WITHOUT ROWID, STRICT", "Definition", None, None, ["WithoutRowid", "Strict"]),
    ("CREATE TABLE t (a INT) WITHOUT ROWID STRICT", "Definition", None, None, ["WithoutRowid", "Strict"]),
])
def test_table_bodies_and_options(sql, kind, columns, with_data, options):
    c = create(sql)
    body = c["body"][kind]
    if kind == "AsQuery":
        assert ([i["meta"] for i in body["columns"]], body["with_data"]) == (columns, with_data)
    assert [next(iter(o["kind"])) for o in c["options"]] == options


def test_options_take_two_ids_each():
    # The abandoned AS-query attempt read `(a)` and both options (ids 2 to 6).
    assert create("CREATE TABLE t (a) WITHOUT ROWID STRICT")["options"] == [
        {"kind": {"WithoutRowid": {"meta": "19-32#11"}}, "meta": "19-32#12"},
        {"kind": {"Strict": {"meta": "33-39#13"}}, "meta": "33-39#14"}]


def test_each_column_option_is_a_constraint_of_its_own():
    c = column("CREATE TABLE t (a INTEGER PRIMARY KEY DESC ON CONFLICT REPLACE AUTOINCREMENT)")
    assert c["constraints"] == [
        {"name": None, "option": {"PrimaryKey": {"ascending": False, "index_tablespace": None, "meta": "26-42#5"}},
         "conflict": "Replace", "characteristics": None, "meta": "26-62#6"},
        {"name": None, "option": {"AutoIncrement": {"spelling": "Joined", "meta": "63-76#7"}},
         "conflict": None, "characteristics": None, "meta": "63-76#8"}]


@pytest.mark.parametrize("sql, data_type, options", [
    ("CREATE TABLE t (a DEFAULT 0 UNIQUE)", None, ["Default", "Unique"]),
    ("CREATE TABLE t (a CONSTRAINT c)", None, ["Bare"]),
    ("CREATE TABLE t (a AS (b + 1) STORED)", None, ["Generated"]),
    ("CREATE TABLE t (a INT GENERATED ALWAYS AS (1))", "Integer", ["Generated"]),
    ("CREATE TABLE t (a TEXT COLLATE BINARY NOT NULL)", "Text", ["Collate", "NotNull"]),
    ("CREATE TABLE t (a UNSIGNED BIG INT REFERENCES u (b) ON DELETE CASCADE)", "Liberal", ["References"]),
])
def test_column_definitions(sql, data_type, options):
    c = column(sql)
    assert (c["data_type"] and next(iter(c["data_type"])), [next(iter(k["option"])) for k in c["constraints"]]) == (
        data_type, options)


def test_bare_constraint_may_follow_a_table_constraint_without_a_comma():
    elements = create("CREATE TABLE t (a, CHECK (a > 0) CONSTRAINT c)")["body"]["Definition"]["elements"]
    assert [next(iter(e)) for e in elements] == ["Column", "Constraint", "Constraint"]
    assert elements[2]["Constraint"]["constraint"]["constraint"] == {"Bare": {"meta": "33-45#15"}}


@pytest.mark.parametrize("sql, expected", [
    ("CREATE TABLE if (a INT)", ("`NOT`", "(", 16, 17)),
    ("CREATE TABLE t (a INT,)", ("an identifier", ")", 22, 23)),
    ("CREATE TABLE t", ("`(` to open the table definition", "end of input", 14, 14)),
    ("CREATE TABLE t STRICT", ("`(` to open the table definition", "STRICT", 15, 21)),
    ("CREATE TABLE t (a) STRICT, TABLESPACE x", ("`;` or end of input after a statement", ",", 25, 26)),
    ("CREATE TABLE t (a) WITHOUT OIDS", ("`ROWID`", "OIDS", 27, 31)),
    ("CREATE TABLE t (a) INHERITS (b)", ("`;` or end of input after a statement", "INHERITS", 19, 27)),
    ("CREATE TABLE t (a INT PRIMARY KEY AUTO_INCREMENT)", ("a column constraint", "AUTO_INCREMENT", 34, 48)),
    ("CREATE TABLE t (a INT NOT NULL ON DELETE CASCADE)", ("`CONFLICT`", "DELETE", 34, 40)),
    ("CREATE TABLE t (a INT DEFAULT 1 ON CONFLICT FAIL)", ("a column constraint", "ON", 32, 34)),
    ("CREATE TABLE t (a INT UNIQUE ON CONFLICT x)",
     ("a conflict resolution (`ROLLBACK`, `ABORT`, `FAIL`, `IGNORE`, or `REPLACE`)", "x", 41, 42)),
    ("CREATE TABLE t (a GENERATED BY DEFAULT AS IDENTITY)", ("`IDENTITY`", "IDENTITY", 42, 50)),
    ("CREATE TABLE t (a CHECK (a IN (SELECT 1)))",
     ("a CHECK expression without a subquery (subqueries are not admitted in CHECK under this dialect)",
      ")", 41, 42)),
    ("CREATE TABLE t (a, CHECK (a > 0) UNIQUE (a))", ("`)` to close the table definition", "UNIQUE", 33, 39)),
    ("CREATE TABLE t (primary INT)", ("an identifier", "primary", 16, 23)),
    ("CREATE TABLE t (a, CONSTRAINT c x)", ("a table constraint", "x", 32, 33)),
    ("CREATE TABLE a.b.c (x)", ("a relation name of at most two parts (schema.table)", "a.b.c", 13, 18)),
])
def test_create_table_errors(sql, expected):
    assert error(sql) == expected


# ---- INSERT, REPLACE, UPDATE, DELETE --------------------------------------------------------


def test_insert_ids_follow_reading_order():
    (stmt,) = statements("INSERT INTO t VALUES (1)")
    insert = stmt["Insert"]["insert"]
    assert insert["target"]["meta"] == "12-13#2"
    assert insert["source"]["Values"]["values"]["meta"] == "14-24#6"
    assert insert["source"]["Values"]["meta"] == "14-24#7"
    assert (insert["meta"], stmt["Insert"]["meta"]) == ("0-24#8", "0-24#9")


@pytest.mark.parametrize("sql, or_action, overriding, upsert, returning", [
    ("INSERT OR IGNORE INTO t VALUES (1)", "Ignore", None, False, None),
    ("INSERT INTO t OVERRIDING USER VALUE VALUES (1)", None, "UserValue", False, None),
    ("INSERT INTO t VALUES (1) ON CONFLICT DO NOTHING RETURNING *", None, None, True,
     [{"Wildcard": {"options": None, "alias": None, "alias_spelling": "As", "meta": "58-59#11"}}]),
    ("INSERT INTO t (a) VALUES (1) ON CONFLICT (a) DO UPDATE SET a = excluded.a WHERE a > 0", None, None, True,
     None),
])
def test_insert_clauses(sql, or_action, overriding, upsert, returning):
    (stmt,) = statements(sql)
    insert = stmt["Insert"]["insert"]
    assert (insert["or_action"], insert["overriding"], insert["upsert"] is not None) == (or_action, overriding, upsert)
    assert (insert["returning"] and insert["returning"]["items"]) == returning


def test_default_values_ids():
    (stmt,) = statements("INSERT INTO t DEFAULT VALUES")
    assert stmt["Insert"]["insert"]["source"] == {"DefaultValues": {"default": {"meta": "14-21#3"},
                                                                    "meta": "14-28#4"}}


def test_update_reads_or_action_from_and_returning():
    (stmt,) = statements("UPDATE OR FAIL t SET a = 1 FROM u WHERE t.b = u.b RETURNING a AS x")
    u = stmt["Update"]["update"]
    assert (u["or_action"], len(u["from"]), u["order_by"], u["limit"]) == ("Fail", 1, [], None)
    (it,) = u["returning"]["items"]
    assert (it["Expr"]["alias"]["meta"], it["Expr"]["alias_spelling"]) == ("65-66#21", "As")
    assert (u["meta"], stmt["Update"]["meta"]) == ("0-66#24", "0-66#25")


def test_delete_has_no_using_order_or_limit():
    (stmt,) = statements("DELETE FROM t WHERE a = 1 RETURNING a, *")
    d = stmt["Delete"]["delete"]
    assert (d["using"], d["order_by"], d["limit"]) == ([], [], None)
    assert [next(iter(i)) for i in d["returning"]["items"]] == ["Expr", "Wildcard"]


@pytest.mark.parametrize("sql, expected", [
    ("INSERT INTO t VALUES (1, 2), (3)", ("every VALUES row to have the same number of columns",
                                          "a row with 1 columns after a row with 2", 14, 32)),
    ("INSERT INTO t VALUES (1, 2,)", ("an expression", ")", 27, 28)),
    ("INSERT INTO t (a) DEFAULT VALUES",
     ("`VALUES` or a query to populate the column list", "`DEFAULT VALUES`", 18, 32)),
    ("INSERT INTO t SET a = 1", ("`DEFAULT VALUES`, `VALUES`, or a query", "SET", 14, 17)),
    ("INSERT INTO t BY NAME SELECT 1", ("`DEFAULT VALUES`, `VALUES`, or a query", "BY", 14, 16)),
    ("INSERT t VALUES (1)", ("`INTO`", "t", 7, 8)),
    ("INSERT INTO t OVERRIDING VALUE VALUES (1)", ("`SYSTEM` or `USER`", "VALUE", 25, 30)),
    ("INSERT INTO t VALUES (1) ON DUPLICATE KEY UPDATE a = 1",
     ("`;` or end of input after a statement", "ON", 25, 27)),
    ("INSERT INTO t VALUES (1) RETURNING * AS x", ("`;` or end of input after a statement", "AS", 37, 39)),
    ("DELETE t", ("`FROM`", "t", 7, 8)),
    ("DELETE FROM ONLY t", ("a target table supported by this dialect (without `ONLY`)", "ONLY", 12, 16)),
    ("DELETE FROM t USING u", ("`;` or end of input after a statement", "USING", 14, 19)),
    ("DELETE FROM t ORDER BY a LIMIT 1", ("`;` or end of input after a statement", "ORDER", 14, 19)),
    ("DELETE FROM t INDEXED BY i", ("`;` or end of input after a statement", "BY", 22, 24)),
    ("UPDATE ONLY t SET a = 1", ("a target table supported by this dialect (without `ONLY`)", "ONLY", 7, 11)),
    ("UPDATE t INDEXED BY i SET a = 1", ("`SET`", "BY", 17, 19)),
    ("UPDATE t SET a = 1 RETURNING * AS x", ("`;` or end of input after a statement", "AS", 31, 33)),
])
def test_dml_errors(sql, expected):
    assert error(sql) == expected



def test_conflict_target_takes_expressions():
    sql = "INSERT INTO t (x, y) VALUES (1, 'a') ON CONFLICT (x, lower(y) COLLATE NOCASE) WHERE x > 0 DO NOTHING"
    (stmt,) = statements(sql)
    target = stmt["Insert"]["insert"]["upsert"]["OnConflict"]["conflict"]["target"]["Index"]
    x, collate = target["columns"]
    assert (x["Column"]["meta"], collate["Collate"]["meta"]) == ("50-51#14", "53-76#23")
    assert list(collate["Collate"]["collate"]["expr"]) == ["Function"]
    assert (target["predicate"]["BinaryOp"]["meta"], target["meta"]) == ("84-89#28", "49-89#29")
    assert render(sql) == sql
    assert round_trip_fault(sql, korvel.parse(sql, dialect="sqlite"), "sqlite") is None


# sqlite itself reads each of these; the grammar here has no such form, so each
# stays refused, at the token where the grammar stops and with its phrase.
@pytest.mark.parametrize("sql, expected", [
    # a conflict clause follows a column constraint only, never a table constraint
    ("CREATE TABLE a (b, c, UNIQUE (b, c) ON CONFLICT IGNORE)", ("`)` to close the table definition", "ON", 36, 38)),
    # a conflict target holds expressions, with no sort order
    ("INSERT INTO t (x, y) VALUES (1, 'a') ON CONFLICT (x, lower(y) COLLATE NOCASE ASC, y DESC) DO NOTHING",
     ("`)` to close the ON CONFLICT target", "ASC", 77, 80)),
])
def test_engine_forms_refused_as_the_grammar_gives_them(sql, expected):
    assert sqlite_accepts(sql)
    assert error(sql) == expected

REAL_STATEMENTS = [
    "CREATE TABLE IF NOT EXISTS main.users (id INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT NOT NULL COLLATE NOCASE,"
    " email TEXT UNIQUE ON CONFLICT IGNORE, team INTEGER REFERENCES teams (id) ON DELETE SET NULL,"
    " created DEFAULT CURRENT_TIMESTAMP, CHECK (length(name) > 0))",
    "CREATE TABLE kv (k TEXT PRIMARY KEY, v BLOB) WITHOUT ROWID",
    "CREATE TABLE s (a INT, b ANY, c AS (a * 2) STORED) STRICT",
    "CREATE TEMP TABLE x AS SELECT a, b FROM t",
    "CREATE TABLE p (a, b, PRIMARY KEY (a, b DESC), FOREIGN KEY (b) REFERENCES t (a) DEFERRABLE INITIALLY DEFERRED)",
    "INSERT OR REPLACE INTO t (a, b) VALUES (1, 'x'), (2, 'y')",
    "INSERT INTO t (a, b) SELECT a, b FROM u WHERE true ON CONFLICT (a) DO UPDATE SET b = excluded.b",
    "INSERT INTO t DEFAULT VALUES RETURNING *",
    "REPLACE INTO t (a) VALUES (?)",
    "UPDATE OR IGNORE t SET a = a + 1, b = 'x' WHERE c IS NOT NULL RETURNING a",
    "UPDATE t SET b = u.b FROM u WHERE t.a = u.a",
    "DELETE FROM t WHERE a IN (SELECT a FROM u) RETURNING *",
    "WITH x AS (SELECT 1 AS a) INSERT INTO t (a) SELECT a FROM x",
]


@pytest.mark.parametrize("sql", REAL_STATEMENTS)
def test_real_statements_parse_and_round_trip(sql):
    db = sqlite3.connect(":memory:")
    db.execute("CREATE TABLE teams (id)")
    assert sqlite_accepts(sql)
    korvel.parse(sql, dialect="sqlite")
    canonical = render(sql)
    assert render(canonical) == canonical


# ---- ALTER TABLE, DROP, DETACH, VACUUM, ANALYZE ---------------------------------------------


def test_alter_and_drop_take_their_ids_after_their_parts():
    (alter,) = statements("ALTER TABLE t RENAME COLUMN a TO b")
    assert alter == {"AlterTable": {"alter": {
        "if_exists": False, "name": [{"sym": word_sym("t"), "quote": "None", "meta": "12-13#1"}],
        "actions": [{"RenameColumn": {
            "column_keyword": True, "name": {"parts": [{"sym": word_sym("a"), "quote": "None", "meta": "28-29#2"}],
                                             "meta": "28-29#3"},
            "new_name": {"sym": own_sym(0), "quote": "None", "meta": "33-34#4"}, "meta": "14-34#5"}}],
        "meta": "0-34#6"}, "meta": "0-34#7"}}
    (drop,) = statements("DROP TABLE IF EXISTS a, main.b")
    assert drop["Drop"]["drop"]["object_kind"] == "Table" and drop["Drop"]["drop"]["if_exists"]
    assert [[p["meta"] for p in n] for n in drop["Drop"]["drop"]["names"]] == [["21-22#1"], ["24-28#2", "29-30#3"]]
    assert (drop["Drop"]["drop"]["meta"], drop["Drop"]["meta"]) == ("0-30#4", "0-30#5")


@pytest.mark.parametrize("sql, action", [
    ("ALTER TABLE t ADD c", ("AddColumn", False)),
    ("ALTER TABLE t ADD COLUMN c INTEGER NOT NULL", ("AddColumn", True)),
    ("ALTER TABLE t ADD CHECK (x > 0)", ("AddConstraint", None)),
    ("ALTER TABLE t ADD CONSTRAINT ck CHECK (x > 0)", ("AddConstraint", None)),
    ("ALTER TABLE t DROP a", ("DropColumn", False)),
    ("ALTER TABLE t DROP CONSTRAINT ck", ("DropConstraint", None)),
    ("ALTER TABLE t RENAME a TO b", ("RenameColumn", False)),
    ("ALTER TABLE t RENAME TO u", ("RenameTable", None)),
])
def test_alter_actions(sql, action):
    (stmt,) = statements(sql)
    (a,) = stmt["AlterTable"]["alter"]["actions"]
    (kind, body), = a.items()
    assert (kind, body.get("column_keyword")) == action


def test_utility_statements_take_the_statement_id_first():
    assert statements("DETACH aux") == [{"Detach": {"detach": {
        "database_keyword": False, "if_exists": False, "schema": {"sym": own_sym(0), "quote": "None", "meta": "7-10#1"},
        "meta": "0-10#3"}, "meta": "0-10#2"}}]
    (analyze,) = statements("ANALYZE main.t")
    assert (analyze["Analyze"]["meta"], analyze["Analyze"]["analyze"]["meta"]) == ("0-14#3", "0-14#4")
    (vacuum,) = statements("VACUUM main INTO 'b.db'")
    v = vacuum["Vacuum"]["vacuum"]
    assert (v["schema"]["meta"], v["into"]["Literal"]["meta"], v["meta"]) == ("7-11#1", "17-23#3", "0-23#5")


@pytest.mark.parametrize("sql, schema, into", [
    ("VACUUM", None, False),
    ("VACUUM INTO 'b.db'", None, True),
    ("VACUUM ANALYZE", own_sym(0), False),
    ("DETACH DATABASE aux", None, None),
])
def test_vacuum_and_detach_forms(sql, schema, into):
    (stmt,) = statements(sql)
    if "Vacuum" in stmt:
        v = stmt["Vacuum"]["vacuum"]
        assert (v["schema"] and v["schema"]["sym"], v["into"] is not None, v["analyze"], v["table"]) == (
            schema, into, None, None)
    else:
        assert stmt["Detach"]["detach"]["database_keyword"]


@pytest.mark.parametrize("sql, expected", [
    ("DROP TABLE t CASCADE", ("`;` or end of input after a statement", "CASCADE", 13, 20)),
    ("DROP SCHEMA s", ("`TABLE`, `VIEW`, `MATERIALIZED VIEW`, `INDEX`, `SCHEMA`, `TYPE`, `SEQUENCE`, `MACRO`, or "
                       "`TRIGGER`", "SCHEMA", 5, 11)),
    ("DROP MATERIALIZED VIEW v", ("`TABLE`, `VIEW`, `MATERIALIZED VIEW`, `INDEX`, `SCHEMA`, `TYPE`, `SEQUENCE`, "
                                  "`MACRO`, or `TRIGGER`", "MATERIALIZED", 5, 17)),
    ("ALTER TABLE t ADD CONSTRAINT u UNIQUE (x)", ("an identifier", "CONSTRAINT", 18, 28)),
    ("ALTER TABLE t ADD COLUMN c INTEGER, ADD COLUMN d", ("`;` or end of input after a statement", ",", 34, 35)),
    ("ALTER TABLE t ALTER COLUMN c SET DEFAULT 1", ("`ADD`, `DROP`, `ALTER`, or `RENAME`", "ALTER", 14, 19)),
    ("ALTER TABLE t DROP COLUMN a.b", ("`;` or end of input after a statement", ".", 27, 28)),
    ("ALTER TABLE t RENAME column TO b", ("an identifier", "TO", 28, 30)),
    ("ALTER TABLE IF EXISTS t RENAME TO u", ("`ADD`, `DROP`, `ALTER`, or `RENAME`", "EXISTS", 15, 21)),
    ("ALTER VIEW v RENAME TO w", ("`TABLE`", "VIEW", 6, 10)),
    ("DETACH DATABASE IF EXISTS aux", ("`;` or end of input after a statement", "EXISTS", 19, 25)),
    ("DETACH DATABASE", ("an alias", "end of input", 15, 15)),
    ("VACUUM 'x'", ("`;` or end of input after a statement", "'x'", 7, 10)),
    ("VACUUM INTO", ("an expression", "end of input", 11, 11)),
    ("ANALYZE t (a)", ("`;` or end of input after a statement", "(", 10, 11)),
])
def test_alter_drop_and_utility_errors(sql, expected):
    assert error(sql) == expected


# ---- nested parenthesized queries -----------------------------------------------------------


@pytest.mark.parametrize("prefix, opening, core, closing", [
    ("SELECT * FROM ", "((SELECT 1 FROM ", "t", "))"),
    ("SELECT ", "a IN ((SELECT ", "1", "))"),
    ("SELECT ", "(SELECT ", "1", ")"),
])
def test_deeply_nested_parenthesized_queries_are_read_once_per_level(prefix, opening, core, closing):
    # Every `((` is first tried as a query and given up where it is not one;
    # the attempts are remembered, so 60 levels read in a moment, and the
    # statement still takes the last id of all.
    sql = prefix + opening * 60 + core + closing * 60
    (stmt,) = load_document(korvel.parse(sql, dialect="sqlite", recursion_limit=5000))["statements"]
    assert stmt["Query"]["meta"]["span"] == {"start": 0, "end": len(sql)}
