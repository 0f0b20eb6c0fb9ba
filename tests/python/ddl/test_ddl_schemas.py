"""COMMENT ON, CREATE SCHEMA with its elements, and the database statements
(CREATE DATABASE, ALTER DATABASE, ALTER SCHEMA): trees, node ids, error
texts and rendering.
"""

import pytest

import korvel
from object_trees import assert_renders, by_id, error, names, payload, statements
from tree_compare import round_trip_fault
from helpers import own_sym, word_sym

ELEMENT = "an admissible `CREATE SCHEMA` element (CREATE TABLE/VIEW/INDEX/SEQUENCE/TRIGGER or GRANT)"
END_ELEMENT = ("the end of the statement: a `CREATE SCHEMA` element must be a "
               "CREATE TABLE/VIEW/INDEX/SEQUENCE/TRIGGER or GRANT")
END_IF_NOT_EXISTS = "the end of the statement: `CREATE SCHEMA IF NOT EXISTS` cannot include an inline schema element"
OPTION = "a database option (`[DEFAULT] {CHARACTER SET | CHARSET | COLLATE | ENCRYPTION}` or `READ ONLY`)"


@pytest.mark.parametrize("sql, target, parts, comment", [
    ("COMMENT ON TABLE s.t IS 'x'", "Table", 2, "String"),
    ("COMMENT ON COLUMN s.t.c IS NULL", "Column", 3, None),
    ("COMMENT ON DATABASE d IS $$x$$", "Database", 1, "String"),
    ("COMMENT ON PROCEDURE p IS 'x'", {"Procedure": {"arg_types": None}}, 1, "String"),
    ("COMMENT ON PROCEDURE p() IS 'x'", {"Procedure": {"arg_types": []}}, 1, "String"),
    ("COMMENT ON TABLE t IS E'a\\nb'", "Table", 1, "String"),
])
def test_comment_on(sql, target, parts, comment):
    variant, record = payload(sql)
    assert variant == "CommentOn"
    assert (record["target"], len(record["name"]), record["comment"] and record["comment"]["kind"]) == (
        target, parts, comment)


def test_comment_on_shares_one_id():
    (stmt,) = statements("COMMENT ON PROCEDURE p(int, text) IS 'x'")
    comment = stmt["CommentOn"]
    assert len(comment["comment"]["target"]["Procedure"]["arg_types"]) == 2
    assert comment["meta"] == comment["comment"]["meta"] == "0-40#5"


@pytest.mark.parametrize("sql, expected", [
    ("COMMENT ON TABLE t IS N'x'", ("a plain string constant or NULL after `IS`", "N'x'", 22, 26)),
    ("COMMENT ON TABLE t IS 42", ("a comment string constant or NULL after `IS`", "42", 22, 24)),
    ("COMMENT ON VIEW v IS 'x'",
     ("a COMMENT ON object kind (TABLE, COLUMN, DATABASE, or PROCEDURE)", "VIEW", 11, 15)),
    ("COMMENT ON TABLE t 'x'", ("`IS`", "'x'", 19, 22)),
    ("COMMENT TABLE t IS 'x'", ("`ON`", "TABLE", 8, 13)),
    ("COMMENT ON PROCEDURE p(int 5) IS 'x'", ("`)` to close the procedure argument list", "5", 27, 28)),
])
def test_comment_on_errors(sql, expected):
    assert error(sql) == expected


@pytest.mark.parametrize("sql, canonical", [
    ("comment on procedure p(int, text) is 'x'", "COMMENT ON PROCEDURE p(INTEGER, TEXT) IS 'x'"),
    ("comment on column s.t.c is null", "COMMENT ON COLUMN s.t.c IS NULL"),
])
def test_comment_on_render(sql, canonical):
    assert_renders(sql, canonical)


@pytest.mark.parametrize("sql, name, authorization, elements", [
    ("CREATE SCHEMA s", [[own_sym(0)]], None, []),
    ("CREATE SCHEMA AUTHORIZATION r1", None, "28-30#1", []),
    ("CREATE SCHEMA s AUTHORIZATION r1", [[own_sym(0)]], "30-32#2", []),
    ("CREATE SCHEMA s REVOKE SELECT ON t FROM r", [[own_sym(0)]], None, ["AccessControl"]),
    ("CREATE SCHEMA s CREATE VIEW v AS SELECT 1 CREATE INDEX i ON t (a) CREATE SEQUENCE q "
     "GRANT SELECT ON v TO r", [[own_sym(0)]], None, ["CreateView", "CreateIndex", "CreateSequence", "AccessControl"]),
    ("CREATE SCHEMA IF NOT EXISTS s", [[own_sym(0)]], None, []),
])
def test_create_schema(sql, name, authorization, elements):
    variant, schema = payload(sql)
    assert variant == "CreateSchema"
    assert schema["name"] is None if name is None else names([schema["name"]]) == name
    assert (schema["authorization"] and schema["authorization"]["meta"]) == authorization
    assert [next(iter(e)) for e in schema["elements"]] == elements


