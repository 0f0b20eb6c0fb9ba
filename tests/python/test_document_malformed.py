"""Malformed parse documents, family by family: one member of a document
`parse` wrote is replaced, and reading fails with the exact message of the
reading rules at the exact position. Positions are given relative to the
replaced value: `END` is the point just after it (where a record reader
stands after its closing bracket), a number counts bytes from its start."""

import json

import pytest

import korvel
from helpers import READER_TABLES, load_document

PREFIX = "failed to deserialize parse document: "
END = "end"
MARK = "\u0001replaced\u0001"


class Raw(str):
    """JSON text put into the document as it is."""


SELECT = ["Query", "query", "body", "Select", "select"]
ITEM = SELECT + ["projection", 0]
COLUMN = ITEM + ["Expr", "expr", "Column"]
INSERT = ["Insert", "insert"]
UPDATE = ["Update", "update"]
MERGE_ACTION = ["Merge", "merge", "clauses", 0, "action"]
COLUMN_DEF = ["CreateTable", "create", "body", "Definition", "elements", 0, "Column", "column"]
GRANTEE = ["AccessControl", "access", "GrantRole", "grantees", 0]


def without(*keys):
    return lambda record: {k: v for k, v in record.items() if k not in keys}


def values(count):
    return lambda record: list(record.values())[:count]


def const(value):
    return lambda _: value


def merge_actions():
    return ", ".join(f"`{n}`" for n in READER_TABLES["variant_names"]["MergeAction"]["names"])


QUOTES = "`None`, `Single`, `Double`, `UnicodeDouble`, `Backtick`, `Bracket`"

CASES = [
    # SELECT and its items
    ("SELECT a FROM t", SELECT, without("lateral_views"), "missing field `lateral_views`", END),
    ("SELECT a FROM t", SELECT, without("windows", "lateral_views"), "missing field `lateral_views`", END),
    ("SELECT a FROM t", SELECT, values(16), "invalid length 16, expected struct Select with 17 elements", END),
    ("SELECT a FROM t", SELECT + ["straight_join"], const(0), "invalid type: integer `0`, expected a boolean", END),
    ("SELECT a FROM t", SELECT + ["spelling"], const(None), "expected value", 1),
    ("SELECT a FROM t", SELECT + ["distinct"], const("Quantifier"),
     "invalid type: unit variant, expected struct variant", END),
    ("SELECT a FROM t", ITEM, const({"Bogus": None}),
     "unknown variant `Bogus`, expected one of `Wildcard`, `QualifiedWildcard`, `Expr`", len('{"Bogus"')),
    ("SELECT a FROM t", ITEM, const({"Expr": 5}), "invalid type: integer `5`, expected struct variant SelectItem::Expr",
     len('{"Expr":5')),
    # leaf records and scalars
    ("SELECT a FROM t", COLUMN + ["meta", "span"], const(Raw('{"start":-0,"end":1}')),
     "invalid type: floating point `-0.0`, expected u32", len('{"start":-0')),
    ("SELECT a FROM t", COLUMN + ["meta", "span"], const(Raw('{"start":18446744073709551616,"end":1}')),
     "invalid type: floating point `1.8446744073709552e19`, expected u32", len('{"start":18446744073709551616')),
    ("SELECT a FROM t", COLUMN + ["meta", "span"], const(Raw('{"start":1,"end":null}')),
     "invalid type: null, expected u32", len('{"start":1,"end":null')),
    ("SELECT a FROM t", COLUMN + ["meta"], const(Raw('{"span":[0,1],"node_id":0}')),
     "invalid value: integer `0`, expected a nonzero u32", END),
    ("SELECT a FROM t", COLUMN + ["meta"], const(Raw('[[0,1]]')), "invalid length 1, expected struct Meta with 2 elements",
     END),
    ("SELECT a FROM t", COLUMN + ["name", 0, "quote"], const("double"),
     f"unknown variant `double`, expected one of {QUOTES}", END),
    ("SELECT a FROM t", COLUMN + ["name", 0], const(Raw('[1,"None"]')),
     "invalid length 2, expected struct Ident with 3 elements", END),
    # DML
    ("INSERT INTO t (a) VALUES (1)", INSERT, without("meta"), "missing field `meta`", END),
    ("INSERT INTO t (a) VALUES (1)", INSERT + ["source"], const("Values"),
     "invalid type: unit variant, expected struct variant", END),
    ("UPDATE t SET a = 1", UPDATE + ["assignments", 0], const({"Pair": None}),
     "unknown variant `Pair`, expected `Single` or `Tuple`", len('{"Pair"')),
    # the list gives up on its only element and looks for its `]`, which follows
    ("UPDATE t SET a = 1", UPDATE + ["assignments", 0], const("Single"),
     "invalid type: unit variant, expected struct variant", len('"Single"]')),
    ("UPDATE t SET a = 1", UPDATE + ["assignments"], const({}), "invalid type: map, expected a sequence", 0),
    ("MERGE INTO t USING s ON t.a = s.a WHEN MATCHED THEN DELETE", MERGE_ACTION, const({"Bogus": None}),
     f"unknown variant `Bogus`, expected one of {merge_actions()}", len('{"Bogus"')),
    ("MERGE INTO t USING s ON t.a = s.a WHEN MATCHED THEN DELETE", MERGE_ACTION, const({"Delete": None}),
     "invalid type: null, expected struct variant MergeAction::Delete", len('{"Delete":null')),
    # table elements
    ("CREATE TABLE t (a INT NOT NULL)", COLUMN_DEF + ["constraints", 0, "option"], const("NotNull"),
     "invalid type: unit variant, expected struct variant", END),
    ("CREATE TABLE t (a INT NOT NULL)", ["CreateTable", "create", "body", "Definition"], values(1),
     "invalid length 1, expected struct variant CreateTableBody::Definition with 2 elements", END),
    # accounts and roles
    ("GRANT r TO u", GRANTEE + ["spec"], const("Name"), "invalid type: unit variant, expected struct variant", END),
    ("GRANT r TO u", GRANTEE, without("group"), "missing field `group`", END),
]


