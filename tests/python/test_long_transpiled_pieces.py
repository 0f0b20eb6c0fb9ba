"""Long statements transpiled, compared piece by piece as the target reads them back.

A long set-operation chain, select list, VALUES list, WHERE chain, CASE, IN
list, call, sort list, row or `||` chain is checked link by link, so a piece
the target reads otherwise is refused at its own place wherever it stands,
and a long statement the target reads back the same is written as its text.
"""

import re

import pytest

import korvel

# A set-operation chain transpiled is compared operand by operand as the
# target reads it back: an operand the target reads otherwise is refused
# wherever it stands in the chain, with the message and the place a short
# statement of it gets, and so is a clause after the chain.
SET_OPERATORS = ["UNION", "UNION ALL", "EXCEPT", "INTERSECT", "EXCEPT ALL"]


def mixed_chain(operands):
    sql = operands[0]
    for i, operand in enumerate(operands[1:]):
        sql += f" {SET_OPERATORS[i % len(SET_OPERATORS)]} {operand}"
    return sql


def plain_operands(n=100):
    return [f"SELECT a FROM t{i}" for i in range(n)]


READ_OTHERWISE = "clickhouse reads the type as a user-defined type: `TINYINT` at bytes {}..{}"


def assert_refused_as_tinyint(sql):
    with pytest.raises(korvel.RenderError) as info:
        korvel.transpile(sql, "lenient", "clickhouse")
    start = sql.index("TINYINT")
    assert str(info.value) == READ_OTHERWISE.format(start, start + len("TINYINT"))


# A long select list transpiled is compared item by item as the target reads
# it back, likewise.
def item_list(items, head="SELECT "):
    return head + ", ".join(items) + " FROM t"


def plain_items(n=100):
    return [f"c{i}" for i in range(n)]


# A long VALUES list transpiled, a query's or an INSERT's, is compared row by
# row as the target reads it back, likewise.
def plain_rows(n=100):
    return [f"({i}, 'a')" for i in range(n)]


# A long AND/OR chain in a WHERE transpiled is compared link by link, and a
# long CASE arm by arm, as the target reads it back, likewise; such a chain
# or CASE is looked for in a statement of 4 KB or more.
def plain_terms(n=300):
    return [f"a = {i} AND b = {i}" for i in range(n)]


def where_chain(terms, head="SELECT * FROM t"):
    return head + " WHERE " + " OR ".join(terms)


def plain_arms(n=300):
    return [f"WHEN a = {i} THEN {i}" for i in range(n)]


def case_item(arms, head="SELECT "):
    return head + "CASE " + " ".join(arms) + " ELSE 0 END FROM t"


# Likewise a long AND/OR chain wherever it stands, a long CASE in a WHERE, a
# long IN list, a long GROUP BY list, a long FROM list, a long chain of
# joins and a long ORDER BY list or window PARTITION BY list wherever it
# stands.
def plain_elements(n=1000):
    return [f"c{i}" for i in range(n)]


def plain_tables(n=300):
    return [f"s.t{i} AS a{i}" for i in range(n)]


def plain_joins(n=300):
    return [f"JOIN u{i} ON u{i}.k = t.k" for i in range(n)]


def from_list(tables, head="SELECT * FROM "):
    return head + ", ".join(tables) + " WHERE x = 1"


def join_chain_of(joins, head="SELECT * FROM t "):
    return head + " ".join(joins) + " WHERE x = 1"


def plain_assignments(n=300):
    return [f"c{i} = {i}" for i in range(n)]


def plain_sort_keys(n=1000):
    return [f"c{i} DESC" if i % 3 == 1 else f"c{i}" for i in range(n)]


# A long WITH list likewise CTE by CTE, and a long set-operation chain or
# VALUES list of a CTE's body or of an INSERT's query operand by operand or
# row by row.
def plain_ctes(n=100):
    return [f"c{i} AS (SELECT a FROM t{i})" for i in range(n)]


