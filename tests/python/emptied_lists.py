"""Every list of a parse document emptied one at a time, rendered by
render_document in the document's dialect and into others, and the text read
back: what tools/emptied_list_sweep.py sweeps over the corpora and the suite
runs a sample of (test_document_empty_names.py). A rendering that goes out
must read in its dialect; a list whose emptiness no text of the dialect reads
is refused instead, naming the node and the member."""

from __future__ import annotations

import json
from collections import Counter

import korvel

EMPTY_LIST = "which no text of it reads"
DIALECTS = ["ansi", "postgres", "mysql", "sqlite", "duckdb", "bigquery", "hive", "clickhouse", "databricks", "mssql",
            "snowflake", "redshift", "lenient"]


def list_paths(node, path=()):
    """The paths of the non-empty lists under `node`, outermost first."""
    if isinstance(node, list):
        if node:
            yield path
        for i, item in enumerate(node):
            yield from list_paths(item, path + (i,))
    elif isinstance(node, dict):
        for key, value in node.items():
            yield from list_paths(value, path + (key,))


def emptied(doc: dict, path: tuple) -> str:
    """The document's text with the list at `path` (under "statements") emptied."""
    holder = doc["statements"]
    for key in path[:-1]:
        holder = holder[key]
    kept = holder[path[-1]]
    holder[path[-1]] = []
    try:
        return json.dumps(doc)
    finally:
        holder[path[-1]] = kept


def outcome(document: str, target: str) -> str:
    """What render_document makes of the document for `target`: "unreadable"
    when the text it returns does not read in the target, "read", or the kind
    of refusal ("empty list", "refused")."""
    try:
        text = korvel.render_document(document, target)
    except korvel.SerializationError as e:
        return "empty list" if EMPTY_LIST in str(e) else "refused"
    except korvel.KorvelError:
        return "refused"
    try:
        korvel.parse(text, target)
    except korvel.KorvelError:
        return "unreadable"
    return "read"


def sweep(rows, targets=None, faults=None) -> Counter:
    """Counts of the outcomes over every list of every (dialect, sql) row,
    in its own dialect ("own …") and into each of `targets` (all dialects but
    its own when None; "into …"), of the documents whose rendering reads
    back as parse wrote them. Each unreadable text is passed to `faults` as
    (dialect, target, sql, path)."""
    counts: Counter = Counter()
    for dialect, sql in rows:
        try:
            doc = json.loads(korvel.parse(sql, dialect))
        except korvel.KorvelError:
            continue
        counts["documents"] += 1
        # a document whose rendering its dialect does not read as parse wrote
        # it is a fault of another kind than an emptied list's
        if outcome(json.dumps(doc), dialect) != "read":
            counts["documents not read back as parsed"] += 1
            continue
        others = [t for t in (targets if targets is not None else DIALECTS) if t != dialect]
        for path in list(list_paths(doc["statements"])):
            if not path:
                continue  # the statement list itself
            counts["lists"] += 1
            document = emptied(doc, path)
            for target, side in [(dialect, "own")] + [(t, "into") for t in others]:
                result = outcome(document, target)
                counts[f"{side} {result}"] += 1
                if result == "unreadable" and faults is not None:
                    faults(dialect, target, sql, path)
    return counts
