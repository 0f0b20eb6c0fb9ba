"""mysql data definition: CREATE TABLE with its options, columns and
constraints, CREATE VIEW / INDEX / SCHEMA, ALTER DATABASE, stored routines,
DROP and the ALTER TABLE column actions; a mysqldump-style schema dump
parses and round trips."""

import pathlib

import pytest

import korvel
from helpers import load_document, symbol_text

from mysql_helpers import error, statement, statements
from tree_compare import round_trip_fault

DUMP = pathlib.Path(__file__).resolve().parent / "mysql_dump.sql"

END = "`;` or end of input after a statement"
TWO_PARTS = "a relation name of at most two parts (schema.table)"
DROP_KINDS = "`TABLE`, `VIEW`, `MATERIALIZED VIEW`, `INDEX`, `SCHEMA`, `TYPE`, `SEQUENCE`, `MACRO`, or `TRIGGER`"
PAREN_DEFAULT = "a parenthesized `DEFAULT (expr)` for a functional column default"
CHECK_ONLY = "a `CONSTRAINT <name>` prefix only on an inline `CHECK` constraint"


def create_table(sql):
    return statement(sql)["CreateTable"]["create"]


def column_options(sql):
    """The option variant names of the one column of `CREATE TABLE t (<sql>)`."""
    (element,) = create_table(f"CREATE TABLE t ({sql})")["body"]["Definition"]["elements"]
    return [next(iter(c["option"])) for c in element["Column"]["column"]["constraints"]]


def options(create):
    return [(o["kind"]["KeyValue"]["option"]["name"]["sym"], next(iter(o["kind"]["KeyValue"]["option"]["value"])))
            for o in create["options"]]


def sym(document, symbol):
    return symbol_text(load_document(document), symbol)


# ---- CREATE TABLE ----------------------------------------------------------------------


@pytest.mark.parametrize("sql, parenthesized", [
    ("CREATE TABLE t LIKE s", False),
    ("CREATE TABLE t (LIKE s)", True),
])
def test_like_sources(sql, parenthesized):
    body = create_table(sql)["body"]["LikeSource"]
    assert body["parenthesized"] is parenthesized
    assert create_table(sql)["options"] == []


def test_definition_with_options_keeps_no_default_word():
    sql = "CREATE TABLE t (a INT, b TEXT) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4"
    document = korvel.parse(sql, dialect="mysql")
    create = load_document(document)["statements"][0]["CreateTable"]["create"]
    assert len(create["body"]["Definition"]["elements"]) == 2
    assert [(sym(document, s), kind) for s, kind in options(create)] == [("ENGINE", "Word"), ("CHARSET", "Word")]
    assert korvel.render_sql(sql, dialect="mysql") == "CREATE TABLE t (a INTEGER, b TEXT) ENGINE = InnoDB CHARSET = utf8mb4"


def test_option_values_by_token_kind():
    create = create_table("CREATE TABLE t (a INT) COMMENT 'x' AUTO_INCREMENT=10 TABLESPACE ts")
    assert [next(iter(o["kind"])) for o in create["options"]] == ["KeyValue", "KeyValue", "Tablespace"]
    assert [kind for _, kind in options({"options": create["options"][:2]})] == ["String", "Number"]


def test_create_table_as_query():
    create = create_table("CREATE TABLE t (a, b) ENGINE=InnoDB AS SELECT 1, 2")
    body = create["body"]["AsQuery"]
    assert len(body["columns"]) == 2 and body["with_data"] is None
    assert len(create["options"]) == 1
    plain = create_table("CREATE TABLE t AS SELECT 1")
    assert plain["body"]["AsQuery"]["columns"] == [] and plain["options"] == []


def test_empty_definition_and_ids_of_the_statement():
    stmt = statement("CREATE TABLE t ()")
    assert stmt["CreateTable"]["create"]["body"]["Definition"]["elements"] == []
    create_id = int(stmt["CreateTable"]["create"]["meta"].split("#")[1])
    assert stmt["CreateTable"]["meta"] == f"0-17#{create_id + 1}"


