"""CREATE TABLE: its bodies, column definitions, column and table
constraints, references, generated and identity columns and table options,
in the lenient grammar and in the form the ANSI-like dialects share: trees
(spans and node ids squeezed to "start-end#id"), error texts, rendering.
"""

import pytest

import korvel
from ddl_trees import assert_renders, by_id, columns, create, option_names
from query_trees import error, statements
from tree_compare import assert_reading_kept, round_trip_fault
from helpers import own_sym

# The ANSI-like dialects whose statement dispatch reaches CREATE TABLE.
STANDARD = ["ansi", "bigquery", "redshift", "hive", "mssql", "clickhouse", "databricks", "snowflake"]


def test_id_order_and_spans_of_a_whole_statement():
    sql = "CREATE TABLE t (a INT NOT NULL, CONSTRAINT pk PRIMARY KEY (a)) WITH (x = 1)"
    (stmt,) = statements(sql)
    assert stmt["CreateTable"]["meta"] == "0-75#24"
    # Id 2 went to `a` in the abandoned CREATE ... AS column-list attempt.
    assert by_id(stmt) == [
        (1, "13-14"),   # t
        (3, "16-17"),   # a
        (4, "18-21"),   # INT
        (5, "22-30"),   # NotNull
        (6, "22-30"),   # its ColumnConstraint
        (7, "16-30"),   # ColumnDef
        (8, "16-30"),   # Column element
        (9, "43-45"),   # pk
        (10, "59-60"),  # key column's Ident
        (11, "59-60"),  # its Column expression
        (12, "59-60"),  # IndexColumn
        (13, "46-61"),  # PrimaryKey
        (14, "32-61"),  # TableConstraintDef
        (15, "32-61"),  # Constraint element
        (16, "15-62"),  # Definition
        (17, "69-70"),  # x
        (18, "73-74"),  # literal 1
        (19, "73-74"),  # its expression
        (20, "69-74"),  # storage parameter
        (21, "63-75"),  # With
        (22, "63-75"),  # CreateTableOption
        (23, "0-75"),   # CreateTable
        (24, "0-75"),   # Statement
    ]


def test_statement_flags_and_empty_members():
    c = create("CREATE TEMP TABLE IF NOT EXISTS s.t (a INT)")
    assert (c["or_replace"], c["temporary"], c["unlogged"], c["if_not_exists"]) == (False, "Temp", False, True)
    assert (c["inherits"], c["partition_by"], c["access_method"], c["options"]) == ([], None, None, [])
    assert len(c["name"]) == 2
    c = create("CREATE OR REPLACE TEMPORARY TABLE t (a INT)")
    assert (c["or_replace"], c["temporary"], c["if_not_exists"]) == (True, "Temporary", False)
    assert create("CREATE UNLOGGED TABLE t (a INT)")["unlogged"] is True


@pytest.mark.parametrize("sql, names", [
    ("CREATE TABLE t (a INT NOT NULL DEFAULT 0 PRIMARY KEY)", ["NotNull", "Default", "PrimaryKey"]),
    ("CREATE TABLE t (a NULL UNIQUE COLLATE c AUTOINCREMENT)", ["Null", "Unique", "Collate", "AutoIncrement"]),
    ("CREATE TABLE t (a INT CHECK (a > 0) NO INHERIT REFERENCES u)", ["Check", "References"]),
    ("CREATE TABLE t (a INT GENERATED ALWAYS AS IDENTITY, b AS (a + 1) STORED)", None),
    ("CREATE TABLE t (a INT CONSTRAINT c)", ["Bare"]),
    ("CREATE TABLE t (a)", []),
])
def test_column_constraint_kinds(sql, names):
    if names is not None:
        assert option_names(columns(sql)[0]["constraints"]) == names


def test_column_without_type():
    (b,) = columns("CREATE TABLE t (b NOT NULL)")
    assert (b["data_type"], b["storage"], b["compression"]) == (None, None, None)
    assert b["meta"] == "16-26#6" and b["constraints"][0]["meta"] == "18-26#5"


# A type led by a reserved type word stands before a column's clause words;
# the type takes id 4 right after the column name, with no abandoned attempt.
@pytest.mark.parametrize("sql, data_type, storage, compression, constraints, canonical", [
    ("CREATE TABLE t (a INT AUTO_INCREMENT PRIMARY KEY)",
     {"Integer": {"spelling": "Int", "display_width": None, "meta": "18-21#4"}}, None, None,
     [{"AutoIncrement": {"spelling": "Underscored", "meta": "22-36#5"}}, {"PrimaryKey": {
         "ascending": None, "index_tablespace": None, "meta": "37-48#7"}}],
     "CREATE TABLE t (a INTEGER AUTO_INCREMENT PRIMARY KEY)"),
    ("CREATE TABLE t (a INT AUTOINCREMENT)",
     {"Integer": {"spelling": "Int", "display_width": None, "meta": "18-21#4"}}, None, None,
     [{"AutoIncrement": {"spelling": "Joined", "meta": "22-35#5"}}], "CREATE TABLE t (a INTEGER AUTOINCREMENT)"),
    ("CREATE TABLE t (a BIGINT AUTOINCREMENT)", {"BigInt": {"display_width": None, "meta": "18-24#4"}}, None, None,
     [{"AutoIncrement": {"spelling": "Joined", "meta": "25-38#5"}}], "CREATE TABLE t (a BIGINT AUTOINCREMENT)"),
    ("CREATE TABLE t (a INT STORAGE PLAIN COMPRESSION c NOT NULL)",
     {"Integer": {"spelling": "Int", "display_width": None, "meta": "18-21#4"}}, "30-35#5", "48-49#6",
     [{"NotNull": {"meta": "50-58#7"}}], "CREATE TABLE t (a INTEGER STORAGE PLAIN COMPRESSION c NOT NULL)"),
    ("CREATE TABLE t (a INT STORAGE DEFAULT)",
     {"Integer": {"spelling": "Int", "display_width": None, "meta": "18-21#4"}}, "30-37#5", None, [],
     "CREATE TABLE t (a INTEGER STORAGE DEFAULT)"),
    # Free words whose first is no reserved type word stay one type.
    ("CREATE TABLE t (a foo bar NOT NULL)",
     {"Liberal": {"words": [{"sym": own_sym(0), "quote": "None", "meta": "18-21#6"},
                            {"sym": own_sym(1), "quote": "None", "meta": "22-25#7"}], "args": [], "meta": "18-25#8"}},
     None, None, [{"NotNull": {"meta": "26-34#9"}}], "CREATE TABLE t (a foo bar NOT NULL)"),
])
def test_reserved_type_word_stands_before_column_clauses(sql, data_type, storage, compression, constraints,
                                                         canonical):
    (a,) = columns(sql)
    assert a["data_type"] == data_type
    assert (a["storage"] and a["storage"]["meta"], a["compression"] and a["compression"]["meta"]) == (storage,
                                                                                                      compression)
    assert [c["option"] for c in a["constraints"]] == constraints
    assert_renders(sql, canonical)
    assert round_trip_fault(sql, korvel.parse(sql, dialect="lenient"), "lenient") is None


