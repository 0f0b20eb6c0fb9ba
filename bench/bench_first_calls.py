"""Results made in fresh memory: first calls, kept results, dropped results.

A result past 32 MB is pages mapped for it alone. Whether those pages are
cheaper as huge pages depends on the machine: where the system hands out a
huge page dearly the first time (a virtual machine whose host backs its
memory only once it is touched), a fresh one costs several times the small
pages of its size, and a result that takes them loses to one that takes
small pages. Each workload runs in a fresh process (pinned to one core with
--cpu) and times each of its calls: the first call of the process, and the
calls after it, with every result dropped, the last three kept, or every
one kept. A row prints, per build, the first call's milliseconds, the
second call's, the median and the worst of the later calls, and the page
faults of the first and second calls and the most of a later one, each the
median over --rounds
processes, the builds alternating. The second call is a column of its own:
a result placed anew on it (the first call's block let go, the next one made
in pages new to the process) is paid once, which the median hides.

    PYTHONPATH=python python bench/bench_first_calls.py [--cpu N] [--rounds 5]
    python bench/bench_first_calls.py --cpu 3 --module old=../old/python --module new=python

The machine's own figure comes first: what faulting in 2 MB costs as small
pages, as a fresh huge page and as a huge page used before (the first
process's, the 64 MB of it mapped twice).
"""

from __future__ import annotations

import argparse
import ctypes
import ctypes.util
import json
import mmap
import os
import resource
import statistics
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from bench_guard import build_arguments, run_child  # noqa: E402
from fresh_thread import on_thread  # noqa: E402


def short_statements(count: int, name: str = "cafe") -> str:
    return "".join("SELECT \"na_%d\", 'u_%d', %s_%d FROM t_%d;\n" % (i, i, name, i, i) for i in range(count))


