"""CREATE FUNCTION, its parameters and options, CREATE PROCEDURE and CREATE
MACRO: trees with node ids and spans, error texts and rendering.

Trees are squeezed: every meta reads "start-end#id" (see query_trees.py).
"""

import json

import pytest

import korvel
from ddl_trees import assert_renders, by_id
from query_trees import error, statements
from tree_compare import round_trip_fault
from helpers import own_sym, word_sym


def function(sql, dialect="lenient"):
    (stmt,) = statements(sql, dialect)
    return stmt["CreateFunction"]["create"]


def kinds(options):
    return [next(iter(o)) for o in options]


# The macro-shape look-ahead reads the name and untyped parameters first and
# keeps the ids it took, so the function's own ids start after them.
@pytest.mark.parametrize("sql, ids", [
    ("CREATE FUNCTION f(a INT) RETURNS INT RETURN a",
     [(3, "16-17"), (4, "18-19"), (5, "20-23"), (6, "18-23"), (7, "33-36"), (8, "44-45"), (9, "44-45"),
      (10, "37-45"), (11, "0-45"), (12, "0-45")]),
    ("CREATE FUNCTION f() RETURNS INT RETURN 1",
     [(2, "16-17"), (3, "28-31"), (4, "39-40"), (5, "39-40"), (6, "32-40"), (7, "0-40"), (8, "0-40")]),
    # `point` is first read as a name (id 4) with no type after it, then again as the type.
    ("CREATE FUNCTION f(point)",
     [(3, "16-17"), (5, "18-23"), (6, "18-23"), (7, "18-23"), (8, "0-24"), (9, "0-24")]),
    ("CREATE MACRO m(a) AS a",
     [(1, "13-14"), (2, "15-16"), (3, "15-16"), (4, "21-22"), (5, "21-22"), (6, "21-22"), (7, "0-22"), (8, "0-22")]),
    ("CREATE FUNCTION m(a) AS a",
     [(3, "16-17"), (4, "18-19"), (5, "18-19"), (6, "24-25"), (7, "24-25"), (8, "24-25"), (9, "0-25"), (10, "0-25")]),
    ("CREATE PROCEDURE p() BEGIN END", [(1, "17-18"), (2, "21-30"), (3, "21-30"), (4, "0-30"), (5, "0-30")]),
])
def test_node_ids_and_spans(sql, ids):
    (stmt,) = statements(sql)
    assert by_id(stmt) == ids


def test_characteristics_keep_source_order():
    f = function("CREATE FUNCTION f() NOT DETERMINISTIC CONTAINS SQL SQL SECURITY INVOKER COMMENT 'c' RETURN 1")
    assert f["options"] == [
        {"Deterministic": {"not": True, "meta": "20-37#3"}},
        {"DataAccess": {"access": "ContainsSql", "meta": "38-50#4"}},
        {"SqlSecurity": {"context": "Invoker", "meta": "51-71#5"}},
        {"Comment": {"comment": {"kind": "String", "meta": "80-83#6"}, "meta": "72-83#7"}},
    ]
    assert f["body"]["Return"]["meta"] == "84-92#10"


@pytest.mark.parametrize("sql, options, returns", [
    ("CREATE FUNCTION f(a INT) RETURNS NULL ON NULL INPUT AS 'select 1'", ["NullBehavior", "As"], False),
    ("CREATE FUNCTION f() STRICT STRICT CALLED ON NULL INPUT", ["NullBehavior"] * 3, False),
    ("CREATE FUNCTION f() AS 'a' AS 'b'", ["As", "As"], False),
    ("CREATE FUNCTION f() RETURNS TEXT LANGUAGE sql STRICT AS 'x'", ["Language", "NullBehavior", "As"], True),
    ("CREATE FUNCTION f() RETURNS INT DETERMINISTIC NO SQL READS SQL DATA MODIFIES SQL DATA SQL SECURITY DEFINER",
     ["Deterministic", "DataAccess", "DataAccess", "DataAccess", "SqlSecurity"], True),
])
def test_option_lists(sql, options, returns):
    f = function(sql)
    assert (kinds(f["options"]), f["returns"] is not None) == (options, returns)