LONG_STATEMENTS = {
    "chain": (plain_operands, mixed_chain),
    "list": (plain_items, item_list),
    "values": (plain_rows, lambda rows: "VALUES " + ", ".join(rows)),
    "insert": (plain_rows, lambda rows: "INSERT INTO t VALUES " + ", ".join(rows)),
    "where": (plain_terms, where_chain),
    "case": (plain_arms, case_item),
    "update": (plain_terms, lambda terms: "UPDATE t SET x = 1 WHERE " + " OR ".join(terms)),
    "delete": (plain_terms, lambda terms: "DELETE FROM t WHERE " + " OR ".join(terms)),
    "having": (plain_terms, lambda terms: "SELECT a FROM t GROUP BY a HAVING " + " OR ".join(terms)),
    "on": (plain_terms, lambda terms: "SELECT * FROM t JOIN u ON " + " OR ".join(terms) + " WHERE b > 0"),
    "item": (plain_terms, lambda terms: "SELECT a, " + " OR ".join(terms) + " AS x FROM t"),
    "case-where": (plain_arms, lambda arms: "SELECT * FROM t WHERE CASE " + " ".join(arms) + " ELSE 0 END = 1"),
    "in": (plain_elements, lambda elements: "SELECT * FROM t WHERE a IN (" + ", ".join(elements) + ") AND b > 0"),
    "group": (plain_elements, lambda elements: "SELECT count(*) FROM t GROUP BY " + ", ".join(elements)),
    "call": (plain_elements, lambda elements: "SELECT a, coalesce(" + ", ".join(elements) + ") AS x FROM t"),
    "from": (plain_tables, from_list),
    "joins": (plain_joins, join_chain_of),
    "update-from": (plain_tables, lambda tables: from_list(tables, "UPDATE t SET x = 1 FROM ")),
    "delete-using": (plain_tables, lambda tables: from_list(tables, "DELETE FROM t USING ")),
    "update-set": (plain_assignments, lambda sets: "UPDATE t SET " + ", ".join(sets) + " WHERE id = 1"),
    "insert-columns": (plain_elements, lambda columns: "INSERT INTO t (" + ", ".join(columns) + ") VALUES (1)"),
    "insert-values-row": (plain_elements, lambda values: "INSERT INTO t VALUES (" + ", ".join(values) + ")"),
    "duplicate-key": (plain_assignments, lambda sets: "INSERT INTO t (a) VALUES (1) ON DUPLICATE KEY UPDATE "
                      + ", ".join(sets)),
    "order": (plain_sort_keys, lambda keys: "SELECT a FROM t ORDER BY " + ", ".join(keys) + " LIMIT 10"),
    "order-union": (plain_sort_keys, lambda keys: "SELECT a FROM t UNION SELECT b FROM u ORDER BY " + ", ".join(keys)),
    "order-in-parentheses": (plain_sort_keys, lambda keys: "(SELECT a FROM t ORDER BY " + ", ".join(keys)
                             + ") UNION ALL SELECT 1"),
    "window-order": (plain_sort_keys, lambda keys: "SELECT a, row_number() OVER (PARTITION BY b ORDER BY "
                     + ", ".join(keys) + ") AS n FROM t"),
    "partition": (plain_elements, lambda elements: "SELECT a, count(*) OVER (PARTITION BY " + ", ".join(elements)
                  + ") AS n FROM t"),
    "aggregate-order": (plain_sort_keys, lambda keys: "SELECT a, string_agg(b, ',' ORDER BY " + ", ".join(keys)
                        + ") AS s FROM t GROUP BY a"),
    "plus-item": (plain_elements, lambda operands: "SELECT a, " + " + ".join(operands) + " AS x FROM t"),
    "concat-where": (plain_elements, lambda operands: "SELECT * FROM t WHERE " + " || ".join(operands) + " = 'x'"),
    # a derived table's pieces, in a statement long enough to be searched
    "values-in-from": (lambda: plain_rows(600), lambda rows: "SELECT * FROM (VALUES " + ", ".join(rows)
                       + ") AS v(a, b)"),
    "values-in-parentheses": (lambda: plain_rows(600), lambda rows: "SELECT * FROM (VALUES " + ", ".join(rows) + ")"),
    "values-in-join": (lambda: plain_rows(600), lambda rows: "SELECT * FROM t JOIN (VALUES " + ", ".join(rows)
                       + ") AS v(a, b) ON v.a = t.a"),
    "in-in-subquery": (plain_elements, lambda elements: "SELECT * FROM (SELECT * FROM t WHERE a IN ("
                       + ", ".join(elements) + ")) AS d"),
    "with-list": (plain_ctes, lambda ctes: "WITH " + ", ".join(ctes) + " SELECT * FROM c0"),
    "insert-with-list": (plain_ctes, lambda ctes: "WITH " + ", ".join(ctes) + " INSERT INTO t SELECT * FROM c0"),
    "insert-chain": (plain_operands, lambda operands: "INSERT INTO t (a) " + mixed_chain(operands)),
    "cte-chain": (plain_operands, lambda operands: "WITH c AS (" + mixed_chain(operands) + ") SELECT * FROM c"),
    "cte-values": (plain_rows, lambda rows: "WITH v(a, b) AS (VALUES " + ", ".join(rows) + ") SELECT * FROM v"),
    # a WITH list of a derived table, a joined one, an IN subquery, one nested in another
    "with-list-in-from": (plain_ctes, lambda ctes: "SELECT * FROM (WITH " + ", ".join(ctes) + " SELECT * FROM c0) AS d"),
    "with-list-in-join": (plain_ctes, lambda ctes: "SELECT * FROM t JOIN (WITH " + ", ".join(ctes)
                          + " SELECT * FROM c0) AS d ON d.a = t.a"),
    "with-list-in-in": (plain_ctes, lambda ctes: "SELECT * FROM t WHERE a IN (WITH " + ", ".join(ctes)
                        + " SELECT a FROM c0)"),
    "with-list-nested": (plain_ctes, lambda ctes: "SELECT * FROM (SELECT * FROM (WITH " + ", ".join(ctes)
                         + " SELECT * FROM c0) AS e) AS d"),
}
# the shapes that are queries, which a set operation may chain
QUERY_SHAPES = {"chain", "list", "values", "where", "case", "having", "on", "item", "case-where", "in", "group",
                "call", "from", "joins", "window-order", "partition", "aggregate-order", "plus-item", "concat-where",
                "values-in-from", "values-in-parentheses", "values-in-join", "in-in-subquery", "with-list-in-from",
                "with-list-in-join", "with-list-in-in", "with-list-nested"}
# the shapes whose query ends in an ORDER BY or opens with WITH, which stand
# in parentheses to be chained
SORTED_SHAPES = {"order", "order-union", "with-list", "cte-chain", "cte-values"}


def place(at):
    """A place in a list of pieces: one past 64 counts from the end (98 and
    99 are the last two of every list), so that the last pieces of a longer
    list are tried too."""
    return at - 100 if at > 64 else at


def long_statement(shape, at=None, piece=None):
    """A long statement of plain pieces (operands, items or rows), `piece` in place `at`."""
    plain, join = LONG_STATEMENTS[shape]
    pieces = plain()
    if at is not None:
        pieces[place(at)] = piece
    return join(pieces)


