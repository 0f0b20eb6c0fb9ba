"""bigquery: STRUCT constructors, STRUCT<...> and ARRAY<...> types, its
keyword sets, and its table factors (UNNEST with WITH OFFSET, FOR
SYSTEM_TIME AS OF, one-column PIVOT, UNPIVOT).

Trees are squeezed: every meta reads "start-end#id" (see query_trees.py).
"""

import pytest

from standard_cases import error, relation, round_trips, select
from helpers import own_sym, word_sym

BQ = "bigquery"


def item(sql):
    return select(sql, BQ)["projection"][0]["Expr"]["expr"]


def udt(sym, start, end, ident_id):
    return {"UserDefined": {"name": [{"sym": sym, "quote": "None", "meta": f"{start}-{end}#{ident_id}"}],
                            "modifiers": [], "meta": f"{start}-{end}#{ident_id + 1}"}}


# ---- STRUCT constructors ------------------------------------------------------

def test_struct_without_fields():
    assert item("SELECT STRUCT()") == {
        "StructConstructor": {"constructor": {"fields": [], "args": [], "meta": "7-15#1"}, "meta": "7-15#2"}}


def test_struct_arguments_with_an_alias():
    c = item("SELECT STRUCT(1, 'a' AS b)")["StructConstructor"]["constructor"]
    assert [a["meta"] for a in c["args"]] == ["14-15#3", "17-25#7"]
    assert c["args"][1]["alias"] == {"sym": own_sym(0), "quote": "None", "meta": "24-25#6"}
    assert c["meta"] == "7-26#8"


@pytest.mark.parametrize("sql, fields", [
    ("SELECT STRUCT<a INT64, b STRING>(1, 'x')",
     [{"name": {"sym": word_sym("a"), "quote": "None", "meta": "14-15#1"}, "ty": udt(own_sym(0), 16, 21, 2), "meta": "14-21#4"},
      {"name": {"sym": own_sym(1), "quote": "None", "meta": "23-24#5"}, "ty": udt(own_sym(2), 25, 31, 6), "meta": "23-31#8"}]),
    ("SELECT STRUCT<INT64, STRING>(1, 'x')",
     [{"name": None, "ty": udt(own_sym(0), 14, 19, 1), "meta": "14-19#3"},
      {"name": None, "ty": udt(own_sym(1), 21, 27, 4), "meta": "21-27#6"}]),
])
def test_struct_type_parameters(sql, fields):
    assert item(sql)["StructConstructor"]["constructor"]["fields"] == fields


@pytest.mark.parametrize("sql, element_meta, whole", [
    # the `>>` closes ARRAY and leaves one `>` owed, which closes the list
    ("SELECT STRUCT<a ARRAY<INT64>>(x)", "16-29#4", "7-32#10"),
    ("SELECT STRUCT<a ARRAY<INT64> >(x)", "16-28#4", "7-33#10"),
])
def test_struct_closing_angles(sql, element_meta, whole):
    e = item(sql)["StructConstructor"]
    assert e["constructor"]["fields"][0]["ty"]["Array"]["meta"] == element_meta
    assert e["meta"] == whole


def test_struct_of_array_of_struct():
    field = item("SELECT STRUCT<a ARRAY<STRUCT<b INT64>>>(x)")["StructConstructor"]["constructor"]["fields"][0]
    assert field["ty"]["Array"]["element"]["Struct"]["meta"] == "22-38#6"
    assert field["meta"] == "14-38#8"


@pytest.mark.parametrize("sql, kind", [
    ("SELECT Struct(1)", "StructConstructor"),
    ("SELECT struct.x", "Column"),
    ("SELECT struct", "Column"),
    ("SELECT SUBSTR(s, 1, 2)", "Function"),
    ("SELECT a.b(1)", "Function"),
    ("SELECT unpivot(1)", "Function"),
])
def test_word_atoms(sql, kind):
    assert list(item(sql)) == [kind]


@pytest.mark.parametrize("sql, expected", [
    ("SELECT STRUCT< >()", ("a data type", ">", 15, 16)),
    ("SELECT STRUCT<a INT64>", ("`(` to open the STRUCT constructor", "end of input", 22, 22)),
    ("SELECT STRUCT(1", ("`)` to close the STRUCT constructor", "end of input", 15, 15)),
    ("SELECT STRUCT<a ARRAY<INT64>>, b INT64>(x)", ("`(` to open the STRUCT constructor", ",", 29, 30)),
    ("SELECT STRUCT<a INT64 b>(1)", ("`>` to close the STRUCT type parameters", "b", 22, 23)),
    ("SELECT CAST(x AS STRUCT< >)", ("an identifier", ">", 25, 26)),
    ("SELECT TRY_CAST(x AS INT)", ("`)` to close the function call", "AS", 18, 20)),
    ("SELECT pivot", ("an expression", "pivot", 7, 12)),
    ("SELECT a FROM t WHERE unpivot > 1", ("an expression", "unpivot", 22, 29)),
])
def test_expression_errors(sql, expected):
    assert error(sql, BQ) == expected


