"""The sqlite statements on schema objects beside tables (CREATE INDEX, VIEW,
TRIGGER and VIRTUAL TABLE), TRUNCATE, ATTACH and REINDEX; and a whole schema
as sqlite itself keeps it in sqlite_master, read and rendered back.

Trees are compared with every meta squeezed to "start-end#id" (see
query_trees.py), so the fragments pin spans and node ids exactly.
"""

import functools
import sqlite3

import pytest

import helpers
import korvel
from helpers import col, ident, lit, load_document, own_sym, symbol_text, word_sym
import query_trees
from tree_compare import round_trip_fault

statement = functools.partial(helpers.statement, dialect="sqlite")
error = functools.partial(helpers.error, dialect="sqlite")


def texts(sql):
    """The squeezed statement of `sql` and a function giving a symbol's text."""
    doc = load_document(korvel.parse(sql, dialect="sqlite"))
    (stmt,) = query_trees.squeeze(doc["statements"])
    return stmt, lambda symbol: symbol_text(doc, symbol)


# ---- CREATE INDEX ------------------------------------------------------------------------


def test_create_index_takes_its_ids_after_its_parts():
    assert statement("CREATE UNIQUE INDEX i ON t(a) WHERE a > 0") == {"CreateIndex": {"index": {
        "unique": True, "concurrently": False, "if_not_exists": False, "name": ident(own_sym(0), "20-21#1"),
        "table": [ident(word_sym("t"), "25-26#2")], "using": None,
        "columns": [{"expr": col(word_sym("a"), 27, 28, 3), "asc": None, "nulls_first": None, "meta": "27-28#5"}],
        "predicate": {"BinaryOp": {"left": col(word_sym("a"), 36, 37, 6), "op": "Gt", "right": lit(40, 41, 8),
                                   "meta": "36-41#10"}},
        "meta": "0-41#11"}, "meta": "0-41#12"}}


@pytest.mark.parametrize("sql, unique, if_not_exists, name, table", [
    ("CREATE INDEX ON t(a)", False, False, None, ["t"]),
    ("create index if not exists i on main.t (a, b + 1)", False, True, "i", ["main", "t"]),
    # no CONCURRENTLY under sqlite: the word names the index
    ("CREATE INDEX concurrently ON t (a)", False, False, "concurrently", ["t"]),
    ("CREATE UNIQUE INDEX \"u i\" ON 'main'.t (a)", True, False, "u i", ["main", "t"]),
])
def test_create_index_forms(sql, unique, if_not_exists, name, table):
    stmt, text = texts(sql)
    index = stmt["CreateIndex"]["index"]
    assert (index["unique"], index["if_not_exists"], index["name"] and text(index["name"]["sym"]),
            [text(p["sym"]) for p in index["table"]]) == (unique, if_not_exists, name, table)
    assert (index["concurrently"], index["using"]) == (False, None)


def test_index_columns_read_collation_and_direction():
    (a, b) = statement("CREATE INDEX i ON t (a COLLATE NOCASE DESC, b ASC)")["CreateIndex"]["index"]["columns"]
    assert (next(iter(a["expr"])), a["asc"], b["asc"]) == ("Collate", False, True)


@pytest.mark.parametrize("sql, expected", [
    ("CREATE INDEX IF NOT EXISTS ON t(a)", ("an identifier", "ON", 27, 29)),
    ("CREATE INDEX s.i ON t(a)", ("`ON`", ".", 14, 15)),
    ("CREATE INDEX i ON t USING btree (a)", ("`(` to open the index column list", "USING", 20, 25)),
    ("CREATE INDEX i ON a.b.c (x)", ("a relation name of at most two parts (schema.table)", "a.b.c", 18, 23)),
    ("CREATE INDEX i ON t (a", ("`)` to close the index column list", "end of input", 22, 22)),
    ("CREATE UNIQUE i ON t (a)", ("`INDEX`", "i", 14, 15)),
    ("CREATE INDEX i ON t (a) WHERE", ("an expression", "end of input", 29, 29)),
])
def test_create_index_errors(sql, expected):
    assert error(sql) == expected


