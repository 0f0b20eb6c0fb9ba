"""Helpers of the mysql tests: parse in mysql to a squeezed tree (every meta
as "start-end#id") or to an error tuple (expected, found, start, end), through
the shared helpers of helpers.py."""

import functools

import helpers
import korvel

statements = functools.partial(helpers.statements, dialect="mysql")
statement = functools.partial(helpers.statement, dialect="mysql")
error = functools.partial(helpers.error, dialect="mysql")
item = functools.partial(helpers.item, dialect="mysql")


def query(sql):
    return statement(sql)["Query"]["query"]


def select(sql):
    return query(sql)["body"]["Select"]["select"]


def render(sql):
    return korvel.render_sql(sql, dialect="mysql")
