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