# ---- CREATE VIEW ---------------------------------------------------------------------------


def test_create_view_reads_columns_and_the_query():
    view = statement("CREATE TEMP VIEW IF NOT EXISTS main.v (x, y) AS SELECT a, b FROM t")["CreateView"]["view"]
    assert (view["or_replace"], view["materialized"], view["recursive"], view["temporary"],
            view["if_not_exists"], view["check_option"]) == (False, False, False, "Temp", True, None)
    assert ([p["meta"] for p in view["name"]], [c["meta"] for c in view["columns"]]) == (
        ["31-35#1", "36-37#2"], ["39-40#3", "42-43#4"])
    assert (view["query"]["meta"], view["meta"]) == ("48-66#16", "0-66#17")


@pytest.mark.parametrize("sql, expected", [
    ("CREATE VIEW v", ("`AS`", "end of input", 13, 13)),
    ("CREATE MATERIALIZED VIEW v AS SELECT 1", ("`TABLE`", "MATERIALIZED", 7, 19)),
    ("CREATE RECURSIVE VIEW v (a) AS SELECT 1", ("`TABLE`", "RECURSIVE", 7, 16)),
    # the query is sqlite's: no parenthesized set-operation operand
    ("CREATE VIEW v AS SELECT 1 UNION (SELECT 2)", ("`SELECT`, `TABLE`, or `VALUES`", "(", 32, 33)),
])
def test_create_view_errors(sql, expected):
    assert error(sql) == expected


# ---- CREATE TRIGGER ------------------------------------------------------------------------


def test_create_trigger_reads_every_clause():
    sql = ("CREATE TEMP TRIGGER IF NOT EXISTS s.tr INSTEAD OF UPDATE OF a, b ON v FOR EACH ROW "
           "WHEN new.a > 0 BEGIN UPDATE t SET a = 1; SELECT 1; END")
    stmt = statement(sql)["CreateTrigger"]
    t = stmt["create"]
    assert (t["temporary"], t["if_not_exists"], len(t["name"]), t["timing"], t["for_each_row"]) == (
        "Temp", True, 2, "InsteadOf", True)
    assert [c["meta"] for c in t["event"]["Update"]["columns"]] == ["60-61#3", "63-64#4"]
    assert next(iter(t["when"])) == "BinaryOp"
    assert [next(iter(s)) for s in t["body"]] == ["Update", "Query"]
    assert (t["meta"], stmt["meta"]) == (f"0-{len(sql)}#29", f"0-{len(sql)}#30")


def test_trigger_ids_rise_in_reading_order():
    t = statement("CREATE TRIGGER tr UPDATE OF c ON t BEGIN DELETE FROM t; END")["CreateTrigger"]["create"]
    assert t["timing"] is None
    assert [t["name"][0]["meta"], t["event"]["Update"]["columns"][0]["meta"], t["event"]["Update"]["meta"],
            t["table"][0]["meta"], t["body"][0]["Delete"]["meta"], t["meta"]] == [
        "15-17#1", "28-29#2", "18-29#3", "33-34#4", "41-54#8", "0-59#9"]


