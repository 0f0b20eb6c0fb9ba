"""A name read back from a parse document has a part at least: a document whose
name list was emptied is refused with the reading rules' message at the
reading point (positions as in test_document_malformed), while the lists a
parse does write empty, an unqualified operator's `schema` among them, read
back and render as the text they were parsed from."""

import json
import pathlib

import emptied_lists
import korvel
import pytest
from test_document_malformed import END, assert_malformed, const

EMPTY = "invalid length 0, expected a name of at least one part"

SELECT = ["Query", "query", "body", "Select", "select"]
TABLE = SELECT + ["from", 0, "relation", "Table"]

CASES = [
    # a column, a table and a qualified wildcard's qualifier
    ("SELECT a FROM s.t", "lenient", SELECT + ["projection", 0, "Expr", "expr", "Column", "name"], END),
    ("SELECT a FROM s.t", "lenient", TABLE + ["name"], END),
    ("SELECT t.* FROM t", "lenient", SELECT + ["projection", 0, "QualifiedWildcard", "name"], END),
    # an element of a list of names: the reading point passes the `,` or `]` after it
    ("DROP TABLE a, b", "lenient", ["Drop", "drop", "names", 0], len("[],")),
    ("DROP TABLE a, b", "lenient", ["Drop", "drop", "names", 1], len("[]]")),
    # a name written last in its record: the reading point passes the `}`
    ("ALTER TABLE t RENAME COLUMN a TO b", "sqlite", ["AlterTable", "alter", "name"], END),
    # a column path, the parts of one dotted name
    ("ALTER TABLE t RENAME COLUMN a TO b", "sqlite",
     ["AlterTable", "alter", "actions", 0, "RenameColumn", "name", "parts"], END),
    # a qualified operator's schema, emptied, is the bare form and reads (below);
    # the table name beside it is still refused
    ("SELECT a OPERATOR(pg_catalog.+) b FROM t", "postgres", TABLE + ["name"], END),
]


@pytest.mark.parametrize(("sql", "dialect", "path", "at"), CASES,
                         ids=[f"{c[0][:16]}-{'.'.join(map(str, c[2][-2:]))}" for c in CASES])
def test_an_emptied_name_is_refused(sql, dialect, path, at):
    assert_malformed(sql, path, const([]), EMPTY, at, dialect)


# Documents as parse writes them, each holding lists written empty: the
# `schema` of an unqualified operator, a table's hints and partitions, a
# call's arguments, a definition's empty column list.
READS = [
    ("SELECT a ~~ b", "postgres"),
    ("SELECT a OPERATOR(+) b", "postgres"),
    ("CREATE TABLE t (c int, EXCLUDE USING gist (c WITH &&))", "postgres"),
    ("CREATE TABLE t (c int, EXCLUDE USING gist (c WITH OPERATOR(&&)))", "postgres"),
    ("ALTER EXTENSION e ADD OPERATOR + (int, int)", "postgres"),
    ("SELECT f() FROM t", "lenient"),
    ("INSERT INTO t DEFAULT VALUES", "postgres"),
]


@pytest.mark.parametrize(("sql", "dialect"), READS)
def test_a_list_parse_writes_empty_reads(sql, dialect):
    document = korvel.parse(sql, dialect)
    assert "[]" in document
    assert korvel.render_document(document, dialect) == korvel.render_sql(sql, dialect)


def test_an_emptied_operator_schema_is_the_bare_form():
    doc = json.loads(korvel.parse("SELECT a OPERATOR(pg_catalog.+) b", "postgres"))
    expr = doc["statements"][0]["Query"]["query"]["body"]["Select"]["select"]["projection"][0]["Expr"]["expr"]
    expr["NamedOperator"]["named_operator"]["schema"] = []
    assert korvel.render_document(json.dumps(doc), "postgres") == "SELECT a OPERATOR(+) b"


