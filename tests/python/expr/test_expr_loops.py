"""Every dialect's precedence loop is the one loop of the expression grammar fed
that dialect's record, and every call tail the one call tail fed its
`CallForms`: each case is a form one record takes and another refuses, or
reads another way."""

import pytest

import korvel
from helpers import error, load_document


def outline(tree):
    """The variant names of `tree`, nested as in the tree; operators, names,
    flags and metas are left out."""
    if isinstance(tree, dict):
        if len(tree) == 1:
            ((name, inner),) = tree.items()
            if name[:1].isupper() and isinstance(inner, dict):
                parts = [p for p in (outline(v) for k, v in inner.items() if k != "meta") if p]
                return name + (f"({', '.join(parts)})" if parts else "")
        return ", ".join(p for p in (outline(v) for k, v in tree.items() if k != "meta") if p)
    if isinstance(tree, list):
        return ", ".join(p for p in (outline(v) for v in tree) if p)
    return ""


def select_item(sql, dialect):
    """The expression of the one select item of `SELECT <sql>`."""
    doc = load_document(korvel.parse("SELECT " + sql, dialect=dialect))
    (item,) = doc["statements"][0]["Query"]["query"]["body"]["Select"]["select"]["projection"]
    return item["Expr"]["expr"]


def read(sql, dialect):
    """The outline of the select item, or (expected, found, start, end) of its error."""
    try:
        return outline(select_item(sql, dialect))
    except korvel.SqlParseError:
        return error("SELECT " + sql, dialect)


