"""One depth rule from parse to reader to transpile: what parse returns the
other functions take, on the stack parse itself ran on.

- Chains the parser builds by a loop (postfix links, method calls) are
  written, read, checked, rendered and formatted by a loop, so their length
  costs no native stack.
- A document whose writing went deep is read back before parse returns it;
  parse refuses (SerializationError) what would not read back on its stack.
- transpile reads its own text back under the caller's recursion limit (and
  the native stack): a rendering the target reads only nested deeper than
  that (a chain of IS NULL in parentheses for postgres) is refused with the
  limit named, and taken with a higher limit. A method chain renders as a
  method chain, which the parser reads by a loop, so its length costs no
  stack.
- What fits on a given stack depends on the build's frame sizes (a sanitizer
  build's are several times a release build's): the cases that need a nesting
  to fit run on a stack measured to hold it (big_stack.stack_for_levels).
- Threads with small stacks (64 KB and up) parse shallow input; deep input
  still ends in the stack guard's clean error. In a sanitizer build the frame
  chain of a whole parse does not fit 64 KB with the head-room the guard must
  keep for those frames: there such a refusal is reported as a skip.
"""

import json

import pytest

import korvel
from big_stack import (ONE_MB, PLAIN_BUILD_LEVELS_PER_MB, frames_far_larger_than_plain, levels_per_mb,
                       on_stack_for_levels, outcome_on_stack)
from nesting_cases import CASES, nest

HUGE_LIMIT = 2**64 - 1


def chain_sql(link, n, first="a"):
    return "SELECT " + first + link * n


def method_chain_text(links, args=""):
    """How `a.f(args)` repeated renders: as the method chain it was read as."""
    return "SELECT a" + (".f(" + args + ")") * links


# (dialect, link, canonical text of n links, format's text of n links when
# it keeps the source's spelling)
CHAIN_KINDS = {
    "subscript": ("postgres", "[1]", lambda n: "SELECT a" + "[1]" * n, None),
    "collate": ("postgres", ' COLLATE "C"', lambda n: "SELECT a" + ' COLLATE "C"' * n, None),
    "cast": ("postgres", "::INT", lambda n: "SELECT a" + "::INTEGER" * n, lambda n: "SELECT a" + "::INT" * n),
    "is_null": ("mysql", " IS NULL", lambda n: "SELECT a" + " IS NULL" * n, None),
    "method": ("postgres", ".f()", method_chain_text, None),
    "method_args": ("lenient", ".f(1)", lambda n: method_chain_text(n, "1"), None),
    "method_duckdb": ("duckdb", ".f()", method_chain_text, None),
}

# Every function that takes SQL text or what parse wrote, and what it gives
# for a select list of one long item of text `text`.
CALLS = {
    "render_document": lambda sql, dialect: korvel.render_document(korvel.parse(sql, dialect), dialect),
    "render_sql": lambda sql, dialect: korvel.render_sql(sql, dialect),
    "format": lambda sql, dialect: korvel.format(sql, dialect),
}


def expected_text(kind, links, call):
    canonical, formatted = CHAIN_KINDS[kind][2:]
    if call != "format":
        return canonical(links)
    return "SELECT\n  " + (formatted or canonical)(links)[len("SELECT "):]


def check_chain_call(kind, links, call, stack=None):
    dialect, link = CHAIN_KINDS[kind][:2]
    sql = chain_sql(link, links)
    if stack is None:
        value = CALLS[call](sql, dialect)
    else:
        outcome, value = outcome_on_stack(stack, CALLS[call], sql, dialect)
        assert outcome == "ok", value
    assert value == expected_text(kind, links, call)


# Each far past where following the chain one native frame per link ran out
# of the main thread's stack.
LONG_CHAINS = {"subscript": 150_000, "collate": 100_000, "cast": 150_000, "is_null": 150_000,
               "method": 150_000, "method_args": 150_000, "method_duckdb": 150_000}


@pytest.mark.parametrize("call", sorted(CALLS))
@pytest.mark.parametrize("kind", sorted(LONG_CHAINS))
def test_long_chains_on_the_calling_thread(kind, call):
    check_chain_call(kind, LONG_CHAINS[kind], call)


@pytest.mark.parametrize("call", sorted(CALLS))
@pytest.mark.parametrize("kind", ["subscript", "cast", "is_null", "method", "method_args"])
def test_chains_on_a_1mb_stack(kind, call):
    check_chain_call(kind, 16_000, call, ONE_MB)