# A generic table option never takes CREATE, GRANT or REVOKE as its name: the
# element after a CREATE TABLE element is its own.
@pytest.mark.parametrize("dialect", ["lenient", "postgres"])
@pytest.mark.parametrize("sql, elements, options, canonical", [
    ("CREATE SCHEMA s CREATE TABLE t (a INT) CREATE VIEW v AS SELECT a FROM t GRANT SELECT ON v TO r",
     ["CreateTable", "CreateView", "AccessControl"], [],
     "CREATE SCHEMA s CREATE TABLE t (a INTEGER) CREATE VIEW v AS SELECT a FROM t GRANT SELECT ON v TO r"),
    ("CREATE SCHEMA s CREATE TABLE t (a INT) REVOKE SELECT ON t FROM r", ["CreateTable", "AccessControl"], [],
     "CREATE SCHEMA s CREATE TABLE t (a INTEGER) REVOKE SELECT ON t FROM r"),
    ("CREATE SCHEMA s CREATE TABLE t (a INT) WITH (fillfactor = 70) CREATE TABLE u (b INT)",
     ["CreateTable", "CreateTable"], ["With"],
     "CREATE SCHEMA s CREATE TABLE t (a INTEGER) WITH (fillfactor = 70) CREATE TABLE u (b INTEGER)"),
])
def test_create_table_element_ends_before_the_next_element(dialect, sql, elements, options, canonical):
    (stmt,) = statements(sql, dialect)
    schema = stmt["CreateSchema"]["schema"]
    assert [next(iter(e)) for e in schema["elements"]] == elements
    table = schema["elements"][0]["CreateTable"]["create"]
    assert [next(iter(o["kind"])) for o in table["options"]] == options
    assert_renders(sql, canonical, dialect)
    assert round_trip_fault(sql, korvel.parse(sql, dialect=dialect), dialect) is None


def test_create_schema_ids_follow_the_elements():
    (stmt,) = statements("CREATE SCHEMA s CREATE SEQUENCE q")
    assert by_id(stmt) == [(1, "14-15"), (2, "32-33"), (3, "16-33"), (4, "16-33"), (5, "0-33"), (6, "0-33")]


@pytest.mark.parametrize("sql, expected", [
    ("CREATE SCHEMA s CREATE DATABASE d", (ELEMENT, "CREATE DATABASE d", 16, 33)),
    ("CREATE SCHEMA s CREATE MATERIALIZED VIEW m AS SELECT 1",
     (ELEMENT, "CREATE MATERIALIZED VIEW m AS SELECT 1", 16, 54)),
    ("CREATE SCHEMA IF NOT EXISTS s CREATE SEQUENCE q", (END_IF_NOT_EXISTS, "CREATE SCHEMA IF NOT EXISTS s", 0, 29)),
    ("CREATE SCHEMA s INSERT INTO t VALUES (1)", (END_ELEMENT, "CREATE SCHEMA s", 0, 15)),
    ("CREATE SCHEMA", ("an identifier", "end of input", 13, 13)),
    ("CREATE SCHEMA AUTHORIZATION", ("an identifier", "end of input", 27, 27)),
])
def test_create_schema_errors(sql, expected):
    assert error(sql) == expected


@pytest.mark.parametrize("sql, canonical", [
    ("create schema s authorization u create view v as select 1 grant select on v to r",
     "CREATE SCHEMA s AUTHORIZATION u CREATE VIEW v AS SELECT 1 GRANT SELECT ON v TO r"),
    ("create schema authorization u", "CREATE SCHEMA AUTHORIZATION u"),
])
def test_create_schema_render(sql, canonical):
    assert_renders(sql, canonical)


@pytest.mark.parametrize("dialect, sql, record", [
    ("lenient", "CREATE DATABASE IF NOT EXISTS db1", (True, 1, "0-33#2")),
    ("ansi", "CREATE DATABASE c.d", (False, 2, "0-19#3")),
    ("postgres", "CREATE DATABASE d", (False, 1, "0-17#2")),
])
def test_create_database(dialect, sql, record):
    variant, create = payload(sql, dialect)
    assert (variant, create["if_not_exists"], len(create["name"]), create["meta"]) == ("CreateDatabase", *record)