@pytest.mark.parametrize("at", [0, 1, 63, 64, 98, 99])
@pytest.mark.parametrize("shape, piece", [
    ("chain", "SELECT CAST(a AS TINYINT) FROM t"),
    ("chain", "(SELECT CAST(a AS TINYINT) FROM t ORDER BY 1 LIMIT 2)"),
    ("chain", "(SELECT a FROM t UNION SELECT CAST(a AS TINYINT) FROM t)"),
    ("list", "CAST(a AS TINYINT)"),
    ("list", "CAST(a AS TINYINT) AS x"),
    ("list", "(SELECT CAST(a AS TINYINT) FROM u)"),
    ("values", "(CAST(a AS TINYINT), 'a')"),
    ("values", "(1, (SELECT CAST(a AS TINYINT) FROM u))"),
    ("insert", "(CAST(a AS TINYINT), 'a')"),
    ("insert", "((SELECT CAST(a AS TINYINT) FROM u), DEFAULT)"),
    ("where", "CAST(a AS TINYINT) = 1"),
    ("where", "a = CAST(b AS TINYINT)"),
    ("where", "a = 1 AND CAST(b AS TINYINT) > 0"),
    ("where", "(a = 1 OR CAST(b AS TINYINT) > 0)"),
    ("where", "a IN (SELECT CAST(a AS TINYINT) FROM u)"),
    ("case", "WHEN CAST(a AS TINYINT) = 1 THEN 1"),
    ("case", "WHEN a = 1 THEN CAST(b AS TINYINT)"),
    ("case", "WHEN a = 1 THEN (SELECT CAST(a AS TINYINT) FROM u)"),
    ("update", "CAST(a AS TINYINT) = 1"),
    ("update", "a = 1 AND CAST(b AS TINYINT) > 0"),
    ("delete", "a = CAST(b AS TINYINT)"),
    ("having", "a = 1 AND CAST(b AS TINYINT) > 0"),
    ("on", "a = CAST(b AS TINYINT)"),
    ("item", "CAST(a AS TINYINT) = 1"),
    ("case-where", "WHEN CAST(a AS TINYINT) = 1 THEN 1"),
    ("case-where", "WHEN a = 1 THEN CAST(b AS TINYINT)"),
    ("in", "CAST(a AS TINYINT)"),
    ("in", "(SELECT CAST(a AS TINYINT) FROM u)"),
    ("group", "CAST(a AS TINYINT)"),
    ("group", "ROLLUP (a, CAST(b AS TINYINT))"),
    ("call", "CAST(a AS TINYINT)"),
    ("call", "f(a, CAST(b AS TINYINT))"),
    ("from", "(SELECT CAST(a AS TINYINT) FROM u) AS q"),
    ("from", "u JOIN v ON CAST(u.a AS TINYINT) = v.a"),
    ("from", "u CROSS JOIN (SELECT a FROM v, (SELECT CAST(a AS TINYINT) FROM w) AS r) AS q"),
    ("joins", "JOIN u ON CAST(u.a AS TINYINT) = t.a"),
    ("joins", "LEFT JOIN (SELECT CAST(a AS TINYINT) FROM u) AS q ON q.a = t.a"),
    ("joins", "CROSS JOIN (u JOIN v ON u.a = CAST(v.a AS TINYINT))"),
    ("update-from", "(SELECT CAST(a AS TINYINT) FROM u) AS q"),
    ("delete-using", "u JOIN v ON CAST(u.a AS TINYINT) = v.a"),
    ("update-set", "a = CAST(b AS TINYINT)"),
    ("update-set", "a = (SELECT CAST(b AS TINYINT) FROM u)"),
    ("insert-values-row", "CAST(a AS TINYINT)"),
    ("insert-values-row", "(SELECT CAST(a AS TINYINT) FROM u)"),
    ("order", "CAST(a AS TINYINT)"),
    ("order", "CAST(a AS TINYINT) DESC NULLS FIRST"),
    ("order", "(SELECT CAST(a AS TINYINT) FROM u)"),
    ("order-union", "CAST(a AS TINYINT) DESC"),
    ("order-in-parentheses", "CAST(a AS TINYINT)"),
    ("window-order", "CAST(a AS TINYINT) DESC"),
    ("partition", "CAST(a AS TINYINT)"),
    ("aggregate-order", "f(CAST(a AS TINYINT)) ASC"),
    ("plus-item", "CAST(a AS TINYINT)"),
    ("plus-item", "(a * CAST(b AS TINYINT))"),
    ("concat-where", "CAST(a AS TINYINT)"),
    ("values-in-from", "(CAST(a AS TINYINT), 'a')"),
    ("values-in-from", "(1, (SELECT CAST(a AS TINYINT) FROM u))"),
    ("values-in-parentheses", "(CAST(a AS TINYINT), 'a')"),
    ("values-in-join", "(CAST(a AS TINYINT), 'a')"),
    ("in-in-subquery", "CAST(a AS TINYINT)"),
    ("in-in-subquery", "(SELECT CAST(a AS TINYINT) FROM u)"),
    ("with-list", "x AS (SELECT CAST(a AS TINYINT) FROM t)"),
    ("with-list", "x AS (SELECT a FROM t UNION SELECT CAST(a AS TINYINT) FROM t)"),
    ("with-list", "x (a) AS (WITH w AS (SELECT CAST(a AS TINYINT) FROM t) SELECT a FROM w)"),
    ("with-list", "x AS (VALUES (1), (CAST(a AS TINYINT)))"),
    ("insert-with-list", "x AS (SELECT CAST(a AS TINYINT) FROM t)"),
    ("insert-chain", "SELECT CAST(a AS TINYINT) FROM t"),
    ("insert-chain", "(SELECT CAST(a AS TINYINT) FROM t ORDER BY 1 LIMIT 2)"),
    ("cte-chain", "SELECT CAST(a AS TINYINT) FROM t"),
    ("cte-chain", "(SELECT a FROM t UNION SELECT CAST(a AS TINYINT) FROM t)"),
    ("cte-chain", "(WITH w AS (SELECT CAST(a AS TINYINT) FROM t) SELECT a FROM w)"),
    ("cte-values", "(CAST(a AS TINYINT), 'a')"),
    ("cte-values", "(1, (SELECT CAST(a AS TINYINT) FROM u))"),
    ("with-list-in-from", "x AS (SELECT CAST(a AS TINYINT) FROM t)"),
    ("with-list-in-from", "x AS (SELECT a FROM t UNION SELECT CAST(a AS TINYINT) FROM t)"),
    ("with-list-in-join", "x AS (SELECT CAST(a AS TINYINT) FROM t)"),
    ("with-list-in-in", "x AS (SELECT CAST(a AS TINYINT) FROM t)"),
    ("with-list-nested", "x (a) AS (WITH w AS (SELECT CAST(a AS TINYINT) FROM t) SELECT a FROM w)"),
], ids=["select", "query", "chain", "expression", "aliased", "subquery", "values-row", "values-subquery",
        "insert-row", "insert-subquery", "where-leftmost", "where-operand", "where-term", "where-nested",
        "where-subquery", "case-condition", "case-result", "case-subquery", "update-leftmost", "update-term",
        "delete-operand", "having-term", "on-operand", "item-leftmost", "case-where-condition",
        "case-where-result", "in-element", "in-subquery", "group-element", "group-rollup", "call-argument",
        "call-nested", "from-derived", "from-join", "from-nested", "join-condition", "join-derived",
        "join-nested", "update-from", "delete-using", "update-set", "update-set-subquery", "insert-value",
        "insert-value-subquery", "order-key",
        "order-key-nulls", "order-subquery",
        "order-after-union", "order-in-parentheses", "window-order-key", "partition-element", "aggregate-order-key",
        "plus-operand", "plus-nested", "concat-operand", "derived-values-row", "derived-values-subquery",
        "derived-values-bare", "derived-values-joined", "derived-in-element", "derived-in-subquery",
        "with-list-cte", "with-list-chain", "with-list-with", "with-list-values", "insert-with-list", "insert-operand",
        "insert-query", "cte-operand", "cte-nested-chain", "cte-nested-with", "cte-row", "cte-row-subquery",
        "derived-with-list-cte", "derived-with-list-chain", "joined-with-list-cte",
        "in-with-list-cte", "nested-with-list-with"])
def test_a_piece_read_otherwise_anywhere_in_a_long_statement_is_refused(shape, piece, at):
    sql = long_statement(shape, at, piece)
    assert_refused_as_tinyint(sql)
    assert_refused_as_tinyint("SELECT 1; " + sql + "; SELECT 2")
    if shape in QUERY_SHAPES:
        assert_refused_as_tinyint(mixed_chain([sql] + plain_operands(3)))
        assert_refused_as_tinyint(mixed_chain(plain_operands(3) + [sql]))
    if shape in QUERY_SHAPES | SORTED_SHAPES:
        assert_refused_as_tinyint(mixed_chain(plain_operands(2) + [f"({sql})"]))
        assert_refused_as_tinyint(f"SELECT * FROM ({sql}) AS q")