def read_back_on_this_stack(sql, dialect):
    """parse's document read back on the calling thread, or None when parse
    refused the input cleanly."""
    try:
        document = korvel.parse(sql, dialect, HUGE_LIMIT)
    except korvel.SqlParseError as e:
        # refused by the stack guard, or (a form whose ids double per level)
        # by running out of node ids, whichever comes first on this stack
        assert e.code == "recursion_limit_exceeded" or "needs more node ids than a document can hold" in str(e), e
        return None
    except korvel.SerializationError as e:
        assert str(e) == "failed to serialize the parse result to JSON: the syntax tree is nested too deeply to write"
        return None
    try:
        return korvel.render_document(document, dialect)
    except korvel.RenderError as e:
        # the renderer's own guard is not the reader's; a refusal of the tree
        # itself (lenient's VALUES row of a call named VALUES) is render_sql's too
        if "nests too deeply to render" not in str(e):
            with pytest.raises(korvel.RenderError) as again:
                korvel.render_sql(sql, dialect, recursion_limit=HUGE_LIMIT)
            assert str(again.value) == str(e)
        return None


# Every nesting on a 1 MB stack, with the parser's limit out of the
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
    # the text to expect, on a stack that holds the whole nesting in this build
    expected = on_stack_for_levels(889, korvel.render_sql, sql, "postgres", "canonical", HUGE_LIMIT)
    assert read_back_on_this_stack(sql, "postgres") in (None, expected)


# (source, target, link, links, expected, nesting[, first]): `nesting` is how
# deeply the rendered text nests in parentheses, which the read-back parse
# follows one native frame per level: such a text is read on a stack that
# holds it in this build, under a recursion limit that lets it through. The
# other texts are read on the calling thread: the postfix chains and the
# method chains are read by loops. `first` is the operand the links follow
# (`a` where none is given): duckdb's chain starts on a call, as its a.f()
# may be the function f of a schema a, which postgres is not given.
TRANSPILED_CHAINS = [
    ("mysql", "postgres", " IS NULL", 127, "SELECT " + "(" * 126 + "a IS NULL" + ") IS NULL" * 126, 126),
    ("mysql", "postgres", " IS NULL", 1_000, "SELECT " + "(" * 999 + "a IS NULL" + ") IS NULL" * 999, 999),
    ("postgres", "postgres", "::INT", 32_000, "SELECT a" + "::INTEGER" * 32_000, None),
    ("postgres", "postgres", "[1]", 32_000, "SELECT a" + "[1]" * 32_000, None),
    ("postgres", "postgres", " COLLATE \"C\"", 32_000, "SELECT a" + ' COLLATE "C"' * 32_000, None),
    ("postgres", "postgres", ".f()", 150_000, method_chain_text(150_000), None),
    ("lenient", "duckdb", ".f(1)", 150_000, method_chain_text(150_000, "1"), None),
    ("duckdb", "postgres", ".f()", 150_000, "SELECT g(a)" + ".f()" * 150_000, None, "g(a)"),
]


@pytest.mark.parametrize("source, target, link, links, expected, nesting, first",
                         [row if len(row) == 7 else row + ("a",) for row in TRANSPILED_CHAINS])
def test_transpile_reads_back_what_it_renders(source, target, link, links, expected, nesting, first):
    args = (chain_sql(link, links, first), source, target)
    if nesting is None:
        got = korvel.transpile(*args)
    else:
        got = on_stack_for_levels(nesting, korvel.transpile, *args, HUGE_LIMIT)
    assert got == expected


# Under the default limit the nested IS NULL chain is refused, naming it
# in the input at its bytes.
def test_transpile_refuses_a_text_nested_past_the_callers_limit():
    sql = chain_sql(" IS NULL", 127)
    with pytest.raises(korvel.RenderError) as e:
        korvel.transpile(sql, "mysql", "postgres")
    assert str(e.value).startswith(
        "the transpiled text nests past the recursion limit of 128 in postgres: `a IS NULL IS NULL IS NULL")
    assert str(e.value).endswith(f"IS NULL` at bytes 7..{len(sql)}")


# Calls nested in their first arguments, with what follows each call inside
# the argument around it: (dialect, open, core, close, close as rendered).
NESTED_CALLS = [
    ("lenient", "f(", "1", ")", ")"),
    ("postgres", "f(", "a", ", 2)", ", 2)"),
    ("duckdb", "f(", "a", ") + 1", ") + 1"),
    ("ansi", "f(", "a", ", b) * 2", ", b) * 2"),
    ("postgres", "f(DISTINCT ", "a", "::INT)", "::INTEGER)"),
    ("lenient", "f(", "a", ") IS NULL", ") IS NULL"),
]


def nested_calls(open_, core, close, n):
    return "SELECT " + open_ * n + core + close * n


