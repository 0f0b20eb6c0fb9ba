"""SIGNAL, RESIGNAL and GET DIAGNOSTICS in lenient and mysql: trees with
exact spans and node ids, the error texts, and the round trip."""

import pytest

import korvel
from helpers import col
from statement_trees import END, error, ident, statement
from tree_compare import round_trip_fault

BOTH = ["lenient", "mysql"]


def string(meta):
    return {"kind": "String", "meta": meta}


TREES = [
    # the identifier, the ConditionName, the Statement, the SignalStatement
    ("SIGNAL c",
     {"Signal": {"signal": {"condition": {"ConditionName": {"name": ident("c", "7-8#1"), "meta": "7-8#2"}},
                            "set_items": [], "meta": "0-8#4"}, "meta": "0-8#3"}}),
    ("SIGNAL SQLSTATE 'x'",
     {"Signal": {"signal": {"condition": {"SqlState": {"value_keyword": False, "sqlstate": string("16-19#1"),
                                                       "meta": "7-19#2"}},
                            "set_items": [], "meta": "0-19#4"}, "meta": "0-19#3"}}),
    ("SIGNAL SQLSTATE VALUE '' SET MESSAGE_TEXT = 'y', MYSQL_ERRNO = 5",
     {"Signal": {"signal": {"condition": {"SqlState": {"value_keyword": True, "sqlstate": string("22-24#1"),
                                                       "meta": "7-24#2"}},
                            "set_items": [
                                {"name": "MessageText",
                                 "value": {"Literal": {"literal": string("44-47#3"), "meta": "44-47#4"}},
                                 "meta": "29-47#5"},
                                {"name": "MysqlErrno",
                                 "value": {"Literal": {"literal": {"kind": "Integer", "meta": "63-64#6"},
                                                       "meta": "63-64#7"}},
                                 "meta": "49-64#8"}],
                            "meta": "0-64#10"}, "meta": "0-64#9"}}),
    ("RESIGNAL", {"Resignal": {"resignal": {"condition": None, "set_items": [], "meta": "0-8#2"}, "meta": "0-8#1"}}),
    ("RESIGNAL SET MESSAGE_TEXT = 'x'",
     {"Resignal": {"resignal": {"condition": None,
                                "set_items": [{"name": "MessageText",
                                               "value": {"Literal": {"literal": string("28-31#1"),
                                                                     "meta": "28-31#2"}},
                                               "meta": "13-31#3"}],
                                "meta": "0-31#5"}, "meta": "0-31#4"}}),
    ("RESIGNAL c",
     {"Resignal": {"resignal": {"condition": {"ConditionName": {"name": ident("c", "9-10#1"), "meta": "9-10#2"}},
                                "set_items": [], "meta": "0-10#4"}, "meta": "0-10#3"}}),
    # the identifier v, its Column, the item, the info, the Statement, the payload
    ("GET DIAGNOSTICS v = NUMBER",
     {"GetDiagnostics": {"get_diagnostics": {
         "area": "Implicit",
         "info": {"Statement": {"items": [{"target": col("v", 16, 17, 1), "name": "Number", "meta": "16-26#3"}],
                                "meta": "16-26#4"}},
         "meta": "0-26#6"}, "meta": "0-26#5"}}),
    ("GET CURRENT DIAGNOSTICS CONDITION i + 1 v = MYSQL_ERRNO",
     {"GetDiagnostics": {"get_diagnostics": {
         "area": "Current",
         "info": {"Condition": {
             "number": {"BinaryOp": {"left": col("i", 34, 35, 1), "op": "Plus",
                                     "right": {"Literal": {"literal": {"kind": "Integer", "meta": "38-39#3"},
                                                           "meta": "38-39#4"}},
                                     "meta": "34-39#5"}},
             "items": [{"target": col("v", 40, 41, 6), "name": "MysqlErrno", "meta": "40-55#8"}],
             "meta": "24-55#9"}},
         "meta": "0-55#11"}, "meta": "0-55#10"}}),
]


@pytest.mark.parametrize("dialect", BOTH)
@pytest.mark.parametrize(("sql", "tree"), TREES, ids=[s for s, _ in TREES])
def test_signal_and_diagnostics_trees(sql, tree, dialect):
    assert statement(sql, dialect) == tree


