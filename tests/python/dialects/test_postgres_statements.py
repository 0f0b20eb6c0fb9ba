"""The postgres statements beyond queries: INSERT, UPDATE, DELETE and MERGE,
CREATE TABLE with its columns, constraints and options, ALTER, CREATE
SEQUENCE, DROP, CREATE SCHEMA elements and the utility statements, with
exact fragments and error texts, round trips, and a schema dump in the
style of `pg_dump --schema-only` that pglast (PostgreSQL's own parser)
confirms is PostgreSQL when it is installed.
"""

import pathlib

import pytest

import korvel
from helpers import ident, load_document
from document_helpers import error, kinds, statement, statements
from tree_compare import comparable, writes_nothing

PG = "postgres"
DUMP = pathlib.Path(__file__).parent / "fixtures" / "pg_dump_schema.sql"


def round_trips(sql):
    """The canonical text of `sql`: it reads back as the same tree, renders
    the same from the document, and is a fixpoint."""
    document = korvel.parse(sql, dialect=PG)
    text = korvel.render_sql(sql, dialect=PG)
    assert comparable(korvel.parse(text, dialect=PG)) == comparable(document), writes_nothing(document, text) + text
    assert korvel.render_document(document, dialect=PG) == text
    assert korvel.render_sql(text, dialect=PG) == text
    return text


# ---------------------------------------------------------------------------
# INSERT, UPDATE, DELETE, MERGE
# ---------------------------------------------------------------------------

DML = [
    "INSERT INTO t DEFAULT VALUES",
    "INSERT INTO t (SELECT 1)",
    "INSERT INTO t (VALUES (1))",
    "INSERT INTO t AS x (a) VALUES (1)",
    "INSERT INTO t VALUES (1), (2, 3)",
    "INSERT INTO t (a, b) OVERRIDING SYSTEM VALUE VALUES (1, DEFAULT)",
    "INSERT INTO t VALUES (1) ON CONFLICT DO NOTHING",
    "INSERT INTO t VALUES (1) ON CONFLICT ON CONSTRAINT c DO NOTHING",
    "INSERT INTO t VALUES (1) ON CONFLICT (a, lower(b)) WHERE c > 0 DO UPDATE SET a = 1 WHERE t.a < 5",
    "INSERT INTO t VALUES (1) ON CONFLICT (a) DO UPDATE SET (a, b) = (excluded.a, excluded.b)",
    "INSERT INTO t VALUES (1) RETURNING *, a AS b",
    "WITH s AS (SELECT 1 AS a) INSERT INTO t SELECT a FROM s",
    "UPDATE ONLY t SET a = 1 FROM u WHERE t.id = u.id RETURNING t.a",
    "UPDATE t AS x SET a = a + 1, b = DEFAULT WHERE CURRENT OF c",
    "UPDATE t * SET a = 1",
    "DELETE FROM t USING u WHERE t.id = u.id RETURNING *",
    "MERGE INTO t USING s ON t.id = s.id WHEN MATCHED AND s.del THEN DELETE "
    "WHEN MATCHED THEN UPDATE SET v = s.v WHEN NOT MATCHED THEN INSERT (id, v) VALUES (s.id, s.v)",
    "MERGE INTO t USING s ON true WHEN MATCHED THEN DO NOTHING WHEN NOT MATCHED THEN DO NOTHING "
    "WHEN NOT MATCHED BY SOURCE THEN DO NOTHING",
    "MERGE INTO t USING s ON true WHEN NOT MATCHED BY SOURCE THEN UPDATE SET a = 1 "
    "WHEN NOT MATCHED BY TARGET THEN INSERT DEFAULT VALUES RETURNING *",
    "MERGE INTO t USING s ON true WHEN NOT MATCHED THEN INSERT (a, b) OVERRIDING USER VALUE VALUES (1, DEFAULT)",
]


