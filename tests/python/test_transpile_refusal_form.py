"""Every transpile refusal has one form: the target dialect by its name, what it does instead in SQL words, and
the input's construct, quoted last with its bytes in the input; the construct is the innermost one whose rendering
the target could not read. Over a fixed sample of a corpus of real statements (tools/transpile_refusals.py writes
it and checks the whole corpus), and the rows where the target's grammar stopped away from the cause."""

import json
import pathlib

import pytest

import korvel
from helpers import load_tool

refusal_form = load_tool("transpile_refusals")

SAMPLE = [json.loads(line) for line in
          (pathlib.Path(__file__).parent.parent / "data" / "transpile_sample.jsonl").read_text(encoding="utf-8")
          .splitlines()]


def refusal(sql, source, target):
    with pytest.raises(korvel.RenderError) as info:
        korvel.transpile(sql, source_dialect=source, target_dialect=target)
    return str(info.value)


@pytest.mark.parametrize("source, target, sql, message", [
    # the target reads `XOR` as an alias of `a`, and stops at `b`
    ("mysql", "postgres", "SELECT a XOR b FROM t", "postgres has no XOR operator: `a XOR b` at bytes 7..14"),
    # duckdb reads `addr:` as a prefix alias, and stops at AS
    ("snowflake", "duckdb", "SELECT addr:number AS number FROM t",
     "duckdb reads the `:` path as a name with an alias: `addr:number` at bytes 7..18"),
    # the target stops at the end, wanting an expression after ALL
    ("snowflake", "postgres", "SELECT a, count(*) FROM t GROUP BY ALL",
     "postgres has no GROUP BY ALL: `GROUP BY ALL` at bytes 26..38"),
    # ... and before the next clause, which it reads: the clause it lacks, and nothing of the next one
    ("snowflake", "postgres", "SELECT a, count(*) FROM t GROUP BY ALL\nORDER BY a",
     "postgres has no GROUP BY ALL: `GROUP BY ALL` at bytes 26..38"),
    ("duckdb", "postgres", "SELECT a, count(*) FROM t GROUP BY ALL HAVING count(*) > 1 ORDER BY ALL",
     "postgres has no GROUP BY ALL: `GROUP BY ALL` at bytes 26..38"),
    ("duckdb", "postgres", "SELECT a FROM t GROUP BY ALL LIMIT 1", "postgres has no GROUP BY ALL: `GROUP BY ALL` at bytes 16..28"),
    ("duckdb", "postgres", "SELECT a FROM t GROUP BY ALL UNION SELECT 1",
     "postgres has no GROUP BY ALL: `GROUP BY ALL` at bytes 16..28"),
    # ... in a WITH query or a derived table: the clause, not the construct holding the query
    ("snowflake", "postgres", "WITH c AS (SELECT a, count(*) FROM t GROUP BY ALL) SELECT * FROM c",
     "postgres has no GROUP BY ALL: `GROUP BY ALL` at bytes 37..49"),
    ("snowflake", "postgres", "SELECT * FROM (SELECT a, count(*) FROM t GROUP BY ALL) AS s",
     "postgres has no GROUP BY ALL: `GROUP BY ALL` at bytes 41..53"),
    # the target reads QUALIFY as an alias of t, and stops at the call
    ("duckdb", "postgres", "SELECT a FROM t QUALIFY row_number() OVER () = 1",
     "postgres has no QUALIFY: `QUALIFY` at bytes 16..23"),
    ("duckdb", "mysql", "SELECT [1, 2, 3]", "mysql has no list literal: `[1, 2, 3]` at bytes 7..16"),
    ("duckdb", "mysql", "CREATE TABLE t AS SELECT [1, 2, 3] AS l",
     "mysql has no list literal: `[1, 2, 3]` at bytes 25..34"),
    ("mysql", "postgres", "SET @@global.x = LOW", "postgres has no system variables: `@@global.x = LOW` at bytes 4..20"),
    # the target's tokenizer has no `^@`
    ("postgres", "lenient", "SELECT NULL ^@ 'h'", "lenient has no `^@` operator: `NULL ^@ 'h'` at bytes 7..18"),
    ("mysql", "postgres", "CREATE TABLE t (a INT) ENGINE=InnoDB",
     "postgres has no such table option: `ENGINE=InnoDB` at bytes 23..36"),
    ("sqlite", "postgres", "PRAGMA table_info('t')", "postgres has no PRAGMA statement: `PRAGMA table_info('t')` at bytes 0..22"),
    # a select list left out where it is optional: the target stops at the
    # end of the text, after the last statement, in a script of one batch or
    # of many, or at what follows SELECT; the select is quoted
    ("postgres", "mysql", "select\n", "mysql has no SELECT without a select list: `select` at bytes 0..6"),
    ("postgres", "mysql", "INSERT INTO t SELECT ",
     "mysql has no SELECT without a select list: `SELECT` at bytes 14..20"),
    ("postgres", "mysql", "SELECT 1; " * 30000 + "SELECT",
     "mysql has no SELECT without a select list: `SELECT` at bytes 300000..300006"),
    ("postgres", "sqlite", "SELECT FROM t WHERE a > 1",
     "sqlite has no SELECT without a select list: `SELECT FROM t WHERE a > 1` at bytes 0..25"),
    ("postgres", "bigquery", "SELECT 1 UNION ALL SELECT", "bigquery has no SELECT without a select list: `SELECT` at bytes 19..25"),
    ("postgres", "mysql", "WITH c AS (SELECT) SELECT * FROM c, (SELECT ALL) AS d",
     "mysql has no SELECT without a select list: `SELECT` at bytes 11..17"),
    ("postgres", "duckdb", "SELECT * FROM (SELECT FROM t) AS d",
     "duckdb has no SELECT without a select list: `SELECT FROM t` at bytes 15..28"),
    # the target stops at the end of a text whose last statement a comment
    # follows: the place is that statement's end in the input, not the
    # transpiled text's bytes
    ("duckdb", "postgres", "SELECT cast(1 as double) <=>--- cast(1 as decimal(3, 0)) FROM t",
     "postgres has no `<=>` operator: `cast(1 as double) <=>` at bytes 7..28"),
    ("postgres", "mysql", "select -- c", "mysql has no SELECT without a select list: `select` at bytes 0..6"),
    ("postgres", "mysql", "SELECT 1; /* a */ SELECT /* b */ ; -- c",
     "mysql has no SELECT without a select list: `SELECT` at bytes 18..24"),
    ("lenient", "ansi", "/*!80000 SELECT/* c */ */", "ansi has no SELECT without a select list: `SELECT` at bytes 9..15"),
    ("postgres", "mysql", "SELECT 1; " * 3000 + "SELECT -- c",
     "mysql has no SELECT without a select list: `SELECT` at bytes 30000..30006"),
    # in the second batch of a long script, statements after it
    ("duckdb", "postgres", "SELECT 1;\n" * 110000 + "SELECT a <=> -- c\n;" + "SELECT 2;" * 3,
     "postgres has no `<=>` operator: `a <=>` at bytes 1100007..1100012"),
    # another count of statements read back: placed at the first statement
    # the target reads otherwise (lenient's `#` comments out the rest)
    ("postgres", "lenient", "SELECT# 1 /* c */; SELECT 2",
     "lenient reads 1 statement, not 2, from this statement on: `SELECT# 1` at bytes 0..9"),
    ("postgres", "lenient", "SELECT 1; SELECT# 1; SELECT 2; SELECT 3",
     "lenient reads 2 statements, not 4, from this statement on: `SELECT# 1` at bytes 10..19"),
])
def test_a_refusal_names_what_the_target_lacks(source, target, sql, message):
    assert refusal(sql, source, target) == message
    # a document of the text refuses alike: its input is the document's source
    with pytest.raises(korvel.RenderError) as info:
        korvel.render_document(korvel.parse(sql, dialect=source), dialect=target)
    assert str(info.value) == message


