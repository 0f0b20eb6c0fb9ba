"""The duckdb statements: data types, VALUES and WITH rules, INSERT, UPDATE,
DELETE and MERGE, CREATE TABLE with duckdb's columns and constraints, ALTER,
DROP, SET / RESET / SHOW, and the utility statements, with exact fragments
and error texts, round trips, and the duckdb package (duckdb's own parser)
as an oracle where it is installed.
"""

import pytest

import korvel
from helpers import load_document
from document_helpers import error, projection, statement
from tree_compare import round_trip_fault

DK = "duckdb"


def head(o):
    (name,) = o.keys()
    return name


def cast_type(type_sql):
    (expr,) = projection(f"SELECT CAST(x AS {type_sql})", DK)
    return expr["Cast"]["data_type"]


def payload(sql):
    """The payload of the one statement: the single member that is no meta."""
    stmt = statement(sql, DK)
    (body,) = stmt.values()
    (value,) = [v for k, v in body.items() if k != "meta"]
    return value


# ---------------------------------------------------------------------------
# Data types
# ---------------------------------------------------------------------------


def test_enum_type_labels_take_ids_before_the_enum():
    assert cast_type("ENUM('a', 'b')") == {"Enum": {
        "values": [{"kind": "String", "meta": "22-25#3"}, {"kind": "String", "meta": "27-30#4"}],
        "charset": None, "meta": "17-31#5"}}


@pytest.mark.parametrize(
    "type_sql, variant",
    [
        ("enum ('x')", "Enum"),
        ("STRUCT(a INTEGER, b VARCHAR)", "Struct"),
        ("ROW(a INTEGER)", "Struct"),
        ("UNION(a INTEGER, b VARCHAR)", "Union"),
        ("MAP(VARCHAR, INTEGER)", "Map"),
        ("INTEGER[]", "Array"),
        ("STRUCT(a INTEGER[], m MAP(VARCHAR, STRUCT(x INT)))[3]", "Array"),
        ("STRUCT", "UserDefined"),
    ],
)
def test_composite_types(type_sql, variant):
    assert head(cast_type(type_sql)) == variant


def test_struct_spellings_and_fields():
    struct = cast_type("ROW(a INTEGER, b VARCHAR)")["Struct"]
    assert (struct["spelling"], [f["name"]["sym"] for f in struct["fields"]]) == ("Row", ["a", "b"])
    assert cast_type("STRUCT(a INT)")["Struct"]["spelling"] == "Struct"


def test_user_type_modifiers_may_be_strings():
    assert cast_type("geometry(10, 'x')")["UserDefined"]["modifiers"] == [
        {"kind": "Integer", "meta": "26-28#4"}, {"kind": "String", "meta": "30-33#5"}]


@pytest.mark.parametrize(
    "type_sql, expected, found",
    [
        ("ENUM x", "`(` to open the value list", "x"),
        ("ENUM()", "a string literal value", ")"),
        ("ENUM(1)", "a string literal value", "1"),
        ("STRUCT(a INTEGER,)", "an identifier", ")"),
        ("geometry(-1)", "an unsigned integer type modifier", "-"),
        ("geometry(x)", "an unsigned integer type modifier", "x"),
        ("MAP(VARCHAR)", "`,` between the MAP key and value types", ")"),
    ],
)
def test_type_errors(type_sql, expected, found):
    assert error(f"SELECT CAST(x AS {type_sql})", DK)[:2] == (expected, found)


# ---------------------------------------------------------------------------
# VALUES and WITH
# ---------------------------------------------------------------------------

WIDTH = "every VALUES row to have the same number of columns"


@pytest.mark.parametrize(
    "sql, found, start, end",
    [
        ("VALUES (1, 2), (3)", "a row with 1 columns after a row with 2", 0, 18),
        ("VALUES (1), (2, 3), (4, 5, 6)", "a row with 2 columns after a row with 1", 0, 29),
        ("SELECT * FROM (VALUES (1), (2, 3)) t", "a row with 2 columns after a row with 1", 15, 33),
        ("SELECT * FROM VALUES (1), (2, 3) AS t(a)", "a row with 2 columns after a row with 1", 14, 32),
        ("INSERT INTO t VALUES (1, 2), (3)", "a row with 1 columns after a row with 2", 14, 32),
    ],
)
def test_values_rows_have_one_width(sql, found, start, end):
    assert error(sql, DK) == (WIDTH, found, start, end)


@pytest.mark.parametrize("sql", ["VALUES (1, DEFAULT), (2, 3)", "VALUES (1), (2),", "VALUES (1, 2,), (3, 4)",
                                 "VALUES (1, 2, 3)"])
def test_values_rows_accepted(sql):
    assert head(statement(sql, DK)) == "Query"


RECURSIVE = ("no ORDER BY/LIMIT/OFFSET on a recursive CTE's UNION query (a recursive query cannot carry these "
             "modifiers)")


@pytest.mark.parametrize("tail", ["ORDER BY n", "LIMIT 10", "OFFSET 1", "ORDER BY ALL"])
def test_recursive_union_takes_no_modifiers(tail):
    body = f"SELECT 1 UNION ALL SELECT n + 1 FROM r WHERE n < 3 {tail}"
    sql = f"WITH RECURSIVE r(n) AS ({body}) SELECT * FROM r"
    start = sql.index(body)
    assert error(sql, DK) == (RECURSIVE, body, start, start + len(body))


@pytest.mark.parametrize(
    "sql",
    [
        "WITH r(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM r ORDER BY n) SELECT * FROM r",
        "WITH RECURSIVE r AS (SELECT 1 ORDER BY 1) SELECT * FROM r",
        "WITH RECURSIVE r AS (SELECT 1 INTERSECT SELECT 2 ORDER BY 1) SELECT * FROM r",
        "WITH RECURSIVE r(n) USING KEY (n) AS (SELECT 1 UNION SELECT n + 1 FROM r) SELECT * FROM r",
    ],
)
def test_ctes_accepted(sql):
    assert head(statement(sql, DK)) == "Query"


def test_first_breaking_cte_is_reported():
    sql = "WITH RECURSIVE a AS (SELECT 1 UNION SELECT 2 LIMIT 1), b AS (SELECT 3 UNION SELECT 4 LIMIT 2) SELECT 5"
    assert error(sql, DK)[1] == "SELECT 1 UNION SELECT 2 LIMIT 1"


@pytest.mark.parametrize(
    "sql, found",
    [
        ("WITH t AS (INSERT INTO x VALUES (1) RETURNING *) SELECT * FROM t", "INSERT"),
        ("WITH t AS (SELECT 1) SEARCH DEPTH FIRST BY a SET o SELECT * FROM t", "SEARCH"),
    ],
)
def test_cte_bodies_are_queries_without_search_or_cycle(sql, found):
    assert error(sql, DK)[1] == found


