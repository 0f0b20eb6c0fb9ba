"""UNLOCK, FLUSH and the server administration statements of lenient and
mysql (RESTART, SHUTDOWN, KILL, HELP, CLONE, PURGE BINARY LOGS, BINLOG):
trees with exact spans and node ids, and error texts."""

import pytest

from helpers import literal
from statement_trees import END, error, ident, statement
from tree_compare import assert_reading_kept

BOTH = ["lenient", "mysql"]


def int_expr(start, end, first_id):
    return {"Literal": {"literal": literal("Integer", f"{start}-{end}#{first_id}"), "meta": f"{start}-{end}#{first_id + 1}"}}


TREES = [
    # Statement n, payload n + 1.
    ("UNLOCK TABLES", {"UnlockTables": {"unlock_tables": {"plural": True, "meta": "0-13#2"}, "meta": "0-13#1"}}),
    ("unlock table", {"UnlockTables": {"unlock_tables": {"plural": False, "meta": "0-12#2"}, "meta": "0-12#1"}}),
    ("UNLOCK INSTANCE", {"InstanceLock": {"instance_lock": {"acquire": False, "meta": "0-15#2"}, "meta": "0-15#1"}}),
    # Target, Statement, FlushStatement.
    ("FLUSH TABLES",
     {"Flush": {"flush": {"no_write_to_binlog": None,
                          "target": {"Tables": {"table_keyword": "Tables", "tables": [], "lock": None,
                                                "meta": "0-12#1"}},
                          "meta": "0-12#3"}, "meta": "0-12#2"}}),
    ("FLUSH TABLES WITH READ LOCK",
     {"Flush": {"flush": {"no_write_to_binlog": None,
                          "target": {"Tables": {"table_keyword": "Tables", "tables": [], "lock": "WithReadLock",
                                                "meta": "0-27#1"}},
                          "meta": "0-27#3"}, "meta": "0-27#2"}}),
    ("FLUSH TABLE a, b FOR EXPORT",
     {"Flush": {"flush": {"no_write_to_binlog": None,
                          "target": {"Tables": {"table_keyword": "Table",
                                                "tables": [[ident("a", "12-13#1")], [ident("b", "15-16#2")]],
                                                "lock": "ForExport", "meta": "0-27#3"}},
                          "meta": "0-27#5"}, "meta": "0-27#4"}}),
    ("FLUSH NO_WRITE_TO_BINLOG TABLES t",
     {"Flush": {"flush": {"no_write_to_binlog": "NoWriteToBinlog",
                          "target": {"Tables": {"table_keyword": "Tables", "tables": [[ident("t", "32-33#1")]],
                                                "lock": None, "meta": "0-33#2"}},
                          "meta": "0-33#4"}, "meta": "0-33#3"}}),
    ("FLUSH LOCAL PRIVILEGES, STATUS",
     {"Flush": {"flush": {"no_write_to_binlog": "Local",
                          "target": {"Options": {"options": [{"Privileges": {"meta": "12-22#1"}},
                                                             {"Status": {"meta": "24-30#2"}}],
                                                 "meta": "0-30#3"}},
                          "meta": "0-30#5"}, "meta": "0-30#4"}}),
    ("FLUSH RELAY LOGS FOR CHANNEL 'c1'",
     {"Flush": {"flush": {"no_write_to_binlog": None,
                          "target": {"Options": {"options": [{"RelayLogs": {"channel": literal("String", "29-33#1"),
                                                                            "meta": "6-33#2"}}],
                                                 "meta": "0-33#3"}},
                          "meta": "0-33#5"}, "meta": "0-33#4"}}),
    ("RESTART", {"Restart": {"meta": "0-7#1"}}),
    ("shutdown", {"Shutdown": {"meta": "0-8#1"}}),
    ("KILL 7", {"Kill": {"kill": {"target": "Unspecified", "id": int_expr(5, 6, 1), "meta": "0-6#4"},
                         "meta": "0-6#3"}}),
    ("KILL QUERY 7", {"Kill": {"kill": {"target": "Query", "id": int_expr(11, 12, 1), "meta": "0-12#4"},
                               "meta": "0-12#3"}}),
    ("KILL CONNECTION 1 + 1",
     {"Kill": {"kill": {"target": "Connection",
                        "id": {"BinaryOp": {"left": int_expr(16, 17, 1), "op": "Plus", "right": int_expr(20, 21, 3),
                                            "meta": "16-21#5"}},
                        "meta": "0-21#7"}, "meta": "0-21#6"}}),
    ("HELP 'contents'", {"Help": {"help": {"topic": ident("contents", "5-15#1", "Single"), "meta": "0-15#3"},
                                  "meta": "0-15#2"}}),
    ('HELP "x y"', {"Help": {"help": {"topic": ident("x y", "5-10#1", "Double"), "meta": "0-10#3"},
                             "meta": "0-10#2"}}),
    ("HELP contents", {"Help": {"help": {"topic": ident("contents", "5-13#1"), "meta": "0-13#3"},
                                "meta": "0-13#2"}}),
    # CLONE numbers its payload before the Statement.
    ("CLONE LOCAL DATA DIRECTORY '/d'",
     {"Clone": {"clone": {"Local": {"data_directory": {"equals": False, "path": literal("String", "27-31#1"),
                                                       "meta": "12-31#2"}, "meta": "0-31#3"}},
                "meta": "0-31#4"}}),
    ("CLONE LOCAL DATA DIRECTORY = '/d'",
     {"Clone": {"clone": {"Local": {"data_directory": {"equals": True, "path": literal("String", "29-33#1"),
                                                       "meta": "12-33#2"}, "meta": "0-33#3"}},
                "meta": "0-33#4"}}),
    ("PURGE BINARY LOGS TO 'f'",
     {"Purge": {"purge": {"target": {"To": {"log": literal("String", "21-24#1"), "meta": "18-24#2"}},
                          "meta": "0-24#4"}, "meta": "0-24#3"}}),
    ("PURGE BINARY LOGS BEFORE 1 + 1",
     {"Purge": {"purge": {"target": {"Before": {"datetime": {"BinaryOp": {"left": int_expr(25, 26, 1), "op": "Plus",
                                                                          "right": int_expr(29, 30, 3),
                                                                          "meta": "25-30#5"}},
                                                "meta": "18-30#6"}},
                          "meta": "0-30#8"}, "meta": "0-30#7"}}),
    ("BINLOG 'AAAA'", {"Binlog": {"binlog": {"event": literal("String", "7-13#1"), "meta": "0-13#3"},
                                  "meta": "0-13#2"}}),
]


