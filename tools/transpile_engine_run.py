"""How many of transpile's outputs the target's own engine here takes, over a corpus of statements.

Every statement of the corpus (JSON lines {"dialect", "origin", "sql"}, gzip or plain) is transpiled from its
dialect into sqlite, duckdb and postgres. For each target the script counts the outputs, the refusals (RenderError)
and the other errors, and hands each output to the target's engine:

- sqlite: Python's sqlite3, the output executed on a fresh empty in-memory database;
- duckdb: the output executed on an empty in-memory database (external access, extension loading and Python
  replacement scans off, one thread), inside a transaction that is rolled back;
- postgres: pglast (PostgreSQL's parser) parses the output; nothing runs.

An output "runs" when the engine takes it without error, or when its only error is a missing catalog object or
session state, which an empty database on a fresh session cannot hold: sqlite's "no such table/column/function/..."
errors, duckdb's Catalog Errors and its Binder Errors about a column or prepared statement not found, and, in both,
"no transaction is active". A statement stopped by the time limit (it had been prepared and was executing) runs
too. A statement on which the engine aborts the process fails ("engine aborted"). Files are out of reach
(duckdb's sandbox refuses them; sqlite's ATTACH finds no directory): such statements fail. Every other error
counts as "fails", and each failure is given a kind by its message (FAILURE_KINDS: the engine's grammar, a
statement or clause it lacks, what an empty database cannot hold, a value, any other meaning); the counts of
each kind are printed, with --kinds the failures of the kinds named (grammar and lacks when none is named), the
commonest messages of each target (--messages), and with --changes the outputs that differ between the builds, a
few of each kind.

Several builds side by side (each LABEL a folder holding a built korvel, put first on the path of a child process
that transpiles); the first is the one the others are compared with, output by output:

    python tools/transpile_engine_run.py CORPUS --module old=/path/to/site-packages --module new=.site
    PYTHONPATH=.site python tools/transpile_engine_run.py CORPUS        # the korvel on the path

Nothing here needs the network.
"""

from __future__ import annotations

import argparse
import collections
import gzip
import json
import os
import re
import subprocess
import sys
import tempfile
import threading

TARGETS = ("sqlite", "duckdb", "postgres")
TIME_LIMIT_S = 2.0
SQLITE_MISSING = re.compile(r"^no such \w+|^cannot \w+ - no transaction is active$")
DUCKDB_COLUMN_MISSING = re.compile(r"Referenced column .* not found|column .* does not exist|Prepared statement .* "
                                   r"does not exist", re.S)
DUCKDB_NO_TRANSACTION = "no transaction is active"
# Statements whose effect outlives a rolled-back transaction, or that manage the transaction themselves: duckdb
# runs them on a connection of their own.
DUCKDB_OWN_CONNECTION = re.compile(
    r"^\s*(begin|commit|rollback|abort|end|start|savepoint|release|set|reset|pragma|attach|detach|use|install|"
    r"load|checkpoint|force|vacuum|export|import|call|prepare|deallocate|execute)\b", re.I)


# The kinds of a failure, by the engine's message. "grammar": the engine's parser stops (a syntax error, an
# unknown token); "lacks": the engine names a statement, clause or option it has not ("not implemented", "not
# supported"); "empty database": a missing file, database, schema or role, which the empty sandboxed database
# cannot hold; "value": a value the engine cannot convert or compute; "binding": any other error of meaning (no
# such form of a function, a type mismatch). The first two are transpile's to mend.
FAILURE_KINDS = ("grammar", "lacks", "empty database", "value", "binding")
KIND_PATTERNS = (
    ("empty database", re.compile(
        r"^Permission Error|^unable to open database|^unknown database |Database \S+ not found|Failed to detach "
        r"database|^engine aborted: .*Permission|Cannot change allowed_paths|temp_directory|Profiler file type|"
        r"Referenced table \S+ not found|Dialect \S+ is not installed|external_resource|"
        r"^Catalog Error|does not exist")),
    ("value", re.compile(r"Unknown TimeZone|Enum value: unrecognized value|units \S+ not recognized|"
                         r"Unimplemented type for cast")),
    ("grammar", re.compile(r"^Parser Error: syntax error|syntax error|^unrecognized token|^near \"|"
                           r"^Parser Error: Table must have at least one column")),
    ("lacks", re.compile(r"not implemented|not supported|is not implemented|Not implemented Error|"
                         r"^unsupported use of|Unimplemented")),
    ("value", re.compile(r"^Conversion Error|^Out of Range Error|^Invalid Input Error|JSON path error|"
                         r"too large to convert|^Parser Error: MINVALUE|interval cannot be")),
)


