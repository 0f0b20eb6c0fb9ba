"""The reference of the parse document's node types (docs/) is what
tools/gen_parse_document.py writes from today's schema_dump and parser, and it
names every type, member and variant the tree declares."""

import difflib
import os
import pathlib
import re

import pytest

from helpers import ROOT, load_tool

gen = load_tool("gen_parse_document")

REGENERATE = "python tools/gen_parse_document.py"


def files_on_disk():
    paths = [ROOT / gen.INDEX, *sorted((ROOT / gen.PAGES).glob("*.md"))]
    return {str(p.relative_to(ROOT)): p.read_text(encoding="utf-8") for p in paths if p.is_file()}


@pytest.fixture(scope="module")
def written(schema_types):
    return gen.reference(list(schema_types.values())).files()


def sections_by_page():
    """{page path: {type name: its section's text}} of the family pages on disk."""
    out = {}
    for path, text in files_on_disk().items():
        if path != gen.INDEX:
            out[path] = {m.group(1): m.group(2)
                         for m in re.finditer(r"^### (\w+)\n(.*?)(?=^### |^## |\Z)", text, re.M | re.S)}
    return out


@pytest.fixture(scope="module")
def sections():
    """{type name: its section's text} of the family pages on disk."""
    out = {}
    for page in sections_by_page().values():
        for name, body in page.items():
            assert name not in out, f"{name} has two sections"
            out[name] = body
    return out


def test_reference_is_what_the_generator_writes(written):
    on_disk = files_on_disk()
    assert sorted(on_disk) == sorted(written), f"the reference's files differ: run {REGENERATE}"
    for path, text in written.items():
        if on_disk[path] != text:
            diff = "".join(list(difflib.unified_diff(on_disk[path].splitlines(True), text.splitlines(True),
                                                     path, "generated"))[:40])
            pytest.fail(f"{path} is not what the generator writes today: run {REGENERATE}\n{diff}")


def test_reference_names_every_type_member_and_variant(schema_types, sections):
    # a node kind added since the reference was written: every failure names the command
    stale = f"the reference is older than the tree: run {REGENERATE}"
    assert sorted(sections) == sorted(schema_types), stale
    for name, t in schema_types.items():
        body = sections[name]
        if t["kind"] == "record":
            keys = re.findall(r"^\| `(\w+)` \|", body, re.M)
            assert keys == [m["key"] for m in t["members"]], (name, stale)
        elif t["kind"] == "enum":
            variants = re.findall(r"^\| `(\w+)` \|", body, re.M)
            assert variants == [v["name"] for v in t["variants"]], (name, stale)
            for v in t["variants"]:
                row = re.search(rf"^\| `{v['name']}` \|(.*)$", body, re.M).group(1)
                for m in v.get("members", ()):
                    assert f"`{m['key']}`: " in row, (name, v["name"], m["key"], stale)
        elif t["kind"] == "unit_enum":
            values = re.search(r"one of: (.*)\.$", body, re.M).group(1)
            assert values == ", ".join(f"`{v}`" for v in t["values"]), (name, stale)
        else:
            assert "Written as its one value" in body, (name, stale)


def heading_anchors(text):
    """The anchors a Markdown viewer gives the headings of `text`."""
    return {re.sub(r"[^\w -]", "", h.strip().lower()).replace(" ", "-") for h in re.findall(r"^#+ (.*)$", text, re.M)}


def test_every_link_of_the_reference_names_a_heading():
    files = files_on_disk()
    anchors = {path: heading_anchors(text) for path, text in files.items()}
    for path, text in files.items():
        here = pathlib.PurePosixPath(path).parent
        for page, anchor in re.findall(r"\]\(((?:[\w.-]+/)*[\w-]+\.md)?#([\w-]+)\)", text):
            target = os.path.normpath(here / page) if page else path
            assert anchor in anchors.get(target, ()), (path, page, anchor)


@pytest.mark.parametrize("node", [example[0] for example in gen.EXAMPLES])
def test_the_most_used_nodes_have_an_example(node, sections):
    owner = next(example[1] for example in gen.EXAMPLES if example[0] == node)
    assert f"Example: `{node}`" in sections[owner]


def test_variant_names_and_member_keys_never_meet(schema_types):
    # The README's walk finds a variant's nodes by its name as a key: that
    # holds while variant names are CamelCase and member keys snake_case.
    keys, variants = set(), set()
    for t in schema_types.values():
        keys.update(m["key"] for m in t.get("members", ()))
        for v in t.get("variants", ()):
            variants.add(v["name"])
            keys.update(m["key"] for m in v.get("members", ()))
    assert sorted(k for k in keys if not re.fullmatch(r"[a-z][a-z0-9_]*", k)) == []
    assert sorted(v for v in variants if not re.fullmatch(r"[A-Z][A-Za-z0-9]*", v)) == []
