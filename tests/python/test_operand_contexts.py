"""Operand forms in operator and clause contexts read back from every
rendering (operand_contexts.py): a fixed sample of the product in every
dialect, and the reported renderings exactly.

The whole product is tools/round_trip_sweep.py's.
"""

import re

import pytest

import korvel
import operand_contexts
from tree_compare import comparable, parse_or_none

# A fixed share of the product: the same statements on every machine, about
# half a minute in all.
SAMPLE = list(operand_contexts.sample(0.5))


@pytest.mark.parametrize("dialect", operand_contexts.DIALECTS)
def test_operands_in_contexts_read_back(dialect):
    faults = [f"{sql!r}: {fault}" for _, sql, fault in operand_contexts.faults(SAMPLE, [dialect], every_document=5)]
    assert not faults, f"{len(faults)} statements do not read back:\n" + "\n".join(faults[:40])


def test_the_sample_reaches_every_context_and_operand():
    assert {c for c, _, _ in SAMPLE} == set(operand_contexts.CONTEXTS)
    assert {f for _, f, _ in SAMPLE} >= set(operand_contexts.OPERANDS)


# sqlite's unary plus, written for another target as its operand: in every
# context the text is the target's own text of the tree without the plus.
PLUS_FORMS = {f: f.lstrip("+ ") for f in operand_contexts.OPERANDS if f.startswith("+")}


@pytest.mark.parametrize("target", [d for d in operand_contexts.DIALECTS if d != "sqlite"])
def test_a_dropped_unary_plus_in_contexts_is_the_targets_own_text(target):
    faults = []
    for context, form, sql in SAMPLE:
        bare = form[1:-1] if form.startswith("(") else form
        # (`[+a]` is a name in sqlite)
        if bare not in PLUS_FORMS or "[{}]" in context or parse_or_none(sql, "sqlite") is None:
            continue
        plain = context.format(form.replace(bare, PLUS_FORMS[bare]))
        try:
            expected = korvel.transpile(plain, "sqlite", target)
        except korvel.KorvelError:  # a form the target has not, or reads otherwise
            continue
        text = korvel.transpile(sql, "sqlite", target)
        # (or the target's own text where the one without the plus is read
        # as another form: `b IS NOT a`, a left operand of `||` written bare)
        if text != expected and korvel.render_sql(text, dialect=target) != text:
            faults.append(f"{sql!r} -> {text!r}, not {expected!r}")
    assert not faults, f"{len(faults)} texts are not the target's own:\n" + "\n".join(faults[:40])


