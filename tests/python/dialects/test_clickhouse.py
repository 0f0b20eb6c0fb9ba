"""clickhouse: the per-group LIMIT ... BY, SETTINGS and FORMAT of a query,
select items and table aliases that leave those clauses to the query, the
fixed-width integer, FixedString, DateTime64, Nested, Nullable and
LowCardinality type names, statements that begin with WITH, and ADD COLUMN.

Trees are squeezed: every meta reads "start-end#id" (see query_trees.py).
"""

import pytest

import korvel
from helpers import load_document, own_sym, word_sym
from standard_cases import error, query, round_trips, select, statements
from query_trees import col, lit
from big_stack import on_big_stack

D = "clickhouse"


def sym(name):
    return {"sym": name[0], "quote": "None", "meta": name[1]}


# ---- LIMIT ... BY and LIMIT ----------------------------------------------------

@pytest.mark.parametrize("sql, limit_by, limit", [
    ("SELECT a FROM t ORDER BY a LIMIT 2 BY a",
     {"limit": lit(33, 34, 12), "offset": None, "by": [col(word_sym("a"), 38, 39, 14)], "meta": "27-39#16"},
     None),
    # a LIMIT BY and then the query's LIMIT
    ("SELECT a FROM t LIMIT 2 OFFSET 1 BY a, b LIMIT 10",
     {"limit": lit(22, 23, 9), "offset": lit(31, 32, 11), "by": [col(word_sym("a"), 36, 37, 13), col(own_sym(0), 39, 40, 15)],
      "meta": "16-40#17"},
     {"limit": lit(47, 49, 18), "offset": None, "syntax": "LimitOffset", "with_ties": None, "percent": None,
      "fetch_spelling": "FirstRows", "meta": "41-49#20"}),
    # no BY: the attempt is given up (its ids 9 to 12 stay taken) and LIMIT is read again
    ("SELECT a FROM t LIMIT 5 OFFSET 2",
     None,
     {"limit": lit(22, 23, 13), "offset": lit(31, 32, 15), "syntax": "LimitOffset", "with_ties": None,
      "percent": None, "fetch_spelling": "FirstRows", "meta": "16-32#17"}),
    ("SELECT a FROM t OFFSET 5 ROWS FETCH NEXT 3 ROWS WITH TIES",
     None,
     {"limit": lit(41, 42, 11), "offset": lit(23, 24, 9), "syntax": "FetchFirst", "with_ties": True,
      "percent": None, "fetch_spelling": "NextRows", "meta": "16-57#13"}),
])
def test_limit_by_and_limit(sql, limit_by, limit):
    q = query(sql, D)
    assert (q["limit_by"], q["limit"]) == (limit_by, limit)


def test_settings_and_format_close_the_query():
    q = query("SELECT 1 SETTINGS max_threads = 2, b = 'x' FORMAT JSON", D)
    assert q["settings"] == [
        {"name": sym((own_sym(0), "18-29#6")), "value": lit(32, 33, 7), "meta": "18-33#9"},
        {"name": sym((own_sym(1), "35-36#10")), "value": lit(39, 42, 11, "String"), "meta": "35-42#13"},
    ]
    assert q["format"] == {"name": sym((own_sym(2), "50-54#14")), "meta": "43-54#15"}
    assert q["meta"] == "0-54#16"


@pytest.mark.parametrize("sql, expected", [
    # an error in the BY list is not taken back
    ("SELECT a FROM t LIMIT 1 BY", ("an expression", "end of input", 26, 26)),
    # no comma form and no PERCENT after a LIMIT count
    ("SELECT a FROM t LIMIT 3, 5", ("`;` or end of input after a statement", ",", 23, 24)),
    ("SELECT a FROM t LIMIT 10 PERCENT", ("`;` or end of input after a statement", "PERCENT", 25, 32)),
    # FORMAT closes the query: SETTINGS cannot follow it
    ("SELECT 1 FORMAT JSON SETTINGS max_threads = 2", ("`;` or end of input after a statement", "SETTINGS", 21, 29)),
    ("SELECT 1 AS x FORMAT", ("a format name", "end of input", 20, 20)),
    ("SELECT 1 SETTINGS a = 1, b 2", ("`=` in a SETTINGS pair", "2", 27, 28)),
    # no ORDER BY ALL: ALL starts a sort key
    ("SELECT a FROM t ORDER BY ALL", ("an expression", "ALL", 25, 28)),
    ("SELECT a FROM t ORDER BY a NULLS", ("`FIRST` or `LAST`", "end of input", 32, 32)),
    ("SELECT a FROM t ORDER BY a USING <", ("`;` or end of input after a statement", "USING", 27, 32)),
    ("SELECT a FROM t FOR UPDATE", ("`;` or end of input after a statement", "FOR", 16, 19)),
])
def test_query_clause_refusals(sql, expected):
    assert error(sql, D) == expected


