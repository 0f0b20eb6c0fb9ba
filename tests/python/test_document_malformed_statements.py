"""Malformed statement payloads of the DDL, utility, transaction, prepared-
statement, LOAD DATA and procedural families, and of their clause, list and
option readers: one member of a document `parse` wrote (in the dialect that
has the statement) is replaced, and reading fails with the exact message at
the exact position (positions as in test_document_malformed: `END` is just
after the replaced value, a number counts bytes from its start, a negative
number back from its end)."""

import json

import pytest

import korvel
from test_document_malformed import END, Raw, assert_malformed, const, document_with, values, without
from test_document_malformed_payloads import one_of, rename_variant


def twice(key):
    """The record with `key` written a second time, after its members."""
    return lambda record: Raw(json.dumps(record, separators=(",", ":"))[:-1]
                              + f',"{key}":' + json.dumps(record[key], separators=(",", ":")) + "}")


def with_key(key, value):
    return lambda record: {**record, key: value}


def duplicate_length(key):
    """Where a repeated `key` is refused: just after its second name."""
    return lambda new_text: new_text.rindex(f'"{key}"') + len(f'"{key}"')


CREATE_TABLE = ["CreateTable", "create"]
ALTER_TABLE = ["AlterTable", "alter"]
DROP = ["Drop", "drop"]
CREATE_VIEW = ["CreateView", "view"]
CREATE_INDEX = ["CreateIndex", "index"]
TRANSACTION = ["Transaction", "transaction"]
XA = ["Xa", "xa"]
CLONE = ["Clone", "clone"]
CALL = ["Call", "call"]
LOAD_DATA = ["LoadData", "load_data"]
PARTITION = "CREATE TABLE p PARTITION OF t FOR VALUES IN (1, 2)"
GENERATED = "CREATE TABLE t (a INT, b INT GENERATED ALWAYS AS (a + 1) STORED)"
GENERATED_COLUMN = CREATE_TABLE + ["body", "Definition", "elements", 1, "Column", "column", "constraints", 0,
                                   "option", "Generated", "generated"]
SELECT = ["Query", "query", "body", "Select", "select"]
EXPR = SELECT + ["projection", 0, "Expr", "expr"]
QUERY = ["Query", "query"]
WINDOW = "SELECT sum(a) OVER (ORDER BY b ROWS BETWEEN 1 PRECEDING AND CURRENT ROW) FROM t"
FRAME = EXPR + ["Function", "call", "over", "Inline", "definition", "frame"]
IF = "CREATE PROCEDURE p() BEGIN IF x > 0 THEN SET x = 1; END IF; END"
IF_BRANCH = ["CreateProcedure", "create", "body", "Compound", "compound", "body", 0, "If", "if_statement", "branches"]
PIPES = QUERY + ["pipe_operators"]
EVENT = "CREATE EVENT e ON SCHEDULE EVERY 1 DAY DO DELETE FROM t"
EVENT_CREATE = ["CreateEvent", "create"]
FUNCTION = "CREATE FUNCTION f(a INT) RETURNS INT DETERMINISTIC RETURN a + 1"
FUNCTION_CREATE = ["CreateFunction", "create"]
DECIMAL = "SELECT CAST(a AS DECIMAL(10, 2))"
PIVOT = "SELECT * FROM t PIVOT (sum(a) FOR b IN (1, 2)) AS p"
LOAD = ("LOAD DATA LOCAL INFILE 'f' REPLACE INTO TABLE t FIELDS TERMINATED BY ',' "
        "LINES TERMINATED BY '\\n' IGNORE 1 LINES (a, b) SET c = 1")

