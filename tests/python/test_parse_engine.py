"""The parse drivers, the statement root, dispatch and the parse documents."""

import json
import pathlib

import pytest

import korvel
from helpers import load_document, own_sym

DIALECTS = [
    "ansi", "postgres", "mysql", "sqlite", "duckdb", "bigquery", "hive",
    "clickhouse", "databricks", "mssql", "snowflake", "redshift", "lenient",
]
# Dialects whose statement dispatcher is the lenient chain or the shared
# ANSI-like chain.
CHAIN_DIALECTS = [
    "ansi", "bigquery", "hive", "clickhouse", "databricks", "mssql", "snowflake", "redshift", "lenient",
]
STANDARD = [d for d in CHAIN_DIALECTS if d != "lenient"]

FLAG_NAMES = [
    "escape_strings", "dollar_quoted_strings", "national_strings", "double_quoted_strings",
    "backslash_escapes", "unicode_strings", "bit_string_literals", "blob_literals",
    "charset_introducers", "same_line_adjacent_concat",
]


def doc(sql, dialect="ansi", **kw):
    return load_document(korvel.parse(sql, dialect=dialect, **kw))


def rdoc(sql, dialect="ansi", **kw):
    return load_document(korvel.parse_recovering(sql, dialect=dialect, **kw))


def parse_error(sql, dialect="ansi", **kw):
    with pytest.raises(korvel.SqlParseError) as info:
        korvel.parse(sql, dialect=dialect, **kw)
    return info.value


# ---------------------------------------------------------------------------
# Documents without statements
# ---------------------------------------------------------------------------


@pytest.mark.parametrize("dialect", DIALECTS)
@pytest.mark.parametrize("sql", ["", ";;", ";", "  ;\n ; "])
def test_no_statements(dialect, sql):
    d = doc(sql, dialect)
    assert list(d) == ["dialect", "source", "symbols", "string_literals", "statements", "resolver"]
    assert d["dialect"] == dialect
    assert d["source"] == sql
    assert d["symbols"] == []
    assert d["statements"] == []
    assert list(d["string_literals"]) == FLAG_NAMES


def test_document_text_is_compact_and_ordered():
    text = korvel.parse("", dialect="pg")
    assert text.startswith('{"dialect":"postgres","source":"","symbols":[],"string_literals":{"escape_strings":')
    words = load_document(text)["resolver"]["keyword_symbols"]
    assert ('"statements":[],"resolver":{"dynamic_base":%d,"keyword_symbols":[{"symbol":1,"text":"%s"},'
            % (own_sym(0), words[0]["text"])) in text
    assert text.endswith('{"symbol":%d,"text":"%s"}]}}' % (own_sym(0) - 1, words[-1]["text"]))
    assert " " not in text


def test_resolver_is_the_vocabulary_in_order():
    vocabulary = (pathlib.Path(__file__).resolve().parents[2] / "src/syntax/vocab/keywords.txt").read_text().split()
    resolver = json.loads(korvel.parse(""))["resolver"]
    assert resolver["dynamic_base"] == len(vocabulary) + 1
    assert resolver["keyword_symbols"] == [{"symbol": i + 1, "text": w} for i, w in enumerate(vocabulary)]


# Short and long sources reach the document's text by different routes (a
# short one's fixed resolver member is spliced in as a prebuilt str); the
# text is the same either way, recovered errors after it included.
@pytest.mark.parametrize("pad", [0, 1000, 1017, 1018, 1019, 5000])
@pytest.mark.parametrize("head", ["SELECT 1", "SELECT 'é😀'", "SELECT '咖啡'", "creat x; SELECT 2"])
def test_resolver_member_is_the_same_at_every_size(head, pad):
    sql = head + " " * pad
    text = korvel.parse_recovering(sql, dialect="ansi")
    reference = korvel.parse("", dialect="ansi")
    resolver = reference[reference.index(',"resolver":'):-1]
    start = text.index(',"resolver":')
    assert text[start:start + len(resolver)] == resolver
    errors = json.loads(text)["errors"]
    assert json.loads("{" + text[start + len(resolver) + 1:]) == {"errors": errors}
    assert korvel.parse("SELECT 1" + " " * pad, dialect="ansi").endswith(resolver + "}")


