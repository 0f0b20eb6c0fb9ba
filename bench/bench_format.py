"""Pretty-printing throughput of korvel's `format` beside sqlglot's pretty
printer (`sqlglot.transpile(sql, pretty=True)`) on the same text.

Each workload is timed at two sizes to show that the cost grows linearly;
the largest is a script of about 1 MB with comments between and inside its
statements. The table prints MB/s of input SQL, µs per call and sqlglot's
time as a multiple of korvel's.

A second table shows how `format` grows with the number of comments inside
one statement (a comment per select item, WHERE term, inserted row, column,
procedure step...): the time at 1k to 8k comments and the growth per
doubling (2.0 is linear, 4.0 quadratic).

    PYTHONPATH=python python bench/bench_format.py [--sizes 1000,2000,4000,8000]
"""

from __future__ import annotations

import argparse
import importlib
import logging
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from bench_parse import TPCH_Q1, TPCH_Q3  # noqa: E402
from run import measure, row  # noqa: E402

import korvel  # noqa: E402

SIMPLE = "SELECT a, b + 1 AS c FROM t WHERE x > 10 AND y = 'text' ORDER BY a;\n"
COMMENTED = ("-- totals per key\nSELECT k, /* the sum */ sum(v) AS total -- per key\n"
             "FROM t JOIN u ON t.id = u.id\nWHERE t.x IN (SELECT x FROM w WHERE w.y > 1) -- filtered\n"
             "GROUP BY k HAVING sum(v) > 10;\n")
MIXED = SIMPLE + COMMENTED + TPCH_Q1 + TPCH_Q3


def repeat_to(text: str, size: int) -> str:
    return text * max(1, size // len(text))


# (name, dialect, text)
WORKLOADS = [
    ("query script, 100 KB", "ansi", repeat_to(SIMPLE, 100_000)),
    ("query script, 1 MB", "ansi", repeat_to(SIMPLE, 1_000_000)),
    ("commented queries, 100 KB", "ansi", repeat_to(COMMENTED, 100_000)),
    ("commented queries, 1 MB", "ansi", repeat_to(COMMENTED, 1_000_000)),
    ("mixed script with TPC-H, 1 MB", "lenient", repeat_to(MIXED, 1_000_000)),
]
W = 48

# (dialect, n -> a statement with n comments inside it)
COMMENT_PLACES = {
    "select list": ("ansi", lambda n: "SELECT\n" + "".join(f"  c{i}, -- column {i}\n" for i in range(n)) + "  z\nFROM t"),
    "WHERE chain": ("ansi", lambda n: "SELECT a FROM t WHERE\n"
                    + "\n".join(f"  {'AND ' if i else ''}c{i} = {i} -- test {i}" for i in range(n))),
    "INSERT rows": ("ansi", lambda n: "INSERT INTO t VALUES\n" + "".join(f"  ({i}, 'x'), -- row {i}\n" for i in range(n))
                    + "  (0, 'z')"),
    "CREATE TABLE columns": ("ansi", lambda n: "CREATE TABLE t (\n"
                             + ",\n".join(f"  c{i} INT /* column {i} */" for i in range(n)) + "\n)"),
    "procedure steps": ("mysql", lambda n: "CREATE PROCEDURE p()\nBEGIN\n"
                        + "".join(f"  -- step {i}\n  SET @x = {i};\n" for i in range(n)) + "END"),
    "IN list": ("ansi", lambda n: "SELECT a FROM t WHERE a IN (\n" + "".join(f"  {i}, -- v {i}\n" for i in range(n)) + "  0)"),
    "CASE branches": ("ansi", lambda n: "SELECT CASE\n" + "".join(f"  WHEN a = {i} THEN {i} -- w {i}\n" for i in range(n))
                      + "END FROM t"),
    "UNION chain": ("ansi", lambda n: "\nUNION ALL\n".join(f"SELECT {i} -- part {i}" for i in range(n))),
    "block comments in items": ("ansi", lambda n: "SELECT " + ", ".join(f"c{i} /* x */ + /* y */ {i}" for i in range(n))
                                + " FROM t"),
}


def sqlglot_pretty():
    try:
        sqlglot = importlib.import_module("sqlglot")
    except ImportError:
        return None
    logging.getLogger("sqlglot").setLevel(logging.ERROR)
    return lambda sql: sqlglot.transpile(sql, pretty=True)


def main() -> None:
    peer = sqlglot_pretty()
    print(f"{'case':<{W}} {'throughput':>15} {'per call':>15} {'vs korvel':>9}")
    for name, dialect, sql in WORKLOADS:
        label = f"{name} ({dialect})"
        try:
            korvel.format(sql, dialect=dialect)
        except (NotImplementedError, korvel.KorvelError) as e:
            print(f"{label:<{W}} not available: {e}")
            continue
        base = measure(lambda: korvel.format(sql, dialect=dialect))
        print(row(label, len(sql), base, width=W))
        if peer is not None:
            try:
                t = measure(lambda: peer(sql), min_time=0.1)
            except Exception as e:  # noqa: BLE001 - a peer failure is reported, not fatal
                print(f"{'  sqlglot pretty':<{W}} failed: {type(e).__name__}")
                continue
            print(row("  sqlglot pretty", len(sql), t, base, width=W))


def comment_scaling(sizes: list[int]) -> None:
    print()
    print(f"{'comments in one statement':<26}" + "".join(f"{'n=%d' % n:>12}" for n in sizes) + "   growth per doubling")
    for place, (dialect, build) in COMMENT_PLACES.items():
        times = []
        for n in sizes:
            sql = build(n)
            times.append(measure(lambda: korvel.format(sql, dialect=dialect), min_time=0.1))
        growth = " ".join(f"{b / a:.1f}" for a, b in zip(times, times[1:]))
        print(f"{place:<26}" + "".join(f"{t:>11.4f}s" for t in times) + f"   {growth}")
        sys.stdout.flush()


if __name__ == "__main__":
    ap = argparse.ArgumentParser()
    ap.add_argument("--sizes", default="1000,2000,4000,8000", help="comment counts of the scaling table")
    args = ap.parse_args()
    main()
    comment_scaling([int(n) for n in args.sizes.split(",")])
