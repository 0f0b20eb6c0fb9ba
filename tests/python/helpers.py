"""Helpers shared by the Python tests.

Reading parse documents: every parse document carries the resolver, the
same 894-entry keyword table each time (about 26 KB of the document). Decoding
it dominates the cost of reading a small document, so `load_document` decodes
each distinct resolver text once per test run and splices the decoded value
into the rest of the document, which it decodes as usual. The result equals
`json.loads(document)`; its "resolver" member is shared between documents and
must not be changed.
"""

import functools
import importlib
import json
import os
import pathlib
import re
import subprocess
import sys

import pytest

import korvel

_RESOLVER_KEY = '"resolver":'
_DECODER = json.JSONDecoder()
# raw resolver text -> (decoded resolver, {keyword symbol: text})
_RESOLVERS = {}
# id(decoded resolver) -> (decoded resolver, {keyword symbol: text})
_WORDS = {}


def _resolver_at(document, start):
    """(decoded resolver, end) of the resolver value starting at `start`."""
    for raw, (value, _) in _RESOLVERS.items():
        if document.startswith(raw, start):
            return value, start + len(raw)
    value, end = _DECODER.raw_decode(document, start)
    words = {e["symbol"]: e["text"] for e in value["keyword_symbols"]}
    _RESOLVERS[document[start:end]] = (value, words)
    _WORDS[id(value)] = (value, words)
    return value, end


def load_document(document):
    """`json.loads(document)` for a parse document, with the resolver decoded
    once per distinct text."""
    at = document.rfind(_RESOLVER_KEY)
    if at >= 0:
        start = at + len(_RESOLVER_KEY)
        try:
            resolver, end = _resolver_at(document, start)
        except (ValueError, KeyError, TypeError):
            return json.loads(document)
        doc = json.loads(document[:start] + "0" + document[end:])
        # A document whose last "resolver" member is not its own: read it whole.
        if isinstance(doc, dict) and doc.get("resolver") == 0 and type(doc["resolver"]) is int:
            doc["resolver"] = resolver
            return doc
    return json.loads(document)


def keyword_texts(doc):
    """{keyword symbol: text} of a decoded parse document's resolver."""
    resolver = doc["resolver"]
    cached = _WORDS.get(id(resolver))
    if cached is not None and cached[0] is resolver:
        return cached[1]
    return {e["symbol"]: e["text"] for e in resolver["keyword_symbols"]}


def symbol_text(doc, symbol):
    """The text of a symbol of a decoded parse document."""
    base = doc["resolver"]["dynamic_base"]
    if symbol < base:
        return keyword_texts(doc)[symbol]
    return doc["symbols"][symbol - base]


# The schema_dump tool prints the tree's reflection (and, with
# --expectations, the reader's messages on inputs of the wrong shape); the
# reader tests compare both with the tables of reader_tables/ (one file per
# table: variant names, element counts, records, variants, expectation
# texts, all written from its output by tools/gen_reader_tables.py). It is
# built beside the
# C++ tests: in build/dev by a developer build, in build/wheel by the install
# command; KORVEL_SCHEMA_DUMP names another.
ROOT = pathlib.Path(__file__).resolve().parents[2]


def load_tool(name):
    """The script tools/<name>.py, imported as a module (its tests call its functions)."""
    tools = str(ROOT / "tools")
    if tools not in sys.path:
        sys.path.insert(0, tools)
    return importlib.import_module(name)


# The rows of the Statement variants (src/syntax/ast/*_groups.h): the row of a
# variant with a payload of its own, S(X, a, Variant, Payload, key, printer, position),
# and of one written out or shared, V(X, a, Variant, position[, Payload, key, printer]).
_GROUP_ROWS = re.compile(r"^#define KORVEL_STATEMENT_ROWS_(\w+)\(S, V, X, a\)((?:[^\n]*\\\n)*[^\n]*)", re.M)
_STATEMENT_ROW = re.compile(r"\b(?:S\(X, a, (\w+), [\w:]+, \w+, (\w+), \d+\)"
                            r"|V\(X, a, (\w+), \d+(?:, [\w:]+, \w+, (\w+))?\))")


