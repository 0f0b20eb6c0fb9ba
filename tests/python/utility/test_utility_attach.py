"""USE, LOAD, ATTACH, DETACH, EXPORT and IMPORT DATABASE, PRAGMA, CALL and
DO: trees with exact spans and node ids (the Statement before its payload)
and error texts."""

import pytest

from helpers import literal
from statement_trees import END, error, ident, statement
from tree_compare import assert_reading_kept


TREES = [
    ("USE a.b", {"Use": {"use_statement": {"name": [ident("a", "4-5#1"), ident("b", "6-7#2")], "meta": "0-7#4"},
                         "meta": "0-7#3"}}),
    ("LOAD 'ext.so'", {"Load": {"load": {"target": {"Path": {"path": literal("String", "5-13#1"), "meta": "5-13#2"}},
                                         "meta": "0-13#4"}, "meta": "0-13#3"}}),
    ("LOAD spatialx", {"Load": {"load": {"target": {"Name": {"name": ident("spatialx", "5-13#1"), "meta": "5-13#2"}},
                                         "meta": "0-13#4"}, "meta": "0-13#3"}}),
    ("ATTACH 'f.db' AS x",
     {"Attach": {"attach": {"database_keyword": False,
                            "target": {"Literal": {"literal": literal("String", "7-13#1"), "meta": "7-13#2"}},
                            "schema": ident("x", "17-18#3"), "meta": "0-18#5"}, "meta": "0-18#4"}}),
    ("ATTACH DATABASE 'f.db' AS x",
     {"Attach": {"attach": {"database_keyword": True,
                            "target": {"Literal": {"literal": literal("String", "16-22#1"), "meta": "16-22#2"}},
                            "schema": ident("x", "26-27#3"), "meta": "0-27#5"}, "meta": "0-27#4"}}),
    ("DETACH DATABASE IF EXISTS x",
     {"Detach": {"detach": {"database_keyword": True, "if_exists": True, "schema": ident("x", "26-27#1"),
                            "meta": "0-27#3"}, "meta": "0-27#2"}}),
    ("detach x",
     {"Detach": {"detach": {"database_keyword": False, "if_exists": False, "schema": ident("x", "7-8#1"),
                            "meta": "0-8#3"}, "meta": "0-8#2"}}),
    ("EXPORT DATABASE 'dir'",
     {"Export": {"export": {"database": None, "path": literal("String", "16-21#1"), "parenthesized": False,
                            "options": [], "meta": "0-21#3"}, "meta": "0-21#2"}}),
    ("EXPORT DATABASE db TO 'dir' (FORMAT csv)",
     {"Export": {"export": {"database": ident("db", "16-18#1"), "path": literal("String", "22-27#2"),
                            "parenthesized": True,
                            "options": [{"name": ident("FORMAT", "29-35#3"),
                                         "value": {"Word": {"word": ident("csv", "36-39#4"), "meta": "36-39#5"}},
                                         "meta": "29-39#6"}],
                            "meta": "0-40#8"}, "meta": "0-40#7"}}),
    ("EXPORT DATABASE 'dir' CSV DELIMITER '|'",
     {"Export": {"export": {"database": None, "path": literal("String", "16-21#1"), "parenthesized": False,
                            "options": [{"name": ident("CSV", "22-25#2"), "value": None, "meta": "22-25#3"},
                                        {"name": ident("DELIMITER", "26-35#4"),
                                         "value": {"String": {"value": literal("String", "36-39#5"), "meta": "36-39#6"}},
                                         "meta": "26-39#7"}],
                            "meta": "0-39#9"}, "meta": "0-39#8"}}),
    ("IMPORT DATABASE 'd'", {"Import": {"import": {"path": literal("String", "16-19#1"), "meta": "0-19#3"},
                                        "meta": "0-19#2"}}),
    ("PRAGMA x = 1",
     {"Pragma": {"pragma": {"name": [ident("x", "7-8#1")],
                            "value": {"Literal": {"literal": literal("Integer", "11-12#2"), "meta": "11-12#3"}},
                            "parenthesized": False, "meta": "0-12#5"}, "meta": "0-12#4"}}),
    ("PRAGMA info_of('t')",
     {"Pragma": {"pragma": {"name": [ident("info_of", "7-14#1")],
                            "value": {"Literal": {"literal": literal("String", "15-18#2"), "meta": "15-18#3"}},
                            "parenthesized": True, "meta": "0-19#5"}, "meta": "0-19#4"}}),
    ("PRAGMA s.opt_b",
     {"Pragma": {"pragma": {"name": [ident("s", "7-8#1"), ident("opt_b", "9-14#2")], "value": None,
                            "parenthesized": False, "meta": "0-14#4"}, "meta": "0-14#3"}}),
    ("CALL p", {"Call": {"call": {"name": [ident("p", "5-6#1")], "args": [], "parenthesized": False,
                                  "meta": "0-6#3"}, "meta": "0-6#2"}}),
    ("CALL p()", {"Call": {"call": {"name": [ident("p", "5-6#1")], "args": [], "parenthesized": True,
                                    "meta": "0-8#3"}, "meta": "0-8#2"}}),
    ("CALL s.p(1, a OR b)",
     {"Call": {"call": {"name": [ident("s", "5-6#1"), ident("p", "7-8#2")],
                        "args": [{"Literal": {"literal": literal("Integer", "9-10#3"), "meta": "9-10#4"}},
                                 {"BinaryOp": {"left": {"Column": {"name": [ident("a", "12-13#5")], "meta": "12-13#6"}},
                                               "op": "Or",
                                               "right": {"Column": {"name": [ident("b", "17-18#7")],
                                                                    "meta": "17-18#8"}},
                                               "meta": "12-18#9"}}],
                        "parenthesized": True, "meta": "0-19#11"}, "meta": "0-19#10"}}),
    ("DO 'x'", {"Do": {"do_block": {"args": [{"Body": {"body": literal("String", "3-6#1"), "meta": "3-6#2"}}],
                                    "meta": "0-6#4"}, "meta": "0-6#3"}}),
    ("DO $$ body $$", {"Do": {"do_block": {"args": [{"Body": {"body": literal("String", "3-13#1"), "meta": "3-13#2"}}],
                                           "meta": "0-13#4"}, "meta": "0-13#3"}}),
    ("DO LANGUAGE 'proc_lang' 'x'",
     {"Do": {"do_block": {"args": [{"Language": {"name": {"String": {"value": literal("String", "12-23#1"),
                                                                     "meta": "12-23#2"}},
                                                 "meta": "3-23#3"}},
                                   {"Body": {"body": literal("String", "24-27#4"), "meta": "24-27#5"}}],
                          "meta": "0-27#7"}, "meta": "0-27#6"}}),
    ("DO 'x' LANGUAGE plx 'y'",
     {"Do": {"do_block": {"args": [{"Body": {"body": literal("String", "3-6#1"), "meta": "3-6#2"}},
                                   {"Language": {"name": {"Word": {"word": ident("plx", "16-19#3"),
                                                                   "meta": "16-19#4"}},
                                                 "meta": "7-19#5"}},
                                   {"Body": {"body": literal("String", "20-23#6"), "meta": "20-23#7"}}],
                          "meta": "0-23#9"}, "meta": "0-23#8"}}),
]


