"""Hostile nesting: every construct that can contain itself, 20,000 levels
deep, through parse, parse_recovering, render_sql and transpile, on a thread
with a small native stack. Each ends in the recursion-limit error or in the
stack guard's clean error, never in a crash."""

import json

import pytest

import korvel
from helpers import load_document
from big_stack import outcome_on_stack
from nesting_cases import CASES, GENERATED, nest

LEVELS = 20_000
HUGE_LIMIT = 10**9
SMALL_STACK = 1 << 20
# What a parse refused past the caller's limit expected, and past the build's
# nesting (a limit raised above it).
LIMIT_EXPECTED = "input within the configured recursion-depth limit"
BUILD_NESTING_EXPECTED = "input within the 4096 levels of nesting this build allows"
BUILD_NESTING = 4096

# Under a huge limit the small stack is what stops the parser, after some
# hundreds of levels, so nestings that are still super-linear in the depth
# stay fast here too.

# Nestings whose levels the parser reads by a loop (calls nested in their
# first arguments): under a huge limit they are read at any depth.
LOOPED = {"call", "table_function_arg", "xmltable_row_call"}

# The clean errors of the tree algorithms' stack guards, by exception class.
STACK_GUARD_ERRORS = {
    korvel.SerializationError: "nested too deeply",
    korvel.RenderError: "nests too deeply",
}


def on_small_stack(fn, *args):
    """fn(*args) on a new thread with a small native stack: ("ok", value) or
    ("raised", exception)."""
    return outcome_on_stack(SMALL_STACK, fn, *args)


def assert_clean_failure(outcome, returns_document=False):
    kind, value = outcome
    if kind == "ok":
        assert returns_document, "a %d-level nesting was accepted" % LEVELS
        errors = json.loads(value)["errors"]
        assert [e["kind"] for e in errors] == ["recursion_limit_exceeded"], errors
        return
    if isinstance(value, korvel.SqlParseError):
        assert value.code == "recursion_limit_exceeded", (value.code, value.message)
        assert value.expected in (LIMIT_EXPECTED, BUILD_NESTING_EXPECTED)
        return
    for cls, words in STACK_GUARD_ERRORS.items():
        if isinstance(value, cls) and words in str(value):
            return
    raise AssertionError("unexpected %s: %s" % (type(value).__name__, value))


CALLS = {
    "parse": lambda sql, dialect, limit: korvel.parse(sql, dialect, limit),
    "parse_recovering": lambda sql, dialect, limit: korvel.parse_recovering(sql, dialect, limit),
    "render_sql": lambda sql, dialect, limit: korvel.render_sql(sql, dialect, "canonical", limit),
    "transpile": lambda sql, dialect, limit: korvel.transpile(sql, dialect, "lenient", limit),
}


@pytest.mark.parametrize("limit", [None, HUGE_LIMIT], ids=["default_limit", "huge_limit"])
@pytest.mark.parametrize("case", CASES, ids=[c[0] for c in CASES])
def test_deep_nesting_fails_cleanly(case, limit):
    # The case must be well formed: two levels parse.
    korvel.parse(nest(case, 2), case[1])
    sql = nest(case, LEVELS)
    for name, call in CALLS.items():
        outcome = on_small_stack(call, sql, case[1], limit)
        if limit == HUGE_LIMIT and case[0] in LOOPED:
            assert outcome[0] == "ok", outcome[1]
        else:
            assert_clean_failure(outcome, returns_document=name == "parse_recovering")


@pytest.mark.parametrize("sql, limit, start, end", [
    # A primary read inside a primary (a JSON object key, an XMLEXISTS
    # operand) holds a level: past the limit it fails where it starts.
    ("SELECT XMLEXISTS('x' PASSING XMLEXISTS('y' PASSING a))", 4, 39, 42),
    ("SELECT XMLEXISTS(XMLEXISTS('y' PASSING a) PASSING b)", 3, 17, 26),
    ("SELECT JSON_OBJECT(JSON_OBJECT('k' : 1) : 2)", 3, 19, 30),
    ("SELECT JSON_OBJECT(KEY JSON_OBJECT('k' : 1) VALUE 2)", 3, 23, 34),
    ("SELECT JSON_OBJECTAGG(JSON_OBJECTAGG('k' : 1) : 2)", 3, 22, 36),
])
def test_nested_primary_takes_a_recursion_level(sql, limit, start, end):
    with pytest.raises(korvel.SqlParseError) as info:
        korvel.parse(sql, "lenient", limit)
    e = info.value
    assert (e.code, e.span_start, e.span_end) == ("recursion_limit_exceeded", start, end)
    # with the inner operand's levels as well, the same text parses
    load_document(korvel.parse(sql, "lenient", limit + 2))


@pytest.mark.parametrize("sql", [
    "SELECT " + "JSON_OBJECT(" * 7000 + "1" + ")" * 7000,
    "SELECT " + "JSON_OBJECT(KEY " * 7000 + "1",
    "SELECT " + "JSON_OBJECTAGG(" * 7000 + "1",
    "SELECT " + "XMLEXISTS('x' PASSING " * 7000,
    "SELECT " + "XMLEXISTS(" * 7000,
])
def test_primary_cycles_end_at_the_default_limit(sql):
    for name, call in CALLS.items():
        outcome = on_small_stack(call, sql, "lenient", None)
        assert_clean_failure(outcome, returns_document=name == "parse_recovering")


