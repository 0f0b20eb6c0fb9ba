"""The postgres grammar: statement dispatch, queries, expressions, calls and
FROM items, with exact fragments (spans and node ids) and error texts, a
broad set of real PostgreSQL queries, and pglast (PostgreSQL's own parser)
as an oracle where it is installed.
"""

import json

import pytest

import korvel
from helpers import col, ident, lit, load_document
from tree_compare import comparable
from document_helpers import error, kinds, projection, query, select, statement

PG = "postgres"


def symbol_text(sql, number):
    doc = load_document(korvel.parse(sql, dialect=PG))
    first = load_document(korvel.parse("SELECT zz_never_a_keyword", dialect=PG))
    base = first["statements"][0]["Query"]["query"]["body"]["Select"]["select"]["projection"][0]["Expr"]["expr"][
        "Column"]["name"][0]["sym"]
    return doc["symbols"][number - base]


# ---------------------------------------------------------------------------
# Statement dispatch
# ---------------------------------------------------------------------------


@pytest.mark.parametrize(
    "sql, expected, found, start, end",
    [
        ("VACUUM t", "a statement", "VACUUM", 0, 6),
        ("CALL p()", "a statement", "CALL", 0, 4),
        ("DESCRIBE t", "a statement", "DESCRIBE", 0, 8),
        ("LOCK TABLE t", "a statement", "LOCK", 0, 4),
        ("FROM t SELECT a", "a statement", "FROM", 0, 4),
        ("CREATE OR REPLACE TABLE t (a int)", "`VIEW`", "TABLE", 18, 23),
        ("CREATE TRIGGER trg", "`TABLE`", "TRIGGER", 7, 14),
        ("CREATE TEMP FUNCTION f", "`TABLE`", "FUNCTION", 12, 20),
        ("CREATE MATERIALIZED TABLE t", "`VIEW`", "TABLE", 20, 25),
        ("CREATE SCHEMA IF NOT EXISTS s CREATE TABLE t (a int)",
         "the end of the statement: `CREATE SCHEMA IF NOT EXISTS` cannot include an inline schema element",
         "CREATE SCHEMA IF NOT EXISTS s", 0, 29),
        ("CREATE SCHEMA s INSERT INTO t VALUES (1)",
         "the end of the statement: a `CREATE SCHEMA` element must be a CREATE TABLE/VIEW/INDEX/SEQUENCE/TRIGGER "
         "or GRANT", "CREATE SCHEMA s", 0, 15),
        ("CREATE SCHEMA AUTHORIZATION", "an identifier", "end of input", 27, 27),
    ],
)
def test_dispatch_errors(sql, expected, found, start, end):
    assert error(sql, PG) == (expected, found, start, end)


@pytest.mark.parametrize("sql", ["(SELECT 1)", "VALUES (1)", "TABLE t", "WITH x AS (SELECT 1) SELECT * FROM x"])
def test_query_statements(sql):
    assert "Query" in statement(sql, PG)


def test_query_statement_takes_its_id_after_the_query():
    assert statement("SELECT 1", PG)["Query"]["meta"] == "0-8#7"


# ---------------------------------------------------------------------------
# Query core, WITH, VALUES, locking
# ---------------------------------------------------------------------------


def test_offset_rows_fetch_without_count():
    q = query("SELECT a FROM t ORDER BY a OFFSET 2 ROWS FETCH NEXT ROW ONLY", PG)
    assert q["limit"] == {"limit": None, "offset": lit(34, 35, 12), "syntax": "FetchFirst", "with_ties": False,
                          "percent": None, "fetch_spelling": "NextRow", "meta": "27-60#14"}
    assert q["meta"] == "0-60#15"


@pytest.mark.parametrize(
    "sql, limit",
    [
        ("SELECT a FROM t OFFSET 2 LIMIT 3",
         {"limit": lit(31, 32, 11), "offset": lit(23, 24, 9), "syntax": "LimitOffset", "with_ties": None,
          "percent": None, "fetch_spelling": "FirstRows", "meta": "16-32#13"}),
        ("SELECT a FROM t OFFSET 5 ROWS",
         {"limit": None, "offset": lit(23, 24, 9), "syntax": "FetchFirst", "with_ties": None, "percent": None,
          "fetch_spelling": "FirstRows", "meta": "16-29#11"}),
        ("SELECT 1 FETCH FIRST ROWS ONLY",
         {"limit": None, "offset": None, "syntax": "FetchFirst", "with_ties": False, "percent": None,
          "fetch_spelling": "FirstRows", "meta": "9-30#6"}),
        ("SELECT 1 LIMIT 2 OFFSET 3",
         {"limit": lit(15, 16, 6), "offset": lit(24, 25, 8), "syntax": "LimitOffset", "with_ties": None,
          "percent": None, "fetch_spelling": "FirstRows", "meta": "9-25#10"}),
    ],
)
def test_limit_shapes(sql, limit):
    assert query(sql, PG)["limit"] == limit


def test_locking_clauses():
    q = query("SELECT * FROM t FOR NO KEY UPDATE OF t, u NOWAIT FOR KEY SHARE", PG)
    assert q["locking"] == [
        {"strength": "NoKeyUpdate", "of": [[ident("t", 37, 38, 7)], [ident("u", 40, 41, 8)]], "wait": "NoWait",
         "spelling": "Modern", "meta": "16-48#9"},
        {"strength": "KeyShare", "of": [], "wait": None, "spelling": "Modern", "meta": "49-62#10"},
    ]


def test_cte_search_and_cycle():
    sql = ("WITH RECURSIVE t(n) AS (SELECT 1 UNION ALL SELECT n+1 FROM t) SEARCH DEPTH FIRST BY n SET ord "
           "CYCLE n SET is_cycle TO 1 DEFAULT 0 USING path SELECT * FROM t")
    (cte,) = query(sql, PG)["with"]["ctes"]
    assert cte["search"]["breadth_first"] is False
    assert cte["cycle"]["mark"]["value"]["Literal"]["literal"]["kind"] == "Integer"
    assert cte["using_key"] is None and cte["materialized"] is None


def test_not_materialized_cte():
    (cte,) = query("WITH x AS NOT MATERIALIZED (SELECT 1) SELECT * FROM x", PG)["with"]["ctes"]
    assert cte["materialized"] is False


