"""The parser's expected texts stand once, in the catalogue
(src/frontend/parser/expected/*.def): no text or name twice there, and no
file of parser/ writes an expected text as a literal of its own."""

import collections
import re

import pytest

from helpers import ROOT, load_tool

et = load_tool("expected_texts")


@pytest.fixture(scope="module")
def catalogue():
    return et.catalogue()


@pytest.fixture(scope="module")
def sources():
    return {path: path.read_text(encoding="utf-8") for path in et.source_files()}


def test_no_text_or_name_stands_twice_in_the_catalogue(catalogue):
    for what, values in (("name", [n for n, _ in catalogue]), ("text", [t for _, t in catalogue])):
        twice = sorted(v for v, n in collections.Counter(values).items() if n > 1)
        assert not twice, f"the catalogue writes a {what} twice: {twice}"


@pytest.mark.parametrize("part", et.catalogue_parts(), ids=lambda p: p.name)
def test_each_part_of_the_catalogue_is_sorted_by_name(part):
    names = [n for n, _ in et.catalogue(part)]
    assert names and names == sorted(names)


def test_no_expected_text_is_written_inline(catalogue):
    known = {t: n for n, t in catalogue}
    found = []
    for lit in et.expected_text_sites():
        hint = f"expect::{known[lit.text]}" if lit.text in known else "a new entry of the catalogue, expected/*.def"
        found.append(f"{lit.path.relative_to(ROOT)}:{lit.line}: {lit.text!r} (use {hint})")
    assert not found, "expected texts written inline:\n" + "\n".join(found)


def test_every_entry_is_named(catalogue, sources):
    named = set()
    for text in sources.values():
        named.update(re.findall(r"\bexpect::(\w+)", text))
    unused = [n for n, _ in catalogue if n not in named]
    assert not unused, f"catalogue entries nothing raises: {unused}"


@pytest.mark.parametrize("case, phrase, expected_text", [
    ('p.error_expected("an identifier")', "an identifier", True),
    ('p.error_expected("`)` to close the list")', "`)` to close the list", True),
    ('absent_in_dialect<"a statement", R>', "a statement", True),
    ('eat_contextual_keyword("set")', "set", False),
    ('parse_integer_literal(p, "IDENTIFIED BY")', "IDENTIFIED BY", False),
    ('internal_fault("trial kind out of range")', "trial kind out of range", False),
    ('ErrorText::of("NO INHERIT marker")', "NO INHERIT marker", False),
    ('std::string e = "after `";\n  e.append(w).append("`")', "after `", False),
    ('f("exactly " + std::to_string(n))', "exactly ", False),
    ('f("a long text "\n    "in two pieces")', "a long text in two pieces", True),
    ('// p.error_expected("a comment")', None, None),
    ('ParseError(ErrorText::of("a well-formed token"), ErrorText::of("a found text"), s)', "a well-formed token",
     True),
    ('ParseError(ErrorText::of("a well-formed token"), ErrorText::of("a found text"), s)', "a found text", False),
    ('static_assert(N < 255, "a rule index is one byte")', "a rule index is one byte", False),
    ('if (w.empty()) throw "a rule has a word"', "a rule has a word", False),
    ('consume_text_operator(p, "the peek confirmed an operator")', "the peek confirmed an operator", False),
    ('error_at_texts(s.start, s.end, expect::X,\n    "a grouping-set construct")', "a grouping-set construct", False),
    ('error_at_texts(a, b, "a plain `x`", "a found text")', "a plain `x`", True),
    ('error_at_texts(a, b, "a plain `x`", "a found text")', "a found text", False),
    ('static_assert(ok); f(a,\n  "a text after a check")', "a text after a check", True),
])
def test_what_counts_as_an_expected_text(tmp_path, case, phrase, expected_text):
    path = tmp_path / "case.cpp"
    path.write_text(f"#include \"frontend/x.h\"\nvoid f() {{\n  {case};\n}}\n", encoding="utf-8")
    found = {lit.text: lit.is_expected_text for lit in et.literals(path)}
    if phrase is None:
        assert found == {}
    else:
        assert found[phrase] is expected_text
