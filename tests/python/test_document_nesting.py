"""How deep a parse document may nest when it is read back.

Every document the writer wrote reads back: the reader is bounded by the
native stack, as the writer is, not by a fixed count of brackets, and chains
down a left operand (`a + b + ...`, `a OR b OR ...`, `q1 UNION q2 ...`) are
read in a loop at no stack cost. A hand-made document nested past what the
stack allows is refused cleanly with "recursion limit exceeded" at the
bracket where reading stopped.
"""

import json
import re

import pytest

import korvel
from helpers import READER_TABLES, load_document

from big_stack import on_big_stack, outcome_on_stack
from document_forms import FORMS, rewritten_document


def nested_calls(n):
    return "SELECT " + "f(" * n + "1" + ")" * n


def nested_subqueries(n):
    return "SELECT " + "(SELECT " * n + "1" + ")" * n


def nested_cases(n):
    return "SELECT " + "CASE WHEN " * n + "a" + " THEN 1 END" * n


def chain(op, n):
    return "SELECT " + f" {op} ".join(f"c{i}" for i in range(n))


def union_chain(n):
    return " UNION ALL ".join(f"SELECT {i}" for i in range(n))


@pytest.mark.parametrize(
    ("sql", "limit"),
    [
        (chain("+", 60), None),
        (chain("+", 5000), None),
        (chain("AND", 5000), None),
        (chain("OR", 70), None),
        (union_chain(70), None),
        (union_chain(5000), None),
        (nested_calls(30), None),
        (nested_calls(1000), 100_000),
        (nested_subqueries(40), 1000),
        (nested_cases(60), None),
        ("SELECT (" + chain("+", 300)[7:] + ") * (" + chain("OR", 300)[7:] + ")", None),
        ("SELECT * FROM (" + union_chain(300) + ") AS u WHERE " + chain("AND", 300)[7:], None),
    ],
    ids=lambda v: v[:30] if isinstance(v, str) else str(v),
)
def test_deep_documents_read_back(sql, limit):
    # on a large stack, so that builds with bigger frames meet no stack guard
    def both():
        expected = korvel.render_sql(sql, "lenient", recursion_limit=limit)
        return korvel.render_document(korvel.parse(sql, "lenient", recursion_limit=limit)), expected

    document_text, expected = on_big_stack(both)
    assert document_text == expected


@pytest.mark.parametrize("form", sorted(FORMS))
@pytest.mark.parametrize(
    "sql",
    [
        chain("+", 80),
        "SELECT a - b * c + d - e OR f AND g OR h",
        union_chain(80),
        "SELECT 1 UNION SELECT 2 INTERSECT SELECT 3 EXCEPT ALL SELECT 4 UNION BY NAME SELECT 5",
    ],
    ids=lambda v: v[:30],
)
def test_chains_read_back_in_every_form(sql, form):
    expected = korvel.render_sql(sql, "lenient")
    assert korvel.render_document(rewritten_document(korvel.parse(sql, "lenient"), form), "lenient") == expected


# Documents whose source is longer than the rest of the document (a long
# comment or string beside a small tree): the call's nesting is judged by
# the rest's objects, and the rendering on a small thread is the one a big
# stack gives, deep or not.
@pytest.mark.parametrize(
    "sql",
    [
        nested_calls(600) + " /* " + "k" * 200_000 + " */",
        nested_subqueries(200) + " -- " + "k" * 200_000,
        nested_cases(150) + " /* k */" * 40_000,
        "SELECT 'a" + "b" * 300_000 + "' /* k */ -- k",
        "SELECT 1 /* k */ /* " + '\\"' * 50_000 + " */",
    ],
    ids=["calls", "subqueries", "cases", "string", "escapes"],
)
def test_documents_of_long_sources_render_alike_on_any_stack(sql):
    def both():
        document = korvel.parse(sql, "lenient", recursion_limit=1000)
        return document, korvel.render_document(document)

    document, expected = on_big_stack(both)
    assert expected == korvel.render_sql(sql, "lenient", recursion_limit=1000)
    assert outcome_on_stack(256 << 10, korvel.render_document, document) == ("ok", expected)


def document_around(expr_json):
    base = load_document(korvel.parse("SELECT 1"))
    compact = {"separators": (",", ":")}
    text = json.dumps(base, **compact)
    select = base["statements"][0]["Query"]["query"]["body"]["Select"]["select"]
    literal = json.dumps(select["projection"][0]["Expr"]["expr"], **compact)
    head, tail = text.split(literal)
    return head + expr_json + tail


def test_a_document_nested_past_the_stack_is_refused_at_a_bracket():
    level = '{"UnaryOp":{"op":"Minus","expr":'
    with pytest.raises(korvel.SerializationError) as info:
        korvel.render_document(document_around(level * 2_000_000))
    message = str(info.value)
    match = re.fullmatch(
        r"failed to deserialize parse document: recursion limit exceeded at line 1 column (\d+)", message)
    assert match, message
    # the position is that of a bracket opened by the expression's levels
    column = int(match.group(1))
    start = document_around("").index('"expr":') + len('"expr":')
    assert (column - start) % len(level) in (1, len('{"UnaryOp":') + 1)


