"""SET, RESET and SHOW of settings, the special SET forms and the SET values:
trees with exact spans and node ids, error texts in the full (lenient) and
the standard grammar, and rendering.
"""

import pytest

import korvel
from helpers import literal
from statement_trees import END, STANDARD, error, ident, statement


def session(sql, dialect="lenient"):
    stmt = statement(sql, dialect)["Session"]
    return stmt["session"], stmt["meta"]


def value_lit(kind, lit_meta, meta):
    return {"Literal": {"literal": literal(kind, lit_meta), "meta": meta}}


def value_name(sym, ident_meta, meta):
    return {"Name": {"name": ident(sym, ident_meta), "meta": meta}}


TREES = [
    # The name, the literal, the parameter value, the value list, the payload, the statement.
    ("SET x = 1",
     {"Set": {"scope": None, "name": [ident("x", "4-5#1")], "assignment": "Equals",
              "value": {"Values": {"values": [value_lit("Integer", "8-9#2", "8-9#3")], "meta": "8-9#4"}},
              "meta": "0-9#5"}}, "0-9#6"),
    ("SET p TO a, 'b', -1",
     {"Set": {"scope": None, "name": [ident("p", "4-5#1")], "assignment": "To",
              "value": {"Values": {"values": [value_name("a", "9-10#2", "9-10#3"),
                                              value_lit("String", "12-15#4", "12-15#5"),
                                              value_lit("Integer", "17-19#6", "17-19#7")], "meta": "9-19#8"}},
              "meta": "0-19#9"}}, "0-19#10"),
    ("SET x = DEFAULT",
     {"Set": {"scope": None, "name": [ident("x", "4-5#1")], "assignment": "Equals",
              "value": {"Default": {"meta": "8-15#2"}}, "meta": "0-15#3"}}, "0-15#4"),
    ("SET LOCAL x = +1.5",
     {"Set": {"scope": "Local", "name": [ident("x", "10-11#1")], "assignment": "Equals",
              "value": {"Values": {"values": [value_lit("Float", "14-18#2", "14-18#3")], "meta": "14-18#4"}},
              "meta": "0-18#5"}}, "0-18#6"),
    ("SET SESSION AUTHORIZATION DEFAULT",
     {"SetSessionAuthorization": {"scope": None, "user": {"Default": {"meta": "26-33#1"}}, "meta": "0-33#2"}},
     "0-33#3"),
    ("SET LOCAL SESSION AUTHORIZATION 'u'",
     {"SetSessionAuthorization": {"scope": "Local",
                                  "user": {"Value": {"value": value_lit("String", "32-35#1", "32-35#2"),
                                                     "meta": "32-35#3"}}, "meta": "0-35#4"}}, "0-35#5"),
    ("SET SESSION ROLE r",
     {"SetRole": {"scope": "Session", "role": {"Value": {"value": value_name("r", "17-18#1", "17-18#2"),
                                                         "meta": "17-18#3"}}, "meta": "0-18#4"}}, "0-18#5"),
    ("SET ROLE NONE", {"SetRole": {"scope": None, "role": {"None": {"meta": "9-13#1"}}, "meta": "0-13#2"}}, "0-13#3"),
    ("SET TIME ZONE local",
     {"SetTimeZone": {"scope": None, "value": {"Local": {"meta": "14-19#1"}}, "meta": "0-19#2"}}, "0-19#3"),
    ("SET TIME ZONE -8",
     {"SetTimeZone": {"scope": None, "value": {"Value": {"value": value_lit("Integer", "14-16#1", "14-16#2"),
                                                         "meta": "14-16#3"}}, "meta": "0-16#4"}}, "0-16#5"),
    ("SET CONSTRAINTS ALL DEFERRED",
     {"SetConstraints": {"constraints": {"All": {"meta": "16-19#1"}}, "check_time": "Deferred", "meta": "0-28#2"}},
     "0-28#3"),
    ("SET CONSTRAINTS a, s.b IMMEDIATE",
     {"SetConstraints": {"constraints": {"Names": {"names": [[ident("a", "16-17#1")],
                                                             [ident("s", "19-20#2"), ident("b", "21-22#3")]],
                                                   "meta": "16-22#4"}},
                         "check_time": "Immediate", "meta": "0-32#5"}}, "0-32#6"),
    ("SET NAMES DEFAULT", {"SetNames": {"value": {"Default": {"meta": "10-17#1"}}, "meta": "0-17#2"}}, "0-17#3"),
    ("SET NAMES 'cs' COLLATE co",
     {"SetNames": {"value": {"Charset": {"charset": value_lit("String", "10-14#1", "10-14#2"),
                                         "collation": ident("co", "23-25#3"), "meta": "10-25#4"}},
                   "meta": "0-25#5"}}, "0-25#6"),
    ("SET SESSION CHARACTERISTICS AS TRANSACTION ISOLATION LEVEL SERIALIZABLE, READ ONLY",
     {"SetSessionCharacteristics": {"modes": [{"IsolationLevel": {"level": "Serializable", "meta": "43-71#1"}},
                                              {"AccessMode": {"access": "ReadOnly", "meta": "73-82#2"}}],
                                    "meta": "0-82#3"}}, "0-82#4"),
    ("RESET ALL", {"Reset": {"scope": None, "target": {"All": {"meta": "6-9#1"}}, "meta": "0-9#2"}}, "0-9#3"),
    ("RESET SESSION p",
     {"Reset": {"scope": "Session", "target": {"Named": {"name": [ident("p", "14-15#1")], "meta": "14-15#2"}},
                "meta": "0-15#3"}}, "0-15#4"),
    ("RESET SESSION",
     {"Reset": {"scope": None, "target": {"Named": {"name": [ident("SESSION", "6-13#1")], "meta": "6-13#2"}},
                "meta": "0-13#3"}}, "0-13#4"),
    ("SHOW ALL VERBOSE", {"Show": {"target": {"All": {"meta": "5-8#1"}}, "verbose": True, "meta": "0-16#2"}},
     "0-16#3"),
    ("SHOW a.b",
     {"Show": {"target": {"Named": {"name": [ident("a", "5-6#1"), ident("b", "7-8#2")], "meta": "5-8#3"}},
               "verbose": False, "meta": "0-8#4"}}, "0-8#5"),
    ("SET RESOURCE GROUP g FOR 7",
     {"SetResourceGroup": {"name": ident("g", "19-20#1"), "thread_ids": [literal("Integer", "25-26#2")],
                           "meta": "0-26#3"}}, "0-26#4"),
    ("SET RESOURCE GROUP g",
     {"SetResourceGroup": {"name": ident("g", "19-20#1"), "thread_ids": None, "meta": "0-20#2"}}, "0-20#3"),
]