# ---------------------------------------------------------------------------
# INSERT, UPDATE, DELETE and MERGE
# ---------------------------------------------------------------------------


def test_insert_or_replace_by_name():
    insert = payload("INSERT OR REPLACE INTO t BY NAME SELECT 1 AS a RETURNING *")
    assert (insert["or_action"], insert["column_matching"], head(insert["source"])) == ("Replace", "ByName", "Query")
    assert head(insert["returning"]["items"][0]) == "Wildcard"


def test_insert_ids_target_source_insert_statement():
    stmt = statement("INSERT INTO t (a) VALUES (1)", DK)
    insert = stmt["Insert"]["insert"]
    assert insert["target"]["meta"] == "12-17#3"
    assert insert["source"] == {"Values": {"values": {"rows": [[{"Expr": {"expr": {"Literal": {
        "literal": {"kind": "Integer", "meta": "26-27#4"}, "meta": "26-27#5"}}, "meta": "26-27#6"}}]],
        "meta": "18-28#7"}, "meta": "18-28#8"}}
    assert (insert["meta"], stmt["Insert"]["meta"]) == ("0-28#9", "0-28#10")


@pytest.mark.parametrize(
    "sql, expected, found",
    [
        ("INSERT INTO t SET a = 1", "`DEFAULT VALUES`, `VALUES`, or a query", "SET"),
        ("INSERT INTO 'out.csv' VALUES (1)", "an identifier", "'out.csv'"),
        ("INSERT INTO t (a) BY NAME SELECT 1", "INSERT BY NAME without an explicit column list (DuckDB forbids both)",
         "SELECT"),
        ("INSERT INTO t VALUES (1) AS new", "`;` or end of input after a statement", "AS"),
        ("INSERT INTO t VALUES (1) ON DUPLICATE KEY UPDATE a = 1", "`;` or end of input after a statement", "ON"),
        ("INSERT INTO t VALUES (1), (2, 3), (4", "`)` to close the INSERT VALUES row", "end of input"),
        ("INSERT INTO t (a) DEFAULT VALUES", "`VALUES` or a query to populate the column list", "`DEFAULT VALUES`"),
        ("INSERT INTO t VALUES (1) ON CONFLICT (id) DO UPDATE SET t.a = 1",
         "a bare column name as the SET target (qualified names are not admitted under this dialect)", "="),
    ],
)
def test_insert_errors(sql, expected, found):
    assert error(sql, DK)[:2] == (expected, found)


@pytest.mark.parametrize(
    "sql",
    [
        "INSERT INTO t (SELECT 1)",
        "INSERT INTO t VALUES (1), (2),",
        "INSERT INTO s.t AS x (a, b) VALUES (1, DEFAULT) ON CONFLICT (a) DO UPDATE SET b = excluded.b RETURNING a AS c",
        "INSERT INTO t DEFAULT VALUES",
        "INSERT INTO t BY POSITION VALUES (1)",
    ],
)
def test_inserts_accepted(sql):
    assert head(statement(sql, DK)) == "Insert"


def test_insert_query_source_has_no_column_list():
    insert = payload("INSERT INTO t (SELECT 1)")
    assert (insert["target"]["columns"], head(insert["source"])) == ([], "Query")


@pytest.mark.parametrize(
    "sql, expected, found",
    [
        ("UPDATE t SET t.a = 1",
         "a bare column name as the SET target (qualified names are not admitted under this dialect)", "="),
        ("UPDATE t SET (a, t.b) = (1, 2)",
         "bare column names as SET targets (qualified names are not admitted under this dialect)", ")"),
        ("UPDATE t SET (a, b) = (1, 2, 3)", "a value row with 2 element(s) (matching the column list)", "3 value(s)"),
        ("UPDATE t SET (a, b) = ROW(1)", "a value row with 2 element(s) (matching the column list)", "1 value(s)"),
        ("MERGE INTO t USING s ON t.k = s.k WHEN NOT MATCHED THEN INSERT (a) OVERRIDING SYSTEM VALUE VALUES (1)",
         "`VALUES`", "OVERRIDING"),
    ],
)
def test_assignment_and_merge_errors(sql, expected, found):
    assert error(sql, DK)[:2] == (expected, found)


def test_tuple_width_error_spans_the_row():
    sql = "UPDATE t SET (a, b) = (1, 2, 3)"
    assert error(sql, DK)[2:] == (22, 31)


def test_update_assignments():
    update = payload("UPDATE t SET a = 1, b = DEFAULT FROM u WHERE t.k = u.k RETURNING *, a AS x")
    assert [head(a["Single"]["value"]) for a in update["assignments"]] == ["Expr", "Default"]
    assert [head(i) for i in update["returning"]["items"]] == ["Wildcard", "Expr"]


@pytest.mark.parametrize("sql", ["UPDATE t SET (a, b) = (SELECT 1, 2)", "UPDATE t SET (a, b) = DEFAULT",
                                 "UPDATE t SET (a, b) = ROW(1, 2)"])
def test_tuple_sources_without_width_rule(sql):
    assert head(statement(sql, DK)) == "Update"


@pytest.mark.parametrize(
    "sql",
    [
        "INSERT INTO t VALUES (1) RETURNING 1 'x'",
        "UPDATE t SET a = 1 RETURNING 1 'x'",
        "DELETE FROM t RETURNING 1 'x'",
        "MERGE INTO t USING s ON true WHEN MATCHED THEN DELETE RETURNING 1 'x'",
    ],
)
def test_returning_items_are_duckdb_select_items(sql):
    # duckdb takes no string as an alias without AS
    assert error(sql, DK)[:2] == ("`;` or end of input after a statement", "'x'")


def test_delete_returning():
    delete = payload("DELETE FROM t WHERE a = 1 RETURNING *, a AS x")
    assert [head(i) for i in delete["returning"]["items"]] == ["Wildcard", "Expr"]


def test_merge_actions():
    merge = payload("MERGE INTO t USING s ON t.k = s.k "
                    "WHEN MATCHED AND s.d THEN DELETE "
                    "WHEN MATCHED THEN UPDATE SET v = s.v "
                    "WHEN NOT MATCHED BY SOURCE THEN UPDATE SET * "
                    "WHEN NOT MATCHED THEN INSERT (k, v) VALUES (s.k, s.v) "
                    "RETURNING *")
    actions = [head(c["action"]) for c in merge["clauses"]]
    assert actions == ["Delete", "Update", "UpdateStar", "Insert"]
    assert merge["clauses"][3]["action"]["Insert"]["overriding"] is None
    assert [head(payload(f"MERGE INTO t USING s ON true WHEN NOT MATCHED THEN {a}")["clauses"][0]["action"])
            for a in ("INSERT *", "INSERT BY NAME", "INSERT DEFAULT VALUES")] == [
        "InsertStar", "InsertByName", "InsertDefault"]


