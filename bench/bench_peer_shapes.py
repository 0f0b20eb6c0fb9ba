"""The shapes on which pglast once parsed faster than korvel, beside pglast.

Select items nested in parentheses (`(((a + 1)))`, as generated SQL and ORMs
write them) at depths 1, 8, 32 and 124, and at 3,968 with a raised recursion
limit (on a thread with a large native stack), each as about 0.5 MB of
postgres statements; 0.5 MB of statements whose identifiers or strings
are not ASCII; and scripts of 5,000 to 40,000 short statements with ASCII,
Latin or CJK names (documents of 10 to 90 MB). Each is timed through parse, render_sql, transpile (to
duckdb) and format, and pglast's `parse_sql_json` reads the same text. Every
figure is the best of --rounds fresh processes (one pinned core with --cpu),
each the best of --repetitions calls after a warm one; a row prints the
milliseconds of each build, pglast's and their ratio, and for the nestings
the microseconds per parenthesis level. (format takes no recursion limit:
its row of the deep nesting is the refusal.)

    PYTHONPATH=python python bench/bench_peer_shapes.py [--cpu N] [--rounds 3]
    PYTHONPATH=python python bench/bench_peer_shapes.py --short-shapes    # per call, beside pglast, duckdb, sqlglot
    (a short shape's figure is the median over --rounds of each process's best)

(a short shape named "first call" is timed by the first call of its text in
a fresh process, after one of SELECT 1.)

Several builds side by side, the runs alternating between them (each LABEL
is a python/ folder holding a built korvel), as bench_guard.py takes them:

    python bench/bench_peer_shapes.py --cpu 3 --module old=../old/python --module new=python
"""

from __future__ import annotations

import argparse
import itertools
import json
import os
import statistics
import sys
import threading
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from bench_guard import build_arguments, run_child  # noqa: E402

SIZE = 512 * 1024
DEEP = 3968
DEPTHS = (1, 8, 32, 124, DEEP)
FUNCTIONS = ("parse", "render_sql", "transpile", "format")
# Room for the deep nesting's levels: the parser reads ahead only where the
# stack left holds every level it could go down.
DEEP_STACK = 512 << 20


