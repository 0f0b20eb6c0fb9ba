"""Every routine outside the parser's engine reads ahead through a `LookAhead` or a `Trial` and matches a word
outside the vocabulary as a `SpelledWord` (tools/parser_lint.py reads the sources)."""

import pytest

from helpers import load_tool

lint = load_tool("parser_lint")


def test_no_routine_bypasses_the_engine():
    assert lint.sites() == []


@pytest.mark.parametrize(
    "line, what",
    [("  p.rewind(m);", "a bare rewind: go back through a LookAhead or a Trial"),
     ("  p.rewind_keeping(start);", "a bare rewind: go back through a LookAhead or a Trial"),
     ("  auto before = p.mark();", "a bare mark: hold a LookAhead"),
     ("Result<Expr> f(Parser& p, const Mark& at);", "a Mark held outside the engine: hold a LookAhead"),
     ("  if (KeptReadings* k = p.kept_readings()) k->operand_position = 0;", "the kept readings read outside Trial"),
     ('  if (ascii_iequals(text, "lambda")) return x;', "a word matched as a string literal: name it a SpelledWord")],
)
def test_a_site_that_bypasses_the_engine_is_named(tmp_path, line, what):
    source = tmp_path / "scratch.cpp"
    source.write_text(f"// p.rewind(m) in a comment is no site\nvoid f() {{\n{line}\n}}\n")
    assert lint.sites([source]) == [f"scratch.cpp:3: {what}"]


@pytest.mark.parametrize(
    "line",
    ["  LookAhead at_keyword(p);", "  at_keyword.back();", "  name_mark.back_keeping();",
     "  if (ascii_iequals(text, LAMBDA_WORD.text())) return x;", "  Trial::expect_kept_operand(p, 0);"],
)
def test_the_engine_apis_pass(tmp_path, line):
    source = tmp_path / "scratch.cpp"
    source.write_text(f"void f() {{\n{line}\n}}\n")
    assert lint.sites([source]) == []
