"""Chains walked in runs of links: lengths around the run boundaries.

The loops over a chain (renderer, walker, document writer, tree comparison,
format's subquery scan) keep one link of every RUN on the way down and
rebuild each run from it on the way up. A chain one link short of a run, a
run long, one past it, two runs and two runs plus one must give exactly what
the link-by-link reading gives: the texts, the parentheses a link puts
around the link below it, the document and the first error a check reports.
"""

import json
import random

import pytest

import korvel

RUN = 64
LENGTHS = [RUN - 1, RUN, RUN + 1, 2 * RUN, 2 * RUN + 1, 3 * RUN + 7]

# operator -> (text, binding level); every one of them is left-associative
OPERATORS = {
    "Or": ("OR", 1),
    "And": ("AND", 2),
    "Plus": ("+", 3),
    "Minus": ("-", 3),
    "Multiply": ("*", 4),
}


def plus_chain(links):
    """`SELECT a0 + a1 + ...` with `links` operators, and where each column starts."""
    sql = "SELECT a0"
    starts = [7]
    for k in range(1, links + 1):
        sql += " + "
        starts.append(len(sql))
        sql += f"a{k}"
    return sql, starts


def mixed_ops(links):
    """One operator per link, bottom-up, mixed so that many links wrap the one below."""
    rng = random.Random(links)
    names = list(OPERATORS)
    ops = [rng.choice(names) for _ in range(links)]
    # a wrapping link at both sides of every run boundary, counted from either end
    for k in (RUN - 2, RUN - 1, RUN, 2 * RUN - 1, 2 * RUN, links - RUN - 1, links - RUN):
        if 0 < k < links:
            ops[k - 1], ops[k] = "Or", "Multiply"
    return ops


def expected_text(ops):
    """The text of a left-deep chain of `ops`: a link wraps the link below when it binds tighter."""
    text = "a0"
    below = None
    for k, op in enumerate(ops, 1):
        word, level = OPERATORS[op]
        if below is not None and OPERATORS[below][1] < level:
            text = f"({text})"
        text += f" {word} a{k}"
        below = op
    return text


def with_ops(document, ops):
    """The document of a `+` chain with the link operators replaced, bottom-up."""
    pieces = document.split('"op":"Plus"')
    assert len(pieces) == len(ops) + 1
    out = pieces[0]
    for op, piece in zip(ops, pieces[1:]):
        out += f'"op":"{op}"' + piece
    return out


@pytest.mark.parametrize("links", LENGTHS)
def test_links_wrap_the_link_below_across_runs(links):
    sql, _ = plus_chain(links)
    ops = mixed_ops(links)
    expected = "SELECT " + expected_text(ops)
    assert sum(1 for k in range(1, links) if OPERATORS[ops[k - 1]][1] < OPERATORS[ops[k]][1]) > 5
    assert korvel.render_document(with_ops(korvel.parse(sql, "postgres"), ops)) == expected
    # the same text read back from SQL, where the parentheses are nodes of their own
    assert korvel.render_sql(expected, "postgres") == expected


def mixed_sql(links):
    """A chain of `links` operators where the right operands are operations of their own."""
    rng = random.Random(links)
    parts = ["a0"]
    for k in range(1, links + 1):
        right = rng.choice([f"a{k}", f"b{k} * c", f"(b{k} - c)", f"f(b{k})", f"b{k}[1][2]"])
        parts.append(rng.choice([" + ", " - "]) + right)
    return "SELECT " + "".join(parts) + " FROM t WHERE " + " AND ".join(f"x{k} = {k}" for k in range(links + 1))


@pytest.mark.parametrize("links", LENGTHS)
def test_chain_texts_across_runs(links):
    sql = mixed_sql(links)
    assert korvel.render_sql(sql, "postgres") == sql
    # the transpile compares the tree it reads back link by link
    assert korvel.transpile(sql, "postgres", "postgres") == sql
    assert korvel.render_sql(korvel.format(sql, "postgres"), "postgres") == sql
    assert korvel.render_document(korvel.parse(sql, "postgres")) == sql


@pytest.mark.parametrize("links", LENGTHS)
def test_chain_document_across_runs(links):
    sql, starts = plus_chain(links)
    doc = json.loads(korvel.parse(sql, "postgres"))
    node = doc["statements"][0]["Query"]["query"]["body"]["Select"]["select"]["projection"][0]["Expr"]["expr"]
    for k in range(links, 0, -1):
        link = node["BinaryOp"]
        assert link["op"] == "Plus"
        assert link["meta"]["span"] == {"start": 7, "end": starts[k] + len(f"a{k}")}
        assert link["right"]["Column"]["meta"]["span"] == {"start": starts[k], "end": starts[k] + len(f"a{k}")}
        node = link["left"]
    assert node["Column"]["meta"]["span"] == {"start": 7, "end": 9}