DML_ERRORS = [
    ("INSERT INTO t (a) DEFAULT VALUES", "`VALUES` or a query to populate the column list", "`DEFAULT VALUES`"),
    ("INSERT INTO t x VALUES (1)", "`DEFAULT VALUES`, `VALUES`, or a query", "x"),
    ("INSERT INTO t VALUES (1),", "`(` to open the INSERT VALUES row", "end of input"),
    ("INSERT INTO t SET a = 1", "`DEFAULT VALUES`, `VALUES`, or a query", "SET"),
    ("INSERT INTO t VALUES (1) ON DUPLICATE KEY UPDATE a = 1", "`;` or end of input after a statement", "ON"),
    ("INSERT OR REPLACE INTO t VALUES (1)", "`INTO`", "OR"),
    ("INSERT INTO t VALUES (1) RETURNING * EXCLUDE (a)", "`;` or end of input after a statement", "EXCLUDE"),
    ("INSERT INTO t VALUES (1) RETURNING * AS x", "`;` or end of input after a statement", "AS"),
    ("INSERT INTO t BY NAME SELECT 1", "`DEFAULT VALUES`, `VALUES`, or a query", "BY"),
    ("UPDATE t SET a = 1 ORDER BY a LIMIT 1", "`;` or end of input after a statement", "ORDER"),
    ("UPDATE OR REPLACE t SET a = 1", "an identifier", "OR"),
    ("DELETE FROM t WHERE a = 1 LIMIT 1", "`;` or end of input after a statement", "LIMIT"),
    ("MERGE INTO t USING s ON true WHEN NOT MATCHED THEN DELETE",
     "`INSERT` or `DO NOTHING` after `WHEN NOT MATCHED ... THEN`", "DELETE"),
    ("MERGE INTO t USING s ON true WHEN NOT MATCHED BY SOURCE THEN INSERT VALUES (1)",
     "`UPDATE`, `DELETE`, or `DO NOTHING` after `WHEN NOT MATCHED BY SOURCE ... THEN`", "INSERT"),
    ("MERGE INTO t USING s ON true WHEN MATCHED THEN INSERT VALUES (1)",
     "`UPDATE`, `DELETE`, or `DO NOTHING` after `WHEN MATCHED ... THEN`", "INSERT"),
    ("MERGE INTO t USING s ON true WHEN NOT MATCHED THEN INSERT *", "`VALUES`", "*"),
    ("MERGE INTO t USING s ON true WHEN MATCHED THEN ERROR",
     "`UPDATE`, `DELETE`, or `DO NOTHING` after `WHEN MATCHED ... THEN`", "ERROR"),
    ("MERGE INTO t USING s ON true WHEN NOT MATCHED THEN INSERT VALUES (1), (2)",
     "`;` or end of input after a statement", ","),
]


def test_insert_node_ids_follow_the_clauses():
    stmt = statement("INSERT INTO t VALUES (1)", PG)["Insert"]
    insert = stmt["insert"]
    assert insert["target"]["name"] == [ident("t", 12, 13, 1)]
    assert insert["target"]["meta"] == "12-13#2"
    values = insert["source"]["Values"]
    assert values["values"]["meta"] == "14-24#6"
    assert values["meta"] == "14-24#7"
    assert insert["meta"] == "0-24#8"
    assert stmt["meta"] == "0-24#9"
    assert insert["or_action"] is None and insert["column_matching"] is None and insert["row_alias"] is None


def test_insert_target_alias_and_conflict_target():
    insert = statement("INSERT INTO t AS x (a) VALUES (1) ON CONFLICT ON CONSTRAINT c DO NOTHING", PG)["Insert"]["insert"]
    assert insert["target"]["alias"]["sym"] == "x"
    assert [c["sym"] for c in insert["target"]["columns"]] == ["a"]
    conflict = insert["upsert"]["OnConflict"]["conflict"]
    assert conflict["target"]["Constraint"]["name"]["sym"] == "c"
    assert "Nothing" in conflict["action"]


def test_returning_wildcard_stands_alone():
    items = statement("DELETE FROM t RETURNING *", PG)["Delete"]["delete"]["returning"]["items"]
    assert items == [{"Wildcard": {"options": None, "alias": None, "alias_spelling": "As", "meta": "24-25#3"}}]


def test_update_selection_current_of():
    update = statement("UPDATE t SET a = 1 WHERE CURRENT OF c", PG)["Update"]["update"]
    assert update["selection"]["CurrentOf"]["cursor"]["sym"] == "c"
    assert update["order_by"] == [] and update["limit"] is None and update["or_action"] is None


def test_merge_insert_default_values_ids():
    merge = statement("MERGE INTO t USING s ON true WHEN NOT MATCHED THEN INSERT DEFAULT VALUES", PG)["Merge"]
    action = merge["merge"]["clauses"][0]["action"]["InsertDefault"]
    default_id = int(action["default"]["meta"].split("#")[1])
    assert action["meta"].endswith(f"#{default_id + 1}")


# ---------------------------------------------------------------------------
# CREATE TABLE, columns, table constraints and options
# ---------------------------------------------------------------------------

