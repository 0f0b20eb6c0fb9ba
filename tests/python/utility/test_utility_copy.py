"""COPY as postgres reads it: sources, directions, targets, the old
DELIMITERS clause, option lists and values, the WHERE filter, node ids (the
payload before the Statement) and error texts; deep option values end in
the recursion-limit error."""

import pytest

import korvel
from helpers import literal
from statement_trees import END, error, ident, statement

PG = "postgres"


def copy(sql):
    return statement(sql, PG)["Copy"]


def table_source(name, meta, columns=()):
    return {"Table": {"table": [ident(*name)], "columns": list(columns), "meta": meta}}


def test_copy_from_stdin():
    assert copy("COPY t FROM STDIN") == {
        "copy": {"binary": False, "source": table_source(("t", "5-6#1"), "5-6#2"), "direction": "From",
                 "target": {"Stdin": {"meta": "12-17#3"}}, "delimiters": None, "parenthesized": False,
                 "options": [], "filter": None, "meta": "0-17#4"},
        "meta": "0-17#5"}


def test_copy_columns_and_parenthesized_options():
    assert copy("COPY t (a) FROM 'f' WITH (FORMAT csv)") == {
        "copy": {"binary": False, "source": table_source(("t", "5-6#1"), "5-10#3", [ident("a", "8-9#2")]),
                 "direction": "From", "target": {"File": {"path": literal("String", "16-19#4"), "meta": "16-19#5"}},
                 "delimiters": None, "parenthesized": True,
                 "options": [{"name": ident("FORMAT", "26-32#6"),
                              "value": {"Word": {"word": ident("csv", "33-36#7"), "meta": "33-36#8"}},
                              "meta": "26-36#9"}],
                 "filter": None, "meta": "0-37#10"},
        "meta": "0-37#11"}


def test_copy_query_source_numbers_the_inner_statement_first():
    c = copy("COPY (DELETE FROM t) TO STDOUT")
    source = c["copy"]["source"]["Query"]
    assert list(source["query"]) == ["Delete"]
    assert source["query"]["Delete"]["meta"] == "6-19#4"
    assert source["meta"] == "5-20#5"
    assert c["copy"]["target"] == {"Stdout": {"meta": "24-30#6"}}
    assert (c["copy"]["direction"], c["copy"]["meta"], c["meta"]) == ("To", "0-30#7", "0-30#8")


@pytest.mark.parametrize("sql,member,value", [
    ("COPY BINARY t TO 'f'", "binary", True),
    ("copy t to program 'gzip'", "target", {"Program": {"command": literal("String", "18-24#3"), "meta": "10-24#4"}}),
    ("COPY t FROM 'f' USING DELIMITERS '|'", "delimiters", literal("String", "33-36#5")),
    ("COPY t FROM 'f' DELIMITERS '|'", "delimiters", literal("String", "27-30#5")),
    ("COPY (VALUES (1)) TO 'f'", "direction", "To"),
])
def test_copy_members(sql, member, value):
    assert copy(sql)["copy"][member] == value


def test_copy_from_filter_lifts_the_expression_restrictions():
    f = copy("COPY t FROM 'f' WHERE a > 1 AND b")["copy"]["filter"]
    assert (f["BinaryOp"]["op"], f["BinaryOp"]["meta"]) == ("And", "22-33#12")


def options(sql):
    return copy(sql)["copy"]["options"]


def test_option_values():
    assert options("COPY t FROM 'f' (x -1.5, y (a, 'b', 3, *), z - 1, h)") == [
        {"name": ident("x", "17-18#5"), "value": {"Number": {"value": literal("Float", "19-23#6"), "meta": "19-23#7"}},
         "meta": "17-23#8"},
        {"name": ident("y", "25-26#9"),
         "value": {"List": {"values": [{"Word": {"word": ident("a", "28-29#10"), "meta": "28-29#11"}},
                                       {"String": {"value": literal("String", "31-34#12"), "meta": "31-34#13"}},
                                       {"Number": {"value": literal("Integer", "36-37#14"), "meta": "36-37#15"}},
                                       {"Star": {"meta": "39-40#16"}}],
                            "meta": "27-41#17"}},
         "meta": "25-41#18"},
        # A sign and its number are one literal, whatever lies between them.
        {"name": ident("z", "43-44#19"), "value": {"Number": {"value": literal("Integer", "45-48#20"), "meta": "45-48#21"}},
         "meta": "43-48#22"},
        {"name": ident("h", "50-51#23"), "value": None, "meta": "50-51#24"},
    ]


def test_numbers_follow_the_decimal_option():
    doc = korvel.parse("COPY t FROM 'f' (x 1.5)", dialect=PG, parse_float_as_decimal=True)
    assert '"value":{"kind":"Decimal"' in doc