# ---------------------------------------------------------------------------
# CREATE TABLE, columns and constraints
# ---------------------------------------------------------------------------


def test_create_or_replace_table_as():
    create = payload("CREATE OR REPLACE TEMP TABLE t AS SELECT 1 AS a")
    assert (create["or_replace"], create["temporary"], create["if_not_exists"]) == (True, "Temp", False)
    assert head(create["body"]) == "AsQuery"


def column(sql):
    (element,) = payload(f"CREATE TABLE t ({sql})")["body"]["Definition"]["elements"]
    return element["Column"]["column"]


def test_column_constraints_in_order():
    c = column("a INTEGER NOT NULL DEFAULT 0 PRIMARY KEY DEFERRABLE INITIALLY DEFERRED")
    assert [head(k["option"]) for k in c["constraints"]] == ["NotNull", "Default", "PrimaryKey"]
    assert c["constraints"][2]["characteristics"]["initially_deferred"] is True


@pytest.mark.parametrize(
    "sql, data_type, options",
    [
        ("a GENERATED ALWAYS AS (b + 1)", False, ["Generated"]),
        ("a AS (b + 1)", False, ["Generated"]),
        ("a INTEGER AS (b + 1)", True, ["Generated"]),
        ("a VARCHAR COLLATE de", True, ["Collate"]),
        ("a INTEGER CONSTRAINT nn NOT NULL UNIQUE CHECK (a > 0) NO INHERIT", True, ["NotNull", "Unique", "Check"]),
        ("a INTEGER REFERENCES u (id) ON DELETE RESTRICT ON UPDATE NO ACTION", True, ["References"]),
        ("a ENUM('x', 'y') NULL", True, ["Null"]),
    ],
)
def test_column_definitions(sql, data_type, options):
    c = column(sql)
    assert (c["data_type"] is not None, [head(k["option"]) for k in c["constraints"]]) == (data_type, options)


def test_referential_actions():
    ref = column("a INTEGER REFERENCES u (id) ON DELETE RESTRICT ON UPDATE NO ACTION")["constraints"][0]["option"]
    reference = ref["References"]["reference"]
    assert (head(reference["on_delete"]), head(reference["on_update"])) == ("Restrict", "NoAction")


CASCADE = "RESTRICT or NO ACTION (CASCADE is not admitted under this dialect)"
SET_ACTION = "RESTRICT or NO ACTION (SET NULL / SET DEFAULT are not admitted under this dialect)"
SUBQUERY = "a CHECK expression without a subquery (subqueries are not admitted in CHECK under this dialect)"


@pytest.mark.parametrize(
    "element, expected, found",
    [
        ("a", "a data type", ")"),
        ("a INTEGER REFERENCES u (id) ON DELETE CASCADE", CASCADE, ")"),
        ("a INTEGER REFERENCES u (id) ON UPDATE SET NULL", SET_ACTION, "NULL"),
        ("a INTEGER REFERENCES u (id) ON UPDATE SET DEFAULT", SET_ACTION, "DEFAULT"),
        ("a INTEGER REFERENCES u (id) ON DELETE foo", "a referential action (`NO ACTION` or `RESTRICT`)", "foo"),
        ("a INTEGER REFERENCES u (id) ON DELETE NO x", "`ACTION`", "x"),
        ("a INTEGER CHECK (a IN (SELECT 1))", SUBQUERY, ")"),
        ("a INTEGER AUTOINCREMENT", "a column constraint", "AUTOINCREMENT"),
        ("a INTEGER STORAGE PLAIN", "a column constraint", "STORAGE"),
        ("a INTEGER UNIQUE NULLS NOT DISTINCT", "a column constraint", "NULLS"),
        ("a INTEGER NOT NULL ON CONFLICT ABORT", "a column constraint", "ON"),
        ("a INTEGER CONSTRAINT c, b INT", "a column constraint", ","),
        ("a VARCHAR CONSTRAINT c COLLATE x", "no `CONSTRAINT <name>` prefix on a column COLLATE clause",
         "CONSTRAINT c COLLATE x"),
        ("a INT, CONSTRAINT c", "a table constraint", ")"),
        ("a INT, CONSTRAINT c EXCLUDE USING gist (a WITH =)", "a table constraint", "EXCLUDE"),
        ("a INT, UNIQUE NULLS NOT DISTINCT (a)", "`(` after `UNIQUE`", "NULLS"),
        ("a INT, CHECK (EXISTS (SELECT 1))", SUBQUERY, ")"),
        ("a INT, UNIQUE (a) NO INHERIT", "a `NO INHERIT` marker only on a CHECK constraint", "NO INHERIT"),
        ("a INT, FOREIGN KEY (a) REFERENCES u (id) ON DELETE CASCADE", CASCADE, ")"),
    ],
)
def test_create_table_errors(element, expected, found):
    assert error(f"CREATE TABLE t ({element})", DK)[:2] == (expected, found)


def test_table_constraints():
    elements = payload("CREATE TABLE t (a INT, b INT, CONSTRAINT pk PRIMARY KEY (a, b), UNIQUE (a), "
                       "CHECK (a > 0) NO INHERIT, FOREIGN KEY (b) REFERENCES u (id) ON DELETE RESTRICT)")[
        "body"]["Definition"]["elements"]
    constraints = [e["Constraint"]["constraint"] for e in elements[2:]]
    assert [head(c["constraint"]) for c in constraints] == ["PrimaryKey", "Unique", "Check", "ForeignKey"]
    assert (constraints[0]["name"]["sym"], constraints[2]["no_inherit"]) == ("pk", True)


# ---------------------------------------------------------------------------
# ALTER and DROP
# ---------------------------------------------------------------------------


