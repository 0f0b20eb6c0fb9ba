"""What reading a parse document in Python costs beside the parse itself.

For each TPC-H query of bench_parse.py (one document per query) it prints the
SQL and document sizes, the median µs of `parse`, of `json.loads` of the
document, and of the shared-resolver recipe of the README (decode all but the
fixed resolver, then put one shared decoded resolver in its place); orjson's
`loads` beside them when orjson is installed (an option, not a dependency).

Then the nesting: the document nests two levels per operator of a chain such
as `WHERE a = 0 OR a = 1 OR ...`, so the decoders' depth limits matter. It
finds how many terms `json.loads` reads at the default recursion limit and,
with --depth, probes in child processes how many terms each way of decoding
reads before the interpreter crashes (a raised recursion limit on the main
thread, threads with larger stacks, orjson), so that a crash kills only the
child.

    PYTHONPATH=python python bench/bench_decode.py [--quick] [--depth]
"""

from __future__ import annotations

import argparse
import json
import os
import statistics
import subprocess
import sys
import time
from typing import Callable

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import korvel  # noqa: E402
from bench_parse import TPCH_Q1, TPCH_Q3, TPCH_Q5, TPCH_Q22  # noqa: E402

try:
    import orjson
except ImportError:  # optional
    orjson = None

QUERIES = [("Q1", TPCH_Q1), ("Q3", TPCH_Q3), ("Q5", TPCH_Q5), ("Q22", TPCH_Q22)]
# bench_parse.py's TPC-H workload: one document of 200 statements, where the
# resolver is a small part
WORKLOAD = ("all x 50", (TPCH_Q1 + TPCH_Q3 + TPCH_Q5 + TPCH_Q22) * 50)

# The README's recipe: the resolver is the last member `parse` writes and the
# same in every document, so decode it once and the rest of each document alone.
SHARED = json.loads(korvel.parse(""))["resolver"]
TAIL = ',"resolver":' + json.dumps(SHARED, separators=(",", ":")) + "}"


def load_shared(document: str, loads: Callable[[str], object] = json.loads):
    if document.endswith(TAIL):
        doc = loads(document[: -len(TAIL)] + "}")
        doc["resolver"] = SHARED
        return doc
    return loads(document)


def median_us(fn: Callable[[], object], rounds: int) -> float:
    """Median µs per call over `rounds` batches of about 10 ms each."""
    fn()
    t0 = time.perf_counter()
    fn()
    n = max(1, int(0.01 / max(time.perf_counter() - t0, 1e-7)))
    times = []
    for _ in range(rounds):
        t0 = time.perf_counter()
        for _ in range(n):
            fn()
        times.append((time.perf_counter() - t0) / n)
    return statistics.median(times) * 1e6


def chain(n: int) -> str:
    return "SELECT * FROM t WHERE " + " OR ".join(f"a = {i}" for i in range(n))


def decode_costs(rounds: int) -> None:
    print(f"{'query':8} {'SQL B':>6} {'doc B':>7} {'doc/SQL':>8} {'parse µs':>9} {'loads µs':>9} {'/parse':>7}"
          f" {'shared µs':>10} {'saves':>6}" + (f" {'orjson µs':>10} {'o.shared µs':>12}" if orjson else ""))
    ratios, per_parse, saving = [], [], []
    for name, sql in QUERIES + [WORKLOAD]:
        if name != WORKLOAD[0]:
            sql = sql.strip().rstrip(";")
        document = korvel.parse(sql, "lenient")
        assert load_shared(document) == json.loads(document)
        t_parse = median_us(lambda: korvel.parse(sql, "lenient"), rounds)
        t_loads = median_us(lambda: json.loads(document), rounds)
        t_shared = median_us(lambda: load_shared(document), rounds)
        size, doc_size = len(sql.encode()), len(document.encode())
        if name != WORKLOAD[0]:
            ratios.append(doc_size / size)
            per_parse.append(t_loads / t_parse)
            saving.append(1 - t_shared / t_loads)
        line = (f"{name:8} {size:6} {doc_size:7} {doc_size / size:7.1f}x {t_parse:9.1f} {t_loads:9.1f}"
                f" {t_loads / t_parse:6.1f}x {t_shared:10.1f} {1 - t_shared / t_loads:6.0%}")
        if orjson:
            t_or = median_us(lambda: orjson.loads(document), rounds)
            t_or_shared = median_us(lambda: load_shared(document, orjson.loads), rounds)
            line += f" {t_or:10.1f} {t_or_shared:12.1f}"
        print(line)
    print(f"median of the four queries: document {statistics.median(ratios):.1f}x the SQL, json.loads {statistics.median(per_parse):.1f}x"
          f" the parse, the shared resolver saves {statistics.median(saving):.0%} of json.loads")


