"""Statements written from hand-built parse documents: SIGNAL, RESIGNAL,
GET DIAGNOSTICS, and CREATE TRIGGER and ALTER EVENT with a DEFINER. Each
recorded choice (VALUE, CURRENT / STACKED, the
item names, the definer's host and parentheses) is written back as stored.
"""

import json

import pytest

import korvel
from helpers import ident, load_document, word_sym


def span(text, piece, nth=0):
    """The byte span of the nth occurrence of `piece` in `text`."""
    at = -1
    for _ in range(nth + 1):
        at = text.index(piece, at + 1)
    return {"start": at, "end": at + len(piece)}


class Ids:
    def __init__(self):
        self.n = 0

    def meta(self, where):
        self.n += 1
        return {"span": where, "node_id": self.n}


def literal(ids, where, kind):
    return {"kind": kind, "meta": ids.meta(where)}


def expr_literal(ids, where, kind="Integer"):
    return {"Literal": {"literal": literal(ids, where, kind), "meta": ids.meta(where)}}


def column_a(ids, where):
    return {"Column": {"name": [{"sym": word_sym("a"), "quote": "None", "meta": ids.meta(where)}], "meta": ids.meta(where)}}


def render(source, build):
    ids = Ids()
    whole = {"start": 0, "end": len(source)}
    doc = load_document(korvel.parse("SELECT 1", dialect="lenient"))
    doc["source"] = source
    doc["statements"] = [build(ids, whole)]
    return korvel.render_document(json.dumps(doc), dialect="lenient")


def signal(source):
    def build(ids, whole):
        condition = {"SqlState": {"value_keyword": True, "sqlstate": literal(ids, span(source, "'s'"), "String"),
                                  "meta": ids.meta(span(source, "SQLSTATE VALUE 's'"))}}
        items = [{"name": "MessageText", "value": expr_literal(ids, span(source, "'x'"), "String"),
                  "meta": ids.meta(span(source, "MESSAGE_TEXT = 'x'"))},
                 {"name": "MysqlErrno", "value": expr_literal(ids, span(source, "1")),
                  "meta": ids.meta(span(source, "MYSQL_ERRNO = 1"))}]
        payload = {"condition": condition, "set_items": items, "meta": ids.meta(whole)}
        return {"Signal": {"signal": payload, "meta": ids.meta(whole)}}
    return build


def resignal(ids, whole):
    return {"Resignal": {"resignal": {"condition": None, "set_items": [], "meta": ids.meta(whole)},
                         "meta": ids.meta(whole)}}


def diagnostics(source, area, info_kind):
    def build(ids, whole):
        if info_kind == "Statement":
            items = [{"target": column_a(ids, span(source, "a")), "name": "RowCount",
                      "meta": ids.meta(span(source, "a = ROW_COUNT"))}]
            info = {"Statement": {"items": items, "meta": ids.meta(span(source, "a = ROW_COUNT"))}}
        else:
            number = expr_literal(ids, span(source, "1"))
            items = [{"target": column_a(ids, span(source, "a")), "name": "MessageText",
                      "meta": ids.meta(span(source, "a = MESSAGE_TEXT"))},
                     {"target": column_a(ids, span(source, "a", 1)), "name": "ReturnedSqlstate",
                      "meta": ids.meta(span(source, "a = RETURNED_SQLSTATE"))}]
            info = {"Condition": {"number": number, "items": items,
                                  "meta": ids.meta(span(source, "CONDITION 1 a = MESSAGE_TEXT, a = RETURNED_SQLSTATE"))}}
        payload = {"area": area, "info": info, "meta": ids.meta(whole)}
        return {"GetDiagnostics": {"get_diagnostics": payload, "meta": ids.meta(whole)}}
    return build


@pytest.mark.parametrize("source, build", [
    ("SIGNAL SQLSTATE VALUE 's' SET MESSAGE_TEXT = 'x', MYSQL_ERRNO = 1",
     signal("SIGNAL SQLSTATE VALUE 's' SET MESSAGE_TEXT = 'x', MYSQL_ERRNO = 1")),
    ("RESIGNAL", resignal),
    ("GET DIAGNOSTICS a = ROW_COUNT", diagnostics("GET DIAGNOSTICS a = ROW_COUNT", "Implicit", "Statement")),
    ("GET STACKED DIAGNOSTICS CONDITION 1 a = MESSAGE_TEXT, a = RETURNED_SQLSTATE",
     diagnostics("GET STACKED DIAGNOSTICS CONDITION 1 a = MESSAGE_TEXT, a = RETURNED_SQLSTATE", "Stacked",
                 "Condition")),
])
def test_written_as_stored(source, build):
    assert render(source, build) == source


def shifted(tree, by):
    """A parsed tree with every span moved `by` bytes on."""
    if isinstance(tree, dict):
        if set(tree) == {"start", "end"}:
            return {"start": tree["start"] + by, "end": tree["end"] + by}
        return {k: shifted(v, by) for k, v in tree.items()}
    if isinstance(tree, list):
        return [shifted(x, by) for x in tree]
    return tree


def body_statement(source, text):
    (stmt,) = load_document(korvel.parse(text, dialect="lenient"))["statements"]
    return shifted(stmt, source.index(text))


def ident_of(ids, source, text):
    """The identifier `text` of `source`, a vocabulary word, with the next id of `ids`."""
    return ident(word_sym(text), ids.meta(span(source, text)))


STORED_TRIGGER = "CREATE DEFINER = admin@c TRIGGER p BEFORE INSERT ON t FOR EACH ROW FOLLOWS a DELETE FROM t"
EVENT = "ALTER DEFINER = CURRENT_USER() EVENT p DO DELETE FROM t"


def stored_trigger(ids, whole):
    source = STORED_TRIGGER
    ids.n = 100  # after the body's own ids
    definer = {"Account": {"user": ident_of(ids, source, "admin"), "host": ident_of(ids, source, "c"),
                           "meta": ids.meta(span(source, "admin@c"))}}
    ordering = {"Follows": {"anchor": ident_of(ids, source, "a"), "meta": ids.meta(span(source, "FOLLOWS a"))}}
    record = {"definer": definer, "if_not_exists": False, "name": [ident_of(ids, source, "p")],
              "timing": "Before", "event": {"Insert": {"meta": ids.meta(span(source, "INSERT"))}},
              "table": [ident_of(ids, source, "t")], "ordering": ordering,
              "body": body_statement(source, "DELETE FROM t"), "meta": ids.meta(whole)}
    return {"CreateStoredTrigger": {"create": record, "meta": ids.meta(whole)}}


def alter_event(ids, whole):
    source = EVENT
    ids.n = 100
    definer = {"CurrentUser": {"parens": True, "meta": ids.meta(span(source, "CURRENT_USER()"))}}
    record = {"definer": definer, "name": [ident_of(ids, source, "p")], "schedule": None, "on_completion": None,
              "rename_to": None, "status": None, "comment": None, "body": body_statement(source, "DELETE FROM t"),
              "meta": ids.meta(whole)}
    return {"AlterEvent": {"alter": record, "meta": ids.meta(whole)}}


@pytest.mark.parametrize("source, build", [(STORED_TRIGGER, stored_trigger), (EVENT, alter_event)])
def test_definer_forms_written_as_stored(source, build):
    assert render(source, build) == source
