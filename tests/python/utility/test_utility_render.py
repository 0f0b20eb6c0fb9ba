"""The utility statements render and round trip: SHOW, EXPLAIN and DESCRIBE,
the small utilities, administration, maintenance and replication, and the
statements that move data. Each text renders as written (or as the second
column gives it), reads back as the same tree, and is a fixpoint; redacted
mode hides names, values and secrets."""

import json

import pytest

import korvel
from helpers import ident, load_document
from tree_compare import round_trip_fault

SAME = None

CASES = [
    # SHOW
    ("lenient", "SHOW FULL TABLES FROM db LIKE 'a%'", SAME),
    ("lenient", "SHOW TABLES IN db", SAME),
    ("lenient", "SHOW EXTENDED FULL TABLES", SAME),
    ("lenient", "SHOW EXTENDED FULL FIELDS FROM t FROM db WHERE x = 1", SAME),
    ("lenient", "SHOW COLUMNS IN t", SAME),
    ("lenient", "SHOW CREATE SCHEMA s", SAME),
    ("lenient", "SHOW CREATE TRIGGER tr", SAME),
    ("lenient", "SHOW CREATE TABLE db.t", SAME),
    ("lenient", "SHOW CREATE USER u", SAME),
    ("lenient", "SHOW GLOBAL VARIABLES LIKE 'x'", SAME),
    ("lenient", "SHOW STATUS", SAME),
    ("lenient", "SHOW SESSION STATUS WHERE a = 1", SAME),
    ("lenient", "SHOW FULL PROCESSLIST", SAME),
    ("lenient", "SHOW STORAGE ENGINES", SAME),
    ("lenient", "SHOW CHARSET", SAME),
    ("lenient", "SHOW CHARACTER SET LIKE 'u%'", SAME),
    ("lenient", "SHOW SCHEMAS", SAME),
    ("lenient", "SHOW FULL TRIGGERS FROM db", SAME),
    ("lenient", "SHOW TABLE STATUS IN db", SAME),
    ("lenient", "SHOW OPEN TABLES", SAME),
    ("lenient", "SHOW BINLOG EVENTS IN 'f' FROM 4 LIMIT 2, 10", SAME),
    ("lenient", "SHOW RELAYLOG EVENTS LIMIT 10 OFFSET 2 FOR CHANNEL 'c'", SAME),
    ("lenient", "SHOW PROFILE CPU, BLOCK IO FOR QUERY 3", SAME),
    ("lenient", "SHOW PROFILE", SAME),
    ("lenient", "SHOW ENGINE ALL MUTEX", SAME),
    ("lenient", "SHOW ENGINE INNODB STATUS", SAME),
    ("lenient", "SHOW COUNT(*) WARNINGS", SAME),
    ("lenient", "SHOW ERRORS LIMIT 5", SAME),
    ("lenient", "SHOW GRANTS", SAME),
    ("lenient", "SHOW GRANTS FOR u USING r1, r2", SAME),
    ("lenient", "SHOW EXTENDED INDEXES FROM t IN db WHERE a = 1", SAME),
    ("lenient", "SHOW KEYS FROM t", SAME),
    ("lenient", "SHOW REPLICA STATUS FOR CHANNEL 'c'", SAME),
    ("lenient", "SHOW FUNCTION STATUS LIKE 'f%'", SAME),
    ("lenient", "SHOW PROCEDURE CODE p", SAME),
    ("lenient", "SHOW USER FUNCTIONS", SAME),
    ("lenient", "SHOW BINARY LOG STATUS", SAME),
    ("lenient", "SHOW PLUGINS", SAME),
    # EXPLAIN and DESCRIBE
    ("lenient", "EXPLAIN (ANALYZE, FORMAT JSON) SELECT 1", SAME),
    ("lenient", "EXPLAIN ANALYZE SELECT 1", SAME),
    ("lenient", "EXPLAIN ANALYZE VERBOSE SELECT 1", SAME),
    ("lenient", "EXPLAIN (ANALYZE true, COSTS off) SELECT 1", SAME),
    ("lenient", "DESCRIBE SELECT a FROM t", SAME),
    ("lenient", "DESC t c", SAME),
    ("lenient", "DESCRIBE db.t 'c%'", SAME),
    ("lenient", "EXPLAIN t", SAME),
    # small utilities
    ("lenient", "KILL QUERY 5", SAME),
    ("lenient", "KILL CONNECTION 5", SAME),
    ("lenient", "KILL 5", SAME),
    ("lenient", "HELP contents", SAME),
    ("lenient", "USE db", SAME),
    ("lenient", "BINLOG 'abc'", SAME),
    ("lenient", "PRAGMA table_info('t')", SAME),
    ("lenient", "PRAGMA cache_size = 10", SAME),
    ("lenient", "PRAGMA main.optimize", SAME),
    ("lenient", "PREPARE q (INT, TEXT) AS SELECT 1", "PREPARE q(INTEGER, TEXT) AS SELECT 1"),
    ("lenient", "EXECUTE q (1, 2)", "EXECUTE q(1, 2)"),
    ("lenient", "EXECUTE q", SAME),
    ("lenient", "DEALLOCATE PREPARE q", SAME),
    ("lenient", "DEALLOCATE q", SAME),
    ("mysql", "PREPARE s FROM @v", SAME),
    ("mysql", "EXECUTE s USING @a, @b", SAME),
    ("lenient", "CALL p()", SAME),
    ("lenient", "CALL p", SAME),
    ("lenient", "CALL db.p(1, 'a')", SAME),
    ("lenient", "DO 'BEGIN NULL; END' LANGUAGE plpgsql", SAME),
    ("mysql", "DO 1, SLEEP(2)", SAME),
    ("lenient", "HANDLER t OPEN AS h", SAME),
    ("lenient", "HANDLER t OPEN h", SAME),
    ("lenient", "HANDLER t CLOSE", SAME),
    ("lenient", "HANDLER t READ NEXT", SAME),
    ("lenient", "HANDLER t READ idx >= (1, DEFAULT) WHERE a > 0 LIMIT 5", SAME),
    ("lenient", "HANDLER t READ idx PREV", SAME),
    ("lenient", "PURGE BINARY LOGS TO 'f.000010'", SAME),
    ("lenient", "PURGE BINARY LOGS BEFORE '2020-01-01'", SAME),
    ("lenient", "ATTACH DATABASE 'f.db' AS aux", SAME),
    ("lenient", "ATTACH 'f.db' AS aux", SAME),
    ("lenient", "DETACH DATABASE IF EXISTS aux", SAME),
    ("lenient", "INSTALL PLUGIN p SONAME 'x.so'", SAME),
    # administration, maintenance and replication
    ("lenient", "CHANGE REPLICATION SOURCE TO SOURCE_HOST = 'h', SOURCE_PORT = 3306, SOURCE_USER = 'u', "
                "SOURCE_PASSWORD = 'p' FOR CHANNEL 'c'", SAME),
    ("lenient", "CHANGE REPLICATION SOURCE TO PRIVILEGE_CHECKS_USER = NULL, SOURCE_TLS_CIPHERSUITES = NULL", SAME),
    ("lenient", "CHANGE REPLICATION SOURCE TO IGNORE_SERVER_IDS = (1, 2), "
                "ASSIGN_GTIDS_TO_ANONYMOUS_TRANSACTIONS = LOCAL, REQUIRE_TABLE_PRIMARY_KEY_CHECK = STREAM", SAME),
    ("lenient", "CHANGE REPLICATION FILTER REPLICATE_REWRITE_DB = ((a, b), (c, d)), "
                "REPLICATE_WILD_DO_TABLE = ('db.%')", SAME),
    ("lenient", "CHANGE REPLICATION FILTER REPLICATE_DO_TABLE = (db.t), REPLICATE_IGNORE_DB = ()", SAME),
    ("lenient", "START REPLICA IO_THREAD, SQL_THREAD UNTIL SQL_AFTER_MTS_GAPS USER = 'u' FOR CHANNEL 'c'", SAME),
    ("lenient", "START REPLICA RELAY_THREAD UNTIL SOURCE_LOG_FILE = 'f', SOURCE_LOG_POS = 4", SAME),
    ("lenient", "STOP REPLICA SQL_THREAD", SAME),
    ("lenient", "START GROUP_REPLICATION USER = 'u', PASSWORD = 'p'", SAME),
    ("lenient", "STOP GROUP_REPLICATION", SAME),
    ("lenient", "FLUSH NO_WRITE_TO_BINLOG BINARY LOGS, RELAY LOGS FOR CHANNEL 'c'", SAME),
    ("lenient", "FLUSH TABLES t1, t2 WITH READ LOCK", SAME),
    ("lenient", "FLUSH TABLE", SAME),
    ("lenient", "FLUSH LOCAL PRIVILEGES, STATUS, USER_RESOURCES", SAME),
    ("lenient", "ANALYZE LOCAL TABLE t UPDATE HISTOGRAM ON a, b WITH 16 BUCKETS", SAME),
    ("lenient", "ANALYZE TABLE t DROP HISTOGRAM ON a", SAME),
    ("lenient", "CHECK TABLE t FOR UPGRADE QUICK", SAME),
    ("lenient", "CHECKSUM TABLES t EXTENDED", SAME),
    ("lenient", "REPAIR NO_WRITE_TO_BINLOG TABLE t QUICK USE_FRM", SAME),
    ("lenient", "OPTIMIZE TABLES a, b", SAME),
    ("lenient", "VACUUM (ANALYZE) t (a)", SAME),
    ("lenient", "VACUUM ANALYZE", SAME),
    ("lenient", "VACUUM INTO 'file'", SAME),
    ("lenient", "ANALYZE t (a, b)", SAME),
    ("lenient", "ANALYZE", SAME),
    ("lenient", "REINDEX t", SAME),
    ("lenient", "REINDEX", SAME),
    ("lenient", "CHECKPOINT", SAME),
    ("lenient", "FORCE CHECKPOINT db", SAME),
    ("lenient", "LOAD httpfs", SAME),
    ("lenient", "UPDATE EXTENSIONS", SAME),
    ("lenient", "UPDATE EXTENSIONS (a, b)", SAME),
    ("lenient", "CACHE INDEX t1 INDEX (i1), t2 IN hot", SAME),
    ("lenient", "CACHE INDEX t PARTITION (ALL) IN DEFAULT", SAME),
    ("lenient", "CACHE INDEX t PARTITION (p1, p2) KEY (k) IN c", SAME),
    ("lenient", "LOAD INDEX INTO CACHE t KEY (k) IGNORE LEAVES", SAME),
    ("lenient", "LOAD INDEX INTO CACHE t PARTITION (ALL) IGNORE LEAVES", SAME),
    ("lenient", "LOCK TABLES t1 AS a READ LOCAL, t2 WRITE", "LOCK TABLES t1 a READ LOCAL, t2 WRITE"),
    ("lenient", "LOCK TABLE t READ", SAME),
    ("lenient", "UNLOCK TABLE", SAME),
    ("lenient", "UNLOCK TABLES", SAME),
    ("lenient", "LOCK INSTANCE FOR BACKUP", SAME),
    ("lenient", "UNLOCK INSTANCE", SAME),
    ("lenient", "RENAME TABLES a TO b, c TO d", SAME),
    ("lenient", "RENAME TABLE db.a TO db.b", SAME),
    ("mysql", "RENAME USER 'a'@'h1' TO 'b'@'h1', c TO d", SAME),
    # data movement
    ("lenient", "COPY t (a, b) FROM STDIN", SAME),
    ("lenient", "COPY (SELECT 1) TO STDOUT", SAME),
    ("lenient", "COPY t FROM 'f' (FORMAT csv, HEADER)", "COPY t FROM 'f' WITH (FORMAT csv, HEADER)"),
    ("lenient", "COPY t TO PROGRAM 'gzip'", SAME),
    ("lenient", "COPY t FROM 'f' DELIMITERS ',' CSV FORCE NOT NULL a, b", SAME),
    ("lenient", "COPY t TO 'f' CSV FORCE QUOTE *", SAME),
    ("lenient", "COPY t FROM 'f' WITH (FORMAT csv) WHERE a > 1", SAME),
    ("lenient", "COPY BINARY t FROM 'f'", SAME),
    ("lenient", "COPY t FROM 'f' WITH (FORCE_QUOTE (a, b), DELIMITER ';')", SAME),
    ("lenient", "COPY INTO t (a, b) FROM (SELECT 1)", SAME),
    ("snowflake", "COPY INTO t FROM @stage FILE_FORMAT = (TYPE = CSV SKIP_HEADER = 1) ON_ERROR = CONTINUE", SAME),
    ("lenient", "EXPORT DATABASE 'dir' (FORMAT PARQUET)", SAME),
    ("lenient", "EXPORT DATABASE db TO 'dir'", SAME),
    ("lenient", "IMPORT DATABASE 'dir'", SAME),
    ("mysql", "LOAD DATA LOW_PRIORITY LOCAL INFILE 'f' REPLACE INTO TABLE t PARTITION (p1) CHARACTER SET utf8mb4 "
                "FIELDS TERMINATED BY ',' OPTIONALLY ENCLOSED BY '\"' ESCAPED BY '\\\\' LINES STARTING BY 'x' "
                "TERMINATED BY '\\n' IGNORE 1 LINES (a, @b) SET c = @b", SAME),
    ("lenient", "LOAD XML INFILE 'f' INTO TABLE t ROWS IDENTIFIED BY '<row>'", SAME),
    ("lenient", "LOAD DATA CONCURRENT INFILE 'f' IGNORE INTO TABLE t COLUMNS ENCLOSED BY 'q' IGNORE 2 ROWS", SAME),
    ("lenient", "IMPORT TABLE FROM 'a.sdi', 'b.sdi'", SAME),
    ("lenient", "CLONE LOCAL DATA DIRECTORY = '/d'", SAME),
    ("mysql", "CLONE INSTANCE FROM 'u'@'h':3306 IDENTIFIED BY 'pw' DATA DIRECTORY '/d' REQUIRE NO SSL", SAME),
    ("mysql", "CLONE INSTANCE FROM u@h:3306 IDENTIFIED BY 'pw' REQUIRE SSL", SAME),
]


