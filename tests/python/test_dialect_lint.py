"""No printer of the renderer and no shared routine of the parser tests a dialect by name: each asks the record
that holds the fact (tools/dialect_lint.py reads the sources; its allow-list names the record files)."""

import pytest

from helpers import load_tool

lint = load_tool("dialect_lint")


def test_no_printer_or_shared_routine_names_a_dialect():
    assert lint.sites() == []


@pytest.mark.parametrize(
    "line, named",
    [("  if (ctx.options.source == Dialect::Mysql) return true;", "Dialect::Mysql"),
     ("  if (target != Dialect::Ansi && ok) return true;", "Dialect::Ansi"),
     ("    case Dialect::Sqlite: return 1;", "Dialect::Sqlite"),
     ("  return parse_with(p, features_of(Dialect::Lenient).reserved_identifiers);", "Dialect::Lenient")],
)
def test_a_dialect_named_is_a_site(tmp_path, line, named):
    source = tmp_path / "scratch.cpp"
    source.write_text(f"// Dialect::Mysql in a comment is no site\nvoid f() {{\n{line}\n}}\n")
    assert lint.sites([source]) == [f"scratch.cpp:3: `{named}` names a dialect: ask its record by the fact's name"]


@pytest.mark.parametrize(
    "line",
    ["  if (hex_literals_are_bytes(*ctx.options.source)) return true;",
     "  if (input.dialect && *input.dialect != dialect) return true;",
     "  const TargetCapabilities& c = target_capabilities(ctx.options.dialect);"],
)
def test_a_fact_asked_by_name_passes(tmp_path, line):
    source = tmp_path / "scratch.cpp"
    source.write_text(f"void f() {{\n{line}\n}}\n")
    assert lint.sites([source]) == []


def test_only_record_files_and_dialect_folders_are_left_out():
    files = {str(p.relative_to(lint.ROOT)) for p in lint.source_files()}
    assert "src/syntax/render/expr.cpp" in files
    assert "src/frontend/parser/expr/collections.cpp" in files
    # the read-back's comparison asks the facts the printer asks
    assert "src/frontend/api/compare/names.cpp" in files
    assert not any(f.startswith("src/frontend/parser/dialects/mysql/") for f in files)
    # every allowed file exists: a file renamed leaves no stale entry behind
    assert all((lint.ROOT / name).is_file() for name in lint.ALLOWED)
    # the renderer's allowed files are the facts home: no printer or predicate file names a dialect
    render = {name for name in lint.ALLOWED if name.startswith("src/syntax/render/")}
    assert render and all(name.startswith("src/syntax/render/facts/") for name in render)