# (dialect, source, mode, rendering): each reads back as the source's tree.
RENDERINGS = [
    # a postfix operator's operand before a word that may start an operand
    ("duckdb", "SELECT (a !) LIKE 'a'", "canonical", "SELECT (a !) LIKE 'a'"),
    ("lenient", "SELECT (a !) LIKE 'a'", "canonical", "SELECT (a !) LIKE 'a'"),
    ("duckdb", "SELECT (a ~) BETWEEN 1 AND 2", "canonical", "SELECT (a ~) BETWEEN 1 AND 2"),
    ("duckdb", "SELECT sum(a) OVER (ROWS BETWEEN (a !) PRECEDING AND CURRENT ROW)", "canonical",
     "SELECT sum(a) OVER (ROWS BETWEEN (a !) PRECEDING AND CURRENT ROW)"),
    ("lenient", "SELECT (a !) DIV 2", "canonical", "SELECT (a !) DIV 2"),
    ("lenient", "SELECT INTERVAL (a !) DAY", "canonical", "SELECT INTERVAL (a !) DAY"),
    ("duckdb", "SELECT (a !) AND b, (a !) IS NULL", "canonical", "SELECT a ! AND b, a ! IS NULL"),
    # a star field selection as an operand
    ("postgres", "SELECT -(t.*)", "canonical", "SELECT -((t).*)"),
    ("postgres", "SELECT 1 + (t.*)", "canonical", "SELECT 1 + ((t).*)"),
    ("postgres", "SELECT (t.*) ISNULL", "canonical", "SELECT ((t).*) ISNULL"),
    ("snowflake", "SELECT -(t.*)", "canonical", "SELECT -((t).*)"),
    ("lenient", "SELECT -(t.*)", "canonical", "SELECT -((t).*)"),
    ("postgres", "SELECT POSITION((t.*) IN b)", "parenthesized", "SELECT POSITION(((t).*) IN b)"),
    # the restricted operand of a default and of POSITION
    ("postgres", "CREATE TABLE t (a INT DEFAULT (NOT a))", "canonical",
     "CREATE TABLE t (a INTEGER DEFAULT (NOT a))"),
    ("postgres", "CREATE TABLE t (a INT DEFAULT (a AT TIME ZONE 'UTC'))", "canonical",
     "CREATE TABLE t (a INTEGER DEFAULT (a AT TIME ZONE 'UTC'))"),
    ("duckdb", "CREATE TABLE t (a INT DEFAULT (`a`) NOT NULL)", "canonical",
     "CREATE TABLE t (a INTEGER DEFAULT (` a `) NOT NULL)"),
    ("postgres", "SELECT POSITION((a AT TIME ZONE 'UTC') IN b)", "canonical",
     "SELECT POSITION((a AT TIME ZONE 'UTC') IN b)"),
    # the bare IN's right side (lenient's: duckdb reads no NOT there)
    ("lenient", "SELECT a IN NOT ('x')", "canonical", "SELECT a IN NOT ('x')"),
    ("lenient", "SELECT a IN NOT ('x')", "parenthesized", "SELECT (a IN NOT ('x'))"),
    ("lenient", "SELECT (a IN NOT b) = 1", "canonical", "SELECT (a IN NOT b) = 1"),
    ("lenient", "SELECT x IN INTERVAL 1 DAY", "parenthesized", "SELECT (x IN INTERVAL 1 DAY)"),
    # a name that opens a query after `(`
    ("lenient", "SELECT VALUES (1).f", "canonical", "SELECT VALUES(1).f"),
    ("lenient", "SELECT VALUES(1)~~.f", "canonical", "SELECT VALUES(1) ~ ~.f"),
    ("lenient", "SELECT VALUES(1)!.f.g", "canonical", "SELECT VALUES(1) !.f.g"),
    # ... but not after a VALUES row's, where no dialect reads a query
    ("lenient", "VALUES (VALUES (1))", "canonical", "VALUES (VALUES(1))"),
    ("lenient", "VALUES (VALUES (1))", "parenthesized", "VALUES (VALUES(1))"),
    ("lenient", "VALUES (1), (VALUES(1)~~, 2)", "canonical", "VALUES (1), (VALUES(1) ~ ~, 2)"),
    ("lenient", "VALUES (VALUES(1) || 1 || 2)", "canonical", "VALUES (VALUES(1) || 1 || 2)"),
    ("mysql", "INSERT INTO t VALUES (VALUES(1))", "canonical", "INSERT INTO t VALUES (VALUES(1))"),
    ("lenient", "SELECT x = ANY ((VALUES))", "parenthesized", "SELECT (x = ANY ((VALUES)))"),
    # sqlite reads no parenthesised set operand
    ("sqlite", "SELECT 1 UNION SELECT 2 UNION SELECT 3", "parenthesized", "SELECT 1 UNION SELECT 2 UNION SELECT 3"),
    ("sqlite", "SELECT 1 UNION SELECT 2 INTERSECT SELECT 3", "parenthesized",
     "SELECT 1 UNION SELECT 2 INTERSECT SELECT 3"),
    ("postgres", "SELECT 1 UNION SELECT 2 UNION SELECT 3", "parenthesized",
     "(SELECT 1 UNION SELECT 2) UNION SELECT 3"),
    # a method call on the fields of a free-form cast
    ("lenient", "SELECT x::a.b.c()", "canonical", "SELECT x::a.b.c()"),
    ("lenient", "SELECT x::a.b.c()", "parenthesized", "SELECT x::a.b.c()"),
    # `a IS b` binds as the grammar reads it
    ("lenient", "SELECT 1 IS DISTINCT FROM (a IS b)", "canonical", "SELECT 1 IS DISTINCT FROM (a IS b)"),
    ("lenient", "SELECT (a IS b) = 1", "canonical", "SELECT (a IS b) = 1"),
    ("lenient", "SELECT b IS (a = b)", "canonical", "SELECT b IS (a = b)"),
    ("lenient", "SELECT (a IS NULL) IS b", "canonical", "SELECT (a IS NULL) IS b"),
    ("lenient", "SELECT a IS a IS a", "canonical", "SELECT a IS a IS a"),
    # a name written last before a free word and a string would type it
    ("lenient", "SELECT (a + b) REGEXP 'x'", "canonical", "SELECT (a + b) REGEXP 'x'"),
    ("lenient", "SELECT (a * b) DIV 'x'", "canonical", "SELECT (a * b) DIV 'x'"),
    ("lenient", "SELECT (\"a\") REGEXP 'x'", "parenthesized", "SELECT ((\"a\") REGEXP 'x')"),
    ("lenient", "SELECT 'a' LIKE (a + b) ESCAPE 'b'", "canonical", "SELECT 'a' LIKE (a + b) ESCAPE 'b'"),
    ("lenient", "SELECT 'a' LIKE (a) ESCAPE 'b'", "parenthesized", "SELECT ('a' LIKE (a) ESCAPE 'b')"),
    # MATCH ... AGAINST reads a restricted operand
    ("mysql", "SELECT MATCH (a) AGAINST ((a = b))", "canonical", "SELECT MATCH(a) AGAINST((a = b))"),
    ("mysql", "SELECT MATCH (a) AGAINST ((NOT a))", "canonical", "SELECT MATCH(a) AGAINST((NOT a))"),
    # no needless pair or blank
    ("lenient", "SELECT a AND 'x'", "canonical", "SELECT a AND 'x'"),
    ("lenient", "SELECT a OR 'x', a IS 'x'", "canonical", "SELECT a OR 'x', a IS 'x'"),
    ("lenient", "SELECT a REGEXP 'x'", "canonical", "SELECT a REGEXP 'x'"),
    ("lenient", "SELECT (a) REGEXP 'x'", "canonical", "SELECT (a) REGEXP 'x'"),
    ("lenient", "SELECT f(DISTINCT)", "canonical", "SELECT f(DISTINCT)"),
    ("lenient", "SELECT f(DISTINCT ORDER BY a)", "canonical", "SELECT f(DISTINCT ORDER BY a)"),
    # an ORDER BY key whose text begins with `*` keeps its pair: bare, it
    # would be read as the star key
    ("duckdb", "SELECT * FROM t ORDER BY (*COLUMNS(*))", "canonical", "SELECT * FROM t ORDER BY (*COLUMNS(*))"),
    ("lenient", "SELECT * FROM t ORDER BY (*COLUMNS(*)) + 1 DESC", "canonical",
     "SELECT * FROM t ORDER BY (*COLUMNS(*) + 1) DESC"),
    ("duckdb", "SELECT * FROM t ORDER BY a, (*COLUMNS(*))", "parenthesized",
     "SELECT * FROM t ORDER BY a, (*COLUMNS(*))"),
    ("duckdb", "SELECT * FROM t ORDER BY * DESC", "canonical", "SELECT * FROM t ORDER BY * DESC"),
    # a subquery brings its own pair: a second one would read its query as a
    # parenthesized one inside it
    ("postgres", "CREATE INDEX i ON t((SELECT 1 LIMIT 1))", "canonical", "CREATE INDEX i ON t ((SELECT 1 LIMIT 1))"),
    ("duckdb", "CREATE INDEX i ON t((SELECT 1 LIMIT 1))", "canonical", "CREATE INDEX i ON t ((SELECT 1 LIMIT 1))"),
    ("mysql", "CREATE INDEX i ON t((SELECT 1 LIMIT 1))", "canonical", "CREATE INDEX i ON t ((SELECT 1 LIMIT 1))"),
    ("sqlite", "CREATE INDEX i ON t((SELECT 1 LIMIT 1))", "canonical", "CREATE INDEX i ON t ((SELECT 1 LIMIT 1))"),
    ("lenient", "CREATE INDEX i ON t((SELECT 1 ORDER BY 1))", "parenthesized",
     "CREATE INDEX i ON t ((SELECT 1 ORDER BY 1))"),
    ("postgres", "SELECT (SELECT 1 LIMIT 1).f", "canonical", "SELECT (SELECT 1 LIMIT 1).f"),
    # XMLEXISTS reads its path and argument as primaries
    ("postgres", "SELECT xmlexists('//a' PASSING (x < 0))", "canonical", "SELECT xmlexists('//a' PASSING (x < 0))"),
    ("postgres", "SELECT xmlexists('//a' PASSING BY REF (x < 0) BY VALUE)", "canonical",
     "SELECT xmlexists('//a' PASSING BY REF (x < 0) BY VALUE)"),
    ("lenient", "SELECT xmlexists(('//' || a) PASSING BY VALUE x)", "canonical",
     "SELECT xmlexists(('//' || a) PASSING BY VALUE x)"),
    ("postgres", "SELECT xmlexists('//a' PASSING (SELECT x LIMIT 1))", "canonical",
     "SELECT xmlexists('//a' PASSING (SELECT x LIMIT 1))"),
    ("lenient", "SELECT xmlexists('//a' PASSING (x::a.b.c()))", "canonical",
     "SELECT xmlexists('//a' PASSING (x::a.b.c()))"),
    ("lenient", "SELECT * FROM XMLTABLE('/r' PASSING (x::a.b.c()) COLUMNS c INT)", "parenthesized",
     "SELECT * FROM XMLTABLE('/r' PASSING (x::a.b.c()) COLUMNS c INTEGER)"),
    # the predicate tail goes on after IS JSON and IS DOCUMENT: a chain the
    # source writes flat is written flat
    ("postgres", "SELECT x IS JSON IS JSON IS NOT JSON", "canonical", "SELECT x IS JSON IS JSON IS NOT JSON"),
    ("postgres", "SELECT (x IS JSON) IS NULL", "canonical", "SELECT x IS JSON IS NULL"),
    ("lenient", "SELECT x IS DOCUMENT IS JSON IS DISTINCT FROM y", "canonical",
     "SELECT x IS DOCUMENT IS JSON IS DISTINCT FROM y"),
    ("postgres", "SELECT (x IS JSON) + 1, 1 = (x IS JSON)", "canonical", "SELECT (x IS JSON) + 1, 1 = (x IS JSON)"),
]


