"""redshift: semi-structured paths after a table name (`FROM t.c[0].x`), and
the forms of the other dialects that redshift refuses.

Trees are squeezed: every meta reads "start-end#id" (see query_trees.py).
"""

import pytest

from standard_cases import error, relation, round_trips
from helpers import own_sym


def test_one_index_step():
    t = relation("SELECT * FROM t[0] AS y", "redshift")["Table"]
    assert t["json_path"] == [{"Index": {"index": {"Literal": {"literal": {"kind": "Integer", "meta": "16-17#3"},
                                                               "meta": "16-17#4"}},
                                         "meta": "16-17#5"}}]
    assert t["alias"]["name"]["meta"] == "22-23#6"


def test_name_then_index_then_key():
    t = relation("SELECT * FROM t.c[0].x AS y", "redshift")["Table"]
    assert [p["meta"] for p in t["name"]] == ["14-15#2", "16-17#3"]
    assert [next(iter(s)) for s in t["json_path"]] == ["Index", "Key"]
    assert t["json_path"][1]["Key"] == {"key": {"sym": own_sym(0), "quote": "None", "meta": "21-22#7"}, "meta": "21-22#8"}


def test_key_step_takes_any_word():
    # no word is refused as a table alias in redshift, so a key may be any word
    t = relation("SELECT * FROM t[0].select", "redshift")["Table"]
    assert t["json_path"][1]["Key"]["meta"] == "19-25#7"


def test_steps_span_their_content_only():
    t = relation("SELECT * FROM t[ 1 + 2 ].a[1]", "redshift")["Table"]
    assert [s[next(iter(s))]["meta"].split("#")[0] for s in t["json_path"]] == ["17-22", "25-26", "27-28"]


@pytest.mark.parametrize("sql, expected", [
    ("SELECT * FROM t[0].*", ("`;` or end of input after a statement", ".", 18, 19)),
    ("SELECT * FROM t[0].1", ("`;` or end of input after a statement", ".1", 18, 20)),
    ("SELECT * FROM t[0", ("`]` to close the semi-structured path index", "end of input", 17, 17)),
])
def test_path_errors(sql, expected):
    assert error(sql, "redshift") == expected


@pytest.mark.parametrize("dialect", ["ansi", "hive"])
def test_no_path_elsewhere(dialect):
    assert error("SELECT * FROM t[0]", dialect) == ("`;` or end of input after a statement", "[", 15, 16)


@pytest.mark.parametrize("sql", ["SELECT x.a FROM t.c[0].x AS x", "SELECT * FROM t[1 + 2].a[0] AS y WHERE y IS NULL"])
def test_redshift_round_trips(sql):
    round_trips(sql, "redshift")


def test_lexical_error_after_a_path_dot():
    assert error("SELECT * FROM t[0].'abc", "redshift") == (
        "a well-formed SQL token", "unterminated string literal", 19, 23)
