"""Helpers of the query tests: parse to a squeezed tree or to an error tuple.

Every node's meta is squeezed to "start-end#id", so the expected fragments
pin spans and node ids exactly.

The squeezing, the statements, the error tuple and the literal and column
expressions come from helpers.py.
"""

from helpers import col, error, lit, squeeze, statements  # noqa: F401 (re-exported)

# Dialects that use the shared standard forms throughout.
STANDARD = ["ansi", "bigquery", "redshift"]


def query(sql, dialect="lenient", **kw):
    (stmt,) = statements(sql, dialect, **kw)
    return stmt["Query"]["query"]


def select(sql, dialect="lenient"):
    return query(sql, dialect)["body"]["Select"]["select"]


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
