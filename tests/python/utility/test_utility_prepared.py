"""PREPARE, EXECUTE and DEALLOCATE in lenient, and RENAME USER / RENAME
TABLE in lenient and mysql: trees with exact spans and node ids, and error
texts."""

import pytest

from helpers import literal
from statement_trees import END, error, ident, statement


def test_execute_numbers_its_payload_first():
    assert statement("EXECUTE q (1)") == {"Execute": {
        "execute": {"name": ident("q", "8-9#1"),
                    "args": [{"Literal": {"literal": literal("Integer", "11-12#2"), "meta": "11-12#3"}}],
                    "meta": "0-13#4"},
        "meta": "0-13#5"}}


def test_execute_arguments_are_whole_expressions():
    (arg,) = statement("EXECUTE q (a AND b)")["Execute"]["execute"]["args"]
    assert arg["BinaryOp"]["op"] == "And"


def test_deallocate_numbers_its_statement_first():
    assert statement("DEALLOCATE PREPARE q") == {"Deallocate": {
        "deallocate": {"keyword": "Deallocate", "prepare_keyword": True, "name": ident("q", "19-20#1"),
                       "meta": "0-20#3"},
        "meta": "0-20#2"}}


def test_prepare():
    p = statement("PREPARE q (INT, TEXT) AS INSERT INTO t VALUES (1, 2)")["Prepare"]
    assert p["prepare"]["name"] == ident("q", "8-9#1")
    assert len(p["prepare"]["parameter_types"]) == 2
    assert list(p["prepare"]["statement"]) == ["Insert"]
    inner = p["prepare"]["statement"]["Insert"]["meta"]
    inner_id = int(inner.split("#")[1])
    assert (p["meta"], p["prepare"]["meta"]) == (f"0-52#{inner_id + 1}", f"0-52#{inner_id + 2}")


RENAMES = [
    ("RENAME TABLE t1 TO t2",
     {"Rename": {"rename": {"Table": {"table_keyword": "Table",
                                      "renames": [{"from": [ident("t1", "13-15#1")], "to": [ident("t2", "19-21#2")],
                                                   "meta": "13-21#3"}],
                                      "meta": "0-21#4"}}, "meta": "0-21#5"}}),
    ("RENAME TABLES db.t1 TO db.t2, t3 TO t4",
     {"Rename": {"rename": {"Table": {"table_keyword": "Tables", "renames": [
         {"from": [ident("db", "14-16#1"), ident("t1", "17-19#2")], "to": [ident("db", "23-25#3"), ident("t2", "26-28#4")],
          "meta": "14-28#5"},
         {"from": [ident("t3", "30-32#6")], "to": [ident("t4", "36-38#7")], "meta": "30-38#8"}],
         "meta": "0-38#9"}}, "meta": "0-38#10"}}),
]


@pytest.mark.parametrize("dialect", ["lenient", "mysql"])
@pytest.mark.parametrize("sql,tree", RENAMES)
def test_rename_trees(sql, tree, dialect):
    assert statement(sql, dialect) == tree


def test_rename_user_pairs():
    r = statement("RENAME USER 'a'@'h1' TO 'b'@'h1', c TO d", "mysql")["Rename"]["rename"]["User"]
    assert [(x["from"]["Account"]["user"]["sym"], x["to"]["Account"]["user"]["sym"]) for x in r["renames"]] == [
        ("a", "b"), ("c", "d")]


ERRORS = [
    ("PREPARE q () AS SELECT 1", "lenient", ("a data type", ")", 11, 12)),
    ("PREPARE q FROM 'SELECT 1'", "lenient", ("`AS`", "FROM", 10, 14)),
    ("PREPARE q SELECT 1", "lenient", ("`AS`", "SELECT", 10, 16)),
    ("PREPARE q (INT AS SELECT 1", "lenient", ("`)` to close the PREPARE parameter-type list", "AS", 15, 17)),
    ("EXECUTE q ()", "lenient", ("an expression", ")", 11, 12)),
    ("EXECUTE q (1", "lenient", ("`)` to close the EXECUTE argument list", "end of input", 12, 12)),
    ("EXECUTE q USING @a", "lenient", (END, "USING", 10, 15)),
    ("DEALLOCATE ALL", "lenient", ("an identifier", "ALL", 11, 14)),
    ("DEALLOCATE prepare", "lenient", ("an identifier", "end of input", 18, 18)),
    ("RENAME USER a b", "mysql", ("`TO`", "b", 14, 15)),
    ("RENAME t1 TO t2", "mysql", ("`TABLE`", "t1", 7, 9)),
    ("RENAME TABLE t1 TO t2,", "lenient", ("an identifier", "end of input", 22, 22)),
]


@pytest.mark.parametrize("sql,dialect,expected", ERRORS)
def test_prepared_and_rename_errors(sql, dialect, expected):
    assert error(sql, dialect) == expected
