"""Every document `parse` writes reads back in the other forms a reader
accepts: records as arrays of their members, members in reversed order,
unknown members holding deep junk. Each form renders the same SQL as the
document as written."""

import pytest

import korvel

from document_forms import FORMS, rewritten_document

FAMILIES = {
    "select": [
        "SELECT DISTINCT a, b AS c, t.* FROM t AS x (p, q) WHERE a > 1 GROUP BY a HAVING count(*) > 2",
        "SELECT DISTINCT ON (a) a FROM t ORDER BY a DESC NULLS LAST LIMIT 3 OFFSET 1",
        "SELECT a FROM t GROUP BY ROLLUP (a), CUBE (b), GROUPING SETS ((a), ())",
        "SELECT a, row_number() OVER w FROM t WINDOW w AS (PARTITION BY b ORDER BY c) QUALIFY a = 1",
        "SELECT * EXCLUDE (a) FROM t CROSS JOIN u LEFT JOIN v USING (k)",
        "SELECT * FROM JSON_TABLE(j, '$' COLUMNS (n FOR ORDINALITY, a INT PATH '$.a', "
        "e INT EXISTS PATH '$.e', NESTED PATH '$.b' COLUMNS (c INT PATH '$'))) AS jt",
    ],
    "set expressions and VALUES": [
        "SELECT 1 UNION ALL SELECT 2 INTERSECT SELECT 3 EXCEPT SELECT 4",
        "VALUES (1, DEFAULT), (2, 3)",
        "(SELECT a FROM t) UNION BY NAME (SELECT a FROM u)",
    ],
    "WITH": [
        "WITH RECURSIVE c (n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM c) SELECT * FROM c",
        "WITH a AS MATERIALIZED (SELECT 1), b AS (SELECT 2) SELECT * FROM a, b",
    ],
    "INSERT": [
        "INSERT INTO t (a, b) VALUES (1, 2), (3, DEFAULT) ON CONFLICT (a) DO NOTHING RETURNING a",
        "INSERT INTO t SELECT * FROM u ON CONFLICT (a) DO UPDATE SET b = excluded.b WHERE t.c > 0",
        "INSERT INTO t DEFAULT VALUES",
    ],
    "UPDATE and DELETE": [
        "UPDATE t AS x SET a = 1, (b, c) = (2, 3) FROM u WHERE x.k = u.k RETURNING *",
        "DELETE FROM t USING u WHERE t.a = u.a RETURNING t.a",
        "UPDATE t SET a = DEFAULT WHERE CURRENT OF cur",
    ],
    "MERGE": [
        "MERGE INTO t USING s ON t.a = s.a WHEN MATCHED AND s.d THEN DELETE "
        "WHEN MATCHED THEN UPDATE SET b = s.b WHEN NOT MATCHED THEN INSERT (a, b) VALUES (s.a, s.b)",
    ],
    "table elements": [
        "CREATE TABLE t (a INT PRIMARY KEY, b TEXT NOT NULL DEFAULT 'x', CONSTRAINT c UNIQUE (b), "
        "CHECK (a > 0), FOREIGN KEY (a) REFERENCES u (k) ON DELETE CASCADE)",
        "CREATE TABLE t (LIKE u INCLUDING DEFAULTS, c INT)",
    ],
    "accounts and roles": [
        "CREATE ROLE r",
        "CREATE USER u IDENTIFIED BY 'p' PASSWORD EXPIRE",
        "REVOKE r FROM u",
        "ALTER USER u ACCOUNT LOCK",
        "GRANT r TO u WITH ADMIN OPTION",
        "SET ROLE ALL",
    ],
    "SET values": [
        "SET x = 1",
        "SET search_path TO a, 'b', -1",
        "SET NAMES utf8",
    ],
    "COPY and SHOW": [
        "COPY t (a, b) FROM STDIN WITH (FORMAT csv)",
        "SHOW TABLES FROM db LIKE 'a%'",
    ],
    "joins and table versions": [
        "SELECT * FROM t NATURAL FULL OUTER JOIN u RIGHT JOIN v ON v.a = u.a",
        "SELECT * FROM t ASOF JOIN u ON t.a = u.a AND t.ts >= u.ts",
        "SELECT * FROM t POSITIONAL JOIN u",
        "SELECT * FROM t SEMI JOIN u ON t.a = u.a ANTI JOIN v USING (a)",
        "SELECT * FROM t CROSS APPLY f(t.a) OUTER APPLY g(t.b)",
        "SELECT a FROM t FOR SYSTEM_TIME FROM '2020-01-01' TO '2021-01-01'",
        "SELECT a FROM t FOR SYSTEM_TIME BETWEEN 1 AND 2",
        "SELECT a FROM t FOR SYSTEM_TIME ALL",
        "SELECT a FROM t VERSION AS OF 3",
    ],
    "MATCH_RECOGNIZE": [
        "SELECT * FROM t MATCH_RECOGNIZE (PARTITION BY a ORDER BY b MEASURES FIRST(x.c) AS f ONE ROW PER MATCH "
        "AFTER MATCH SKIP PAST LAST ROW PATTERN (x y+ z*) DEFINE x AS x.c > 0, y AS y.c < 1)",
    ],
    "INSERT VALUES rows and conflicts": [
        "INSERT INTO t (a) VALUES (1) ON CONFLICT ON CONSTRAINT c DO UPDATE SET a = 2 WHERE a > 0",
        "INSERT INTO t (a) VALUES (1) ON DUPLICATE KEY UPDATE a = 2",
    ],
    "string functions": [
        "SELECT SUBSTRING(a FROM 1 FOR 2), TRIM(BOTH 'x' FROM a), POSITION('a' IN b), "
        "OVERLAY(a PLACING 'b' FROM 1 FOR 2)",
        "SELECT SUBSTRING(a SIMILAR 'x' ESCAPE '#'), CONVERT(a USING utf8), COLLATION FOR (a)",
        "SELECT MATCH (a, b) AGAINST ('x' IN BOOLEAN MODE)",
    ],
    "expression payloads": [
        "SELECT CASE a WHEN 1 THEN 'x' WHEN 2 THEN 'y' END, ROW(1, 2), a AT TIME ZONE 'UTC', a COLLATE \"C\", "
        "EXTRACT(YEAR FROM a)",
        "SELECT a[1], a[1:2], STRUCT(1 AS a) FROM t",
        "SELECT a OPERATOR(pg_catalog.+) b, -a, a!, NOT a",
        "SELECT INTERVAL '1' DAY, CAST(a AS BIGINT UNSIGNED), CAST(a AS DECIMAL(10, 2)), "
        "CAST(a AS TIMESTAMP(3) WITH TIME ZONE), CAST(a AS INT ARRAY), CAST(a AS INTERVAL DAY TO SECOND)",
    ],
    "SQL/JSON and XML functions": [
        "SELECT JSON_VALUE(a, '$.b' RETURNING INT NULL ON EMPTY), JSON_QUERY(a, '$' WITH WRAPPER), "
        "JSON_EXISTS(a, '$.x')",
        "SELECT JSON_OBJECT('a': 1, 'b': 2 ABSENT ON NULL), JSON_ARRAY(1, 2), JSON_ARRAY(SELECT 1), a IS JSON OBJECT",
        "SELECT JSON_OBJECTAGG(k VALUE v), JSON_ARRAYAGG(v ORDER BY v), JSON('x'), JSON_SCALAR(1)",
        "SELECT XMLELEMENT(NAME x, XMLATTRIBUTES(a AS b), c), XMLFOREST(a, b AS c), XMLCONCAT(a, b), "
        "XMLPARSE(DOCUMENT a), XMLPI(NAME p, 'x'), XMLROOT(a, VERSION '1.0'), XMLSERIALIZE(CONTENT a AS TEXT), "
        "XMLEXISTS('/x' PASSING a), a IS DOCUMENT",
    ],
    "maintenance, FLUSH, COPY options and SHOW targets": [
        "ANALYZE TABLE t",
        "CHECK TABLE t QUICK",
        "FLUSH TABLES t WITH READ LOCK",
        "COPY t FROM 'f' WITH (FORMAT csv, HEADER true, FORCE_QUOTE (a))",
        "SHOW COLUMNS FROM t",
        "SHOW CREATE TABLE t",
        "SHOW GRANTS FOR u",
        "SHOW ENGINE INNODB STATUS",
    ],
    "routines, triggers, events and schemas": [
        "CREATE FUNCTION f(a INT) RETURNS INT DETERMINISTIC RETURN a + 1",
        "CREATE PROCEDURE p() BEGIN DECLARE x INT DEFAULT 0; IF x > 0 THEN SET x = 1; ELSEIF x < 0 THEN SET x = 2; "
        "ELSE SET x = 3; END IF; WHILE x < 3 DO SET x = 4; END WHILE; END",
        "CREATE TRIGGER tr BEFORE INSERT ON t FOR EACH ROW BEGIN UPDATE u SET a = 1; END",
        "CREATE EVENT e ON SCHEDULE EVERY 1 DAY DO DELETE FROM t",
        "CREATE SCHEMA s AUTHORIZATION u CREATE TABLE t (a INT)",
    ],
    "replication": [
        "CHANGE REPLICATION SOURCE TO SOURCE_HOST = 'h', SOURCE_PORT = 3306, IGNORE_SERVER_IDS = (1, 2)",
        "CHANGE REPLICATION FILTER REPLICATE_DO_DB = (d1, d2), REPLICATE_REWRITE_DB = ((a, b))",
        "START REPLICA SQL_THREAD UNTIL SOURCE_LOG_FILE = 'f', SOURCE_LOG_POS = 4",
        "STOP GROUP_REPLICATION",
    ],
}