def test_array_of_struct_type():
    ty = item("SELECT CAST(x AS ARRAY<STRUCT<a INT64, b STRING>>)")["Cast"]["data_type"]["Array"]
    assert ty["spelling"] == "AngleBracket"
    assert [f["meta"] for f in ty["element"]["Struct"]["fields"]] == ["30-37#6", "39-47#10"]
    assert (ty["element"]["Struct"]["meta"], ty["meta"]) == ("23-49#11", "17-49#12")


# ---- UNNEST ------------------------------------------------------------------------

@pytest.mark.parametrize("sql, alias, offset, offset_alias, meta", [
    ("SELECT * FROM UNNEST(a) AS x WITH OFFSET AS pos",
     {"name": {"sym": own_sym(0), "quote": "None", "meta": "27-28#4"}, "columns": [], "spelling": "As", "meta": "27-28#5"},
     True, {"sym": own_sym(1), "quote": "None", "meta": "44-47#6"}, "14-47#7"),
    ("SELECT * FROM UNNEST(a) x WITH Offset pos",
     {"name": {"sym": own_sym(0), "quote": "None", "meta": "24-25#4"}, "columns": [], "spelling": "Bare", "meta": "24-25#5"},
     True, {"sym": own_sym(1), "quote": "None", "meta": "38-41#6"}, "14-41#7"),
    ("SELECT * FROM UNNEST(a) WITH OFFSET", None, True, None, "14-35#4"),
    ("SELECT * FROM UNNEST(a)", None, False, None, "14-23#4"),
])
def test_unnest_with_offset(sql, alias, offset, offset_alias, meta):
    u = relation(sql, BQ)["Unnest"]
    assert (u["alias"], u["with_offset"], u["with_offset_alias"], u["meta"]) == (alias, offset, offset_alias, meta)
    assert (u["lateral"], u["with_ordinality"], u["column_defs"]) == (False, False, [])


def test_unnest_with_no_expressions():
    assert relation("SELECT * FROM UNNEST()", BQ) == {
        "Unnest": {"lateral": False, "array_exprs": [], "with_ordinality": False, "alias": None, "column_defs": [],
                   "with_offset": False, "with_offset_alias": None, "meta": "14-22#2"}}


def test_unnest_column_definitions():
    u = relation("SELECT * FROM UNNEST(a) AS (x INT64, y STRING)", BQ)["Unnest"]
    assert u["alias"] is None
    assert u["column_defs"][1] == {"name": {"sym": own_sym(2), "quote": "None", "meta": "37-38#8"},
                                   "data_type": udt(own_sym(3), 39, 45, 9), "meta": "37-45#11"}


def test_unnest_alias_columns():
    alias = relation("SELECT * FROM UNNEST(a) AS u (x, y)", BQ)["Unnest"]["alias"]
    assert [c["meta"] for c in alias["columns"]] == ["30-31#5", "33-34#6"]
    assert alias["meta"] == "27-35#7"


# ---- other FROM items ----------------------------------------------------------------

def test_for_system_time_as_of():
    t = relation("SELECT * FROM t FOR SYSTEM_TIME AS OF x", BQ)["Table"]
    assert t["version"] == {"ForSystemTimeAsOf": {"point": {"Column": {
        "name": [{"sym": own_sym(0), "quote": "None", "meta": "38-39#3"}], "meta": "38-39#4"}}, "meta": "16-39#5"}}
    assert (t["json_path"], t["meta"]) == ([], "14-39#6")


def test_backquoted_name():
    t = relation("SELECT * FROM `project.dataset.table`", BQ)["Table"]
    assert t["name"] == [{"sym": own_sym(0), "quote": "Backtick", "meta": "14-37#2"}]


def test_pivot_in_values_with_string_aliases():
    pivot = relation("SELECT * FROM t PIVOT (SUM(x) FOR a IN ('x' AS \"col x\", 'y' AS 'it''s', 'z' zz))",
                     BQ)["Pivot"]["pivot"]
    (column,) = pivot["pivot_on"]
    assert [(v["alias"]["quote"], v["alias_spelling"], v["meta"]) for v in column["values"]] == [
        ("Double", "As", "40-54#16"), ("Single", "As", "56-70#20"), ("None", "Bare", "72-78#24")]
    assert (column["meta"], pivot["meta"]) == ("34-79#25", "14-80#26")