@pytest.mark.parametrize("dialect, sql, mode, expected", RENDERINGS)
def test_reported_renderings(dialect, sql, mode, expected):
    tree = comparable(korvel.parse(sql, dialect=dialect))
    assert korvel.render_sql(sql, dialect=dialect, mode=mode) == expected
    assert comparable(korvel.parse(expected, dialect=dialect)) == tree
    assert korvel.render_document(korvel.parse(sql, dialect=dialect), dialect=dialect, mode=mode) == expected
    assert operand_contexts.fault(sql, dialect, compare_documents=True) is None


# format keeps the source's alias spellings: an alias after a postfix
# operator takes AS, and a comparison under `<=>` keeps its parentheses.
FORMATTED = [
    ("duckdb", "SELECT (`a`) c", "SELECT `a` AS c"),
    # the blanks around a prefix or postfix operator are the source's, where
    # the two scan apart without one
    ("duckdb", "SELECT `x`", "SELECT `x`"),
    ("duckdb", "SELECT ` x`, ! x, x !, x!", "SELECT ` x`, ! x, x !, x!"),
    ("postgres", "SELECT @(-1), @-1, |/ 4", "SELECT @ -1, @-1, |/ 4"),
    ("duckdb", "SELECT (x!)!", "SELECT x ! !"),
    # ... but not where the operand is written in parentheses its source
    # span has not (ones given it by the printer, or the source's own around
    # it): the text formatted again keeps the blank
    ("postgres", "SELECT @not t FROM x", "SELECT @ (NOT t)\nFROM x"),
    ("postgres", "SELECT @(NOT t), |/not t, ||/ not t, #1[1]", "SELECT @ (NOT t), |/ (NOT t), ||/ (NOT t), # (1)[1]"),
    # (duckdb reads NOT after a prefix operator only in parentheses)
    ("duckdb", "SELECT !!(NOT t), `(NOT t), -`a`, x IN `a`", "SELECT !! (NOT t), ` (NOT t), -`a`, x IN `a`"),
    ("postgres", "SELECT @(SELECT 1), @-1", "SELECT @(SELECT 1), @-1"),
    # the star key's pair
    ("duckdb", "SELECT * FROM t ORDER BY (*COLUMNS(*))", "SELECT *\nFROM t\nORDER BY (*COLUMNS(*))"),
    ("lenient", "SELECT (a = b) <=> 1", "SELECT (a = b) <=> 1"),
    ("lenient", "SELECT 1 <=> (a = b)", "SELECT 1 <=> (a = b)"),
    ("lenient", "SELECT b IS (a = b)", "SELECT b IS (a = b)"),
]


