"""Every transpile refusal has one form: the target dialect by its name, what it does instead in SQL words, and
the input's construct, quoted last with its bytes in the input; the construct is the innermost one whose rendering
the target could not read. Over a fixed sample of a corpus of real statements (tools/transpile_refusals.py writes
it and checks the whole corpus), and the rows where the target's grammar stopped away from the cause."""

import json
import pathlib

import pytest

import korvel
from helpers import ENGINE_ORACLES, engine_connection, engine_rows, load_tool

refusal_form = load_tool("transpile_refusals")

SAMPLE = [json.loads(line) for line in
          (pathlib.Path(__file__).parent.parent / "data" / "transpile_sample.jsonl").read_text(encoding="utf-8")
          .splitlines()]


def refusal(sql, source, target):
    with pytest.raises(korvel.RenderError) as info:
        korvel.transpile(sql, source_dialect=source, target_dialect=target)
    return str(info.value)


# A refusal in the target's words for what it lacks, with the construct's
# own span, and a statement the target's engine refuses (or reads otherwise)
# for that lack: the words are the engine's truth.
LACKING_ROWS = [
    # the qualifier that names no updated table is left: duckdb's SET takes a
    # bare column
    ("snowflake", "duckdb", "UPDATE o SET x.d = 1 FROM t AS x",
     "duckdb has no qualified column name in SET: `x.d = 1` at bytes 13..20",
     "UPDATE o SET x.d = 1 FROM t AS x"),
    # duckdb's struct is `{'a': 1}`: each field named, a name once (of any case)
    ("bigquery", "duckdb", "SELECT STRUCT(1 AS a, 2)",
     "duckdb has no struct of a field without a name: `STRUCT(1 AS a, 2)` at bytes 7..24", "SELECT {'a': 1, 2}"),
    ("bigquery", "duckdb", "SELECT STRUCT(1 AS a, 2 AS A)",
     "duckdb has no struct of two fields named A: `STRUCT(1 AS a, 2 AS A)` at bytes 7..29", "SELECT {'a': 1, 'A': 2}"),
    ("bigquery", "duckdb", "SELECT STRUCT<a INT64>(1 AS a)",
     "duckdb has no typed STRUCT<...>(...) constructor: `STRUCT<a INT64>(1 AS a)` at bytes 7..30",
     "SELECT STRUCT<a INTEGER>(1 AS a)"),
    # the operand is the cause, not the operator between it and the number
    ("duckdb", "sqlite", "SELECT (interval '1 days') * 0.5",
     "sqlite has no INTERVAL literal and reads it as a name with an alias: `interval '1 days'` at bytes 8..25",
     "SELECT (interval '1 days') * 0.5"),
    ("duckdb", "sqlite", "SELECT 0.5 * (interval '1 days')",
     "sqlite has no INTERVAL literal and reads it as a name: `interval '1 days'` at bytes 14..31",
     "SELECT interval '1 days'"),
    # sqlite's LIKE folds ASCII letters only
    ("duckdb", "sqlite", "SELECT s ILIKE 'straße' FROM t",
     "sqlite has no ILIKE of text not ASCII: `s ILIKE 'straße'` at bytes 7..24", "SELECT s ILIKE 'straße' FROM t"),
    ("duckdb", "sqlite", "SELECT s ILIKE pat FROM t",
     "sqlite has no ILIKE of text not known to be ASCII: `s ILIKE pat` at bytes 7..18", "SELECT s ILIKE pat FROM t"),
    ("duckdb", "sqlite", "SELECT count(*) FROM parent.child.t2",
     "sqlite has no names of 3 parts here: `parent.child.t2` at bytes 21..36", "SELECT count(*) FROM parent.child.t2"),
    ("duckdb", "sqlite", "CREATE TABLE parent.child.t1 (i INTEGER)",
     "sqlite has no names of 3 parts here: `parent.child.t1` at bytes 13..28",
     "CREATE TABLE parent.child.t1 (i INTEGER)"),
    ("duckdb", "sqlite", "SELECT * FROM (VALUES (1, 10)) AS tbl(i, j)",
     "sqlite has no column names in a table alias: `tbl(i, j)` at bytes 34..43",
     "SELECT * FROM (VALUES (1, 10)) AS tbl(i, j)"),
    ("duckdb", "sqlite", "SELECT a FROM test LIMIT 40 PERCENT",
     "sqlite has no LIMIT ... PERCENT: `LIMIT 40 PERCENT` at bytes 19..35", "SELECT 1 LIMIT 40 PERCENT"),
    ("duckdb", "postgres", "CREATE TABLE unit (price INTEGER, total AS (price * 2))",
     "postgres has no generated column `AS (...)`: `AS (price * 2)` at bytes 40..54",
     "CREATE TABLE unit (price INTEGER, total AS (price * 2))"),
    ("postgres", "sqlite", "CREATE TABLE p (a int) PARTITION BY LIST (a)",
     "sqlite has no PARTITION BY LIST of a table: `PARTITION BY LIST (a)` at bytes 23..44",
     "CREATE TABLE p (a int) PARTITION BY LIST (a)"),
    ("postgres", "duckdb", "SELECT * FROM atest2 FOR UPDATE",
     "duckdb has no row locking (FOR UPDATE, FOR SHARE): `FOR UPDATE` at bytes 21..31", "SELECT 1 FOR UPDATE"),
    ("duckdb", "postgres", "SELECT TRY_CAST(i AS USMALLINT) FROM t",
     "postgres has no TRY_CAST: `TRY_CAST(i AS USMALLINT)` at bytes 7..31", "SELECT TRY_CAST(1 AS INT)"),
    ("duckdb", "sqlite", "SELECT CAST(a AS MAP(VARCHAR, VARCHAR)) FROM t",
     "sqlite has no MAP type: `MAP(VARCHAR, VARCHAR)` at bytes 17..38", "SELECT CAST(a AS MAP(VARCHAR, VARCHAR))"),
    ("duckdb", "postgres", "SELECT CAST(a AS UNION(n INTEGER, s VARCHAR)) FROM t",
     "postgres has no UNION type: `UNION(n INTEGER, s VARCHAR)` at bytes 17..44",
     "SELECT CAST(a AS UNION(n INTEGER, s VARCHAR))"),
    ("mysql", "sqlite", "CREATE TABLE t2 (a int) engine=ndbcluster",
     "sqlite has no ENGINE table option: `engine=ndbcluster` at bytes 24..41",
     "CREATE TABLE t2 (a int) engine=ndbcluster"),
    ("mysql", "sqlite", "CREATE TABLE src (c1 INT NOT NULL AUTO_INCREMENT)",
     "sqlite has no AUTO_INCREMENT: `AUTO_INCREMENT` at bytes 34..48",
     "CREATE TABLE src (c1 INT NOT NULL AUTO_INCREMENT)"),
    ("duckdb", "sqlite", "SELECT * EXCLUDE (a) FROM t", "sqlite has no `* EXCLUDE`: `* EXCLUDE (a)` at bytes 7..20",
     "SELECT * EXCLUDE (a) FROM t"),
    ("postgres", "duckdb", "SELECT JSON_QUERY(jsonb '[]', '$[*]' ERROR ON EMPTY ERROR ON ERROR)",
     "duckdb has no SQL/JSON form of JSON_QUERY: `JSON_QUERY(jsonb '[]', '$[*]' ERROR ON EMPTY ERROR ON ERROR)` "
     "at bytes 7..67", "SELECT JSON_QUERY('[]', '$[*]' ERROR ON EMPTY ERROR ON ERROR)"),
    # a kind of type, clause or call part the target has none of, named so,
    # not "such" of the construct holding it
    ("duckdb", "postgres", "SELECT CAST(a AS STRUCT(i INTEGER)) FROM t",
     "postgres has no STRUCT type: `STRUCT(i INTEGER)` at bytes 17..34", "SELECT CAST(a AS STRUCT(i INTEGER))"),
    ("mysql", "postgres", "CREATE TABLE t (a INT UNSIGNED)", "postgres has no UNSIGNED type: `INT UNSIGNED` at bytes 18..30",
     "CREATE TABLE t (a INT UNSIGNED)"),
    ("mysql", "duckdb", "CREATE TABLE t (a INT(11))",
     "duckdb has no display width of an integer type: `INT(11)` at bytes 18..25", "CREATE TABLE u (a INT(11))"),
    ("mysql", "duckdb", "CREATE TABLE t (a DOUBLE ZEROFILL)", "duckdb has no ZEROFILL: `DOUBLE ZEROFILL` at bytes 18..33",
     "CREATE TABLE u (a DOUBLE ZEROFILL)"),
    ("mysql", "duckdb", "CREATE TABLE t (c VARCHAR(3) CHARACTER SET latin1)",
     "duckdb has no CHARACTER SET of a column's type: `VARCHAR(3) CHARACTER SET latin1` at bytes 18..49",
     "CREATE TABLE u (c VARCHAR(3) CHARACTER SET latin1)"),
    ("postgres", "duckdb", "CREATE TABLE p (a int) PARTITION BY RANGE (a)",
     "duckdb has no PARTITION BY RANGE of a table: `PARTITION BY RANGE (a)` at bytes 23..45",
     "CREATE TABLE p (a int) PARTITION BY RANGE (a)"),
    ("mysql", "duckdb", "UPDATE t SET a = 1 LIMIT 2", "duckdb has no LIMIT in UPDATE: `LIMIT 2` at bytes 19..26",
     "UPDATE t SET a = 1 LIMIT 2"),
    ("postgres", "duckdb", "ALTER TABLE t ADD COLUMN b INT, ADD COLUMN c INT",
     "duckdb has no ALTER TABLE of several actions: `ALTER TABLE t ADD COLUMN b INT, ADD COLUMN c INT` at bytes 0..48",
     "ALTER TABLE t ADD COLUMN b INT, ADD COLUMN c INT"),
    ("postgres", "duckdb", "PREPARE q (int) AS SELECT $1",
     "duckdb has no PREPARE of parameter types: `PREPARE q (int) AS SELECT $1` at bytes 0..28", "PREPARE q (int) AS SELECT $1"),
    ("postgres", "duckdb", "CREATE TABLE c (x INT) INHERITS (p)", "duckdb has no INHERITS: `INHERITS` at bytes 23..31",
     "CREATE TABLE c (x INT) INHERITS (t)"),
    ("postgres", "duckdb", "CREATE TABLE t (f1 int COMPRESSION pglz)",
     "duckdb has no COMPRESSION of a column: `f1 int COMPRESSION pglz` at bytes 16..39",
     "CREATE TABLE u (f1 int COMPRESSION pglz)"),
    ("postgres", "duckdb", "SELECT '1' IS JSON", "duckdb has no IS JSON predicate: `'1' IS JSON` at bytes 7..18",
     "SELECT '1' IS JSON"),
    ("duckdb", "sqlite", "SELECT EXTRACT(year FROM d) FROM t", "sqlite has no EXTRACT: `EXTRACT(year FROM d)` at bytes 7..27",
     "SELECT EXTRACT(year FROM a) FROM t"),
    ("postgres", "sqlite", "SELECT d + INTERVAL '5' DAY FROM t",
     "sqlite has no INTERVAL literal: `INTERVAL '5' DAY` at bytes 11..27", "SELECT a + INTERVAL '5' DAY FROM t"),
    ("postgres", "sqlite", "SELECT TIME WITH TIME ZONE '11:00-5'",
     "sqlite has no TIME WITH TIME ZONE literal: `TIME WITH TIME ZONE '11:00-5'` at bytes 7..36",
     "SELECT TIME WITH TIME ZONE '11:00-5'"),
    ("postgres", "sqlite", "SELECT 'abc' SIMILAR TO 'a%'", "sqlite has no SIMILAR TO: `'abc' SIMILAR TO 'a%'` at bytes 7..28",
     "SELECT 'abc' SIMILAR TO 'a%'"),
    ("duckdb", "sqlite", "SELECT f(a, b := 1)",
     "sqlite has no named arguments in a call: `f(a, b := 1)` at bytes 7..19", "SELECT f(a, b := 1)"),
    ("duckdb", "sqlite", "SELECT percentile_disc(0.5) WITHIN GROUP (ORDER BY a) FROM t",
     "sqlite has no WITHIN GROUP: `percentile_disc(0.5) WITHIN GROUP (ORDER BY a)` at bytes 7..53",
     "SELECT percentile_disc(0.5) WITHIN GROUP (ORDER BY a) FROM t"),
    ("duckdb", "postgres", "SELECT first_value(a IGNORE NULLS) OVER (ORDER BY b) FROM t",
     "postgres has no IGNORE NULLS: `first_value(a IGNORE NULLS) OVER (ORDER BY b)` at bytes 7..52",
     "SELECT first_value(a IGNORE NULLS) OVER (ORDER BY b) FROM t"),
    ("postgres", "sqlite", "CREATE TABLE t (a INT GENERATED ALWAYS AS IDENTITY)",
     "sqlite has no identity columns (GENERATED ... AS IDENTITY): `GENERATED ALWAYS AS IDENTITY` at bytes 22..50",
     "CREATE TABLE u (a INT GENERATED ALWAYS AS IDENTITY)"),
    ("postgres", "sqlite", "CREATE TABLE c (x INT, EXCLUDE USING gist (x WITH =))",
     "sqlite has no exclusion constraints (EXCLUDE USING): `EXCLUDE USING gist (x WITH =)` at bytes 23..52",
     "CREATE TABLE c (x INT, EXCLUDE USING gist (x WITH =))"),
    ("mysql", "postgres", "CREATE TABLE t (a INT) charset utf8mb4",
     "postgres has no CHARSET table option: `charset utf8mb4` at bytes 23..38", "CREATE TABLE t (a INT) charset utf8mb4"),
    ("mysql", "postgres", "CREATE TABLE t (a INT) SELECT 1",
     "postgres has no query after a table's columns (CREATE TABLE ... SELECT): `SELECT 1` at bytes 23..31",
     "CREATE TABLE t (a INT) SELECT 1"),
    # the cause inside the construct the target stopped in, with its own
    # span: an operand of a set operation that keeps its parentheses for what
    # it holds (sqlite reads none; ORDER BY and LIMIT come after the last
    # operand only), a clause of a query inside a FROM item or a subquery, a
    # join's keywords, a column's type, a referential action, a statement in
    # a trigger's body
    ("duckdb", "sqlite", "(SELECT a FROM t ORDER BY a) UNION SELECT b FROM u",
     "sqlite has no ORDER BY in an operand of a set operation: `(SELECT a FROM t ORDER BY a)` at bytes 0..28",
     "SELECT 1 AS a ORDER BY 1 UNION SELECT 2"),
    ("mysql", "sqlite", "(SELECT a FROM t LIMIT 1) UNION ALL (SELECT a FROM u LIMIT 1)",
     "sqlite has no LIMIT in an operand of a set operation: `(SELECT a FROM t LIMIT 1)` at bytes 0..25",
     "SELECT 1 LIMIT 1 UNION SELECT 2"),
    ("postgres", "sqlite", "SELECT a FROM t UNION ALL (SELECT a FROM u EXCEPT SELECT a FROM v LIMIT 1)",
     "sqlite has no set operation in parentheses as an operand of another: "
     "`(SELECT a FROM u EXCEPT SELECT a FROM v LIMIT 1)` at bytes 26..74",
     "SELECT 1 UNION ALL (SELECT 2 EXCEPT SELECT 3 LIMIT 1)"),
    ("duckdb", "sqlite", "SELECT a FROM t LIMIT 50%", "sqlite has no LIMIT ... PERCENT: `LIMIT 50%` at bytes 16..25",
     "SELECT 1 LIMIT 50%"),
    ("duckdb", "postgres", "SELECT count(*) FROM (SELECT a FROM t QUALIFY a > 1)",
     "postgres has no QUALIFY: `QUALIFY` at bytes 38..45", "SELECT a FROM t QUALIFY a > 1"),
    ("duckdb", "sqlite", "SELECT (SELECT DISTINCT ON(i) j FROM t) FROM u",
     "sqlite has no DISTINCT ON: `DISTINCT ON(i)` at bytes 15..29", "SELECT (SELECT DISTINCT ON(1) 2)"),
    ("mysql", "postgres", "SELECT t1.a FROM t1 STRAIGHT_JOIN t2 ON t1.a = t2.a",
     "postgres has no STRAIGHT_JOIN: `STRAIGHT_JOIN` at bytes 20..33", "SELECT t1.a FROM t1 STRAIGHT_JOIN t2 ON t1.a = t2.a"),
    ("mysql", "duckdb", "SELECT t1.a FROM t1 STRAIGHT_JOIN t2 ON t1.a = t2.a",
     "duckdb has no STRAIGHT_JOIN: `STRAIGHT_JOIN` at bytes 20..33", "SELECT t1.a FROM t1 STRAIGHT_JOIN t2 ON t1.a = t2.a"),
    ("mysql", "sqlite", "SELECT * FROM tb2 PARTITION (p3)",
     "sqlite has no partition selection `PARTITION (...)`: `tb2 PARTITION (p3)` at bytes 14..32",
     "SELECT * FROM t PARTITION (p3)"),
    ("postgres", "duckdb", "CREATE TABLE f (y int REFERENCES p ON DELETE CASCADE)",
     "duckdb has no ON DELETE or ON UPDATE CASCADE: `CASCADE` at bytes 45..52",
     "CREATE TABLE f (y INTEGER REFERENCES p ON DELETE CASCADE)"),
    ("mysql", "duckdb", "CREATE TABLE t4 (c1 NUMERIC UNSIGNED ZEROFILL NULL)",
     "duckdb has no ZEROFILL: `NUMERIC UNSIGNED ZEROFILL` at bytes 20..45",
     "CREATE TABLE u (c1 NUMERIC UNSIGNED ZEROFILL NULL)"),
    ("mysql", "sqlite", "CREATE TRIGGER trg BEFORE INSERT ON t1 FOR EACH ROW SET @a := 1",
     "sqlite has no SET statement: `SET @a := 1` at bytes 52..63", "SET a = 1"),
    ("duckdb", "postgres", "SELECT typeof(a) FROM read_csv('f.csv', columns = {'d': 'DATE'})",
     "postgres has no struct literal: `{'d': 'DATE'}` at bytes 50..63", "SELECT {'d': 'DATE'}"),
    # a call by the part of it the target has no form of: a VARIADIC
    # argument, ORDER BY before any argument (postgres's ORDER BY follows
    # one), a sort key ordered USING an operator, a name the target reads as
    # a keyword (sqlite's INSERT), a list literal argument sqlite reads as
    # quoted names
    ("postgres", "sqlite", "SELECT num_nonnulls(VARIADIC NULL::text[])",
     "sqlite has no VARIADIC argument: `VARIADIC NULL::text[]` at bytes 20..41", "SELECT num_nonnulls(VARIADIC NULL)"),
    ("duckdb", "postgres", "SELECT cume_dist(ORDER BY k) OVER w FROM t WINDOW w AS (ORDER BY k)",
     "postgres has no ORDER BY in a call without arguments: `cume_dist(ORDER BY k) OVER w` at bytes 7..35",
     "SELECT cume_dist(ORDER BY k) OVER w FROM t WINDOW w AS (ORDER BY k)"),
    ("postgres", "sqlite", "SELECT aggfns(DISTINCT a, b ORDER BY a, b USING ~<~) FROM t",
     "sqlite has no ORDER BY ... USING an operator: `b USING ~<~` at bytes 40..51", "SELECT 1 ORDER BY 1 USING <"),
    ("mysql", "sqlite", "SELECT INSERT('hello', 1, 1, 'hi')",
     "sqlite has no INSERT function: `INSERT('hello', 1, 1, 'hi')` at bytes 7..34", "SELECT INSERT('hello', 1, 1, 'hi')"),
    ("duckdb", "sqlite", "SELECT flatten([[[1, 2], [3, 4]], [[]]])",
     "sqlite has no list literal: `[[[1, 2], [3, 4]], [[]]]` at bytes 15..39", "SELECT flatten([[[1, 2], [3, 4]], [[]]])"),
    # ... where no engine runs here: lenient's `#` opens a comment, databricks
    # has no lambda, ansi reads JSON_VALUE as a keyword, mysql admits OVER on
    # its own aggregate and window functions only (by their bare names),
    # reads RESPECT NULLS after the parentheses, and snowflake's TRIM is of
    # the keyword form
    ("duckdb", "lenient", "SELECT typeof(#1) FROM t", "lenient reads the positional column `#n` as a comment: `#1` at bytes 14..16", None),
    ("duckdb", "databricks", "SELECT list_transform(l, lambda x, i: x + i) FROM t",
     "databricks has no lambda: `lambda x, i: x + i` at bytes 25..43", None),
    ("duckdb", "ansi", "SELECT json_value(j, '$.a') FROM t",
     "ansi has no JSON_VALUE function: `json_value(j, '$.a')` at bytes 7..27", None),
    ("duckdb", "mysql", "SELECT median(r) OVER (ORDER BY r) FROM t",
     "mysql has no MEDIAN window function: `median(r) OVER (ORDER BY r)` at bytes 7..34", None),
    # the cause where the plain text stops, not the text written again with
    # the words mysql reserves quoted, which stops before it (`lag` quoted is
    # a function of the caller's there): in a script of one batch or in the
    # second batch of a long one
    ("duckdb", "mysql", "SELECT lag(a) OVER w AS p FROM t WINDOW w AS (ORDER BY a) QUALIFY p > 1",
     "mysql has no QUALIFY: `QUALIFY` at bytes 58..65", None),
    ("postgres", "mysql", "SELECT row_number() OVER (ORDER BY a), sum(b) FILTER (WHERE b > 1) FROM t",
     "mysql has no FILTER of an aggregate: `sum(b) FILTER (WHERE b > 1)` at bytes 39..66", None),
    ("duckdb", "mysql", "SELECT 1;\n" * 110000 + "SELECT lag(a) OVER w AS p FROM t WINDOW w AS (ORDER BY a) QUALIFY p > 1;"
     + "SELECT 2;" * 3, "mysql has no QUALIFY: `QUALIFY` at bytes 1100058..1100065", None),
    # the text written again with `null` quoted is read whole, and what it
    # reads otherwise before the alias is what the plain text holds too
    ("postgres", "sqlite", "SELECT ROW(1, 2, 3) < ROW(1, NULL, 4) AS null",
     "sqlite reads the row as a call: `ROW(1, 2, 3)` at bytes 7..19", "SELECT ROW(1, 2, 3) < ROW(1, NULL, 4)"),
    ("duckdb", "mysql", "SELECT first_value(a RESPECT NULLS) OVER (ORDER BY b) FROM t",
     "mysql has no RESPECT NULLS inside a call's parentheses: `first_value(a RESPECT NULLS) OVER (ORDER BY b)` "
     "at bytes 7..53", None),
    ("duckdb", "snowflake", "SELECT trim(b, '<>') FROM t", "snowflake has no TRIM of 2 arguments: `trim(b, '<>')` at bytes 7..20",
     None),
    # sqlite's ALTER TABLE adds a column definition alone (its ADD [COLUMN]
    # column-def rule), and looks the table up before reading it: an empty
    # database tells nothing
    ("duckdb", "sqlite", "ALTER TABLE test ADD PRIMARY KEY (j)",
     "sqlite has no constraint added by ALTER TABLE: `PRIMARY KEY (j)` at bytes 21..36", None),
    # engines that do not run here: bigquery's struct is STRUCT<...>, mysql's
    # COUNT has no FILTER and its EXECUTE takes USING @variables
    ("duckdb", "bigquery", "SELECT CAST(a AS STRUCT(i INTEGER)) FROM t",
     "bigquery has no struct type written `STRUCT(...)`, only `STRUCT<...>`: `STRUCT(i INTEGER)` at bytes 17..34", None),
    ("duckdb", "bigquery", "CREATE TABLE t (s ROW(i INT, v VARCHAR), n INT)",
     "bigquery has no struct type written `ROW(...)`, only `STRUCT<...>`: `ROW(i INT, v VARCHAR)` at bytes 18..39", None),
    # lenient has ARRAY<...>, but `[` opens a quoted name there; mssql has no
    # array type at all. The array inside a struct or union lenient reads is
    # the cause.
    ("duckdb", "lenient", "CREATE TABLE t (i INTEGER[], j VARCHAR)",
     "lenient has no array type written `type[]`, where `[` opens a quoted name: `INTEGER[]` at bytes 18..27", None),
    ("duckdb", "lenient", "SELECT CAST(a AS FLOAT[3]) FROM t",
     "lenient has no array type written `type[n]`, where `[` opens a quoted name: `FLOAT[3]` at bytes 17..25", None),
    ("duckdb", "lenient", "SELECT CAST(a AS STRUCT(k INTEGER[], v VARCHAR)) FROM t",
     "lenient has no array type written `type[]`, where `[` opens a quoted name: `INTEGER[]` at bytes 26..35", None),
    ("duckdb", "lenient", "CREATE TABLE t (u UNION(n INTEGER[], b BOOLEAN))",
     "lenient has no array type written `type[]`, where `[` opens a quoted name: `INTEGER[]` at bytes 26..35", None),
    # mysql's INTERVAL takes a unit keyword after its value (DAY, DAY_MINUTE),
    # its CAST a few types (a column's type is read in its column: the cause
    # is the constraint, collation or call around it); it names a column's
    # CHECK alone
    ("postgres", "mysql", "SELECT d + interval '1 year' AS y FROM t",
     "mysql has no INTERVAL literal without a unit keyword: `interval '1 year'` at bytes 11..28", None),
    ("postgres", "mysql", "SELECT interval '1 2' day to minute",
     "mysql has no INTERVAL unit DAY TO MINUTE, only DAY_MINUTE of a string giving each field: "
     "`interval '1 2' day to minute` at bytes 7..35", None),
    ("postgres", "mysql", "CREATE TABLE t (a int CONSTRAINT nn NOT NULL, b int)",
     "mysql has no named NOT NULL constraint: `CONSTRAINT nn NOT NULL` at bytes 22..44", None),
    ("postgres", "mysql", "CREATE TABLE t (x text COLLATE \"en-x-icu\")",
     "mysql has no collation \"en-x-icu\": `COLLATE \"en-x-icu\"` at bytes 23..41", None),
    ("sqlite", "mysql", "CREATE TABLE t (a INT CONSTRAINT k PRIMARY KEY ON CONFLICT REPLACE)",
     "mysql has no named PRIMARY KEY constraint: `CONSTRAINT k PRIMARY KEY ON CONFLICT REPLACE` at bytes 22..66", None),
    ("postgres", "mysql", "ALTER TABLE t ADD COLUMN IF NOT EXISTS c INT",
     "mysql has no ADD COLUMN IF NOT EXISTS: `ADD COLUMN IF NOT EXISTS c INT` at bytes 14..44", None),
    ("postgres", "mysql", "CREATE TABLE t (f1 TEXT COMPRESSION pglz)",
     "mysql has no COMPRESSION of a column: `f1 TEXT COMPRESSION pglz` at bytes 16..40", None),
    ("postgres", "mysql", "CREATE FUNCTION f(a int = 1, b int) RETURNS int AS 'select 1' LANGUAGE sql",
     "mysql has no default of a routine parameter: `= 1` at bytes 24..27", None),
    # the target stops at the inner CAST's type, not at the TRY_CAST's
    ("duckdb", "mysql", "SELECT try_cast(a::variant AS int) + 1 FROM t",
     "mysql has no type VARIANT: `variant` at bytes 19..26", None),
    ("duckdb", "mysql", "CREATE TABLE t (m MAP(integer, text), i integer)",
     "mysql has no MAP type: `MAP(integer, text)` at bytes 18..36", None),
    ("postgres", "mysql", "SELECT JSON_OBJECT(RETURNING text)",
     "mysql has no SQL/JSON form of JSON_OBJECT: `JSON_OBJECT(RETURNING text)` at bytes 7..34", None),
    ("duckdb", "mysql", "SELECT count(*) FILTER (WHERE a > 1) FROM t",
     "mysql has no FILTER of an aggregate: `count(*) FILTER (WHERE a > 1)` at bytes 7..36", None),
    ("duckdb", "mysql", "EXECUTE q(1)", "mysql has no EXECUTE of arguments in parentheses: `EXECUTE q(1)` at bytes 0..12", None),
    ("duckdb", "mysql", "CREATE TABLE t (c TIMESTAMPTZ)",
     "mysql has no TIMESTAMP WITH TIME ZONE type: `TIMESTAMPTZ` at bytes 18..29", None),
    ("duckdb", "mssql", "CREATE TABLE t (i INTEGER[])", "mssql has no ARRAY type: `INTEGER[]` at bytes 18..27", None),
    ("duckdb", "ansi", "MERGE INTO t USING s ON t.id = s.id WHEN NOT MATCHED BY SOURCE THEN DELETE",
     "ansi has no WHEN NOT MATCHED BY SOURCE: `WHEN NOT MATCHED BY SOURCE THEN DELETE` at bytes 36..74", None),
    # mysql's engine does not run here: it has no SET SESSION AUTHORIZATION
    # (its SET takes variables), no `[...]` subscripts and no collation NOACCENT
    ("postgres", "mysql", "SET SESSION AUTHORIZATION regress_user",
     "mysql has no SET SESSION AUTHORIZATION: `regress_user` at bytes 26..38", None),
    ("duckdb", "mysql", "SELECT m[1] FROM t", "mysql has no subscript `[...]`: `m[1]` at bytes 7..11", None),
    ("duckdb", "mysql", "SELECT s COLLATE NOACCENT FROM t",
     "mysql has no collation NOACCENT: `s COLLATE NOACCENT` at bytes 7..25", None),
    # sqlite reads `[...]` as a quoted name, and its ALTER TABLE looks the
    # table up before reading the rest: neither tells by an error here
    ("duckdb", "sqlite", "SELECT f(j, ['a', 'b'])",
     "sqlite reads the list literal as a name with an alias: `['a', 'b']` at bytes 12..22", None),
    ("postgres", "sqlite", "ALTER TABLE t DROP COLUMN b CASCADE",
     "sqlite has no DROP COLUMN ... CASCADE: `DROP COLUMN b CASCADE` at bytes 14..35", None),
    # the part of a statement, clause or name the target has none of, where
    # the construct's kind alone says "such": its own words and span
    ("duckdb", "postgres", "SELECT 1 AS a UNION BY NAME SELECT 2 AS a",
     "postgres has no UNION BY NAME: `UNION BY NAME` at bytes 14..27", "SELECT 1 AS a UNION BY NAME SELECT 2 AS a"),
    ("postgres", "sqlite", "CREATE TABLE t AS SELECT 1 WITH NO DATA",
     "sqlite has no WITH NO DATA: `WITH NO DATA` at bytes 27..39", "CREATE TABLE t AS SELECT 1 WITH NO DATA"),
    ("postgres", "duckdb",
     "MERGE INTO t USING s ON t.a = s.a WHEN NOT MATCHED THEN INSERT (a) OVERRIDING SYSTEM VALUE VALUES (s.a)",
     "duckdb has no OVERRIDING SYSTEM VALUE: `OVERRIDING SYSTEM VALUE` at bytes 67..90",
     "MERGE INTO t USING s ON t.a = s.a WHEN NOT MATCHED THEN INSERT (a) OVERRIDING SYSTEM VALUE VALUES (s.a)"),
    ("postgres", "duckdb", "WITH RECURSIVE x(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM x LIMIT 10) SELECT * FROM x",
     "duckdb has no LIMIT in a recursive WITH query: `LIMIT 10` at bytes 63..71",
     "WITH RECURSIVE x(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM x LIMIT 10) SELECT * FROM x"),
    # duckdb reads `(v).*` nowhere, and `v.*` only as select items: the
    # place is the value's, not a `.` of the WHERE after it
    ("postgres", "duckdb", "UPDATE t SET (a, b) = (v.*) FROM (VALUES (1, 2)) AS v(i, j) WHERE t.a = v.i",
     "duckdb has no `.*` of a row here: `v.*` at bytes 23..26",
     "UPDATE t SET (a, b) = ((v).*) FROM (VALUES (1, 2)) AS v(i, j) WHERE t.a = v.i"),
    # sqlite reads a query in parentheses as no statement's query, nor a set
    # operation in parentheses as an operand
    ("duckdb", "sqlite", "INSERT INTO t (VALUES (1))",
     "sqlite has no INSERT of a query in parentheses: `(VALUES (1))` at bytes 14..26", "INSERT INTO t (VALUES (1))"),
    ("duckdb", "sqlite", "CREATE VIEW v AS (WITH c AS (SELECT 1) SELECT * FROM c ORDER BY 1)",
     "sqlite has no CREATE VIEW of a query in parentheses: `(WITH c AS (SELECT 1) SELECT * FROM c ORDER BY 1)` "
     "at bytes 17..66", "CREATE VIEW v AS (WITH c AS (SELECT 1) SELECT * FROM c ORDER BY 1)"),
    ("duckdb", "sqlite", "(SELECT 1 LIMIT 1)",
     "sqlite has no query in parentheses as a statement: `(SELECT 1 LIMIT 1)` at bytes 0..18", "(SELECT 1 LIMIT 1)"),
    ("postgres", "duckdb", "CREATE TABLE t (a INT REFERENCES u (x) ON UPDATE SET DEFAULT)",
     "duckdb has no ON DELETE or ON UPDATE SET DEFAULT: `SET DEFAULT` at bytes 49..60",
     "CREATE TABLE t (a INTEGER REFERENCES u (x) ON UPDATE SET DEFAULT)"),
    ("duckdb", "sqlite", "(SELECT 1 UNION SELECT 2) INTERSECT SELECT 1",
     "sqlite has no set operation in parentheses as an operand of another: `(SELECT 1 UNION SELECT 2)` at bytes 0..25",
     "(SELECT 1 UNION SELECT 2) INTERSECT SELECT 1"),
    # mysql's engine does not run here: its UPDATE assigns one column at a
    # time, its functions take IN parameters only, its LIMIT a number or a
    # `?`, its DROP SCHEMA and USE one name of one part, its DROP INDEX names
    # the table; it reads FULL as an alias, VALUES only as a statement or a
    # derived table, and has no EXECUTE ... (args) or GRANT ... TO GROUP
    ("postgres", "mysql", "UPDATE t SET (a, b) = (SELECT 1, 2)",
     "mysql has no assignment of a tuple of columns `SET (a, b) = ...`: `(a, b) = (SELECT 1, 2)` at bytes 13..35", None),
    ("postgres", "mysql", "CREATE FUNCTION f(OUT a int, b int) RETURNS int LANGUAGE SQL AS 'SELECT 1'",
     "mysql has no OUT parameters of a function: `OUT a int` at bytes 18..27", None),
    ("postgres", "mysql", "SELECT 1 LIMIT generate_series(1, 3)",
     "mysql has no LIMIT of an expression: `LIMIT generate_series(1, 3)` at bytes 9..36", None),
    ("postgres", "mysql", "CREATE TABLE t (a) AS SELECT 1 WITH DATA", "mysql has no WITH DATA: `WITH DATA` at bytes 31..40",
     None),
    ("duckdb", "mysql", "DROP SCHEMA db2.schema1", "mysql has no names of 2 parts here: `db2.schema1` at bytes 12..23",
     None),
    ("duckdb", "mysql", "DROP SCHEMA a.b.c;", "mysql has no names of 3 parts here: `a.b.c` at bytes 12..17", None),
    ("duckdb", "mysql", "USE db1.s1", "mysql has no names of 2 parts here: `db1.s1` at bytes 4..10", None),
    ("postgres", "mysql", "DROP SCHEMA s1, s2 CASCADE",
     "mysql has no DROP SCHEMA of several names: `DROP SCHEMA s1, s2 CASCADE` at bytes 0..26", None),
    ("duckdb", "mysql", "DROP INDEX idx;",
     "mysql has no DROP INDEX without ON and its table: `DROP INDEX idx` at bytes 0..14", None),
    # with nothing after it the target wanted more after the name, which is no word of the statement's head
    ("duckdb", "mysql", "DROP INDEX drop_idx",
     "mysql has no DROP INDEX without ON and its table: `DROP INDEX drop_idx` at bytes 0..19", None),
    ("postgres", "mysql", "EXPLAIN (COSTS OFF) EXECUTE p1(2)",
     "mysql has no EXECUTE of arguments in parentheses: `EXECUTE p1(2)` at bytes 20..33", None),
    ("postgres", "mysql", "SELECT * FROM (a JOIN b ON a.x = b.x) FULL JOIN c ON a.x = c.x",
     "mysql has no FULL JOIN: `FULL JOIN` at bytes 38..47", None),
    ("postgres", "mysql", "SELECT * FROM t WHERE a IN (VALUES (1), (2))",
     "mysql has no VALUES rows as the list of IN: `a IN (VALUES (1), (2))` at bytes 22..44", None),
    ("postgres", "mysql", "GRANT SELECT ON t TO GROUP g", "mysql has no GROUP before a grantee: `GROUP g` at bytes 21..28",
     None),
    # a string is not lined up with a comma: the place is the FILTER's
    ("postgres", "mysql", "SELECT a || ',' || b, count(*) FILTER (WHERE f) FROM t",
     "mysql has no FILTER of an aggregate: `count(*) FILTER (WHERE f)` at bytes 22..47", None),
    # the grammars alone: lenient's `#` opens a comment, its account names
    # are bare and its trigger body holds no SET; mssql reads `[...]` as a
    # name; ansi's names have no `$`; bigquery's PIVOT follows a table
    ("postgres", "lenient", "SELECT a FROM t WHERE (# a) >= 3",
     "lenient reads the `#` operator as a comment: `# a` at bytes 23..26", None),
    ("duckdb", "lenient", "SELECT a FROM t ORDER BY #1",
     "lenient reads the positional column `#n` as a comment: `#1` at bytes 25..27", None),
    ("mysql", "lenient", "CREATE USER u1@localhost",
     "lenient has no account names `user@host`: `u1@localhost` at bytes 12..24", None),
    ("mysql", "lenient", "ALTER USER 'u1'@'localhost' PASSWORD EXPIRE",
     "lenient has no account names `user@host`: `'u1'@'localhost'` at bytes 11..27", None),
    ("mysql", "lenient", "CREATE TRIGGER tr BEFORE UPDATE ON t FOR EACH ROW BEGIN UPDATE u SET c = 1; SET NEW.c = 2; END",
     "lenient has no SET statement in a trigger's body: `SET NEW.c = 2` at bytes 76..89", None),
    ("duckdb", "mssql", "SET x = ['a', 'b']", "mssql has no list value in SET: `['a', 'b']` at bytes 8..18", None),
    ("mysql", "ansi", "SELECT a FROM t$x ORDER BY a", "ansi has no `$` in a name: `t$x` at bytes 14..17", None),
    ("duckdb", "bigquery", "FROM (PIVOT t ON m USING sum(x) GROUP BY s)",
     "bigquery has no PIVOT ... ON ... USING: `PIVOT t ON m USING sum(x) GROUP BY s` at bytes 6..42", None),
    # the place where the target stopped, found by aligning the transpiled
    # text's tokens with the input's: a CAST's own AS lines up with no `as`
    # of the input, a renderer's parenthesis with no later one, a row of a
    # list with no next row of its shape
    ("postgres", "sqlite", "explain (costs off) select x, y from (select unique1::int4 as x, unique2 as y from tenk1) "
     "as t where x::integer = 1 group by grouping sets (x, y) order by 1, 2",
     "sqlite has no GROUPING SETS: `grouping sets (x, y)` at bytes 125..145", "SELECT 1 GROUP BY GROUPING SETS ((1))"),
    ("duckdb", "sqlite", "with cte as (from (values ('test'::VARIANT)) t(a)) select try_cast(a as INT) from cte",
     "sqlite has no column names in a table alias: `t(a)` at bytes 45..49", "SELECT * FROM (SELECT 1) AS t(a)"),
    ("postgres", "sqlite", "select p from (values (0::float8), (1)) v(p) group by p",
     "sqlite has no column names in a table alias: `v(p)` at bytes 40..44", None),
    ("postgres", "ansi", "SELECT b::bit(15), b::bit(15) >> 8 AS bsr8, b::bit(15) << 8 AS bsl8 FROM t",
     "ansi has no `>>` operator: `b::bit(15) >> 8` at bytes 19..34", None),
    ("duckdb", "mysql", "SELECT CAST(a::TIMESTAMP_NS AS DATE), TRY_CAST(b::TIMESTAMP_NS AS DATE)",
     "mysql has no type TIMESTAMP_NS: `TIMESTAMP_NS` at bytes 15..27", None),
    ("duckdb", "ansi", "SELECT try_cast(try_cast(NULL::UUID AS BLOB) as uuid) as test",
     "ansi has no TRY_CAST: `try_cast(NULL::UUID AS BLOB)` at bytes 16..44", None),
    ("duckdb", "ansi", "SELECT 'x'::STRUCT(a STRUCT(c INT), b VARCHAR)",
     "ansi has no STRUCT type: `STRUCT(a STRUCT(c INT), b VARCHAR)` at bytes 12..46", None),
    ("postgres", "mysql", "create index on t ((f1 || f2), (row(f1, f2)))",
     "mysql has no ROW(...) value here: `row(f1, f2)` at bytes 32..43", None),
    ("postgres", "mysql", "WITH o (c, i) AS (VALUES ('pg_class'::regclass, 0), ('pg_class'::regclass, 'x'::regclass, 1)) "
     "SELECT 1", "mysql has no type REGCLASS: `regclass` at bytes 38..46", None),
    # a bracket the target reads as a quoted name up to the bracket inside
    # it: the list it cut short
    ("duckdb", "sqlite", "select [[y] for y in range(5)] as c",
     "sqlite has no list literal: `[[y] for y in range(5)]` at bytes 7..30", None),
]


