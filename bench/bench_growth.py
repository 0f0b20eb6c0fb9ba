"""Cost per byte as one statement or one script grows, and the error paths
beside the success of their length.

Names: one select list of distinct names (`SELECT c0, c1, ..., cN FROM t`)
and a script of 1,000-item selects whose every statement brings new names,
at 2, 4, 8 and 16 MB, through parse, render_sql (redacted), transpile (to
duckdb) and format (keyword case kept), the select list also through
pglast's parse_sql_json; each row prints the milliseconds
per MB at each size and the growth per doubling of that figure (1.00 is
linear).

Errors: a transpile refused where the target's read-back stops (postgres to
ansi, `SELECT c0 + 0, ..., b >> 8 AS x FROM t`; mysql to postgres,
`..., a ^ b FROM t`) beside the same list ending in an item the target
reads, at 1 and 8 MB, and format of a run of comments
(`SELECT a, /* c0 */ /* c1 */ ... b FROM t`) beside format of one long
comment of the same size, in ms per MB.

Every figure is the median of --rounds fresh processes (one pinned core
with --cpu), each the median of --repetitions calls after a warm one; the
builds alternate:

    python bench/bench_growth.py --cpu 3 --module old=../old/python --module new=python [--section names]
"""

from __future__ import annotations

import argparse
import json
import os
import statistics
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from bench_guard import build_arguments, run_child  # noqa: E402

MB = 1 << 20
NAME_SIZES = (2, 4, 8, 16)
ERROR_SIZES = (1, 8)
FORMAT_SIZES = (1, 4)


def _list_to(size: int, item) -> str:
    """`SELECT item(0), item(1), ... FROM t` of about `size` bytes."""
    parts, total, i = [], 14, 0
    while total < size:
        s = item(i)
        parts.append(s)
        total += len(s) + 2
        i += 1
    return "SELECT " + ", ".join(parts) + " FROM t"


def distinct_names(size: int) -> str:
    return _list_to(size, lambda i: "c%d" % i)


def script_of_selects(size: int) -> str:
    out, total, k = [], 0, 0
    while total < size:
        stmt = "SELECT " + ", ".join("c%d" % (k * 1000 + j) for j in range(1000)) + " FROM t;\n"
        out.append(stmt)
        total += len(stmt)
        k += 1
    return "".join(out)


def refused_shift(size: int) -> str:
    return _list_to(size - 20, lambda i: "c%d + %d" % (i, i % 10)).replace(" FROM t", ", b >> 8 AS x FROM t")


def read_shift(size: int) -> str:
    return _list_to(size - 20, lambda i: "c%d + %d" % (i, i % 10)).replace(" FROM t", ", b + 8 AS x FROM t")


def refused_xor(size: int) -> str:
    return _list_to(size - 20, lambda i: "c%d + %d" % (i, i % 10)).replace(" FROM t", ", a ^ b FROM t")


def read_xor(size: int) -> str:
    return _list_to(size - 20, lambda i: "c%d + %d" % (i, i % 10)).replace(" FROM t", ", a | b FROM t")


def comment_run(size: int) -> str:
    parts, total, i = [], 0, 0
    while total < size:
        s = "/* c%d */" % i
        parts.append(s)
        total += len(s) + 1
        i += 1
    return "SELECT a, " + " ".join(parts) + " b FROM t"


def one_comment(size: int) -> str:
    return "SELECT a, /* " + "x" * size + " */ b FROM t"


# name -> (text builder, sizes in MB, function, source, target)
def cases() -> dict:
    out = {}
    for fn in ("parse", "render_sql", "transpile", "format"):
        out["distinct names, " + fn] = (distinct_names, NAME_SIZES, fn, "postgres", "duckdb")
    # the same select list through pglast's parse_sql_json, the peer that reads it (postgres)
    out["distinct names, pglast"] = (distinct_names, NAME_SIZES, "pglast", "postgres", None)
    out["1,000-item selects script, parse"] = (script_of_selects, NAME_SIZES, "parse", "postgres", None)
    out["postgres>ansi refused b >> 8"] = (refused_shift, ERROR_SIZES, "transpile", "postgres", "ansi")
    out["postgres>ansi read b + 8"] = (read_shift, ERROR_SIZES, "transpile", "postgres", "ansi")
    out["mysql>postgres refused a ^ b"] = (refused_xor, ERROR_SIZES, "transpile", "mysql", "postgres")
    out["mysql>postgres read a | b"] = (read_xor, ERROR_SIZES, "transpile", "mysql", "postgres")
    out["format, run of comments"] = (comment_run, FORMAT_SIZES, "format_upper", "postgres", None)
    out["format, one long comment"] = (one_comment, FORMAT_SIZES, "format_upper", "postgres", None)
    return out