@pytest.mark.parametrize("sql,payload,meta", TREES)
def test_session_trees(sql, payload, meta):
    assert session(sql) == (payload, meta)


VALUES = [
    ("SET x = on", value_name("on", "8-10#2", "8-10#3")),
    ("SET x = true", value_name("true", "8-12#2", "8-12#3")),
    ("SET x = 'DEFAULT'", value_lit("String", "8-17#2", "8-17#3")),
]


@pytest.mark.parametrize("sql,expected", VALUES)
def test_set_values(sql, expected):
    assert session(sql)[0]["Set"]["value"]["Values"]["values"] == [expected]


def test_role_default_is_a_name_and_thread_ids_take_any_separator():
    assert session("SET ROLE DEFAULT")[0]["SetRole"]["role"]["Value"]["value"] == value_name(
        "DEFAULT", "9-16#1", "9-16#2")
    ids = session("SET RESOURCE GROUP g FOR 1 2, 3")[0]["SetResourceGroup"]["thread_ids"]
    assert ids == [literal("Integer", "25-26#2"), literal("Integer", "27-28#3"), literal("Integer", "30-31#4")]


@pytest.mark.parametrize("dialect", STANDARD)
def test_standard_dialects_parse_session_statements(dialect):
    for sql in ("SET search_path TO a, b", "RESET ALL", "SHOW a.b", "SET TIME ZONE 'UTC'"):
        assert session(sql, dialect) == session(sql)


