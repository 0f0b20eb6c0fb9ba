"""CREATE SEQUENCE and ALTER SEQUENCE in the lenient grammar: trees, error
texts and rendering.
"""

import pytest

from ddl_trees import assert_renders, by_id
from query_trees import error, statements


def test_create_sequence_ids():
    (stmt,) = statements("CREATE SEQUENCE s")
    assert by_id(stmt) == [(1, "16-17"), (2, "0-17"), (3, "0-17")]
    seq = stmt["CreateSequence"]["create"]
    assert (seq["temporary"], seq["if_not_exists"], seq["options"]) == (None, False, [])


def test_create_sequence_options():
    (stmt,) = statements("CREATE TEMPORARY SEQUENCE IF NOT EXISTS s START WITH 1 INCREMENT BY 1 NO CYCLE")
    seq = stmt["CreateSequence"]["create"]
    assert (seq["temporary"], seq["if_not_exists"]) == ("Temporary", True)
    assert [next(iter(o)) for o in seq["options"]] == ["StartWith", "IncrementBy", "Cycle"]
    assert seq["options"][2] == {"Cycle": {"cycle": False, "meta": "70-78#8"}}


def test_alter_sequence_common_option_wraps_the_identity_option():
    (stmt,) = statements("ALTER SEQUENCE s CACHE 10")
    (option,) = stmt["AlterSequence"]["alter"]["options"]
    assert option["Common"]["meta"] == "17-25#5"
    assert option["Common"]["option"]["Cache"]["meta"] == "17-25#4"


@pytest.mark.parametrize("sql, kinds", [
    ("ALTER SEQUENCE s RESTART", ["Restart"]),
    ("ALTER SEQUENCE IF EXISTS s RESTART WITH 5 OWNED BY NONE", ["Restart", "OwnedBy"]),
    # A type is read last: the lenient type grammar takes further words as part of the type name.
    ("ALTER SEQUENCE s INCREMENT BY 2 OWNED BY t.c AS bigint", ["Common", "OwnedBy", "As"]),
    ("ALTER SEQUENCE s SEQUENCE NAME n NO MINVALUE MAXVALUE 9", ["SequenceName", "Common", "Common"]),
])
def test_alter_sequence_options(sql, kinds):
    (stmt,) = statements(sql)
    assert [next(iter(o)) for o in stmt["AlterSequence"]["alter"]["options"]] == kinds


@pytest.mark.parametrize("sql, value", [
    ("ALTER SEQUENCE s RESTART", None), ("ALTER SEQUENCE s RESTART -5", "UnaryOp"),
    ("ALTER SEQUENCE s RESTART 5", "Literal"),
])
def test_restart_value(sql, value):
    (stmt,) = statements(sql)
    restart = stmt["AlterSequence"]["alter"]["options"][0]["Restart"]["value"]
    assert (None if restart is None else next(iter(restart))) == value


@pytest.mark.parametrize("sql, expected", [
    ("CREATE SEQUENCE s CACHE 10", ("`;` or end of input after a statement", "CACHE", 18, 23)),
    ("ALTER SEQUENCE s", ("an `ALTER SEQUENCE` option", "end of input", 16, 16)),
    ("ALTER SEQUENCE s SET x", ("an `ALTER SEQUENCE` option", "SET", 17, 20)),
    ("ALTER SEQUENCE s SEQUENCE x", ("an `ALTER SEQUENCE` option", "SEQUENCE", 17, 25)),
    ("ALTER SEQUENCE s RESTART (5)", ("`;` or end of input after a statement", "(", 25, 26)),
    ("ALTER SEQUENCE s OWNED t", ("`BY`", "t", 23, 24)),
])
def test_errors(sql, expected):
    assert error(sql) == expected


@pytest.mark.parametrize("sql, canonical", [
    ("create temp sequence if not exists s start 1 increment 2 minvalue 0 no maxvalue cycle",
     "CREATE TEMP SEQUENCE IF NOT EXISTS s START WITH 1 INCREMENT BY 2 MINVALUE 0 NO MAXVALUE CYCLE"),
    ("ALTER SEQUENCE IF EXISTS s RESTART 5 OWNED BY t.c SEQUENCE NAME n CACHE 3 NO CYCLE AS BIGINT",
     "ALTER SEQUENCE IF EXISTS s RESTART WITH 5 OWNED BY t.c SEQUENCE NAME n CACHE 3 NO CYCLE AS BIGINT"),
    ("ALTER SEQUENCE s RESTART OWNED BY NONE", "ALTER SEQUENCE s RESTART OWNED BY NONE"),
])
def test_render(sql, canonical):
    assert_renders(sql, canonical)
