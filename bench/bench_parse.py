"""Parse throughput of korvel beside other Python SQL parsers.

For each workload korvel's `parse` (the JSON document included) is timed,
then every peer that is installed (sqlglot's `parse`, pglast's
`parse_sql_json`, duckdb's `extract_statements`) on the same text. Each row
prints µs per call, MB/s of SQL read and, for the calls that return a
document, MB/s of JSON written; each peer row prints its time as a multiple
of korvel's. The summary gives the geometric mean of those multiples per
peer, the cost of `parse("SELECT 1")`, the peak memory of one parse against
the size of its document, the page faults of a call once warm (each workload
alone in a fresh process), and how the time grows when the input doubles.

    PYTHONPATH=python python bench/bench_parse.py [--quick]

A workload whose grammar korvel does not have yet is reported and skipped;
a peer that cannot read a workload is reported on its row.
"""

from __future__ import annotations

import importlib
import logging
import math
import os
import subprocess
import sys
import time
from typing import Callable

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import korvel  # noqa: E402

# ---------------------------------------------------------------------------
# Workloads: (name, korvel dialect, text).
# ---------------------------------------------------------------------------

TPCH_Q1 = """SELECT l_returnflag, l_linestatus, sum(l_quantity) AS sum_qty, sum(l_extendedprice) AS sum_base_price,
  sum(l_extendedprice * (1 - l_discount)) AS sum_disc_price,
  sum(l_extendedprice * (1 - l_discount) * (1 + l_tax)) AS sum_charge, avg(l_quantity) AS avg_qty,
  avg(l_extendedprice) AS avg_price, avg(l_discount) AS avg_disc, count(*) AS count_order
FROM lineitem
WHERE l_shipdate <= date '1998-12-01' - interval '90' day
GROUP BY l_returnflag, l_linestatus
ORDER BY l_returnflag, l_linestatus;
"""
TPCH_Q3 = """SELECT l_orderkey, sum(l_extendedprice * (1 - l_discount)) AS revenue, o_orderdate, o_shippriority
FROM customer, orders, lineitem
WHERE c_mktsegment = 'BUILDING' AND c_custkey = o_custkey AND l_orderkey = o_orderkey
  AND o_orderdate < date '1995-03-15' AND l_shipdate > date '1995-03-15'
GROUP BY l_orderkey, o_orderdate, o_shippriority
ORDER BY revenue DESC, o_orderdate
LIMIT 10;
"""
TPCH_Q5 = """SELECT n_name, sum(l_extendedprice * (1 - l_discount)) AS revenue
FROM customer, orders, lineitem, supplier, nation, region
WHERE c_custkey = o_custkey AND l_orderkey = o_orderkey AND l_suppkey = s_suppkey AND c_nationkey = s_nationkey
  AND s_nationkey = n_nationkey AND n_regionkey = r_regionkey AND r_name = 'ASIA'
  AND o_orderdate >= date '1994-01-01' AND o_orderdate < date '1995-01-01'
GROUP BY n_name
ORDER BY revenue DESC;
"""
TPCH_Q22 = """SELECT cntrycode, count(*) AS numcust, sum(c_acctbal) AS totacctbal
FROM (SELECT substring(c_phone FROM 1 FOR 2) AS cntrycode, c_acctbal FROM customer
      WHERE substring(c_phone FROM 1 FOR 2) IN ('13', '31', '23', '29', '30', '18', '17')
        AND c_acctbal > (SELECT avg(c_acctbal) FROM customer WHERE c_acctbal > 0.00
                         AND substring(c_phone FROM 1 FOR 2) IN ('13', '31', '23', '29', '30', '18', '17'))
        AND NOT EXISTS (SELECT * FROM orders WHERE o_custkey = c_custkey)) AS custsale
GROUP BY cntrycode
ORDER BY cntrycode;
"""
TPCDS_STYLE = """WITH customer_total_return AS (
  SELECT sr_customer_sk AS ctr_customer_sk, sr_store_sk AS ctr_store_sk, sum(sr_return_amt) AS ctr_total_return
  FROM store_returns, date_dim
  WHERE sr_returned_date_sk = d_date_sk AND d_year = 2000
  GROUP BY sr_customer_sk, sr_store_sk),
ranked AS (
  SELECT ctr_customer_sk, ctr_total_return,
         rank() OVER (PARTITION BY ctr_store_sk ORDER BY ctr_total_return DESC
                      ROWS BETWEEN UNBOUNDED PRECEDING AND CURRENT ROW) AS rnk
  FROM customer_total_return)
SELECT c_customer_id, CASE WHEN rnk = 1 THEN 'top' WHEN rnk <= 10 THEN 'high' ELSE 'other' END AS band
FROM ranked, customer
WHERE ctr_customer_sk = c_customer_sk AND ctr_total_return > (SELECT avg(ctr_total_return) * 1.2
                                                              FROM customer_total_return)
UNION ALL
SELECT c_customer_id, 'none' FROM customer WHERE c_customer_sk NOT IN (SELECT ctr_customer_sk FROM ranked)
ORDER BY 1
LIMIT 100;
"""


