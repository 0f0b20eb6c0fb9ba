"""Foreign servers, spatial reference systems, resource groups, ALTER
INSTANCE and ALTER SYSTEM: trees, node ids, error texts and rendering.
"""

import pytest

import korvel
from object_trees import assert_renders, by_id, error, payload, statements
from helpers import own_sym


def kinds(options):
    return [(o["kind"], o["value"]["kind"]) for o in options]


def test_create_server():
    (stmt,) = statements("CREATE SERVER s FOREIGN DATA WRAPPER mysql OPTIONS (HOST 'db1', DATABASE 'app', USER 'u', "
                         "PORT 3306)")
    create = stmt["CreateServer"]["create"]
    assert kinds(create["options"]) == [("Host", "String"), ("Database", "String"), ("User", "String"),
                                        ("Port", "Integer")]
    assert by_id(stmt) == [(1, "14-15"), (2, "37-42"), (3, "57-62"), (4, "52-62"), (5, "73-78"), (6, "64-78"),
                           (7, "85-88"), (8, "80-88"), (9, "95-99"), (10, "90-99"), (11, "0-100"), (12, "0-100")]


def test_server_names_written_as_strings():
    create = payload("CREATE SERVER 'my server' FOREIGN DATA WRAPPER \"w\" OPTIONS (SOCKET '/tmp/s')")[1]
    assert (create["name"]["quote"], create["wrapper"]["quote"]) == ("Single", "Double")
    assert kinds(create["options"]) == [("Socket", "String")]


@pytest.mark.parametrize("sql, options", [
    ("ALTER SERVER s OPTIONS (OWNER 'root')", [("Owner", "String")]),
    ("ALTER SERVER s OPTIONS (HOST 'a', HOST 'b', PASSWORD 'p')", [("Host", "String"), ("Host", "String"),
                                                                  ("Password", "String")]),
])
def test_alter_server(sql, options):
    variant, alter = payload(sql)
    assert (variant, kinds(alter["options"])) == ("AlterServer", options)


@pytest.mark.parametrize("sql, expected", [
    ('CREATE SERVER s FOREIGN DATA WRAPPER w OPTIONS ()', ('a SERVER option keyword (`HOST`/`DATABASE`/`USER`/`PASSWORD`/`SOCKET`/`OWNER`/`PORT`)', ')', 48, 49)),
    ("CREATE SERVER s FOREIGN DATA WRAPPER w OPTIONS (HOST 'h',)", ('a SERVER option keyword (`HOST`/`DATABASE`/`USER`/`PASSWORD`/`SOCKET`/`OWNER`/`PORT`)', ')', 57, 58)),
    ("CREATE SERVER s FOREIGN DATA WRAPPER w OPTIONS (HOST = 'h')", ('a string value for the SERVER option', '=', 53, 54)),
    ("CREATE SERVER s FOREIGN DATA WRAPPER w OPTIONS (PORT '3306')", ('an integer literal after `PORT`', "'3306'", 53, 59)),
    ('CREATE SERVER s FOREIGN DATA WRAPPER w OPTIONS (PORT 3306.5)', ('an integer literal after `PORT`', '3306.5', 53, 59)),
    ('CREATE SERVER s FOREIGN DATA WRAPPER w OPTIONS (HOST 3306)', ('a string value for the SERVER option', '3306', 53, 57)),
    ("CREATE SERVER s FOREIGN DATA WRAPPER w OPTIONS (HOST 'h'", ('`)` to close the SERVER `OPTIONS` list', 'end of input', 56, 56)),
    ("CREATE SERVER s FOREIGN DATA WRAPPER w OPTIONS HOST 'h'", ('`(` to open the SERVER `OPTIONS` list', 'HOST', 47, 51)),
    ("CREATE SERVER s FOREIGN DATA WRAPPER w OPTIONS (SERVER 'h')", ('a SERVER option keyword (`HOST`/`DATABASE`/`USER`/`PASSWORD`/`SOCKET`/`OWNER`/`PORT`)', 'SERVER', 48, 54)),
    ("CREATE SERVER s OPTIONS (HOST 'h')", ('`FOREIGN`', 'OPTIONS', 16, 23)),
    ("CREATE SERVER s FOREIGN DATA w OPTIONS (HOST 'h')", ('`WRAPPER`', 'w', 29, 30)),
    ("CREATE SERVER s FOREIGN DATA WRAPPER w (HOST 'h')", ('`OPTIONS`', '(', 39, 40)),
    ("CREATE SERVER a.b FOREIGN DATA WRAPPER w OPTIONS (HOST 'h')", ('`FOREIGN`', '.', 15, 16)),
    ("ALTER SERVER s (HOST 'h')", ('`OPTIONS`', '(', 15, 16)),
    ("ALTER SERVER 1 OPTIONS (HOST 'h')", ('an identifier', '1', 13, 14)),
])
def test_server_errors(sql, expected):
    assert error(sql) == expected