def document_with(sql, path, edit, dialect="lenient"):
    """The compact document of `sql` read in `dialect` with the value at
    `path` (within the first statement) replaced, the offset where the
    replacement starts and its length."""
    doc = load_document(korvel.parse(sql, dialect))
    parent = doc["statements"][0]
    for step in path[:-1]:
        parent = parent[step]
    new = edit(parent[path[-1]])
    parent[path[-1]] = MARK
    text = json.dumps(doc, separators=(",", ":"), ensure_ascii=False)
    new_text = new if isinstance(new, Raw) else json.dumps(new, separators=(",", ":"))
    start = text.index(json.dumps(MARK))
    return text.replace(json.dumps(MARK), new_text), start, len(new_text)


def assert_malformed(sql, path, edit, message, at, dialect="lenient"):
    """Reading the document of `sql` with the edit fails with `message` at
    `at`: `END` just after the replaced value, a number of bytes from its
    start (a negative one back from its end), or a function of the replaced
    text giving the offset within it."""
    document, start, length = document_with(sql, path, edit, dialect)
    if callable(at):
        column = start + at(document[start:start + length])
    else:
        column = start + (length if at == END else at if at >= 0 else length + at)
    with pytest.raises(korvel.SerializationError) as info:
        korvel.render_document(document, dialect)
    assert str(info.value) == f"{PREFIX}{message} at line 1 column {column}"


@pytest.mark.parametrize(("sql", "path", "edit", "message", "at"), CASES,
                         ids=[f"{c[0][:12]}-{c[3][:40]}" for c in CASES])
def test_malformed_member(sql, path, edit, message, at):
    assert_malformed(sql, path, edit, message, at)


def test_the_document_as_written_reads():
    for sql, path, _, _, _ in CASES:
        document, _, _ = document_with(sql, path, lambda value: value)
        assert korvel.render_document(document, "lenient") == korvel.render_sql(sql, "lenient")