@pytest.mark.parametrize("row", SAMPLE, ids=lambda row: f"{row['dialect']}-{row['target']}-{row['sql'][:40]}")
def test_a_refusal_over_the_sample_has_the_one_form(row):
    sql, source, target = row["sql"], row["dialect"], row["target"]
    try:
        korvel.transpile(sql, source_dialect=source, target_dialect=target)
    except korvel.RenderError as e:
        message = str(e)
    else:
        return  # transpiled since the sample was written
    assert refusal_form.form_faults(message, sql, target) == []
    if message.startswith(refusal_form.CAPABILITY):
        return
    assert refusal_form.quotes_a_construct(message, sql, source)


# A comment after the last statement moves no refusal: the target that stops
# at the end of the transpiled text stops after the same statement of the
# input, which the comment follows.
@pytest.mark.parametrize("comment", [" -- c", "/* c */", "\n-- c\n", " /* c */ -- d"])
def test_a_comment_after_the_sample_moves_no_refusal(comment):
    for row in SAMPLE:
        sql, source, target = row["sql"], row["dialect"], row["target"]
        try:
            korvel.transpile(sql, source_dialect=source, target_dialect=target)
        except korvel.RenderError as e:
            message = str(e)
        else:
            continue
        assert refusal(sql + comment, source, target) == message, sql
