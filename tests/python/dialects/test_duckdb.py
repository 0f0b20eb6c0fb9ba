"""The duckdb grammar: statement dispatch, the query core and SELECT clauses,
FROM-first queries, select items, the expression loop with its operands,
struct, list and map literals, comprehensions, slices, FROM items and PIVOT,
with exact fragments (spans and node ids) and error texts, and the duckdb
package (duckdb's own parser) as an oracle where it is installed.
"""

import functools

import pytest

import helpers
import korvel
from helpers import col, ident, lit, load_document
from document_helpers import error, projection, query, select, statement
from tree_compare import round_trip_fault

DK = "duckdb"
item = functools.partial(helpers.item, dialect=DK, texts="source")


def head(o):
    """The variant name of a one-key node."""
    (name,) = o.keys()
    return name


# ---------------------------------------------------------------------------
# Statement dispatch
# ---------------------------------------------------------------------------


DISPATCH_ERRORS = [
    ("DESC t", "a statement", "DESC", 0, 4),
    ("REPLACE INTO t VALUES (1)", "a statement", "REPLACE", 0, 7),
    ("KILL 1", "a statement", "KILL", 0, 4),
    ("FORCE", "a statement", "FORCE", 0, 5),
    ("LOCK TABLES t READ", "a statement", "LOCK", 0, 4),
    ("CREATE", "`TABLE`", "end of input", 6, 6),
    ("CREATE USER u", "`TABLE`", "USER", 7, 11),
    ("CREATE DATABASE d", "`TABLE`", "DATABASE", 7, 15),
    ("CREATE OR REPLACE SEQUENCE s", "`VIEW`", "SEQUENCE", 18, 26),
    ("CREATE TEMP SECRET x (TYPE s3)", "`TABLE`", "SECRET", 12, 18),
    ("CREATE TEMP UNLOGGED TABLE t (a INT)", "`TABLE`", "UNLOGGED", 12, 20),
    ("CREATE UNLOGGED VIEW v", "`TABLE`", "VIEW", 16, 20),
    ("CREATE OR REPLACE MATERIALIZED VIEW v AS SELECT 1", "`VIEW`", "MATERIALIZED", 18, 30),
    ("CREATE TEMP MATERIALIZED VIEW v AS SELECT 1", "`TABLE`", "MATERIALIZED", 12, 24),
    ("CREATE MATERIALIZED TABLE t", "`VIEW`", "TABLE", 20, 25),
    ("CREATE RECURSIVE TABLE t", "`VIEW`", "TABLE", 17, 22),
    ("CREATE SCHEMA IF NOT EXISTS s CREATE TABLE t (a INT)",
     "the end of the statement: `CREATE SCHEMA IF NOT EXISTS` cannot include an inline schema element",
     "CREATE SCHEMA IF NOT EXISTS s", 0, 29),
    ("CREATE SCHEMA s CREATE TABLE t (a INT)", "`;` or end of input after a statement", "CREATE", 16, 22),
    ("CREATE SCHEMA AUTHORIZATION", "an identifier", "end of input", 27, 27),
]


# FUNCTION is a macro when the look-ahead sees its shape, a function otherwise;
# OR REPLACE takes FUNCTION after TEMP, which is not passed on.
@pytest.mark.parametrize(
    "sql, variant",
    [
        ("CREATE OR REPLACE TEMP FUNCTION f(a INTEGER) RETURNS INTEGER AS 'SELECT 1'", "CreateFunction"),
        ("CREATE FUNCTION f(a INTEGER) RETURNS INTEGER RETURN a", "CreateFunction"),
        ("CREATE FUNCTION f(a) AS a + 1", "CreateMacro"),
        ("CREATE TEMP FUNCTION f(a) AS a", "CreateMacro"),
    ],
)
def test_create_function_or_macro_routing(sql, variant):
    assert list(statement(sql, DK)) == [variant]


@pytest.mark.parametrize("sql", ["(SELECT 1)", "FROM t", "VALUES (1)", "TABLE t", "WITH x AS (SELECT 1) FROM x"])
def test_query_statements(sql):
    assert head(statement(sql, DK)) == "Query"


# ---------------------------------------------------------------------------
# Query core, SELECT clauses and FROM-first queries
# ---------------------------------------------------------------------------


@pytest.mark.parametrize(
    "sql, found, start, end",
    [
        ("SELECT 1 LIMIT 1, 2", ",", 16, 17),
        ("SELECT a FROM t LIMIT 1 BY a", "BY", 24, 26),
        ("SELECT a FROM t FOR UPDATE", "FOR", 16, 19),
        ("SELECT a FROM t GROUP BY a WITH ROLLUP", "WITH", 27, 31),
        ("SELECT a FROM t WHERE x QUALIFY y HAVING z", "HAVING", 34, 40),
        ("SELECT * FROM t CONNECT BY a", "BY", 24, 26),
        ("SELECT (s).* FROM t", ".", 10, 11),
    ],
)
def test_clauses_duckdb_does_not_read_end_the_statement(sql, found, start, end):
    assert error(sql, DK) == ("`;` or end of input after a statement", found, start, end)


def test_query_takes_its_id_after_the_limit():
    q = query("SELECT a FROM t ORDER BY a LIMIT 10 OFFSET 5", DK)
    assert q["limit"]["meta"] == "27-44#16"
    assert q["meta"] == "0-44#17"
    assert (q["limit_by"], q["settings"], q["format"], q["locking"], q["for_clause"]) == (None, [], None, [], None)


def test_from_alone_is_a_from_first_select_of_every_column():
    s = select("FROM t", DK)
    assert s["projection"] == [{"Wildcard": {"options": None, "alias": None, "alias_spelling": "As",
                                              "meta": "0-4#4"}}]
    assert (s["spelling"], s["distinct"], s["lateral_views"], s["connect_by"]) == ("FromFirst", None, [], None)
    assert s["meta"] == "0-6#5"


def test_from_first_select_numbers_from_items_then_items_then_clauses():
    s = select("FROM t SELECT a WHERE b", DK)
    assert s["from"][0]["relation"]["Table"]["meta"] == "5-6#2"
    assert s["projection"] == [{"Expr": {"expr": col("a", 14, 15, 4), "alias": None, "alias_spelling": "As",
                                         "meta": "14-15#6"}}]
    assert s["selection"] == col("b", 22, 23, 7)
    assert s["meta"] == "0-23#9"


SELECT_LIST_AND_CLAUSE_ERRORS = [
    ("FROM t SELECT", "an expression", "end of input", 13, 13),
    ("FROM t SELECT WHERE a", "an expression", "WHERE", 14, 19),
    ("SELECT FROM t", "an expression", "FROM", 7, 11),
    ("SELECT a,, b", "an expression", ",", 9, 10),
    ("SELECT a FROM t GROUP a", "`BY`", "a", 22, 23),
]


