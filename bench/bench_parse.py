"""Parse throughput of korvel beside other Python SQL parsers.

For each workload korvel's `parse` (the JSON document included) is timed,
then every peer that is installed (sqlglot, sqloxide, pglast, duckdb) on the
same text; the table prints MB/s, µs per call and each peer's time as a
multiple of korvel's. A workload whose grammar korvel does not have yet is
reported as such and skipped.

    PYTHONPATH=python python bench/bench_parse.py
"""

from __future__ import annotations

import importlib
import logging
import os
import sys
from typing import Callable

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from run import measure, row  # noqa: E402

import korvel  # noqa: E402

WORKLOADS: list[tuple[str, str, str]] = [
    # (name, dialect, text)
    ("query script (ansi)", "ansi",
     "SELECT a, b + 1 AS c FROM t WHERE x > 10 AND y = 'text' ORDER BY a;\n" * 200),
    ("joins and grouping (postgres)", "postgres",
     "SELECT t.a, count(*) FROM t JOIN u ON t.id = u.id WHERE u.x IN (1, 2, 3) GROUP BY t.a HAVING count(*) > 1;\n"
     * 200),
    ("DDL script (ansi)", "ansi",
     "CREATE SCHEMA IF NOT EXISTS s;\nCREATE SCHEMA sales AUTHORIZATION admin;\n" * 200),
    ("blank statements (lenient)", "lenient", ";\n-- note\n;\n" * 500),
]


# Decision-support queries in the style of TPC-H and TPC-DS.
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


def generated_workloads() -> list[tuple[str, str, str]]:
    """Long generated statements: wide select lists, long IN lists, many CASE
    arms and long UNION chains."""
    wide = "SELECT " + ", ".join(f"c{i} + {i} AS a{i}" for i in range(5000)) + " FROM t;\n"
    in_list = "SELECT a FROM t WHERE b IN (" + ", ".join(str(i) for i in range(20000)) + ");\n"
    case = ("SELECT CASE " + " ".join(f"WHEN x = {i} THEN 'v{i}'" for i in range(5000))
            + " ELSE 'other' END FROM t;\n")
    union = " UNION ALL ".join(f"SELECT {i}, 'row{i}', c{i % 7} FROM t{i % 13}" for i in range(3000)) + ";\n"
    # each LIMIT is first tried as LIMIT ... BY, so nesting rereads inner levels
    nested_limit = ("SELECT 1" + " LIMIT (SELECT 1" * 20 + ")" * 20 + ";\n") * 50
    values = ["(%d, 'name %d', NULL, %d.5)" % (i, i, i) if i % 3 else "(%d, NULL, 'x', -%d)" % (i, i)
              for i in range(5000)]
    insert = "INSERT INTO t (a, b, c, d) VALUES " + ", ".join(values) + ";\n"
    return [
        ("INSERT of 5,000 VALUES rows (lenient)", "lenient", insert),
        ("INSERT of 5,000 VALUES rows (ansi)", "ansi", insert),
        ("nested LIMIT subqueries, depth 20 (lenient)", "lenient", nested_limit),
        ("5,000 select items (lenient)", "lenient", wide),
        ("IN list of 20,000 (lenient)", "lenient", in_list),
        ("CASE with 5,000 arms (lenient)", "lenient", case),
        ("UNION ALL chain of 3,000 (lenient)", "lenient", union),
        ("UNION ALL chain of 3,000 (ansi)", "ansi", union),
    ]


WORKLOADS += [
    ("TPC-H Q1, Q3, Q22 (ansi)", "ansi", (TPCH_Q1 + TPCH_Q3 + TPCH_Q22) * 50),
    ("TPC-H Q1, Q3, Q22 (lenient)", "lenient", (TPCH_Q1 + TPCH_Q3 + TPCH_Q22) * 50),
    ("TPC-DS style CTEs and windows (lenient)", "lenient", TPCDS_STYLE * 50),
] + generated_workloads()


def peers() -> list[tuple[str, Callable[[str, str], object]]]:
    found: list[tuple[str, Callable[[str, str], object]]] = []
    try:
        sqlglot = importlib.import_module("sqlglot")
        logging.getLogger("sqlglot").setLevel(logging.ERROR)  # its fallback notices flood the table
        read = {"ansi": None, "lenient": None}
        found.append(("sqlglot", lambda sql, d: sqlglot.parse(sql, read=read.get(d, d))))
    except ImportError:
        pass
    try:
        sqloxide = importlib.import_module("sqloxide")
        names = {"ansi": "ansi", "lenient": "generic", "postgres": "postgres"}
        found.append(("sqloxide", lambda sql, d: sqloxide.parse_sql(sql, dialect=names.get(d, "generic"))))
    except ImportError:
        pass
    try:
        pglast = importlib.import_module("pglast")
        found.append(("pglast", lambda sql, d: pglast.parse_sql(sql)))
    except ImportError:
        pass
    try:
        duckdb = importlib.import_module("duckdb")
        found.append(("duckdb", lambda sql, d: duckdb.extract_statements(sql)))
    except (ImportError, AttributeError):
        pass
    return found


def main() -> None:
    others = peers()
    print(f"{'case':<40} {'throughput':>15} {'per call':>15} {'vs korvel':>9}")
    for name, dialect, sql in WORKLOADS:
        try:
            korvel.parse(sql, dialect=dialect)
        except NotImplementedError as e:
            print(f"{name:<40} not available yet ({e})")
            continue
        base = measure(lambda: korvel.parse(sql, dialect=dialect))
        print(row(f"korvel.parse: {name}", len(sql), base))
        for peer, fn in others:
            try:
                fn(sql, dialect)
            except Exception as e:  # a peer that cannot read the workload is skipped
                print(f"  {peer:<38} cannot parse this workload ({type(e).__name__})")
                continue
            t = measure(lambda: fn(sql, dialect))
            print(row(f"  {peer}", len(sql), t, base))


if __name__ == "__main__":
    main()