CREATE_TABLE = [
    "CREATE TABLE t (a int, b text)",
    "CREATE TABLE t ()",
    "CREATE TABLE t (a, b) AS SELECT 1, 2",
    "CREATE TABLE t AS SELECT 1 WITH NO DATA",
    "CREATE TABLE t AS SELECT 1 WITH DATA",
    "CREATE TABLE t AS EXECUTE p (1)",
    "CREATE TABLE t USING heap WITH (fillfactor = 70) AS SELECT 1",
    "CREATE TABLE p1 PARTITION OF p FOR VALUES IN (1)",
    "CREATE TABLE p1 PARTITION OF p (a NOT NULL, CONSTRAINT c CHECK (a > 0)) FOR VALUES FROM (1) TO (10)",
    "CREATE TABLE t OF mytype (a WITH OPTIONS NOT NULL)",
    "CREATE TABLE c (a int) INHERITS (p1, p2) PARTITION BY LIST (a) USING heap TABLESPACE ts",
    "CREATE TEMP TABLE IF NOT EXISTS s.t (a int)",
    "CREATE OR REPLACE UNLOGGED TABLE t (a int)",
    "CREATE TABLE t (a text STORAGE EXTERNAL COMPRESSION DEFAULT NOT NULL)",
    "CREATE TABLE t (a int DEFAULT 1 NOT NULL, b int NULL)",
    "CREATE TABLE t (a int NOT NULL DEFERRABLE INITIALLY DEFERRED)",
    "CREATE TABLE t (a int PRIMARY KEY USING INDEX TABLESPACE ts)",
    "CREATE TABLE t (a int UNIQUE NULLS NOT DISTINCT)",
    "CREATE TABLE t (a int CHECK (a > 0) NO INHERIT)",
    "CREATE TABLE t (a int GENERATED ALWAYS AS IDENTITY (START WITH 10))",
    "CREATE TABLE t (a int GENERATED BY DEFAULT AS IDENTITY)",
    "CREATE TABLE t (a int, b int GENERATED ALWAYS AS (a * 2) STORED)",
    "CREATE TABLE t (a text COLLATE \"C\", b int REFERENCES u (id) ON DELETE CASCADE)",
    "CREATE TABLE t (a int, CONSTRAINT pk PRIMARY KEY (a, b) INCLUDE (c))",
    "CREATE TABLE t (a int, UNIQUE NULLS NOT DISTINCT (a))",
    "CREATE TABLE t (a int, CHECK (a > 0) NOT VALID NO INHERIT)",
    "CREATE TABLE t (a int, FOREIGN KEY (a) REFERENCES u (b) DEFERRABLE INITIALLY DEFERRED)",
    "CREATE TABLE t (c int, EXCLUDE USING gist (c WITH &&) WHERE (c > 0))",
    "CREATE TABLE t (a int, LIKE s INCLUDING ALL EXCLUDING COMMENTS)",
    "CREATE TABLE t (a int) WITH (fillfactor = 70, autovacuum_enabled)",
    "CREATE TABLE t (a int) WITH ()",
    "CREATE TEMP TABLE t (a int) ON COMMIT DELETE ROWS TABLESPACE ts WITHOUT OIDS",
    "CREATE TEMP TABLE t (a int) ON COMMIT PRESERVE ROWS",
]


CREATE_TABLE_ERRORS = [
    ("CREATE TABLE t", "`(` to open the table definition", "end of input"),
    ("CREATE TABLE t LIKE s", "`(` to open the table definition", "LIKE"),
    ("CREATE TABLE t WITH x", "`(` after `WITH`", "x"),
    ("CREATE TABLE t AS SELECT 1 WITH x", "`DATA`", "x"),
    ("CREATE TABLE t (a int,)", "an identifier", ")"),
    ("CREATE TABLE t (a int b int)", "a column constraint", "b"),
    ("CREATE TABLE t PARTITION BY RANGE (a)", "`OF`", "BY"),
    ("CREATE TABLE 'x' (a int)", "an identifier", "'x'"),
    ("CREATE TABLE t (a)", "a data type", ")"),
    ("CREATE TABLE t (a bool DEFAULT x AND y)", "a column constraint", "AND"),
    ("CREATE TABLE t (a int DEFAULT b IS NULL)", "a column constraint", "IS"),
    ("CREATE TABLE t (a int CONSTRAINT c, b int)", "a column constraint", ","),
    ("CREATE TABLE t (a text CONSTRAINT c COLLATE \"C\")", "no `CONSTRAINT <name>` prefix on a column COLLATE clause",
     "CONSTRAINT c COLLATE \"C\""),
    ("CREATE TABLE t (a int PRIMARY KEY DESC)", "a column constraint", "DESC"),
    ("CREATE TABLE t (a int NOT NULL ON CONFLICT ROLLBACK)", "a column constraint", "ON"),
    ("CREATE TABLE t (a int CHECK (a > 0) NO x)", "a column constraint", "NO"),
    ("CREATE TABLE t (a int AUTOINCREMENT)", "a column constraint", "AUTOINCREMENT"),
    ("CREATE TABLE t (a int, PRIMARY KEY (a DESC))", "`)` to close `PRIMARY KEY`", "DESC"),
    ("CREATE TABLE t (a int, PRIMARY KEY (a) NOT VALID)",
     "a `NOT VALID` marker only on a CHECK or FOREIGN KEY constraint", "NOT VALID"),
    ("CREATE TABLE t (a int, UNIQUE (a) no inherit)", "a `NO INHERIT` marker only on a CHECK constraint",
     "NO INHERIT"),
    ("CREATE TABLE t (a int, CONSTRAINT c)", "a table constraint", ")"),
    ("CREATE TABLE t (a int) WITHOUT ROWID", "`;` or end of input after a statement", "WITHOUT"),
    ("CREATE TABLE t (a int) STRICT", "`;` or end of input after a statement", "STRICT"),
    ("CREATE TABLE t (a int) TABLESPACE ts INHERITS (p)", "`;` or end of input after a statement", "INHERITS"),
    ("CREATE TEMP TABLE t (a int) ON COMMIT DROP ROWS", "`;` or end of input after a statement", "ROWS"),
    ("CREATE TEMP TABLE t (a int) ON COMMIT KEEP", "`PRESERVE ROWS`, `DELETE ROWS`, or `DROP`", "KEEP"),
]


