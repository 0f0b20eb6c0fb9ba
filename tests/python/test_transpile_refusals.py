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
     "the target dialect reads the semi-structured path `v:a` as a name at bytes 7..10"),
    ("mysql", "postgres", "CREATE TABLE t (a MEDIUMINT)",
     "the target dialect reads the type `MEDIUMINT` as a user-defined type at bytes 18..27"),
    ("mysql", "postgres", "CREATE TABLE t (a INT) ENGINE=InnoDB",
     "the target dialect does not read `ENGINE` in the CREATE TABLE statement: it expects `;` or end of input "
     "after a statement there at bytes 23..29"),
    ("sqlite", "duckdb", "DROP TRIGGER t1r1", "the target dialect has no `DROP TRIGGER` statement at bytes 0..12"),
    # the biggest classes of the workload
    ("duckdb", "sqlite", "SHOW t", "the target dialect has no `SHOW` statement at bytes 0..4"),
    ("postgres", "mysql", "MERGE INTO t USING u ON true WHEN MATCHED THEN DELETE",
     "the target dialect has no `MERGE` statement at bytes 0..5"),
    ("postgres", "ansi", "CREATE UNLOGGED TABLE t (a int)",
     "the target dialect has no `CREATE UNLOGGED` statement at bytes 0..15"),
    ("duckdb", "ansi", "SELECT 'a' ^@ 'b'",
     "the target dialect does not read `^@` in the operation `'a' ^@ 'b'`: it expects `;` or end of input after a statement there "
     "at bytes 11..13"),
    ("mysql", "duckdb", "SELECT a DIV b FROM t",
     "the target dialect duckdb has no spelling of the integer division `a DIV b` of operands not visibly integer "
     "at bytes 7..14"),
    ("duckdb", "ansi", "SELECT 1 // 2",
     "the target dialect does not read `//` in the operation `1 // 2`: it expects an expression there at bytes 9..11"),
    ("postgres", "ansi", 'SELECT f("a b" := 1)',
     "the target dialect does not read `:=` in the call `f(\"a b\" := 1)`: it expects `)` to close the function "
     "call there at bytes 15..17"),
    ("duckdb", "ansi", "DELETE FROM t RETURNING a", "target does not support RETURNING at bytes 14..25"),
    ("postgres", "sqlite", "CREATE TABLE t2 (LIKE t INCLUDING ALL)",
     "the target dialect does not read `ALL` in the CREATE TABLE statement: it expects a column constraint there "
     "at bytes 34..37"),
    ("postgres", "ansi", "INSERT INTO t VALUES (1) ON CONFLICT DO NOTHING",
     "target does not support ON CONFLICT at bytes 25..47"),
    ("duckdb", "ansi", "SELECT * FROM glob('*')", "target does not support table functions in FROM at bytes 14..23"),
    ("duckdb", "ansi", "SELECT $1, $2", "target does not support positional $n parameters at bytes 7..9"),
    ("sqlite", "ansi", "CREATE TABLE t (a, b, c)",
     "the target dialect does not read `,` in the CREATE TABLE statement: it expects a data type there "
     "at bytes 17..18"),
    ("postgres", "ansi", "CREATE TABLE t PARTITION OF p DEFAULT",
     "the target dialect does not read `PARTITION` in the CREATE TABLE statement: it expects `(` to open the table "
     "definition there at bytes 15..24"),
    ("postgres", "sqlite", "CREATE TABLE t (a int) WITH ()",
     "the target dialect does not read `WITH` in the CREATE TABLE statement: it expects `;` or end of input after "
     "a statement there at bytes 23..27"),
    ("duckdb", "ansi", "DROP VIEW IF EXISTS v",
     "the target dialect does not read `EXISTS` in the DROP statement: it expects `;` or end of input after a "
     "statement there at bytes 13..19"),
    ("sqlite", "ansi", "INSERT OR FAIL INTO t (a) VALUES (1)",
     "the target dialect does not read `OR` in the INSERT statement: it expects `INTO` there at bytes 7..9"),
    ("duckdb", "ansi", "SELECT * FROM a POSITIONAL JOIN b",
     "the target dialect reads the table `a` differently, in its alias at bytes 14..15"),
    ("duckdb", "ansi", "SELECT (1, 2)",
     "the target dialect does not read `,` in the row `(1, 2)`: it expects `)` there at bytes 9..10"),
    ("duckdb", "ansi", "SELECT ?", "target does not support anonymous ? parameters at bytes 7..8"),
    ("mysql", "ansi", "SELECT @total, @@session.sql_mode", "target does not support @name user variables at bytes 7..13"),
    ("postgres", "ansi", "SELECT * FROM t WHERE a = ANY ('{1}')",
     "the target dialect does not read `'{1}'` in the comparison `a = ANY ('{1}')`: it expects a subquery there "
     "at bytes 31..36"),
    ("duckdb", "ansi", 'SELECT a::STRUCT("a b" INT) FROM t',
     "the target dialect does not read `\"a b\"` in the type `STRUCT(\"a b\" INT)`: it expects an unsigned integer type modifier there "
     "at bytes 17..22"),
    # where the target stops, the construct of the input it stops in
    ("mysql", "postgres", "SELECT a XOR b FROM t",
     "the target dialect does not read `b` in the operation `a XOR b`: it expects `;` or end of input after a "
     "statement there at bytes 13..14"),
    ("postgres", "mysql", "SELECT * FROM t LIMIT (SELECT count(*) FROM u)",
     "the target dialect does not read `(SELECT count(*) FROM u)` in the query: it expects an integer literal or "
     "`?` placeholder as the `LIMIT`/`OFFSET` count there at bytes 22..46"),
    # what the target lacks
    ("postgres", "sqlite", "SELECT DATE '1998-12-01' + 1",
     "the target dialect has no DATE literal: it reads `DATE '1998-12-01'` as a name at bytes 7..24"),
    ("postgres", "sqlite", "CREATE TABLE t (a INTEGER[])",
     "the target dialect has no array type: it reads `INTEGER[]` as another type at bytes 18..27"),
    ("postgres", "mysql", "EXECUTE p",
     "the target dialect reads the EXECUTE statement `EXECUTE p` as an EXECUTE USING statement at bytes 0..9"),
    # the whole construct, with the parentheses its span leaves out
    ("postgres", "sqlite", "SELECT (string_to_array(s, ','))[2] FROM t",
     "the target dialect reads the subscript `(string_to_array(s, ','))[2]` as a call at bytes 7..35"),
    ("postgres", "sqlite", "SELECT * FROM t WHERE a = ANY ('{1}')",
     "the target dialect reads the comparison `a = ANY ('{1}')` as an operation at bytes 22..37"),
    # a place after a long script is the input's
    ("postgres", "mysql", "SELECT 1;\n" * 1000 + "SELECT a FROM t ORDER BY a OFFSET 5",
     "the target dialect does not read `OFFSET` in the query: it expects `;` or end of input after a statement "
     "there at bytes 10027..10033"),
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
    # the quoted construct is the input's text at the bytes given
    quoted = re.match(r"[^`]*`((?:[^`]|``)*)`", message)
    start, end = map(int, re.search(r" at bytes (\d+)\.\.(\d+)$", message).groups())
    if quoted:
        assert sql.encode()[start:end].decode() == quoted.group(1)


@pytest.mark.parametrize("source, target, sql, message", REFUSALS[:4])
def test_render_document_refuses_as_transpile_does(source, target, sql, message):
    with pytest.raises(korvel.RenderError) as info:
        korvel.render_document(korvel.parse(sql, dialect=source), dialect=target)
    assert str(info.value) == message
