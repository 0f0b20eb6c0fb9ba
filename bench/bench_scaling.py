"""How parse and render_sql grow with the depth of nesting and the length of
chains.

For each nesting (nested parentheses, calls, JSON_OBJECT, CASE, subqueries;
AND/OR chains, UNION chains, join chains, IN lists; nesting past the default
recursion limit; nested labelled loops; postfix chains and postfix operator
chains; long EXECUTE ... USING lists; open and closed parameter lists; nested
prefix operators written apart; nested ARRAY<>, bigquery ARRAY<> columns and
clickhouse Nullable() through transpile) the text is built at
1k, 2k, 4k and 8k levels or links and timed through `parse` and `render_sql`
(and `render_document` of parse's document for the postfix chains, with
`render_fragment` of its statement for the EXECUTE lists; for a
deep document with one bad member at its innermost level, the failing
`render_document` and `render_fragment`);
the table prints the time at each size and the growth per doubling (2.0 is
linear, 4.0 quadratic). Nesting runs with a huge recursion limit (unless the
nesting names its own) on a thread
with a large native stack. Each measurement runs in a child process with a
time and memory budget, so a nesting that is super-linear today reports
"over budget" instead of exhausting the machine.

    PYTHONPATH=python python bench/bench_scaling.py [--sizes 1000,2000] [--budget 20]

With --memory it prints instead the peak resident memory of parse, format,
render_sql and render_document on 1-10 MB token-dense texts (a select list,
an IN list, VALUES rows, operator chains, parenthesis-dense items and
statements; scripts of many statements, with transpile of a mysqldump-shaped
dump to postgres), each call in a fresh process, as a multiple of the input
(parse: of its document too), with the call's time and the resident memory
it left behind.

    PYTHONPATH=python python bench/bench_scaling.py --memory [--memory-sizes 1,4,10] [--shape NAME]

With --audit it prints every function (tokenize, parse, parse_recovering,
render_sql, render_document, render_fragment of the statement, transpile to
duckdb, sqlite and mysql, format in each keyword case) on one statement of
about 16 MB in each shape (a select list, a UNION ALL chain, VALUES rows, an
AND/OR chain in a WHERE, an UPDATE's, a DELETE's, a HAVING and a JOIN's ON,
commented items, a CASE as an item and in a WHERE, an IN list, a GROUP BY
list, an ORDER BY list, a FROM list, an UPDATE's FROM list, a chain of
explicit joins, an argument list; a commented select list beside a JOIN, a
WITH list; a query or VALUES inside an INSERT, a derived table or
a CTE, long literals, rows and chains in one item, SET, column and PARTITION
BY lists, long strings, parentheses nested near the limit, line comments
around a statement, shapes of mysql, sqlite, duckdb, snowflake and
bigquery, and a select list of calls): its working memory beyond its input
and output, over the input and over render_sql's (the tree's); then scripts
whose every statement brings new names beside the same scripts of ten names,
at 4 and 24 MB, whose memory beyond input and output stays the same; then
parse, tokenize, render_sql, transpile and format of 2 MB scripts of short
statements with ASCII, Latin and CJK names and an astral character each,
beyond their output in its str's width (a non-ASCII result is its str, in
its width, written once, and nothing beside it).

    PYTHONPATH=python python bench/bench_scaling.py --audit [MB] [--shape NAME]
"""

from __future__ import annotations

import argparse
import ctypes
import os
import resource
import subprocess
import sys
import threading
import time

SIZES = [1000, 2000, 4000, 8000]
MEMORY_BUDGET = 4 << 30


def nested(opening, core, closing, prefix="SELECT "):
    return lambda n: prefix + opening * n + core + closing * n


def chain(first, link, prefix="SELECT ", suffix=""):
    return lambda n: prefix + first + "".join(link.format(i=i) for i in range(1, n)) + suffix


