"""The mysql grammar: statement dispatch, the query core, operands and
clauses, the expression loop, operands and keyword-led forms, calls, select
items, FROM items and types.

Trees are compared with every meta squeezed to "start-end#id" (see
mysql_helpers.py), so the fragments pin spans and node ids exactly, gaps
left by abandoned attempts included.
"""

import pytest

import korvel

from helpers import col, lit, own_sym, word_sym
from mysql_helpers import error, item, query, render, select, statement, statements
from tree_compare import round_trip_fault


# ---- statement dispatch -------------------------------------------------------------


def test_do_takes_the_statement_id_before_its_payload():
    do = statement("DO 1, f(x) AS y")["DoExpressions"]
    assert do["meta"] == "0-15#12"
    assert do["do_expressions"]["meta"] == "0-15#13"
    assert [i["Expr"]["meta"] for i in do["do_expressions"]["items"]] == ["3-4#3", "6-15#11"]


@pytest.mark.parametrize("sql, expected", [
    ("MERGE INTO t USING u ON 1 WHEN MATCHED THEN DELETE", ("a statement", "MERGE", 0, 5)),
    ("PRAGMA x", ("a statement", "PRAGMA", 0, 6)),
    ("FROM t SELECT *", ("a statement", "FROM", 0, 4)),
    ("LOCK x", ("a statement", "LOCK", 0, 4)),
    ("WITH c AS (SELECT 1) MERGE INTO t",
     ("`SELECT`, `TABLE`, `VALUES`, `FROM`, `(`, `INSERT`, `UPDATE`, or `DELETE` after `WITH`", "MERGE", 21, 26)),
])
def test_statements_mysql_does_not_have(sql, expected):
    assert error(sql) == expected


def test_with_statement_query_spans_from_with():
    q = query("WITH c AS (SELECT 1) SELECT * FROM c")
    assert q["with"]["meta"].startswith("0-20#")
    assert q["meta"].startswith("0-36#")


# ---- query core: LIMIT and locking ---------------------------------------------------


@pytest.mark.parametrize("sql, limit, offset, syntax, meta", [
    ("SELECT * FROM t LIMIT 10", lit(22, 24, 7), None, "LimitOffset", "16-24#9"),
    ("SELECT * FROM t LIMIT 10 OFFSET 5", lit(22, 24, 7), lit(32, 33, 9), "LimitOffset", "16-33#11"),
    ("SELECT * FROM t LIMIT 5, 10", lit(25, 27, 9), lit(22, 23, 7), "CommaOffset", "16-27#11"),
])
def test_limit_forms(sql, limit, offset, syntax, meta):
    assert query(sql)["limit"] == {"limit": limit, "offset": offset, "syntax": syntax, "with_ties": None,
                                   "percent": None, "fetch_spelling": "FirstRows", "meta": meta}


def test_limit_takes_placeholders():
    lim = query("SELECT * FROM t LIMIT ?, ?")["limit"]
    assert "Parameter" in lim["limit"] and "Parameter" in lim["offset"]


@pytest.mark.parametrize("count", ["1+1", "2.5", "'3'", "x"])
def test_limit_count_must_be_an_integer_or_placeholder(count):
    assert error(f"SELECT a FROM t LIMIT {count}") == (
        "an integer literal or `?` placeholder as the `LIMIT`/`OFFSET` count", count, 22, 22 + len(count))


@pytest.mark.parametrize("sql, locking", [
    ("SELECT * FROM t FOR UPDATE OF t, u SKIP LOCKED",
     {"strength": "Update", "of": [[{"sym": word_sym("t"), "quote": "None", "meta": "30-31#7"}],
                                   [{"sym": own_sym(0), "quote": "None", "meta": "33-34#8"}]],
      "wait": "SkipLocked", "spelling": "Modern", "meta": "16-46#9"}),
    ("SELECT 1 FOR SHARE NOWAIT",
     {"strength": "Share", "of": [], "wait": "NoWait", "spelling": "Modern", "meta": "9-25#6"}),
    ("SELECT 1 LOCK IN SHARE MODE",
     {"strength": "Share", "of": [], "wait": None, "spelling": "LockInShareMode", "meta": "9-27#6"}),
])
def test_locking_clauses(sql, locking):
    assert query(sql)["locking"] == [locking]