def test_order_by_items():
    (first, second) = query("SELECT a FROM t ORDER BY a DESC NULLS FIRST, b", D)["order_by"]
    assert first == {"expr": col(word_sym("a"), 25, 26, 9), "asc": False, "nulls_first": True, "using": None, "meta": "25-43#11"}
    assert second == {"expr": col(own_sym(0), 45, 46, 12), "asc": None, "nulls_first": None, "using": None,
                      "meta": "45-46#14"}


# Nested LIMIT subqueries: every level tries LIMIT ... BY and then reads
# LIMIT; a given-up attempt and a failed LIMIT are remembered, so the
# documents and errors are those of the lenient reading, whose ids (gaps
# included) follow the same rule, and depth costs one reading per level.
@pytest.mark.parametrize("n", [1, 2, 3, 12])
def test_nested_limit_subqueries_read_as_lenient_ones(n):
    sql = "SELECT 1 LIMIT " + "(SELECT 1 LIMIT " * n + "1" + ")" * n
    assert load_document(korvel.parse(sql, D))["statements"] == load_document(korvel.parse(sql, "lenient"))["statements"]


# Each failing level takes the ids of both readings, twice those of the
# level inside it: past 28 levels the text needs more ids than a document
# can hold, and the parse stops there (at once, at any depth).
@pytest.mark.parametrize("n, expected", [
    (1, ("`)` to close the subquery", "y", 33, 34)),
    (2, ("`)` to close the subquery", "y", 49, 50)),
    (28, ("`)` to close the subquery", "y", 465, 466)),
    (1000, ("input whose syntax tree fits in 4294967295 node ids",
            "input that needs more node ids than a document can hold", 15561, 15566)),
])
def test_nested_failing_limit_subqueries_fail_where_the_innermost_does(n, expected):
    sql = "SELECT 1 LIMIT " + "(SELECT 1 LIMIT " * n + "x y" + ")" * n
    got = on_big_stack(lambda: error(sql, D, recursion_limit=10**6))
    assert got == expected


# ---- select items ------------------------------------------------------------------

@pytest.mark.parametrize("sql, item", [
    ("SELECT * FROM t", {"Wildcard": {"options": None, "alias": None, "alias_spelling": "As", "meta": "7-8#1"}}),
    ("SELECT t.* FROM t",
     {"QualifiedWildcard": {"name": [sym((word_sym("t"), "7-8#1"))], "options": None, "alias": None, "alias_spelling": "As",
                            "meta": "7-10#3"}}),
    ("SELECT a b FROM t",
     {"Expr": {"expr": col(word_sym("a"), 7, 8, 1), "alias": sym((own_sym(0), "9-10#3")), "alias_spelling": "Bare",
               "meta": "7-10#4"}}),
    ("SELECT a AS b FROM t",
     {"Expr": {"expr": col(word_sym("a"), 7, 8, 1), "alias": sym((own_sym(0), "12-13#3")), "alias_spelling": "As",
               "meta": "7-13#4"}}),
    # after AS every keyword is an alias
    ("SELECT 1 AS from FROM t",
     {"Expr": {"expr": lit(7, 8, 1), "alias": sym((word_sym("from"), "12-16#3")), "alias_spelling": "As",
               "meta": "7-16#4"}}),
    # no name and `=` follow: settings is an alias
    ("SELECT a settings FROM t",
     {"Expr": {"expr": col(word_sym("a"), 7, 8, 1), "alias": sym((own_sym(0), "9-17#3")), "alias_spelling": "Bare",
               "meta": "7-17#4"}}),
    # the query's clauses, not aliases
    ("SELECT a SETTINGS max_threads = 1",
     {"Expr": {"expr": col(word_sym("a"), 7, 8, 1), "alias": None, "alias_spelling": "As", "meta": "7-8#3"}}),
    ("SELECT a FORMAT JSON",
     {"Expr": {"expr": col(word_sym("a"), 7, 8, 1), "alias": None, "alias_spelling": "As", "meta": "7-8#3"}}),
])
def test_select_items(sql, item):
    assert select(sql, D)["projection"] == [item]


