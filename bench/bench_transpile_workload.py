"""How much of a real workload `transpile` carries from each dialect to every other.

The workload is the engine test statements the suite already holds: the statements it checks against the engines
themselves (tests/python/dialects/fixtures/oracle_*.sql, the schema dumps, the real-world lists of the dialect
tests) and the benchmark corpus (bench/corpus/*.sql), each under the dialect it was written for. Every statement
the source dialect reads is transpiled to each of the thirteen dialects. The script prints:

- the success rate of every source -> target pair (a matrix, in per cent; the diagonal is the same-dialect
  transpile);
- the overall rate over the cross-dialect pairs, and the time the transpiles took;
- the biggest refusal classes: messages grouped by their shape (the quoted SQL, positions and numbers taken
  out), with a count and one example each.

    PYTHONPATH=python python bench/bench_transpile_workload.py [--classes N] [--pairs]

`--pairs` lists every pair's figures on a line of its own as well.
"""

from __future__ import annotations

import argparse
import ast
import collections
import json
import pathlib
import re
import sys
import time

import korvel

ROOT = pathlib.Path(__file__).resolve().parent.parent
DIALECTS = ["ansi", "postgres", "mysql", "sqlite", "duckdb", "bigquery", "hive", "clickhouse", "databricks",
            "mssql", "snowflake", "redshift", "lenient"]
TESTS = ROOT / "tests" / "python" / "dialects"

# Files of one statement a line.
LINE_FILES = [("postgres", TESTS / "fixtures" / "oracle_postgres.sql"),
              ("duckdb", TESTS / "fixtures" / "oracle_duckdb.sql"),
              ("sqlite", TESTS / "fixtures" / "oracle_sqlite.sql")]
# Scripts of several statements.
SCRIPT_FILES = [("postgres", TESTS / "fixtures" / "pg_dump_schema.sql"), ("mysql", TESTS / "mysql_dump.sql")]
SCRIPT_FILES += [(path.stem, path) for path in sorted((ROOT / "bench" / "corpus").glob("*.sql"))]
# Lists of statements in the dialect tests: (dialect, file, list names).
LISTS = [
    ("postgres", TESTS / "test_postgres.py", ["REAL_WORLD"]),
    ("postgres", TESTS / "test_postgres_statements.py", ["DML", "CREATE_TABLE", "ALTER", "OTHER_DDL", "UTILITY"]),
    ("sqlite", TESTS / "test_sqlite.py", ["REAL_QUERIES", "REAL_STATEMENTS"]),
    ("duckdb", TESTS / "test_duckdb.py", ["REAL_QUERIES"]),
    ("duckdb", TESTS / "test_duckdb_statements.py", ["REAL_STATEMENTS"]),
    ("mysql", TESTS / "test_mysql.py", ["REAL_WORLD"]),
    ("ansi", TESTS / "tpc_queries.py", ["TPC_H", "TPC_DS"]),
]


def line_statements(path: pathlib.Path) -> list[str]:
    lines = path.read_text(encoding="utf-8").splitlines()
    return [line.strip().removesuffix(";") for line in lines if line.strip()]


def listed_statements(path: pathlib.Path, names: list[str]) -> list[str]:
    """The string items of the named module-level lists (a tuple item gives its first member)."""
    found: list[str] = []
    for node in ast.parse(path.read_text(encoding="utf-8")).body:
        if isinstance(node, ast.Assign) and len(node.targets) == 1 and isinstance(node.targets[0], ast.Name):
            if node.targets[0].id in names:
                try:
                    value = ast.literal_eval(node.value)
                except ValueError:
                    continue
                for item in value:
                    if isinstance(item, tuple):
                        item = item[0]
                    if isinstance(item, str):
                        found.append(item)
    return found


def statement_span(statement: dict) -> tuple[int, int] | None:
    ((_, payload),) = statement.items()
    meta = payload.get("meta") if isinstance(payload, dict) else None
    if not meta:
        return None
    return meta["span"]["start"], meta["span"]["end"]


def script_statements(dialect: str, text: str) -> list[str]:
    """The statements of a script, cut where the source dialect's parse puts them; a script it does not
    read whole is cut at its `;` tokens."""
    try:
        document = json.loads(korvel.parse(text, dialect=dialect))
        spans = [statement_span(s) for s in document["statements"]]
        if all(spans):
            source = text.encode("utf-8")
            return [source[start:end].decode("utf-8") for start, end in spans]
    except korvel.KorvelError:
        pass
    tokens = json.loads(korvel.tokenize(text, dialect=dialect))["tokens"]
    source = text.encode("utf-8")
    pieces, start = [], 0
    for token in tokens:
        if token["kind"] == "Punctuation" and token.get("punctuation") == "Semicolon":
            pieces.append(source[start:token["span"]["start"]].decode("utf-8"))
            start = token["span"]["end"]
    pieces.append(source[start:].decode("utf-8"))
    return [p.strip() for p in pieces if p.strip()]