@pytest.mark.parametrize("sql, expected", [
    ("CREATE TABLE t (LIKE s, a INT)",
     ("`)` to close the `(LIKE <source>)` clone (MySQL admits no other element here)", ",", 22, 23)),
    ("CREATE TABLE t LIKE s ENGINE=x", (END, "ENGINE", 22, 28)),
    ("CREATE TABLE t (a INT) ENGINE=InnoDB, DEFAULT CHARSET=latin1", (END, ",", 36, 37)),
    ("CREATE TABLE t ENGINE=InnoDB", ("`(` to open the table definition", "ENGINE", 15, 21)),
    ("CREATE TABLE a.b.c (x INT)", (TWO_PARTS, "a.b.c", 13, 18)),
    ("CREATE TABLE t (a INT) ENGINE=", ("an alias", "end of input", 30, 30)),
    ("CREATE TABLE t (a INT,)", ("an identifier", ")", 22, 23)),
])
def test_create_table_errors(sql, expected):
    assert error(sql) == expected


# ---- columns ----------------------------------------------------------------------------


@pytest.mark.parametrize("sql, kinds", [
    ("a INT NOT NULL DEFAULT 0 AUTO_INCREMENT PRIMARY KEY", ["NotNull", "Default", "AutoIncrement", "PrimaryKey"]),
    ("a INT NULL UNIQUE", ["Null", "Unique"]),
    ("a INT DEFAULT (1 + 2)", ["Default"]),
    ("a DATETIME DEFAULT NOW()", ["Default"]),
    ("a TIMESTAMP DEFAULT CURRENT_TIMESTAMP", ["Default"]),
    ("a INT DEFAULT -1", ["Default"]),
    ("a INT CONSTRAINT c CHECK (a > 0)", ["Check"]),
    ("a INT REFERENCES p (id) ON DELETE CASCADE", ["References"]),
    ("a INT GENERATED ALWAYS AS (b + 1) STORED", ["Generated"]),
    ("a INT AS (b + 1) VIRTUAL", ["Generated"]),
    ("a INT", []),
])
def test_column_options(sql, kinds):
    assert column_options(sql) == kinds


def test_generated_spellings_and_check_name():
    (generated,) = create_table("CREATE TABLE t (a INT GENERATED ALWAYS AS (b + 1) STORED)")["body"]["Definition"][
        "elements"]
    option = generated["Column"]["column"]["constraints"][0]["option"]["Generated"]["generated"]
    assert (option["spelling"], option["storage"]) == ("GeneratedAlways", "Stored")
    (checked,) = create_table("CREATE TABLE t (a INT CONSTRAINT c CHECK (a > 0))")["body"]["Definition"]["elements"]
    assert checked["Column"]["column"]["constraints"][0]["name"] is not None


@pytest.mark.parametrize("sql, expected", [
    ("CREATE TABLE t (a INT DEFAULT 1 + 2)", (PAREN_DEFAULT, "1 + 2", 30, 35)),
    ("CREATE TABLE t (a TEXT DEFAULT UUID())", (PAREN_DEFAULT, "UUID()", 31, 37)),
    ("CREATE TABLE t (a DATETIME DEFAULT `NOW`())", (PAREN_DEFAULT, "`NOW`()", 35, 42)),
    ("CREATE TABLE t (a INT CONSTRAINT c UNIQUE)", (CHECK_ONLY, "CONSTRAINT c UNIQUE", 22, 41)),
    ("CREATE TABLE t (a INT UNIQUE KEY)", ("a column constraint", "KEY", 29, 32)),
    ("CREATE TABLE t (a VARCHAR(10) COLLATE utf8mb4_bin)", ("a column constraint", "COLLATE", 30, 37)),
    ("CREATE TABLE t (a INT NOT DEFAULT 0)", ("`NULL`", "DEFAULT", 26, 33)),
    ("CREATE TABLE t (a INT GENERATED BY DEFAULT AS IDENTITY)", ("`IDENTITY`", "IDENTITY", 46, 54)),
    ("CREATE TABLE t (a INT GENERATED ALWAYS AS IDENTITY)",
     ("`(` to open the generated column expression", "IDENTITY", 42, 50)),
    ("CREATE TABLE t (a INT AUTOINCREMENT)", ("a column constraint", "AUTOINCREMENT", 22, 35)),
])
def test_column_errors(sql, expected):
    assert error(sql) == expected


# ---- table constraints --------------------------------------------------------------------