# name -> (function, statements, calls after the first, results kept: 0 none,
# -1 all, n the last n)
WORKLOADS = {
    "parse, 16 MB document, dropped": ("parse", 8_000, 8, 0),
    "parse, 16 MB document, last three kept": ("parse", 8_000, 8, 3),
    "parse, 16 MB document, every one kept": ("parse", 8_000, 8, -1),
    "parse, 64 MB document, dropped": ("parse", 32_000, 8, 0),
    "parse, 64 MB document, last three kept": ("parse", 32_000, 8, 3),
    "parse, 64 MB document, every one kept": ("parse", 32_000, 8, -1),
    "parse, 128 MB document, dropped": ("parse", 64_000, 8, 0),
    "parse, 128 MB document, last three kept": ("parse", 64_000, 8, 3),
    "parse, 128 MB document, every one kept": ("parse", 64_000, 8, -1),
    "parse, 1 GB document, first call": ("parse", 512_000, 0, 0),
    "tokenize, 223 MB token list, dropped": ("tokenize", 264_000, 4, 0),
    "tokenize, 223 MB token list, last three kept": ("tokenize", 264_000, 4, 3),
    "format, 34 MB script, CJK names, dropped": ("format_cjk", 600_000, 4, 0),
    "transpile, 34 MB script, CJK names, last three kept": ("transpile_cjk", 600_000, 4, 3),
    # a script of the 22 TPC-H queries over and over, about 1 MB
    "tokenize, 1 MB TPC-H script": ("tokenize_tpch", 1 << 20, 4, 0),
    "parse, 1 MB TPC-H script": ("parse_tpch", 1 << 20, 4, 0),
    "parse, 129 MB CJK document, first call": ("parse_cjk", 63_500, 0, 0),
    "parse, 32 MB CJK document, every one kept": ("parse_cjk", 15_700, 8, -1),
    # where fresh huge pages are dear now and then, a trial that loses has
    # the mappings after it rest from trying: the median over many calls
    "parse, 32 MB CJK document, every one kept, 24 calls": ("parse_cjk", 15_700, 24, -1),
    "tokenize, 128 MB CJK token list, every one kept": ("tokenize_cjk", 165_000, 4, -1),
    # one short statement: what a first call pays beyond its work (the
    # thread's stack bounds, tables made at first use, code not yet run)
    "parse, one short statement": ("parse_short", 1, 8, 0),
    "tokenize, one short statement": ("tokenize_short", 1, 8, 0),
    "parse, one short statement, CJK names": ("parse_short_cjk", 1, 8, 0),
    "render_sql, one short statement": ("render_sql_short", 1, 8, 0),
    "transpile, one short statement": ("transpile_short", 1, 8, 0),
    "format, one short statement": ("format_short", 1, 8, 0),
    # calls nested in their first argument, f(f(...)), past the caller's stack
    "parse, f(f(...)) of 4,000 levels, 180 KB": ("parse_deep", 4_000, 4, 0),
    # the same from a caller that starts a thread of 256 KB for each call
    "parse, f(f(...)) of 4,000 levels, a fresh 256 KB thread a call": ("parse_deep_thread", 4_000, 4, 0),
    # and of 64 KB, where the call leaves at once, and of 64 MB, which holds it
    "parse, f(f(...)) of 4,000 levels, a fresh 64 KB thread a call": ("parse_deep_thread_64k", 4_000, 4, 0),
    "parse, f(f(...)) of 4,000 levels, a fresh 64 MB thread a call": ("parse_deep_thread_64m", 4_000, 4, 0),
    # a caller that joins each thread and starts the next at once, on one
    # core, where the joined thread's own end comes last: what it kept
    # must reach the next thread all the same (the faults' most column)
    "parse, 4.6 MB document, a fresh thread a call, one core": ("parse_shallow_thread", 4_000, 8, 0),
    # the first deep call of a caller whose calls so far kept memory warm
    # on its own thread: the call that leaves it takes that memory along
    "parse, f(f(...)) of 4,000 levels, after shallow calls": ("parse_deep_after_shallow", 4_000, 4, 0),
    # parentheses in parentheses, read in a loop: some 120 bytes of stack a
    # level, which the caller's stack holds
    "parse, ((...)) of 4,000 levels": ("parse_deep_paren", 4_000, 4, 0),
    # an empty rendering of a long source: a str made at the estimate in
    # the heap and given up (its pages new to the process left unwritten)
    "render_sql, 1 MB line comment": ("render_sql_comment", 1 << 20, 8, 0),
    # the same of format, whose text of a comment is the comment itself
    "format, 1 MB line comment": ("format_comment", 1 << 20, 8, 0),
    # a result of about 1 MB from a source of 1 MB, its estimate past what
    # the heap serves
    "tokenize, 1 MB line comment": ("tokenize_comment", 1 << 20, 8, 0),
    # one string literal of 1 MB: a token list of 2 MB, which ends within
    # the first huge page of its str (the process's first measure of what
    # small pages cost falls in this call)
    "tokenize, 1 MB literal": ("tokenize_literal", 1_000_000, 8, 0),
    "render_sql, 34 MB script, CJK names, dropped": ("render_sql_cjk", 600_000, 4, 0),
    "render_sql, 34 MB script, ASCII names, dropped": ("render_sql_ascii", 600_000, 4, 0),
    "format, 34 MB script, ASCII names, dropped": ("format_ascii", 600_000, 4, 0),
    # huge pages that turn cheap after the first call (as where other
    # processes give memory back): the calls after a dear page need not
    # all take small pages
    "parse, 64 MB, last three kept, huge pages freed": ("parse", 32_000, 8, 3),
    "tokenize, 223 MB, last three kept, huge pages freed": ("tokenize", 264_000, 4, 3),
}

# Before each call after the first, these workloads fault in and give back
# this many MB of huge pages, so that the system holds free ones for the
# call's result.
HUGE_PAGES_FREED_BETWEEN = {
    "parse, 64 MB, last three kept, huge pages freed": 160,
    "tokenize, 223 MB, last three kept, huge pages freed": 300,
}