@pytest.mark.parametrize("shape, clause", [
    ("chain", " ORDER BY CAST(a AS TINYINT)"), ("chain", " LIMIT CAST(a AS TINYINT)"),
    ("list", " WHERE CAST(a AS TINYINT) > 0"), ("list", " ORDER BY CAST(a AS TINYINT)"),
    ("values", " ORDER BY CAST(a AS TINYINT)"), ("values", " LIMIT CAST(a AS TINYINT)"),
    ("where", " GROUP BY CAST(a AS TINYINT)"), ("where", " ORDER BY CAST(a AS TINYINT)"),
    ("case", " WHERE CAST(a AS TINYINT) > 0"), ("case", " ORDER BY CAST(a AS TINYINT)"),
    ("order-union", " LIMIT CAST(a AS TINYINT)"), ("window-order", " WHERE CAST(a AS TINYINT) > 0"),
    ("aggregate-order", " HAVING CAST(a AS TINYINT) > 0"), ("partition", " ORDER BY CAST(a AS TINYINT)"),
    ("update-set", " AND CAST(a AS TINYINT) > 0"), ("insert-columns", ", (CAST(a AS TINYINT))"),
    ("insert-values-row", ", (CAST(a AS TINYINT))"),
    ("with-list", " WHERE CAST(a AS TINYINT) > 0"), ("with-list", " ORDER BY CAST(a AS TINYINT)"),
    ("insert-chain", " ORDER BY CAST(a AS TINYINT)"), ("insert-chain", " LIMIT CAST(a AS TINYINT)"),
    ("cte-chain", " WHERE CAST(a AS TINYINT) > 0"), ("cte-values", " LIMIT CAST(a AS TINYINT)"),
])
def test_a_clause_read_otherwise_after_a_long_statement_is_refused(shape, clause):
    assert_refused_as_tinyint(long_statement(shape) + clause)


@pytest.mark.parametrize("source, target", [("lenient", "clickhouse"), ("postgres", "duckdb"), ("postgres", "mysql")])
def test_a_long_chain_read_back_the_same_is_its_text(source, target):
    sql = mixed_chain(plain_operands()) + " ORDER BY a LIMIT 3"
    assert korvel.transpile(sql, source, target) == sql
    assert korvel.transpile(sql + ";\n" + sql, source, target) == sql + "; " + sql


@pytest.mark.parametrize("at", [0, 50, 99])
def test_a_path_read_otherwise_in_a_long_select_list_is_refused_at_its_place(at):
    items = plain_items()
    items[at] = "v:a"
    sql = item_list(items)
    start = sql.index("v:a")
    with pytest.raises(korvel.RenderError) as info:
        korvel.transpile(sql, "snowflake", "duckdb")
    assert str(info.value) == f"duckdb reads the semi-structured path as a name: `v:a` at bytes {start}..{start + 3}"


@pytest.mark.parametrize("source, target", [
    ("lenient", "clickhouse"), ("postgres", "duckdb"), ("postgres", "mysql"), ("postgres", "sqlite"),
    ("duckdb", "postgres"), ("mysql", "ansi"),
])
def test_a_long_select_list_read_back_the_same_is_its_text(source, target):
    items = plain_items()
    items[7] = "a + 1 AS x"
    sql = item_list(items, "SELECT DISTINCT ") + " WHERE a > 1 GROUP BY c1"
    assert korvel.transpile(sql, source, target) == sql
    assert korvel.transpile(sql + ";\n" + sql, source, target) == sql + "; " + sql


def with_row_keywords(sql):
    """A query's VALUES rows as mysql writes them, each after ROW."""
    return sql.replace("VALUES (", "VALUES ROW(").replace("), (", "), ROW(")


@pytest.mark.parametrize("shape", ["values", "insert"])
@pytest.mark.parametrize("source, target", [
    ("lenient", "clickhouse"), ("postgres", "duckdb"), ("postgres", "mysql"), ("postgres", "sqlite"),
    ("duckdb", "postgres"), ("mysql", "ansi"), ("postgres", "postgres"),
])
def test_a_long_values_list_read_back_the_same_is_its_text(shape, source, target):
    sql = long_statement(shape, 7, "(a + 1, NULL)")
    text = with_row_keywords(sql) if shape == "values" and source == "mysql" else sql
    expected = with_row_keywords(sql) if shape == "values" and target == "mysql" else sql
    assert korvel.transpile(text, source, target) == expected
    assert korvel.transpile(text + ";\n" + text, source, target) == expected + "; " + expected


# A row as wide as no other is kept as read, so that a target reading rows
# of one width finds it as in the whole list.
@pytest.mark.parametrize("at", [1, 50, 99])
@pytest.mark.parametrize("shape, target, place", [
    ("values", "sqlite", "query"), ("insert", "sqlite", "values"),
    ("values", "duckdb", "query"), ("insert", "duckdb", "values"),
])
def test_a_row_of_another_width_in_a_long_values_list_is_refused(shape, target, place, at):
    sql = long_statement(shape, at, "(1, 2, 3)")
    start = sql.index("VALUES")
    excerpt = sql[start:start + 60] + "…" + sql[-60:]
    with pytest.raises(korvel.RenderError) as info:
        korvel.transpile(sql, "postgres", target)
    assert str(info.value) == f"{target} has no such {place}: `{excerpt}` at bytes {start}..{len(sql)}"
    assert korvel.transpile(long_statement(shape), "postgres", target) == long_statement(shape)


def grouped_for(target, sql):
    """The text of a mixed chain for `target`: sqlite groups set operations from left to right, so each
    INTERSECT of two operands is the subquery of all its rows there."""
    if target != "sqlite":
        return sql
    return re.sub(r"(SELECT a FROM t\d+) INTERSECT (SELECT a FROM t\d+)", r"SELECT * FROM (\1 INTERSECT \2)", sql)


@pytest.mark.parametrize("shape, piece", [
    ("with-list", "x AS (SELECT a + 1 AS a FROM u)"), ("with-list", "x(a) AS (SELECT 1 UNION ALL SELECT 2)"),
    ("insert-chain", "SELECT a + 1 FROM u"), ("cte-chain", "SELECT a + 1 FROM u WHERE b IS NULL"),
    ("cte-values", "(a + 1, NULL)"), ("with-list-in-from", "x AS (SELECT a + 1 AS a FROM u)"),
    ("with-list-in-from", "x(a) AS (SELECT 1 UNION ALL SELECT 2)"), ("with-list-in-join", "x AS (SELECT 1 AS a)"),
    ("with-list-in-in", "x AS (SELECT a + 1 AS a FROM u)"), ("with-list-nested", "x AS (SELECT a FROM u WHERE b IS NULL)"),
])
@pytest.mark.parametrize("source, target", [
    ("lenient", "clickhouse"), ("postgres", "duckdb"), ("postgres", "mysql"), ("postgres", "sqlite"),
    ("duckdb", "postgres"), ("mysql", "ansi"), ("postgres", "postgres"),
])
def test_a_long_with_list_or_query_of_a_cte_or_an_insert_read_back_the_same_is_its_text(shape, piece, source, target):
    sql = long_statement(shape, 7, piece)
    if target == "sqlite" and "EXCEPT ALL" in sql:
        # sqlite has no EXCEPT ALL: the chain there keeps its duplicates out
        with pytest.raises(korvel.RenderError, match="sqlite has no EXCEPT ALL"):
            korvel.transpile(sql, source, target)
        sql = sql.replace("EXCEPT ALL", "EXCEPT")
    text = with_row_keywords(sql) if shape == "cte-values" and source == "mysql" else sql
    expected = with_row_keywords(sql) if shape == "cte-values" and target == "mysql" else grouped_for(target, sql)
    assert korvel.transpile(text, source, target) == expected
    assert korvel.transpile(text + ";\n" + text, source, target) == expected + "; " + expected