@functools.cache
def statement_rows():
    """{variant: (group, printer)} of every Statement variant but `Other`, from its
    group's row list; the printer is None for a variant render_payload prints."""
    rows = {}
    for name in ("query_groups.h", "statement_groups.h"):
        text = (ROOT / "src" / "syntax" / "ast" / name).read_text(encoding="utf-8")
        for group in _GROUP_ROWS.finditer(text):
            for row in _STATEMENT_ROW.finditer(group.group(2)):
                rows[row.group(1) or row.group(3)] = (group.group(1).lower(), row.group(2) or row.group(4))
    return rows


SCHEMA_DUMP_BUILDS = ("dev", "wheel")
# The tables are written from the declarations: a node added to the tree is this command away from them.
WRITE_READER_TABLES = "python tools/gen_reader_tables.py --write"


class ReaderTable(dict):
    """An object of a reader table: a key it lacks (a node kind added to the tree since the tables were
    written) fails naming the command that writes them anew, not as a bare KeyError."""

    def __missing__(self, key):
        raise KeyError(f"{key!r} is not in the reader tables (tests/python/reader_tables/), written from the"
                       f" declarations: run `{WRITE_READER_TABLES}`")


READER_TABLES = {table.stem: json.loads(table.read_text(), object_hook=ReaderTable)
                 for table in sorted(pathlib.Path(__file__).with_name("reader_tables").glob("*.json"))}


def schema_dump_path():
    """The schema_dump to run, or None when there is none: KORVEL_SCHEMA_DUMP
    when set, else the most recently built of build/dev and build/wheel."""
    configured = os.environ.get("KORVEL_SCHEMA_DUMP")
    if configured:
        tool = pathlib.Path(configured)
        return tool if tool.is_file() else None
    built = [tool for tool in (ROOT / "build" / b / "schema_dump" for b in SCHEMA_DUMP_BUILDS) if tool.is_file()]
    return max(built, key=lambda tool: tool.stat().st_mtime, default=None)


def schema_dump_missing():
    """What to build when no schema_dump is found."""
    configured = os.environ.get("KORVEL_SCHEMA_DUMP")
    where = (f"KORVEL_SCHEMA_DUMP={configured} names no file" if configured else
             "no schema_dump in " + " or ".join(str(ROOT / "build" / b) for b in SCHEMA_DUMP_BUILDS))
    return (f"{where}: the reader tests compare its output with reader_tables/. Build it with "
            "`cmake -S . -B build/dev -G Ninja -DKORVEL_BUILD_TESTS=ON && cmake --build build/dev "
            "--target schema_dump`, or run the install command of README.md (build/wheel), "
            "or set KORVEL_SCHEMA_DUMP to the tool's path")


def run_schema_dump(*args):
    """The decoded output of `schema_dump *args`."""
    tool = schema_dump_path()
    if tool is None:
        pytest.fail(schema_dump_missing(), pytrace=False)
    return json.loads(subprocess.run([str(tool), *args], check=True, capture_output=True, text=True).stdout)


# ---- squeezed trees, errors and identifiers ---------------------------------------------
#
# The tree tests compare fragments of parse documents with every node's meta
# squeezed to "start-end#id", so an expected fragment pins spans and node ids
# at a glance. Identifiers keep their symbol numbers, or show their texts:
# `texts="symbols"` names every `sym` by the resolver and the document's own
# symbols, `texts="source"` names each identifier by its text in the source
# (without its quotes).


