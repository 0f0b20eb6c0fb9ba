"""mysql SHOW statements: which routine the leading words send a SHOW to
(the table and column listings, the other SHOW sub-commands, SHOW of a
setting), the pieces those routines read, and the round trip of every mysql
SHOW, account, session, prepared and transaction statement.

Trees are compared with every meta squeezed to "start-end#id" (see
mysql_helpers.py).
"""


import pytest

import korvel
from helpers import ident, own_sym, word_sym
from mysql_helpers import error, statement

from tree_compare import round_trip_fault


def show_target(sql):
    """The one key and the payload of a SHOW statement's target."""
    show = statement(sql)["Show"]["show"]
    ((kind, target),) = show["target"].items()
    return kind, target


# ---- routing by the leading words ---------------------------------------------------------


@pytest.mark.parametrize("sql, flags", [
    ("SHOW TABLES", (False, False, False)),
    ("SHOW FULL TABLES", (False, True, False)),
    ("SHOW EXTENDED FULL TABLES", (True, True, False)),
    ("SHOW FULL ALL TABLES", (False, True, True)),
    ("SHOW ALL FULL TABLES", (False, True, True)),
    ("show tables", (False, False, False)),
    ("Show Full Tables", (False, True, False)),
])
def test_table_listings_reach_the_show_tables_routine(sql, flags):
    kind, target = show_target(sql)
    assert kind == "Tables"
    assert (target["extended"], target["full"], target["all"]) == flags


@pytest.mark.parametrize("sql, flags", [
    ("SHOW FIELDS FROM t", (False, False, "Fields")),
    ("SHOW FULL COLUMNS FROM t", (False, True, "Columns")),
    ("SHOW EXTENDED FULL COLUMNS FROM t", (True, True, "Columns")),
    ("SHOW FULL EXTENDED COLUMNS FROM t", (True, True, "Columns")),
])
def test_column_listings_reach_the_show_columns_routine(sql, flags):
    kind, target = show_target(sql)
    assert kind == "Columns"
    assert (target["extended"], target["full"], target["spelling"]) == flags


def test_show_full_columns_tree():
    stmt = statement("SHOW FULL COLUMNS FROM t")["Show"]
    assert stmt["meta"] == "0-24#4"
    assert stmt["show"] == {"target": {"Columns": {
        "extended": False, "full": True, "spelling": "Columns",
        "table": {"keyword": "From", "name": [ident(word_sym("t"), 23, 24, 1)], "meta": "18-24#2"},
        "database": None, "filter": None, "meta": "0-24#3"}}, "meta": "0-24#5"}


@pytest.mark.parametrize("sql, expected", [
    # Three modifiers are more than the look-ahead admits; the words then
    # reach the other SHOW forms and end where those stop.
    ("SHOW EXTENDED FULL ALL TABLES", ("`;` or end of input after a statement", "FULL", 14, 18)),
    # The look-ahead lets a modifier repeat; the routine takes each once.
    ("SHOW FULL FULL TABLES", ("`TABLES`", "FULL", 10, 14)),
    ("SHOW", ("an identifier", "end of input", 4, 4)),
    ("SHOW GRANTS USING r", ("`;` or end of input after a statement", "USING", 12, 17)),
    ("SHOW TABLES LIKE x", ("a string pattern after `LIKE`", "x", 17, 18)),
    ("SHOW COLUMNS t", ("`FROM` or `IN` naming the table", "t", 13, 14)),
    ("SHOW PROCEDURE CODE", ("an identifier", "end of input", 19, 19)),
    ("SHOW x VERBOSE", ("`;` or end of input after a statement", "VERBOSE", 7, 14)),
])
def test_show_errors(sql, expected):
    assert error(sql) == expected


def test_a_backquoted_tables_is_a_setting_name():
    session = statement("SHOW `TABLES`")["Session"]["session"]
    assert session == {"Show": {"target": {"Named": {"name": [ident(own_sym(0), 5, 13, 1, "Backtick")], "meta": "5-13#2"}},
                                "verbose": False, "meta": "0-13#3"}}


