"""The checked-in sources a script writes (the keyword tables from keywords.txt,
the Unicode range tables from the Unicode database, the case table from
Python's) are what the script writes today; a failure names the command that
writes them anew."""

import unicodedata

import pytest

from helpers import load_tool

keywords = load_tool("gen_keywords")
unicode_tables = load_tool("gen_unicode")


def test_the_keyword_tables_are_what_the_vocabulary_gives():
    stale = [str(p.relative_to(keywords.ROOT)) for p in keywords.stale(keywords.written())]
    assert not stale, f"{', '.join(stale)} differ from keywords.txt: run `{keywords.REGENERATE}`"


def test_a_word_added_to_the_vocabulary_is_named_with_the_command(tmp_path, monkeypatch, capsys):
    vocab = tmp_path / "keywords.txt"
    words = keywords.VOCAB.read_text().split()
    vocab.write_text("\n".join(sorted(words + ["zzzz_unused_word"])) + "\n")
    monkeypatch.setattr(keywords, "VOCAB", vocab)
    assert keywords.main(["--check"]) == 1
    out = capsys.readouterr().out
    assert "src/syntax/vocab/keyword_ids.h is not what python tools/gen_keywords.py writes" in out
    assert "keyword_hash.inc" in out


def test_the_unicode_tables_are_what_the_database_gives():
    files = [unicode_tables.DATA / name for name in unicode_tables.DATA_FILES]
    if not all(f.is_file() for f in files):
        pytest.skip("the Unicode database (the unicode-data package) is not installed")
    version = unicode_tables.version_of(files[1])
    if f"version {version};" not in unicode_tables.OUT.read_text(encoding="utf-8"):
        pytest.skip(f"the installed Unicode database is version {version}, not the tables' own")
    assert unicode_tables.OUT.read_text(encoding="utf-8") == unicode_tables.written(), (
        f"unicode_tables.inc differs from the Unicode database: run `{unicode_tables.REGENERATE}`")


def test_the_case_table_is_what_pythons_unicode_database_gives():
    table = unicode_tables.CASE_OUT.read_text(encoding="utf-8")
    if f"version {unicodedata.unidata_version};" not in table:
        pytest.skip(f"this Python's Unicode database is version {unicodedata.unidata_version}, not the table's own")
    assert table == unicode_tables.case_written(), (
        f"case_tables.inc differs from Python's Unicode database: run `{unicode_tables.REGENERATE}`")
    # a character the mappings give has case: KELVIN SIGN lowercases to k, 'İ' to i and a combining dot
    cased = unicode_tables.has_case()
    assert {c for c in "kKi\u0307\u212aİßẞσςΣ" if ord(c) not in cased} == set()
    # 'ΐ' uppercases to three characters, the acute accent the last; CJK, digits and symbols have no case
    assert {c for c in "中1€_%\u0301" if ord(c) in cased} == {"\u0301"}