@pytest.mark.parametrize("dialect", BOTH)
@pytest.mark.parametrize("sql,tree", TREES)
def test_admin_trees(sql, tree, dialect):
    assert statement(sql, dialect) == tree


CLONE_INSTANCE_TREE = [
    ("CLONE INSTANCE FROM 'u'@'h':3306 IDENTIFIED BY 'p' DATA DIRECTORY '/d' REQUIRE NO SSL",
     {"Clone": {"clone": {"Instance": {
         "source": {"Account": {"user": ident("u", "20-23#1", "Single"), "host": ident("h", "24-27#2", "Single"),
                                "meta": "20-27#3"}},
         "port": literal("Integer", "28-32#4"), "password": literal("String", "47-50#5"),
         "data_directory": {"equals": False, "path": literal("String", "66-70#6"), "meta": "51-70#7"},
         "ssl": "RequireNo", "meta": "0-85#8"}}, "meta": "0-85#9"}}),
]


# Account hosts are mysql's: in lenient `@h` is a parameter token.
@pytest.mark.parametrize("sql,tree", CLONE_INSTANCE_TREE)
def test_clone_instance_tree(sql, tree):
    assert statement(sql, "mysql") == tree


def clone_ssl(sql):
    return statement(sql, "mysql")["Clone"]["clone"]["Instance"]["ssl"]


@pytest.mark.parametrize("tail,ssl", [("", "Unspecified"), (" REQUIRE SSL", "Require"),
                                      (" require no ssl", "RequireNo")])
def test_clone_ssl_mode(tail, ssl):
    assert clone_ssl("CLONE INSTANCE FROM 'u'@'h':3306 IDENTIFIED BY 'p'" + tail) == ssl


ADJACENT = "a CLONE INSTANCE `<user>:<port>` with the port abutting the colon (no surrounding whitespace)"