# Statements whose forms belong to one dialect: (dialect, SQL) per family.
DIALECT_FAMILIES = {
    "table statements": [
        ("lenient", "CREATE TABLE t (a INT) PARTITION BY RANGE (a)"),
        ("lenient", "CREATE TEMPORARY TABLE IF NOT EXISTS t AS SELECT 1"),
        ("lenient", "ALTER TABLE t ADD COLUMN b INT, DROP COLUMN c, ALTER COLUMN a SET DEFAULT 1, RENAME COLUMN a TO b"),
        ("lenient", "ALTER TABLE t RENAME TO u"),
        ("lenient", "ALTER TABLE t ADD CONSTRAINT c UNIQUE (a), DROP CONSTRAINT d, ALTER COLUMN a TYPE BIGINT, ALTER COLUMN b DROP NOT NULL"),
        ("lenient", "TRUNCATE TABLE t"),
        ("sqlite", "CREATE TABLE t (a INTEGER PRIMARY KEY ON CONFLICT REPLACE) WITHOUT ROWID, STRICT"),
    ],
    "views, indexes, types and macros": [
        ("lenient", "CREATE OR REPLACE VIEW v (a) AS SELECT 1 WITH CASCADED CHECK OPTION"),
        ("lenient", "CREATE UNIQUE INDEX IF NOT EXISTS i ON t (a DESC, b)"),
        ("postgres", "CREATE INDEX CONCURRENTLY i ON t USING gin (a) WHERE a > 0"),
    ],
    "servers, secrets, databases and the instance": [
        ("lenient", "CREATE DATABASE IF NOT EXISTS d"),
    ],
    "sequences, extensions, transforms and DROP": [
        ("postgres", "CREATE EXTENSION IF NOT EXISTS e WITH SCHEMA s VERSION '1' CASCADE"),
        ("lenient", "DROP TABLE IF EXISTS a, b CASCADE"),
        ("lenient", "DROP VIEW v"),
        ("lenient", "DROP FUNCTION IF EXISTS f(INT)"),
        ("lenient", "CREATE SEQUENCE s START WITH 1 INCREMENT BY 2 MINVALUE 0 NO MAXVALUE CYCLE"),
    ],
    "resource groups and spatial reference systems": [
        ("mysql", "SET RESOURCE GROUP g FOR 1, 2"),
    ],
    "transactions and XA": [
        ("lenient", "BEGIN"),
        ("lenient", "START TRANSACTION ISOLATION LEVEL SERIALIZABLE, READ ONLY"),
        ("lenient", "ROLLBACK TO SAVEPOINT s"),
        ("lenient", "SAVEPOINT s"),
        ("lenient", "RELEASE SAVEPOINT s"),
        ("lenient", "SET TRANSACTION READ WRITE"),
        ("mysql", "XA START 'x'"),
        ("mysql", "XA END 'x' SUSPEND"),
        ("mysql", "XA PREPARE 'x'"),
        ("mysql", "XA COMMIT 'x' ONE PHASE"),
        ("mysql", "XA ROLLBACK 'x'"),
        ("mysql", "XA RECOVER CONVERT XID"),
        ("mysql", "COMMIT WORK"),
    ],
    "server utility statements": [
        ("mysql", "CLONE LOCAL DATA DIRECTORY = '/d'"),
        ("mysql", "DO 1, 2"),
        ("postgres", "DO LANGUAGE plpgsql 'BEGIN END'"),
        ("lenient", "USE d"),
        ("lenient", "CALL p(1)"),
        ("mysql", "HELP 'x'"),
        ("mysql", "KILL QUERY 5"),
        ("mysql", "SHOW ENGINES"),
        ("mysql", "FLUSH LOGS"),
        ("mysql", "PURGE BINARY LOGS TO 'f'"),
        ("mysql", "BINLOG 'x'"),
        ("mysql", "RESTART"),
        ("mysql", "SHUTDOWN"),
    ],
    "database files and maintenance": [
        ("sqlite", "DETACH DATABASE d"),
        ("lenient", "VACUUM"),
        ("sqlite", "PRAGMA x = 1"),
        ("duckdb", "EXPORT DATABASE 'd'"),
        ("duckdb", "IMPORT DATABASE 'd'"),
        ("mysql", "IMPORT TABLE FROM 'f'"),
        ("mysql", "ANALYZE TABLE t UPDATE HISTOGRAM ON a WITH 10 BUCKETS"),
        ("mysql", "REPAIR TABLE t QUICK"),
    ],
    "prepared statements, handlers, plugins and locks": [
        ("mysql", "PREPARE s FROM 'SELECT 1'"),
        ("mysql", "EXECUTE s USING @a"),
        ("mysql", "DEALLOCATE PREPARE s"),
        ("mysql", "HANDLER t OPEN"),
        ("mysql", "HANDLER t READ i FIRST"),
        ("mysql", "HANDLER t READ i = (1) WHERE a > 0 LIMIT 2"),
        ("mysql", "HANDLER t CLOSE"),
        ("mysql", "INSTALL PLUGIN p SONAME 'x'"),
        ("mysql", "UNINSTALL PLUGIN p"),
        ("mysql", "INSTALL COMPONENT 'c' SET GLOBAL x = 1"),
        ("mysql", "LOCK TABLES t READ, u AS v WRITE"),
        ("mysql", "UNLOCK TABLES"),
        ("mysql", "LOCK INSTANCE FOR BACKUP"),
        ("mysql", "UNLOCK INSTANCE"),
    ],
    "LOAD DATA, LOAD INDEX and CACHE INDEX": [
        ("mysql", "LOAD DATA LOCAL INFILE 'f' REPLACE INTO TABLE t FIELDS TERMINATED BY ',' ENCLOSED BY '\"' LINES TERMINATED BY '\\n' IGNORE 1 LINES (a, @b) SET c = 1"),
        ("mysql", "LOAD INDEX INTO CACHE t1, t2 IGNORE LEAVES"),
        ("mysql", "CACHE INDEX t1 IN c"),
    ],
    "privileges, SET, ALTER SYSTEM and roles": [
        ("lenient", "GRANT SELECT, INSERT (a) ON TABLE t TO u WITH GRANT OPTION"),
        ("postgres", "REVOKE ALL ON ALL TABLES IN SCHEMA s FROM u"),
        ("postgres", "GRANT EXECUTE ON FUNCTION f(int) TO u"),
        ("mysql", "GRANT SELECT ON d.* TO u@h"),
        ("mysql", "GRANT PROXY ON a TO b"),
        ("mysql", "SET @a = 1, @@global.x = 2"),
        ("postgres", "SET TIME ZONE 'UTC'"),
        ("postgres", "SET CONSTRAINTS ALL DEFERRED"),
        ("postgres", "SET SESSION AUTHORIZATION u"),
        ("postgres", "RESET x"),
        ("postgres", "SHOW x"),
        ("mysql", "RENAME USER a TO b"),
        ("mysql", "RENAME TABLE a TO b, c TO d"),
        ("mysql", "SET NAMES DEFAULT"),
        ("mysql", "SET CHARACTER SET utf8"),
        ("lenient", "DROP ROLE r"),
    ],
    "routines, operators and triggers": [
        ("lenient", "DROP PROCEDURE p"),
    ],
    "COPY, EXPLAIN and SHOW CREATE": [
        ("postgres", "COPY (SELECT 1) TO STDOUT"),
        ("postgres", "COPY t TO PROGRAM 'gzip'"),
        ("snowflake", "COPY INTO t FROM @s FILE_FORMAT = (TYPE = CSV)"),
        ("lenient", "EXPLAIN ANALYZE SELECT 1"),
        ("postgres", "EXPLAIN (FORMAT JSON, VERBOSE) SELECT 1"),
        ("mysql", "DESCRIBE t a"),
        ("mysql", "SHOW CREATE DATABASE d"),
        ("mysql", "SHOW FULL PROCESSLIST"),
        ("mysql", "SHOW INDEX FROM t"),
        ("mysql", "SHOW CREATE USER u"),
    ],
    "expression variants": [
        ("postgres", "SELECT a IS NFC NORMALIZED, $1, a ILIKE 'x' ESCAPE '#', a SIMILAR TO 'x', a = ALL (ARRAY[1])"),
        ("duckdb", "SELECT [1, 2], MAP {'a': 1}, {'a': 1}, (x -> x + 1), COLUMNS('a.*'), #1, [x * 2 FOR x IN y IF x > 0] FROM t"),
        ("lenient", "SELECT CAST(a AS INT), TRY_CAST(a AS INT), a::INT, CURRENT_TIMESTAMP, CURRENT_USER"),
        ("lenient", "SELECT a IS NOT DISTINCT FROM b, a = ANY (SELECT 1), a IN (1, 2), x BETWEEN SYMMETRIC 1 AND 2, a IS TRUE, a IS NOT NULL"),
        ("lenient", "SELECT a LIKE ANY ('x')"),
        ("mysql", "SELECT @v, @@session.x, a REGEXP 'x', a DIV 2"),
    ],
    "data types": [
        ("mysql", "SELECT CAST(a AS CHAR(10) CHARACTER SET utf8), CAST(a AS DECIMAL(5)), CAST(a AS SIGNED), CAST(a AS JSON), CAST(a AS DATETIME(3))"),
        ("lenient", "CREATE TABLE t (a DOUBLE PRECISION, b BIT VARYING(3), c NUMERIC(5, 2), d TEXT, e BLOB, f BOOLEAN, g UUID, h DATE, i TIME WITH TIME ZONE, j INTERVAL, k SMALLINT UNSIGNED, l TINYINT, m MEDIUMINT, n REAL, o FLOAT(5), p VARCHAR(3), q BINARY(2))"),
        ("clickhouse", "SELECT CAST(a AS Nullable(Int32)), CAST(b AS FixedString(3)), CAST(c AS DateTime64(3)), CAST(d AS Int128)"),
    ],
    "query structure": [
        ("postgres", "WITH RECURSIVE c (a) AS (SELECT 1) SEARCH DEPTH FIRST BY a SET o CYCLE a SET m USING p SELECT 1"),
        ("clickhouse", "SELECT a FROM t LIMIT 1 BY a SETTINGS x = 1"),
        ("duckdb", "SELECT a FROM t ORDER BY ALL"),
        ("postgres", "SELECT a FROM t FOR UPDATE OF t SKIP LOCKED"),
        ("postgres", "SELECT * INTO TEMP x FROM t"),
        ("postgres", "SELECT a FROM t TABLESAMPLE BERNOULLI (10) REPEATABLE (1)"),
        ("lenient", "SELECT a FROM t START WITH a = 1 CONNECT BY PRIOR a = b"),
        ("mssql", "SELECT a FROM t FOR XML PATH('x'), ROOT('r')"),
        ("mssql", "SELECT a FROM t FOR JSON AUTO, INCLUDE_NULL_VALUES"),
        ("mysql", "SELECT a FROM t USE INDEX (i) FORCE INDEX FOR JOIN (j)"),
        ("hive", "SELECT a FROM t LATERAL VIEW explode(b) x AS y"),
        ("lenient", "SELECT a FROM t ORDER BY a USING <"),
        ("duckdb", "SELECT * FROM t USING SAMPLE 10%"),
        ("lenient", "SELECT a FROM t LIMIT 2, 3"),
        ("lenient", "SELECT a FROM t FETCH FIRST 3 ROWS WITH TIES"),
        ("mssql", "SELECT TOP (5) a FROM t WITH (NOLOCK)"),
    ],
    "function calls and constructors": [
        ("duckdb", "SELECT * RENAME (a AS b) FROM t"),
        ("lenient", "SELECT f(a => 1), count(DISTINCT a), STRUCT(1 AS a, 'x' AS b), ROW(1), percentile_cont(0.5) WITHIN GROUP (ORDER BY a)"),
    ],
    "JSON and XML tables": [
        ("postgres", "SELECT * FROM XMLTABLE(XMLNAMESPACES('u' AS p), '/x' PASSING d COLUMNS a INT PATH 'a', n FOR ORDINALITY)"),
    ],
    "table factors": [
        ("postgres", "SELECT * FROM UNNEST(ARRAY[1, 2]) WITH ORDINALITY AS u (a, n), LATERAL (SELECT 1) AS s, ROWS FROM (f(1), g(2) AS (x INT))"),
        ("lenient", "SELECT * FROM TABLE(f(1)), (t JOIN u ON true)"),
        ("lenient", "SELECT * FROM t PIVOT (sum(a) FOR b IN (1, 2)) AS p"),
        ("lenient", "SELECT * FROM t UNPIVOT (v FOR k IN (a, b)) AS u"),
        ("duckdb", "PIVOT t ON a USING sum(b)"),
        ("sqlite", "SELECT * FROM t INDEXED BY i"),
    ],
    "windows": [
        ("lenient", "SELECT sum(a) OVER (PARTITION BY b ORDER BY c ROWS BETWEEN 1 PRECEDING AND CURRENT ROW EXCLUDE TIES) FROM t WINDOW w AS (ORDER BY a RANGE UNBOUNDED PRECEDING)"),
        ("lenient", "SELECT count(*) FILTER (WHERE a > 0) OVER (GROUPS BETWEEN UNBOUNDED PRECEDING AND 2 FOLLOWING) FROM t"),
        ("lenient", "SELECT first_value(a) OVER w FROM t WINDOW w AS (PARTITION BY b)"),
    ],
}