def test_values_rows_of_different_widths():
    values = query("VALUES (1, DEFAULT), (2)", PG)["body"]["Values"]["values"]
    assert values["rows"] == [
        [{"Expr": {"expr": lit(8, 9, 1), "meta": "8-9#3"}},
         {"Default": {"default": {"meta": "11-18#4"}, "meta": "11-18#5"}}],
        [{"Expr": {"expr": lit(22, 23, 6), "meta": "22-23#8"}}],
    ]
    assert values["explicit_row"] is False


@pytest.mark.parametrize(
    "sql, expected, found, start, end",
    [
        ("SELECT a FROM t FETCH FIRST 3 ROWS WITH TIES",
         "an ORDER BY clause: `FETCH … WITH TIES` cannot be specified without `ORDER BY`",
         "SELECT a FROM t FETCH FIRST 3 ROWS WITH TIES", 0, 44),
        ("SELECT a FROM t ORDER BY a FETCH FIRST 3 ROWS WITH TIES FOR UPDATE SKIP LOCKED",
         "no `SKIP LOCKED`: `FETCH … WITH TIES` and `SKIP LOCKED` cannot be used together",
         "SELECT a FROM t ORDER BY a FETCH FIRST 3 ROWS WITH TIES FOR UPDATE SKIP LOCKED", 0, 78),
        ("SELECT a FROM t LIMIT 3 OFFSET 2 ROWS", "`;` or end of input after a statement", "ROWS", 33, 37),
        ("SELECT a FROM t OFFSET 2 FETCH FIRST 1 ROW ONLY", "`;` or end of input after a statement", "FETCH", 25, 30),
        ("SELECT a FROM t LIMIT 1, 2", "`;` or end of input after a statement", ",", 23, 24),
        ("SELECT * FROM t FOR KEY UPDATE", "`SHARE`", "UPDATE", 24, 30),
        ("SELECT * FROM t FOR t", "`UPDATE`, `SHARE`, `NO KEY UPDATE`, or `KEY SHARE` after `FOR`", "t", 20, 21),
        ("WITH x (a) AS (SELECT 1) FROM x",
         "`SELECT`, `TABLE`, `VALUES`, `FROM`, `(`, `INSERT`, `UPDATE`, or `DELETE` after `WITH`", "FROM", 25, 29),
        ("WITH x USING KEY (a) AS (SELECT 1) SELECT 1", "`AS`", "USING", 7, 12),
        ("VALUES (1),", "`(` to open the VALUES row", "end of input", 11, 11),
        ("VALUES ()", "an expression", ")", 8, 9),
        ("SELECT a FROM t ORDER BY ALL", "an expression", "ALL", 25, 28),
        ("SELECT a FROM t LIMIT 1 BY a", "`;` or end of input after a statement", "BY", 24, 26),
    ],
)
def test_query_core_errors(sql, expected, found, start, end):
    assert error(sql, PG) == (expected, found, start, end)


# ---------------------------------------------------------------------------
# SELECT core, items and clauses
# ---------------------------------------------------------------------------


@pytest.mark.parametrize("sql", ["SELECT FROM t", "SELECT ALL FROM t", "SELECT;", "(SELECT)"])
def test_empty_projection(sql):
    assert query(sql.rstrip(";"), PG)["body"]["Select"]["select"]["projection"] == []


def test_select_items():
    items = select("SELECT t.*, f(x).* AS y, a b, c AS d, e FROM t", PG)["projection"]
    assert items[0] == {"QualifiedWildcard": {"name": [ident("t", 7, 8, 1)], "options": None, "alias": None,
                                              "alias_spelling": "As", "meta": "7-10#3"}}
    selection = items[1]["Expr"]["expr"]["FieldSelection"]["field_selection"]
    assert selection["selector"] == {"Star": {"meta": "17-18#10"}}
    assert (items[1]["Expr"]["alias"], items[1]["Expr"]["alias_spelling"]) == (ident("y", 22, 23, 13), "As")
    assert [(i["Expr"]["alias"] or {}).get("sym") for i in items[2:]] == ["b", "d", None]
    assert [i["Expr"]["alias_spelling"] for i in items[2:]] == ["Bare", "As", "As"]


def test_distinct_on_and_group_by_quantifier():
    s = select("SELECT DISTINCT ON (a, b) a, b FROM t GROUP BY DISTINCT ROLLUP (a), b", PG)
    assert kinds(s["distinct"]) == ["On", "Column", "Column"]
    assert s["group_by_quantifier"] == "Distinct" and len(s["group_by"]) == 2
    s = select("SELECT a FROM t GROUP BY ALL a", PG)
    assert (s["group_by_quantifier"], s["group_by_all"], len(s["group_by"])) == ("All", None, 1)


@pytest.mark.parametrize(
    "sql, inheritance",
    [("TABLE ONLY (s.t)", {"Only": "Parenthesized"}), ("TABLE ONLY s.t", {"Only": "Bare"}),
     ("TABLE s.t *", "Descendants"), ("TABLE s.t", "Plain")],
)
def test_table_command(sql, inheritance):
    s = query(sql, PG)["body"]["Select"]["select"]
    table = s["from"][0]["relation"]["Table"]
    assert table["inheritance"] == inheritance
    end = len(sql)
    name_ids = len(table["name"])
    # the factor, its TableWithJoins, the wildcard, the Select: all from TABLE on
    assert [table["meta"], s["from"][0]["meta"], s["projection"][0]["Wildcard"]["meta"], s["meta"]] == [
        f"0-{end}#{name_ids + k}" for k in range(1, 5)]
    assert s["spelling"] == "TableCommand"


@pytest.mark.parametrize(
    "sql, expected, found, start, end",
    [
        ("SELECT DISTINCT FROM t", "an expression", "FROM", 16, 20),
        ("SELECT * EXCLUDE (a) FROM t", "`;` or end of input after a statement", "EXCLUDE", 9, 16),
        ("SELECT a, FROM t", "an expression", "FROM", 10, 14),
        ("SELECT a AS 'x'", "an alias", "'x'", 12, 15),
        ("SELECT DISTINCT ON a FROM t", "`(` after `DISTINCT ON`", "a", 19, 20),
        ("TABLE a.b.c.d", "a relation name of at most three parts (catalog.schema.table)", "a.b.c.d", 6, 13),
        ("TABLE 'x'", "a table name after `TABLE`", "'x'", 6, 9),
        ("TABLE ONLY (s.t", "`)` to close the `ONLY` table name", "end of input", 15, 15),
        ("PIVOT t ON a USING sum(b)", "a statement", "PIVOT", 0, 5),
        ("SELECT a FROM t QUALIFY a", "`;` or end of input after a statement", "a", 24, 25),
    ],
)
def test_select_errors(sql, expected, found, start, end):
    assert error(sql, PG) == (expected, found, start, end)


