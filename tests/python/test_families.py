"""docs/families.md, the map of each syntax-tree family to its files in every
layer, is what tools/gen_families.py writes from today's tree."""

import difflib

import pytest

from helpers import ROOT, load_tool

gen = load_tool("gen_families")


def test_the_page_is_what_the_script_writes():
    written = gen.page()
    on_disk = gen.PAGE.read_text(encoding="utf-8") if gen.PAGE.exists() else ""
    if on_disk != written:
        diff = "".join(list(difflib.unified_diff(on_disk.splitlines(True), written.splitlines(True),
                                                 "docs/families.md", "generated"))[:40])
        pytest.fail(f"docs/families.md is not what the script writes today: run {gen.REGENERATE}\n{diff}")


def test_every_family_has_a_row_and_every_grammar_file_a_family():
    fams, grammar, render, _ = gen.gather()
    assert sorted(fams) == sorted(p.stem for p in gen.AST.glob("*.h")
                                  if p.stem not in gen.NOT_FAMILIES and p.stem not in gen.PIECE_OF)
    placed = [f for files in grammar.values() for f in files]
    assert len(placed) == len(set(placed)), "a grammar file stands in two rows"
    assert sorted(placed) == sorted(gen.rel(p, gen.PARSER) for p in gen.PARSER.rglob("*.cpp") if gen.is_grammar(p))


@pytest.mark.parametrize("path, family", [
    ("ddl/index.cpp", "ddl_objects"),         # CREATE INDEX: its node is ddl_objects'
    ("utility/copy_into.cpp", "utility_copy"),  # the name carries the split family
    ("from/match_recognize.cpp", "match_recognize"),
    ("query/window.cpp", "window"),
])
def test_files_land_in_their_family(path, family):
    _, grammar, _, _ = gen.gather()
    assert path in grammar[family]


@pytest.mark.parametrize("family, path, agrees", [
    ("ddl_table", "render/ddl_table.cpp".removeprefix("render/"), True),
    ("utility_copy", "utility/copy_options.cpp", True),
    ("from", "from/alias.cpp", True),
    ("ddl_objects", "ddl/index.cpp", False),
    ("ddl_objects", "dialects/mysql/objects.cpp", True),
    ("access", "dialects/mysql/grant.cpp", False),
])
def test_which_names_agree(family, path, agrees):
    assert gen._stem_family(family, path) is agrees
