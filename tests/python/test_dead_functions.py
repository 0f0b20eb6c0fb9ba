"""No function of src/ is named only where it is declared and defined (tools/dead_functions.py reads the sources):
one that nothing calls is dead code, compiled and kept in step with the tree for no input."""

import pytest

from helpers import load_tool

lint = load_tool("dead_functions")

# Left to the rewrites of render/target_forms.cpp (into the dialects' facts records) and of the binding predicate
# (dialect/precedence.h), which remove or call them.
def test_every_function_is_named_beyond_its_declaration():
    assert lint.dead() == []


@pytest.mark.parametrize(
    "header, source, dead",
    [
        # declared in the header, defined in the unit, called by nothing
        ("Result<Ident> parse_name_item(Parser& p);\n",
         "Result<Ident> parse_name_item(Parser& p) { return parse_name(p); }\n", ["parse_name_item"]),
        # a forwarder nothing calls, beside the routine it forwards to, which a row names
        ("int forward(int x);\nint routine(int x);\n",
         "int forward(int x) { return routine(x); }\nint routine(int x) { return x; }\nauto ROW = &routine;\n",
         ["forward"]),
        # a member function defined in its class
        ("struct Cursor {\n  bool captures_trivia() const { return capture_; }\n  bool capture_;\n};\n", "",
         ["captures_trivia"]),
        # called (from main, which the language calls): by name, through a pointer, as a member
        ("int used(int x);\n", "int used(int x) { return x; }\nint main() { return used(1); }\n", []),
        ("int by_row(int x);\n", "int by_row(int x) { return x; }\nint (*ROW)(int) = by_row;\n", []),
        ("struct S {\n  int size_of() const;\n};\n",
         "int S::size_of() const { return 1; }\nint main() { return S{}.size_of(); }\n", []),
        # a scoped variable is no function: its arguments are values, not parameters
        ("", "int main() {\n  FlagScope keep_restrict(p.restrict_and_or, false);\n}\n", []),
        # a function a macro defines is one per expansion
        ("#define ROOT(T) \\\n  void root_here(const T*) {}\n", "", []),
    ],
)
def test_a_function_named_only_where_it_is_declared_is_dead(tmp_path, header, source, dead):
    (tmp_path / "scratch.h").write_text(header)
    (tmp_path / "scratch.cpp").write_text(source)
    sources = [tmp_path / "scratch.h", tmp_path / "scratch.cpp"]
    assert [site.split("`")[1] for site in lint.dead(sources, sources)] == dead
