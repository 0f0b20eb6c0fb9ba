"""What a result costs per byte, size band by size band.

A result's str is made at the writer's estimate and cut to its text: served
from the heap's warm pages, mapped for itself, or made in the last mapped
result the caller dropped. A size band whose str is mapped afresh and
unmapped on every call pays its pages' faults and zeroing each time, which
its neighbours do not. Each size runs in a fresh process (pinned to one core
with --cpu): a few calls to warm it, then --calls calls, each result dropped
(or kept, --kept), timed one by one; a row prints per build the median
milliseconds per MB of result, the median page faults of a call, and the
process's peak resident memory above its start (MB), each the median over
--rounds processes, the builds alternating.

    PYTHONPATH=python python bench/bench_result_sizes.py [--cpu N] [--rounds 7]
    python bench/bench_result_sizes.py --cpu 3 --module old=../old/python --module new=python
"""

from __future__ import annotations

import argparse
import json
import os
import resource
import statistics
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from bench_guard import build_arguments, run_child  # noqa: E402

# MB of source, each a size band of its own
SIZES = (0.1, 0.25, 0.4, 0.5, 0.7, 1.0, 1.3, 1.6, 2.0, 3.0, 4.0, 6.0, 8.0, 12.0, 16.0, 24.0, 31.0, 33.0, 40.0)

SHAPES = {
    # a document that holds its source: the result about as long as it
    "tokenize, a line comment": lambda n: ("tokenize", "-- " + "x" * n),
    "parse, a string literal": lambda n: ("parse", "SELECT '" + "x" * n + "'"),
    # the text of a comment is the comment itself
    "format, a line comment": lambda n: ("format", "-- " + "x" * n),
    "format, a CJK line comment": lambda n: ("format", "-- " + "\u5496" * (n // 3)),
    "render_sql, a string literal": lambda n: ("render_sql", "SELECT '" + "x" * n + "'"),
    "render_sql, a CJK string literal": lambda n: ("render_sql", "SELECT '" + "\u5496" * (n // 3) + "'"),
}


def run_one(shape: str, mb: float, calls: int, kept: bool) -> None:
    import korvel

    function, text = SHAPES[shape](int(mb * 1_000_000))
    call = {
        "tokenize": lambda: korvel.tokenize(text, "postgres"),
        "parse": lambda: korvel.parse(text, "postgres"),
        "format": lambda: korvel.format(text, "postgres"),
        "render_sql": lambda: korvel.render_sql(text, "postgres"),
    }[function]
    keep = []
    for _ in range(3):
        r = call()
        if kept:
            keep.append(r)
        del r
    size = len(call().encode("utf-8"))
    times, faults = [], []
    for _ in range(calls):
        before = resource.getrusage(resource.RUSAGE_SELF).ru_minflt
        start = time.perf_counter()
        r = call()
        times.append((time.perf_counter() - start) * 1000.0)
        faults.append(resource.getrusage(resource.RUSAGE_SELF).ru_minflt - before)
        if kept:
            keep.append(r)
        del r
    peak = resource.getrusage(resource.RUSAGE_SELF).ru_maxrss / 1024.0
    print(json.dumps({"ms_per_mb": statistics.median(times) / (size / 1e6), "faults": statistics.median(faults),
                      "peak_mb": peak, "size": size}))


def main() -> None:
    ap = argparse.ArgumentParser()
    build_arguments(ap, rounds=7, repetitions=1)
    ap.add_argument("--shape", action="append", help="only these shapes (repeatable)")
    ap.add_argument("--size", action="append", type=float, help="only these MB of source (repeatable)")
    ap.add_argument("--calls", type=int, default=9)
    ap.add_argument("--kept", action="store_true", help="the caller keeps every result")
    ap.add_argument("--one", nargs=2, help=argparse.SUPPRESS)
    args = ap.parse_args()
    if args.one:
        run_one(args.one[0], float(args.one[1]), args.calls, args.kept)
        return
    builds = [tuple(m.split("=", 1)) for m in args.module] if args.module else [("this", None)]
    print("%-40s%8s" % ("shape", "MB") + "".join("%34s" % ("%s ms/MB, faults, peak MB" % label) for label, _ in builds))
    extra = ["--calls", str(args.calls)] + (["--kept"] if args.kept else [])
    for shape in args.shape or list(SHAPES):
        for mb in args.size or SIZES:
            runs = {label: [] for label, _ in builds}
            for _ in range(args.rounds):
                for label, path in builds:
                    r = run_child(__file__, ["--one", shape, str(mb)] + extra, path, args.cpu)
                    if r.returncode != 0:
                        raise SystemExit("%s %s failed:\n%s" % (shape, mb, r.stderr[-2000:]))
                    runs[label].append(json.loads(r.stdout.strip().splitlines()[-1]))
            cells = ""
            for label, _ in builds:
                x = runs[label]
                cells += "%34s" % ("%.3f  %6.0f  %7.1f" % (statistics.median(r["ms_per_mb"] for r in x),
                                                        statistics.median(r["faults"] for r in x),
                                                        statistics.median(r["peak_mb"] for r in x)))
            print("%-40s%8.2f%s" % (shape, mb, cells))
            sys.stdout.flush()


if __name__ == "__main__":
    main()
