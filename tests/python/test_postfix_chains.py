"""Postfix chains end to end: subscripts, COLLATE, AT TIME ZONE, `:b`,
`.field`, `::INT`, IS NULL, bare IN, `INT[]` and method calls `.f()`, one
after another.

The parser builds these chains in a loop, so they parse far beyond the
recursion limit. Each link nests its operand one level down the tree; the
reader, the document check, the walker and the renderer follow such a chain
in a loop too, so every document parse writes reads back, however long the
chain, on whatever native stack parse itself managed with.
"""

import json
import re

import pytest

import korvel
from big_stack import on_big_stack, outcome_on_stack
from document_forms import FORMS, rewritten_document
from nesting_cases import CHAINS, chain
from test_document_nesting import META, ONE, document_around

IDS = [c[0] for c in CHAINS]
SMALL_STACK = 512 << 10
# A limit that lets every rendering through: the chains whose links the
# renderer wraps in parentheses render at any length only under it.
UNLIMITED = 2**64 - 1


@pytest.mark.parametrize("case, expected", list(zip(CHAINS, [
    "SELECT a['x']['x']['x']",
    "SELECT a[1][1][1]",
    "SELECT a[1:2][1:2][1:2]",
    'SELECT a COLLATE "C" COLLATE "C" COLLATE "C"',
    "SELECT a AT TIME ZONE 'UTC' AT TIME ZONE 'UTC' AT TIME ZONE 'UTC'",
    "SELECT a:b:b:b",
    "SELECT (a).f.f.f",
    "SELECT a::INTEGER::INTEGER::INTEGER",
    "SELECT a IS NULL IS NULL IS NULL",
    "SELECT a NOTNULL NOTNULL NOTNULL",
    "SELECT CAST(a AS INTEGER[][][])",
    "SELECT CAST(a AS INTEGER ARRAY ARRAY ARRAY)",
    "SELECT a IN a IN a IN a",
    "SELECT ((((((a[1])::INTEGER).f[1])::INTEGER).f[1])::INTEGER).f",
    "SELECT (((a IS NULL NOTNULL) COLLATE nocase IS NULL NOTNULL) COLLATE nocase IS NULL NOTNULL) COLLATE nocase",
    "SELECT a.f().f().f()",
    "SELECT a.f(1, b).f(1, b).f(1, b)",
    "SELECT a.f()[1].f()[1].f()[1]",
])), ids=IDS)
def test_short_chains_render_and_read_back(case, expected):
    sql, dialect = chain(case, 3), case[1]
    assert korvel.render_sql(sql, dialect) == expected
    assert korvel.render_document(korvel.parse(sql, dialect), dialect=dialect) == expected
    # canonical text is a fixpoint
    assert korvel.render_sql(expected, dialect) == expected


@pytest.mark.parametrize("form", sorted(FORMS))
@pytest.mark.parametrize("case", CHAINS, ids=IDS)
def test_chains_read_back_in_every_form(case, form):
    sql, dialect = chain(case, 40), case[1]
    expected = korvel.render_sql(sql, dialect)
    assert korvel.render_document(rewritten_document(korvel.parse(sql, dialect), form), dialect=dialect) == expected


@pytest.mark.parametrize("case", CHAINS, ids=IDS)
def test_long_chains_read_back(case):
    sql, dialect = chain(case, 50_000), case[1]

    def both():
        document = korvel.parse(sql, dialect)
        return korvel.render_document(document, dialect=dialect), korvel.render_sql(sql, dialect, "canonical", UNLIMITED)

    from_document, rendered = on_big_stack(both)
    assert from_document == rendered


