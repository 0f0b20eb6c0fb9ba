"""Helpers of the mysql tests: parse in mysql to a squeezed tree (every meta
as "start-end#id") or to an error tuple (expected, found, start, end)."""


import pytest

import korvel
from helpers import load_document

from query_trees import squeeze


def statements(sql):
    return squeeze(load_document(korvel.parse(sql, dialect="mysql"))["statements"])


def statement(sql):
    (stmt,) = statements(sql)
    return stmt


def query(sql):
    return statement(sql)["Query"]["query"]


def select(sql):
    return query(sql)["body"]["Select"]["select"]


def item(sql):
    """The expression of the one select item of `SELECT <sql>`."""
    (it,) = select(f"SELECT {sql}")["projection"]
    return it["Expr"]["expr"]


def error(sql):
    with pytest.raises(korvel.SqlParseError) as info:
        korvel.parse(sql, dialect="mysql")
    e = info.value
    return (e.expected, e.found, e.span_start, e.span_end)


def render(sql):
    return korvel.render_sql(sql, dialect="mysql")