@pytest.mark.parametrize(
    "sql, group_by_all, items",
    [
        ("SELECT a FROM t GROUP BY ALL", "Keyword", 0),
        ("SELECT a FROM t GROUP BY * ORDER BY a", "Star", 0),
        ("SELECT a FROM t GROUP BY a, b,", None, 2),
        ("SELECT a FROM t GROUP BY ROLLUP (a), b", None, 2),
    ],
)
def test_group_by(sql, group_by_all, items):
    s = select(sql, DK)
    assert (s["group_by_all"], len(s["group_by"]), s["group_by_quantifier"]) == (group_by_all, items, None)


@pytest.mark.parametrize("sql", ["SELECT a, b, FROM t", "SELECT a, b, WHERE x", "SELECT a, b,", "SELECT a, b, ORDER BY a"])
def test_trailing_comma_before_a_clause_word(sql):
    assert len(select(sql, DK)["projection"]) == 2


def test_straight_join_is_no_select_modifier():
    s = select("SELECT straight_join FROM t", DK)
    assert (s["straight_join"], s["projection"][0]["Expr"]["expr"]) == (False, col("straight_join", 7, 20, 1))


def test_a_quoted_word_does_not_end_the_select_list():
    assert len(select('SELECT a, "from" FROM t', DK)["projection"]) == 2


def test_select_clauses_in_order():
    s = select("SELECT a FROM t WHERE a > 1 GROUP BY a HAVING count(*) > 1 WINDOW w AS (ORDER BY a) "
               "QUALIFY rank() OVER w = 1 USING SAMPLE 10%", DK)
    assert [k for k in ("selection", "group_by", "having", "windows", "qualify", "sample") if s[k]] == [
        "selection", "group_by", "having", "windows", "qualify", "sample"]


# ---------------------------------------------------------------------------
# Select items
# ---------------------------------------------------------------------------


@pytest.mark.parametrize(
    "sql, alias, spelling",
    [
        ("SELECT a b FROM t", "b", "Bare"),
        ("SELECT a FROM t", None, "As"),
        ("SELECT 1 AS 'x'", "x", "As"),
        ("SELECT a AS from", "from", "As"),
        ("SELECT a settings", "settings", "Bare"),
        ("SELECT x: 1 + 2", "x", "PrefixColon"),
    ],
)
def test_select_alias(sql, alias, spelling):
    (it,) = select(sql, DK)["projection"]
    body = it["Expr"]
    assert ((body["alias"] or {}).get("sym"), body["alias_spelling"]) == (alias, spelling)


def test_a_string_without_as_is_no_alias():
    assert error("SELECT 1 'x'", DK) == ("`;` or end of input after a statement", "'x'", 9, 12)


def test_wildcard_options():
    (it,) = select("SELECT * EXCLUDE (a) REPLACE (a + 1 AS a) RENAME (b AS c) FROM t", DK)["projection"]
    options = it["Wildcard"]["options"]
    assert options["exclude"] == [[ident("a", 18, 19, 1)]]
    assert options["replace"][0]["column"] == ident("a", 39, 40, 7)
    assert options["rename"] == [{"column": [ident("b", 50, 51, 9)], "alias": ident("c", 55, 56, 10),
                                  "meta": "50-56#11"}]
    assert options["meta"] == "7-57#12"


def test_qualified_wildcard_with_exclude():
    (it,) = select("SELECT t.* EXCLUDE (a) FROM t", DK)["projection"]
    w = it["QualifiedWildcard"]
    assert w["name"] == [ident("t", 7, 8, 1)]
    assert w["options"]["exclude"] == [[ident("a", 20, 21, 3)]]


def first_columns(node):
    """The first COLUMNS expression (or star key) in a document, depth first."""
    if isinstance(node, dict):
        if "Columns" in node:
            return node["Columns"]
        node = list(node.values())
    if isinstance(node, list):
        return next((found for found in map(first_columns, node) if found is not None), None)
    return None


# The qualifier of `t.*` inside COLUMNS and as an ORDER BY key: written as the
# name itself, or null, and rendered back as read.
@pytest.mark.parametrize(
    "sql, qualifier, spelling, meta",
    [
        ("SELECT COLUMNS(t.*) FROM t", [ident("t", 15, 16, 1)], "Columns", "7-19#3"),
        ("SELECT *COLUMNS(t.*) FROM t", [ident("t", 16, 17, 1)], "Unpack", "7-20#3"),
        ("SELECT COLUMNS(t.* EXCLUDE (a)) FROM t", [ident("t", 15, 16, 1)], "Columns", "7-31#5"),
        ("SELECT a FROM t ORDER BY t.*", [ident("t", 25, 26, 9)], "Star", "25-28#11"),
        ("SELECT a FROM t ORDER BY *", None, "Star", "25-26#9"),
        ("SELECT COLUMNS(*) FROM t", None, "Columns", "7-17#1"),
    ],
)
def test_columns_qualifier(sql, qualifier, spelling, meta):
    c = first_columns(statement(sql, DK))
    assert (c["qualifier"], c["spelling"], c["meta"]) == (qualifier, spelling, meta)
    assert korvel.render_sql(sql, DK) == sql


# ---------------------------------------------------------------------------
# Expression loop, operators, lambdas and predicates
# ---------------------------------------------------------------------------


@pytest.mark.parametrize(
    "expr, found, start, end",
    [
        ("a IS DISTINCT FROM b IS NOT DISTINCT FROM c", "IS", 28, 30),
        ("a = b = c", "=", 13, 14),
        # the range predicates sit above the comparisons and do not chain with each other
        ("a LIKE b IN (1, 2)", "IN", 16, 18),
        ("a BETWEEN 1 AND 2 LIKE c", "LIKE", 25, 29),
        ("'a' GLOB 'x*' ~~ 'y'", "~~", 21, 23),
        ("x ~~* y NOT BETWEEN 0 AND 1", "NOT", 15, 18),
        # GLOB after NOT as without it
        ("a NOT GLOB b LIKE c", "LIKE", 20, 24),
        ("a NOT GLOB b NOT BETWEEN 0 AND 1", "NOT", 20, 23),
        # `==` is `=`, as the engine reads it
        ("a == b == c", "==", 14, 16),
        ("a == b = c", "=", 14, 15),
        ("a = b == c", "==", 13, 15),
    ],
)
def test_comparisons_do_not_chain(expr, found, start, end):
    assert error("SELECT " + expr, DK) == ("the end of the comparison", found, start, end)