ERRORS = [
    ("SET x = DEFAULT, 1", "lenient", (END, ",", 15, 16)),
    ("SET GLOBAL x = 1", "lenient", ("`=` or `TO` in a `SET` statement", "x", 11, 12)),
    ("SET x := 1", "lenient", ("`=` or `TO` in a `SET` statement", ":=", 6, 8)),
    ("SET CONSTRAINTS ALL", "lenient", ("`DEFERRED` or `IMMEDIATE` after the constraint list", "end of input", 19, 19)),
    ("RESET SESSION ALL", "lenient", (END, "ALL", 14, 17)),
    ("SHOW VERBOSE", "lenient", ("an identifier", "VERBOSE", 5, 12)),
    ("RESET SESSION x", "ansi", (END, "x", 14, 15)),
    ("SHOW x VERBOSE", "ansi", (END, "VERBOSE", 7, 14)),
    ("SET RESOURCE GROUP g", "ansi", ("`=` or `TO` in a `SET` statement", "GROUP", 13, 18)),
    ("SET x = -a", "lenient", ("a number after a sign in a SET value", "a", 9, 10)),
    ("SET x = -", "lenient", ("a number after a sign in a SET value", "end of input", 9, 9)),
    ('SET x = "a b"', "lenient", ("a SET value", '"a b"', 8, 13)),
    ("SET x = ?", "lenient", ("a SET value", "?", 8, 9)),
    ("SET x = 1,", "lenient", ("a SET value", "end of input", 10, 10)),
    ("SET SESSION", "lenient", ("an identifier", "end of input", 11, 11)),
    ("SET SESSION CHARACTERISTICS AS TRANSACTION", "lenient",
     ("a transaction mode after `SET SESSION CHARACTERISTICS AS TRANSACTION`", "end of input", 42, 42)),
    ("SET SESSION CHARACTERISTICS TRANSACTION", "lenient", ("`AS`", "TRANSACTION", 28, 39)),
    ("SET RESOURCE GROUP g FOR 1,", "lenient", ("an integer literal after `FOR`", "end of input", 27, 27)),
    ("SET RESOURCE GROUP g FOR 1.5", "lenient", ("an integer literal after `FOR`", "1.5", 25, 28)),
]


@pytest.mark.parametrize("sql,dialect,expected", ERRORS)
def test_session_errors(sql, dialect, expected):
    assert error(sql, dialect) == expected


# Engines read an expression as a SET value; the SET grammar reads one token
# (a number with its sign, a string or a name), so an operator after it is left
# to the end of the statement.
@pytest.mark.parametrize("sql, expected, found, start, end, dialect", [
    ("SET x = x + 1", END, "+", 10, 11, "lenient"),
    ("SET x = x + 1", END, "+", 10, 11, "ansi"),
])
def test_engine_forms_refused_as_the_grammar_gives_them(sql, expected, found, start, end, dialect):
    assert error(sql, dialect) == (expected, found, start, end)

RENDERED = [
    ("SET search_path TO a, b", "SET search_path TO a, b"),
    ("SET search_path = a", "SET search_path TO a"),
    ("set x to default", "SET x TO DEFAULT"),
    ("SET LOCAL x = -1", "SET LOCAL x TO -1"),
    ("SET TIME ZONE LOCAL", "SET TIME ZONE LOCAL"),
    ("SET TIME ZONE 'UTC'", "SET TIME ZONE 'UTC'"),
    ("SET ROLE NONE", "SET ROLE NONE"),
    ("SET SESSION SESSION AUTHORIZATION u", "SET SESSION SESSION AUTHORIZATION u"),
    ("SET NAMES utf8mb4 COLLATE utf8mb4_bin", "SET NAMES utf8mb4 COLLATE utf8mb4_bin"),
    ("SET NAMES DEFAULT", "SET NAMES DEFAULT"),
    ("SET CONSTRAINTS ALL DEFERRED", "SET CONSTRAINTS ALL DEFERRED"),
    ("SET CONSTRAINTS c1, s.c2 IMMEDIATE", "SET CONSTRAINTS c1, s.c2 IMMEDIATE"),
    ("SET SESSION CHARACTERISTICS AS TRANSACTION ISOLATION LEVEL SERIALIZABLE READ ONLY NOT DEFERRABLE",
     "SET SESSION CHARACTERISTICS AS TRANSACTION ISOLATION LEVEL SERIALIZABLE, READ ONLY, NOT DEFERRABLE"),
    ("RESET SESSION p", "RESET SESSION p"),
    ("reset all", "RESET ALL"),
    ("SHOW ALL VERBOSE", "SHOW ALL VERBOSE"),
    ("SHOW a.b", "SHOW a.b"),
    ("SET RESOURCE GROUP g FOR 1 2, 3", "SET RESOURCE GROUP g FOR 1, 2, 3"),
]


@pytest.mark.parametrize("sql,expected", RENDERED)
def test_session_rendering(sql, expected):
    assert korvel.render_sql(sql, dialect="lenient") == expected


