"""COPY as lenient reads it: the table-or-query form (the same as postgres
and duckdb read it) and the stage form COPY INTO with its `name = value`
options, nested option lists included; deep nesting of either ends in the
recursion-limit error."""

import pytest

import korvel
from helpers import literal
from statement_trees import END, error, ident, statement


@pytest.mark.parametrize("sql", ["COPY t TO 'out.csv'", "COPY BINARY t (a, b) FROM STDIN",
                                 "COPY (VALUES (1)) TO STDOUT", "COPY t FROM PROGRAM 'command' WITH"])
def test_table_or_query_form_is_the_shared_one(sql):
    assert statement(sql) == statement(sql, "postgres")


def test_copy_into_ids():
    assert statement("COPY INTO t FROM 's3://bucket/path' purge = true") == {"CopyInto": {
        "copy": {"target": {"Table": {"table": [ident("t", "10-11#1")], "columns": [], "meta": "10-11#2"}},
                 "source": {"External": {"location": literal("String", "17-35#3"), "meta": "17-35#4"}},
                 "options": [{"name": ident("purge", "36-41#5"),
                              "value": {"Word": {"word": ident("true", "44-48#6"), "meta": "44-48#7"}},
                              "meta": "36-48#8"}],
                 "meta": "0-48#9"},
        "meta": "0-48#10"}}


def copy_into(sql):
    return statement(sql)["CopyInto"]["copy"]


def test_copy_into_target_columns_and_table_source():
    c = copy_into("COPY INTO t (a, b) FROM other")
    assert c["target"]["Table"]["columns"] == [ident("a", "13-14#2"), ident("b", "16-17#3")]
    assert c["source"] == {"Table": {"table": [ident("other", "24-29#5")], "meta": "24-29#6"}}


def test_copy_into_query_source():
    assert list(copy_into("COPY INTO t FROM (SELECT 1)")["source"]["Query"]["query"]) == ["Query"]


@pytest.mark.parametrize("options,expected", [
    # A nested list of pairs, with no separators.
    ("fmt = (kind = csv skip = 1)",
     [{"name": ident("fmt", "19-22#5"),
       "value": {"OptionList": {"options": [
           {"name": ident("kind", "26-30#6"), "value": {"Word": {"word": ident("csv", "33-36#7"), "meta": "33-36#8"}},
            "meta": "26-36#9"},
           {"name": ident("skip", "37-41#10"), "value": {"Number": {"value": literal("Integer", "44-45#11"),
                                                                    "meta": "44-45#12"}},
            "meta": "37-45#13"}], "meta": "25-46#14"}},
       "meta": "19-46#15"}]),
    # Two places after `(` comes `,`, not `=`: a list of values.
    ("files = ('a', 'b')",
     [{"name": ident("files", "19-24#5"),
       "value": {"List": {"values": [{"String": {"value": literal("String", "28-31#6"), "meta": "28-31#7"}},
                                     {"String": {"value": literal("String", "33-36#8"), "meta": "33-36#9"}}],
                          "meta": "27-37#10"}},
       "meta": "19-37#11"}]),
    ("pat = '.*' cap = -1",
     [{"name": ident("pat", "19-22#5"), "value": {"String": {"value": literal("String", "25-29#6"), "meta": "25-29#7"}},
       "meta": "19-29#8"},
      {"name": ident("cap", "30-33#9"), "value": {"Number": {"value": literal("Integer", "36-38#10"), "meta": "36-38#11"}},
       "meta": "30-38#12"}]),
])
def test_copy_into_options(options, expected):
    assert copy_into("COPY INTO t FROM s " + options)["options"] == expected


ERRORS = [
    ("COPY INTO t FROM s fmt = ()", ("an alias", ")", 26, 27)),
    ("COPY INTO t FROM s fmt = (kind = csv skip (n = 1))", ("`=` after a COPY INTO option name", "(", 42, 43)),
    ("COPY INTO t FROM s fmt = (kind = csv, skip = 1)", ("an alias", ",", 36, 37)),
    ("COPY INTO t FROM s fmt = (kind = csv", ("an alias", "end of input", 36, 36)),
    ("COPY INTO t FROM s a = 1, b = 2", (END, ",", 24, 25)),
    ("COPY INTO t FROM (INSERT INTO u VALUES (1))",
     ("a SELECT query inside a `COPY INTO ... FROM ( ... )` source", ")", 42, 43)),
    ("COPY INTO t FROM (SELECT 1", ("`)` to close the COPY INTO query", "end of input", 26, 26)),
    ("COPY INTO t s", ("`FROM`", "s", 12, 13)),
    ("COPY into TO 'f'", ("an identifier", "TO", 10, 12)),
    ("COPY t FROM 'f' WHERE a > 1 DELIMITERS '|'", (END, "DELIMITERS", 28, 38)),
]


@pytest.mark.parametrize("sql,expected", ERRORS)
def test_copy_errors(sql, expected):
    assert error(sql) == expected


def test_deep_copy_into_option_lists_end_in_the_recursion_limit():
    depth = 5000
    sql = "COPY INTO t FROM s " + "a = (" * depth + "b = 1" + ")" * depth
    with pytest.raises(korvel.SqlParseError) as info:
        korvel.parse(sql, dialect="lenient")
    assert info.value.code == "recursion_limit_exceeded"
    assert korvel.parse("COPY INTO t FROM s " + "a = (" * 20 + "b = 1" + ")" * 20, dialect="lenient")


# ---- snowflake: COPY INTO only, stage references, nested lists closed by `)` ----


def test_snowflake_stage_source():
    assert statement("COPY INTO t FROM @s/p pat = '.*'", "snowflake") == {"CopyInto": {
        "copy": {"target": {"Table": {"table": [ident("t", "10-11#1")], "columns": [], "meta": "10-11#2"}},
                 "source": {"Stage": {"reference": ident("@s/p", "17-21#3"), "meta": "17-21#4"}},
                 "options": [{"name": ident("pat", "22-25#5"),
                              "value": {"String": {"value": literal("String", "28-32#6"), "meta": "28-32#7"}},
                              "meta": "22-32#8"}],
                 "meta": "0-32#9"},
        "meta": "0-32#10"}}


def test_snowflake_nested_option_list():
    (option,) = statement("COPY INTO @s FROM t fmt = (kind = csv skip = 1)", "snowflake")["CopyInto"]["copy"]["options"]
    assert [o["name"]["sym"] for o in option["value"]["OptionList"]["options"]] == ["kind", "skip"]


SNOWFLAKE_ERRORS = [
    ("COPY t FROM 'f'", ("`INTO` after `COPY`", "COPY", 0, 4)),
    ("COPY INTO t FROM s fmt = (kind = csv, skip = 1)",
     ("`)` to close the COPY INTO nested option list", ",", 36, 37)),
    ("COPY INTO t FROM s fmt = (kind = csv", ("`)` to close the COPY INTO nested option list", "end of input", 36, 36)),
]


@pytest.mark.parametrize("sql,expected", SNOWFLAKE_ERRORS)
def test_snowflake_copy_errors(sql, expected):
    assert error(sql, "snowflake") == expected


def test_deep_snowflake_option_lists_end_in_the_recursion_limit():
    sql = "COPY INTO t FROM s " + "a = (" * 5000 + "b = 1" + ")" * 5000
    with pytest.raises(korvel.SqlParseError) as info:
        korvel.parse(sql, dialect="snowflake")
    assert info.value.code == "recursion_limit_exceeded"
