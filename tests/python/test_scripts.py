"""Scripts of many statements: parse, render_sql, format and transpile read,
write and give back one statement at a time. The text and the errors are those
of the whole script read at once: a statement's text does not depend on the
statements around it, a failure in the thousandth statement is the one a
reading of the whole script meets, and nothing is returned with it."""

import pytest

import korvel
from helpers import load_document

# Statements of several shapes, with names that first appear late in the
# script and a dialect of their own each.
POSTGRES_STATEMENTS = [
    "SELECT 1",
    "select a, b, c, d from t where x = 1 and y = 2",
    "INSERT INTO t VALUES (1, 'a', NULL), (2, 'b''c', 2.5)",
    "UPDATE t SET a = a + 1 WHERE b IN (SELECT c FROM u)",
    "WITH w AS (SELECT * FROM s) SELECT count(*) FROM w GROUP BY 1",
]
MYSQL_STATEMENTS = [
    "INSERT INTO `t` VALUES (1,'name 1',2.50,NULL,'2024-01-01 10:00:00'),(2,'name 2',3.5,NULL,'x')",
    "SELECT a FROM t WHERE b = 'it''s' LIMIT 10",
    "DELETE FROM t WHERE id > 100",
]

# (call, statements of its dialect, what it joins the statements' own
# results with)
CALLS = [
    ("render_sql", lambda sql: korvel.render_sql(sql, "postgres"), POSTGRES_STATEMENTS, "; "),
    ("render_sql redacted", lambda sql: korvel.render_sql(sql, "postgres", mode="redacted"), POSTGRES_STATEMENTS,
     "; "),
    ("format", lambda sql: korvel.format(sql, "postgres"), POSTGRES_STATEMENTS, ";\n\n"),
    ("format lower", lambda sql: korvel.format(sql, "mysql", keyword_case="lower"), MYSQL_STATEMENTS, ";\n\n"),
    ("transpile", lambda sql: korvel.transpile(sql, "mysql", "postgres"), MYSQL_STATEMENTS, "; "),
    ("transpile same", lambda sql: korvel.transpile(sql, "postgres", "postgres"), POSTGRES_STATEMENTS, "; "),
]


def script_of(statements, count):
    """`count` statements cycling through `statements`, each with a name of its own."""
    return [statements[i % len(statements)].replace(" t", " t%d" % i, 1) for i in range(count)]


# Long enough that transpile reads its text back in several pieces.
@pytest.mark.parametrize("name, call, statements, joiner", CALLS, ids=[c[0] for c in CALLS])
def test_a_long_script_is_the_text_of_its_statements(name, call, statements, joiner):
    script = script_of(statements, 3000)
    assert call("; ".join(script)) == joiner.join(call(s) for s in script)


@pytest.mark.parametrize("name, call, statements, joiner", CALLS, ids=[c[0] for c in CALLS])
def test_a_late_statement_that_does_not_parse_is_the_error(name, call, statements, joiner):
    head = "; ".join(script_of(statements, 2000)) + "; "
    with pytest.raises(korvel.SqlParseError) as info:
        call(head + "SELECT (1 FROM t")
    assert (info.value.span_start, info.value.span_end) == (len(head) + 10, len(head) + 14)
    assert (info.value.expected, info.value.found) == ("`)`", "FROM")


# A parse error anywhere comes before what rendering the statements before
# it, or the mode, would refuse.
@pytest.mark.parametrize(
    "call",
    [
        lambda sql: korvel.transpile("SELECT $1; " + sql, "lenient", "ansi"),
        lambda sql: korvel.transpile("SELECT a[1]; " + sql, "postgres", "ansi"),
        lambda sql: korvel.render_sql(sql, "postgres", mode="sideways"),
        lambda sql: korvel.parse(sql, "postgres"),
    ],
    ids=["capability", "read back", "mode", "parse"],
)
def test_a_parse_error_comes_before_a_refusal(call):
    with pytest.raises(korvel.SqlParseError) as info:
        call("SELECT 1; " * 3000 + "SELECT (")
    assert info.value.found == "end of input"