def test_string_literal_flags_of_mysql():
    flags = doc("", "mysql")["string_literals"]
    assert [k for k, v in flags.items() if v] == [
        "national_strings", "double_quoted_strings", "backslash_escapes", "bit_string_literals",
        "blob_literals", "charset_introducers", "same_line_adjacent_concat",
    ]
    assert not any(doc("", "ansi")["string_literals"].values())


def test_source_is_escaped_exactly():
    text = korvel.parse("\t;\n -- é\x01", dialect="ansi")
    assert '"source":"\\t;\\n -- é\\u0001"' in text


def test_comment_only_input_with_trivia():
    sql = "-- one\n/* two */ ;"
    d = doc(sql, "lenient", capture_trivia=True)
    assert d["statements"] == []
    assert list(d) == ["dialect", "source", "symbols", "string_literals", "statements", "trivia", "resolver"]
    assert d["trivia"] == [
        {"kind": "LineComment", "span": {"start": 0, "end": 6}, "text": "-- one"},
        {"kind": "Whitespace", "span": {"start": 6, "end": 7}, "text": "\n"},
        {"kind": "BlockComment", "span": {"start": 7, "end": 16}, "text": "/* two */"},
        {"kind": "Whitespace", "span": {"start": 16, "end": 17}, "text": " "},
    ]
    assert "trivia" not in doc(sql, "lenient")


def test_empty_source_has_no_trivia_member_even_when_capturing():
    assert "trivia" not in doc("", "ansi", capture_trivia=True)


# ---------------------------------------------------------------------------
# "a statement" and the statement root's follow check
# ---------------------------------------------------------------------------


@pytest.mark.parametrize("dialect", CHAIN_DIALECTS)
@pytest.mark.parametrize(
    "sql, found, start, end",
    [
        ("foo", "foo", 0, 3),
        ("  bar baz", "bar", 2, 5),
        ('"create" table t', '"create"', 0, 8),
        ("; 42", "42", 2, 4),
        (")", ")", 0, 1),
    ],
)
def test_a_statement(dialect, sql, found, start, end):
    e = parse_error(sql, dialect)
    assert e.args == (f"expected a statement, found {found} at bytes {start}..{end}", start, end, "syntax",
                      "a statement", found)
    assert (e.span_start, e.span_end, e.code, e.expected, e.found) == (start, end, "syntax", "a statement", found)


@pytest.mark.parametrize("dialect", STANDARD)
@pytest.mark.parametrize("sql", ["describe t", "use db", "replace into t values (1)", "from t select a"])
def test_standard_chain_refuses_lenient_statements(dialect, sql):
    e = parse_error(sql, dialect)
    assert e.expected == "a statement"
    assert e.span_start == 0


@pytest.mark.parametrize("dialect", CHAIN_DIALECTS)
def test_lexical_error_at_statement_start(dialect):
    e = parse_error("  'abc", dialect)
    assert e.args == ("expected a well-formed SQL token, found unterminated string literal at bytes 2..6", 2, 6,
                      "unterminated_string", "a well-formed SQL token", "unterminated string literal")


@pytest.mark.parametrize("dialect", STANDARD)
def test_follow_token_after_statement(dialect):
    e = parse_error("create schema s )", dialect)
    assert e.args == ("expected `;` or end of input after a statement, found ) at bytes 16..17", 16, 17, "syntax",
                      "`;` or end of input after a statement", ")")


def test_recursion_limit_zero():
    e = parse_error("  create schema s", "ansi", recursion_limit=0)
    assert e.args == ("input nested too deeply: parser recursion limit exceeded at bytes 2..8", 2, 8,
                      "recursion_limit_exceeded", "input within the configured recursion-depth limit",
                      "input nested past the recursion-depth limit")
    assert doc(";;", "ansi", recursion_limit=0)["statements"] == []


# Each of these reads the bad token first inside a reading that is then
# abandoned (a type read two ways, a postfix-operator trial, a parenthesised
# query, a typed string): the lexical error must still be the answer.
@pytest.mark.parametrize("sql, dialect, code, start, end", [
    ("SELECT CAST(NULL AS x /* \0 */)", "lenient", "nul_byte_in_comment", 22, 29),
    ("SELECT CAST(NULL AS int /* \0 */)", "lenient", "nul_byte_in_comment", 24, 31),
    ("SELECT CAST(NULL AS x -- \0\n)", "lenient", "nul_byte_in_comment", 22, 26),
    ("SELECT 1 ! /* \0 */", "lenient", "nul_byte_in_comment", 11, 18),
    ("SELECT * FROM (SELECT \x01)", "lenient", "stray_byte", 22, 23),
    ("SELECT TIMESTAMP \x01", "lenient", "stray_byte", 17, 18),
])
def test_lexical_error_inside_an_abandoned_reading_is_reported(sql, dialect, code, start, end):
    e = parse_error(sql, dialect)
    assert (e.code, e.span_start, e.span_end, e.expected) == (code, start, end, "a well-formed SQL token")


