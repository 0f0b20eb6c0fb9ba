"""render_fragment: one statement, query, expression or data type of a parse
document, named by its node id, rendered alone.

The ids in the tables are the parser's own: a node's parts take their ids
before the node, so the ids count up from the first leaf of the statement.
"""

import json

import pytest

import korvel
from helpers import load_document, word_sym
from documents import edit_document, node_ids

NOT_FOUND = (
    "no standalone-renderable node with id {}: the fragment API renders only complete expressions, queries, "
    "statements, and data types; the id may be absent or may name a context-dependent node (such as a join "
    "constraint, select item, or order-by term) that cannot render on its own"
)

ARITHMETIC = "SELECT a + 1 AS x FROM t WHERE CAST(b AS INT) > 2"
SUBQUERY = "SELECT x FROM t WHERE x IN (SELECT y FROM u) ORDER BY x"
JOIN = "SELECT * FROM a JOIN b ON a.k = b.k"
WINDOW = "SELECT count(*) OVER w FROM t WINDOW w AS (ORDER BY x)"
CTE = "WITH c AS (SELECT 1) SELECT * FROM c"
SCALAR = "SELECT (SELECT 1) + 2"
UPDATE = "UPDATE t SET a = a + 1 WHERE b = 2"
INSERT = "INSERT INTO t (a) SELECT x FROM u"


def fragment(sql, node_id, dialect="ansi", mode="canonical", source_dialect="ansi"):
    return korvel.render_fragment(korvel.parse(sql, dialect=source_dialect), node_id, dialect=dialect, mode=mode)


@pytest.mark.parametrize(
    "sql, node_id, expected",
    [
        # expressions, by the id of the Expr node
        (ARITHMETIC, 2, "a"),
        (ARITHMETIC, 4, "1"),
        (ARITHMETIC, 5, "a + 1"),
        (ARITHMETIC, 12, "b"),
        (ARITHMETIC, 14, "CAST(b AS INTEGER)"),
        (ARITHMETIC, 17, "CAST(b AS INTEGER) > 2"),
        (JOIN, 12, "a.k = b.k"),
        (WINDOW, 5, "count(*) OVER w"),
        (WINDOW, 12, "x"),
        # the target type of a cast, alone
        (ARITHMETIC, 13, "INTEGER"),
        # a subquery's Query without the surrounding expression, and the expression
        (SUBQUERY, 17, "SELECT y FROM u"),
        (SUBQUERY, 18, "x IN (SELECT y FROM u)"),
        (CTE, 7, "SELECT 1"),
        (SCALAR, 6, "SELECT 1"),
        (SCALAR, 7, "(SELECT 1)"),
        (SCALAR, 10, "(SELECT 1) + 2"),
        # inside data-changing statements: assigned values, conditions, sources
        (UPDATE, 8, "a + 1"),
        (UPDATE, 15, "b = 2"),
        (UPDATE, 18, "UPDATE t SET a = a + 1 WHERE b = 2"),
        (INSERT, 12, "SELECT x FROM u"),
        (INSERT, 15, "INSERT INTO t (a) SELECT x FROM u"),
        # the query of a statement and the statement carry different ids
        (ARITHMETIC, 20, "SELECT a + 1 AS x FROM t WHERE CAST(b AS INTEGER) > 2"),
        (ARITHMETIC, 21, "SELECT a + 1 AS x FROM t WHERE CAST(b AS INTEGER) > 2"),
        (SUBQUERY, 25, "SELECT x FROM t WHERE x IN (SELECT y FROM u) ORDER BY x"),
    ],
)
def test_fragment_text(sql, node_id, expected):
    assert fragment(sql, node_id) == expected


@pytest.mark.parametrize(
    "sql, node_id",
    [
        (ARITHMETIC, 1),  # an identifier
        (ARITHMETIC, 3),  # the Literal record inside its Expr
        (ARITHMETIC, 6),  # an alias
        (ARITHMETIC, 7),  # a select item
        (ARITHMETIC, 9),  # a table factor
        (ARITHMETIC, 10),  # a FROM item with its joins
        (ARITHMETIC, 18),  # a SELECT core
        (ARITHMETIC, 19),  # the set-expression arm holding it
        (ARITHMETIC, 22),  # past every id of the document
        (ARITHMETIC, 2**32 - 1),
        (SUBQUERY, 23),  # an ORDER BY item
        (JOIN, 13),  # a join constraint
        (JOIN, 15),  # a join
        (WINDOW, 4),  # the call record inside its Expr
        (WINDOW, 14),  # a window definition
        (WINDOW, 15),  # a named window
        (CTE, 9),  # a CTE
        (UPDATE, 10),  # an assignment
        (UPDATE, 16),  # a WHERE clause record
        (UPDATE, 17),  # a statement's payload
        (INSERT, 3),  # an insert target
        (INSERT, 13),  # the source wrapping the query
        ("", 1),  # no statements at all
    ],
)
def test_id_of_no_standalone_node_is_not_found(sql, node_id):
    with pytest.raises(korvel.UnsupportedNodeRenderError) as info:
        fragment(sql, node_id)
    assert str(info.value) == NOT_FOUND.format(node_id)