def test_spatial_reference_system():
    (stmt,) = statements("CREATE SPATIAL REFERENCE SYSTEM 4326 NAME 'n' DEFINITION 'd1' ORGANIZATION 'org' "
                         "IDENTIFIED BY 7 DESCRIPTION 'x'")
    create = stmt["CreateSpatialReferenceSystem"]["create"]
    assert (create["or_replace"], create["if_not_exists"], create["srid"]) == (
        False, False, {"kind": "Integer", "meta": "32-36#1"})
    assert [next(iter(a)) for a in create["attributes"]] == ["Name", "Definition", "Organization", "Description"]
    assert create["attributes"][2] == {"Organization": {"organization": {"kind": "String", "meta": "75-80#6"},
                                                        "identifier": {"kind": "Integer", "meta": "95-96#7"},
                                                        "meta": "62-96#8"}}
    assert (create["meta"], stmt["CreateSpatialReferenceSystem"]["meta"]) == ("0-112#11", "0-112#12")


@pytest.mark.parametrize("sql, flags, attributes", [
    ("CREATE SPATIAL REFERENCE SYSTEM 1", (False, False), []),
    ("CREATE OR REPLACE SPATIAL REFERENCE SYSTEM 1 NAME 'a'", (True, False), ["Name"]),
    ("CREATE SPATIAL REFERENCE SYSTEM IF NOT EXISTS 1 NAME 'a' NAME 'b'", (False, True), ["Name", "Name"]),
])
def test_spatial_reference_system_forms(sql, flags, attributes):
    create = payload(sql)[1]
    assert ((create["or_replace"], create["if_not_exists"]), [next(iter(a)) for a in create["attributes"]]) == (
        flags, attributes)


@pytest.mark.parametrize("sql, expected", [
    ('CREATE OR REPLACE SPATIAL REFERENCE SYSTEM IF NOT EXISTS 1', ('an integer literal after `SPATIAL REFERENCE SYSTEM`', 'IF', 43, 45)),
    ("CREATE SPATIAL REFERENCE SYSTEM '4326'", ('an integer literal after `SPATIAL REFERENCE SYSTEM`', "'4326'", 32, 38)),
    ('CREATE SPATIAL REFERENCE SYSTEM 4326.0', ('an integer literal after `SPATIAL REFERENCE SYSTEM`', '4326.0', 32, 38)),
    ("CREATE SPATIAL REFERENCE SYSTEM 1 ORGANIZATION 'org' 7", ('`IDENTIFIED`', '7', 53, 54)),
    ("CREATE SPATIAL REFERENCE SYSTEM 1 ORGANIZATION 'org' IDENTIFIED 7", ('`BY`', '7', 64, 65)),
    ("CREATE SPATIAL REFERENCE SYSTEM 1 ORGANIZATION 'org' IDENTIFIED BY x", ('an integer literal after `IDENTIFIED BY`', 'x', 67, 68)),
    ('CREATE SPATIAL REFERENCE SYSTEM 1 ORGANIZATION x', ('a string value for `ORGANIZATION`', 'x', 47, 48)),
    ('CREATE SPATIAL REFERENCE SYSTEM 1 NAME n', ('a string value for `NAME`', 'n', 39, 40)),
    ('CREATE SPATIAL REFERENCE SYSTEM 1 DEFINITION 2', ('a string value for `DEFINITION`', '2', 45, 46)),
    ('CREATE SPATIAL REFERENCE SYSTEM 1 DESCRIPTION', ('a string value for `DESCRIPTION`', 'end of input', 45, 45)),
    ("CREATE SPATIAL REFERENCE SYSTEM 1 NAME 'a' UNITS 'm'", ('`;` or end of input after a statement', 'UNITS', 43, 48)),
    ('CREATE TEMPORARY SPATIAL REFERENCE SYSTEM 1', ('`TABLE`', 'SPATIAL', 17, 24)),
])
def test_spatial_reference_system_errors(sql, expected):
    assert error(sql) == expected


