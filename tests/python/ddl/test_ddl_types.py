"""CREATE TYPE: enumerations by labels or by query, type aliases, the
OR REPLACE / TEMP prefixes, node ids, error texts and rendering.
"""

import pytest

import korvel
from object_trees import assert_renders, by_id, error, payload, statements


def test_enum_labels_and_ids():
    (stmt,) = statements("CREATE TYPE t AS ENUM ('a', 'b', 'c')")
    create = stmt["CreateType"]["create"]
    assert create["definition"] == {"Enum": {"labels": [
        {"kind": "String", "meta": "23-26#2"}, {"kind": "String", "meta": "28-31#3"},
        {"kind": "String", "meta": "33-36#4"}], "meta": "17-37#5"}}
    assert (create["meta"], stmt["CreateType"]["meta"]) == ("0-37#6", "0-37#7")
    assert by_id(stmt)[0] == (1, "12-13")


@pytest.mark.parametrize("sql, definition", [
    ("CREATE TYPE e AS ENUM ()", "Enum"),
    ("CREATE TYPE e AS ENUM (SELECT x FROM t)", "EnumFromQuery"),
    ("CREATE TYPE e AS ENUM (VALUES ('a'))", "EnumFromQuery"),
    ("CREATE TYPE t AS INTEGER", "Alias"),
    ("CREATE TYPE t AS VARCHAR(10)", "Alias"),
])
def test_definitions(sql, definition):
    assert next(iter(payload(sql)[1]["definition"])) == definition


def test_empty_enum_and_alias_spans():
    assert payload("CREATE TYPE e AS ENUM ()")[1]["definition"] == {"Enum": {"labels": [], "meta": "17-24#2"}}
    alias = payload("CREATE TYPE t AS INTEGER")[1]["definition"]["Alias"]
    assert alias["meta"] == "17-24#3"


@pytest.mark.parametrize("sql, flags", [
    ("CREATE TEMPORARY TYPE t AS TEXT", (False, "Temporary", False)),
    ("CREATE TEMP TYPE t AS TEXT", (False, "Temp", False)),
    ("CREATE OR REPLACE TYPE t AS TEXT", (True, None, False)),
    ("CREATE OR REPLACE TEMP TYPE t AS TEXT", (True, "Temp", False)),
    ("CREATE TYPE IF NOT EXISTS s.t AS TEXT", (False, None, True)),
])
def test_prefixes(sql, flags):
    create = payload(sql)[1]
    assert (create["or_replace"], create["temporary"], create["if_not_exists"]) == flags


def test_qualified_name():
    assert len(payload("CREATE TYPE IF NOT EXISTS s.t AS TEXT")[1]["name"]) == 2


@pytest.mark.parametrize("sql, expected", [
    ("CREATE TYPE e AS ENUM ('a',)", ("a string literal value", ")", 27, 28)),
    ("CREATE TYPE e AS ENUM ('a', b)", ("a string literal value", "b", 28, 29)),
    ("CREATE TYPE e AS ENUM ('a'", ("`)` to close the enum label list", "end of input", 26, 26)),
    ("CREATE TYPE e AS ENUM (SELECT x FROM t", ("`)` to close the enum label query", "end of input", 38, 38)),
    ("CREATE TYPE t INTEGER", ("`AS`", "INTEGER", 14, 21)),
    # IF NOT EXISTS is not looked for after OR REPLACE: IF is the type's name.
    ("CREATE OR REPLACE TYPE IF NOT EXISTS t AS TEXT", ("`AS`", "NOT", 26, 29)),
    ("CREATE TYPE t AS", ("a data type", "end of input", 16, 16)),
])
def test_errors(sql, expected):
    assert error(sql) == expected


@pytest.mark.parametrize("sql, canonical", [
    ("create type t as enum ('a', 'b')", "CREATE TYPE t AS ENUM('a', 'b')"),
    ("create type e as enum ()", "CREATE TYPE e AS ENUM()"),
    ("create or replace temp type e as enum (select x from t)", "CREATE OR REPLACE TEMP TYPE e AS ENUM (SELECT x FROM t)"),
    ("create temporary type if not exists s.t as integer", "CREATE TEMPORARY TYPE IF NOT EXISTS s.t AS INTEGER"),
])
def test_render(sql, canonical):
    assert_renders(sql, canonical)


def test_redacted_labels():
    assert korvel.render_sql("CREATE TYPE t AS ENUM ('a', 'b')", dialect="lenient", mode="redacted") == (
        "CREATE TYPE id AS ENUM(?, ?)")


def test_duckdb_reads_create_type():
    (stmt,) = statements("CREATE TYPE mood AS ENUM ('a', 'b')", "duckdb")
    assert [label["meta"] for label in stmt["CreateType"]["create"]["definition"]["Enum"]["labels"]] == [
        "26-29#2", "31-34#3"]