@pytest.mark.parametrize("sql, expected", [
    ("CREATE TRIGGER tr INSTEAD DELETE ON t BEGIN SELECT 1; END", ("`OF`", "DELETE", 26, 32)),
    ("CREATE TRIGGER tr BEFORE TRUNCATE ON t BEGIN SELECT 1; END",
     ("a trigger event: `DELETE`, `INSERT`, or `UPDATE`", "TRUNCATE", 25, 33)),
    ("CREATE TRIGGER tr UPDATE OF ON t BEGIN SELECT 1; END", ("an identifier", "ON", 28, 30)),
    ("CREATE TRIGGER tr DELETE t BEGIN SELECT 1; END", ("`ON`", "t", 25, 26)),
    ("CREATE TRIGGER tr DELETE ON t FOR ROW BEGIN SELECT 1; END", ("`EACH`", "ROW", 34, 37)),
    ("CREATE TRIGGER tr DELETE ON t SELECT 1; END", ("`BEGIN`", "SELECT", 30, 36)),
    ("CREATE TRIGGER tr DELETE ON t BEGIN END", ("at least one statement in the trigger body", "END", 36, 39)),
    ("CREATE TRIGGER tr DELETE ON t BEGIN DELETE FROM t WHERE a = 1 END",
     ("`;` after a trigger body statement", "END", 62, 65)),
    ("CREATE TRIGGER tr DELETE ON t BEGIN CREATE TABLE x (a INT); END",
     ("an INSERT, UPDATE, DELETE, or SELECT statement in the trigger body", ";", 58, 59)),
    ("CREATE TRIGGER tr DELETE ON t BEGIN PRAGMA x; END",
     ("an INSERT, UPDATE, DELETE, or SELECT statement in the trigger body", ";", 44, 45)),
    # the body's statements are read by the sqlite statement grammar
    ("CREATE TRIGGER tr DELETE ON t BEGIN DELETE FROM u ORDER BY a; END",
     ("`;` after a trigger body statement", "ORDER", 50, 55)),
    ("CREATE TRIGGER tr DELETE ON t BEGIN INSERT INTO u VALUES (1), (2, 3); END",
     ("every VALUES row to have the same number of columns", "a row with 2 columns after a row with 1", 50, 68)),
    ("CREATE OR REPLACE TRIGGER tr DELETE ON t BEGIN SELECT 1; END", ("`TABLE`", "OR", 7, 9)),
])
def test_create_trigger_errors(sql, expected):
    assert error(sql) == expected


def test_trigger_body_statements_count_against_the_recursion_limit():
    sql = "CREATE TRIGGER tr DELETE ON t BEGIN SELECT 1; END"
    # `SELECT 1` alone needs three levels; inside a trigger body it needs a fourth
    korvel.parse("SELECT 1", dialect="sqlite", recursion_limit=3)
    korvel.parse(sql, dialect="sqlite", recursion_limit=4)
    with pytest.raises(korvel.SqlParseError) as info:
        korvel.parse(sql, dialect="sqlite", recursion_limit=3)
    assert (info.value.expected, info.value.span_start) == ("input within the configured recursion-depth limit", 43)


# ---- CREATE VIRTUAL TABLE ------------------------------------------------------------------


@pytest.mark.parametrize("sql, args", [
    ("CREATE VIRTUAL TABLE r USING rtree", None),
    ("CREATE VIRTUAL TABLE v USING m()", []),
    ("CREATE VIRTUAL TABLE IF NOT EXISTS main.docs USING fts5(title, body, tokenize = 'porter unicode61')",
     ["title", "body", "tokenize = 'porter unicode61'"]),
    ("CREATE VIRTUAL TABLE v USING m(a(b, c), , d /* kept */ e)", ["a(b, c)", "", "d /* kept */ e"]),
])
def test_create_virtual_table_keeps_module_arguments_as_text(sql, args):
    stmt, text = texts(sql)
    got = stmt["CreateVirtualTable"]["create"]["args"]
    assert (got if got is None else [text(a["text"]) for a in got]) == args


def test_create_virtual_table_ids():
    assert statement("CREATE VIRTUAL TABLE main.v USING m(x)") == {"CreateVirtualTable": {"create": {
        "if_not_exists": False, "name": [ident(own_sym(0), "21-25#1"), ident(own_sym(1), "26-27#2")],
        "module": ident(word_sym("m"), "34-35#3"), "args": [{"text": own_sym(2), "meta": "36-37#4"}],
        "meta": "0-38#5"}, "meta": "0-38#6"}}


@pytest.mark.parametrize("sql, expected", [
    ("CREATE VIRTUAL v USING m", ("`TABLE`", "v", 15, 16)),
    ("CREATE VIRTUAL TABLE v m", ("`USING`", "m", 23, 24)),
    ("CREATE VIRTUAL TABLE a.b.c USING m", ("a relation name of at most two parts (schema.table)", "a.b.c", 21, 26)),
    ("CREATE VIRTUAL TABLE v USING m(a", ("`)` to close the module argument list", "end of input", 32, 32)),
    ("CREATE VIRTUAL TABLE v USING m(a) x", ("`;` or end of input after a statement", "x", 34, 35)),
])
def test_create_virtual_table_errors(sql, expected):
    assert error(sql) == expected