# A long call's arguments are compared one by one as the target reads them
# back, its first four kept: a check that counts a call's arguments or
# looks for VARIADIC finds what it finds in the whole list, in the long call
# and in a short call read before it with the same first arguments.
@pytest.mark.parametrize("source, target, build", [
    ("postgres", "mysql", lambda e: f"SELECT nullif(c0, c1), coalesce({e}) FROM t"),
    ("postgres", "sqlite", lambda e: f"SELECT nullif(c0, c1), coalesce({e}) FROM t"),
    ("postgres", "mysql", lambda e: f"SELECT lag(c0, c1) OVER (ORDER BY a), coalesce({e}) FROM t"),
    ("mysql", "mysql", lambda e: f"SELECT substring(c0, c1), coalesce({e}) FROM t"),
    ("postgres", "postgres", lambda e: f"SELECT f({e}, VARIADIC a) FROM t"),
    # (duckdb has no VARIADIC argument: lenient's grammar reads one)
    ("postgres", "lenient", lambda e: f"SELECT f(c0, VARIADIC a), f({e}) FROM t"),
    ("lenient", "mysql", lambda e: f"SELECT count(DISTINCT {e}) FROM t"),
    ("postgres", "postgres", lambda e: f"SELECT a.f({e}) FROM t"),
    ("postgres", "postgres", lambda e: f"SELECT f(g({e}), 1), coalesce({e}) + 1 FROM t"),
])
def test_a_long_call_read_back_the_same_is_its_text(source, target, build):
    sql = build(", ".join(plain_elements()))
    assert korvel.transpile(sql, source, target) == sql
    assert korvel.transpile(sql + ";\n" + sql, source, target) == sql + "; " + sql


# A window call of too many arguments for the target is refused, whether
# it is the long call or one read before it with the same first arguments.
@pytest.mark.parametrize("count", [4, 5, 64, 1000])
def test_a_window_call_the_target_counts_is_refused_before_a_long_call(count):
    call = "lag(" + ", ".join(plain_elements(count)) + ") OVER (ORDER BY a)"
    sql = f"SELECT a, {call}, coalesce(" + ", ".join(plain_elements()) + ") FROM t"
    start = sql.index("lag")
    end = start + len(call)
    excerpt = sql[start:end] if end - start <= 120 else sql[start:start + 60] + "…" + sql[end - 60:end]
    with pytest.raises(korvel.RenderError) as info:
        korvel.transpile(sql, "postgres", "mysql")
    assert str(info.value) == f"mysql has no LAG window function of {count} arguments: `{excerpt}` at bytes {start}..{end}"


# What is read before a long chain or CASE or inside its first piece (a
# short chain of the same first links, a CASE of the same first arm, a
# chain inside the first link, a CASE inside the first arm) leaves the long
# one refused at its place all the same.
@pytest.mark.parametrize("at", [0, 50, 99])
@pytest.mark.parametrize("shape, build", [
    ("where", lambda terms: where_chain(terms, "SELECT a = 0 AND b = 0 OR c FROM t")),
    ("where", lambda terms: where_chain(terms, "SELECT a = 0 AND b = 0 OR a = 1 AND b = 1, c FROM t")),
    ("where", lambda terms: where_chain(["a = (a = 0 AND b = 0 OR c) AND " + terms[0]] + terms[1:])),
    ("case", lambda arms: case_item(arms, "SELECT CASE WHEN a = 0 THEN 0 END, ")),
    ("case", lambda arms: case_item(arms, "SELECT c, ")),
    ("case", lambda arms: case_item(["WHEN a = CASE WHEN a = 0 THEN 0 END THEN 0 " + arms[0]] + arms[1:])),
    ("case", lambda arms: "SELECT CASE WHEN a = 1 THEN 1 END AS x FROM t WHERE CASE " + " ".join(arms) + " END = 1"),
    ("in", lambda elements: "SELECT c0 IN (c0, c1) FROM t WHERE a IN (" + ", ".join(elements) + ")"),
    ("in", lambda elements: "SELECT * FROM t WHERE a IN (c0 IN (c0), " + ", ".join(elements) + ")"),
    ("in", lambda elements: "SELECT count(*) FROM t WHERE a IN (" + ", ".join(elements) + ") GROUP BY "
     + ", ".join(elements)),
    ("where", lambda terms: "UPDATE t SET x = f(a = 0 AND b = 0 OR c) WHERE " + " OR ".join(terms)),
    ("from", lambda tables: from_list(tables, f"SELECT (SELECT count(*) FROM {tables[0]}, u) AS k FROM ")),
    ("from", lambda tables: from_list(tables) + f" AND a IN (SELECT a FROM {tables[0]})"),
    ("from", lambda tables: from_list(tables, f"SELECT * FROM (SELECT * FROM {tables[0]}, u) AS q, ")),
    ("joins", lambda joins: join_chain_of(joins, f"SELECT (SELECT count(*) FROM t {joins[0]} {joins[1]}) AS k FROM t ")),
    ("joins", lambda joins: join_chain_of(joins, f"SELECT * FROM (t {joins[0]}) ")),
    ("joins", lambda joins: join_chain_of([f"JOIN t {joins[0]} ON u0.k = t.k"] + joins[1:])),
    ("order", lambda keys: "SELECT row_number() OVER (ORDER BY c0, c1) FROM t ORDER BY " + ", ".join(keys)),
    ("order", lambda keys: "SELECT string_agg(a, ',' ORDER BY c0) FROM t GROUP BY a ORDER BY " + ", ".join(keys)),
    ("order", lambda keys: "SELECT * FROM (SELECT a FROM u ORDER BY c0) AS q ORDER BY " + ", ".join(keys)),
    ("order", lambda keys: "SELECT a FROM t ORDER BY " + ", ".join(keys) + "; SELECT a FROM t ORDER BY c0"),
    ("chain", lambda operands: f"WITH w AS ({mixed_chain(operands[:2])}) {mixed_chain(operands)}"),
    ("chain", lambda operands: f"WITH w AS ({mixed_chain(operands)}) {mixed_chain(operands)}"),
    ("chain", lambda operands: f"INSERT INTO t (a) WITH w AS ({operands[0]}) {mixed_chain(operands)} ORDER BY a LIMIT 3"),
    ("chain", lambda operands: f"WITH d AS ({operands[0]}), c AS ({mixed_chain(operands)}) SELECT * FROM c, d"),
    ("chain", lambda operands: f"WITH d AS ({mixed_chain(operands[:2])}), c AS ({mixed_chain(operands)}) "
     "SELECT * FROM c, d"),
    ("chain", lambda operands: f"WITH c AS (WITH w AS ({mixed_chain(operands[:3])}) {mixed_chain(operands)}) "
     "SELECT * FROM c"),
    ("chain", lambda operands: f"WITH RECURSIVE c AS ({mixed_chain(operands)} ORDER BY a LIMIT 3) SELECT * FROM c"),
    ("values", lambda rows: f"WITH w AS (VALUES {rows[0]}), v AS (VALUES {', '.join(rows)}) SELECT * FROM v, w"),
    ("values", lambda rows: f"WITH w AS (VALUES {rows[0]}, {rows[1]}) INSERT INTO t VALUES {', '.join(rows)}"),
    ("values", lambda rows: f"WITH RECURSIVE v(a, b) AS (VALUES {', '.join(rows)} ORDER BY 1 LIMIT 3) "
     "SELECT * FROM v"),
    ("with-list", lambda ctes: f"WITH c0 AS (WITH {', '.join(ctes[:2])} SELECT a FROM c1), {', '.join(ctes[1:])} "
     "SELECT * FROM c0"),
    ("with-list", lambda ctes: f"WITH {', '.join(ctes)} SELECT * FROM (WITH {ctes[0]} SELECT a FROM c0) AS q"),
    ("with-list", lambda ctes: f"WITH RECURSIVE {', '.join(ctes)} SELECT * FROM c0; WITH {ctes[0]} SELECT 1"),
], ids=["short-chain", "longer-chain", "chain-in-link", "short-case", "after-item", "case-in-arm",
        "case-after-item", "short-in", "in-in-element", "in-and-group", "update-like-chain", "short-from",
        "from-after", "from-in-first", "short-joins", "joins-in-first", "joins-in-join", "short-window-order",
        "short-aggregate-order", "short-subquery-order", "order-before-short-one", "short-chain-in-cte",
        "like-chain-in-cte", "operand-in-cte-of-insert", "operand-in-cte-before", "short-chain-in-cte-before",
        "short-chain-in-inner-cte", "recursive-cte-chain", "row-in-cte-before", "rows-in-cte-of-insert",
        "recursive-cte-rows", "short-with-in-first-cte", "short-with-after", "short-with-in-next-statement"])