def failure_kind(msg: str) -> str:
    """The kind of a failure (FAILURE_KINDS) by the engine's message."""
    for kind, pattern in KIND_PATTERNS:
        if pattern.search(msg):
            return kind
    return "binding"


def read_corpus(path: str) -> list[dict]:
    opener = gzip.open if path.endswith(".gz") else open
    with opener(path, "rt", encoding="utf-8") as f:
        return [json.loads(line) for line in f if line.strip()]


def transpile_all(path: str) -> list[list]:
    """[[kind, text] per target] per statement; kind is "ok", "refused" (the message) or "error"."""
    import korvel

    out = []
    for rec in read_corpus(path):
        row = []
        for target in TARGETS:
            try:
                row.append(["ok", korvel.transpile(rec["sql"], rec["dialect"], target)])
            except korvel.RenderError as exc:
                row.append(["refused", str(exc)])
            except Exception as exc:  # noqa: BLE001 - every outcome is counted
                row.append(["error", "%s: %s" % (type(exc).__name__, exc)])
        out.append(row)
    return out


def outputs_of(label: str, python_path: str | None, corpus: str) -> list[list]:
    """The transpile results of one build, taken in a child process with the build first on its path."""
    env = dict(os.environ)
    if python_path is not None:
        env["PYTHONPATH"] = os.path.abspath(python_path)
    else:
        env.pop("PYTHONPATH", None)
    with tempfile.NamedTemporaryFile("r", suffix=".json") as tmp:
        r = subprocess.run([sys.executable, os.path.abspath(__file__), corpus, "--emit", tmp.name], env=env,
                           capture_output=True, text=True)
        if r.returncode != 0:
            raise SystemExit("%s failed:\n%s" % (label, r.stderr[-2000:]))
        print("%s: korvel from %s" % (label, r.stdout.strip()), file=sys.stderr)
        return json.load(open(tmp.name))


# --- the engines: each returns (verdict, message); verdict is "runs" or "fails"

def run_sqlite(sql: str) -> tuple[str, str]:
    import sqlite3
    import time

    conn = sqlite3.connect(":memory:")
    deadline = time.monotonic() + TIME_LIMIT_S
    conn.set_progress_handler(lambda: 1 if time.monotonic() > deadline else 0, 10_000)
    try:
        try:
            conn.execute(sql).fetchall()
        except sqlite3.ProgrammingError as exc:
            if "one statement at a time" not in str(exc):
                raise
            conn.executescript(sql)
        return "runs", ""
    except Exception as exc:  # noqa: BLE001
        msg = str(exc)
        if SQLITE_MISSING.search(msg) or msg == "interrupted":
            return "runs", msg
        return "fails", msg
    finally:
        conn.close()


_duck = None


def _duck_connect():
    import duckdb

    return duckdb.connect(":memory:", config={
        "enable_external_access": False, "autoinstall_known_extensions": False,
        "autoload_known_extensions": False, "threads": 1, "memory_limit": "1GB",
        "python_enable_replacements": False})


def run_duckdb(sql: str) -> tuple[str, str]:
    import duckdb

    global _duck
    own = bool(DUCKDB_OWN_CONNECTION.match(sql))
    if _duck is None or own:
        if _duck is not None:
            _duck.close()
        _duck = _duck_connect()
    conn = _duck
    timer = threading.Timer(TIME_LIMIT_S, conn.interrupt)
    timer.start()
    try:
        if not own:
            conn.execute("BEGIN TRANSACTION")
        conn.execute(sql)
        try:
            conn.fetchall()
        except duckdb.InvalidInputException:
            pass  # a statement that returns no rows
        verdict = ("runs", "")
    except duckdb.CatalogException as exc:
        verdict = ("runs", str(exc).splitlines()[0])
    except duckdb.BinderException as exc:
        msg = str(exc)
        verdict = ("runs" if DUCKDB_COLUMN_MISSING.search(msg) else "fails", msg.splitlines()[0])
    except duckdb.InterruptException as exc:
        verdict = ("runs", str(exc).splitlines()[0])
    except Exception as exc:  # noqa: BLE001
        msg = (str(exc).splitlines() or [type(exc).__name__])[0]
        verdict = ("runs" if DUCKDB_NO_TRANSACTION in msg else "fails", msg)
    finally:
        timer.cancel()
    try:
        conn.execute("ROLLBACK")
    except Exception:  # noqa: BLE001 - no transaction open (or it ended): start over on a fresh connection
        conn.close()
        _duck = None
    if own and _duck is not None:
        _duck.close()
        _duck = None
    return verdict