def test_show_functions_is_not_a_mysql_listing():
    # No SHOW FUNCTIONS in mysql: FUNCTIONS is read as the name of a setting.
    session = statement("SHOW FUNCTIONS")["Session"]["session"]
    assert list(session) == ["Show"]


# ---- the pieces: grants, routine code, FROM and filters ----------------------------------------


def test_show_grants_for_an_account_using_roles():
    kind, target = show_target("SHOW GRANTS FOR 'u'@'h' USING r1, r2")
    assert kind == "Grants"
    assert target["user"]["Account"]["meta"] == "16-23#3"
    assert [r["Account"]["user"]["sym"] for r in target["using_roles"]] == [own_sym(2), own_sym(3)]
    assert target["meta"] == "0-36#8"


@pytest.mark.parametrize("sql, expected", [
    ("SHOW GRANTS", {"user": None, "using_roles": [], "meta": "0-11#1"}),
    ("SHOW PROCEDURE CODE p", {"kind": "Procedure", "name": [ident(word_sym("p"), 20, 21, 1)], "meta": "0-21#2"}),
    ("SHOW FUNCTION CODE db.f",
     {"kind": "Function", "name": [ident(own_sym(0), 19, 21, 1), ident(own_sym(1), 22, 23, 2)], "meta": "0-23#3"}),
    ("SHOW FUNCTION STATUS LIKE 'x%'",
     {"kind": "Function", "filter": {"Like": {"pattern": {"kind": "String", "meta": "26-30#1"}, "meta": "21-30#2"}},
      "meta": "0-30#3"}),
    ("SHOW TABLES IN db WHERE a",
     {"extended": False, "full": False, "all": False,
      "from": {"keyword": "In", "name": [ident(own_sym(0), 15, 17, 1)], "meta": "12-17#2"},
      "filter": {"Where": {"predicate": {"Column": {"name": [ident(word_sym("a"), 24, 25, 3)], "meta": "24-25#4"}},
                           "meta": "18-25#5"}},
      "meta": "0-25#6"}),
])
def test_show_pieces(sql, expected):
    _, target = show_target(sql)
    assert target == expected


# ---- rendering and round trips ---------------------------------------------------------------------