@pytest.mark.parametrize("sql, expected", [
    ("SELECT * FROM t FOR NO KEY UPDATE", ("`UPDATE` or `SHARE` after `FOR`", "NO", 20, 22)),
    ("SELECT 1 LOCK IN EXCLUSIVE MODE", ("`SHARE`", "EXCLUSIVE", 17, 26)),
    ("SELECT 1 FOR UPDATE FOR SHARE", ("`;` or end of input after a statement", "FOR", 20, 23)),
    ("SELECT 1 FETCH FIRST 1 ROWS ONLY", ("`;` or end of input after a statement", "FETCH", 9, 14)),
])
def test_query_tail_errors(sql, expected):
    assert error(sql) == expected


# ---- operands and the clauses after FROM ---------------------------------------------


def test_select_modifiers():
    s = select("SELECT DISTINCT STRAIGHT_JOIN a FROM t")
    assert s["distinct"] == {"Quantifier": {"quantifier": "Distinct", "meta": "7-15#1"}}
    assert s["straight_join"] is True


def test_group_by_with_rollup_folds_the_elements():
    (rollup,) = select("SELECT a, b FROM t GROUP BY a, b WITH ROLLUP")["group_by"]
    assert rollup == {"Rollup": {"exprs": [col(word_sym("a"), 28, 29, 10), col(own_sym(0), 31, 32, 13)],
                                 "spelling": "WithRollup", "meta": "28-44#16"}}


def test_values_rows_are_row_constructors():
    v = query("VALUES ROW(1, 2), ROW(3)")["body"]["Values"]
    assert v["values"]["explicit_row"] is True
    assert [len(r) for r in v["values"]["rows"]] == [2, 1]
    assert (v["values"]["meta"], v["meta"]) == ("0-24#10", "0-24#11")


def test_table_command_of_two_parts():
    s = query("TABLE db.t")["body"]["Select"]["select"]
    assert s["spelling"] == "TableCommand"
    assert s["from"][0]["relation"]["Table"]["meta"] == "6-10#3"


@pytest.mark.parametrize("sql, expected", [
    ("VALUES (1, 2)", ("a `ROW(…)` row constructor: a query-position `VALUES` spells its rows `VALUES ROW(…), …` "
                       "here, not with bare parentheses", "(", 7, 8)),
    ("TABLE a.b.c", ("a relation name of at most two parts (schema.table)", "a.b.c", 6, 11)),
    ("TABLE ONLY t", ("a table relation supported by this dialect", "ONLY", 6, 10)),
    ("SELECT a FROM t HAVING x WHERE y", ("`;` or end of input after a statement", "WHERE", 25, 30)),
])
def test_operand_errors(sql, expected):
    assert error(sql) == expected


# ---- sort items, set operations and common table expressions ----------------------------


@pytest.mark.parametrize("sql, asc, nulls_first, meta", [
    ("SELECT a FROM t ORDER BY a DESC NULLS LAST", False, False, "25-42#11"),
    ("SELECT a FROM t ORDER BY a", None, None, "25-26#11"),
    ("SELECT a FROM t ORDER BY a NULLS FIRST", None, True, "25-38#11"),
    ("SELECT a FROM t ORDER BY a ASC", True, None, "25-30#11"),
])
def test_sort_items(sql, asc, nulls_first, meta):
    (sort,) = query(sql)["order_by"]
    assert sort == {"expr": col(word_sym("a"), 25, 26, 9), "asc": asc, "using": None, "nulls_first": nulls_first,
                    "meta": meta}


