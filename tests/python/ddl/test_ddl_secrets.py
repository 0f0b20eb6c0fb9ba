"""CREATE SECRET and CREATE VIRTUAL TABLE: options, module arguments kept as
their source text, node ids, error texts and rendering.
"""

import pytest

import korvel
from helpers import load_document, symbol_text
from object_trees import assert_renders, error, payload


def test_secret_options():
    variant, secret = payload("CREATE SECRET s (TYPE a, SCOPE 'x', REGION 'y')")
    assert (variant, secret["persistent"], secret["meta"]) == ("CreateSecret", False, "0-47#14")
    assert [next(iter(o["value"])) for o in secret["options"]] == ["Column", "Literal", "Literal"]
    assert [o["meta"] for o in secret["options"]] == ["17-23#5", "25-34#9", "36-46#13"]


@pytest.mark.parametrize("sql, expected", [
    ("CREATE SECRET s ()", ("an identifier", ")", 17, 18)),
    ("CREATE SECRET s", ("`(` to open the secret option list", "end of input", 15, 15)),
    ("CREATE SECRET s (TYPE a", ("`)` to close the secret option list", "end of input", 23, 23)),
    ("CREATE SECRET s (TYPE = a)", ("an expression", "=", 22, 23)),
    ("CREATE OR REPLACE SECRET s (TYPE a)", ("`VIEW`", "SECRET", 18, 24)),
    ("CREATE TEMPORARY SECRET s (TYPE a)", ("`TABLE`", "SECRET", 17, 23)),
])
def test_secret_errors(sql, expected):
    assert error(sql) == expected


def module_args(sql):
    """The texts and spans of a virtual table's arguments (None when no list was written)."""
    doc = load_document(korvel.parse(sql, dialect="lenient"))
    args = doc["statements"][0]["CreateVirtualTable"]["create"]["args"]
    if args is None:
        return None
    return [(symbol_text(doc, a["text"]), a["meta"]["span"]["start"], a["meta"]["span"]["end"]) for a in args]


@pytest.mark.parametrize("sql, args", [
    ("CREATE VIRTUAL TABLE t USING m", None),
    ("CREATE VIRTUAL TABLE t USING m()", []),
    ("CREATE VIRTUAL TABLE IF NOT EXISTS t USING m(a, b INTEGER PRIMARY KEY, f(x, y))",
     [("a", 45, 46), ("b INTEGER PRIMARY KEY", 48, 69), ("f(x, y)", 71, 78)]),
    ("CREATE VIRTUAL TABLE t USING m(a,,b)", [("a", 31, 32), ("", 33, 33), ("b", 34, 35)]),
    ("CREATE VIRTUAL TABLE t USING m(a,)", [("a", 31, 32), ("", 33, 33)]),
    ("CREATE VIRTUAL TABLE t USING m(a /* c */ b)", [("a /* c */ b", 31, 42)]),
])
def test_module_args(sql, args):
    assert module_args(sql) == args


def test_vocabulary_argument_is_the_keyword_symbol():
    doc = load_document(korvel.parse("CREATE VIRTUAL TABLE t USING m(content, Content)", dialect="lenient"))
    first, second = doc["statements"][0]["CreateVirtualTable"]["create"]["args"]
    assert first["text"] < doc["resolver"]["dynamic_base"] <= second["text"]
    assert doc["symbols"] == ["Content"]


@pytest.mark.parametrize("sql, expected", [
    ("CREATE VIRTUAL TABLE t USING m(a, (b", ("`)` to close the module argument list", "end of input", 36, 36)),
    ("CREATE VIRTUAL TABLE t m(a)", ("`USING`", "m", 23, 24)),
    ("CREATE VIRTUAL t USING m", ("`TABLE`", "t", 15, 16)),
])
def test_virtual_table_errors(sql, expected):
    assert error(sql) == expected


@pytest.mark.parametrize("sql, canonical", [
    ("create persistent secret s (type a, scope 'x')", "CREATE PERSISTENT SECRET s (type a, scope 'x')"),
    ("create virtual table if not exists v using m(a, b)", "CREATE VIRTUAL TABLE IF NOT EXISTS v USING m(a, b)"),
    ("create virtual table v using m", "CREATE VIRTUAL TABLE v USING m"),
])
def test_render(sql, canonical):
    assert_renders(sql, canonical)


def test_redacted_hides_secret_values_and_module_arguments():
    assert korvel.render_sql("CREATE SECRET s (TYPE a, KEY_ID 'k')", dialect="lenient", mode="redacted") == (
        "CREATE SECRET id (id id, id ?)")
    assert korvel.render_sql("CREATE VIRTUAL TABLE v USING m(a, 'key')", dialect="lenient", mode="redacted") == (
        "CREATE VIRTUAL TABLE id USING id(?, ?)")