# The chain rule, the bare IN form, postfix operators, OPERATOR(...), bare and
# keyword operators, quantified right sides, postfix forms and the restricted
# operand, one record against another.
@pytest.mark.parametrize("dialect, sql, expected", [
    ('lenient', 'a = b = c', ('the end of the comparison', '=', 13, 14)),
    ('postgres', 'a = b = c', ('the end of the comparison', '=', 13, 14)),
    ('duckdb', 'a = b = c', ('the end of the comparison', '=', 13, 14)),
    ('mysql', 'a = b = c', 'BinaryOp(BinaryOp(Column, Column), Column)'),
    ('sqlite', 'a = b = c', 'BinaryOp(BinaryOp(Column, Column), Column)'),
    ('ansi', 'a IS NULL IS NULL', ('the end of the comparison', 'IS', 17, 19)),
    ('lenient', 'a IS NULL IS NULL', ('the end of the comparison', 'IS', 17, 19)),
    ('mysql', 'a IS NULL IS NULL', 'IsNull(IsNull(Column))'),
    ('sqlite', 'a IS NULL IS NULL', 'IsNull(IsNull(Column))'),
    ('postgres', 'a LIKE b LIKE c', ('the end of the comparison', 'LIKE', 16, 20)),
    ('duckdb', 'a LIKE b LIKE c', ('the end of the comparison', 'LIKE', 16, 20)),
    ('duckdb', 'a LIKE b = c', 'BinaryOp(Like(Column, Column), Column)'),
    ('lenient', 'a = b NOT REGEXP c', ('the end of the comparison', 'NOT', 13, 16)),
    ('mysql', 'a = b NOT REGEXP c', 'UnaryOp(BinaryOp(BinaryOp(Column, Column), Column))'),
    ('duckdb', 'a = b NOT GLOB c', 'BinaryOp(Column, UnaryOp(BinaryOp(Column, Column)))'),
    ('sqlite', 'a = b NOT GLOB c', 'UnaryOp(BinaryOp(BinaryOp(Column, Column), Column))'),
    ('lenient', '(a = b) = c', 'BinaryOp(BinaryOp(Column, Column), Column)'),
    ('lenient', 'x NOT IN t', 'InExpr(Column, Column)'),
    ('lenient', 'x IN t[1]', 'InExpr(Column, Column)'),
    ('duckdb', 'x IN t[1]', 'InExpr(Column, Subscript(Column, Literal))'),
    ('postgres', 'x IN t', ('`(` after `IN`', 't', 12, 13)),
    ('lenient', '5 !', 'PostfixOperator(Literal)'),
    ('duckdb', '5 !', 'PostfixOperator(Literal)'),
    ('postgres', '5 !', ('an expression', 'end of input', 10, 10)),
    ('lenient', 'a OPERATOR(pg_catalog.+) b', 'NamedOperator(Column, Column)'),
    ('postgres', 'a OPERATOR(pg_catalog.+) b', 'NamedOperator(Column, Column)'),
    ('ansi', 'a OPERATOR(pg_catalog.+) b', ('`;` or end of input after a statement', '(', 17, 18)),
    ('lenient', 'a ~ b', ('`;` or end of input after a statement', '~', 9, 10)),
    ('postgres', 'a ~ b', 'NamedOperator(Column, Column)'),
    ('duckdb', 'a ~ b', 'NamedOperator(Column, Column)'),
    ('mysql', 'a ~ b', ('`;` or end of input after a statement', '~', 9, 10)),
    ('lenient', 'a DIV b', 'BinaryOp(Column, Column)'),
    ('mysql', 'a DIV b', 'BinaryOp(Column, Column)'),
    ('postgres', 'a DIV b', ('`;` or end of input after a statement', 'b', 13, 14)),
    ('duckdb', 'a GLOB b', 'BinaryOp(Column, Column)'),
    ('sqlite', 'a MATCH b', 'BinaryOp(Column, Column)'),
    ('lenient', 'a GLOB b', ('`;` or end of input after a statement', 'b', 14, 15)),
    ('lenient', 'a + ANY (SELECT 1)', 'QuantifiedComparison(Column, Select(Expr(Literal)))'),
    ('ansi', 'a + ANY (SELECT 1)', ('an expression', 'ANY', 11, 14)),
    ('mysql', 'a = ANY (SELECT 1)', 'QuantifiedComparison(Column, Select(Expr(Literal)))'),
    ('sqlite', 'a = ANY (SELECT 1)', ('an expression', 'SELECT', 16, 22)),
    ('duckdb', 'x -> x + 1', 'Lambda(BinaryOp(Column, Literal))'),
    ('sqlite', 'a COLLATE nocase', 'Collate(Column)'),
    ('mysql', 'a COLLATE utf8mb4_bin', ('`;` or end of input after a statement', 'COLLATE', 9, 16)),
    ('ansi', 'a::int', ('`;` or end of input after a statement', '::', 8, 10)),
    ('snowflake', 'a::int', 'Cast(Column, Integer)'),
    ('databricks', 'a:b.c', 'SemiStructuredAccess(Column, Key, Key)'),
    ('postgres', 'a[1]', 'Subscript(Column, Literal)'),
    ('sqlite', 'a && b', ('`;` or end of input after a statement', '&&', 9, 11)),
    ('mysql', 'a && b', 'BinaryOp(Column, Column)'),
    ('snowflake', "POSITION(a AT TIME ZONE 'x' IN b)", ('`IN`', 'AT', 18, 20)),
    ('ansi', 'POSITION(a IS DISTINCT FROM b IN c)', 'StringFunc(Position(BinaryOp(Column, Column), Column))'),
    ('mysql', 'POSITION(a IS DISTINCT FROM b IN c)', ('`IN`', 'IS', 18, 20)),
    ('lenient', 'POSITION(a AND b IN c)', ('`IN`', 'AND', 18, 21)),
])
def test_loop_record(dialect, sql, expected):
    assert read(sql, dialect) == expected


