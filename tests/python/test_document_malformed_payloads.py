"""Malformed payloads of joins, table versions, ON CONFLICT, string, CASE,
XML and SQL/JSON expressions and MATCH_RECOGNIZE: one member of a document
`parse` wrote is replaced, and reading fails with the exact message at the
exact position (positions as in test_document_malformed: `END` is just after
the replaced value, a number counts bytes from its start)."""

import pytest

import korvel
from helpers import READER_TABLES
from test_document_malformed import END, assert_malformed, const, document_with, values, without

TABLES = READER_TABLES


def one_of(enum):
    return "one of " + ", ".join(f"`{n}`" for n in TABLES["variant_names"][enum]["names"])


def edit_variant(edit):
    """Apply `edit` to the members of an externally tagged value."""
    return lambda value: {name: edit(members) for name, members in value.items()}


def rename_variant(name):
    return lambda value: {name: members for members in value.values()}


SELECT = ["Query", "query", "body", "Select", "select"]
EXPR = SELECT + ["projection", 0, "Expr", "expr"]
FROM = SELECT + ["from", 0]
JOIN = "SELECT a FROM t JOIN u ON t.x = u.y"
CROSS = "SELECT a FROM t CROSS JOIN u"
OPERATOR = FROM + ["joins", 0, "operator"]
VERSIONED = "SELECT a FROM t FOR SYSTEM_TIME AS OF '2020-01-01'"
VERSION = FROM + ["relation", "Table", "version"]
UPSERT = "INSERT INTO t VALUES (1, 2) ON CONFLICT (a) DO NOTHING"
CONFLICT = ["Insert", "insert", "upsert", "OnConflict", "conflict"]
ROWS_SQL = "INSERT INTO t VALUES (1, 2), (3, DEFAULT)"
ROWS = ["Insert", "insert", "source", "Values", "values"]
TRIM = "SELECT TRIM(BOTH 'x' FROM a)"
SUBSTRING = "SELECT SUBSTRING(a FROM 1 FOR 2)"
STRING_FUNC = EXPR + ["StringFunc", "string_func"]
CASE = "SELECT CASE WHEN a THEN 1 ELSE 2 END"
XML = "SELECT XMLELEMENT(NAME x, a)"
XML_FUNC = EXPR + ["XmlFunc", "xml_func"]
JSON_VALUE = "SELECT JSON_VALUE(a, '$.b')"
PATTERN = "SELECT * FROM t MATCH_RECOGNIZE (PATTERN (a) DEFINE a AS true)"
MATCH = FROM + ["relation", "MatchRecognize", "match_recognize"]