# Abandoned readings keep their node ids, so each level of these doubles the
# ids; past what 32-bit ids can number the text needs more ids than a
# document can hold, and the error says so (no recursion limit would help).
# The counter is never set back, so no statement after it can be built: the
# recovering parse reports it once and ends there.
@pytest.mark.parametrize("inner, outer, fits", [
    ("TRIM(", ")", 29),
    ("SELECT 1 LIMIT (", ")", 28),
])
def test_running_out_of_node_ids_is_its_own_error(inner, outer, fits):
    def nest(n):
        sql = inner * n + "s" + outer * n
        return sql if sql.startswith("SELECT") else "SELECT " + sql
    korvel.parse(nest(fits), dialect="lenient", recursion_limit=1000)
    e = parse_error(nest(fits + 1), "lenient", recursion_limit=1000)
    assert (e.code, e.expected, e.found) == (
        "syntax", "input whose syntax tree fits in 4294967295 node ids",
        "input that needs more node ids than a document can hold")
    recovered = load_document(korvel.parse_recovering(nest(fits + 1) + "; SELECT 1", dialect="lenient",
                                                   recursion_limit=1000))
    assert [(err["kind"], err["found"]) for err in recovered["errors"]] == [
        ("syntax", "input that needs more node ids than a document can hold")]
    assert recovered["statements"] == []


def test_lexical_error_behind_first_failure_is_never_seen():
    e = parse_error("foo; 'unterminated", "ansi")
    assert e.code == "syntax"


# ---------------------------------------------------------------------------
# CREATE SCHEMA of the ANSI-like chain: statements, node ids and spans
# ---------------------------------------------------------------------------


def test_create_schema_document():
    d = doc("create schema s", "ansi")
    assert d["statements"] == [{
        "CreateSchema": {
            "schema": {
                "if_not_exists": False,
                "name": [{"sym": own_sym(0), "quote": "None", "meta": {"span": {"start": 14, "end": 15}, "node_id": 1}}],
                "authorization": None,
                "elements": [],
                "meta": {"span": {"start": 0, "end": 15}, "node_id": 2},
            },
            "meta": {"span": {"start": 0, "end": 15}, "node_id": 3},
        }
    }]
    assert d["symbols"] == ["s"]


def test_node_ids_continue_across_statements():
    d = doc("create schema a;;create schema IF NOT EXISTS b;", "redshift")
    first, second = (s["CreateSchema"] for s in d["statements"])
    assert first["meta"]["node_id"] == 3
    assert second["schema"]["name"][0]["meta"]["node_id"] == 4
    assert second["schema"]["if_not_exists"] is True
    assert second["meta"] == {"span": {"start": 17, "end": 46}, "node_id": 6}
    assert d["symbols"] == ["b"]  # `a` is a vocabulary word


def test_create_schema_authorization_forms():
    s = doc("create schema authorization u1", "hive")["statements"][0]["CreateSchema"]["schema"]
    assert s["name"] is None
    assert s["authorization"]["sym"] == own_sym(0)
    s = doc("create schema x.s authorization u1", "hive")["statements"][0]["CreateSchema"]["schema"]
    assert len(s["name"]) == 2
    assert s["authorization"]["meta"]["node_id"] == 3


def test_create_schema_if_not_exists_refuses_an_element():
    sql = "create schema if not exists s create table t (a int)"
    e = parse_error(sql, "ansi")
    header = "create schema if not exists s"
    assert e.args == (
        f"expected the end of the statement: `CREATE SCHEMA IF NOT EXISTS` cannot include an inline schema element, "
        f"found {header} at bytes 0..29", 0, 29, "syntax",
        "the end of the statement: `CREATE SCHEMA IF NOT EXISTS` cannot include an inline schema element", header)


def test_create_schema_element_without_if_not_exists_fails_at_the_root():
    e = parse_error("create schema s create table t (a int)", "ansi")
    assert (e.expected, e.found, e.span_start) == ("`;` or end of input after a statement", "create", 16)


