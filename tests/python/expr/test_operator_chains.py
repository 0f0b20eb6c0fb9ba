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
    # an arrow on the right of a tighter operator takes in what follows that
    # operator: bare where nothing does (the item's end, a closing
    # parenthesis), in its pair where an operator follows
    ("SELECT a -> b AND c -> d FROM t", "SELECT a -> b AND c -> d FROM t"),
    ("SELECT a -> b AND (c -> d) FROM t", "SELECT a -> b AND c -> d FROM t"),
    ("SELECT (a -> b) AND (c -> d) FROM t", "SELECT (a -> b) AND c -> d FROM t"),
    ("SELECT a -> b = (c -> d) FROM t", "SELECT a -> b = c -> d FROM t"),
    ("SELECT a OR (b -> c), 1 FROM t", "SELECT a OR b -> c, 1 FROM t"),
    ("SELECT (x AND (c -> d)) = y FROM t", "SELECT (x AND c -> d) = y FROM t"),
    ("SELECT x AND (c -> d) AND e FROM t", "SELECT x AND (c -> d) AND e FROM t"),
    ("SELECT (x AND (c -> d)) -> e FROM t", "SELECT (x AND c -> d) -> e FROM t"),
    ("SELECT x = (c -> d)::INTEGER FROM t", "SELECT x = (c -> d)::INTEGER FROM t"),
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


# A chain of arrows whose innermost link duckdb reads as a lambda and the
# target as an operation (or the other way round) is refused by its first
# link, compared in a loop: at the same cost per link at any length.
@pytest.mark.parametrize("source, target, refusal", [
    ("duckdb", "sqlite", "sqlite reads the lambda as an operation: `c0 -> c1` at bytes 7..15"),
    ("duckdb", "mysql", "mysql reads the lambda as an operation: `c0 -> c1` at bytes 7..15"),
    ("postgres", "duckdb", "duckdb reads the operation as a lambda: `c0 -> c1` at bytes 7..15"),
    ("mysql", "duckdb", "duckdb reads the operation as a lambda: `c0 -> c1` at bytes 7..15"),
])
@pytest.mark.parametrize("links", [10, 50_000])
def test_an_arrow_chain_read_as_another_tree_is_refused_at_its_first_link(source, target, refusal, links):
    sql = arrow_chain(links)
    with pytest.raises(korvel.RenderError) as raised:
        korvel.transpile(sql, source, target)
    assert str(raised.value) == refusal


def starts_with_chain(links):
    return "SELECT " + " ^@ ".join(f"c{i}" for i in range(links)) + " FROM t"


def stacks():
    """Thread stacks of 64 KB to 16 MB and the main thread (None); in a
    sanitizer build, whose frames of a shallow call do not fit 64 KB with the
    guard's head-room, from 256 KB on."""
    from big_stack import frames_far_larger_than_plain

    sizes = [256 << 10, 1 << 20, 16 << 20] if frames_far_larger_than_plain() else [64 << 10, 256 << 10, 1 << 20,
                                                                                 16 << 20]
    return [None] + sizes


def on_stack(size, call):
    from big_stack import outcome_on_stack

    if size is None:
        return call()
    kind, value = outcome_on_stack(size, call)
    if kind == "raised":
        raise value
    return value


# A starts-with chain, an operation in duckdb's tree and an operator of its own
# in postgres's, is written in the chain's loop and compared in one: the whole
# text on every stack, in every call, at any length.
@pytest.mark.parametrize("source, target, links", [
    ("duckdb", "postgres", 6000),
    ("postgres", "duckdb", 20_000),
    ("duckdb", "postgres", 50_000),
    ("postgres", "duckdb", 50_000),
])
def test_a_starts_with_chain_is_written_whole_on_every_stack(source, target, links):
    sql = starts_with_chain(links)
    document = korvel.parse(sql, source)
    for size in stacks():
        assert on_stack(size, lambda: korvel.transpile(sql, source, target)) == sql
        assert on_stack(size, lambda: korvel.render_document(document, target)) == sql


