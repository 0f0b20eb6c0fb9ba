"""snowflake: the postfix forms after an operand (`::`, subscripts and
slices, the `:` semi-structured path, AT TIME ZONE, COLLATE, `.name`, `.*`).

Expressions are read as the single item of `VALUES (...)`. Trees are
squeezed: every meta reads "start-end#id" and every identifier its text (see
document_helpers.py).
"""

import pytest

import korvel
from document_helpers import error, kinds, statement
from standard_cases import round_trips
from tree_compare import round_trip_fault


def value(sql):
    row = statement(sql, "snowflake")["Query"]["query"]["body"]["Values"]["values"]["rows"][0]
    return row[0]["Expr"]["expr"]


def key(text, ident_meta, meta):
    return {"Key": {"key": {"sym": text, "quote": "None", "meta": ident_meta}, "meta": meta}}


def test_path_then_cast():
    assert value("VALUES (v:a.b[0]::string)") == {"Cast": {
        "expr": {"SemiStructuredAccess": {"semi_structured_access": {
            "base": {"Column": {"name": [{"sym": "v", "quote": "None", "meta": "8-9#1"}], "meta": "8-9#2"}},
            "path": [
                key("a", "10-11#3", "10-11#4"),
                key("b", "12-13#5", "12-13#6"),
                {"Index": {"index": {"Literal": {"literal": {"kind": "Integer", "meta": "14-15#7"}, "meta": "14-15#8"}},
                           "meta": "14-15#9"}},
            ],
            "meta": "8-16#10"}, "meta": "8-16#11"}},
        "data_type": {"UserDefined": {"name": [{"sym": "string", "quote": "None", "meta": "18-24#12"}],
                                      "modifiers": [], "meta": "18-24#13"}},
        "syntax": "DoubleColon", "try_cast": False, "meta": "8-24#14"}}


def test_path_segments():
    path = value('VALUES (v:a.b[0]."c d")')["SemiStructuredAccess"]["semi_structured_access"]["path"]
    assert [next(iter(s)) for s in path] == ["Key", "Key", "Index", "Key"]
    assert path[3] == {"Key": {"key": {"sym": "c d", "quote": "Double", "meta": "17-22#10"}, "meta": "17-22#11"}}


@pytest.mark.parametrize("sql, expected", [
    # any keyword may be a key
    ("VALUES (v:select)", ["SemiStructuredAccess", "Column", "Key"]),
    # `.*` is no path step: the loop selects all fields of the path's value
    ("VALUES (v:a.*)", ["FieldSelection", "SemiStructuredAccess", "Column", "Key", "Star"]),
    ("VALUES (arr[1])", ["Subscript", "Column", "Literal"]),
    ("VALUES ((x).name)", ["FieldSelection", "Column", "Field"]),
    ("VALUES (ts AT TIME ZONE 'UTC')", ["AtTimeZone", "Column", "Literal"]),
    ("VALUES (name COLLATE de_de)", ["Collate", "Column"]),
    # the postfix forms bind tighter than the operators
    ("VALUES (a + b::int)", ["BinaryOp", "Column", "Cast", "Column", "Integer"]),
    ("VALUES (-x[1])", ["UnaryOp", "Subscript", "Column", "Literal"]),
])
def test_postfix_forms(sql, expected):
    assert kinds(value(sql)) == expected


@pytest.mark.parametrize("sql, lower, upper", [
    ("VALUES (arr[1:2])", "12-13#4", "14-15#6"),
    ("VALUES (arr[:2])", None, "13-14#4"),
    ("VALUES (arr[1:])", "12-13#4", None),
    ("VALUES (arr[:])", None, None),
])
def test_slices(sql, lower, upper):
    s = value(sql)["Subscript"]["subscript"]
    assert s["kind"] == "Slice" and s["step"] is None
    assert (s["lower"] and s["lower"]["Literal"]["meta"], s["upper"] and s["upper"]["Literal"]["meta"]) == (lower, upper)


def test_cast_with_modifiers():
    c = value("VALUES (x::NUMBER(10,2))")["Cast"]
    assert (c["syntax"], c["meta"]) == ("DoubleColon", "8-23#7")


