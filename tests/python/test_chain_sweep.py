"""No chain of one operator kills the process, and every call gives one
outcome whatever the stack, each refusal in the library's form: a fixed
sample of the sweep of tools/chain_sweep.py (every binary operator of every
dialect, chained left and right, through every call that writes SQL and
into every target, on thread stacks of 64 KB to 16 MB and on the main
thread), and the chains that once gave another outcome on the main thread,
as rows of their own. The sweep's times per link are its own report, not
checked here.

Every call runs in a child process, so a crash fails the test rather than
ending the test run.
"""

import pytest

from big_stack import frames_far_larger_than_plain
from helpers import load_tool

sweep = load_tool("chain_sweep")
Case = sweep.Case

SEED = 135
JOBS = 2
# about a minute on two cores
SAMPLE = 4000
SAMPLE_LINKS = (10, 1_000, 10_000)


def failure_text(report):
    return "\n".join(report.lines(limit=60, times=False))


def stacks():
    """In a sanitizer build the frames of a shallow call do not fit a 64 KB
    thread with the head-room the stack guard keeps: there the larger
    stacks only."""
    return [s for s in sweep.STACKS if not (s == "64k" and frames_far_larger_than_plain())]


def test_a_sample_of_the_chain_sweep_dies_nowhere_and_agrees_on_every_stack():
    cases = sweep.all_cases(links=SAMPLE_LINKS)
    # a sanitizer build runs several times slower: a quarter
    cases = sweep.sample(cases, SAMPLE // 4 if frames_far_larger_than_plain() else SAMPLE, SEED)
    report = sweep.sweep(cases, stacks(), jobs=JOBS)
    assert report.run == report.calls
    assert not report.failed, failure_text(report)


# Chains that were refused on the main thread alone, by the native stack
# (a row written apart a frame a link, a chain of an operator of its own
# walked a frame a link), or read back as another operator there.
REPRODUCERS = [
    Case("duckdb", "^@", "left", "transpile:postgres", 6_000),
    Case("postgres", "^@", "left", "transpile:duckdb", 20_000),
    Case("postgres", "^@", "left", "render_document", 50_000),
    Case("duckdb", "->", "left", "render_sql", 50_000),
    Case("duckdb", "->", "left", "format", 1_000),
    Case("postgres", "||", "left", "render_document:mysql", 40_000),
    Case("postgres", "^", "left", "transpile:mysql", 10_000),
    Case("mysql", "DIV", "left", "transpile:sqlite", 10_000),
    Case("sqlite", "IS DISTINCT FROM", "left", "transpile:mysql", 10_000),
    # refused by their first link, the chains of the two trees compared in a
    # loop; a chain written as nested calls, each link in the chains' loop
    Case("duckdb", "->", "left", "transpile:sqlite", 50_000),
    Case("postgres", "->", "left", "transpile:duckdb", 50_000),
    Case("duckdb", "->", "left", "render_document:mysql", 50_000),
    Case("postgres", "#", "left", "transpile:duckdb", 50_000),
]


@pytest.mark.parametrize("case", REPRODUCERS, ids=sweep.describe)
def test_the_chains_once_refused_on_one_stack_give_one_outcome_on_every_stack(case):
    report = sweep.sweep([case], stacks(), jobs=1)
    assert not report.failed, failure_text(report)
    assert sorted(report.outcomes[case]) == sorted(stacks())