@pytest.mark.parametrize(
    "sql, variant",
    [
        ("ALTER DATABASE IF EXISTS d SET ALIAS TO e", "AlterDatabase"),
        ("ALTER VIEW v SET SCHEMA s", "AlterObjectSchema"),
        ("ALTER TABLE t SET SCHEMA s", "AlterObjectSchema"),
        ("ALTER TABLE IF EXISTS t ADD COLUMN c INTEGER NOT NULL", "AlterTable"),
        ("ALTER TABLE t ADD PRIMARY KEY (a)", "AlterTable"),
        ("ALTER TABLE t RENAME COLUMN a TO b", "AlterTable"),
        ("ALTER TABLE t ALTER COLUMN a SET DATA TYPE BIGINT", "AlterTable"),
        ("ALTER TABLE t DROP COLUMN IF EXISTS a CASCADE", "AlterTable"),
        ("ALTER SEQUENCE s RESTART", "AlterSequence"),
    ],
)
def test_alter_forms(sql, variant):
    assert head(statement(sql, DK)) == variant


def test_alter_database_ids():
    assert statement("ALTER DATABASE IF EXISTS d SET ALIAS TO e", DK) == {"AlterDatabase": {"alter": {
        "if_exists": True, "name": {"sym": "d", "quote": "None", "meta": "25-26#1"},
        "action": {"SetAlias": {"new_name": {"sym": "e", "quote": "None", "meta": "40-41#2"}, "meta": "27-41#3"}},
        "meta": "0-41#4"}, "meta": "0-41#5"}}


def test_alter_object_schema_kinds():
    assert payload("ALTER VIEW v SET SCHEMA s")["object_type"] == "View"
    assert payload("ALTER TABLE t SET SCHEMA s")["object_type"] == "Table"


@pytest.mark.parametrize(
    "sql, expected, found",
    [
        ("ALTER DATABASE d SET x", "`ALIAS`", "x"),
        ("ALTER VIEW v RENAME TO w", "`SET`", "RENAME"),
        ("ALTER TABLE t ADD c INTEGER, ADD d INTEGER", "`;` or end of input after a statement", ","),
        ("ALTER TABLE t ADD CONSTRAINT c CHECK (a IN (SELECT 1))", SUBQUERY, "end of input"),
        ("ALTER INDEX i RENAME TO j", "`TABLE`", "INDEX"),
        ("ALTER TABLE t ADD EXCLUDE USING gist (a WITH =)", "a data type", "USING"),
    ],
)
def test_alter_errors(sql, expected, found):
    assert error(sql, DK)[:2] == (expected, found)


def test_drop_generic():
    stmt = statement("DROP TABLE IF EXISTS a, s.b CASCADE", DK)
    drop = stmt["Drop"]["drop"]
    assert (drop["object_kind"], drop["if_exists"], len(drop["names"]), drop["behavior"]) == (
        "Table", True, 2, "Cascade")
    assert int(drop["meta"].split("#")[1]) + 1 == int(stmt["Drop"]["meta"].split("#")[1])


@pytest.mark.parametrize(
    "sql, variant, kind",
    [
        ("DROP MACRO TABLE m", "Drop", "MacroTable"),
        ("DROP MACRO m", "Drop", "Macro"),
        ("DROP MATERIALIZED VIEW v", "Drop", "MaterializedView"),
        ("DROP TYPE t", "Drop", "Type"),
        ("DROP SEQUENCE s", "Drop", "Sequence"),
        ("DROP FUNCTION IF EXISTS f", "DropRoutine", None),
        ("DROP PERSISTENT SECRET s", "DropSecret", None),
        ("DROP TEMPORARY SECRET s", "DropSecret", None),
        ("DROP SECRET IF EXISTS s", "DropSecret", None),
    ],
)
def test_drop_forms(sql, variant, kind):
    stmt = statement(sql, DK)
    assert head(stmt) == variant
    if kind:
        assert stmt["Drop"]["drop"]["object_kind"] == kind


DROP_KINDS = "`TABLE`, `VIEW`, `MATERIALIZED VIEW`, `INDEX`, `SCHEMA`, `TYPE`, `SEQUENCE`, `MACRO`, or `TRIGGER`"


@pytest.mark.parametrize(
    "sql, expected, found",
    [
        ("DROP MATERIALIZED v", "`VIEW`", "v"),
        ("DROP TRIGGER t", DROP_KINDS, "TRIGGER"),
        ("DROP USER u", DROP_KINDS, "USER"),
        ("DROP ROLE r", DROP_KINDS, "ROLE"),
        ("DROP EVENT e", DROP_KINDS, "EVENT"),
        ("DROP SERVER s", DROP_KINDS, "SERVER"),
        ("DROP TABLESPACE t", DROP_KINDS, "TABLESPACE"),
        ("DROP TEMPORARY TABLE t", DROP_KINDS, "TEMPORARY"),
        ("DROP TABLE 'a'", "an identifier", "'a'"),
    ],
)
def test_drop_errors(sql, expected, found):
    assert error(sql, DK)[:2] == (expected, found)


# ---------------------------------------------------------------------------
# SET, RESET, SHOW
# ---------------------------------------------------------------------------


def session(sql):
    return payload(sql)


def test_set_list_value_ids():
    s = session("SET x = ['a', 'b']")["Set"]
    (value,) = s["value"]["Values"]["values"]
    assert value == {"List": {"values": [
        {"Literal": {"literal": {"kind": "String", "meta": "9-12#2"}, "meta": "9-12#3"}},
        {"Literal": {"literal": {"kind": "String", "meta": "14-17#4"}, "meta": "14-17#5"}}], "meta": "8-18#6"}}


@pytest.mark.parametrize(
    "sql, shape",
    [
        ("SET threads = 4", ["Literal"]),
        ("SET x = []", ["List"]),
        ("SET x TO [[1], 2]", ["List"]),
        ("SET search_path = a, b", ["Name", "Name"]),
    ],
)
def test_set_values(sql, shape):
    assert [head(v) for v in session(sql)["Set"]["value"]["Values"]["values"]] == shape


def test_nested_set_list():
    (value,) = session("SET x = [[1], 2]")["Set"]["value"]["Values"]["values"]
    assert [head(v) for v in value["List"]["values"]] == ["List", "Literal"]


@pytest.mark.parametrize(
    "sql, variant",
    [
        ("SET x = DEFAULT", "Set"),
        ("SET SESSION x = 1", "Set"),
        ("RESET x", "Reset"),
        ("RESET SESSION x", "Reset"),
        ("SHOW ALL", "Show"),
        ("SHOW search_path", "Show"),
        ("SET TIME ZONE 'UTC'", "SetTimeZone"),
    ],
)
def test_session_forms(sql, variant):
    assert head(session(sql)) == variant


def test_show_is_never_verbose():
    assert session("SHOW ALL") ["Show"]["verbose"] is False


