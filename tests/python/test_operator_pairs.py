"""Every pair of operators a dialect has, one nested in the other, renders
back faithfully: the rendered text reads back as the same tree and is a
fixpoint of rendering.

The operators are taken from the dialect itself: every text of one to three
operator bytes that its tokenizer scans as one operator token is tried in
prefix (`OP 1`), infix (`a OP 1`) and postfix (`a OP`) position, and keeps the
positions in which the dialect reads it so. A custom operator meets its
neighbours only through its first and last bytes, so of the custom texts one
per first byte and one per last byte stand for the rest; every operator of a
kind of its own is kept. Each pair is then built both ways round, the inner
form as every operand of the outer one (`P (P' 1)`, `(a Q) I 1`,
`a I (P 1)`, `(a Q)[1]`, ...), with parentheses in the source so that it
reads one way in every dialect.

The tree is compared through parenthesized mode, which writes every
compound node in a pair of parentheses of its own: the parenthesized text of
the rendering equals that of the source exactly when both read as the same
tree. A sample of the pairs is compared document against document too.
"""

import itertools
import json
import string

import pytest

import korvel
from tree_compare import parse_or_none, round_trip_fault

DIALECTS = [d["name"] for d in json.loads(korvel.supported_dialects())]


def _render(sql, dialect, mode="canonical"):
    try:
        return korvel.render_sql(sql, dialect=dialect, mode=mode)
    except korvel.KorvelError:
        return None


def _single_operator(text, dialect):
    """The kind of `text` when the dialect scans it as one operator token."""
    try:
        tokens = json.loads(korvel.tokenize(text, dialect=dialect))["tokens"]
    except korvel.KorvelError:
        return None
    if len(tokens) == 1 and tokens[0]["kind"] == "Operator" and tokens[0]["text"] == text:
        return tokens[0]["operator"]
    return None


def _operator_texts(dialect):
    """The dialect's operator texts: each kind's texts, and custom texts
    standing for the rest by their first and last bytes."""
    single = [c for c in string.punctuation if _single_operator(c, dialect)]
    texts = {}
    for n in (1, 2, 3):
        for chars in itertools.product(single, repeat=n):
            text = "".join(chars)
            kind = _single_operator(text, dialect)
            if kind:
                texts[text] = kind
    kept = [t for t, kind in texts.items() if kind != "Custom"]
    customs = sorted((t for t, kind in texts.items() if kind == "Custom"), key=lambda t: (len(t), t))
    for edge in (0, -1):
        seen = set()
        for text in customs:
            if text[edge] not in seen:
                seen.add(text[edge])
                if text not in kept:
                    kept.append(text)
    return kept


def _positions(dialect):
    """(prefix, infix, postfix) operator texts of the dialect, and whether it
    has subscripts."""
    prefix, infix, postfix = [], [], []
    for op in _operator_texts(dialect):
        shown = _render(f"SELECT {op} 1", dialect, "parenthesized")
        if shown in (f"SELECT ({op}1)", f"SELECT ({op} 1)"):
            prefix.append(op)
        if _render(f"SELECT a {op} 1", dialect, "parenthesized") == f"SELECT (a {op} 1)":
            infix.append(op)
        if _render(f"SELECT a {op}", dialect, "parenthesized") == f"SELECT (a {op})":
            postfix.append(op)
    subscript = _render("SELECT a[1]", dialect, "parenthesized") == "SELECT (a[1])"
    return prefix, infix, postfix, subscript


def _pairs(dialect):
    """Every operator of the dialect nested as each operand of every other."""
    prefix, infix, postfix, subscript = _positions(dialect)
    inner = [f"{p} 1" for p in prefix] + [f"a {i} 1" for i in infix] + [f"a {q}" for q in postfix]
    if subscript:
        inner.append("a[1]")
    outer = [f"{p} ({{}})" for p in prefix] + [f"({{}}) {q}" for q in postfix]
    for i in infix:
        outer += [f"({{}}) {i} 1", f"a {i} ({{}})"]
    if subscript:
        outer.append("({})[1]")
    for shape in outer:
        for form in inner:
            yield "SELECT " + shape.format(form)