@pytest.mark.parametrize("source, target, sql, message, lacking", [
    row for row in LACKING_ROWS if row[4] is not None], ids=lambda v: v if isinstance(v, str) else None)
def test_the_target_engine_lacks_what_the_refusal_names(source, target, sql, message, lacking):
    # duckdb and sqlite run the statement (on an empty database: a missing
    # table is a reading of the text, not a syntax error); postgres's parser
    # reads it
    if target == "postgres":
        assert not ENGINE_ORACLES["postgres"]()(lacking)
        return
    db, error = engine_connection(target)
    with pytest.raises(error) as info:
        db.execute(lacking)
    for missing in ("no such table", "does not exist", "Catalog Error"):
        assert missing not in str(info.value)


@pytest.mark.parametrize("word", ["current_user", "session_user", "current_role", "user", "current_catalog",
                                  "current_schema", "localtime", "localtimestamp", "system_user"])
def test_sqlite_reads_a_keyword_call_but_those_of_the_time_as_a_column(word):
    # why it is refused naming it: sqlite has no such call, and a table's column of that name would be read
    db, error = engine_connection("sqlite")
    with pytest.raises(error, match="no such column: " + word):
        db.execute("SELECT " + word)
    assert engine_rows("sqlite", "SELECT %s FROM (SELECT 7 AS %s)" % (word, word)) == [(7,)]
    assert transpile_refusal_of("SELECT " + word, "postgres" if word != "system_user" else "lenient") == (
        "sqlite has no %s: `%s` at bytes 7..%d" % (word.upper(), word, 7 + len(word)))
    # the calls of the time it reads: kept
    sql = "SELECT current_date, current_time, current_timestamp"
    assert korvel.transpile(sql, "postgres", "sqlite") == sql.upper()
    assert engine_rows("sqlite", "SELECT current_date > '2000', current_time > '', current_timestamp > '2000'") == [
        (1, 1, 1)]