@pytest.mark.parametrize(
    "sql, source, target, message",
    [
        ("SELECT 1; " * 20000 + "SELECT $1", "lenient", "ansi",
         "target does not support positional $n parameters at bytes 200007..200009"),
        ("SELECT $1; " + "SELECT 1; " * 20000, "lenient", "ansi",
         "target does not support positional $n parameters at bytes 7..9"),
        ("SELECT 1; " * 20000 + "SELECT a[1]; SELECT 2", "postgres", "ansi",
         "ansi has no subscript `[...]`: `a[1]` at bytes 200007..200011"),
    ],
    ids=["last capability", "first capability", "late read back"],
)
def test_a_late_refusal_is_the_refusal_of_the_whole_script(sql, source, target, message):
    with pytest.raises(korvel.RenderError) as info:
        korvel.transpile(sql, source_dialect=source, target_dialect=target)
    assert str(info.value) == message


# A read-back refusal anywhere in a script of several batches is the one the
# reading of the whole script finds: the refusal of its statement alone, at
# the statement's bytes in the script.
READ_BACK_REFUSED = [
    ("SELECT INTERVAL '1' DAY AS d FROM t", "ansi", "sqlite"),
    ("SELECT * FROM t WHERE a = ANY ('{1}')", "postgres", "sqlite"),
    ('SELECT "a", x FROM t ORDER BY x OFFSET 5', "postgres", "mysql"),
]
FILLER = "SELECT a, b + 1 FROM t WHERE c = 'x'; "


def transpile_refusal(sql, source, target):
    with pytest.raises(korvel.RenderError) as info:
        korvel.transpile(sql, source_dialect=source, target_dialect=target)
    return str(info.value)


def shifted(message, by):
    head, places = message.rsplit(" at bytes ", 1)
    start, end = places.split("..")
    return "%s at bytes %d..%d" % (head, int(start) + by, int(end) + by)


@pytest.mark.parametrize("before, after", [(0, 30000), (15000, 15000), (30000, 0)], ids=["first", "middle", "last"])
@pytest.mark.parametrize("statement, source, target", READ_BACK_REFUSED,
                         ids=["not read", "read otherwise", "names requoted"])
def test_a_read_back_refusal_in_a_long_script_is_that_of_its_statement(statement, source, target, before, after):
    prefix = FILLER * before
    sql = prefix + statement + "; " + FILLER * after
    assert transpile_refusal(sql, source, target) == shifted(transpile_refusal(statement, source, target), len(prefix))


def test_a_place_not_read_comes_before_an_earlier_statement_read_otherwise():
    unread = "SELECT INTERVAL '1' DAY AS d FROM t"
    prefix = "SELECT * FROM t WHERE a = ANY ('{1}'); " + FILLER * 30000
    assert transpile_refusal(prefix + unread, "postgres", "sqlite") == shifted(
        transpile_refusal(unread, "postgres", "sqlite"), len(prefix))


def test_the_render_mode_is_refused_after_the_whole_script_parsed():
    with pytest.raises(korvel.RenderError) as info:
        korvel.render_sql("SELECT 1; " * 3000, "postgres", mode="sideways")
    assert str(info.value) == 'unknown render mode "sideways"; valid modes are canonical, redacted, parenthesized'


# A statement's last line is laid out with the `;` after it counted in the
# line, as in the layout of the whole script; the text of a script with a
# comment (laid out whole) is the oracle. Widths around the 80 columns.
@pytest.mark.parametrize("width", [77, 78, 79, 80, 81])
@pytest.mark.parametrize("count, follows", [(1, ""), (1, "; SELECT 2"), (3000, ""), (3000, "; SELECT 2")])
def test_a_statement_at_the_width_is_laid_out_as_in_the_whole_script(width, count, follows):
    filler = "x" * (width - len("WHERE a = ''"))
    sql = "; ".join(["SELECT a FROM t WHERE a = '%s'" % filler] * count) + follows
    assert "-- c\n" + korvel.format(sql, "postgres") == korvel.format("-- c\n" + sql, "postgres")


