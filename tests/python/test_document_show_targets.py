"""SHOW targets in hand-written parse documents, so that every variant is
reached whatever statement a dialect's grammar writes: every variant is read
by one procedure from its table of members, in the object form with keys in
any order or in the array form, and a malformed target fails with the exact
message at the exact position. Positions count bytes from the start of the
target's text, up to and including the byte the reader stopped at."""

import json

import pytest

import korvel
from helpers import load_document

PREFIX = "failed to deserialize parse document: "


def meta(node_id):
    return '{"span":{"start":0,"end":4},"node_id":%d}' % node_id


M = meta(1)


def document(target):
    """A one-statement document holding `SHOW` with the target text as given,
    and the offset where the target starts."""
    doc = load_document(korvel.parse("SELECT 1", "lenient"))
    doc["source"] = "SHOW"
    doc["statements"] = ["@@target@@"]
    text = json.dumps(doc, separators=(",", ":"))
    statement = '{"Show":{"show":{"target":%s,"meta":%s},"meta":%s}}' % (target, meta(2), meta(3))
    at = text.index('"@@target@@"')
    return text.replace('"@@target@@"', statement), at + len('{"Show":{"show":{"target":')


READS = [
    '{"Tables":{"extended":false,"full":true,"all":false,"meta":%s}}' % M,
    '{"Tables":[false,true,false,null,null,%s]}' % M,
    '{"Tables":{"meta":%s,"all":false,"full":true,"extended":false}}' % M,
    '{"Functions":{"meta":%s}}' % M,
    '{"Functions":{"kind":"User","meta":%s}}' % M,
    '{"Grants":{"using_roles":[],"meta":%s}}' % M,
    '{"Grants":{"user":null,"using_roles":[],"meta":%s}}' % M,
    '{"Engine":{"artifact":"Mutex","meta":%s}}' % M,
    '{"ReplicaStatus":{"meta":%s}}' % M,
    '{"Diagnostics":{"kind":"Errors","count":false,"meta":%s}}' % M,
    '{"Profile":{"types":[],"meta":%s}}' % M,
    # `full` is no member of `Bare`: skipped like any unknown key
    '{"Bare":{"kind":"Plugins","full":true,"meta":%s}}' % M,
]


@pytest.mark.parametrize("target", READS)
def test_target_reads(target):
    text, _ = document(target)
    assert korvel.render_document(text, "lenient").startswith("SHOW ")


SHOW_TARGETS = ("one of `Tables`, `Columns`, `Create`, `Functions`, `RoutineStatus`, `Listing`, `Bare`, `Grants`, "
                "`CreateUser`, `Profile`, `LogEvents`, `Index`, `Engine`, `ReplicaStatus`, `Diagnostics`, "
                "`RoutineCode`")

FAILS = [
    ('{"Tables":[false,true,false,null,null]}',
     "invalid length 5, expected struct variant ShowTarget::Tables with 6 elements",
     len('{"Tables":[false,true,false,null,null]')),
    ('{"Tables":[false,true,false,null,null,%s,1]}' % M, "trailing characters",
     len('{"Tables":[false,true,false,null,null,%s,1' % M)),
    ('{"Tables":[false,true,false,null,null,%s,]}' % M, "trailing comma",
     len('{"Tables":[false,true,false,null,null,%s,]' % M)),
    # the first missing member in declaration order, whatever the document's order
    ('{"Tables":{"meta":%s}}' % M, "missing field `extended`", len('{"Tables":{"meta":%s}' % M)),
    ('{"Tables":{"all":true,"full":true,"meta":%s}}' % M, "missing field `extended`",
     len('{"Tables":{"all":true,"full":true,"meta":%s}' % M)),
    ('{"Tables":{"extended":true,"extended":"x"}}', "duplicate field `extended`",
     len('{"Tables":{"extended":true,"extended"')),
    ('{"Grants":{"meta":%s}}' % M, "missing field `using_roles`", len('{"Grants":{"meta":%s}' % M)),
    ('{"CreateUser":{"meta":%s}}' % M, "missing field `user`", len('{"CreateUser":{"meta":%s}' % M)),
    ('{"CreateUser":{"user":null,"meta":%s}}' % M, "expected value", len('{"CreateUser":{"user":n')),
    ('{"RoutineStatus":{"kind":"User","meta":%s}}' % M, "unknown variant `User`, expected `Function` or `Procedure`",
     len('{"RoutineStatus":{"kind":"User"')),
    ('{"Engine":{"meta":%s}}' % M, "missing field `artifact`", len('{"Engine":{"meta":%s}' % M)),
    ('{"Index":{"spelling":"Keys","extended":false,"meta":%s}}' % M, "missing field `table`",
     len('{"Index":{"spelling":"Keys","extended":false,"meta":%s}' % M)),
    ('{"Tables":{"extended":null}}', "invalid type: null, expected a boolean", len('{"Tables":{"extended":null')),
    ('{"tables":{}}', f"unknown variant `tables`, expected {SHOW_TARGETS}", len('{"tables"')),
    ("{}", "expected value", len("{}")),
    ('{"Tables":null}', "invalid type: null, expected struct variant ShowTarget::Tables", len('{"Tables":null')),
    ('{"Tables":5}', "invalid type: integer `5`, expected struct variant ShowTarget::Tables", len('{"Tables":5')),
    ('"Tables"', "invalid type: unit variant, expected struct variant", len('"Tables"')),
]


@pytest.mark.parametrize(("target", "message", "at"), FAILS, ids=[f[1][:48] for f in FAILS])
def test_malformed_target(target, message, at):
    text, start = document(target)
    with pytest.raises(korvel.SerializationError) as info:
        korvel.render_document(text, "lenient")
    assert str(info.value) == f"{PREFIX}{message} at line 1 column {start + at}"
