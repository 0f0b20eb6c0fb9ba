"""The reader tables that follow from the tree's declarations are written from them (tools/gen_reader_tables.py
--write), never edited by hand per node kind."""

from helpers import ROOT, load_tool

gen = load_tool("gen_reader_tables")


def test_the_reader_tables_are_what_the_declarations_give(schema_types):
    for name, text in gen.written(list(schema_types.values())).items():
        assert (ROOT / "tests/python/reader_tables" / name).read_text(encoding="utf-8") == text, (
            f"{name} differs from the declarations: run `python tools/gen_reader_tables.py --write`")