STATEMENTS = [
    # SHOW
    "SHOW TABLES", "SHOW EXTENDED ALL TABLES FROM db LIKE 'a%'", "SHOW FULL TABLES IN db WHERE a = 1",
    "SHOW FULL COLUMNS FROM t", "SHOW EXTENDED FULL FIELDS FROM t FROM db WHERE x = 1",
    "SHOW COLUMNS IN t IN db LIKE 'c%'", "SHOW CREATE TABLE db.t", "SHOW CREATE SCHEMA IF NOT EXISTS s",
    "SHOW CREATE USER 'u'@'h'", "SHOW FUNCTION STATUS LIKE 'f%'", "SHOW PROCEDURE STATUS WHERE db = 'x'",
    "SHOW GRANTS", "SHOW GRANTS FOR u", "SHOW GRANTS FOR 'u'@'h' USING r1, r2", "SHOW PROCEDURE CODE p",
    "SHOW FUNCTION CODE db.f", "SHOW GLOBAL VARIABLES LIKE 'x'", "SHOW STATUS", "SHOW CHARSET",
    "SHOW CHARACTER SET LIKE 'u%'", "SHOW SCHEMAS", "SHOW TABLE STATUS FROM db", "SHOW OPEN TABLES IN db",
    "SHOW FULL TRIGGERS FROM db", "SHOW FULL PROCESSLIST", "SHOW STORAGE ENGINES", "SHOW BINARY LOG STATUS",
    "SHOW BINLOG EVENTS IN 'f' FROM 4 LIMIT 2, 10", "SHOW RELAYLOG EVENTS LIMIT 10 OFFSET 2 FOR CHANNEL 'c'",
    "SHOW PROFILE CPU, BLOCK IO FOR QUERY 3", "SHOW ENGINE ALL MUTEX", "SHOW ENGINE innodb STATUS",
    "SHOW COUNT(*) WARNINGS", "SHOW ERRORS LIMIT 5", "SHOW REPLICA STATUS FOR CHANNEL 'c'",
    "SHOW EXTENDED KEYS IN t IN db WHERE a = 1", "SHOW ALL", "SHOW sql_mode", "RESET x",
    # account statements
    "GRANT SELECT ON db.* TO 'u'@'%'", "GRANT ALL PRIVILEGES ON *.* TO u WITH GRANT OPTION",
    "GRANT SELECT (a, b), DELETE ON TABLE db.t TO u, v@localhost AS w WITH ROLE ALL EXCEPT r",
    "GRANT EXECUTE ON FUNCTION db.f TO u AS v WITH ROLE NONE", "GRANT r1, r2 TO u WITH ADMIN OPTION",
    "GRANT PROXY ON a TO b, c WITH GRANT OPTION", "GRANT SELECT ON * TO CURRENT_USER",
    "REVOKE IF EXISTS ALL PRIVILEGES, GRANT OPTION FROM u IGNORE UNKNOWN USER",
    "REVOKE SELECT ON db.t FROM 'u'@'%'", "REVOKE PROXY ON a FROM b", "REVOKE r FROM u",
    # session statements
    "SET NAMES utf8mb4", "SET NAMES utf8mb4 COLLATE utf8mb4_bin", "SET NAMES DEFAULT", "SET CHARSET 'latin1'",
    "SET CHARACTER SET DEFAULT", "SET @a = 1, @@session.sql_mode = 'TRADITIONAL'",
    "SET @x = 1, @@global.y = 2, z := DEFAULT", "SET @@foo.bar = 1", "SET PERSIST_ONLY x = ROW",
    "SET DEFAULT.key_buffer_size = 1", "SET @'my var' = 1", "SET ROLE NONE", "SET ROLE r1",
    "SET RESOURCE GROUP g FOR 1, 2", "SET CONSTRAINTS ALL DEFERRED",
    "SET SESSION CHARACTERISTICS AS TRANSACTION READ ONLY",
    # prepared statements and USE
    "PREPARE s FROM 'SELECT 1'", "PREPARE s FROM @q", "EXECUTE s USING @a, @b", "DEALLOCATE PREPARE s",
    "USE db",
    # transactions and XA
    "BEGIN WORK", "START TRANSACTION READ ONLY, ISOLATION LEVEL SERIALIZABLE", "COMMIT",
    "ROLLBACK TO SAVEPOINT s", "RELEASE SAVEPOINT s", "XA START 'a', 'b', 1", "XA END 'x' SUSPEND",
    # DML
    "INSERT INTO t (a) VALUES (1) AS n (x) ON DUPLICATE KEY UPDATE a = n.x",
    "DELETE FROM t USING t JOIN u ON t.id = u.id WHERE u.k = 1",
    "UPDATE t SET a = DEFAULT, b = b + 1 WHERE c ORDER BY d LIMIT 1",
]


@pytest.mark.parametrize("sql", STATEMENTS)
def test_round_trip(sql):
    assert round_trip_fault(sql, korvel.parse(sql, dialect="mysql"), "mysql") is None


# ---- redacted mode ---------------------------------------------------------------------------------


@pytest.mark.parametrize("sql, text", [
    ("SET @a = 'secret', @@global.x = 2", "SET @id = ?, @@global.id = ?"),
    ("PREPARE s FROM 'SELECT secret'", "PREPARE id FROM ?"),
    ("GRANT SELECT ON db.* TO 'u'@'%'", "GRANT SELECT ON id.* TO id@id"),
])
def test_redacted_mode_hides_values_and_names(sql, text):
    assert korvel.render_sql(sql, dialect="mysql", mode="redacted") == text


@pytest.mark.parametrize("sql", [
    "CREATE USER u IDENTIFIED BY 'pw'",
    "CREATE USER u IDENTIFIED WITH caching_sha2_password AS 'hash'",
    "ALTER USER u IDENTIFIED BY 'new' REPLACE 'old'",
])
def test_redacted_mode_hides_passwords(sql):
    for dialect in ("lenient", "mysql"):
        text = korvel.render_sql(sql, dialect=dialect, mode="redacted")
        assert "pw" not in text and "hash" not in text and "new" not in text and "old" not in text
        assert "?" in text