def test_a_long_chain_or_case_after_a_like_one_is_refused_at_its_place(shape, build, at):
    pieces = LONG_STATEMENTS[shape][0]()
    assert korvel.transpile(build(pieces), "lenient", "clickhouse") == build(pieces)
    pieces[place(at)] = {"where": "a = CAST(b AS TINYINT)", "in": "CAST(b AS TINYINT)",
                         "chain": "SELECT CAST(b AS TINYINT) FROM u", "values": "(CAST(b AS TINYINT), 'a')",
                         "with-list": "x AS (SELECT CAST(b AS TINYINT) FROM u)",
                         "from": "(SELECT CAST(b AS TINYINT) FROM u) AS q",
                         "joins": "JOIN u ON u.k = CAST(b AS TINYINT)",
                         "order": "CAST(b AS TINYINT)"}.get(shape, "WHEN a = CAST(b AS TINYINT) THEN 0")
    assert_refused_as_tinyint(build(pieces))


@pytest.mark.parametrize("shape", ["where", "case"])
@pytest.mark.parametrize("source, target", [
    ("lenient", "clickhouse"), ("postgres", "duckdb"), ("postgres", "mysql"), ("postgres", "sqlite"),
    ("duckdb", "postgres"), ("mysql", "ansi"), ("postgres", "postgres"),
])
def test_a_long_chain_or_case_read_back_the_same_is_its_text(shape, source, target):
    piece = "a + 1 > 2 AND b IS NULL" if shape == "where" else "WHEN a + 1 > 2 THEN b || 'x'"
    sql = long_statement(shape, 7, piece) + " GROUP BY a"
    if target == "mysql" or source == "mysql":
        sql = sql.replace("b || 'x'", "concat(b, 'x')")
    assert korvel.transpile(sql, source, target) == sql
    assert korvel.transpile(sql + ";\n" + sql, source, target) == sql + "; " + sql


@pytest.mark.parametrize("shape, piece", [
    ("update", "a + 1 > 2 AND b IS NULL"), ("delete", "a + 1 > 2 AND b IS NULL"),
    ("having", "a + 1 > 2 AND b IS NULL"), ("on", "a + 1 > 2 AND b IS NULL"), ("item", "a + 1 > 2 AND b IS NULL"),
    ("case-where", "WHEN a + 1 > 2 THEN b + 1"), ("in", "a + 1"), ("group", "a + 1"),
    ("from", "(SELECT a + 1 AS b FROM u) AS q"), ("from", "u LEFT JOIN v ON u.a = v.a + 1"),
    ("joins", "LEFT JOIN (SELECT a + 1 AS b FROM u) AS q ON q.b = t.a"), ("joins", "CROSS JOIN v"),
    ("partition", "a + 1"), ("plus-item", "a * 2"), ("plus-item", "(a - b)"),
])
@pytest.mark.parametrize("source, target", [
    ("lenient", "clickhouse"), ("postgres", "duckdb"), ("postgres", "mysql"), ("postgres", "sqlite"),
    ("duckdb", "postgres"), ("mysql", "ansi"), ("postgres", "postgres"),
])
def test_a_long_chain_case_or_list_anywhere_read_back_the_same_is_its_text(shape, piece, source, target):
    sql = long_statement(shape, 7, piece)
    assert korvel.transpile(sql, source, target) == sql
    assert korvel.transpile(sql + ";\n" + sql, source, target) == sql + "; " + sql


# An UPDATE's long FROM list and a DELETE's long USING list likewise, where
# the target reads them.
@pytest.mark.parametrize("shape, piece", [
    ("update-from", "(SELECT a + 1 AS b FROM u) AS q"), ("delete-using", "u LEFT JOIN v ON u.a = v.a + 1"),
])
@pytest.mark.parametrize("source, target", [
    ("lenient", "clickhouse"), ("postgres", "duckdb"), ("duckdb", "postgres"), ("postgres", "postgres"),
])
def test_a_long_from_list_of_a_data_changing_statement_read_back_the_same_is_its_text(shape, piece, source, target):
    sql = long_statement(shape, 7, piece)
    assert korvel.transpile(sql, source, target) == sql
    assert korvel.transpile(sql + ";\n" + sql, source, target) == sql + "; " + sql


# An UPDATE's long SET list, an INSERT's long column list and a long ON
# DUPLICATE KEY UPDATE list likewise, where the target reads them.
@pytest.mark.parametrize("shape, piece, source, target", [
    (shape, piece, source, target)
    for shape, piece in [("update-set", "a = b + 1"), ("insert-columns", "a"), ("insert-values-row", "a + 1")]
    for source, target in [("lenient", "clickhouse"), ("postgres", "duckdb"), ("postgres", "mysql"),
                           ("postgres", "sqlite"), ("mysql", "ansi"), ("postgres", "postgres")]
] + [("duplicate-key", "a = b + 1", "mysql", "mysql"), ("duplicate-key", "a = VALUES(b)", "lenient", "mysql")])
def test_a_long_set_or_column_list_read_back_the_same_is_its_text(shape, piece, source, target):
    sql = long_statement(shape, 7, piece)
    assert korvel.transpile(sql, source, target) == sql
    assert korvel.transpile(sql + ";\n" + sql, source, target) == sql + "; " + sql