@pytest.mark.parametrize("sql, expected", [
    ("SELECT a FROM t ORDER BY a NULLS x", ("`FIRST` or `LAST`", "x", 33, 34)),
    ("SELECT a FROM t ORDER BY a NULLS", ("`FIRST` or `LAST`", "end of input", 32, 32)),
    ("SELECT a FROM t ORDER BY a USING <", ("`;` or end of input after a statement", "USING", 27, 32)),
    ("SELECT a FROM t ORDER BY a ASC DESC", ("`;` or end of input after a statement", "DESC", 31, 35)),
    ("SELECT a FROM t ORDER BY ALL", ("an expression", "ALL", 25, 28)),
    ("SELECT ROW_NUMBER() OVER (ORDER BY a USING <) FROM t",
     ("`)` to close the window definition", "USING", 37, 42)),
    ("SELECT 1 UNION BY NAME SELECT 2", ("`SELECT`, `TABLE`, `VALUES`, or `(`", "BY", 15, 17)),
    ("SELECT 1 UNION DISTINCT SELECT 2", ("`SELECT`, `TABLE`, `VALUES`, or `(`", "DISTINCT", 15, 23)),
    ("WITH c USING KEY (a) AS (SELECT 1) SELECT 1", ("`AS`", "USING", 7, 12)),
    ("WITH c AS (DELETE FROM t) SELECT 1", ("`SELECT`, `TABLE`, `VALUES`, or `(`", "DELETE", 11, 17)),
    ("WITH c AS (SELECT 1) SEARCH DEPTH FIRST BY a SET b SELECT 1",
     ("`SELECT`, `TABLE`, `VALUES`, `FROM`, `(`, `INSERT`, `UPDATE`, or `DELETE` after `WITH`", "SEARCH", 21, 27)),
])
def test_sort_set_operation_and_cte_errors(sql, expected):
    assert error(sql) == expected


def test_sort_items_of_calls_and_windows():
    call = item("f(a ORDER BY b DESC NULLS FIRST)")["Function"]["call"]
    assert call["order_by"] == [{"expr": col(own_sym(1), 20, 21, 5), "asc": False, "using": None,
                                 "nulls_first": True, "meta": "20-38#7"}]
    over = item("ROW_NUMBER() OVER (ORDER BY a NULLS LAST)")["Function"]["call"]["over"]
    assert over["Inline"]["definition"]["order_by"] == [
        {"expr": col(word_sym("a"), 35, 36, 2), "asc": None, "using": None, "nulls_first": False, "meta": "35-47#4"}]


def test_union_all_binds_looser_than_intersect():
    body = query("SELECT 1 UNION ALL SELECT 2 INTERSECT SELECT 3")["body"]["SetOperation"]
    assert (body["op"], body["all"], body["by_name"]) == ("Union", True, False)
    assert body["right"]["SetOperation"]["op"] == "Intersect"


# ---- the expression loop ----------------------------------------------------------------


@pytest.mark.parametrize("sql, op", [
    ("a || b", "Or"),
    ("a && b", "And"),
    ("a <=> b", {"IsNotDistinctFrom": "NullSafeEq"}),
    ("a IS NOT DISTINCT FROM b", {"IsNotDistinctFrom": "Keyword"}),
    ("a REGEXP b", {"Regexp": "Regexp"}),
    ("a RLIKE b", {"Regexp": "Rlike"}),
    ("a DIV b", {"IntegerDivide": "Div"}),
    ("a XOR b", "Xor"),
    ("doc->'$.a'", "JsonGet"),
    ("doc->>'$.a'", "JsonGetText"),
])
def test_mysql_operators(sql, op):
    assert item(sql)["BinaryOp"]["op"] == op


def test_not_before_a_keyword_operator_negates_the_operation():
    assert item("a NOT REGEXP b") == {"UnaryOp": {"op": "Not", "expr": {"BinaryOp": {
        "left": col(word_sym("a"), 7, 8, 1), "op": {"Regexp": "Regexp"}, "right": col(own_sym(0), 20, 21, 3),
        "meta": "7-21#5"}}, "meta": "7-21#6"}}


@pytest.mark.parametrize("sql, outer, inner_left_op", [
    ("a = b = c", {"Eq": "Single"}, {"Eq": "Single"}),
    ("a DIV b MOD c", {"Modulo": "Mod"}, {"IntegerDivide": "Div"}),
    ("a ^ b * c", "Multiply", {"BitwiseXor": "Caret"}),
])
def test_left_associative_levels(sql, outer, inner_left_op):
    e = item(sql)["BinaryOp"]
    assert e["op"] == outer
    assert e["left"]["BinaryOp"]["op"] == inner_left_op


def test_predicates():
    assert item("a IS NOT UNKNOWN")["IsTruth"]["value"] == "Unknown"
    assert "InSubquery" in item("x IN ((SELECT 1))")
    assert len(item("x IN ((1), 2)")["InList"]["list"]) == 2
    assert "QuantifiedComparison" in item("x = ANY (SELECT 1)")
    assert item("a BETWEEN 1 AND 2 AND c")["BinaryOp"]["op"] == "And"