def test_table_constraints():
    elements = create_table(
        "CREATE TABLE t (a INT, PRIMARY KEY (a, b), CONSTRAINT fk FOREIGN KEY (a) REFERENCES p (id) ON DELETE CASCADE,"
        " CHECK (a > 0), UNIQUE (b))")["body"]["Definition"]["elements"]
    constraints = [e["Constraint"]["constraint"] for e in elements[1:]]
    assert [next(iter(c["constraint"])) for c in constraints] == ["PrimaryKey", "ForeignKey", "Check", "Unique"]
    assert len(constraints[0]["constraint"]["PrimaryKey"]["columns"]) == 2
    assert constraints[1]["name"] is not None and constraints[2]["name"] is None
    assert all(c["characteristics"] is None and not c["no_inherit"] for c in constraints)


@pytest.mark.parametrize("sql, expected", [
    ("CREATE TABLE t (a INT, PRIMARY KEY (a DESC))", ("`)` to close `PRIMARY KEY`", "DESC", 38, 42)),
    ("CREATE TABLE t (a INT, CONSTRAINT PRIMARY KEY (a))", ("an identifier", "PRIMARY", 34, 41)),
    ("CREATE TABLE t (a INT, KEY k (a))", ("an identifier", "KEY", 23, 26)),
    ("CREATE TABLE t (a INT, INDEX i (a))", ("an identifier", "INDEX", 23, 28)),
    ("CREATE TABLE t (a INT, UNIQUE KEY u (a))", ("`(` after `UNIQUE`", "KEY", 30, 33)),
    ("CREATE TABLE t (a INT, UNIQUE (a) DEFERRABLE)", ("`)` to close the table definition", "DEFERRABLE", 34, 44)),
])
def test_table_constraint_errors(sql, expected):
    assert error(sql) == expected


# ---- views and indexes ------------------------------------------------------------------------


def test_view_with_columns_and_check_option():
    view = statement("CREATE VIEW v (a, b) AS SELECT 1, 2 WITH LOCAL CHECK OPTION")["CreateView"]["view"]
    assert len(view["columns"]) == 2 and view["check_option"] == "Local"
    assert statement("CREATE VIEW v AS SELECT 1")["CreateView"]["view"]["check_option"] is None


def test_view_prefix_options():
    view = statement("CREATE OR REPLACE ALGORITHM = MERGE DEFINER = u SQL SECURITY INVOKER VIEW v AS SELECT 1")[
        "CreateView"]["view"]
    assert view["or_replace"] is True
    assert view["options"]["algorithm"] == "Merge" and view["options"]["sql_security"] == "Invoker"
    assert view["temporary"] is None and view["if_not_exists"] is False


def test_index_key_parts():
    index = statement("CREATE UNIQUE INDEX i ON t (a DESC, (b + 1) ASC, c)")["CreateIndex"]["index"]
    assert index["unique"] is True
    assert [c["asc"] for c in index["columns"]] == [False, True, None]
    assert all(c["nulls_first"] is None for c in index["columns"])
    assert statement("CREATE INDEX ON t (a)")["CreateIndex"]["index"]["name"] is None


@pytest.mark.parametrize("sql, expected", [
    ("CREATE TEMPORARY VIEW v AS SELECT 1",
     ("a `CREATE VIEW` without `TEMPORARY` (this dialect has no temporary views)", "CREATE TEMPORARY VIEW", 0, 21)),
    ("CREATE OR REPLACE TEMP VIEW v AS SELECT 1",
     ("a `CREATE VIEW` without `TEMPORARY` (this dialect has no temporary views)", "CREATE OR REPLACE TEMP VIEW", 0,
      27)),
    ("CREATE VIEW v AS SELECT 1 WITH NO DATA", ("`CHECK`", "NO", 31, 33)),
    ("CREATE VIEW IF NOT EXISTS v AS SELECT 1", ("an identifier", "IF", 12, 14)),
    ("CREATE INDEX i ON t (a NULLS FIRST)", ("`)` to close the index column list", "NULLS", 23, 28)),
    ("CREATE INDEX i ON t USING btree (a)", ("`(` to open the index column list", "USING", 20, 25)),
    ("CREATE INDEX i ON t (a) WHERE a > 0", (END, "WHERE", 24, 29)),
    ("CREATE INDEX i ON a.b.c (x)", (TWO_PARTS, "a.b.c", 18, 23)),
    ("CREATE INDEX IF NOT EXISTS i ON t (a)", ("an identifier", "IF", 13, 15)),
])
def test_view_and_index_errors(sql, expected):
    assert error(sql) == expected