# ---------------------------------------------------------------------------
# Expressions: the loop, predicates and operators
# ---------------------------------------------------------------------------


@pytest.mark.parametrize(
    "sql, outline",
    [
        ("SELECT a = b IS NULL", ["IsNull", "BinaryOp", "Column", "Eq", "Column"]),
        ("SELECT a BETWEEN 1 AND 2 AND c", ["BinaryOp", "Between", "Column", "Literal", "Literal", "Column"]),
        ("SELECT x IS NOT DISTINCT FROM y", ["BinaryOp", "Column", "IsNotDistinctFrom", "Column"]),
        ("SELECT (a, b) OVERLAPS (c, d)", ["BinaryOp", "Row", "Column", "Column", "Row", "Column", "Column"]),
        ("SELECT x IN ((SELECT 1) UNION (SELECT 2))", ["InSubquery", "Column", "SetOperation", "Select", "Expr",
                                                       "Literal", "Select", "Expr", "Literal"]),
        ("SELECT x IN ((1), (2))", ["InList", "Column", "Literal", "Literal"]),
        ("SELECT x NOT IN (SELECT y FROM t)", ["InSubquery", "Column", "Select", "Expr", "Column", "Table"]),
        ("SELECT x = ANY (SELECT y FROM t)",
         ["QuantifiedComparison", "Column", "Eq", "Select", "Expr", "Column", "Table"]),
        ("SELECT x = ANY (ARRAY[1, 2])", ["QuantifiedList", "Column", "Eq", "Array", "Elements", "Literal", "Literal"]),
        ("SELECT x LIKE ANY (ARRAY['a%'])", ["QuantifiedLike", "Column", "Array", "Elements", "Literal"]),
        ("SELECT x NOT SIMILAR TO 'a' ESCAPE '#'", ["Like", "Column", "Literal", "Literal"]),
        ("SELECT x ILIKE 'a'", ["Like", "Column", "Literal"]),
        ("SELECT x IS NOT TRUE", ["IsTruth", "Column"]),
        ("SELECT x IS NFC NORMALIZED", ["IsNormalized", "Column"]),
        ("SELECT x IS JSON OBJECT", ["IsJson", "Column"]),
        ("SELECT a # b", ["BinaryOp", "Column", "BitwiseXor", "Column"]),
        ("SELECT a ^ b", ["BinaryOp", "Column", "Column"]),
        ("SELECT j -> 'a' ->> 'b'", ["BinaryOp", "BinaryOp", "Column", "Literal", "Literal"]),
        ("SELECT j #> '{a}' @> k", ["BinaryOp", "BinaryOp", "Column", "Literal", "Column"]),
        ("SELECT -a * b", ["BinaryOp", "UnaryOp", "Column", "Column"]),
        ("SELECT ~a + b", ["UnaryOp", "BinaryOp", "Column", "Column"]),
        ("SELECT # a + b", ["PrefixOperator", "BinaryOp", "Column", "Column"]),
        ("SELECT # a = b", ["BinaryOp", "PrefixOperator", "Column", "Eq", "Column"]),
        ("SELECT NOT a = b", ["UnaryOp", "BinaryOp", "Column", "Eq", "Column"]),
        ("SELECT '1'::text::int", ["Cast", "Cast", "Literal", "Text", "Integer"]),
        ("SELECT x::int[]", ["Cast", "Column", "Array", "Integer"]),
        ("SELECT a[1][2]", ["Subscript", "Subscript", "Column", "Literal", "Literal"]),
        ("SELECT (CASE WHEN a THEN b END)[1]", ["Subscript", "Case", "Column", "Column", "Literal"]),
        ("SELECT ts AT TIME ZONE 'UTC' AT TIME ZONE 'CET'",
         ["AtTimeZone", "AtTimeZone", "Column", "Literal", "Literal"]),
        ("SELECT x COLLATE pg_catalog.\"C\"", ["Collate", "Column"]),
        ("SELECT (row_value).select", ["FieldSelection", "Column", "Field"]),
        ("SELECT a OR b AND c", ["BinaryOp", "Column", "BinaryOp", "Column", "Column"]),
        ("SELECT a || b", ["BinaryOp", "Column", "Column"]),
    ],
)
def test_expression_shapes(sql, outline):
    (expr,) = projection(sql, PG)
    assert kinds(expr) == outline


@pytest.mark.parametrize(
    "sql, spelling, negated",
    [("SELECT x ISNULL", "Postfix", False), ("SELECT x NOTNULL", "Postfix", True), ("SELECT x IS NULL", "Is", False),
     ("SELECT x IS NOT NULL", "Is", True)],
)
def test_is_null_spellings(sql, spelling, negated):
    (expr,) = projection(sql, PG)
    assert expr == {"IsNull": {"expr": col("x", 7, 8, 1), "negated": negated, "spelling": spelling,
                               "meta": f"7-{len(sql)}#3"}}


@pytest.mark.parametrize(
    "sql, op",
    [("SELECT a ~ b", "~"), ("SELECT a !~ b", "!~"), ("SELECT a && b", "&&"), ("SELECT a |/ b", "|/")],
)
def test_bare_operators(sql, op):
    (expr,) = projection(sql, PG)
    end = len(sql)
    payload = expr["NamedOperator"]["named_operator"]
    assert symbol_text(sql, payload.pop("op")) == op
    assert expr == {"NamedOperator": {"named_operator": {
        "left": col("a", 7, 8, 1), "schema": [], "right": col("b", end - 1, end, 3), "spelling": "Bare",
        "meta": f"7-{end}#5"}, "meta": f"7-{end}#6"}}


def test_operator_keyword_form():
    sql = "SELECT a OPERATOR(myschema.+) b"
    (expr,) = projection(sql, PG)
    payload = expr["NamedOperator"]["named_operator"]
    assert symbol_text(sql, payload.pop("op")) == "+"
    assert expr == {"NamedOperator": {"named_operator": {
        "left": col("a", 7, 8, 1), "schema": [ident("myschema", 18, 26, 3)], "right": col("b", 30, 31, 4),
        "spelling": "OperatorKeyword", "meta": "7-31#6"}, "meta": "7-31#7"}}


