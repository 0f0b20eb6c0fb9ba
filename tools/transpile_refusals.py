"""The form of transpile's refusals over a corpus of statements, transpiled into every dialect.

Every statement of the corpus (JSON lines {"dialect", "origin", "sql"}, gzip or plain) is transpiled from its
dialect into each of the thirteen dialects. The script prints the refusal classes (a message with the target's
name, the quoted SQL and the numbers taken out), with a count and one example each, and checks the form of every
refusal:

- no parser's expectation text ("it expects ... there");
- the target dialect named by its name, first (the capability check's "target does not support ..." messages keep
  the words they are given, and are counted apart);
- the input's construct quoted last, with its span in the input: "`text` at bytes S..E", the text being the input's
  bytes there (a long one cut to its head and tail around "…"), and the span that of a node of the input's tree (or
  of clause words that lie in none, GROUP BY ALL).

    PYTHONPATH=.site python tools/transpile_refusals.py [--corpus PATH] [--classes N] [--after TEXT]

`--after TEXT` puts TEXT (a comment, say `' -- c'`) after every statement first: the refusals must keep their
places in the input.

`--write-sample PATH` writes the statements of a sample that covers every refusal class (a few of each, up to
`--per-class`) as JSON lines {"dialect", "target", "sql"}: tests/data/transpile_sample.jsonl, which the tests
check, is written so:

    PYTHONPATH=.site python tools/transpile_refusals.py --write-sample tests/data/transpile_sample.jsonl
"""

from __future__ import annotations

import argparse
import collections
import gzip
import json
import pathlib
import re
import sys

import korvel

ROOT = pathlib.Path(__file__).resolve().parent.parent
CORPUS = ROOT.parent / "shared" / "data" / "transpile_corpus.jsonl.gz"
DIALECTS = ["ansi", "postgres", "mysql", "sqlite", "duckdb", "bigquery", "hive", "clickhouse", "databricks",
            "mssql", "snowflake", "redshift", "lenient"]

# The capability check's messages, whose words are given.
CAPABILITY = "target does not support "
QUOTED = re.compile(r"`(?:[^`]|``)*`", re.S)
NUMBER = re.compile(r"\d+")
PLACED = re.compile(r"` at bytes (\d+)\.\.(\d+)$")
EXPECTATION = re.compile(r"\bexpect(s|ed)\b")
# A quoted text longer than this keeps its first and last CUT_END bytes (refusals.cpp).
CUT_LIMIT = 120
CUT_END = 60


def read_corpus(path: pathlib.Path) -> list[dict]:
    opener = gzip.open if path.suffix == ".gz" else open
    with opener(path, "rt", encoding="utf-8") as f:
        return [json.loads(line) for line in f if line.strip()]


def message_class(message: str, target: str) -> str:
    if message.startswith(target + " "):
        message = "T" + message[len(target):]
    return NUMBER.sub("N", QUOTED.sub("`…`", message))


def cut(text: bytes) -> bytes:
    """The input's bytes as a message quotes them: whole when short, else head … tail on character bounds."""
    if len(text) <= CUT_LIMIT:
        return text
    head, tail = CUT_END, len(text) - CUT_END
    while head > 0 and (text[head] & 0xC0) == 0x80:
        head -= 1
    while tail < len(text) and (text[tail] & 0xC0) == 0x80:
        tail += 1
    return text[:head] + "…".encode() + text[tail:]


def form_faults(message: str, sql: str, target: str) -> list[str]:
    """What the refusal lacks of its form: empty when it has all of it."""
    faults = []
    if EXPECTATION.search(message):
        faults.append("a parser's expectation")
    if message.startswith(CAPABILITY):
        return faults
    if not message.startswith(target + " "):
        faults.append("no target name")
    placed = PLACED.search(message)
    if placed is None:
        faults.append("no input construct placed")
    else:
        start, end = int(placed.group(1)), int(placed.group(2))
        quoted = ("`" + cut(sql.encode()[start:end]).decode(errors="replace") + placed.group(0))
        if not message.endswith(quoted):
            faults.append("the quote is not the input's bytes there")
    return faults


def node_spans(document: str) -> set[tuple[int, int]]:
    """Every node's span in a parse document."""
    spans = set()
    stack = [json.loads(document)["statements"]]
    while stack:
        node = stack.pop()
        if isinstance(node, dict):
            meta = node.get("meta")
            if isinstance(meta, dict) and isinstance(meta.get("span"), dict):
                spans.add((meta["span"]["start"], meta["span"]["end"]))
            stack.extend(node.values())
        elif isinstance(node, list):
            stack.extend(node)
    return spans


