"""Every list of a parse document emptied one at a time (and, asked to, an
item taken out of each list and each member that holds a node dropped),
rendered by render_document in the document's dialect and into others, and
the text read back: what tools/emptied_list_sweep.py sweeps over the corpora
and the suite runs a sample of (test_document_empty_names.py). A rendering
that goes out must read in its dialect, as the edited document's tree (ids,
spans and spellings aside); a part whose lack no text of the dialect reads so
is refused instead, naming the node and the member."""

from __future__ import annotations

import json
from collections import Counter

import korvel
import tree_compare

EMPTY_LIST = "which no text of it reads"
# the edits swept: "empty" a list emptied, "item" an item taken out of a
# list of two or more (its first and its last), "member" a member holding a
# node set to null (the reader refuses one that may not be absent)
EDITS = ("empty", "item", "member")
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
    return edited(doc, path, [])


def edited(doc: dict, path: tuple, value) -> str:
    """The document's text with the value at `path` (under "statements")
    replaced by `value` (`DROP`: the list item taken out)."""
    holder = doc["statements"]
    for key in path[:-1]:
        holder = holder[key]
    kept = holder[path[-1]]
    if value is DROP:
        del holder[path[-1]]
    else:
        holder[path[-1]] = value
    try:
        return json.dumps(doc)
    finally:
        if value is DROP:
            holder.insert(path[-1], kept)
        else:
            holder[path[-1]] = kept


DROP = object()


def edits(statements, kinds=EDITS):
    """(kind, path, value) of each edit of `kinds` to the statements."""
    def walk(node, path):
        if isinstance(node, list):
            if node and path and "empty" in kinds:
                yield "empty", path, []
            if len(node) > 1 and path and "item" in kinds:
                for i in sorted({0, len(node) - 1}):
                    yield "item", path + (i,), DROP
            for i, item in enumerate(node):
                yield from walk(item, path + (i,))
        elif isinstance(node, dict):
            for key, value in node.items():
                if "member" in kinds and key != "meta" and isinstance(value, dict) and path:
                    yield "member", path + (key,), None
                yield from walk(value, path + (key,))
    yield from walk(statements, ())


def outcome(document: str, target: str, own: bool = False) -> str:
    """What render_document makes of the document for `target`: "unreadable"
    when the text it returns does not read in the target, "other tree" when
    it reads in the document's own dialect (`own`) as another tree than the
    document's, "read", or the kind of refusal ("empty list": one naming the
    part, "refused")."""
    try:
        text = korvel.render_document(document, target)
    except korvel.SerializationError as e:
        return "empty list" if EMPTY_LIST in str(e) else "refused"
    except korvel.KorvelError:
        return "refused"
    try:
        reread = korvel.parse(text, target)
    except korvel.KorvelError:
        return "unreadable"
    if own and tree_compare.comparable(reread) != tree_compare.comparable(document):
        return "other tree"
    return "read"


def sweep(rows, targets=None, faults=None, kinds=("empty",)) -> Counter:
    """Counts of the outcomes over every edit of `kinds` of every (dialect,
    sql) row, in its own dialect ("own …") and into each of `targets` (all
    dialects but its own when None; "into …"), of the documents whose
    rendering reads back as parse wrote them ("lists": the edits). Each text
    unreadable, or read as another tree, is passed to `faults` as (dialect,
    target, sql, path)."""
    counts: Counter = Counter()
    for dialect, sql in rows:
        try:
            document = korvel.parse(sql, dialect)
        except korvel.KorvelError:
            continue
        doc = json.loads(document)
        counts["documents"] += 1
        # a document whose rendering its dialect does not read as parse wrote
        # it is a fault of another kind than an edit's
        if outcome(document, dialect, own=True) != "read":
            counts["documents not read back as parsed"] += 1
            continue
        others = [t for t in (targets if targets is not None else DIALECTS) if t != dialect]
        for kind, path, value in list(edits(doc["statements"], kinds)):
            counts["lists"] += 1
            counts[f"edits {kind}"] += 1
            changed = edited(doc, path, value)
            for target, side in [(dialect, "own")] + [(t, "into") for t in others]:
                result = outcome(changed, target, own=side == "own")
                counts[f"{side} {result}"] += 1
                if result in ("unreadable", "other tree") and faults is not None:
                    faults(dialect, target, sql, path)
    return counts