@pytest.mark.parametrize("dialect, open_, core, close, rendered", NESTED_CALLS)
def test_calls_nested_in_first_arguments_on_the_calling_thread(dialect, open_, core, close, rendered):
    # past where reading one native frame per level ran out of the main
    # thread's stack
    sql = nested_calls(open_, core, close, 150_000)
    expected = nested_calls(open_, core, rendered, 150_000)
    assert korvel.render_sql(sql, dialect, "canonical", HUGE_LIMIT) == expected
    assert korvel.render_document(korvel.parse(sql, dialect, HUGE_LIMIT), dialect) == expected
    # the recursion limit still counts every level
    assert korvel.render_sql(nested_calls(open_, core, close, 40), dialect, "canonical", 50) == nested_calls(
        open_, core, rendered, 40)
    with pytest.raises(korvel.SqlParseError) as e:
        korvel.parse(nested_calls(open_, core, close, 60), dialect, 50)
    assert e.value.code == "recursion_limit_exceeded"


SMALL_STACKS = [64 << 10, 128 << 10, 256 << 10, 384 << 10]


def refused_as_too_deep(e):
    """The stack guard's clean refusal, whichever function met it."""
    if isinstance(e, korvel.SqlParseError):
        return e.code == "recursion_limit_exceeded"
    if isinstance(e, korvel.SerializationError):
        return "nested too deeply" in str(e)
    # transpile's reading back of its text, stopped by the guard
    return isinstance(e, korvel.RenderError) and ("too deeply" in str(e) or "nests past the recursion limit" in str(e))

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
    if kind == "raised" and size == 64 << 10 and frames_far_larger_than_plain() and refused_as_too_deep(value):
        # Measured in a sanitizer build: a parse of `SELECT 1` there needs
        # all but about 1 KB of what a 64 KB thread has left below Python,
        # while deep input overflows unless the guard keeps about 3 KB free.
        pytest.skip(f"{name} on a 64 KB thread: this build reads {levels_per_mb()} nesting levels per MB against "
                    f"a plain build's {PLAIN_BUILD_LEVELS_PER_MB}; its frames for shallow input do not fit 64 KB "
                    "with the head-room they need")
    assert kind == "ok", value
    assert value == expected


@pytest.mark.parametrize("size", SMALL_STACKS, ids=[f"{s >> 10}k" for s in SMALL_STACKS])
def test_deep_input_fails_cleanly_on_small_thread_stacks(size):
    # Under a raised limit the build's nesting stops it, at the same level
    # on every stack (a call that may go deeper than its thread's stack
    # holds runs on a stack of its own).
    sql = "SELECT " + "(" * 5000 + "1" + ")" * 5000
    kind, value = outcome_on_stack(size, korvel.parse, sql, "lenient", HUGE_LIMIT)
    assert kind == "raised"
    assert isinstance(value, korvel.SqlParseError), value
    assert value.args == ("input nested too deeply: past the 4096 levels of nesting this build allows at bytes "
                          "4101..4102", 4101, 4102, "recursion_limit_exceeded",
                          "input within the 4096 levels of nesting this build allows",
                          "input nested past the nesting this build allows")
    # and the deepest nesting it allows parses there
    allowed = "SELECT " + "(" * 4090 + "1" + ")" * 4090
    kind, value = outcome_on_stack(size, korvel.parse, allowed, "lenient", HUGE_LIMIT)
    assert kind == "ok", value


def comparable_outcome(size, call, sql):
    kind, value = outcome_on_stack(size, call, sql)
    return (kind, value) if kind == "ok" else (kind, type(value).__name__, value.args)


@pytest.mark.parametrize("call, levels", [
    (lambda sql: korvel.parse_recovering(sql, "lenient", HUGE_LIMIT), 1500),
    (lambda sql: korvel.format(sql, "lenient"), 60),
    (lambda sql: korvel.transpile(sql, "lenient", "postgres", HUGE_LIMIT), 1500),
], ids=["parse_recovering", "format", "transpile"])
def test_what_a_small_stack_stops_is_done_again_on_one_that_holds_it(call, levels):
    # a statement parse_recovering records as failed, or a layout format takes for want of stack, is
    # what a large stack gives on every stack
    sql = "SELECT " + "(SELECT " * levels + "1" + ")" * levels + "; SELECT 1"
    expected = comparable_outcome(64 << 20, call, sql)
    assert expected[0] == "ok"
    for size in SMALL_STACKS:
        assert comparable_outcome(size, call, sql) == expected


# A call past its thread's stack runs on a thread kept for such calls, which
# writes its text into the str the caller makes and grows for it: the same
# str, of the same width, as on a stack that holds the call.
DEEP_CALLS = {
    "parse": lambda sql: korvel.parse(sql, "postgres", HUGE_LIMIT),
    "render_sql": lambda sql: korvel.render_sql(sql, "postgres", recursion_limit=HUGE_LIMIT),
    "transpile": lambda sql: korvel.transpile(sql, "postgres", "duckdb", HUGE_LIMIT),
    "render_document": lambda sql: korvel.render_document(korvel.parse(sql, "postgres", HUGE_LIMIT), "postgres"),
}


