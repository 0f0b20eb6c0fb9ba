"""Helpers for dialect tests: parse documents squeezed to compact, exact
fragments.

Every node meta becomes "start-end#id", and every `sym` of an identifier
becomes the identifier's text, so an expected fragment pins spans, node ids
and names at a glance.
"""

import pytest

import korvel
from helpers import load_document


def squeeze(o, source=""):
    if isinstance(o, dict):
        if set(o) == {"span", "node_id"}:
            return f'{o["span"]["start"]}-{o["span"]["end"]}#{o["node_id"]}'
        out = {k: squeeze(v, source) for k, v in o.items()}
        if "sym" in o and "meta" in o and "quote" in o:
            span = o["meta"]["span"]
            text = source[span["start"]:span["end"]]
            out["sym"] = text if o["quote"] == "None" else text[1:-1]
        return out
    if isinstance(o, list):
        return [squeeze(x, source) for x in o]
    return o


def statements(sql, dialect):
    doc = load_document(korvel.parse(sql, dialect=dialect))
    return squeeze(doc["statements"], doc["source"])


def statement(sql, dialect):
    (stmt,) = statements(sql, dialect)
    return stmt


def query(sql, dialect):
    return statement(sql, dialect)["Query"]["query"]


def select(sql, dialect):
    return query(sql, dialect)["body"]["Select"]["select"]


def projection(sql, dialect):
    """The expressions of the select items of `SELECT ...`."""
    return [next(iter(item.values()))["expr"] for item in select(sql, dialect)["projection"]]


def error(sql, dialect):
    """(expected, found, start, end) of the parse error."""
    with pytest.raises(korvel.SqlParseError) as info:
        korvel.parse(sql, dialect=dialect)
    e = info.value
    return (e.expected, e.found, e.span_start, e.span_end)


def not_available(sql, dialect):
    with pytest.raises(NotImplementedError) as info:
        korvel.parse(sql, dialect=dialect)
    return str(info.value)


def kinds(o):
    """The variant names of a tree, outermost first, depth-first."""
    out = []
    if isinstance(o, dict):
        for k, v in o.items():
            if k[:1].isupper():
                out.append(k)
            out.extend(kinds(v))
    elif isinstance(o, list):
        for x in o:
            out.extend(kinds(x))
    return out