@pytest.mark.parametrize("sql, expected", [
    ("CREATE TABLE t (a INT b)", ("a column constraint", "b", 22, 23)),
    ("CREATE TABLE t (a INT COMPRESSION c STORAGE s)", ("a column constraint", "STORAGE", 36, 43)),
    # `[` opens a quoted name in the lenient dialect: no array suffix there.
    ("CREATE TABLE t (a INT[])", ("a column constraint", "[]", 21, 23)),
])
def test_word_after_a_reserved_type_word(sql, expected):
    assert error(sql) == expected


# A column DEFAULT is read as a whole expression; only a NOT NULL after it
# ends it there and is the next constraint, in every dialect.
DEFAULT_DIALECTS = ["lenient", "duckdb", "sqlite"] + STANDARD


@pytest.mark.parametrize("dialect", DEFAULT_DIALECTS)
@pytest.mark.parametrize("sql, canonical, names", [
    ("CREATE TABLE t (a BOOL DEFAULT 1 = 1)", "CREATE TABLE t (a BOOLEAN DEFAULT (1 = 1))", ["Default"]),
    ("CREATE TABLE t (a BOOL DEFAULT TRUE OR FALSE)", "CREATE TABLE t (a BOOLEAN DEFAULT (TRUE OR FALSE))",
     ["Default"]),
    ("CREATE TABLE t (a BOOL DEFAULT x IS NULL)", "CREATE TABLE t (a BOOLEAN DEFAULT (x IS NULL))", ["Default"]),
    ("CREATE TABLE t (a BOOL DEFAULT 1 + 2 AND TRUE)", "CREATE TABLE t (a BOOLEAN DEFAULT (1 + 2 AND TRUE))",
     ["Default"]),
    ("CREATE TABLE t (a INTEGER DEFAULT 0 NOT NULL)", "CREATE TABLE t (a INTEGER DEFAULT 0 NOT NULL)",
     ["Default", "NotNull"]),
    ("CREATE TABLE t (a BOOL DEFAULT TRUE AND FALSE NOT NULL)",
     "CREATE TABLE t (a BOOLEAN DEFAULT (TRUE AND FALSE) NOT NULL)", ["Default", "NotNull"]),
    ("CREATE TABLE t (a BOOL DEFAULT 1 NOT IN (2) NOT NULL UNIQUE)",
     "CREATE TABLE t (a BOOLEAN DEFAULT (1 NOT IN (2)) NOT NULL UNIQUE)", ["Default", "NotNull", "Unique"]),
])
def test_a_column_default_reads_the_whole_expression(dialect, sql, canonical, names):
    assert option_names(columns(sql, dialect)[0]["constraints"]) == names
    assert_renders(sql, canonical, dialect)


# Inside parentheses or a call's arguments a NOT NULL belongs to the default
# (in the dialects that read `x NOT NULL` as a predicate).
@pytest.mark.parametrize("dialect", ["lenient", "duckdb", "sqlite"])
@pytest.mark.parametrize("sql, canonical", [
    ("CREATE TABLE t (a BOOL DEFAULT (x NOT NULL) NOT NULL)",
     "CREATE TABLE t (a BOOLEAN DEFAULT (x NOT NULL) NOT NULL)"),
    ("CREATE TABLE t (a BOOL DEFAULT f(x NOT NULL) NOT NULL)",
     "CREATE TABLE t (a BOOLEAN DEFAULT (f(x NOT NULL)) NOT NULL)"),
])
def test_a_not_null_inside_a_default_stays_in_it(dialect, sql, canonical):
    assert option_names(columns(sql, dialect)[0]["constraints"]) == ["Default", "NotNull"]
    assert_renders(sql, canonical, dialect)


