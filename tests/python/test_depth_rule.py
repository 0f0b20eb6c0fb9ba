"""One depth rule from parse to reader to transpile: what parse returns the
other functions take, on the stack parse itself ran on.

- Chains the parser builds by a loop (postfix links, method calls) are
  written and read by a loop, so their length costs no native stack.
- A document whose writing went deep is read back before parse returns it;
  parse refuses (SerializationError) what would not read back on its stack.
- transpile's read-back of its own text is bounded by the native stack, not
  by the caller's recursion limit: the rendering may nest deeper than the
  source did.
- Threads with small stacks (64 KB and up) parse shallow input; deep input
  still ends in the stack guard's clean error.
"""

import json

import pytest

import korvel
from big_stack import on_big_stack, outcome_on_stack
from nesting_cases import CASES, nest

HUGE_LIMIT = 2**64 - 1
ONE_MB = 1 << 20


def chain_sql(link, n, first="a"):
    return "SELECT " + first + link * n


# (dialect, link, links): each far past where writing recursed once per link
# ran out of the main thread's stack.
LONG_CHAINS = [
    ("postgres", "[1]", 150_000),
    ("postgres", ' COLLATE "C"', 100_000),
    ("postgres", "::INT", 150_000),
    ("mysql", " IS NULL", 150_000),
    ("postgres", ".f()", 3_000),
    ("lenient", ".f(1)", 3_000),
    ("duckdb", ".f()", 3_000),
]


@pytest.mark.parametrize("dialect, link, links", LONG_CHAINS, ids=[c[1].strip() for c in LONG_CHAINS])
def test_long_chains_write_and_read_back_on_the_calling_thread(dialect, link, links):
    sql = chain_sql(link, links)
    document = korvel.parse(sql, dialect)
    assert korvel.render_document(document, dialect) == on_big_stack(korvel.render_sql, sql, dialect)


@pytest.mark.parametrize("dialect, link, links", [
    ("postgres", "[1]", 16_000),
    ("postgres", "::INT", 16_000),
    ("mysql", " IS NULL", 16_000),
    ("postgres", ".f()", 300),
], ids=["subscript", "cast", "is_null", "method"])
def test_chains_write_on_a_1mb_stack(dialect, link, links):
    sql = chain_sql(link, links)
    kind, value = outcome_on_stack(ONE_MB, lambda: korvel.render_document(korvel.parse(sql, dialect), dialect))
    assert kind == "ok", value
    assert value == on_big_stack(korvel.render_sql, sql, dialect)


NODE_IDS_RUN_OUT = "found input that needs more node ids than a document can hold"


def read_back_on_this_stack(sql, dialect):
    """parse's document read back on the calling thread, or None when parse
    refused the input cleanly."""
    try:
        document = korvel.parse(sql, dialect, HUGE_LIMIT)
    except korvel.SqlParseError as e:
        # the stack guard, or (families whose ids double per level) the id
        # counter, whichever the input reaches first on this stack
        assert e.code == "recursion_limit_exceeded" or NODE_IDS_RUN_OUT in str(e), e
        return None
    except korvel.SerializationError as e:
        assert str(e) == "failed to serialize the parse result to JSON: the syntax tree is nested too deeply to write"
        return None
    try:
        return korvel.render_document(document, dialect)
    except korvel.RenderError as e:
        # the renderer's own guard is not the reader's
        assert "nests too deeply to render" in str(e), e
        return None


# Every nesting family on a 1 MB stack, with the parser's limit out of the
# way: where parse returns a document, that document reads back on the
# same stack.
@pytest.mark.parametrize("case", CASES, ids=[c[0] for c in CASES])
def test_every_document_parse_writes_reads_back_on_its_stack(case):
    dialect = case[1]
    for n in (400, 1600):
        kind, value = outcome_on_stack(ONE_MB, read_back_on_this_stack, nest(case, n), dialect)
        assert kind == "ok", value


def test_deep_not_exists_reads_back_or_is_refused():
    sql = "SELECT " + "NOT EXISTS (SELECT " * 889 + "1" + ")" * 889
    assert read_back_on_this_stack(sql, "postgres") in (None, korvel.render_sql(sql, "postgres", "canonical", HUGE_LIMIT))


@pytest.mark.parametrize("source, target, link, links, expected", [
    ("mysql", "postgres", " IS NULL", 127, "SELECT " + "(" * 126 + "a IS NULL" + ") IS NULL" * 126),
    ("mysql", "postgres", " IS NULL", 1_000, "SELECT " + "(" * 999 + "a IS NULL" + ") IS NULL" * 999),
    ("postgres", "postgres", "::INT", 32_000, "SELECT a" + "::INTEGER" * 32_000),
    ("postgres", "postgres", "[1]", 32_000, "SELECT a" + "[1]" * 32_000),
    ("postgres", "postgres", " COLLATE \"C\"", 32_000, "SELECT a" + ' COLLATE "C"' * 32_000),
])
def test_transpile_reads_back_what_it_renders(source, target, link, links, expected):
    assert korvel.transpile(chain_sql(link, links), source, target) == expected


def test_transpile_keeps_the_callers_limit_for_the_source():
    with pytest.raises(korvel.SqlParseError) as e:
        korvel.transpile("SELECT " + "(" * 50 + "1" + ")" * 50, "postgres", "postgres", 10)
    assert e.value.code == "recursion_limit_exceeded"


SMALL_STACKS = [64 << 10, 128 << 10, 256 << 10, 384 << 10]

SHALLOW_CALLS = [
    ("parse", lambda: json.loads(korvel.parse("SELECT 1"))["statements"] != [], True),
    ("render_sql", lambda: korvel.render_sql("SELECT a FROM t WHERE b = 1"), "SELECT a FROM t WHERE b = 1"),
    ("transpile", lambda: korvel.transpile("SELECT a::INT FROM t", "postgres", "duckdb"), "SELECT a::INTEGER FROM t"),
    ("format", lambda: korvel.format("select a from t"), "SELECT a\nFROM t"),
    ("render_document", lambda: korvel.render_document(korvel.parse("SELECT 1")), "SELECT 1"),
    ("tokenize", lambda: len(json.loads(korvel.tokenize("SELECT 1"))) > 0, True),
]


@pytest.mark.parametrize("size", SMALL_STACKS, ids=[f"{s >> 10}k" for s in SMALL_STACKS])
@pytest.mark.parametrize("name, call, expected", SHALLOW_CALLS, ids=[c[0] for c in SHALLOW_CALLS])
def test_shallow_input_runs_on_small_thread_stacks(size, name, call, expected):
    kind, value = outcome_on_stack(size, call)
    assert kind == "ok", value
    assert value == expected


@pytest.mark.parametrize("size", SMALL_STACKS, ids=[f"{s >> 10}k" for s in SMALL_STACKS])
def test_deep_input_fails_cleanly_on_small_thread_stacks(size):
    sql = "SELECT " + "(" * 5000 + "1" + ")" * 5000
    kind, value = outcome_on_stack(size, korvel.parse, sql, "lenient", HUGE_LIMIT)
    assert kind == "raised"
    assert isinstance(value, korvel.SqlParseError), value
    assert value.code == "recursion_limit_exceeded"
    assert value.message.startswith("input nested too deeply: parser recursion limit exceeded")
