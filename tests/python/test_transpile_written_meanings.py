"""The read-back of the meaning rows the printer records as it writes them (types, operands, operands made
text, expressions, operators, predicates, calls, prefix operations, statement forms): the target's node of exactly the row's text is the source's node, its operands compared where they were
written, wherever the text lands (in a chain's link, a cast of a cast, a later batch of a script)."""

import pytest

import korvel

# (source, target, statement, the text written, or "!" and the refusal)
WRITTEN = [
    ('sqlite', 'postgres', 'SELECT a + b / 0 - c * 7 % 0 FROM t', 'SELECT a + b / NULLIF(0, 0) - c * 7 % NULLIF(0, 0) FROM t'),
    ('sqlite', 'duckdb', 'SELECT 1 << 63, x FROM t WHERE y / 0 IS NULL', "!duckdb shifts otherwise than the source engine by a negative count, past the integer's width or from a negative number: `1 << 63` at bytes 7..14"),
    ('postgres', 'mysql', 'SELECT CAST((a IS DISTINCT FROM b) AS VARCHAR), (a IS DISTINCT FROM b)::VARCHAR::TEXT FROM t', "SELECT CAST(CASE (NOT (a <=> b)) WHEN 1 THEN 'true' WHEN 0 THEN 'false' END AS CHARACTER), CAST(CAST(CASE (NOT (a <=> b)) WHEN 1 THEN 'true' WHEN 0 THEN 'false' END AS CHARACTER) AS CHARACTER) FROM t"),
    ('postgres', 'sqlite', "SELECT (1 = 1) || 'a' || (2 < 1), CAST(a IN (1, 2) AS TEXT) FROM t", "SELECT CASE 1 = 1 WHEN 1 THEN 'true' WHEN 0 THEN 'false' END || 'a' || CASE 2 < 1 WHEN 1 THEN 'true' WHEN 0 THEN 'false' END, CAST(CASE a IN (1, 2) WHEN 1 THEN 'true' WHEN 0 THEN 'false' END AS TEXT) FROM t"),
    ('sqlite', 'postgres', 'SELECT CAST(7 / 0 = 1 AS TEXT), TRUE || (5 % 0) FROM t', 'SELECT CAST(CAST(7 / NULLIF(0, 0) = 1 AS INTEGER) AS TEXT), CAST(TRUE AS INTEGER) || 5 % NULLIF(0, 0) FROM t'),
    ('duckdb', 'postgres', 'CREATE TABLE t (a TINYINT, b FLOAT, c HUGEINT[], d STRUCT(x UTINYINT))', '!postgres has no STRUCT type: `STRUCT(x UTINYINT)` at bytes 51..69'),
    ('duckdb', 'postgres', 'SELECT CAST(a AS FLOAT)::DECIMAL, [1]::TINYINT[] FROM t', 'SELECT CAST(CAST(a AS REAL) AS DOUBLE PRECISION)::NUMERIC(18, 3), ARRAY[1]::SMALLINT[] FROM t'),
    ('mysql', 'duckdb', 'SELECT CAST(a AS UNSIGNED), CAST(b AS SIGNED), CAST(c AS CHAR) FROM t', 'SELECT CAST(a AS UInt64), CAST(b AS BIGINT), CAST(c AS CHAR) FROM t'),
    ('bigquery', 'duckdb', 'SELECT CAST(a AS INT64), CAST(b AS FLOAT64) FROM t', 'SELECT CAST(a AS BIGINT), CAST(b AS DOUBLE PRECISION) FROM t'),
    # duckdb's tinyint, in any case, read back as sqlite's TINYINT, the type each engine means by it
    ('duckdb', 'sqlite', 'SELECT CAST(c AS tinyint)', 'SELECT CAST(c AS TINYINT)'),
    ('duckdb', 'bigquery', 'SELECT CAST(200 AS TINYINT)', 'SELECT CAST(200 AS TINYINT)'),
    # expression rows: postfix links of a chain, a row within a text operand's row of the same node, rows in rows
    ('postgres', 'sqlite', 'SELECT ((a + b) IS UNKNOWN) IS NOT UNKNOWN, POSITION((x IS UNKNOWN)::TEXT IN y) FROM t', "SELECT a + b IS NULL IS NOT NULL, instr(y, CAST(CASE x IS NULL WHEN 1 THEN 'true' WHEN 0 THEN 'false' END AS TEXT)) FROM t"),
    ('postgres', 'sqlite', "SELECT POSITION('a' IN POSITION('b' IN c)::TEXT), (a < b) IS NOT UNKNOWN = c FROM t", "SELECT instr(CAST(instr(c, 'b') AS TEXT), 'a'), a < b IS NOT NULL = c FROM t"),
    ('mysql', 'postgres', "SELECT DATE '2024-01-01' + INTERVAL (a + 1) DAY, d - INTERVAL a / 0 HOUR FROM t", "SELECT DATE '2024-01-01' + ((a + 1) * INTERVAL '1' DAY), d - (a / CAST(NULLIF(0, 0) AS DOUBLE PRECISION) * INTERVAL '1' HOUR) FROM t"),
    ('sqlite', 'postgres', 'SELECT a IN () IS NULL, (b NOT IN ()) = c, x FROM t', 'SELECT FALSE IS NULL, TRUE = c, x FROM t'),
    ('bigquery', 'duckdb', 'SELECT STRUCT(1 AS a, STRUCT(b AS c) AS d), STRUCT<x INT64>(y / 0) FROM t', "SELECT {'a': 1, 'd': {'c': b}}, CAST({'x': y / 0} AS STRUCT(x BIGINT)) FROM t"),
    ('bigquery', 'duckdb', 'SELECT STRUCT(1, 2 AS b) FROM t', '!duckdb has no struct of a field without a name: `STRUCT(1, 2 AS b)` at bytes 7..24'),
    # operator rows: a link whose operator a row wrote, held back as a chain's operand or its left operand a chain's
    # link; operations written apart inside chains and in one another; the two rows written the other way
    ('postgres', 'duckdb', 'SELECT CAST(a AS INT4) / 2 IS NULL, (CAST(a AS INT4) / 2)::TEXT, 1 + 7 / 2 * 3 FROM t', 'SELECT CAST(a AS INTEGER) // 2 IS NULL, (CAST(a AS INTEGER) // 2)::TEXT, 1 + 7 // 2 * 3 FROM t'),
    ('duckdb', 'postgres', 'SELECT x / CAST(3 AS REAL) / 2, (CAST(7 AS REAL) / 2.5) IS NULL FROM t', 'SELECT CAST(x AS REAL) / CAST(3 AS REAL) / CAST(2 AS DOUBLE PRECISION), CAST(7 AS REAL) / CAST(2.5 AS REAL) IS NULL FROM t'),
    ('mysql', 'sqlite', 'SELECT (a DIV b) IS NULL, 7 DIV 2 DIV c, CAST(7 AS DECIMAL(10,2)) DIV 2 FROM t', 'SELECT CAST(a / b AS INTEGER) IS NULL, CAST(7 / 2 / c AS INTEGER), CAST(CAST(7 AS DECIMAL(10, 2)) / CAST(2 AS REAL) AS INTEGER) FROM t'),
    ('postgres', 'mysql', 'SELECT a || b || (c IS DISTINCT FROM d) || e, 2 ^ 3 ^ 2 FROM t', "SELECT CONCAT(a, b, CASE (NOT (c <=> d)) WHEN 1 THEN 'true' WHEN 0 THEN 'false' END, e), POWER(POWER(2, 3), 2) FROM t"),
    ('postgres', 'sqlite', 'SELECT ((x IS TRUE) IS NOT FALSE) = y, (a < b) IS TRUE FROM t', 'SELECT x IS TRUE IS NOT FALSE = y, a < b IS TRUE FROM t'),
    ('postgres', 'duckdb', 'SELECT (a ^@ b) IS NULL, NOT a ^@ b || c FROM t', 'SELECT a ^@ b IS NULL, NOT a ^@ b || c FROM t'),
    ('sqlite', 'bigquery', 'SELECT a + 7 / 2 FROM t', '!bigquery reads the operation differently: `7 / 2` at bytes 11..16'),
    # predicate rows: a LIKE in other words as a chain's link and as its operand, both rows at once
    ('postgres', 'sqlite', "SELECT ('abc' ILIKE 'A%') IS NULL, NOT 'x' NOT ILIKE 'b_' = y, (x LIKE 'a\\%') = ('z' ILIKE 'w\\_') FROM t", "SELECT 'abc' LIKE 'A%' IS NULL, NOT 'x' NOT LIKE 'b_' = y, x LIKE 'a\\%' ESCAPE '\\' = ('z' LIKE 'w\\_' ESCAPE '\\') FROM t"),
    ('duckdb', 'postgres', "SELECT x LIKE 'a\\%' AND y NOT LIKE ('b' || z), (x LIKE '%\\') IS TRUE FROM t", "SELECT x LIKE 'a\\%' ESCAPE '' AND y NOT LIKE 'b' || z ESCAPE '', x LIKE '%\\' ESCAPE '' IS TRUE FROM t"),
    # call rows: a cast or its operand as a call, in a cast of a cast, as a chain's link, around an operand that is one
    ('postgres', 'duckdb', 'SELECT CAST(CAST(x AS VARCHAR(3)) AS TEXT), CAST(y::TEXT AS CHAR(2)) || z, CAST(x AS VARCHAR(3)) IS NULL FROM t', "SELECT CAST(substr(CAST(x AS VARCHAR(3)), 1, 3) AS TEXT), rtrim(substr(CAST(y::TEXT AS CHAR(2)) || '  ', 1, 2), ' ') || z, substr(CAST(x AS VARCHAR(3)), 1, 3) IS NULL FROM t"),
    ('postgres', 'sqlite', 'SELECT CAST(CAST(y AS REAL) AS DECIMAL(5, 1)), CAST(a + b AS DECIMAL(5, 1)) / 2, CAST(x AS DECIMAL(5, 1)) IS NULL FROM t', 'SELECT CAST(ROUND(CAST(y AS REAL), 1) AS DECIMAL(5, 1)), CAST(ROUND(a + b, 1) AS DECIMAL(5, 1)) / CAST(2 AS REAL), CAST(ROUND(x, 1) AS DECIMAL(5, 1)) IS NULL FROM t'),
    ('snowflake', 'duckdb', 'SELECT v:a.b::string IS NULL, (w::variant):c::string FROM t', "SELECT json_extract_string(v, '$.a.b')::string IS NULL, json_extract_string(w::variant, '$.c')::string FROM t"),
    ('sqlite', 'duckdb', "SELECT CAST(CAST(7 AS DECIMAL(10,2)) AS TEXT), CAST('7' AS NUMERIC(5, 1)) / 2 = 3 FROM t", "SELECT CAST(CAST(7 AS BIGINT) AS TEXT), CAST('7' AS BIGINT) // 2 = 3 FROM t"),
    # prefix rows: sqlite's plus written as its operand, the operand in another row's words, a run, a chain's operand
    ('sqlite', 'duckdb', "SELECT +'7' * 2, - +'7', 7 / + +2, (+a) IS NULL, CAST(+b AS TEXT), +x || 'y' FROM t", "SELECT 7 * 2, -7, 7 // 2, a IS NULL, CAST(b AS TEXT), x || 'y' FROM t"),
    ('sqlite', 'postgres', "SELECT 1 + +(a + b) * 2, + - 1, +(x IS NULL) = y, +'2' % +'3' FROM t", 'SELECT 1 + (a + b) * 2, -1, (x IS NULL) = y, 2 % 3 FROM t'),
    # statement form rows: a set operation written inside the subquery of its rows, compared there as any query is
    # (a join the target reads otherwise inside it is refused), and such a subquery within another's
    ('duckdb', 'sqlite', 'SELECT 1 UNION SELECT 2 INTERSECT SELECT CAST(c AS tinyint) FROM t', 'SELECT 1 UNION SELECT * FROM (SELECT 2 INTERSECT SELECT CAST(c AS TINYINT) FROM t)'),
    ('duckdb', 'sqlite', 'SELECT 1 UNION SELECT 2 INTERSECT SELECT c FROM t POSITIONAL JOIN u', '!sqlite reads the table differently, in its alias: `t` at bytes 48..49'),
    ('duckdb', 'sqlite', 'SELECT 1 UNION ALL (SELECT 2 UNION SELECT 3 INTERSECT SELECT x FROM t) ORDER BY 1', 'SELECT 1 UNION ALL SELECT * FROM (SELECT 2 UNION SELECT * FROM (SELECT 3 INTERSECT SELECT x FROM t)) ORDER BY 1 NULLS LAST'),
    # an UPDATE whose SET columns lose the table's qualifier: each member, the columns' names and values, the other
    # assignments whole, compared where written (rows within them too); a qualifier of another table is refused
    ('mysql', 'duckdb', 'UPDATE s.o SET s.o.d = DEFAULT, o.e = o.e / 0, f = 1 WHERE o.a = 1', 'UPDATE s.o SET d = DEFAULT, e = o.e / NULLIF(0, 0), f = 1 WHERE o.a = 1'),
    ('snowflake', 'duckdb', 'WITH w AS (SELECT 1 AS k) UPDATE o AS x SET x.d = w.k, e = 2 FROM w WHERE x.a = w.k', 'WITH w AS (SELECT 1 AS k) UPDATE o AS x SET d = w.k, e = 2 FROM w WHERE x.a = w.k'),
    ('snowflake', 'duckdb', 'UPDATE o SET o.d = 1, p.e = 2', '!duckdb has no qualified column name in SET: `p.e = 2` at bytes 22..29'),
    # mysql's `^` (exclusive or) is duckdb's power: read back otherwise in a column's value, an assignment kept whole
    ('mysql', 'duckdb', 'UPDATE o SET o.d = a ^ b', '!duckdb reads the operation differently, in its op: `a ^ b` at bytes 19..24'),
    ('mysql', 'duckdb', 'UPDATE o SET o.d = 1, e = a ^ b', '!duckdb reads the operation differently, in its op: `a ^ b` at bytes 26..31'),
    # a value, or a member, that the target does not read is refused where it was written
    ('snowflake', 'duckdb', 'UPDATE o SET o.d = v:a', '!duckdb reads the `:` path as a name with an alias: `v:a` at bytes 19..22'),
    ('snowflake', 'duckdb', 'UPDATE o SET o.d = 1 WHERE v:a = 1', '!duckdb reads the `:` path as a name with an alias: `v:a` at bytes 27..30'),
    # a query whose ORDER BY ALL is written as positions: its other members compared where written (a join the target
    # reads otherwise is refused), in a subquery and with a WITH and a LIMIT
    ('duckdb', 'sqlite', 'SELECT a, CAST(c AS tinyint) FROM t ORDER BY ALL', 'SELECT a, CAST(c AS TINYINT) FROM t ORDER BY 1 NULLS LAST, 2 NULLS LAST'),
    ('duckdb', 'sqlite', 'SELECT a, c FROM t POSITIONAL JOIN u ORDER BY ALL', '!sqlite reads the table differently, in its alias: `t` at bytes 17..18'),
    # (duckdb's quotient by 0 is an infinity, refused for postgres: a divisor of 2)
    ('duckdb', 'postgres', 'WITH w AS (SELECT 1 AS a) SELECT a, a / 2 FROM w WHERE a IN (SELECT b FROM u ORDER BY ALL DESC) ORDER BY ALL LIMIT 2 OFFSET 1', 'WITH w AS (SELECT 1 AS a) SELECT a, a / CAST(2 AS DOUBLE PRECISION) FROM w WHERE a IN (SELECT b FROM u ORDER BY 1 DESC NULLS LAST) ORDER BY 1, 2 LIMIT 2 OFFSET 1'),
]