# Named arguments, GROUPING's check, FILTER, SEPARATOR, WITHIN GROUP, the
# window tail, the in-call ORDER BY, `*` after a quantifier, mysql's checks.
@pytest.mark.parametrize("dialect, sql, expected", [
    ('sqlite', 'grouping()', 'Function'),
    ('mysql', 'grouping()', 'Function'),
    ('lenient', 'grouping()', ('at least one argument: GROUPING requires a non-empty argument list', 'grouping()', 7, 17)),
    ('sqlite', 'count(*) FILTER (WHERE a)', 'Function(Column)'),
    ('mysql', 'count(*) FILTER (WHERE a)', ('`;` or end of input after a statement', '(', 23, 24)),
    ('sqlite', "group_concat(a SEPARATOR ',')", ('`)` to close the function call', 'SEPARATOR', 22, 31)),
    ('mysql', "group_concat(a ORDER BY b SEPARATOR ',')", 'Function(Column, Column)'),
    ('mysql', 'percentile_cont(0.5) WITHIN GROUP (ORDER BY a)', ('`BY`', '(', 41, 42)),
    ('sqlite', 'percentile_cont(0.5) WITHIN GROUP (ORDER BY a)', ('`BY`', '(', 41, 42)),
    ('mysql', 'nth_value(a, 2) FROM FIRST RESPECT NULLS OVER (ORDER BY b)', 'Function(Column, Literal, Inline(Column))'),
    ('mysql', 'count (*)', ('the function name adjacent to `(`: a built-in aggregate/window argument or tail form (`*`, `DISTINCT`/`ALL`, `ORDER BY`, `SEPARATOR`, or `OVER`) requires no space before the parentheses', 'count (*)', 7, 16)),
    ('mysql', 'row_number()', ('an OVER clause: a MySQL window function (ROW_NUMBER, RANK, LEAD, …) requires a windowing OVER clause', 'row_number()', 7, 19)),
    ('sqlite', 'count(DISTINCT *)', ('an expression', '*', 22, 23)),
    ('postgres', 'count(DISTINCT *)', 'Function'),
    ('mysql', 'f(a ORDER BY ALL)', ('an expression', 'ALL', 20, 23)),
    ('sqlite', 'f(a ORDER BY ALL)', ('an expression', 'ALL', 20, 23)),
    ('duckdb', 'f(a ORDER BY ALL)', ('a sort expression: ORDER BY ALL cannot be kept inside a function call', 'ALL', 20, 23)),
    ('sqlite', 'f(x => 1)', ('an expression', '>', 12, 13)),
    ('sqlite', 'coalesce(a, b,)', ('an expression', ')', 21, 22)),
    ('mysql', 'f(a IGNORE NULLS)', ('`)` to close the function call', 'IGNORE', 11, 17)),
    ('sqlite', 'f(a) OVER (PARTITION BY b)', 'Function(Column, Inline(Column))'),
])
def test_call_record(dialect, sql, expected):
    assert read(sql, dialect) == expected


@pytest.mark.parametrize("dialect, sql, expected", [
    ("mysql", "nth_value(a, 2) FROM FIRST RESPECT NULLS OVER w",
     {"quantifier": None, "wildcard": False, "orders": 0, "separator": False, "filter": False, "filter_where": "Where",
      "null_treatment": None, "window_tail": {"from_first_last": "First", "null_treatment": "RespectNulls"}}),
    ("mysql", "group_concat(DISTINCT a ORDER BY b SEPARATOR ',')",
     {"quantifier": "Distinct", "wildcard": False, "orders": 1, "separator": True, "filter": False,
      "filter_where": "Where", "null_treatment": None, "window_tail": None}),
    ("sqlite", "count(*) FILTER (WHERE a)",
     {"quantifier": None, "wildcard": True, "orders": 0, "separator": False, "filter": True, "filter_where": "Where",
      "null_treatment": None, "window_tail": None}),
    ("sqlite", "group_concat(ALL a ORDER BY b)",
     {"quantifier": "All", "wildcard": False, "orders": 1, "separator": False, "filter": False,
      "filter_where": "Where", "null_treatment": None, "window_tail": None}),
    ("lenient", "f(a IGNORE NULLS) FILTER (a)",
     {"quantifier": None, "wildcard": False, "orders": 0, "separator": False, "filter": True,
      "filter_where": "Omitted", "null_treatment": "IgnoreNulls", "window_tail": None}),
    ("postgres", "count(DISTINCT *)",
     {"quantifier": "Distinct", "wildcard": True, "orders": 0, "separator": False, "filter": False,
      "filter_where": "Where", "null_treatment": None, "window_tail": None}),
])
def test_call_members(dialect, sql, expected):
    call = select_item(sql, dialect)["Function"]["call"]
    assert {
        "quantifier": call["quantifier"], "wildcard": call["wildcard"], "orders": len(call["order_by"]),
        "separator": call["separator"] is not None, "filter": call["filter"] is not None,
        "filter_where": call["filter_where"], "null_treatment": call["null_treatment"],
        "window_tail": call["window_tail"],
    } == expected