def in_list(n: int) -> str:
    return "SELECT a FROM t WHERE b IN (" + ", ".join(str(i) for i in range(n)) + ");\n"


def wide_select(n: int) -> str:
    return "SELECT " + ", ".join(f"c{i} + {i} AS a{i}" for i in range(n)) + " FROM t;\n"


def case_arms(n: int) -> str:
    return "SELECT CASE " + " ".join(f"WHEN x = {i} THEN 'v{i}'" for i in range(n)) + " ELSE 'other' END FROM t;\n"


def joins(n: int) -> str:
    return "SELECT * FROM t0" + "".join(f" JOIN t{i + 1} ON t{i}.id = t{i + 1}.id" for i in range(n)) + ";\n"


def union_chain(n: int) -> str:
    return " UNION ALL ".join(f"SELECT {i}, 'row{i}', c{i % 7} FROM t{i % 13}" for i in range(n)) + ";\n"


def insert_rows(n: int) -> str:
    rows = ["(%d, 'name %d', NULL, %d.5)" % (i, i, i) if i % 3 else "(%d, NULL, 'x', -%d)" % (i, i) for i in range(n)]
    return "INSERT INTO t (a, b, c, d) VALUES " + ", ".join(rows) + ";\n"


# The generated ones at full size, with their generator for the linearity check.
GENERATED: list[tuple[str, Callable[[int], str], int]] = [
    ("IN list of 100,000", in_list, 100_000),
    ("5,000 select items", wide_select, 5_000),
    ("CASE with 5,000 arms", case_arms, 5_000),
    ("500 joins", joins, 500),
    ("UNION ALL chain of 3,000", union_chain, 3_000),
    ("INSERT of 5,000 VALUES rows", insert_rows, 5_000),
]

REALISTIC: list[tuple[str, str]] = [
    ("TPC-H Q1, Q3, Q5, Q22 x 50", (TPCH_Q1 + TPCH_Q3 + TPCH_Q5 + TPCH_Q22) * 50),
    ("TPC-DS style CTEs and windows x 50", TPCDS_STYLE * 50),
    ("short SELECT x 200", "SELECT a, b + 1 AS c FROM t WHERE x > 10 AND y = 'text' ORDER BY a;\n" * 200),
]


def workloads() -> list[tuple[str, str]]:
    return [(name, gen(n)) for name, gen, n in GENERATED] + REALISTIC


# ---------------------------------------------------------------------------
# Timing.
# ---------------------------------------------------------------------------


def measure(fn: Callable[[], object], budget: float = 0.4) -> float:
    """Best seconds per call: rounds of at least budget/5 each, five rounds,
    fewer for a call that alone takes longer than the budget."""
    t0 = time.perf_counter()
    fn()
    first = time.perf_counter() - t0
    if first > budget:
        return min(first, _once(fn))
    n = max(1, int(budget / 5 / max(first, 1e-7)))
    best = math.inf
    for _ in range(5):
        t0 = time.perf_counter()
        for _ in range(n):
            fn()
        best = min(best, (time.perf_counter() - t0) / n)
    return best