CASES = [
    # table statements
    ("lenient", "CREATE TABLE t (a INT)", CREATE_TABLE, values(10),
     "invalid length 10, expected struct CreateTable with 11 elements", END),
    ("lenient", "CREATE TABLE t (a INT)", CREATE_TABLE, without("or_replace", "meta"), "missing field `or_replace`", END),
    ("lenient", "CREATE TABLE t (a INT)", CREATE_TABLE, without("temporary", "body"), "missing field `body`", END),
    ("lenient", "CREATE TABLE t (a INT)", CREATE_TABLE + ["body"], const(None), "expected value", 1),
    ("lenient", "ALTER TABLE t RENAME TO u", ALTER_TABLE + ["if_exists"], const(None),
     "invalid type: null, expected a boolean", END),
    ("lenient", "ALTER TABLE t RENAME TO u", ALTER_TABLE + ["actions"], const(None),
     "invalid type: null, expected a sequence", END),
    ("lenient", "ALTER TABLE t RENAME TO u", ALTER_TABLE + ["actions", 0], const("RenameTable"),
     "invalid type: unit variant, expected struct variant", len('"RenameTable"]')),
    ("lenient", "ALTER TABLE t RENAME TO u", ALTER_TABLE + ["actions", 0], rename_variant("Rename"),
     f"unknown variant `Rename`, expected {one_of('AlterTableAction')}", len('{"Rename"')),
    # partition bounds, generated columns
    ("lenient", PARTITION, CREATE_TABLE + ["body", "PartitionOf", "bound"], const("Default"),
     "invalid type: unit variant, expected struct variant", END),
    ("lenient", PARTITION, CREATE_TABLE + ["body", "PartitionOf", "bound"], const("default"),
     "unknown variant `default`, expected one of `List`, `Range`, `Hash`, `Default`", END),
    ("lenient", PARTITION, CREATE_TABLE + ["body", "PartitionOf", "bound"], const([]), "expected value", 1),
    ("lenient", GENERATED, GENERATED_COLUMN, values(3),
     "invalid length 3, expected struct GeneratedColumn with 4 elements", END),
    ("lenient", GENERATED, GENERATED_COLUMN, without("expr", "spelling"), "missing field `expr`", END),
    # views and indexes
    ("lenient", "CREATE VIEW v AS SELECT 1", CREATE_VIEW, without("options"), "missing field `options`", END),
    ("lenient", "CREATE VIEW v AS SELECT 1", CREATE_VIEW + ["options"], const(None),
     "invalid type: null, expected struct ViewOptions", END),
    ("lenient", "CREATE VIEW v AS SELECT 1", CREATE_VIEW + ["query"], const(None),
     "invalid type: null, expected struct Query", END),
    ("lenient", "CREATE INDEX i ON t (a)", CREATE_INDEX, values(8),
     "invalid length 8, expected struct CreateIndex with 9 elements", END),
    # DROP
    ("lenient", "DROP TABLE t CASCADE", DROP, values(4), "invalid length 4, expected struct DropStatement with 5 elements",
     END),
    ("lenient", "DROP TABLE t CASCADE", DROP, values(3), "invalid length 3, expected struct DropStatement with 5 elements",
     END),
    ("lenient", "DROP TABLE t CASCADE", DROP, without("names", "behavior"), "missing field `names`", END),
    ("lenient", "DROP TABLE t", DROP, twice("behavior"), "duplicate field `behavior`", duplicate_length("behavior")),
    # transactions, XA and server utilities
    ("lenient", "BEGIN", TRANSACTION, const([]), "expected value", 1),
    ("mysql", "XA START 'x'", XA, const("Start"), "invalid type: unit variant, expected struct variant", END),
    ("mysql", "XA START 'x'", XA, rename_variant("start"), f"unknown variant `start`, expected {one_of('XaStatement')}",
     len('{"start"')),
    ("mysql", "CLONE LOCAL DATA DIRECTORY = '/d'", CLONE + ["Local"], without("data_directory"),
     "missing field `data_directory`", END),
    ("mysql", "CLONE LOCAL DATA DIRECTORY = '/d'", CLONE, const("Instance"),
     "invalid type: unit variant, expected struct variant", END),
    ("mysql", "CLONE LOCAL DATA DIRECTORY = '/d'", CLONE, const("local"),
     "unknown variant `local`, expected `Local` or `Instance`", END),
    ("lenient", "CALL p(1)", CALL, values(3), "invalid length 3, expected struct CallStatement with 4 elements", END),
    ("lenient", "CALL p(1)", CALL + ["parenthesized"], const("true"),
     'invalid type: string "true", expected a boolean', END),
    # LOAD DATA
    ("mysql", LOAD, LOAD_DATA, values(14), "invalid length 14, expected struct LoadDataStatement with 15 elements", END),
    ("mysql", LOAD, LOAD_DATA, without("set"), "missing field `set`", END),
    ("mysql", LOAD, LOAD_DATA, without("columns", "set"), "missing field `columns`", END),
    # expression variants: array forms count `meta`, optional members hold their place
    ("lenient", "SELECT a LIKE 'x'", EXPR + ["Like"], lambda m: [m["expr"], m["pattern"], None, False, "Like"],
     "invalid length 5, expected struct variant Expr::Like with 6 elements", END),
    # without its `escape` the array puts `negated` where an optional expression stands
    ("lenient", "SELECT a LIKE 'x'", EXPR + ["Like"], lambda m: [m["expr"], m["pattern"], False, "Like", m["meta"]],
     "expected value", lambda text: text.index(",false") + 2),
    ("lenient", "SELECT a LIKE 'x'", EXPR + ["Like", "spelling"], const("like"),
     "unknown variant `like`, expected one of `Like`, `ILike`, `SimilarTo`", END),
    ("lenient", "SELECT a BETWEEN 1 AND 2", EXPR + ["Between"], const([]),
     "invalid length 0, expected struct variant Expr::Between with 6 elements", END),
    ("lenient", "SELECT a BETWEEN 1 AND 2", EXPR + ["Between"], without("expr", "meta"), "missing field `expr`", END),
    ("lenient", "SELECT a BETWEEN 1 AND 2", EXPR + ["Between", "negated"], const(None),
     "invalid type: null, expected a boolean", END),
    ("lenient", "SELECT a BETWEEN 1 AND 2", EXPR + ["Between", "expr"], const(None), "expected value", 1),
    ("lenient", "SELECT a BETWEEN 1 AND 2", EXPR + ["Between"], twice("negated"), "duplicate field `negated`",
     duplicate_length("negated")),
    ("lenient", "SELECT EXISTS (SELECT 1)", EXPR + ["Exists"], const([]),
     "invalid length 0, expected struct variant Expr::Exists with 2 elements", END),
    ("lenient", "SELECT a IN (1, 2)", EXPR + ["InList", "list"], const(None), "invalid type: null, expected a sequence",
     END),
    ("lenient", "SELECT a", EXPR, const({"Between": None}),
     "invalid type: null, expected struct variant Expr::Between", len('{"Between":null')),
    ("lenient", "SELECT a", EXPR, const("Between"), "invalid type: unit variant, expected struct variant", END),
    # windows
    ("lenient", WINDOW, FRAME, values(4), "invalid length 4, expected struct WindowFrame with 5 elements", END),
    ("lenient", WINDOW, FRAME, without("start"), "missing field `start`", END),
    ("lenient", WINDOW, FRAME + ["units"], const("ROWS"),
     "unknown variant `ROWS`, expected one of `Rows`, `Range`, `Groups`", END),
    # procedural branches
    ("lenient", IF, IF_BRANCH, const({}), "invalid type: map, expected a sequence", 0),
    ("lenient", IF, IF_BRANCH + [0], without("body"), "missing field `body`", END),
    ("lenient", IF, IF_BRANCH + [0], const("x"), 'invalid type: string "x", expected struct ConditionalBranch', END),
    ("lenient", IF, IF_BRANCH + [0, "body"], const(None), "invalid type: null, expected a sequence", END),
    # statement variants
    ("mysql", "PREPARE s FROM 'SELECT 1'", ["PrepareFrom"], values(1),
     "invalid length 1, expected struct variant Statement::PrepareFrom with 2 elements", END),
    ("lenient", "EXPLAIN SELECT 1", ["Explain"], without("explain"), "missing field `explain`", END),
    # pipe operators, written by hand into a query that has none
    ("lenient", "SELECT a", PIPES, const(["Where"]), "invalid type: unit variant, expected struct variant",
     len('["Where"]')),
    ("lenient", "SELECT a", PIPES, const([{"Filter": None}]),
     f"unknown variant `Filter`, expected {one_of('PipeOperator')}", len('[{"Filter"')),
    ("lenient", "SELECT a", PIPES, const([{"Drop": {}}]), "missing field `columns`", len('[{"Drop":{}')),
    ("lenient", "SELECT a", PIPES, const([{"Drop": []}]),
     "invalid length 0, expected struct variant PipeOperator::Drop with 2 elements", len('[{"Drop":[]')),
    ("lenient", "SELECT a", PIPES, const([5]), "expected value", 2),
    # events and routines
    ("lenient", EVENT, EVENT_CREATE + ["schedule"], const("Every"),
     "invalid type: unit variant, expected struct variant", END),
    ("lenient", EVENT, EVENT_CREATE + ["schedule"], rename_variant("EVERY"),
     "unknown variant `EVERY`, expected `At` or `Every`", len('{"EVERY"')),
    ("lenient", EVENT, EVENT_CREATE + ["schedule", "Every"], values(4),
     "invalid length 4, expected struct variant EventSchedule::Every with 5 elements", END),
    ("lenient", FUNCTION, FUNCTION_CREATE + ["body"], const("Return"),
     "invalid type: unit variant, expected struct variant", END),
    ("lenient", FUNCTION, FUNCTION_CREATE + ["body"], rename_variant("Returns"),
     "unknown variant `Returns`, expected one of `Definition`, `Return`, `Block`", len('{"Returns"')),
    ("lenient", FUNCTION, FUNCTION_CREATE + ["options", 0, "Deterministic"], without("not"), "missing field `not`", END),
    # data types and table factors
    ("lenient", DECIMAL, EXPR + ["Cast", "data_type", "Decimal"], values(3),
     "invalid length 3, expected struct variant DataType::Decimal with 4 elements", END),
    ("lenient", DECIMAL, EXPR + ["Cast", "data_type", "Decimal", "precision"], const(4294967296),
     "invalid value: integer `4294967296`, expected i32", END),
    ("lenient", DECIMAL, EXPR + ["Cast", "data_type", "Decimal", "precision"], const(1.5),
     "invalid type: floating point `1.5`, expected i32", END),
    ("lenient", "SELECT a FROM t", SELECT + ["from", 0, "relation", "Table"], values(10),
     "invalid length 10, expected struct variant TableFactor::Table with 11 elements", END),
    ("lenient", PIVOT, SELECT + ["from", 0, "relation", "Pivot", "pivot"], without("source", "aggregates"),
     "missing field `source`", END),
    ("lenient", PIVOT, SELECT + ["from", 0, "relation", "Pivot", "pivot", "spelling"], const("Inline"),
     "unknown variant `Inline`, expected `Statement` or `TableFactor`", END),
    # WITH, LIMIT BY, SETTINGS
    ("lenient", "WITH c AS (SELECT 1) SELECT * FROM c", QUERY + ["with", "ctes", 0], values(7),
     "invalid length 7, expected struct Cte with 8 elements", END),
    ("lenient", "WITH c AS (SELECT 1) SELECT * FROM c", QUERY + ["with", "ctes", 0], const({}),
     "missing field `name`", END),
    ("clickhouse", "SELECT a FROM t LIMIT 1 BY a", QUERY + ["limit_by"], lambda m: [m["limit"], None, m["by"]],
     "invalid length 3, expected struct LimitBy with 4 elements", END),
    ("clickhouse", "SELECT a FROM t LIMIT 1 BY a", QUERY + ["limit_by"], without("limit", "by"),
     "missing field `limit`", END),
    ("clickhouse", "SELECT a FROM t SETTINGS x = 1", QUERY + ["settings"], const({}),
     "invalid type: map, expected a sequence", 0),
    ("clickhouse", "SELECT a FROM t SETTINGS x = 1", QUERY + ["settings", 0], const(None),
     "invalid type: null, expected struct Setting", END),
]