@pytest.mark.parametrize("dialect, sql, expected", FORMATTED)
def test_reported_formats(dialect, sql, expected):
    out = korvel.format(sql, dialect=dialect)
    assert out == expected
    assert comparable(korvel.parse(out, dialect=dialect)) == comparable(korvel.parse(sql, dialect=dialect))
    assert korvel.format(out, dialect=dialect) == out


# Every prefix operator of postgres and duckdb before an operand it wraps
# (NOT, flush against it or not, in the source's parentheses or not):
# format's text is a fixpoint, one text for every spelling, and that of
# render_sql, and reads back as the tree.
PREFIX_OPERATORS = ["@", "!!", "|/", "||/", "#", "`", "!", "&", "|", "<<", ">>", "&&", "@@", "@>", "<@", "~~", "!~",
                    "~*", "@-@", "**", "->", "->>", "|>", "<->", "!~~"]


@pytest.mark.parametrize("dialect", ["postgres", "duckdb"])
@pytest.mark.parametrize("operand", ["not t", "NOT NOT t", "not a = b"])
def test_a_prefix_operator_before_not_formats_to_a_fixpoint(dialect, operand):
    checked = 0
    for op in PREFIX_OPERATORS:
        written = {}
        for sql in (f"SELECT {op}{operand} FROM x", f"SELECT {op} {operand} FROM x", f"SELECT {op}({operand}) FROM x"):
            document = parse_or_none(sql, dialect)
            if document is None:
                continue
            checked += 1
            out = korvel.format(sql, dialect=dialect)
            assert korvel.format(out, dialect=dialect) == out, sql
            assert comparable(korvel.parse(out, dialect=dialect)) == comparable(document), sql
            written[sql] = out
        assert len(set(written.values())) <= 1, written
        if written:
            (out,) = set(written.values())
            assert out == korvel.render_sql(next(iter(written)), dialect=dialect).replace(" FROM", "\nFROM")
    # duckdb reads NOT after a prefix operator only in parentheses: one
    # spelling of the three
    assert checked >= (40 if dialect == "postgres" else 19)