def _once(fn: Callable[[], object]) -> float:
    t0 = time.perf_counter()
    fn()
    return time.perf_counter() - t0


# ---------------------------------------------------------------------------
# Peers (black boxes, by their public functions).
# ---------------------------------------------------------------------------

Peer = tuple[str, Callable[[str], object]]


def peers() -> list[Peer]:
    found: list[Peer] = []
    try:
        sqlglot = importlib.import_module("sqlglot")
        logging.getLogger("sqlglot").setLevel(logging.ERROR)  # its fallback notices flood the table
        found.append(("sqlglot", lambda sql: sqlglot.parse(sql, read="postgres")))
    except ImportError:
        pass
    try:
        pglast_parser = importlib.import_module("pglast.parser")
        found.append(("pglast parse_sql_json", pglast_parser.parse_sql_json))
    except (ImportError, AttributeError):
        pass
    try:
        duckdb = importlib.import_module("duckdb")
        found.append(("duckdb extract_statements", duckdb.extract_statements))
    except (ImportError, AttributeError):
        pass
    return found


def korvel_parse(sql: str) -> str:
    return korvel.parse(sql, dialect="lenient", recursion_limit=100_000)


# ---------------------------------------------------------------------------
# Memory: the peak of one parse in a fresh process (the growth of the resident
# size, Linux only), beside its document.
# ---------------------------------------------------------------------------

_MEMORY_PROBE = """
import sys
sys.path.insert(0, {bench!r})
import bench_parse as b

def status(key):
    with open("/proc/self/status") as f:
        return next(int(line.split()[1]) * 1024 for line in f if line.startswith(key))

gen, n = next((gen, n) for name, gen, n in b.GENERATED if name == {name!r})
sql = gen(n)
# A small instance of the same workload first: the module's code for it is
# then read in, so that the measure is the parse's memory, not code pages.
b.korvel_parse(gen(2))
with open("/proc/self/clear_refs", "w") as f:
    f.write("5")  # the peak resident size starts again from the current one
before = status("VmRSS:")
doc = b.korvel_parse(sql)
print(status("VmHWM:") - before, len(doc))
"""


def peak_memory(name: str) -> tuple[int, int] | None:
    code = _MEMORY_PROBE.format(bench=os.path.dirname(os.path.abspath(__file__)), name=name)
    r = subprocess.run([sys.executable, "-c", code], capture_output=True, text=True, env=os.environ)
    if r.returncode != 0:
        return None
    peak, size = r.stdout.split()
    return int(peak), int(size)


# Page faults: each workload alone in a fresh process, parsed again and again
# with each document dropped, as a program parsing many texts of one kind
# does. Once the first calls have warmed the thread's pools and the C
# allocator, a call should fault in no fresh memory (Linux and macOS).
_FAULT_PROBE = """
import resource, sys
sys.path.insert(0, {bench!r})
import bench_parse as b

sql = dict(b.workloads())[{name!r}]
for _ in range(3):
    b.korvel_parse(sql)
before = resource.getrusage(resource.RUSAGE_SELF).ru_minflt
for _ in range(10):
    b.korvel_parse(sql)
print((resource.getrusage(resource.RUSAGE_SELF).ru_minflt - before) / 10)
"""


def faults_per_call(name: str) -> float | None:
    code = _FAULT_PROBE.format(bench=os.path.dirname(os.path.abspath(__file__)), name=name)
    r = subprocess.run([sys.executable, "-c", code], capture_output=True, text=True, env=os.environ)
    return float(r.stdout) if r.returncode == 0 else None


# ---------------------------------------------------------------------------