@pytest.mark.parametrize("sql, expected", [
    ("SELECT * EXCLUDE (a) FROM t", ("`;` or end of input after a statement", "EXCLUDE", 9, 16)),
    ("SELECT * AS x FROM t", ("`;` or end of input after a statement", "AS", 9, 11)),
    ("SELECT t.* AS x FROM t", ("`;` or end of input after a statement", "AS", 11, 13)),
    ("SELECT a AS 'b' FROM t", ("an alias", "'b'", 12, 15)),
    ("SELECT a AS FROM t", ("`;` or end of input after a statement", "t", 17, 18)),
    ("SELECT b: a FROM t", ("`;` or end of input after a statement", ":", 8, 9)),
])
def test_select_item_refusals(sql, expected):
    assert error(sql, D) == expected


# ---- type names ------------------------------------------------------------------------

def user_type(symbol, start, end, ident_id):
    return {"UserDefined": {"name": [sym((symbol, f"{start}-{end}#{ident_id}"))], "modifiers": [],
                            "meta": f"{start}-{end}#{ident_id + 1}"}}


@pytest.mark.parametrize("name, tree", [
    ("UInt64", {"FixedWidthInt": {"signed": False, "width": "W64", "meta": "17-23#3"}}),
    ("uint64", {"FixedWidthInt": {"signed": False, "width": "W64", "meta": "17-23#3"}}),
    ("Int256", {"FixedWidthInt": {"signed": True, "width": "W256", "meta": "17-23#3"}}),
    ("INT16", {"FixedWidthInt": {"signed": True, "width": "W16", "meta": "17-22#3"}}),
    ("FixedString(16)", {"FixedString": {"length": 16, "meta": "17-32#3"}}),
    # without `(` these words are type names of their own
    ("FixedString", user_type(own_sym(1), 17, 28, 3)),
    ("Nullable", user_type(own_sym(1), 17, 25, 3)),
    ("DateTime64(3)", {"DateTime64": {"precision": 3, "timezone": None, "meta": "17-30#3"}}),
    ("DateTime64(3, 'UTC')",
     {"DateTime64": {"precision": 3, "timezone": {"kind": "String", "meta": "31-36#3"}, "meta": "17-37#4"}}),
    ("Nested(a Int8, b String)",
     {"Nested": {"fields": [
         {"name": sym((word_sym("a"), "24-25#3")), "ty": {"FixedWidthInt": {"signed": True, "width": "W8", "meta": "26-30#4"}},
          "meta": "24-30#5"},
         {"name": sym((own_sym(1), "32-33#6")), "ty": user_type(own_sym(2), 34, 40, 7), "meta": "32-40#9"}],
         "meta": "17-41#10"}}),
    ("Nullable(String)", {"Wrapped": {"kind": "Nullable", "inner": user_type(own_sym(1), 26, 32, 3), "meta": "17-33#5"}}),
    ("LowCardinality(Nullable(String))",
     {"Wrapped": {"kind": "LowCardinality",
                  "inner": {"Wrapped": {"kind": "Nullable", "inner": user_type(own_sym(1), 41, 47, 3), "meta": "32-48#5"}},
                  "meta": "17-49#6"}}),
    ("Nullable(Int32)[]",
     {"Array": {"element": {"Wrapped": {"kind": "Nullable",
                                        "inner": {"FixedWidthInt": {"signed": True, "width": "W32",
                                                                    "meta": "26-31#3"}},
                                        "meta": "17-32#4"}},
                "size": None, "spelling": "Bracket", "meta": "17-34#5"}}),
    # the other dialects' extended names are plain type names here
    ("Enum8", user_type(own_sym(1), 17, 22, 3)),
    ("TINYINT", user_type(own_sym(1), 17, 24, 3)),
    ("MEDIUMTEXT", user_type(own_sym(1), 17, 27, 3)),
])
def test_type_names(name, tree):
    (item,) = select(f"SELECT CAST(x AS {name})", D)["projection"]
    assert item["Expr"]["expr"]["Cast"]["data_type"] == tree