# A piece of a long ON DUPLICATE KEY UPDATE list that mysql reads otherwise
# is refused at its place, the statement alone or in a script.
@pytest.mark.parametrize("at", [0, 1, 63, 64, 98, 99])
@pytest.mark.parametrize("head, tail", [("", ""), ("SELECT 1; ", "; SELECT 2")])
def test_a_piece_read_otherwise_in_a_long_duplicate_key_list_is_refused_at_its_place(at, head, tail):
    sql = head + long_statement("duplicate-key", at, "a = X'41'") + tail
    start = sql.index("X'41'")
    with pytest.raises(korvel.RenderError) as info:
        korvel.transpile(sql, "lenient", "mysql")
    assert str(info.value) == (
        f"mysql reads the literal as bytes, not as a bit string: `X'41'` at bytes {start}..{start + 5}")


def sort_key_for(key, source, target):
    """A sort key as transpile writes it for the target in a short ORDER BY,
    where the target's default place of nulls may add NULLS FIRST or LAST."""
    return korvel.transpile("SELECT a FROM t ORDER BY " + key, source, target).partition(" ORDER BY ")[2]


# A long sort list is written key by key as a short one is, wherever it
# stands, and read back the same.
# (sqlite reads no set operand in parentheses, nor ORDER BY in an
# aggregate's arguments; mysql writes string_agg as group_concat)
@pytest.mark.parametrize("shape, source, target", [
    (shape, source, target)
    for shape in ["order", "order-union", "order-in-parentheses", "window-order", "aggregate-order"]
    for source, target in [("lenient", "clickhouse"), ("postgres", "duckdb"), ("postgres", "mysql"),
                           ("postgres", "sqlite"), ("duckdb", "postgres"), ("mysql", "ansi"), ("postgres", "postgres")]
    if (shape, target) not in {("order-in-parentheses", "sqlite"), ("aggregate-order", "mysql"),
                               ("aggregate-order", "sqlite")}
])
def test_a_long_sort_list_anywhere_read_back_the_same_is_its_text(shape, source, target):
    plain, join = LONG_STATEMENTS[shape]
    keys = plain()
    keys[7] = "a + 1 DESC"
    expected = join([sort_key_for(key, source, target) for key in keys])
    assert korvel.transpile(join(keys), source, target) == expected
    assert korvel.transpile(join(keys) + ";\n" + join(keys), source, target) == expected + "; " + expected


# A long `||` chain, which MySQL writes as a call of as many arguments.
@pytest.mark.parametrize("source, target", [
    ("lenient", "clickhouse"), ("postgres", "duckdb"), ("postgres", "sqlite"), ("duckdb", "postgres"),
    ("postgres", "postgres"),
])
def test_a_long_concatenation_read_back_the_same_is_its_text(source, target):
    sql = long_statement("concat-where", 7, "upper(a)")
    assert korvel.transpile(sql, source, target) == sql
    assert korvel.transpile(sql + ";\n" + sql, source, target) == sql + "; " + sql


# A long ARRAY or list literal, its elements compared one by one as the
# target reads them back; a nested literal or call in any place.
@pytest.mark.parametrize("at", [0, 1, 63, 64, 98, 99])
@pytest.mark.parametrize("piece", ["ARRAY[c1, 2]", "f(a, [b])", "a || 'x'"])
@pytest.mark.parametrize("literal, source, target", [
    ("ARRAY[{}]", "postgres", "duckdb"), ("ARRAY[{}]", "duckdb", "postgres"), ("ARRAY[{}]", "postgres", "postgres"),
    ("[{}]", "duckdb", "duckdb"),
])
def test_a_long_array_literal_read_back_the_same_is_its_text(literal, source, target, at, piece):
    elements = plain_elements()
    elements[place(at)] = piece.replace("[b]", "ARRAY[b]") if literal.startswith("ARRAY") else piece
    sql = "SELECT a, " + literal.format(", ".join(elements)) + " AS x FROM t"
    assert korvel.transpile(sql, source, target) == sql
    assert korvel.transpile(sql + ";\n" + sql, source, target) == sql + "; " + sql
    assert korvel.transpile(f"SELECT * FROM ({sql}) AS q", source, target) == f"SELECT * FROM ({sql}) AS q"


# A long VALUES list or IN list in a derived table, wherever the derived
# table stands: nested in another, in a parenthesized join, after WITH,
# after a short VALUES list (which the rows' reader takes first), beside a
# subquery of the same text, or in double parentheses (read ahead as a query
# before it is taken, and compared whole; written in one pair).
DERIVED_TABLE_PLACES = {
    "nested": lambda q: f"SELECT * FROM (SELECT * FROM ({q}) AS e) AS d",
    "double-parentheses": lambda q: f"SELECT * FROM (({q})) AS d",
    "in-join": lambda q: f"SELECT * FROM (t JOIN ({q}) AS d ON TRUE)",
    "after-with": lambda q: f"SELECT * FROM (WITH w AS (SELECT 1) {q}) AS d",
    "after-short-values": lambda q: f"SELECT * FROM (VALUES (1, 'a')) AS x, ({q}) AS d",
    "beside-subquery": lambda q: f"SELECT * FROM ({q}) AS d WHERE x IN (SELECT * FROM ({q}) AS e)",
    "lateral": lambda q: f"SELECT * FROM t, LATERAL ({q}) AS d",
    "in-script": lambda q: f"SELECT 1; SELECT * FROM ({q}) AS d; SELECT 2",
    # a WITH query's body, whose rows are found likewise
    "in-cte": lambda q: f"WITH x AS (SELECT 1), d AS ({q}) SELECT * FROM d, x",
}
DERIVED_TABLE_BODIES = {
    "values": (lambda: plain_rows(600), lambda rows: "VALUES " + ", ".join(rows), "(CAST(a AS TINYINT), 'a')"),
    "in": (plain_elements, lambda elements: "SELECT * FROM t WHERE a IN (" + ", ".join(elements) + ")",
           "CAST(a AS TINYINT)"),
}


@pytest.mark.parametrize("at", [0, 1, 63, 64, 98, 99])
@pytest.mark.parametrize("body", sorted(DERIVED_TABLE_BODIES))
@pytest.mark.parametrize("where", sorted(set(DERIVED_TABLE_PLACES) - {"lateral"}))
def test_a_piece_read_otherwise_in_a_long_derived_table_is_refused_at_its_place(where, body, at):
    plain, join, piece = DERIVED_TABLE_BODIES[body]
    pieces = plain()
    pieces[place(at)] = piece
    assert_refused_as_tinyint(DERIVED_TABLE_PLACES[where](join(pieces)))