def tpch_script(size: int) -> str:
    text = open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "tpch_queries.sql"), encoding="utf-8").read()
    body = "\n".join(line for line in text.splitlines() if not line.startswith("--"))
    queries = [q.strip() for q in body.split(";") if q.strip()]
    script = ";\n".join(queries) + ";\n"
    return script * max(1, size // len(script))


def text_of(function: str, count: int) -> str:
    if function.endswith("_tpch"):
        return tpch_script(count)
    if function.endswith("_short"):
        return "SELECT a, b FROM t WHERE x = 1"
    if function == "parse_deep_paren":
        return "SELECT " + "(" * count + "1" + ")" * count
    if function.endswith("_comment"):
        return "-- " + "x" * count
    if function.endswith("_literal"):
        return "SELECT '" + "x" * count + "'"
    if function.startswith("parse_deep"):
        return "SELECT " + "f(" * count + "1" + ", 'abcdefghijklmnopqrstuvwxyz0123456789ab')" * count
    if function == "parse_shallow_thread":
        return shallow_calls(count)
    return short_statements(count, "\u5496\u5561" if function.endswith("_cjk") else "cafe")


def shallow_calls(count: int) -> str:
    """The calls of the deep text side by side: its nodes, nested one level."""
    return "SELECT " + ", ".join("f(1, 'abcdefghijklmnopqrstuvwxyz0123456789ab')" for _ in range(count))


def free_huge_pages(mb: int) -> None:
    """Faults in `mb` MB of huge pages (where the system lends them) and gives them back."""
    libc = ctypes.CDLL(ctypes.util.find_library("c"), use_errno=True)
    libc.madvise.argtypes = [ctypes.c_void_p, ctypes.c_size_t, ctypes.c_int]
    size = mb << 20
    m = mmap.mmap(-1, size, flags=mmap.MAP_PRIVATE | mmap.MAP_ANONYMOUS)
    base = ctypes.addressof(ctypes.c_char.from_buffer(m))
    libc.madvise(base, size, 14)  # MADV_HUGEPAGE
    ctypes.memset(base, 1, size)
    del base
    m.close()


def run_one(name: str) -> None:
    import korvel

    function, count, later, keep = WORKLOADS[name]
    text = text_of(function, count)
    call = {
        "parse": lambda: korvel.parse(text, "postgres"),
        "tokenize": lambda: korvel.tokenize(text, "postgres"),
        "parse_tpch": lambda: korvel.parse(text, "postgres"),
        "tokenize_tpch": lambda: korvel.tokenize(text, "postgres"),
        "parse_cjk": lambda: korvel.parse(text, "postgres"),
        "parse_short": lambda: korvel.parse(text, "postgres"),
        "tokenize_short": lambda: korvel.tokenize(text, "postgres"),
        "parse_short_cjk": lambda: korvel.parse(text, "postgres"),
        "render_sql_short": lambda: korvel.render_sql(text, "postgres"),
        "transpile_short": lambda: korvel.transpile(text, "postgres", "duckdb"),
        "format_short": lambda: korvel.format(text, "postgres"),
        "tokenize_cjk": lambda: korvel.tokenize(text, "postgres"),
        "parse_deep": lambda: korvel.parse(text, "postgres", recursion_limit=count + 10),
        "parse_deep_thread": lambda: on_thread(
            lambda: korvel.parse(text, "postgres", recursion_limit=count + 10), 256 << 10),
        "parse_deep_thread_64k": lambda: on_thread(
            lambda: korvel.parse(text, "postgres", recursion_limit=count + 10), 64 << 10),
        "parse_deep_thread_64m": lambda: on_thread(
            lambda: korvel.parse(text, "postgres", recursion_limit=count + 10), 64 << 20),
        "parse_shallow_thread": lambda: on_thread(lambda: korvel.parse(text, "postgres")),
        "parse_deep_after_shallow": lambda: korvel.parse(text, "postgres", recursion_limit=count + 10),
        "parse_deep_paren": lambda: korvel.parse(text, "postgres", recursion_limit=count + 10),
        "render_sql_comment": lambda: korvel.render_sql(text, "postgres"),
        "format_comment": lambda: korvel.format(text, "postgres"),
        "tokenize_comment": lambda: korvel.tokenize(text, "postgres"),
        "tokenize_literal": lambda: korvel.tokenize(text, "postgres"),
        "render_sql_cjk": lambda: korvel.render_sql(text, "postgres"),
        "render_sql_ascii": lambda: korvel.render_sql(text, "postgres"),
        "format_ascii": lambda: korvel.format(text, "postgres"),
        "format_cjk": lambda: korvel.format(text, "postgres"),
        "transpile_cjk": lambda: korvel.transpile(text, "postgres", "duckdb"),
    }[function]
    if function == "parse_shallow_thread":
        os.sched_setaffinity(0, {min(os.sched_getaffinity(0))})
    if function == "parse_deep_after_shallow":
        # (the deep-stack thread started, by a call of little memory)
        korvel.parse("SELECT " + "(" * count + "1" + ")" * count, "postgres", recursion_limit=count + 10)
        for _ in range(3):
            korvel.parse(shallow_calls(count), "postgres")
    kept: list = []
    times = []
    faults = []
    for i in range(1 + later):
        if i > 0 and name in HUGE_PAGES_FREED_BETWEEN:
            free_huge_pages(HUGE_PAGES_FREED_BETWEEN[name])
        before = resource.getrusage(resource.RUSAGE_SELF).ru_minflt
        start = time.perf_counter()
        result = call()
        times.append((time.perf_counter() - start) * 1000.0)
        faults.append(resource.getrusage(resource.RUSAGE_SELF).ru_minflt - before)
        if keep != 0:
            kept.append(result)
            if keep > 0 and len(kept) > keep:
                del kept[0]
        del result
    print(json.dumps({"first": times[0], "later": times[1:], "faults": faults[0], "later_faults": faults[1:]}))


def machine_figures() -> str:
    """Milliseconds to fault in 2 MB: small pages, fresh huge pages, huge
    pages used before in this process."""
    libc = ctypes.CDLL(ctypes.util.find_library("c"), use_errno=True)
    libc.madvise.argtypes = [ctypes.c_void_p, ctypes.c_size_t, ctypes.c_int]
    size = 64 << 20

    def touch(huge: bool) -> float:
        m = mmap.mmap(-1, size + (2 << 20), flags=mmap.MAP_PRIVATE | mmap.MAP_ANONYMOUS)
        base = ctypes.addressof(ctypes.c_char.from_buffer(m))
        start = ((base + (2 << 20) - 1) & ~((2 << 20) - 1)) - base
        libc.madvise(base + start, size, 14 if huge else 15)  # MADV_HUGEPAGE / MADV_NOHUGEPAGE
        t0 = time.perf_counter()
        ctypes.memset(base + start, 1, size)
        dt = time.perf_counter() - t0
        del base
        m.close()
        return dt * 1000.0 / (size >> 21)

    small = touch(False)
    fresh = touch(True)
    warm = touch(True)
    return "2 MB faulted in: %.2f ms as small pages, %.2f ms as a fresh huge page, %.2f ms as a huge page used before" % (
        small, fresh, warm)


def main() -> None:
    ap = argparse.ArgumentParser()
    build_arguments(ap, rounds=5, repetitions=1)
    ap.add_argument("--workload", action="append", help="only these workloads (repeatable)")
    ap.add_argument("--spread", action="store_true",
                    help="print each build's least and most first and second call over the rounds too")
    ap.add_argument("--one", help=argparse.SUPPRESS)
    ap.add_argument("--machine", action="store_true", help=argparse.SUPPRESS)
    args = ap.parse_args()
    if args.one:
        run_one(args.one)
        return
    if args.machine:
        print(machine_figures())
        return
    r = run_child(__file__, ["--machine"], None, args.cpu)
    print(r.stdout.strip() or r.stderr.strip()[-300:])
    builds = [tuple(m.split("=", 1)) for m in args.module] if args.module else [("this", None)]
    print("%-52s" % "workload" + "".join(
        "%62s" % ("%s first / second / median / worst (faults 1st/2nd/most)" % label) for label, _ in builds))
    for name in args.workload or list(WORKLOADS):
        runs = {label: [] for label, _ in builds}
        for _ in range(args.rounds):
            for label, path in builds:
                r = run_child(__file__, ["--one", name], path, args.cpu)
                if r.returncode != 0:  # (another process may have taken the memory: once more)
                    r = run_child(__file__, ["--one", name], path, args.cpu)
                if r.returncode != 0:
                    raise SystemExit("%s failed (exit %d):\n%s" % (name, r.returncode, r.stderr[-2000:]))
                runs[label].append(json.loads(r.stdout.strip().splitlines()[-1]))
        cells = ""
        # (a short call's milliseconds to three places)
        ms = "%.3f" if "short" in name else "%.1f"
        for label, _ in builds:
            first = statistics.median(x["first"] for x in runs[label])
            faults = statistics.median(x["faults"] for x in runs[label])
            later = [x["later"] for x in runs[label] if x["later"]]
            if later:
                second = statistics.median(x[0] for x in later)
                second_faults = statistics.median(x["later_faults"][0] for x in runs[label] if x["later"])
                median = statistics.median(statistics.median(x) for x in later)
                worst = statistics.median(max(x) for x in later)
                most_faults = statistics.median(max(x["later_faults"]) for x in runs[label] if x["later"])
                cells += "%62s" % (("%s / %s / %s / %s (%%.0f/%%.0f/%%.0f)" % (ms, ms, ms, ms)) % (
                    first, second, median, worst, faults, second_faults, most_faults))
            else:
                cells += "%62s" % (("%s / - / - / - (%%.0f)" % ms) % (first, faults))
        print("%-52s%s" % (name, cells))
        if args.spread:
            spans = ""
            for label, _ in builds:
                firsts = [x["first"] for x in runs[label]]
                seconds = [x["later"][0] for x in runs[label] if x["later"]]
                span = ("first %s-%s" % (ms, ms)) % (min(firsts), max(firsts))
                if seconds:
                    span += (", second %s-%s" % (ms, ms)) % (min(seconds), max(seconds))
                spans += "%62s" % span
            print("%-52s%s" % ("  (spread)", spans))
        sys.stdout.flush()


if __name__ == "__main__":
    main()
