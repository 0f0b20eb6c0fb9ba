"""Runs the random-query property check of tests/python/test_transpile_properties.py with many more examples
than CI draws, over every dialect pair, and prints each class of failure once, with a minimal example.

    python tools/property_sweep.py                       # 30,000 examples on 3 processes
    python tools/property_sweep.py --examples 100000 --jobs 2 --seed 7
    python tools/property_sweep.py --json faults.json    # the classes as JSON too

Each example is a query drawn by the test's strategy; for every dialect that parses it, the test's checks run:
the round trip in that dialect and the transpile into every dialect. A failure's class is its dialect pair and
the shape of its fault message (the quoted texts and numbers left out). The first example of each class is then
made smaller, token by token, as long as it shows the same class, and the classes whose minimal examples are one
text are printed together. This is a tool to run by hand before a machine finds the next failure, not a CI step:
the suite itself draws a bounded, derandomized count (the "ci" profile in tests/python/conftest.py;
`KORVEL_HYPOTHESIS_PROFILE=sweep KORVEL_HYPOTHESIS_EXAMPLES=N python -m pytest
tests/python/test_transpile_properties.py` draws N at random under pytest, stopping at the first failure).
Exit status: 1 when a failure was found.
"""

from __future__ import annotations

import argparse
import json
import multiprocessing
import pathlib
import re
import sys
import time
from collections import defaultdict

ROOT = pathlib.Path(__file__).resolve().parent.parent
sys.path.insert(0, str(ROOT / "tests" / "python"))

from hypothesis import HealthCheck, Phase, given, seed, settings  # noqa: E402

import korvel  # noqa: E402
from test_transpile_properties import DIALECTS, queries  # noqa: E402
from tree_compare import parse_or_none, round_trip_fault, transpile_fault  # noqa: E402

ROUND_TRIP = "(round trip)"

_QUOTED = re.compile(r"'(?:[^'\\]|\\.)*'|\"(?:[^\"\\]|\\.)*\"|`[^`]*`")
_NUMBER = re.compile(r"\d+")


def shape(message: str) -> str:
    """A fault message without its texts and numbers: what its class is named by."""
    return _NUMBER.sub("#", _QUOTED.sub("…", message))


def faults_of(sql: str) -> list[tuple[str, str, str]]:
    """(source, target or ROUND_TRIP, message) for each fault the property test finds in `sql`."""
    found = []
    for source in DIALECTS:
        document = parse_or_none(sql, source)
        if document is None:
            continue
        fault = round_trip_fault(sql, document, source)
        if fault:
            found.append((source, ROUND_TRIP, fault))
        for target in DIALECTS:
            fault = transpile_fault(sql, document, source, target)
            if fault:
                found.append((source, target, fault))
    return found


def fault_in_pair(sql: str, source: str, target: str) -> str | None:
    document = parse_or_none(sql, source)
    if document is None:
        return None
    if target == ROUND_TRIP:
        return round_trip_fault(sql, document, source)
    return transpile_fault(sql, document, source, target)


def explore(job: tuple[int, int]) -> tuple[int, dict]:
    """Draws `count` examples from seed `seed_value`; the first example of each class, the count of examples
    that showed it, and one message."""
    seed_value, count = job
    classes: dict = {}
    drawn = 0

    @seed(seed_value)
    @settings(max_examples=count, database=None, deadline=None, derandomize=False,
              phases=[Phase.generate], suppress_health_check=list(HealthCheck))
    @given(queries())
    def run(sql):
        nonlocal drawn
        drawn += 1
        for source, target, message in faults_of(sql):
            key = (source, target, shape(message))
            if key in classes:
                classes[key][1] += 1
                if len(sql) < len(classes[key][0]):
                    classes[key][0], classes[key][2] = sql, message
            else:
                classes[key] = [sql, 1, message]

    run()
    return drawn, classes


_TOKEN = re.compile(r"\s+|'(?:[^']|'')*'|\"[^\"]*\"|\w+(?:\.\w+)*|<>|!=|>=|<=|\|\||.")


def tokens_of(sql: str) -> list[str]:
    return [t for t in _TOKEN.findall(sql) if not t.isspace()]


def joined(tokens: list[str]) -> str:
    text = ""
    for t in tokens:
        if text and not (t in ",)" or text.endswith("(") or (t == "(" and re.search(r"\w$", text))):
            text += " "
        text += t
    return text


def matching(tokens: list[str], i: int) -> int | None:
    depth = 0
    for j in range(i, len(tokens)):
        depth += tokens[j] == "("
        depth -= tokens[j] == ")"
        if depth == 0:
            return j
    return None