@pytest.mark.parametrize("sql, expected", [
    ("SELECT x = ANY (1, 2)", ("a subquery", "1", 16, 17)),
    ("SELECT a IS 1", ("`NULL`", "1", 12, 13)),
    ("SELECT x IN ()", ("an expression", ")", 13, 14)),
    ("SELECT !a", ("an expression", "!", 7, 8)),
    ("SELECT ARRAY(1)", ("an expression", "ARRAY", 7, 12)),
])
def test_expression_errors(sql, expected):
    assert error(sql) == expected


# ---- operands, keyword-led forms and calls ------------------------------------------


def test_variables_and_introducers():
    a, b = select("SELECT @v, @@session.x")["projection"]
    assert a["Expr"]["expr"]["SessionVariable"]["kind"] == "User"
    assert b["Expr"]["expr"]["SessionVariable"]["kind"] == "SystemSession"
    assert item("_utf8mb4'x'")["Literal"]["literal"]["kind"] == "String"


def test_interval_expression():
    assert item("INTERVAL 1 DAY + d")["BinaryOp"]["left"] == {
        "Interval": {"value": lit(16, 17, 1), "unit": "Day", "meta": "7-21#3"}}


@pytest.mark.parametrize("sql, data_type", [
    ("CAST(x AS DECIMAL(10, 2))", {"Decimal": {"spelling": "Decimal", "precision": 10, "scale": 2, "meta": "17-31#3"}}),
    ("CAST(x AS DATETIME(6))",
     {"Timestamp": {"spelling": "Datetime", "precision": 6, "time_zone": "Unspecified", "meta": "17-28#3"}}),
    ("CAST(x AS CHAR(5))", {"Character": {"spelling": "Char", "size": 5, "charset": None, "meta": "17-24#3"}}),
])
def test_cast_targets(sql, data_type):
    assert item(sql)["Cast"]["data_type"] == data_type


def test_signedness_alone_is_a_cast_target():
    assert item("CAST(x AS UNSIGNED)")["Cast"]["data_type"] == {
        "NumericModifier": {"element": None, "signedness": "Unsigned", "zerofill": False, "meta": "17-25#3"}}
    assert item("CAST(x AS SIGNED INTEGER)")["Cast"]["data_type"]["NumericModifier"]["meta"] == "17-31#3"
    assert render("SELECT CAST(x AS UNSIGNED)") == "SELECT CAST(x AS UNSIGNED)"
    assert error("SELECT CAST(x AS INT UNSIGNED)")[1:] == ("INT UNSIGNED", 17, 29)


def test_convert_using_shares_one_id():
    f = item("CONVERT(x USING utf8mb4)")["StringFunc"]
    assert f["meta"] == f["string_func"]["ConvertUsing"]["meta"] == "7-31#4"


def test_keyword_syntax_string_functions():
    trim = item("TRIM(BOTH 'x' FROM s)")["StringFunc"]["string_func"]["Trim"]
    assert (trim["side"], trim["from"], trim["meta"]) == ("Both", True, "7-28#5")
    assert item("SUBSTRING(s FROM 2 FOR 3)")["StringFunc"]["meta"] == "7-32#7"
    assert item("POSITION('a' IN s)")["StringFunc"]["meta"] == "7-25#5"


def test_a_trim_read_again_as_a_call_keeps_the_gap():
    call = item("TRIM(' x ')")["Function"]["call"]
    assert call["name"][0]["meta"] == "7-11#3"  # ids 1 and 2 went to the abandoned form
    assert call["meta"] == "7-18#7"


def test_nested_rereads_stay_linear():
    sql = "SELECT " + "TRIM(" * 20 + "x" + ")" * 20
    assert statements(sql)
    sql = "SELECT " + "SUBSTRING(" * 20 + "x" + ", 1)" * 20
    assert statements(sql)


def test_window_tails_and_aggregate_modifiers():
    nth = item("NTH_VALUE(a, 2) FROM FIRST RESPECT NULLS OVER (ORDER BY b)")["Function"]["call"]
    assert nth["window_tail"] == {"from_first_last": "First", "null_treatment": "RespectNulls"}
    gc = item("GROUP_CONCAT(DISTINCT a ORDER BY a DESC SEPARATOR ';')")["Function"]["call"]
    assert (gc["quantifier"], len(gc["order_by"]), gc["separator"]) == (
        "Distinct", 1, {"kind": "String", "meta": "57-60#8"})