def test_nested_in_subquery_groups_end_promptly():
    # Found by the nesting fuzzer: 528 bytes that once took 139 s to fail.
    sql = "SELECT " + "a IN ((SELECT ((" * 26 + "1" + "))))" * 26
    with pytest.raises(korvel.SqlParseError) as info:
        korvel.parse(sql, "lenient")
    assert (info.value.code, info.value.span_start) == ("recursion_limit_exceeded", 413)


def test_a_statement_past_the_native_stack_leaves_the_next_one_readable():
    # Once the native stack runs short inside a statement, the rest of that
    # statement is refused at once; the next statement starts afresh.
    deep = "SELECT " + "(" * 20_000 + "1" + ")" * 20_000
    kind, value = on_small_stack(korvel.parse_recovering, deep + "; SELECT (((2)))", "lenient", 10**9)
    assert kind == "ok", value
    doc = json.loads(value)
    assert [e["kind"] for e in doc["errors"]] == ["recursion_limit_exceeded"]
    assert korvel.render_document(value) == "SELECT 2"


DIALECTS = [d["name"] for d in json.loads(korvel.supported_dialects())]
DEFAULT_LIMIT = 128


def _parses(sql, dialect):
    try:
        korvel.parse(sql, dialect)
        return True
    except korvel.KorvelError:
        return False


# Every nesting in every dialect that reads two of its levels: (id, dialect,
# builder of n levels).
WELL_FORMED = [
    ("%s-%s" % (case[0], dialect), dialect, lambda n, case=case: nest(case, n))
    for case in CASES
    for dialect in DIALECTS
    if _parses(nest(case, 2), dialect)
] + [
    ("%s-%s" % (name, dialect), dialect, build)
    for name, (_, build) in GENERATED.items()
    for dialect in DIALECTS
    if _parses(build(2), dialect)
]


# A level refused anywhere, in a reading that is tried and given up as well,
# ends the statement with the recursion error: no other reading goes down
# again to meet the limit one level further out (which once doubled the work
# per level past the limit: duckdb's `LIMIT (SELECT 1 LIMIT (...` never
# ended at 64 levels past it).
@pytest.mark.parametrize("levels", [DEFAULT_LIMIT + 1, DEFAULT_LIMIT + 8, 2 * DEFAULT_LIMIT])
@pytest.mark.parametrize("case_id, dialect, build", WELL_FORMED, ids=[w[0] for w in WELL_FORMED])
def test_nesting_past_the_default_limit_ends_with_the_recursion_error(case_id, dialect, build, levels):
    with pytest.raises(korvel.SqlParseError) as info:
        korvel.parse(build(levels), dialect)
    assert (info.value.code, info.value.expected) == (
        "recursion_limit_exceeded", "input within the configured recursion-depth limit")


@pytest.mark.parametrize("levels", [20, 21, 40, 200])
def test_the_error_names_the_first_refused_level(levels):
    # Each level of duckdb's `LIMIT (SELECT 1 LIMIT (...` is read with BY and
    # then without: the first reading meets the limit of 40 at the 20th
    # level's select item, and the statement ends there, however deep it goes
    # on.
    sql = "SELECT 1 LIMIT " + "(SELECT 1 LIMIT " * levels + "1" + ")" * levels
    with pytest.raises(korvel.SqlParseError) as info:
        korvel.parse(sql, "duckdb", 40)
    e = info.value
    assert (e.code, e.span_start, e.span_end, sql[e.span_start:e.span_start + 9]) == (
        "recursion_limit_exceeded", 311, 312, "1 LIMIT (")


def test_the_next_statement_starts_with_every_level():
    deep = "SELECT 1 LIMIT " + "(SELECT 1 LIMIT " * 200 + "1" + ")" * 200
    doc = json.loads(korvel.parse_recovering(deep + "; SELECT 1 LIMIT (SELECT 1 LIMIT 2)", "duckdb"))
    assert [e["kind"] for e in doc["errors"]] == ["recursion_limit_exceeded"]
    assert len(doc["statements"]) == 1


_AFTER_FORK = r"""
import os, sys, threading, korvel
deep = "SELECT " + "CASE WHEN a THEN " * 600 + "1" + " END" * 600
def deep_call():
    korvel.parse(deep, "postgres", recursion_limit=1000)
# a call past a small thread's stack runs on the thread kept for such calls
threading.stack_size(256 * 1024)
t = threading.Thread(target=deep_call); t.start(); t.join()
pid = os.fork()
if pid == 0:
    # the child has no such thread: it must start one of its own, not wait
    # for the parent's
    t = threading.Thread(target=deep_call); t.start(); t.join()
    os._exit(0)
_, status = os.waitpid(pid, 0)
sys.exit(os.waitstatus_to_exitcode(status))
"""


def test_a_call_past_the_stack_runs_again_after_fork():
    import subprocess
    import sys

    done = subprocess.run([sys.executable, "-c", _AFTER_FORK], timeout=60)
    assert done.returncode == 0