# After IS NULL, IS TRUE or an IN list duckdb's engine reads no postfix form
# but the cast, nor a postfix operator after the IS tests; in parentheses
# they take one.
@pytest.mark.parametrize(
    "expr, found, start",
    [
        ("a IS NULL [1]", "[", 17),
        ("a IS NOT NULL COLLATE NOCASE", "COLLATE", 21),
        ("a ISNULL AT TIME ZONE 'UTC'", "AT", 16),
        ("a NOT NULL .f", ".", 18),
        ("a IS TRUE [1:2]", "[", 17),
        ("NOT a IS NULL [1] = b", "[", 21),
        ("a IN (x) .f", ".", 16),
        ("a NOT IN (SELECT 1) COLLATE NOCASE", "COLLATE", 27),
        ("list_apply(l, x -> x IS NULL [1])", "[", 36),
    ],
)
def test_no_postfix_form_after_an_is_test_or_an_in_list(expr, found, start):
    sql = "SELECT " + expr + " FROM t"
    assert error(sql, DK) == ("the end of the comparison", found, start, start + len(found))
    assert not helpers.engine_reads(DK, sql)


@pytest.mark.parametrize(
    "expr, found, start",
    [
        ("a IS NULL !", "!", 17),
        ("a ISNULL ! = b", "!", 16),
        ("a IS TRUE || AND b", "||", 17),
        ("a NOT NULL !", "!", 18),
    ],
)
def test_no_postfix_operator_after_an_is_test(expr, found, start):
    sql = "SELECT " + expr + " FROM t"
    assert error(sql, DK) == ("the end of the comparison", found, start, start + len(found))
    assert not helpers.engine_reads(DK, sql)


@pytest.mark.parametrize(
    "expr, rendered",
    [
        ("(a IS NULL)[1]", "(a IS NULL)[1]"),
        ("(a IS NULL) COLLATE NOCASE", "(a IS NULL) COLLATE NOCASE"),
        ("(a IN (x)).f", "(a IN (x)).f"),
        ("(a IS TRUE) !", "(a IS TRUE) !"),
        ("a IS NULL::INT", "(a IS NULL)::INTEGER"),
        ("a IN (x)::INT", "(a IN (x))::INTEGER"),
        ("a IS NULL ! b", "(a IS NULL) ! b"),
        ("a IS NULL || b", "(a IS NULL) || b"),
        ("a IS NULL @> b", "(a IS NULL) @> b"),
    ],
)
def test_postfix_forms_of_an_is_test_or_an_in_list_the_engine_reads(expr, rendered):
    sql = "SELECT " + expr + " FROM t"
    assert korvel.render_sql(sql, DK) == "SELECT " + rendered + " FROM t"
    assert round_trip_fault(sql, korvel.parse(sql, dialect=DK), DK) is None
    assert helpers.engine_reads(DK, "SELECT " + rendered + " FROM t")


# After COLLATE duckdb's engine reads no cast, subscript or postfix operator;
# in parentheses it takes one.
@pytest.mark.parametrize(
    "expr, found, start",
    [
        ("a COLLATE NOCASE ::INT", "::", 24),
        ("a COLLATE NOCASE [1:2]", "[", 24),
        ("a COLLATE NOCASE !", "!", 24),
        ("a || b COLLATE NOCASE::INT = c", "::", 28),
        ("list_apply(l, x -> x COLLATE NOCASE [1])", "[", 43),
    ],
)
def test_no_cast_subscript_or_postfix_operator_after_collate(expr, found, start):
    sql = "SELECT " + expr + " FROM t"
    assert error(sql, DK) == ("the end of the operand after COLLATE", found, start, start + len(found))
    # (the engine's reader of the parse tree refuses it, after its parser)
    duckdb = pytest.importorskip("duckdb")
    with pytest.raises(duckdb.Error, match="Unexpected expression encountered for collate"):
        duckdb.extract_statements(sql)


@pytest.mark.parametrize(
    "expr, rendered",
    [
        ("(a COLLATE NOCASE)::INT", "(a COLLATE NOCASE)::INTEGER"),
        ("(a COLLATE NOCASE)[1]", "(a COLLATE NOCASE)[1]"),
        ("(a COLLATE NOCASE) !", "(a COLLATE NOCASE) !"),
        ("a COLLATE NOCASE || b", "a COLLATE NOCASE || b"),
        ("a COLLATE NOCASE COLLATE x", "a COLLATE NOCASE COLLATE x"),
        ("a::INT COLLATE x", "a::INTEGER COLLATE x"),
    ],
)
def test_forms_after_collate_the_engine_reads(expr, rendered):
    sql = "SELECT " + expr + " FROM t"
    assert korvel.render_sql(sql, DK) == "SELECT " + rendered + " FROM t"
    assert round_trip_fault(sql, korvel.parse(sql, dialect=DK), DK) is None
    assert helpers.engine_reads(DK, "SELECT " + rendered + " FROM t")


# duckdb's engine reads NOT as an operand only where the operand is read at
# the comparisons' level or looser: not under a prefix operator, nor on the
# right of a predicate or of an operator tighter than the comparisons, nor as
# IS [NOT] DISTINCT FROM's right operand (looser than the comparisons there).
@pytest.mark.parametrize(
    "expr, start",
    [
        ("a IS DISTINCT FROM NOT b", 26),
        ("a IS NOT DISTINCT FROM NOT b", 30),
        ("a = b IS DISTINCT FROM NOT c = d", 30),
        ("a IS DISTINCT FROM NOT b AND c", 26),
        ("- NOT a IN (b) LIKE c", 9),
        ("+ NOT a", 9),
        ("@ NOT a", 9),
        ("a + NOT b", 11),
        ("a || NOT b", 12),
        ("a ^@ NOT b", 12),
        ("a LIKE NOT b", 14),
        ("a BETWEEN NOT b AND c", 17),
        ("x IN NOT b", 12),
        ("a = - NOT b", 13),
    ],
)
def test_not_is_no_operand_of_a_tighter_operator(expr, start):
    assert error("SELECT " + expr + " FROM t", DK) == ("an expression", "NOT", start, start + 3)


