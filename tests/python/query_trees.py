"""Helpers of the query tests: parse to a squeezed tree or to an error tuple.

Every node's meta is squeezed to "start-end#id", so the expected fragments
pin spans and node ids exactly.

The squeezing, the statements and the error tuple come from helpers.py.
"""

from helpers import error, squeeze, statements  # noqa: F401 (re-exported)

# Dialects that use the shared standard forms throughout.
STANDARD = ["ansi", "bigquery", "redshift"]


def query(sql, dialect="lenient", **kw):
    (stmt,) = statements(sql, dialect, **kw)
    return stmt["Query"]["query"]


def select(sql, dialect="lenient"):
    return query(sql, dialect)["body"]["Select"]["select"]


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