@pytest.mark.parametrize(("dialect", "sql", "path", "edit", "message", "at"), CASES,
                         ids=[f"{c[0]}-{c[1][:20]}-{c[4][:40]}" for c in CASES])
def test_malformed_statement(dialect, sql, path, edit, message, at):
    assert_malformed(sql, path, edit, message, at, dialect)


def test_the_documents_as_written_read():
    for dialect, sql, path, _, _, _ in CASES:
        document, _, _ = document_with(sql, path, lambda value: value, dialect)
        assert korvel.render_document(document, dialect) == korvel.render_sql(sql, dialect)


# Edits a reader must accept: the document still renders the given SQL.
READS = [
    # absent optional members, written as null or left out
    ("lenient", "CREATE TABLE t (a INT)", CREATE_TABLE, without("temporary", "partition_by", "access_method"),
     "CREATE TABLE t (a INTEGER)"),
    ("lenient", "CREATE TABLE t (a INT)", CREATE_TABLE,
     lambda c: {**c, "temporary": None, "partition_by": None, "access_method": None}, "CREATE TABLE t (a INTEGER)"),
    ("lenient", "DROP TABLE t CASCADE", DROP, without("behavior"), "DROP TABLE t"),
    # members in any order, unknown keys skipped whatever they hold
    ("lenient", "ALTER TABLE t RENAME TO u", ALTER_TABLE, lambda a: dict(reversed(list(a.items()))),
     "ALTER TABLE t RENAME TO u"),
    ("lenient", "CREATE VIEW v AS SELECT 1", CREATE_VIEW, with_key("comment", {"any": [1, 2]}),
     "CREATE VIEW v AS SELECT 1"),
]


@pytest.mark.parametrize(("dialect", "sql", "path", "edit", "expected"), READS,
                         ids=[f"{r[0]}-{r[4][:40]}" for r in READS])
def test_accepted_statement(dialect, sql, path, edit, expected):
    document, _, _ = document_with(sql, path, edit, dialect)
    assert korvel.render_document(document, dialect) == expected
