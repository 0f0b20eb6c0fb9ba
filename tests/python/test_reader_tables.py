"""The reader tables (every one follows from the tree's declarations) are written from them (tools/gen_reader_tables.py
--write), never edited by hand per node kind."""

import re

import pytest

from helpers import READER_TABLES, ROOT, WRITE_READER_TABLES, load_tool

gen = load_tool("gen_reader_tables")


def test_the_reader_tables_are_what_the_declarations_give(schema_types):
    for name, text in gen.written(list(schema_types.values())).items():
        assert (ROOT / "tests/python/reader_tables" / name).read_text(encoding="utf-8") == text, (
            f"{name} differs from the declarations: run `python tools/gen_reader_tables.py --write`")


find = load_tool("find_schema_dump")


def test_the_generators_name_what_to_build_without_a_schema_dump(monkeypatch, tmp_path):
    monkeypatch.delenv("KORVEL_SCHEMA_DUMP", raising=False)
    monkeypatch.setattr(find, "ROOT", tmp_path)
    with pytest.raises(SystemExit, match=r"no schema_dump in build/wheel or build/dev: .*tools/test\.sh"):
        find.locate()
    monkeypatch.setenv("KORVEL_SCHEMA_DUMP", str(tmp_path / "nowhere"))
    with pytest.raises(SystemExit, match="names no file"):
        find.locate()


def test_the_generators_take_the_install_builds_schema_dump(monkeypatch, tmp_path):
    monkeypatch.delenv("KORVEL_SCHEMA_DUMP", raising=False)
    monkeypatch.setattr(find, "ROOT", tmp_path)
    tool = tmp_path / "build" / "wheel" / "schema_dump"
    tool.parent.mkdir(parents=True)
    tool.write_text("")
    assert find.locate() == tool


@pytest.mark.parametrize("path", [("variants", "Statement", "Listen"), ("variant_names", "NoSuchEnum"),
                                  ("records", "NoSuchRecord")])
def test_a_node_kind_the_tables_lack_is_looked_up_naming_the_command(path):
    table = READER_TABLES
    with pytest.raises(KeyError, match=re.escape(f"run `{WRITE_READER_TABLES}`")):
        for key in path:
            table = table[key]