def test_statement_fragment_is_that_statement_rendered_alone():
    document = korvel.parse("SELECT 1; SELECT a, b FROM t WHERE a = 'x'")
    ids = node_ids(document)
    second = load_document(document)["statements"][1]["Query"]["meta"]["node_id"]
    assert second == max(ids)
    assert korvel.render_fragment(document, second) == korvel.render_sql("SELECT a, b FROM t WHERE a = 'x'")


@pytest.mark.parametrize(
    "sql, node_id, dialect, mode, expected",
    [
        (ARITHMETIC, 17, "ansi", "parenthesized", "(CAST(b AS INTEGER) > 2)"),
        (ARITHMETIC, 5, "ansi", "redacted", "id + ?"),
        (ARITHMETIC, 21, "ansi", "redacted", "SELECT id + ? AS id FROM id WHERE CAST(id AS INTEGER) > ?"),
        ("SELECT CAST(a AS VARCHAR)", 3, "ansi", "canonical", "CHARACTER VARYING"),
        ("SELECT CAST(a AS VARCHAR)", 3, "postgres", "canonical", "VARCHAR"),
        ("SELECT CAST(a AS VARCHAR)", 4, "postgres", "canonical", "CAST(a AS VARCHAR)"),
    ],
)
def test_mode_and_dialect_apply_to_a_fragment(sql, node_id, dialect, mode, expected):
    assert fragment(sql, node_id, dialect=dialect, mode=mode) == expected


# a tree of another dialect takes the target's spellings of names and strings, as render_document does: mysql
# reads "a b" as a string, bigquery's "s" is one
@pytest.mark.parametrize(
    "sql, source, target, expected, first_item",
    [
        ('SELECT "a b" FROM t', "postgres", "mysql", "SELECT `a b` FROM t", "`a b`"),
        ('SELECT "a b" FROM t', "postgres", "postgres", 'SELECT "a b" FROM t', '"a b"'),
        ('SELECT "s", `c` FROM t', "bigquery", "postgres", "SELECT 's', c FROM t", "'s'"),
        ("SELECT `a b` FROM t", "mysql", "duckdb", 'SELECT "a b" FROM t', '"a b"'),
    ],
)
def test_a_fragment_of_another_dialect_takes_the_targets_spellings(sql, source, target, expected, first_item):
    document = korvel.parse(sql, dialect=source)
    assert korvel.render_fragment(document, max(node_ids(document)), dialect=target) == expected
    assert korvel.render_document(document, dialect=target) == expected
    # the first item's expression alone (id 2: its name part, id 1, is no fragment)
    assert korvel.render_fragment(document, 2, dialect=target) == first_item


# a string of the document's own dialect stands as written, whatever escapes, quotes and parts it holds; one of
# another dialect takes the target's spelling of its characters where the target reads the text otherwise
@pytest.mark.parametrize(
    "sql, source, target, expected",
    [
        ('SELECT "a\\\\b" AS s', "mysql", "mysql", 'SELECT "a\\\\b" AS s'),
        ("SELECT 'a\\%b' AS s", "mysql", "mysql", "SELECT 'a\\%b' AS s"),
        ('SELECT "a\\nb" AS s', "mysql", "mysql", 'SELECT "a\\nb" AS s'),
        ("SELECT 'a' 'b' AS s", "mysql", "mysql", "SELECT 'a' 'b' AS s"),
        ("SELECT E'a\\nb' AS s", "postgres", "postgres", "SELECT E'a\\nb' AS s"),
        ("SELECT U&'d\\0061t' AS s", "postgres", "postgres", "SELECT U&'d\\0061t' AS s"),
        ('SELECT "a\\nb" AS s', "mysql", "postgres", "SELECT E'a\\nb' AS s"),
        ('SELECT "it\'s" AS s', "mysql", "duckdb", "SELECT 'it''s' AS s"),
        ("SELECT 'a\\\\b' AS s", "mysql", "postgres", "SELECT 'a\\b' AS s"),
    ],
)
def test_a_fragments_strings_take_the_targets_spelling_only_where_it_reads_them_otherwise(sql, source, target,
                                                                                          expected):
    document = korvel.parse(sql, dialect=source)
    assert korvel.render_fragment(document, max(node_ids(document)), dialect=target) == expected
    assert korvel.render_document(document, dialect=target) == expected