# The engines agree: duckdb runs each statement (a NOT NULL after the default
# makes the column not nullable), PostgreSQL's parser reads the forms it has.
@pytest.mark.parametrize("sql, default, nullable", [
    ("CREATE TABLE t (a BOOL DEFAULT 1 = 1)", "(1 = 1)", "YES"),
    ("CREATE TABLE t (a BOOL DEFAULT true AND false)", "(true AND false)", "YES"),
    ("CREATE TABLE t (a BOOL DEFAULT 1 + 2 AND TRUE)", "((1 + 2) AND true)", "YES"),
    ("CREATE TABLE t (a INT DEFAULT 0 NOT NULL)", "0", "NO"),
    ("CREATE TABLE t (a BOOL DEFAULT TRUE AND FALSE NOT NULL)", "(true AND false)", "NO"),
])
def test_duckdb_runs_the_defaults(sql, default, nullable):
    duckdb = pytest.importorskip("duckdb")
    korvel.parse(sql, dialect="duckdb")
    con = duckdb.connect()
    con.execute(korvel.render_sql(sql, dialect="duckdb"))
    assert con.execute("SELECT column_default, is_nullable FROM information_schema.columns "
                       "WHERE table_name = 't'").fetchall() == [(default, nullable)]


@pytest.mark.parametrize("sql, canonical, names", [
    ("CREATE TABLE t (a BOOL DEFAULT 1 = 1)", "CREATE TABLE t (a BOOLEAN DEFAULT (1 = 1))", ["Default"]),
    ("CREATE TABLE t (a INT DEFAULT 0 NOT NULL)", "CREATE TABLE t (a INTEGER DEFAULT 0 NOT NULL)",
     ["Default", "NotNull"]),
])
def test_postgres_reads_the_defaults_pglast_reads(sql, canonical, names):
    pglast = pytest.importorskip("pglast")
    pglast.parse_sql(sql)
    pglast.parse_sql(canonical)
    assert option_names(columns(sql, "postgres")[0]["constraints"]) == names
    assert_renders(sql, canonical, "postgres")


def test_constraint_details():
    (a,) = columns("CREATE TABLE t (a INT CONSTRAINT k PRIMARY KEY DESC ON CONFLICT REPLACE DEFERRABLE)")
    (pk,) = a["constraints"]
    assert pk["option"] == {"PrimaryKey": {"ascending": False, "index_tablespace": None, "meta": "35-51#6"}}
    assert pk["conflict"] == "Replace"
    assert pk["characteristics"] == {"deferrable": True, "initially_deferred": None, "meta": "72-82#7"}
    assert pk["meta"] == "22-82#8" and pk["name"]["meta"] == "33-34#5"
    (u,) = columns("CREATE TABLE t (a INT UNIQUE NULLS NOT DISTINCT NOT DEFERRABLE INITIALLY IMMEDIATE)")[0]["constraints"]
    assert u["option"]["Unique"]["nulls_not_distinct"] is False
    assert (u["characteristics"]["deferrable"], u["characteristics"]["initially_deferred"]) == (False, False)
    (d,) = columns("CREATE TABLE t (a INT DEFAULT (1))")[0]["constraints"]
    # The span ends where the parenthesized expression's own span ends.
    assert d["option"]["Default"]["meta"] == "22-32#7"


def test_references():
    (a,) = columns("CREATE TABLE t (a INT REFERENCES s.u (x, y) MATCH FULL ON UPDATE CASCADE ON DELETE SET NULL (a))")
    ref = a["constraints"][0]["option"]["References"]["reference"]
    assert ref["match_type"] == "Full" and ref["update_before_delete"] is True
    assert ref["on_update"] == {"Cascade": {"meta": "65-72#9"}}
    assert ref["on_delete"]["SetNull"]["meta"] == "83-95#11"
    assert ref["meta"] == "22-95#12"
    (b,) = columns("CREATE TABLE t (b INT REFERENCES u ON DELETE NO ACTION)")
    ref = b["constraints"][0]["option"]["References"]["reference"]
    assert (ref["columns"], ref["on_update"], ref["update_before_delete"]) == ([], None, False)
    assert ref["on_delete"] == {"NoAction": {"meta": "45-54#6"}}


def test_generated_and_identity_columns():
    a, b = columns("CREATE TABLE t (a INT GENERATED BY DEFAULT AS IDENTITY (START WITH 10 NO CYCLE), "
                   "b AS (a) VIRTUAL)")
    identity = a["constraints"][0]["option"]["Identity"]
    assert identity["identity"]["generation"] == "ByDefault"
    assert [next(iter(o)) for o in identity["identity"]["options"]] == ["StartWith", "Cycle"]
    assert identity["identity"]["meta"].split("#")[0] == identity["meta"].split("#")[0] == "22-79"
    generated = b["constraints"][0]["option"]["Generated"]["generated"]
    assert (generated["storage"], generated["spelling"]) == ("Virtual", "Shorthand")


def test_table_constraints():
    c = create("CREATE TABLE t (a INT, UNIQUE NULLS DISTINCT (a, 'b' COLLATE \"C\" ASC) INCLUDE (c), "
               "CHECK (a > 0) NOT VALID NO INHERIT, FOREIGN KEY (a) REFERENCES u NOT VALID, CONSTRAINT z)")
    elements = c["body"]["Definition"]["elements"]
    unique = elements[1]["Constraint"]["constraint"]["constraint"]["Unique"]
    assert unique["nulls_not_distinct"] is True and len(unique["include"]) == 1
    key = unique["columns"][1]
    assert key["asc"] is True and "Collate" in key["expr"]
    check = elements[2]["Constraint"]["constraint"]
    assert (check["no_inherit"], check["not_valid"]) == (True, True)
    assert elements[3]["Constraint"]["constraint"]["not_valid"] is True
    bare = elements[4]["Constraint"]["constraint"]
    assert (bare["constraint"], bare["meta"]) == ({"Bare": {"meta": "159-171#35"}}, "159-171#36")


