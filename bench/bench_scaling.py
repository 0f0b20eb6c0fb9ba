"""How parse and render_sql grow with the depth of nesting and the length of
chains.

For each family (nested parentheses, calls, JSON_OBJECT, CASE, subqueries;
AND/OR chains, UNION chains, join chains, IN lists) the text is built at 1k,
2k, 4k and 8k levels or links and timed through `parse` and `render_sql`;
the table prints the time at each size and the growth per doubling (2.0 is
linear, 4.0 quadratic). Nesting runs with a huge recursion limit on a thread
with a large native stack. Each measurement runs in a child process with a
time and memory budget, so a family that is super-linear today reports
"over budget" instead of exhausting the machine.

    PYTHONPATH=python python bench/bench_scaling.py [--sizes 1000,2000] [--budget 20]
"""

from __future__ import annotations

import argparse
import os
import resource
import subprocess
import sys
import threading
import time

SIZES = [1000, 2000, 4000, 8000]
MEMORY_BUDGET = 4 << 30


def nested(opening, core, closing, prefix="SELECT "):
    return lambda n: prefix + opening * n + core + closing * n


def chain(first, link, prefix="SELECT ", suffix=""):
    return lambda n: prefix + first + "".join(link.format(i=i) for i in range(1, n)) + suffix


FAMILIES = {
    "nested parentheses": ("ansi", nested("(", "1", ")")),
    "nested calls": ("lenient", nested("f(", "1", ")")),
    # (a key that is itself a JSON_OBJECT triples the node ids per level and
    # ends in the id limit after about 20 levels, so the nesting is in values)
    "nested JSON_OBJECT": ("lenient", nested("JSON_OBJECT('k' : ", "a", ")")),
    "nested CASE": ("lenient", nested("CASE WHEN a THEN ", "1", " END")),
    "nested subqueries": ("lenient", nested("(SELECT ", "1", ")")),
    "AND/OR chain": ("lenient", chain("a = 0", " OR a = {i} AND b = {i}", "SELECT * FROM t WHERE ")),
    "UNION chain": ("lenient", chain("SELECT 0", " UNION ALL SELECT {i}", "")),
    "join chain": ("lenient", chain("t0", " JOIN t{i} ON t{i}.a = t0.a", "SELECT * FROM ")),
    "IN list": ("lenient", chain("a IN (0", ", {i}", "SELECT * FROM t WHERE ", ")")),
}


def run_one(family, n, op):
    """Child process: time one call and print the seconds (or the error)."""
    import korvel

    dialect, build = FAMILIES[family]
    text = build(n)
    fn = {"parse": lambda: korvel.parse(text, dialect, 10**9),
          "render_sql": lambda: korvel.render_sql(text, dialect, "canonical", 10**9)}[op]
    out = {}

    def call():
        start = time.perf_counter()
        try:
            fn()
            out["result"] = "%.6f" % (time.perf_counter() - start)
        except Exception as e:  # noqa: BLE001 - reported, not raised
            out["result"] = "error: %s: %s" % (type(e).__name__, str(e)[:60])

    threading.stack_size(1 << 30)
    t = threading.Thread(target=call)
    t.start()
    t.join()
    print(out["result"])


def measure(family, n, op, budget):
    def limit_memory():
        resource.setrlimit(resource.RLIMIT_AS, (MEMORY_BUDGET + (1 << 30), MEMORY_BUDGET + (1 << 30)))

    try:
        r = subprocess.run([sys.executable, os.path.abspath(__file__), "--one", family, str(n), op],
                           capture_output=True, text=True, timeout=budget, preexec_fn=limit_memory)
    except subprocess.TimeoutExpired:
        return None, "over budget (time)"
    line = r.stdout.strip().splitlines()[-1] if r.stdout.strip() else ""
    if r.returncode != 0 or not line:
        return None, "over budget (memory) or crashed (exit %d)" % r.returncode
    if line.startswith("error"):
        return None, line
    return float(line), ""


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--sizes", default=",".join(map(str, SIZES)))
    ap.add_argument("--budget", type=float, default=20.0, help="seconds allowed per measurement")
    ap.add_argument("--family", action="append", help="only these families (repeatable)")
    ap.add_argument("--one", nargs=3, help=argparse.SUPPRESS)
    args = ap.parse_args()
    if args.one:
        run_one(args.one[0], int(args.one[1]), args.one[2])
        return
    sizes = [int(s) for s in args.sizes.split(",")]
    families = args.family or list(FAMILIES)
    print("%-22s %-10s" % ("family", "call") + "".join("%12s" % ("n=%d" % n) for n in sizes) + "   growth per doubling")
    for family in families:
        for op in ("parse", "render_sql"):
            times, notes = [], []
            for n in sizes:
                t, note = (None, "skipped") if notes and notes[-1] else measure(family, n, op, args.budget)
                times.append(t)
                notes.append(note)
            cells = "".join("%12s" % ("%.4fs" % t if t is not None else "-") for t in times)
            growth = ["%.1f" % (b / a) for a, b in zip(times, times[1:]) if a and b]
            first_note = next((x for x in notes if x and x != "skipped"), "")
            print("%-22s %-10s%s   %s %s" % (family, op, cells, " ".join(growth), first_note))
            sys.stdout.flush()


if __name__ == "__main__":
    main()
