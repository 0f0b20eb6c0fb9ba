"""Refusals a user can act on: transpile's RenderError names the construct in
SQL words, quotes the input's text of it and places it by the input's bytes
(not the transpiled text's); render_document into another dialect says the
same of the document's source. The rows are reproducers of the biggest
refusal classes of bench/bench_transpile_workload.py, and the cases where the
refusal used to name internal nodes or the transpiled text's bytes."""

import re

import pytest

import korvel

REFUSALS = [
    # what the refusal used to say in node names, or at the transpiled text's bytes
    ("snowflake", "duckdb", "SELECT v:a::int FROM t",
     "duckdb reads the semi-structured path as a name: `v:a` at bytes 7..10"),
    ("sqlite", "postgres", "CREATE TABLE t (a INT16)",
     "postgres reads the type as a user-defined type: `INT16` at bytes 18..23"),
    ("mysql", "postgres", "CREATE TABLE t (a INT) ENGINE=InnoDB",
     "postgres has no ENGINE table option: `ENGINE=InnoDB` at bytes 23..36"),
    ("sqlite", "duckdb", "DROP TRIGGER t1r1", "duckdb has no DROP TRIGGER statement: `DROP TRIGGER t1r1` at bytes "
                                              "0..17"),
    # the biggest classes of the workload
    ("duckdb", "sqlite", "SHOW t", "sqlite has no SHOW statement: `SHOW t` at bytes 0..6"),
    ("postgres", "mysql", "MERGE INTO t USING u ON true WHEN MATCHED THEN DELETE",
     "mysql has no MERGE statement: `MERGE INTO t USING u ON true WHEN MATCHED THEN DELETE` at bytes 0..53"),
    ("postgres", "ansi", "CREATE UNLOGGED TABLE t (a int)",
     "ansi has no CREATE UNLOGGED statement: `CREATE UNLOGGED TABLE t (a int)` at bytes 0..31"),
    ("duckdb", "ansi", "SELECT 'a' ^@ 'b'",
     "ansi has no `^@` operator: `'a' ^@ 'b'` at bytes 7..17"),
    ("mysql", "duckdb", "SELECT a DIV b FROM t",
     "duckdb has no spelling of an integer division of operands not visibly integer: `a DIV b` at bytes 7..14"),
    ("duckdb", "ansi", "SELECT 1 // 2",
     "ansi has no `//` operator: `1 // 2` at bytes 7..13"),
    ("postgres", "ansi", 'SELECT f("a b" := 1)',
     'ansi has no named arguments in a call: `f("a b" := 1)` at bytes 7..20'),
    ("duckdb", "ansi", "DELETE FROM t RETURNING a", "target does not support RETURNING at bytes 14..25"),
    ("postgres", "sqlite", "CREATE TABLE t2 (LIKE t INCLUDING ALL)",
     "sqlite has no INCLUDING or EXCLUDING options of LIKE: `INCLUDING ALL` at bytes 24..37"),
    ("postgres", "ansi", "INSERT INTO t VALUES (1) ON CONFLICT DO NOTHING",
     "target does not support ON CONFLICT at bytes 25..47"),
    ("duckdb", "ansi", "SELECT * FROM glob('*')", "target does not support table functions in FROM at bytes 14..23"),
    ("duckdb", "ansi", "SELECT $1, $2", "target does not support positional $n parameters at bytes 7..9"),
    ("sqlite", "ansi", "CREATE TABLE t (a, b, c)",
     "ansi has no such table definition: `(a, b, c)` at bytes 15..24"),
    ("postgres", "ansi", "CREATE TABLE t PARTITION OF p DEFAULT",
     "ansi has no PARTITION OF: `PARTITION OF p DEFAULT` at bytes 15..37"),
    ("postgres", "sqlite", "CREATE TABLE t (a int) WITH ()",
     "sqlite has no table storage parameters WITH (...): `WITH ()` at bytes 23..30"),
    ("duckdb", "ansi", "DROP VIEW IF EXISTS v",
     "ansi has no DROP VIEW IF EXISTS: `DROP VIEW IF EXISTS` at bytes 0..19"),
    ("sqlite", "ansi", "INSERT OR FAIL INTO t (a) VALUES (1)",
     "ansi has no INSERT OR: `INSERT OR` at bytes 0..9"),
    ("duckdb", "ansi", "SELECT * FROM a POSITIONAL JOIN b",
     "ansi reads the table differently, in its alias: `a` at bytes 14..15"),
    ("duckdb", "ansi", "SELECT (1, 2)",
     "ansi has no ROW(...) value here: `(1, 2)` at bytes 7..13"),
    ("duckdb", "ansi", "SELECT ?", "target does not support anonymous ? parameters at bytes 7..8"),
    ("mysql", "ansi", "SELECT @total, @@session.sql_mode", "target does not support @name user variables at bytes 7..13"),
    # among the names, literals and types the check passes over, and below them
    ("duckdb", "ansi", "SELECT a, 'x', CAST(b AS INT) + f(c, 2, $1) FROM t",
     "target does not support positional $n parameters at bytes 40..42"),
    ("duckdb", "ansi", "SELECT a FROM t WHERE b IN (SELECT c FROM glob('*') WHERE d = 1)",
     "target does not support table functions in FROM at bytes 42..51"),
    ("mysql", "ansi", "SELECT CAST(a AS CHAR) FROM t WHERE b = 'x' AND c < @limit",
     "target does not support @name user variables at bytes 52..58"),
    ("postgres", "ansi", "SELECT * FROM t WHERE a = ANY ('{1}')",
     "ansi has no comparison with ANY, SOME or ALL of a list: `a = ANY ('{1}')` at bytes 22..37"),
    ("duckdb", "ansi", 'SELECT a::STRUCT("a b" INT) FROM t',
     'ansi has no STRUCT type: `STRUCT("a b" INT)` at bytes 10..27'),
    # where the target stops, the construct of the input it stops in
    ("mysql", "postgres", "SELECT a XOR b FROM t",
     "postgres has no XOR operator: `a XOR b` at bytes 7..14"),
    ("postgres", "mysql", "SELECT * FROM t LIMIT (SELECT count(*) FROM u)",
     "mysql has no LIMIT of an expression: `LIMIT (SELECT count(*) FROM u)` at bytes 16..46"),
    # what the target lacks
    ("postgres", "sqlite", "SELECT DATE '1998-12-01' + 1",
     "sqlite has no DATE literal and reads it as a name: `DATE '1998-12-01'` at bytes 7..24"),
    ("postgres", "sqlite", "CREATE TABLE t (a INTEGER[])",
     "sqlite has no array type and reads it as another type: `INTEGER[]` at bytes 18..27"),
    ("postgres", "mysql", "EXECUTE p",
     "mysql reads the EXECUTE statement as an EXECUTE USING statement: `EXECUTE p` at bytes 0..9"),
    # the whole construct, with the parentheses its span leaves out
    ("postgres", "sqlite", "SELECT (string_to_array(s, ','))[2] FROM t",
     "sqlite reads the subscript as a call: `(string_to_array(s, ','))[2]` at bytes 7..35"),
    ("postgres", "sqlite", "SELECT * FROM t WHERE a = ANY ('{1}')",
     "sqlite reads the comparison as an operation: `a = ANY ('{1}')` at bytes 22..37"),
    # a place after a long script is the input's
    ("postgres", "mysql", "SELECT 1;\n" * 1000 + "SELECT a FROM t ORDER BY a OFFSET 5",
     "mysql has no OFFSET without LIMIT: `OFFSET 5` at bytes 10027..10035"),
]