@pytest.mark.parametrize(
    "sql, expected, found",
    [
        ("SET x = [1,]", "a SET value", "]"),
        ("SET x = [1", "`]` to close the SET list value", "end of input"),
        ("SHOW x VERBOSE", "`;` or end of input after a statement", "VERBOSE"),
        ("SET RESOURCE GROUP g", "`=` or `TO` in a `SET` statement", "GROUP"),
    ],
)
def test_session_errors(sql, expected, found):
    assert error(sql, DK)[:2] == (expected, found)


def test_pragma_reads_list_values():
    pragma = payload("PRAGMA enable_profiling = ['json']")
    assert head(pragma["value"]) == "List"


# ---------------------------------------------------------------------------
# Utility statements
# ---------------------------------------------------------------------------


def test_call_ids_statement_first():
    stmt = statement("CALL p()", DK)
    assert stmt == {"Call": {"call": {"name": [{"sym": "p", "quote": "None", "meta": "5-6#1"}], "args": [],
                                      "parenthesized": True, "meta": "0-8#3"}, "meta": "0-8#2"}}


@pytest.mark.parametrize(
    "sql, expected, found",
    [
        ("CALL p", "`(` to open the CALL argument list", "end of input"),
        ("CALL 'p'(1)", "an identifier", "'p'"),
        ("PREPARE q (INT) AS SELECT 1", "`AS`", "("),
        ("VACUUM INTO 'f.db'", "`;` or end of input after a statement", "INTO"),
        ("VACUUM main INTO 'f.db'", "`;` or end of input after a statement", "INTO"),
        ("VACUUM ANALYZE INTO 'f.db'", "`;` or end of input after a statement", "INTO"),
        ("SHOW FULL FULL TABLES", "`TABLES`", "FULL"),
        ("INSTALL httpfs", "a statement", "INSTALL"),
        ("REPLACE INTO t VALUES (1)", "a statement", "REPLACE"),
        # the PIVOT statement's LIMIT has no comma form; LAMBDA parameters are
        # read under duckdb's reserved words
        ("PIVOT t ON y USING sum(v) LIMIT 1, 2", "`;` or end of input after a statement", ","),
        ("UNPIVOT t ON a, b INTO NAME k VALUE v LIMIT 1, 2", "`;` or end of input after a statement", ","),
        ("SELECT lambda asof: 1", "an identifier", "asof"),
    ],
)
def test_utility_errors(sql, expected, found):
    assert error(sql, DK)[:2] == (expected, found)


def test_vacuum_analyze_table():
    vacuum = payload("VACUUM ANALYZE t")
    assert (vacuum["analyze"], vacuum["table"][0]["sym"], vacuum["schema"], vacuum["into"]) == (
        "Keyword", "t", None, None)


def test_prepare_has_no_parameter_types():
    prepare = payload("PREPARE q AS SELECT 1")
    assert prepare["parameter_types"] == []


@pytest.mark.parametrize(
    "sql, variant",
    [
        ("CALL s.p(1, 'x')", "Call"),
        ("SHOW TABLES", "Show"),
        ("SHOW ALL TABLES", "Show"),
        ("SHOW FULL EXTENDED TABLES FROM db LIKE 't%'", "Show"),
        ("SHOW TABLES IN s WHERE name = 'x'", "Show"),
        ("VACUUM", "Vacuum"),
        ("VACUUM (ANALYZE, ANALYZE) t (a, b)", "Vacuum"),
        ("EXECUTE q(1, 2)", "Execute"),
        ("EXECUTE q", "Execute"),
        ("UPDATE EXTENSIONS", "UpdateExtensions"),
        ("UPDATE EXTENSIONS (httpfs)", "UpdateExtensions"),
        ("CHECKPOINT", "Checkpoint"),
        ("FORCE CHECKPOINT db", "Checkpoint"),
        ("ATTACH 'x.db' AS x", "Attach"),
        ("DETACH x", "Detach"),
        ("LOAD httpfs", "Load"),
        ("PRAGMA table_info('t')", "Pragma"),
        ("SUMMARIZE t", "ShowRef"),
        ("DESCRIBE t", "ShowRef"),
        ("COPY t TO 'out.parquet' (FORMAT parquet)", "Copy"),
        ("USE db", "Use"),
    ],
)
def test_utility_statements(sql, variant):
    assert head(statement(sql, DK)) == variant


# ---------------------------------------------------------------------------
# CREATE FUNCTION that is no macro
# ---------------------------------------------------------------------------


def test_create_function_document():
    # the macro look-ahead numbered f and a (1 and 2) before the function's reading
    stmt = statement("CREATE FUNCTION f(a INTEGER) RETURNS INTEGER AS 'select 1' LANGUAGE 'sql' STRICT", DK)
    integer = {"Integer": {"spelling": "Integer", "display_width": None, "meta": "20-27#5"}}
    assert stmt == {"CreateFunction": {"create": {
        "or_replace": False, "definer": None, "if_not_exists": False,
        "name": [{"sym": "f", "quote": "None", "meta": "16-17#3"}],
        "params": [{"mode": None, "name": {"sym": "a", "quote": "None", "meta": "18-19#4"}, "data_type": integer,
                    "default": None, "meta": "18-27#6"}],
        "returns": {"Integer": {"spelling": "Integer", "display_width": None, "meta": "37-44#7"}},
        "options": [
            {"As": {"body": {"Definition": {"definition": {"kind": "String", "meta": "48-58#8"}, "meta": "48-58#9"}},
                    "meta": "45-58#10"}},
            {"Language": {"name": {"String": {"value": {"kind": "String", "meta": "68-73#11"}, "meta": "68-73#12"}},
                          "meta": "59-73#13"}},
            {"NullBehavior": {"behavior": "Strict", "meta": "74-80#14"}}],
        "body": None, "meta": "0-80#15"}, "meta": "0-80#16"}}


@pytest.mark.parametrize(
    "sql, or_replace, name, options, body",
    [
        ("CREATE OR REPLACE TEMP FUNCTION s.f() RETURNS NULL ON NULL INPUT CALLED ON NULL INPUT LANGUAGE plpgsql "
         "RETURN 1", True, ["s", "f"], ["NullBehavior", "NullBehavior", "Language"], "Return"),
        ("CREATE FUNCTION f(a INT, b VARCHAR[]) RETURNS STRUCT(x INT) LANGUAGE sql RETURN {'x': a}", False, ["f"],
         ["Language"], "Return"),
        ("CREATE FUNCTION \"select\".asof() AS 'x'", False, ["select", "asof"], ["As"], None),
        ("CREATE FUNCTION f()", False, ["f"], [], None),
    ],
)
def test_create_function_shapes(sql, or_replace, name, options, body):
    f = payload(sql)
    assert (f["or_replace"], f["definer"], f["if_not_exists"]) == (or_replace, None, False)
    assert [part["sym"] for part in f["name"]] == name
    assert [head(o) for o in f["options"]] == options
    assert (f["body"] and head(f["body"])) == body