@pytest.mark.parametrize("sql, name", [
    ("CREATE FUNCTION f() LANGUAGE 'sql'", {"String": {"value": {"kind": "String", "meta": "29-34#3"}, "meta": "29-34#4"}}),
    ("CREATE FUNCTION f() LANGUAGE SQL",
     {"Word": {"word": {"sym": own_sym(1), "quote": "None", "meta": "29-32#3"}, "meta": "29-32#4"}}),
    ('CREATE FUNCTION f() LANGUAGE "sql"',
     {"Word": {"word": {"sym": word_sym("sql"), "quote": "Double", "meta": "29-34#3"}, "meta": "29-34#4"}}),
])
def test_language_names(sql, name):
    assert function(sql)["options"][0]["Language"]["name"] == name


def test_parameters_modes_names_and_defaults():
    params = function("CREATE FUNCTION f(a INT, b TEXT DEFAULT 'x', x INT = 5)")["params"]
    assert [(p["mode"], p["name"]["meta"]) for p in params] == [(None, "18-19#4"), (None, "25-26#7"), (None, "45-46#13")]
    assert params[1]["default"]["spelling"] == "Default" and params[1]["default"]["meta"] == "32-43#11"
    assert params[2]["default"]["spelling"] == "Equals" and params[2]["default"]["meta"] == "51-54#17"


@pytest.mark.parametrize("sql, modes, named", [
    ("CREATE FUNCTION f(IN a INT, OUT b INT, INOUT c INT, VARIADIC d INT ARRAY)",
     ["In", "Out", "InOut", "Variadic"], [True] * 4),
    # IN is always the mode; INT is refused as a name, so it is the type.
    ("CREATE FUNCTION f(in INT)", ["In"], [False]),
    ("CREATE FUNCTION f(INT)", [None], [False]),
])
def test_parameter_modes(sql, modes, named):
    params = function(sql)["params"]
    assert [p["mode"] for p in params] == modes
    assert [p["name"] is not None for p in params] == named


def test_default_keeps_the_whole_condition():
    (param,) = function("CREATE FUNCTION f(a BOOLEAN DEFAULT x AND y)")["params"]
    assert next(iter(param["default"]["value"])) == "BinaryOp"


@pytest.mark.parametrize("sql, body", [
    ("CREATE FUNCTION f() BEGIN RETURN 1; END", "Block"),
    ("CREATE FUNCTION f() l1: BEGIN END l1", "Block"),
    ("CREATE FUNCTION f() IF a THEN RETURN 1; END IF", "Block"),
    ("CREATE FUNCTION f() RETURNS INT RETURN 1", "Return"),
    ("CREATE FUNCTION f() AS 'x'", None),
])
def test_function_bodies(sql, body):
    f = function(sql)
    assert (None if f["body"] is None else next(iter(f["body"]))) == body


def test_if_not_exists_and_dotted_name():
    f = function("CREATE FUNCTION IF NOT EXISTS s.f() RETURN 1")
    assert (f["if_not_exists"], [p["meta"] for p in f["name"]]) == (True, ["30-31#2", "32-33#3"])