# Every chain is written, read, checked and rendered by a loop: on a small
# native stack parse writes it and its document reads back, however long.
@pytest.mark.parametrize("case", CHAINS, ids=IDS)
def test_chains_read_back_on_a_small_stack(case):
    dialect = case[1]
    for n in (500, 4000, 32000):
        sql = chain(case, n)
        kind, value = outcome_on_stack(SMALL_STACK, lambda: korvel.render_document(korvel.parse(sql, dialect), dialect))
        assert kind == "ok", value
        assert value == on_big_stack(korvel.render_sql, sql, dialect, "canonical", UNLIMITED)


# Under the default limit a chain whose links are written in parentheses
# renders only as long as its text reads back: past that render_sql and
# format refuse, naming the limit.
@pytest.mark.parametrize("name, links, refused", [
    ("mixed", 62, False), ("mixed", 63, True), ("mixed_predicates", 125, False), ("mixed_predicates", 126, True),
])
def test_a_chain_written_in_parentheses_renders_under_the_limit(name, links, refused):
    (case,) = [c for c in CHAINS if c[0] == name]
    sql, dialect = chain(case, links), case[1]
    if not refused:
        korvel.parse(korvel.render_sql(sql, dialect), dialect)
        korvel.parse(korvel.format(sql, dialect), dialect)
        return
    with pytest.raises(korvel.RenderError) as e:
        korvel.render_sql(sql, dialect)
    assert str(e.value).startswith("the rendered text nests past the recursion limit of 128 at `…((((")
    with pytest.raises(korvel.FormatError, match="the formatted text nests past the recursion limit of 128 at bytes"):
        korvel.format(sql, dialect)
    # a caller's higher limit takes it
    korvel.parse(korvel.render_sql(sql, dialect, "canonical", 1000), dialect, 1000)


def node_ids_spanning(document, start, end):
    """The ids of the nodes whose span is start..end, innermost first (ids
    are taken children first)."""
    return sorted(int(i) for i in re.findall(r'"span":\{"start":%d,"end":%d\},"node_id":(\d+)' % (start, end), document))


# (chain, which of the nodes spanning the first links is their expression: a
# method call's record takes its id before the call's expression does)
FRAGMENT_CHAINS = [("cast", 0), ("is_null", 0), ("method", 1)]


@pytest.mark.parametrize("name, which", FRAGMENT_CHAINS, ids=[c[0] for c in FRAGMENT_CHAINS])
@pytest.mark.parametrize("links", [20_000, 10_000, 1])
def test_fragments_of_a_long_chain(name, which, links):
    case = next(c for c in CHAINS if c[0] == name)
    dialect = case[1]
    document = on_big_stack(korvel.parse, chain(case, 20_000), dialect)
    # the node of the first `links` links spans their text
    node = node_ids_spanning(document, len("SELECT "), len(chain(case, links)))[which]
    fragment = on_big_stack(lambda: korvel.render_fragment(document, node, dialect=dialect))
    assert fragment == on_big_stack(korvel.render_sql, chain(case, links), dialect).removeprefix("SELECT ")


SUBSCRIPT = '{"Subscript":{"subscript":{"base":'


def subscript_rest(meta):
    return (',"lower":' + ONE + ',"upper":null,"step":null,"kind":"Index",' + meta + "}," + meta + "}}")


# Errors inside a chain whose links go through a record (a subscript's
# SubscriptExpr): the message and position are those the reader of one link
# gives. Columns are counted from the end of the text.
@pytest.mark.parametrize(
    ("text", "message", "column"),
    [
        (SUBSCRIPT * 2, "expected value", 1),
        ('{"Subscript":{"subscript":5', "invalid type: integer `5`, expected struct SubscriptExpr", 0),
        ('{"Subscript":{"subscript":{"lower":null}', "missing field `base`", 0),
        (SUBSCRIPT * 2 + ONE + subscript_rest(META) + "}", "missing field `kind`", 0),
        (SUBSCRIPT * 2 + ONE + subscript_rest(META) * 2, None, None),
    ],
)
def test_malformed_links_through_a_record(text, message, column):
    doc = document_around(text)
    if message is None:
        assert korvel.render_document(doc) == "SELECT 1[1][1]"
        return
    start = document_around("").index('"expr":') + len('"expr":')
    with pytest.raises(korvel.SerializationError) as info:
        korvel.render_document(doc)
    assert str(info.value) == f"failed to deserialize parse document: {message} at line 1 column {start + len(text) + column}"


