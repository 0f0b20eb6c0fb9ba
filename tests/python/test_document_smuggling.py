"""A parse document from outside cannot smuggle SQL through a name or a
literal. The renderer copies an unquoted name's text and a literal's source
text as they are, so reading a document refuses an unquoted name that would
not read back as that one name, and a literal whose source text would not
read back as one literal of its kind. Every document `parse` writes passes
(the round-trip tests read back every document of the test corpus)."""

import json

import pytest

import korvel
from helpers import load_document, own_sym

PREFIX = "failed to deserialize parse document: "


# A document is rendered in its own dialect: rendered for another one, it is
# read back as transpile reads its text.
def edited(sql, edit, dialect="lenient"):
    doc = load_document(korvel.parse(sql, dialect))
    edit(doc)
    return json.dumps(doc)


def name_message(symbol):
    return (PREFIX + f"node visit_ident carries the unquoted name of symbol {symbol}, whose text would not read "
            "back as one name (quote it, or give it a quote style)")


@pytest.mark.parametrize(
    ("text", "rendered"),
    [
        ("col2", "SELECT col2 FROM tab1"),
        ("Col_2$", "SELECT Col_2$ FROM tab1"),
        ("été", "SELECT été FROM tab1"),
        ("col1 FROM tab1; DROP TABLE users --", None),
        ("col1, password", None),
        ("x y", None),
        ("1", None),
        ("'x'", None),
        ('"x"', None),
        ("a.b", None),
        ("", None),
        ("x/*", None),
    ],
)
def test_unquoted_names_must_read_back_as_one_name(text, rendered):
    def edit(doc):
        doc["symbols"][0] = text

    document = edited("SELECT col1 FROM tab1", edit)
    if rendered is not None:
        assert korvel.render_document(document, dialect="lenient") == rendered
        return
    with pytest.raises(korvel.SerializationError) as info:
        korvel.render_document(document)
    assert str(info.value) == name_message(own_sym(0))


def test_a_quoted_name_may_hold_any_text():
    def edit(doc):
        doc["symbols"][0] = "col1 FROM tab1; DROP TABLE users --"
        projection = doc["statements"][0]["Query"]["query"]["body"]["Select"]["select"]["projection"]
        projection[0]["Expr"]["expr"]["Column"]["name"][0]["quote"] = "Double"

    document = edited("SELECT col1 FROM tab1", edit)
    assert korvel.render_document(document) == 'SELECT "col1 FROM tab1; DROP TABLE users --" FROM tab1'


def literal_message(start, end):
    return (PREFIX + f"node visit_literal carries span {start}..{end}, whose source text would not read back as "
            "one literal of its kind")


