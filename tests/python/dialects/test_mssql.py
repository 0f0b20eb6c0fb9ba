"""mssql: FOR XML / FOR JSON after a query, CROSS and OUTER APPLY, OPENJSON,
temporal clauses and table hints on named tables.

Trees are squeezed: every meta reads "start-end#id" (see query_trees.py).
"""

import pytest

from standard_cases import FOUR, error, korvel, query, relation, round_trips, select


def test_for_clause_after_the_limit():
    q = query("SELECT 1 ORDER BY 1 LIMIT 1 FOR XML AUTO", "mssql")
    assert next(iter(q["for_clause"])) == "Xml"
    assert q["order_by"][0]["meta"] == "18-19#8"
    assert q["limit"]["meta"] == "20-27#11"
    assert q["for_clause"]["Xml"]["meta"] == "28-40#13"
    assert q["meta"] == "0-40#14"


@pytest.mark.parametrize("sql", ["SELECT 1 FOR xml RAW", "SELECT 1 FOR JSON AUTO", "SELECT 1 FOR Json PATH"])
def test_for_clause_word_ignores_case(sql):
    assert query(sql, "mssql")["for_clause"] is not None


@pytest.mark.parametrize("dialect", ["ansi", "hive", "redshift"])
def test_for_clause_is_mssql_only(dialect):
    assert error("SELECT 1 ORDER BY 1 LIMIT 1 FOR XML AUTO", dialect) == (
        "`;` or end of input after a statement", "FOR", 28, 31)


@pytest.mark.parametrize("dialect", FOUR)
def test_for_update_is_left_to_the_caller(dialect):
    assert error("SELECT 1 FOR UPDATE", dialect) == ("`;` or end of input after a statement", "FOR", 9, 12)


def test_for_clause_comes_last():
    assert error("SELECT 1 FOR JSON AUTO LIMIT 1", "mssql") == (
        "`;` or end of input after a statement", "LIMIT", 23, 28)


def test_cross_apply_derived_table():
    (join,) = select("SELECT * FROM a CROSS APPLY (SELECT 1) x", "mssql")["from"][0]["joins"]
    assert join["operator"] == {"Apply": {"kind": "Cross", "meta": "16-27#13"}}
    assert next(iter(join["relation"])) == "Derived"
    assert join["meta"] == "16-40#14"


def test_apply_of_openjson():
    (join,) = select("SELECT * FROM a CROSS APPLY OPENJSON(a.j) AS o", "mssql")["from"][0]["joins"]
    assert join["operator"]["Apply"]["kind"] == "Cross"
    assert join["relation"]["OpenJson"]["meta"] == "28-46#9"


def test_outer_apply():
    (join,) = select("SELECT * FROM a OUTER APPLY b", "mssql")["from"][0]["joins"]
    assert join["operator"] == {"Apply": {"kind": "Outer", "meta": "16-27#6"}}


@pytest.mark.parametrize("sql, dialect, expected", [
    ("SELECT * FROM a OUTER APPLY f(x)", "mssql", ("a table expression supported by this dialect", "(", 29, 30)),
    ("SELECT * FROM a CROSS APPLY b", "ansi", ("`JOIN`", "APPLY", 22, 27)),
    ("SELECT * FROM a CROSS b", "mssql", ("`JOIN`", "b", 22, 23)),
    ("SELECT * FROM a OUTER APPLY b", "ansi", ("`;` or end of input after a statement", "OUTER", 16, 21)),
    ("SELECT * FROM t WITH NOLOCK", "mssql", ("`(` after `WITH` to open the table hint list", "NOLOCK", 21, 27)),
    ("SELECT * FROM t WITH (NOLOCK) AS x", "mssql", ("`;` or end of input after a statement", "AS", 30, 32)),
    ("SELECT * FROM t WITH (NOLOCK", "mssql", ("`)` to close the table hint list", "end of input", 28, 28)),
    ("SELECT * FROM t FOR SYSTEM_TIME x", "mssql",
     ("`AS OF`, `FROM`, `BETWEEN`, `CONTAINED IN`, or `ALL` after `FOR SYSTEM_TIME`", "x", 32, 33)),
    ("SELECT * FROM OPENJSON(j, 1)", "mssql", ("a string-literal OPENJSON path", "1", 26, 27)),
    ("SELECT * FROM OPENJSON(j", "mssql", ("`)` to close `OPENJSON`", "end of input", 24, 24)),
    ("SELECT * FROM OPENJSON(j) WITH (a INT AS x)", "mssql", ("`JSON`", "x", 41, 42)),
    ("SELECT * FROM t TABLESAMPLE BERNOULLI (10)", "mssql",
     ("a table expression supported by this dialect", "TABLESAMPLE", 16, 27)),
    ("SELECT * FROM LATERAL (SELECT 1) x", "mssql", ("a table expression supported by this dialect", "LATERAL", 14, 21)),
])
def test_from_item_errors(sql, dialect, expected):
    assert error(sql, dialect) == expected