@pytest.mark.parametrize("sql, expected", [
    ("SELECT CAST(x AS INT)", ("a MySQL cast target (SIGNED/UNSIGNED, CHAR, BINARY, DATE, DATETIME, TIME, DECIMAL, "
                               "DOUBLE, FLOAT, REAL, JSON, YEAR, or a spatial type)", "INT", 17, 20)),
    ("SELECT CAST(x AS VARCHAR(10))", ("a MySQL cast target (SIGNED/UNSIGNED, CHAR, BINARY, DATE, DATETIME, TIME, "
                                       "DECIMAL, DOUBLE, FLOAT, REAL, JSON, YEAR, or a spatial type)",
                                       "VARCHAR(10)", 17, 28)),
    ("SELECT CONVERT(x)", ("`,` or `USING` in CONVERT", ")", 16, 17)),
    ("SELECT EXTRACT (YEAR FROM d)", ("`EXTRACT` adjacent to `(`: the `EXTRACT(field FROM source)` special form "
                                      "requires no space before the parentheses", "(", 15, 16)),
    ("SELECT NULLIF(a)", ("a `NULLIF(a, b)` call with exactly two arguments", "NULLIF(a)", 7, 16)),
    ("SELECT TRIM('x', s)", ("`FROM` after the `TRIM` operand", ",", 15, 16)),
    ("SELECT SUBSTRING(s)", ("a 2- or 3-argument `substring(str, pos [, len])` call", "SUBSTRING(s)", 7, 19)),
    ("SELECT COUNT()", ("at least one argument: a MySQL built-in aggregate rejects an empty argument list (use "
                        "`COUNT(*)` for the row count)", "COUNT()", 7, 14)),
    ("SELECT COUNT (*)", ("the function name adjacent to `(`: a built-in aggregate/window argument or tail form "
                          "(`*`, `DISTINCT`/`ALL`, `ORDER BY`, `SEPARATOR`, or `OVER`) requires no space before the "
                          "parentheses", "COUNT (*)", 7, 16)),
    ("SELECT ROW_NUMBER()", ("an OVER clause: a MySQL window function (ROW_NUMBER, RANK, LEAD, …) requires a "
                             "windowing OVER clause", "ROW_NUMBER()", 7, 19)),
    ("SELECT UPPER(a) OVER ()", ("a windowable function: MySQL admits `OVER` only on an aggregate or window "
                                 "function, not on an ordinary scalar or user function", "UPPER(a) OVER ()", 7, 23)),
    ("SELECT LEAD(a, 1, 0, 4) OVER ()", ("1 to 3 arguments: this MySQL window function takes a fixed argument "
                                         "count", "LEAD(a, 1, 0, 4) OVER ()", 7, 31)),
    ("SELECT ROW_NUMBER(1) OVER ()", ("exactly 0 argument(s): this MySQL window function takes a fixed argument "
                                      "count", "ROW_NUMBER(1) OVER ()", 7, 28)),
])
def test_call_and_form_errors(sql, expected):
    assert error(sql) == expected


# ---- select items ---------------------------------------------------------------------


def test_qualified_wildcards_drop_the_column_node():
    a, b = select("SELECT t.*, db.t.* FROM t")["projection"]
    assert a["QualifiedWildcard"]["meta"] == "7-10#3"
    assert b["QualifiedWildcard"]["meta"] == "12-18#7"


def test_aliases():
    a, b = select("SELECT a AS 'x', b c FROM t")["projection"]
    assert (a["Expr"]["alias"], a["Expr"]["alias_spelling"]) == ({"sym": own_sym(0), "quote": "Single", "meta": "12-15#3"},
                                                                 "As")
    assert (b["Expr"]["alias_spelling"], b["Expr"]["meta"]) == ("Bare", "17-20#8")
    assert error("SELECT a AS from") == ("an alias", "from", 12, 16)


