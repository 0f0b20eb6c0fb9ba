"""EXPLAIN of the dialects that share one form: bare and parenthesized
options, the FORMAT word, the explained statement, node ids (the Statement
before its payload) and error texts."""

import pytest

from statement_trees import error, statement

SELECT_1_AT_8 = {"Query": {"query": {
    "with": None, "body": {"Select": {"select": {
        "distinct": None, "straight_join": False,
        "projection": [{"Expr": {"expr": {"Literal": {"literal": {"kind": "Integer", "meta": "15-16#1"},
                                                      "meta": "15-16#2"}},
                                 "alias": None, "alias_spelling": "As", "meta": "15-16#3"}}],
        "into": None, "from": [], "lateral_views": [], "selection": None, "connect_by": None, "group_by": [],
        "group_by_quantifier": None, "group_by_all": None, "having": None, "windows": [], "qualify": None,
        "sample": None, "spelling": "Select", "meta": "8-16#4"}, "meta": "8-16#5"}},
    "order_by": [], "order_by_all": None, "limit_by": None, "limit": None, "settings": [], "format": None,
    "locking": [], "pipe_operators": [], "for_clause": None, "meta": "8-16#6"}, "meta": "8-16#7"}}


@pytest.mark.parametrize("dialect", ["ansi", "hive", "mssql", "redshift", "bigquery", "postgres"])
def test_plain_explain_numbers_the_statement_before_its_payload(dialect):
    assert statement("EXPLAIN SELECT 1", dialect) == {"Explain": {
        "explain": {"spelling": "Explain", "parenthesized": False, "options": [], "statement": SELECT_1_AT_8,
                    "meta": "0-16#9"},
        "meta": "0-16#8"}}


def explain_parts(sql, dialect="ansi"):
    e = statement(sql, dialect)["Explain"]
    return e["explain"]["parenthesized"], e["explain"]["options"], list(e["explain"]["statement"])[0]


OPTIONS = [
    ("EXPLAIN ANALYSE VERBOSE SELECT 1", False,
     [{"Analyze": {"value": None, "meta": "8-15#1"}}, {"Verbose": {"value": None, "meta": "16-23#2"}}], "Query"),
    ("explain analyze select 1", False, [{"Analyze": {"value": None, "meta": "8-15#1"}}], "Query"),
    ("EXPLAIN VERBOSE SELECT 1", False, [{"Verbose": {"value": None, "meta": "8-15#1"}}], "Query"),
    ("EXPLAIN (ANALYZE, FORMAT JSON) SELECT 1", True,
     [{"Analyze": {"value": None, "meta": "9-16#1"}}, {"Format": {"format": "Json", "meta": "18-29#2"}}], "Query"),
    ("EXPLAIN (Format yaml, verbose off) SELECT 1", True,
     [{"Format": {"format": "Yaml", "meta": "9-20#1"}},
      {"Verbose": {"value": {"sym": "off", "quote": "None", "meta": "30-33#2"}, "meta": "22-33#3"}}], "Query"),
    ("EXPLAIN (costs false, analyse, format text, format xml) SELECT 1", True,
     [{"Other": {"name": {"sym": "costs", "quote": "None", "meta": "9-14#1"},
                 "value": {"sym": "false", "quote": "None", "meta": "15-20#2"}, "meta": "9-20#3"}},
      {"Analyze": {"value": None, "meta": "22-29#4"}},
      {"Format": {"format": "Text", "meta": "31-42#5"}},
      {"Format": {"format": "Xml", "meta": "44-54#6"}}], "Query"),
    ("EXPLAIN EXPLAIN SELECT 1", False, [], "Explain"),
    ("EXPLAIN (ANALYZE) DELETE FROM t", True, [{"Analyze": {"value": None, "meta": "9-16#1"}}], "Delete"),
]


@pytest.mark.parametrize("sql,parenthesized,options,inner", OPTIONS)
def test_explain_options(sql, parenthesized, options, inner):
    assert explain_parts(sql) == (parenthesized, options, inner)


ERRORS = [
    ("EXPLAIN (FORMAT CSV) SELECT 1", ("a format: `TEXT`, `XML`, `JSON`, or `YAML`", "CSV", 16, 19)),
    ("EXPLAIN (FORMAT JSON SELECT 1", ("`)` to close the EXPLAIN option list", "SELECT", 21, 27)),
    ("EXPLAIN () SELECT 1", ("an identifier", ")", 9, 10)),
    ("EXPLAIN", ("a statement", "end of input", 7, 7)),
    # The bare words come in one order only: ANALYZE is left for the statement.
    ("EXPLAIN VERBOSE ANALYZE SELECT 1", ("a statement", "ANALYZE", 16, 23)),
    ("EXPLAIN ANALYZE ANALYZE SELECT 1", ("a statement", "ANALYZE", 16, 23)),
    # No bare words after the parentheses: a second list opens a query.
    ("EXPLAIN (ANALYZE) (FORMAT JSON) SELECT 1", ("a query inside the set-operation parentheses", "FORMAT", 19, 25)),
]


@pytest.mark.parametrize("sql,expected", ERRORS)
def test_explain_errors(sql, expected):
    assert error(sql, "ansi") == expected