# a statement of the document's own dialect renders as a fragment as the document does: nothing in it is
# respelled as if it came from elsewhere, so nothing is refused that render_document writes
@pytest.mark.parametrize(
    "sql, dialect",
    [
        ("SELECT r'^\\d+$' AS s", "bigquery"),
        ("SELECT 'a\\qb' AS s", "bigquery"),
        ('SELECT "a\\\\b" AS s', "hive"),
        ("SELECT 'C:\\\\dir'", "clickhouse"),
        ("SELECT '''tab\\t'''", "snowflake"),
        ("SELECT B'101'", "mysql"),
        ("SELECT * FROM t WHERE h = 0x4142", "mysql"),
        ("SELECT U&'\\0041'", "duckdb"),
        ('SELECT SUM(a) FROM "from" WHERE b BETWEEN 1 AND 2', "sqlite"),
        ("SELECT CAST(y AS BOOLEAN) FROM t", "sqlite"),
        ("CREATE TABLE t (d VARBINARY(4))", "postgres"),
        ("SELECT (ROW(a, b)).ROW(3, 4)", "lenient"),
    ],
)
def test_a_statement_of_the_documents_own_dialect_renders_as_the_document_does(sql, dialect):
    document = korvel.parse(sql, dialect=dialect)
    written = korvel.render_document(document, dialect=dialect)
    assert written == korvel.render_sql(sql, dialect=dialect)
    assert korvel.render_fragment(document, max(node_ids(document)), dialect=dialect) == written


@pytest.mark.parametrize(
    "sql, refusal",
    [
        ("SELECT $1 + 1", "target does not support positional $n parameters at bytes 7..9"),
        ("SELECT * FROM ONLY t", "target does not support ONLY inheritance suppression at bytes 14..20"),
    ],
)
def test_fragment_skips_the_capability_check(sql, refusal):
    document = korvel.parse(sql, dialect="lenient")
    with pytest.raises(korvel.RenderError) as info:
        korvel.render_document(document, dialect="mysql")
    assert str(info.value) == refusal
    statement = max(node_ids(document))
    assert korvel.render_fragment(document, statement, dialect="mysql") == sql


# ---- ids shared by two nodes (an edited document) --------------------------------


def _set_id(node, node_id):
    node["meta"]["node_id"] = node_id


def _select(statements):
    return statements[0]["Query"]["query"]["body"]["Select"]["select"]


FULL = "SELECT a + 1 AS x FROM t WHERE CAST(b AS INTEGER) > 2"


@pytest.mark.parametrize(
    "edit, node_id, expected",
    [
        # a statement before its children
        (lambda s: _set_id(s[0]["Query"], 5), 5, FULL),
        # a query's own id before anything inside it
        (lambda s: _set_id(s[0]["Query"]["query"], 17), 17, FULL),
        # an earlier node in walk order before a later one: the select list before WHERE
        (lambda s: _set_id(_select(s)["projection"][0]["Expr"]["expr"]["BinaryOp"], 17), 17, "a + 1"),
        # an expression before the data type inside it
        (
            lambda s: _set_id(_select(s)["selection"]["BinaryOp"]["left"]["Cast"]["data_type"]["Integer"], 14),
            14,
            "CAST(b AS INTEGER)",
        ),
    ],
)
def test_shared_id_resolves_to_the_first_node_in_walk_order(edit, node_id, expected):
    document = edit_document(korvel.parse(ARITHMETIC), edit)
    assert korvel.render_fragment(document, node_id) == expected


def test_shared_id_across_statements_resolves_to_the_earlier_statement():
    def edit(statements):
        _set_id(statements[1]["Query"], statements[0]["Query"]["meta"]["node_id"])

    document = edit_document(korvel.parse("SELECT 1; SELECT 2"), edit)
    first = load_document(document)["statements"][0]["Query"]["meta"]["node_id"]
    assert korvel.render_fragment(document, first) == "SELECT 1"


# ---- failures, in the order the call meets them ---------------------------------