# MySQL has no user-defined types: a string after a name (or any operand) in a
# select item is its alias; before a real mysql type word it stays a typed literal.
@pytest.mark.parametrize("sql, variant, alias, canonical", [
    ("SELECT a 'x' FROM t", "Column", {"sym": own_sym(0), "quote": "Single", "meta": "9-12#8"}, "SELECT a AS 'x' FROM t"),
    ('SELECT a "x" FROM t', "Column", {"sym": own_sym(0), "quote": "Double", "meta": "9-12#8"}, 'SELECT a AS "x" FROM t'),
    ("SELECT `a` 'x'", "Column", {"sym": own_sym(0), "quote": "Single", "meta": "11-14#8"}, "SELECT `a` AS 'x'"),
    ("SELECT t.a 'x' FROM t", "Column", {"sym": own_sym(0), "quote": "Single", "meta": "11-14#10"},
     "SELECT t.a AS 'x' FROM t"),
    ("SELECT b + a 'x' FROM t", "BinaryOp", {"sym": own_sym(1), "quote": "Single", "meta": "13-16#11"},
     "SELECT b + a AS 'x' FROM t"),
    ("SELECT f(3) 'x' FROM t", "Function", {"sym": own_sym(1), "quote": "Single", "meta": "12-15#13"},
     "SELECT f(3) AS 'x' FROM t"),
    ("SELECT DATE '2020-01-01'", "Literal", None, "SELECT DATE '2020-01-01'"),
    # A backslash escape stays as written in the alias, and renders so.
    ("SELECT E'a\\'b'", "Column", {"sym": own_sym(1), "quote": "Single", "meta": "8-14#8"}, "SELECT E AS 'a\\'b'"),
    ('SELECT a "x\\"y"', "Column", {"sym": own_sym(0), "quote": "Double", "meta": "9-15#8"}, 'SELECT a AS "x\\"y"'),
    ("SELECT TINYINT '1'", "Cast", None, "SELECT TINYINT '1'"),
    ("SELECT CHAR(5) 'x'", "Cast", None, "SELECT CHARACTER(5) 'x'"),
])
def test_string_after_an_operand_is_an_alias(sql, variant, alias, canonical):
    (it,) = select(sql)["projection"]
    assert (next(iter(it["Expr"]["expr"])), it["Expr"]["alias"]) == (variant, alias)
    assert render(sql) == canonical
    assert round_trip_fault(sql, korvel.parse(sql, dialect="mysql"), "mysql") is None


def test_string_after_a_name_outside_a_select_item():
    assert error("SELECT a FROM t WHERE b = c 'x'") == ("`;` or end of input after a statement", "'x'", 28, 31)


# ---- FROM items ---------------------------------------------------------------------------


def test_straight_join():
    (join,) = select("SELECT STRAIGHT_JOIN a FROM t1 STRAIGHT_JOIN t2 ON t1.a = t2.a")["from"][0]["joins"]
    op = join["operator"]["Inner"]
    assert (op["straight"], op["inner"], op["meta"]) == (True, False, "31-62#16")
    assert op["constraint"]["On"]["meta"] == "48-62#15"


def test_natural_join_constraint_is_the_natural_keyword():
    (join,) = select("SELECT * FROM a NATURAL LEFT OUTER JOIN b")["from"][0]["joins"]
    assert join["operator"] == {"LeftOuter": {"outer": True, "constraint": {"Natural": {"meta": "16-23#6"}},
                                              "meta": "16-39#7"}}


def test_partitions_alias_and_index_hints():
    t = select("SELECT * FROM t PARTITION (p0, p1) AS x USE INDEX (i1) IGNORE INDEX FOR ORDER BY (i2)")[
        "from"][0]["relation"]["Table"]
    assert [p["meta"] for p in t["partition"]] == ["27-29#3", "31-33#4"]
    assert t["alias"]["meta"] == "38-39#6"
    assert [(h["action"], h["scope"], h["meta"]) for h in t["index_hints"]] == [
        ("Use", None, "40-54#8"), ("Ignore", "OrderBy", "55-85#10")]


def test_parenthesized_joins_and_derived_tables():
    (twj,) = select("SELECT * FROM ((a JOIN b))")["from"]
    assert "Table" in twj["relation"]["NestedJoin"]["table"]["relation"]
    derived = select("SELECT * FROM (SELECT 1) AS x (a)")["from"][0]["relation"]["Derived"]
    assert [c["meta"] for c in derived["alias"]["columns"]] == ["31-32#9"]


def test_full_is_an_alias():
    (twj,) = select("SELECT * FROM a FULL JOIN b")["from"]
    assert twj["relation"]["Table"]["alias"]["spelling"] == "Bare"
    assert "Inner" in twj["joins"][0]["operator"]