def with_bad_span(document, start, end, occurrence=0):
    """The document with the `occurrence`-th node spanning start..end made to start out of bounds."""
    key = f'"span":{{"start":{start},"end":{end}}}'
    pieces = document.split(key)
    assert len(pieces) > occurrence + 1
    bad = f'"span":{{"start":99999,"end":{end}}}'
    return key.join(pieces[: occurrence + 1]) + bad + key.join(pieces[occurrence + 1 :])


def first_check_error(document):
    with pytest.raises(korvel.SerializationError) as err:
        korvel.render_document(document)
    return str(err.value)


def bad_span_message(end, length):
    return (
        "failed to deserialize parse document: node visit_expr carries span "
        f"99999..{end}, out of bounds for the {length}-byte source (requires start <= end <= source length)"
    )


def bad_pairs():
    """(links, two linked columns) with the two at both sides of run boundaries, from either end."""
    for links in LENGTHS:
        for first in sorted({1, RUN - 1, RUN, 2 * RUN - 1, 2 * RUN, links - RUN - 1, links - RUN, links - 1}):
            if 1 <= first < links:
                yield links, (first, first + 1)


@pytest.mark.parametrize("links, pair", list(bad_pairs()))
def test_check_stops_at_the_first_bad_link(links, pair):
    sql, starts = plus_chain(links)
    document = korvel.parse(sql, "postgres")
    ks = list(pair)
    ends = [starts[k] + len(f"a{k}") for k in ks]
    # links are met from the top down: the outer of two bad links is reported
    bad_links = document
    for end in ends:
        bad_links = with_bad_span(bad_links, 7, end)
    assert first_check_error(bad_links) == bad_span_message(ends[-1], len(sql))
    # their right operands from the bottom up: the inner of two is reported
    bad_operands = document
    for k, end in zip(ks, ends):
        bad_operands = with_bad_span(bad_operands, starts[k], end, occurrence=1)
    assert first_check_error(bad_operands) == bad_span_message(ends[0], len(sql))


def long_sum(n):
    return " + ".join(f"b{i}" for i in range(n))


@pytest.mark.parametrize(
    "sql",
    [
        # texts set aside after a link's operand: short, past 127 bytes, past 16 KB
        "SELECT a[1][2][3] IS NULL",
        f"SELECT a[1][{long_sum(40)}][2] IS NULL",
        f"SELECT (a[{long_sum(3000)}][1][{long_sum(40)}][2])::INTEGER IS NULL",
        "SELECT (a" + "".join(f"[{i}]" for i in range(2 * RUN + 1)) + ")::INTEGER IS NULL",
    ],
    ids=["short", "past 127 bytes", "past 16 KB", "two runs"],
)
def test_postfix_chain_texts(sql):
    assert korvel.render_sql(sql, "postgres") == sql
    assert korvel.render_document(korvel.parse(sql, "postgres"), "postgres") == sql
    assert korvel.render_sql(korvel.format(sql, "postgres"), "postgres") == sql


@pytest.mark.parametrize("links", [RUN - 1, RUN, RUN + 1, 2 * RUN + 1])
def test_set_operation_chain_across_runs(links):
    rng = random.Random(links)
    sql = "SELECT 0"
    for k in range(1, links + 1):
        sql += rng.choice([" UNION ALL ", " UNION ", " EXCEPT ", " INTERSECT "]) + f"SELECT {k}"
    rendered = korvel.render_sql(sql, "postgres")
    assert korvel.render_sql(rendered, "postgres") == rendered
    assert korvel.render_document(korvel.parse(sql, "postgres")) == rendered
    assert korvel.transpile(sql, "postgres", "postgres") == rendered
    assert korvel.render_sql(korvel.format(sql, "postgres"), "postgres") == rendered


@pytest.mark.parametrize("links", LENGTHS)
def test_format_embeds_the_subqueries_of_a_chain_in_order(links):
    # format lays each subquery out on its own lines, in the order the chain holds them
    parts = []
    for k in range(links + 1):
        parts.append(f"a{k} = (SELECT b FROM t{k})" if k % 9 in (0, 5) or k in (RUN - 1, RUN, RUN + 1) else f"a{k} = {k}")
    sql = "SELECT * FROM t WHERE " + " AND ".join(parts)
    formatted = korvel.format(sql, "postgres")
    assert [f"t{k}" for k in range(links + 1) if f"FROM t{k})" in sql] == [
        line.split("FROM ")[1].strip() for line in formatted.splitlines() if line.strip().startswith("FROM t")
    ][1:]
    assert korvel.render_sql(formatted, "postgres") == sql