def default_limit_terms() -> int:
    """The most terms of an OR chain whose document json.loads reads at the
    current recursion limit, called from here."""
    lo, hi = 1, 4000
    while lo + 1 < hi:
        mid = (lo + hi) // 2
        try:
            json.loads(korvel.parse(chain(mid)))
            lo = mid
        except RecursionError:
            hi = mid
    return lo


_CHILD = """
import json, sys, threading, korvel
n, limit, stack, decoder = int(sys.argv[1]), int(sys.argv[2]), int(sys.argv[3]), sys.argv[4]
doc = korvel.parse("SELECT * FROM t WHERE " + " OR ".join(f"a = {i}" for i in range(n)))
loads = json.loads
if decoder == "orjson":
    import orjson
    loads = orjson.loads
out = []
def run():
    try:
        loads(doc)
        out.append("ok")
    except Exception as e:
        out.append(type(e).__name__)
sys.setrecursionlimit(limit)
if stack:
    threading.stack_size(stack)
    t = threading.Thread(target=run)
    t.start()
    t.join()
else:
    run()
print(out[0])
"""


def child(n: int, limit: int, stack: int, decoder: str) -> str:
    r = subprocess.run([sys.executable, "-c", _CHILD, str(n), str(limit), str(stack), decoder],
                       capture_output=True, text=True, env=os.environ)
    return r.stdout.strip() if r.returncode == 0 else f"signal {-r.returncode}"


def crash_terms(limit: int, stack: int, decoder: str, hi: int) -> tuple[int, int]:
    """(terms read, terms that crash), bisected to 0.5%."""
    lo = 1000
    assert child(lo, limit, stack, decoder) == "ok"
    while not child(hi, limit, stack, decoder).startswith("signal"):
        lo, hi = hi, hi * 2
    while hi - lo > lo // 200:
        mid = (lo + hi) // 2
        outcome = child(mid, limit, stack, decoder)
        if outcome == "ok":
            lo = mid
        elif outcome.startswith("signal"):
            hi = mid
        else:
            raise SystemExit(f"{decoder}: {outcome} at {mid} terms (limit {limit})")
    return lo, hi


def depth_probes() -> None:
    huge = 1 << 30
    probes = [("json.loads, main thread", 0, "json", 40_000)]
    probes += [(f"json.loads, thread of {mib} MiB", mib << 20, "json", mib * 5000) for mib in (16, 64, 256)]
    if orjson:
        probes += [("orjson.loads, main thread", 0, "orjson", 40_000),
                   ("orjson.loads, thread of 64 MiB", 64 << 20, "orjson", 300_000)]
    for name, stack, decoder, hi in probes:
        ok, crash = crash_terms(huge, stack, decoder, hi)
        print(f"{name:34} reads {ok:>9,} terms, the interpreter crashes from {crash:,} on")
    for name, limit, stack, n in [("main thread, limit 50,000", 50_000, 0, 30_000),
                                  ("thread of 64 MiB, limit 250,000", 250_000, 64 << 20, 200_000)]:
        print(f"json.loads, {name:32} at {n:,} terms: {child(n, limit, stack, 'json')}")


def main() -> None:
    ap = argparse.ArgumentParser()
    ap.add_argument("--quick", action="store_true")
    ap.add_argument("--depth", action="store_true", help="probe the crash depths in child processes (a minute)")
    args = ap.parse_args()
    print(f"korvel {korvel.__version__}, Python {sys.version.split()[0]}"
          + (f", orjson {orjson.__version__}" if orjson else ", orjson not installed"))
    decode_costs(5 if args.quick else 25)
    print(f"json.loads at the default recursion limit ({sys.getrecursionlimit()}) reads an OR chain of"
          f" {default_limit_terms()} terms, not one more")
    if args.depth:
        depth_probes()


if __name__ == "__main__":
    main()