def test_index_needs_a_key_part():
    assert error("CREATE INDEX i ON t ()")[1:] == (")", 21, 22)


# ---- schemas and databases ------------------------------------------------------------------


def test_schema_and_database_forms():
    assert statement("CREATE SCHEMA s")["CreateSchema"]["schema"]["elements"] == []
    assert statement("CREATE SCHEMA AUTHORIZATION r")["CreateSchema"]["schema"]["name"] is None
    alter = statement("ALTER SCHEMA d DEFAULT COLLATE x")["AlterDatabaseOptions"]["alter"]
    assert alter["spelling"] == "Schema" and alter["name"] is not None and len(alter["options"]) == 1
    assert statement("ALTER DATABASE CHARACTER SET x")["AlterDatabaseOptions"]["alter"]["name"] is None
    assert statement("CREATE DATABASE IF NOT EXISTS d")["CreateDatabase"]["create"]["if_not_exists"] is True


@pytest.mark.parametrize("sql, expected", [
    ("CREATE SCHEMA s CREATE TABLE t (a INT)", (END, "CREATE", 16, 22)),
    ("CREATE SCHEMA IF NOT EXISTS s CREATE TABLE t (a INT)",
     ("the end of the statement: `CREATE SCHEMA IF NOT EXISTS` cannot include an inline schema element",
      "CREATE SCHEMA IF NOT EXISTS s", 0, 29)),
    ("ALTER DATABASE d",
     ("a database option (`[DEFAULT] {CHARACTER SET | CHARSET | COLLATE | ENCRYPTION}` or `READ ONLY`)", "end of input", 16, 16)),
    ("ALTER DATABASE IF EXISTS d CHARSET x", ("an identifier", "IF", 15, 17)),
])
def test_schema_errors(sql, expected):
    assert error(sql) == expected


def test_create_schema_if_not_exists_leaves_the_semicolon():
    (stmt,) = statements("CREATE SCHEMA IF NOT EXISTS s;")
    assert stmt["CreateSchema"]["schema"]["if_not_exists"] is True


# ---- stored routines ------------------------------------------------------------------------


def test_procedure_parameter_modes():
    create = statement("CREATE PROCEDURE p(IN a INT, OUT b INT, INOUT c INT) BEGIN END")["CreateProcedure"]["create"]
    assert [p["mode"] for p in create["params"]] == ["In", "Out", "InOut"]
    assert all(p["default"] is None for p in create["params"])
    assert statement("CREATE PROCEDURE p() BEGIN END")["CreateProcedure"]["create"]["params"] == []


def test_function_parameter_without_name_and_language_word():
    create = statement("CREATE FUNCTION f(INT) RETURNS INT RETURN 1")["CreateFunction"]["create"]
    (param,) = create["params"]
    assert param["name"] is None and param["mode"] is None
    procedure = statement("CREATE PROCEDURE p() LANGUAGE SQL BEGIN END")["CreateProcedure"]["create"]
    (language,) = procedure["characteristics"]
    assert "Word" in language["Language"]["name"]


def test_definer_reaches_the_routine():
    create = statement("CREATE DEFINER = u FUNCTION f() RETURNS INT RETURN 1")["CreateFunction"]["create"]
    assert create["definer"] is not None


@pytest.mark.parametrize("sql, expected", [
    ("CREATE FUNCTION f(a INT DEFAULT 1) RETURNS INT RETURN a",
     ("`)` to close the function parameter list", "DEFAULT", 24, 31)),
    ("CREATE FUNCTION f(IN a INT) RETURNS INT RETURN a", ("a data type", "IN", 18, 20)),
    ("CREATE PROCEDURE p(VARIADIC a INT) BEGIN END", ("`)` to close the function parameter list", "INT", 30, 33)),
    ("CREATE PROCEDURE p() LANGUAGE 'SQL' BEGIN END", ("a routine language name", "'SQL'", 30, 35)),
    ("CREATE PROCEDURE a.b.c() BEGIN END", (TWO_PARTS, "a.b.c", 17, 22)),
])
def test_routine_errors(sql, expected):
    assert error(sql) == expected