def test_prefix_operator():
    sql = "SELECT @> x"
    (expr,) = projection(sql, PG)
    payload = expr["PrefixOperator"]["prefix_operator"]
    assert symbol_text(sql, payload.pop("op")) == "@>"
    assert expr == {"PrefixOperator": {"prefix_operator": {"operand": col("x", 10, 11, 1), "meta": "7-11#3"},
                                       "meta": "7-11#4"}}


def test_in_list_after_an_abandoned_query_keeps_the_gap():
    # `((SELECT 1), 2)` is first tried as a query: the ids it took (3 to 9) stay taken.
    (expr,) = projection("SELECT x IN ((SELECT 1), 2)", PG)
    items = expr["InList"]["list"]
    assert items[0]["Subquery"]["meta"] == "13-23#16"
    assert items[1] == lit(25, 26, 17)
    assert expr["InList"]["meta"] == "7-27#19"


@pytest.mark.parametrize(
    "sql, kind",
    [("SELECT a[1]", "Index"), ("SELECT a[1:2]", "Slice"), ("SELECT a[:2]", "Slice"), ("SELECT a[1:]", "Slice"),
     ("SELECT a[:]", "Slice")],
)
def test_subscripts(sql, kind):
    (expr,) = projection(sql, PG)
    sub = expr["Subscript"]["subscript"]
    assert (sub["kind"], sub["step"]) == (kind, None)
    end = len(sql)
    ids = [int(m.split("#")[1]) for m in (sub["meta"], expr["Subscript"]["meta"])]
    assert ids[1] == ids[0] + 1 and sub["meta"].startswith(f"7-{end}#")


def test_field_selection_ids():
    (expr,) = projection("SELECT (r).f", PG)
    assert expr == {"FieldSelection": {"field_selection": {
        "base": col("r", 8, 9, 1), "selector": {"Field": {"field": ident("f", 11, 12, 3), "meta": "11-12#4"}},
        "meta": "8-12#5"}, "meta": "8-12#6"}}


@pytest.mark.parametrize(
    "sql, expected, found, start, end",
    [
        ("SELECT a = b = c", "the end of the comparison", "=", 13, 14),
        ("SELECT a IS NULL IS NOT NULL", "the end of the comparison", "IS", 17, 19),
        ("SELECT a LIKE b LIKE c", "the end of the comparison", "LIKE", 16, 20),
        ("SELECT a IS DISTINCT FROM b IS NULL", "the end of the comparison", "IS", 28, 30),
        ("SELECT (a, b) OVERLAPS (c, d) OVERLAPS (e, f)", "the end of the comparison", "OVERLAPS", 30, 38),
        ("SELECT a OVERLAPS b", "a two-element row `(a, b)` or `ROW(a, b)` before `OVERLAPS`", "OVERLAPS", 9, 17),
        ("SELECT (a) OVERLAPS (c, d)", "a two-element row `(a, b)` or `ROW(a, b)` before `OVERLAPS`", "OVERLAPS",
         11, 19),
        ("SELECT (a, b) OVERLAPS c", "a two-element row `(a, b)` or `ROW(a, b)` after `OVERLAPS`", "end of input",
         24, 24),
        ("SELECT x IN ()", "an expression", ")", 13, 14),
        ("SELECT x IN (1, 2,)", "an expression", ")", 18, 19),
        ("SELECT x IN 1", "`(` after `IN`", "1", 12, 13),
        ("SELECT x IN (1", "`)` to close the `IN` list", "end of input", 14, 14),
        ("SELECT x IS 1", "`NULL`", "1", 12, 13),
        ("SELECT x BETWEEN 1 OR 2", "`AND`", "OR", 19, 21),
        ("SELECT a DIV b", "`;` or end of input after a statement", "b", 13, 14),
        ("SELECT a XOR b", "`;` or end of input after a statement", "b", 13, 14),
        ("SELECT a NOT b", "`;` or end of input after a statement", "b", 13, 14),
        ("SELECT a NOT NULL", "`;` or end of input after a statement", "NULL", 13, 17),
        ("SELECT CASE WHEN a THEN b END[1]", "`(` around the `CASE` expression before subscripting it", "[", 29, 30),
        ("SELECT a OPERATOR(+ b", "`)` to close `OPERATOR(...)`", "b", 20, 21),
        ("SELECT a OPERATOR(s.x) b", "an operator inside `OPERATOR(...)`", "x", 20, 21),
        ("SELECT a[]", "an array subscript index", "]", 9, 10),
        ("SELECT a[1:2:3]", "`]` to close the subscript", ":", 12, 13),
        ("SELECT * x", "`;` or end of input after a statement", "x", 9, 10),
        ("SELECT = x", "an expression", "=", 7, 8),
        ("SELECT ^ x", "an expression", "^", 7, 8),
        ("SELECT [1, 2]", "an expression", "[", 7, 8),
        ("SELECT x:a", "`;` or end of input after a statement", ":", 8, 9),
    ],
)
def test_expression_errors(sql, expected, found, start, end):
    assert error(sql, PG) == (expected, found, start, end)


# ---------------------------------------------------------------------------
# ARRAY constructors and keyword-led forms
# ---------------------------------------------------------------------------


def test_nested_array_rows():
    (expr,) = projection("SELECT ARRAY[[1, 2], [3]]", PG)
    row1 = {"Array": {"array": {"Elements": {"elements": [lit(14, 15, 1), lit(17, 18, 3)], "spelling": "Bracket",
                                             "meta": "13-19#5"}}, "meta": "13-19#6"}}
    row2 = {"Array": {"array": {"Elements": {"elements": [lit(22, 23, 7)], "spelling": "Bracket",
                                             "meta": "21-24#9"}}, "meta": "21-24#10"}}
    assert expr == {"Array": {"array": {"Elements": {"elements": [row1, row2], "spelling": "Keyword",
                                                     "meta": "7-25#11"}}, "meta": "7-25#12"}}