def squeeze(o, source=None):
    """The tree `o` with every meta squeezed; with `source`, each identifier's
    `sym` is its text in `source`."""
    if isinstance(o, dict):
        if set(o) == {"span", "node_id"}:
            return f'{o["span"]["start"]}-{o["span"]["end"]}#{o["node_id"]}'
        out = {k: squeeze(v, source) for k, v in o.items()}
        if source is not None and "sym" in o and "meta" in o and "quote" in o:
            span = o["meta"]["span"]
            text = source[span["start"]:span["end"]]
            out["sym"] = text if o["quote"] == "None" else text[1:-1]
        return out
    if isinstance(o, list):
        return [squeeze(x, source) for x in o]
    return o


def _with_symbol_texts(doc, o):
    if isinstance(o, dict):
        return {k: symbol_text(doc, v) if k == "sym" else _with_symbol_texts(doc, v) for k, v in o.items()}
    if isinstance(o, list):
        return [_with_symbol_texts(doc, x) for x in o]
    return o


def statements(sql, dialect="lenient", *, texts=None, **kw):
    """The squeezed statements of `sql` parsed under `dialect` (keywords `kw`
    go to korvel.parse); `texts` as above."""
    doc = load_document(korvel.parse(sql, dialect=dialect, **kw))
    if texts == "symbols":
        return squeeze(_with_symbol_texts(doc, doc["statements"]))
    if texts == "source":
        return squeeze(doc["statements"], doc["source"])
    assert texts is None, texts
    return squeeze(doc["statements"])


def statement(sql, dialect="lenient", *, texts=None, **kw):
    """The one squeezed statement of `sql`."""
    (stmt,) = statements(sql, dialect, texts=texts, **kw)
    return stmt


def error(sql, dialect="lenient", **kw):
    """(expected, found, start, end) of the parse error `sql` gives under `dialect`."""
    with pytest.raises(korvel.SqlParseError) as info:
        korvel.parse(sql, dialect=dialect, **kw)
    e = info.value
    return (e.expected, e.found, e.span_start, e.span_end)


# ---- symbols by text ----------------------------------------------------------------------
#
# A symbol number moves when the vocabulary grows (each word's number is its
# place in the vocabulary, and the parse's own symbols start after the last
# word), so an expected tree names a symbol by its text: `word_sym("t")` for a
# vocabulary word, `own_sym(k)` for the k-th entry (from 0) of the parse's own
# symbol table. Both read the resolver of one parse, once per test run.
_VOCABULARY = {}


def _vocabulary():
    if not _VOCABULARY:
        resolver = load_document(korvel.parse("SELECT 1"))["resolver"]
        _VOCABULARY.update({e["text"]: e["symbol"] for e in resolver["keyword_symbols"]})
        _VOCABULARY[None] = resolver["dynamic_base"]
    return _VOCABULARY


def word_sym(text):
    """The symbol of the vocabulary word `text` (lower case)."""
    return _vocabulary()[text]


def own_sym(index):
    """The symbol of entry `index` of a parse's own symbol table ("symbols")."""
    return _vocabulary()[None] + index


# The members of the tree types that hold a symbol; where a member of one of
# these names holds anything else, it is no number.
SYMBOL_MEMBERS = ("sym", "op", "name", "key", "text")


def numbering_free(document):
    """The parse document `document` (its text) written again with every
    symbol member holding its symbol's text and without the resolver, so that
    it changes only where the trees, the symbol table or the source do, not
    when the vocabulary gains or loses a word. A symbol of the parse's own
    table that spells a vocabulary word is written "own:<text>", a number
    without a text "?<number>", so that neither passes for another symbol."""
    doc = load_document(document)
    words = keyword_texts(doc)
    vocabulary = set(words.values())
    base, own = doc["resolver"]["dynamic_base"], doc["symbols"]

    def text(n):
        if 0 < n < base and n in words:
            return words[n]
        if base <= n < base + len(own):
            return "own:" + own[n - base] if own[n - base] in vocabulary else own[n - base]
        return f"?{n}"

    def named(o):
        for key in SYMBOL_MEMBERS:
            if type(o.get(key)) is int:
                o[key] = text(o[key])
        return o

    tree = json.loads(document, object_hook=named)
    del tree["resolver"]
    return json.dumps(tree, ensure_ascii=False, separators=(",", ":"))