# ---- DROP ---------------------------------------------------------------------------------


def test_drop_forms():
    drop = statement("DROP SCHEMA s")["DropDatabase"]["drop"]
    assert drop["spelling"] == "Schema" and drop["if_exists"] is False
    assert statement("DROP DATABASE IF EXISTS d")["DropDatabase"]["drop"]["if_exists"] is True
    routine = statement("DROP PROCEDURE IF EXISTS p1, s.p2 CASCADE")["DropRoutine"]
    assert [r["arg_types"] for r in routine["routines"]] == [None, None]
    assert routine["behavior"] == "Cascade"
    assert statement("DROP INDEX i ON a.b.c")["DropIndex"]["drop"]["options"] == []
    assert statement("DROP TRIGGER IF EXISTS s.tr")["Drop"]["drop"]["object_kind"] == "Trigger"
    assert list(statement("DROP PREPARE s")) == ["Deallocate"]


@pytest.mark.parametrize("sql, options", [
    ("DROP INDEX i ON t ALGORITHM = INPLACE LOCK NONE",
     [{"Algorithm": {"equals": True, "value": "Inplace"}}, {"Lock": {"equals": False, "value": "None"}}]),
    ("DROP INDEX i ON t LOCK = SHARED ALGORITHM COPY",
     [{"Lock": {"equals": True, "value": "Shared"}}, {"Algorithm": {"equals": False, "value": "Copy"}}]),
    ("DROP INDEX i ON t ALGORITHM DEFAULT", [{"Algorithm": {"equals": False, "value": "Default"}}]),
])
def test_drop_index_options(sql, options):
    assert statement(sql)["DropIndex"]["drop"]["options"] == options


@pytest.mark.parametrize("sql, expected", [
    ("DROP DATABASE a.b", (END, ".", 15, 16)),
    ("DROP INDEX i ON t ALGORITHM DEFAULT ALGORITHM COPY", (END, "ALGORITHM", 36, 45)),
    ("DROP INDEX i ON t ALGORITHM = FAST", ("an ALGORITHM value (DEFAULT, INPLACE, INSTANT, or COPY)", "FAST", 30, 34)),
    ("DROP INDEX i ON t LOCK = ALL", ("a LOCK value (DEFAULT, NONE, SHARED, or EXCLUSIVE)", "ALL", 25, 28)),
    ("DROP INDEX i", ("`ON`", "end of input", 12, 12)),
    ("DROP INDEX IF EXISTS i ON t", ("an identifier", "IF", 11, 13)),
    ("DROP FUNCTION f(INT)", (END, "(", 15, 16)),
    ("DROP TABLE a.b.c", (TWO_PARTS, "a.b.c", 11, 16)),
    ("DROP SEQUENCE s", (DROP_KINDS, "SEQUENCE", 5, 13)),
    ("DROP TYPE t", (DROP_KINDS, "TYPE", 5, 9)),
    ("DROP MATERIALIZED VIEW v", (DROP_KINDS, "MATERIALIZED", 5, 17)),
    ("DROP TEMPORARY TABLE t", (DROP_KINDS, "TEMPORARY", 5, 14)),
    ("DROP TRANSFORM FOR int LANGUAGE sql", (DROP_KINDS, "TRANSFORM", 5, 14)),
])
def test_drop_errors(sql, expected):
    assert error(sql) == expected


# ---- ALTER TABLE and the CREATE / ALTER dispatch --------------------------------------------


def test_alter_table_column_actions():
    alter = statement("ALTER TABLE t ALTER COLUMN c SET DEFAULT 1 + 2, ALTER c DROP DEFAULT, DROP COLUMN d,"
                      " RENAME COLUMN a TO b, ADD e INT NOT NULL, ADD CONSTRAINT k UNIQUE (e)")["AlterTable"]["alter"]
    actions = alter["actions"]
    assert [next(iter(a)) for a in actions] == ["AlterColumn", "AlterColumn", "DropColumn", "RenameColumn", "AddColumn",
                                               "AddConstraint"]
    assert "SetDefault" in actions[0]["AlterColumn"]["change"] and "DropDefault" in actions[1]["AlterColumn"]["change"]
    assert len(actions[2]["DropColumn"]["name"]["parts"]) == 1
    assert alter["if_exists"] is False