def test_definition_after_an_abandoned_column_list_skips_its_ids():
    create = statement("CREATE TABLE t (a int, b text)", PG)["CreateTable"]
    elements = create["create"]["body"]["Definition"]["elements"]
    # `a` took id 2 in the column-list attempt; the definition starts above it.
    assert elements[0]["Column"]["column"]["name"] == ident("a", 16, 17, 3)
    assert create["create"]["meta"].split("#")[1] == str(int(create["meta"].split("#")[1]) - 1)


def test_create_table_flags_and_tail_clauses():
    create = statement("CREATE TABLE c (a int) INHERITS (p1, p2) PARTITION BY LIST (a) USING heap TABLESPACE ts",
                       PG)["CreateTable"]["create"]
    assert [[part["sym"] for part in name] for name in create["inherits"]] == [["p1"], ["p2"]]
    assert create["partition_by"] is not None
    assert create["access_method"]["sym"] == "heap"
    assert kinds(create["options"]) == ["Tablespace"]
    create = statement("CREATE OR REPLACE UNLOGGED TABLE t (a int)", PG)["CreateTable"]["create"]
    assert (create["or_replace"], create["unlogged"], create["if_not_exists"]) == (True, True, False)
    create = statement("CREATE TEMP TABLE IF NOT EXISTS s.t (a int)", PG)["CreateTable"]["create"]
    assert (create["temporary"], create["if_not_exists"]) == ("Temp", True)


def test_as_forms():
    body = statement("CREATE TABLE t (a, b) AS SELECT 1, 2", PG)["CreateTable"]["create"]["body"]["AsQuery"]
    assert [c["sym"] for c in body["columns"]] == ["a", "b"] and body["with_data"] is None
    body = statement("CREATE TABLE t AS SELECT 1 WITH NO DATA", PG)["CreateTable"]["create"]["body"]["AsQuery"]
    assert body["with_data"] is False and body["meta"].startswith("15-")
    body = statement("CREATE TABLE t AS EXECUTE p (1)", PG)["CreateTable"]["create"]["body"]["AsExecute"]
    assert body["execute"]["name"]["sym"] == "p" and len(body["execute"]["args"]) == 1


def test_without_oids_shares_one_id_with_its_kind():
    create = statement("CREATE TABLE t (a int) TABLESPACE ts WITHOUT OIDS", PG)["CreateTable"]["create"]
    tablespace, without = create["options"]
    ts_id = int(tablespace["kind"]["Tablespace"]["tablespace"]["meta"].split("#")[1])
    assert tablespace["kind"]["Tablespace"]["meta"].endswith(f"#{ts_id + 1}")
    assert tablespace["meta"].endswith(f"#{ts_id + 2}")
    assert without == {"kind": {"WithoutOids": {"meta": f"37-49#{ts_id + 3}"}}, "meta": f"37-49#{ts_id + 3}"}
    assert create["meta"].endswith(f"#{ts_id + 4}")


def test_column_constraint_node_ids():
    column = statement("CREATE TABLE t (a int CONSTRAINT c NOT NULL)", PG)["CreateTable"]["create"]["body"][
        "Definition"]["elements"][0]["Column"]["column"]
    (constraint,) = column["constraints"]
    c_id = int(constraint["name"]["meta"].split("#")[1])
    assert constraint["option"] == {"NotNull": {"meta": f"35-43#{c_id + 1}"}}
    assert constraint["meta"] == f"22-43#{c_id + 2}"
    assert column["meta"] == f"16-43#{c_id + 3}"
    assert constraint["conflict"] is None


def test_default_stops_before_keyword_forms():
    column = statement("CREATE TABLE t (a int DEFAULT 1 NOT NULL)", PG)["CreateTable"]["create"]["body"][
        "Definition"]["elements"][0]["Column"]["column"]
    assert kinds([c["option"] for c in column["constraints"]])[:1] == ["Default"]
    assert [next(iter(c["option"])) for c in column["constraints"]] == ["Default", "NotNull"]


def test_table_constraint_markers():
    element = statement("CREATE TABLE t (a int, CHECK (a > 0) NOT VALID NO INHERIT)", PG)["CreateTable"]["create"][
        "body"]["Definition"]["elements"][1]["Constraint"]["constraint"]
    assert (element["no_inherit"], element["not_valid"]) == (True, True)


# ---------------------------------------------------------------------------
# ALTER
# ---------------------------------------------------------------------------