def workload() -> list[tuple[str, str]]:
    seen: set[tuple[str, str]] = set()
    out: list[tuple[str, str]] = []

    def add(dialect: str, sql: str) -> None:
        if (dialect, sql) not in seen:
            seen.add((dialect, sql))
            out.append((dialect, sql))

    for dialect, path in LINE_FILES:
        for sql in line_statements(path):
            add(dialect, sql)
    for dialect, path in SCRIPT_FILES:
        for sql in script_statements(dialect, path.read_text(encoding="utf-8")):
            add(dialect, sql)
    for dialect, path, names in LISTS:
        for sql in listed_statements(path, names):
            add(dialect, sql)
    return out


QUOTED = re.compile(r"`(?:[^`]|``)*`")
NUMBER = re.compile(r"\d+")


def shape(message: str) -> str:
    """A refusal's class: the message with its first quoted piece of SQL (the construct) and its numbers
    taken out; the names the message gives the construct's reading stay."""
    message = message.split(" at bytes ")[0]
    message = QUOTED.sub("`…`", message, count=1)
    return NUMBER.sub("N", message)


def main() -> None:
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--classes", type=int, default=25, help="how many refusal classes to print")
    parser.add_argument("--pairs", action="store_true", help="print every pair's figures on a line too")
    args = parser.parse_args()

    statements = workload()
    readable = []
    unread = collections.Counter()
    for dialect, sql in statements:
        try:
            korvel.parse(sql, dialect=dialect)
            readable.append((dialect, sql))
        except korvel.KorvelError:
            unread[dialect] += 1
    by_source = collections.Counter(d for d, _ in readable)
    print(f"{len(statements)} statements, {len(readable)} read by their own dialect "
          f"({', '.join(f'{d} {by_source[d]}' for d in DIALECTS if by_source[d])}); "
          f"not read: {sum(unread.values())}")

    ok = collections.Counter()
    total = collections.Counter()
    classes: collections.Counter[str] = collections.Counter()
    examples: dict[str, tuple[str, str, str]] = {}
    started = time.perf_counter()
    for source, sql in readable:
        for target in DIALECTS:
            total[source, target] += 1
            try:
                korvel.transpile(sql, source_dialect=source, target_dialect=target)
                ok[source, target] += 1
            except korvel.KorvelError as e:
                if source == target:
                    key = "(same dialect) " + shape(str(e))
                else:
                    key = f"{type(e).__name__}: {shape(str(e))}"
                classes[key] += 1
                examples.setdefault(key, (source, target, str(e)))
    elapsed = time.perf_counter() - started

    sources = [d for d in DIALECTS if total[d, d]]
    print()
    print("success rate per pair, in per cent (rows: source, columns: target)")
    print(f"{'':>10} " + " ".join(f"{t[:5]:>5}" for t in DIALECTS))
    for s in sources:
        print(f"{s:>10} " + " ".join(f"{100 * ok[s, t] / total[s, t]:5.1f}" for t in DIALECTS))
    if args.pairs:
        print()
        for s in sources:
            for t in DIALECTS:
                print(f"{s:>10} -> {t:<10} {ok[s, t]:5d} / {total[s, t]:5d}  {100 * ok[s, t] / total[s, t]:5.1f} %")

    cross_ok = sum(ok[s, t] for s in sources for t in DIALECTS if s != t)
    cross_total = sum(total[s, t] for s in sources for t in DIALECTS if s != t)
    same_ok = sum(ok[s, s] for s in sources)
    same_total = sum(total[s, s] for s in sources)
    print()
    print(f"cross-dialect pairs: {cross_ok} / {cross_total} transpiled, {100 * cross_ok / cross_total:.1f} %")
    print(f"same dialect:        {same_ok} / {same_total} transpiled, {100 * same_ok / same_total:.1f} %")
    calls = sum(total.values())
    print(f"{calls} transpiles in {elapsed:.2f} s ({1e6 * elapsed / calls:.0f} µs per call)")

    print()
    print(f"biggest refusal classes (of {sum(classes.values())} refusals, {len(classes)} classes)")
    for key, count in classes.most_common(args.classes):
        source, target, message = examples[key]
        print(f"{count:6d}  {key}")
        print(f"        e.g. {source} -> {target}: {message[:160]}")


if __name__ == "__main__":
    sys.exit(main())
