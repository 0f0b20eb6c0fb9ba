"""CREATE VIEW and ALTER VIEW: the prefix the dispatcher reads, the view
body, node ids, error texts and rendering, in the lenient grammar and the
form the ANSI-like dialects share.
"""

import pytest

import korvel
from object_trees import assert_renders, by_id, error, payload, statements
from tree_compare import round_trip_fault
from helpers import own_sym

NO_OPTIONS = {"algorithm": None, "definer": None, "sql_security": None}


@pytest.mark.parametrize("sql, flags", [
    # or_replace, materialized, recursive, temporary, if_not_exists, check_option, with_data
    ("CREATE VIEW v AS SELECT 1", (False, False, False, None, False, None, None)),
    ("CREATE TEMP VIEW v AS SELECT 1", (False, False, False, "Temp", False, None, None)),
    ("CREATE TEMPORARY RECURSIVE VIEW v (a) AS SELECT 1",
     (False, False, True, "Temporary", False, None, None)),
    ("CREATE OR REPLACE VIEW IF NOT EXISTS v AS SELECT 1", (True, False, False, None, True, None, None)),
    ("CREATE VIEW v AS SELECT 1 WITH CHECK OPTION", (False, False, False, None, False, "Unspecified", None)),
    ("CREATE VIEW v AS SELECT 1 WITH LOCAL CHECK OPTION", (False, False, False, None, False, "Local", None)),
    ("CREATE MATERIALIZED VIEW m AS SELECT 1 WITH NO DATA", (False, True, False, None, False, None, False)),
    ("CREATE MATERIALIZED VIEW m AS SELECT 1 WITH DATA", (False, True, False, None, False, None, True)),
])
def test_create_view_flags(sql, flags):
    variant, view = payload(sql)
    assert variant == "CreateView"
    assert view["options"] == NO_OPTIONS
    assert (view["or_replace"], view["materialized"], view["recursive"], view["temporary"], view["if_not_exists"],
            view["check_option"], view["with_data"]) == flags


@pytest.mark.parametrize("sql, options", [
    ("CREATE ALGORITHM = TEMPTABLE DEFINER = CURRENT_USER SQL SECURITY INVOKER VIEW v AS SELECT 1",
     {"algorithm": "TempTable", "definer": {"CurrentUser": {"parens": False, "meta": "29-51#2"}},
      "sql_security": "Invoker"}),
    ("CREATE SQL SECURITY DEFINER VIEW v AS SELECT 1", dict(NO_OPTIONS, sql_security="Definer")),
    ("CREATE OR REPLACE ALGORITHM = UNDEFINED VIEW v AS SELECT 1", dict(NO_OPTIONS, algorithm="Undefined")),
    # The definer's id comes after the one the account reader took for the account.
    ("CREATE DEFINER = u SQL SECURITY DEFINER VIEW v AS SELECT 1",
     {"algorithm": None, "definer": {"Account": {"user": {"sym": own_sym(0), "quote": "None", "meta": "17-18#1"},
                                                 "host": None, "meta": "7-18#3"}},
      "sql_security": "Definer"}),
])
def test_view_options(sql, options):
    assert payload(sql)[1]["options"] == options


def test_create_view_ids_and_spans():
    (stmt,) = statements("CREATE VIEW s.v (a, b) AS SELECT 1")
    assert by_id(stmt) == [(1, "12-13"), (2, "14-15"), (3, "17-18"), (4, "20-21"), (5, "33-34"), (6, "33-34"),
                           (7, "33-34"), (8, "26-34"), (9, "26-34"), (10, "26-34"), (11, "0-34"), (12, "0-34")]


def test_alter_view():
    variant, alter = payload("ALTER VIEW v (a, b) AS SELECT 1, 2 WITH CASCADED CHECK OPTION")
    assert variant == "AlterView"
    assert (alter["options"], len(alter["columns"]), alter["check_option"]) == (NO_OPTIONS, 2, "Cascaded")
    assert alter["meta"] == "0-61#13"