def test_bare_constraint_needs_no_comma_after_a_table_constraint():
    c = create("CREATE TABLE t (CHECK (a > 0) CONSTRAINT c)")
    assert [next(iter(e)) for e in c["body"]["Definition"]["elements"]] == ["Constraint", "Constraint"]


def test_like_element_and_bodies():
    c = create("CREATE TABLE t (LIKE s INCLUDING ALL EXCLUDING INDEXES, b INT)")
    like = c["body"]["Definition"]["elements"][0]["Like"]
    assert [(o["action"], o["feature"]) for o in like["options"]] == [("Including", "All"), ("Excluding", "Indexes")]
    assert like["meta"] == "16-54#5"
    assert create("CREATE TABLE t LIKE s")["body"] == {"LikeSource": {"source": [
        {"sym": create("CREATE TABLE t LIKE s")["body"]["LikeSource"]["source"][0]["sym"], "quote": "None",
         "meta": "20-21#2"}], "parenthesized": False, "meta": "15-21#3"}}
    of = create("CREATE TABLE t OF ty (a WITH OPTIONS NOT NULL)")["body"]["OfType"]
    (element,) = of["elements"]
    assert element["Column"]["meta"] == element["Column"]["column"]["meta"]


def test_as_query_bodies_and_abandoned_attempt_ids():
    c = create("CREATE TABLE t (a, b) USING heap WITH (x) AS SELECT 1 WITH NO DATA")
    body = c["body"]["AsQuery"]
    assert (len(body["columns"]), body["with_data"], body["meta"].split("#")[0]) == (2, False, "15-66")
    assert c["access_method"]["meta"] == "28-32#4" and len(c["options"]) == 1
    # The abandoned AS attempt took ids for `a` and `b`; the definition list skips them.
    (a, b) = columns("CREATE TABLE t (a, b)")
    assert (a["name"]["meta"], b["name"]["meta"]) == ("16-17#4", "19-20#7")


def test_as_execute_bodies():
    body = create("CREATE TABLE t AS EXECUTE p (1, 2)")["body"]["AsExecute"]
    assert (body["columns"], body["with_data"], body["meta"]) == ([], None, "15-34#8")
    assert (body["execute"]["name"]["meta"], len(body["execute"]["args"]), body["execute"]["meta"]) == (
        "26-27#2", 2, "18-34#7")
    body = create("CREATE TABLE t (a, b) AS EXECUTE p WITH NO DATA")["body"]["AsExecute"]
    assert ([c["meta"] for c in body["columns"]], body["execute"]["args"], body["with_data"], body["meta"]) == (
        ["16-17#2", "19-20#3"], [], False, "15-47#6")


@pytest.mark.parametrize("sql, expected", [
    ("CREATE TABLE t AS EXECUTE", ("an identifier", "end of input", 25, 25)),
    ("CREATE TABLE t AS EXECUTE p (", ("an expression", "end of input", 29, 29)),
    ("CREATE TABLE t AS EXECUTE p (1", ("`)` to close the EXECUTE argument list", "end of input", 30, 30)),
    ("CREATE TABLE t AS EXECUTE p USING x", ("`;` or end of input after a statement", "USING", 28, 33)),
])
def test_as_execute_errors(sql, expected):
    assert error(sql) == expected


@pytest.mark.parametrize("sql, kinds", [
    ("CREATE TABLE t (a INT) WITH (a = 1, b) TABLESPACE ts ON COMMIT DROP", ["With", "Tablespace", "OnCommit"]),
    ("CREATE TABLE t (a INT) WITHOUT ROWID, STRICT", ["WithoutRowid", "Strict"]),
    ("CREATE TABLE t (a INT) WITHOUT OIDS", ["WithoutOids"]),
    ("CREATE TABLE t (a INT) ENGINE = e1 DEFAULT CHARSET = utf8 COMMENT 'c'", ["KeyValue"] * 3),
    ("CREATE TABLE t (a INT) ON COMMIT PRESERVE ROWS STRICT STRICT", ["OnCommit", "Strict", "Strict"]),
])
def test_table_options(sql, kinds):
    assert [next(iter(o["kind"])) for o in create(sql)["options"]] == kinds


def test_generic_option_values_and_ids():
    (o,) = create("CREATE TABLE t (a INT) DEFAULT x = 1.5")["options"]
    pair = o["kind"]["KeyValue"]["option"]
    assert pair["value"]["Number"]["value"]["kind"] == "Float"
    assert pair["meta"].split("#")[0] == "23-38"
    (o,) = create("CREATE TABLE t (a INT) STRICT")["options"]
    assert o["meta"] == o["kind"]["Strict"]["meta"]


