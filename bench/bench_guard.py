"""Fixed workloads timed against the figures recorded in the tree.

A change that makes a call map, fault in and zero fresh memory every time
(or read its input twice) shows in wall time and page faults, not in
instruction counts. Each workload runs alone in a fresh process: twice first
(the library's code and tables paged in, the pools and the heap warm), then
repeated; the row prints the best wall time of a repetition, the
minor page faults a repetition took (resource.getrusage) and the peak
resident memory of the workload above the process before it, and their ratios to
the figures of bench/guard_figures.json, which names the machine they were
taken on. A ratio well above 1 on that machine is a regression. The queries
are the 22 TPC-H queries of bench/tpch_queries.sql and the TPC-DS-style ones
of the tests.

    PYTHONPATH=python python bench/bench_guard.py [--cpu N] [--rounds 7]
    PYTHONPATH=python python bench/bench_guard.py --record      # write the figures anew

Several builds side by side, the runs alternating between them (each LABEL
is a python/ folder holding a built korvel):

    python bench/bench_guard.py --cpu 3 --module old=../old/python --module new=python
"""

from __future__ import annotations

import argparse
import json
import os
import pathlib
import platform
import resource
import subprocess
import sys
import time

HERE = pathlib.Path(__file__).resolve().parent
ROOT = HERE.parent
FIGURES = HERE / "guard_figures.json"
CORPUS = HERE / "corpus"


def tpc_queries() -> list[str]:
    """The TPC-H queries of bench/, then the TPC-DS-style ones of the tests."""
    text = (HERE / "tpch_queries.sql").read_text(encoding="utf-8")
    body = "\n".join(line for line in text.splitlines() if not line.startswith("--"))
    queries = [q.strip() for q in body.split(";") if q.strip()]
    sys.path.insert(0, str(ROOT / "tests" / "python" / "dialects"))
    sys.path.insert(0, str(HERE))
    import tpc_queries as tests_tpc  # noqa: E402

    from bench_parse import TPCDS_STYLE  # noqa: E402

    return queries + list(tests_tpc.TPC_DS) + [TPCDS_STYLE.strip().removesuffix(";")]


def large_queries() -> list[str]:
    """Each TPC-H query five times over as a UNION ALL of parenthesised
    copies: queries of 1.5 to 5 KB, the size of the longer TPC-DS ones."""
    return [" UNION ALL ".join(["(" + q + ")"] * 5) for q in tpc_queries()[:22]]


def values_statement(rows: int) -> str:
    return "INSERT INTO t VALUES " + ", ".join("(%d, 'a', 2.5)" % i for i in range(rows))


def corpus() -> list[tuple[str, str]]:
    return [(path.stem, path.read_text(encoding="utf-8")) for path in sorted(CORPUS.glob("*.sql"))]


# name -> (calls per repetition, builder of the repetition). A builder gets
# the module and returns a function that runs one repetition.
# Each call's result is dropped before the next call, as a caller that
# reads one result at a time does.
def _each(queries, call):
    def run():
        for q in queries:
            call(q)

    return run


def _each_query(fn):
    def build(korvel):
        return _each(tpc_queries(), lambda q: fn(korvel, q))

    return build


def _large_queries(korvel):
    return _each(large_queries(), lambda q: korvel.parse(q, "postgres"))


def _script(korvel):
    queries = tpc_queries()[:22]
    script = ";\n".join(queries * 20)
    return lambda: korvel.parse(script, "postgres")


def _values(korvel):
    text = values_statement(5000)
    return lambda: korvel.parse(text, "postgres")


def _select_1(korvel):
    def run():
        for _ in range(2000):
            korvel.parse("SELECT 1", "ansi")

    return run


# The corpus is tokenizer input: parse_recovering reads what each dialect
# reads of it, past the statements it refuses.
def _corpus(korvel):
    return _each(corpus(), lambda f: korvel.parse_recovering(f[1], f[0]))


def _corpus_tokenize(korvel):
    return _each(corpus(), lambda f: korvel.tokenize(f[1], f[0]))


def _transpile_to_duckdb(korvel, q):
    # a query whose meaning duckdb cannot spell is refused; the refusal is
    # part of the workload, so that builds that refuse more or fewer queries
    # still run the same calls
    try:
        korvel.transpile(q, "postgres", "duckdb")
    except korvel.RenderError:
        pass