@pytest.mark.parametrize("sql, expected", [
    ("ALTER TABLE t ALTER COLUMN c SET NOT NULL", ("`DEFAULT`", "NOT", 33, 36)),
    ("ALTER TABLE t ALTER COLUMN c TYPE INT", ("`SET` or `DROP`", "TYPE", 29, 33)),
    ("ALTER TABLE t DROP COLUMN s.c", (END, ".", 27, 28)),
    ("ALTER TABLE a.b.c ADD x INT", (TWO_PARTS, "a.b.c", 12, 17)),
    ("CREATE TEMPORARY FUNCTION f() RETURNS INT RETURN 1", ("`TABLE`", "FUNCTION", 17, 25)),
    ("CREATE OR REPLACE TABLE t (a INT)", ("`VIEW`", "TABLE", 18, 23)),
    ("CREATE SEQUENCE s", ("`TABLE`", "SEQUENCE", 7, 15)),
    ("CREATE DEFINER = u TABLE t", ("`FUNCTION`", "TABLE", 19, 24)),
    ("ALTER SEQUENCE s RESTART", ("`TABLE`", "SEQUENCE", 6, 14)),
    ("ALTER DEFINER = u PROCEDURE p", ("`EVENT`", "PROCEDURE", 18, 27)),
])
def test_alter_and_dispatch_errors(sql, expected):
    assert error(sql) == expected


# ---- rendering and the dump ------------------------------------------------------------------


@pytest.mark.parametrize("sql, text", [
    ("DROP INDEX i ON t ALGORITHM=INPLACE LOCK NONE", "DROP INDEX i ON t ALGORITHM = INPLACE LOCK NONE"),
    ("drop schema if exists s", "DROP SCHEMA IF EXISTS s"),
    ("drop database d", "DROP DATABASE d"),
    ("CREATE TABLE t (a INT DEFAULT (1 + 2) AUTO_INCREMENT)", "CREATE TABLE t (a INTEGER DEFAULT (1 + 2) AUTO_INCREMENT)"),
    ("CREATE TABLE t (a INT DEFAULT (uuid()), b INT DEFAULT -1, c INT DEFAULT (1))",
     "CREATE TABLE t (a INTEGER DEFAULT (uuid()), b INTEGER DEFAULT -1, c INTEGER DEFAULT 1)"),
])
def test_render(sql, text):
    assert korvel.render_sql(sql, dialect="mysql") == text


ROUND_TRIPS = [
    "CREATE TABLE t (a INT, b TEXT) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4",
    "CREATE TABLE IF NOT EXISTS s.t (a INT NOT NULL DEFAULT 0 AUTO_INCREMENT PRIMARY KEY, b INT UNIQUE)",
    "CREATE TEMPORARY TABLE t (a INT CONSTRAINT c CHECK (a > 0), b INT REFERENCES p (id) ON DELETE CASCADE)",
    "CREATE TABLE t (a INT GENERATED ALWAYS AS (b + 1) STORED, c INT AS (b * 2) VIRTUAL)",
    "CREATE TABLE t (a INT, CONSTRAINT pk PRIMARY KEY (a), FOREIGN KEY (a) REFERENCES p (id), CHECK (a > 0))",
    "CREATE TABLE t (a, b) ENGINE=InnoDB AS SELECT 1, 2",
    "CREATE TABLE t LIKE s",
    "CREATE TABLE t (LIKE s)",
    "CREATE TABLE t (a INT) COMMENT 'x' AUTO_INCREMENT=10 TABLESPACE ts",
    "CREATE TABLE t (a INT DEFAULT (a + 1), b DATETIME DEFAULT NOW(), c TEXT DEFAULT (uuid()))",
    "CREATE VIEW v (a, b) AS SELECT 1, 2 WITH LOCAL CHECK OPTION",
    "CREATE ALGORITHM = TEMPTABLE DEFINER = CURRENT_USER SQL SECURITY DEFINER VIEW v AS SELECT 1",
    "CREATE UNIQUE INDEX i ON t (a DESC, (b + 1) ASC, c(10))",
    "CREATE SCHEMA s",
    "ALTER DATABASE d CHARACTER SET = utf8mb4",
    "CREATE PROCEDURE p(IN a INT, OUT b INT) MODIFIES SQL DATA BEGIN SELECT a; END",
    "CREATE FUNCTION f(a INT) RETURNS INT DETERMINISTIC RETURN a + 1",
    "DROP TABLE IF EXISTS t, s.u",
    "DROP TABLESPACE ts",
    "DROP UNDO TABLESPACE ts ENGINE = InnoDB",
    "DROP LOGFILE GROUP g ENGINE = NDB",
    "CREATE TABLESPACE ts ADD DATAFILE 'a.ibd' ENGINE = InnoDB",
    "CREATE SERVER s FOREIGN DATA WRAPPER mysql OPTIONS (HOST 'h', PORT 3306)",
    "ALTER INSTANCE ROTATE INNODB MASTER KEY",
    "DROP PROCEDURE IF EXISTS p",
    "DROP INDEX i ON t LOCK = SHARED ALGORITHM COPY",
    "DROP SCHEMA IF EXISTS s",
    "ALTER TABLE t ALTER COLUMN c SET DEFAULT 1, DROP COLUMN d, ADD COLUMN e INT",
]


