"""Helpers of the mysql tests: parse in mysql to a squeezed tree (every meta
as "start-end#id") or to an error tuple (expected, found, start, end)."""

import json

import pytest

import korvel


def squeeze(o):
    if isinstance(o, dict):
        if set(o) == {"span", "node_id"}:
            return f'{o["span"]["start"]}-{o["span"]["end"]}#{o["node_id"]}'
        return {k: squeeze(v) for k, v in o.items()}
    if isinstance(o, list):
        return [squeeze(x) for x in o]
    return o


def statements(sql):
    return squeeze(json.loads(korvel.parse(sql, dialect="mysql"))["statements"])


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
