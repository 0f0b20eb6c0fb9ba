"""Nested input whose readings are tried and given up: the remembered trials.

Each nesting repeats a form that the parser first tries one way and then
rereads another (`((` as a query, then as an expression; JSON_OBJECT( as
key-value members, then as a call; TRIM( as the keyword form, then as a
call; ...). A remembered outcome is reused wherever the reading cannot
differ, at any depth the recursion limit allows, so the documents and errors
are exactly those of reading every trial again:

- at small depths, the outputs (document or error text, by digest) are those
  of the reading that remembered nothing (a document by its trees and texts,
  apart from the vocabulary's numbering);
- at depths of a thousand, with a huge recursion limit, they follow the
  pattern the small depths set (ids, spans and error positions). (Much
  deeper, the native stack guard refuses levels first, and its refusals
  depend on more than the text.)
"""

import hashlib
import json
import re

import pytest

import korvel
from big_stack import on_big_stack
from helpers import SYMBOL_MEMBERS, numbering_free

HUGE = 10**9

# nesting -> (dialect, statement template, the text opened per level)
NESTINGS = {
    "json_object": ("lenient", "SELECT {o}a{c}", "JSON_OBJECT("),
    "json_object_key": ("lenient", "SELECT {o}1{c}", "JSON_OBJECT(KEY "),
    "parens": ("ansi", "SELECT {o}1{c}", "("),
    "values": ("ansi", "VALUES {o}1{c}", "("),
    "in": ("ansi", "SELECT 1 IN {o}1{c}", "("),
    "join": ("ansi", "SELECT * FROM {o}a JOIN b ON c{c}", "("),
    "unclosed": ("ansi", "SELECT {o}1", "("),
    "trim": ("lenient", "SELECT {o}a{c}", "TRIM("),
    "interval": ("lenient", "SELECT {o}1{c}", "INTERVAL ("),
    "subquery": ("ansi", "SELECT {o}SELECT 1{c}", "("),
    # the runs of `(` whose query readings are known to fail without being made
    "sum": ("postgres", "SELECT {o}a + 1{c}", "("),
    "sqlite_sum": ("sqlite", "SELECT {o}a + 1{c}", "("),
    # ... with each level going on after the group inside it, or a row
    "sum_per_level": ("postgres", "SELECT {o}a{c}", "(", " + 1)"),
    "rows": ("duckdb", "SELECT {o}a{c}", "(", ", 2)"),
}


def sql(nesting, n):
    _, template, opener, *closer = NESTINGS[nesting]
    return template.format(o=opener * n, c=(closer or [")"])[0] * n)


# The deep cases must not meet the native stack guard, whatever a frame costs
# in this build: each parse runs on a thread with a large stack.
def _parse(nesting, n, limit):
    try:
        return korvel.parse(sql(nesting, n), NESTINGS[nesting][0], recursion_limit=limit)
    except korvel.KorvelError as e:
        return f"{type(e).__name__}: {e}"


def output(nesting, n, limit=HUGE):
    return on_big_stack(_parse, nesting, n, limit)


def digest(text):
    """The digest of an error text, or of a document in its numbering-free form."""
    if text.startswith("{"):
        text = numbering_free(text)
    return hashlib.sha256(text.encode()).hexdigest()[:16]


