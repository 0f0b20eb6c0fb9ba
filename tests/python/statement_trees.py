"""Helpers of the statement tests: parse one statement to a squeezed tree
(every meta written as "start-end#id", so spans and node ids are pinned
exactly) with symbols as their texts. The helpers themselves live in
helpers.py.
"""

import functools

import helpers
from helpers import error, ident  # noqa: F401 (re-exported)

# The dialects whose statements go through the shared ANSI-like dispatcher.
STANDARD = ["ansi", "hive", "mssql", "redshift", "clickhouse", "databricks", "bigquery", "snowflake"]

# The one statement of `sql`, squeezed, with every symbol as its text.
statement = functools.partial(helpers.statement, texts="symbols")

END = "`;` or end of input after a statement"