@pytest.mark.parametrize(("dialect", "sql", "expected"), CASES, ids=[f"{d}: {s[:50]}" for d, s, _ in CASES])
def test_utility_statements_render_and_round_trip(dialect, sql, expected):
    assert korvel.render_sql(sql, dialect=dialect) == (sql if expected is SAME else expected)
    assert round_trip_fault(sql, korvel.parse(sql, dialect=dialect), dialect) is None


@pytest.mark.parametrize(
    ("dialect", "sql", "expected"),
    [
        ("lenient", "CHANGE REPLICATION SOURCE TO SOURCE_HOST = 'h', SOURCE_PASSWORD = 'secret' FOR CHANNEL 'c'",
         "CHANGE REPLICATION SOURCE TO SOURCE_HOST = ?, SOURCE_PASSWORD = ? FOR CHANNEL ?"),
        ("mysql", "CLONE INSTANCE FROM u@h:3306 IDENTIFIED BY 'secret' REQUIRE NO SSL",
         "CLONE INSTANCE FROM id@id:? IDENTIFIED BY ? REQUIRE NO SSL"),
        ("lenient", "START GROUP_REPLICATION USER = 'u', PASSWORD = 'secret'",
         "START GROUP_REPLICATION USER = ?, PASSWORD = ?"),
        ("lenient", "SHOW TABLES FROM db LIKE 'a%'", "SHOW TABLES FROM id LIKE ?"),
        # a user variable is no identifier: it keeps its name
        ("mysql", "LOAD DATA INFILE '/etc/f' INTO TABLE t (a, @b) SET c = @b",
         "LOAD DATA INFILE ? INTO TABLE id (id, @id) SET id = @b"),
        ("lenient", "COPY t FROM '/secret/path' WITH (FORMAT csv)", "COPY id FROM ? WITH (id id)"),
        ("lenient", "LOCK TABLES t AS read READ", "LOCK TABLES id id READ"),
    ],
)
def test_redacted_mode_hides_names_values_and_secrets(dialect, sql, expected):
    assert korvel.render_sql(sql, dialect=dialect, mode="redacted") == expected


