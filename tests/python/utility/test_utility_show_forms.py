"""The SHOW sub-commands of lenient and mysql: SHOW COLUMNS, SHOW CREATE,
SHOW FUNCTIONS, routine status and code, the listings and bare listings,
SHOW INDEX, GRANTS, PROFILE, binary-log events, ENGINE, REPLICA STATUS and
the diagnostics; the target, the Statement and the ShowStatement take their
ids in that order."""

import pytest

from helpers import literal
from statement_trees import END, error, ident, statement

BOTH = ["lenient", "mysql"]


def show(sql, dialect="lenient"):
    s = statement(sql, dialect)["Show"]
    return s["show"]["target"], s["meta"], s["show"]["meta"]


def from_(keyword, name, meta):
    return {"keyword": keyword, "name": name, "meta": meta}


TARGETS = [
    ("SHOW COLUMNS FROM t",
     {"Columns": {"extended": False, "full": False, "spelling": "Columns",
                  "table": from_("From", [ident("t", "18-19#1")], "13-19#2"), "database": None, "filter": None,
                  "meta": "0-19#3"}}, "0-19#4", "0-19#5"),
    ("SHOW FULL EXTENDED FIELDS IN t IN db LIKE 'a%'",
     {"Columns": {"extended": True, "full": True, "spelling": "Fields",
                  "table": from_("In", [ident("t", "29-30#1")], "26-30#2"),
                  "database": from_("In", [ident("db", "34-36#3")], "31-36#4"),
                  "filter": {"Like": {"pattern": literal("String", "42-46#5"), "meta": "37-46#6"}}, "meta": "0-46#7"}},
     "0-46#8", "0-46#9"),
    ("SHOW CREATE TABLE db.t",
     {"Create": {"kind": "Table", "name": [ident("db", "18-20#1"), ident("t", "21-22#2")], "if_not_exists": False,
                 "meta": "0-22#3"}}, "0-22#4", "0-22#5"),
    ("SHOW CREATE SCHEMA IF NOT EXISTS s",
     {"Create": {"kind": {"Database": {"schema": True}}, "name": [ident("s", "33-34#1")], "if_not_exists": True,
                 "meta": "0-34#2"}}, "0-34#3", "0-34#4"),
    ("SHOW CREATE USER u",
     {"CreateUser": {"user": {"Account": {"user": ident("u", "17-18#1"), "host": None, "meta": "17-18#2"}},
                     "meta": "0-18#3"}}, "0-18#4", "0-18#5"),
    ("SHOW FUNCTION STATUS",
     {"RoutineStatus": {"kind": "Function", "filter": None, "meta": "0-20#1"}}, "0-20#2", "0-20#3"),
    ("SHOW PROCEDURE CODE p",
     {"RoutineCode": {"kind": "Procedure", "name": [ident("p", "20-21#1")], "meta": "0-21#2"}}, "0-21#3", "0-21#4"),
    ("SHOW GLOBAL STATUS LIKE 'x'",
     {"Listing": {"kind": {"Status": {"scope": "Global"}}, "from": None,
                  "filter": {"Like": {"pattern": literal("String", "24-27#1"), "meta": "19-27#2"}}, "meta": "0-27#3"}},
     "0-27#4", "0-27#5"),
    ("show variables",
     {"Listing": {"kind": {"Variables": {"scope": None}}, "from": None, "filter": None, "meta": "0-14#1"}},
     "0-14#2", "0-14#3"),
    ("SHOW FULL TRIGGERS IN db",
     {"Listing": {"kind": {"Triggers": {"full": True}}, "from": from_("In", [ident("db", "22-24#1")], "19-24#2"),
                  "filter": None, "meta": "0-24#3"}}, "0-24#4", "0-24#5"),
    ("SHOW TABLE STATUS",
     {"Listing": {"kind": "TableStatus", "from": None, "filter": None, "meta": "0-17#1"}}, "0-17#2", "0-17#3"),
    ("SHOW SCHEMAS", {"Listing": {"kind": {"Databases": {"schemas": True}}, "from": None, "filter": None,
                                  "meta": "0-12#1"}}, "0-12#2", "0-12#3"),
    ("SHOW CHARACTER SET", {"Listing": {"kind": {"CharacterSet": {"charset": False}}, "from": None, "filter": None,
                                        "meta": "0-18#1"}}, "0-18#2", "0-18#3"),
    ("SHOW STORAGE ENGINES", {"Bare": {"kind": {"Engines": {"storage": True}}, "meta": "0-20#1"}}, "0-20#2", "0-20#3"),
    ("SHOW FULL PROCESSLIST", {"Bare": {"kind": {"Processlist": {"full": True}}, "meta": "0-21#1"}}, "0-21#2",
     "0-21#3"),
    ("SHOW BINARY LOG STATUS", {"Bare": {"kind": "BinaryLogStatus", "meta": "0-22#1"}}, "0-22#2", "0-22#3"),
    ("SHOW ENGINE innodb MUTEX",
     {"Engine": {"engine": ident("innodb", "12-18#1"), "artifact": "Mutex", "meta": "0-24#2"}}, "0-24#3", "0-24#4"),
    ("SHOW ENGINE ALL STATUS", {"Engine": {"engine": None, "artifact": "Status", "meta": "0-22#1"}}, "0-22#2",
     "0-22#3"),
    ("SHOW REPLICA STATUS FOR CHANNEL 'c1'",
     {"ReplicaStatus": {"channel": literal("String", "32-36#1"), "meta": "0-36#2"}}, "0-36#3", "0-36#4"),
    ("SHOW COUNT(*) ERRORS", {"Diagnostics": {"kind": "Errors", "count": True, "limit": None, "meta": "0-20#1"}},
     "0-20#2", "0-20#3"),
    ("SHOW WARNINGS LIMIT 2, 10",
     {"Diagnostics": {"kind": "Warnings", "count": False,
                      "limit": {"offset": literal("Integer", "20-21#1"), "offset_keyword": False,
                                "row_count": literal("Integer", "23-25#2"), "meta": "14-25#3"},
                      "meta": "0-25#4"}}, "0-25#5", "0-25#6"),
    ("SHOW ERRORS limit 5 offset 1",
     {"Diagnostics": {"kind": "Errors", "count": False,
                      "limit": {"offset": literal("Integer", "27-28#2"), "offset_keyword": True,
                                "row_count": literal("Integer", "18-19#1"), "meta": "12-28#3"},
                      "meta": "0-28#4"}}, "0-28#5", "0-28#6"),
    ("SHOW EXTENDED KEYS IN t IN db WHERE x = 1 OR y",
     {"Index": {"spelling": "Keys", "extended": True, "table": from_("In", [ident("t", "22-23#1")], "19-23#2"),
                "database": from_("In", [ident("db", "27-29#3")], "24-29#4"),
                "filter": {"Where": {"predicate": {"BinaryOp": {
                    "left": {"BinaryOp": {"left": {"Column": {"name": [ident("x", "36-37#5")], "meta": "36-37#6"}},
                                          "op": {"Eq": "Single"},
                                          "right": {"Literal": {"literal": literal("Integer", "40-41#7"),
                                                                "meta": "40-41#8"}},
                                          "meta": "36-41#9"}},
                    "op": "Or", "right": {"Column": {"name": [ident("y", "45-46#10")], "meta": "45-46#11"}},
                    "meta": "36-46#12"}}, "meta": "30-46#13"}},
                "meta": "0-46#14"}}, "0-46#15", "0-46#16"),
    ("SHOW GRANTS", {"Grants": {"user": None, "using_roles": [], "meta": "0-11#1"}}, "0-11#2", "0-11#3"),
    ("SHOW PROFILE CPU, BLOCK IO FOR QUERY 3 LIMIT 1",
     {"Profile": {"types": ["Cpu", "BlockIo"], "query": literal("Integer", "37-38#1"),
                  "limit": {"offset": None, "offset_keyword": False, "row_count": literal("Integer", "45-46#2"),
                            "meta": "39-46#3"},
                  "meta": "0-46#4"}}, "0-46#5", "0-46#6"),
    ("SHOW PROFILE", {"Profile": {"types": [], "query": None, "limit": None, "meta": "0-12#1"}}, "0-12#2", "0-12#3"),
    ("SHOW RELAYLOG EVENTS IN 'f' FROM 4 FOR CHANNEL 'c'",
     {"LogEvents": {"relay": True, "log_name": literal("String", "24-27#1"), "position": literal("Integer", "33-34#2"),
                    "limit": None, "channel": literal("String", "47-50#3"), "meta": "0-50#4"}}, "0-50#5", "0-50#6"),
]


