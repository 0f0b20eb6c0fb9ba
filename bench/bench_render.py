"""Rendering and transpiling throughput of korvel beside sqlglot's transpile.

For each workload korvel's `render_sql` (parse and render under one dialect)
and `transpile` (parse under one dialect, render for another) are timed, then
sqlglot's `transpile` on the same text and the same pair of dialects. The
table prints MB/s of input SQL, µs per call and sqlglot's time as a multiple
of korvel's. A workload korvel cannot read or write yet is reported and
skipped. Then `render_document` on the parse documents of the same texts
(MB/s of document read) and of the shortest statement, whose document is
mostly the fixed resolver member.

    PYTHONPATH=python python bench/bench_render.py
"""

from __future__ import annotations

import importlib
import logging
import os
import sys
from typing import Callable

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from bench_parse import TPCDS_STYLE, TPCH_Q1, TPCH_Q3, TPCH_Q22  # noqa: E402
from run import measure, row  # noqa: E402

import korvel  # noqa: E402

SIMPLE = "SELECT a, b + 1 AS c FROM t WHERE x > 10 AND y = 'text' ORDER BY a;\n"
JOINS = ("SELECT t.a, count(*) FROM t JOIN u ON t.id = u.id WHERE u.x IN (1, 2, 3) "
         "GROUP BY t.a HAVING count(*) > 1;\n")
EXPRESSIONS = ("SELECT CASE WHEN a BETWEEN 1 AND 10 THEN 'low' ELSE 'high' END, CAST(b AS varchar(20)), "
               "coalesce(c, d, 0) * (e - f) / 2, g IS NOT NULL AND NOT h LIKE 'x%' "
               "FROM s.t AS x LEFT JOIN s.u AS y ON x.k = y.k;\n")

# (name, source dialect, target dialect, text)
WORKLOADS: list[tuple[str, str, str, str]] = [
    ("query script", "ansi", "ansi", SIMPLE * 200),
    ("joins and grouping", "ansi", "ansi", JOINS * 200),
    ("expressions, casts, joins", "ansi", "ansi", EXPRESSIONS * 200),
    ("TPC-H Q1, Q3, Q22", "lenient", "lenient", (TPCH_Q1 + TPCH_Q3 + TPCH_Q22) * 50),
    ("TPC-DS style CTEs and windows", "lenient", "lenient", TPCDS_STYLE * 50),
    ("query script", "ansi", "bigquery", SIMPLE * 200),
    ("expressions, casts, joins", "ansi", "redshift", EXPRESSIONS * 200),
    ("TPC-DS style CTEs and windows", "lenient", "ansi", TPCDS_STYLE * 50),
]

# sqlglot's names for korvel's dialects; None is sqlglot's own generic dialect.
SQLGLOT_DIALECT = {"ansi": None, "lenient": None}
W = 72  # width of the case column


def sqlglot_transpile() -> Callable[[str, str, str], object] | None:
    try:
        sqlglot = importlib.import_module("sqlglot")
    except ImportError:
        return None
    logging.getLogger("sqlglot").setLevel(logging.ERROR)  # its fallback notices flood the table

    def run(sql: str, source: str, target: str) -> object:
        return sqlglot.transpile(sql, read=SQLGLOT_DIALECT.get(source, source),
                                 write=SQLGLOT_DIALECT.get(target, target))

    return run


def main() -> None:
    peer = sqlglot_transpile()
    print(f"{'case':<{W}} {'throughput':>15} {'per call':>15} {'vs korvel':>9}")
    for name, source, target, sql in WORKLOADS:
        same = source == target
        label = f"{name} ({source})" if same else f"{name} ({source} -> {target})"
        if same:
            def ours() -> object:
                return korvel.render_sql(sql, dialect=source)
        else:
            def ours() -> object:
                return korvel.transpile(sql, source_dialect=source, target_dialect=target)
        try:
            ours()
        except (NotImplementedError, korvel.KorvelError) as e:
            print(f"{label:<{W}} not available yet ({type(e).__name__}: {e})")
            continue
        base = measure(ours)
        print(row(f"korvel.{'render_sql' if same else 'transpile'}: {label}", len(sql), base, width=W))
        if peer is None:
            continue
        try:
            peer(sql, source, target)
        except Exception as e:  # a peer that cannot read the workload is skipped
            print(f"  {'sqlglot.transpile':<{W - 2}} cannot transpile this workload ({type(e).__name__})")
            continue
        t = measure(lambda: peer(sql, source, target))
        print(row("  sqlglot.transpile", len(sql), t, base, width=W))

    print()
    documents = [(f"{name} ({source})", source, sql) for name, source, target, sql in WORKLOADS if source == target]
    documents.append(("SELECT 1 (ansi)", "ansi", "SELECT 1"))
    for label, dialect, sql in documents:
        try:
            doc = korvel.parse(sql, dialect=dialect)
            korvel.render_document(doc, dialect=dialect)
        except (NotImplementedError, korvel.KorvelError) as e:
            print(f"{label:<{W}} not available yet ({type(e).__name__}: {e})")
            continue
        t = measure(lambda: korvel.render_document(doc, dialect=dialect))
        print(row(f"korvel.render_document: {label}", len(doc), t, width=W))


if __name__ == "__main__":
    main()