# A name that opens a query right after `(` has no spelling in parentheses:
# parenthesized mode refuses it, render_sql and render_document alike, while
# canonical mode writes it bare.
QUERY_WORDS = [
    ("lenient", "SELECT VALUES (1) + 1", "SELECT VALUES(1) + 1"),
    ("mysql", "SELECT VALUES (1) + 1", "SELECT VALUES(1) + 1"),
    # written link by link in a chain, the call sees the parenthesis before it
    ("mysql", "SELECT VALUES (1) IS NULL AND b", "SELECT VALUES(1) IS NULL AND b"),
    ("sqlite", "SELECT WITH <= b", "SELECT WITH <= b"),
]


@pytest.mark.parametrize("dialect, sql, canonical", QUERY_WORDS)
def test_a_query_word_after_a_parenthesis_is_refused(dialect, sql, canonical):
    assert korvel.render_sql(sql, dialect=dialect) == canonical
    document = korvel.parse(sql, dialect=dialect)
    for call in (lambda: korvel.render_sql(sql, dialect=dialect, mode="parenthesized"),
                 lambda: korvel.render_document(document, dialect=dialect, mode="parenthesized")):
        with pytest.raises(korvel.RenderError, match=dialect + " has no spelling of the name in parentheses") as info:
            call()
        # the name quoted is the input's text at the bytes given
        quoted, start, end = re.search(r"`([^`]*)` at bytes (\d+)\.\.(\d+)$", str(info.value)).groups()
        assert sql[int(start):int(end)] == quoted


