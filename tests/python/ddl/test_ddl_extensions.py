"""CREATE / ALTER EXTENSION, the object references they name and ALTER ...
DEPENDS ON EXTENSION: trees, node ids, error texts and rendering.
"""

import pytest

from object_trees import assert_renders, by_id, error, payload, statements
from helpers import own_sym


@pytest.mark.parametrize("sql, options", [
    ("CREATE EXTENSION IF NOT EXISTS e WITH SCHEMA s VERSION '1.4' CASCADE", ["Schema", "Version", "Cascade"]),
    ("CREATE EXTENSION e WITH", []),
    ("CREATE EXTENSION e CASCADE CASCADE", ["Cascade", "Cascade"]),
])
def test_create_extension(sql, options):
    (stmt,) = statements(sql)
    create = stmt["CreateExtension"]
    assert [next(iter(o)) for o in create["create"]["options"]] == options
    assert create["meta"] == create["create"]["meta"]


def test_create_extension_ids():
    (stmt,) = statements("CREATE EXTENSION IF NOT EXISTS e WITH SCHEMA s VERSION '1.4' CASCADE")
    assert by_id(stmt) == [(1, "31-32"), (2, "45-46"), (3, "38-46"), (4, "55-60"), (5, "55-60"), (6, "47-60"),
                           (7, "61-68"), (8, "0-68")]


@pytest.mark.parametrize("sql, action", [
    ("ALTER EXTENSION e UPDATE", {"Update": {"version": None, "meta": "18-24#2"}}),
    ("ALTER EXTENSION e UPDATE TO b", {"Update": {"version": {"Word": {
        "word": {"sym": own_sym(1), "quote": "None", "meta": "28-29#2"}, "meta": "28-29#3"}}, "meta": "18-29#4"}}),
])
def test_alter_extension_update(sql, action):
    assert payload(sql)[1]["action"] == action


@pytest.mark.parametrize("sql, member", [
    ("ALTER EXTENSION e ADD FUNCTION f(integer, text)", "Routine"),
    ("ALTER EXTENSION e DROP AGGREGATE a(*)", "Aggregate"),
    ("ALTER EXTENSION e ADD AGGREGATE a(INT ORDER BY TEXT)", "Aggregate"),
    ("ALTER EXTENSION e ADD OPERATOR s.+ (INT, NONE)", "Operator"),
    ("ALTER EXTENSION e ADD OPERATOR CLASS c USING btree", "OperatorClass"),
    ("ALTER EXTENSION e ADD CAST (TEXT AS INT)", "Cast"),
    ("ALTER EXTENSION e ADD DOMAIN d", "Type"),
    ("ALTER EXTENSION e ADD TEXT SEARCH CONFIGURATION s.c", "Named"),
    ("ALTER EXTENSION e DROP FOREIGN DATA WRAPPER w", "Named"),
])
def test_alter_extension_members(sql, member):
    action = payload(sql)[1]["action"]["Change"]
    assert next(iter(action["member"])) == member


def test_routine_member_shares_its_id_with_the_signature():
    member = payload("ALTER EXTENSION e ADD FUNCTION f(integer, text)")[1]["action"]["Change"]["member"]["Routine"]
    assert member["meta"] == member["signature"]["meta"] == "22-47#5"


@pytest.mark.parametrize("sql, obj, no", [
    ("ALTER FUNCTION f(integer) DEPENDS ON EXTENSION e", "Routine", False),
    ("ALTER INDEX i NO DEPENDS ON EXTENSION e", "Named", True),
    ("ALTER TRIGGER t ON s.tab DEPENDS ON EXTENSION e", "Trigger", False),
    ("ALTER MATERIALIZED VIEW m DEPENDS ON EXTENSION e", "Named", False),
])
def test_depends_on_extension(sql, obj, no):
    variant, alter = payload(sql)
    assert (variant, next(iter(alter["object"])), alter["no"]) == ("AlterObjectDepends", obj, no)


@pytest.mark.parametrize("sql, expected", [
    ("CREATE EXTENSION s.e", ("`;` or end of input after a statement", ".", 18, 19)),
    ("CREATE EXTENSION e VERSION 1.2", ("an identifier", "1.2", 27, 30)),
    ("ALTER EXTENSION e RENAME TO x", ("`UPDATE`, `ADD`, or `DROP` after the extension name", "RENAME", 18, 24)),
    ("ALTER EXTENSION e ADD THING x", ("an object kind after `ADD`/`DROP`", "THING", 22, 27)),
    ("ALTER EXTENSION e ADD OPERATOR + (NONE, NONE)",
     ("at least one operand type in the operator signature", "end of input", 45, 45)),
    # INTEGER stands as the first argument's type: `text` is no second type word.
    ("ALTER EXTENSION e ADD FUNCTION f(integer text)",
     ("`)` to close the procedure argument list", "text", 41, 45)),
    ("ALTER FUNCTION f RENAME TO g", ("`DEPENDS`", "RENAME", 17, 23)),
    ("ALTER MATERIALIZED m DEPENDS ON EXTENSION e", ("`VIEW`", "m", 19, 20)),
    ("ALTER TRIGGER t s.tab DEPENDS ON EXTENSION e", ("`ON`", "s", 16, 17)),
])
def test_extension_errors(sql, expected):
    assert error(sql) == expected


@pytest.mark.parametrize("sql, canonical", [
    ("create extension if not exists e with schema s version '1.4' cascade",
     "CREATE EXTENSION IF NOT EXISTS e WITH SCHEMA s VERSION '1.4' CASCADE"),
    ("alter extension e update to '1.1'", "ALTER EXTENSION e UPDATE TO '1.1'"),
    ("alter extension e add function f(int, text)", "ALTER EXTENSION e ADD FUNCTION f(INTEGER, TEXT)"),
    ("alter extension e drop aggregate a(*)", "ALTER EXTENSION e DROP AGGREGATE a(*)"),
    ("alter extension e add aggregate a(int order by text)", "ALTER EXTENSION e ADD AGGREGATE a(INTEGER ORDER BY TEXT)"),
    ("alter extension e add operator s.+ (int, none)", "ALTER EXTENSION e ADD OPERATOR s.+ (INTEGER, NONE)"),
    ("alter extension e add operator family c using btree", "ALTER EXTENSION e ADD OPERATOR FAMILY c USING btree"),
    ("alter function f(int) no depends on extension e", "ALTER FUNCTION f(INTEGER) NO DEPENDS ON EXTENSION e"),
    ("alter trigger t on s.tab depends on extension e", "ALTER TRIGGER t ON s.tab DEPENDS ON EXTENSION e"),
])
def test_render(sql, canonical):
    assert_renders(sql, canonical)
