"""Helpers of the statement tests: parse one statement to a squeezed tree
(every meta written as "start-end#id", so spans and node ids are pinned
exactly) with symbols as their texts; errors as tuples come from
query_trees.
"""

import korvel
from helpers import load_document, symbol_text
from query_trees import error, squeeze  # noqa: F401 (error is re-exported)

# The dialects whose statements go through the shared ANSI-like dispatcher.
STANDARD = ["ansi", "hive", "mssql", "redshift", "clickhouse", "databricks", "bigquery", "snowflake"]


def document(sql, dialect="lenient"):
    return load_document(korvel.parse(sql, dialect=dialect))


def statement(sql, dialect="lenient"):
    """The one statement of `sql`, squeezed, with every symbol as its text."""
    doc = document(sql, dialect)
    (stmt,) = squeeze(_with_texts(doc, doc["statements"]))
    return stmt


def _with_texts(doc, o):
    if isinstance(o, dict):
        return {k: symbol_text(doc, v) if k == "sym" else _with_texts(doc, v) for k, v in o.items()}
    if isinstance(o, list):
        return [_with_texts(doc, x) for x in o]
    return o


def ident(sym, meta, quote="None"):
    return {"sym": sym, "quote": quote, "meta": meta}


END = "`;` or end of input after a statement"