ALTER = [
    "ALTER TABLE IF EXISTS s.t ADD COLUMN IF NOT EXISTS c int NOT NULL, DROP COLUMN d CASCADE",
    "ALTER TABLE t ALTER COLUMN c SET NOT NULL",
    "ALTER TABLE t ALTER c TYPE bigint USING c::bigint",
    "ALTER TABLE t ALTER COLUMN c SET DEFAULT 0, ALTER COLUMN d DROP DEFAULT",
    "ALTER TABLE t RENAME COLUMN a TO b",
    "ALTER TABLE t RENAME TO u",
    "ALTER TABLE t ADD CONSTRAINT c CHECK (a > 0) NOT VALID",
    "ALTER TABLE t ADD CONSTRAINT pk PRIMARY KEY (a)",
    "ALTER TABLE t ADD FOREIGN KEY (a) REFERENCES u (b) ON DELETE SET NULL",
    "ALTER TABLE t DROP CONSTRAINT IF EXISTS c RESTRICT",
    "ALTER TABLE p ATTACH PARTITION p1 FOR VALUES IN (1)",
    "ALTER TABLE p DETACH PARTITION p1 CONCURRENTLY",
    "ALTER EXTENSION e UPDATE",
    "ALTER EXTENSION e UPDATE TO '2.0'",
    "ALTER EXTENSION e ADD FUNCTION f(int)",
    "ALTER FUNCTION f(int, text) DEPENDS ON EXTENSION e",
    "ALTER TRIGGER tr ON t NO DEPENDS ON EXTENSION e",
    "ALTER MATERIALIZED VIEW mv DEPENDS ON EXTENSION e",
    "ALTER INDEX i DEPENDS ON EXTENSION e",
]


ALTER_ERRORS = [
    ("ALTER TABLE t ALTER COLUMN s.c SET NOT NULL", "`SET`, `DROP`, or `TYPE`", "."),
    ("ALTER TABLE t ADD c", "a data type", "end of input"),
    ("ALTER TABLE t ADD s.c int", "a data type", "."),
    ("ALTER TABLE t RENAME COLUMN s.c TO d", "`TO`", "."),
    ("ALTER TABLE p ATTACH PARTITION p1 DEFAULT, ADD c int", "`;` or end of input after a statement", ","),
    ("ALTER TABLE t SET SCHEMA s", "`ADD`, `DROP`, `ALTER`, or `RENAME`", "SET"),
    ("ALTER EXTENSION e SET SCHEMA s", "`UPDATE`, `ADD`, or `DROP` after the extension name", "SET"),
    ("ALTER FUNCTION f RENAME TO g", "`DEPENDS`", "RENAME"),
    ("ALTER VIEW v RENAME TO w", "`TABLE`", "VIEW"),
    ("ALTER SEQUENCE s RESTART", "`TABLE`", "SEQUENCE"),
    ("ALTER DATABASE d OWNER TO u", "`TABLE`", "DATABASE"),
    ("ALTER TABLE t ADD IF EXISTS c int", "`NOT`", "EXISTS"),
]


def test_alter_table_ids_and_targets():
    stmt = statement("ALTER TABLE t RENAME COLUMN a TO b", PG)["AlterTable"]
    action = stmt["alter"]["actions"][0]["RenameColumn"]
    assert action["name"] == {"parts": [ident("a", 28, 29, 2)], "meta": "28-29#3"}
    assert stmt["alter"]["meta"] == "0-34#6" and stmt["meta"] == "0-34#7"
    add = statement("ALTER TABLE t ADD c int", PG)["AlterTable"]["alter"]["actions"][0]["AddColumn"]
    assert add["target"] is None and add["column_keyword"] is False


def test_alter_extension_shares_one_id():
    stmt = statement("ALTER EXTENSION e UPDATE", PG)["AlterExtension"]
    assert stmt["alter"]["action"]["Update"]["meta"] == "18-24#2"
    assert stmt["alter"]["meta"] == "0-24#3" and stmt["meta"] == "0-24#3"


# ---------------------------------------------------------------------------
# CREATE SEQUENCE, DROP, CREATE SCHEMA elements
# ---------------------------------------------------------------------------

OTHER_DDL = [
    "CREATE SEQUENCE s",
    "CREATE TEMP SEQUENCE IF NOT EXISTS s.seq START WITH 10 INCREMENT BY 2 NO CYCLE",
    "CREATE SEQUENCE s CACHE 20 MAXVALUE 100",
    "CREATE SEQUENCE s NO MINVALUE NO MAXVALUE",
    "DROP TABLE IF EXISTS a, s.b CASCADE",
    "DROP MATERIALIZED VIEW mv",
    "DROP VIEW v",
    "DROP INDEX i",
    "DROP SCHEMA s RESTRICT",
    "DROP SEQUENCE s",
    "DROP FUNCTION IF EXISTS f(int), g RESTRICT",
    "DROP FUNCTION f()",
    "DROP PROCEDURE s.p(integer, text[])",
    "CREATE SCHEMA s CREATE TABLE t (a int) CREATE VIEW v AS SELECT 1",
    "CREATE SCHEMA s CREATE TABLE t (a int) CREATE INDEX i ON t (a) GRANT SELECT ON t TO u",
    "CREATE SCHEMA s REVOKE SELECT ON t FROM u",
    "CREATE SCHEMA s CREATE SEQUENCE q",
    "CREATE FUNCTION f(a int) RETURNS int LANGUAGE 'sql' AS 'select a'",
    "CREATE OR REPLACE FUNCTION s.f() RETURNS int LANGUAGE plpgsql AS $$ begin return 1; end $$",
    "CREATE FUNCTION f() RETURNS int STRICT RETURN 1",
]