@pytest.mark.parametrize("source,target,sql,expected", WRITTEN)
def test_a_recorded_meaning_reads_back_where_it_was_written(source, target, sql, expected):
    if expected.startswith("!"):
        with pytest.raises(korvel.RenderError) as e:
            korvel.transpile(sql, source, target)
        assert str(e.value) == expected[1:]
    else:
        assert korvel.transpile(sql, source, target) == expected


def test_the_rows_of_every_batch_of_a_script_read_back():
    # enough statements for three batches of the script (a batch reads about 1 MB), each holding rows of every recorded list
    statement = "SELECT a / 0, CAST(b AS TINYINT), (c = 1) || 'x' FROM t"
    script = "; ".join([statement] * 40000)
    written = korvel.transpile(script, "sqlite", "postgres")
    one = korvel.transpile(statement, "sqlite", "postgres")
    assert written == "; ".join([one] * 40000)
    assert "NULLIF(0, 0)" in one and "AS BIGINT), " in one and "AS INTEGER) || " in one


@pytest.mark.parametrize("source, target", [("duckdb", "postgres"), ("postgres", "duckdb")])
def test_a_long_chain_of_a_row_written_in_its_chain_is_written_whole(source, target):
    # duckdb's starts-with operation is postgres's operator of its own: both are written in the chain's loop and
    # compared in one, so a chain of any length is written whole
    sql = "SELECT " + " ^@ ".join(["a"] * 50000)
    assert korvel.transpile(sql, source, target) == sql
    assert korvel.render_document(korvel.parse(sql, source), target) == sql