def test_create_resource_group():
    (stmt,) = statements("CREATE RESOURCE GROUP rg TYPE = USER VCPU = 0-3, 5 THREAD_PRIORITY = -10 DISABLE")
    create = stmt["CreateResourceGroup"]["create"]
    assert (create["type_equals"], create["group_type"], create["state"]) == (True, "User", "Disable")
    assert create["vcpu"] == {"equals": True, "ranges": [
        {"start": {"kind": "Integer", "meta": "44-45#2"}, "end": {"kind": "Integer", "meta": "46-47#3"},
         "meta": "44-47#4"},
        {"start": {"kind": "Integer", "meta": "49-50#5"}, "end": None, "meta": "49-50#6"}], "meta": "37-50#7"}
    assert create["thread_priority"] == {"equals": True, "negative": True,
                                         "value": {"kind": "Integer", "meta": "70-72#8"}, "meta": "51-72#9"}
    assert (create["meta"], stmt["CreateResourceGroup"]["meta"]) == ("0-80#10", "0-80#11")


@pytest.mark.parametrize("sql, fields", [
    ("CREATE RESOURCE GROUP rg TYPE SYSTEM",
     {"type_equals": False, "group_type": "System", "vcpu": None, "thread_priority": None, "state": None}),
    ("CREATE RESOURCE GROUP rg TYPE USER ENABLE", {"state": "Enable"}),
    ("ALTER RESOURCE GROUP rg", {"vcpu": None, "thread_priority": None, "state": None, "force": False}),
    ("ALTER RESOURCE GROUP rg ENABLE FORCE", {"state": "Enable", "force": True}),
    ("ALTER RESOURCE GROUP rg THREAD_PRIORITY 5", {"thread_priority": {
        "equals": False, "negative": False, "value": {"kind": "Integer", "meta": "40-41#2"}, "meta": "24-41#3"}}),
])
def test_resource_group_forms(sql, fields):
    record = payload(sql)[1]
    assert {k: record[k] for k in fields} == fields


@pytest.mark.parametrize("sql, ranges", [
    ("ALTER RESOURCE GROUP rg VCPU 1 2 3", [("1", None), ("2", None), ("3", None)]),
    ("ALTER RESOURCE GROUP rg VCPU = 0-1 4", [("0", "1"), ("4", None)]),
    ("ALTER RESOURCE GROUP rg VCPU 0-1, 2-3", [("0", "1"), ("2", "3")]),
])
def test_vcpu_ranges(sql, ranges):
    def text(literal):
        if literal is None:
            return None
        start, end = (int(x) for x in literal["meta"].split("#")[0].split("-"))
        return sql[start:end]

    vcpu = payload(sql)[1]["vcpu"]
    assert [(text(r["start"]), text(r["end"])) for r in vcpu["ranges"]] == ranges