# (LATERAL only where source and target read it)
@pytest.mark.parametrize("body", sorted(DERIVED_TABLE_BODIES))
@pytest.mark.parametrize("where, source, target", [
    (where, source, target)
    for where in sorted(DERIVED_TABLE_PLACES)
    for source, target in [("lenient", "clickhouse"), ("postgres", "duckdb"), ("postgres", "mysql"),
                           ("postgres", "sqlite"), ("duckdb", "postgres"), ("mysql", "ansi"), ("postgres", "postgres")]
    if where != "lateral" or {source, target} <= {"postgres", "duckdb"}
])
def test_a_long_derived_table_read_back_the_same_is_its_text(where, body, source, target):
    plain, join, _ = DERIVED_TABLE_BODIES[body]
    pieces = plain()
    pieces[7] = "(a + 1, NULL)" if body == "values" else "a + 1"
    sql = DERIVED_TABLE_PLACES[where](join(pieces))
    written = f"SELECT * FROM ({join(pieces)}) AS d" if where == "double-parentheses" else sql
    text = with_row_keywords(sql) if source == "mysql" else sql
    expected = with_row_keywords(written) if target == "mysql" else written
    assert korvel.transpile(text, source, target) == expected


# buffer is given back after the statement), with statements after it: the
# script reads, renders and transpiles on past it, and a piece read
# otherwise after it is refused at its place.
@pytest.mark.parametrize("shape", ["call", "partition", "window-order", "aggregate-order"])
def test_a_script_goes_on_past_a_call_of_many_tokens(shape):
    plain, join = LONG_STATEMENTS[shape]
    long = join(plain(40_000))
    sql = long + "; SELECT a FROM u; " + long
    assert korvel.render_sql(sql, "lenient") == sql
    assert korvel.transpile(sql, "lenient", "clickhouse") == sql
    assert_refused_as_tinyint(long + "; SELECT CAST(a AS TINYINT) FROM u; " + long)
    assert_refused_as_tinyint(long + "; " + long.replace("c39999", "CAST(a AS TINYINT)"))


# A long row or `||` chain, the chain written as one call for a target that
# reads `||` otherwise: its fields or operands compared one by one as the
# target reads them back, a piece read otherwise anywhere is refused at its
# place, the statement alone, in a script, in a WHERE or in a subquery.
LONG_LITERALS = {
    "row": lambda parts: "ROW(" + ", ".join(parts) + ")",
    "grouped-row": lambda parts: "(" + ", ".join(parts) + ")",
    "concat": lambda parts: " || ".join(parts),
}
LITERAL_PLACES = {
    "item": lambda e: "SELECT a, " + e + " AS x FROM t",
    "script": lambda e: "SELECT 1; SELECT " + e + "; SELECT 2",
    "where": lambda e: "SELECT * FROM t WHERE " + e + " IS NOT NULL",
    "subquery": lambda e: "SELECT * FROM (SELECT " + e + " AS x FROM t) AS q",
}


@pytest.mark.parametrize("at", [0, 1, 2, 3, 4, 63, 64, 99])
@pytest.mark.parametrize("where", sorted(LITERAL_PLACES))
@pytest.mark.parametrize("shape, target", [("row", "duckdb"), ("grouped-row", "duckdb"), ("concat", "mysql")])
def test_a_piece_read_otherwise_in_a_long_row_or_concatenation_is_refused_at_its_place(shape, target, where, at):
    parts = plain_elements()
    parts[place(at)] = "X'41'"
    sql = LITERAL_PLACES[where](LONG_LITERALS[shape](parts))
    start = sql.index("X'41'")
    with pytest.raises(korvel.RenderError) as info:
        korvel.transpile(sql, "postgres", target)
    assert str(info.value) == (
        f"{target} reads the literal as bytes, not as a bit string: `X'41'` at bytes {start}..{start + 5}")


# A long row or struct literal read back the same; rows of one, two or three
# fields beside it, and a nested row or call in any place, keep their
# fields; names first met in its fields and met again after it are the
# same names.
@pytest.mark.parametrize("at", [0, 1, 2, 3, 63, 64, 99])
@pytest.mark.parametrize("piece", ["ROW(c1)", "(c1, 2)", "(c1, 2, 3)", "f(a, ROW(b, c))"])
@pytest.mark.parametrize("literal, source, target", [
    ("ROW({})", "postgres", "duckdb"), ("ROW({})", "duckdb", "postgres"), ("({})", "postgres", "postgres"),
    ("ROW({})", "duckdb", "duckdb"), ("{{{}}}", "duckdb", "duckdb"),
])
def test_a_long_row_or_struct_literal_read_back_the_same_is_its_text(literal, source, target, at, piece):
    elements = plain_elements()
    elements[place(at)] = piece
    if literal.startswith("{{"):
        elements = [f"'k{i}': {e}" for i, e in enumerate(elements)]
    sql = ("SELECT a, ROW(c0), (c0, c1), (c0, c1, c2), " + literal.format(", ".join(elements))
           + " AS x FROM t WHERE c70 = c999 AND b = 1 ORDER BY c998, k70")
    assert korvel.transpile(sql, source, target) == sql
    assert korvel.transpile(sql + ";\n" + sql, source, target) == sql + "; " + sql
    assert korvel.transpile(f"SELECT * FROM ({sql}) AS q", source, target) == f"SELECT * FROM ({sql}) AS q"


# A short row's field count beside a long list holds: OVERLAPS takes rows
# of two fields, a lambda a row of names.
@pytest.mark.parametrize("sql, dialect", [
    ("SELECT * FROM t WHERE (c0, c1) OVERLAPS (c2, c3) AND x IN ({})", "postgres"),
    ("SELECT list_transform(y, (c0, c1, c2) -> c0) AS z, [{}] AS w", "duckdb"),
    ("SELECT * FROM t WHERE (c0, c1) IN ((c0, c1), (c2, c3)) AND x IN ({})", "postgres"),
])
def test_a_short_row_beside_a_long_list_keeps_its_fields(sql, dialect):
    sql = sql.format(", ".join(plain_elements()))
    assert korvel.transpile(sql, dialect, dialect) == sql


# A long `||` chain for MySQL is one CONCAT call of its operands, read back
# as that call; a chain below another operator or holding a nested call
# likewise.
@pytest.mark.parametrize("at", [0, 1, 63, 64, 99])
@pytest.mark.parametrize("head, tail", [
    ("SELECT ", " AS s FROM t"), ("SELECT * FROM t WHERE ", " = 'x'"), ("SELECT 1; SELECT ", "; SELECT 2"),
])
def test_a_long_concatenation_for_mysql_is_one_call_read_back(head, tail, at):
    operands = plain_elements()
    operands[place(at)] = "upper(a || b)"
    sql = head + " || ".join(operands) + tail
    written = ", ".join("upper(CONCAT(a, b))" if o.startswith("upper") else o for o in operands)
    assert korvel.transpile(sql, "postgres", "mysql") == head + "CONCAT(" + written + ")" + tail
