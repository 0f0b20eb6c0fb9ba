"""ALTER TABLE in the lenient grammar: the actions (ADD / DROP / ALTER /
RENAME), the column changes, their trees, error texts and rendering.
"""

import pytest

import korvel
from ddl_trees import alter, assert_renders, by_id
from query_trees import error, statements


def test_add_column_takes_an_unused_id_for_the_dropped_path():
    (stmt,) = statements("ALTER TABLE t ADD COLUMN a INT")
    assert by_id(stmt) == [(1, "12-13"), (2, "25-26"), (4, "27-30"), (5, "25-30"), (6, "14-30"), (7, "0-30"),
                           (8, "0-30")]
    (action,) = stmt["AlterTable"]["alter"]["actions"]
    add = action["AddColumn"]
    assert (add["if_not_exists"], add["column_keyword"], add["target"]) == (False, True, None)


def test_dotted_add_column_shares_the_last_part_with_the_name():
    (action,) = alter("ALTER TABLE t ADD IF NOT EXISTS s.f INT")["actions"]
    add = action["AddColumn"]
    assert add["if_not_exists"] is True and add["column_keyword"] is False
    assert add["target"]["parts"][1] == add["column"]["name"]
    assert add["target"]["meta"] == "32-35#4" and add["column"]["meta"] == "32-39#6"


@pytest.mark.parametrize("sql, variants", [
    ("ALTER TABLE t ADD CONSTRAINT c UNIQUE (a), ADD PRIMARY KEY (a)", ["AddConstraint", "AddConstraint"]),
    ("ALTER TABLE t DROP a, DROP COLUMN IF EXISTS a.b CASCADE, DROP CONSTRAINT IF EXISTS c RESTRICT",
     ["DropColumn", "DropColumn", "DropConstraint"]),
    ("alter table t Add column a int, alter a set not null, ALTER COLUMN b DROP DEFAULT",
     ["AddColumn", "AlterColumn", "AlterColumn"]),
    ("ALTER TABLE IF EXISTS t RENAME TO u", ["RenameTable"]),
    ("ALTER TABLE t RENAME a TO b, RENAME COLUMN s.a TO c", ["RenameColumn", "RenameColumn"]),
])
def test_action_kinds(sql, variants):
    assert [next(iter(a)) for a in alter(sql)["actions"]] == variants


def test_column_changes():
    actions = alter("ALTER TABLE t ALTER a SET DEFAULT 1 + 2, ALTER a TYPE bigint, "
                    "ALTER a SET DATA TYPE int USING a, ALTER a DROP NOT NULL")["actions"]
    changes = [a["AlterColumn"]["change"] for a in actions]
    assert changes[0]["SetDefault"]["meta"] == "22-39#8"
    assert changes[1]["SetDataType"]["set_data"] is False and changes[1]["SetDataType"]["using"] is None
    assert changes[2]["SetDataType"]["set_data"] is True and changes[2]["SetDataType"]["using"] is not None
    assert changes[3] == {"DropNotNull": {"meta": "105-118#21"}}


@pytest.mark.parametrize("sql, expected", [
    ("ALTER TABLE t SET (x = 1)", ("`ADD`, `DROP`, `ALTER`, or `RENAME`", "SET", 14, 17)),
    ("ALTER TABLE t ADD COLUMN a INT,", ("`ADD`, `DROP`, `ALTER`, or `RENAME`", "end of input", 31, 31)),
    ("ALTER TABLE t ADD IF a INT", ("`NOT`", "a", 21, 22)),
    ("ALTER TABLE t RENAME a b", ("`TO`", "b", 23, 24)),
    ("ALTER TABLE t RENAME CONSTRAINT a TO b", ("an identifier", "CONSTRAINT", 21, 31)),
    ("ALTER TABLE t RENAME TO s.u", ("`;` or end of input after a statement", ".", 25, 26)),
    ("ALTER TABLE t ALTER a SET NULL", ("`DEFAULT`, `NOT NULL`, or `DATA TYPE`", "NULL", 26, 30)),
    ("ALTER TABLE t ALTER a SET TYPE int", ("`DEFAULT`, `NOT NULL`, or `DATA TYPE`", "TYPE", 26, 30)),
    ("ALTER TABLE t ALTER a DROP x", ("`DEFAULT` or `NOT NULL`", "x", 27, 28)),
    ("ALTER TABLE t ALTER a RESET", ("`SET`, `DROP`, or `TYPE`", "RESET", 22, 27)),
    ("ALTER TABLE t ALTER a SET DATA int", ("`TYPE`", "int", 31, 34)),
])
def test_errors(sql, expected):
    assert error(sql) == expected