@pytest.mark.parametrize("sql, expected", [
    ('CREATE RESOURCE GROUP rg TYPE ADMIN', ('`SYSTEM` or `USER` after `TYPE`', 'ADMIN', 30, 35)),
    ('CREATE RESOURCE GROUP rg USER', ('`TYPE`', 'USER', 25, 29)),
    ('CREATE RESOURCE GROUP rg.x TYPE USER', ('`TYPE`', '.', 24, 25)),
    ('CREATE RESOURCE rg TYPE USER', ('`GROUP`', 'rg', 16, 18)),
    ('CREATE RESOURCE GROUP rg TYPE USER VCPU 1,', ('a decimal integer literal after `VCPU`', 'end of input', 42, 42)),
    ('CREATE RESOURCE GROUP rg TYPE USER VCPU = 1.5', ('a decimal integer literal after `VCPU`', '1.5', 42, 45)),
    ('CREATE RESOURCE GROUP rg TYPE USER VCPU = 2-', ('a decimal integer literal after ``-` in a VCPU range`', 'end of input', 44, 44)),
    ('CREATE RESOURCE GROUP rg TYPE USER VCPU = 2-x', ('a decimal integer literal after ``-` in a VCPU range`', 'x', 44, 45)),
    ('CREATE RESOURCE GROUP rg TYPE USER VCPU ENABLE', ('a decimal integer literal after `VCPU`', 'ENABLE', 40, 46)),
    ('CREATE RESOURCE GROUP rg TYPE USER THREAD_PRIORITY = -x', ('a decimal integer literal after `THREAD_PRIORITY`', 'x', 54, 55)),
    ('CREATE RESOURCE GROUP rg TYPE USER ENABLE VCPU 1', ('`;` or end of input after a statement', 'VCPU', 42, 46)),
    ('CREATE RESOURCE GROUP rg TYPE USER VCPU 1 VCPU 2', ('`;` or end of input after a statement', 'VCPU', 42, 46)),
    ('CREATE RESOURCE GROUP rg TYPE USER FORCE', ('`;` or end of input after a statement', 'FORCE', 35, 40)),
    ('ALTER RESOURCE GROUP rg FORCE ENABLE', ('`;` or end of input after a statement', 'ENABLE', 30, 36)),
    ('ALTER RESOURCE GROUP rg THREAD_PRIORITY 5 VCPU 1', ('`;` or end of input after a statement', 'VCPU', 42, 46)),
])
def test_resource_group_errors(sql, expected):
    assert error(sql) == expected


@pytest.mark.parametrize("sql, action", [
    ("ALTER INSTANCE ROTATE INNODB MASTER KEY", {"RotateInnodbMasterKey": {"meta": "15-39#1"}}),
    ("ALTER INSTANCE ROTATE BINLOG MASTER KEY", {"RotateBinlogMasterKey": {"meta": "15-39#1"}}),
    ("ALTER INSTANCE RELOAD KEYRING", {"ReloadKeyring": {"meta": "15-29#1"}}),
    ("ALTER INSTANCE ENABLE INNODB REDO_LOG", {"EnableInnodbRedoLog": {"meta": "15-37#1"}}),
    ("ALTER INSTANCE DISABLE INNODB REDO_LOG", {"DisableInnodbRedoLog": {"meta": "15-38#1"}}),
    ("ALTER INSTANCE RELOAD TLS", {"ReloadTls": {"channel": None, "no_rollback_on_error": False,
                                                 "meta": "15-25#1"}}),
    ("ALTER INSTANCE RELOAD TLS FOR CHANNEL c1 NO ROLLBACK ON ERROR", {"ReloadTls": {
        "channel": {"sym": own_sym(0), "quote": "None", "meta": "38-40#1"}, "no_rollback_on_error": True,
        "meta": "15-61#2"}}),
])
def test_alter_instance(sql, action):
    (stmt,) = statements(sql)
    alter = stmt["AlterInstance"]
    last = int(next(iter(action.values()))["meta"].split("#")[1])
    end = len(sql)
    assert (alter["alter"]["action"], alter["alter"]["meta"], alter["meta"]) == (
        action, f"0-{end}#{last + 1}", f"0-{end}#{last + 2}")


