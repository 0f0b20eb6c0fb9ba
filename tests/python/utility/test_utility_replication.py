"""START and STOP REPLICA, START and STOP GROUP_REPLICATION in lenient and
mysql: thread options, UNTIL conditions, connection options, FOR CHANNEL,
node ids (the payload before the Statement) and error texts."""

import pytest

from helpers import literal
from statement_trees import END, error, ident, statement

BOTH = ["lenient", "mysql"]


def replication(sql, dialect="lenient"):
    stmt = statement(sql, dialect)["Replication"]
    return stmt["replication"], stmt["meta"]


TREES = [
    ("STOP REPLICA", {"StopReplica": {"threads": [], "channel": None, "meta": "0-12#1"}}, "0-12#2"),
    ("STOP REPLICA IO_THREAD, SQL_THREAD FOR CHANNEL 'c'",
     {"StopReplica": {"threads": [{"Io": {"keyword": "Io", "meta": "13-22#1"}}, {"Sql": {"meta": "24-34#2"}}],
                      "channel": literal("String", "47-50#3"), "meta": "0-50#4"}}, "0-50#5"),
    ("START REPLICA",
     {"StartReplica": {"threads": [], "until": [], "user": None, "password": None, "default_auth": None,
                       "plugin_dir": None, "channel": None, "meta": "0-13#1"}}, "0-13#2"),
    ("START REPLICA RELAY_THREAD UNTIL SQL_AFTER_MTS_GAPS, SOURCE_LOG_POS = 4 USER = 'u' PASSWORD = 'p'",
     {"StartReplica": {"threads": [{"Io": {"keyword": "Relay", "meta": "14-26#1"}}],
                       "until": [{"SqlAfterMtsGaps": {"meta": "33-51#2"}},
                                 {"SourceLogPos": {"value": literal("Integer", "70-71#3"), "meta": "53-71#4"}}],
                       "user": literal("String", "79-82#5"), "password": literal("String", "94-97#6"),
                       "default_auth": None, "plugin_dir": None, "channel": None, "meta": "0-97#7"}}, "0-97#8"),
    ("start replica until sql_after_gtids = 'g' default_auth = 'a' plugin_dir = 'd' for channel 'c'",
     {"StartReplica": {"threads": [], "until": [{"SqlAfterGtids": {"value": literal("String", "38-41#1"),
                                                                   "meta": "20-41#2"}}],
                       "user": None, "password": None, "default_auth": literal("String", "57-60#3"),
                       "plugin_dir": literal("String", "74-77#4"), "channel": literal("String", "90-93#5"),
                       "meta": "0-93#6"}}, "0-93#7"),
    ("STOP GROUP_REPLICATION", {"StopGroupReplication": {"meta": "0-22#1"}}, "0-22#2"),
    ("START GROUP_REPLICATION", {"StartGroupReplication": {"options": [], "meta": "0-23#1"}}, "0-23#2"),
    ("START GROUP_REPLICATION USER='u', PASSWORD='p', DEFAULT_AUTH='a'",
     {"StartGroupReplication": {"options": [{"User": {"value": literal("String", "29-32#1"), "meta": "24-32#2"}},
                                            {"Password": {"value": literal("String", "43-46#3"), "meta": "34-46#4"}},
                                            {"DefaultAuth": {"value": literal("String", "61-64#5"),
                                                             "meta": "48-64#6"}}],
                                "meta": "0-64#7"}}, "0-64#8"),
]


@pytest.mark.parametrize("dialect", BOTH)
@pytest.mark.parametrize("sql,payload,meta", TREES)
def test_replication_trees(sql, payload, meta, dialect):
    assert replication(sql, dialect) == (payload, meta)


@pytest.mark.parametrize("condition,variant,kind", [
    ("SOURCE_LOG_FILE = 'f'", "SourceLogFile", "String"),
    ("RELAY_LOG_FILE = 'f'", "RelayLogFile", "String"),
    ("RELAY_LOG_POS = 10", "RelayLogPos", "Integer"),
    ("SQL_BEFORE_GTIDS = 'g'", "SqlBeforeGtids", "String"),
])
def test_until_conditions(condition, variant, kind):
    (until,) = replication("START REPLICA UNTIL " + condition)[0]["StartReplica"]["until"]
    assert list(until) == [variant]
    assert until[variant]["value"]["kind"] == kind