@pytest.mark.parametrize("sql", ROUND_TRIPS)
def test_round_trip(sql):
    document = korvel.parse(sql, dialect="mysql")
    assert round_trip_fault(sql, document, "mysql") is None


def test_schema_dump_parses_and_round_trips():
    dump = DUMP.read_text()
    document = korvel.parse(dump, dialect="mysql")
    kinds = [next(iter(s)) for s in load_document(document)["statements"]]
    assert kinds.count("CreateTable") == 3 and kinds.count("CreateView") == 2
    assert {"CreateProcedure", "CreateFunction", "CreateIndex", "AlterTable", "AlterDatabaseOptions", "DropIndex",
            "DropDatabase", "DropRoutine"} <= set(kinds)
    assert round_trip_fault(dump, document, "mysql") is None


@pytest.mark.parametrize("sql, expected", [
    # mysqldump writes index definitions and table options in forms the grammar refuses
    ("CREATE TABLE t (a INT, KEY idx (a(10)))", ("an identifier", "KEY", 23, 26)),
    ("CREATE TABLE t (a INT) ENGINE=InnoDB PARTITION BY HASH (a) PARTITIONS 4",
     ("an alias", "(", 55, 56)),
    ("CREATE TABLE t (a INT COMMENT 'x')", ("a column constraint", "COMMENT", 22, 29)),
])
def test_dump_forms_the_grammar_refuses(sql, expected):
    assert error(sql) == expected


@pytest.mark.parametrize("sql, variant", [
    ("CREATE TRIGGER tr BEFORE INSERT ON t FOR EACH ROW SET NEW.a = 1", "CreateStoredTrigger"),
    ("CREATE DEFINER = u TRIGGER tr BEFORE INSERT ON t FOR EACH ROW SET NEW.a = 1", "CreateStoredTrigger"),
    ("CREATE EVENT e ON SCHEDULE EVERY 1 DAY DO SELECT 1", "CreateEvent"),
    ("CREATE USER u", "CreateUser"),
    ("CREATE ROLE r", "UserRoleList"),
    ("CREATE DATABASE d", "CreateDatabase"),
    ("CREATE OR REPLACE FUNCTION f() RETURNS INT RETURN 1", "CreateFunction"),
    ("ALTER PROCEDURE p COMMENT 'x'", "AlterRoutine"),
    ("ALTER ALGORITHM = MERGE VIEW v AS SELECT 1", "AlterView"),
    ("ALTER DEFINER = u SQL SECURITY INVOKER VIEW v AS SELECT 1", "AlterView"),
    ("ALTER USER u ACCOUNT LOCK", "AlterUser"),
    ("DROP EVENT IF EXISTS e", "DropEvent"),
    ("DROP USER u", "UserRoleList"),
])
def test_create_alter_and_drop_route_to_their_statements(sql, variant):
    assert list(statement(sql)) == [variant]