ERRORS = [
    ("UNLOCK TABLES x", (END, "x", 14, 15)),
    ("FLUSH TABLES FOR EXPORT", ("a table list before `FOR EXPORT`", "end of input", 23, 23)),
    ("FLUSH TABLES WITH LOCK", ("`READ`", "LOCK", 18, 22)),
    ("FLUSH TABLES WITH READ", ("`LOCK`", "end of input", 22, 22)),
    ("FLUSH TABLE t FOR", ("`EXPORT`", "end of input", 17, 17)),
    ("FLUSH BINARY", ("`LOGS`", "end of input", 12, 12)),
    ("FLUSH FOO", ("a FLUSH target keyword", "FOO", 6, 9)),
    ("FLUSH LOGS,", ("a FLUSH target keyword", "end of input", 11, 11)),
    ("FLUSH", ("a FLUSH target keyword", "end of input", 5, 5)),
    ("SHUTDOWN NOW", (END, "NOW", 9, 12)),
    ("KILL QUERY", ("an expression", "end of input", 10, 10)),
    ("HELP select", ("an identifier", "select", 5, 11)),
    ("HELP 42", ("an identifier", "42", 5, 7)),
    ("CLONE LOCAL", ("`DATA`", "end of input", 11, 11)),
    ("CLONE LOCAL DATA '/d'", ("`DIRECTORY`", "'/d'", 17, 21)),
    ("CLONE LOCAL DATA DIRECTORY x", ("a directory path string after `DATA DIRECTORY`", "x", 27, 28)),
    ("CLONE REMOTE", ("`LOCAL` or `INSTANCE` after `CLONE`", "REMOTE", 6, 12)),
    ("PURGE MASTER LOGS TO 'x'", ("`BINARY`", "MASTER", 6, 12)),
    ("PURGE BINARY 'x'", ("`LOGS`", "'x'", 13, 16)),
    ("PURGE BINARY LOGS 'x'", ("`BEFORE`", "'x'", 18, 21)),
    ("PURGE BINARY LOGS TO x", ("a binary-log file name after `PURGE BINARY LOGS TO`", "x", 21, 22)),
    ("BINLOG x", ("a base64 event string after `BINLOG`", "x", 7, 8)),
]


@pytest.mark.parametrize("dialect", BOTH)
@pytest.mark.parametrize("sql,expected", ERRORS)
def test_admin_errors(sql, expected, dialect):
    assert error(sql, dialect) == expected


CLONE_INSTANCE_ERRORS = [
    ("CLONE INSTANCE FROM 'u'@'h' : 3306 IDENTIFIED BY 'p'", (ADJACENT, ": 3306", 28, 34)),
    ("CLONE INSTANCE FROM 'u'@'h': 3306 IDENTIFIED BY 'p'", (ADJACENT, ": 3306", 27, 33)),
    ("CLONE INSTANCE FROM 'u'@'h' 3306", ("`:` before the CLONE INSTANCE donor port", "3306", 28, 32)),
    ("CLONE INSTANCE FROM 'u'@'h':x", ("an integer literal after `the CLONE INSTANCE donor port`", "x", 28, 29)),
    ("CLONE INSTANCE FROM 'u'@'h':3306 IDENTIFIED BY p",
     ("a password string after CLONE INSTANCE `IDENTIFIED BY`", "p", 47, 48)),
    ("CLONE INSTANCE FROM 'u'@'h':3306 IDENTIFIED BY 'p' REQUIRE NO", ("`SSL`", "end of input", 61, 61)),
]


@pytest.mark.parametrize("sql,expected", CLONE_INSTANCE_ERRORS)
def test_clone_instance_errors(sql, expected):
    assert error(sql, "mysql") == expected


def test_clone_host_written_as_a_variable_in_mysql():
    assert statement("CLONE INSTANCE FROM u@h:3306 IDENTIFIED BY 'p'", "mysql")["Clone"]["clone"]["Instance"]["source"] == {
        "Account": {"user": ident("u", "20-21#1"), "host": ident("h", "21-23#2"), "meta": "20-23#3"}}
    assert error("CLONE INSTANCE FROM u@h :3306 IDENTIFIED BY 'p'", "mysql") == (ADJACENT, ":3306", 24, 29)


# KILL tests for CONNECTION and QUERY before it reads the id: an id whose
# text begins with either word keeps its parentheses.
@pytest.mark.parametrize("sql, rendered", [
    ("KILL (QUERY + 1)", "KILL (QUERY + 1)"),
    ("KILL (QUERY)", "KILL (QUERY)"),
    ("KILL QUERY (connection)", "KILL QUERY (connection)"),
    ("KILL (queries)", "KILL queries"),
])
def test_kill_id_spelt_like_its_target_word(sql, rendered):
    assert_reading_kept(sql, "mysql", rendered)