def test_a_user_variable_target_is_a_session_variable():
    stmt = statement("GET STACKED DIAGNOSTICS CONDITION 1 @m = MESSAGE_TEXT, s = RETURNED_SQLSTATE", "mysql")
    info = stmt["GetDiagnostics"]["get_diagnostics"]["info"]["Condition"]
    assert stmt["GetDiagnostics"]["get_diagnostics"]["area"] == "Stacked"
    assert [item["name"] for item in info["items"]] == ["MessageText", "ReturnedSqlstate"]
    assert list(info["items"][0]["target"]) == ["SessionVariable"]
    assert list(info["items"][1]["target"]) == ["Column"]


ITEM = "a SIGNAL condition-information item name"
ERRORS = [
    ("SIGNAL SQLSTATE 5", ("a SQLSTATE string literal", "5", 16, 17)),
    ("SIGNAL", ("an identifier", "end of input", 6, 6)),
    ("SIGNAL c SET RETURNED_SQLSTATE = 'x'", (ITEM, "RETURNED_SQLSTATE", 13, 30)),
    ("SIGNAL c SET MESSAGE_TEXT 'x'", ("`=` in a SIGNAL SET item", "'x'", 26, 29)),
    ("SIGNAL c SET", (ITEM, "end of input", 12, 12)),
    ("GET DIAGNOSTICS n = NUMBER,", ("a GET DIAGNOSTICS target variable", "end of input", 27, 27)),
    ("GET DIAGNOSTICS n NUMBER", ("`=` in a GET DIAGNOSTICS item", "NUMBER", 18, 24)),
    ("GET DIAGNOSTICS n = MESSAGE_TEXT", ("`NUMBER` or `ROW_COUNT`", "MESSAGE_TEXT", 20, 32)),
    ("GET DIAGNOSTICS CONDITION 1 m = ROW_COUNT",
     ("a GET DIAGNOSTICS condition-information item name", "ROW_COUNT", 32, 41)),
    ("GET DIAGNOSTICS CONDITION 1 m MESSAGE_TEXT", ("`=` in a GET DIAGNOSTICS CONDITION item", "MESSAGE_TEXT", 30, 42)),
    ("GET CURRENT x", ("`DIAGNOSTICS`", "x", 12, 13)),
]


@pytest.mark.parametrize("dialect", BOTH)
@pytest.mark.parametrize(("sql", "expected"), ERRORS, ids=[s for s, _ in ERRORS])
def test_signal_and_diagnostics_errors(sql, expected, dialect):
    assert error(sql, dialect) == expected


# SET is no reserved word of lenient, so it reads as a condition name there;
# lenient's `==` is one operator, not the `=` an item wants.
@pytest.mark.parametrize(("sql", "expected"), [
    ("SIGNAL SET MESSAGE_TEXT = 'x'", (END, "MESSAGE_TEXT", 11, 23)),
    ("SIGNAL c SET MESSAGE_TEXT == 'x'", ("`=` in a SIGNAL SET item", "==", 26, 28)),
])
def test_lenient_signal_errors(sql, expected):
    assert error(sql) == expected


@pytest.mark.parametrize("dialect", BOTH)
@pytest.mark.parametrize("sql", [
    "SIGNAL SQLSTATE VALUE '45000' SET MESSAGE_TEXT = 'x', MYSQL_ERRNO = 5",
    "SIGNAL c SET CLASS_ORIGIN = a OR b",
    "RESIGNAL",
    "RESIGNAL SQLSTATE 'x'",
    "RESIGNAL c SET MYSQL_ERRNO = 5",
    "GET DIAGNOSTICS n = NUMBER, r = ROW_COUNT",
    "GET STACKED DIAGNOSTICS CONDITION 1 m = MESSAGE_TEXT, s = RETURNED_SQLSTATE",
])
def test_signal_and_diagnostics_round_trip(sql, dialect):
    assert korvel.render_sql(sql, dialect=dialect) == sql
    assert round_trip_fault(sql, korvel.parse(sql, dialect=dialect), dialect) is None


def test_user_variable_targets_round_trip():
    sql = "GET DIAGNOSTICS @n = NUMBER, @@session.r = ROW_COUNT"
    assert korvel.render_sql(sql, dialect="mysql") == sql
    assert round_trip_fault(sql, korvel.parse(sql, dialect="mysql"), "mysql") is None


def test_signal_inside_a_procedure_body():
    sql = ("CREATE PROCEDURE p() BEGIN DECLARE EXIT HANDLER FOR SQLEXCEPTION RESIGNAL; "
           "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'no'; END")
    assert korvel.render_sql(sql, dialect="lenient") == sql
