"""Whether transpiled queries give the same results on the target engine as the source query on its own.

Seeded random queries over one table of integer, real, text and NULL columns (arithmetic, divisions of visible
integers, casts to the floating-point, integer, text and boolean types, unary signs, COALESCE, comparisons, and
ORDER BY ... LIMIT over a column holding NULLs, in queries, windows and aggregates) run on sqlite and duckdb with the
same data. Each query is run on its source engine, transpiled to the other dialect, and run there; the script
counts, per direction and per tool (korvel, and sqlglot beside it where it is installed):

- same: the target gives the source's rows (floats compared to 9 significant digits, booleans as 0 and 1);
- different: it runs and gives other rows;
- refused: the tool would not transpile it;
- target error: the target engine rejects the transpiled text.

Queries the source engine itself rejects are left out (counted as "source error").

    PYTHONPATH=python python bench/bench_engine_results.py [--queries N] [--seed S] [--examples K]

`--examples K` prints up to K queries of each tool's "different" and "target error" classes.
"""

from __future__ import annotations

import argparse
import collections
import decimal
import math
import random
import sqlite3
import sys

import korvel

try:
    import duckdb
except ImportError:  # pragma: no cover - the bench needs both engines
    duckdb = None
try:
    import sqlglot
except ImportError:
    sqlglot = None

ROWS = [
    # id, i (integer), r (real), s (text), n (integer or NULL)
    (1, 27, 2.5, "12", None),
    (2, -7, -0.5, "abc", 3),
    (3, 2, 16777217.0, "-4", -2),
    (4, 0, 1e-3, "", None),
    (5, 5, 7.25, "B", 0),
]

SETUP = [
    "CREATE TABLE t (id INTEGER, i INTEGER, r DOUBLE PRECISION, s TEXT, n INTEGER)",
    *["INSERT INTO t VALUES ({}, {}, {!r}, '{}', {})".format(*[("NULL" if v is None else v) for v in row][:3],
                                                             row[3], "NULL" if row[4] is None else row[4])
      for row in ROWS],
]


class Gen:
    """A seeded generator of expressions and queries over table t."""

    def __init__(self, seed: int):
        self.rng = random.Random(seed)

    def atom(self) -> str:
        r = self.rng.random()
        if r < 0.3:
            return str(self.rng.choice([-9, -7, -1, 0, 1, 2, 3, 5, 7, 10, 27, 59, 16777217]))
        if r < 0.4:
            return self.rng.choice(["2.5", "0.5", "-1.5", "1e3"])
        if r < 0.75:
            return self.rng.choice(["i", "r", "n", "id"])
        if r < 0.9:
            return self.rng.choice(["s", "'12'", "'abc'", "'true'"])
        return "NULL"

    def integer(self, depth: int) -> str:
        """An expression whose operands are visibly integers."""
        if depth <= 0 or self.rng.random() < 0.4:
            return str(self.rng.choice([-9, -7, -1, 1, 2, 3, 5, 7, 10, 27, 59]))
        r = self.rng.random()
        if r < 0.3:
            return f"CAST({self.atom()} AS INTEGER)"
        op = self.rng.choice(["+", "-", "*", "/"])
        return f"({self.integer(depth - 1)} {op} {self.integer(depth - 1)})"

    def expr(self, depth: int) -> str:
        if depth <= 0:
            return self.atom()
        r = self.rng.random()
        if r < 0.2:
            return f"{self.integer(depth)} / {self.integer(depth - 1)}"
        if r < 0.35:
            op = self.rng.choice(["+", "-", "*", "/", "%"])
            return f"({self.expr(depth - 1)} {op} {self.expr(depth - 1)})"
        if r < 0.55:
            ty = self.rng.choice(["FLOAT", "REAL", "DOUBLE PRECISION", "INTEGER", "BIGINT", "TEXT", "BOOLEAN"])
            return f"CAST({self.expr(depth - 1)} AS {ty})"
        if r < 0.65:
            return f"{self.rng.choice(['-', '+'])}{self.atom()}"
        if r < 0.75:
            return f"COALESCE({self.expr(depth - 1)}, {self.expr(depth - 1)})"
        if r < 0.85:
            op = self.rng.choice(["<", "=", "<>", ">="])
            return f"({self.expr(depth - 1)} {op} {self.expr(depth - 1)})"
        return self.atom()

    def query(self) -> str:
        r = self.rng.random()
        if r < 0.15:
            key = self.rng.choice(["n", "n DESC", "n ASC", "CAST(n AS REAL)", "n, id"])
            return f"SELECT id FROM t ORDER BY {key} LIMIT {self.rng.choice([1, 2])}"
        if r < 0.22:
            key = self.rng.choice(["n", "n DESC", "n, id DESC"])
            return f"SELECT id, row_number() OVER (ORDER BY {key}) FROM t ORDER BY id"
        if r < 0.27:
            return f"SELECT group_concat(CAST(id AS TEXT), ',' ORDER BY {self.rng.choice(['n', 'n DESC'])}, id) FROM t"
        if r < 0.45:
            return f"SELECT {self.integer(2)} / {self.integer(1)}"
        return f"SELECT {self.expr(2)} FROM t ORDER BY id"