def transpile_refusal_of(sql, source):
    with pytest.raises(korvel.RenderError) as info:
        korvel.transpile(sql, source, "sqlite")
    return str(info.value)


def test_sqlite_like_folds_ascii_letters_only():
    # why an ILIKE of text not ASCII has no sqlite form: its LIKE leaves é and É apart
    assert engine_rows("sqlite", "SELECT 'A' LIKE 'a', 'É' LIKE 'é'") == [(1, 0)]


@pytest.mark.parametrize("source, target, sql, message", [
    # the target reads `XOR` as an alias of `a`, and stops at `b`
    ("mysql", "postgres", "SELECT a XOR b FROM t", "postgres has no XOR operator: `a XOR b` at bytes 7..14"),
    # duckdb reads `addr:` as a prefix alias, and stops at AS
    ("snowflake", "duckdb", "SELECT addr:number AS number FROM t",
     "duckdb reads the `:` path as a name with an alias: `addr:number` at bytes 7..18"),
    # the target stops at the end, wanting an expression after ALL
    ("snowflake", "postgres", "SELECT a, count(*) FROM t GROUP BY ALL",
     "postgres has no GROUP BY ALL: `GROUP BY ALL` at bytes 26..38"),
    # ... and before the next clause, which it reads: the clause it lacks, and nothing of the next one
    ("snowflake", "postgres", "SELECT a, count(*) FROM t GROUP BY ALL\nORDER BY a",
     "postgres has no GROUP BY ALL: `GROUP BY ALL` at bytes 26..38"),
    ("duckdb", "postgres", "SELECT a, count(*) FROM t GROUP BY ALL HAVING count(*) > 1 ORDER BY ALL",
     "postgres has no GROUP BY ALL: `GROUP BY ALL` at bytes 26..38"),
    ("duckdb", "postgres", "SELECT a FROM t GROUP BY ALL LIMIT 1", "postgres has no GROUP BY ALL: `GROUP BY ALL` at bytes 16..28"),
    ("duckdb", "postgres", "SELECT a FROM t GROUP BY ALL UNION SELECT 1",
     "postgres has no GROUP BY ALL: `GROUP BY ALL` at bytes 16..28"),
    # ... in a WITH query or a derived table: the clause, not the construct holding the query
    ("snowflake", "postgres", "WITH c AS (SELECT a, count(*) FROM t GROUP BY ALL) SELECT * FROM c",
     "postgres has no GROUP BY ALL: `GROUP BY ALL` at bytes 37..49"),
    ("snowflake", "postgres", "SELECT * FROM (SELECT a, count(*) FROM t GROUP BY ALL) AS s",
     "postgres has no GROUP BY ALL: `GROUP BY ALL` at bytes 41..53"),
    # the target reads QUALIFY as an alias of t, and stops at the call
    ("duckdb", "postgres", "SELECT a FROM t QUALIFY row_number() OVER () = 1",
     "postgres has no QUALIFY: `QUALIFY` at bytes 16..23"),
    ("duckdb", "mysql", "SELECT [1, 2, 3]", "mysql has no list literal: `[1, 2, 3]` at bytes 7..16"),
    ("duckdb", "mysql", "CREATE TABLE t AS SELECT [1, 2, 3] AS l",
     "mysql has no list literal: `[1, 2, 3]` at bytes 25..34"),
    ("mysql", "postgres", "SET @@global.x = LOW", "postgres has no system variables: `@@global.x = LOW` at bytes 4..20"),
    # sqlite reads the keyword calls but those of the time as names: a column there
    ("postgres", "sqlite", "SELECT session_user, current_user", "sqlite has no SESSION_USER: `session_user` at bytes 7..19"),
    ("postgres", "sqlite", "SELECT * FROM r WHERE rolname = current_user",
     "sqlite has no CURRENT_USER: `current_user` at bytes 32..44"),
    ("postgres", "sqlite", "SELECT current_date, current_schema", "sqlite has no CURRENT_SCHEMA: `current_schema` at bytes 21..35"),
    ("duckdb", "sqlite", "CREATE TABLE t (u VARCHAR DEFAULT USER)", "sqlite has no USER: `USER` at bytes 34..38"),
    ("postgres", "sqlite", "SELECT current_role, current_catalog", "sqlite has no CURRENT_ROLE: `current_role` at bytes 7..19"),
    ("postgres", "sqlite", "SELECT localtimestamp(3)", "sqlite has no LOCALTIMESTAMP: `localtimestamp(3)` at bytes 7..24"),
    ("mysql", "sqlite", "SELECT UTC_DATE", "sqlite has no UTC_DATE: `UTC_DATE` at bytes 7..15"),
    # the target's tokenizer has no `^@`
    ("postgres", "lenient", "SELECT NULL ^@ 'h'", "lenient has no `^@` operator: `NULL ^@ 'h'` at bytes 7..18"),
    ("mysql", "postgres", "CREATE TABLE t (a INT) ENGINE=InnoDB",
     "postgres has no ENGINE table option: `ENGINE=InnoDB` at bytes 23..36"),
    ("sqlite", "postgres", "PRAGMA table_info('t')", "postgres has no PRAGMA statement: `PRAGMA table_info('t')` at bytes 0..22"),
    # a select list left out where it is optional: the target stops at the
    # end of the text, after the last statement, in a script of one batch or
    # of many, or at what follows SELECT; the select is quoted
    ("postgres", "mysql", "select\n", "mysql has no SELECT without a select list: `select` at bytes 0..6"),
    ("postgres", "mysql", "INSERT INTO t SELECT ",
     "mysql has no SELECT without a select list: `SELECT` at bytes 14..20"),
    # a comment between the empty select and the set operation after it
    ("postgres", "ansi", "SELECT /* c */\nUNION\nSELECT\n 1", "ansi has no SELECT without a select list: `SELECT` at bytes 0..6"),
    ("postgres", "ansi", "(SELECT -- c\n) UNION SELECT 1", "ansi has no SELECT without a select list: `SELECT` at bytes 1..7"),
    ("postgres", "mysql", "SELECT 1; " * 30000 + "SELECT",
     "mysql has no SELECT without a select list: `SELECT` at bytes 300000..300006"),
    ("postgres", "sqlite", "SELECT FROM t WHERE a > 1",
     "sqlite has no SELECT without a select list: `SELECT FROM t WHERE a > 1` at bytes 0..25"),
    ("postgres", "bigquery", "SELECT 1 UNION ALL SELECT", "bigquery has no SELECT without a select list: `SELECT` at bytes 19..25"),
    ("postgres", "mysql", "WITH c AS (SELECT) SELECT * FROM c, (SELECT ALL) AS d",
     "mysql has no SELECT without a select list: `SELECT` at bytes 11..17"),
    ("postgres", "duckdb", "SELECT * FROM (SELECT FROM t) AS d",
     "duckdb has no SELECT without a select list: `SELECT FROM t` at bytes 15..28"),
    # the target stops at the end of a text whose last statement a comment
    # follows: the place is that statement's end in the input, not the
    # transpiled text's bytes
    ("duckdb", "postgres", "SELECT cast(1 as double) <=>--- cast(1 as decimal(3, 0)) FROM t",
     "postgres has no `<=>` operator: `cast(1 as double) <=>` at bytes 7..28"),
    ("postgres", "mysql", "select -- c", "mysql has no SELECT without a select list: `select` at bytes 0..6"),
    ("postgres", "mysql", "SELECT 1; /* a */ SELECT /* b */ ; -- c",
     "mysql has no SELECT without a select list: `SELECT` at bytes 18..24"),
    ("lenient", "ansi", "/*!80000 SELECT/* c */ */", "ansi has no SELECT without a select list: `SELECT` at bytes 9..15"),
    ("postgres", "mysql", "SELECT 1; " * 3000 + "SELECT -- c",
     "mysql has no SELECT without a select list: `SELECT` at bytes 30000..30006"),
    # in the second batch of a long script, statements after it
    ("duckdb", "postgres", "SELECT 1;\n" * 110000 + "SELECT a <=> -- c\n;" + "SELECT 2;" * 3,
     "postgres has no `<=>` operator: `a <=>` at bytes 1100007..1100012"),
    # another count of statements read back: placed at the first statement
    # the target reads otherwise (lenient's `#` comments out the rest)
    ("postgres", "lenient", "SELECT# 1 /* c */; SELECT 2",
     "lenient reads 1 statement, not 2, from this statement on: `SELECT# 1` at bytes 0..9"),
    ("postgres", "lenient", "SELECT 1; SELECT# 1; SELECT 2; SELECT 3",
     "lenient reads 2 statements, not 4, from this statement on: `SELECT# 1` at bytes 10..19"),
    # a literal is quoted at its bytes, the comments between its words
    # included, not as the text the renderer made of it
    ("postgres", "duckdb", "SELECT interval '1 2:03.5678'/* a */ /* b */  minute to second(2)",
     "duckdb has no interval literal of a range of fields, and its words of one take whole numbers only, not a "
     "fraction of a second: `interval '1 2:03.5678'/* a */ /* b */  minute to second(2)` at bytes 7..65"),
    ("postgres", "duckdb", "SELECT interval '1 2:03' /* a */ hour to minute",
     "duckdb has no interval literal of a range of fields: `interval '1 2:03' /* a */ hour to minute` at bytes 7..47"),
    *[(source, target, sql, message) for source, target, sql, message, _ in LACKING_ROWS],
])
def test_a_refusal_names_what_the_target_lacks(source, target, sql, message):
    assert refusal(sql, source, target) == message
    # a document of the text refuses alike: its input is the document's source
    with pytest.raises(korvel.RenderError) as info:
        korvel.render_document(korvel.parse(sql, dialect=source), dialect=target)
    assert str(info.value) == message