@pytest.mark.parametrize("dialect", BOTH)
@pytest.mark.parametrize("sql,target,statement_meta,show_meta", TARGETS)
def test_show_targets(sql, target, statement_meta, show_meta, dialect):
    assert show(sql, dialect) == (target, statement_meta, show_meta)


@pytest.mark.parametrize("sql,types", [
    ("SHOW PROFILE ALL, MEMORY, IPC, SWAPS, SOURCE", ["All", "Memory", "Ipc", "Swaps", "Source"]),
    ("SHOW PROFILE CONTEXT SWITCHES, PAGE FAULTS", ["ContextSwitches", "PageFaults"]),
])
def test_profile_types(sql, types):
    assert show(sql)[0]["Profile"]["types"] == types


def test_show_grants_using_roles():
    g = show("SHOW GRANTS FOR u USING r1, r2")[0]["Grants"]
    assert [r["Account"]["user"]["sym"] for r in g["using_roles"]] == ["r1", "r2"]


ERRORS = [
    ("SHOW EXTENDED EXTENDED COLUMNS FROM t", ("`FIELDS`", "EXTENDED", 14, 22)),
    ("SHOW FIELDS t", ("`FROM` or `IN` naming the table", "t", 12, 13)),
    ("SHOW CHARACTER", ("`SET`", "end of input", 14, 14)),
    ("SHOW ENGINE innodb x", ("`LOGS`", "x", 19, 20)),
    ("SHOW BINARY", ("`LOG`", "end of input", 11, 11)),
    ("SHOW COUNT WARNINGS", ("`(` after `COUNT`", "WARNINGS", 11, 19)),
    ("SHOW COUNT(1) WARNINGS", ("`*` in `COUNT(*)`", "1", 11, 12)),
    ("SHOW COUNT(* WARNINGS", ("`)` closing `COUNT(*)`", "WARNINGS", 13, 21)),
    ("SHOW COUNT(*) NOTES", ("`ERRORS`", "NOTES", 14, 19)),
    ("SHOW GLOBAL VARIABLES x", (END, "x", 22, 23)),
    ("SHOW PROCEDURE CODE", ("an identifier", "end of input", 19, 19)),
    ("SHOW INDEX t", ("`FROM` or `IN` naming the table", "t", 11, 12)),
    ("SHOW KEYS FROM t LIKE 'a'", (END, "LIKE", 17, 21)),
    ("SHOW CREATE DATABASE IF s", ("`NOT`", "s", 24, 25)),
    ("SHOW CREATE SCHEMA IF NOT s", ("`EXISTS`", "s", 26, 27)),
    ("SHOW CREATE SEQUENCE s", ("`DATABASE`", "SEQUENCE", 12, 20)),
    ("SHOW GRANTS USING r", (END, "USING", 12, 17)),
    ("SHOW PROFILE CPU,", ("a profile type after `,`", "end of input", 17, 17)),
    ("SHOW PROFILE BLOCK", ("`IO`", "end of input", 18, 18)),
    ("SHOW PROFILE CONTEXT", ("`SWITCHES`", "end of input", 20, 20)),
    ("SHOW PROFILE PAGE x", ("`FAULTS`", "x", 18, 19)),
    ("SHOW PROFILE FOR 3", ("`QUERY`", "3", 17, 18)),
    ("SHOW PROFILE FOR QUERY x", ("a query id after `FOR QUERY`", "x", 23, 24)),
    ("SHOW BINLOG EVENTS IN f", ("a log-file name string after `IN`", "f", 22, 23)),
    ("SHOW BINLOG EVENTS FROM 'x'", ("a log position after `FROM`", "'x'", 24, 27)),
    ("SHOW BINLOG x", ("`EVENTS`", "x", 12, 13)),
    ("SHOW WARNINGS LIMIT x", ("an integer after `LIMIT`", "x", 20, 21)),
    ("SHOW WARNINGS LIMIT 5,", ("a row count after `LIMIT <offset>,`", "end of input", 22, 22)),
    ("SHOW WARNINGS LIMIT 5 OFFSET", ("an offset after `LIMIT <n> OFFSET`", "end of input", 28, 28)),
    ("SHOW OPEN x", ("`TABLES`", "x", 10, 11)),
]