def test_add_of_an_unquoted_exclude_starts_a_constraint():
    assert error("ALTER TABLE t ADD exclude INT") == ("`(` to open the EXCLUDE element list", "INT", 26, 29)
    assert next(iter(alter("ALTER TABLE t ADD COLUMN exclude INT")["actions"][0])) == "AddColumn"


@pytest.mark.parametrize("sql, canonical", [
    ("ALTER TABLE IF EXISTS t ADD a INT NOT NULL, ADD IF NOT EXISTS s.b TEXT, DROP c CASCADE",
     "ALTER TABLE IF EXISTS t ADD COLUMN a INTEGER NOT NULL, ADD COLUMN IF NOT EXISTS s.b TEXT, "
     "DROP COLUMN c CASCADE"),
    ("ALTER TABLE t ALTER a TYPE int USING a + 1, ALTER COLUMN b SET DEFAULT 0, ALTER c SET NOT NULL, "
     "ALTER d DROP DEFAULT",
     "ALTER TABLE t ALTER COLUMN a SET DATA TYPE INTEGER USING a + 1, ALTER COLUMN b SET DEFAULT 0, "
     "ALTER COLUMN c SET NOT NULL, ALTER COLUMN d DROP DEFAULT"),
    ("ALTER TABLE t ADD CONSTRAINT k FOREIGN KEY (a) REFERENCES u (b) ON DELETE CASCADE NOT VALID, "
     "DROP CONSTRAINT IF EXISTS k RESTRICT",
     "ALTER TABLE t ADD CONSTRAINT k FOREIGN KEY (a) REFERENCES u (b) ON DELETE CASCADE NOT VALID, "
     "DROP CONSTRAINT IF EXISTS k RESTRICT"),
    ("ALTER TABLE t RENAME a.b TO c, RENAME TO u", "ALTER TABLE t RENAME COLUMN a.b TO c, RENAME TO u"),
])
def test_render(sql, canonical):
    assert_renders(sql, canonical)


# ---------------------------------------------------------------------------
# The form the ANSI-like dialects share
# ---------------------------------------------------------------------------

STANDARD = ["ansi", "bigquery", "redshift", "hive", "mssql", "clickhouse", "databricks", "snowflake"]


@pytest.mark.parametrize("dialect", STANDARD)
def test_shared_form_add_column_takes_no_path_id(dialect):
    (stmt,) = statements("ALTER TABLE t ADD COLUMN a INT", dialect)
    assert by_id(stmt) == [(1, "12-13"), (2, "25-26"), (3, "27-30"), (4, "25-30"), (5, "14-30"), (6, "0-30"),
                           (7, "0-30")]


@pytest.mark.parametrize("sql, canonical", [
    ("ALTER TABLE s.t ADD a INT NOT NULL, ADD CONSTRAINT k UNIQUE (a), DROP b RESTRICT, DROP CONSTRAINT k",
     "ALTER TABLE s.t ADD COLUMN a INTEGER NOT NULL, ADD CONSTRAINT k UNIQUE (a), DROP COLUMN b RESTRICT, "
     "DROP CONSTRAINT k"),
    ("ALTER TABLE t ALTER a SET DEFAULT 1, RENAME COLUMN a TO b, RENAME TO u",
     "ALTER TABLE t ALTER COLUMN a SET DEFAULT 1, RENAME COLUMN a TO b, RENAME TO u"),
])
def test_shared_form_render(sql, canonical):
    assert korvel.render_sql(sql, dialect="ansi") == canonical


