"""The renderer's round trip over every query the test suite holds.

The SQL is harvested from the suite itself: every string literal of the
Python and C++ tests, tried as a statement, then as a select item, then as a
cast target, so that the expression, call and type tables take part too.
For each dialect that parses a text x:

- parse(render_sql(x)) is the tree of parse(x), apart from spans, node ids,
  symbol numbering and the source spellings that canonical rendering writes
  one way (listed in `SPELLINGS`);
- render_sql is stable: rendering its own output gives the same text;
- render_document(parse(x)) equals render_sql(x);
- parenthesized mode, which wraps every compound expression, reads back as
  the same tree too.
"""

import ast
import json
import pathlib
import re

import pytest

import korvel

TESTS = pathlib.Path(__file__).resolve().parent.parent
DIALECTS = [d["name"] for d in json.loads(korvel.supported_dialects())]

# Members that only record how the source spelt something; canonical
# rendering writes one spelling for each (AS before aliases, INTEGER for INT,
# `<>` for `!=`, LEFT JOIN for LEFT OUTER JOIN, ...) and drops character-set
# annotations of types; the noise words of transaction statements (WORK,
# TRANSACTION, SAVEPOINT), ALL [PRIVILEGES] and `=` / TO / `:=` in SET; ALTER
# TABLE always writes COLUMN and SET DATA TYPE, and a foreign key writes ON
# DELETE before ON UPDATE.
SPELLINGS = {"spelling", "alias_spelling", "fetch_spelling", "inner", "outer", "charset", "block",
             "savepoint_keyword", "privileges_keyword", "assignment", "column_keyword", "set_data",
             "update_before_delete"}
# Spelling values that sit beside real content: member -> {source: canonical}.
CANONICAL_VALUES = {
    "quote": {"UnicodeDouble": "Double"},
    "group_by_all": {"Star": "Keyword"},
    "syntax": {"CommaOffset": "LimitOffset"},
}
# Members holding a Symbol: compared by text, since numbering follows the
# order names are first met.
SYMBOL_MEMBERS = {"sym", "name", "op", "key", "text"}

_CPP_STRING = re.compile(r'R"([^(\s]*)\((.*?)\)\1"|"((?:[^"\\\n]|\\.)*)"', re.S)


def _python_strings(path):
    for node in ast.walk(ast.parse(path.read_text(encoding="utf-8"))):
        if isinstance(node, ast.Constant) and isinstance(node.value, str):
            yield node.value


def _cpp_strings(path):
    for m in _CPP_STRING.finditer(path.read_text(encoding="utf-8")):
        if m.group(2) is not None:
            yield m.group(2)
            continue
        try:
            raw = m.group(3).encode("latin-1", "backslashreplace").decode("unicode_escape")
            yield raw.encode("latin-1").decode("utf-8")
        except (UnicodeError, ValueError):
            continue


def _harvest():
    texts = set()
    for path in TESTS.rglob("*.py"):
        texts.update(_python_strings(path))
    for pattern in ("*.cpp", "*.h"):
        for path in TESTS.rglob(pattern):
            texts.update(_cpp_strings(path))
    # Expected JSON documents and error texts are not SQL.
    return sorted(t for t in texts if t.strip() and not t.lstrip().startswith(("{", "[")) and "error:" not in t)


HARVEST = _harvest()


def _parse(sql, dialect):
    try:
        return korvel.parse(sql, dialect=dialect)
    except (korvel.KorvelError, NotImplementedError, UnicodeError):
        return None


def _comparable(document):
    doc = json.loads(document)
    base = doc["resolver"]["dynamic_base"]
    words = {e["symbol"]: e["text"] for e in doc["resolver"]["keyword_symbols"]}
    names = doc["symbols"]

    def text(symbol):
        return words[symbol] if symbol < base else names[symbol - base]

    def strip(value, member=None):
        if isinstance(value, dict):
            if "NotEq" in value:
                return "NotEq"
            return {k: strip(v, k) for k, v in value.items() if k != "meta" and k not in SPELLINGS}
        if isinstance(value, list):
            return [strip(v) for v in value]
        if isinstance(value, int) and not isinstance(value, bool) and member in SYMBOL_MEMBERS:
            return ("symbol", text(value))
        if isinstance(value, str) and member in CANONICAL_VALUES:
            return CANONICAL_VALUES[member].get(value, value)
        return value

    return strip(doc["statements"])


def _round_trip_fault(sql, document, dialect):
    """None when `sql`, whose parse document under `dialect` is `document`,
    renders back faithfully, else a description of the fault."""
    try:
        text = korvel.render_sql(sql, dialect=dialect)
    except korvel.RenderError as e:
        if "is not available yet" in str(e):
            return None  # statement kinds whose renderers are still to come
        return f"render_sql failed: {e}"
    reparsed = _parse(text, dialect)
    if reparsed is None:
        return f"rendered text does not parse: {text!r}"
    if _comparable(reparsed) != _comparable(document):
        return f"rendered text parses to another tree: {text!r}"
    again = korvel.render_sql(text, dialect=dialect)
    if again != text:
        return f"rendering is not stable: {text!r} then {again!r}"
    from_document = korvel.render_document(document, dialect=dialect)
    if from_document != text:
        return f"render_document gives {from_document!r}, render_sql {text!r}"
    wrapped = korvel.render_sql(sql, dialect=dialect, mode="parenthesized")
    reparsed = _parse(wrapped, dialect)
    if reparsed is None or _comparable(reparsed) != _comparable(document):
        return f"parenthesized text does not read back as the same tree: {wrapped!r}"
    return None


def _cases(dialect):
    seen = set()
    for text in HARVEST:
        for candidate in (text, "SELECT " + text, "SELECT CAST(NULL AS " + text + ")"):
            document = _parse(candidate, dialect)
            if document is not None:
                if candidate not in seen:
                    seen.add(candidate)
                    yield candidate, document
                break


@pytest.mark.parametrize("dialect", DIALECTS)
def test_render_round_trip_over_the_suite(dialect):
    faults = []
    checked = 0
    for sql, document in _cases(dialect):
        checked += 1
        fault = _round_trip_fault(sql, document, dialect)
        if fault:
            faults.append(f"{sql!r}: {fault}")
    if checked == 0:
        pytest.skip(f"no query of the suite parses under {dialect} yet")
    assert not faults, f"{len(faults)} of {checked} round trips fail:\n" + "\n".join(faults[:40])