@pytest.mark.parametrize(
    "expr, rendered",
    [
        ("a = NOT b", "a = (NOT b)"),
        ("a AND NOT b", "a AND NOT b"),
        ("a -> NOT b", "a -> NOT b"),
        ("NOT NOT a", "NOT NOT a"),
        ("a + NOT EXISTS (SELECT 1)", "a + (NOT EXISTS (SELECT 1))"),
        ("f(NOT b) + (NOT c)", "f(NOT b) + (NOT c)"),
        ("a IS DISTINCT FROM NOT EXISTS (SELECT 1)", "a IS DISTINCT FROM (NOT EXISTS (SELECT 1))"),
        ("a IS NOT DISTINCT FROM (NOT b)", "a IS NOT DISTINCT FROM (NOT b)"),
        ("NOT a IS DISTINCT FROM b", "NOT a IS DISTINCT FROM b"),
        # a `!` before NOT NULL, NOT LIKE, ... is the postfix one: NOT starts
        # no operand of it
        ("a ! NOT NULL", "(a !) NOT NULL"),
        ("a ! NOT LIKE b", "(a !) NOT LIKE b"),
        ("a ! NOT BETWEEN 1 AND 2", "(a !) NOT BETWEEN 1 AND 2"),
    ],
)
def test_not_as_an_operand_where_the_engine_reads_it(expr, rendered):
    sql = "SELECT " + expr + " FROM t"
    assert korvel.render_sql(sql, DK) == "SELECT " + rendered + " FROM t"
    assert round_trip_fault(sql, korvel.parse(sql, dialect=DK), DK) is None
    assert helpers.engine_reads(DK, "SELECT " + rendered + " FROM t")


# A NOT operand of another dialect's IS DISTINCT FROM is written in
# parentheses, which duckdb reads.
@pytest.mark.parametrize("source", ["postgres", "lenient", "sqlite"])
def test_a_not_operand_of_is_distinct_from_is_written_in_parentheses(source):
    written = korvel.transpile("SELECT a IS DISTINCT FROM NOT b FROM t", source, DK)
    assert written == "SELECT a IS DISTINCT FROM (NOT b) FROM t"
    assert helpers.engine_reads(DK, written)


@pytest.mark.parametrize(
    "expr, top, member, child",
    [
        ("a = (b IN (1, 2))", "BinaryOp", "right", "InList"),
        ("a = b IN (1, 2)", "BinaryOp", "right", "InList"),
        ("a IN (1) = b", "BinaryOp", "left", "InList"),
        ("a BETWEEN 1 AND 2 = c", "BinaryOp", "left", "Between"),
        ("x LIKE y <> z", "BinaryOp", "left", "Like"),
        ("'a' GLOB 'x*' = true", "BinaryOp", "left", "BinaryOp"),
        ("a = b NOT GLOB c", "BinaryOp", "right", "UnaryOp"),
        ("(a = b) IN (true)", "InList", "expr", "BinaryOp"),
        ("a = b IN c", "BinaryOp", "right", "InExpr"),
        ("a IS NULL = b", "BinaryOp", "left", "IsNull"),
        ("a == b & c", "BinaryOp", "right", "BinaryOp"),
        ("x IN arr[2]", "InExpr", "rhs", "Subscript"),
        ("x IN [1, 2, 3]", "InExpr", "rhs", "Array"),
        ("'x' NOT GLOB 'a*'", "UnaryOp", "expr", "BinaryOp"),
        ("x IN a[1][2]", "InExpr", "rhs", "Subscript"),
        ("! x = y", "BinaryOp", "left", "PrefixOperator"),
        ("1 + 2 ^ 3", "BinaryOp", "right", "BinaryOp"),
    ],
)
def test_expression_shapes(expr, top, member, child):
    e = item(expr)
    assert head(e) == top
    assert head(e[top][member]) == child


@pytest.mark.parametrize(
    "expr, node",
    [("a && b", "NamedOperator"), ("2 ** 3", "NamedOperator"), ("x ! y", "NamedOperator"),
     ("x !", "PostfixOperator"), ("a = ANY (SELECT 1)", "QuantifiedComparison"),
     ("a = ANY ([1, 2])", "QuantifiedList")],
)
def test_operator_nodes(expr, node):
    assert head(item(expr)) == node


def test_exponent_reads_left_to_right():
    e = item("2 ^ 3 ^ 2")["BinaryOp"]
    assert (e["op"], head(e["left"]), head(e["right"])) == ("Exponent", "BinaryOp", "Literal")


def test_not_glob_takes_two_ids_with_one_span():
    e = item("'x' NOT GLOB 'a*'")
    assert e == {"UnaryOp": {"op": "Not", "expr": {"BinaryOp": {
        "left": lit(7, 10, 1, "String"), "op": "Glob", "right": lit(20, 24, 3, "String"), "meta": "7-24#5"}},
        "meta": "7-24#6"}}


@pytest.mark.parametrize(
    "expr, params, spelling",
    [
        ("x -> x + 1", ["x"], "Bare"),
        ("(x) -> x + 1", ["x"], "Parenthesized"),
        ("(a, b) -> a + b", ["a", "b"], "Parenthesized"),
        ("ROW(a, b) -> a", ["a", "b"], "RowKeyword"),
        ("j -> 'name'", ["j"], "Bare"),
        ("lambda x, y: x + y", ["x", "y"], "Keyword"),
    ],
)
def test_lambdas(expr, params, spelling):
    lam = item(expr)["Lambda"]["lambda"]
    assert ([p["sym"] for p in lam["params"]], lam["spelling"]) == (params, spelling)


def test_lambda_ids_skip_the_dropped_column():
    assert item("x -> x + 1") == {"Lambda": {"lambda": {
        "params": [ident("x", 7, 8, 1)], "spelling": "Bare",
        "body": {"BinaryOp": {"left": col("x", 12, 13, 3), "op": "Plus", "right": lit(16, 17, 5), "meta": "12-17#7"}},
        "meta": "7-17#8"}, "meta": "7-17#9"}}


@pytest.mark.parametrize(
    "expr, op",
    [("t.x -> 1", "JsonGet"), ("(t.j) -> 'name'", "JsonGet"), ("f(x) -> 1", "JsonGet"), ("(a OR b) -> c", "JsonGet")],
)
def test_arrow_that_is_no_lambda(expr, op):
    assert item(expr)["BinaryOp"]["op"] == op


def test_lambda_body_takes_or():
    assert item("x -> x OR y")["Lambda"]["lambda"]["body"]["BinaryOp"]["op"] == "Or"


@pytest.mark.parametrize(
    "expr, node, fields",
    [
        ("x IS NOT DISTINCT FROM y", "BinaryOp", {"op": {"IsNotDistinctFrom": "Keyword"}}),
        ("x IS NOT TRUE", "IsTruth", {"value": "True", "negated": True}),
        ("x IS NOT NULL", "IsNull", {"negated": True, "spelling": "Is"}),
        ("x ISNULL", "IsNull", {"negated": False, "spelling": "Postfix"}),
        ("x NOTNULL", "IsNull", {"negated": True, "spelling": "Postfix"}),
        ("x NOT NULL", "IsNull", {"negated": True, "spelling": "PostfixNotNull"}),
        ("x NOT BETWEEN 1 AND 2", "Between", {"negated": True, "symmetric": False}),
        ("x NOT ILIKE 'a%'", "Like", {"negated": True, "spelling": "ILike"}),
        ("x NOT SIMILAR TO 'a'", "Like", {"negated": True, "spelling": "SimilarTo"}),
        ("x NOT IN (1)", "InList", {"negated": True}),
        ("x NOT IN arr", "InExpr", {"negated": True}),
        ("x IN (1, 2,)", "InList", {"negated": False}),
        ("x IN ((1), (2))", "InList", {"negated": False}),
        ("x IN ((SELECT 1) UNION (SELECT 2))", "InSubquery", {"negated": False}),
    ],
)
def test_predicates(expr, node, fields):
    body = item(expr)[node]
    assert {k: body[k] for k in fields} == fields


