"""Pretty-printing throughput of korvel's `format` beside sqlglot's pretty
printer (`sqlglot.transpile(sql, pretty=True)`) on the same text.

Each workload is timed at two sizes to show that the cost grows linearly;
the largest is a script of about 1 MB with comments between and inside its
statements. The table prints MB/s of input SQL, µs per call and sqlglot's
time as a multiple of korvel's.

    PYTHONPATH=python python bench/bench_format.py
"""

from __future__ import annotations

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


if __name__ == "__main__":
    main()