def run_postgres(sql: str) -> tuple[str, str]:
    import pglast

    try:
        pglast.parse_sql(sql)
        return "runs", ""
    except Exception as exc:  # noqa: BLE001
        return "fails", str(exc).splitlines()[0] if str(exc) else type(exc).__name__


ENGINES = {"sqlite": run_sqlite, "duckdb": run_duckdb, "postgres": run_postgres}


def judge_file(jobs_path: str, out_path: str) -> None:
    """Child process: the verdict of every job of the file, a line each, written as it is taken (an engine that
    aborts the process leaves the verdicts before it)."""
    jobs = json.load(open(jobs_path))
    done = sum(1 for _ in open(out_path)) if os.path.exists(out_path) else 0
    with open(out_path, "a") as out:
        for target, sql in jobs[done:]:
            out.write(json.dumps(ENGINES[target](sql)) + "\n")
            out.flush()


def judge_chunk(chunk: list, scratch: str, index: int) -> list:
    """The verdicts of a chunk of jobs, taken in child processes; a job whose engine aborts the process fails
    ("engine aborted") and the rest of the chunk goes on in a fresh one."""
    jobs_path = os.path.join(scratch, "jobs%d.json" % index)
    out_path = os.path.join(scratch, "verdicts%d.jsonl" % index)
    json.dump(chunk, open(jobs_path, "w"))
    while True:
        r = subprocess.run([sys.executable, os.path.abspath(__file__), "-", "--judge", jobs_path, out_path],
                           cwd=scratch, capture_output=True, text=True)
        verdicts = [json.loads(line) for line in open(out_path)] if os.path.exists(out_path) else []
        if r.returncode == 0 and len(verdicts) == len(chunk):
            return [tuple(v) for v in verdicts]
        with open(out_path, "a") as out:
            out.write(json.dumps(["fails", "engine aborted: " + (r.stderr.strip().splitlines() or ["?"])[-1]]) + "\n")


def judge_all(jobs: list, workers: int, chunk_size: int = 500) -> dict:
    from concurrent.futures import ThreadPoolExecutor

    chunks = [jobs[i:i + chunk_size] for i in range(0, len(jobs), chunk_size)]
    with tempfile.TemporaryDirectory() as scratch, ThreadPoolExecutor(workers) as pool:
        parts = list(pool.map(lambda ic: judge_chunk(ic[1], scratch, ic[0]), enumerate(chunks)))
    return dict(zip(jobs, [v for part in parts for v in part]))