@pytest.mark.parametrize(
    "sql, expected, found, start, dialect",
    [
        ("create sequence s", "`TABLE`", "sequence", 7, "ansi"),
        ("create or replace table t (a int)", "`VIEW`", "table", 18, "ansi"),
        ("create temp function f() returns int", "`TABLE`", "function", 12, "ansi"),
        ("create or", "`REPLACE`", "end of input", 9, "ansi"),
        ("create temp unlogged table t (a int)", "`TABLE`", "unlogged", 12, "lenient"),
        ("create temporary secret s (type s3)", "`TABLE`", "secret", 17, "lenient"),
        ("create undo x", "`TABLESPACE`", "x", 12, "lenient"),
        ("create spatial reference x", "`SYSTEM`", "x", 25, "lenient"),
        ("alter view", "an identifier", "end of input", 10, "lenient"),
        ("alter x", "`TABLE`", "x", 6, "lenient"),
        ("create logfile x", "`TABLE`", "logfile", 7, "lenient"),
        ("alter logfile x", "`TABLE`", "logfile", 6, "lenient"),
        ("alter sql x", "`TABLE`", "sql", 6, "lenient"),
    ],
)
def test_required_words_of_the_create_and_alter_chains(sql, expected, found, start, dialect):
    e = parse_error(sql, dialect)
    assert (e.expected, e.found, e.span_start) == (expected, found, start)


# The same dispatch order, by the statement each word leads to: in
# lenient the administrative SHOW words first, then the setting, and
# replication before transactions on START; outside databricks SHOW
# FUNCTIONS is the SHOW of a setting.
@pytest.mark.parametrize(
    "dialect, sql, variant",
    [("lenient", "show search_path", "Session"), ("lenient", "start transaction", "Transaction"),
     ("lenient", "XA start 'x'", "Xa"), ("ansi", "show functions", "Session"),
     ("mysql", "insert into t values (1)", "Insert"),
     ("lenient", "show tables", "Show"), ("lenient", "unlock tables", "UnlockTables"),
     ("lenient", "unlock instance", "InstanceLock"), ("lenient", "load spatial", "Load"),
     ("lenient", "start replica", "Replication"), ("lenient", "Flush tables", "Flush"),
     ("bigquery", "explain select 1", "Explain"),
     ("lenient", "update extensions", "UpdateExtensions"),
     ("lenient", "update extensions;", "UpdateExtensions"),
     ("lenient", "show full columns from t", "Show"),
     ("lenient", "show create table t", "Show"),
     ("lenient", "show functions", "Show"),
     ("lenient", "show function status", "Show"),
     ("lenient", "show engines", "Show"),
     ("lenient", "lock tables t read", "LockTables"),
     ("lenient", "lock instance for backup", "InstanceLock"),
     ("lenient", "load data infile 'f' into table t", "LoadData"),
     ("lenient", "analyze table t", "TableMaintenance"),
     ("lenient", "analyze t", "Analyze"),
     ("lenient", "describe t", "Describe"),
     ("duckdb", "describe t", "ShowRef"),
     ("lenient", "get diagnostics x = row_count", "GetDiagnostics"),
     ("mysql", "get current diagnostics x = row_count", "GetDiagnostics"),
     ("lenient", "signal c", "Signal"), ("mysql", "resignal", "Resignal"),
     ("lenient", "FORCE CHECKPOINT", "Checkpoint"),
     ("lenient", "load index into cache t", "LoadIndex"),
     ("snowflake", "copy into t from @s", "CopyInto"),
     ("lenient", "CREATE INDEX i ON t (a)", "CreateIndex"), ("lenient", "alter view v as select 1", "AlterView"),
     ("lenient", "create or replace view v as select 1", "CreateView"),
     ("ansi", "create view v as select 1", "CreateView"),
     ("mysql", "create table t (a int)", "CreateTable"), ("mysql", "alter table t add c int", "AlterTable"),
     ("mysql", "drop table t", "Drop"),
     ("duckdb", "create function f(a integer) returns integer as 'select 1'", "CreateFunction"),
     ("lenient", "create LOGFILE group g add undofile 'u'", "CreateLogfileGroup"),
     ("lenient", "alter Logfile Group g add undofile 'u'", "AlterLogfileGroup"),
     ("lenient", "create table t as execute p", "CreateTable")],
)
def test_routing_to_built_statements(dialect, sql, variant):
    (stmt,) = load_document(korvel.parse(sql, dialect=dialect))["statements"]
    assert list(stmt) == [variant]