@pytest.mark.parametrize("rest, expected", [
    # a fixed-width integer takes no modifier
    ("Int8(3))", ("`)` to close the cast", "(", 21, 22)),
    ("FixedString(x))", ("an unsigned integer type modifier", "x", 29, 30)),
    ("FixedString(4294967296))", ("a u32 type modifier", "out-of-range type modifier 4294967296", 29, 39)),
    ("FixedString(16", ("`)` to close the FixedString length", "end of input", 31, 31)),
    ("DateTime64(3, UTC))", ("a single-quoted DateTime64 timezone string", "UTC", 31, 34)),
    ("DateTime64(3 'UTC'))", ("`)` to close the DateTime64 arguments", "'UTC'", 30, 35)),
    ("Nested())", ("an identifier", ")", 24, 25)),
    ("Nested(a))", ("a data type", ")", 25, 26)),
    ("Nullable())", ("a data type", ")", 26, 27)),
    ("Nullable(String", ("`)` to close the wrapped type", "end of input", 32, 32)),
    ("Map(String, UInt64))", ("an unsigned integer type modifier", "String", 21, 27)),
    ("Tuple(Int8))", ("an unsigned integer type modifier", "Int8", 23, 27)),
])
def test_type_name_refusals(rest, expected):
    assert error(f"SELECT CAST(x AS {rest}", D) == expected


# ---- table aliases ---------------------------------------------------------------------

@pytest.mark.parametrize("sql, alias", [
    ("SELECT * FROM t x (a, b)",
     {"name": sym((own_sym(0), "16-17#3")), "columns": [sym((word_sym("a"), "19-20#4")), sym((own_sym(1), "22-23#5"))],
      "spelling": "Bare", "meta": "16-24#6"}),
    ("SELECT * FROM t AS x",
     {"name": sym((own_sym(0), "19-20#3")), "columns": [], "spelling": "As", "meta": "19-20#4"}),
    # QUALIFY is no reserved word of clickhouse
    ("SELECT * FROM t qualify",
     {"name": sym((word_sym("qualify"), "16-23#3")), "columns": [], "spelling": "Bare", "meta": "16-23#4"}),
    # the query's clauses follow, not an alias
    ("SELECT * FROM t SETTINGS max_threads = 2", None),
    ("SELECT * FROM t FORMAT JSON", None),
    ("SELECT * FROM t WINDOW w AS (PARTITION BY a)", None),
])
def test_table_aliases(sql, alias):
    assert select(sql, D)["from"][0]["relation"]["Table"]["alias"] == alias


@pytest.mark.parametrize("sql, expected", [
    ("SELECT * FROM t AS 'x'", ("an identifier", "'x'", 19, 22)),
    ("SELECT * FROM t AS x ('a')", ("an identifier", "'a'", 22, 25)),
    ("SELECT * FROM t AS x (a", ("`)` to close the table alias column list", "end of input", 23, 23)),
    ("SELECT * FROM t AS", ("an identifier", "end of input", 18, 18)),
])
def test_table_alias_refusals(sql, expected):
    assert error(sql, D) == expected


# ---- statements that begin with WITH --------------------------------------------------

@pytest.mark.parametrize("sql, variant", [
    ("WITH c AS (SELECT 1) SELECT * FROM c", "Query"),
    ("WITH c AS (SELECT 1) (SELECT * FROM c)", "Query"),
    ("WITH c AS (SELECT 1) VALUES (1)", "Query"),
    ("WITH c AS (SELECT 1) INSERT INTO t SELECT * FROM c", "Insert"),
    ("WITH c AS (SELECT 1) DELETE FROM t", "Delete"),
])
def test_statements_after_with(sql, variant):
    (stmt,) = statements(sql, D)
    assert list(stmt) == [variant]


