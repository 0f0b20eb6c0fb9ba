"""Time per link of long chains of one operator, at 1,000 to 50,000 links.

The chains whose cost per link once grew with their length, or whose outcome
depended on the stack: duckdb's `->` through render_sql and format, the
starts-with chain `^@` from duckdb to postgres and back (transpile and
render_document), and a `||` chain that mysql writes as one CONCAT call
(render_document and transpile), a LIKE chain the target writes with an
ESCAPE on every link (mysql's into sqlite, sqlite's document into mysql),
whose read-back once went down a frame a link and ran again on a larger
stack past some 20,000 links; and the chains a target refuses by their
first link, which are timed refusing: duckdb's `->` chain, which it reads as
a lambda at the bottom, into sqlite and mysql and postgres's into duckdb, and
postgres's `#` chain, which duckdb writes as nested xor calls. Each row prints
the microseconds per link at each length and the ratio of the longest's to
the 1,000 links' (1.00 is linear); a call that raises where it should not
prints its error's class. Every figure is the
least of --repetitions calls after a warm one, in one process per build; the
builds run one after another:

    python bench/bench_chains.py --module old=../old/python --module new=python

With --instructions the cells are instructions per link instead, counted by
callgrind (a call after a warm one: three calls less one, halved, the hash
seed fixed), which the machine's load does not move:

    python bench/bench_chains.py --instructions --chain "|| postgres to mysql" --module old=.. --module new=..
"""

from __future__ import annotations

import argparse
import json
import os
import re
import subprocess
import sys
import tempfile
import time

LINKS = (1_000, 10_000, 20_000, 50_000)

# name -> (operator, source dialect, call, target[, refused: the call's
# refusal is what is timed])
CHAINS = {
    "duckdb -> render_sql": ("->", "duckdb", "render_sql", "duckdb"),
    "duckdb -> format": ("->", "duckdb", "format", "duckdb"),
    "^@ duckdb to postgres": ("^@", "duckdb", "transpile", "postgres"),
    "^@ postgres to duckdb": ("^@", "postgres", "transpile", "duckdb"),
    "^@ document postgres to duckdb": ("^@", "postgres", "render_document", "duckdb"),
    "|| document postgres to mysql": ("||", "postgres", "render_document", "mysql"),
    "|| postgres to mysql": ("||", "postgres", "transpile", "mysql"),
    "LIKE mysql to sqlite": ("LIKE", "mysql", "transpile", "sqlite"),
    "LIKE document sqlite to mysql": ("LIKE", "sqlite", "render_document", "mysql"),
    "-> duckdb to sqlite, refused": ("->", "duckdb", "transpile", "sqlite", True),
    "-> doc duckdb to mysql, refused": ("->", "duckdb", "render_document", "mysql", True),
    "-> postgres to duckdb, refused": ("->", "postgres", "transpile", "duckdb", True),
    "# postgres to duckdb, refused": ("#", "postgres", "transpile", "duckdb", True),
}


def chain(operator, links):
    return "SELECT " + f" {operator} ".join(f"c{i}" for i in range(links + 1)) + " FROM t"


def refusing(call, error):
    """`call`, which is to raise `error`, run to its refusal."""

    def run():
        try:
            call()
        except error:
            return
        raise AssertionError("the call was not refused")

    return run


def call_of(name, links):
    """The call of the chain `name` of `links` links."""
    import korvel

    operator, source, call, target, *refused = CHAINS[name]
    sql = chain(operator, links)
    if call == "render_document":
        document = korvel.parse(sql, source)
        run = lambda: korvel.render_document(document, target)  # noqa: E731
    elif call == "transpile":
        run = lambda: korvel.transpile(sql, source, target)  # noqa: E731
    else:
        run = lambda: getattr(korvel, call)(sql, source)  # noqa: E731
    return refusing(run, korvel.RenderError) if refused else run


def run_passes(name, links, passes):
    """In a child under callgrind: a warm call, then `passes` calls."""
    import gc

    run = call_of(name, links)
    gc.disable()
    for _ in range(1 + passes):
        try:
            run()
        except Exception:  # noqa: BLE001 - an error class is the outcome, counted as any
            pass