@pytest.mark.parametrize("sql, options", [
    ("ALTER DATABASE db1 CHARACTER SET = c1 COLLATE c2",
     [{"CharacterSet": {"default": False, "keyword": "CharacterSet", "equals": True,
                        "charset": {"sym": own_sym(1), "quote": "None", "meta": "35-37#2"}, "meta": "19-37#3"}},
      {"Collate": {"default": False, "equals": False,
                   "collation": {"sym": own_sym(2), "quote": "None", "meta": "46-48#4"}, "meta": "38-48#5"}}]),
    ("ALTER DATABASE db1 DEFAULT CHARSET binary",
     [{"CharacterSet": {"default": True, "keyword": "Charset", "equals": False,
                        "charset": {"sym": word_sym("binary"), "quote": "None", "meta": "35-41#2"}, "meta": "19-41#3"}}]),
    ("ALTER DATABASE db1 ENCRYPTION = 'Y' READ ONLY = 1 READ ONLY 0 READ ONLY DEFAULT",
     [{"Encryption": {"default": False, "equals": True, "value": {"kind": "String", "meta": "32-35#2"},
                      "meta": "19-35#3"}},
      {"ReadOnly": {"equals": True, "value": "On", "meta": "36-49#4"}},
      {"ReadOnly": {"equals": False, "value": "Off", "meta": "50-61#5"}},
      {"ReadOnly": {"equals": False, "value": "Default", "meta": "62-79#6"}}]),
])
def test_database_options(sql, options):
    variant, alter = payload(sql)
    assert (variant, alter["spelling"], alter["name"]["meta"], alter["options"]) == (
        "AlterDatabaseOptions", "Database", "15-18#1", options)


@pytest.mark.parametrize("sql, spelling, name", [
    ("ALTER DATABASE CHARSET c1", "Database", None),
    ("ALTER SCHEMA s1 CHARACTER SET utf8", "Schema", "13-15#1"),
    ("ALTER SCHEMA COLLATE 'c2'", "Schema", None),
])
def test_database_option_spellings(sql, spelling, name):
    alter = payload(sql)[1]
    assert (alter["spelling"], alter["name"] and alter["name"]["meta"]) == (spelling, name)


@pytest.mark.parametrize("sql, if_exists", [
    ("ALTER DATABASE db1 SET ALIAS TO db2", False),
    ("ALTER DATABASE IF EXISTS db1 SET ALIAS TO db2", True),
])
def test_set_alias(sql, if_exists):
    variant, alter = payload(sql)
    assert (variant, alter["if_exists"], alter["action"]["SetAlias"]["new_name"]["meta"].split("#")[1]) == (
        "AlterDatabase", if_exists, "2")


@pytest.mark.parametrize("sql, expected", [
    ("CREATE DATABASE db1 CHARACTER SET utf8", ("`;` or end of input after a statement", "CHARACTER", 20, 29)),
    ("ALTER DATABASE db1 ENCRYPTION Y", ("a string value after `ENCRYPTION`", "Y", 30, 31)),
    ("ALTER DATABASE db1 READ ONLY 2", ("`DEFAULT`, `0`, or `1` after `READ ONLY`", "2", 29, 30)),
    ("ALTER DATABASE db1 READ ONLY 01", ("`DEFAULT`, `0`, or `1` after `READ ONLY`", "01", 29, 31)),
    ("ALTER DATABASE db1 DEFAULT READ ONLY 1", (OPTION, "READ", 27, 31)),
    ("ALTER DATABASE db1 CHARACTER utf8", (OPTION, "CHARACTER", 19, 28)),
    ("ALTER DATABASE db1", (OPTION, "end of input", 18, 18)),
    ("ALTER DATABASE db1 READ 1", ("`ONLY`", "1", 24, 25)),
    ("ALTER DATABASE IF EXISTS db1 CHARSET utf8", ("`SET`", "CHARSET", 29, 36)),
    ("ALTER DATABASE db1 SET NAME TO db2", ("`ALIAS`", "NAME", 23, 27)),
])
def test_database_errors(sql, expected):
    assert error(sql) == expected


@pytest.mark.parametrize("sql, canonical", [
    ("alter schema s default charset = c read only 1", "ALTER SCHEMA s DEFAULT CHARSET = c READ ONLY 1"),
    ("alter database db1 character set utf8 default collate = 'c2' encryption 'N' read only = default",
     "ALTER DATABASE db1 CHARACTER SET utf8 DEFAULT COLLATE = 'c2' ENCRYPTION 'N' READ ONLY = DEFAULT"),
    ("alter database if exists db1 set alias to db2", "ALTER DATABASE IF EXISTS db1 SET ALIAS TO db2"),
    ("create database if not exists c.d", "CREATE DATABASE IF NOT EXISTS c.d"),
])
def test_database_render(sql, canonical):
    assert_renders(sql, canonical)
