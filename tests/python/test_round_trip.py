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
import parse_manifest
from helpers import READER_TABLES, statement_rows
from tree_compare import comparable as _comparable, parse_or_none as _parse, round_trip_fault as _round_trip_fault  # noqa: F401
from tree_compare import writes_nothing

TESTS = pathlib.Path(__file__).resolve().parent.parent
DIALECTS = [d["name"] for d in json.loads(korvel.supported_dialects())]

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


# Words that are keywords or statement names in some dialect yet read as
# column names (or a name and its alias) in a select list: the round trip
# must keep them names.
KEYWORD_NAMES = ("close", "open", "iterate", "leave", "variant ", "install plugin", "loop_statement",
                 "while_statement", "return_statement", "AlterResourceGroup", "DropTransform")


def _harvest():
    texts = set(KEYWORD_NAMES)
    for path in TESTS.rglob("*.py"):
        texts.update(_python_strings(path))
    for pattern in ("*.cpp", "*.h"):
        for path in TESTS.rglob(pattern):
            texts.update(_cpp_strings(path))
    # Expected JSON documents and error texts are not SQL.
    return sorted(t for t in texts if t.strip() and not t.lstrip().startswith(("{", "[")) and "error:" not in t)


HARVEST = _harvest()


def _cases(dialect):
    seen = set()
    for text in HARVEST:
        for _, candidate in parse_manifest.candidates(text):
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
    assert checked, f"no query of the suite parses under {dialect}"
    assert not faults, f"{len(faults)} of {checked} round trips fail:\n" + "\n".join(faults[:40])


@pytest.fixture(scope="module")
def manifest_texts():
    """(manifest, {hash: text}) of the texts the suite holds that the manifest names."""
    manifest = parse_manifest.read()
    return manifest, {key: t for t in parse_manifest.texts() if (key := parse_manifest.digest(t)) in manifest}


# A text that parsed and no longer does would drop out of the round trip
# unseen: the manifest (tests/data/parse_manifest.txt) holds what parsed.
# Texts no longer in the suite are left out; new texts that parse are not
# checked until the manifest is rewritten.
@pytest.mark.parametrize("dialect", DIALECTS)
def test_what_parsed_still_parses(dialect, manifest_texts):
    manifest, by_key = manifest_texts
    lost = []
    for key, text in sorted(by_key.items(), key=lambda kv: kv[1]):
        before = manifest[key].get(dialect, "-")
        if before == "-":
            continue
        after = parse_manifest.form(text, dialect)
        if parse_manifest.is_loss(before, after):
            lost.append(f"{text!r}: read as {parse_manifest.FORM_NAMES[before]}, now as {parse_manifest.FORM_NAMES[after]}")
    assert not lost, (f"{len(lost)} texts that parsed in {dialect} no longer parse as they did:\n" + "\n".join(lost[:40])
                      + "\nif that is meant, run `python tools/parse_manifest.py` and review the diff it prints")


# A statement no text of the suite reads as takes part in no round trip, so a printer that writes it wrong (or
# not at all) goes unseen: every Statement variant is what some text reads as, as a statement of some dialect or
# (the statements of stored programs) in the body of a procedure. Only the first statement of a text and the
# variant's first member are looked at, on the document's text, to keep the sweep short.
_FIRST_STATEMENT = re.compile(r'"statements":\[\{"(\w+)":\{"(\w+)":')
_ANY_STATEMENT = re.compile(r'"([A-Z]\w*)":\{"(\w+)":')
PROCEDURE = ("mysql", "CREATE PROCEDURE p() {}")


def _statements_read(texts):
    """(variant, first member) of each statement the texts read as."""
    seen = set()
    for dialect in DIALECTS:
        for text in texts:
            document = _parse(text, dialect)
            if document is not None and (m := _FIRST_STATEMENT.search(document)):
                seen.add(m.groups())
    dialect, pattern = PROCEDURE
    for text in texts:
        if (document := _parse(pattern.format(text), dialect)) is not None:
            seen.update(_ANY_STATEMENT.findall(document))
    return seen


def unread_statements(texts):
    members = READER_TABLES["variants"]["Statement"]
    seen = _statements_read(texts)
    return [f"Statement::{name} (a row of the {group} statements, printed by {printer or 'render_payload'}) is what"
            f" no text of the tests reads as: add its cases to tests/python/{group.split('_')[0]}/ or"
            f" tests/python/dialects/test_<dialect>_statements.py"
            for name, (group, printer) in statement_rows().items() if (name, members[name]["members"][0]) not in seen]


def test_every_statement_is_read_from_a_text_of_the_suite():
    assert unread_statements(HARVEST) == []


@pytest.mark.parametrize("texts, read", [
    (["CHECKPOINT", "not a statement"], {"Checkpoint"}),
    # read in a procedure's body, the procedure around it too
    (["l1: LOOP LEAVE l1; END LOOP l1"], {"Loop", "Leave", "CreateProcedure"}),
    ([], set()),
])
def test_a_statement_no_text_reads_as_is_named(texts, read):
    named = {line.split(" ", 1)[0].removeprefix("Statement::") for line in unread_statements(texts)}
    assert named == set(statement_rows()) - read
    assert ("Statement::Checkpoint (a row of the utility_maintenance statements, printed by render_checkpoint) is"
            " what no text of the tests reads as: add its cases to tests/python/utility/ or"
            " tests/python/dialects/test_<dialect>_statements.py") in unread_statements([])


@pytest.mark.parametrize("text, fault", [
    ("", "the printer of Statement::Checkpoint (render_checkpoint) writes nothing: "),
    (" \n", "the printer of Statement::Checkpoint (render_checkpoint) writes nothing: "),
    ("CHECKPOINT", ""),
])
def test_a_printer_that_writes_nothing_is_named(text, fault):
    assert writes_nothing(korvel.parse("CHECKPOINT; CHECKPOINT", dialect="postgres"), text) == fault