def test_create_function_language_word_or_string():
    def language(sql):
        (option,) = payload(sql)["options"]
        return head(option["Language"]["name"])

    assert language("CREATE FUNCTION f() LANGUAGE 'sql'") == "String"
    assert language("CREATE FUNCTION f() LANGUAGE sql") == "Word"


END = "`;` or end of input after a statement"


@pytest.mark.parametrize(
    "sql, expected, found",
    [
        ("CREATE FUNCTION IF NOT EXISTS f() RETURN 1", "`(` to open the function parameter list", "NOT"),
        ("CREATE FUNCTION 'f'() RETURN 1", "an identifier", "'f'"),
        ("CREATE FUNCTION from() RETURN 1", "an identifier", "from"),
        ("CREATE FUNCTION f(a INTEGER RETURN 1", "`)` to close the function parameter list", "RETURN"),
        ("CREATE FUNCTION f() RETURNS INT COMMENT 'x' RETURN 1", END, "COMMENT"),
        ("CREATE FUNCTION f() DETERMINISTIC RETURN 1", END, "DETERMINISTIC"),
        ("CREATE FUNCTION f() BEGIN RETURN 1; END", END, "BEGIN"),
        ("CREATE FUNCTION f() RETURNS INT AS 1", "a string function body after `AS`", "1"),
        ("CREATE FUNCTION f() LANGUAGE select", "a routine language name", "select"),
        ("CREATE FUNCTION f() CALLED ON x INPUT", "`NULL`", "x"),
        ("CREATE FUNCTION f() RETURNS NULL ON NULL", "`INPUT`", "end of input"),
        ("CREATE TEMP FUNCTION f(a INTEGER) RETURN 1", "`TABLE`", "FUNCTION"),
    ],
)
def test_create_function_errors(sql, expected, found):
    assert error(sql, DK)[:2] == (expected, found)


# ---------------------------------------------------------------------------
# Routine names and COPY option names: identifiers only, never strings
# ---------------------------------------------------------------------------


def test_routine_signatures_of_drop():
    stmt = statement("DROP FUNCTION IF EXISTS s.f(VARCHAR[]), g() CASCADE", DK)
    assert stmt == {"DropRoutine": {"kind": "Function", "if_exists": True, "routines": [
        {"name": [{"sym": "s", "quote": "None", "meta": "24-25#1"}, {"sym": "f", "quote": "None", "meta": "26-27#2"}],
         "arg_types": [{"Array": {"element": {"Character": {"spelling": "Varchar", "size": None, "charset": None,
                                                            "meta": "28-35#3"}},
                                  "size": None, "spelling": "Bracket", "meta": "28-37#4"}}],
         "meta": "24-38#5"},
        {"name": [{"sym": "g", "quote": "None", "meta": "40-41#6"}], "arg_types": [], "meta": "40-43#7"}],
        "behavior": "Cascade", "meta": "0-51#8"}}


@pytest.mark.parametrize(
    "sql, names, arg_types",
    [
        ("GRANT EXECUTE ON FUNCTION f(INTEGER) TO r", [["f"]], [["Integer"]]),
        # a part after the dot is read under duckdb's (empty) alias set
        ("REVOKE EXECUTE ON PROCEDURE s.select, \"g\"() FROM r", [["s", "select"], ["g"]], [None, []]),
        ("DROP ROUTINE s.asof(MAP(VARCHAR, INT))", [["s", "asof"]], [["Map"]]),
    ],
)
def test_routine_signatures(sql, names, arg_types):
    stmt = statement(sql, DK)
    if "DropRoutine" in stmt:
        routines = stmt["DropRoutine"]["routines"]
    else:
        (grant,) = stmt["AccessControl"]["access"].values()
        routines = grant["object"]["Routines"]["routines"]
    assert [[part["sym"] for part in r["name"]] for r in routines] == names
    assert [r["arg_types"] if r["arg_types"] is None else [head(t) for t in r["arg_types"]]
            for r in routines] == arg_types


# Strings are no name parts: a string first part fails as "an identifier"; a
# string after a dot ends the name before the dot.
@pytest.mark.parametrize(
    "sql, expected, found",
    [
        ("GRANT EXECUTE ON FUNCTION 'f'(INTEGER) TO r", "an identifier", "'f'"),
        ("REVOKE EXECUTE ON FUNCTION s.'f' FROM r", "`FROM`", "."),
        ("DROP FUNCTION 'f'", "an identifier", "'f'"),
        ("DROP PROCEDURE s.'f'", END, "."),
        ("DROP ROUTINE select", "an identifier", "select"),
        ("DROP FUNCTION f(INTEGER, 'x')", "a data type", "'x'"),
        ("GRANT EXECUTE ON FUNCTION f(INTEGER TO r", "`)` to close the routine argument list", "TO"),
        ("COPY t TO 'x' ('format' parquet)", "an alias", "'format'"),
        ("COPY t TO 'x' (FORMAT parquet, 'c' 1)", "an alias", "'c'"),
        ("COPY t TO 'x' ()", "an alias", ")"),
        ("COPY t TO 'x' (a, )", "an alias", ")"),
        ("EXPORT DATABASE 'd' ('format' parquet)", "an alias", "'format'"),
    ],
)
def test_name_errors(sql, expected, found):
    assert error(sql, DK)[:2] == (expected, found)


def test_copy_option_names_are_aliases():
    # duckdb refuses no keyword as an alias, and a quoted name keeps its quotes
    copy = payload("COPY t FROM 'x' (HEADER, asof true, \"format\" csv, select 1)")
    assert [(o["name"]["sym"], o["name"]["quote"], o["value"] and head(o["value"])) for o in copy["options"]] == [
        ("HEADER", "None", None), ("asof", "None", "Word"), ("format", "Double", "Word"), ("select", "None", "Number")]


@pytest.mark.parametrize(
    "sql",
    ["DROP FUNCTION 'f'", "DROP FUNCTION s.'f'", "COPY t TO 'x' ('format' parquet)",
     "EXPORT DATABASE 'd' ('format' parquet)", "COPY t TO 'x' ()"],
)
def test_duckdb_refuses_string_names_too(sql):
    duckdb = pytest.importorskip("duckdb")
    with pytest.raises(korvel.SqlParseError):
        korvel.parse(sql, dialect=DK)
    with pytest.raises(duckdb.ParserException):
        duckdb.extract_statements(sql)