# an internal node's name: CamelCase
NODE_NAME = re.compile(r"\b[A-Z][a-z]+[A-Z][A-Za-z]*\b")


@pytest.mark.parametrize("source, target, sql, message", REFUSALS)
def test_a_refusal_names_the_construct_at_the_inputs_bytes(source, target, sql, message):
    with pytest.raises(korvel.RenderError) as info:
        korvel.transpile(sql, source_dialect=source, target_dialect=target)
    assert str(info.value) == message
    outside_quotes = re.sub(r"`(?:[^`]|``)*`", "", message)
    assert not NODE_NAME.search(outside_quotes)
    # the quoted construct, last, is the input's text at the bytes given
    quoted = re.search(r"`((?:[^`]|``)*)` at bytes \d+\.\.\d+$", message)
    start, end = map(int, re.search(r" at bytes (\d+)\.\.(\d+)$", message).groups())
    if quoted:
        assert sql.encode()[start:end].decode() == quoted.group(1)


@pytest.mark.parametrize("source, target, sql, message", REFUSALS[:4])
def test_render_document_refuses_as_transpile_does(source, target, sql, message):
    with pytest.raises(korvel.RenderError) as info:
        korvel.render_document(korvel.parse(sql, dialect=source), dialect=target)
    assert str(info.value) == message