# Digests of the outputs of the reading that remembers no trial.
SMALL_DEPTHS = {
    "json_object": {1: "cdb1d4dcdc69eb58", 2: "489fd33c3b8037e2", 3: "28377bf6c3f4db37", 5: "e182e8c173969ab7", 8: "46e3f84a8d3d524f"},
    "json_object_key": {1: "88ae9b3c5371b88a", 2: "84e821e880746205", 3: "5564d05bfea865c8", 5: "011209a03a7c69e2", 8: "0e2031f14052449b"},
    "parens": {1: "c872941a63a7a571", 2: "7efff3ff64e0aa80", 3: "65b49c36acab0d2a", 5: "b8c318c03ec6090f", 8: "2bc719fdb056538e"},
    "values": {1: "e2c6efd45ca1d35a", 2: "c9c3fc5e4122775d", 3: "e078318b6f4e01c5", 5: "7d3b9462d3cb9d7d", 8: "66dc4400fd4741ae"},
    "in": {1: "8c53b28328a9ee52", 2: "4ebd0c5dbb3521dc", 3: "c90d3383e5af0992", 5: "aabf8873c2989988", 8: "e12db2292d168930"},
    "join": {1: "d432d44a91d846fc", 2: "3afefcc2feaa83d2", 3: "2f4c74ee8a1391a9", 5: "a8ee48bad792d8f3", 8: "3cc0cb09214fbcd1"},
    "unclosed": {1: "3faac7c099716cb8", 2: "c6b63d594643ddee", 3: "752eb8b70fa877c6", 5: "8a58144e2e6f9f58", 8: "41632c44538b885a"},
    "trim": {1: "0c6c6d20d6ffe43e", 2: "31b75c9815a14ee9", 3: "bc115b5963cd8a00", 5: "3b9e84fda173835b", 8: "d582c7496cb65e98"},
    "interval": {1: "517266ae74e7d170", 2: "4a573e3a2ddbec91", 3: "4a573e3a2ddbec91", 5: "4a573e3a2ddbec91", 8: "4a573e3a2ddbec91"},
    "subquery": {1: "ca6ef707333b38c7", 2: "95fe091ad9374b78", 3: "aa275e9bf0259810", 5: "0f12413d4762b78f", 8: "e2672b98b9df69cf"},
}


@pytest.mark.parametrize(
    ("nesting", "n"), [(f, n) for f, depths in SMALL_DEPTHS.items() for n in depths]
)
def test_small_depths_read_as_without_memory(nesting, n):
    assert digest(output(nesting, n)) == SMALL_DEPTHS[nesting][n]


def grown_vocabulary(document, by):
    """`document` as a vocabulary of `by` more words, all sorting first, would
    write it: every symbol number `by` higher, the resolver `by` entries
    longer."""
    def shift(o):
        for key in SYMBOL_MEMBERS:
            if type(o.get(key)) is int:
                o[key] += by
        return o

    doc = json.loads(document, object_hook=shift)
    resolver = doc["resolver"]
    resolver["dynamic_base"] += by
    resolver["keyword_symbols"] = [{"symbol": i + 1, "text": f"_w{i}"} for i in range(by)] + [
        {"symbol": e["symbol"] + by, "text": e["text"]} for e in resolver["keyword_symbols"]
    ]
    return json.dumps(doc, ensure_ascii=False, separators=(",", ":"))


# vocabulary words (select, t, a), the parse's own symbols (SELECT, Name, x)
NAMED = 'SELECT "select", "SELECT", Name, t.x, a FROM t'


def test_digests_do_not_move_with_the_vocabulary():
    document = korvel.parse(NAMED)
    for by in (1, 2):
        grown = grown_vocabulary(document, by)
        assert grown != document
        assert digest(grown) == digest(document)


@pytest.mark.parametrize("other", [
    'SELECT "select", "SELECT", Name, t.x, b FROM t',  # another name
    'SELECT "select", "SELECT", Name, t.x, "a" FROM t',  # another quote
    'SELECT "select", "SELECT", name, t.x, a FROM t',  # a vocabulary word for an own symbol
    'SELECT "select", "Select", Name, t.x, a FROM t',  # another own symbol
])
def test_digests_tell_trees_and_symbols_apart(other):
    assert digest(korvel.parse(other)) != digest(korvel.parse(NAMED))