ERRORS = [
    ("START REPLICA IO_THREAD,", ("SQL_THREAD, IO_THREAD, or RELAY_THREAD after `,`", "end of input", 24, 24)),
    ("START REPLICA PASSWORD = 'p' USER = 'u'", (END, "USER", 29, 33)),
    ("START REPLICA USER 'u'", ("`=` after a START REPLICA connection option", "'u'", 19, 22)),
    ("START REPLICA USER = u", ("a string value after `=`", "u", 21, 22)),
    ("START REPLICA UNTIL SOURCE_LOG_FILE = 'f', SQL_AFTER_MTS_GAPS",
     ("a log-file/position UNTIL condition after `,` (a GTID/gaps condition may only lead the list)",
      "SQL_AFTER_MTS_GAPS", 43, 61)),
    ("START REPLICA UNTIL SOURCE_LOG_POS = 'x'", ("a log position after `=`", "'x'", 37, 40)),
    ("START REPLICA UNTIL SOURCE_LOG_POS = -4", ("a log position after `=`", "-", 37, 38)),
    ("START REPLICA UNTIL SOURCE_LOG_POS 4", ("`=` after SOURCE_LOG_POS", "4", 35, 36)),
    ("START REPLICA UNTIL RELAY_LOG_FILE = 1", ("a relay-log file name after `=`", "1", 37, 38)),
    ("START REPLICA UNTIL SQL_AFTER_GTIDS = 1", ("a GTID set after `=`", "1", 38, 39)),
    ("START REPLICA UNTIL x", ("a START REPLICA UNTIL condition", "x", 20, 21)),
    ("STOP REPLICA FOR CHANNEL c1", ("a channel-name string after `FOR CHANNEL`", "c1", 25, 27)),
    ("STOP REPLICA FOR c1", ("`CHANNEL`", "c1", 17, 19)),
    ("START GROUP_REPLICATION USER='u',", ("USER, PASSWORD, or DEFAULT_AUTH after `,`", "end of input", 33, 33)),
    ("START GROUP_REPLICATION PASSWORD 'p'", ("`=` after PASSWORD", "'p'", 33, 36)),
    ("START GROUP_REPLICATION DEFAULT_AUTH = 1", ("an auth-plugin string after `=`", "1", 39, 40)),
]


@pytest.mark.parametrize("dialect", BOTH)
@pytest.mark.parametrize("sql,expected", ERRORS)
def test_replication_errors(sql, expected, dialect):
    assert error(sql, dialect) == expected


# ---- CHANGE REPLICATION SOURCE TO and CHANGE REPLICATION FILTER -------------------


def test_change_source_ids():
    assert replication("CHANGE REPLICATION SOURCE TO SOURCE_HOST = 'h', SOURCE_PORT = 3306 FOR CHANNEL 'c'") == (
        {"ChangeSource": {"options": [
            {"name": "SourceHost", "value": {"String": {"value": literal("String", "43-46#1"), "meta": "43-46#2"}},
             "meta": "29-46#3"},
            {"name": "SourcePort", "value": {"Number": {"value": literal("Integer", "62-66#4"), "meta": "62-66#5"}},
             "meta": "48-66#6"}],
            "channel": literal("String", "79-82#7"), "meta": "0-82#8"}},
        "0-82#9")


def source_value(option):
    (o,) = replication("CHANGE REPLICATION SOURCE TO " + option)[0]["ChangeSource"]["options"]
    return o["name"], o["value"]


@pytest.mark.parametrize("option,name,value", [
    ("SOURCE_TLS_CIPHERSUITES = NULL", "SourceTlsCiphersuites", {"NullableString": {"value": None, "meta": "55-59#1"}}),
    ("PRIVILEGE_CHECKS_USER = NULL", "PrivilegeChecksUser", {"User": {"account": None, "meta": "53-57#1"}}),
    ("IGNORE_SERVER_IDS = ()", "IgnoreServerIds", {"ServerIds": {"ids": [], "meta": "49-51#1"}}),
    ("IGNORE_SERVER_IDS = (1, 2)", "IgnoreServerIds",
     {"ServerIds": {"ids": [literal("Integer", "50-51#1"), literal("Integer", "53-54#2")], "meta": "49-55#3"}}),
    ("require_table_primary_key_check = generate", "RequireTablePrimaryKeyCheck",
     {"PrimaryKeyCheck": {"check": "Generate", "meta": "63-71#1"}}),
    ("ASSIGN_GTIDS_TO_ANONYMOUS_TRANSACTIONS = LOCAL", "AssignGtidsToAnonymousTransactions",
     {"AssignGtids": {"kind": "Local", "uuid": None, "meta": "70-75#1"}}),
    ("ASSIGN_GTIDS_TO_ANONYMOUS_TRANSACTIONS = 'not-a-uuid'", "AssignGtidsToAnonymousTransactions",
     {"AssignGtids": {"kind": "Uuid", "uuid": literal("String", "70-82#1"), "meta": "70-82#2"}}),
    ("GTID_ONLY = 1", "GtidOnly", {"Number": {"value": literal("Integer", "41-42#1"), "meta": "41-42#2"}}),
])
def test_change_source_values(option, name, value):
    assert source_value(option) == (name, value)


