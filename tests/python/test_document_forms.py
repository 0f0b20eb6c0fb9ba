"""Every document `parse` writes reads back in the other forms a reader
accepts: records as arrays of their members, members in reversed order,
unknown members holding deep junk. Each form renders the same SQL as the
document as written. Statements of a family whose grammar is not built yet
are skipped until it lands."""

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

CASES = [(family, sql) for family, sqls in FAMILIES.items() for sql in sqls]


def parsed(sql):
    try:
        return korvel.parse(sql, "lenient")
    except NotImplementedError as e:
        pytest.skip(f"not parsed yet: {e}")


@pytest.mark.parametrize("form", sorted(FORMS))
@pytest.mark.parametrize(("family", "sql"), CASES, ids=[f"{f}: {s[:40]}" for f, s in CASES])
def test_documents_read_back_in_every_form(family, sql, form):
    document = parsed(sql)
    try:
        expected = korvel.render_document(document, "lenient")
    except korvel.RenderError as e:
        if "not available yet" not in str(e):
            raise
        pytest.skip(f"not rendered yet: {e}")
    assert korvel.render_document(rewritten_document(document, form), "lenient") == expected