def test_a_script_document_names_its_symbols_in_order_before_the_statements():
    script = "; ".join("SELECT c%d FROM t%d" % (i, i % 7) for i in range(2000))
    document = korvel.parse(script, "postgres")
    assert document.index('"symbols"') < document.index('"string_literals"') < document.index('"statements"')
    doc = load_document(document)
    assert doc["symbols"][:4] == ["c0", "t0", "c1", "t1"]
    assert len(doc["symbols"]) == 2007
    assert len(doc["statements"]) == 2000
    assert korvel.render_document(document, "postgres") == korvel.render_sql(script, "postgres")


# A script read in one batch has its symbols written in their place; one
# read in several batches has them moved there once its end is read. The two
# documents are laid out alike: the same head, the same first statements.
@pytest.mark.parametrize("count", [3, 60000])  # 60,000: past the text read in one batch
def test_a_document_is_laid_out_alike_in_one_batch_and_in_several(count):
    script = "; ".join("SELECT c%d FROM t%d" % (i, i % 7) for i in range(count))
    document = korvel.parse(script, "postgres")
    assert document.startswith(
        '{"dialect":"postgres","source":"%s","symbols":["c0","t0","c1","t1","c2","t2"' % script)
    short = load_document(korvel.parse("SELECT c0 FROM t0; SELECT c1 FROM t1; SELECT c2 FROM t2", "postgres"))
    doc = load_document(document)
    assert list(doc)[:5] == ["dialect", "source", "symbols", "string_literals", "statements"]
    assert doc["statements"][:3] == short["statements"]
    assert len(doc["statements"]) == count


# A failed statement of a long script is recorded where it is met, and the
# statements around it are written as the script's own.
def test_a_recovering_parse_of_a_long_script_records_the_failed_statement():
    head = "; ".join("SELECT c%d FROM t" % i for i in range(3000)) + "; "
    tail = "; ".join("SELECT d%d FROM t" % i for i in range(3000))
    document = korvel.parse_recovering(head + "SELECT (1 FROM t; " + tail, "postgres")
    doc = load_document(document)
    assert len(doc["statements"]) == 6000
    assert [(e["span_start"], e["found"]) for e in doc["errors"]] == [(len(head) + 10, "FROM")]
    assert doc["symbols"][2999:3002] == ["c2999", "d0", "d1"]
    assert korvel.render_document(document, "postgres") == korvel.render_sql(head + tail, "postgres")


def commented_inserts(n):
    """n INSERTs, each followed by a line comment before its `;`, and the
    text format makes of them: a comment before a statement's `;` stays
    after that statement, on its line."""
    script = "; ".join("INSERT INTO t VALUES (%d, 'x') -- r%d\n" % (i, i) for i in range(n))
    return script, "\n;\n\n".join("INSERT INTO t VALUES (%d, 'x') -- r%d" % (i, i) for i in range(n))


# Comments met across many batches of statements go where they go in a
# short script.
@pytest.mark.parametrize(
    "sql, expected",
    [
        commented_inserts(3),
        commented_inserts(20000),
        ("/* head */ " + "SELECT 1; " * 30000 + "-- last", "/* head */\n" + "SELECT 1;\n\n" * 29999 + "SELECT 1 -- last"),
        ("-- only a comment", "\n\n-- only a comment"),
    ],
    ids=["3 inserts", "20000 inserts", "30000 selects", "no statement"],
)
def test_comments_of_a_long_script_are_placed_as_in_a_short_one(sql, expected):
    assert korvel.format(sql, "mysql") == expected


# A script of several batches whose one comment stands inside a statement
# of its first batch, of its last or of one between: the comment is placed
# as in a short script, whichever batch it is met in.
@pytest.mark.parametrize("before, after", [(0, 40000), (40000, 0), (20000, 20000)])
def test_one_comment_inside_a_statement_of_a_long_script(before, after):
    sql = "SELECT 1; " * before + "SELECT a /* c */, b FROM t" + "; SELECT 2" * after
    expected = "SELECT 1;\n\n" * before + "SELECT a /* c */, b\nFROM t" + ";\n\nSELECT 2" * after
    assert korvel.format(sql, "postgres") == expected