ERRORS = [
    ("CREATE TABLE if (a INT)", ("`NOT`", "(", 16, 17)),
    ("CREATE TABLE t (a INT", ("`)` to close the table definition", "end of input", 21, 21)),
    # A word after the name starts a generic table option of the AS attempt.
    ("CREATE TABLE t a", ("an alias", "end of input", 16, 16)),
    ("CREATE TABLE t a AS", ("`(` to open the table definition", "a", 15, 16)),
    ("CREATE TABLE t (a INT 'x')", ("a column constraint", "'x'", 22, 25)),
    ("CREATE TABLE t (a NOT DEFERRABLE)", ("`NULL`", "DEFERRABLE", 22, 32)),
    ("CREATE TABLE t (a INT PRIMARY KEY ON CONFLICT RESTRICT)",
     ("a conflict resolution (`ROLLBACK`, `ABORT`, `FAIL`, `IGNORE`, or `REPLACE`)", "RESTRICT", 46, 54)),
    ("CREATE TABLE t (a INT UNIQUE INITIALLY LATER)", ("`DEFERRED` or `IMMEDIATE` after `INITIALLY`", "LATER", 39, 44)),
    ("CREATE TABLE t (a INT REFERENCES u MATCH PARTIAL)",
     ("`FULL` or `SIMPLE` (`MATCH PARTIAL` is unsupported)", "PARTIAL", 41, 48)),
    ("CREATE TABLE t (a INT REFERENCES u ON DELETE CASCADE MATCH FULL)",
     ("`MATCH` before the `ON UPDATE` / `ON DELETE` actions", "MATCH", 53, 58)),
    ("CREATE TABLE t (a INT REFERENCES u ON DELETE SET x)", ("`NULL` or `DEFAULT` after `SET`", "x", 49, 50)),
    ("CREATE TABLE t (a INT REFERENCES u ON UPDATE KEEP)",
     ("a referential action (`NO ACTION`, `RESTRICT`, `CASCADE`, `SET NULL`, or `SET DEFAULT`)", "KEEP", 45, 49)),
    ("CREATE TABLE t (CONSTRAINT c NOT NULL)", ("a table constraint", "NOT", 29, 32)),
    ("CREATE TABLE t (PRIMARY KEY (a NULLS FIRST))", ("`)` to close `PRIMARY KEY`", "NULLS", 31, 36)),
    ("CREATE TABLE t (PRIMARY KEY ())", ("an identifier", ")", 29, 30)),
    ("CREATE TABLE t (UNIQUE (a) not valid)",
     ("a `NOT VALID` marker only on a CHECK or FOREIGN KEY constraint", "NOT VALID", 27, 36)),
    ("CREATE TABLE t (FOREIGN KEY (a) REFERENCES u NO INHERIT)",
     ("a `NO INHERIT` marker only on a CHECK constraint", "NO INHERIT", 45, 55)),
    ("CREATE TABLE t (LIKE s INCLUDING TRIGGERS)",
     ("a LIKE option: COMMENTS, COMPRESSION, CONSTRAINTS, DEFAULTS, GENERATED, IDENTITY, INDEXES, STATISTICS, "
      "STORAGE, or ALL", "TRIGGERS", 33, 41)),
    ("CREATE TABLE t OF ty (a WITH DEFAULT 1)", ("`OPTIONS`", "DEFAULT", 29, 36)),
    ("CREATE TABLE t (a INT GENERATED BY DEFAULT AS (a))", ("`IDENTITY`", "(", 46, 47)),
    ("CREATE TABLE t (a INT GENERATED AS IDENTITY)", ("`ALWAYS` or `BY DEFAULT`", "AS", 32, 34)),
    ("CREATE TABLE t (a INT GENERATED ALWAYS AS IDENTITY (START WITH 1, CYCLE))", ("an identity option", ",", 64, 65)),
    ("CREATE TABLE t (a INT GENERATED ALWAYS AS IDENTITY (NO CACHE))",
     ("`MINVALUE`, `MAXVALUE`, or `CYCLE`", "CACHE", 55, 60)),
    ("CREATE TABLE t (a INT) WITH x", ("`(` after `WITH`", "x", 28, 29)),
    ("CREATE TABLE t (a INT) ON COMMIT KEEP", ("`PRESERVE ROWS`, `DELETE ROWS`, or `DROP`", "KEEP", 33, 37)),
    ("CREATE TABLE t (a INT) WITHOUT x", ("`ROWID`", "x", 31, 32)),
    ("CREATE TABLE t (a INT) TABLESPACE default", ("an identifier", "default", 34, 41)),
    ("CREATE TABLE t (a INT) X = -1", ("an alias", "-", 27, 28)),
    # A query after the body is not read as options named SELECT and FROM.
    ("CREATE TABLE t (a INT) SELECT a FROM s", ("`;` or end of input after a statement", "SELECT", 23, 29)),
    # CREATE, GRANT and REVOKE start a schema element, never a generic option, after DEFAULT neither.
    ("CREATE TABLE t (a INT) GRANT = x", ("`;` or end of input after a statement", "GRANT", 23, 28)),
    ("CREATE TABLE t (a INT) ENGINE = e revoke = x", ("`;` or end of input after a statement", "revoke", 34, 40)),
    ("CREATE TABLE t (a INT) DEFAULT GRANT = x", ("an alias", "GRANT", 31, 36)),
    ("CREATE TABLE t (a INT) DEFAULT create = x", ("an alias", "create", 31, 37)),
    ("CREATE TABLE t (a INT) WITH NO DATA", ("`(` after `WITH`", "NO", 28, 30)),
]


@pytest.mark.parametrize("sql, expected", ERRORS)
def test_errors(sql, expected):
    assert error(sql) == expected