@pytest.mark.parametrize("row", SAMPLE, ids=lambda row: f"{row['dialect']}-{row['target']}-{row['sql'][:40]}")
def test_a_refusal_over_the_sample_has_the_one_form(row):
    sql, source, target = row["sql"], row["dialect"], row["target"]
    try:
        korvel.transpile(sql, source_dialect=source, target_dialect=target)
    except korvel.RenderError as e:
        message = str(e)
    else:
        return  # transpiled since the sample was written
    assert refusal_form.form_faults(message, sql, target) == []
    if message.startswith(refusal_form.CAPABILITY):
        return
    assert refusal_form.quotes_a_construct(message, sql, source)


# A comment after the last statement moves no refusal: the target that stops
# at the end of the transpiled text stops after the same statement of the
# input, which the comment follows.
@pytest.mark.parametrize("comment", [" -- c", "/* c */", "\n-- c\n", " /* c */ -- d"])
def test_a_comment_after_the_sample_moves_no_refusal(comment):
    for row in SAMPLE:
        sql, source, target = row["sql"], row["dialect"], row["target"]
        try:
            korvel.transpile(sql, source_dialect=source, target_dialect=target)
        except korvel.RenderError as e:
            message = str(e)
        else:
            continue
        assert refusal(sql + comment, source, target) == message, sql


# A list the tree holds no node for is quoted from its first item to its last,
# with the parentheses around them, and a qualified name from its first part
# to its last: the form check takes either as one construct.
@pytest.mark.parametrize("sql, target", [
    ("SELECT * FROM f(5) AS (a int, b int)", "sqlite"),
    ("SELECT * FROM f(5) AS x( a int,b int )", "sqlite"),
    # a name of two parts, its parts the tree's nodes
    ("SET custom.my_guc = 1", "duckdb"),
])
def test_a_list_or_a_qualified_name_is_quoted_as_one_construct(sql, target):
    message = refusal(sql, "postgres", target)
    assert refusal_form.quotes_a_construct(message, sql, "postgres")