@pytest.mark.parametrize("sql, expected", [
    ('ALTER INSTANCE ROTATE REDO MASTER KEY', ('`INNODB` or `BINLOG` after `ROTATE`', 'REDO', 22, 26)),
    ('ALTER INSTANCE ROTATE INNODB KEY', ('`MASTER`', 'KEY', 29, 32)),
    ('ALTER INSTANCE ROTATE BINLOG MASTER', ('`KEY`', 'end of input', 35, 35)),
    ('ALTER INSTANCE RELOAD TLS NO ROLLBACK ON ERROR FOR CHANNEL x', ('`;` or end of input after a statement', 'FOR', 47, 50)),
    ('ALTER INSTANCE RELOAD TLS FOR c', ('`CHANNEL`', 'c', 30, 31)),
    ('ALTER INSTANCE RELOAD TLS NO ROLLBACK ERROR', ('`ON`', 'ERROR', 38, 43)),
    ('ALTER INSTANCE RELOAD CERTS', ('`KEYRING`', 'CERTS', 22, 27)),
    ('ALTER INSTANCE ENABLE INNODB', ('`REDO_LOG`', 'end of input', 28, 28)),
    ('ALTER INSTANCE DISABLE REDO_LOG', ('`INNODB`', 'REDO_LOG', 23, 31)),
    ('ALTER INSTANCE FLUSH', ('an instance action (`ROTATE ... MASTER KEY`, `RELOAD {TLS | KEYRING}`, or `{ENABLE | DISABLE} INNODB REDO_LOG`)', 'FLUSH', 15, 20)),
    ('ALTER INSTANCE', ('an instance action (`ROTATE ... MASTER KEY`, `RELOAD {TLS | KEYRING}`, or `{ENABLE | DISABLE} INNODB REDO_LOG`)', 'end of input', 14, 14)),
])
def test_alter_instance_errors(sql, expected):
    assert error(sql) == expected


@pytest.mark.parametrize("sql, assignment, value", [
    ("ALTER SYSTEM SET p = 1", "Equals", "Values"),
    ("ALTER SYSTEM SET a.b TO DEFAULT", "To", "Default"),
    ("ALTER SYSTEM SET p = 'x', 2", "Equals", "Values"),
])
def test_alter_system_set(sql, assignment, value):
    action = payload(sql)[1]["action"]["Set"]
    assert (action["assignment"], next(iter(action["value"]))) == (assignment, value)
    assert action["meta"].startswith("0-")


def test_alter_system_reset_ids():
    stmts = statements("ALTER SYSTEM RESET ALL; SELECT 1")
    alter = stmts[0]["AlterSystem"]
    assert alter["alter"]["action"] == {"Reset": {"target": {"All": {"meta": "19-22#1"}}, "meta": "0-22#2"}}
    assert alter["meta"] == alter["alter"]["meta"] == "0-22#3"
    assert by_id(stmts[1])[0][0] == 4


def test_alter_system_reset_named():
    target = payload("ALTER SYSTEM RESET a.b")[1]["action"]["Reset"]["target"]
    assert [part["meta"] for part in target["Named"]["name"]] == ["19-20#1", "21-22#2"]


@pytest.mark.parametrize("sql, expected", [
    ('ALTER SYSTEM x', ('`SET` or `RESET` after `ALTER SYSTEM`', 'x', 13, 14)),
    ('ALTER SYSTEM SET p 1', ('`=` or `TO` in a `SET` statement', '1', 19, 20)),
    ('ALTER SYSTEM SET = 1', ('an identifier', '=', 17, 18)),
    ('ALTER SYSTEM SET p =', ('a SET value', 'end of input', 20, 20)),
    ('ALTER SYSTEM RESET', ('an identifier', 'end of input', 18, 18)),
])
def test_alter_system_errors(sql, expected):
    assert error(sql) == expected