def candidates(tokens: list[str]):
    """Smaller texts: a parenthesized group (with the word before it, a call) replaced by one of its parts or a
    name, a run of tokens left out, a name or literal made plain."""
    n = len(tokens)
    for i, t in enumerate(tokens):
        if t != "(":
            continue
        j = matching(tokens, i)
        if j is None:
            continue
        inner, depth, parts, part = tokens[i + 1:j], 0, [], []
        for u in inner:
            depth += (u == "(") - (u == ")")
            if depth == 0 and (u == "," or u.upper() in {"AS", "FROM", "FOR", "IN", "THEN", "ELSE", "WHEN", "AND",
                                                        "OR", "PLACING", "BETWEEN", "LIKE", "IS", "END"}):
                parts.append(part)
                part = []
            else:
                part.append(u)
        parts.append(part)
        starts = [i - 1, i] if i > 0 and re.match(r"\w", tokens[i - 1]) else [i]
        for start in starts:
            for replacement in [p for p in parts if p] + [["a"], ["1"]]:
                yield tokens[:start] + replacement + tokens[j + 1:]
            yield tokens[:start] + inner + tokens[j + 1:]
    for size in (8, 4, 3, 2, 1):
        for i in range(0, n - size + 1):
            yield tokens[:i] + tokens[i + size:]
    for i, t in enumerate(tokens):
        for plain in ("a", "1"):
            if t != plain and re.match(r"[\w'\"]", t) and t.upper() not in {"SELECT", "FROM", "WHERE", "CAST", "AS"}:
                yield tokens[:i] + [plain] + tokens[i + 1:]


def minimal(job: tuple[tuple[str, str, str], str]) -> tuple[tuple[str, str, str], str, str]:
    """The class's example made smaller while it shows the class: (key, minimal text, its message)."""
    key, sql = job
    source, target, kind = key
    message = fault_in_pair(sql, source, target)
    tokens = tokens_of(sql)
    improved = True
    while improved:
        improved = False
        for candidate in candidates(tokens):
            text = joined(candidate)
            if len(text) >= len(joined(tokens)):
                continue
            fault = fault_in_pair(text, source, target)
            if fault and shape(fault) == kind:
                tokens, message, improved = candidate, fault, True
                break
    return key, joined(tokens), message


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--examples", type=int, default=30_000, help="examples drawn in all (default 30,000)")
    parser.add_argument("--jobs", type=int, default=3, help="processes, one per core (default 3)")
    parser.add_argument("--seed", type=int, default=0, help="the first process's seed (default 0)")
    parser.add_argument("--json", type=pathlib.Path, help="also write the classes to this file")
    args = parser.parse_args()
    jobs = max(1, args.jobs)
    share = [args.examples // jobs + (i < args.examples % jobs) for i in range(jobs)]
    started = time.monotonic()
    classes: dict = {}
    drawn = 0
    with multiprocessing.Pool(jobs) as pool:
        for count, found in pool.imap_unordered(explore, [(args.seed + i, n) for i, n in enumerate(share) if n]):
            drawn += count
            for key, (sql, hits, message) in found.items():
                if key not in classes:
                    classes[key] = [sql, 0, message]
                classes[key][1] += hits
                if len(sql) < len(classes[key][0]):
                    classes[key][0], classes[key][2] = sql, message
        shrunk = pool.map(minimal, [(key, value[0]) for key, value in classes.items()])
    explored = time.monotonic() - started
    # one entry per minimal text and fault shape: the pairs it shows in
    groups: dict = defaultdict(list)
    for key, sql, message in shrunk:
        groups[(sql, key[2])].append((key, message, classes[key][1]))
    print(f"korvel {korvel.__version__}: {drawn} examples, {len(DIALECTS)} dialects "
          f"({len(DIALECTS) ** 2} pairs and {len(DIALECTS)} round trips each), {explored:.0f} s")
    print(f"{len(classes)} classes of failure, {len(groups)} minimal examples")
    report = []
    for (sql, kind), members in sorted(groups.items(), key=lambda g: -sum(m[2] for m in g[1])):
        pairs = ", ".join(f"{k[0]} -> {k[1]}" if k[1] != ROUND_TRIP else f"{k[0]} {ROUND_TRIP}"
                          for k, _, _ in members)
        hits = sum(m[2] for m in members)
        print(f"\n{sql!r}  ({hits} hits)\n  pairs: {pairs}\n  {members[0][1]}")
        report.append({"sql": sql, "kind": kind, "hits": hits, "message": members[0][1],
                       "pairs": [[k[0], k[1]] for k, _, _ in members]})
    if args.json:
        args.json.write_text(json.dumps({"examples": drawn, "failures": report}, indent=1), encoding="utf-8")
    return 1 if classes else 0


if __name__ == "__main__":
    sys.exit(main())