# Error paths: each failing call beside what it would cost to succeed.
ERROR_SIZE = 4 << 20
SCRIPT_STATEMENT = "SELECT a, b, c FROM t WHERE x = 1; "
INSERT_STATEMENT = "INSERT INTO t (a) VALUES (1); "


def _failing(call):
    def run():
        try:
            call()
        except Exception:  # the module's own errors; the package's base class differs across builds
            pass

    return run


def _literal_then_error(korvel):
    text = "SELECT '" + "x" * ERROR_SIZE + "' )"
    return _failing(lambda: korvel.parse(text, "postgres"))


def _first_statement_error(korvel):
    text = "SELECT (; " + SCRIPT_STATEMENT * (ERROR_SIZE // len(SCRIPT_STATEMENT))
    return _failing(lambda: korvel.parse(text, "postgres"))


def _refused_first_statement(korvel):
    text = "INSERT INTO t (a) VALUES (1) RETURNING a; " + INSERT_STATEMENT * (ERROR_SIZE // len(INSERT_STATEMENT))
    return _failing(lambda: korvel.transpile(text, "postgres", "mysql"))


# Scripts that hold a record per few bytes until the end of the document: a
# failed statement in every statement, a trivia every few bytes.
def _recovering_errors(korvel):
    text = "SELECT (; " * (ERROR_SIZE // 10)
    return lambda: korvel.parse_recovering(text, "postgres")


def _commented_trivia(korvel):
    unit = "SELECT /* a */ a /* b */, b -- d\n FROM t; "
    text = unit * (ERROR_SIZE // len(unit))
    return lambda: korvel.parse(text, "postgres", capture_trivia=True)


# More distinct names than 2^20, where the interner's map once degraded.
def _many_names(korvel):
    text = "SELECT " + ", ".join("c%d" % i for i in range(1_200_000)) + " FROM t"
    return lambda: korvel.render_sql(text, "postgres")


# Scripts of 4 MB whose statements bring new names, where the symbols of
# every statement were once held to the end.
NEW_NAMES = "SELECT a{0}.x{0}, y{0} FROM s{0}.t{0} AS a{0}; "


def _new_names(call):
    def build(korvel):
        text = "".join(NEW_NAMES.format(i) for i in range(ERROR_SIZE // len(NEW_NAMES.format(50_000))))
        return lambda: call(korvel, text)

    return build


# Read-back refusals (the target reads the text otherwise or not at all) at
# the first and the last statement of a 4 MB script, which were once found
# by reading the whole script again.
READ_BACK_REFUSED = "SELECT INTERVAL '1' DAY AS d FROM t; "
SUCCEEDING = "SELECT a, b + 1 FROM t WHERE c = 'x'; "


def _read_back_refusal(first):
    def build(korvel):
        body = SUCCEEDING * (ERROR_SIZE // len(SUCCEEDING))
        text = READ_BACK_REFUSED + body if first else body + READ_BACK_REFUSED
        return _failing(lambda: korvel.transpile(text, "ansi", "sqlite"))

    return build


def _read_back_success(korvel):
    text = SUCCEEDING * (ERROR_SIZE // len(SUCCEEDING))
    return lambda: korvel.transpile(text, "ansi", "sqlite")


# One big statement of 4 MB: a UNION ALL of 120,000 queries.
def _union(call):
    def build(korvel):
        text = " UNION ALL ".join("SELECT a, b FROM t%d" % (i % 1000) for i in range(120_000))
        return lambda: call(korvel, text)

    return build


# One statement of 4 MB: a SELECT of 700,000 columns.
def _columns(call):
    def build(korvel):
        text = "SELECT " + ", ".join("c%d" % (i % 1000) for i in range(700_000)) + " FROM t"
        return lambda: call(korvel, text)

    return build


# One statement of 4 MB whose 300,000 select items each carry a comment,
# rendered and formatted: the comments' tables and the items' layout once
# took four times the tree.
def _commented_items(call):
    def build(korvel):
        text = "SELECT " + ", ".join("c%d /* k */" % (i % 1000) for i in range(300_000)) + " FROM t"
        return lambda: call(korvel, text)

    return build


# One short statement between two runs of line comments, 4 MB: format once
# held every comment in a list, in its table and in the document.
def _line_comments(call):
    def build(korvel):
        half = "-- comment\n" * 190_000
        text = half + "SELECT a FROM t\n" + half
        return lambda: call(korvel, text)

    return build


# Documents of one 4 MB statement read back: a chain's open levels and its
# names, once held beside the tree, and a fragment written twice.
def _document_of(text, call, dialect="postgres"):
    def build(korvel):
        sys.path.insert(0, str(HERE))
        from bench_scaling import last_statement_id

        document = korvel.parse(text(), dialect)
        statement = last_statement_id(document)
        return lambda: call(korvel, document, statement)

    return build


def _chain_text():
    return "SELECT * FROM t WHERE a = 0" + "".join(" OR a = %d AND b = %d" % (i % 1000, i % 10) for i in range(200_000))


def _commented_lines_text():
    """A script of commented lines: its document's source holds a JSON escape
    (a line break) on every line."""
    return "SELECT a, b + 1 FROM t WHERE c = 'x'; -- a note\n" * 85_000


def _double_quoted_text():
    """One string of 4 MB in double quotes (mysql): its document's source
    holds an escape at each end of it."""
    return 'SELECT "' + "abcdefghij" * 400_000 + '" AS s'


def _commented_chain_text():
    """A WHERE of 200,000 levels, each followed by a comment."""
    return "SELECT * FROM t WHERE t.a = 0 /* k */" + "".join(" OR t.a = %d /* k */" % (i % 1000) for i in range(200_000))


def _case_text():
    return "SELECT CASE" + "".join(" WHEN a = %d THEN %d" % (i % 1000, i % 10) for i in range(200_000)) + " END FROM t"


# One statement of 4 MB, `text()`, given to `call`: transpile's read-back of
# an AND/OR chain or a CASE once held a second tree beside the first.
def _statement_of(text, call):
    def build(korvel):
        statement = text()
        return lambda: call(korvel, statement)

    return build


# A `||` chain of 4 MB, which mysql reads as one CONCAT call of its
# operands: the read-back's look-ahead at the call's name once held every
# token of its arguments.
def _concat_text():
    return "SELECT " + " || ".join("a%03d" % (i % 1000) for i in range(550_000)) + " AS s FROM t"


def _select_text():
    return "SELECT " + ", ".join("col%03d" % (i % 1000) for i in range(500_000)) + " FROM t"


# format in every keyword case: TPC-H's 22 queries x 20 as one script.
def _format_case(case):
    def build(korvel):
        text = ";\n".join(tpc_queries()[:22] * 20)
        return lambda: korvel.format(text, "postgres", keyword_case=case)

    return build


# A 1 MB VALUES statement, formatted: its document and text, warm.
def _format_values(korvel, case="upper"):
    text = values_statement(62_500)
    return lambda: korvel.format(text, "postgres", keyword_case=case)


# The same in lower case and in the source's: every literal's text once went
# through the keyword letters, which a number or a string in lower case
# leaves as it is.
def _format_values_in(case):
    return lambda korvel: _format_values(korvel, case)


# Documents of 9 and 21 MB, past the size up to which results were once
# served warm.
def _large_document(terms):
    def build(korvel):
        text = "SELECT * FROM t WHERE " + " OR ".join("a = %d" % i for i in range(terms))
        return lambda: korvel.parse(text, "lenient")

    return build


# Select items nested in parentheses, about 0.5 MB of them, and the same
# nesting 3,968 deep under a raised limit (bench_peer_shapes.py times them
# beside pglast); statements whose names are not ASCII, which a document
# carries in a str of two bytes a character.
def _parens(depth, call="parse"):
    def build(korvel):
        sys.path.insert(0, str(HERE))
        from bench_peer_shapes import nested

        text = nested(depth)
        limit = 4 * depth + 100
        if call == "parse":
            return lambda: korvel.parse(text, "postgres", recursion_limit=limit)
        return lambda: korvel.render_sql(text, "postgres", recursion_limit=limit)

    return build


def _non_ascii_names(korvel):
    sys.path.insert(0, str(HERE))
    from bench_peer_shapes import NON_ASCII, SIZE

    stmt = NON_ASCII["non-ASCII identifiers (CJK)"]
    text = stmt * (SIZE // len(stmt.encode("utf-8")))
    return lambda: korvel.parse(text, "postgres")


# Scripts of short statements whose documents are 16 to 128 MB, made again
# and again: past 32 MB a str was once mapped afresh for every call, and the
# faults of its fresh pages cost more than the rest of the call; it is made
# in the thread's last dropped result now. Then the same
# of a 1 MB script with Latin, CJK or astral characters, whose document is a
# str of its source's width, written once.
def short_statements(count, name="cafe"):
    return "".join("SELECT \"na_%d\", 'u_%d', %s_%d FROM t_%d;\n" % (i, i, name, i, i) for i in range(count))


def _short_statements(count, call, name="cafe"):
    def build(korvel):
        text = short_statements(count, name)
        return lambda: call(korvel, text)

    return build


def _astral_statements(call):
    def build(korvel):
        text = "".join("SELECT '\U0001f600', a%d FROM t%d;\n" % (i, i) for i in range(30_000))
        return lambda: call(korvel, text)

    return build


def _kept_results(count, call, name="cafe"):
    """The same, every result kept: each call's str is new memory, which
    should be faulted in huge pages, not 4 KB ones."""
    def build(korvel):
        text = short_statements(count, name)
        kept = []
        return lambda: kept.append(call(korvel, text))

    return build


def _parse(korvel, text):
    return korvel.parse(text, "postgres")


def _tokenize(korvel, text):
    return korvel.tokenize(text, "postgres")


def _repeated_sizes():
    rows = {}
    for count, mb in ((8_000, 16), (16_000, 32), (32_000, 64), (64_000, 128)):
        rows["parse, a %d MB document of %s short statements" % (mb, format(count, ","))] = _short_statements(
            count, _parse)
    rows["parse_recovering, the same 16 MB document"] = _short_statements(
        8_000, lambda k, t: k.parse_recovering(t, "postgres"))
    rows["parse_recovering, the same 64 MB document"] = _short_statements(
        32_000, lambda k, t: k.parse_recovering(t, "postgres"))
    rows["tokenize, a 16 MB token list of 20,000 short statements"] = _short_statements(20_000, _tokenize)
    rows["tokenize, a 50 MB token list of 64,000 short statements"] = _short_statements(64_000, _tokenize)
    rows["parse, the 16 MB document, every result kept"] = _kept_results(8_000, _parse)
    rows["parse, a 64 MB document, every result kept"] = _kept_results(32_000, _parse)
    rows["tokenize, the 16 MB token list, every result kept"] = _kept_results(20_000, _tokenize)
    rows["transpile, 80,000 short statements with CJK names, every result kept"] = _kept_results(
        80_000, lambda k, t: k.transpile(t, "postgres", "duckdb"), "\u5496\u5561")
    rows["parse, a 1 MB script of short statements with Latin names"] = _short_statements(
        20_000, _parse, "caf\u00e9")
    rows["parse, a 1 MB script of short statements with CJK names"] = _short_statements(
        20_000, _parse, "\u5496\u5561")
    rows["parse, a 1 MB script of statements with an astral character each"] = _astral_statements(_parse)
    rows["tokenize, the same script with CJK names"] = _short_statements(20_000, _tokenize, "\u5496\u5561")
    # a script past 32 MB, read a batch of statements at a time, each batch's
    # trees in blocks the pool keeps warm
    rows["render_sql, a 34 MB script of 600,000 short statements"] = _short_statements(
        600_000, lambda k, t: k.render_sql(t, "postgres"))
    rows["transpile, the same 34 MB script"] = _short_statements(
        600_000, lambda k, t: k.transpile(t, "postgres", "duckdb"))
    rows["format, the same 34 MB script"] = _short_statements(600_000, lambda k, t: k.format(t, "postgres"))
    # non-ASCII results written once, in their str's width (a str past 32 MB
    # of its own pages)
    for label, name in (("Latin", "caf\u00e9"), ("CJK", "\u5496\u5561")):
        rows["render_sql, a 1 MB script of short statements with %s names" % label] = _short_statements(
            20_000, lambda k, t: k.render_sql(t, "postgres"), name)
        rows["transpile, the same script with %s names" % label] = _short_statements(
            20_000, lambda k, t: k.transpile(t, "postgres", "duckdb"), name)
        rows["format, the same script with %s names" % label] = _short_statements(
            20_000, lambda k, t: k.format(t, "postgres"), name)
    rows["render_sql, a 34 MB script of short statements with CJK names"] = _short_statements(
        600_000, lambda k, t: k.render_sql(t, "postgres"), "\u5496\u5561")
    rows["format, the same 34 MB script with CJK names"] = _short_statements(
        600_000, lambda k, t: k.format(t, "postgres"), "\u5496\u5561")
    rows["transpile, the same 34 MB script with CJK names"] = _short_statements(
        600_000, lambda k, t: k.transpile(t, "postgres", "duckdb"), "\u5496\u5561")
    rows["render_sql, a 4 MB SELECT of 500,000 columns, made again and again"] = _statement_of(
        _select_text, lambda k, t: k.render_sql(t, "postgres"))
    rows["format, the same 4 MB SELECT"] = _statement_of(_select_text, lambda k, t: k.format(t, "postgres"))
    rows["transpile, the same 4 MB SELECT"] = _statement_of(
        _select_text, lambda k, t: k.transpile(t, "postgres", "duckdb"))
    return rows


# Rows of costs a call once paid for a pass it did not need, or for memory
# mapped afresh on every call.
SHORT_LATIN = "SELECT caf\u00e9, na\u00efve FROM t\u00e9 WHERE \u00e9t\u00e9 = 1"
SHORT_CJK = "SELECT \u5496\u5561, \u725b\u5976 FROM \u8868 WHERE \u5217 = 1"


def _block_comments_text():
    """One short statement holding 8 MB of block comments."""
    return "SELECT a FROM t WHERE b = 1" + " /* k */" * 1_000_000


def _wide_error_text(name):
    """An error in statement 1 of 4 MB of statements of non-ASCII strings."""
    stmt = "SELECT '%s %s %s' AS x;\n" % (name, name, name)
    return "SELECT FROM FROM;\n" + stmt * (ERROR_SIZE // len(stmt.encode("utf-8")))


def _repeat(times, call):
    def build(korvel):
        def run():
            for _ in range(times):
                call(korvel)

        return run

    return build


def _sizes_in_turn(text, call):
    """Texts of 0.25 to 1.6 MB one after another, each call's result about
    as large: a result short of what the heap serves, from an estimate past
    it."""
    def build(korvel):
        texts = [text(int(mb * 1_000_000)) for mb in (0.25, 0.4, 0.7, 1, 1.6)]

        def run():
            for t in texts:
                call(korvel, t)

        return run

    return build


def _short_document(korvel):
    document = korvel.parse("SELECT 1")
    return _repeat(2000, lambda k: k.render_document(document))(korvel)


def _refusal_at_end(refused):
    """transpile of an 8 MB script into mysql, its last statement refused or not."""
    def build(korvel):
        body = INSERT_STATEMENT * (2 * ERROR_SIZE // len(INSERT_STATEMENT))
        text = body + ("INSERT INTO t (a) VALUES (1) RETURNING a;" if refused else "")
        return _failing(lambda: korvel.transpile(text, "postgres", "mysql"))

    return build


def _cost_rows():
    rows = {}
    rows["render_document, a statement among 8 MB of block comments"] = _document_of(
        _block_comments_text, lambda k, d, _: k.render_document(d, "postgres"))
    rows["render_fragment, the statement of the same document"] = _document_of(
        _block_comments_text, lambda k, d, s: k.render_fragment(d, s, "postgres"))
    rows["parse, a statement between 380,000 line comments"] = _line_comments(_parse)
    rows["tokenize, the same"] = _line_comments(_tokenize)
    for label, name in (("Latin", "caf\u00e9"), ("CJK", "\u5496\u5561"), ("emoji", "\U0001F600")):
        for function, call in (("render_sql", lambda k, t: k.render_sql(t, "postgres")),
                               ("transpile", lambda k, t: k.transpile(t, "postgres", "duckdb")),
                               ("format", lambda k, t: k.format(t, "postgres"))):
            rows["%s, an error in statement 1 of 4 MB of %s strings" % (function, label)] = (
                lambda name=name, call=call: lambda korvel: _failing(
                    (lambda text: lambda: call(korvel, text))(_wide_error_text(name))))()
    rows["render_sql, 4 MB of statements of emoji strings"] = _statement_of(
        lambda: "SELECT '\U0001F600 \U0001F600' AS x;\n" * 150_000, lambda k, t: k.render_sql(t, "postgres"))
    rows["tokenize, line comments of 0.25 to 1.6 MB, in turn"] = _sizes_in_turn(lambda n: "-- " + "x" * n, _tokenize)
    rows["parse, string literals of 0.25 to 1.6 MB, in turn"] = _sizes_in_turn(
        lambda n: "SELECT '" + "x" * n + "'", _parse)
    rows["transpile, a refusal in the last statement of an 8 MB script (mysql)"] = _refusal_at_end(True)
    rows["transpile, the same 8 MB script without it"] = _refusal_at_end(False)
    rows["parse of a short statement with Latin names x 2,000"] = _repeat(2000, lambda k: k.parse(SHORT_LATIN))
    rows["parse of a short statement with CJK names x 2,000"] = _repeat(2000, lambda k: k.parse(SHORT_CJK))
    rows["tokenize('SELECT 1') x 2,000"] = _repeat(2000, lambda k: k.tokenize("SELECT 1"))
    rows["render_document of SELECT 1's document x 2,000"] = _short_document
    return rows


WORKLOADS = {
    "parse, TPC-H/DS queries one call each (postgres)": _each_query(lambda k, q: k.parse(q, "postgres")),
    "parse, TPC-H queries as 1.5-5 KB unions, one call each": _large_queries,
    "parse, TPC-H's 22 queries x 20 as one script": _script,
    "parse, INSERT ... VALUES x 5,000 rows": _values,
    "parse('SELECT 1', 'ansi') x 2,000": _select_1,
    "render_sql, TPC-H/DS queries one call each": _each_query(lambda k, q: k.render_sql(q, "postgres")),
    "format, TPC-H/DS queries one call each": _each_query(lambda k, q: k.format(q, "postgres")),
    "transpile, TPC-H/DS queries to duckdb": _each_query(_transpile_to_duckdb),
    "parse_recovering, the bench corpus (each file in its dialect)": _corpus,
    "tokenize, the bench corpus": _corpus_tokenize,
    "parse, a 4 MB string literal then an error": _literal_then_error,
    "parse, an error in statement 1 of a 4 MB script": _first_statement_error,
    "transpile, a refusal in statement 1 of a 4 MB script": _refused_first_statement,
    "parse_recovering, a 4 MB script of failed statements": _recovering_errors,
    "parse with trivia, a 4 MB script of commented statements": _commented_trivia,
    "render_sql, 1.2 M distinct names": _many_names,
    "render_sql, a 4 MB script of statements of new names": _new_names(lambda k, t: k.render_sql(t, "postgres")),
    "format, a 4 MB script of statements of new names": _new_names(lambda k, t: k.format(t, "postgres")),
    "transpile, a 4 MB script of statements of new names": _new_names(
        lambda k, t: k.transpile(t, "postgres", "duckdb")),
    "transpile, a read-back refusal in statement 1 of a 4 MB script": _read_back_refusal(True),
    "transpile, a read-back refusal in the last statement of a 4 MB script": _read_back_refusal(False),
    "transpile, the same 4 MB script without the refused statement": _read_back_success,
    "render_sql, a 4 MB UNION ALL of 120,000 queries": _union(lambda k, t: k.render_sql(t, "postgres")),
    "transpile, a 4 MB UNION ALL of 120,000 queries": _union(lambda k, t: k.transpile(t, "postgres", "duckdb")),
    "render_sql, a 4 MB SELECT of 700,000 columns": _columns(lambda k, t: k.render_sql(t, "postgres")),
    "transpile, a 4 MB SELECT of 700,000 columns": _columns(lambda k, t: k.transpile(t, "postgres", "duckdb")),
    "render_sql, a 4 MB AND/OR chain": _statement_of(_chain_text, lambda k, t: k.render_sql(t, "postgres")),
    "transpile, a 4 MB AND/OR chain": _statement_of(_chain_text, lambda k, t: k.transpile(t, "postgres", "duckdb")),
    "render_sql, a 4 MB CASE of 200,000 arms": _statement_of(_case_text, lambda k, t: k.render_sql(t, "postgres")),
    "transpile, a 4 MB CASE of 200,000 arms": _statement_of(
        _case_text, lambda k, t: k.transpile(t, "postgres", "duckdb")),
    "render_sql, a 4 MB || chain": _statement_of(_concat_text, lambda k, t: k.render_sql(t, "postgres")),
    "transpile, a 4 MB || chain to one CONCAT call of mysql": _statement_of(
        _concat_text, lambda k, t: k.transpile(t, "postgres", "mysql")),
    "render_sql, a 4 MB statement of 300,000 commented items": _commented_items(
        lambda k, t: k.render_sql(t, "postgres")),
    "format, a 4 MB statement of 300,000 commented items": _commented_items(lambda k, t: k.format(t, "postgres")),
    "render_sql, a 4 MB AND/OR chain of 200,000 commented levels": _statement_of(
        _commented_chain_text, lambda k, t: k.render_sql(t, "postgres")),
    "format, a 4 MB AND/OR chain of 200,000 commented levels": _statement_of(
        _commented_chain_text, lambda k, t: k.format(t, "postgres")),
    "render_sql, a statement between 380,000 line comments": _line_comments(lambda k, t: k.render_sql(t, "postgres")),
    "format, a statement between 380,000 line comments": _line_comments(lambda k, t: k.format(t, "postgres")),
    "render_document, a 4 MB AND/OR chain's document": _document_of(
        _chain_text, lambda k, d, _: k.render_document(d, "postgres")),
    "render_fragment, the statement of a 4 MB select list's document": _document_of(
        _select_text, lambda k, d, s: k.render_fragment(d, s, "postgres")),
    "render_document, a 4 MB document whose source holds 85,000 line breaks": _document_of(
        _commented_lines_text, lambda k, d, _: k.render_document(d, "postgres")),
    "render_fragment, the last statement of the same document": _document_of(
        _commented_lines_text, lambda k, d, s: k.render_fragment(d, s, "postgres")),
    "render_document, a document of one 4 MB string in double quotes (mysql)": _document_of(
        _double_quoted_text, lambda k, d, _: k.render_document(d, "mysql"), "mysql"),
    "format, TPC-H's 22 queries x 20, keywords upper": _format_case("upper"),
    "format, TPC-H's 22 queries x 20, keywords lower": _format_case("lower"),
    "format, TPC-H's 22 queries x 20, keywords preserved": _format_case("preserve"),
    "format, a 1 MB VALUES statement": _format_values,
    "format, a 1 MB VALUES statement, keywords lower": _format_values_in("lower"),
    "format, a 1 MB VALUES statement, keywords preserved": _format_values_in("preserve"),
    "parse, a 9 MB document (lenient)": _large_document(16_500),
    "parse, a 21 MB document (lenient)": _large_document(40_000),
    "parse, 0.5 MB of select items in 124 parentheses": _parens(124),
    "render_sql, 0.5 MB of select items in 124 parentheses": _parens(124, "render_sql"),
    "parse, 0.5 MB of select items in 3,968 parentheses": _parens(3968),
    "parse, 0.5 MB of statements with CJK names": _non_ascii_names,
    **_repeated_sizes(),
    **_cost_rows(),
}
# The workloads run on a thread with a large native stack.
DEEP_STACK = {"parse, 0.5 MB of select items in 3,968 parentheses"}


def _resident_kb(field: str) -> int:
    with open("/proc/self/status") as f:
        for line in f:
            if line.startswith(field + ":"):
                return int(line.split()[1])
    return 0


def run_one(name: str, repetitions: int) -> None:
    """Child process: run the workload, on a thread with a large native stack
    where it needs one."""
    if name not in DEEP_STACK:
        run_one_here(name, repetitions)
        return
    import threading

    threading.stack_size(512 << 20)  # room for every level the parser may read ahead
    t = threading.Thread(target=run_one_here, args=(name, repetitions))
    t.start()
    t.join()


def run_one_here(name: str, repetitions: int) -> None:
    """Child process: the best time of a repetition (ms), its faults, and
    the peak resident memory of the workload above the process's memory
    before its first run (MB; 0 where /proc is not there)."""
    import korvel

    run = WORKLOADS[name](korvel)
    try:  # the peak so far (the workload's text built) is forgotten
        with open("/proc/self/clear_refs", "w") as f:
            f.write("5")
    except OSError:
        pass
    resident_before = _resident_kb("VmRSS")
    run()  # warm: code paged in, pools filled, the heap grown
    run()
    best, faults = float("inf"), []
    for _ in range(repetitions):
        before = resource.getrusage(resource.RUSAGE_SELF).ru_minflt
        start = time.perf_counter()
        run()
        elapsed = time.perf_counter() - start
        faults.append(resource.getrusage(resource.RUSAGE_SELF).ru_minflt - before)
        best = min(best, elapsed)
    peak_mb = max(0, _resident_kb("VmHWM") - resident_before) / 1024.0
    print(json.dumps({"ms": best * 1000.0, "faults": min(faults), "peak_mb": peak_mb}))


def run_child(script: str, arguments: list[str], python_path: str | None, cpu: int | None):
    """A benchmark script's child process, run with a build's python/ folder
    first on the path and pinned to `cpu` when given."""
    env = dict(os.environ)
    if python_path is not None:
        env["PYTHONPATH"] = python_path
    command = [sys.executable, os.path.abspath(script)] + arguments
    if cpu is not None:
        command = ["taskset", "-c", str(cpu)] + command
    return subprocess.run(command, capture_output=True, text=True, env=env)


def measure(name: str, python_path: str | None, cpu: int | None, repetitions: int) -> dict:
    r = run_child(__file__, ["--one", name, "--repetitions", str(repetitions)], python_path, cpu)
    if r.returncode != 0:
        raise SystemExit("%s failed:\n%s" % (name, r.stderr[-2000:]))
    return json.loads(r.stdout.strip().splitlines()[-1])


def machine() -> str:
    cpu = platform.processor() or platform.machine()
    try:
        with open("/proc/cpuinfo") as f:
            for line in f:
                if line.startswith("model name"):
                    cpu = line.split(":", 1)[1].strip()
                    break
    except OSError:
        pass
    return "%s, %d cores, Python %s" % (cpu, os.cpu_count() or 0, platform.python_version())


def build_arguments(ap: argparse.ArgumentParser, rounds: int, repetitions: int) -> None:
    """The options every benchmark that alternates builds takes."""
    ap.add_argument("--rounds", type=int, default=rounds, help="fresh processes per figure and build (best is kept)")
    ap.add_argument("--repetitions", type=int, default=repetitions, help="repetitions timed in one process")
    ap.add_argument("--cpu", type=int, help="run every process on this core (taskset)")
    ap.add_argument("--module", action="append", metavar="LABEL=DIR",
                    help="a python/ folder of a built korvel (repeatable; runs alternate)")


def main() -> None:
    ap = argparse.ArgumentParser()
    build_arguments(ap, rounds=7, repetitions=5)
    ap.add_argument("--workload", action="append", help="only these workloads (repeatable)")
    ap.add_argument("--record", action="store_true", help="write the figures of the (first) build to " + FIGURES.name)
    ap.add_argument("--one", help=argparse.SUPPRESS)
    args = ap.parse_args()
    if args.one:
        run_one(args.one, args.repetitions)
        return
    builds = [tuple(m.split("=", 1)) for m in args.module] if args.module else [("this", None)]
    names = args.workload or list(WORKLOADS)
    recorded = json.loads(FIGURES.read_text()) if FIGURES.exists() else {"workloads": {}}
    print("figures recorded on:", recorded.get("machine", "(none)"))
    print("this machine:       ", machine())
    header = "%-62s" % "workload" + "".join("%32s" % ("%s ms / faults / MB" % label) for label, _ in builds)
    print(header + "   ratio to recorded (time, faults, peak)")
    results = {}
    for name in names:
        best = {label: None for label, _ in builds}
        for _ in range(args.rounds):
            for label, path in builds:
                r = measure(name, path, args.cpu, args.repetitions)
                if best[label] is None or r["ms"] < best[label]["ms"]:
                    best[label] = {"ms": r["ms"], "faults": min(r["faults"], (best[label] or r)["faults"]),
                                   "peak_mb": min(r["peak_mb"], (best[label] or r)["peak_mb"])}
                else:
                    best[label]["faults"] = min(best[label]["faults"], r["faults"])
                    best[label]["peak_mb"] = min(best[label]["peak_mb"], r["peak_mb"])
        results[name] = best
        cells = "".join("%32s" % ("%.2f / %d / %.1f" % (best[label]["ms"], best[label]["faults"],
                                                          best[label]["peak_mb"])) for label, _ in builds)
        ratios = ""
        if name in recorded["workloads"]:
            ref = recorded["workloads"][name]
            # the peak is compared above a few MB of slack: a small one is the allocator's
            ratios = "   " + "  ".join(
                "%.2f, %.2f, %.2f" % (best[label]["ms"] / ref["ms"], (best[label]["faults"] + 1) / (ref["faults"] + 1),
                                      (best[label]["peak_mb"] + 4) / (ref.get("peak_mb", best[label]["peak_mb"]) + 4))
                for label, _ in builds)
        print("%-52s%s%s" % (name, cells, ratios))
        sys.stdout.flush()
    if args.record:
        first = builds[0][0]
        workloads = dict(recorded["workloads"])
        for name, r in results.items():
            workloads[name] = {"ms": round(r[first]["ms"], 3), "faults": r[first]["faults"],
                               "peak_mb": round(r[first]["peak_mb"], 1)}
        recorded = {"machine": machine(), "cpu_pinned": args.cpu is not None, "workloads": workloads}
        FIGURES.write_text(json.dumps(recorded, indent=1) + "\n")
        print("recorded in", FIGURES)


if __name__ == "__main__":
    main()
