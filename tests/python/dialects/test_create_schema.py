"""CREATE SCHEMA in postgres and duckdb: the tree of each form (every meta
squeezed to "start-end#id", identifiers named by their source text)."""

import pytest

from document_helpers import statement
from helpers import ident


@pytest.mark.parametrize(
    "sql, schema, statement_meta, dialect",
    [
        ("CREATE SCHEMA AUTHORIZATION app_owner",
         {"if_not_exists": False, "name": None, "authorization": ident("app_owner", 28, 37, 1), "elements": [],
          "meta": "0-37#2"}, "0-37#3", "postgres"),
        ("CREATE SCHEMA s.x AUTHORIZATION o",
         {"if_not_exists": False, "name": [ident("s", 14, 15, 1), ident("x", 16, 17, 2)],
          "authorization": ident("o", 32, 33, 3), "elements": [], "meta": "0-33#4"}, "0-33#5", "postgres"),
        ("CREATE SCHEMA IF NOT EXISTS s",
         {"if_not_exists": True, "name": [ident("s", 28, 29, 1)], "authorization": None, "elements": [],
          "meta": "0-29#2"}, "0-29#3", "postgres"),
        ("CREATE SCHEMA s",
         {"if_not_exists": False, "name": [ident("s", 14, 15, 1)], "authorization": None, "elements": [],
          "meta": "0-15#2"}, "0-15#3", "duckdb"),
        ("CREATE SCHEMA AUTHORIZATION joe",
         {"if_not_exists": False, "name": None, "authorization": ident("joe", 28, 31, 1), "elements": [],
          "meta": "0-31#2"}, "0-31#3", "duckdb"),
        ("CREATE SCHEMA a.b AUTHORIZATION joe",
         {"if_not_exists": False, "name": [ident("a", 14, 15, 1), ident("b", 16, 17, 2)],
          "authorization": ident("joe", 32, 35, 3), "elements": [], "meta": "0-35#4"}, "0-35#5", "duckdb"),
        ("CREATE SCHEMA IF NOT EXISTS s;",
         {"if_not_exists": True, "name": [ident("s", 28, 29, 1)], "authorization": None, "elements": [],
          "meta": "0-29#2"}, "0-29#3", "duckdb"),
    ],
)
def test_create_schema(sql, schema, statement_meta, dialect):
    assert statement(sql, dialect) == {"CreateSchema": {"schema": schema, "meta": statement_meta}}