# ---- TRUNCATE, ATTACH, REINDEX ----------------------------------------------------------------


@pytest.mark.parametrize("sql, table_keyword, restart_identity, behavior", [
    ("TRUNCATE t", False, None, None),
    ("TRUNCATE TABLE t1, main.t2 RESTART IDENTITY CASCADE", True, True, "Cascade"),
    ("TRUNCATE t CONTINUE IDENTITY RESTRICT", False, False, "Restrict"),
])
def test_truncate_in_its_core_form(sql, table_keyword, restart_identity, behavior):
    t = statement(sql)["Truncate"]
    assert (t["table_keyword"], t["restart_identity"], t["behavior"]) == (table_keyword, restart_identity, behavior)


def test_truncate_names_and_ids():
    assert statement("TRUNCATE TABLE t1, main.t2") == {"Truncate": {
        "tables": [[ident(own_sym(0), "15-17#1")], [ident(own_sym(1), "19-23#2"), ident(own_sym(2), "24-26#3")]],
        "table_keyword": True, "restart_identity": None, "behavior": None, "meta": "0-26#4"}}
    assert error("TRUNCATE TABLE t RESTART") == ("`IDENTITY`", "end of input", 24, 24)


def test_attach_takes_the_statement_id_before_its_payload():
    assert statement("ATTACH DATABASE 'file.db' AS aux") == {"Attach": {"attach": {
        "database_keyword": True, "target": lit(16, 25, 1, "String"), "schema": ident(own_sym(0), "29-32#3"),
        "meta": "0-32#5"}, "meta": "0-32#4"}}


@pytest.mark.parametrize("sql, database_keyword, target", [
    ("ATTACH 'x.db' AS x", False, "Literal"),
    ("attach database :path || '.db' as x", True, "BinaryOp"),
    ("ATTACH DATABASE database AS x", True, "Column"),
])
def test_attach_forms(sql, database_keyword, target):
    a = statement(sql)["Attach"]["attach"]
    assert (a["database_keyword"], next(iter(a["target"]))) == (database_keyword, target)


@pytest.mark.parametrize("sql, expected", [
    ("ATTACH 'x.db'", ("`AS`", "end of input", 13, 13)),
    ("ATTACH 'x.db' AS select", ("an alias", "select", 17, 23)),
    ("ATTACH 'x.db' AS a.b", ("`;` or end of input after a statement", ".", 18, 19)),
    ("ATTACH 'x.db' AS x KEY 'k'", ("`;` or end of input after a statement", "KEY", 19, 22)),
])
def test_attach_errors(sql, expected):
    assert error(sql) == expected


def test_reindex():
    assert statement("REINDEX main.i") == {"Reindex": {"reindex": {
        "target": [ident(own_sym(0), "8-12#1"), ident(own_sym(1), "13-14#2")], "meta": "0-14#4"}, "meta": "0-14#3"}}
    assert statement("REINDEX") == {"Reindex": {"reindex": {"target": None, "meta": "0-7#2"}, "meta": "0-7#1"}}
    assert statement("REINDEX nocase")["Reindex"]["reindex"]["target"] == [ident(own_sym(0), "8-14#1")]
    # TABLE is reserved: REINDEX ends before it
    assert error("REINDEX TABLE t") == ("`;` or end of input after a statement", "TABLE", 8, 13)


# ---- round trips ---------------------------------------------------------------------------------


STATEMENTS = [
    "CREATE UNIQUE INDEX IF NOT EXISTS i ON main.t (a COLLATE NOCASE DESC, lower(b)) WHERE a IS NOT NULL",
    "CREATE INDEX ON t (a)",
    "CREATE TEMPORARY VIEW v (x) AS SELECT a FROM t UNION ALL SELECT b FROM u ORDER BY 1 LIMIT 3",
    "CREATE TRIGGER IF NOT EXISTS tr BEFORE UPDATE OF a, b ON t FOR EACH ROW WHEN new.a IS NOT old.a "
    "BEGIN INSERT OR IGNORE INTO log (a) VALUES (new.a) ON CONFLICT DO NOTHING; "
    "UPDATE u SET n = n + 1 WHERE id = old.id; DELETE FROM w WHERE a = old.a; SELECT RAISE(ABORT, 'x'); END",
    "CREATE VIRTUAL TABLE docs USING fts5(title, body, tokenize = 'porter')",
    "CREATE VIRTUAL TABLE r USING rtree",
    "TRUNCATE TABLE t1, t2 RESTART IDENTITY CASCADE",
    "ATTACH DATABASE 'file.db' AS aux",
    "REINDEX main.i",
]