def test_field_and_collate_documents():
    assert value("VALUES ((x).name)")["FieldSelection"]["field_selection"]["selector"] == {
        "Field": {"field": {"sym": "name", "quote": "None", "meta": "12-16#3"}, "meta": "12-16#4"}}
    assert value("VALUES (n COLLATE de_de)")["Collate"] == {
        "collate": {"expr": {"Column": {"name": [{"sym": "n", "quote": "None", "meta": "8-9#1"}], "meta": "8-9#2"}},
                    "collation": [{"sym": "de_de", "quote": "None", "meta": "18-23#3"}],
                    "meta": "8-23#4"},
        "meta": "8-23#5"}


@pytest.mark.parametrize("sql, expected", [
    ("VALUES (v:a[1:2])", ("`]` to close the semi-structured path index", ":", 13, 14)),
    ("VALUES (arr[])", ("an array subscript index", "]", 12, 13)),
    ("VALUES (arr[1:2:3])", ("`]` to close the subscript", ":", 15, 16)),
    # `:` followed by no name is no path: the row ends there
    ("VALUES (v:[0])", ("`)` to close the VALUES row", ":", 9, 10)),
    # a field is never a method call
    ("VALUES ((x).f(1))", ("`)` to close the VALUES row", "(", 13, 14)),
])
def test_postfix_errors(sql, expected):
    assert error(sql, "snowflake") == expected


@pytest.mark.parametrize("sql", [
    "VALUES (v:a.b[0]::string)",
    "VALUES (arr[1:2], arr[:], (x).name, v:a.*)",
    "VALUES (ts AT TIME ZONE 'UTC', n COLLATE de_de, x::NUMBER(10,2))",
])
def test_snowflake_round_trips(sql):
    round_trips(sql, "snowflake")


def test_dollar_is_no_token():
    # snowflake scans no `$1` parameters or positional columns
    assert error("VALUES ($1)", "snowflake") == ("a well-formed SQL token", "stray byte", 8, 9)


@pytest.mark.parametrize("sql, rendered", [
    # `[` right after a path is one more step of it: a subscript of a path
    # keeps the path in parentheses
    ("SELECT (v:a)[0]", "SELECT (v:a)[0]"),
    ("SELECT (v:a)[1:2]", "SELECT (v:a)[1:2]"),
    ("SELECT (v:a.b)[0]", "SELECT (v:a.b)[0]"),
    ('SELECT (v:"a b")[0]', 'SELECT (v:"a b")[0]'),
    ("SELECT (v:a[0])[1]", "SELECT (v:a[0])[1]"),
    ("SELECT ((v:a)[0])[1]", "SELECT (v:a)[0][1]"),
    ("SELECT (v:a)[0]:b", "SELECT (v:a)[0]:b"),
    ("SELECT (v:a)[0]::int", "SELECT ((v:a)[0])::INTEGER"),
    ("SELECT -(v:a)[0] + 1", "SELECT -(v:a)[0] + 1"),
    # a path with an index step is one path
    ("SELECT v:a[0]", "SELECT v:a[0]"),
    # the other postfix forms end a path: it needs no parentheses before them
    ("SELECT (v:a)::int", "SELECT v:a::INTEGER"),
    ("SELECT (v:a) COLLATE de", "SELECT v:a COLLATE de"),
    ("SELECT (v:a) AT TIME ZONE 'UTC'", "SELECT v:a AT TIME ZONE 'UTC'"),
    ("SELECT (v:a):b", "SELECT v:a:b"),
    # a field selection always writes its base in parentheses
    ("SELECT (v:a).b", "SELECT (v:a).b"),
])
def test_postfix_forms_next_to_a_path_read_back(sql, rendered):
    assert korvel.render_sql(sql, "snowflake") == rendered
    assert round_trip_fault(sql, korvel.parse(sql, "snowflake"), "snowflake") is None


def test_subscript_of_a_path_in_the_other_modes():
    sql = "SELECT (v:a)[0], (v:a)[1:2]"
    assert korvel.render_sql(sql, "snowflake", "parenthesized") == "SELECT ((v:a)[0]), ((v:a)[1:2])"
    assert korvel.render_sql(sql, "snowflake", "redacted") == "SELECT (id:id)[?], (id:id)[?:?]"