@pytest.mark.parametrize("sql, expected", [
    ("CREATE RECURSIVE VIEW v AS SELECT 1",
     ("a `(` to open the recursive view's required column list", "AS", 24, 26)),
    ("CREATE VIEW v AS SELECT 1 WITH NO DATA", ("`CHECK`", "NO", 31, 33)),
    ("CREATE MATERIALIZED VIEW m AS SELECT 1 WITH CHECK OPTION", ("`DATA`", "CHECK", 44, 49)),
    ("CREATE DEFINER = u ALGORITHM = MERGE VIEW v AS SELECT 1", ("`FUNCTION`", "ALGORITHM", 19, 28)),
    ("CREATE ALGORITHM MERGE VIEW v AS SELECT 1", ("`=` after `ALGORITHM`", "MERGE", 17, 22)),
    ("CREATE ALGORITHM = FAST VIEW v AS SELECT 1",
     ("`UNDEFINED`, `MERGE`, or `TEMPTABLE` after `ALGORITHM =`", "FAST", 19, 23)),
    ("CREATE DEFINER u VIEW v AS SELECT 1", ("`=` after `DEFINER`", "u", 15, 16)),
    ("CREATE SQL SECURITY NOBODY VIEW v AS SELECT 1", ("`INVOKER`", "NOBODY", 20, 26)),
    ("CREATE OR REPLACE MATERIALIZED VIEW m AS SELECT 1", ("`VIEW`", "MATERIALIZED", 18, 30)),
    ("CREATE VIEW v (a AS SELECT 1", ("`)` to close the view column list", "AS", 17, 19)),
    ("CREATE VIEW v SELECT 1", ("`AS`", "SELECT", 14, 20)),
    ("CREATE VIEW v AS SELECT 1 WITH CASCADED OPTION", ("`CHECK`", "OPTION", 40, 46)),
    ("ALTER VIEW v SELECT 1", ("`AS`", "SELECT", 13, 19)),
])
def test_view_errors(sql, expected):
    assert error(sql) == expected


@pytest.mark.parametrize("sql, canonical", [
    ("create or replace algorithm = merge sql security invoker view v as select 1 with cascaded check option",
     "CREATE OR REPLACE ALGORITHM = MERGE SQL SECURITY INVOKER VIEW v AS SELECT 1 WITH CASCADED CHECK OPTION"),
    ("CREATE DEFINER = CURRENT_USER() VIEW v AS SELECT 1", "CREATE DEFINER = CURRENT_USER() VIEW v AS SELECT 1"),
    ("create temp recursive view if not exists v (a) as select 1",
     "CREATE TEMP RECURSIVE VIEW IF NOT EXISTS v (a) AS SELECT 1"),
    ("CREATE MATERIALIZED VIEW m AS SELECT 1 WITH NO DATA", "CREATE MATERIALIZED VIEW m AS SELECT 1 WITH NO DATA"),
    ("alter sql security definer view v (a) as select 1 with local check option",
     "ALTER SQL SECURITY DEFINER VIEW v (a) AS SELECT 1 WITH LOCAL CHECK OPTION"),
])
def test_view_render(sql, canonical):
    assert_renders(sql, canonical)


@pytest.mark.parametrize("dialect, sql, result", [
    ("ansi", "CREATE OR REPLACE TEMPORARY VIEW v AS SELECT 1", (True, "Temporary", None)),
    ("postgres", "CREATE MATERIALIZED VIEW m AS SELECT 1 WITH DATA", (False, None, True)),
    ("hive", "CREATE VIEW v (a) AS SELECT 1 WITH CHECK OPTION", (False, None, None)),
    ("snowflake", "CREATE OR REPLACE TEMP VIEW v AS SELECT 1", (True, "Temp", None)),
    ("bigquery", "CREATE OR REPLACE TEMPORARY VIEW v AS SELECT 1", (True, "Temporary", None)),
])
def test_shared_view_form(dialect, sql, result):
    view = payload(sql, dialect)[1]
    assert (view["or_replace"], view["temporary"], view["with_data"]) == result
    assert round_trip_fault(sql, korvel.parse(sql, dialect=dialect), dialect) is None


@pytest.mark.parametrize("dialect, sql, expected", [
    ("ansi", "CREATE RECURSIVE VIEW v (a) AS SELECT 1", ("`TABLE`", "RECURSIVE", 7, 16)),
    ("postgres", "CREATE ALGORITHM = MERGE VIEW v AS SELECT 1", ("`TABLE`", "ALGORITHM", 7, 16)),
])
def test_shared_view_form_refuses_lenient_prefixes(dialect, sql, expected):
    assert error(sql, dialect) == expected
