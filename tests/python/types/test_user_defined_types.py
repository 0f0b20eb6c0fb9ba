"""User-defined type names: a possibly qualified name with an optional list of
unsigned integer modifiers, read by the same routine in every dialect.

lenient and sqlite read a type strictly first and, when that fails, again as
free type-name words, which stop at the `.` of a qualified name. When the
statement then fails right where those words stopped, the strict reading got
further and its error is the one reported, as in the dialects that have no
free-word reading.
"""

import json

import pytest

import korvel
from helpers import item, statement

DIALECTS = [d["name"] for d in json.loads(korvel.supported_dialects())]


def failure(sql, dialect):
    with pytest.raises(korvel.SqlParseError) as info:
        korvel.parse(sql, dialect=dialect)
    e = info.value
    return str(e), e.span_start, e.span_end


@pytest.mark.parametrize("dialect", DIALECTS)
@pytest.mark.parametrize("sql, expected", [
    ("SELECT CAST(x AS app.money(10 AS y))",
     ("expected `)` to close the type modifier, found AS at bytes 30..32", 30, 32)),
    ("SELECT CAST(x AS app.money())",
     ("expected an unsigned integer type modifier, found ) at bytes 27..28", 27, 28)),
    ("CREATE TABLE x (c app.money())",
     ("expected an unsigned integer type modifier, found ) at bytes 28..29", 28, 29)),
    # the one-part name has no shorter reading that succeeds
    ("SELECT CAST(x AS money())",
     ("expected an unsigned integer type modifier, found ) at bytes 23..24", 23, 24)),
])
def test_bad_modifier_list_fails_alike_in_every_dialect(sql, expected, dialect):
    assert failure(sql, dialect) == expected


def test_recovering_parse_reports_the_same_error():
    doc = json.loads(korvel.parse_recovering("SELECT CAST(x AS app.money()); SELECT CAST(y AS z.w)", "lenient"))
    assert [(e["message"], e["span_start"], e["span_end"]) for e in doc["errors"]] == [
        ("expected an unsigned integer type modifier, found ) at bytes 27..28", 27, 28)]
    assert len(doc["statements"]) == 1


QUALIFIED = {"UserDefined": {
    "name": [{"sym": "app", "quote": "None", "meta": "17-20#3"}, {"sym": "money", "quote": "None", "meta": "21-26#4"}],
    "modifiers": [{"kind": "Integer", "meta": "27-29#5"}, {"kind": "Integer", "meta": "31-32#6"}],
    "meta": "17-33#7"}}


@pytest.mark.parametrize("dialect", ["lenient", "sqlite", "postgres", "duckdb", "snowflake"])
def test_qualified_type_with_modifiers(dialect):
    cast = item("CAST(x AS app.money(10, 2))", dialect, texts="source")["Cast"]
    assert cast["data_type"] == QUALIFIED
    assert cast["meta"] == "7-34#8"


@pytest.mark.parametrize("dialect", ["lenient", "sqlite"])
def test_qualified_column_type(dialect):
    create = statement("CREATE TABLE x (c app.money(10))", dialect, texts="source")["CreateTable"]["create"]
    (element,) = create["body"]["Definition"]["elements"]
    assert element["Column"]["column"]["data_type"] == {"UserDefined": {
        "name": [{"sym": "app", "quote": "None", "meta": "18-21#4"}, {"sym": "money", "quote": "None", "meta": "22-27#5"}],
        "modifiers": [{"kind": "Integer", "meta": "28-30#6"}], "meta": "18-31#7"}}


@pytest.mark.parametrize("dialect", ["lenient", "sqlite"])
@pytest.mark.parametrize("sql", [
    "SELECT CAST(x AS app.money(1))",
    "SELECT CAST(x AS app.money)",
    "CREATE TABLE t (c app.money(10, 2))",
])
def test_qualified_types_render_unchanged(sql, dialect):
    assert korvel.render_sql(sql, dialect) == sql


@pytest.mark.parametrize("sql, expected", [
    # a reserved type word has no free-word reading: "a data type" at it
    ("SELECT CAST(x AS VARCHAR(abc))", ("expected a data type, found VARCHAR at bytes 17..24", 17, 24)),
    # the method call on the cast fails as far as the strict reading did
    ("SELECT x::app.money(1 AS y)", ("expected `)` to close the function call, found AS at bytes 22..24", 22, 24)),
])
def test_lenient_errors_of_the_free_word_path(sql, expected):
    assert failure(sql, "lenient") == expected


@pytest.mark.parametrize("dialect", ["lenient", "bigquery"])
def test_angle_bracket_fields_fail_where_the_strict_reading_did(dialect):
    # the free word STRUCT stops at `<`, short of the failing field list
    assert failure("SELECT CAST(x AS STRUCT< >)", dialect) == ("expected an identifier, found > at bytes 25..26", 25, 26)