@pytest.mark.parametrize("sql, expected", [
    ("SELECT * FROM c.db.t", ("a relation name of at most two parts (schema.table)", "c.db.t", 14, 20)),
    ("SELECT * FROM t AS x (a, b)", ("a table alias supported by this dialect", "(", 21, 22)),
    ("SELECT * FROM f(1)", ("a table expression supported by this dialect", "(", 15, 16)),
    ("SELECT * FROM LATERAL (SELECT 1) AS x", ("a table expression supported by this dialect", "LATERAL", 14, 21)),
    ("SELECT * FROM left", ("a table name, function call, or `(`", "left", 14, 18)),
    ("SELECT * FROM (t)", ("a joined table inside parentheses", ")", 16, 17)),
    ("SELECT * FROM (a JOIN b) AS x",
     ("no correlation alias on a parenthesized joined table", "(a JOIN b) AS x", 14, 29)),
])
def test_from_errors(sql, expected):
    assert error(sql) == expected


# ---- types ----------------------------------------------------------------------------------


@pytest.mark.parametrize("sql, expected", [
    ("SELECT CAST(x AS VARCHAR)", ("an explicit length `(N)` on `VARCHAR`/`VARBINARY`", ")", 24, 25)),
    ("SELECT CAST(x AS TIMESTAMP WITH TIME ZONE)",
     ("a temporal type without a time-zone qualifier (this dialect has no zoned temporal type)",
      "TIMESTAMP WITH TIME ZONE", 17, 41)),
])
def test_type_errors(sql, expected):
    assert error(sql) == expected


# ---- real-world queries and their round trips ------------------------------------------------


REAL_WORLD = [
    "SELECT doc->>'$.name' AS name FROM events WHERE doc->'$.kind' = 'click'",
    "SELECT `id`, `name` FROM `users` WHERE `age` > 30 ORDER BY `name` LIMIT 5, 10",
    "SELECT STRAIGHT_JOIN u.id FROM users u STRAIGHT_JOIN orders o ON o.user_id = u.id",
    "SELECT * FROM t FORCE INDEX (idx_a) WHERE a REGEXP '^x' AND b DIV 2 = 1",
    "SELECT a, SUM(b) FROM t GROUP BY a WITH ROLLUP",
    "SELECT @total, @@session.sql_mode",
    "SELECT DATE_ADD(d, INTERVAL 1 DAY), INTERVAL 1 DAY + d FROM t",
    "SELECT CONVERT(name USING utf8mb4) FROM t",
    "SELECT * FROM posts WHERE MATCH (title, body) AGAINST ('mysql' IN NATURAL LANGUAGE MODE)",
    "SELECT a <=> b, _utf8mb4'x' FROM t",
    "SELECT COUNT(DISTINCT a), GROUP_CONCAT(b ORDER BY b SEPARATOR ',') FROM t",
    "SELECT ROW_NUMBER() OVER (PARTITION BY a ORDER BY b) AS rn FROM t",
    "SELECT * FROM t1 LEFT JOIN t2 USING (id) WHERE t2.id IS NULL FOR UPDATE",
    "SELECT CAST(x AS DECIMAL(10, 2)), CAST(y AS CHAR(5)) FROM t",
    "SELECT CAST(a AS UNSIGNED), CONVERT(b, SIGNED INT), CAST(c AS DATETIME) FROM t",
]


@pytest.mark.parametrize("sql", REAL_WORLD)
def test_real_world_queries_round_trip(sql):
    text = render(sql)
    assert render(text) == text
    assert korvel.parse(text, dialect="mysql")


@pytest.mark.parametrize("sql, canonical", [
    ("SELECT CAST(x AS unsigned)", "SELECT CAST(x AS UNSIGNED)"),
    ("SELECT CAST(x AS SIGNED INTEGER)", "SELECT CAST(x AS SIGNED)"),
    ("SELECT CAST(x AS UNSIGNED INT)", "SELECT CAST(x AS UNSIGNED)"),
])
def test_lenient_reads_signedness_alone_as_mysql_does(sql, canonical):
    assert korvel.render_sql(sql, dialect="lenient") == canonical == render(sql)


# ---- forms MySQL reads that this grammar leaves out ------------------------------------------

END = "`;` or end of input after a statement"
ALTER_ACTION = "`ADD`, `DROP`, `ALTER`, or `RENAME`"