@pytest.mark.parametrize("sql, expected", [
    ("CREATE FUNCTION f() RETURNS INT LANGUAGE SQL STRICT IMMUTABLE AS 'x'",
     ("`;` or end of input after a statement", "IMMUTABLE", 52, 61)),
    ("CREATE FUNCTION f() LANGUAGE sql AS 'select 1' RETURNS INT",
     ("`;` or end of input after a statement", "RETURNS", 47, 54)),
    ("CREATE FUNCTION f() LANGUAGE N'sql'", ("a routine language name", "N'sql'", 29, 35)),
    ("CREATE FUNCTION f() LANGUAGE 5", ("a routine language name", "5", 29, 30)),
    ("CREATE FUNCTION f(a INT) AS 1", ("a string function body after `AS`", "1", 28, 29)),
    ("CREATE FUNCTION f(a INT) RETURNS NULL", ("`ON`", "end of input", 37, 37)),
    ("CREATE FUNCTION f", ("`(` to open the function parameter list", "end of input", 17, 17)),
    ("CREATE FUNCTION f() CALLED ON INPUT", ("`NULL`", "INPUT", 30, 35)),
    ("CREATE FUNCTION f() COMMENT 5", ("a routine COMMENT string literal", "5", 28, 29)),
    ("CREATE FUNCTION f() NOT NULL", ("`DETERMINISTIC`", "NULL", 24, 28)),
    ("CREATE FUNCTION f() SQL DATA", ("`SECURITY`", "DATA", 24, 28)),
    ("CREATE FUNCTION f() SQL SECURITY nobody", ("`INVOKER`", "nobody", 33, 39)),
    ("CREATE FUNCTION f() READS SQL", ("`DATA`", "end of input", 29, 29)),
    ("CREATE FUNCTION f() CONTAINS DATA", ("`SQL`", "DATA", 29, 33)),
    ("CREATE FUNCTION f(x INT := 5)", ("`)` to close the function parameter list", ":=", 24, 26)),
    ("CREATE FUNCTION f(OUT)", ("a data type", ")", 21, 22)),
    ("CREATE FUNCTION f(a INT,)", ("a data type", ")", 24, 25)),
    # A list left open fails at its end; a bad token after a parameter word
    # (a reserved word included) is the error, wherever the word reads.
    ("CREATE FUNCTION f(a, b", ("`)` to close the function parameter list", "end of input", 22, 22)),
    ("CREATE PROCEDURE p(a, b", ("`)` to close the function parameter list", "end of input", 23, 23)),
    ("CREATE FUNCTION f(a 'x", ("a well-formed SQL token", "unterminated string literal", 20, 22)),
    ("CREATE FUNCTION f(select 'x", ("a well-formed SQL token", "unterminated string literal", 25, 27)),
    ("CREATE FUNCTION f(a, struct $", ("a well-formed SQL token", "stray byte", 28, 29)),
])
def test_function_errors(sql, expected):
    assert error(sql) == expected


# A parameter word before `,` or `)` is read as a name before it is read as
# its type, which interns it: the document lists it among its symbols even
# where the type is a type word.
@pytest.mark.parametrize("sql, dialect, symbols", [
    ("CREATE FUNCTION m(int16, a)", "clickhouse", ["int16"]),
    ("CREATE FUNCTION m(bool, uuid) RETURNS INT AS 'x'", "lenient", ["bool", "uuid"]),
    ("CREATE PROCEDURE p(IN Int8, OUT timetz) SELECT 1", "lenient", ["Int8", "timetz"]),
    ("CREATE FUNCTION m(x, y) RETURNS INT AS 'x'", "duckdb", ["x", "y"]),
])
def test_parameter_words_are_interned(sql, dialect, symbols):
    assert json.loads(korvel.parse(sql, dialect))["symbols"] == symbols


# A temporary function that is not macro-shaped has no form that keeps TEMP:
# without OR REPLACE it is refused; after OR REPLACE the word is read and
# leaves no trace.
@pytest.mark.parametrize("dialect", ["lenient", "ansi", "snowflake"])
def test_temporary_function_without_or_replace_is_refused(dialect):
    assert error("CREATE TEMP FUNCTION f(x INT) RETURN x", dialect) == ("`TABLE`", "FUNCTION", 12, 20)


@pytest.mark.parametrize("dialect", ["lenient", "ansi", "snowflake"])
@pytest.mark.parametrize("sql", [
    "CREATE OR REPLACE TEMP FUNCTION f(x INT) RETURN x",
    "CREATE OR REPLACE TEMPORARY FUNCTION f(x INT) RETURN x",
])
def test_temporary_function_after_or_replace_is_a_function(dialect, sql):
    (stmt,) = statements(sql, dialect)
    create = stmt["CreateFunction"]["create"]
    assert (create["or_replace"], "temporary" in create, len(create["params"])) == (True, False, 1)
    assert korvel.render_sql(sql, dialect=dialect) == "CREATE OR REPLACE FUNCTION f(x INTEGER) RETURN x"
    assert round_trip_fault(sql, korvel.parse(sql, dialect=dialect), dialect) is None


def test_macro_shaped_temporary_function_is_a_macro():
    (stmt,) = statements("CREATE OR REPLACE TEMP FUNCTION f(a) AS a + 1")
    m = stmt["CreateMacro"]["create"]
    assert (m["or_replace"], m["temporary"], m["spelling"], m["body"]["Scalar"]["meta"]) == (
        True, "Temp", "Function", "40-45#11")