@pytest.mark.parametrize("sql, expected", [
    ("ALTER VIEW v", ("`TABLE`", "VIEW", 6, 10)),
    ("ALTER TABLE IF EXISTS t ADD a INT", ("`ADD`, `DROP`, `ALTER`, or `RENAME`", "EXISTS", 15, 21)),
    ("ALTER TABLE t ADD s.f INT", ("a data type", ".", 19, 20)),
    ("ALTER TABLE t DROP COLUMN IF EXISTS c", ("`;` or end of input after a statement", "EXISTS", 29, 35)),
    ("ALTER TABLE t SET SCHEMA s", ("`ADD`, `DROP`, `ALTER`, or `RENAME`", "SET", 14, 17)),
    ("ALTER TABLE t ADD EXCLUDE (a WITH =)", ("a data type", "(", 26, 27)),
])
def test_shared_form_errors(sql, expected):
    assert error(sql, "ansi") == expected


# ---------------------------------------------------------------------------
# ATTACH / DETACH PARTITION and SET SCHEMA
# ---------------------------------------------------------------------------

def test_attach_partition_ids():
    (stmt,) = statements("ALTER TABLE m ATTACH PARTITION p DEFAULT")
    assert by_id(stmt) == [(1, "12-13"), (2, "31-32"), (3, "33-40"), (4, "14-40"), (5, "0-40"), (6, "0-40")]


@pytest.mark.parametrize("sql, mode", [
    ("ALTER TABLE m DETACH PARTITION p", None),
    ("ALTER TABLE m DETACH PARTITION p CONCURRENTLY", "Concurrently"),
    ("ALTER TABLE IF EXISTS m DETACH PARTITION s.p FINALIZE", "Finalize"),
])
def test_detach_modes(sql, mode):
    (action,) = alter(sql)["actions"]
    assert action["DetachPartition"]["mode"] == mode


@pytest.mark.parametrize("sql, kind, if_exists", [
    ("ALTER TABLE IF EXISTS t SET SCHEMA s", "Table", True),
    ("ALTER VIEW v SET SCHEMA s", "View", False),
    ("ALTER VIEW IF EXISTS v SET SCHEMA s", "View", True),
    ("ALTER SEQUENCE q SET SCHEMA s", "Sequence", False),
])
def test_set_schema(sql, kind, if_exists):
    (stmt,) = statements(sql)
    payload = stmt["AlterObjectSchema"]["alter"]
    assert (payload["object_type"], payload["if_exists"]) == (kind, if_exists)
    assert payload["meta"].split("#")[0] == f"0-{len(sql)}"


@pytest.mark.parametrize("sql, expected", [
    ("ALTER TABLE IF EXISTS m DETACH PARTITION s.p CONCURRENTLY FINALIZE",
     ("`;` or end of input after a statement", "FINALIZE", 58, 66)),
    ("ALTER TABLE t SET SCHEMA s.x", ("`;` or end of input after a statement", ".", 26, 27)),
    ("ALTER VIEW IF EXISTS v RENAME TO w", ("`SET`", "RENAME", 23, 29)),
    ("ALTER TABLE m ATTACH p DEFAULT", ("`PARTITION`", "p", 21, 22)),
    ("ALTER TABLE m ATTACH PARTITION p FOR VALUES IN (1, 2), ADD a INT",
     ("`;` or end of input after a statement", ",", 53, 54)),
])
def test_partition_and_schema_errors(sql, expected):
    assert error(sql) == expected


@pytest.mark.parametrize("sql", [
    "ALTER TABLE m ATTACH PARTITION p FOR VALUES FROM (1) TO (10)",
    "ALTER TABLE IF EXISTS m DETACH PARTITION s.p CONCURRENTLY",
    "ALTER TABLE t SET SCHEMA s",
    "ALTER VIEW IF EXISTS v SET SCHEMA s",
    "ALTER SEQUENCE q SET SCHEMA s",
])
def test_partition_and_schema_render(sql):
    assert_renders(sql, sql)