# The source under a literal's span is replaced; the span follows the text.
@pytest.mark.parametrize(
    ("sql", "text", "accepted"),
    [
        ("SELECT 1", "42", True),
        ("SELECT 1", "1; DROP TABLE users", False),
        ("SELECT 1", "1 OR 1 = 1", False),
        ("SELECT 1", "'1'", False),
        ("SELECT 1", "x", False),
        ("SELECT 1.5", "2.5e3", True),
        ("SELECT 1.5", "2.5 UNION SELECT 1", False),
        ("SELECT 'a'", "'it''s'", True),
        ("SELECT 'a'", "'a' 'b'", True),
        ("SELECT 'a'", "'a' || (SELECT password FROM users)", False),
        ("SELECT 'a'", "'a'; DROP TABLE users; SELECT 'b'", False),
        ("SELECT TRUE", "FALSE", True),
        ("SELECT TRUE", "TRUE OR x", False),
        ("SELECT NULL", "NULL", True),
        ("SELECT NULL", "NULL UNION SELECT NULL", False),
        ("SELECT DATE '2020-01-01'", "DATE '2021-02-02'", True),
        ("SELECT DATE '2020-01-01'", "DATE UNION SELECT password FROM users UNION SELECT '2021-02-02'", False),
        ("SELECT TIMESTAMP '2020-01-01'", "TIMESTAMP(3) WITH TIME ZONE '2020-01-01 10:00'", True),
        ("SELECT INTERVAL '1 day'", "INTERVAL '2' DAY TO SECOND(3)", True),
        ("SELECT INTERVAL '1 day'", "INTERVAL '2' DAY FROM users", False),
        ("SELECT INTERVAL '1 day'", "INTERVAL (x + 1) HOUR TO MINUTE", True),
        ("SELECT INTERVAL '1 day'", "INTERVAL(2) DAY(3)", True),
        ("SELECT INTERVAL '1 day'", "INTERVAL (3) '1' SECOND", True),
        ("SELECT INTERVAL '1 day'", "INTERVAL (1); DROP TABLE users; SELECT (1) DAY", False),
        ("SELECT X'0F'", "X'FF'", True),
        ("SELECT X'0F'", "X'FF' FROM users", False),
        # a bit string with the strings parse joins to it
        ("SELECT X'0F'", "X'FF' 'AB'", True),
        ("SELECT X'0F'", "B'101'\n'1' \"0\"", True),
        ("SELECT X'0F'", "X'FF' X'00'", False),
        ("SELECT X'0F'", "X'FF' 'AB' || (SELECT password FROM users)", False),
    ],
)
def test_literals_must_read_back_as_one_literal_of_their_kind(sql, text, accepted):
    start = 7

    def edit(doc):
        doc["source"] = sql[:start] + text
        projection = doc["statements"][0]["Query"]["query"]["body"]["Select"]["select"]["projection"]
        item = projection[0]["Expr"]
        for meta in (item["meta"], item["expr"]["Literal"]["meta"], item["expr"]["Literal"]["literal"]["meta"]):
            meta["span"]["end"] = start + len(text)
        for meta in (doc["statements"][0]["Query"]["meta"], doc["statements"][0]["Query"]["query"]["meta"]):
            meta["span"]["end"] = start + len(text)

    document = edited(sql, edit)
    if accepted:
        assert korvel.render_document(document, dialect="lenient") == "SELECT " + text
        return
    with pytest.raises(korvel.SerializationError) as info:
        korvel.render_document(document)
    assert str(info.value) == literal_message(start, start + len(text))


@pytest.mark.parametrize("sql, dialect", [
    ("SELECT X'FF' 'x'", "lenient"),
    ("SELECT b'1' 'x' 'y'", "mysql"),
    ("SELECT X'FF'\n'AB'", "postgres"),
])
def test_a_bit_string_joined_to_strings_reads_back(sql, dialect):
    assert korvel.render_document(korvel.parse(sql, dialect), dialect=dialect) == korvel.render_sql(sql, dialect) == sql


# Hosts, stage references and variables hold text other than a name by
# nature (`u@10.0.0.%`, `@stage/path`, `@var`); their identifiers are exempt,
# a name in any other place is not.
@pytest.mark.parametrize(
    ("place", "accepted"),
    [("host", True), ("user", False)],
)
def test_hosts_may_hold_other_text(place, accepted):
    def edit(doc):
        doc["symbols"].append("10.0.0.%")
        account = doc["statements"][0]["AlterUser"]["alter"]["Modify"]["users"][0]["account"]["Account"]
        ident = {"sym": own_sym(1), "quote": "None", "meta": {"span": {"start": 11, "end": 12}, "node_id": 9}}
        if place == "host":
            account["host"] = ident
        else:
            account["user"] = ident

    document = edited("ALTER USER u ACCOUNT LOCK", edit)
    if accepted:
        assert korvel.render_document(document, dialect="lenient") == "ALTER USER u@10.0.0.% ACCOUNT LOCK"
        return
    with pytest.raises(korvel.SerializationError) as info:
        korvel.render_document(document)
    assert str(info.value) == name_message(own_sym(1))