def test_query_after_with_holds_the_clause():
    (stmt,) = statements("WITH c AS (SELECT 1) SELECT * FROM c", D)
    q = stmt["Query"]["query"]
    assert [cte["name"] for cte in q["with"]["ctes"]] == [sym((word_sym("c"), "5-6#1"))]
    assert (q["with"]["meta"], q["meta"], stmt["Query"]["meta"]) == ("0-20#10", "0-36#17", "0-36#18")


AFTER_WITH = "`SELECT`, `TABLE`, `VALUES`, `FROM`, `(`, `INSERT`, `UPDATE`, or `DELETE` after `WITH`"


@pytest.mark.parametrize("sql, expected", [
    ("WITH c AS (SELECT 1) MERGE INTO t USING c ON a = b WHEN MATCHED THEN DELETE",
     ("no `WITH` clause before `MERGE` (the standard merge statement takes none)", "MERGE", 21, 26)),
    ("WITH c AS (SELECT 1) FROM c SELECT *", (AFTER_WITH, "FROM", 21, 25)),
    ("WITH c AS (SELECT 1) PIVOT c ON a USING sum(b)", (AFTER_WITH, "PIVOT", 21, 26)),
    ("WITH c AS (SELECT 1)", (AFTER_WITH, "end of input", 20, 20)),
])
def test_statement_after_with_refusals(sql, expected):
    assert error(sql, D) == expected


# ---- windows, POSITION and ADD COLUMN -----------------------------------------------------

def test_window_specification_is_the_core_one():
    sql = "SELECT sum(a) OVER (PARTITION BY b ORDER BY c ROWS BETWEEN UNBOUNDED PRECEDING AND CURRENT ROW) FROM t"
    assert query(sql, D) == query(sql, "lenient")
    assert error("SELECT sum(a) OVER (ROWS BETWEEN UNBOUNDED FOLLOWING AND CURRENT ROW) FROM t", D) == (
        "a frame start bound before UNBOUNDED FOLLOWING: the frame start cannot be UNBOUNDED FOLLOWING",
        "ROWS BETWEEN UNBOUNDED FOLLOWING AND CURRENT ROW", 20, 68)


def test_position_form():
    (item,) = select("SELECT POSITION('a' IN 'abc')", D)["projection"]
    assert item["Expr"]["expr"]["StringFunc"]["string_func"]["Position"]["meta"] == "7-29#5"


@pytest.mark.parametrize("sql, column_keyword, type_meta", [
    ("ALTER TABLE t ADD COLUMN c Int32", True, "27-32#3"),
    ("ALTER TABLE t ADD c Nullable(String)", False, "20-36#5"),
])
def test_add_column(sql, column_keyword, type_meta):
    (stmt,) = statements(sql, D)
    (action,) = stmt["AlterTable"]["alter"]["actions"]
    add = action["AddColumn"]
    assert (add["if_not_exists"], add["column_keyword"], add["target"]) == (False, column_keyword, None)
    assert next(iter(add["column"]["data_type"].values()))["meta"] == type_meta


def test_add_column_reads_if_as_the_name():
    assert error("ALTER TABLE t ADD COLUMN IF NOT EXISTS c Int32", D) == ("a data type", "NOT", 28, 31)


@pytest.mark.parametrize("sql", [
    "SELECT a, count(*) FROM t GROUP BY a ORDER BY a LIMIT 1 BY a LIMIT 10 SETTINGS max_threads = 4 FORMAT JSON",
    "SELECT CAST(a AS LowCardinality(Nullable(FixedString(8)))), CAST(b AS DateTime64(6, 'Europe/Paris'))",
    "SELECT * FROM t AS x (a, b) FORMAT TabSeparated",
    "WITH c AS (SELECT 1 AS x) SELECT x FROM c LIMIT 2 OFFSET 1 BY x",
])
def test_round_trip(sql):
    round_trips(sql, D)


# ---- MERGE clauses, session targets, column types in CREATE TABLE -------------------------
# (clickhouse and databricks share the MERGE clause forms)

MERGE = "MERGE INTO t USING s ON t.a = s.a "