@pytest.mark.parametrize("dialect", BOTH)
@pytest.mark.parametrize("sql,expected", ERRORS)
def test_show_errors(sql, expected, dialect):
    assert error(sql, dialect) == expected


# SHOW FUNCTIONS is lenient's (and databricks's own form); mysql has none.
FUNCTIONS = [
    ("SHOW FUNCTIONS LIKE 'f%'",
     {"Functions": {"kind": None, "from": None,
                    "filter": {"Regex": {"like": True, "pattern": literal("String", "20-24#1"), "meta": "15-24#2"}},
                    "meta": "0-24#3"}}, "0-24#4", "0-24#5"),
    ("SHOW FUNCTIONS upper",
     {"Functions": {"kind": None, "from": None,
                    "filter": {"Name": {"like": False, "name": [ident("upper", "15-20#1")], "meta": "15-20#2"}},
                    "meta": "0-20#3"}}, "0-20#4", "0-20#5"),
    ("SHOW USER FUNCTIONS FROM db",
     {"Functions": {"kind": "User", "from": from_("From", [ident("db", "25-27#1")], "20-27#2"), "filter": None,
                    "meta": "0-27#3"}}, "0-27#4", "0-27#5"),
]


@pytest.mark.parametrize("sql,target,statement_meta,show_meta", FUNCTIONS)
def test_show_functions(sql, target, statement_meta, show_meta):
    assert show(sql) == (target, statement_meta, show_meta)


def test_show_functions_like_needs_a_name_or_pattern():
    assert error("SHOW FUNCTIONS LIKE 3") == ("an identifier", "3", 20, 21)


# After VIEW (any kind but SCHEMA and DATABASE) IF is the name's first word:
# a name in lenient, a refused keyword in mysql.
@pytest.mark.parametrize("dialect,expected", [("lenient", (END, "NOT", 20, 23)),
                                              ("mysql", ("an identifier", "IF", 17, 19))])
def test_if_after_show_create_view_is_the_name(dialect, expected):
    assert error("SHOW CREATE VIEW IF NOT EXISTS v", dialect) == expected