OTHER_DDL_ERRORS = [
    ("CREATE SEQUENCE s, START 1", "`;` or end of input after a statement", ","),
    ("CREATE SEQUENCE s OWNED BY t.c", "`;` or end of input after a statement", "OWNED"),
    ("CREATE SEQUENCE s AS bigint", "`;` or end of input after a statement", "AS"),
    ("CREATE SEQUENCE 's'", "an identifier", "'s'"),
    ("CREATE SEQUENCE s NO x", "`MINVALUE`, `MAXVALUE`, or `CYCLE`", "x"),
    ("DROP MATERIALIZED mv", "`VIEW`", "mv"),
    ("DROP TYPE t", "`TABLE`, `VIEW`, `MATERIALIZED VIEW`, `INDEX`, `SCHEMA`, `TYPE`, `SEQUENCE`, `MACRO`, or "
                    "`TRIGGER`", "TYPE"),
    ("DROP TRIGGER tr ON t", "`TABLE`, `VIEW`, `MATERIALIZED VIEW`, `INDEX`, `SCHEMA`, `TYPE`, `SEQUENCE`, "
                             "`MACRO`, or `TRIGGER`", "TRIGGER"),
    ("DROP DATABASE d", "`TABLE`, `VIEW`, `MATERIALIZED VIEW`, `INDEX`, `SCHEMA`, `TYPE`, `SEQUENCE`, `MACRO`, or "
                        "`TRIGGER`", "DATABASE"),
    ("DROP TABLE", "an identifier", "end of input"),
    ("DROP TABLE a,", "an identifier", "end of input"),
    ("DROP FUNCTION f(integer text)", "`)` to close the routine argument list", "text"),
    ("DROP FUNCTION 'f'()", "an identifier", "'f'"),
    # CREATE FUNCTION has the shared core form: no IF NOT EXISTS, no
    # characteristics beyond LANGUAGE, AS and the null-input options
    ("CREATE FUNCTION IF NOT EXISTS f() RETURN 1", "`(` to open the function parameter list", "NOT"),
    ("CREATE FUNCTION f() DETERMINISTIC RETURN 1", "`;` or end of input after a statement", "DETERMINISTIC"),
    ("CREATE FUNCTION 'f'() RETURN 1", "an identifier", "'f'"),
    ("CREATE SCHEMA s CREATE MATERIALIZED VIEW mv AS SELECT 1",
     "an admissible `CREATE SCHEMA` element (CREATE TABLE/VIEW/INDEX/SEQUENCE/TRIGGER or GRANT)",
     "CREATE MATERIALIZED VIEW mv AS SELECT 1"),
    ("CREATE SCHEMA s CREATE SCHEMA t",
     "an admissible `CREATE SCHEMA` element (CREATE TABLE/VIEW/INDEX/SEQUENCE/TRIGGER or GRANT)",
     "CREATE SCHEMA t"),
    ("CREATE SCHEMA s CREATE TRIGGER tr", "`TABLE`", "TRIGGER"),
    ("CREATE SCHEMA s SELECT 1",
     "the end of the statement: a `CREATE SCHEMA` element must be a CREATE TABLE/VIEW/INDEX/SEQUENCE/TRIGGER "
     "or GRANT", "CREATE SCHEMA s"),
]


def test_drop_routine_signatures():
    drop = statement("DROP FUNCTION IF EXISTS f, g(), s.h(integer, text[]) RESTRICT", PG)["DropRoutine"]
    assert (drop["kind"], drop["if_exists"], drop["behavior"]) == ("Function", True, "Restrict")
    assert [r["arg_types"] if r["arg_types"] is None else len(r["arg_types"]) for r in drop["routines"]] == [None, 0, 2]
    assert [p["sym"] for p in drop["routines"][2]["name"]] == ["s", "h"]


def test_create_schema_elements_take_their_ids_first():
    (stmt,) = statements("CREATE SCHEMA s CREATE TABLE t (a int) CREATE VIEW v AS SELECT 1", PG)
    schema = stmt["CreateSchema"]["schema"]
    assert kinds([e for e in schema["elements"]])[:1] == ["CreateTable"]
    assert [next(iter(e)) for e in schema["elements"]] == ["CreateTable", "CreateView"]
    last_element_id = int(schema["elements"][1]["CreateView"]["meta"].split("#")[1])
    assert schema["meta"] == f"0-64#{last_element_id + 1}"
    assert stmt["CreateSchema"]["meta"] == f"0-64#{last_element_id + 2}"


def test_sequence_options_in_source_order():
    create = statement("CREATE TEMP SEQUENCE IF NOT EXISTS s.seq START WITH 10 INCREMENT BY 2 NO CYCLE",
                       PG)["CreateSequence"]["create"]
    assert (create["temporary"], create["if_not_exists"]) == ("Temp", True)
    assert [next(iter(o)) for o in create["options"]] == ["StartWith", "IncrementBy", "Cycle"]


# ---------------------------------------------------------------------------
# Utility statements
# ---------------------------------------------------------------------------