CASES = [(family, "lenient", sql) for family, sqls in FAMILIES.items() for sql in sqls]
CASES += [(family, dialect, sql) for family, items in DIALECT_FAMILIES.items() for dialect, sql in items]


@pytest.mark.parametrize("form", sorted(FORMS))
@pytest.mark.parametrize(("family", "dialect", "sql"), CASES, ids=[f"{f}: {d}: {s[:40]}" for f, d, s in CASES])
def test_documents_read_back_in_every_form(family, dialect, sql, form):
    document = korvel.parse(sql, dialect)
    expected = korvel.render_document(document, dialect)
    assert korvel.render_document(rewritten_document(document, form), dialect) == expected


# The resolver member, skipped on reading, is recognised whole when it is the
# fixed text every document carries; any other form of it is skipped by
# scanning, with the same result, and a malformed one is still refused.
@pytest.mark.parametrize("form", ["exact", "spaced", "edited", "absent", "truncated"])
def test_resolver_member_forms_on_reading(form):
    text = korvel.parse("SELECT a FROM t", dialect="ansi")
    start = text.index(',"resolver":')
    value = text[start + len(',"resolver":'):-1]
    head = text[:start]
    if form == "exact":
        doc = text
    elif form == "spaced":
        doc = head + ', "resolver" : ' + value.replace(",", ", ") + " }"
    elif form == "edited":
        doc = head + ',"resolver":' + value.replace('"text":"zone"', '"text":"zones"') + "}"
    elif form == "absent":
        doc = head + "}"
    else:
        doc = head + ',"resolver":' + value[:-2] + "}"
    if form == "truncated":
        with pytest.raises(korvel.SerializationError, match="expected `,` or `]` at line 1 column"):
            korvel.render_document(doc, dialect="ansi")
    else:
        assert korvel.render_document(doc, dialect="ansi") == "SELECT a FROM t"