def test_redacted_rendering_hides_names_and_values():
    assert korvel.render_sql("SET NAMES 'utf8mb4'", dialect="lenient", mode="redacted") == "SET NAMES ?"
    assert korvel.render_sql("SET x = 1, y", dialect="ansi", mode="redacted") == "SET id TO ?, id"


# ---------------------------------------------------------------------------
# INSTALL and UNINSTALL of plugins and components (lenient)
# ---------------------------------------------------------------------------

def test_install_plugin_tree():
    assert statement("INSTALL PLUGIN p SONAME 'p.so'") == {"Install": {
        "install": {"Plugin": {"name": ident("p", "15-16#1"), "soname": literal("String", "24-30#2"),
                               "meta": "0-30#3"}}, "meta": "0-30#4"}}
    assert statement("INSTALL COMPONENT 'c1', 'c2'")["Install"]["install"] == {"Component": {
        "urns": [literal("String", "18-22#1"), literal("String", "24-28#2")], "set": [], "meta": "0-28#3"}}


def test_install_component_set_list():
    comp = statement("INSTALL COMPONENT 'u' SET GLOBAL c.v = 10, PERSIST w := ON, x = 1 + 2")
    elements = comp["Install"]["install"]["Component"]["set"]
    assert [(e["scope"], [n["sym"] for n in e["name"]], e["assignment"], next(iter(e["value"])))
            for e in elements] == [("Global", ["c", "v"], "Equals", "Expr"), ("Persist", ["w"], "ColonEquals", "On"),
                                   (None, ["x"], "Equals", "Expr")]
    default = statement("INSTALL COMPONENT 'u' SET DEFAULT.v = 1")["Install"]["install"]["Component"]["set"][0]
    assert default["name"] == [ident("default", "26-33#2"), ident("v", "34-35#3")]


def test_uninstall_trees():
    assert statement("UNINSTALL PLUGIN p") == {"Uninstall": {
        "uninstall": {"Plugin": {"name": ident("p", "17-18#1"), "meta": "0-18#2"}}, "meta": "0-18#3"}}
    assert statement("UNINSTALL COMPONENT 'a', 'b'")["Uninstall"]["uninstall"]["Component"]["urns"] == [
        literal("String", "20-23#1"), literal("String", "25-28#2")]


INSTALL_ERRORS = [
    ("INSTALL PLUGIN p SONAME p", ("a SONAME string literal after the plugin name", "p", 24, 25)),
    ("INSTALL PLUGIN p", ("`SONAME`", "end of input", 16, 16)),
    ("INSTALL COMPONENT", ("a component URN string literal", "end of input", 17, 17)),
    ("INSTALL COMPONENT 'u',", ("a component URN string literal", "end of input", 22, 22)),
    ("INSTALL COMPONENT 'u' SET", ("an identifier", "end of input", 25, 25)),
    ("INSTALL COMPONENT 'u' SET DEFAULT = 1", ("an identifier", "DEFAULT", 26, 33)),
    ("INSTALL COMPONENT 'u' SET v == 1", ("`=` or `:=` in a MySQL SET assignment", "==", 28, 30)),
    ("INSTALL x", ("`PLUGIN` or `COMPONENT` after INSTALL", "x", 8, 9)),
    ("UNINSTALL x", ("`PLUGIN` or `COMPONENT` after UNINSTALL", "x", 10, 11)),
]


@pytest.mark.parametrize("sql,expected", INSTALL_ERRORS)
def test_install_errors(sql, expected):
    assert error(sql) == expected


@pytest.mark.parametrize("sql,expected", [
    ("INSTALL PLUGIN p SONAME 'x.so'", "INSTALL PLUGIN p SONAME 'x.so'"),
    ("INSTALL COMPONENT 'a', 'b' SET GLOBAL c.d = ON", "INSTALL COMPONENT 'a', 'b' SET GLOBAL c.d = ON"),
    ("INSTALL COMPONENT 'a' SET w := 1 + 2", "INSTALL COMPONENT 'a' SET w = 1 + 2"),
    ("uninstall component 'a', 'b'", "UNINSTALL COMPONENT 'a', 'b'"),
    ("UNINSTALL PLUGIN p", "UNINSTALL PLUGIN p"),
])
def test_install_rendering(sql, expected):
    assert korvel.render_sql(sql, dialect="lenient") == expected