SECTIONS = {
    "names": lambda n: n.startswith(("distinct", "1,000")),
    "errors": lambda n: ">" in n,
    "comments": lambda n: n.startswith("format,"),
}


def call_of(function: str, text: str, source: str, target: str | None):
    import korvel

    if function == "parse":
        return lambda: korvel.parse(text, source)
    if function == "render_sql":
        return lambda: korvel.render_sql(text, source, mode="redacted")
    if function == "transpile":
        return lambda: korvel.transpile(text, source, target)
    if function == "format":
        return lambda: korvel.format(text, source, keyword_case="preserve")
    if function == "format_upper":
        return lambda: korvel.format(text, source)
    if function == "pglast":
        from pglast import parser

        return lambda: parser.parse_sql_json(text)
    raise SystemExit("unknown function " + function)


def run_one(name: str, mb: int, repetitions: int) -> None:
    build, _, function, source, target = cases()[name]
    text = build(mb * MB)
    call = call_of(function, text, source, target)

    def once():
        try:
            call()
        except Exception:  # noqa: BLE001 - a refusal is the measured path
            pass

    once()
    times = []
    for _ in range(repetitions):
        start = time.perf_counter()
        once()
        times.append(time.perf_counter() - start)
    print(json.dumps({"ms": statistics.median(times) * 1000.0, "bytes": len(text)}))


def measure(name, mb, python_path, cpu, repetitions):
    r = run_child(__file__, ["--one", name, str(mb), "--repetitions", str(repetitions)], python_path, cpu)
    if r.returncode != 0 or not r.stdout.strip():
        raise SystemExit("%s %d MB failed:\n%s" % (name, mb, r.stderr[-2000:]))
    return json.loads(r.stdout.strip().splitlines()[-1])


def main() -> None:
    ap = argparse.ArgumentParser()
    build_arguments(ap, rounds=3, repetitions=5)
    ap.add_argument("--section", action="append", choices=list(SECTIONS), help="only these sections (repeatable)")
    ap.add_argument("--case", action="append", help="only these cases (repeatable)")
    ap.add_argument("--one", nargs=2, help=argparse.SUPPRESS)
    args = ap.parse_args()
    if args.one:
        run_one(args.one[0], int(args.one[1]), args.repetitions)
        return
    builds = [tuple(m.split("=", 1)) for m in args.module] if args.module else [("korvel", None)]
    table = cases()
    names = args.case or [n for n in table if not args.section or any(SECTIONS[s](n) for s in args.section)]
    print("%-36s %-6s %s" % ("case", "build", "ms per MB at each size (MB), then growth per doubling"))
    for name in names:
        _, sizes, _, _, _ = table[name]
        per_mb = {label: {} for label, _ in builds}
        for mb in sizes:
            runs = {label: [] for label, _ in builds}
            for _ in range(args.rounds):
                for label, path in builds:
                    r = measure(name, mb, path, args.cpu, args.repetitions)
                    runs[label].append(r["ms"] / (r["bytes"] / MB))
            for label, _ in builds:
                per_mb[label][mb] = statistics.median(runs[label])
        for label, _ in builds:
            figures = per_mb[label]
            cells = "  ".join("%d: %6.2f" % (mb, figures[mb]) for mb in sizes)
            steps = [figures[b] / figures[a] for a, b in zip(sizes, sizes[1:])]
            doublings = [(b // a).bit_length() - 1 for a, b in zip(sizes, sizes[1:])]
            growth = "  ".join("%.3f" % (s ** (1.0 / d)) for s, d in zip(steps, doublings))
            print("%-36s %-6s %s   growth %s" % (name, label, cells, growth))
        sys.stdout.flush()


if __name__ == "__main__":
    main()