# ---------------------------------------------------------------------------
# Real DuckDB statements: they round trip, and DuckDB's own parser agrees
# ---------------------------------------------------------------------------

REAL_STATEMENTS = [
    "INSERT OR REPLACE INTO t VALUES (1, 'a')",
    "INSERT OR IGNORE INTO t (a, b) SELECT a, b FROM u",
    "INSERT INTO t BY NAME SELECT 1 AS a",
    "INSERT INTO t VALUES (1) ON CONFLICT DO NOTHING",
    "INSERT INTO t VALUES (1, 2) ON CONFLICT (a) DO UPDATE SET b = excluded.b WHERE b > 0 RETURNING *",
    "UPDATE t SET a = a + 1, b = DEFAULT WHERE c",
    "UPDATE t SET a = u.a FROM u WHERE t.k = u.k",
    "DELETE FROM t WHERE a IN (SELECT a FROM u) RETURNING a",
    "MERGE INTO t USING s ON t.k = s.k WHEN MATCHED THEN UPDATE SET v = s.v WHEN NOT MATCHED THEN INSERT VALUES (s.k)",
    "CREATE TABLE t (a INTEGER PRIMARY KEY, b VARCHAR NOT NULL DEFAULT 'x', c DOUBLE CHECK (c > 0))",
    "CREATE TABLE t (s STRUCT(a INTEGER, b VARCHAR), m MAP(VARCHAR, INTEGER), l INTEGER[], e ENUM('a', 'b'))",
    "CREATE TABLE t (a INTEGER, b INTEGER, PRIMARY KEY (a, b), FOREIGN KEY (b) REFERENCES u (id))",
    "CREATE OR REPLACE TABLE t AS SELECT 1 AS a",
    "CREATE TABLE IF NOT EXISTS t (a UNION(i INTEGER, s VARCHAR))",
    "CREATE TEMP TABLE t (a INTEGER GENERATED ALWAYS AS (1) VIRTUAL)",
    "CREATE VIEW v AS SELECT 1",
    "CREATE OR REPLACE VIEW v (a) AS SELECT 1",
    "CREATE UNIQUE INDEX i ON t (a, b)",
    "CREATE SEQUENCE s START WITH 1 INCREMENT BY 2",
    "CREATE MACRO add(a, b) AS a + b",
    "CREATE OR REPLACE MACRO m(x, y := 2) AS TABLE SELECT x + y",
    "CREATE SCHEMA IF NOT EXISTS s",
    "DROP TABLE IF EXISTS t CASCADE",
    "DROP VIEW v",
    "DROP MACRO TABLE m",
    "ALTER TABLE t ADD COLUMN c INTEGER DEFAULT 1",
    "ALTER TABLE t RENAME TO u",
    "ALTER TABLE t ALTER COLUMN a SET DEFAULT 0",
    "SET threads = 4",
    "SET memory_limit = '1GB'",
    "RESET threads",
    "SHOW TABLES",
    "CALL pragma_version()",
    "PRAGMA table_info('t')",
    "ATTACH 'x.db' AS x",
    "DETACH x",
    "LOAD httpfs",
    "COPY t TO 'out.parquet' (FORMAT parquet)",
    "COPY t FROM 'in.csv' (HEADER, DELIMITER ',')",
    "COPY t FROM 'in.csv' (FORMAT csv, HEADER)",
    "EXPORT DATABASE 'dir' (FORMAT parquet)",
    "COPY t TO 'out.csv' (\"format\" csv, header, select 1)",
    "DROP FUNCTION IF EXISTS s.f CASCADE",
    "CREATE OR REPLACE FUNCTION f(a, b := 2) AS a + b",
    "DESCRIBE t",
    "SUMMARIZE SELECT * FROM t",
    "CHECKPOINT",
    "VACUUM ANALYZE t",
    "PREPARE q AS SELECT $1",
    "EXECUTE q(1)",
    "SELECT CAST(x AS STRUCT(a INTEGER)), y::MAP(VARCHAR, INTEGER), z::INTEGER[] FROM t",
    "WITH RECURSIVE r(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM r WHERE n < 3) SELECT * FROM r",
    "SELECT a FROM t WHERE a GLOB 'x*'",
    "SELECT x FROM t WHERE a = ANY (SELECT b FROM u)",
]


# Statements the grammar reads that DuckDB's own parser refuses.
GRAMMAR_ONLY_STATEMENTS = [
    "CREATE FUNCTION f(a INTEGER) RETURNS INTEGER AS 'select 1' LANGUAGE 'sql' STRICT",
    "CREATE OR REPLACE TEMP FUNCTION s.f(a INT, b VARCHAR[]) RETURNS NULL ON NULL INPUT LANGUAGE sql RETURN a + 1",
    "CREATE FUNCTION f() CALLED ON NULL INPUT AS 'x'",
    "CREATE FUNCTION f(IN a INT DEFAULT 1, VARIADIC b INT[], INT = 2) RETURN a",
    "GRANT EXECUTE ON FUNCTION s.f(INTEGER, MAP(VARCHAR, INT)) TO r WITH GRANT OPTION",
    "REVOKE EXECUTE ON PROCEDURE s.select, \"g\"() FROM r",
    "DROP FUNCTION IF EXISTS s.f(VARCHAR[]), g() CASCADE",
    "RESET LOCAL allowed_paths",
    "SELECT * INTO t2 FROM t",
    "DROP MATERIALIZED VIEW IF EXISTS t",
    "PREPARE y AS DEALLOCATE PREPARE x",
]


@pytest.mark.parametrize("sql", REAL_STATEMENTS + GRAMMAR_ONLY_STATEMENTS)
def test_real_statements_round_trip(sql):
    document = korvel.parse(sql, dialect=DK)
    assert load_document(document)["statements"]
    assert round_trip_fault(sql, document, DK) is None


@pytest.mark.parametrize("sql", REAL_STATEMENTS)
def test_duckdb_accepts_the_real_statements_and_their_rendering(sql):
    duckdb = pytest.importorskip("duckdb")
    count = len(load_document(korvel.parse(sql, DK))["statements"])
    assert len(duckdb.extract_statements(sql)) == count
    assert len(duckdb.extract_statements(korvel.render_sql(sql, DK))) == count


@pytest.mark.parametrize("sql", GRAMMAR_ONLY_STATEMENTS)
def test_duckdb_refuses_the_grammar_only_statements(sql):
    # The grammar reads these forms (RESET with a scope word, SELECT INTO,
    # DROP MATERIALIZED VIEW, PREPARE of any statement, the typed routines)
    # where DuckDB's own parser refuses each: the list holds exactly such.
    duckdb = pytest.importorskip("duckdb")
    with pytest.raises(duckdb.Error):
        duckdb.extract_statements(sql)


