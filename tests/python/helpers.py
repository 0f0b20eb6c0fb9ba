"""Helpers shared by the Python tests.

Reading parse documents: every parse document carries the resolver, the
same 894-entry keyword table each time (about 26 KB of the document). Decoding
it dominates the cost of reading a small document, so `load_document` decodes
each distinct resolver text once per test run and splices the decoded value
into the rest of the document, which it decodes as usual. The result equals
`json.loads(document)`; its "resolver" member is shared between documents and
must not be changed.
"""

import json
import os
import pathlib
import subprocess

import pytest

_RESOLVER_KEY = '"resolver":'
_DECODER = json.JSONDecoder()
# raw resolver text -> (decoded resolver, {keyword symbol: text})
_RESOLVERS = {}
# id(decoded resolver) -> (decoded resolver, {keyword symbol: text})
_WORDS = {}


def _resolver_at(document, start):
    """(decoded resolver, end) of the resolver value starting at `start`."""
    for raw, (value, _) in _RESOLVERS.items():
        if document.startswith(raw, start):
            return value, start + len(raw)
    value, end = _DECODER.raw_decode(document, start)
    words = {e["symbol"]: e["text"] for e in value["keyword_symbols"]}
    _RESOLVERS[document[start:end]] = (value, words)
    _WORDS[id(value)] = (value, words)
    return value, end


def load_document(document):
    """`json.loads(document)` for a parse document, with the resolver decoded
    once per distinct text."""
    at = document.rfind(_RESOLVER_KEY)
    if at >= 0:
        start = at + len(_RESOLVER_KEY)
        try:
            resolver, end = _resolver_at(document, start)
        except (ValueError, KeyError, TypeError):
            return json.loads(document)
        doc = json.loads(document[:start] + "0" + document[end:])
        # A document whose last "resolver" member is not its own: read it whole.
        if isinstance(doc, dict) and doc.get("resolver") == 0 and type(doc["resolver"]) is int:
            doc["resolver"] = resolver
            return doc
    return json.loads(document)


def keyword_texts(doc):
    """{keyword symbol: text} of a decoded parse document's resolver."""
    resolver = doc["resolver"]
    cached = _WORDS.get(id(resolver))
    if cached is not None and cached[0] is resolver:
        return cached[1]
    return {e["symbol"]: e["text"] for e in resolver["keyword_symbols"]}


def symbol_text(doc, symbol):
    """The text of a symbol of a decoded parse document."""
    base = doc["resolver"]["dynamic_base"]
    if symbol < base:
        return keyword_texts(doc)[symbol]
    return doc["symbols"][symbol - base]


# The schema_dump tool prints the tree's reflection (and, with
# --expectations, the reader's messages on inputs of the wrong shape); the
# reader tests compare both with reader_tables.json. It is built beside the
# C++ tests: in build/dev by a developer build, in build/wheel by the install
# command; KORVEL_SCHEMA_DUMP names another.
ROOT = pathlib.Path(__file__).resolve().parents[2]
SCHEMA_DUMP_BUILDS = ("dev", "wheel")
READER_TABLES = json.loads(pathlib.Path(__file__).with_name("reader_tables.json").read_text())


def schema_dump_path():
    """The schema_dump to run, or None when there is none: KORVEL_SCHEMA_DUMP
    when set, else the most recently built of build/dev and build/wheel."""
    configured = os.environ.get("KORVEL_SCHEMA_DUMP")
    if configured:
        tool = pathlib.Path(configured)
        return tool if tool.is_file() else None
    built = [tool for tool in (ROOT / "build" / b / "schema_dump" for b in SCHEMA_DUMP_BUILDS) if tool.is_file()]
    return max(built, key=lambda tool: tool.stat().st_mtime, default=None)


def schema_dump_missing():
    """What to build when no schema_dump is found."""
    configured = os.environ.get("KORVEL_SCHEMA_DUMP")
    where = (f"KORVEL_SCHEMA_DUMP={configured} names no file" if configured else
             "no schema_dump in " + " or ".join(str(ROOT / "build" / b) for b in SCHEMA_DUMP_BUILDS))
    return (f"{where}: the reader tests compare its output with reader_tables.json. Build it with "
            "`cmake -S . -B build/dev -G Ninja -DKORVEL_BUILD_TESTS=ON && cmake --build build/dev "
            "--target schema_dump`, or run the install command of README.md (build/wheel), "
            "or set KORVEL_SCHEMA_DUMP to the tool's path")


def run_schema_dump(*args):
    """The decoded output of `schema_dump *args`."""
    tool = schema_dump_path()
    if tool is None:
        pytest.fail(schema_dump_missing(), pytrace=False)
    return json.loads(subprocess.run([str(tool), *args], check=True, capture_output=True, text=True).stdout)
