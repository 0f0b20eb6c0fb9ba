"""Expressions through `parse`: the precedence loops, literals, parameters and their errors."""

import pytest

import korvel
from helpers import load_document


def first_expr(sql, dialect="lenient", **kw):
    """The expression of the first select item of `SELECT <sql>`."""
    d = load_document(korvel.parse("SELECT " + sql, dialect=dialect, **kw))
    select = d["statements"][0]["Query"]["query"]["body"]["Select"]["select"]
    return select["projection"][0]["Expr"]["expr"]


def meta(start, end, node_id):
    return {"span": {"start": start, "end": end}, "node_id": node_id}


def literal(kind, start, end, first_id):
    return {"Literal": {"literal": {"kind": kind, "meta": meta(start, end, first_id)},
                        "meta": meta(start, end, first_id + 1)}}


def test_binary_operator_tree_has_exact_ids_and_spans():
    assert first_expr("1 + 2 * 3") == {"BinaryOp": {
        "left": literal("Integer", 7, 8, 1),
        "op": "Plus",
        "right": {"BinaryOp": {"left": literal("Integer", 11, 12, 3), "op": "Multiply",
                               "right": literal("Integer", 15, 16, 5), "meta": meta(11, 16, 7)}},
        "meta": meta(7, 16, 8)}}


@pytest.mark.parametrize("dialect", ["lenient", "ansi", "hive", "bigquery"])
def test_comparisons_do_not_chain(dialect):
    with pytest.raises(korvel.SqlParseError) as info:
        korvel.parse("SELECT a = b = c", dialect=dialect)
    e = info.value
    assert (e.expected, e.found, e.span_start, e.span_end, e.code) == (
        "the end of the comparison", "=", 13, 14, "syntax")


@pytest.mark.parametrize("sql, expected, found, start, dialect", [
    ("SELECT x IN t", "`(` after `IN`", "t", 12, "ansi"),
    ("SELECT x IS 5", "`NULL`", "5", 12, "ansi"),
    ("SELECT (a, b)", "`)`", ",", 9, "ansi"),
    ("SELECT 'a' 'b'", "a newline between adjacent string literals", "'b'", 11, "ansi"),
    ("SELECT ?0", "a numbered parameter index between ?1 and ?32766", "?0", 7, "lenient"),
    ("SELECT @@local.x", "a `global` or `session` system-variable scope", "@@local.x", 7, "lenient"),
    ("SELECT x = ANY (1, 2)", "a subquery", "1", 16, "ansi"),
])
def test_expression_errors(sql, expected, found, start, dialect):
    with pytest.raises(korvel.SqlParseError) as info:
        korvel.parse(sql, dialect=dialect)
    assert (info.value.expected, info.value.found, info.value.span_start) == (expected, found, start)


@pytest.mark.parametrize("sql, kind", [
    ("1", "Integer"), ("0x1F", "Integer"), ("1e5", "Float"), ("1.5", "Float"),
    ("'a'\n'b'", "String"), ("B'101'", "BitString"), ("TRUE", "Boolean"), ("NULL", "Null"),
])
def test_literal_kinds(sql, kind):
    lit = first_expr(sql)["Literal"]["literal"]["kind"]
    assert (lit if isinstance(lit, str) else next(iter(lit))) == kind


def test_float_as_decimal():
    assert first_expr("1.5", parse_float_as_decimal=True) == literal("Decimal", 7, 10, 1)
    assert first_expr("1.5") == literal("Float", 7, 10, 1)


def test_parameters_and_variables():
    assert first_expr("$2")["Parameter"]["kind"] == {"Positional": 2}
    assert first_expr("?")["Parameter"]["kind"] == "Anonymous"
    assert first_expr("@@GLOBAL.x")["SessionVariable"]["kind"] == "SystemGlobal"


def test_long_chains_parse_and_deep_nesting_hits_the_limit():
    # Too deep for Python's own JSON reader, but parsed and written whole.
    text = korvel.parse("SELECT " + "+".join(["1"] * 3000), dialect="lenient")
    assert text.count('"op":"Plus"') == 2999
    with pytest.raises(korvel.SqlParseError) as info:
        korvel.parse("SELECT " + "(" * 200 + "1" + ")" * 200, dialect="lenient")
    assert info.value.code == "recursion_limit_exceeded"
    with pytest.raises(korvel.SqlParseError) as info:
        korvel.parse("SELECT " + "NOT " * 50 + "a", dialect="lenient", recursion_limit=20)
    assert info.value.code == "recursion_limit_exceeded"