def test_like_pattern_takes_concatenation_and_escape():
    like = item("x LIKE 'a' || 'b' ESCAPE '!'")["Like"]
    assert (head(like["pattern"]), head(like["escape"])) == ("BinaryOp", "Literal")


EXPRESSION_ERRORS = [
    ("x IS 5", "`NULL`", "5", 12, 13),
    ("x IS JSON", "`NULL`", "JSON", 12, 16),
    ("x IN ()", "an expression", ")", 13, 14),
    ("x IN 5", "`(` after `IN`", "5", 12, 13),
    ("x BETWEEN 1 OR 2", "`AND`", "OR", 19, 21),
    ("x IS NOT DISTINCT y", "`FROM`", "y", 25, 26),
    ("CASE WHEN x THEN [1] END[1]", "`(` around the `CASE` expression before subscripting it", "[", 31, 32),
    ("-> x", "an expression", "->", 7, 9),
    ("~~ x", "an expression", "~~", 7, 9),
    ("(*)", "an expression", "*", 8, 9),
    ("lambda x x", "`:` after the lambda parameters", "x", 16, 17),
    ("#0", "a positional column index of at least 1", "#0", 7, 9),
]


@pytest.mark.parametrize("expr, stop", [("x OVERLAPS y", "OVERLAPS"), ("x DIV 2", "DIV"), ("x XOR y", "XOR"),
                                        ("x MOD 2", "MOD"), ("1 REGEXP 'a'", "REGEXP")])
def test_words_that_are_no_operators_end_the_expression(expr, stop):
    expected, found, _, _ = error("SELECT 1 WHERE " + expr, DK)
    assert (expected, found) == ("`;` or end of input after a statement", stop)


def test_generic_prefix_operator():
    assert item("! a") == {"PrefixOperator": {"prefix_operator": {
        "op": item("! a")["PrefixOperator"]["prefix_operator"]["op"], "operand": col("a", 9, 10, 1),
        "meta": "7-10#3"}, "meta": "7-10#4"}}


@pytest.mark.parametrize(
    "expr, node",
    [("substr('abc', 1, 2)", "Function"), ("struct < 3", "BinaryOp"), ("TRY_CAST(x AS INT)", "Cast"),
     ("#2", "PositionalColumn"), ("CURRENT_TIMESTAMP(3)", "SpecialFunction"), ("current_schema()", "Function"),
     ("UTC_TIMESTAMP", "Column"), ("INTERVAL 5 DAY", "Literal"), ("EXTRACT(YEAR FROM d)", "Extract"),
     ("substring(s, 2, 3)", "Function"), ("SUBSTRING('abc' FROM 1)", "StringFunc"), ("CONVERT(x, y)", "Function")],
)
def test_operands(expr, node):
    assert head(item(expr)) == node


# duckdb has none of the SQL/JSON special forms: their words name plain calls.
@pytest.mark.parametrize("sql, name, args", [
    ("SELECT json_value(j, '$.b')", "json_value", 2),
    ("SELECT JSON_EXISTS(j, '$.a')", "JSON_EXISTS", 2),
    ("SELECT json_exists(j, '$.a')", "json_exists", 2),
    ("SELECT json_query(j)", "json_query", 1),
    ("SELECT json_query(j, '$.c', 1)", "json_query", 3),
    ("SELECT json_objectagg(k, v)", "json_objectagg", 2),
])
def test_sqljson_words_are_plain_calls(sql, name, args):
    (expr,) = projection(sql, DK)
    call = expr["Function"]["call"]
    assert (len(call["name"]), call["name"][0]["meta"], len(call["args"])) == (1, f"7-{7 + len(name)}#1", args)
    assert korvel.render_sql(sql, dialect=DK) == sql
    assert round_trip_fault(sql, korvel.parse(sql, dialect=DK), DK) is None


@pytest.mark.parametrize("expr, found, start, end", [
    ("json_value(j, '$.a' RETURNING INT)", "RETURNING", 27, 36),
    ("JSON_EXISTS(j, '$.a' PASSING 1 AS x)", "PASSING", 28, 35),
])
def test_sqljson_clauses_are_not_read(expr, found, start, end):
    assert error("SELECT " + expr, DK) == ("`)` to close the function call", found, start, end)


# ---------------------------------------------------------------------------
# Subscripts and slices
# ---------------------------------------------------------------------------


@pytest.mark.parametrize(
    "expr, kind, parts",
    [
        ("l[2]", "Index", (True, False, False)),
        ("l[1:3]", "Slice", (True, True, False)),
        ("l[:3]", "Slice", (False, True, False)),
        ("l[1:]", "Slice", (True, False, False)),
        ("l[:]", "Slice", (False, False, False)),
        ("l[:-1]", "Slice", (False, True, False)),
        ("l[1:5:2]", "SliceWithStep", (True, True, True)),
        ("l[1:5:]", "SliceWithStep", (True, True, False)),
        ("l[:-:2]", "SliceWithStep", (False, False, True)),
        ("l[1:-:2]", "SliceWithStep", (True, False, True)),
        ("l[a::INT]", "Index", (True, False, False)),
    ],
)
def test_subscripts(expr, kind, parts):
    s = item(expr)["Subscript"]["subscript"]
    assert (s["kind"], tuple(s[k] is not None for k in ("lower", "upper", "step"))) == (kind, parts)


def test_slice_ids_rise_through_bounds_and_step():
    assert item("l[a:b:c]") == {"Subscript": {"subscript": {
        "base": col("l", 7, 8, 1), "lower": col("a", 9, 10, 3), "upper": col("b", 11, 12, 5),
        "step": col("c", 13, 14, 7), "kind": "SliceWithStep", "meta": "7-15#9"}, "meta": "7-15#10"}}


SUBSCRIPT_ERRORS = [
    ("l[]", "an array subscript index", "]", 9, 10),
    ("l[: :2]", "a slice upper bound or `-` before the step", "2", 12, 13),
    ("l[:-]", "an expression", "]", 11, 12),
    ("l[1:-:2:3]", "`]` to close the subscript", ":", 14, 15),
]


