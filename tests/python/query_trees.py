"""Helpers of the query tests: parse to a squeezed tree or to an error tuple.

Every node's meta is squeezed to "start-end#id", so the expected fragments
pin spans and node ids exactly.
"""

import pytest

import korvel
from helpers import load_document

# Dialects that use the shared standard forms throughout.
STANDARD = ["ansi", "bigquery", "redshift"]


def squeeze(o):
    if isinstance(o, dict):
        if set(o) == {"span", "node_id"}:
            return f'{o["span"]["start"]}-{o["span"]["end"]}#{o["node_id"]}'
        return {k: squeeze(v) for k, v in o.items()}
    if isinstance(o, list):
        return [squeeze(x) for x in o]
    return o


def statements(sql, dialect="lenient", **kw):
    return squeeze(load_document(korvel.parse(sql, dialect=dialect, **kw))["statements"])


def query(sql, dialect="lenient", **kw):
    (stmt,) = statements(sql, dialect, **kw)
    return stmt["Query"]["query"]


def select(sql, dialect="lenient"):
    return query(sql, dialect)["body"]["Select"]["select"]


def error(sql, dialect="lenient", **kw):
    with pytest.raises(korvel.SqlParseError) as info:
        korvel.parse(sql, dialect=dialect, **kw)
    e = info.value
    return (e.expected, e.found, e.span_start, e.span_end)


def lit(start, end, lit_id, kind="Integer"):
    return {"Literal": {"literal": {"kind": kind, "meta": f"{start}-{end}#{lit_id}"}, "meta": f"{start}-{end}#{lit_id + 1}"}}


def col(sym, start, end, ident_id):
    return {"Column": {"name": [{"sym": sym, "quote": "None", "meta": f"{start}-{end}#{ident_id}"}],
                       "meta": f"{start}-{end}#{ident_id + 1}"}}


def metas(o, out=None):
    """Every squeezed meta of a tree, in document order."""
    out = [] if out is None else out
    if isinstance(o, dict):
        for k, v in o.items():
            if k == "meta" and isinstance(v, str):
                out.append(v)
            else:
                metas(v, out)
    elif isinstance(o, list):
        for x in o:
            metas(x, out)
    return out


def ids(o):
    return sorted(int(m.split("#")[1]) for m in metas(o))
