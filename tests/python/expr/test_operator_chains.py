"""Chains of one operator, written in one loop whatever their length: with
the parentheses the target's grouping needs and no others, and with one
outcome in every call.

duckdb reads an arrow's right side looser than its left, but ends it before
another arrow after an operand tighter than the arrow's left side, so
`j -> 'a' -> 'b'` is (j -> 'a') -> 'b': the left link of such a chain is
written without parentheses, and a chain of any length is written flat
(its text as long as its input).
"""

import json

import pytest

import korvel


def duckdb_tree(sql):
    duckdb = pytest.importorskip("duckdb")

    def without_locations(o):
        if isinstance(o, dict):
            return {k: without_locations(v) for k, v in o.items() if not k.startswith("query_location")}
        return [without_locations(v) for v in o] if isinstance(o, list) else o

    (text,) = duckdb.connect().execute("SELECT json_serialize_sql(?)", [sql]).fetchone()
    return without_locations(json.loads(text))


def arrow_chain(links, operator="->"):
    return "SELECT " + f" {operator} ".join(f"c{i}" for i in range(links + 1)) + " FROM t"


@pytest.mark.parametrize("sql, rendered", [
    ("SELECT j -> 'a' -> 'b' FROM t", "SELECT j -> 'a' -> 'b' FROM t"),
    ("SELECT (j -> 'a') -> 'b' FROM t", "SELECT j -> 'a' -> 'b' FROM t"),
    ("SELECT x.a -> b -> c -> d FROM t", "SELECT x.a -> b -> c -> d FROM t"),
    ("SELECT a -> b ->> c FROM t", "SELECT a -> b ->> c FROM t"),
    ("SELECT x.a -> b + c -> d FROM t", "SELECT x.a -> b + c -> d FROM t"),
    ("SELECT x.a -> b::INTEGER -> d FROM t", "SELECT x.a -> b::INTEGER -> d FROM t"),
    ("SELECT x.a -> f(b) -> d FROM t", "SELECT x.a -> f(b) -> d FROM t"),
    ("SELECT x.a -> (b -> c) -> d FROM t", "SELECT x.a -> (b -> c) -> d FROM t"),
    # a right side that an arrow after it would go on in keeps the pair
    ("SELECT x.a -> (b OR c) -> d FROM t", "SELECT (x.a -> b OR c) -> d FROM t"),
    ("SELECT (x.a -> b || c) -> d FROM t", "SELECT (x.a -> b || c) -> d FROM t"),
    ("SELECT (x.a -> - b) -> d FROM t", "SELECT (x.a -> -b) -> d FROM t"),
])
def test_duckdb_arrow_chains_take_the_parentheses_the_grouping_needs(sql, rendered):
    assert korvel.render_sql(sql, "duckdb") == rendered
    assert korvel.format(sql, "duckdb") == rendered.replace(" FROM", "\nFROM")
    assert duckdb_tree(rendered) == duckdb_tree(sql)


@pytest.mark.parametrize("links", [130, 50_000])
@pytest.mark.parametrize("operator", ["->", "->>"])
def test_a_long_duckdb_arrow_chain_is_written_flat(links, operator):
    sql = arrow_chain(links, operator)
    assert korvel.render_sql(sql, "duckdb") == sql
    assert korvel.render_document(korvel.parse(sql, "duckdb"), "duckdb") == sql
    formatted = korvel.format(sql, "duckdb")
    # the items' line breaks aside, the text of the input
    assert " ".join(formatted.split()) == sql
