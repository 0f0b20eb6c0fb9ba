"""Helpers for dialect tests: parse documents squeezed to compact, exact
fragments (the squeezing and the error tuple come from helpers.py).

Every node meta becomes "start-end#id", and every `sym` of an identifier
becomes the identifier's text, so an expected fragment pins spans, node ids
and names at a glance.
"""

import functools

import helpers
import korvel
from helpers import error  # noqa: F401 (re-exported)

# The statements of `sql` under `dialect`, each identifier named by its text.
statements = functools.partial(helpers.statements, texts="source")
statement = functools.partial(helpers.statement, texts="source")


def query(sql, dialect):
    return statement(sql, dialect)["Query"]["query"]


def select(sql, dialect):
    return query(sql, dialect)["body"]["Select"]["select"]


def projection(sql, dialect):
    """The expressions of the select items of `SELECT ...`."""
    return [next(iter(item.values()))["expr"] for item in select(sql, dialect)["projection"]]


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