@pytest.mark.parametrize("sql, params, body", [
    ("CREATE MACRO add(a, b) AS a + b", [None, None], "Scalar"),
    ("CREATE MACRO m(x, y := 10) AS x * y", [None, "Literal"], "Scalar"),
    ("CREATE MACRO t(n) AS TABLE SELECT * FROM range(n)", [None], "Table"),
    ("CREATE FUNCTION f() AS 1", [], "Scalar"),
])
def test_macros(sql, params, body):
    (stmt,) = statements(sql)
    m = stmt["CreateMacro"]["create"]
    assert [None if p["default"] is None else next(iter(p["default"])) for p in m["params"]] == params
    assert next(iter(m["body"])) == body


def test_table_macro_body_starts_at_table():
    (stmt,) = statements("CREATE MACRO t(n) AS TABLE SELECT n")
    assert stmt["CreateMacro"]["create"]["body"]["Table"]["meta"] == "21-35#10"


@pytest.mark.parametrize("sql, expected", [
    ("CREATE MACRO m(y = 10) AS y", ("`)` to close the macro parameter list", "=", 17, 18)),
    ("CREATE MACRO m() AS", ("an expression", "end of input", 19, 19)),
    ("CREATE MACRO m AS 1", ("`(` to open the macro parameter list", "AS", 15, 17)),
    ("CREATE MACRO m(a,) AS 1", ("an identifier", ")", 17, 18)),
    ("CREATE MACRO m(a) 1", ("`AS`", "1", 18, 19)),
])
def test_macro_errors(sql, expected):
    assert error(sql) == expected


@pytest.mark.parametrize("sql, characteristics, body", [
    ("CREATE PROCEDURE p(IN a INT, OUT b INT) SELECT a", [], "Query"),
    ("CREATE PROCEDURE p() COMMENT 'c' NOT DETERMINISTIC MODIFIES SQL DATA SQL SECURITY DEFINER BEGIN SELECT 1; END",
     ["Comment", "Deterministic", "DataAccess", "SqlSecurity"], "Compound"),
    ("CREATE PROCEDURE IF NOT EXISTS s.p() DELETE FROM t", [], "Delete"),
])
def test_procedures(sql, characteristics, body):
    (stmt,) = statements(sql)
    proc = stmt["CreateProcedure"]["create"]
    assert (kinds(proc["characteristics"]), next(iter(proc["body"]))) == (characteristics, body)


@pytest.mark.parametrize("sql, expected", [
    ("CREATE PROCEDURE p() BEGIN RETURN 1; END",
     ("a stored-function body (RETURN is not allowed outside a function)", "RETURN", 27, 33)),
    ("CREATE PROCEDURE p() BEGIN DECLARE EXIT HANDLER FOR SQLEXCEPTION RETURN 1; END",
     ("a stored-function body (RETURN is not allowed outside a function)", "RETURN", 65, 71)),
    ("CREATE PROCEDURE p()", ("a statement", "end of input", 20, 20)),
])
def test_procedure_errors(sql, expected):
    assert error(sql) == expected


# RETURN is allowed again after a procedure, and a function's handler may RETURN.
def test_return_flag_is_restored():
    first, second = statements("CREATE PROCEDURE p() SELECT 1; CREATE FUNCTION f() BEGIN "
                               "DECLARE EXIT HANDLER FOR SQLEXCEPTION RETURN 0; RETURN 1; END")
    assert next(iter(second["CreateFunction"]["create"]["body"])) == "Block"


# The stricter form of the other dialects.
@pytest.mark.parametrize("dialect, sql, expected", [
    ("ansi", "CREATE FUNCTION s.f(a INT) RETURNS INT LANGUAGE SQL RETURN a + 1",
     (False, ["s", "f"], ["Language"], "Return")),
    ("bigquery", "CREATE FUNCTION f() RETURNS INT AS 'select 1' STRICT", (False, ["f"], ["As", "NullBehavior"], None)),
    ("clickhouse", "CREATE OR REPLACE FUNCTION f() RETURN 1", (True, ["f"], [], "Return")),
    ("redshift", "CREATE FUNCTION f(x INT = 1) CALLED ON NULL INPUT", (False, ["f"], ["NullBehavior"], None)),
])
def test_standard_form(dialect, sql, expected):
    f = function(sql, dialect)
    names = [n["meta"] for n in f["name"]]
    assert (f["definer"], f["if_not_exists"]) == (None, False)
    assert (f["or_replace"], len(names), kinds(f["options"]),
            None if f["body"] is None else next(iter(f["body"]))) == (expected[0], len(expected[1]), expected[2],
                                                                        expected[3])


