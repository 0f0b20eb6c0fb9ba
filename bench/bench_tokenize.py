#!/usr/bin/env python3
"""Tokenize throughput on the SQL corpus of bench/corpus/ (one file per dialect).

Prints, per dialect, korvel.tokenize (scan + JSON document + Python str) in
MB/s and µs per statement, sqlglot's tokenizer beside it when installed, and
their ratio; then the time of one long run of operator signs per dialect that
scans runs. With --scanner it also builds bench/scan_bench.cpp against the
lexical core and reports the bare scanner's MB/s.

Usage: python bench/bench_tokenize.py [--scanner] [--seconds S]

It times the korvel found on the import path: the installed (release) build,
or a developer build with PYTHONPATH=python.
"""
import argparse
import glob
import os
import pathlib
import subprocess
import tempfile
import time

HERE = pathlib.Path(__file__).resolve().parent
ROOT = HERE.parent

import korvel  # noqa: E402

try:
    import sqlglot  # noqa: E402
except ImportError:  # pragma: no cover
    sqlglot = None

# sqlglot's names for the corpus dialects.
GLOT = {"ansi": None, "postgres": "postgres", "mysql": "mysql", "sqlite": "sqlite", "duckdb": "duckdb",
        "bigquery": "bigquery", "snowflake": "snowflake", "mssql": "tsql"}


def best_rate(fn, nbytes, seconds):
    """Best-of-runs throughput in MB/s over about `seconds`."""
    best = float("inf")
    deadline = time.perf_counter() + seconds
    runs = 0
    while runs < 3 or time.perf_counter() < deadline:
        t0 = time.perf_counter()
        fn()
        best = min(best, time.perf_counter() - t0)
        runs += 1
    return nbytes / best / 1e6, best


def scanner_rates(files):
    sources = []
    for room in ("syntax/vocab", "syntax/dialect", "syntax/unicode", "frontend/tokenizer"):
        sources += glob.glob(str(ROOT / "src" / room / "**" / "*.cpp"), recursive=True)
    sources.append(str(ROOT / "src/syntax/fault.cpp"))
    exe = pathlib.Path(tempfile.mkdtemp()) / "scan_bench"
    cmd = ["g++", "-std=c++23", "-O2", "-DNDEBUG", "-I", str(ROOT / "src"), str(HERE / "scan_bench.cpp"),
           *sources, "-o", str(exe)]
    subprocess.run(cmd, check=True)
    args = []
    for path in files:
        args += [path, pathlib.Path(path).stem]
    out = subprocess.run([str(exe), *args], check=True, capture_output=True, text=True).stdout
    return {line.split()[0]: float(line.split()[3]) for line in out.splitlines()}


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--scanner", action="store_true", help="also build and time the bare C++ scanner")
    ap.add_argument("--seconds", type=float, default=1.0, help="time per measurement")
    opts = ap.parse_args()

    files = sorted(glob.glob(str(HERE / "corpus" / "*.sql")))
    scan = scanner_rates(files) if opts.scanner else {}
    header = f"{'dialect':<10} {'KiB':>6} {'stmts':>5} {'korvel MB/s':>12} {'µs/stmt':>8}"
    if sqlglot:
        header += f" {'sqlglot MB/s':>13} {'ratio':>7}"
    if scan:
        header += f" {'scanner MB/s':>13}"
    print(header)
    print("-" * len(header))
    for path in files:
        dialect = pathlib.Path(path).stem
        unit = pathlib.Path(path).read_text(encoding="utf-8")
        sql = "\n".join([unit] * 40)
        nbytes = len(sql.encode())
        stmts = sql.count(";") or 1
        rate, secs = best_rate(lambda: korvel.tokenize(sql, dialect), nbytes, opts.seconds)
        row = f"{dialect:<10} {nbytes / 1024:>6.0f} {stmts:>5} {rate:>12.1f} {secs / stmts * 1e6:>8.2f}"
        if sqlglot:
            glot_dialect = GLOT.get(dialect)
            glot = sqlglot.Dialect.get_or_raise(glot_dialect) if glot_dialect else sqlglot.Dialect()
            try:
                grate, _ = best_rate(lambda: glot.tokenize(sql), nbytes, opts.seconds)
                row += f" {grate:>13.2f} {rate / grate:>6.0f}x"
            except Exception as exc:  # a form sqlglot does not tokenize
                row += f" {'n/a (' + type(exc).__name__ + ')':>21}"
        if scan:
            row += f" {scan.get(dialect, float('nan')):>13.0f}"
        print(row)
    # A long run of signs: one operator per sign, scanned in linear time.
    for dialect in ("postgres", "duckdb"):
        sql = "SELECT " + "+-" * 32000 + "1"
        rate, secs = best_rate(lambda: korvel.tokenize(sql, dialect), len(sql), opts.seconds)
        print(f"{dialect:<10} sign run of {len(sql) - 8} bytes: {secs * 1e3:.2f} ms ({rate:.1f} MB/s)")


if __name__ == "__main__":
    main()