@pytest.mark.parametrize("sql", STATEMENTS)
def test_statements_round_trip(sql):
    assert round_trip_fault(sql, korvel.parse(sql, dialect="sqlite"), "sqlite") is None


# ---- a schema as sqlite keeps it -------------------------------------------------------------------

SCHEMA = [
    """CREATE TABLE teams (
    id INTEGER PRIMARY KEY,  -- the rowid
    name TEXT NOT NULL UNIQUE COLLATE NOCASE
)""",
    """CREATE TABLE users (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    team INTEGER REFERENCES teams (id) ON DELETE CASCADE ON UPDATE NO ACTION,
    email TEXT UNIQUE ON CONFLICT REPLACE,
    age INT CHECK (age >= 0) DEFAULT 0,
    data,
    created DEFAULT CURRENT_TIMESTAMP,
    CONSTRAINT named_check CHECK (length(email) > 3)
)""",
    "CREATE TABLE kv (k TEXT PRIMARY KEY, v BLOB) WITHOUT ROWID",
    "CREATE TABLE s (a INTEGER NOT NULL, b TEXT, c REAL GENERATED ALWAYS AS (a * 2) STORED, d ANY) STRICT",
    "CREATE TABLE m (a, b, PRIMARY KEY (a, b DESC), FOREIGN KEY (b) REFERENCES teams (id) DEFERRABLE INITIALLY "
    "DEFERRED)",
    "CREATE TABLE log (id INTEGER, msg TEXT, at DEFAULT CURRENT_TIMESTAMP)",
    "CREATE INDEX users_team ON users (team)",
    "CREATE UNIQUE INDEX users_email ON users (lower(email)) WHERE email IS NOT NULL",
    "CREATE INDEX users_age ON users (age DESC, id COLLATE NOCASE)",
    "CREATE VIEW adults AS SELECT id, email FROM users WHERE age >= 18",
    "CREATE VIEW pairs (x, y) AS SELECT 1, 2",
    """CREATE TRIGGER users_audit AFTER UPDATE OF email ON users FOR EACH ROW
WHEN old.email IS NOT new.email
BEGIN
    INSERT INTO log (id, msg) VALUES (new.id, 'email changed');
    UPDATE teams SET name = name WHERE id = new.team;
END""",
    "CREATE TRIGGER no_delete BEFORE DELETE ON teams BEGIN SELECT RAISE(ABORT, 'teams stay'); END",
    "CREATE VIRTUAL TABLE docs USING fts5(title, body)",
    "CREATE VIRTUAL TABLE boxes USING rtree(id, x0, x1)",
]


@pytest.fixture(scope="module")
def schema_sql():
    """The `sql` column of sqlite_master for SCHEMA as sqlite keeps it: the
    statements as written, and the shadow tables of the virtual tables."""
    db = sqlite3.connect(":memory:")
    for sql in SCHEMA:
        db.execute(sql)
    return [row[0] for row in db.execute("SELECT sql FROM sqlite_master WHERE sql IS NOT NULL ORDER BY rowid")]


def test_schema_parses_statement_by_statement(schema_sql):
    kinds = [next(iter(statement(sql))) for sql in schema_sql]
    assert {k: kinds.count(k) for k in kinds if k != "CreateTable"} == {
        "CreateIndex": 3, "CreateView": 2, "CreateTrigger": 2, "CreateVirtualTable": 2}
    assert kinds.count("CreateTable") > 6  # the shadow tables of the virtual tables are tables too


def test_schema_parses_as_one_script(schema_sql):
    script = ";\n".join(schema_sql) + ";\n"
    assert len(query_trees.statements(script, "sqlite")) == len(schema_sql)


