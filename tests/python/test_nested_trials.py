"""Nested input whose readings are tried and given up: the remembered trials.

Each nesting repeats a form that the parser first tries one way and then
rereads another (`((` as a query, then as an expression; JSON_OBJECT( as
key-value members, then as a call; TRIM( as the keyword form, then as a
call; ...). A remembered outcome is reused wherever the reading cannot
differ, at any depth the recursion limit allows, so the documents and errors
are exactly those of reading every trial again:

- at small depths, the outputs (document or error text, by digest) are those
  of the reading that remembered nothing;
- at depths of a thousand, with a huge recursion limit, they follow the
  pattern the small depths set (ids, spans and error positions). (Much
  deeper, the native stack guard refuses levels first, and its refusals
  depend on more than the text.)
"""

import hashlib
import re

import pytest

import korvel
from big_stack import on_big_stack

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
}


def sql(nesting, n):
    _, template, opener = NESTINGS[nesting]
    return template.format(o=opener * n, c=")" * n)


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
    return hashlib.sha256(text.encode()).hexdigest()[:16]


# Digests of the outputs of the reading that remembers no trial.
SMALL_DEPTHS = {
    "json_object": {1: "cf96402cd8660ad6", 2: "23e8320256ae72e7", 3: "6db7531c95cdac0d", 5: "95cc58e237190ada", 8: "db448b5fa633feac"},
    "json_object_key": {1: "88ae9b3c5371b88a", 2: "84e821e880746205", 3: "5564d05bfea865c8", 5: "011209a03a7c69e2", 8: "0e2031f14052449b"},
    "parens": {1: "f6143a76e7d3c320", 2: "54fb5d26cb7c1d68", 3: "951a55986e7500a9", 5: "b7c5770184a521f9", 8: "b6f0c7df339c2f78"},
    "values": {1: "6dbc0c2ac96eca46", 2: "29feeae1ff5768a7", 3: "f85a58613ee70309", 5: "7720ba1c02ec9bab", 8: "3370ace1484f2a0e"},
    "in": {1: "c0c20da182a488ae", 2: "3deaf7d5d8fe0f58", 3: "2b8fb8dd320e9326", 5: "cf4a63e226eb7d83", 8: "5c2e752b4be29540"},
    "join": {1: "a9d04b07d2da36a7", 2: "600a183cfa99009c", 3: "20d759f382468096", 5: "4de84255de25e7fa", 8: "0473343da93f9e96"},
    "unclosed": {1: "3faac7c099716cb8", 2: "c6b63d594643ddee", 3: "752eb8b70fa877c6", 5: "8a58144e2e6f9f58", 8: "41632c44538b885a"},
    "trim": {1: "b6e1620fe6657ce9", 2: "026767052a3f0c4c", 3: "eda5ec9dc464f8e7", 5: "268b5e6a4e641f34", 8: "968b3be32c4a676d"},
    "interval": {1: "517266ae74e7d170", 2: "4a573e3a2ddbec91", 3: "4a573e3a2ddbec91", 5: "4a573e3a2ddbec91", 8: "4a573e3a2ddbec91"},
    "subquery": {1: "a39add9c55fbd59f", 2: "f6311bacfcbb1728", 3: "a8b3fb8da668070b", 5: "f781de2c6179b0c3", 8: "40eeda4b1f897122"},
}


@pytest.mark.parametrize(
    ("nesting", "n"), [(f, n) for f, depths in SMALL_DEPTHS.items() for n in depths]
)
def test_small_depths_read_as_without_memory(nesting, n):
    assert digest(output(nesting, n)) == SMALL_DEPTHS[nesting][n]


# Where the recursion limit is met inside trials, by some of them or all:
# (nesting, depth, limit, digest of the output of the reading without memory).
AT_THE_LIMIT = [
    ("parens", 40, 30, "294ddf33f0424509"),
    ("parens", 25, 30, "b140f9c4fe33b4e0"),
    ("json_object", 15, 20, "2153333b1595589a"),
    ("json_object", 6, 20, "b9564664e9b3d10c"),
    ("join", 40, 30, "604ced144627824c"),
    ("join", 9, 30, "4773975835c7c15f"),
    ("subquery", 40, 30, "294ddf33f0424509"),
    ("trim", 15, 20, "afe4dd7e17530035"),
    ("in", 40, 30, "c2bf58702555868e"),
    ("values", 40, 30, "caedd8ee17948692"),
    ("json_object_key", 12, 20, "72f1c30eefa09c64"),
    ("interval", 12, 20, "0c039068c5f80cbc"),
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