# Where the recursion limit is met inside trials, by some of them or all:
# (nesting, depth, limit, digest of the output of the reading without memory).
AT_THE_LIMIT = [
    ("parens", 40, 30, "294ddf33f0424509"),
    ("parens", 25, 30, "d5c811071fcd95da"),
    ("json_object", 15, 20, "b2de5270f96f4a60"),
    ("json_object", 6, 20, "7e1e40a8f48519f1"),
    ("join", 40, 30, "604ced144627824c"),
    ("join", 9, 30, "f8f14156331d709a"),
    ("subquery", 40, 30, "294ddf33f0424509"),
    ("trim", 15, 20, "53631dcca6afdec3"),
    ("in", 40, 30, "c2bf58702555868e"),
    ("values", 40, 30, "caedd8ee17948692"),
    ("json_object_key", 12, 20, "72f1c30eefa09c64"),
    ("interval", 12, 20, "0c039068c5f80cbc"),
    # where the levels a query reading of the run would go down just fit, and
    # where they do not: that reading is made, and refused where it always was
    ("parens", 27, 30, "79a39d5662c15afa"),
    ("parens", 28, 30, "294ddf33f0424509"),
    ("sum", 26, 30, "d6c69024a4b34280"),
    ("sum", 27, 30, "2df5a58d095546be"),
    ("sqlite_sum", 26, 30, "b9187bf1ae922159"),
    ("sqlite_sum", 27, 30, "2df5a58d095546be"),
    # runs longer than the levels one frame reads: the limit met at the
    # innermost level, under the levels of two or three frames, and the run
    # read whole
    ("sum", 33, 36, "eba954e5815ba4c1"),
    ("sum", 33, 37, "d2c405a6b30dfbaa"),
    ("sum", 65, 68, "c0deb8b37b327a6e"),
    ("sum", 65, 69, "11b5b060fc324c7f"),
    ("sqlite_sum", 65, 68, "c0deb8b37b327a6e"),
    ("sum_per_level", 33, 36, "eba954e5815ba4c1"),
    ("sum_per_level", 65, 68, "c0deb8b37b327a6e"),
    ("sum_per_level", 65, 69, "7e3ffde817dbe2d9"),
    ("rows", 33, 35, "c2bf58702555868e"),
    ("rows", 65, 68, "7d7d1086cb2ce5f5"),
]


@pytest.mark.parametrize(("nesting", "n", "limit", "expected"), AT_THE_LIMIT)
def test_trials_that_meet_the_limit_read_as_without_memory(nesting, n, limit, expected):
    assert digest(output(nesting, n, limit)) == expected


def without_spans(document):
    document = re.sub(r'"span":\{"start":\d+,"end":\d+\}', "S", document)
    return re.sub(r'"source":"[^"]*"', "SRC", document)


def shift_ids(document, above, by):
    return re.sub(
        r'"node_id":(\d+)',
        lambda m: f'"node_id":{int(m.group(1)) - by if int(m.group(1)) > above else int(m.group(1))}',
        document,
    )


# Documents at depth n: those of depth 1 but for spans and for the ids that
# the given-up trials of the deeper levels took (ids above `above` move up by
# `per_level` per level).
DEEP_DOCUMENTS = [
    ("parens", 1000, 0, 0),
    ("values", 1000, 0, 0),
    ("in", 1000, 0, 0),
    ("join", 1000, 11, 2),
    ("subquery", 1000, 5, 1),
]


@pytest.mark.parametrize(("nesting", "n", "above", "per_level"), DEEP_DOCUMENTS)
def test_deep_documents_follow_the_pattern_of_small_ones(nesting, n, above, per_level):
    deep = shift_ids(without_spans(output(nesting, n)), above, per_level * (n - 1))
    assert deep == without_spans(output(nesting, 1))


# Errors at depth n: the endings the small depths extrapolate to.
# Where every level takes twice the ids of the level inside it, the text
# needs more ids than a document holds past about 30 levels, and the parse
# stops where they ran out.
IDS_RUN_OUT = "found input that needs more node ids than a document can hold at bytes"
DEEP_ERRORS = [
    ("json_object", 1000, lambda n: f"{IDS_RUN_OUT} {12 * n - 198}..{12 * n - 197}"),
    ("trim", 1000, lambda n: f"{IDS_RUN_OUT} {5 * n - 139}..{5 * n - 138}"),
    ("json_object_key", 1000, lambda n: f"found 1 at bytes {16 * n + 7}..{16 * n + 8}"),
    ("unclosed", 1000, lambda n: f"found end of input at bytes {n + 8}..{n + 8}"),
    ("interval", 1000,
     lambda n: "found INTERVAL at bytes 17..25" if n <= 30 else f"{IDS_RUN_OUT} {10 * n - 294}..{10 * n - 293}"),
]


@pytest.mark.parametrize(("nesting", "n", "ending"), DEEP_ERRORS)
def test_deep_errors_follow_the_pattern_of_small_ones(nesting, n, ending):
    for depth in (30, 40, n):
        text = output(nesting, depth)
        assert text.startswith("SqlParseError: ")
        assert text.endswith(ending(depth))
