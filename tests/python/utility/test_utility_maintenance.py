"""VACUUM, ANALYZE, REINDEX, CHECKPOINT, the table-maintenance family with
its options and histograms, UPDATE EXTENSIONS, and LOCK TABLES / LOCK
INSTANCE: trees with exact spans and node ids, and error texts."""

import pytest

from helpers import literal
from statement_trees import END, error, ident, statement


TREES = [
    ("VACUUM", {"Vacuum": {"vacuum": {"schema": None, "into": None, "analyze": None, "table": None, "columns": None,
                                      "meta": "0-6#2"}, "meta": "0-6#1"}}),
    ("VACUUM ANALYZE", {"Vacuum": {"vacuum": {"schema": None, "into": None, "analyze": "Keyword", "table": None,
                                              "columns": None, "meta": "0-14#2"}, "meta": "0-14#1"}}),
    ("VACUUM (ANALYZE, ANALYZE) t (a, b)",
     {"Vacuum": {"vacuum": {"schema": None, "into": None, "analyze": "Parenthesized", "table": [ident("t", "26-27#1")],
                            "columns": [ident("a", "29-30#2"), ident("b", "32-33#3")], "meta": "0-34#5"},
                 "meta": "0-34#4"}}),
    ("VACUUM main INTO 'f'",
     {"Vacuum": {"vacuum": {"schema": ident("main", "7-11#1"),
                            "into": {"Literal": {"literal": literal("String", "17-20#2"), "meta": "17-20#3"}},
                            "analyze": None, "table": None, "columns": None, "meta": "0-20#5"}, "meta": "0-20#4"}}),
    ("ANALYZE", {"Analyze": {"analyze": {"target": None, "columns": None, "meta": "0-7#2"}, "meta": "0-7#1"}}),
    ("ANALYZE t (a)", {"Analyze": {"analyze": {"target": [ident("t", "8-9#1")], "columns": [ident("a", "11-12#2")],
                                               "meta": "0-13#4"}, "meta": "0-13#3"}}),
    ("REINDEX s.i", {"Reindex": {"reindex": {"target": [ident("s", "8-9#1"), ident("i", "10-11#2")],
                                             "meta": "0-11#4"}, "meta": "0-11#3"}}),
    ("FORCE CHECKPOINT", {"Checkpoint": {"checkpoint": {"force": True, "database": None, "meta": "0-16#2"},
                                         "meta": "0-16#1"}}),
    ("CHECKPOINT db", {"Checkpoint": {"checkpoint": {"force": False, "database": ident("db", "11-13#1"),
                                                     "meta": "0-13#3"}, "meta": "0-13#2"}}),
    # The kind node sits between the tables and the Statement.
    ("CHECK TABLE t",
     {"TableMaintenance": {"table_maintenance": {"kind": {"Check": {"options": [], "meta": "0-13#2"}},
                                                 "table_keyword": "Table", "tables": [[ident("t", "12-13#1")]],
                                                 "meta": "0-13#4"}, "meta": "0-13#3"}}),
    ("ANALYZE LOCAL TABLE t1, t2 UPDATE HISTOGRAM ON c WITH 16 BUCKETS",
     {"TableMaintenance": {"table_maintenance": {
         "kind": {"Analyze": {"no_write_to_binlog": "Local",
                              "histogram": {"Update": {"columns": [ident("c", "47-48#3")],
                                                       "buckets": literal("Integer", "54-56#4"), "meta": "27-64#5"}},
                              "meta": "0-64#6"}},
         "table_keyword": "Table", "tables": [[ident("t1", "20-22#1")], [ident("t2", "24-26#2")]],
         "meta": "0-64#8"}, "meta": "0-64#7"}}),
    ("ANALYZE TABLES t DROP HISTOGRAM ON a, b",
     {"TableMaintenance": {"table_maintenance": {
         "kind": {"Analyze": {"no_write_to_binlog": None,
                              "histogram": {"Drop": {"columns": [ident("a", "35-36#2"), ident("b", "38-39#3")],
                                                     "meta": "17-39#4"}},
                              "meta": "0-39#5"}},
         "table_keyword": "Tables", "tables": [[ident("t", "15-16#1")]], "meta": "0-39#7"}, "meta": "0-39#6"}}),
    ("UPDATE EXTENSIONS", {"UpdateExtensions": {"update_extensions": {"extensions": [], "meta": "0-17#2"},
                                                "meta": "0-17#1"}}),
    ("UPDATE EXTENSIONS (a, b)",
     {"UpdateExtensions": {"update_extensions": {"extensions": [ident("a", "19-20#1"), ident("b", "22-23#2")],
                                                 "meta": "0-24#4"}, "meta": "0-24#3"}}),
]


@pytest.mark.parametrize("sql,tree", TREES)
def test_maintenance_trees(sql, tree):
    assert statement(sql) == tree


def kind(sql, dialect="lenient"):
    return statement(sql, dialect)["TableMaintenance"]["table_maintenance"]["kind"]