# A document whose nodes' spans hold none of its source's text (written by
# hand, spans all 0..0): no statement holds the place where the target
# stopped, which is still the source's, with the target's expectation after.
@pytest.mark.parametrize("source, target, sql, message", [
    ("mysql", "postgres", "SELECT a XOR b FROM t",
     "postgres does not read the transpiled text here: `b` at bytes 13..14 "
     "(expected `;` or end of input after a statement, found b)"),
])
def test_a_document_without_spans_is_refused_at_its_sources_bytes(source, target, sql, message):
    document = re.sub(r'"span":\{"start":\d+,"end":\d+\}', '"span":{"start":0,"end":0}',
                      korvel.parse(sql, dialect=source))
    with pytest.raises(korvel.RenderError) as info:
        korvel.render_document(document, dialect=target)
    assert str(info.value) == message


# An operator the target lacks between operands in parentheses is named
# alone: the parentheses written around its operands (and around them again)
# are theirs, quoted with the operation, never part of the operator's name.
OPERATORS_BETWEEN_PARENTHESES = [
    # (of operands the tree shows to be booleans, XOR is written as <>)
    ("mysql", "postgres", "SELECT (a + 1) XOR (b - 2) FROM t",
     "postgres has no XOR operator: `(a + 1) XOR (b - 2)` at bytes 7..26"),
    ("mysql", "postgres", "SELECT ((a)) XOR b FROM t", "postgres has no XOR operator: `((a)) XOR b` at bytes 7..18"),
    # the operation's own parentheses are no part of its text
    ("mysql", "duckdb", "SELECT ((a) XOR ((b))) FROM t", "duckdb has no XOR operator: `(a) XOR ((b))` at bytes 8..21"),
    ("mysql", "sqlite", "SELECT (a) XOR (b) XOR (c) FROM t", "sqlite has no XOR operator: `(a) XOR (b)` at bytes 7..18"),
    ("mysql", "postgres", "SELECT f((a) XOR b) FROM t", "postgres has no XOR operator: `(a) XOR b` at bytes 9..18"),
    ("mysql", "postgres", "SELECT -(a) XOR (b) FROM t", "postgres has no XOR operator: `-(a) XOR (b)` at bytes 7..19"),
    ("mysql", "postgres", "SELECT ( a )\nXOR\n( ( b ) ) FROM t",
     "postgres has no XOR operator: `( a )\nXOR\n( ( b ) )` at bytes 7..26"),
    ("postgres", "lenient", "SELECT (NULL) ^@ ('h')", "lenient has no `^@` operator: `(NULL) ^@ ('h')` at bytes 7..22"),
    ("postgres", "sqlite", "SELECT (a) @> (b)", "sqlite has no `@>` operator: `(a) @> (b)` at bytes 7..17"),
    ("postgres", "mysql", "SELECT (a)::int ~ (b) FROM t", "mysql has no `~` operator: `(a)::int ~ (b)` at bytes 7..21"),
    # a run of parentheses longer than the parser reads in one frame, and an
    # operand a trial read and kept, taken again
    ("mysql", "postgres", "SELECT " + "(" * 40 + "a" + ")" * 40 + " XOR (((b))) FROM t",
     "postgres has no XOR operator: `" + "(" * 40 + "a" + ")" * 40 + " XOR (((b)))` at bytes 7..100"),
    ("postgres", "lenient", "SELECT (NULL) ^@ ((('h')))", "lenient has no `^@` operator: `(NULL) ^@ ((('h')))` at bytes 7..26"),
    # a prefix and a postfix operator
    ("postgres", "mysql", "SELECT |/ (25)", "mysql has no `|/` operator: `|/ (25)` at bytes 7..14"),
    ("duckdb", "postgres", "SELECT (5)!", "postgres has no `!` operator: `(5)!` at bytes 7..11"),
]