# Other lists the grammar reads one item of at least: emptied, each would be
# written as a text that reads as nothing, and the document is refused as
# one whose name was emptied, naming the member. (A foreign key's referenced
# columns may be absent: emptied, that list is written as no list and reads.)
PROJECTION = ["Query", "query", "body", "Select", "select", "projection", 0, "Expr", "expr"]
ELEMENT = ["CreateTable", "create", "body", "Definition", "elements", 1, "Constraint", "constraint", "constraint"]
UNREAD_EMPTY = [
    ("SELECT * FROM a JOIN b USING (id)", "lenient",
     ["Query", "query", "body", "Select", "select", "from", 0, "joins", 0, "operator", "Inner", "constraint", "Using",
      "columns"], "JoinConstraint::Using", "columns"),
    ("SELECT list_transform(l, x -> x + 1)", "duckdb",
     PROJECTION + ["Function", "call", "args", 1, "value", "Lambda", "lambda", "params"], "LambdaExpr", "params"),
    ("CREATE TABLE t (a INT, FOREIGN KEY (a) REFERENCES u (b))", "lenient", ELEMENT + ["ForeignKey", "columns"],
     "TableConstraint::ForeignKey", "columns"),
    ("CREATE TABLE t (a INT, PRIMARY KEY (a))", "postgres", ELEMENT + ["PrimaryKey", "columns"],
     "TableConstraint::PrimaryKey", "columns"),
    ("CREATE TABLE t (a INT, UNIQUE (a))", "mysql", ELEMENT + ["Unique", "columns"], "TableConstraint::Unique", "columns"),
    ("SELECT CAST(a AS foo bar)", "lenient", PROJECTION + ["Cast", "data_type", "Liberal", "words"], "DataType::Liberal",
     "words"),
    ("SELECT CASE WHEN a THEN 1 END", "ansi", PROJECTION + ["Case", "case", "when_clauses"], "CaseExpr", "when_clauses"),
    ("WITH c AS (SELECT 1) SELECT * FROM c", "sqlite", ["Query", "query", "with", "ctes"], "With", "ctes"),
]


def emptied(sql, dialect, path):
    doc = json.loads(korvel.parse(sql, dialect))
    holder = doc["statements"][0]
    for key in path[:-1]:
        holder = holder[key]
    assert holder[path[-1]], path
    holder[path[-1]] = []
    return json.dumps(doc)


@pytest.mark.parametrize(("sql", "dialect", "path", "node", "member"), UNREAD_EMPTY,
                         ids=[f"{c[3]}.{c[4]}" for c in UNREAD_EMPTY])
def test_an_emptied_list_no_text_reads_is_refused(sql, dialect, path, node, member):
    document = emptied(sql, dialect, path)
    message = (f"failed to deserialize parse document: node {node} carries an empty list `{member}`, "
               "which no text of it reads (expected one item at least)")
    for target in (dialect, "lenient", "postgres"):
        with pytest.raises(korvel.SerializationError) as info:
            korvel.render_document(document, target)
        assert str(info.value) == message
    # the document as parse writes it renders
    korvel.render_document(korvel.parse(sql, dialect), dialect)


def test_emptied_referenced_columns_are_no_list():
    sql = "CREATE TABLE t (a INT, FOREIGN KEY (a) REFERENCES u (b))"
    document = emptied(sql, "lenient", ELEMENT + ["ForeignKey", "references", "columns"])
    assert korvel.render_document(document, "lenient") == "CREATE TABLE t (a INTEGER, FOREIGN KEY (a) REFERENCES u)"