@pytest.mark.parametrize(
    ("sql", "expected"),
    [
        ("LOCK TABLES t AS read READ", "LOCK TABLES t AS read READ"),
        ("LOCK TABLES t AS WRITE WRITE, u AS x READ", "LOCK TABLES t AS WRITE WRITE, u x READ"),
        ("LOCK TABLES t AS `read` READ", "LOCK TABLES t `read` READ"),
    ],
)
def test_a_lock_alias_spelt_like_a_lock_word_keeps_its_as(sql, expected):
    dialect = "mysql" if "`" in sql else "lenient"
    assert korvel.render_sql(sql, dialect=dialect) == expected
    assert round_trip_fault(sql, korvel.parse(sql, dialect=dialect), dialect) is None


def test_explain_renders_the_statement_it_wraps_in_the_same_mode():
    assert korvel.render_sql("EXPLAIN SELECT a + b * c FROM t", mode="parenthesized") == \
        "EXPLAIN SELECT (a + (b * c)) FROM t"
    assert korvel.render_sql("EXPLAIN SELECT a FROM t WHERE b = 'x'", mode="redacted") == \
        "EXPLAIN SELECT id FROM id WHERE id = ?"


def test_nested_copy_option_lists_render_past_any_depth_the_parser_accepts():
    sql = "COPY INTO t FROM @s A = " + "(B = " * 20 + "1" + ")" * 20
    assert korvel.render_sql(sql, dialect="snowflake") == sql