def normal(value):
    if isinstance(value, bool):
        return int(value)
    if isinstance(value, decimal.Decimal):
        value = float(value)
    if isinstance(value, float):
        if math.isnan(value) or math.isinf(value):
            return repr(value)
        return float(f"{value:.9g}")
    if isinstance(value, (bytes, bytearray, memoryview)):
        return bytes(value)
    return value


def rows_of(result) -> list:
    return [tuple(normal(v) for v in row) for row in result]


class Engine:
    def __init__(self, name: str):
        self.name = name
        if name == "sqlite":
            self.conn = sqlite3.connect(":memory:")
        else:
            self.conn = duckdb.connect()
        for statement in SETUP:
            self.conn.execute(statement)

    def run(self, sql: str):
        return rows_of(self.conn.execute(sql).fetchall())


def korvel_tool(sql: str, source: str, target: str) -> str:
    return korvel.transpile(sql, source_dialect=source, target_dialect=target)


def sqlglot_tool(sql: str, source: str, target: str) -> str:
    return sqlglot.transpile(sql, read=source, write=target)[0]


def classify(engines, tool, sql: str, source: str, target: str, expected) -> str:
    try:
        text = tool(sql, source, target)
    except Exception:  # noqa: BLE001 - any refusal counts as one
        return "refused"
    try:
        got = engines[target].run(text)
    except Exception:  # noqa: BLE001
        return "target error"
    return "same" if got == expected else "different"


def main() -> int:
    parser = argparse.ArgumentParser()
    parser.add_argument("--queries", type=int, default=2000)
    parser.add_argument("--seed", type=int, default=20261228)
    parser.add_argument("--examples", type=int, default=0)
    args = parser.parse_args()
    if duckdb is None:
        print("duckdb is not installed: pip install duckdb")
        return 1
    engines = {"sqlite": Engine("sqlite"), "duckdb": Engine("duckdb")}
    tools = [("korvel", korvel_tool)] + ([("sqlglot", sqlglot_tool)] if sqlglot is not None else [])
    gen = Gen(args.seed)
    queries = [gen.query() for _ in range(args.queries)]
    classes = ["same", "different", "refused", "target error"]
    print(f"{args.queries} queries, seed {args.seed}; sqlite {sqlite3.sqlite_version}, duckdb {duckdb.__version__}"
          + (f", sqlglot {sqlglot.__version__}" if sqlglot is not None else ""))
    for source, target in (("sqlite", "duckdb"), ("duckdb", "sqlite")):
        counts = {name: collections.Counter() for name, _ in tools}
        examples = {name: collections.defaultdict(list) for name, _ in tools}
        source_errors = 0
        for sql in queries:
            try:
                expected = engines[source].run(sql)
            except Exception:  # noqa: BLE001
                source_errors += 1
                continue
            for name, tool in tools:
                cls = classify(engines, tool, sql, source, target, expected)
                counts[name][cls] += 1
                if len(examples[name][cls]) < args.examples:
                    examples[name][cls].append(sql)
        print(f"\n{source} -> {target} ({source_errors} queries the source engine rejects left out)")
        print(f"  {'tool':<8}" + "".join(f"{c:>14}" for c in classes))
        for name, _ in tools:
            print(f"  {name:<8}" + "".join(f"{counts[name][c]:>14}" for c in classes))
        for name, _ in tools:
            for cls in ("different", "target error"):
                for sql in examples[name][cls]:
                    print(f"    {name} {cls}: {sql}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