NESTINGS = {
    "nested parentheses": ("ansi", nested("(", "1", ")")),
    "nested calls": ("lenient", nested("f(", "1", ")")),
    # (a key that is itself a JSON_OBJECT triples the node ids per level and
    # ends in the id limit after about 20 levels, so the nesting is in values)
    "nested JSON_OBJECT": ("lenient", nested("JSON_OBJECT('k' : ", "a", ")")),
    "nested CASE": ("lenient", nested("CASE WHEN a THEN ", "1", " END")),
    "nested subqueries": ("lenient", nested("(SELECT ", "1", ")")),
    "AND/OR chain": ("lenient", chain("a = 0", " OR a = {i} AND b = {i}", "SELECT * FROM t WHERE ")),
    "UNION chain": ("lenient", chain("SELECT 0", " UNION ALL SELECT {i}", "")),
    "join chain": ("lenient", chain("t0", " JOIN t{i} ON t{i}.a = t0.a", "SELECT * FROM ")),
    "IN list": ("lenient", chain("a IN (0", ", {i}", "SELECT * FROM t WHERE ", ")")),
    # Past the default recursion limit: the refusal ends the statement at
    # once, however many readings were tried on the way down (the time to
    # that error is measured).
    "LIMIT past the limit": ("duckdb", nested("(SELECT 1 LIMIT ", "1", ")", "SELECT 1 LIMIT "), 128),
    "parens past the limit": ("lenient", nested("(", "1", ")"), 128),
    # Labels: each is checked against the enclosing ones by a set, not a scan.
    "nested labelled LOOPs": ("lenient", lambda n: "CREATE PROCEDURE p() " + "".join("l%d: LOOP " % i for i in range(n))
                              + "SELECT 1; " + "END LOOP; " * (n - 1) + "END LOOP"),
    # Postfix chains, built by a loop: parse writes them, render_document
    # reads, checks and renders them back in a loop too.
    "subscript chain": ("postgres", chain("a", "[{i}]"), 10**9, ("parse", "render_sql", "render_document")),
    "cast chain": ("postgres", chain("a", "::INT"), 10**9, ("parse", "render_sql", "render_document")),
    "IS NULL chain": ("lenient", chain("a", " IS NULL"), 10**9, ("parse", "render_sql", "render_document")),
    "array type chain": ("postgres", chain("CAST(a AS INT", "[]", suffix=")"), 10**9,
                         ("parse", "render_sql", "render_document")),
    # Prefix operators that would run together unless written apart (`~ ~1`,
    # `~ -1`): each level decides its blank once, without moving the text
    # already written.
    # Nested types through transpile's check of its own output, which
    # compares each level's own words and the types it holds as trees.
    "nested ARRAY<> cast": ("lenient", lambda n: "SELECT CAST(a AS " + "ARRAY<" * n + "INT" + ">" * n + ")", 10**6,
                            ("parse", "render_sql", "transpile")),
    "nested ARRAY<> column (bigquery)": ("bigquery", lambda n: "CREATE TABLE t (c " + "ARRAY<" * n + "INT64" + ">" * n + ")",
                                         10**6, ("parse", "render_sql", "transpile")),
    "nested Nullable() (clickhouse)": ("clickhouse", lambda n: "SELECT CAST(a AS " + "Nullable(" * n + "Int32" + ")" * n + ")",
                                       10**6, ("parse", "render_sql", "transpile")),
    # Postfix operator chains: each operator is tried for an operand, which
    # reads the rest of the chain as prefix operators down to its end.
    "postfix ! chain": ("duckdb", chain("a", " !"), 10**7, ("parse", "render_sql", "parse_recovering")),
    "postfix ~ chain": ("duckdb", chain("a", " ~"), 10**7, ("parse", "render_sql", "parse_recovering")),
    # Long lists of names read back from a document, each one checked
    # against the names the node holds as free text.
    "EXECUTE USING names": ("mysql", chain("s USING @a", ", @a{i}", "EXECUTE "), 10**9,
                            ("parse", "render_document", "render_fragment")),
    # A lenient parameter list left open fails after reading every item.
    "open CREATE FUNCTION list": ("lenient", chain("a", ", a", "CREATE FUNCTION m("), 10**9, ("parse",)),
    "closed CREATE FUNCTION list": ("lenient", chain("a", ", a", "CREATE FUNCTION m(", ") AS a"), 10**9, ("parse",)),
    # Other lists left open, each beside its closed form: the failing parse
    # stays within twice the closed one.
    "open CREATE PROCEDURE list": ("lenient", chain("a", ", a", "CREATE PROCEDURE p("), 10**9, ("parse",)),
    "closed CREATE PROCEDURE list": ("lenient", chain("a", ", a", "CREATE PROCEDURE p(", ") SELECT 1"), 10**9,
                                     ("parse",)),
    "open CREATE FUNCTION list (duckdb)": ("duckdb", chain("a", ", a", "CREATE FUNCTION m("), 10**9, ("parse",)),
    "closed CREATE FUNCTION list (duckdb)": ("duckdb", chain("a", ", a", "CREATE FUNCTION m(", ") AS a"), 10**9,
                                             ("parse",)),
    "open VALUES row": ("lenient", chain("a", ", a", "VALUES ("), 10**9, ("parse",)),
    "closed VALUES row": ("lenient", chain("a", ", a", "VALUES (", ")"), 10**9, ("parse",)),
    "open IN list (duckdb)": ("duckdb", chain("a", ", a", "SELECT a IN ("), 10**9, ("parse",)),
    "closed IN list (duckdb)": ("duckdb", chain("a", ", a", "SELECT a IN (", ")"), 10**9, ("parse",)),
    "open call arguments": ("lenient", chain("a", ", a", "SELECT f("), 10**9, ("parse",)),
    "closed call arguments": ("lenient", chain("a", ", a", "SELECT f(", ")"), 10**9, ("parse",)),
    "nested ~": ("postgres", nested("~ ", "1", "")),
    "nested ~ -": ("duckdb", nested("~ - ", "1", "")),
    # Trial sites that nest (tests/data/trial_sites.tsv): each level is read
    # ahead, given up or confirmed, and read again. Where every level takes
    # twice the ids of the level inside it, the input needs more ids than a
    # document holds after about 30 levels and fails at once from there.
    "nested LIMIT subqueries": ("lenient", nested("(SELECT 1 LIMIT ", "1", ")", "SELECT 1 LIMIT ")),
    "nested TRIM": ("lenient", nested("TRIM(", "a", ")")),
    "nested JSON_OBJECT keys": ("lenient", nested("JSON_OBJECT(", "a", ")")),
    "nested mysql INTERVAL TO": ("mysql", nested("INTERVAL (", "1", ") DAY TO SECOND")),
    "nested a || [": ("duckdb", nested("a || [", "1", "]")),
    "nested a | {": ("duckdb", nested("a | {'a': ", "1", "}")),
    "nested LIMIT %": ("duckdb", lambda n: "SELECT 1 LIMIT " + "(SELECT 1 LIMIT " * n + "1" + " %)" * n + " %"),
    "unclosed LIMIT subqueries": ("duckdb", lambda n: "SELECT 1 LIMIT " + "(SELECT 1 LIMIT " * n + "1"),
    # A document read back that fails at its innermost level: the error is
    # placed once, where it is reported, however many levels it leaves
    # (the document is made first; the failing read is timed).
    "bad deep document": ("ansi", nested("f(", "1", ")"), 10**6, ("render_document bad", "render_fragment bad")),
    # parse refuses a document its reading would not take back: the read
    # fails where the stack runs short, which the thread's stack, sized
    # with the depth, puts at the same fraction of every size.
    "refused deep procedure": ("lenient", lambda n: "CREATE PROCEDURE p() BEGIN " + "IF a THEN SELECT 1; ELSEIF b THEN " * n
                               + "SELECT 1; " + "END IF; " * n + "END", 10**6, ("parse",), lambda n: n * 7 // 8 * 4096),
    "LIMIT subqueries, inner error": ("duckdb", lambda n: "SELECT 1 LIMIT " + "(SELECT 1 LIMIT " * n + "1 +" + ")" * n),
    "nested LIMIT BY": ("duckdb", lambda n: "SELECT 1 LIMIT " + "(SELECT 1 LIMIT " * n + "1" + " BY a)" * n + " BY a"),
    # Keyword forms that give up at their first argument (the comma forms)
    # and read the next level inside their reread as a call: each level is
    # read once and the reread is copied for rereads once, at the top.
    "JSON_OBJECT('a', …": ("lenient", nested("JSON_OBJECT('a', ", "1", ")")),
    "JSON_OBJECT('a', … pg": ("postgres", nested("JSON_OBJECT('a', ", "1", ")")),
    "JSON_OBJECT(a, …": ("lenient", nested("JSON_OBJECT(a, ", "1", ")")),
    "JSON_OBJECT('a','b', …": ("lenient", nested("JSON_OBJECT('a', 'b', ", "1", ")")),
    "f(JSON_OBJECT('a', …": ("lenient", nested("f(JSON_OBJECT('a', ", "1", "))")),
    "TRIM(a, …": ("lenient", nested("TRIM(a, ", "1", ")")),
    "SUBSTRING(a, … mysql": ("mysql", nested("SUBSTRING(a, ", "1", ")")),
    "OVERLAY(a, …": ("postgres", nested("OVERLAY(a, ", "1", ")")),
    "CEIL(a, …": ("lenient", nested("CEIL(a, ", "1", ")")),
    # parse_recovering once the node ids ran out in one statement: the parse
    # ends there, however many statements follow.
    "recovering, ids spent": ("lenient", lambda n: "SELECT 1; SELECT " + "SUBSTRING(" * 30 + "'a'" + ", 1, 2)" * 30
                              + "; SELECT 2 + 3" * n, 10**9, ("parse_recovering",)),
}
OPS = ("parse", "render_sql")


def nesting(name):
    """(dialect, builder, recursion limit, calls, thread stack by size) of a nesting."""
    entry = NESTINGS[name]
    dialect, build = entry[:2]
    limit = entry[2] if len(entry) > 2 else 10**9
    ops = entry[3] if len(entry) > 3 else OPS
    stack = entry[4] if len(entry) > 4 else (lambda n: 1 << 30)
    return dialect, build, limit, ops, stack


def bad_document(text, dialect, limit):
    """parse's document of `text` with its first integer literal of an unknown kind."""
    import korvel

    return korvel.parse(text, dialect, limit).replace('"kind":"Integer"', '"kind":"Bogus"', 1)


def first_statement_id(document):
    """The node id of a document's first statement."""
    import json

    ((_, statement),) = json.loads(document)["statements"][0].items()
    return statement["meta"]["node_id"]


def run_one(name, n, op):
    """Child process: time one call and print the seconds (or the error)."""
    import korvel

    dialect, build, limit, _, stack = nesting(name)
    text = build(n)
    bad = bad_document(text, dialect, limit) if op.endswith(" bad") else None
    # render_fragment reads the document made first, at its first statement
    made = korvel.parse(text, dialect, limit) if op == "render_fragment" else None
    made_id = first_statement_id(made) if made is not None else None
    fn = {"parse": lambda: korvel.parse(text, dialect, limit),
          "render_sql": lambda: korvel.render_sql(text, dialect, "canonical", limit),
          "parse_recovering": lambda: korvel.parse_recovering(text, dialect, limit),
          "render_document": lambda: korvel.render_document(korvel.parse(text, dialect, limit), dialect),
          "render_fragment": lambda: korvel.render_fragment(made, made_id, dialect),
          "render_document bad": lambda: korvel.render_document(bad, dialect),
          "render_fragment bad": lambda: korvel.render_fragment(bad, 1, dialect),
          "transpile": lambda: korvel.transpile(text, dialect, dialect, limit)}[op]
    out = {}

    def call():
        start = time.perf_counter()
        try:
            fn()
            out["result"] = "%.6f" % (time.perf_counter() - start)
        except korvel.SqlParseError as e:
            # past its own limit a nesting's expected outcome is the refusal;
            # other parse errors are timed too (how fast a hostile text is
            # refused counts), with the error noted
            elapsed = "%.6f" % (time.perf_counter() - start)
            if limit != 10**9 and e.code == "recursion_limit_exceeded":
                out["result"] = elapsed
            else:
                out["result"] = "%s|ends in %s: %s" % (elapsed, e.code, str(e)[:60])
        except korvel.SerializationError as e:
            # a document that does not read (back) is refused: the time to
            # the refusal is measured, the refusal noted
            out["result"] = "%.6f|refused: %s" % (time.perf_counter() - start, str(e)[:60])
        except Exception as e:  # noqa: BLE001 - reported, not raised
            out["result"] = "error: %s: %s" % (type(e).__name__, str(e)[:60])

    threading.stack_size(stack(n))
    t = threading.Thread(target=call)
    t.start()
    t.join()
    print(out["result"])


def measure(name, n, op, budget):
    def limit_memory():
        resource.setrlimit(resource.RLIMIT_AS, (MEMORY_BUDGET + (1 << 30), MEMORY_BUDGET + (1 << 30)))

    try:
        r = subprocess.run([sys.executable, os.path.abspath(__file__), "--one", name, str(n), op],
                           capture_output=True, text=True, timeout=budget, preexec_fn=limit_memory)
    except subprocess.TimeoutExpired:
        return None, "over budget (time)"
    line = r.stdout.strip().splitlines()[-1] if r.stdout.strip() else ""
    if r.returncode != 0 or not line:
        return None, "over budget (memory) or crashed (exit %d)" % r.returncode
    if line.startswith("error"):
        return None, line
    seconds, _, note = line.partition("|")
    return float(seconds), note


# ---- memory in proportion ------------------------------------------------
# Peak resident memory of one call in a fresh process, over the process's
# resident memory just before the call, as a multiple of the input (and, for
# parse, of the document it returns), on token-dense postgres select lists.
# A call of the same function on a 64 KB text of the same shape comes
# first: the library's code and tables a first call pages in (about 2-3 MB,
# shared and the same for every input) are then resident before the call,
# so that the figure is the memory the input costs. A one-line text left
# out the code only longer texts run (a long list's, a name count's: some
# hundred kilobytes of code pages counted as the call's memory). What that
# first call freed goes back to the system before the call, so it lends the
# call no room. --cold leaves it out.
MEMORY_SIZES_MB = [1, 4, 10]
WARM_UP_SIZE = 64 << 10
MEMORY_OPS = ("parse", "format", "render_sql", "render_document")


def dense_list(prefix, item, joiner, suffix, size):
    """`prefix` + items joined by `joiner` + `suffix`, about `size` bytes."""
    items, total, i = [], len(prefix), 0
    while total < size:
        text = item(i)
        items.append(text)
        total += len(text) + len(joiner)
        i += 1
    return prefix + joiner.join(items) + suffix


def dense_select(size):
    """A postgres select list of about `size` bytes, a token every 2-3 bytes."""
    return dense_list("SELECT ", lambda i: "a%d+%d" % (i % 1000, i % 10), ",", " FROM t", size)


def dump_insert(i):
    """One INSERT of a mysqldump-shaped dump: 50 rows of five columns."""
    rows = ",".join("(%d,'name %d',%d.%02d,NULL,'2024-01-%02d 10:00:00')" % (50 * i + r, r, r, r % 100, r % 28 + 1)
                    for r in range(50))
    return "INSERT INTO `t` VALUES " + rows


# The token-dense shapes every call is measured on: long lists and long
# operator chains.
DENSE_SHAPES = {
    "select list": dense_select,
    "IN list": lambda size: dense_list("SELECT * FROM t WHERE a IN (", lambda i: "%d" % (i % 1000), ",", ")", size),
    "VALUES rows": lambda size: dense_list("VALUES ", lambda i: "(%d,%d)" % (i % 1000, i % 10), ",", "", size),
    "+ chain": lambda size: dense_list("SELECT ", lambda i: "a%d" % (i % 1000), "+", "", size),
    "AND chain": lambda size: dense_list("SELECT * FROM t WHERE ", lambda i: "a=%d" % (i % 1000), " AND ", "", size),
    # Parenthesis-dense texts: every `(` is read ahead as a query and then
    # as an operand, and the trial record keeps what each reading came to.
    "(((((1))))) items": lambda size: dense_list("SELECT ", lambda i: "(((((1)))))", ", ", "", size),
    "(((((1))))) statements": lambda size: dense_list("", lambda i: "SELECT (((((1)))))", "; ", "", size),
    # The same number of statements without a trial: what statements cost
    # apart from the trials read in them.
    "short statements": lambda size: dense_list("", lambda i: "SELECT %d" % (i % 1000), "; ", "", size),
    # Statements that never close their parentheses, each an error that
    # parse_recovering reports before it reads on after the `;`.
    "unclosed statements": lambda size: dense_list("", lambda i: "SELECT " + "(" * 60 + "1", "; ", "", size),
    # A chain whose operator may be postfix in lenient: each link is read
    # ahead for an operand.
    "|| chain, lenient": lambda size: dense_list("SELECT ", lambda i: "a", " || ", "", size),
    "|| chain, postgres": lambda size: dense_list("SELECT ", lambda i: "a", " || ", "", size),
    # Scripts of many statements, each call holding one statement's tree at a
    # time: the shortest statement, a filtered one, and a mysqldump-shaped
    # dump (INSERT of 50 rows a statement).
    "SELECT 1; script": lambda size: dense_list("", lambda i: "SELECT 1", "; ", "", size),
    "WHERE script": lambda size: dense_list("", lambda i: "SELECT a, b, c, d FROM t WHERE x = 1 AND y = 2", "; ",
                                            "", size),
    "mysqldump": lambda size: dense_list("", dump_insert, ";\n", ";\n", size),
}
# The calls a shape is measured on, and its dialect, where they are not the
# default ones.
SHAPE_OPS = {
    "(((((1))))) statements": ("parse", "render_sql"),
    "short statements": ("parse", "render_sql"),
    "unclosed statements": ("parse_recovering",),
    "|| chain, lenient": ("parse", "render_sql"),
    "|| chain, postgres": ("parse", "render_sql"),
    "SELECT 1; script": ("parse", "render_sql", "format"),
    "WHERE script": ("parse", "render_sql", "format"),
    "mysqldump": ("parse", "render_sql", "format", "transpile"),
}
SHAPE_DIALECT = {"|| chain, lenient": "lenient", "mysqldump": "mysql", "ON DUPLICATE KEY (mysql)": "mysql",
                 "string literal (mysql)": "mysql", "VALUES in FROM (sqlite)": "sqlite",
                 "list literal (duckdb)": "duckdb", "struct literal (duckdb)": "duckdb",
                 "ARRAY_CONSTRUCT (snowflake)": "snowflake", "STRUCT (bigquery)": "bigquery"}


# One statement of about 16 MB in each shape, every function on it: its
# working memory beyond its input and output against render_sql's (the
# tree's), in --audit.
def big_case(size):
    """One CASE of WHEN arms, about `size` bytes."""
    return dense_list("SELECT CASE", lambda i: " WHEN a = %d THEN %d" % (i % 1000, i % 10), "", " END FROM t", size)


def insert_columns(size):
    """An INSERT of a long column list and one row of as many values."""
    head = dense_list("INSERT INTO t (", lambda i: "c%03d" % (i % 1000), ", ", ") VALUES (", size // 2)
    return head + ", ".join(str(i % 1000) for i in range(head.count(",") + 1)) + ")"


def line_comments(size):
    """One short statement between two runs of line comments, about `size` bytes."""
    half = "-- comment\n" * (size // 22)
    return half + "SELECT a FROM t\n" + half


BIG_STATEMENTS = {
    "2 M-column SELECT": lambda size: dense_list("SELECT ", lambda i: "col%03d" % (i % 1000), ", ", " FROM t", size),
    "UNION ALL chain": lambda size: dense_list("", lambda i: "SELECT a, b FROM t%d" % (i % 1000), " UNION ALL ", "",
                                               size),
    "big VALUES": lambda size: dense_list("INSERT INTO t VALUES ", lambda i: "(%d, 'a', 2.5)" % (i % 1000), ", ", "",
                                          size),
    "VALUES query": lambda size: dense_list("VALUES ", lambda i: "(%d, 'a', 2.5)" % (i % 1000), ", ", "", size),
    "AND/OR chain": lambda size: dense_list("SELECT * FROM t WHERE a = 0", lambda i: " OR a = %d AND b = %d"
                                            % (i % 1000, i % 10), "", "", size),
    "commented items": lambda size: dense_list("SELECT ", lambda i: "c%d /* k */" % (i % 1000), ", ", " FROM t", size),
    "big CASE": big_case,
    # Long chains and lists where else users write them at size: an AND/OR
    # chain in an UPDATE's or a DELETE's WHERE, in a HAVING, in a JOIN's ON;
    # a long IN list, FROM list (a query's and an UPDATE's), chain of explicit joins, GROUP BY list, ORDER BY list and
    # argument list; a CASE in a WHERE.
    "UPDATE WHERE chain": lambda size: dense_list("UPDATE t SET x = 1 WHERE a = 0", lambda i: " OR a = %d AND b = %d"
                                                  % (i % 1000, i % 10), "", "", size),
    "DELETE WHERE chain": lambda size: dense_list("DELETE FROM t WHERE a = 0", lambda i: " OR a = %d AND b = %d"
                                                  % (i % 1000, i % 10), "", "", size),
    "HAVING chain": lambda size: dense_list("SELECT a FROM t GROUP BY a HAVING a = 0", lambda i: " OR a = %d AND b = %d"
                                            % (i % 1000, i % 10), "", "", size),
    "JOIN ON chain": lambda size: dense_list("SELECT * FROM t JOIN u ON t.a = 0", lambda i: " OR t.a = %d AND u.b = %d"
                                             % (i % 1000, i % 10), "", "", size),
    "long IN list": lambda size: dense_list("SELECT * FROM t WHERE a IN (", lambda i: "%d" % (i % 1000), ", ", ")",
                                            size),
    "GROUP BY list": lambda size: dense_list("SELECT count(*) FROM t GROUP BY ", lambda i: "c%03d" % (i % 1000), ", ",
                                             "", size),
    "ORDER BY list": lambda size: dense_list("SELECT a FROM t ORDER BY ", lambda i: "c%03d DESC" % (i % 1000), ", ",
                                             " LIMIT 10", size),
    "FROM list": lambda size: dense_list("SELECT * FROM ", lambda i: "s.t%03d AS a" % (i % 1000), ", ", " WHERE x = 1",
                                         size),
    "UPDATE FROM list": lambda size: dense_list("UPDATE t SET x = 1 FROM ", lambda i: "s.t%03d AS a" % (i % 1000), ", ",
                                                " WHERE t.k = 1", size),
    "explicit joins": lambda size: dense_list("SELECT * FROM s.t000 AS a", lambda i: " JOIN s.t%03d AS b%d ON a.x = "
                                              "b%d.y" % (i % 1000, i % 10, i % 10), "", " WHERE x = 1", size),
    "argument list": lambda size: dense_list("SELECT coalesce(", lambda i: "a%03d" % (i % 1000), ", ", ") FROM t",
                                             size),
    "CASE in WHERE": lambda size: dense_list("SELECT * FROM t WHERE CASE", lambda i: " WHEN a = %d THEN %d"
                                             % (i % 1000, i % 10), "", " END = 1", size),
    "commented JOIN": lambda size: dense_list("SELECT ", lambda i: "c%d /* k */" % (i % 1000), ", ",
                                              " FROM t JOIN u ON t.a = u.a", size),
    "WITH list": lambda size: dense_list("WITH ", lambda i: "c%03d AS (SELECT a FROM t)" % (i % 1000), ", ", " SELECT * FROM c000", size),
    # Where else a statement grows at size: a query or VALUES rows inside an
    # INSERT, a derived table or a CTE; long literals, rows and operator
    # chains in one item; lists of SET items, columns and PARTITION BY keys;
    # long strings; parentheses nested near the limit; line comments around
    # one short statement; shapes of one dialect (SHAPE_DIALECT); and a
    # select list of calls of one argument.
    "INSERT SELECT UNION": lambda size: dense_list("INSERT INTO t (a, b) ", lambda i: "SELECT a, b FROM t%d" % (i % 1000),
                                                   " UNION ALL ", "", size),
    "VALUES in FROM": lambda size: dense_list("SELECT * FROM (VALUES ", lambda i: "(%d, 'a')" % (i % 1000), ", ",
                                              ") AS v(a, b)", size),
    "VALUES in CTE": lambda size: dense_list("WITH v(a, b) AS (VALUES ", lambda i: "(%d, 'a')" % (i % 1000), ", ",
                                             ") SELECT * FROM v", size),
    "ARRAY literal": lambda size: dense_list("SELECT ARRAY[", lambda i: "%d" % (i % 1000), ", ", "]", size),
    "ROW literal": lambda size: dense_list("SELECT ROW(", lambda i: "%d" % (i % 1000), ", ", ")", size),
    "tuple IN list": lambda size: dense_list("SELECT * FROM t WHERE (a, b) IN (", lambda i: "(%d, %d)"
                                             % (i % 1000, i % 10), ", ", ")", size),
    "+ chain item": lambda size: dense_list("SELECT ", lambda i: "a%03d" % (i % 1000), " + ", " AS s FROM t", size),
    "|| chain item": lambda size: dense_list("SELECT ", lambda i: "a%03d" % (i % 1000), " || ", " AS s FROM t", size),
    "nested CASE": lambda size: dense_list("SELECT CASE", lambda i: " WHEN a = %d THEN CASE WHEN b = %d THEN %d ELSE 0 END"
                                           % (i % 1000, i % 10, i % 7), "", " END FROM t", size),
    "IN list in subquery": lambda size: dense_list("SELECT * FROM (SELECT * FROM t WHERE a IN (", lambda i: "%d"
                                                   % (i % 1000), ", ", ")) AS d", size),
    "call in call": lambda size: dense_list("SELECT coalesce(greatest(", lambda i: "a%03d" % (i % 1000), ", ",
                                            "), 0) FROM t", size),
    "UPDATE SET list": lambda size: dense_list("UPDATE t SET ", lambda i: "c%03d = %d" % (i % 1000, i % 10), ", ",
                                               " WHERE id = 1", size),
    "INSERT column list": insert_columns,
    "PARTITION BY list": lambda size: dense_list("SELECT row_number() OVER (PARTITION BY ", lambda i: "c%03d"
                                                 % (i % 1000), ", ", " ORDER BY a) FROM t", size),
    "string literal": lambda size: "SELECT '" + "abcdefghij" * (size // 10) + "' AS s",
    "JSON literal": lambda size: dense_list("SELECT '{\"k\": [", lambda i: '{"a": %d, "b": "x"}' % (i % 1000), ", ",
                                            "]}'::jsonb AS j", size),
    "deep parentheses": lambda size: dense_list("SELECT ", lambda i: "(" * 100 + "a" + ")" * 100, ", ", " FROM t",
                                                size),
    "line comments": line_comments,
    "ON DUPLICATE KEY (mysql)": lambda size: dense_list("INSERT INTO t (a) VALUES (1) ON DUPLICATE KEY UPDATE ",
                                                        lambda i: "c{0:03d} = VALUES(c{0:03d})".format(i % 1000), ", ",
                                                        "", size),
    "string literal (mysql)": lambda size: 'SELECT "' + "abcdefghij" * (size // 10) + '" AS s',
    "VALUES in FROM (sqlite)": lambda size: dense_list("SELECT * FROM (VALUES ", lambda i: "(%d, 'a')" % (i % 1000),
                                                       ", ", ")", size),
    "list literal (duckdb)": lambda size: dense_list("SELECT [", lambda i: "%d" % (i % 1000), ", ", "]", size),
    "struct literal (duckdb)": lambda size: dense_list("SELECT {", lambda i: "'k%d': %d" % (i, i % 10), ", ", "}",
                                                       size),
    "ARRAY_CONSTRUCT (snowflake)": lambda size: dense_list("SELECT ARRAY_CONSTRUCT(", lambda i: "%d" % (i % 1000), ", ",
                                                           ")", size),
    "STRUCT (bigquery)": lambda size: dense_list("SELECT STRUCT(", lambda i: "%d AS f%d" % (i % 10, i), ", ", ")",
                                                 size),
    "call items": lambda size: dense_list("SELECT ", lambda i: "f(c%03d)" % (i % 1000), ", ", " FROM t", size),
    "commented AND/OR chain": lambda size: dense_list("SELECT * FROM t WHERE t.a = 0 /* k */",
                                                      lambda i: " OR t.a = %d /* k */" % (i % 1000), "", "", size),
    "calls of two arguments": lambda size: dense_list("SELECT ", lambda i: "f(c%03d, 1)" % (i % 1000), ", ", " FROM t",
                                                      size),
    "WITH list in derived table": lambda size: dense_list("SELECT * FROM (WITH ", lambda i: "c%03d AS (SELECT a FROM t)"
                                                          % (i % 1000), ", ", " SELECT * FROM c000) AS d", size),
    "WITH list in IN subquery": lambda size: dense_list("SELECT * FROM t WHERE a IN (WITH ", lambda i: "c%03d AS "
                                                        "(SELECT a FROM t)" % (i % 1000), ", ", " SELECT a FROM c000)", size),
    "window ORDER BY list": lambda size: dense_list("SELECT row_number() OVER (ORDER BY ", lambda i: "c%03d"
                                                    % (i % 1000), ", ", ") FROM t", size),
    "aggregate ORDER BY list": lambda size: dense_list("SELECT string_agg(x ORDER BY ", lambda i: "c%03d" % (i % 1000),
                                                       ", ", ") FROM t", size),
}
# Scripts whose every statement brings new names, against the same
# statements reusing ten names: what a script holds beyond its input and
# output does not grow with its names.
SCRIPT_NAMES = {
    "script of new names": lambda size: dense_list("", lambda i: "SELECT a{0}.x{0}, y{0} FROM s{0}.t{0} AS a{0}"
                                                   .format(i), "; ", ";", size),
    "script of 10 names": lambda size: dense_list("", lambda i: "SELECT a{0}.x{0}, y{0} FROM s{0}.t{0} AS a{0}"
                                                  .format(100000 + i % 10), "; ", ";", size),
}


# Scripts of short statements whose names are ASCII, Latin or CJK, or that
# hold one astral character each: a document or token list of non-ASCII
# source is a str of its source's width from the start, its text written
# once (--audit, at an eighth of its size).
def width_script(name):
    def item(i):
        if name is None:
            return "SELECT '\U0001f600', a%d FROM t%d" % (i, i)
        return "SELECT \"na_%d\", 'u_%d', %s_%d FROM t_%d" % (i, i, name, i, i)

    return lambda size: dense_list("", item, ";\n", ";", size)


WIDTH_SCRIPTS = {
    "statements, ASCII names": width_script("cafe"),
    "statements, Latin names": width_script("caf\u00e9"),
    "statements, CJK names": width_script("\u5496\u5561"),
    "statements, one astral": width_script(None),
}
WIDTH_OPS = ("parse", "tokenize", "render_sql", "transpile duckdb", "format")
SHAPES = {**DENSE_SHAPES, **BIG_STATEMENTS, **SCRIPT_NAMES, **WIDTH_SCRIPTS}
AUDIT_OPS = ("tokenize", "parse", "parse_recovering", "render_sql", "render_document", "render_fragment",
             "transpile duckdb", "transpile sqlite", "transpile mysql", "format", "format lower", "format preserve")
SCRIPT_OPS = ("render_sql", "format", "transpile duckdb")


def last_statement_id(document):
    """The node id of a document's last statement, read from its text: the
    statement's own meta closes it, right before the resolver."""
    end = document.rindex('],"resolver"')
    at = document.rindex('"node_id":', 0, end) + len('"node_id":')
    return int(document[at:document.index("}", at)])


def memory_call(op, text, dialect="postgres"):
    """The call measured, on `text` (read back from its document for
    render_document and render_fragment, which is made first; `transpile
    TARGET` to that target, plain `transpile` to postgres; `format CASE` in
    that keyword case)."""
    import korvel

    document = korvel.parse(text, dialect) if op in ("render_document", "render_fragment") else None
    node = last_statement_id(document) if op == "render_fragment" else None
    if op.startswith("transpile"):
        target = op.partition(" ")[2] or "postgres"
        return lambda: korvel.transpile(text, dialect, target)
    if op.startswith("format "):
        return lambda: korvel.format(text, dialect, keyword_case=op.partition(" ")[2])
    return {"parse": lambda: korvel.parse(text, dialect),
            "tokenize": lambda: korvel.tokenize(text, dialect),
            "format": lambda: korvel.format(text, dialect),
            "render_sql": lambda: korvel.render_sql(text, dialect),
            "render_document": lambda: korvel.render_document(document, dialect),
            "render_fragment": lambda: korvel.render_fragment(document, node, dialect),
            "parse_recovering": lambda: korvel.parse_recovering(text, dialect)}[op]


def output_size(out):
    """The size of a call's result: its text, or parse_recovering's document."""
    return len(out) if isinstance(out, str) else len(out[0])


def memory_one(op, mb, shape="select list", cold=False):
    """Child process: one call's peak RSS growth, input size, output size,
    seconds, and the resident memory the call left behind once its result
    is dropped."""
    dialect = SHAPE_DIALECT.get(shape, "postgres")
    text = SHAPES[shape](mb << 20)
    fn = memory_call(op, text, dialect)
    if not cold:
        memory_call(op, SHAPES[shape](WARM_UP_SIZE), dialect)()
        give_back_freed()
    reset = reset_peak()
    before = resident_bytes()
    start = time.perf_counter()
    out = fn()
    seconds = time.perf_counter() - start
    peak = peak_bytes() if reset else resource.getrusage(resource.RUSAGE_SELF).ru_maxrss << 10
    size = output_size(out)
    out_bytes = sys.getsizeof(out if isinstance(out, str) else out[0])  # in its str's width
    del out
    left = resident_bytes() - before
    print(peak - before, len(text), size, "%.3f" % seconds, left, out_bytes)


def give_back_freed():
    """Returns the heap's free pages to the system, where the C library can."""
    try:
        ctypes.CDLL(None).malloc_trim(0)
    except (OSError, AttributeError):
        pass


def reset_peak():
    """Starts the process's peak resident memory afresh, where the system
    can: building a large input peaks above what stays resident of it, and
    that peak would count as the call's."""
    try:
        with open("/proc/self/clear_refs", "w") as f:
            f.write("5")
        return peak_bytes() is not None
    except OSError:
        return False


def peak_bytes():
    """The peak resident memory since it was last started afresh."""
    try:
        with open("/proc/self/status") as f:
            for line in f:
                if line.startswith("VmHWM:"):
                    return int(line.split()[1]) << 10
    except OSError:
        pass
    return None


def resident_bytes():
    """The process's resident memory now. The peak so far is no base: what
    building the input freed would count as room the call took for free."""
    try:
        with open("/proc/self/statm") as f:
            return int(f.read().split()[1]) * os.sysconf("SC_PAGE_SIZE")
    except OSError:
        return resource.getrusage(resource.RUSAGE_SELF).ru_maxrss << 10


def memory_row(label, op, shape, sizes_mb, cold=False):
    cells, per_doc, residue = [], [], []
    for mb in sizes_mb:
        r = subprocess.run([sys.executable, os.path.abspath(__file__), "--memory-one", op, str(mb), shape]
                           + (["--cold"] if cold else []), capture_output=True, text=True)
        if r.returncode != 0:
            cells.append("%30s" % "failed")
            continue
        grown, size, out, seconds, left, _ = r.stdout.split()
        grown, size, out, left = int(grown), int(size), int(out), int(left)
        cells.append("%30s" % ("%.1fx (%d MB) %.2fs" % (grown / size, grown >> 20, float(seconds))))
        per_doc.append("%.2fx" % (grown / out))
        residue.append("%d" % (left >> 20))
    print("%-24s" % label + "".join(cells) + ("   " + " ".join(per_doc) if op.startswith("parse") else "")
          + "   left: " + " ".join(residue) + " MB")
    sys.stdout.flush()


def audit_one(op, mb, shape, cold, in_width=False):
    """(working memory beyond input and output, input, seconds) of one call
    in a fresh process, or None where it failed; `in_width`: the output
    counted as its str's bytes, not a byte a character."""
    r = subprocess.run([sys.executable, os.path.abspath(__file__), "--memory-one", op, str(mb), shape]
                       + (["--cold"] if cold else []), capture_output=True, text=True)
    if r.returncode != 0:
        return None
    grown, size, out, seconds, _, out_bytes = r.stdout.split()
    return int(grown) - int(out_bytes if in_width else out), int(size), float(seconds)


def audit_figures(mb, cold=False, shapes=None):
    """Each function on each one-statement shape: working memory beyond its
    input and output, over the input, and over render_sql's (transpile's
    bound is 1.5 times it, every other function's 1.0); then the scripts of
    new names beside the same scripts of ten names, at two sizes."""
    print("%-22s %-18s %12s %10s %10s %8s" % ("shape", "call", "beyond MB", "÷ input", "÷ render", "time"))
    for shape in [s for s in BIG_STATEMENTS if not shapes or s in shapes]:
        figures = {op: audit_one(op, mb, shape, cold) for op in AUDIT_OPS}
        render = figures["render_sql"]
        for op, f in figures.items():
            if f is None:
                print("%-22s %-18s %12s" % (shape, op, "failed"))
                continue
            beyond, size, seconds = f
            versus = "%10.2f" % (beyond / render[0]) if render and render[0] > 0 else "%10s" % "-"
            print("%-22s %-18s %12.1f %9.2fx %s %7.2fs" % (shape, op, beyond / 2**20, beyond / size, versus, seconds))
            sys.stdout.flush()
    for shape in [s for s in SCRIPT_NAMES if not shapes or s in shapes]:
        for op in SCRIPT_OPS:
            cells = []
            for size in (mb // 4, mb * 3 // 2):
                f = audit_one(op, size, shape, cold)
                cells.append("%d MB: %s" % (size, "failed" if f is None else "+%.1f MB %.2fs" % (f[0] / 2**20, f[2])))
            print("%-22s %-18s %s" % (shape, op, "   ".join(cells)))
            sys.stdout.flush()
    # beyond the output in its str's width: what was written besides the result
    for shape in [s for s in WIDTH_SCRIPTS if not shapes or s in shapes]:
        for op in WIDTH_OPS:
            f = audit_one(op, max(mb // 8, 1), shape, cold, in_width=True)
            if f is None:
                print("%-22s %-18s %12s" % (shape, op, "failed"))
                continue
            beyond, size, seconds = f
            print("%-22s %-18s %12.1f %9.2fx %10s %7.2fs" % (shape, op, beyond / 2**20, beyond / size, "-", seconds))
            sys.stdout.flush()


def memory_figures(sizes_mb, cold=False, shapes=None):
    for shape in shapes or DENSE_SHAPES:
        print("%-24s" % shape + "".join("%30s" % ("%d MB: peak/input, time" % mb) for mb in sizes_mb)
              + "   parse: peak/document")
        for op in SHAPE_OPS.get(shape, MEMORY_OPS):
            memory_row("  " + op, op, shape, sizes_mb, cold)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--sizes", default=",".join(map(str, SIZES)))
    ap.add_argument("--budget", type=float, default=20.0, help="seconds allowed per measurement")
    ap.add_argument("--nesting", action="append", help="only these nestings (repeatable)")
    ap.add_argument("--one", nargs=3, help=argparse.SUPPRESS)
    ap.add_argument("--memory", action="store_true", help="peak memory per call instead of the scaling table")
    ap.add_argument("--memory-sizes", default=",".join(map(str, MEMORY_SIZES_MB)), help="input sizes in MB")
    ap.add_argument("--memory-one", nargs=3, help=argparse.SUPPRESS)
    ap.add_argument("--cold", action="store_true", help="memory: no first call to page the library in")
    ap.add_argument("--shape", action="append", help="memory: only these shapes (repeatable)")
    ap.add_argument("--audit", type=int, metavar="MB", nargs="?", const=16,
                    help="every function on one statement of each shape (16 MB), memory beyond input and output")
    args = ap.parse_args()
    if args.memory_one:
        memory_one(args.memory_one[0], int(args.memory_one[1]), args.memory_one[2], args.cold)
        return
    if args.audit:
        audit_figures(args.audit, args.cold, args.shape)
        return
    if args.memory:
        memory_figures([int(s) for s in args.memory_sizes.split(",")], args.cold, args.shape)
        return
    if args.one:
        run_one(args.one[0], int(args.one[1]), args.one[2])
        return
    sizes = [int(s) for s in args.sizes.split(",")]
    nestings = args.nesting or list(NESTINGS)
    print("%-22s %-19s" % ("nesting", "call") + "".join("%12s" % ("n=%d" % n) for n in sizes) + "   growth per doubling")
    for name in nestings:
        for op in nesting(name)[3]:
            times, notes = [], []
            for n in sizes:
                t, note = (None, "skipped") if notes and notes[-1] and times[-1] is None else measure(
                    name, n, op, args.budget)
                times.append(t)
                notes.append(note)
            cells = "".join("%12s" % ("%.4fs" % t if t is not None else "-") for t in times)
            growth = ["%.1f" % (b / a) for a, b in zip(times, times[1:]) if a and b]
            first_note = next((x for x in notes if x and x != "skipped"), "")
            print("%-22s %-19s%s   %s %s" % (name, op, cells, " ".join(growth), first_note))
            sys.stdout.flush()


if __name__ == "__main__":
    main()