def test_load_and_checkpoint_take_the_statement_id_first():
    assert statement("LOAD 'ext_lib'", PG) == {"Load": {"load": {
        "target": {"Path": {"path": {"kind": "String", "meta": "5-14#1"}, "meta": "5-14#2"}}, "meta": "0-14#4"},
        "meta": "0-14#3"}}
    assert statement("CHECKPOINT", PG) == {"Checkpoint": {
        "checkpoint": {"force": False, "database": None, "meta": "0-10#2"}, "meta": "0-10#1"}}


UTILITY = ["LOAD 'ext_lib'", "CHECKPOINT", "EXECUTE p (1, 'a')", "PREPARE p (int) AS SELECT $1", "DEALLOCATE PREPARE p",
           "COMMENT ON TABLE t IS 'x'"]


UTILITY_ERRORS = [
    ("LOAD ext_lib", "a string extension path after `LOAD`", "ext_lib"),
    ("CHECKPOINT db", "`;` or end of input after a statement", "db"),
    ("EXECUTE p (1", "`)` to close the EXECUTE argument list", "end of input"),
]


@pytest.mark.parametrize("sql", DML + CREATE_TABLE + ALTER + OTHER_DDL + UTILITY)
def test_round_trips(sql):
    round_trips(sql)


@pytest.mark.parametrize(
    "sql, expected, found", DML_ERRORS + CREATE_TABLE_ERRORS + ALTER_ERRORS + OTHER_DDL_ERRORS + UTILITY_ERRORS
)
def test_errors(sql, expected, found):
    assert error(sql, PG)[:2] == (expected, found)


@pytest.mark.parametrize("sql, args", [("EXECUTE p", 0), ("EXECUTE p (1, 'a')", 2)])
def test_execute_arguments(sql, args):
    stmt = statement(sql, PG)["Execute"]
    payload = next(v for k, v in stmt.items() if k != "meta")
    assert len(payload["args"]) == args


@pytest.mark.parametrize("sql", ["PREPARE p (int) AS SELECT $1", "DEALLOCATE PREPARE p", "COMMENT ON TABLE t IS 'x'",
                                 "COMMENT ON COLUMN t.a IS NULL"])
def test_prepared_statements_and_comments_parse(sql):
    assert statement(sql, PG)


# ---------------------------------------------------------------------------
# A schema dump in the style of pg_dump --schema-only
# ---------------------------------------------------------------------------


DUMP_STATEMENT_COUNT = 34


def dump_statements():
    return DUMP.read_text()


def test_schema_dump_parses_and_round_trips():
    sql = dump_statements()
    document = korvel.parse(sql, dialect=PG)
    stmts = load_document(document)["statements"]
    assert len(stmts) == DUMP_STATEMENT_COUNT
    text = korvel.render_sql(sql, dialect=PG)
    assert comparable(korvel.parse(text, dialect=PG)) == comparable(document)
    assert korvel.render_document(document, dialect=PG) == text
    assert korvel.render_sql(text, dialect=PG) == text
    found = {next(iter(s)) for s in stmts}
    assert {"CreateTable", "AlterTable", "CreateIndex", "CreateSequence", "CreateView", "CreateFunction",
            "CommentOn", "AccessControl"} <= found


def test_schema_dump_is_postgres():
    pglast = pytest.importorskip("pglast")
    sql = dump_statements()
    assert len(pglast.parse_sql(sql)) == DUMP_STATEMENT_COUNT
    pglast.parse_sql(korvel.render_sql(sql, dialect=PG))  # and what we render back


# Forms this grammar reads although PostgreSQL itself refuses them.
BEYOND_POSTGRES = {
    "CREATE OR REPLACE UNLOGGED TABLE t (a int)",
    "CREATE TABLE t (a int) WITH ()",
    "CREATE TEMP TABLE t (a int) ON COMMIT DELETE ROWS TABLESPACE ts WITHOUT OIDS",
    "CREATE SCHEMA s REVOKE SELECT ON t FROM u",
}


@pytest.mark.parametrize("sql", [s for s in DML + CREATE_TABLE + ALTER + OTHER_DDL if s not in BEYOND_POSTGRES])
def test_statements_are_postgres(sql):
    pglast = pytest.importorskip("pglast")
    count = len(load_document(korvel.parse(sql, dialect=PG))["statements"])
    assert len(pglast.parse_sql(sql)) == count
    assert len(pglast.parse_sql(korvel.render_sql(sql, dialect=PG))) == count