# ---------------------------------------------------------------------------
# Struct, list, ARRAY and MAP literals, list comprehensions
# ---------------------------------------------------------------------------


def test_struct_literal_ids_and_spans():
    fields = item("{'a': x, 'b': y + 1}")["Struct"]["struct"]["fields"]
    assert [(f["key_spelling"], f["meta"]) for f in fields] == [("SingleQuoted", "8-14#3"), ("SingleQuoted", "16-26#9")]
    assert fields[0]["value"] == col("x", 13, 14, 1)
    assert item("{'a': x, 'b': y + 1}")["Struct"]["meta"] == "7-27#11"


@pytest.mark.parametrize(
    "a, b",
    [("{a: 1}", "{'a': 1}"), ("{'a': 1}", '{"a": 1}'), ("{'select': 1}", '{"select": 1}')],
)
def test_struct_keys_of_every_spelling_share_a_symbol(a, b):
    key = lambda e: item(e)["Struct"]["struct"]["fields"][0]["key"]  # noqa: E731
    assert key(a) == key(b)


@pytest.mark.parametrize(
    "expr, spellings",
    [("{a: 1}", ["Bare"]), ("{'a': 1,}", ["SingleQuoted"]), ('{"a": 1}', ["DoubleQuoted"]),
     ("{'a': 1, 'a': 2}", ["SingleQuoted", "SingleQuoted"]), ("{'ok': x > 1 AND y < 2}", ["SingleQuoted"])],
)
def test_struct_fields(expr, spellings):
    assert [f["key_spelling"] for f in item(expr)["Struct"]["struct"]["fields"]] == spellings


COLLECTION_ERRORS = [
    ("{}", "a struct field key", "}", 8, 9),
    ("{'a': 1,,}", "a struct field key", ",", 15, 16),
    ("{'a': 1 'b': 2}", "`}` to close the struct literal", "'b'", 15, 18),
    ("{select: 1}", "a struct field key", "select", 8, 14),
    ("{1: 'x'}", "a struct field key", "1", 8, 9),
    ("{E'a': 1}", "a struct field key", "E'a'", 8, 12),
    ("{'a' 1}", "`:` after the struct field key", "1", 12, 13),
    ("[1 2]", "`]` to close the list literal", "2", 10, 11),
    ("[,1]", "an expression", ",", 8, 9),
    ("[1, x FOR x IN y]", "`]` to close the list literal", "FOR", 13, 16),
    ("[x FOR IN xs]", "an identifier", "IN", 14, 16),
    ("[x FOR x xs]", "`IN`", "xs", 16, 18),
    ("[x FOR x IN xs IF]", "an expression", "]", 24, 25),
    ("[x FOR x IN (* EXCLUDE (a)]", "`)` to close the star source", "]", 33, 34),
    ("ARRAY(1)", "a subquery", "1", 13, 14),
    ("MAP {'a' 1}", "`:` after the map entry key", "1", 16, 17),
    ("MAP {'a': 1 'b': 2}", "`}` to close the map literal", "'b'", 19, 22),
]


def test_list_literals():
    assert item("[]") == {"Array": {"array": {"Elements": {"elements": [], "spelling": "Bracket", "meta": "7-9#1"}},
                                    "meta": "7-9#2"}}
    assert [head(e) for e in item("[[1], [2, 3],]")["Array"]["array"]["Elements"]["elements"]] == ["Array", "Array"]


def test_comprehension_ids_and_spans():
    assert item("[a FOR v IN s IF c]") == {"Array": {"array": {"Comprehension": {"comprehension": {
        "element": col("a", 8, 9, 1), "vars": [ident("v", 14, 15, 3)],
        "source": {"Expr": {"expr": col("s", 19, 20, 4), "meta": "19-20#6"}},
        "filter": col("c", 24, 25, 7), "meta": "7-26#9"}, "meta": "7-26#10"}}, "meta": "7-26#11"}}


@pytest.mark.parametrize(
    "expr, source, parenthesized, vars",
    [
        ("[x FOR x IN *]", "Star", False, 1),
        ("[x FOR x IN (*)]", "Star", True, 1),
        ("[x FOR x IN (* EXCLUDE (a))]", "Star", True, 1),
        ("[x FOR x IN (SELECT 1)]", "Expr", None, 1),
        ("[x FOR x, i IN xs]", "Expr", None, 2),
    ],
)
def test_comprehension_sources(expr, source, parenthesized, vars):
    c = item(expr)["Array"]["array"]["Comprehension"]["comprehension"]
    assert (head(c["source"]), c["source"][head(c["source"])].get("parenthesized"), len(c["vars"])) == (
        source, parenthesized, vars)


def test_array_and_map():
    assert item("ARRAY[1, 2,]")["Array"]["array"]["Elements"]["spelling"] == "Keyword"
    assert head(item("ARRAY((SELECT 1))")["Array"]["array"]) == "Subquery"
    assert item("MAP {k: v}") == {"Map": {"map": {"entries": [
        {"key": col("k", 12, 13, 1), "value": col("v", 15, 16, 3), "meta": "12-16#5"}], "meta": "7-17#6"},
        "meta": "7-17#7"}}
    assert item("MAP {}")["Map"]["map"]["entries"] == []


# ---------------------------------------------------------------------------
# FROM items, joins and PIVOT
# ---------------------------------------------------------------------------


FROM_ERRORS = [
    ("SELECT * FROM json_table(doc, '$' COLUMNS (a INT PATH '$.a'))", "a table name, function call, or `(`",
     "json_table", 14, 24),
    ("SELECT * FROM table(f(x))", "a table name, function call, or `(`", "table", 14, 19),
    ("SELECT * FROM pivot", "a table name, function call, or `(`", "pivot", 14, 19),
    ("SELECT * FROM asof", "a table name, function call, or `(`", "asof", 14, 18),
    ("SELECT * FROM 'data.csv'", "a table name, function call, or `(`", "'data.csv'", 14, 24),
    ("SELECT * FROM t MATCH_RECOGNIZE (PARTITION BY a ORDER BY b)", "`)` to close the table alias column list",
     "BY", 43, 45),
    ("SELECT * FROM a AS x CROSS APPLY f(x.c)", "`JOIN`", "APPLY", 27, 32),
    ("SELECT * FROM a NATURAL CROSS JOIN b", "`JOIN`", "CROSS", 24, 29),
    ("SELECT * FROM a LEFT SEMI JOIN b ON a.k = b.k", "`JOIN`", "SEMI", 21, 25),
    ("SELECT * FROM a ANTI JOIN b", "an `ON` or `USING` constraint after `SEMI`/`ANTI JOIN`", "end of input", 27, 27),
    ("SELECT * FROM a ASOF LEFT JOIN b", "an `ON` or `USING` constraint after `ASOF JOIN`", "end of input", 32, 32),
    ("SELECT * FROM a AS x OUTER APPLY f(x.c)", "`;` or end of input after a statement", "OUTER", 21, 26),
    ("SELECT * FROM a AS x STRAIGHT_JOIN b", "`;` or end of input after a statement", "STRAIGHT_JOIN", 21, 34),
    ("SELECT * FROM t PIVOT (sum(v) FOR k IN ('a') DEFAULT ON NULL (0))", "`)` to close `PIVOT`", "DEFAULT",
     45, 52),
    ("SELECT * FROM t PIVOT (sum(v) FOR k IN (ANY))", "an expression", "ANY", 40, 43),
]