def main() -> int:
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("corpus", help="JSON lines {dialect, origin, sql}, gzip or plain")
    ap.add_argument("--module", action="append", metavar="LABEL=DIR",
                    help="a folder holding a built korvel (repeatable; the first is compared with the others)")
    ap.add_argument("--jobs", type=int, default=4, help="processes that run the engines")
    ap.add_argument("--messages", type=int, default=5, help="commonest failure messages printed per target")
    ap.add_argument("--changes", type=int, default=0, help="examples printed per target of each kind of change")
    ap.add_argument("--kinds", nargs="*", metavar="KIND", default=None,
                    help="print every failure of these kinds (default: grammar and lacks) with its input and output")
    ap.add_argument("--emit", help=argparse.SUPPRESS)
    ap.add_argument("--judge", nargs=2, help=argparse.SUPPRESS)
    args = ap.parse_args()
    if args.judge:
        judge_file(*args.judge)
        return 0
    if args.emit:
        import korvel

        json.dump(transpile_all(args.corpus), open(args.emit, "w"))
        print(os.path.dirname(korvel.__file__))
        return 0
    builds = [tuple(m.split("=", 1)) for m in args.module] if args.module else [("this", os.environ.get("PYTHONPATH"))]
    results = {label: outputs_of(label, path, args.corpus) for label, path in builds}
    jobs = sorted({(target, text) for res in results.values() for row in res
                   for target, (kind, text) in zip(TARGETS, row) if kind == "ok"})
    verdicts = judge_all(jobs, args.jobs)

    corpus_rows = read_corpus(args.corpus)
    n = len(corpus_rows)
    print("%d statements; runs = no error, or only a missing catalog object or session state, or stopped after %.0f s" %
          (n, TIME_LIMIT_S))
    head = "%-9s %-6s %8s %8s %6s %8s %8s %8s" % ("target", "build", "outputs", "refused", "error", "runs",
                                                  "fails", "runs %")
    first = builds[0][0]
    if len(builds) > 1:
        head += "  %s" % ("vs %s: text changed / now refused / now output / message changed" % first)
    print(head)
    failures = {}
    for ti, target in enumerate(TARGETS):
        for label, _ in builds:
            res = results[label]
            kinds = collections.Counter(row[ti][0] for row in res)
            runs = sum(1 for row in res if row[ti][0] == "ok" and verdicts[(target, row[ti][1])][0] == "runs")
            fails = kinds["ok"] - runs
            line = "%-9s %-6s %8d %8d %6d %8d %8d %7.1f%%" % (target, label, kinds["ok"], kinds["refused"],
                                                             kinds["error"], runs, fails,
                                                             100.0 * runs / max(1, kinds["ok"]))
            if label != first:
                base = results[first]
                pairs = [(a[ti], b[ti]) for a, b in zip(base, res)]
                changed = sum(1 for a, b in pairs if a[0] == b[0] == "ok" and a[1] != b[1])
                now_refused = sum(1 for a, b in pairs if a[0] == "ok" and b[0] != "ok")
                now_output = sum(1 for a, b in pairs if a[0] != "ok" and b[0] == "ok")
                message = sum(1 for a, b in pairs if a[0] == b[0] == "refused" and a[1] != b[1])
                line += "  %d / %d / %d / %d" % (changed, now_refused, now_output, message)
            print(line)
            failures[(target, label)] = collections.Counter(
                re.sub(r"\d+", "N", verdicts[(target, row[ti][1])][1])[:110] for row in res
                if row[ti][0] == "ok" and verdicts[(target, row[ti][1])][0] == "fails")
    print("\nfailures by kind (%s)" % ", ".join(FAILURE_KINDS))
    shown_kinds = ("grammar", "lacks") if args.kinds == [] else tuple(args.kinds or ())
    for ti, target in enumerate(TARGETS):
        for label, _ in builds:
            kinds = collections.Counter()
            for row, rec in zip(results[label], corpus_rows):
                kind, text = row[ti]
                if kind != "ok" or verdicts[(target, text)][0] != "fails":
                    continue
                msg = verdicts[(target, text)][1]
                kinds[failure_kind(msg)] += 1
                if failure_kind(msg) in shown_kinds:
                    print("  %s, %s, %s from %s: %s\n    in:  %r\n    out: %r" % (
                        failure_kind(msg), target, label, rec["dialect"], msg[:160], rec["sql"][:240], text[:240]))
            print("%-9s %-6s %s" % (target, label, "  ".join("%s %d" % (k, kinds[k]) for k in FAILURE_KINDS)))
    for ti, target in enumerate(TARGETS):
        for label, _ in builds:
            for row, rec in zip(results[label], corpus_rows):
                if row[ti][0] == "error":
                    print("error, %s, %s: %s from %s: %r" % (target, label, row[ti][1][:200], rec["dialect"],
                                                           rec["sql"][:200]))
    for label, _ in builds[1:] if args.changes else []:
        for ti, target in enumerate(TARGETS):
            shown = collections.Counter()
            for a, b, rec in zip(results[first], results[label], corpus_rows):
                a, b = a[ti], b[ti]
                if a == b or (a[0] == b[0] == "refused"):
                    continue
                kind = "text changed" if a[0] == b[0] == "ok" else "%s -> %s" % (a[0], b[0])
                shown[kind] += 1
                if shown[kind] <= args.changes:
                    print("%s, %s %s, from %s %r\n    %s: %r\n    %s: %r" % (
                        target, label, kind, rec["dialect"], rec["sql"][:300], first, a[1][:300], label, b[1][:300]))
    if args.messages:
        for (target, label), counter in failures.items():
            print("\n%s, %s: commonest failures" % (target, label))
            for msg, count in counter.most_common(args.messages):
                print("  %5d  %s" % (count, msg))
    return 0


if __name__ == "__main__":
    sys.exit(main())