def test_dialect_is_resolved_first():
    with pytest.raises(korvel.DialectError):
        korvel.render_fragment("{", 0, dialect="nope", mode="nope")


def test_document_is_read_before_the_id_is_checked():
    with pytest.raises(korvel.SerializationError) as info:
        korvel.render_fragment("{", 0)
    assert str(info.value).startswith("failed to deserialize parse document: ")


def test_document_failing_validation_is_a_serialization_error():
    def edit(statements):
        statements[0]["Query"]["meta"]["span"] = {"start": 0, "end": 99}

    document = edit_document(korvel.parse("SELECT 1"), edit)
    with pytest.raises(korvel.SerializationError) as info:
        korvel.render_fragment(document, 1)
    assert str(info.value) == (
        "failed to deserialize parse document: node visit_statement carries span 0..99, out of bounds for the "
        "8-byte source (requires start <= end <= source length)"
    )


def test_id_zero_is_refused_before_the_mode_is_parsed():
    with pytest.raises(korvel.UnsupportedNodeRenderError) as info:
        fragment("SELECT 1", 0, mode="pretty")
    assert str(info.value) == "node id must be non-zero"


def test_unknown_mode_is_a_render_error():
    with pytest.raises(korvel.RenderError) as info:
        fragment("SELECT 1", 1, mode="pretty")
    assert str(info.value) == 'unknown render mode "pretty"; valid modes are canonical, redacted, parenthesized'


def test_unknown_mode_is_reported_before_a_missing_node():
    with pytest.raises(korvel.RenderError):
        fragment("SELECT 1", 999, mode="pretty")


def test_a_statement_and_the_expression_inside_it_render_as_fragments():
    # KILL 5 as a document: the statement and its id expression render
    # alone; the payload record is no renderable node
    statement = {
        "Kill": {
            "kill": {
                "target": "Unspecified",
                "id": {
                    "Literal": {
                        "literal": {"kind": "Integer", "meta": {"span": {"start": 5, "end": 6}, "node_id": 1}},
                        "meta": {"span": {"start": 5, "end": 6}, "node_id": 2},
                    }
                },
                "meta": {"span": {"start": 0, "end": 6}, "node_id": 3},
            },
            "meta": {"span": {"start": 0, "end": 6}, "node_id": 4},
        }
    }
    document = load_document(korvel.parse(""))
    document["source"] = "KILL 5"
    document["statements"] = [statement]
    document = json.dumps(document)
    assert korvel.render_fragment(document, 2) == "5"
    assert korvel.render_fragment(document, 4) == "KILL 5"
    with pytest.raises(korvel.UnsupportedNodeRenderError):
        korvel.render_fragment(document, 3)


def test_hand_written_storage_statement_renders_as_a_fragment():
    # DROP LOGFILE GROUP written by hand as a document; its name is symbol 1,
    # the resolver's first keyword symbol `a`
    meta = {"span": {"start": 0, "end": 20}, "node_id": 2}
    drop = {"name": {"sym": word_sym("a"), "quote": "None", "meta": {"span": {"start": 19, "end": 20}, "node_id": 1}},
            "options": [], "meta": meta}
    document = load_document(korvel.parse(""))
    document["source"] = "DROP LOGFILE GROUP g"
    document["statements"] = [{"DropLogfileGroup": {"drop": drop, "meta": {**meta, "node_id": 3}}}]
    assert korvel.render_fragment(json.dumps(document), 3) == "DROP LOGFILE GROUP a"


def test_statement_inside_explain_renders_alone():
    # EXPLAIN wrapped by hand around the statement of "SELECT 1"; the
    # wrapper's nodes carry no source position
    nowhere = {"start": 4294967295, "end": 0}
    document = load_document(korvel.parse("SELECT 1"))
    inner = document["statements"][0]
    explain = {
        "spelling": "Explain",
        "parenthesized": False,
        "options": [],
        "statement": inner,
        "meta": {"span": nowhere, "node_id": 100},
    }
    document["statements"] = [{"Explain": {"explain": explain, "meta": {"span": nowhere, "node_id": 101}}}]
    document = json.dumps(document)
    assert korvel.render_fragment(document, inner["Query"]["meta"]["node_id"]) == "SELECT 1"
    assert korvel.render_fragment(document, inner["Query"]["query"]["meta"]["node_id"]) == "SELECT 1"
    with pytest.raises(korvel.UnsupportedNodeRenderError):
        korvel.render_fragment(document, 100)