@pytest.mark.parametrize(
    "sql, outline",
    [
        ("SELECT ARRAY[]", ["Array", "Elements"]),
        ("SELECT ARRAY[[]]", ["Array", "Elements", "Array", "Elements"]),
        ("SELECT ARRAY[1, [2]]", ["Array", "Elements", "Literal", "Array", "Elements", "Literal"]),
        ("SELECT ARRAY[a IN (1)]", ["Array", "Elements", "InList", "Column", "Literal"]),
        ("SELECT ARRAY(SELECT x FROM t)", ["Array", "Subquery", "Select", "Expr", "Column", "Table"]),
        ("SELECT current_schema()", ["Function"]),
        ("SELECT current_schema", ["SpecialFunction"]),
        ("SELECT utc_date", ["Column"]),
        ("SELECT prior FROM t", ["Column"]),
        ("SELECT interval, date", ["Column"]),
        ("SELECT xmlconcat", ["Column"]),
        ("SELECT json", ["Column"]),
        ("SELECT extract", ["Column"]),
        ("SELECT convert(a, b)", ["Function", "Column", "Column"]),
        ("SELECT ceil(x)", ["Function", "Column"]),
        ("SELECT EXISTS ((SELECT 1))", ["Exists", "Select", "Expr", "Literal"]),
        ("SELECT overlay('abc' placing 'x' from 2 for 1)", ["StringFunc", "Overlay", "Literal", "Literal", "Literal",
                                                            "Literal"]),
        ("SELECT overlay('abc', 'x')", ["Function", "Literal", "Literal"]),
        ("SELECT substring(s for 3 from 2)", ["StringFunc", "Substring", "Column", "Literal", "Literal"]),
        ("SELECT substring(s similar 'a' escape '#')", ["StringFunc", "SubstringSimilar", "Column", "Literal",
                                                        "Literal"]),
        ("SELECT substring(s, 2, 3)", ["Function", "Column", "Literal", "Literal"]),
        ("SELECT xmlforest(a, b AS bee)", ["XmlFunc", "Forest", "Column", "Column"]),
        ("SELECT xmlpi(name a, 'b')", ["XmlFunc", "Pi", "Literal"]),
        ("SELECT json_scalar(1)", ["JsonConstructor", "Literal"]),
        ("SELECT json(x)", ["JsonConstructor", "Column"]),
        ("SELECT CAST(x AS int)", ["Cast", "Column", "Integer"]),
        ("SELECT ROW(1, 2)", ["Row", "Literal", "Literal"]),
    ],
)
def test_keyword_forms(sql, outline):
    (expr,) = projection(sql, PG)[:1]
    got = kinds(expr)
    assert [k for k in got if k in set(outline)] == outline


@pytest.mark.parametrize(
    "sql, kind",
    [
        ("SELECT interval '1' day", {"Interval": {"fields": "Day", "precision": None}}),
        ("SELECT INTERVAL '1' YEAR TO MONTH", {"Interval": {"fields": "YearToMonth", "precision": None}}),
        ("SELECT INTERVAL (3) '1'", {"Interval": {"fields": None, "precision": 3}}),
        ("SELECT DATE '2020-01-01'", "Date"),
    ],
)
def test_typed_literals(sql, kind):
    (expr,) = projection(sql, PG)
    end = len(sql)
    assert expr == {"Literal": {"literal": {"kind": kind, "meta": f"7-{end}#1"}, "meta": f"7-{end}#2"}}


@pytest.mark.parametrize(
    "sql",
    ["SELECT TIME (3) WITH TIME ZONE '10:00'", "SELECT TIMESTAMP WITH TIME ZONE '2020-01-01 00:00'",
     "SELECT TIMESTAMP (6) WITHOUT TIME ZONE '2020-01-01'"],
)
def test_typed_temporal_literals_keep_what_was_written(sql):
    assert korvel.render_sql(sql, dialect=PG) == sql
    (expr,) = projection(sql, PG)
    assert expr["Literal"]["meta"] == f"7-{len(sql)}#2"


def test_special_function_precision():
    assert projection("SELECT current_timestamp(3)", PG) == [
        {"SpecialFunction": {"keyword": "CurrentTimestamp", "precision": 3, "meta": "7-27#1"}}]


def test_extract_string_field():
    (expr,) = projection("SELECT EXTRACT('year' FROM ts)", PG)
    field = expr["Extract"]["extract"]["field"]
    assert field["quote"] == "Single" and field["meta"] == "15-21#1"


@pytest.mark.parametrize(
    "sql, expected, found, start, end",
    [
        ("SELECT ARRAY(1)", "a subquery", "1", 13, 14),
        ("SELECT ARRAY[1,]", "an expression", "]", 15, 16),
        ("SELECT ARRAY[1", "`]` to close the array constructor", "end of input", 14, 14),
        ("SELECT ARRAY[[1 2]]", "`]` to close the array row", "2", 16, 17),
        ("SELECT current_date(3)", "`;` or end of input after a statement", "(", 19, 20),
        ("SELECT EXISTS (FROM t)", "a subquery", "FROM", 15, 19),
        ("SELECT INTERVAL (2) '1' SECOND (3)", "only one interval precision", "end of input", 34, 34),
        ("SELECT INTERVAL 1 DAY", "`;` or end of input after a statement", "1", 16, 17),
        ("SELECT substring(s similar 'x')", "`ESCAPE`", ")", 30, 31),
        ("SELECT xmlpi(a)", "`NAME`", "a", 13, 14),
        ("SELECT xmlconcat()", "an expression", ")", 17, 18),
        ("SELECT json()", "an expression", ")", 12, 13),
        ("SELECT json_scalar()", "an expression", ")", 19, 20),
        ("SELECT json('x' FORMAT JSON ENCODING ascii)", "a JSON encoding (UTF8, UTF16, or UTF32)", "ascii", 37, 42),
        ("SELECT json_value(j, '$.a' PASSING 1 n)", "`AS`", "n", 37, 38),
        ("SELECT CAST(x int)", "`AS`", "int", 14, 17),
    ],
)
def test_keyword_form_errors(sql, expected, found, start, end):
    assert error(sql, PG) == (expected, found, start, end)


# ---------------------------------------------------------------------------
# Function calls, sort items and windows
# ---------------------------------------------------------------------------


@pytest.mark.parametrize(
    "sql, quantifier, wildcard, args",
    [
        ("SELECT count(*)", None, True, 0),
        ("SELECT count(ALL *)", "All", True, 0),
        ("SELECT count(DISTINCT *)", "Distinct", True, 0),
        ("SELECT count(* ORDER BY x)", None, True, 0),
        ("SELECT f()", None, False, 0),
        ("SELECT f(DISTINCT)", "Distinct", False, 0),
        ("SELECT f(',', VARIADIC arr)", None, False, 2),
        ("SELECT f(a => 1, b := 2)", None, False, 2),
    ],
)
def test_call_shapes(sql, quantifier, wildcard, args):
    (expr,) = projection(sql, PG)
    call = expr["Function"]["call"]
    assert (call["quantifier"], call["wildcard"], len(call["args"])) == (quantifier, wildcard, args)
    assert (call["separator"], call["null_treatment"], call["window_tail"]) == (None, None, None)