def method_chain_calls(document):
    """The calls of a method chain's statement, outermost first: each call's
    receiver is the value of its first argument."""
    item = document["statements"][0]["Query"]["query"]["body"]["Select"]["select"]["projection"][0]
    expr, calls = item["Expr"]["expr"], []
    while "Function" in expr:
        calls.append(expr["Function"]["call"])
        expr = calls[-1]["args"][0]["value"]
    return calls


def out_of_bounds(node, at):
    node["meta"]["span"] = {"start": at, "end": at}


# A document check reports the first failure in the order of the walk, which a
# long chain (walked in a loop) keeps as a short one (walked by recursion):
# the name of a call comes before its receiver, the receiver before the call's
# other arguments. `first` and `second` place a bad span in the outermost call
# (its name, or its last argument) or the innermost one (its receiver's name).
@pytest.mark.parametrize("links", [3, 40])
@pytest.mark.parametrize("first, second", [("outer name", "inner name"), ("inner name", "outer argument")])
def test_method_chain_check_reports_the_first_failure_in_walk_order(links, first, second):
    sql = chain(next(c for c in CHAINS if c[0] == "method_args"), links)
    document = json.loads(korvel.parse(sql, "lenient"))
    calls = method_chain_calls(document)
    assert len(calls) == links
    places = {
        "outer name": calls[0]["name"][-1],
        "outer argument": calls[0]["args"][-1],
        "inner name": calls[-1]["name"][0],
    }
    out_of_bounds(places[second], len(sql) + 2)
    out_of_bounds(places[first], len(sql) + 1)
    with pytest.raises(korvel.SerializationError) as info:
        korvel.render_document(json.dumps(document), "lenient")
    at = len(sql) + 1
    assert f"carries span {at}..{at}, out of bounds for the {len(sql)}-byte source" in str(info.value)


# transpile's check compares a long method chain in a loop and names the same
# difference a short one (compared by recursion) names, wherever it sits: in
# the receiver, in the innermost call's argument, in the outermost call's.
@pytest.mark.parametrize("links", [3, 40])
@pytest.mark.parametrize("head, tail", [
    ("CAST(a AS TINYINT)", ""),
    ("a.f(CAST(b AS TINYINT))", ""),
    ("a", ".f(CAST(b AS TINYINT))"),
], ids=["receiver", "inner_argument", "outer_argument"])
def test_transpile_names_a_difference_inside_a_method_chain(links, head, tail):
    with pytest.raises(korvel.RenderError) as info:
        korvel.transpile("SELECT " + head + ".f(1)" * links + tail, "lenient", "clickhouse")
    at = ("SELECT " + head + ".f(1)" * links + tail).index("TINYINT")
    assert str(info.value) == (
        f"clickhouse reads the type as a user-defined type: `TINYINT` at bytes {at}..{at + 7}")


# The target's capability check walks a method chain of any length in a loop
# and stops at what the target cannot write, wherever it sits.
@pytest.mark.parametrize("links", [3, 40, 150_000])
@pytest.mark.parametrize("head, tail", [("@x", ""), ("a.f(@x)", ""), ("a", ".f(@x)")],
                         ids=["receiver", "inner_argument", "outer_argument"])
def test_capability_check_finds_a_refusal_inside_a_method_chain(links, head, tail):
    sql = "SELECT " + head + ".f(1)" * links + tail
    at = sql.index("@x")
    with pytest.raises(korvel.RenderError) as info:
        korvel.transpile(sql, "lenient", "postgres")
    assert str(info.value) == f"target does not support named @name parameters at bytes {at}..{at + 2}"