# postgres's operators of their own in a long chain, walked by the target's
# check in the chains' loop
@pytest.mark.parametrize("operator", ["^@", "@>", "<->"])
def test_a_long_chain_of_a_named_operator_is_checked_for_the_target_on_every_stack(operator):
    sql = "SELECT " + f" {operator} ".join(f"c{i}" for i in range(20_000)) + " FROM t"
    for size in stacks():
        assert on_stack(size, lambda: korvel.transpile(sql, "postgres", "duckdb")) == sql


# A `||` chain that mysql writes as one CONCAT call: render_document reads
# each argument back as transpile does.
@pytest.mark.parametrize("links", [10, 40_000])
def test_a_concatenation_chain_as_one_mysql_call(links):
    sql = "SELECT " + " || ".join(f"c{i}" for i in range(links)) + " FROM t"
    expected = "SELECT CONCAT(" + ", ".join(f"c{i}" for i in range(links)) + ") FROM t"
    assert korvel.transpile(sql, "postgres", "mysql") == expected
    assert korvel.render_document(korvel.parse(sql, "postgres"), "mysql") == expected


# A LIKE chain whose every link a row writes with an ESCAPE: each link's
# operands are found in the read-back below the link alone.
def test_a_long_like_chain_with_an_escape_written_for_each_link():
    sql = "SELECT " + " LIKE ".join(f"c{i}" for i in range(20_001)) + " FROM t"
    expected = "SELECT c0" + "".join(f" LIKE c{i} ESCAPE ''" for i in range(1, 20_001)) + " FROM t"
    assert korvel.transpile(sql, "sqlite", "mysql") == expected


def nested_calls(name, links):
    return "SELECT " + f"{name}(" * links + "c0" + "".join(f", c{i})" for i in range(1, links + 1)) + " FROM t"


# Operations a meaning row writes apart (a truth test, a call, a negation, a
# cast) in a chain down their left operands: each link written by its row in
# the chains' loop, the whole text on every stack.
@pytest.mark.parametrize("sql, source, target, expected", [
    ("SELECT c0" + " IS TRUE" * 50_000 + " FROM t", "sqlite", "mysql",
     "SELECT c0" + " IS TRUE" * 50_000 + " FROM t"),
    ("SELECT c0" + " IS NOT FALSE IS TRUE" * 10_000 + " FROM t", "sqlite", "mysql",
     "SELECT c0" + " IS NOT FALSE IS TRUE" * 10_000 + " FROM t"),
    (arrow_chain(120, "^"), "postgres", "mysql", nested_calls("POWER", 120)),
    (arrow_chain(120, "#"), "postgres", "duckdb", nested_calls("xor", 120)),
    (arrow_chain(3, "IS DISTINCT FROM"), "sqlite", "mysql",
     "SELECT (NOT ((NOT ((NOT (c0 <=> c1)) <=> c2)) <=> c3)) FROM t"),
    (arrow_chain(2, "DIV"), "mysql", "sqlite", "SELECT CAST(CAST(c0 / c1 AS INTEGER) / c2 AS INTEGER) FROM t"),
])
def test_a_chain_of_operations_written_apart_is_written_in_the_chains_loop(sql, source, target, expected):
    document = korvel.parse(sql, source)
    for size in stacks():
        assert on_stack(size, lambda: korvel.transpile(sql, source, target)) == expected
        assert on_stack(size, lambda: korvel.render_document(document, target)) == expected


# The read-back goes down such a chain in a loop, each link's value the
# link below, whatever its length and the caller's stack.
@pytest.mark.parametrize("source, target, escape", [("mysql", "sqlite", "'\\'"), ("sqlite", "mysql", "''")])
def test_a_like_chain_of_50000_links_with_an_escape_on_each(source, target, escape):
    sql = "SELECT " + " LIKE ".join(f"c{i}" for i in range(50_001)) + " FROM t"
    expected = "SELECT c0" + "".join(f" LIKE c{i} ESCAPE {escape}" for i in range(1, 50_001)) + " FROM t"
    assert korvel.transpile(sql, source, target) == expected
    assert korvel.render_document(korvel.parse(sql, source), target) == expected