def test_call_with_every_clause():
    (expr,) = projection("SELECT count(x) FILTER (WHERE x > 0) OVER w", PG)
    call = expr["Function"]["call"]
    assert call["filter_where"] == "Where" and kinds(call["over"]) == ["Named"]
    assert call["meta"] == "7-43#12"


@pytest.mark.parametrize(
    "sql, expected, found, start, end",
    [
        ("SELECT f(a,)", "an expression", ")", 11, 12),
        ("SELECT f(VARIADIC a, b)", "VARIADIC only on the final argument: the array-spread marker must prefix the "
                                    "last argument of the call", "VARIADIC a", 9, 19),
        ("SELECT f(DISTINCT VARIADIC a)", "no ALL/DISTINCT quantifier: a VARIADIC argument cannot combine with an "
                                          "aggregate ALL/DISTINCT quantifier", "VARIADIC a", 18, 28),
        ("SELECT percentile_cont(0.5 ORDER BY y) WITHIN GROUP (ORDER BY x)",
         "a single ORDER BY: an in-parenthesis ORDER BY cannot combine with WITHIN GROUP",
         "percentile_cont(0.5 ORDER BY y) WITHIN GROUP (ORDER BY x)", 7, 64),
        ("SELECT percentile_cont(DISTINCT 0.5) WITHIN GROUP (ORDER BY x)",
         "no DISTINCT: a WITHIN GROUP ordered-set aggregate cannot be DISTINCT",
         "percentile_cont(DISTINCT 0.5) WITHIN GROUP (ORDER BY x)", 7, 62),
        ("SELECT count(x) FILTER (x > 0)", "`WHERE`", "x", 24, 25),
        ("SELECT grouping()", "at least one argument: GROUPING requires a non-empty argument list", "grouping()", 7,
         17),
        ("SELECT agg(x, ',' SEPARATOR ';')", "`)` to close the function call", "SEPARATOR", 18, 27),
        ("SELECT f(x IGNORE NULLS)", "`)` to close the function call", "IGNORE", 11, 17),
        ("SELECT f(ORDER BY x)", "an expression", "ORDER", 9, 14),
        ("SELECT coalesce(a,)", "an expression", ")", 18, 19),
        ("SELECT f(*COLUMNS('a'))", "`)` to close the function call", "COLUMNS", 10, 17),
        ("SELECT * FROM json_serialize()",
         "the SQL/JSON context-item argument: `JSON`/`JSON_SCALAR`/`JSON_SERIALIZE` reject an empty argument list",
         "json_serialize()", 14, 30),
        ("SELECT a FROM t ORDER BY a USING > DESC", "`;` or end of input after a statement", "DESC", 35, 39),
        ("SELECT a FROM t ORDER BY a USING OPERATOR <", "`(` after `OPERATOR`", "<", 42, 43),
        ("SELECT a FROM t ORDER BY a USING x", "an operator after `USING`", "x", 33, 34),
        ("SELECT a FROM t ORDER BY a NULLS", "`FIRST` or `LAST`", "end of input", 32, 32),
        ("SELECT array_agg(x ORDER BY ALL)", "an expression", "ALL", 28, 31),
    ],
)
def test_call_and_sort_errors(sql, expected, found, start, end):
    assert error(sql, PG) == (expected, found, start, end)


def test_sort_item_using_operator():
    sql = "SELECT a FROM t ORDER BY a USING OPERATOR(myschema.<)"
    (item,) = query(sql, PG)["order_by"]
    using = item["using"]
    assert symbol_text(sql, using.pop("op")) == "<"
    assert item == {"expr": col("a", 25, 26, 9), "asc": None,
                    "using": {"schema": [ident("myschema", 42, 50, 11)], "meta": "33-53#12"}, "nulls_first": None,
                    "meta": "25-53#13"}


@pytest.mark.parametrize("sql", ["SELECT grouping(a)", 'SELECT "grouping"()', "SELECT s.grouping()", "SELECT json(x)"])
def test_calls_that_pass_the_checks(sql):
    assert kinds(projection(sql, PG)[0])[0] in ("Function", "JsonConstructor")


# ---------------------------------------------------------------------------
# FROM items
# ---------------------------------------------------------------------------


def relations(sql):
    return [item["relation"] for item in select(sql, PG)["from"]]


def test_function_with_alias_and_column_definition():
    (rel,) = relations("SELECT * FROM f(1) AS t(x int)")
    fn = rel["Function"]
    assert fn["alias"] == {"name": ident("t", 22, 23, 7), "columns": [], "spelling": "As", "meta": "22-30#11"}
    assert fn["column_defs"] == [{"name": ident("x", 24, 25, 8), "data_type": {"Integer": {
        "spelling": "Int", "display_width": None, "meta": "26-29#9"}}, "meta": "24-29#10"}]
    assert fn["meta"] == "14-30#12"


@pytest.mark.parametrize(
    "sql, outline",
    [
        ("SELECT * FROM LATERAL (SELECT 1) AS s", ["Derived"]),
        ("SELECT * FROM ROWS FROM (f(1) AS (x int), g(2)) WITH ORDINALITY AS r(a, b, n)", ["RowsFrom"]),
        ("SELECT * FROM f(1) AS (x int, y text)", ["Function"]),
        ("SELECT * FROM current_schema", ["SpecialFunction"]),
        ("SELECT * FROM current_schema()", ["Function"]),
        ("SELECT * FROM (a JOIN b ON true) AS j", ["NestedJoin"]),
        ("SELECT * FROM ((a JOIN b ON true))", ["NestedJoin"]),
        ("SELECT * FROM unnest(ARRAY[1, 2]) WITH ORDINALITY AS u(v, n)", ["Unnest"]),
        ("SELECT * FROM json_table(j, '$' COLUMNS (a int PATH '$.a')) AS jt", ["JsonTable"]),
        ("SELECT * FROM xmltable('/r' PASSING x COLUMNS a int PATH 'a') AS xt", ["XmlTable"]),
        ("SELECT * FROM ONLY t, t *", ["Table", "Table"]),
        ("SELECT * FROM t TABLESAMPLE SYSTEM (10) REPEATABLE (1)", ["Table"]),
        ("SELECT * FROM LATERAL generate_series(1, t.n) g", ["Function"]),
    ],
)
def test_factor_kinds(sql, outline):
    assert [next(iter(r)) for r in relations(sql)] == outline


