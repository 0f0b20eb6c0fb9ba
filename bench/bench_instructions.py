"""Instructions korvel runs over the TPC-H/DS queries, counted by callgrind.

Each function (parse, render_sql, transpile to duckdb, format) runs over every
query of bench/tpch_queries.sql and the TPC-DS-style ones of the tests, once
to warm and once counted; callgrind counts the process's instructions, and
the count of one pass is half that of three passes less that of one (the
collector off, the hash seed fixed): the start of
the interpreter, the import and the warm pass's first-call work cancel out,
and what is left is the pass's calls (with the few instructions of its loop,
the same in every build).
Counts do not move with the machine's load, so builds compare to the
instruction:

    python bench/bench_instructions.py --module old=../old/python --module new=python
"""

from __future__ import annotations

import argparse
import gc
import os
import re
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

FUNCTIONS = ("parse", "render_sql", "transpile", "format")


def run_one(function: str, passes: int) -> None:
    """Child process under callgrind: `passes` passes over the queries."""
    import korvel
    from bench_guard import tpc_queries

    def call(q):
        try:
            if function == "parse":
                korvel.parse(q, "postgres")
            elif function == "render_sql":
                korvel.render_sql(q, "postgres")
            elif function == "transpile":
                korvel.transpile(q, "postgres", "duckdb")
            else:
                korvel.format(q, "postgres")
        except korvel.RenderError:
            pass

    queries = tpc_queries()
    gc.disable()
    for _ in range(passes):
        for q in queries:
            call(q)


def count(function: str, python_path: str | None) -> int:
    """The instructions of one pass after a warm one: half of three passes
    less one."""
    return (count_passes(function, python_path, 3) - count_passes(function, python_path, 1)) // 2


def count_passes(function: str, python_path: str | None, passes: int) -> int:
    env = dict(os.environ)
    env["PYTHONHASHSEED"] = "0"  # the interpreter's own work the same in every run
    if python_path is not None:
        env["PYTHONPATH"] = python_path
    with tempfile.TemporaryDirectory() as tmp:
        out = os.path.join(tmp, "cg.out")
        command = ["valgrind", "--tool=callgrind", "--callgrind-out-file=" + out,
                   sys.executable, os.path.abspath(__file__),
                   "--one", function, str(passes)]
        r = subprocess.run(command, capture_output=True, text=True, env=env)
        if r.returncode != 0:
            raise SystemExit("%s failed:\n%s" % (function, r.stderr[-2000:]))
        with open(out) as f:
            for line in f:
                m = re.match(r"(?:summary|totals): (\d+)", line)
                if m:
                    return int(m.group(1))
    raise SystemExit("no count for " + function)


def main() -> None:
    ap = argparse.ArgumentParser()
    ap.add_argument("--module", action="append", metavar="LABEL=DIR",
                    help="a python/ folder of a built korvel (repeatable)")
    ap.add_argument("--function", action="append", choices=FUNCTIONS, help="only these functions (repeatable)")
    ap.add_argument("--one", nargs=2, help=argparse.SUPPRESS)
    args = ap.parse_args()
    if args.one:
        run_one(args.one[0], int(args.one[1]))
        return
    builds = [tuple(m.split("=", 1)) for m in args.module] if args.module else [("korvel", None)]
    print("%-12s" % "function" + "".join("%18s" % label for label, _ in builds) + "   ratio to the first")
    for function in args.function or FUNCTIONS:
        counts = [count(function, path) for _, path in builds]
        ratios = "  ".join("%.4f" % (c / counts[0]) for c in counts[1:])
        print("%-12s" % function + "".join("%18s" % format(c, ",") for c in counts) + "   " + ratios)
        sys.stdout.flush()


if __name__ == "__main__":
    main()