# A prefix operator's operand that is one too is written as flat as it was
# read, so a long run of them reads back under the default limit from every
# call (it was written in nested parentheses past it).
@pytest.mark.parametrize("dialect", ["postgres", "duckdb"])
def test_a_run_of_prefix_operators_is_written_flat_by_every_call(dialect):
    sql = "SELECT " + "! " * 122 + "a"
    document = korvel.parse(sql, dialect=dialect)
    text = korvel.render_sql(sql, dialect=dialect)
    assert text == sql
    assert korvel.render_document(document, dialect=dialect) == text
    assert korvel.format(sql, dialect=dialect).split() == text.split()
    assert korvel.render_sql("SELECT ! (! (a + b)), - (! a)", dialect=dialect) == "SELECT ! ! a + b, -(! a)"


# lenient's `a IS a IS ...` reads flat and is written flat, by every call
def test_a_long_is_chain_is_written_flat_by_every_call():
    sql = "SELECT a" + " IS a" * 200
    document = korvel.parse(sql, dialect="lenient")
    text = korvel.render_sql(sql, dialect="lenient")
    assert "(" not in text
    assert korvel.render_document(document, dialect="lenient") == text
    assert korvel.format(sql, dialect="lenient").replace("\n", " ").split() == text.split()


# IS JSON and IS DOCUMENT read on: a long chain reads flat and is written
# flat, by every call (it was written in nested parentheses past the limit)
@pytest.mark.parametrize("dialect", ["postgres", "lenient"])
def test_a_long_is_json_chain_is_written_flat_by_every_call(dialect):
    sql = "SELECT x" + " IS JSON IS NOT DOCUMENT" * 65
    document = korvel.parse(sql, dialect=dialect)
    assert korvel.render_sql(sql, dialect=dialect) == sql
    assert korvel.render_document(document, dialect=dialect) == sql
    assert korvel.format(sql, dialect=dialect).split() == sql.split()


# After EXPLAIN a `(` opens the options: in parenthesized mode a chain of set
# operations leaves its left operands bare (where the operators allow), in
# every dialect that reads the chain.
EXPLAINED = "SELECT 1 UNION SELECT 2 UNION SELECT 3"
# sqlite reads no parenthesised set operand
EXPLAINED_UNREAD = {("sqlite", "EXPLAIN SELECT 1 UNION (SELECT 2 UNION SELECT 3)")}