@pytest.mark.parametrize("dialect", ["snowflake"])
def test_nested_copy_into_option_lists_end_in_the_recursion_error(dialect):
    sql = "COPY INTO t FROM @s A = " + "(B = " * 5000 + "1" + ")" * 5000
    with pytest.raises(korvel.SqlParseError) as e:
        korvel.parse(sql, dialect=dialect)
    assert e.value.code == "recursion_limit_exceeded"



def _render_statement(build):
    """Renders the statement `build(sym)` makes, where sym(text) is the
    symbol of a name of the document's own table."""
    document = load_document(korvel.parse("SELECT d, ix, tx", dialect="lenient"))
    base = document["resolver"]["dynamic_base"]

    def sym(text):
        return base + document["symbols"].index(text)

    document["statements"] = [build(sym)]
    return korvel.render_document(json.dumps(document), dialect="lenient")


def _meta(node_id):
    return {"span": {"start": 0, "end": 14}, "node_id": node_id}


def _ident(sym, node_id):
    return ident(sym, _meta(node_id))


@pytest.mark.parametrize(("spelling", "if_exists", "expected"), [
    ("Database", True, "DROP DATABASE IF EXISTS d"),
    ("Schema", False, "DROP SCHEMA d"),
])
def test_drop_database_renders_its_spelling(spelling, if_exists, expected):
    def build(sym):
        drop = {"spelling": spelling, "if_exists": if_exists, "name": _ident(sym("d"), 1), "meta": _meta(2)}
        return {"DropDatabase": {"drop": drop, "meta": _meta(3)}}
    assert _render_statement(build) == expected


def test_drop_index_on_a_table_writes_its_options_as_recorded():
    def build(sym):
        options = [{"Algorithm": {"equals": True, "value": "Inplace"}}, {"Lock": {"equals": False, "value": "None"}}]
        drop = {"name": _ident(sym("ix"), 1), "table": [_ident(sym("tx"), 2)], "options": options, "meta": _meta(3)}
        return {"DropIndex": {"drop": drop, "meta": _meta(4)}}
    assert _render_statement(build) == "DROP INDEX ix ON tx ALGORITHM = INPLACE LOCK NONE"