@pytest.mark.parametrize("sql,tree", TREES)
def test_lenient_trees(sql, tree):
    assert statement(sql) == tree


@pytest.mark.parametrize("sql", ["CALL s.p(1, a OR b)", "CALL p()"])
def test_mysql_call_is_the_shared_form(sql):
    assert statement(sql, "mysql") == statement(sql)


@pytest.mark.parametrize("sql", ["DO 'x'", "DO $$ body $$", "DO 'x' LANGUAGE plx 'y'", "DO E'x'"])
def test_postgres_do_is_the_shared_form(sql):
    assert statement(sql, "postgres") == statement(sql)


DO_BODY = "a string body or `LANGUAGE <name>` after `DO`"

ERRORS = [
    ("USE a.b.c", ("at most a two-part `catalog.schema` name after USE (DuckDB rejects a deeper name)",
                   "end of input", 9, 9)),
    ("USE a.b.c;", ("at most a two-part `catalog.schema` name after USE (DuckDB rejects a deeper name)",
                    ";", 9, 10)),
    ("LOAD 42", ("an identifier", "42", 5, 7)),
    ("ATTACH 'f.db'", ("`AS`", "end of input", 13, 13)),
    ("ATTACH 'f.db' AS", ("an alias", "end of input", 16, 16)),
    # Without DATABASE, IF is the schema name and EXISTS is left over.
    ("DETACH IF EXISTS x", (END, "EXISTS", 10, 16)),
    ("DETACH DATABASE IF x", ("`EXISTS`", "x", 19, 20)),
    ("EXPORT x", ("`DATABASE`", "x", 7, 8)),
    ("EXPORT DATABASE db 'dir'", ("`TO`", "'dir'", 19, 24)),
    ("EXPORT DATABASE db TO dir", ("a destination path string after `EXPORT DATABASE <db> TO`", "dir", 22, 25)),
    ("EXPORT DATABASE 'd' (FORMAT csv", ("`)` to close the EXPORT option list", "end of input", 31, 31)),
    ("IMPORT DATABASE dir", ("a source path string after `IMPORT DATABASE`", "dir", 16, 19)),
    ("PRAGMA x (1", ("`)` to close the PRAGMA value", "end of input", 11, 11)),
    ("PRAGMA x = -a", ("a number after a sign in a SET value", "a", 12, 13)),
    ("CALL p(1,)", ("an expression", ")", 9, 10)),
    ("CALL p(1", ("`)` to close the CALL argument list", "end of input", 8, 8)),
    ("DO", (DO_BODY, "end of input", 2, 2)),
    ("DO B'101'", (DO_BODY, "B'101'", 3, 9)),
    ("DO _utf8'x'", (DO_BODY, "_utf8'x'", 3, 11)),
    ("DO 'x' B'1'", (END, "B'1'", 7, 11)),
    ("DO LANGUAGE 1", ("an identifier", "1", 12, 13)),
]


@pytest.mark.parametrize("sql,expected", ERRORS)
def test_lenient_errors(sql, expected):
    assert error(sql) == expected


# ATTACH tests for DATABASE before it reads the path: a path whose text
# begins with that word keeps its parentheses.
@pytest.mark.parametrize("dialect, sql, rendered", [
    ("duckdb", "ATTACH (DATABASE 'f.db') AS x", "ATTACH (DATABASE 'f.db') AS x"),
    ("duckdb", "ATTACH DATABASE (DATABASE) AS x", "ATTACH DATABASE DATABASE AS x"),
    ("sqlite", "ATTACH (DATABASE || '.db') AS x", "ATTACH (DATABASE || '.db') AS x"),
    ("sqlite", "ATTACH (databases) AS x", "ATTACH databases AS x"),
])
def test_attach_path_spelt_like_database(dialect, sql, rendered):
    assert_reading_kept(sql, dialect, rendered)