# PostgreSQL statements that this grammar refuses as its rules give them: a
# form they leave out stops where the rule in force ends, with its own phrase,
# so a refusal cannot turn silently into another reading.
REFUSED_AS_THE_GRAMMAR_GIVES_IT = [
    # INSERT column lists hold plain identifiers, no field or subscript paths
    ("INSERT INTO t (f3.if2[1], f3.if2[2]) VALUES (1, 2)", "`)` to close the INSERT column list", ".", 17, 18),
    # CREATE INDEX: the table is a plain name, the columns are expressions with
    # ASC / DESC and NULLS only, and nothing follows but WHERE
    ("CREATE INDEX i ON ONLY t (a)", "an identifier", "ONLY", 18, 22),
    ("CREATE INDEX i ON t (a) INCLUDE (b)", "`;` or end of input after a statement", "INCLUDE", 24, 31),
    ("CREATE INDEX i ON t (a) WITH (fillfactor = 70)", "`;` or end of input after a statement", "WITH", 24, 28),
    ("CREATE INDEX i ON t (a int4_ops)", "`)` to close the index column list", "int4_ops", 23, 31),
    # ALTER TABLE: a plain table name and the ADD / DROP / ALTER / RENAME
    # actions, whose ALTER target is one column name
    ("ALTER TABLE t ALTER CONSTRAINT c DEFERRABLE", "an identifier", "CONSTRAINT", 20, 30),
    ("ALTER TABLE ONLY t ADD CONSTRAINT c CHECK (a > 0)", "an identifier", "ONLY", 12, 16),
    ("ALTER TABLE t SET LOGGED", "`ADD`, `DROP`, `ALTER`, or `RENAME`", "SET", 14, 17),
    ("ALTER TABLE t SET (fillfactor = 5)", "`ADD`, `DROP`, `ALTER`, or `RENAME`", "SET", 14, 17),
    ("ALTER TABLE t SET TABLESPACE x", "`ADD`, `DROP`, `ALTER`, or `RENAME`", "SET", 14, 17),
    # ALTER INDEX exists only as [NO] DEPENDS ON EXTENSION
    ("ALTER INDEX i RENAME TO j", "`DEPENDS`", "RENAME", 14, 20),
    # PREPARE reads TRANSACTION as the statement's name; COMMIT takes only WORK
    # or TRANSACTION; END and ANALYZE start no statement
    ("PREPARE TRANSACTION 'x'", "`AS`", "'x'", 20, 23),
    ("COMMIT PREPARED 'x'", "`;` or end of input after a statement", "PREPARED", 7, 15),
    ("END", "a statement", "END", 0, 3),
    ("END WORK AND NO CHAIN", "a statement", "END", 0, 3),
    ("ANALYZE t1, t2", "a statement", "ANALYZE", 0, 7),
    # CREATE VIEW takes no WITH options; CREATE DATABASE no options at all; the
    # schema's authorization is an identifier, and CURRENT_ROLE is reserved
    ("CREATE VIEW v WITH (security_barrier) AS SELECT 1", "`AS`", "WITH", 14, 18),
    ("CREATE DATABASE d ENCODING 'UTF8'", "`;` or end of input after a statement", "ENCODING", 18, 26),
    ("CREATE SCHEMA AUTHORIZATION CURRENT_ROLE", "an identifier", "CURRENT_ROLE", 28, 40),
    # RETURNS reads one data type: neither SETOF nor TABLE (...) is one
    ("CREATE FUNCTION f() RETURNS SETOF int AS 'select 1' LANGUAGE sql", "a data type", "SETOF", 28, 33),
    ("CREATE FUNCTION f() RETURNS TABLE (a int) AS 'select 1' LANGUAGE sql", "a data type", "TABLE", 28, 33),
    # DROP names are plain names after the kind; TRUNCATE names too
    ("DROP INDEX CONCURRENTLY i", "an identifier", "CONCURRENTLY", 11, 23),
    ("TRUNCATE TABLE ONLY t1, t2", "an identifier", "ONLY", 15, 19),
    # COMMENT ON names tables, columns, databases and procedures only
    ("COMMENT ON VIEW v IS 'x'", "a COMMENT ON object kind (TABLE, COLUMN, DATABASE, or PROCEDURE)", "VIEW", 11, 15),
    ("COMMENT ON TYPE v IS 'x'", "a COMMENT ON object kind (TABLE, COLUMN, DATABASE, or PROCEDURE)", "TYPE", 11, 15),
    ("COMMENT ON INDEX v IS 'x'", "a COMMENT ON object kind (TABLE, COLUMN, DATABASE, or PROCEDURE)", "INDEX", 11, 16),
    ("COMMENT ON SEQUENCE v IS 'x'", "a COMMENT ON object kind (TABLE, COLUMN, DATABASE, or PROCEDURE)", "SEQUENCE", 11, 19),
    ("COMMENT ON MATERIALIZED VIEW v IS 'x'",
     "a COMMENT ON object kind (TABLE, COLUMN, DATABASE, or PROCEDURE)", "MATERIALIZED", 11, 23),
]


@pytest.mark.parametrize("sql, expected, found, start, end", REFUSED_AS_THE_GRAMMAR_GIVES_IT)
def test_refused_as_the_grammar_gives_it(sql, expected, found, start, end):
    assert error(sql, PG) == (expected, found, start, end)


@pytest.mark.parametrize("sql", [case[0] for case in REFUSED_AS_THE_GRAMMAR_GIVES_IT])
def test_refused_forms_are_postgres(sql):
    pglast = pytest.importorskip("pglast")
    assert len(pglast.parse_sql(sql)) == 1  # PostgreSQL itself reads every one of them