def test_unparenthesized_options():
    got = options("COPY t FROM 'f' DELIMITER AS '|' NULL AS '' CSV HEADER QUOTE '\"' ESCAPE '^' "
                  "FORCE NOT NULL a, b FORCE QUOTE * ENCODING 'UTF8'")
    assert [(o["name"]["sym"], list(o["value"] or [None])[0]) for o in got] == [
        ("DELIMITER", "String"), ("NULL", "String"), ("CSV", None), ("HEADER", None), ("QUOTE", "String"),
        ("ESCAPE", "String"), ("FORCE", "Force"), ("FORCE", "Force"), ("ENCODING", "String")]
    assert got[6]["value"] == {"Force": {"kind": "NotNull", "columns": [ident("a", "91-92#26"), ident("b", "94-95#27")],
                                         "meta": "82-95#28"}}
    assert got[7]["value"] == {"Force": {"kind": "Quote", "columns": [], "meta": "102-109#31"}}


ERRORS = [
    ("COPY BINARY (SELECT 1) TO 'f'", ("an identifier", "(", 12, 13)),
    ("COPY (SELECT 1) FROM 'f'", ("`TO`", "FROM", 16, 20)),
    ("COPY (SET x = 1) TO 'f'",
     ("a SELECT, VALUES, INSERT, UPDATE, or DELETE query inside `COPY ( ... )`", ")", 15, 16)),
    ("COPY (SELECT 1 TO 'f'", ("`)` to close the COPY query", "TO", 15, 17)),
    ("COPY t () FROM 'f'", ("an identifier", ")", 8, 9)),
    ("COPY t (a, b FROM 'f'", ("`)` to close the COPY column list", "FROM", 13, 17)),
    ("COPY t 'f'", ("`FROM` or `TO`", "'f'", 7, 10)),
    ("COPY t TO PROGRAM", ("a command string after `PROGRAM`", "end of input", 17, 17)),
    ("COPY t TO x", ("a file name, `STDIN`, `STDOUT`, or `PROGRAM`", "x", 10, 11)),
    ("COPY t FROM 'f' USING '|'", ("`DELIMITERS`", "'|'", 22, 25)),
    ("COPY t FROM 'f' DELIMITERS x", ("a string after `DELIMITERS`", "x", 27, 28)),
    ("COPY t FROM 'f' USING DELIMITERS x", ("a string after `USING DELIMITERS`", "x", 33, 34)),
    ("COPY t TO 'f' WHERE a > 1",
     ("the end of the COPY statement; a WHERE filter is only allowed with COPY FROM", "WHERE", 14, 19)),
    ("COPY (SELECT 1) TO 'f' WHERE x",
     ("the end of the COPY statement; a WHERE filter is only allowed with COPY FROM", "WHERE", 23, 28)),
    ("COPY t FROM 'f' (x - y)", ("a number after a sign in a COPY option value", "y", 21, 22)),
    ("COPY t FROM 'f' (x -)", ("a number after a sign in a COPY option value", ")", 20, 21)),
    ("COPY t FROM 'f' (x ())", ("an alias", ")", 20, 21)),
    ("COPY t FROM 'f' (x (1, 2)", ("`)` to close the COPY option list", "end of input", 25, 25)),
    ("COPY t FROM 'f' (x (1 2))", ("`)` to close the COPY option argument list", "2", 22, 23)),
    ("COPY t FROM 'f' ()", ("an alias", ")", 17, 18)),
    ("COPY t FROM 'f' (a, )", ("an alias", ")", 20, 21)),
    ("COPY t FROM 'f' (a b c)", ("`)` to close the COPY option list", "c", 21, 22)),
    ("COPY t FROM 'f' ENCODING AS 'UTF8'", ("a string value for the COPY option", "AS", 25, 27)),
    ("COPY t FROM 'f' DELIMITER 5", ("a string value for the COPY option", "5", 26, 27)),
    ("COPY t FROM 'f' FORCE NOT a", ("`NULL`", "a", 26, 27)),
    ("COPY t FROM 'f' FORCE a", ("`QUOTE`, `NULL`, or `NOT NULL` after `FORCE`", "a", 22, 23)),
    ("COPY t FROM 'f' WITH OIDS", (END, "OIDS", 21, 25)),
]


@pytest.mark.parametrize("sql,expected", ERRORS)
def test_copy_errors(sql, expected):
    assert error(sql, PG) == expected


def test_deep_option_values_end_in_the_recursion_limit():
    depth = 5000
    sql = "COPY t FROM 'f' (x " + "(" * depth + "1" + ")" * depth + ")"
    with pytest.raises(korvel.SqlParseError) as info:
        korvel.parse(sql, dialect=PG)
    assert info.value.code == "recursion_limit_exceeded"
    shallow = "COPY t FROM 'f' (x " + "(" * 20 + "1" + ")" * 20 + ")"
    assert korvel.parse(shallow, dialect=PG)
