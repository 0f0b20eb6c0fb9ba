"""EXPLAIN of the dialects that share one form: bare and parenthesized
options, the FORMAT word, the explained statement, node ids (the Statement
before its payload) and error texts."""

import pytest

from statement_trees import END, error, ident, statement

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


# ---- the lenient and mysql form: EXPLAIN, DESCRIBE and DESC, and the table form ----


@pytest.mark.parametrize("dialect", ["lenient", "mysql"])
@pytest.mark.parametrize("sql,spelling", [("EXPLAIN SELECT 1", "Explain"), ("DESCRIBE SELECT 1", "Describe"),
                                          ("DESC SELECT 1", "Desc")])
def test_explain_words_of_the_statement_form(sql, spelling, dialect):
    e = statement(sql, dialect)["Explain"]
    assert (e["explain"]["spelling"], e["explain"]["parenthesized"], e["explain"]["options"]) == (spelling, False, [])


DESCRIBE = [
    ("DESCRIBE t", {"keyword": "Describe", "table": [ident("t", "9-10#1")], "column": None, "meta": "0-10#3"},
     "0-10#2"),
    ("EXPLAIN t c",
     {"keyword": "Explain", "table": [ident("t", "8-9#1")],
      "column": {"Name": {"name": ident("c", "10-11#2"), "meta": "10-11#3"}}, "meta": "0-11#5"}, "0-11#4"),
    ("DESC db.t 'c%'",
     {"keyword": "Desc", "table": [ident("db", "5-7#1"), ident("t", "8-9#2")],
      "column": {"Wild": {"pattern": {"kind": "String", "meta": "10-14#3"}, "meta": "10-14#4"}}, "meta": "0-14#6"},
     "0-14#5"),
]


@pytest.mark.parametrize("dialect", ["lenient", "mysql"])
@pytest.mark.parametrize("sql,payload,meta", DESCRIBE)
def test_describe_table_form(sql, payload, meta, dialect):
    assert statement(sql, dialect) == {"Describe": {"describe": payload, "meta": meta}}


@pytest.mark.parametrize("sql,parenthesized,options", [
    ("EXPLAIN (ANALYZE true) SELECT 1", True,
     [{"Analyze": {"value": ident("true", "17-21#1"), "meta": "9-21#2"}}]),
    ("EXPLAIN (COSTS off) SELECT 1", True,
     [{"Other": {"name": ident("COSTS", "9-14#1"), "value": ident("off", "15-18#2"), "meta": "9-18#3"}}]),
    ("EXPLAIN ANALYSE VERBOSE SELECT 1", False,
     [{"Analyze": {"value": None, "meta": "8-15#1"}}, {"Verbose": {"value": None, "meta": "16-23#2"}}]),
])
def test_lenient_explain_options(sql, parenthesized, options):
    e = statement(sql)["Explain"]["explain"]
    assert (e["parenthesized"], e["options"]) == (parenthesized, options)


LENIENT_ERRORS = [
    # A keyword outside the refused set after the word is a table name.
    ("EXPLAIN UPDATE t SET a = 1", (END, "SET", 17, 20)),
    ("EXPLAIN (FORMAT = JSON) SELECT 1", ("a format: `TEXT`, `XML`, `JSON`, or `YAML`", "=", 16, 17)),
    ("EXPLAIN (ANALYZE 1) SELECT 1", ("an alias", "1", 17, 18)),
    ("EXPLAIN (ANALYZE SELECT 1", ("`)` to close the EXPLAIN option list", "1", 24, 25)),
    ("EXPLAIN (SELECT 1)", ("an identifier", "SELECT", 9, 15)),
    ("DESCRIBE t c d", (END, "d", 13, 14)),
]


@pytest.mark.parametrize("sql,expected", LENIENT_ERRORS)
def test_lenient_explain_errors(sql, expected):
    assert error(sql) == expected
