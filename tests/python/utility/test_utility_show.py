"""The administrative SHOW forms of lenient and mysql: SHOW ... TABLES with
its modifiers, FROM | IN and LIKE | WHERE; the target, the Statement and the
ShowStatement take three ids in that order."""

import pytest

from statement_trees import END, error, ident, statement

BOTH = ["lenient", "mysql"]


def show_target(sql, dialect="lenient"):
    s = statement(sql, dialect)["Show"]
    return s["show"]["target"], s["meta"], s["show"]["meta"]


@pytest.mark.parametrize("dialect", BOTH)
def test_show_tables_ids(dialect):
    assert show_target("SHOW TABLES", dialect) == (
        {"Tables": {"extended": False, "full": False, "all": False, "from": None, "filter": None, "meta": "0-11#1"}},
        "0-11#2", "0-11#3")


TABLES = [
    ("SHOW FULL ALL TABLES", (False, True, True), None, None, "0-20#1"),
    ("show all extended tables", (True, False, True), None, None, "0-24#1"),
    ("SHOW TABLES FROM db LIKE 'a%'", (False, False, False),
     {"keyword": "From", "name": [ident("db", "17-19#1")], "meta": "12-19#2"},
     {"Like": {"pattern": {"kind": "String", "meta": "25-29#3"}, "meta": "20-29#4"}}, "0-29#5"),
    ("SHOW EXTENDED TABLES IN s.db WHERE a = 1 OR b",
     (True, False, False),
     {"keyword": "In", "name": [ident("s", "24-25#1"), ident("db", "26-28#2")], "meta": "21-28#3"},
     "Where", "0-45#13"),
]


@pytest.mark.parametrize("dialect", BOTH)
@pytest.mark.parametrize("sql,flags,from_,filter_,meta", TABLES)
def test_show_tables(sql, flags, from_, filter_, meta, dialect):
    t = show_target(sql, dialect)[0]["Tables"]
    assert (t["extended"], t["full"], t["all"]) == flags
    assert t["from"] == from_
    assert (list(t["filter"])[0] if filter_ == "Where" else t["filter"]) == filter_
    assert t["meta"] == meta


ERRORS = [
    ("SHOW FULL FULL TABLES", ("`TABLES`", "FULL", 10, 14)),
    ("SHOW TABLES LIKE x", ("a string pattern after `LIKE`", "x", 17, 18)),
    ("SHOW TABLES FROM", ("an identifier", "end of input", 16, 16)),
    ("SHOW TABLES x", (END, "x", 12, 13)),
    # The statement-start test admits two modifiers at most: three go to the
    # SHOW of a setting.
    ("SHOW ALL EXTENDED FULL TABLES", (END, "EXTENDED", 9, 17)),
]


@pytest.mark.parametrize("sql,expected", ERRORS)
def test_show_tables_errors(sql, expected):
    assert error(sql) == expected