# DuckDB statements that this grammar refuses as its rules give them: a form
# they leave out stops where the rule in force ends, with its own phrase, so a
# refusal cannot turn silently into another reading.
REFUSED_AS_THE_GRAMMAR_GIVES_IT = [
    # SET has the scope words LOCAL and SESSION only: VARIABLE and GLOBAL are
    # read as the setting's name
    ("SET VARIABLE x = 1", "`=` or `TO` in a `SET` statement", "x", 13, 14),
    ("SET GLOBAL threads = 4", "`=` or `TO` in a `SET` statement", "threads", 11, 18),
    # ATTACH needs AS and its alias, after which nothing follows; DETACH reads
    # IF EXISTS only after DATABASE
    ("ATTACH 'f.db' AS a (BLOCK_SIZE 16384)", "`;` or end of input after a statement", "(", 19, 20),
    ("ATTACH 'file.db'", "`AS`", "end of input", 16, 16),
    ("ATTACH 'f.db' (READ_ONLY)", "`AS`", "(", 14, 15),
    ("DETACH IF EXISTS a", "`;` or end of input after a statement", "EXISTS", 10, 16),
    # COPY copies a table or a query; a secret has a name; MERGE joins ON
    ("COPY FROM DATABASE a TO b", "an identifier", "FROM", 5, 9),
    ("CREATE SECRET (TYPE s3, KEY_ID 'k')", "an identifier", "(", 14, 15),
    ("MERGE INTO t USING s USING (id) WHEN MATCHED THEN DELETE", "`ON`", "USING", 21, 26),
    # PRAGMA takes one value; CALL arguments are plain expressions
    ("PRAGMA f('a', 'b')", "`)` to close the PRAGMA value", ",", 12, 13),
    ("CALL f(k := 1)", "`)` to close the CALL argument list", ":=", 9, 11),
    # a column reads no storage or compression option
    ("CREATE TABLE t (a INT USING COMPRESSION rle)", "a column constraint", "USING", 22, 27),
    # no $name parameters; a call argument is no qualified wildcard; TABLESAMPLE
    # arguments are expressions; a table has no version clause, so AT is its
    # alias and `(` opens the alias column list
    ("SELECT $name", "a well-formed SQL token", "stray byte", 7, 8),
    ("SELECT COUNT(t.*) FILTER (WHERE b > 0) FROM t", "`)` to close the function call", ".", 14, 15),
    ("SELECT * FROM e TABLESAMPLE RESERVOIR (3 ROWS) REPEATABLE (82)",
     "`)` to close `TABLESAMPLE` arguments", "ROWS", 41, 45),
    ("SELECT * FROM t AT (VERSION => 2)", "`)` to close the table alias column list", "=>", 28, 30),
    # a macro has one body; a function with typed parameters is no macro and
    # its AS takes a string body; a CTE body is a query
    ("CREATE MACRO f(a) AS a, (a, b) AS a + b", "`;` or end of input after a statement", ",", 22, 23),
    ("CREATE OR REPLACE FUNCTION f(a INT) AS TABLE SELECT a", "a string function body after `AS`", "TABLE", 39, 44),
    ("WITH p AS (PIVOT c ON y USING sum(v)) SELECT * FROM p", "`SELECT`, `TABLE`, `VALUES`, or `(`", "PIVOT", 11, 16),
    # no INSTALL statement; FORCE begins only FORCE CHECKPOINT
    ("INSTALL httpfs", "a statement", "INSTALL", 0, 7),
    ("FORCE INSTALL httpfs FROM community", "a statement", "FORCE", 0, 5),
]


@pytest.mark.parametrize("sql, expected, found, start, end", REFUSED_AS_THE_GRAMMAR_GIVES_IT)
def test_refused_as_the_grammar_gives_it(sql, expected, found, start, end):
    assert error(sql, DK) == (expected, found, start, end)


@pytest.mark.parametrize("sql", [case[0] for case in REFUSED_AS_THE_GRAMMAR_GIVES_IT])
def test_refused_forms_are_duckdb(sql):
    duckdb = pytest.importorskip("duckdb")
    assert len(duckdb.extract_statements(sql)) == 1  # DuckDB itself reads every one of them


# Read as the grammar gives them, where DuckDB reads them otherwise or not at
# all: RESET takes a scope word, SELECT reads INTO, DROP knows materialized
# views, PREPARE takes any statement, a word after a call is its alias.
def test_reset_takes_a_scope_word():
    reset = payload("RESET LOCAL allowed_paths")["Reset"]
    assert (reset["scope"], reset["target"]["Named"]["name"][0]["sym"]) == ("Local", "allowed_paths")


def test_select_reads_into():
    select = statement("SELECT * INTO t2 FROM t", DK)["Query"]["query"]["body"]["Select"]["select"]
    assert select["into"] == {"temporary": None, "name": [{"sym": "t2", "quote": "None", "meta": "14-16#2"}],
                              "meta": "9-16#3"}


def test_drop_materialized_view():
    drop = payload("DROP MATERIALIZED VIEW IF EXISTS t")
    assert (drop["object_kind"], drop["if_exists"], drop["names"][0][0]["sym"]) == ("MaterializedView", True, "t")


def test_prepare_takes_any_statement():
    inner = payload("PREPARE y AS DEALLOCATE PREPARE x")["statement"]
    assert inner == {"Deallocate": {"deallocate": {
        "keyword": "Deallocate", "prepare_keyword": True, "name": {"sym": "x", "quote": "None", "meta": "32-33#2"},
        "meta": "13-33#4"}, "meta": "13-33#3"}}


@pytest.mark.parametrize(
    "sql, check",
    [
        ("SELECT count(x) EXPORT_STATE FROM t",
         lambda s: s["Query"]["query"]["body"]["Select"]["select"]["projection"][0]["Expr"]["alias"]["sym"]
         == "EXPORT_STATE"),
        ("MERGE INTO t USING s ON t.id = s.id WHEN NOT MATCHED BY SOURCE THEN DELETE",
         lambda s: [(c["match_kind"], head(c["action"])) for c in s["Merge"]["merge"]["clauses"]]
         == [("NotMatchedBySource", "Delete")]),
        ("SHOW ALL TABLES", lambda s: s["Show"]["show"]["target"]["Tables"]["all"] is True),
    ],
)
def test_engine_forms_read_as_the_grammar_gives_them(sql, check):
    assert check(statement(sql, DK))
    assert round_trip_fault(sql, korvel.parse(sql, dialect=DK), DK) is None