@pytest.mark.parametrize("dialect, sql, expected", [
    ("ansi", "CREATE FUNCTION f() LANGUAGE 'sql'", ("a routine language name", "'sql'", 29, 34)),
    ("bigquery", "CREATE FUNCTION f() RETURNS INT COMMENT 'x' RETURN 1",
     ("`;` or end of input after a statement", "COMMENT", 32, 39)),
    ("snowflake", "CREATE FUNCTION f() BEGIN RETURN 1; END", ("`;` or end of input after a statement", "BEGIN", 20, 25)),
    ("clickhouse", "CREATE FUNCTION IF NOT EXISTS f() RETURN 1",
     ("`(` to open the function parameter list", "NOT", 19, 22)),
    ("hive", "CREATE FUNCTION f() DETERMINISTIC", ("`;` or end of input after a statement", "DETERMINISTIC", 20, 33)),
])
def test_standard_form_errors(dialect, sql, expected):
    assert error(sql, dialect) == expected


@pytest.mark.parametrize("sql, canonical", [
    ("CREATE FUNCTION f(IN a INT, b TEXT DEFAULT 'x', VARIADIC c INT ARRAY) RETURNS INT LANGUAGE sql AS $$ SELECT 1 $$",
     "CREATE FUNCTION f(IN a INTEGER, b TEXT DEFAULT 'x', VARIADIC c INTEGER ARRAY) RETURNS INTEGER LANGUAGE sql "
     "AS $$ SELECT 1 $$"),
    ("create function f(x int = 5) returns null on null input called on null input strict",
     "CREATE FUNCTION f(x INTEGER = 5) RETURNS NULL ON NULL INPUT CALLED ON NULL INPUT STRICT"),
    ("CREATE OR REPLACE FUNCTION f() RETURNS INT RETURN 1", "CREATE OR REPLACE FUNCTION f() RETURNS INTEGER RETURN 1"),
    ("CREATE FUNCTION IF NOT EXISTS f() NOT DETERMINISTIC DETERMINISTIC NO SQL READS SQL DATA MODIFIES SQL DATA "
     "CONTAINS SQL SQL SECURITY DEFINER COMMENT 'c' LANGUAGE 'plpgsql' BEGIN RETURN 1; END",
     "CREATE FUNCTION IF NOT EXISTS f() NOT DETERMINISTIC DETERMINISTIC NO SQL READS SQL DATA MODIFIES SQL DATA "
     "CONTAINS SQL SQL SECURITY DEFINER COMMENT 'c' LANGUAGE 'plpgsql' BEGIN RETURN 1; END"),
    ("CREATE PROCEDURE p() BEGIN SELECT 1; END", "CREATE PROCEDURE p() BEGIN SELECT 1; END"),
    ("CREATE PROCEDURE p(OUT a INT) COMMENT 'c' SQL SECURITY INVOKER BEGIN END",
     "CREATE PROCEDURE p(OUT a INTEGER) COMMENT 'c' SQL SECURITY INVOKER BEGIN END"),
    ("CREATE MACRO m(a, b := 2) AS a + b", "CREATE MACRO m(a, b := 2) AS a + b"),
    ("CREATE MACRO t(x) AS TABLE SELECT x", "CREATE MACRO t(x) AS TABLE SELECT x"),
    ("CREATE OR REPLACE TEMPORARY MACRO IF NOT EXISTS m() AS 1",
     "CREATE OR REPLACE TEMPORARY MACRO IF NOT EXISTS m() AS 1"),
    ("CREATE TEMP FUNCTION f(a) AS a", "CREATE TEMP FUNCTION f(a) AS a"),
])
def test_renders(sql, canonical):
    assert_renders(sql, canonical)


def test_standard_form_renders():
    assert_renders("CREATE FUNCTION f(a INT) RETURNS INT LANGUAGE SQL RETURN a + 1",
                   "CREATE FUNCTION f(a INTEGER) RETURNS INTEGER LANGUAGE SQL RETURN a + 1", "ansi")