ROUND_TRIPS = [
    ("create temp table if not exists t (a int not null default 1, b text)",
     "CREATE TEMP TABLE IF NOT EXISTS t (a INTEGER NOT NULL DEFAULT 1, b TEXT)"),
    ("CREATE TABLE t (a INT REFERENCES u (x) MATCH SIMPLE ON UPDATE SET DEFAULT ON DELETE SET NULL (a, b) "
     "INITIALLY DEFERRED DEFERRABLE)",
     "CREATE TABLE t (a INTEGER REFERENCES u (x) MATCH SIMPLE ON DELETE SET NULL (a, b) ON UPDATE SET DEFAULT "
     "DEFERRABLE INITIALLY DEFERRED)"),
    ("CREATE TABLE t (a INT CONSTRAINT c PRIMARY KEY ASC USING INDEX TABLESPACE ts ON CONFLICT ABORT, "
     "b INT UNIQUE NULLS NOT DISTINCT, c INT NULL AUTO_INCREMENT, d INT CHECK (d > 0) NO INHERIT, e CONSTRAINT f)",
     "CREATE TABLE t (a INTEGER CONSTRAINT c PRIMARY KEY ASC USING INDEX TABLESPACE ts ON CONFLICT ABORT, "
     "b INTEGER UNIQUE NULLS NOT DISTINCT, c INTEGER NULL AUTO_INCREMENT, d INTEGER CHECK (d > 0) NO INHERIT, "
     "e CONSTRAINT f)"),
    ("CREATE TABLE t (a INT GENERATED ALWAYS AS IDENTITY (START 1 INCREMENT 2 MINVALUE 0 NO MAXVALUE CACHE 5 CYCLE), "
     "b INT GENERATED ALWAYS AS (a * 2) STORED, c AS (a))",
     "CREATE TABLE t (a INTEGER GENERATED ALWAYS AS IDENTITY (START WITH 1 INCREMENT BY 2 MINVALUE 0 NO MAXVALUE "
     "CACHE 5 CYCLE), b INTEGER GENERATED ALWAYS AS (a * 2) STORED, c AS (a))"),
    ("CREATE TABLE t (CONSTRAINT p PRIMARY KEY (a, b DESC) INCLUDE (c), UNIQUE ('x' COLLATE \"C\"), "
     "CHECK (a > 0) NOT VALID, FOREIGN KEY (a) REFERENCES u, CONSTRAINT q,)",
     "CREATE TABLE t (CONSTRAINT p PRIMARY KEY (a, b DESC) INCLUDE (c), UNIQUE ('x' COLLATE \"C\"), "
     "CHECK (a > 0) NOT VALID, FOREIGN KEY (a) REFERENCES u, CONSTRAINT q)"),
    ("CREATE TABLE t (LIKE s INCLUDING DEFAULTS EXCLUDING STORAGE) INHERITS (p, q) USING heap "
     "WITH (fillfactor = 70, autovacuum_enabled) TABLESPACE ts ON COMMIT DELETE ROWS",
     "CREATE TABLE t (LIKE s INCLUDING DEFAULTS EXCLUDING STORAGE) INHERITS (p, q) USING heap "
     "WITH (fillfactor = 70, autovacuum_enabled) TABLESPACE ts ON COMMIT DELETE ROWS"),
    ("CREATE TABLE t (a INT) ENGINE InnoDB DEFAULT CHARSET = utf8 COMMENT 'c' WITHOUT ROWID STRICT",
     "CREATE TABLE t (a INTEGER) ENGINE = InnoDB CHARSET = utf8 COMMENT = 'c' WITHOUT ROWID, STRICT"),
    ("CREATE TABLE t (a INT) STRICT ENGINE = x STRICT WITHOUT OIDS",
     "CREATE TABLE t (a INTEGER) STRICT ENGINE = x STRICT WITHOUT OIDS"),
    ("CREATE TABLE t OF ty (a WITH OPTIONS NOT NULL, b)", "CREATE TABLE t OF ty (a NOT NULL, b)"),
    ("CREATE TABLE t LIKE s", "CREATE TABLE t LIKE s"),
    ("CREATE TABLE t (a, b) WITH (x = 1) AS SELECT 1, 2 WITH DATA",
     "CREATE TABLE t (a, b) WITH (x = 1) AS SELECT 1, 2 WITH DATA"),
    ("CREATE UNLOGGED TABLE t AS SELECT * FROM s", "CREATE UNLOGGED TABLE t AS SELECT * FROM s"),
    ("create table t as execute p", "CREATE TABLE t AS EXECUTE p"),
    ("create table t (a) using heap with (x = 1) as execute p (1, x + 1) with data",
     "CREATE TABLE t (a) USING heap WITH (x = 1) AS EXECUTE p(1, x + 1) WITH DATA"),
]


@pytest.mark.parametrize("sql, canonical", ROUND_TRIPS)
def test_render(sql, canonical):
    assert_renders(sql, canonical)


# ---------------------------------------------------------------------------
# The form the ANSI-like dialects share
# ---------------------------------------------------------------------------

@pytest.mark.parametrize("dialect", STANDARD)
def test_standard_form_tree(dialect):
    c = create("CREATE TABLE t (a INT NOT NULL, b INT, PRIMARY KEY (a, b),) WITH (x = 1)", dialect)
    elements = c["body"]["Definition"]["elements"]
    assert [next(iter(e)) for e in elements] == ["Column", "Column", "Constraint"]
    key = elements[2]["Constraint"]["constraint"]["constraint"]["PrimaryKey"]
    assert [k["meta"] for k in key["columns"]] == ["52-53#15", "55-56#18"]
    assert key["columns"][0]["expr"]["Column"]["meta"] == "52-53#14"
    assert c["meta"] == "0-72#29"


@pytest.mark.parametrize("dialect", ["ansi", "redshift"])
@pytest.mark.parametrize("sql, canonical", [
    ("CREATE TEMPORARY TABLE IF NOT EXISTS s.t (a INT CONSTRAINT c DEFAULT 1 REFERENCES u (x) ON DELETE CASCADE, "
     "CONSTRAINT k UNIQUE (a), CHECK (a > 0) DEFERRABLE) ON COMMIT PRESERVE ROWS",
     "CREATE TEMPORARY TABLE IF NOT EXISTS s.t (a INTEGER CONSTRAINT c DEFAULT 1 REFERENCES u (x) ON DELETE CASCADE, "
     "CONSTRAINT k UNIQUE (a), CHECK (a > 0) DEFERRABLE) ON COMMIT PRESERVE ROWS"),
    ("CREATE TABLE t (a) AS SELECT 1", "CREATE TABLE t (a) AS SELECT 1"),
    ("CREATE TABLE t ()", "CREATE TABLE t ()"),
])
def test_standard_form_render(dialect, sql, canonical):
    assert korvel.render_sql(sql, dialect=dialect) == canonical