def instructions(name, links, path):
    """The instructions of one call of the chain after a warm one."""
    counts = []
    for passes in (1, 3):
        env = dict(os.environ, PYTHONHASHSEED="0")
        if path:
            env["PYTHONPATH"] = os.path.abspath(path)
        with tempfile.TemporaryDirectory() as tmp:
            out = os.path.join(tmp, "cg.out")
            subprocess.run(["valgrind", "--tool=callgrind", "--callgrind-out-file=" + out, sys.executable, __file__,
                            "--passes", name, str(links), str(passes)], capture_output=True, env=env, check=True)
            with open(out) as f:
                counts.append(next(int(m.group(1)) for m in map(re.compile(r"(?:summary|totals): (\d+)").match, f) if m))
    return (counts[1] - counts[0]) / 2


def measure(repetitions, only=None):
    """In the child: {name: {links: seconds or error class}}, of the chains named in `only` or of every one."""
    out = {}
    for name in CHAINS:
        if only and name not in only:
            continue
        row = {}
        for links in LINKS:
            run = call_of(name, links)
            best = None
            try:
                run()
                for _ in range(repetitions):
                    start = time.perf_counter()
                    run()
                    spent = time.perf_counter() - start
                    best = spent if best is None else min(best, spent)
                row[links] = best
            except Exception as e:  # noqa: BLE001 - reported
                row[links] = type(e).__name__
        out[name] = row
    return out


def main(argv):
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--module", action="append", metavar="LABEL=DIR",
                    help="a build to measure: its label and the directory korvel is imported from (repeatable)")
    ap.add_argument("--repetitions", type=int, default=3)
    ap.add_argument("--chain", action="append", choices=list(CHAINS), help="only this chain (repeatable)")
    ap.add_argument("--instructions", action="store_true", help="instructions per link (callgrind), not time")
    ap.add_argument("--child", action="store_true", help=argparse.SUPPRESS)
    ap.add_argument("--passes", nargs=3, help=argparse.SUPPRESS)
    args = ap.parse_args(argv)
    if args.child:
        print(json.dumps(measure(args.repetitions, args.chain)))
        return 0
    if args.passes:
        run_passes(args.passes[0], int(args.passes[1]), int(args.passes[2]))
        return 0
    builds = [tuple(m.split("=", 1)) for m in args.module] if args.module else [("korvel", None)]
    if args.instructions:
        print("%-34s %-6s" % ("chain", "build") + "".join("%18s" % ("instr/link @%d" % n) for n in LINKS) + "  ratio")
        for name in (n for n in CHAINS if not args.chain or n in args.chain):
            for label, path in builds:
                per = [instructions(name, n, path) / n for n in LINKS]
                print("%-34s %-6s" % (name, label) + "".join("%18.0f" % x for x in per) + "  %.2f" % (per[-1] / per[0]),
                      flush=True)
        return 0
    results = {}
    for label, path in builds:
        env = dict(os.environ)
        if path:
            env["PYTHONPATH"] = os.path.abspath(path)
        chains = [a for name in args.chain or () for a in ("--chain", name)]
        run = subprocess.run([sys.executable, __file__, "--child", "--repetitions", str(args.repetitions), *chains],
                             capture_output=True, text=True, env=env, check=True)
        results[label] = json.loads(run.stdout)
    print("%-34s %-6s" % ("chain", "build") + "".join("%15s" % ("µs/link @%d" % n) for n in LINKS) + "  ratio")
    for name in (n for n in CHAINS if not args.chain or n in args.chain):
        for label, _ in builds:
            row = results[label][name]
            cells, per = [], {}
            for n in LINKS:
                value = row[str(n)]
                if isinstance(value, str):
                    cells.append("%15s" % value)
                else:
                    per[n] = value / n * 1e6
                    cells.append("%15.3f" % per[n])
            ratio = "%.2f" % (per[LINKS[-1]] / per[LINKS[0]]) if LINKS[0] in per and LINKS[-1] in per else "-"
            print("%-34s %-6s" % (name, label) + "".join(cells) + "  " + ratio)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