def test_privilege_checks_account():
    assert source_value("PRIVILEGE_CHECKS_USER = 'admin'") == ("PrivilegeChecksUser", {"User": {
        "account": {"Account": {"user": ident("admin", "53-60#1", "Single"), "host": None, "meta": "53-60#2"}},
        "meta": "53-60#3"}})


def test_change_filter_rules():
    rules = replication("CHANGE REPLICATION FILTER REPLICATE_DO_DB = (d1, d2), REPLICATE_IGNORE_TABLE = (d1.t1), "
                        "REPLICATE_WILD_DO_TABLE = ('d%.t%'), REPLICATE_REWRITE_DB = ((a, b), (c, d))")[0]
    assert [list(r)[0] for r in rules["ChangeFilter"]["rules"]] == ["DoDb", "IgnoreTable", "WildDoTable", "RewriteDb"]
    assert rules["ChangeFilter"]["rules"][3] == {"RewriteDb": {"pairs": [
        {"from": ident("a", "150-151#9"), "to": ident("b", "153-154#10"), "meta": "149-155#11"},
        {"from": ident("c", "158-159#12"), "to": ident("d", "161-162#13"), "meta": "157-163#14"}],
        "meta": "125-164#15"}}


CHANGE_ERRORS = [
    ("CHANGE REPLICATION SOURCE TO", ("a CHANGE REPLICATION SOURCE TO option name", "end of input", 28, 28)),
    ("CHANGE REPLICATION SOURCE TO SOURCE_PORT = 1,",
     ("a CHANGE REPLICATION SOURCE TO option name", "end of input", 45, 45)),
    ("CHANGE REPLICATION SOURCE TO SOURCE_HOST 'h'",
     ("`=` after a CHANGE REPLICATION SOURCE option name", "'h'", 41, 44)),
    ("CHANGE REPLICATION SOURCE TO SOURCE_PORT = '3306'", ("a numeric value after `=`", "'3306'", 43, 49)),
    ("CHANGE REPLICATION SOURCE TO SOURCE_HOST = 3", ("a string value after `=`", "3", 43, 44)),
    ("CHANGE REPLICATION SOURCE TO SOURCE_TLS_CIPHERSUITES = 1",
     ("a string value or `NULL` after `=`", "1", 55, 56)),
    ("CHANGE REPLICATION SOURCE TO IGNORE_SERVER_IDS = (1, x)", ("a server id", "x", 53, 54)),
    ("CHANGE REPLICATION SOURCE TO REQUIRE_TABLE_PRIMARY_KEY_CHECK = MAYBE_NOT",
     ("ON, OFF, STREAM, or GENERATE after REQUIRE_TABLE_PRIMARY_KEY_CHECK =", "MAYBE_NOT", 63, 72)),
    ("CHANGE REPLICATION SOURCE TO ASSIGN_GTIDS_TO_ANONYMOUS_TRANSACTIONS = 1",
     ("OFF, LOCAL, or a UUID string after ASSIGN_GTIDS_TO_ANONYMOUS_TRANSACTIONS =", "1", 70, 71)),
    ("CHANGE REPLICATION SOURCE x", ("`TO`", "x", 26, 27)),
    ("CHANGE REPLICATION x", ("`FILTER`", "x", 19, 20)),
    ("CHANGE REPLICATION FILTER REPLICATE_DO_TABLE = (t1)",
     ("a schema-qualified `db.table` name in a CHANGE REPLICATION FILTER table rule", ")", 50, 51)),
    ("CHANGE REPLICATION FILTER REPLICATE_REWRITE_DB = (a, b)",
     ("`(` to open a REPLICATE_REWRITE_DB pair", "a", 50, 51)),
    ("CHANGE REPLICATION FILTER REPLICATE_REWRITE_DB = ((a b))",
     ("`,` between the two databases of a rewrite pair", "b", 53, 54)),
    ("CHANGE REPLICATION FILTER REPLICATE_REWRITE_DB = ((a, b)", ("`)` to close the list", "end of input", 56, 56)),
    ("CHANGE REPLICATION FILTER REPLICATE_WILD_IGNORE_TABLE = (x)", ("a wildcard pattern string", "x", 57, 58)),
    ("CHANGE REPLICATION FILTER REPLICATE_DO_DB (a)", ("`=` after REPLICATE_DO_DB", "(", 42, 43)),
    ("CHANGE REPLICATION FILTER REPLICATE_FOO = ()", ("a CHANGE REPLICATION FILTER rule name", "REPLICATE_FOO", 26, 39)),
]


@pytest.mark.parametrize("dialect", BOTH)
@pytest.mark.parametrize("sql,expected", CHANGE_ERRORS)
def test_change_replication_errors(sql, expected, dialect):
    assert error(sql, dialect) == expected