# Every list whose emptiness no text of the dialect reads, found by reading
# the rendering back rather than named list by list: emptied, each is
# refused in its own dialect and into another, naming the node and member
# (the path's last keys locate the list; a VALUES row is an item of `rows`),
# and into a dialect that reads no such text either.
REFUSED_EMPTY = [
    ("SELECT a FROM t", "ansi", "projection", "Select", "projection", "sqlite"),
    ("SELECT a FROM t", "mysql", "projection", "Select", "projection", "duckdb"),
    ("VALUES (1), (2)", "postgres", "rows", "Values", "rows", "lenient"),
    ("VALUES (1), (2)", "postgres", "rows.1", "Values", "rows[1]", "lenient"),
    ("INSERT INTO t VALUES (1)", "mysql", "rows", "InsertValues", "rows", "lenient"),
    ("INSERT INTO t VALUES (1, 2), (3, DEFAULT)", "lenient", "rows.0", "InsertValues", "rows[0]", "mysql"),
    ("DROP TABLE t", "postgres", "names", "DropStatement", "names", "lenient"),
    ("UPDATE t SET a = 1 WHERE c", "postgres", "assignments", "Update", "assignments", "lenient"),
    ("SELECT {'a': 1}", "duckdb", "fields", "StructExpr", "fields", "lenient"),
    ("SELECT string_agg(a, ',' ORDER BY c) FROM t", "postgres", "args", "FunctionCall", "args", "ansi"),
    ("CREATE INDEX i ON t (a)", "postgres", "columns", "CreateIndex", "columns", "lenient"),
    ("SELECT a FROM t WHERE a IN (1, 2)", "postgres", "list", "InListItems", "list", "ansi"),
    ("EXPLAIN (ANALYZE) SELECT 1", "postgres", "options", "ExplainStatement", "options", "lenient"),
    ("GRANT SELECT ON t TO u", "postgres", "privileges", "Privileges::List", "privileges", "lenient"),
    ("SELECT a FROM t GROUP BY GROUPING SETS ((a), ())", "postgres", "sets", "GroupByItem::GroupingSets", "sets", "lenient"),
    ("SELECT a FROM t GROUP BY ROLLUP (a)", "postgres", "exprs", "GroupByItem::Rollup", "exprs", "lenient"),
    ("SELECT DISTINCT ON (a) a FROM t", "postgres", "On.exprs", "SelectDistinct::On", "exprs", "lenient"),
    ("MERGE INTO t USING s ON t.a = s.a WHEN MATCHED THEN DELETE", "postgres", "clauses", "Merge", "clauses", "lenient"),
    ("SELECT * FROM t PIVOT (sum(a) FOR b IN (1, 2))", "snowflake", "aggregates", "Pivot", "aggregates", "lenient"),
    ("SELECT * FROM t PIVOT (sum(a) FOR b IN (1, 2))", "snowflake", "values", "PivotColumn", "values", "lenient"),
    ("SELECT * FROM t UNPIVOT (v FOR k IN (a, b))", "snowflake", "columns", "Unpivot", "columns", "lenient"),
    ("DROP PROCEDURE IF EXISTS p1", "mysql", "routines", "Statement::DropRoutine", "routines", "lenient"),
    ("ALTER USER 'u1'@'localhost' PASSWORD EXPIRE", "mysql", "users", "AlterUser::Modify", "users", "lenient"),
    # a list beside other empty lists of its node, whose gaps it widens
    ("FROM a EXCEPT FROM b", "duckdb", "from", "Select", "from", "lenient"),
    ("WITH c AS (SELECT 1 AS x) FROM c SELECT x WHERE x = 1", "duckdb", "from", "Select", "from", "lenient"),
    ("CREATE MACRO m() AS TABLE (SELECT 1 AS a UNION ALL SELECT 2)", "duckdb", "projection", "Select", "projection",
     "postgres"),
    ("UNPIVOT t ON (a, b), (c, d) INTO NAME k VALUES v1, v2", "duckdb", "columns", "Unpivot", "columns", "lenient"),
    # a list under RETURNING
    ("INSERT INTO t VALUES (1) RETURNING CASE WHEN b = 3 THEN a ELSE b END", "duckdb", "when_clauses", "CaseExpr",
     "when_clauses", "postgres"),
    # a list whose items a member before it spans
    ("TABLE t", "postgres", "from", "Select", "from", "lenient"),
    ("ANALYZE TABLE t1", "mysql", "tables", "TableMaintenanceStatement", "tables", "lenient"),
]


def emptied_at(sql, dialect, suffix):
    doc = json.loads(korvel.parse(sql, dialect))
    want = tuple(int(k) if k.isdigit() else k for k in suffix.split("."))
    path = next(p for p in emptied_lists.list_paths(doc["statements"]) if p[-len(want):] == want)
    return emptied_lists.emptied(doc, path)


@pytest.mark.parametrize(("sql", "dialect", "suffix", "node", "member", "other"), REFUSED_EMPTY,
                         ids=[f"{c[1]}-{c[3]}.{c[4]}" for c in REFUSED_EMPTY])
def test_a_list_no_text_of_the_dialect_reads_empty_is_refused(sql, dialect, suffix, node, member, other):
    document = emptied_at(sql, dialect, suffix)
    message = (f"failed to deserialize parse document: node {node} carries an empty list `{member}`, "
               "which no text of it reads (expected one item at least)")
    for target in (dialect, other):
        with pytest.raises(korvel.SerializationError) as info:
            korvel.render_document(document, target)
        assert str(info.value) == message, target


# A list one dialect reads empty and another does not: the document renders
# in its own dialect, and into the other it is refused for that list (where
# the other has no spelling of the same meaning: sqlite's `a IN ()` is
# written as FALSE for postgres).
READ_EMPTY_IN_OWN = [
    ("SELECT a FROM t", "postgres", "projection", "SELECT FROM t", "ansi", "Select", "projection"),
    ("SELECT a FROM t", "lenient", "projection", "SELECT FROM t", "mysql", "Select", "projection"),
    ("SELECT string_agg(a, ',' ORDER BY c) FROM t", "duckdb", "args", "SELECT string_agg(ORDER BY c) FROM t",
     "postgres", "FunctionCall", "args"),
]


@pytest.mark.parametrize(("sql", "dialect", "suffix", "text", "target", "node", "member"), READ_EMPTY_IN_OWN)
def test_an_empty_list_read_in_its_dialect_is_refused_into_another(sql, dialect, suffix, text, target, node, member):
    document = emptied_at(sql, dialect, suffix)
    assert korvel.render_document(document, dialect) == text
    korvel.parse(text, dialect)
    with pytest.raises(korvel.SerializationError, match=f"node {node} carries an empty list `{member}`, which no text"):
        korvel.render_document(document, target)