def _fault(sql, dialect):
    """None when `sql` renders back faithfully, else what went wrong; a
    source the dialect does not read is no case."""
    tree = _render(sql, dialect, "parenthesized")
    if tree is None:
        return None
    text = _render(sql, dialect)
    if text is None:
        return "render_sql refused it"
    again = _render(text, dialect)
    if again is None:
        return f"rendered text does not parse: {text!r}"
    if again != text:
        return f"rendering is not stable: {text!r} then {again!r}"
    if _render(text, dialect, "parenthesized") != tree:
        return f"rendered text parses to another tree: {text!r} ({tree!r} became " \
               f"{_render(text, dialect, 'parenthesized')!r})"
    return None


@pytest.mark.parametrize("dialect", DIALECTS)
def test_every_operator_pair_renders_back_as_the_same_tree(dialect):
    faults = []
    for k, sql in enumerate(_pairs(dialect)):
        fault = _fault(sql, dialect)
        if fault is None and k % 97 == 0:
            document = parse_or_none(sql, dialect)
            fault = document and round_trip_fault(sql, document, dialect)
        if fault:
            faults.append(f"{sql!r}: {fault}")
    assert not faults, f"{len(faults)} pairs fail:\n" + "\n".join(faults[:40])


# The pairs of the reported faults, rendered exactly: a prefix operator
# stands apart from an operator its operand starts with whenever the two
# would scan as one token, and a postfix operator keeps its parentheses
# before a subscript or an infix symbol.
RENDERINGS = [
    ("postgres", "SELECT ~ ~1", "SELECT ~ ~1"),
    ("duckdb", "SELECT ~ ~1", "SELECT ~ ~1"),
    ("postgres", "SELECT ~ - 1", "SELECT ~ -1"),
    ("duckdb", "SELECT ~ - 1", "SELECT ~ -1"),
    ("postgres", "SELECT a !~ ~ ~ ~ b", "SELECT a !~ ~ ~ ~b"),
    ("duckdb", "SELECT a !~ ~ ~ ~ b", "SELECT a !~ ~ ~ ~b"),
    ("postgres", "SELECT ~ (@ a)", "SELECT ~ @ a"),
    ("duckdb", "SELECT - ?", "SELECT -?"),
    # a prefix operator's operand is read above the symbolic operators' level
    ("postgres", "SELECT ! (a ! 1)", "SELECT ! (a ! 1)"),
    ("postgres", "SELECT @ (a ~> b), @ (a = b), @ (a + b)", "SELECT @ (a ~> b), @ (a = b), @ a + b"),
    ("duckdb", "SELECT @ (a !)", "SELECT @ a !"),
    # mysql reads `&`'s right operand as far as `->`, which stands on its level
    ("mysql", "SELECT (a & 1) -> '$.b'", "SELECT (a & 1) -> '$.b'"),
    ("duckdb", "SELECT (a !)[1] = 2", "SELECT (a !)[1] = 2"),
    ("duckdb", "SELECT (a ~) + 1", "SELECT (a ~) + 1"),
    ("lenient", "SELECT (a ~) + 1", "SELECT (a ~) + 1"),
    ("duckdb", "SELECT (a !) ~~ b", "SELECT (a !) ~~ b"),
    # no other blank or parentheses than those
    ("mysql", "SELECT ~ ~1", "SELECT ~~1"),
    ("postgres", "SELECT ~1, -a, - (- a)", "SELECT ~1, -a, - -a"),
    ("duckdb", "SELECT (a !) AND b, (a !) IS NULL", "SELECT a ! AND b, a ! IS NULL"),
]


@pytest.mark.parametrize("dialect, sql, expected", RENDERINGS)
def test_operator_pair_renderings(dialect, sql, expected):
    assert korvel.render_sql(sql, dialect=dialect) == expected
    document = korvel.parse(sql, dialect=dialect)
    assert round_trip_fault(sql, document, dialect) is None