def statements(item: str) -> str:
    """About SIZE bytes of `SELECT item, item, ... FROM t;` (items up to 2,000
    bytes a statement, at least one)."""
    stmt = "SELECT " + ", ".join([item] * max(1, 2000 // len(item))) + " FROM t;\n"
    return stmt * max(1, SIZE // len(stmt.encode("utf-8")))


def nested(depth: int) -> str:
    return statements("(" * depth + "a + 1" + ")" * depth)


NON_ASCII = {
    "non-ASCII strings (CJK)": "SELECT a, 'こんにちは世界' AS b, c + 1 FROM t WHERE d = '日本語のテキスト';\n",
    "non-ASCII identifiers (Latin)": "SELECT größe, übung AS straße, c + 1 FROM tästé WHERE déjà = 1;\n",
    "non-ASCII identifiers (CJK)": "SELECT 名前, 年齢 AS 歳, c + 1 FROM 表 WHERE 列 = 1;\n",
}

# Scripts of many short statements, whose documents pass 32 MB from about
# 15,000 statements: the names ASCII, Latin or CJK.
SCRIPT_COUNTS = (5_000, 10_000, 20_000, 24_000, 40_000)
SCRIPT_NAMES = {"ASCII": "cafe", "Latin": "caf\u00e9", "CJK": "\u5496\u5561"}


def script(count: int, name: str) -> str:
    return "".join("SELECT \"na_%d\", 'u_%d', %s_%d FROM t_%d;\n" % (i, i, name, i, i) for i in range(count))


# name -> (text, parenthesis levels or 0, recursion limit or None)
def shapes() -> dict[str, tuple[str, int, int | None]]:
    out = {}
    for depth in DEPTHS:
        text = nested(depth)
        limit = None if depth < 100 else 4 * depth + 100
        out["parens depth %d" % depth] = (text, text.count("("), limit)
    for name, stmt in NON_ASCII.items():
        out[name] = (stmt * (SIZE // len(stmt.encode("utf-8"))), 0, None)
    for label, name in SCRIPT_NAMES.items():
        for count in SCRIPT_COUNTS:
            out["%s short statements, %s" % (format(count, ","), label)] = (script(count, name), 0, None)
    return out


def call_of(function: str, text: str, limit: int | None):
    import korvel

    if function == "parse":
        return lambda: korvel.parse(text, "postgres", recursion_limit=limit)
    if function == "render_sql":
        return lambda: korvel.render_sql(text, "postgres", recursion_limit=limit)
    if function == "transpile":
        return lambda: korvel.transpile(text, "postgres", "duckdb", recursion_limit=limit)
    if function == "format":
        return lambda: korvel.format(text, "postgres")
    if function == "pglast":
        from pglast import parser

        return lambda: parser.parse_sql_json(text)
    raise SystemExit("unknown function " + function)


def run_one(shape: str, function: str, repetitions: int) -> None:
    """Child process: the best milliseconds of a call, or the error."""
    text, _, limit = shapes()[shape]
    out = {}

    def timed():
        try:
            call = call_of(function, text, limit)
            call()
            best = float("inf")
            for _ in range(repetitions):
                start = time.perf_counter()
                call()
                best = min(best, time.perf_counter() - start)
            out["ms"] = best * 1000.0
        except Exception as e:  # noqa: BLE001 - reported on the row
            out["error"] = "%s: %s" % (type(e).__name__, str(e)[:60])

    threading.stack_size(DEEP_STACK)
    t = threading.Thread(target=timed)
    t.start()
    t.join()
    print(json.dumps(out))


def measure(shape, function, python_path, cpu, repetitions):
    r = run_child(__file__, ["--one", shape, function, "--repetitions", str(repetitions)], python_path, cpu)
    if r.returncode != 0 or not r.stdout.strip():
        return {"error": "exit %d: %s" % (r.returncode, r.stderr.strip()[-200:])}
    return json.loads(r.stdout.strip().splitlines()[-1])


# Short shapes timed per call (microseconds), beside the peers that take
# them: pglast's parse_sql_json, duckdb's tokenizer (offsets only) and
# sqlglot's tokenizer. name -> (korvel function, text, peers)
SHORT = {
    "SELECT 1": ("parse", "SELECT 1", ("pglast",)),
    # the next two's statement in ASCII: what their names' width costs beside it
    "ASCII names": ("parse", "SELECT cafe, naive FROM te WHERE ete = 1", ("pglast",)),
    "Latin names": ("parse", "SELECT caf\u00e9, na\u00efve FROM t\u00e9 WHERE \u00e9t\u00e9 = 1", ("pglast",)),
    "CJK names": ("parse", "SELECT \u5496\u5561, \u725b\u5976 FROM \u8868 WHERE \u5217 = 1", ("pglast",)),
    # the shortest statements with such names: what a call pays once for them
    "Latin names, short": ("parse", "SELECT caf\u00e9, na\u00efve FROM \u00fcber", ("pglast",)),
    "CJK names, short": ("parse", "SELECT \u540d\u524d FROM \u8868", ("pglast",)),
    # statements of other lengths in turn: each call's document of another
    # length than the one before it (the figure is per call)
    "short statements in turn": ("parse", ("SELECT 1", "SELECT a FROM t", "SELECT 22", "SELECT a, b FROM t WHERE c = 1"),
                                 ("pglast",)),
    "tokenize SELECT 1": ("tokenize", "SELECT 1", ("duckdb",)),
    "tokenize a 1 MB literal": ("tokenize", "SELECT '" + "x" * 1_000_000 + "'", ("duckdb", "sqlglot")),
    "tokenize a 1 MB literal, first call": ("tokenize", "SELECT '" + "x" * 1_000_000 + "'", ("duckdb", "sqlglot")),
    "render_document of SELECT 1": ("render_document", "SELECT 1", ()),
    "render_document, Latin names": ("render_document", "SELECT caf\u00e9, na\u00efve FROM \u00fcber", ()),
    "render_document, CJK names": ("render_document", "SELECT \u540d\u524d FROM \u8868", ()),
}


def short_call(function: str, text):
    # (each function looked up once: a look-up a call would be timed with it)
    if isinstance(text, tuple):
        # the texts in turn, each a call
        calls = [short_call(function, t) for t in text]
        turn = itertools.cycle(calls)
        return lambda: next(turn)()
    if function == "pglast":
        from pglast import parser

        parse_sql_json = parser.parse_sql_json
        return lambda: parse_sql_json(text)
    if function == "duckdb":
        import duckdb

        tokenize = duckdb.tokenize
        return lambda: tokenize(text)
    if function == "sqlglot":
        from sqlglot.tokens import Tokenizer

        return lambda: Tokenizer().tokenize(text)
    import korvel

    if function == "render_document":
        document = korvel.parse(text)
        render_document = korvel.render_document
        return lambda: render_document(document)
    call = getattr(korvel, function)
    return lambda: call(text)


# Shapes timed by one call, the first of their text in the process, after
# one call of SELECT 1 (the function's code and imports paged in).
FIRST_CALL = {"tokenize a 1 MB literal, first call"}


def run_short(shape: str, function: str, repetitions: int) -> None:
    """Child process: the best microseconds a call of a loop took (the loop
    sized to some 50 ms), or the error."""
    _, text, _ = SHORT[shape]
    try:
        if shape in FIRST_CALL:
            short_call(function, "SELECT 1")()
            call = short_call(function, text)
            start = time.perf_counter()
            call()
            print(json.dumps({"us": (time.perf_counter() - start) * 1e6}))
            return
        call = short_call(function, text)
        call()
        start = time.perf_counter()
        call()
        once = time.perf_counter() - start
        loops = max(1, int(0.05 / max(once, 1e-7)))
        best = float("inf")
        for _ in range(repetitions):
            start = time.perf_counter()
            for _ in range(loops):
                call()
            best = min(best, (time.perf_counter() - start) / loops)
        print(json.dumps({"us": best * 1e6}))
    except Exception as e:  # noqa: BLE001 - reported on the row (a peer not installed)
        print(json.dumps({"error": "%s: %s" % (type(e).__name__, str(e)[:60])}))


def short_rows(builds, cpu, rounds, repetitions, only=None) -> None:
    """The short shapes: each build's microseconds per call and each peer's,
    the median over the rounds of each process's best (on a loaded machine
    the median of many rounds holds still where the best does not)."""
    print("%-28s" % "short shape" + "".join("%12s" % (label + " us") for label, _ in builds) + "   peers (us, ratio)")
    for shape, (function, _, peers) in SHORT.items():
        if only and shape not in only:
            continue
        runs = list(builds) + [(peer, None) for peer in peers]
        figures = {}
        best = {}
        for _ in range(rounds):
            for label, path in runs:
                fn = label if label in peers else function
                r = run_child(__file__, ["--short", shape, fn, "--repetitions", str(repetitions)], path, cpu)
                out = json.loads(r.stdout.strip().splitlines()[-1]) if r.stdout.strip() else {"error": r.stderr[-80:]}
                if "us" in out:
                    figures.setdefault(label, []).append(out["us"])
                best.setdefault(label, out)
        for label, values in figures.items():
            best[label] = {"us": statistics.median(values)}
        cell = lambda label: "%.3f" % best[label]["us"] if "us" in best[label] else "error"  # noqa: E731
        last = best[builds[-1][0]]
        peer_cells = "".join("   %s %s%s" % (peer, cell(peer), " (%.2f)" % (last["us"] / best[peer]["us"])
                                             if "us" in best[peer] and "us" in last else "") for peer in peers)
        print("%-28s" % shape + "".join("%12s" % cell(label) for label, _ in builds) + peer_cells)
        sys.stdout.flush()


def have_pglast() -> bool:
    try:
        from pglast import parser  # noqa: F401
    except ImportError:
        return False
    return True


def main() -> None:
    ap = argparse.ArgumentParser()
    build_arguments(ap, rounds=3, repetitions=3)
    ap.add_argument("--shape", action="append", help="only these shapes (repeatable)")
    ap.add_argument("--function", action="append", choices=FUNCTIONS, help="only these functions (repeatable)")
    ap.add_argument("--short-shapes", action="store_true", help="only the short shapes, per call")
    ap.add_argument("--one", nargs=2, help=argparse.SUPPRESS)
    ap.add_argument("--short", nargs=2, help=argparse.SUPPRESS)
    args = ap.parse_args()
    if args.one:
        run_one(args.one[0], args.one[1], args.repetitions)
        return
    if args.short:
        run_short(args.short[0], args.short[1], args.repetitions)
        return
    builds = [tuple(m.split("=", 1)) for m in args.module] if args.module else [("korvel", None)]
    if args.short_shapes:
        short_rows(builds, args.cpu, args.rounds, max(args.repetitions, 5), args.shape)
        return
    pglast = have_pglast()
    table = shapes()
    header = "%-32s %-11s" % ("shape", "function") + "".join("%12s" % (label + " ms") for label, _ in builds)
    header += "%12s%9s" % ("pglast ms", "ratio") if pglast else ""
    print(header + "%14s" % "us per level")
    for shape in args.shape or list(table):
        _, levels, _ = table[shape]
        for function in args.function or FUNCTIONS:
            runs = [(label, path) for label, path in builds]
            if pglast and function == "parse":
                runs.append(("pglast", None))
            best = {}
            for _ in range(args.rounds):
                for label, path in runs:
                    r = measure(shape, "pglast" if label == "pglast" else function, path, args.cpu, args.repetitions)
                    old = best.get(label)
                    if old is None or ("ms" in r and ("ms" not in old or r["ms"] < old["ms"])):
                        best[label] = r
            cells = "".join("%12s" % ("%.2f" % best[label]["ms"] if "ms" in best[label] else "error")
                            for label, _ in builds)
            if pglast:
                p = best.get("pglast")
                last = best[builds[-1][0]]
                if p and "ms" in p and "ms" in last:
                    cells += "%12.2f%9.2f" % (p["ms"], last["ms"] / p["ms"])
                else:
                    cells += "%12s%9s" % ("", "")
            last = best[builds[-1][0]]
            per_level = "%14.3f" % (last["ms"] * 1000.0 / levels) if levels and "ms" in last else ""
            print("%-32s %-11s%s%s" % (shape, function, cells, per_level))
            for label, _ in builds:
                if "error" in best[label]:
                    print("    %s: %s" % (label, best[label]["error"]))
            sys.stdout.flush()


if __name__ == "__main__":
    main()