CASES = [
    # join operators: array form, declaration-order missing members, flags, kinds
    (CROSS, OPERATOR, const({"Cross": []}),
     "invalid length 0, expected struct variant JoinOperator::Cross with 1 element", len('{"Cross":[]')),
    (JOIN, OPERATOR, edit_variant(without("straight")), "missing field `straight`", -1),
    (JOIN, OPERATOR, edit_variant(values(3)),
     "invalid length 3, expected struct variant JoinOperator::Inner with 4 elements", -1),
    (JOIN, OPERATOR + ["Inner", "straight"], const(None), "invalid type: null, expected a boolean", END),
    (JOIN, OPERATOR + ["Inner", "inner"], const(1), "invalid type: integer `1`, expected a boolean", END),
    (JOIN, OPERATOR, rename_variant("inner"),
     f"unknown variant `inner`, expected {one_of('JoinOperator')}", len('{"inner"')),
    (CROSS, OPERATOR, const({"LeftOuter": None}),
     "invalid type: null, expected struct variant JoinOperator::LeftOuter", len('{"LeftOuter":null')),
    (CROSS, OPERATOR, const("Cross"), "invalid type: unit variant, expected struct variant", END),
    (JOIN, OPERATOR, lambda op: {"AsOf": {"kind": "Cross", **{k: v for k, v in op["Inner"].items()
                                                          if k in ("constraint", "meta")}}},
     f"unknown variant `Cross`, expected {one_of('JoinKind')}", len('{"AsOf":{"kind":"Cross"')),
    # a key that differs from a member name only in letter case is unknown
    (JOIN, OPERATOR, edit_variant(lambda m: {k.capitalize() if k == "straight" else k: v for k, v in m.items()}),
     "missing field `straight`", -1),
    # table versions
    (VERSIONED, VERSION, edit_variant(values(1)),
     "invalid length 1, expected struct variant TableVersion::ForSystemTimeAsOf with 2 elements", -1),
    (VERSIONED, VERSION, edit_variant(without("point")), "missing field `point`", -1),
    (VERSIONED, VERSION, rename_variant("AsOf"),
     f"unknown variant `AsOf`, expected {one_of('TableVersion')}", len('{"AsOf"')),
    # ON CONFLICT
    (UPSERT, CONFLICT + ["action"], const({"Update": [[], None]}),
     "invalid length 2, expected struct variant ConflictAction::Update with 3 elements", len('{"Update":[[],null]')),
    (UPSERT, CONFLICT + ["action"], const({"Bogus": None}),
     "unknown variant `Bogus`, expected `Nothing` or `Update`", len('{"Bogus"')),
    (UPSERT, CONFLICT + ["action"], const("Nothing"), "invalid type: unit variant, expected struct variant", END),
    (UPSERT, CONFLICT + ["target", "Index", "columns"], const({}), "invalid type: map, expected a sequence", 0),
    # INSERT VALUES rows
    (ROWS_SQL, ROWS, without("rows"), "missing field `rows`", END),
    (ROWS_SQL, ROWS, values(1), "invalid length 1, expected struct InsertValues with 2 elements", END),
    (ROWS_SQL, ROWS + ["rows"], const([1, 2]), "invalid type: integer `1`, expected a sequence", len("[1")),
    (ROWS_SQL, ROWS + ["rows"], const({}), "invalid type: map, expected a sequence", 0),
    # string functions
    (TRIM, STRING_FUNC, edit_variant(values(4)),
     "invalid length 4, expected struct variant StringFunc::Trim with 5 elements", -1),
    (TRIM, STRING_FUNC + ["Trim", "from"], const("yes"),
     'invalid type: string "yes", expected a boolean', END),
    (SUBSTRING, STRING_FUNC, rename_variant("Substr"),
     f"unknown variant `Substr`, expected {one_of('StringFunc')}", len('{"Substr"')),
    (SUBSTRING, STRING_FUNC + ["Substring"], without("expr"), "missing field `expr`", END),
    # CASE
    (CASE, EXPR + ["Case", "case", "when_clauses"], const({}), "invalid type: map, expected a sequence", 0),
    (CASE, EXPR + ["Case", "case"], without("when_clauses"), "missing field `when_clauses`", END),
    (CASE, EXPR + ["Case", "case"], values(3), "invalid length 3, expected struct CaseExpr with 4 elements", END),
    (CASE, EXPR + ["Case", "case", "when_clauses", 0], without("result"), "missing field `result`", END),
    ("SELECT ROW(1, 2)", EXPR + ["Row", "row", "explicit"], const(None), "invalid type: null, expected a boolean", END),
    ("SELECT ROW(1, 2)", EXPR + ["Row", "row"], without("explicit"), "missing field `explicit`", END),
    # XML and SQL/JSON functions
    (XML, XML_FUNC, rename_variant("Elem"), f"unknown variant `Elem`, expected {one_of('XmlFunc')}", len('{"Elem"')),
    (XML, XML_FUNC, edit_variant(values(3)),
     "invalid length 3, expected struct variant XmlFunc::Element with 4 elements", -1),
    (XML, XML_FUNC + ["Element", "attributes"], const(None), "invalid type: null, expected a sequence", END),
    (JSON_VALUE, EXPR + ["JsonFunc", "json_func"], without("kind"), "missing field `kind`", END),
    # MATCH_RECOGNIZE
    (PATTERN, MATCH, without("pattern"), "missing field `pattern`", END),
    (PATTERN, MATCH, values(9), "invalid length 9, expected struct MatchRecognize with 10 elements", END),
    (PATTERN, MATCH + ["pattern"], const("Symbol"), "invalid type: unit variant, expected struct variant", END),
]


@pytest.mark.parametrize(("sql", "path", "edit", "message", "at"), CASES,
                         ids=[f"{c[0][:16]}-{c[3][:40]}" for c in CASES])
def test_malformed_payload(sql, path, edit, message, at):
    assert_malformed(sql, path, edit, message, at)


def test_the_documents_as_written_read():
    for sql, path, _, _, _ in CASES:
        document, _, _ = document_with(sql, path, lambda value: value)
        assert korvel.render_document(document, "lenient") == korvel.render_sql(sql, "lenient")


# Edits a reader must accept: the document still renders the given SQL.
READS = [
    # `constraint` is no member of `Apply`: skipped unread, however malformed
    ("SELECT * FROM t CROSS APPLY f(t.a)", OPERATOR,
     edit_variant(lambda m: {**m, "constraint": {"On": {"expr": None}}}), "SELECT * FROM t CROSS APPLY f(t.a)"),
    # a name-valued member may be written as a one-key object holding null
    ("SELECT * FROM t LEFT SEMI JOIN u ON t.a = u.a", OPERATOR + ["Semi", "side"], const({"Left": None}),
     "SELECT * FROM t LEFT SEMI JOIN u ON t.a = u.a"),
    ("SELECT * FROM t LEFT SEMI JOIN u ON t.a = u.a", OPERATOR + ["Semi", "side"], const({"Right": None}),
     "SELECT * FROM t RIGHT SEMI JOIN u ON t.a = u.a"),
    (CROSS, OPERATOR, edit_variant(lambda m: list(m.values())), "SELECT a FROM t CROSS JOIN u"),
    # optional members of CASE may be left out
    (CASE, EXPR + ["Case", "case"], without("operand"), "SELECT CASE WHEN a THEN 1 ELSE 2 END"),
    (CASE, EXPR + ["Case", "case"], without("else_result"), "SELECT CASE WHEN a THEN 1 END"),
    # rows of different lengths are read as they stand (an empty row, which
    # no dialect reads, is refused: test_document_empty_names)
    (ROWS_SQL, ROWS + ["rows"], lambda rows: [rows[0], rows[1][:1]], "INSERT INTO t VALUES (1, 2), (3)"),
]


@pytest.mark.parametrize(("sql", "path", "edit", "expected"), READS, ids=[r[3][:40] for r in READS])
def test_accepted_payload(sql, path, edit, expected):
    document, _, _ = document_with(sql, path, edit)
    assert korvel.render_document(document, "lenient") == expected