@pytest.mark.parametrize("call", sorted(DEEP_CALLS))
@pytest.mark.parametrize("letter", ["a", "\u00e9", "\u5496", "\U0001f600"], ids=["ascii", "latin1", "bmp", "astral"])
@pytest.mark.parametrize("tail", ["", " +"], ids=["ok", "error"])
def test_a_deep_call_on_the_kept_thread_gives_what_a_large_stack_gives(call, letter, tail):
    # calls nested in their first argument, each with a text: a document
    # many times its source, which the str grows to in several steps
    sql = "SELECT " + "f(" * 1500 + "1" + (", '%s')" % (letter * 40)) * 1500 + tail
    expected = comparable_outcome(64 << 20, DEEP_CALLS[call], sql)
    assert expected[0] == ("raised" if tail else "ok")
    for size in (64 << 10, 256 << 10):
        assert comparable_outcome(size, DEEP_CALLS[call], sql) == expected


# A short text of a call on the kept thread is written into the caller's
# kept buffer and copied into a str: one whose estimate falls short of it
# grows the buffer, and one that outgrows the buffer moves into a str.
@pytest.mark.parametrize("call", ["parse", "render_sql"])
@pytest.mark.parametrize("levels", [124, 300], ids=["in_buffer", "past_buffer"])
@pytest.mark.parametrize("letter", ["a", "\u5496"], ids=["ascii", "bmp"])
def test_a_short_call_on_the_kept_thread_gives_what_a_large_stack_gives(call, levels, letter):
    sql = "SELECT " + ("f('%s', " % letter) * levels + "1" + ")" * levels
    expected = comparable_outcome(64 << 20, DEEP_CALLS[call], sql)
    assert expected[0] == "ok"
    for size in (64 << 10, 256 << 10):
        # (the second call finds the buffer the first grew)
        assert outcome_on_stack(size, lambda: [DEEP_CALLS[call](sql) for _ in range(2)]) == ("ok", [expected[1]] * 2)


# Nestings the parser reads in a loop (a call in the first argument of a
# call, a parenthesis right inside one) take a few bytes of stack a level,
# and run where they are called, on the main thread's stack; those that
# nest a frame a level (a CASE, a call in a later argument, a keyword's call
# such as CAST) go to the thread kept for deep calls at once. Which threads
# the process has tells where a call ran: the first deep call starts that
# thread, which stays.
THREADS_AFTER = r"""
import os, sys
import korvel
n = 4000
def threads():
    return len(os.listdir("/proc/self/task"))
before = threads()
opening, closing = sys.argv[1].split("|")
repeats = n // int(sys.argv[2])
nested = "SELECT " + opening * repeats + "1" + closing * repeats
def run():
    for call in ("parse", "render_sql"):
        getattr(korvel, call)(nested, "postgres", recursion_limit=n + 10)
stack = int(sys.argv[3])
if stack:
    import threading
    threading.stack_size(stack)
    thread = threading.Thread(target=run)
    thread.start()
    thread.join()
    # (join returns before the thread's task has left the list)
    import time
    for _ in range(5000):
        if str(thread.native_id) not in os.listdir("/proc/self/task"):
            break
        time.sleep(0.001)
else:
    run()
print(threads() - before)
"""


# (shape, levels a repeat of it nests, the caller's stack (0: the main
# thread's), whether the call leaves its thread): a call chain takes so
# little that a thread of 256 KB holds it, a run of parentheses does not
@pytest.mark.parametrize("shape, levels, stack, leaves", [
    ("f(|, 'a')", 1, 0, False),
    ("(|)", 1, 0, False),
    ("CASE WHEN a THEN | END", 1, 0, True),
    ("f(1, |)", 1, 0, True),
    ("CAST(| AS INT)", 1, 0, True),
    ("COALESCE(|, 2)", 1, 0, True),
    ("(f(|))", 2, 0, True),
    ("f(|, 'a')", 1, 256 << 10, False),
    ("(|)", 1, 256 << 10, True),
], ids=["call_first", "paren", "case", "call_later", "cast", "coalesce", "paren_call", "call_first_256k",
        "paren_256k"])
def test_a_nesting_read_in_a_loop_stays_on_its_callers_stack(shape, levels, stack, leaves):
    import os
    import subprocess
    import sys

    if not os.path.isdir("/proc/self/task"):
        pytest.skip("the process's threads are not listed here")
    if frames_far_larger_than_plain():
        pytest.skip("a sanitizer or unoptimized build's frames: the looped nestings' levels are larger there")
    run = subprocess.run([sys.executable, "-c", THREADS_AFTER, shape, str(levels), str(stack)], capture_output=True, text=True, timeout=300)
    assert run.returncode == 0, run.stderr[-2000:]
    assert int(run.stdout.split()[-1]) == (1 if leaves else 0)