@pytest.mark.parametrize(
    "sql, factor",
    [
        ("SELECT * FROM openjson(x)", "Function"),
        ("SELECT * FROM asof(x)", "Function"),
        ("SELECT * FROM (DESCRIBE t)", "ShowRef"),
        ("SELECT * FROM LATERAL (SELECT 1)", "Derived"),
        ("SELECT * FROM (VALUES (1), (2)) v(a)", "Derived"),
        ("SELECT * FROM t PIVOT (sum(v) FOR k IN ('a')) PIVOT (max(w) FOR j IN (1))", "Pivot"),
        ("SELECT * FROM t UNPIVOT (v FOR k IN (a, b))", "Unpivot"),
    ],
)
def test_table_factors(sql, factor):
    assert head(select(sql, DK)["from"][0]["relation"]) == factor


# An UNPIVOT item may be a star form (`*`, `t.*`, with the wildcard options)
# as COLUMNS(...) is; duckdb runs each over t (a = 1, b = 2).
UNPIVOT_STAR_ITEMS = [
    ("SELECT * FROM t UNPIVOT (v FOR k IN (*))", None, [("a", 1), ("b", 2)]),
    ("SELECT * FROM t UNPIVOT (v FOR k IN (t.*))", ["t"], [("a", 1), ("b", 2)]),
    ("SELECT * FROM t UNPIVOT (v FOR k IN (* EXCLUDE (a)))", None, [(1, "b", 2)]),
    ("UNPIVOT t ON * INTO NAME k VALUE v", None, [("a", 1), ("b", 2)]),
    ("UNPIVOT t ON t.* INTO NAME k VALUE v", ["t"], [("a", 1), ("b", 2)]),
    ("UNPIVOT t ON * EXCLUDE (a) INTO NAME k VALUE v", None, [(1, "b", 2)]),
]


def unpivot_items(sql, dialect):
    stmt = statement(sql, dialect)
    if "Unpivot" in stmt:
        return stmt["Unpivot"]["unpivot"]["columns"]
    return select(sql, dialect)["from"][0]["relation"]["Unpivot"]["unpivot"]["columns"]


@pytest.mark.parametrize("sql, qualifier, rows", UNPIVOT_STAR_ITEMS)
def test_unpivot_items_take_the_star_forms(sql, qualifier, rows):
    ((star,),) = [item["columns"] for item in unpivot_items(sql, DK)]
    assert head(star) == "Columns" and star["Columns"]["spelling"] == "Star"
    assert [part["sym"] for part in star["Columns"]["qualifier"] or []] == (qualifier or [])
    assert korvel.render_sql(sql, DK) == sql
    duckdb = pytest.importorskip("duckdb")
    con = duckdb.connect()
    con.execute("CREATE TABLE t AS SELECT 1 AS a, 2 AS b")
    assert con.execute(sql).fetchall() == rows


# lenient reads the same items (its `t.*` is a field selection with the star
# selector); bigquery and snowflake have no star item.
@pytest.mark.parametrize("sql, dialect, expected", [
    ("SELECT * FROM t UNPIVOT (v FOR k IN (*))", "lenient", "SELECT * FROM t UNPIVOT (v FOR k IN (*))"),
    ("SELECT * FROM t UNPIVOT (v FOR k IN (t.*))", "lenient", "SELECT * FROM t UNPIVOT (v FOR k IN ((t).*))"),
    ("UNPIVOT t ON * INTO NAME k VALUE v", "lenient", "UNPIVOT t ON * INTO NAME k VALUE v"),
    ("SELECT * FROM t UNPIVOT (v FOR k IN (*))", "bigquery", ("an expression", "*", 37, 38)),
    ("SELECT * FROM t UNPIVOT (v FOR k IN (*))", "snowflake", ("an expression", "*", 37, 38)),
])
def test_unpivot_star_items_in_other_dialects(sql, dialect, expected):
    if isinstance(expected, tuple):
        assert error(sql, dialect) == expected
    else:
        assert korvel.render_sql(sql, dialect) == expected
        assert korvel.render_sql(expected, dialect) == expected


@pytest.mark.parametrize(
    "sql, alias", [("SELECT * FROM t SETTINGS", "SETTINGS"), ("SELECT * FROM t FORMAT", "FORMAT"),
                   ("SELECT * FROM t START", "START")],
)
def test_words_other_dialects_reserve_are_table_aliases(sql, alias):
    assert select(sql, DK)["from"][0]["relation"]["Table"]["alias"]["name"]["sym"] == alias


@pytest.mark.parametrize(
    "sql, operator, fields",
    [
        ("SELECT * FROM a SEMI JOIN b ON a.k = b.k", "Semi", {"asof": False, "side": "Sideless"}),
        ("SELECT * FROM a NATURAL ANTI JOIN b", "Anti", {"asof": False, "side": "Sideless"}),
        ("SELECT * FROM a ASOF LEFT JOIN b ON a.t >= b.t", "AsOf", {"kind": "Left"}),
        ("SELECT * FROM a ASOF SEMI JOIN b USING (k)", "Semi", {"asof": True}),
        ("SELECT * FROM a POSITIONAL JOIN b", "Positional", {}),
        ("SELECT * FROM a CROSS JOIN b", "Cross", {}),
        ("SELECT * FROM a FULL OUTER JOIN b ON true", "FullOuter", {"outer": True}),
        ("SELECT * FROM a JOIN b USING (k)", "Inner", {"straight": False, "inner": False}),
    ],
)
def test_joins(sql, operator, fields):
    (join,) = select(sql, DK)["from"][0]["joins"]
    op = join["operator"][operator]
    assert {k: op[k] for k in fields} == fields


def test_pivot_suffix():
    p = select("SELECT * FROM t PIVOT (sum(v) AS s, count(*) FOR k IN (1 AS one, 2) y IN (3) GROUP BY g) AS p",
               DK)["from"][0]["relation"]["Pivot"]
    pivot = p["pivot"]
    assert (len(pivot["aggregates"]), len(pivot["pivot_on"]), len(pivot["group_by"])) == (2, 2, 1)
    assert (pivot["default_on_null"], [c["value_source"] for c in pivot["pivot_on"]]) == (None, [None, None])
    assert p["alias"]["name"]["sym"] == "p"