@pytest.mark.parametrize("dialect", operand_contexts.DIALECTS)
@pytest.mark.parametrize("sql, expected", [
    (f"EXPLAIN {EXPLAINED}", f"EXPLAIN {EXPLAINED}"),
    (f"EXPLAIN {EXPLAINED} UNION ALL SELECT 4 ORDER BY 1", f"EXPLAIN {EXPLAINED} UNION ALL SELECT 4 ORDER BY 1"),
    ("EXPLAIN SELECT 1 UNION (SELECT 2 UNION SELECT 3)", "EXPLAIN SELECT 1 UNION (SELECT 2 UNION SELECT 3)"),
    ("EXPLAIN SELECT (SELECT 1 UNION SELECT 2 UNION SELECT 3)",
     "EXPLAIN SELECT ((SELECT 1 UNION SELECT 2) UNION SELECT 3)"),
    (f"EXPLAIN ANALYZE {EXPLAINED}", f"EXPLAIN ANALYZE (SELECT 1 UNION SELECT 2) UNION SELECT 3"),
])
def test_an_explained_set_operation_is_not_led_by_a_parenthesis(dialect, sql, expected):
    if parse_or_none(sql, dialect) is None:
        # the one form a dialect here does not read: its refusal is pinned
        assert (dialect, sql) in EXPLAINED_UNREAD
        return
    text = korvel.render_sql(sql, dialect=dialect, mode="parenthesized")
    if dialect != "sqlite":  # which reads no parenthesised set operand
        assert text == expected
    assert comparable(korvel.parse(text, dialect=dialect)) == comparable(korvel.parse(sql, dialect=dialect))
    assert korvel.render_sql(text, dialect=dialect, mode="parenthesized") == text
    assert operand_contexts.fault(sql, dialect, compare_documents=True) is None


# The same where a query follows a word that a `(` after would give another
# reading: a second `(` after INSERT INTO t opens a column list (one opens a
# query), one right inside the parentheses of an assigned row opens a row of
# values, one after SUMMARIZE or DESCRIBE a name. In parenthesized mode the
# chain leaves its left operands bare there; where it reads as written, it
# is written as elsewhere.
@pytest.mark.parametrize("dialect", operand_contexts.DIALECTS)
@pytest.mark.parametrize("sql, expected", [
    (f"INSERT INTO t {EXPLAINED} UNION SELECT 4", f"INSERT INTO t {EXPLAINED} UNION SELECT 4"),
    (f"REPLACE INTO t {EXPLAINED} UNION SELECT 4", f"REPLACE INTO t {EXPLAINED} UNION SELECT 4"),
    (f"INSERT INTO t {EXPLAINED} UNION SELECT 4 RETURNING *", f"INSERT INTO t {EXPLAINED} UNION SELECT 4 RETURNING *"),
    (f"INSERT INTO t {EXPLAINED}", "INSERT INTO t (SELECT 1 UNION SELECT 2) UNION SELECT 3"),
    (f"INSERT INTO t (a) {EXPLAINED} UNION SELECT 4", "INSERT INTO t (a) ((SELECT 1 UNION SELECT 2) UNION SELECT 3) UNION SELECT 4"),
    (f"UPDATE t SET (a, b) = ({EXPLAINED})", f"UPDATE t SET (a, b) = ({EXPLAINED})"),
    ("UPDATE t SET (a, b) = (SELECT 1 UNION SELECT 2)", "UPDATE t SET (a, b) = (SELECT 1 UNION SELECT 2)"),
    (f"SUMMARIZE {EXPLAINED}", f"SUMMARIZE {EXPLAINED}"),
    ("DESCRIBE SELECT 1 UNION SELECT 2 INTERSECT SELECT 3 UNION SELECT 4",
     "DESCRIBE SELECT 1 UNION (SELECT 2 INTERSECT SELECT 3) UNION SELECT 4"),
])
def test_a_set_operation_is_not_led_by_a_parenthesis_read_otherwise(dialect, sql, expected):
    document = parse_or_none(sql, dialect)
    if document is None:
        return
    text = korvel.render_sql(sql, dialect=dialect, mode="parenthesized")
    if dialect != "sqlite":  # which reads no parenthesised set operand
        assert text == expected
    assert comparable(korvel.parse(text, dialect=dialect)) == comparable(document)
    assert korvel.render_document(document, dialect=dialect, mode="parenthesized") == text
    assert operand_contexts.fault(sql, dialect, compare_documents=True) is None