@pytest.mark.parametrize("sql, expected", [
    ("CREATE TABLE t (a INT PRIMARY KEY DESC)", ("a column constraint", "DESC", 34, 38)),
    ("CREATE TABLE t (a INT UNIQUE NULLS NOT DISTINCT)", ("a column constraint", "NULLS", 29, 34)),
    ("CREATE TABLE t (a INT CONSTRAINT c, b INT)", ("a column constraint", ",", 34, 35)),
    ("CREATE TABLE t (a TEXT COLLATE x)", ("a column constraint", "COLLATE", 23, 30)),
    ("CREATE TABLE t (a INT AUTO_INCREMENT)", ("a column constraint", "AUTO_INCREMENT", 22, 36)),
    ("CREATE TABLE t (a INT, CONSTRAINT c, b INT)", ("a table constraint", ",", 35, 36)),
    ("CREATE TABLE t (UNIQUE NULLS NOT DISTINCT (a))", ("`(` after `UNIQUE`", "NULLS", 23, 28)),
    ("CREATE TABLE t (PRIMARY KEY (a DESC))", ("`)` to close `PRIMARY KEY`", "DESC", 31, 35)),
    ("CREATE TABLE t (PRIMARY KEY ('a'))", ("an identifier", "'a'", 29, 32)),
    ("CREATE TABLE t (CHECK (a > 0) CONSTRAINT c)", ("`)` to close the table definition", "CONSTRAINT", 30, 40)),
    ("CREATE TABLE t (a INT) INHERITS (p)", ("`;` or end of input after a statement", "INHERITS", 23, 31)),
    ("CREATE TABLE t (a INT) STRICT", ("`;` or end of input after a statement", "STRICT", 23, 29)),
    ("CREATE TABLE c PARTITION OF p DEFAULT", ("`(` to open the table definition", "PARTITION", 15, 24)),
])
def test_standard_form_errors(sql, expected):
    assert error(sql, "ansi") == expected


# ---------------------------------------------------------------------------
# Partitioning
# ---------------------------------------------------------------------------

def test_partition_of_ids_and_spans():
    (stmt,) = statements("CREATE TABLE c PARTITION OF p DEFAULT")
    assert by_id(stmt) == [(1, "13-14"), (2, "28-29"), (3, "30-37"), (4, "15-37"), (5, "0-37"), (6, "0-37")]


def test_partition_keys():
    partition = create("CREATE TABLE t (a INT) PARTITION BY HASH ((a + b), lower(c) COLLATE \"C\" ops1, d)")["partition_by"]
    assert partition["strategy"] == "Hash"
    first, second, third = partition["columns"]
    assert first["parenthesized"] is True and "BinaryOp" in first["expr"]
    assert (len(second["collation"]), len(second["opclass"])) == (1, 1)
    assert (third["collation"], third["opclass"]) == (None, None)


@pytest.mark.parametrize("sql, canonical", [
    ("CREATE TABLE t (a INT) PARTITION BY RANGE (a, (a + 1)) WITH (f = 1)",
     "CREATE TABLE t (a INTEGER) PARTITION BY RANGE (a, (a + 1)) WITH (f = 1)"),
    ("CREATE TABLE c PARTITION OF p (a WITH OPTIONS NOT NULL, CHECK (a > 0)) FOR VALUES IN (1, 2) "
     "PARTITION BY LIST (a)",
     "CREATE TABLE c PARTITION OF p (a NOT NULL, CHECK (a > 0)) FOR VALUES IN (1, 2) PARTITION BY LIST (a)"),
    ("CREATE TABLE c PARTITION OF p FOR VALUES FROM (MINVALUE) TO (10)",
     "CREATE TABLE c PARTITION OF p FOR VALUES FROM (MINVALUE) TO (10)"),
    ("CREATE TABLE c PARTITION OF p FOR VALUES WITH (REMAINDER 1, MODULUS 4)",
     "CREATE TABLE c PARTITION OF p FOR VALUES WITH (MODULUS 4, REMAINDER 1)"),
])
def test_partition_render(sql, canonical):
    assert_renders(sql, canonical)


@pytest.mark.parametrize("sql, expected", [
    ("CREATE TABLE t (a INT) PARTITION BY RANGE (1, b)",
     ("a bare column, a function call, or a parenthesized expression as the partition key", "1", 43, 44)),
    # The key is one primary: an operator after it is taken for the operator class.
    ("CREATE TABLE t (a INT) PARTITION BY RANGE (a + b)", ("an identifier", "+", 45, 46)),
    ("CREATE TABLE t (a INT) PARTITION BY KEY (a)", ("a partition strategy: `LIST`, `RANGE`, or `HASH`", "KEY", 36, 39)),
    ("CREATE TABLE t (a INT) PARTITION a", ("`BY`", "a", 33, 34)),
    ("CREATE TABLE c PARTITION OF p FOR VALUES WITH (MODULUS 4)",
     ("a `REMAINDER` in the hash partition bound", "end of input", 57, 57)),
    ("CREATE TABLE c PARTITION OF p FOR VALUES WITH (MODULUS 4, MODULUS 5)",
     ("a single `MODULUS` in the hash partition bound", "5", 66, 67)),
    ("CREATE TABLE c PARTITION OF p FOR VALUES WITH (MODULUS '4', REMAINDER 0)",
     ("an integer literal after `MODULUS`", "'4'", 55, 58)),
    ("CREATE TABLE c PARTITION OF p FOR VALUES TO (1)", ("`IN`, `FROM`, or `WITH` after `FOR VALUES`", "TO", 41, 43)),
    ("CREATE TABLE c PARTITION OF p ()", ("an identifier", ")", 31, 32)),
])
def test_partition_errors(sql, expected):
    assert error(sql) == expected