def test_pivot_enum_source_and_column_row():
    (column,) = select("SELECT * FROM t PIVOT (sum(v) FOR k IN kind)", DK)["from"][0]["relation"]["Pivot"]["pivot"][
        "pivot_on"]
    assert (column["enum_source"]["sym"], column["values"]) == ("kind", [])
    (pair,) = select("SELECT * FROM t PIVOT (sum(v) FOR (k1, k2) IN ('x'))", DK)["from"][0]["relation"]["Pivot"][
        "pivot"]["pivot_on"]
    assert [head(f) for f in pair["expr"]["Row"]["row"]["fields"]] == ["Column", "Column"]


def test_call_takes_no_separator_clause():
    assert error("SELECT string_agg(1 ORDER BY 1 SEPARATOR ',')", DK) == (
        "`)` to close the function call", "SEPARATOR", 31, 40)


@pytest.mark.parametrize(
    "sql, expected, found",
    [
        ("SELECT sum(x) OVER (ORDER BY b ROWS BETWEEN UNBOUNDED FOLLOWING AND CURRENT ROW) FROM t",
         "a frame start bound before UNBOUNDED FOLLOWING: the frame start cannot be UNBOUNDED FOLLOWING",
         "ROWS BETWEEN UNBOUNDED FOLLOWING AND CURRENT ROW"),
        ("SELECT sum(x) OVER semi FROM t", "an identifier", "semi"),
        ("SELECT a FROM t WINDOW asof AS (ORDER BY a)", "an identifier", "asof"),
    ],
)
def test_window_errors(sql, expected, found):
    assert error(sql, DK)[:2] == (expected, found)


def test_windows():
    s = select("SELECT sum(x) OVER (w2 ORDER BY b GROUPS BETWEEN 1 PRECEDING AND CURRENT ROW EXCLUDE TIES) FROM t "
               "WINDOW w2 AS (PARTITION BY a)", DK)
    over = projection_over(s)
    assert (over["existing"]["sym"], over["frame"]["units"], over["frame"]["exclusion"]) == ("w2", "Groups", "Ties")
    assert [w["name"]["sym"] for w in s["windows"]] == ["w2"]


def projection_over(s):
    call = s["projection"][0]["Expr"]["expr"]["Function"]["call"]
    return call["over"]["Inline"]["definition"]


# ---------------------------------------------------------------------------
# Real DuckDB queries: they parse, round trip, and DuckDB's own parser agrees
# ---------------------------------------------------------------------------

REAL_QUERIES = [
    "SELECT * EXCLUDE (a) REPLACE (b + 1 AS b) FROM t",
    "SELECT COLUMNS('re') FROM t",
    "SELECT min(COLUMNS(* EXCLUDE (id))) FROM t",
    "FROM t",
    "FROM t SELECT a, b WHERE a > 1",
    "SELECT a, count(*) FROM t GROUP BY ALL ORDER BY ALL",
    "SELECT a, row_number() OVER (PARTITION BY b ORDER BY c) AS rn FROM t QUALIFY rn = 1",
    "SELECT * FROM trades ASOF JOIN quotes ON trades.ts >= quotes.ts",
    "SELECT * FROM a POSITIONAL JOIN b",
    "SELECT l[1:-1:2], l[2], l[:3] FROM t",
    "SELECT {'a': 1, 'b': [1, 2]} AS s",
    "SELECT [x * 2 FOR x IN l IF x > 0] FROM t",
    "SELECT list_transform(l, x -> x + 1) FROM t",
    "SELECT list_reduce(l, (a, b) -> a + b) FROM t",
    "SELECT * FROM t USING SAMPLE 10%",
    "PIVOT t ON y USING sum(v)",
    "SELECT * FROM t PIVOT (sum(v) FOR y IN ('a', 'b'))",
    "SELECT * FROM t UNPIVOT (v FOR k IN (a, b))",
    "SELECT MAP {'k': 1, 'j': 2}",
    "SELECT ARRAY[1, 2, 3], ARRAY(SELECT 1)",
    "SELECT s.a.b, s['a'] FROM t",
    "SELECT x::INTEGER, CAST(y AS VARCHAR) FROM t",
    "SELECT * FROM t SEMI JOIN u USING (k)",
    "SELECT * FROM t ANTI JOIN u ON t.k = u.k",
    "WITH x AS (SELECT 1 AS a) SELECT a FROM x UNION ALL SELECT 2",
    "SELECT a FROM t WHERE a IN (SELECT b FROM u) AND c BETWEEN 1 AND 2",
    "SELECT a LIKE 'x%' ESCAPE '!', b ILIKE 'y' FROM t",
    "SELECT CASE WHEN a THEN 1 ELSE 2 END FROM t",
    "SELECT a, b, FROM t",
    "SELECT x: 1 + 2",
    "SELECT * FROM range(10) t(i)",
    "SELECT * FROM read_csv('f.csv', header = true)",
    "SELECT * FROM t LIMIT 10 OFFSET 5",
    "SELECT sum(x) FILTER (WHERE x > 0) FROM t",
    "SELECT string_agg(s, ',' ORDER BY s) FROM t",
]


@pytest.mark.parametrize("sql", REAL_QUERIES)
def test_real_queries_round_trip(sql):
    canonical = korvel.render_sql(sql, DK)
    assert korvel.render_sql(canonical, DK) == canonical
    assert load_document(korvel.parse(canonical, dialect=DK))["statements"]


@pytest.mark.parametrize("sql", REAL_QUERIES)
def test_duckdb_accepts_the_real_queries_and_their_rendering(sql):
    duckdb = pytest.importorskip("duckdb")
    count = len(load_document(korvel.parse(sql, DK))["statements"])
    assert len(duckdb.extract_statements(sql)) == count
    assert len(duckdb.extract_statements(korvel.render_sql(sql, DK))) == count


# ---------------------------------------------------------------------------
# Errors: every table above, as statements and as expressions after SELECT
# ---------------------------------------------------------------------------


@pytest.mark.parametrize("sql, expected, found, start, end", DISPATCH_ERRORS + SELECT_LIST_AND_CLAUSE_ERRORS + FROM_ERRORS)
def test_statement_errors(sql, expected, found, start, end):
    assert error(sql, DK) == (expected, found, start, end)


@pytest.mark.parametrize("expr, expected, found, start, end", EXPRESSION_ERRORS + SUBSCRIPT_ERRORS + COLLECTION_ERRORS)
def test_expression_errors(expr, expected, found, start, end):
    assert error("SELECT " + expr, DK) == (expected, found, start, end)