# What `parse` aims at: each peer's geometric-mean time over korvel's, the
# cost of the shortest statement, and peak memory over document size.
TARGET_RATIOS = {"pglast parse_sql_json": 2.0, "duckdb extract_statements": 8.0, "sqlglot": 50.0}
TARGET_SELECT_1_US = 3.0
TARGET_PEAK_OVER_DOCUMENT = 3.0


def verdict(ok: bool) -> str:
    return "met" if ok else "NOT met"


def mbs(nbytes: int, seconds: float) -> str:
    return f"{nbytes / seconds / 1e6:9.1f}"


def main() -> None:
    quick = "--quick" in sys.argv
    others = peers()
    print(f"peers: {', '.join(p for p, _ in others) or 'none installed'}\n")
    print(f"{'workload / call':<44} {'us/call':>12} {'MB/s in':>9} {'MB/s out':>9} {'x korvel':>9}")
    ratios: dict[str, list[float]] = {p: [] for p, _ in others}
    for name, sql in workloads():
        try:
            doc = korvel_parse(sql)
        except NotImplementedError as e:
            print(f"{name:<44} not available yet ({e})")
            continue
        base = measure(lambda: korvel_parse(sql))
        print(f"{name:<44}")
        print(f"  {'korvel parse':<42} {base * 1e6:12.1f} {mbs(len(sql), base)} {mbs(len(doc), base)}")
        for peer, fn in others:
            if quick and peer == "sqlglot" and len(sql) > 100_000:
                print(f"  {peer:<42} skipped (--quick)")
                continue
            try:
                out = fn(sql)
            except Exception as e:  # a peer that cannot read the workload is skipped
                print(f"  {peer:<42} cannot parse this workload ({type(e).__name__})")
                continue
            t = measure(lambda: fn(sql))
            out_mbs = mbs(len(out), t) if isinstance(out, str) else f"{'':>9}"
            print(f"  {peer:<42} {t * 1e6:12.1f} {mbs(len(sql), t)} {out_mbs} {t / base:8.1f}x")
            ratios[peer].append(t / base)

    print("\ngeometric mean of each peer's time over korvel's (higher: korvel faster)")
    for peer, rs in ratios.items():
        if rs:
            g = math.exp(sum(math.log(r) for r in rs) / len(rs))
            target = TARGET_RATIOS.get(peer)
            aim = f"   target >= {target:g}x: {verdict(g >= target)}" if target else ""
            print(f"  {peer:<42} {g:8.2f}x over {len(rs)} workloads{aim}")

    t = measure(lambda: korvel.parse("SELECT 1"))
    print(f"\nparse('SELECT 1'): {t * 1e6:.2f} us per call"
          f"   target < {TARGET_SELECT_1_US:g} us: {verdict(t * 1e6 < TARGET_SELECT_1_US)}")

    print("\npeak memory of one parse (fresh process) against its document")
    for name, _, _ in GENERATED:
        m = peak_memory(name)
        if m is None:
            print(f"  {name:<42} probe failed")
        else:
            peak, size = m
            print(f"  {name:<42} peak {peak / 1e6:8.1f} MB, document {size / 1e6:8.1f} MB, {peak / size:5.2f}x"
                  f"   target <= {TARGET_PEAK_OVER_DOCUMENT:g}x: {verdict(peak <= TARGET_PEAK_OVER_DOCUMENT * size)}")

    print("\npage faults per call, each workload alone in a fresh process (0: memory reused)")
    for name, _ in workloads():
        f = faults_per_call(name)
        print(f"  {name:<42} {'probe failed' if f is None else f'{f:8.1f}'}")

    print("\ntime when the input doubles (1.0: linear)")
    for name, gen, n in GENERATED:
        small, large = gen(n // 2), gen(n)
        try:
            ts, tl = measure(lambda: korvel_parse(small)), measure(lambda: korvel_parse(large))
        except NotImplementedError:
            continue
        print(f"  {name:<42} {tl / ts / (len(large) / len(small)):5.2f}")


if __name__ == "__main__":
    main()
