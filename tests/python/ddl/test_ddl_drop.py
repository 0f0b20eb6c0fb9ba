"""DROP in all its kinds and TRUNCATE: trees, node ids, error texts and
rendering, in the lenient grammar and the form the ANSI-like dialects share.
"""

import pytest

import korvel
from object_trees import assert_renders, by_id, error, names, payload, statements
from tree_compare import round_trip_fault
from helpers import own_sym, word_sym

KINDS = "`TABLE`, `VIEW`, `MATERIALIZED VIEW`, `INDEX`, `SCHEMA`, `TYPE`, `SEQUENCE`, `MACRO`, or `TRIGGER`"


@pytest.mark.parametrize("sql, drop", [
    ("DROP TABLE IF EXISTS a, s.b CASCADE", ("Table", True, [[word_sym("a")], [own_sym(0), own_sym(1)]], "Cascade")),
    ("DROP MATERIALIZED VIEW m", ("MaterializedView", False, [[word_sym("m")]], None)),
    ("DROP VIEW v RESTRICT", ("View", False, [[own_sym(0)]], "Restrict")),
    ("DROP MACRO TABLE m", ("MacroTable", False, [[word_sym("m")]], None)),
    ("DROP MACRO m", ("Macro", False, [[word_sym("m")]], None)),
    ("DROP TRIGGER IF EXISTS s.tr", ("Trigger", True, [[own_sym(0), own_sym(1)]], None)),
])
def test_generic_kinds(sql, drop):
    variant, record = payload(sql)
    assert variant == "Drop"
    assert (record["object_kind"], record["if_exists"], names(record["names"]), record["behavior"]) == drop


def test_generic_drop_ids():
    (stmt,) = statements("DROP TYPE a, b")
    assert by_id(stmt) == [(1, "10-11"), (2, "13-14"), (3, "0-14"), (4, "0-14")]


def test_drop_routine_takes_one_id():
    (stmt,) = statements("DROP FUNCTION IF EXISTS f(int), g RESTRICT")
    routine = stmt["DropRoutine"]
    assert (routine["kind"], routine["if_exists"], len(routine["routines"]), routine["behavior"]) == (
        "Function", True, 2, "Restrict")
    assert routine["meta"] == "0-42#6"


@pytest.mark.parametrize("sql, variant, record", [
    ("DROP TEMPORARY SECRET IF EXISTS s FROM local", "DropSecret",
     {"persistence": "Temporary", "if_exists": True, "name": {"sym": own_sym(0), "quote": "None", "meta": "32-33#1"},
      "storage": {"sym": word_sym("local"), "quote": "None", "meta": "39-44#2"}, "meta": "0-44#3"}),
    ("DROP PERSISTENT SECRET s", "DropSecret",
     {"persistence": "Persistent", "if_exists": False, "name": {"sym": own_sym(0), "quote": "None", "meta": "23-24#1"},
      "storage": None, "meta": "0-24#2"}),
    ("DROP SPATIAL REFERENCE SYSTEM IF EXISTS 4120", "DropSpatialReferenceSystem",
     {"if_exists": True, "srid": {"kind": "Integer", "meta": "40-44#1"}, "meta": "0-44#2"}),
    ("DROP RESOURCE GROUP g FORCE", "DropResourceGroup",
     {"name": {"sym": word_sym("g"), "quote": "None", "meta": "20-21#1"}, "force": True, "meta": "0-27#2"}),
    ("DROP SERVER IF EXISTS s", "DropServer",
     {"if_exists": True, "name": {"sym": own_sym(0), "quote": "None", "meta": "22-23#1"}, "meta": "0-23#2"}),
    ("DROP EVENT IF EXISTS e", "DropEvent",
     {"if_exists": True, "name": [{"sym": own_sym(0), "quote": "None", "meta": "21-22#1"}], "meta": "0-22#2"}),
])
def test_special_kinds(sql, variant, record):
    (stmt,) = statements(sql)
    ((name, body),) = stmt.items()
    assert (name, body["drop"]) == (variant, record)
    assert body["meta"] == record["meta"].split("#")[0] + "#" + str(int(record["meta"].split("#")[1]) + 1)


# The type stops before LANGUAGE: INT has no free-word reading. The
# reference spans from TRANSFORM, the statement from DROP.
@pytest.mark.parametrize("sql, language, canonical", [
    ("DROP TRANSFORM FOR INT LANGUAGE l", {"sym": own_sym(0), "quote": "None", "meta": "32-33#2"},
     "DROP TRANSFORM FOR INTEGER LANGUAGE l"),
    ("DROP TRANSFORM FOR int LANGUAGE sql", {"sym": word_sym("sql"), "quote": "None", "meta": "32-35#2"},
     "DROP TRANSFORM FOR INTEGER LANGUAGE sql"),
])
def test_drop_transform_for_a_reserved_type_word(sql, language, canonical):
    (stmt,) = statements(sql)
    end = len(sql)
    assert stmt["DropTransform"]["drop"] == {"object": {"Transform": {
        "type_name": {"Integer": {"spelling": "Int", "display_width": None, "meta": "19-22#1"}},
        "language": language, "meta": f"5-{end}#3"}}, "if_exists": False, "behavior": None, "meta": f"0-{end}#4"}
    assert_renders(sql, canonical)
    assert round_trip_fault(sql, korvel.parse(sql, dialect="lenient"), "lenient") is None


def test_drop_user_and_role_are_account_lists():
    assert [next(iter(s)) for s in statements("DROP USER u; DROP ROLE r")] == ["UserRoleList", "UserRoleList"]