def quotes_a_construct(message: str, sql: str, source: str) -> bool:
    """Whether the quoted input is one construct of the input's tree (with the parentheses its text opens), or
    clause words that lie in none (GROUP BY ALL)."""
    placed = PLACED.search(message)
    if placed is None:
        return False
    start, end = int(placed.group(1)), int(placed.group(2))
    text = sql.encode()[start:end].decode(errors="replace")
    spans = node_spans(korvel.parse(sql, dialect=source))
    data = sql.encode()
    starts, ends = [start], [end]
    while starts[-1] < end and data[starts[-1]:starts[-1] + 1] in (b"(", b" ", b"\t", b"\n"):
        starts.append(starts[-1] + 1)
    while ends[-1] > start and data[ends[-1] - 1:ends[-1]] in (b")", b" ", b"\t", b"\n"):
        ends.append(ends[-1] - 1)
    # a name of several parts, or a list the tree holds no node for (a column definition list): from its first
    # part's start to its last one's end
    parted = any(words in message for words in (" has no names of ", " definition list ", " of a qualified name"))
    named = parted and any(s in starts for s, _ in spans) and any(e in ends for _, e in spans)
    return (any((a, b) in spans for a in starts for b in ends)
            or f" has no {text.upper()}: " in message or named)


def refusals(rows: list[dict]):
    """(row index, target, message) of every refusal."""
    for i, row in enumerate(rows):
        for target in DIALECTS:
            try:
                korvel.transpile(row["sql"], source_dialect=row["dialect"], target_dialect=target)
            except korvel.RenderError as e:
                yield i, target, str(e)
            except korvel.KorvelError:
                pass


def main() -> None:
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--corpus", type=pathlib.Path, default=CORPUS)
    parser.add_argument("--classes", type=int, default=40, help="how many of the biggest classes to print")
    parser.add_argument("--write-sample", type=pathlib.Path, help="write a sample covering every class here")
    parser.add_argument("--per-class", type=int, default=1, help="statements of each class in the sample")
    parser.add_argument("--longest", type=int, default=1500, help="longest statement taken into the sample")
    parser.add_argument("--after", default="", help="text put after every statement (a comment)")
    args = parser.parse_args()

    rows = read_corpus(args.corpus)
    for row in rows:
        row["sql"] += args.after
    classes: collections.Counter[str] = collections.Counter()
    examples: dict[str, list[tuple[int, str, str]]] = collections.defaultdict(list)
    faults: collections.Counter[str] = collections.Counter()
    fault_examples: dict[str, tuple[int, str, str]] = {}
    total = capability = formed = 0
    for i, target, message in refusals(rows):
        total += 1
        capability += message.startswith(CAPABILITY)
        shape = message_class(message, target)
        classes[shape] += 1
        if len(examples[shape]) < args.per_class and len(rows[i]["sql"]) <= args.longest:
            examples[shape].append((i, target, message))
        found = form_faults(message, rows[i]["sql"], target)
        if not message.startswith(CAPABILITY) and not quotes_a_construct(message, rows[i]["sql"], rows[i]["dialect"]):
            found.append("the quote is no construct of the input")
        formed += not message.startswith(CAPABILITY) and not found
        for fault in found:
            faults[fault] += 1
            fault_examples.setdefault(fault, (i, target, message))

    print(f"{len(rows)} statements into {len(DIALECTS)} dialects: {total} refusals, {len(classes)} classes")
    print(f"  the capability check's (words given, no target name): {capability}")
    named = total - capability
    print(f"  naming the target, quoting a construct of the input with its span: {formed} of {named}")
    expectation = faults["a parser's expectation"]
    print(f"  with a parser's expectation text: {expectation}")
    for fault, count in faults.most_common():
        i, target, message = fault_examples[fault]
        print(f"  FAULT {fault}: {count}, e.g. {rows[i]['dialect']} -> {target}: {message[:200]}")
    print()
    for shape, count in classes.most_common(args.classes):
        i, target, message = (examples[shape] or [(0, "", "")])[0]
        print(f"{count:7d}  {shape[:140]}")
        if message:
            print(f"         e.g. {rows[i]['dialect']} -> {target}: {message[:160]}")

    if args.write_sample:
        picked = sorted({(i, target) for shape in examples for i, target, _ in examples[shape]})
        with open(args.write_sample, "w", encoding="utf-8") as f:
            for i, target in picked:
                row = {"dialect": rows[i]["dialect"], "target": target, "sql": rows[i]["sql"]}
                f.write(json.dumps(row, ensure_ascii=False) + "\n")
        print(f"\nwrote {len(picked)} statements to {args.write_sample}", file=sys.stderr)


if __name__ == "__main__":
    main()