def test_top_is_not_a_select_clause():
    # The tree has no member for a row-count clause before the select list:
    # TOP reads as a column name and the count after it ends the statement.
    assert error("SELECT TOP 5 a FROM t", "mssql") == ("`;` or end of input after a statement", "5", 11, 12)


def test_apply_is_an_alias_elsewhere():
    assert relation("SELECT * FROM a APPLY", "ansi")["Table"]["alias"]["name"]["meta"] == "16-21#3"


def test_table_hints():
    t = relation("SELECT * FROM t WITH (NOLOCK)", "mssql")["Table"]
    assert t["alias"] is None
    assert t["table_hints"] == [{"Keyword": {"keyword": "NoLock", "meta": "22-28#3"}}]
    t = relation("SELECT * FROM t AS x WITH (NOLOCK, INDEX (i1))", "mssql")["Table"]
    assert t["alias"]["name"]["meta"] == "19-20#3"
    assert [next(iter(h)) for h in t["table_hints"]] == ["Keyword", "Index"]
    assert t["meta"] == "14-46#8"


def test_temporal_clauses():
    t = relation("SELECT * FROM t FOR SYSTEM_TIME AS OF '2020-01-01' AS h", "mssql")["Table"]
    assert next(iter(t["version"])) == "ForSystemTimeAsOf"
    assert t["alias"]["name"]["meta"] == "54-55#6"
    t = relation("SELECT * FROM t VERSION AS OF 3", "mssql")["Table"]
    assert next(iter(t["version"])) == "VersionAsOf"


def test_openjson_with_columns():
    f = relation("SELECT * FROM OPENJSON(j) WITH (a INT '$.a', b INT '$.b' AS JSON) AS o", "mssql")["OpenJson"]
    cols = f["open_json"]["columns"]
    assert [c["as_json"] for c in cols] == [False, True]
    assert f["alias"]["name"]["meta"] == "69-70#14"
    assert relation("SELECT * FROM openjson", "mssql")["Table"]["name"][0]["meta"] == "14-22#2"
    # without `(` OPENJSON is a table name, here with a bare alias
    assert relation("SELECT * FROM OPENJSON j", "mssql")["Table"]["alias"]["name"]["meta"] == "23-24#3"


def test_bracket_after_a_name_is_an_alias():
    assert relation("SELECT * FROM t [0]", "mssql")["Table"]["alias"]["name"]["quote"] == "Bracket"


@pytest.mark.parametrize("sql", [
    "SELECT a FROM t AS x WITH (NOLOCK, INDEX (i1)) CROSS APPLY OPENJSON(x.j) WITH (k INT '$.k') AS o "
    "ORDER BY a FOR JSON PATH",
    "SELECT * FROM t FOR SYSTEM_TIME BETWEEN '2020-01-01' AND '2021-01-01' AS h OUTER APPLY (SELECT 1 AS b) AS z",
    "WITH c AS (SELECT 1 AS a) SELECT a FROM c FOR XML RAW",
])
def test_mssql_round_trips(sql):
    round_trips(sql, "mssql")


@pytest.mark.parametrize("target", ["mssql", "lenient"])
def test_transpile_keeps_the_mssql_forms(target):
    sql = "SELECT a FROM t AS x WITH (NOLOCK) CROSS APPLY OPENJSON(x.j) AS o FOR JSON PATH"
    assert korvel.transpile(sql, "mssql", target) == sql


def test_transpile_refuses_openjson_where_the_target_lacks_it():
    with pytest.raises(korvel.RenderError, match="target does not support the OPENJSON table factor"):
        korvel.transpile("SELECT a FROM t CROSS APPLY OPENJSON(x.j) AS o", "mssql", "ansi")


@pytest.mark.parametrize("sql, start", [
    ("SELECT 1 FOR 'abc", 13),
    ("SELECT * FROM a CROSS 'abc", 22),
    ("SELECT * FROM a OUTER 'abc", 22),
])
def test_lexical_errors_where_mssql_looks(sql, start):
    assert error(sql, "mssql") == ("a well-formed SQL token", "unterminated string literal", start, len(sql))
