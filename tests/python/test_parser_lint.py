"""Every routine outside the parser's engine reads ahead through a `LookAhead` or a `Trial` and matches a word
outside the vocabulary as a `SpelledWord`, and every statement routine is named by a rule row, a table or a
routine (tools/parser_lint.py reads the sources)."""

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
     ('  if (ascii_iequals(text, "lambda")) return x;', "a word matched as a string literal: name it a SpelledWord"),
     ('  return Fail(p.error_expected_owned(std::string("hostname")));',
      "a fixed expected text of its own: name a catalogue entry (parser/expected/)"),
     ('  return Fail(p.error_expected_owned("a host name"));',
      "a fixed expected text of its own: name a catalogue entry (parser/expected/)")],
)
def test_a_site_that_bypasses_the_engine_is_named(tmp_path, line, what):
    source = tmp_path / "scratch.cpp"
    source.write_text(f"// p.rewind(m) in a comment is no site\nvoid f() {{\n{line}\n}}\n")
    assert lint.sites([source]) == [f"scratch.cpp:3: {what}"]


@pytest.mark.parametrize(
    "line",
    ["  LookAhead at_keyword(p);", "  at_keyword.back();", "  name_mark.back_keeping();",
     "  return Fail(p.error_expected_owned(std::move(expected)));",
     "  if (ascii_iequals(text, LAMBDA_WORD.text())) return x;", "  Trial::expect_kept_operand(p, 0);"],
)
def test_the_engine_apis_pass(tmp_path, line):
    source = tmp_path / "scratch.cpp"
    source.write_text(f"void f() {{\n{line}\n}}\n")
    assert lint.sites([source]) == []


def test_every_statement_routine_is_reached():
    assert lint.unreached_statement_routines() == []


@pytest.mark.parametrize(
    "rows, unreached",
    [
        # the routine's row left out of the dialect's list: no input reaches the statement
        ("", ["scratch.h:2: `parse_ping` is named by no rule row, table or routine"]),
        ('inline constexpr auto ROWS = part({{"ping", nullptr, &parse_ping}});\n', []),
        # called from another routine's one-line body
        ("Result<Statement> parse_pings(Parser& p) { return parse_ping(p); }\n", []),
    ],
)
def test_a_statement_routine_no_row_names_is_found(tmp_path, rows, unreached):
    header = tmp_path / "scratch.h"
    header.write_text("// Result<Statement> parse_gone(Parser& p); in a comment declares nothing\n"
                      "Result<Statement> parse_ping(Parser& p);\n")
    source = tmp_path / "scratch.cpp"
    source.write_text("Result<Statement> parse_ping(Parser& p) { return finish(p); }\n" + rows)
    assert lint.unreached_statement_routines([header, source]) == unreached


def test_every_statement_routine_a_row_names_is_declared():
    assert lint.undeclared_statement_routines() == []


@pytest.mark.parametrize(
    "declaration, undeclared",
    [
        # the routine's declaration left out of the dialect's header: the unity batch that compiles its .cpp
        # before the rule list still builds
        ("", ["rule_lists.h:2: `parse_ping` (defined in statements.cpp) is declared in no header: "
              "declare it in the dialect's header"]),
        ("Result<Statement> parse_ping(Parser& p);\n", []),
    ],
)
def test_a_statement_routine_only_its_source_declares_is_found(tmp_path, declaration, undeclared):
    header = tmp_path / "dialect.h"
    header.write_text("// one routine of the dialect\n" + declaration)
    rows = tmp_path / "rule_lists.h"
    rows.write_text('#include "dialect.h"\ninline constexpr auto ROWS = part({{"ping", nullptr, &parse_ping}});\n'
                    "// &parse_ping in a comment names nothing\n")
    source = tmp_path / "statements.cpp"
    source.write_text("Result<Statement> parse_ping(Parser& p) { return finish(p); }\n"
                      "static Result<Statement> parse_pong(Parser& p) { return parse_ping(p); }\n")
    assert lint.undeclared_statement_routines([header, rows, source]) == undeclared
