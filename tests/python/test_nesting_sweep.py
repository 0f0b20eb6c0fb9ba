"""No nested input kills the process, on any stack a caller's thread has, and
every call gives one outcome whatever the stack: a fixed sample of the sweep
of tools/nesting_sweep.py (every nested shape, position, dialect, call and
recursion limit, each case on thread stacks of 64 KB, 256 KB and 1 MB and on
the main thread), and the texts that once killed it, as rows of their own.

Every call runs in a child process, so a crash fails the test rather than
ending the test run, and a child that dies is followed by one that goes on
from the next call.
"""

import pytest

from big_stack import frames_far_larger_than_plain
from helpers import load_tool

sweep = load_tool("nesting_sweep")
Case = sweep.Case

# One case of each (shape, dialect, call) group, each at a drawn position,
# depth and limit, on every stack: under a minute on two cores.
SEED = 123
JOBS = 2


def failure_text(report):
    return "\n".join(report.lines(limit=60))


def sanitizer_build():
    return frames_far_larger_than_plain()


def stacks():
    """The stacks to compare: in a sanitizer build the frames of a shallow
    call do not fit a 64 KB thread with the head-room the stack guard keeps
    (tests/python/test_depth_rule.py), so there the larger stacks only."""
    return [s for s in sweep.STACKS if not (s == "64k" and sanitizer_build())]


def test_a_sample_of_the_sweep_dies_nowhere_and_agrees_on_every_stack():
    cases = sweep.all_cases()
    size = len({(c.shape, c.dialect, c.call) for c in cases})
    # a sanitizer build runs several times slower: a quarter of the groups
    cases = sweep.sample(cases, size // 4 if sanitizer_build() else size, SEED)
    report = sweep.sweep(cases, stacks(), jobs=JOBS)
    assert report.run == report.calls
    assert not report.failed, failure_text(report)


# Texts that killed the process: calls nested in their first argument
# (`SELECT f(f(...(1)...))`), which mysql and sqlite read in a loop of their
# own, from 96 levels in mysql and 115 in sqlite on a 256 KB thread, 40 on a
# 64 KB one, and at 3,300 levels on the main thread under a raised limit;
# the same through the other calls, and the transpiles into mysql (its
# reading back) out of every dialect.
REPRODUCERS = [
    Case("call", "select", "mysql", "parse", "default", 96),
    Case("call", "select", "mysql", "parse", "raised", 3300),
    Case("call", "select", "sqlite", "parse", "default", 115),
    Case("call", "select", "mysql", "parse", "default", 40),
    Case("call", "select", "mysql", "parse_recovering", "default", 96),
    Case("call", "select", "mysql", "render_sql", "default", 96),
    Case("call", "select", "mysql", "format", "default", 96),
    Case("call", "select", "mysql", "render_document", "default", 96),
    Case("call", "select", "ansi", "render_document:mysql", "default", 96),
    Case("call", "select", "mysql", "transpile:postgres", "default", 96),
    Case("call", "select", "mysql", "transpile:sqlite", "default", 96),
    Case("call_spaced", "where", "mysql", "parse", "default", 96),
    Case("call_first_of_two", "update_set", "mysql", "parse", "default", 96),
    Case("concat", "insert_values", "mysql", "parse", "default", 96),
    Case("call_over", "select", "mysql", "parse", "default", 96),
] + [Case("call", "select", source, "transpile:mysql", "default", 96)
     for source in ("ansi", "postgres", "mysql", "sqlite", "duckdb", "bigquery", "hive", "clickhouse",
                    "databricks", "mssql", "snowflake", "redshift", "lenient")]


@pytest.mark.parametrize("case", REPRODUCERS, ids=sweep.describe)
def test_the_texts_that_killed_the_process_give_one_outcome_on_every_stack(case):
    report = sweep.sweep([case], stacks(), jobs=1)
    assert not report.failed, failure_text(report)
    outcomes = report.outcomes[case]
    assert sorted(outcomes) == sorted(stacks())
    # read, or refused with an error of the library's own
    outcome, detail = outcomes["main"]
    assert outcome.startswith("=") or outcome in ("SqlParseError", "RenderError", "SerializationError"), detail


def test_the_report_names_each_death_and_each_case_the_stacks_disagree_on():
    read, refused, agreed = (Case("call", "select", "mysql", "parse", "default", n) for n in (96, 97, 98))
    flat = [[i, *case, stack] for i, (case, stack) in enumerate(
        (case, stack) for case in (read, refused, agreed) for stack in ("64k", "main"))]
    results = {0: ("died", "SIGSEGV"), 1: ("=0123", ""), 2: ("SqlParseError", "too deep"), 3: ("=4567", ""),
               4: ("=89ab", ""), 5: ("=89ab", "")}
    report = sweep.Report(flat, results, 1.0, 1)
    assert report.deaths == [(read, "64k", "died", "SIGSEGV")]
    assert report.disagreements == [(refused, {"64k": ("SqlParseError", "too deep"), "main": ("=4567", "")})]
    assert report.failed
    assert not sweep.Report(flat[4:], results, 1.0, 1).failed