def test_pivot_over_an_enum_source_then_unpivot():
    u = relation("SELECT * FROM t PIVOT (SUM(x) FOR a IN e) UNPIVOT (v FOR n IN (c1, c2))", BQ)["Unpivot"]
    pivot = u["unpivot"]["source"]["Pivot"]
    assert pivot["pivot"]["pivot_on"][0]["enum_source"] == {"sym": own_sym(2), "quote": "None", "meta": "39-40#13"}
    assert [c["meta"] for c in u["unpivot"]["columns"]] == ["63-65#21", "67-69#24"]
    assert (pivot["pivot"]["meta"], pivot["meta"]) == ("14-41#15", "14-41#16")
    assert (u["unpivot"]["meta"], u["meta"]) == ("14-71#25", "14-71#26")


@pytest.mark.parametrize("sql, kind", [
    ("SELECT * FROM CURRENT_SCHEMA", "SpecialFunction"),
    ("SELECT * FROM (SELECT 1) AS s", "Derived"),
    ("SELECT * FROM (a JOIN b ON TRUE)", "NestedJoin"),
    ("SELECT * FROM rows", "Table"),
])
def test_factor_kinds(sql, kind):
    assert list(relation(sql, BQ)) == [kind]


@pytest.mark.parametrize("sql, expected", [
    ("SELECT * FROM LATERAL (SELECT 1)", ("a table expression supported by this dialect", "LATERAL", 14, 21)),
    ("SELECT * FROM ROWS FROM (f())", ("a table expression supported by this dialect", "ROWS", 14, 18)),
    ("SELECT * FROM UNNEST(a) WITH ORDINALITY", ("`;` or end of input after a statement", "WITH", 24, 28)),
    ("SELECT * FROM UNNEST(a) AS WITH", ("an identifier", "WITH", 27, 31)),
    ("SELECT * FROM UNNEST(a", ("`)` to close `UNNEST`", "end of input", 22, 22)),
    ("SELECT * FROM UNNEST(a) AS (x INT64", ("`)` to close the column definition list", "end of input", 35, 35)),
    ("SELECT * FROM x: t", ("`;` or end of input after a statement", ":", 15, 16)),
    ("SELECT * FROM t PIVOT (SUM(x) FOR a IN (1) FOR b IN (2))", ("`)` to close `PIVOT`", "FOR", 43, 46)),
    ("SELECT * FROM t MATCH_RECOGNIZE (PATTERN (x) DEFINE x AS TRUE)",
     ("`)` to close the table alias column list", "(", 41, 42)),
    ("COPY INTO t FROM 'x'", ("a statement", "COPY", 0, 4)),
    ("VALUES (1),", ("`(` to open the VALUES row", "end of input", 11, 11)),
])
def test_errors(sql, expected):
    assert error(sql, BQ) == expected


@pytest.mark.parametrize("sql", [
    "SELECT STRUCT<a INT64, b ARRAY<STRING>>(1, c) AS s",
    "SELECT STRUCT(1 AS a, 'x'), CAST(x AS ARRAY<STRUCT<a INT64, b STRING>>) FROM t",
    "SELECT * FROM UNNEST(a) AS x WITH OFFSET AS pos",
    "SELECT * FROM t FOR SYSTEM_TIME AS OF x AS y",
    "SELECT * FROM t PIVOT (SUM(x) AS s FOR a IN (1 AS one, 2)) AS p UNPIVOT INCLUDE NULLS (v FOR n IN (c1, c2))",
])
def test_bigquery_round_trips(sql):
    round_trips(sql, BQ)


@pytest.mark.parametrize("depth, expected", [
    (20, None),
    (200, "input within the configured recursion-depth limit"),
])
def test_nested_constructor_types_take_the_recursion_guard(depth, expected):
    # every `>>` closes two levels, leaving one `>` owed to the level above
    sql = "SELECT " + "STRUCT<a ARRAY<" * depth + "INT64" + ">>" * depth + "(1)"
    if expected is None:
        assert list(item(sql)) == ["StructConstructor"]
    else:
        assert error(sql, BQ)[0] == expected


@pytest.mark.parametrize("sql, expected", [
    ("SELECT CAST(x AS STRUCT<>)", ("`)` to close the cast", "<>", 23, 25)),
    ("SELECT CAST(x AS ARRAY)", ("a data type", "ARRAY", 17, 22)),
    ("SELECT STRUCT<>()", ("an expression", ")", 16, 17)),
])
def test_angle_bracket_type_errors(sql, expected):
    assert error(sql, BQ) == expected


@pytest.mark.parametrize("sql, kind", [
    ("SELECT CAST(x AS STRUCT)", "UserDefined"),
    ("SELECT CAST(x AS ARRAY<ARRAY<INT64>>)", "Array"),
    ("SELECT CAST(x AS STRUCT<a STRUCT<b INT64>, c INT64>)", "Struct"),
])
def test_angle_bracket_types(sql, kind):
    assert list(item(sql)["Cast"]["data_type"]) == [kind]