def test_schema_round_trips(schema_sql):
    faults = {sql: round_trip_fault(sql, korvel.parse(sql, dialect="sqlite"), "sqlite") for sql in schema_sql}
    assert {sql: fault for sql, fault in faults.items() if fault} == {}


def test_rendered_schema_builds_the_same_database(schema_sql):
    # sqlite makes the shadow tables of virtual tables and sqlite_sequence itself
    own = [sql for sql in schema_sql
           if not sql.startswith(("CREATE TABLE '", 'CREATE TABLE "', "CREATE TABLE sqlite_"))]
    assert len(own) == len(SCHEMA)
    listing = "SELECT type, name, tbl_name FROM sqlite_master ORDER BY rowid"
    rebuilt, original = sqlite3.connect(":memory:"), sqlite3.connect(":memory:")
    for rendered, sql in zip((korvel.render_sql(sql, dialect="sqlite") for sql in own), SCHEMA):
        rebuilt.execute(rendered)
        original.execute(sql)
    assert rebuilt.execute(listing).fetchall() == original.execute(listing).fetchall()


@pytest.mark.parametrize("sql, options", [
    ("CREATE TABLE t (a INTEGER DEFAULT 0 NOT NULL)", ["Default", "NotNull"]),
    ("CREATE TABLE t (a INTEGER DEFAULT -1 NULL UNIQUE)", ["Default", "Null", "Unique"]),
    ("CREATE TABLE t (a TEXT DEFAULT 'x' NOT NULL CHECK (a <> ''))", ["Default", "NotNull", "Check"]),
    ("CREATE TABLE t (at DEFAULT (datetime('now')))", ["Default"]),
    ("CREATE TABLE t (a DEFAULT (1 IS NOT NULL) NOT NULL)", ["Default", "NotNull"]),
])
def test_column_defaults_as_sqlite_reads_them(sql, options):
    c = statement(sql)["CreateTable"]["create"]["body"]["Definition"]["elements"][0]["Column"]["column"]
    assert [next(iter(k["option"])) for k in c["constraints"]] == options
    sqlite3.connect(":memory:").execute(korvel.render_sql(sql, dialect="sqlite"))


@pytest.mark.parametrize("dialect", ["lenient", "duckdb", "sqlite"])
def test_a_default_stops_only_before_not_null(dialect):
    doc = load_document(korvel.parse("CREATE TABLE t (a INT DEFAULT 0 NOT NULL)", dialect))
    c = doc["statements"][0]["CreateTable"]["create"]["body"]["Definition"]["elements"][0]["Column"]["column"]
    assert [next(iter(k["option"])) for k in c["constraints"]] == ["Default", "NotNull"]
    # a keyword predicate is part of the default, written in parentheses
    # (as sqlite reads a default expression)
    rendered = korvel.render_sql("CREATE TABLE t (b INTEGER DEFAULT 1 IS NULL)", dialect)
    assert rendered == "CREATE TABLE t (b INTEGER DEFAULT (1 IS NULL))"
    sqlite3.connect(":memory:").execute(rendered)


# ---- utility statements as sqlite reads them ----------------------------------------------------------


@pytest.mark.parametrize("sql, kind", [
    ("ATTACH DATABASE ':memory:' AS aux", "Attach"),
    ("DETACH DATABASE aux", "Detach"),
    ("VACUUM INTO '/tmp/backup.db'", "Vacuum"),
    ("VACUUM main INTO 'b.db'", "Vacuum"),
    ("PRAGMA main.journal_mode = WAL", "Pragma"),
    ("PRAGMA table_info(users)", "Pragma"),
    ("PRAGMA foreign_keys", "Pragma"),
    ("REINDEX users", "Reindex"),
    ("ANALYZE main", "Analyze"),
])
def test_utility_statements_sqlite_reads(sql, kind):
    db = sqlite3.connect(":memory:")
    db.execute("CREATE TABLE users (a)")
    db.execute("ATTACH ':memory:' AS aux")
    db.execute("EXPLAIN " + sql)
    assert next(iter(statement(sql))) == kind