# A leading word whose every rule's look-ahead refuses is no statement; so is
# a rule's word quoted.
@pytest.mark.parametrize("sql", ["lock x", "unlock x", "get x", "stop x", "force x", "change x", '"show" tables'])
def test_lenient_word_that_no_rule_takes(sql):
    first = sql.split()[0]
    e = parse_error(sql, "lenient")
    assert e.args == (f"expected a statement, found {first} at bytes 0..{len(first)}", 0, len(first), "syntax",
                      "a statement", first)


def test_copy_outside_snowflake_is_no_statement():
    assert parse_error("copy into t from @s", "ansi").expected == "a statement"


# ---------------------------------------------------------------------------
# parse_recovering
# ---------------------------------------------------------------------------


def test_recovering_records_and_resumes():
    d = rdoc("creat x; create schema s", "ansi")
    assert list(d) == ["dialect", "source", "symbols", "string_literals", "statements", "resolver", "errors"]
    assert d["errors"] == [{
        "message": "expected a statement, found creat at bytes 0..5",
        "kind": "syntax",
        "span": {"start": 0, "end": 5},
        "span_start": 0,
        "span_end": 5,
        "expected": "a statement",
        "found": "creat",
    }]
    [stmt] = d["statements"]
    assert stmt["CreateSchema"]["meta"]["span"] == {"start": 9, "end": 24}


def test_recovering_keeps_ids_counting_after_a_failure():
    d = rdoc("create schema a b; create schema c", "ansi")
    assert d["errors"][0]["expected"] == "`;` or end of input after a statement"
    [stmt] = d["statements"]
    assert stmt["CreateSchema"]["meta"]["node_id"] == 6  # a took 1..3 before failing


def test_recovering_without_errors():
    assert rdoc("create schema s;", "ansi")["errors"] == []
    assert rdoc("", "lenient") == {**doc("", "lenient"), "errors": []}


def test_recovering_failure_without_semicolon_ends_at_end_of_input():
    d = rdoc("foo bar", "ansi")
    assert len(d["errors"]) == 1 and d["statements"] == []


def test_recovering_equal_lexical_error_is_recorded_once():
    d = rdoc("create schema 'abc", "ansi")
    assert [e["kind"] for e in d["errors"]] == ["unterminated_string"]


def test_recovering_lexical_error_while_skipping_ends_the_parse():
    d = rdoc("foo bar 'abc; create schema s", "ansi")
    assert [e["kind"] for e in d["errors"]] == ["syntax", "unterminated_string"]
    assert d["errors"][1]["span"] == {"start": 8, "end": 29}
    assert d["statements"] == []


IDS_SPENT = ("expected input whose syntax tree fits in 4294967295 node ids, found input that needs more node ids "
             "than a document can hold at bytes {}..{}")


# Once the ids are spent, the error stands once, at the statement where they
# ran out, and nothing after it is parsed (whatever follows: statements that
# would parse, a failing one, a lexical error); the statements before it stay.
@pytest.mark.parametrize("after, dialect", [
    ("; SELECT 2 + 3", "lenient"),
    ("; SELECT 2 + 3; SELECT (", "lenient"),
    ("; SELECT 'unterminated", "lenient"),
    ("", "lenient"),
    ("; SELECT 2 + 3", "postgres"),
    ("; SELECT 2 + 3", "mysql"),
])
def test_recovering_ends_where_the_node_ids_ran_out(after, dialect):
    spent = "SELECT " + "SUBSTRING(" * 30 + "'a'" + ", 1, 2)" * 30
    d = rdoc("SELECT 1; " + spent + after, dialect)
    assert [(e["kind"], e["message"], e["span"]) for e in d["errors"]] == [
        ("syntax", IDS_SPENT.format(36, 37), {"start": 36, "end": 37})]
    [first] = d["statements"]
    assert first["Query"]["meta"]["span"] == {"start": 0, "end": 8}


def test_recovering_gets_full_budget_after_recursion_failure():
    d = rdoc("create schema a; create schema b", "ansi", recursion_limit=0)
    assert [e["kind"] for e in d["errors"]] == ["recursion_limit_exceeded", "recursion_limit_exceeded"]


def test_recovering_trivia_cover_skipped_text():
    d = rdoc("foo /* c */ bar; ", "ansi", capture_trivia=True)
    assert [t["text"] for t in d["trivia"]] == [" ", "/* c */", " ", " "]