def ident(sym, *meta, quote="None"):
    """An identifier as a squeezed tree holds it: `ident(sym, meta)` with its
    squeezed meta, or `ident(sym, start, end, node_id)`; its quote style as a
    last argument or keyword."""
    if len(meta) in (2, 4):
        *meta, quote = meta
    if len(meta) == 3:
        start, end, node_id = meta
        meta = [f"{start}-{end}#{node_id}"]
    (meta,) = meta
    return {"sym": sym, "quote": quote, "meta": meta}


def literal(kind, meta):
    """A literal value as a squeezed tree holds it: its kind and squeezed meta."""
    return {"kind": kind, "meta": meta}


def lit(start, end, lit_id, kind="Integer"):
    """The literal expression over start..end: the literal has id `lit_id`,
    the expression the next."""
    return {"Literal": {"literal": literal(kind, f"{start}-{end}#{lit_id}"), "meta": f"{start}-{end}#{lit_id + 1}"}}


def col(sym, start, end, ident_id):
    """The column expression of one unquoted identifier over start..end: the
    identifier has id `ident_id`, the expression the next."""
    return {"Column": {"name": [ident(sym, start, end, ident_id)], "meta": f"{start}-{end}#{ident_id + 1}"}}


def item(sql, dialect="lenient", *, texts=None):
    """The expression of the one select item of `SELECT <sql>`; `texts` as
    for `statements`."""
    (it,) = statement(f"SELECT {sql}", dialect, texts=texts)["Query"]["query"]["body"]["Select"]["select"]["projection"]
    return it["Expr"]["expr"]


# ---------------------------------------------------------------------------
# Engines as oracles: whether an engine reads a text, and the value of a
# one-column SELECT of one constant. An engine that is not installed skips.
# ---------------------------------------------------------------------------

ENGINE_DIALECTS = ("postgres", "duckdb", "sqlite")
_SQLITE_SYNTAX_ERRORS = ("syntax error", "incomplete input", "unrecognized token")


def engine_reads(dialect, sql):
    """Whether the engine of `dialect` parses `sql`: pglast for postgres,
    duckdb.extract_statements, sqlite's EXPLAIN over an empty database (where
    an unknown table or function is no syntax error)."""
    if dialect == "postgres":
        pglast = pytest.importorskip("pglast")
        try:
            pglast.parser.parse_sql(sql)
        except pglast.parser.ParseError:
            return False
        return True
    if dialect == "duckdb":
        duckdb = pytest.importorskip("duckdb")
        try:
            duckdb.extract_statements(sql)
        except duckdb.ParserException:
            return False
        return True
    sqlite3 = pytest.importorskip("sqlite3")
    db = sqlite3.connect(":memory:")
    try:
        # EXPLAIN compiles the statement without running it; an EXPLAIN
        # statement is compiled as it stands.
        db.execute(sql if sql.lstrip().upper().startswith("EXPLAIN") else "EXPLAIN " + sql)
    except sqlite3.OperationalError as e:
        return not any(phrase in str(e) for phrase in _SQLITE_SYNTAX_ERRORS)
    except sqlite3.Error:
        return True
    finally:
        db.close()
    return True


def engine_value(dialect, sql):
    """The value the engine of `dialect` gives the one constant `sql`
    selects: postgres's parser's constant (a string's characters), duckdb's
    and sqlite's result."""
    if dialect == "postgres":
        pglast = pytest.importorskip("pglast")
        value = pglast.parser.parse_sql(sql)[0].stmt.targetList[0].val
        # N'...' is the string cast to CHAR
        const = value.arg.val if type(value).__name__ == "TypeCast" else value.val
        return getattr(const, "sval", const)
    if dialect == "duckdb":
        duckdb = pytest.importorskip("duckdb")
        return duckdb.connect(":memory:").execute(sql).fetchone()[0]
    sqlite3 = pytest.importorskip("sqlite3")
    db = sqlite3.connect(":memory:")
    try:
        return db.execute(sql).fetchone()[0]
    finally:
        db.close()