def test_rows_from_and_lateral_flags():
    (rel,) = relations("SELECT * FROM ROWS FROM (f(1) AS (x int), g(2)) WITH ORDINALITY AS r(a, b, n)")
    rows = rel["RowsFrom"]
    assert [len(f["column_defs"]) for f in rows["functions"]] == [1, 0]
    assert rows["with_ordinality"] is True and len(rows["alias"]["columns"]) == 3
    (rel,) = relations("SELECT * FROM LATERAL (SELECT 1) AS s")
    assert rel["Derived"]["lateral"] is True


@pytest.mark.parametrize(
    "sql, alias",
    [("SELECT * FROM t start", "start"), ("SELECT * FROM t x WHERE x.a > 1", "x"),
     ("SELECT * FROM t pivot", "pivot"), ("SELECT * FROM t partition", "partition"),
     ("SELECT * FROM t WINDOW w AS ()", None)],
)
def test_table_aliases(sql, alias):
    (rel,) = relations(sql)
    got = rel["Table"]["alias"]
    assert (got["name"]["sym"] if got else None) == alias


def test_join_forms():
    (item,) = select("SELECT * FROM a NATURAL JOIN b CROSS JOIN c LEFT JOIN d USING (x) AS j "
                     "FULL OUTER JOIN e ON a.x = e.x", PG)["from"]
    assert [next(iter(j["operator"])) for j in item["joins"]] == ["Inner", "Cross", "LeftOuter", "FullOuter"]


@pytest.mark.parametrize(
    "sql, expected, found, start, end",
    [
        ("SELECT * FROM LATERAL (a JOIN b)", "a query after `LATERAL (`", "a", 23, 24),
        ("SELECT * FROM LATERAL t", "a table function call after `LATERAL`", "end of input", 23, 23),
        ("SELECT * FROM (t)", "a joined table inside parentheses", ")", 16, 17),
        ("SELECT * FROM (a JOIN b ON true", "`)` to close the joined table", "end of input", 31, 31),
        ("SELECT * FROM (SELECT 1", "`)` to close the subquery", "end of input", 23, 23),
        ("SELECT * FROM t PIVOT (SUM(x) FOR y IN (1))", "`)` to close the table alias column list", "(", 26, 27),
        ("SELECT * FROM t AS 'x'", "an identifier", "'x'", 19, 22),
        ("SELECT * FROM t AS x (a", "`)` to close the table alias column list", "end of input", 23, 23),
        ("SELECT * FROM a.b.c.d", "a relation name of at most three parts (catalog.schema.table)", "a.b.c.d", 14, 21),
        ("SELECT * FROM count(x) OVER ()", "a plain table function: a function in FROM cannot carry an `OVER`, "
                                           "`FILTER`, or `WITHIN GROUP` clause", "count(x) OVER ()", 14, 30),
        ("SELECT * FROM t STRAIGHT_JOIN u", "`;` or end of input after a statement", "u", 30, 31),
        ("SELECT * FROM t AS x USE INDEX (i)", "`;` or end of input after a statement", "USE", 21, 24),
        ("SELECT * FROM t FOR SYSTEM_TIME AS OF now()",
         "`UPDATE`, `SHARE`, `NO KEY UPDATE`, or `KEY SHARE` after `FOR`", "SYSTEM_TIME", 20, 31),
        ("SELECT * FROM a ASOF JOIN b ON true JOIN", "a table name, function call, or `(`", "end of input", 40,
         40),
    ],
)
def test_from_errors(sql, expected, found, start, end):
    assert error(sql, PG) == (expected, found, start, end)


# ---------------------------------------------------------------------------
# Nesting: every nested routine is guarded, rewind sites stay linear
# ---------------------------------------------------------------------------


def nested(template, depth, seed="SELECT 1"):
    text = seed
    for _ in range(depth):
        text = template.format(text)
    return text


@pytest.mark.parametrize(
    "template",
    ["SELECT x IN (({})+0)", "SELECT x = ANY (({})+0)", "SELECT EXISTS (({}))"],
)
def test_nested_rewind_sites_parse(template):
    # Without the remembered trials each level would double the work (the
    # parser's work count is held linear by its own test); each level read
    # once adds the same nodes, and the text written back reads as the tree.
    assert_each_level_adds_the_same_nodes(lambda depth: nested(template, depth))


def assert_each_level_adds_the_same_nodes(text_at):
    def document(depth):
        return korvel.parse(text_at(depth), dialect=PG, recursion_limit=100000)

    sizes = [document(depth).count('"node_id"') for depth in (23, 24, 25)]
    assert sizes[2] - sizes[1] == sizes[1] - sizes[0] > 0
    deep = document(25)
    rendered = korvel.render_sql(text_at(25), dialect=PG, recursion_limit=100000)
    assert comparable(korvel.parse(rendered, dialect=PG, recursion_limit=100000)) == comparable(deep)


@pytest.mark.parametrize(
    "call",
    [("overlay", ", b)"), ("substring", ", 1)")],
)
def test_nested_string_function_fallbacks_parse(call):
    assert_each_level_adds_the_same_nodes(lambda depth: "SELECT " + f"{call[0]}(" * depth + "a" + call[1] * depth)


@pytest.mark.parametrize(
    "sql",
    ["SELECT ARRAY" + "[" * 300 + "1" + "]" * 300, "SELECT " + "(" * 300 + "1" + ")" * 300,
     "SELECT * FROM " + "(" * 300 + "a JOIN b ON true" + ")" * 300],
)
def test_deep_nesting_meets_the_recursion_guard(sql):
    with pytest.raises(korvel.SqlParseError) as info:
        korvel.parse(sql, dialect=PG)
    assert info.value.code == "recursion_limit_exceeded"


# ---------------------------------------------------------------------------
# Real PostgreSQL queries: they parse, render back to the same tree, and
# PostgreSQL's own parser (pglast, when installed) accepts them too.
# ---------------------------------------------------------------------------