# The parser counts the parentheses, so a comment between them and the
# operator is passed as the blanks are, whatever parenthesis it holds. (A
# document's tree counts none: its source's parentheses are balanced around
# the span, which such a comment misleads, so these are transpile's alone.)
COMMENTED_PARENTHESES = [
    ("mysql", "postgres", "SELECT (a) /* ( */ XOR (b) FROM t",
     "postgres has no XOR operator: `(a) /* ( */ XOR (b)` at bytes 7..26"),
    ("mysql", "postgres", "SELECT (a /* ) */) XOR /* c */ (b) FROM t",
     "postgres has no XOR operator: `(a /* ) */) XOR /* c */ (b)` at bytes 7..34"),
]


def assert_refused(source, target, sql, message, document):
    with pytest.raises(korvel.RenderError) as info:
        korvel.transpile(sql, source_dialect=source, target_dialect=target)
    assert str(info.value) == message
    if document:
        # a document of the same text says the same, its parentheses found in its source
        with pytest.raises(korvel.RenderError) as info:
            korvel.render_document(korvel.parse(sql, dialect=source), dialect=target)
        assert str(info.value) == message


@pytest.mark.parametrize("source, target, sql, message, document",
                         [row + (True,) for row in OPERATORS_BETWEEN_PARENTHESES] +
                         [row + (False,) for row in COMMENTED_PARENTHESES])
def test_an_operator_between_parenthesized_operands_is_named_alone(source, target, sql, message, document):
    assert_refused(source, target, sql, message, document)


# A query or set operation in parentheses the target reads none of quotes
# every pair written around it, each the construct's: the parser counts them
# on the operand, whose span leaves them out.
QUERIES_IN_PARENTHESES = [
    ("postgres", "sqlite", "SELECT 1 UNION ((SELECT 2 ORDER BY 1))",
     "sqlite has no ORDER BY in an operand of a set operation: `((SELECT 2 ORDER BY 1))` at bytes 15..38"),
    ("duckdb", "sqlite", "((SELECT 1 LIMIT 1))",
     "sqlite has no query in parentheses as a statement: `((SELECT 1 LIMIT 1))` at bytes 0..20"),
    ("duckdb", "sqlite", "CREATE VIEW v AS ((SELECT 1 ORDER BY 1))",
     "sqlite has no CREATE VIEW of a query in parentheses: `((SELECT 1 ORDER BY 1))` at bytes 17..40"),
    ("duckdb", "sqlite", "INSERT INTO t ( /* c */ VALUES (1))",
     "sqlite has no INSERT of a query in parentheses: `( /* c */ VALUES (1))` at bytes 14..35"),
    ("duckdb", "sqlite", "CREATE VIEW v AS ( /* ) */ (SELECT 1 ORDER BY 1))",
     "sqlite has no CREATE VIEW of a query in parentheses: `( /* ) */ (SELECT 1 ORDER BY 1))` at bytes 17..49"),
]


# The same where a document's tree, which counts none, finds fewer in its
# source (a pair past the first around a set operation, a comment holding a
# parenthesis between two pairs): transpile's alone.
COUNTED_PARENTHESES = [
    ("postgres", "sqlite", "(((SELECT a FROM t UNION ALL SELECT !!b FROM u))) EXCEPT SELECT a FROM t",
     "sqlite has no set operation in parentheses as an operand of another: "
     "`(((SELECT a FROM t UNION ALL SELECT !!b FROM u)))` at bytes 0..49"),
    ("postgres", "sqlite", "( /* ) */ (SELECT a FROM t UNION ALL SELECT !!b FROM u)) EXCEPT SELECT a FROM t",
     "sqlite has no set operation in parentheses as an operand of another: "
     "`( /* ) */ (SELECT a FROM t UNION ALL SELECT !!b FROM u))` at bytes 0..56"),
    ("postgres", "sqlite", "SELECT 1 UNION ( /* ( */ (SELECT 2 LIMIT 1))",
     "sqlite has no LIMIT in an operand of a set operation: `( /* ( */ (SELECT 2 LIMIT 1))` at bytes 15..44"),
    ("duckdb", "sqlite", "( /* ) */ (SELECT 1 LIMIT 1))",
     "sqlite has no query in parentheses as a statement: `( /* ) */ (SELECT 1 LIMIT 1))` at bytes 0..29"),
]


@pytest.mark.parametrize("source, target, sql, message, document",
                         [row + (True,) for row in QUERIES_IN_PARENTHESES] +
                         [row + (False,) for row in COUNTED_PARENTHESES])
def test_a_query_in_parentheses_is_quoted_with_all_of_them(source, target, sql, message, document):
    assert_refused(source, target, sql, message, document)