@pytest.mark.parametrize("sql, expected", [
    ("DROP TABLE a,", ("an identifier", "end of input", 13, 13)),
    ("DROP MATERIALIZED m", ("`VIEW`", "m", 18, 19)),
    ("DROP DATABASE d", (KINDS, "DATABASE", 5, 13)),
    ("DROP SPATIAL INDEX x", ("`REFERENCE`", "INDEX", 13, 18)),
    ("DROP LOGFILE x", (KINDS, "LOGFILE", 5, 12)),
    ("DROP TEMPORARY TABLE t", (KINDS, "TEMPORARY", 5, 14)),
    ("DROP SPATIAL REFERENCE SYSTEM x", ("an integer literal after `SPATIAL REFERENCE SYSTEM`", "x", 30, 31)),
    ("DROP RESOURCE g", ("`GROUP`", "g", 14, 15)),
    ("DROP SECRET IF s", ("`EXISTS`", "s", 15, 16)),
    ("DROP TRANSFORM IF EXISTS int LANGUAGE sql", ("`FOR`", "int", 25, 28)),
])
def test_errors(sql, expected):
    assert error(sql) == expected


@pytest.mark.parametrize("sql, canonical", [
    ("drop table if exists a, s.b cascade", "DROP TABLE IF EXISTS a, s.b CASCADE"),
    ("drop materialized view if exists m restrict", "DROP MATERIALIZED VIEW IF EXISTS m RESTRICT"),
    ("drop macro table m", "DROP MACRO TABLE m"),
    ("drop function if exists f(int), g cascade", "DROP FUNCTION IF EXISTS f(INTEGER), g CASCADE"),
    ("drop secret if exists s from st", "DROP SECRET IF EXISTS s FROM st"),
    ("drop persistent secret s", "DROP PERSISTENT SECRET s"),
    ("drop spatial reference system if exists 4120", "DROP SPATIAL REFERENCE SYSTEM IF EXISTS 4120"),
    ("drop resource group g force", "DROP RESOURCE GROUP g FORCE"),
    ("drop server if exists s", "DROP SERVER IF EXISTS s"),
    ("drop event if exists s.e", "DROP EVENT IF EXISTS s.e"),
])
def test_render(sql, canonical):
    assert_renders(sql, canonical)


def test_shared_form():
    variant, record = payload("DROP VIEW a, b RESTRICT", "ansi")
    assert (variant, record["object_kind"], len(record["names"]), record["behavior"], record["if_exists"]) == (
        "Drop", "View", 2, "Restrict", False)
    (stmt,) = statements("DROP FUNCTION f(int) CASCADE", "ansi")
    assert (stmt["DropRoutine"]["if_exists"], stmt["DropRoutine"]["behavior"]) == (False, "Cascade")


@pytest.mark.parametrize("dialect, sql, expected", [
    ("ansi", "DROP SEQUENCE s", (KINDS, "SEQUENCE", 5, 13)),
    ("bigquery", "DROP EVENT e", (KINDS, "EVENT", 5, 10)),
    # IF is read as the table's name.
    ("redshift", "DROP TABLE IF EXISTS t", ("`;` or end of input after a statement", "EXISTS", 14, 20)),
    ("hive", "DROP FUNCTION IF EXISTS f", ("`;` or end of input after a statement", "EXISTS", 17, 23)),
])
def test_shared_form_errors(dialect, sql, expected):
    assert error(sql, dialect) == expected


@pytest.mark.parametrize("sql, truncate", [
    ("TRUNCATE t", ([[word_sym("t")]], False, None, None)),
    ("TRUNCATE TABLE a, b RESTART IDENTITY CASCADE", ([[word_sym("a")], [own_sym(0)]], True, True, "Cascade")),
    ("TRUNCATE TABLE a CONTINUE IDENTITY RESTRICT", ([[word_sym("a")]], True, False, "Restrict")),
])
def test_truncate(sql, truncate):
    (stmt,) = statements(sql)
    t = stmt["Truncate"]
    assert (names(t["tables"]), t["table_keyword"], t["restart_identity"], t["behavior"]) == truncate


@pytest.mark.parametrize("sql, expected", [
    ("TRUNCATE a RESTART", ("`IDENTITY`", "end of input", 18, 18)),
    ("TRUNCATE a,", ("an identifier", "end of input", 11, 11)),
    ("TRUNCATE TABLE", ("an identifier", "end of input", 14, 14)),
])
def test_truncate_errors(sql, expected):
    assert error(sql) == expected


@pytest.mark.parametrize("dialect", ["lenient", "ansi", "postgres", "mysql"])
def test_truncate_on_every_base(dialect):
    (stmt,) = statements("TRUNCATE TABLE a RESTART IDENTITY", dialect)
    assert stmt["Truncate"]["meta"] == "0-33#2"


# postgres reads these with the shared routines; its own DROP and COMMENT ON
# are still to come.
@pytest.mark.parametrize("sql, variant", [
    ("TRUNCATE t", "Truncate"),
    ("CREATE OR REPLACE VIEW v AS SELECT 1", "CreateView"),
    ("CREATE MATERIALIZED VIEW v AS SELECT 1", "CreateView"),
    ("CREATE UNIQUE INDEX i ON t (a)", "CreateIndex"),
    ("CREATE DATABASE d", "CreateDatabase"),
    ("CREATE EXTENSION hstore", "CreateExtension"),
])
def test_postgres_shared_routines(sql, variant):
    (stmt,) = statements(sql, "postgres")
    assert list(stmt) == [variant]