LINK = '{"BinaryOp":{"left":'
META = '"meta":{"span":{"start":7,"end":8},"node_id":3}'
ONE = '{"Literal":{"literal":{"kind":"Integer","meta":{"span":{"start":7,"end":8},"node_id":1}},' + META + "}}"


# Errors inside a chain: the message and position are those the reader of
# one link gives, however deep in the chain the link sits. Positions are
# columns counted from the start of the expression.
@pytest.mark.parametrize(
    ("links", "tail", "message", "column"),
    [
        (3, "", "expected value", 1),
        (3, '"BinaryOp"', "invalid type: unit variant, expected struct variant", 0),
        (3, "[]", "expected value", 1 - 2),
        (3, '{"BinaryOp":5}', "invalid type: integer `5`, expected struct variant Expr::BinaryOp", -1),
        (2, '{"Column":{"name":[{"sym":1,"quote":"None",' + META + '}],' + META + '}},"left":1', "duplicate field `left`", -2),
        (1, ONE + ',"op":"Plus",' + META + "}}", "missing field `right`", -1),
        (1, ONE + ',"op":"Plus",' + META + ',"right":' + ONE + "}}", None, None),
        (1, ONE + ',"op":"Plus",' + META + ',"right":' + ONE + ',"zz":[[{}]]}}', None, None),
    ],
)
def test_malformed_chain_links(links, tail, message, column):
    text = LINK * links + tail
    doc = document_around(text)
    if message is None:
        assert korvel.render_document(doc) == "SELECT 1 + 1"
        return
    start = document_around("").index('"expr":') + len('"expr":')
    with pytest.raises(korvel.SerializationError) as info:
        korvel.render_document(doc)
    expected = f"failed to deserialize parse document: {message} at line 1 column {start + len(text) + column}"
    assert str(info.value) == expected


INNERMOST = '{"Literal":{"literal":{"kind":"Integer","meta":{"span":{"start":4007,"end":4008},"node_id":2001}}'
EXPR_VARIANTS = ", ".join(f"`{n}`" for n in READER_TABLES["variant_names"]["Expr"]["names"])
LITERAL_KINDS = ", ".join(f"`{n}`" for n in READER_TABLES["variant_names"]["LiteralKind"]["names"])


# One member of the innermost level of a document 2,000 calls deep is
# damaged (or the document cut there): the message and position are those of
# a shallow document, however many levels the error leaves on its way out.
# Each position is counted from the start of the innermost literal, `None`
# the end of the text; the document is broken into lines after each `meta`
# member so that lines and columns are both counted.
@pytest.mark.parametrize(
    ("old", "new", "cut", "message", "at"),
    [
        ('"kind":"Integer"', '"kind":"Bogus"', False,
         f"unknown variant `Bogus`, expected one of {LITERAL_KINDS}", len('{"Literal":{"literal":{"kind":"Bogus"')),
        ('{"Literal":', '{"Literol":', False,
         f"unknown variant `Literol`, expected one of {EXPR_VARIANTS}", len('{"Literol"')),
        ('"kind":"Integer"', '"kind":7', False, "expected value", len('{"Literal":{"literal":{"kind":7')),
        ('"kind":"Integer",', "", False, "missing field `kind`",
         len('{"Literal":{"literal":{"meta":{"span":{"start":4007,"end":4008},"node_id":2001}}')),
        ('"node_id":2001}', '"node_id":0}', False, "invalid value: integer `0`, expected a nonzero u32",
         len('{"Literal":{"literal":{"kind":"Integer","meta":{"span":{"start":4007,"end":4008},"node_id":0}')),
        ('"kind":"Integer"', '"kind":"Integer"', True, "EOF while parsing an object", None),
    ],
    ids=["unknown name", "unknown key", "no value", "missing member", "out of range", "cut"],
)
def test_a_failure_deep_inside_is_placed_as_in_a_shallow_document(old, new, cut, message, at):
    sql = nested_calls(2000)
    document = on_big_stack(korvel.parse, sql, "ansi", 10**6)
    start = document.index(INNERMOST)
    if cut:
        document = document[: start + len(INNERMOST[: INNERMOST.index(old) + len(old)])]
    document = document[:start] + document[start:].replace(old, new, 1)
    offset = len(document) if at is None else start + at
    # a NUL (no document holds one) marks the position through the breaking
    marked = (document[:offset] + "\0" + document[offset:]).replace(',"meta":', ',\n"meta":')
    offset = marked.index("\0")
    document = marked.replace("\0", "", 1)
    line = document.count("\n", 0, offset) + 1
    column = offset - (document.rfind("\n", 0, offset) + 1)
    for call in (lambda: korvel.render_document(document), lambda: korvel.render_fragment(document, 1)):
        with pytest.raises(korvel.SerializationError) as info:
            on_big_stack(call)
        assert str(info.value) == f"failed to deserialize parse document: {message} at line {line} column {column}"