def engine_connection(dialect):
    """A connection to an empty database of the engine of `dialect` (sqlite or
    duckdb) and the engine's error class; skips when duckdb is not installed."""
    if dialect == "sqlite":
        sqlite3 = pytest.importorskip("sqlite3")
        return sqlite3.connect(":memory:"), sqlite3.Error
    duckdb = pytest.importorskip("duckdb")
    return duckdb.connect(), duckdb.Error


def engine_rows(dialect, sql, setup=()):
    """The rows of `sql` on the engine of `dialect` (sqlite or duckdb) after the
    statements of `setup`, booleans as 0 and 1."""
    db, _ = engine_connection(dialect)
    for statement in setup:
        db.execute(statement)
    rows = db.execute(sql).fetchall()
    return [tuple(int(v) if isinstance(v, bool) else v for v in row) for row in rows]


def formatted_among_statements(query, laid_out, **options):
    """`query` (postgres, its keywords in lower case) ended by "order by 1
    limit 3" and put between two statements with comments, and what format
    with `options` gives of that text, `laid_out` being the query's layout
    up to its ORDER BY: (text, expected output)."""
    case = options.get("keyword_case", "upper")
    sql = "select 1; -- first\n" + query + " order by 1 limit 3; select 2 /* last */;"
    expected = (
        korvel.format("select 1", "postgres", **options)
        + ";\n\n-- first\n"
        + laid_out
        + ("\norder by 1\nlimit 3;\n\n" if case == "lower" else "\nORDER BY 1\nLIMIT 3;\n\n")
        + korvel.format("select 2 /* last */;", "postgres", **options)
    )
    if case == "preserve":
        # the source writes every keyword in lower case
        expected = expected.lower()
    return sql, expected


def transpiled(sql, source, target):
    return korvel.transpile(sql, source_dialect=source, target_dialect=target)


def transpile_refusal(sql, source, target):
    """The message of the RenderError that refuses to transpile `sql`."""
    with pytest.raises(korvel.RenderError) as info:
        transpiled(sql, source, target)
    return str(info.value)


def assert_refused_as_lacking(sql, source, target, construct, span, engine_says):
    """transpile refuses `sql` as "<target> has no <construct>", quoting the
    input at `span` ("start..end"), and the target's engine rejects the
    input too: pglast for postgres, else by `engine_says` (a pattern of its
    error) on an empty database with a table t (a); None: no engine check."""
    start, end = map(int, span.split(".."))
    assert transpile_refusal(sql, source, target) == "%s has no %s: `%s` at bytes %s" % (
        target, construct, sql[start:end], span)
    if engine_says is None:
        return
    if target == "postgres":
        assert not engine_reads("postgres", sql)
        return
    db, error = engine_connection(target)
    db.execute("CREATE TABLE t (a INTEGER)")
    with pytest.raises(error, match=engine_says):
        db.execute(sql)


_ENGINE_MODULES = {"postgres": "pglast", "duckdb": "duckdb", "sqlite": "sqlite3"}


def engine_oracle(dialect):
    """`accepts(sql)`: whether the engine of `dialect` reads a text (as
    `engine_reads`); skips the test when the engine is not installed."""
    pytest.importorskip(_ENGINE_MODULES[dialect])
    return lambda sql: engine_reads(dialect, sql)


ENGINE_ORACLES = {d: (lambda d=d: engine_oracle(d)) for d in ENGINE_DIALECTS}


def assert_engine_reads(text, target):
    """The target engine's own reader (where there is one) reads `text`."""
    if target in ENGINE_ORACLES:
        assert ENGINE_ORACLES[target]()(text), text


def assert_written_as(sql, source, target, text):
    """transpile writes `sql` of `source` as `text` for `target`, which the target engine's own reader reads."""
    assert transpiled(sql, source, target) == text
    assert_engine_reads(text, target)
