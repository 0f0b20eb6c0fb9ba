"""Helpers of the tests of the ansi-like dialects (ansi, hive, mssql,
redshift): the squeezed trees of query_trees.py, and the round trip of one
text through render_sql and render_document.
"""



import korvel
from query_trees import error, query, select, statements, squeeze, metas, ids  # noqa: F401

FOUR = ["ansi", "hive", "mssql", "redshift"]


def first_from(sql, dialect):
    """The first FROM item of a SELECT."""
    (item,) = select(sql, dialect)["from"][:1]
    return item


def relation(sql, dialect):
    return first_from(sql, dialect)["relation"]


def round_trips(sql, dialect):
    """render_sql's text parses back and renders to itself, and
    render_document of the parse gives the same text."""
    text = korvel.render_sql(sql, dialect=dialect)
    assert korvel.render_sql(text, dialect=dialect) == text
    assert korvel.render_document(korvel.parse(sql, dialect=dialect), dialect=dialect) == text
    return text