# MySQL itself accepts every one of these; the mysql grammar has no such form, so
# each stays refused, at the token where the grammar stops and with its phrase.
@pytest.mark.parametrize("sql, expected, found, start, end", [
    # a variable token holds at most one `.`: the third part is left over
    ("SET @@global.dragnet.log_error_filter_rules = 'x'",
     "`=` or `:=` in a MySQL SET assignment", ".", 20, 21),
    # ALTER TABLE reads only the ADD, DROP, ALTER and RENAME actions
    ("ALTER TABLE t MODIFY c INT", ALTER_ACTION, "MODIFY", 14, 20),
    ("ALTER TABLE t CHANGE a b INT", ALTER_ACTION, "CHANGE", 14, 20),
    ("ALTER TABLE t ALGORITHM = INPLACE, ADD c INT", ALTER_ACTION, "ALGORITHM", 14, 23),
    ("ALTER TABLE t EXCHANGE PARTITION p WITH TABLE u", ALTER_ACTION, "EXCHANGE", 14, 22),
    # the expression loop has no COLLATE
    ("SELECT a FROM t GROUP BY c COLLATE utf8mb4_bin", END, "COLLATE", 27, 34),
    # a charset introducer joins only a quoted string: before a hex number it is a column name
    ("INSERT INTO t1 VALUES (_utf16 0x4F)", "`)` to close the INSERT VALUES row", "0x4F", 30, 34),
    ("SELECT CONVERT(_utf8mb4 0xC230 USING ucs2)", "`,` or `USING` in CONVERT", "0xC230", 24, 30),
    # REPEAT and BINARY are refused as a function name and as a name
    ("SELECT repeat('a', 3)", "an expression", "repeat", 7, 13),
    ("SELECT BINARY a FROM t", "an expression", "BINARY", 7, 13),
    # TIME and TIMESTAMP take a parenthesized precision before their string
    ("SELECT TIMESTAMP('2020-01-01')", "an unsigned integer type modifier", "'2020-01-01'", 17, 29),
    ("SELECT TIME('10:00')", "an unsigned integer type modifier", "'10:00'", 12, 19),
    # column options: no SRID, no COLLATE
    ("CREATE TABLE t (g GEOMETRY NOT NULL SRID 0)", "a column constraint", "SRID", 36, 40),
    ("CREATE TABLE t (a VARCHAR(10) CHARACTER SET utf8mb4 COLLATE utf8mb4_bin)",
     "a column constraint", "COLLATE", 52, 59),
    # DUAL and JSON_TABLE are reserved words, and FROM has no JSON_TABLE
    ("SELECT 1 FROM dual", "a table name, function call, or `(`", "dual", 14, 18),
    ("SELECT * FROM JSON_TABLE('[]', '$[*]' COLUMNS (p INT PATH '$.a')) AS t",
     "a table name, function call, or `(`", "JSON_TABLE", 14, 24),
    # CURRENT_USER takes no parentheses
    ("SELECT CURRENT_USER()", END, "(", 19, 20),
    # DELETE has one target, after FROM
    ("DELETE t1.*, t2.* FROM t1, t2 WHERE t1.a = t2.a", "`FROM`", "t1", 7, 9),
    ("DELETE t2, t1 FROM t2 JOIN t1 ON t1.i = t2.i", "`FROM`", "t2", 7, 9),
])
def test_engine_forms_refused_as_the_grammar_gives_them(sql, expected, found, start, end):
    assert error(sql) == (expected, found, start, end)


def test_diagnostics_condition_number_is_any_expression():
    # MySQL wants a literal or a variable here; the grammar reads an expression
    sql = "GET DIAGNOSTICS CONDITION 1+1 @var = CLASS_ORIGIN"
    info = statement(sql)["GetDiagnostics"]["get_diagnostics"]["info"]["Condition"]
    assert (info["number"]["BinaryOp"]["op"], info["number"]["BinaryOp"]["meta"]) == ("Plus", "26-29#5")
    (it,) = info["items"]
    assert (next(iter(it["target"])), it["name"]) == ("SessionVariable", "ClassOrigin")
    assert render(sql) == "GET DIAGNOSTICS CONDITION 1 + 1 @var = CLASS_ORIGIN"
    assert round_trip_fault(sql, korvel.parse(sql, dialect="mysql"), "mysql") is None