# ---------------------------------------------------------------------------
# EXCLUDE constraints
# ---------------------------------------------------------------------------

def test_exclude_shares_its_meta_and_reads_every_clause():
    sql = ("CREATE TABLE t (CONSTRAINT x EXCLUDE USING gist (c WITH &&, (lower(d)) COLLATE \"C\" ops (p = 1) "
           "DESC NULLS LAST WITH OPERATOR(s.=)) INCLUDE (e) WITH (f = 2) USING INDEX TABLESPACE ts WHERE (c > 0))")
    c = create(sql)
    definition = c["body"]["Definition"]["elements"][0]["Constraint"]["constraint"]
    exclude = definition["constraint"]["Exclude"]
    assert exclude["meta"] == exclude["exclude"]["meta"]
    first, second = exclude["exclude"]["elements"]
    assert first["operator"]["spelling"] == "Bare" and first["operator"]["schema"] == []
    assert (second["parenthesized"], second["asc"], second["nulls_first"]) == (True, False, False)
    assert second["operator"]["spelling"] == "OperatorKeyword" and len(second["operator"]["schema"]) == 1
    assert len(second["opclass_params"]) == 1 and second["collation"] is not None
    x = exclude["exclude"]
    assert (len(x["include"]), len(x["with_params"]), x["predicate"] is not None) == (1, 1, True)


@pytest.mark.parametrize("sql, canonical", [
    ("CREATE TABLE t (EXCLUDE USING gist (c WITH &&, (lower(d)) ops DESC NULLS FIRST WITH OPERATOR(s.=)) "
     "INCLUDE (e) WITH (f = 2) USING INDEX TABLESPACE ts WHERE (c > 0))",
     "CREATE TABLE t (EXCLUDE USING gist (c WITH &&, (lower(d)) ops DESC NULLS FIRST WITH OPERATOR(s.=)) "
     "INCLUDE (e) WITH (f = 2) USING INDEX TABLESPACE ts WHERE (c > 0))"),
    ("CREATE TABLE t (EXCLUDE (c WITH OPERATOR(=)))", "CREATE TABLE t (EXCLUDE (c WITH OPERATOR(=)))"),
])
def test_exclude_render(sql, canonical):
    assert_renders(sql, canonical)


@pytest.mark.parametrize("sql, expected", [
    ("CREATE TABLE t (EXCLUDE (a + 1 WITH =))", ("an identifier", "+", 27, 28)),
    ("CREATE TABLE t (EXCLUDE (1 WITH =))",
     ("a bare column, a function call, or a parenthesized expression as the EXCLUDE key", "1", 25, 26)),
    ("CREATE TABLE t (EXCLUDE (a NULLS x WITH =))", ("`FIRST` or `LAST` after `NULLS`", "x", 33, 34)),
    ("CREATE TABLE t (EXCLUDE (a WITH x))", ("an operator inside `OPERATOR(...)`", "x", 32, 33)),
    ("CREATE TABLE t (EXCLUDE (c WITH =) NOT VALID)",
     ("a `NOT VALID` marker only on a CHECK or FOREIGN KEY constraint", "NOT VALID", 35, 44)),
    ("CREATE TABLE t (EXCLUDE a)", ("`(` to open the EXCLUDE element list", "a", 24, 25)),
])
def test_exclude_errors(sql, expected):
    assert error(sql) == expected


# Where a table takes `WITH (hints)`, WITH [NO] DATA after a bare query with
# a FROM list would be read as its last table's hints: the query keeps its
# parentheses there.
@pytest.mark.parametrize("dialect, sql, rendered", [
    ("lenient", "CREATE TABLE t3 AS (SELECT * FROM t) WITH NO DATA", "CREATE TABLE t3 AS (SELECT * FROM t) WITH NO DATA"),
    ("lenient", "CREATE TABLE t AS SELECT 1 WITH DATA", "CREATE TABLE t AS SELECT 1 WITH DATA"),
    ("postgres", "CREATE TABLE t3 AS SELECT * FROM t WITH NO DATA", "CREATE TABLE t3 AS SELECT * FROM t WITH NO DATA"),
])
def test_a_query_before_with_data_keeps_its_reading(dialect, sql, rendered):
    assert_reading_kept(sql, dialect, rendered)


# lenient reads columns without a type; a list of them is a query's column
# list only before AS: before a table clause that does not follow such a list
# it is the definition, as written again (it was refused where the clause's
# reading after the list failed).
@pytest.mark.parametrize("dialect, sql, rendered", [
    ("lenient", "CREATE TABLE p (a, ) PARTITION BY HASH ((a + 1))", "CREATE TABLE p (a) PARTITION BY HASH ((a + 1))"),
    ("lenient", "CREATE TABLE t (a) INHERITS (b)", "CREATE TABLE t (a) INHERITS (b)"),
    ("lenient", "CREATE TABLE t (a) AS SELECT 1", "CREATE TABLE t (a) AS SELECT 1"),
])
def test_a_list_of_typeless_columns_before_a_table_clause(dialect, sql, rendered):
    assert_reading_kept(sql, dialect, rendered)
    definition = "AsQuery" if " AS " in sql else "Definition"
    assert definition in korvel.parse(sql, dialect)