@pytest.mark.parametrize("sql, canonical", [
    ("create server s foreign data wrapper w options (host 'h', port 3306)",
     "CREATE SERVER s FOREIGN DATA WRAPPER w OPTIONS (HOST 'h', PORT 3306)"),
    ("create server 'my s' foreign data wrapper \"w\" options (socket '/s', owner 'o', database 'd')",
     "CREATE SERVER 'my s' FOREIGN DATA WRAPPER \"w\" OPTIONS (SOCKET '/s', OWNER 'o', DATABASE 'd')"),
    ("alter server s options (user 'u', password 'p')", "ALTER SERVER s OPTIONS (USER 'u', PASSWORD 'p')"),
    ("create or replace spatial reference system 4326 name 'n' organization 'o' identified by 1 definition 'd'",
     "CREATE OR REPLACE SPATIAL REFERENCE SYSTEM 4326 NAME 'n' ORGANIZATION 'o' IDENTIFIED BY 1 DEFINITION 'd'"),
    ("create spatial reference system if not exists 1 description 'x'",
     "CREATE SPATIAL REFERENCE SYSTEM IF NOT EXISTS 1 DESCRIPTION 'x'"),
    ("create resource group g type = user vcpu = 0-3, 5 thread_priority = -5 disable",
     "CREATE RESOURCE GROUP g TYPE = USER VCPU = 0-3, 5 THREAD_PRIORITY = -5 DISABLE"),
    ("create resource group g type system vcpu 1 2 thread_priority 3",
     "CREATE RESOURCE GROUP g TYPE SYSTEM VCPU 1, 2 THREAD_PRIORITY 3"),
    ("alter resource group g enable force", "ALTER RESOURCE GROUP g ENABLE FORCE"),
    ("alter resource group g", "ALTER RESOURCE GROUP g"),
    ("alter instance rotate innodb master key", "ALTER INSTANCE ROTATE INNODB MASTER KEY"),
    ("alter instance rotate binlog master key", "ALTER INSTANCE ROTATE BINLOG MASTER KEY"),
    ("alter instance reload tls for channel mysql_main no rollback on error",
     "ALTER INSTANCE RELOAD TLS FOR CHANNEL mysql_main NO ROLLBACK ON ERROR"),
    ("alter instance reload tls", "ALTER INSTANCE RELOAD TLS"),
    ("alter instance reload keyring", "ALTER INSTANCE RELOAD KEYRING"),
    ("alter instance enable innodb redo_log", "ALTER INSTANCE ENABLE INNODB REDO_LOG"),
    ("alter instance disable innodb redo_log", "ALTER INSTANCE DISABLE INNODB REDO_LOG"),
    ("alter system set work_mem to default", "ALTER SYSTEM SET work_mem TO DEFAULT"),
    ("alter system reset all", "ALTER SYSTEM RESET ALL"),
])
def test_render(sql, canonical):
    assert_renders(sql, canonical)


@pytest.mark.parametrize("sql, redacted", [
    ("CREATE SERVER s FOREIGN DATA WRAPPER w OPTIONS (USER 'root', PASSWORD 'hunter2', PORT 3306)",
     "CREATE SERVER id FOREIGN DATA WRAPPER id OPTIONS (USER ?, PASSWORD ?, PORT ?)"),
    ("ALTER SERVER 's' OPTIONS (PASSWORD 'hunter2')", "ALTER SERVER id OPTIONS (PASSWORD ?)"),
    ("CREATE SPATIAL REFERENCE SYSTEM 4326 ORGANIZATION 'o' IDENTIFIED BY 7",
     "CREATE SPATIAL REFERENCE SYSTEM ? ORGANIZATION ? IDENTIFIED BY ?"),
    ("CREATE RESOURCE GROUP g TYPE USER VCPU 0-3 THREAD_PRIORITY -5",
     "CREATE RESOURCE GROUP id TYPE USER VCPU ?-? THREAD_PRIORITY -?"),
    ("ALTER INSTANCE RELOAD TLS FOR CHANNEL c", "ALTER INSTANCE RELOAD TLS FOR CHANNEL id"),
])
def test_redacted(sql, redacted):
    assert korvel.render_sql(sql, dialect="lenient", mode="redacted") == redacted