@pytest.mark.parametrize("dialect", ["lenient", "mysql"])
@pytest.mark.parametrize("sql,variant,member,value", [
    ("CHECK TABLE t FOR UPGRADE QUICK QUICK", "Check", "options", ["ForUpgrade", "Quick", "Quick"]),
    ("check tables t fast medium extended changed", "Check", "options", ["Fast", "Medium", "Extended", "Changed"]),
    ("REPAIR TABLE t USE_FRM EXTENDED", "Repair", "options", ["UseFrm", "Extended"]),
    ("REPAIR NO_WRITE_TO_BINLOG TABLE t QUICK", "Repair", "no_write_to_binlog", "NoWriteToBinlog"),
    ("CHECKSUM TABLES a, b EXTENDED", "Checksum", "option", "Extended"),
    ("CHECKSUM TABLE a", "Checksum", "option", None),
    ("OPTIMIZE NO_WRITE_TO_BINLOG TABLE t", "Optimize", "no_write_to_binlog", "NoWriteToBinlog"),
    ("ANALYZE TABLE t UPDATE HISTOGRAM ON c", "Analyze", "histogram",
     {"Update": {"columns": [ident("c", "36-37#2")], "buckets": None, "meta": "16-37#3"}}),
])
def test_table_maintenance_options(sql, variant, member, value, dialect):
    assert kind(sql, dialect)[variant][member] == value


LOCKS = [
    ("LOCK TABLES t READ",
     {"LockTables": {"lock_tables": {"plural": True,
                                     "tables": [{"name": [ident("t", "12-13#1")], "alias": None, "kind": "Read",
                                                 "meta": "12-18#2"}],
                                     "meta": "0-18#4"}, "meta": "0-18#3"}}),
    ("LOCK TABLE t READ LOCAL, u AS x WRITE, v y READ",
     {"LockTables": {"lock_tables": {"plural": False, "tables": [
         {"name": [ident("t", "11-12#1")], "alias": None, "kind": "ReadLocal", "meta": "11-23#2"},
         {"name": [ident("u", "25-26#3")], "alias": ident("x", "30-31#4"), "kind": "Write", "meta": "25-37#5"},
         {"name": [ident("v", "39-40#6")], "alias": ident("y", "41-42#7"), "kind": "Read", "meta": "39-47#8"}],
         "meta": "0-47#10"}, "meta": "0-47#9"}}),
    ("LOCK INSTANCE FOR BACKUP", {"InstanceLock": {"instance_lock": {"acquire": True, "meta": "0-24#2"},
                                                   "meta": "0-24#1"}}),
]


@pytest.mark.parametrize("dialect", ["lenient", "mysql"])
@pytest.mark.parametrize("sql,tree", LOCKS)
def test_lock_trees(sql, tree, dialect):
    assert statement(sql, dialect) == tree


# After AS any admissible word is the alias: READ in lenient; mysql refuses
# READ as an alias.
def test_lock_alias_after_as():
    assert statement("LOCK TABLES t AS READ WRITE")["LockTables"]["lock_tables"]["tables"] == [
        {"name": [ident("t", "12-13#1")], "alias": ident("READ", "17-21#2"), "kind": "Write", "meta": "12-27#3"}]
    assert error("LOCK TABLES t AS READ WRITE", "mysql") == ("an alias", "READ", 17, 21)


ERRORS = [
    ("VACUUM a.b INTO 'f'", (END, "INTO", 11, 15)),
    ("VACUUM t (c) INTO 'f'", (END, "INTO", 13, 17)),
    ("VACUUM (FULL)", ("`ANALYZE`", "FULL", 8, 12)),
    ("VACUUM (ANALYZE", ("`)` to close the VACUUM option list", "end of input", 15, 15)),
    ("VACUUM t (", ("an identifier", "end of input", 10, 10)),
    ("ANALYZE t ()", ("an identifier", ")", 11, 12)),
    ("ANALYZE t (a", ("`)` to close the column list", "end of input", 12, 12)),
    ("REINDEX TABLE t", (END, "TABLE", 8, 13)),
    ("ANALYZE TABLE t UPDATE HISTOGRAM ON c WITH BUCKETS", ("a bucket count after `WITH`", "BUCKETS", 43, 50)),
    ("ANALYZE TABLE t UPDATE HISTOGRAM ON c WITH 4", ("`BUCKETS`", "end of input", 44, 44)),
    ("ANALYZE TABLE t DROP ON c", ("`HISTOGRAM`", "ON", 21, 23)),
    ("ANALYZE TABLE t UPDATE HISTOGRAM c", ("`ON`", "c", 33, 34)),
    ("CHECK TABLE t FOR", ("`UPGRADE`", "end of input", 17, 17)),
    ("CHECKSUM TABLE t QUICK EXTENDED", (END, "EXTENDED", 23, 31)),
    ("OPTIMIZE LOCAL t", ("`TABLE`", "t", 15, 16)),
    ("UPDATE EXTENSIONS ()", ("an identifier", ")", 19, 20)),
    ("LOCK TABLES t", ("a table lock kind (`READ [LOCAL]` or `WRITE`)", "end of input", 13, 13)),
    ("LOCK TABLES t LOCAL", ("a table lock kind (`READ [LOCAL]` or `WRITE`)", "end of input", 19, 19)),
    ("LOCK TABLES t READ,", ("an identifier", "end of input", 19, 19)),
    ("LOCK TABLES", ("an identifier", "end of input", 11, 11)),
    ("LOCK INSTANCE BACKUP", ("`FOR`", "BACKUP", 14, 20)),
    ("LOCK INSTANCE FOR", ("`BACKUP`", "end of input", 17, 17)),
]


@pytest.mark.parametrize("sql,expected", ERRORS)
def test_maintenance_errors(sql, expected):
    assert error(sql) == expected
