"""Parse throughput of korvel beside other Python SQL parsers.

For each workload korvel's `parse` (the JSON document included) is timed,
then every peer that is installed (sqlglot, sqloxide, pglast, duckdb) on the
same text; the table prints MB/s, µs per call and each peer's time as a
multiple of korvel's. A workload whose grammar korvel does not have yet is
reported as such and skipped.

    PYTHONPATH=python python bench/bench_parse.py
"""

from __future__ import annotations

import importlib
import logging
import os
import sys
from typing import Callable

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from run import measure, row  # noqa: E402

import korvel  # noqa: E402

WORKLOADS: list[tuple[str, str, str]] = [
    # (name, dialect, text)
    ("query script (ansi)", "ansi",
     "SELECT a, b + 1 AS c FROM t WHERE x > 10 AND y = 'text' ORDER BY a;\n" * 200),
    ("joins and grouping (postgres)", "postgres",
     "SELECT t.a, count(*) FROM t JOIN u ON t.id = u.id WHERE u.x IN (1, 2, 3) GROUP BY t.a HAVING count(*) > 1;\n"
     * 200),
    ("DDL script (ansi)", "ansi",
     "CREATE SCHEMA IF NOT EXISTS s;\nCREATE SCHEMA sales AUTHORIZATION admin;\n" * 200),
    ("blank statements (lenient)", "lenient", ";\n-- note\n;\n" * 500),
]


def peers() -> list[tuple[str, Callable[[str, str], object]]]:
    found: list[tuple[str, Callable[[str, str], object]]] = []
    try:
        sqlglot = importlib.import_module("sqlglot")
        logging.getLogger("sqlglot").setLevel(logging.ERROR)  # its fallback notices flood the table
        read = {"ansi": None, "lenient": None}
        found.append(("sqlglot", lambda sql, d: sqlglot.parse(sql, read=read.get(d, d))))
    except ImportError:
        pass
    try:
        sqloxide = importlib.import_module("sqloxide")
        names = {"ansi": "ansi", "lenient": "generic", "postgres": "postgres"}
        found.append(("sqloxide", lambda sql, d: sqloxide.parse_sql(sql, dialect=names.get(d, "generic"))))
    except ImportError:
        pass
    try:
        pglast = importlib.import_module("pglast")
        found.append(("pglast", lambda sql, d: pglast.parse_sql(sql)))
    except ImportError:
        pass
    try:
        duckdb = importlib.import_module("duckdb")
        found.append(("duckdb", lambda sql, d: duckdb.extract_statements(sql)))
    except (ImportError, AttributeError):
        pass
    return found


def main() -> None:
    others = peers()
    print(f"{'case':<40} {'throughput':>15} {'per call':>15} {'vs korvel':>9}")
    for name, dialect, sql in WORKLOADS:
        try:
            korvel.parse(sql, dialect=dialect)
        except NotImplementedError as e:
            print(f"{name:<40} not available yet ({e})")
            continue
        base = measure(lambda: korvel.parse(sql, dialect=dialect))
        print(row(f"korvel.parse: {name}", len(sql), base))
        for peer, fn in others:
            try:
                fn(sql, dialect)
            except Exception as e:  # a peer that cannot read the workload is skipped
                print(f"  {peer:<38} cannot parse this workload ({type(e).__name__})")
                continue
            t = measure(lambda: fn(sql, dialect))
            print(row(f"  {peer}", len(sql), t, base))


if __name__ == "__main__":
    main()