REAL_WORLD = [
    "SELECT c.relname, n.nspname FROM pg_catalog.pg_class c JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace "
    "WHERE c.relkind = ANY (ARRAY['r', 'p']) AND n.nspname !~ '^pg_' ORDER BY 2, 1",
    "SELECT a.attname, format_type(a.atttypid, a.atttypmod) FROM pg_attribute a WHERE a.attrelid = 'public.t'::regclass "
    "AND a.attnum > 0 AND NOT a.attisdropped ORDER BY a.attnum",
    "SELECT dept, salary, rank() OVER (PARTITION BY dept ORDER BY salary DESC) AS r, "
    "sum(salary) OVER w AS running FROM emp WINDOW w AS (PARTITION BY dept ORDER BY hired "
    "ROWS BETWEEN UNBOUNDED PRECEDING AND CURRENT ROW)",
    "SELECT data->'user'->>'name' AS name, data #>> '{address,city}' AS city FROM events "
    "WHERE data @> '{\"kind\": \"login\"}' AND data ? 'user'",
    "SELECT arr[1], arr[2:3], arr[:2], (arr)[1] FROM t",
    "SELECT id::text, '2024-01-01'::date + 1, x::numeric(10, 2) FROM t",
    "SELECT u.id, s.total FROM users u LEFT JOIN LATERAL (SELECT sum(amount) AS total FROM orders o "
    "WHERE o.user_id = u.id) s ON true",
    "SELECT DISTINCT ON (customer_id) customer_id, created_at FROM orders ORDER BY customer_id, created_at DESC",
    "SELECT count(*) FILTER (WHERE status = 'open') AS open, count(*) AS total FROM tickets",
    "SELECT percentile_cont(0.5) WITHIN GROUP (ORDER BY latency) FROM requests",
    "SELECT brand, size, sum(sales) FROM items GROUP BY GROUPING SETS ((brand), (size), ())",
    "SELECT a, b FROM t GROUP BY ROLLUP (a, b) HAVING count(*) > 1",
    "WITH RECURSIVE tree(id, parent, depth) AS (SELECT id, parent, 0 FROM nodes WHERE parent IS NULL "
    "UNION ALL SELECT n.id, n.parent, t.depth + 1 FROM nodes n JOIN tree t ON n.parent = t.id) "
    "SELECT * FROM tree ORDER BY depth",
    "SELECT * FROM generate_series(1, 10) AS g(n) WHERE n % 2 = 0",
    "SELECT string_agg(name, ', ' ORDER BY name) FROM people",
    "SELECT coalesce(nullif(trim(both ' ' from name), ''), 'unknown') FROM people",
    "SELECT extract(epoch FROM now() - created_at) FROM jobs",
    "SELECT date_trunc('day', ts AT TIME ZONE 'UTC') FROM logs",
    "SELECT CASE WHEN x > 0 THEN 'pos' WHEN x < 0 THEN 'neg' ELSE 'zero' END FROM t",
    "SELECT * FROM t WHERE name ILIKE '%a%' AND code SIMILAR TO '[0-9]+' AND tag NOT LIKE 'x%'",
    "SELECT * FROM t WHERE x IS DISTINCT FROM y AND z IS NOT NULL AND flag IS TRUE",
    "SELECT * FROM t WHERE id IN (SELECT id FROM u) AND k NOT IN (1, 2, 3) AND v BETWEEN 1 AND 10",
    "SELECT * FROM t WHERE EXISTS (SELECT 1 FROM u WHERE u.id = t.id)",
    "SELECT * FROM t ORDER BY a NULLS FIRST, b DESC NULLS LAST LIMIT 10 OFFSET 20",
    "SELECT * FROM t ORDER BY a FETCH FIRST 5 ROWS WITH TIES",
    "SELECT * FROM t FOR UPDATE OF t SKIP LOCKED",
    "SELECT ARRAY(SELECT id FROM t ORDER BY id), ARRAY[1, 2, 3] || 4",
    "SELECT unnest(ARRAY[1, 2]) AS v",
    "SELECT * FROM unnest(ARRAY[1, 2], ARRAY['a', 'b']) WITH ORDINALITY AS u(n, s, i)",
    "SELECT * FROM ROWS FROM (generate_series(1, 3), generate_series(1, 4)) AS r(a, b)",
    "SELECT jsonb_build_object('a', 1, 'b', ARRAY[1, 2])",
    "SELECT x FROM t UNION SELECT y FROM u EXCEPT SELECT z FROM v INTERSECT SELECT w FROM q",
    "VALUES (1, 'one'), (2, 'two') ORDER BY 1",
    "TABLE pg_catalog.pg_class",
    "SELECT current_user, session_user, current_timestamp(0), localtime",
    "SELECT overlay(s placing 'x' from 2 for 1), substring(s from 2 for 3), position('a' in s)",
    "SELECT a <-> b, a <@ b, a && b, a ^@ 'pre' FROM shapes",
    "SELECT interval '1 day' + timestamp '2024-01-01 00:00'",
    "SELECT $1::int + $2",
    "SELECT * FROM t1 NATURAL JOIN t2 CROSS JOIN t3",
    "SELECT * FROM (t1 JOIN t2 USING (id)) AS j",
    "SELECT xmlelement(name foo, xmlattributes(1 AS bar), 'content')",
    "SELECT json_object('a' VALUE 1), json_array(1, 2)",
    "SELECT row_number() OVER (ORDER BY x RANGE BETWEEN CURRENT ROW AND UNBOUNDED FOLLOWING) FROM t",
    "SELECT (SELECT max(x) FROM t) AS m, t2.* FROM t2",
    "SELECT count(DISTINCT a), array_agg(b ORDER BY c DESC) FROM t",
    "SELECT x COLLATE \"C\" FROM t ORDER BY x COLLATE \"C\"",
    "SELECT (a, b) OVERLAPS (c, d) FROM t",
    "SELECT a FROM t WHERE b = ANY (SELECT c FROM u) AND d > ALL (ARRAY[1, 2])",
]


@pytest.mark.parametrize("sql", REAL_WORLD)
def test_real_world_queries_round_trip(sql):
    doc = load_document(korvel.parse(sql, dialect=PG))
    text = korvel.render_sql(sql, dialect=PG)
    assert korvel.render_document(json.dumps(doc), dialect=PG) == text
    assert korvel.render_sql(text, dialect=PG) == text


@pytest.mark.parametrize("sql", REAL_WORLD)
def test_real_world_queries_match_postgres(sql):
    pglast = pytest.importorskip("pglast")
    count = len(load_document(korvel.parse(sql, dialect=PG))["statements"])
    assert len(pglast.parse_sql(sql)) == count  # PostgreSQL accepts it
    canonical = korvel.render_sql(sql, dialect=PG)
    assert len(pglast.parse_sql(canonical)) == count  # and what we render back