@pytest.mark.parametrize("dialect", ["clickhouse", "databricks"])
@pytest.mark.parametrize("clauses, expected", [
    # no BY after NOT MATCHED
    ("WHEN NOT MATCHED BY TARGET THEN INSERT VALUES (1)", ("`THEN`", "BY", 51, 53)),
    ("WHEN MATCHED THEN INSERT VALUES (1)",
     ("`UPDATE`, `DELETE`, or `DO NOTHING` after `WHEN MATCHED ... THEN`", "INSERT", 52, 58)),
    ("WHEN NOT MATCHED THEN UPDATE SET a = 1",
     ("`INSERT` or `DO NOTHING` after `WHEN NOT MATCHED ... THEN`", "UPDATE", 56, 62)),
    # a star is no column name
    ("WHEN MATCHED THEN UPDATE SET *", ("an identifier", "*", 63, 64)),
    ("WHEN MATCHED THEN ERROR", ("`UPDATE`, `DELETE`, or `DO NOTHING` after `WHEN MATCHED ... THEN`", "ERROR", 52, 57)),
])
def test_merge_clause_refusals(dialect, clauses, expected):
    assert error(MERGE + clauses, dialect) == expected


@pytest.mark.parametrize("dialect", ["clickhouse", "databricks"])
def test_merge_clauses(dialect):
    (stmt,) = statements(MERGE + "WHEN MATCHED AND t.x > 0 THEN DELETE WHEN NOT MATCHED THEN DO NOTHING", dialect)
    first, second = stmt["Merge"]["merge"]["clauses"]
    assert (first["match_kind"], first["condition"]["BinaryOp"]["meta"], first["action"], first["meta"]) == (
        "Matched", "51-58#18", {"Delete": {"meta": "64-70#19"}}, "34-70#20")
    assert (second["match_kind"], second["condition"], second["action"], second["meta"]) == (
        "NotMatchedByTarget", None, {"DoNothing": {"meta": "93-103#21"}}, "71-103#22")
    assert (stmt["Merge"]["merge"]["meta"], stmt["Merge"]["meta"]) == ("0-103#23", "0-103#24")


@pytest.mark.parametrize("sql, session", [
    ("RESET ALL", {"Reset": {"scope": None, "target": {"All": {"meta": "6-9#1"}}, "meta": "0-9#2"}}),
    ("SHOW ALL", {"Show": {"target": {"All": {"meta": "5-8#1"}}, "verbose": False, "meta": "0-8#2"}}),
    ("RESET a.b", {"Reset": {"scope": None,
                             "target": {"Named": {"name": [sym((word_sym("a"), "6-7#1")), sym((own_sym(0), "8-9#2"))],
                                                  "meta": "6-9#3"}},
                             "meta": "0-9#4"}}),
])
def test_session_targets(sql, session):
    (stmt,) = statements(sql, D)
    assert stmt["Session"]["session"] == session


def test_column_types_in_create_table():
    (stmt,) = statements("CREATE TABLE t (a Nullable(Int8), b FixedString(4))", D)
    columns = [e["Column"]["column"] for e in stmt["CreateTable"]["create"]["body"]["Definition"]["elements"]]
    assert [next(iter(c["data_type"])) for c in columns] == ["Wrapped", "FixedString"]


# ClickHouse itself reads each of these; the clickhouse grammar has no such form,
# so each stays refused, at the token where the grammar stops and with its phrase.
@pytest.mark.parametrize("sql, expected, found, start, end", [
    # CREATE TABLE takes only the WITH, ON COMMIT and TABLESPACE options
    ("CREATE TABLE t (a Int32) ENGINE = MergeTree() ORDER BY a",
     "`;` or end of input after a statement", "ENGINE", 25, 31),
    # `?` starts no token here: no parameter and no conditional operator
    ("SELECT a ? b : c", "a well-formed SQL token", "stray byte", 9, 10),
    # Array, Tuple and Map are no type names: ARRAY is a reserved word, and the
    # others are user-defined names whose modifiers are numbers only
    ("SELECT CAST(x AS Array(Int32))", "a data type", "Array", 17, 22),
    ("SELECT CAST(x AS Tuple(Int32, String))", "an unsigned integer type modifier", "Int32", 23, 28),
    ("SELECT CAST(x AS Map(String, Int32))", "an unsigned integer type modifier", "String", 21, 27),
])
def test_engine_forms_refused_as_the_grammar_gives_them(sql, expected, found, start, end):
    assert error(sql, D) == (expected, found, start, end)