# A document an edit took a part out of whose rendering its dialect reads
# as another tree, or does not read: refused, naming the part, in its own
# dialect and into another. (sql, dialect, member edited, its item taken out
# or None to empty it, message after the common opening)
TAKEN_OUT = [
    ("DROP TABLE a CASCADE", "postgres", "names", None,
     "node DropStatement carries an empty list `names`, which no text of it reads (expected one item at least)"),
    ("DROP SCHEMA a CASCADE", "postgres", "names", None,
     "node DropStatement carries an empty list `names`, which no text of it reads (expected one item at least)"),
    ("DROP VIEW v RESTRICT", "postgres", "names", None,
     "node DropStatement carries an empty list `names`, which no text of it reads (expected one item at least)"),
    ("SELECT * FROM t WHERE x IN (VALUES (1), (2))", "postgres", "rows", None,
     "node Values carries an empty list `rows`, which no text of it reads (expected one item at least)"),
    ("SELECT (a, b) = (c, d) FROM t", "duckdb", "fields", 1,
     "node RowExpr carries a list `fields` with an item taken out, which no text of it reads (expected 2 items)"),
    ("SELECT NULLIF(-55, 74)", "sqlite", "args", 0,
     "node FunctionCall carries a list `args` with an item taken out, which no text of it reads (expected 2 items)"),
    # the column's name is the path's last part, one node held twice: its ids still run unbroken
    ("ALTER TABLE test ADD COLUMN IF NOT EXISTS s.i VARCHAR", "duckdb", "parts", 1,
     "node AlterColumnTarget carries a list `parts` with an item taken out, which no text of it reads (expected 2 "
     "items)"),
]


def first_holding(node, key):
    """The first object under `node` that has the member `key`."""
    if isinstance(node, dict):
        if key in node:
            return node
        node = list(node.values())
    if isinstance(node, list):
        for value in node:
            if (found := first_holding(value, key)) is not None:
                return found
    return None


@pytest.mark.parametrize(("sql", "dialect", "member", "item", "message"), TAKEN_OUT,
                         ids=[f"{c[1]}-{c[0][:20]}" for c in TAKEN_OUT])
def test_a_document_read_back_as_another_tree_is_refused(sql, dialect, member, item, message):
    doc = json.loads(korvel.parse(sql, dialect))
    holder = first_holding(doc["statements"], member)
    if item is None:
        holder[member] = []
    else:
        del holder[member][item]
    for target in (dialect, "lenient"):
        with pytest.raises(korvel.SerializationError) as info:
            korvel.render_document(json.dumps(doc), target)
        assert str(info.value) == "failed to deserialize parse document: " + message, target


# An item taken out or a node dropped whose rendering reads back as the
# document renders: a qualified name's schema, a WHERE clause.
@pytest.mark.parametrize(("sql", "dialect", "path", "text"), [
    ("SELECT a FROM s.t", "postgres", TABLE + ["name", 0], "SELECT a FROM t"),
    ("SELECT a, b FROM t", "duckdb", SELECT + ["projection", 0], "SELECT b FROM t"),
    ("SELECT a FROM t WHERE b", "ansi", SELECT + ["selection"], "SELECT a FROM t"),
])
def test_a_part_taken_out_that_reads_back_renders(sql, dialect, path, text):
    doc = json.loads(korvel.parse(sql, dialect))
    holder = doc["statements"][0]
    for key in path[:-1]:
        holder = holder[key]
    if isinstance(holder, list):
        del holder[path[-1]]
    else:
        holder[path[-1]] = None
    assert korvel.render_document(json.dumps(doc), dialect) == text


def test_no_part_taken_out_renders_another_tree():
    """A sample of tools/emptied_list_sweep.py --edits empty,item,member:
    every text its own dialect reads is the edited document's tree."""
    rows = [(row["dialect"], row["sql"]) for row in map(json.loads, SAMPLE.read_text(encoding="utf-8").splitlines())]
    faults = []
    counts = emptied_lists.sweep(rows[1::8], [], lambda *fault: faults.append(fault), emptied_lists.EDITS)
    assert counts["own read"] > 100
    assert counts["own empty list"] > 20
    assert faults == []


SAMPLE = pathlib.Path(__file__).resolve().parent.parent / "data" / "transpile_sample.jsonl"


def test_no_emptied_list_renders_a_text_its_dialect_does_not_read():
    """A sample of tools/emptied_list_sweep.py: the suite's transpile sample,
    every list emptied, in its own dialect and into two others."""
    rows = [(row["dialect"], row["sql"]) for row in map(json.loads, SAMPLE.read_text(encoding="utf-8").splitlines())]
    faults = []
    counts = emptied_lists.sweep(rows[::4], ["ansi", "lenient"], lambda *fault: faults.append(fault))
    assert counts["lists"] > 400
    assert counts["own empty list"] > 50
    assert faults == []
