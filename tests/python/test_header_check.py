"""A header that needs one it does not include fails the build's header check (cmake/header_check.cmake, which
runs tools/header_check.py on every header), and the failure names the header and the include it lacks."""

import shutil

import pytest

from helpers import ROOT, load_tool

check = load_tool("header_check")

needs_compiler = pytest.mark.skipif(shutil.which("c++") is None, reason="needs a C++ compiler")
COMPILE = ["c++", "-std=c++23", f"-I{ROOT / 'src'}"]


@needs_compiler
@pytest.mark.parametrize(
    "text, lacks",
    [
        # a project type, named where the header uses it
        ("namespace korvel { inline void reset(Arena& arena); }", ['add #include "syntax/arena.h" (for Arena)']),
        # the standard library's, by the compiler's own advice
        ("#include <cstdint>\ninline std::vector<int> numbers();", ["add #include <vector> (for std::vector)"]),
        # declared but incomplete: the header that defines it, not the one that declares it
        ('#include "syntax/ast/fwd.h"\nnamespace korvel { inline unsigned size(const Expr& e) { return sizeof(e); } }',
         ['add #include "syntax/ast/expr.h" (for Expr)']),
        # two names, each with its header
        ("namespace korvel { inline Span start();\ninline void reset(Arena& arena); }",
         ['add #include "syntax/vocab/span.h" (for Span)', 'add #include "syntax/arena.h" (for Arena)']),
        ('#include "syntax/arena.h"\nnamespace korvel { inline void reset(Arena& arena); }', None),
    ],
)
def test_a_header_that_lacks_an_include_is_named_with_it(tmp_path, text, lacks):
    header = tmp_path / "scratch.h"
    header.write_text(f"#pragma once\n{text}\n")
    message = check.check(header, COMPILE)
    if lacks is None:
        assert message is None
        return
    lines = message.splitlines()
    assert lines[0] == f"{header} does not compile alone: it needs a header it does not include"
    assert sorted(lines[1:1 + len(lacks)]) == sorted(f"  {m}" for m in lacks)
    assert "the compiler's first errors:" in lines


@needs_compiler
def test_the_build_step_writes_its_stamp_only_when_the_header_compiles(tmp_path, capsys):
    header, stamp, depfile = tmp_path / "scratch.h", tmp_path / "out/scratch.h.ok", tmp_path / "out/scratch.h.d"
    header.write_text('#pragma once\n#include "syntax/arena.h"\n')
    assert check.main([str(header), "--stamp", str(stamp), "--depfile", str(depfile), "--", *COMPILE]) == 0
    assert stamp.exists() and str(ROOT / "src/syntax/arena.h") in depfile.read_text()
    header.write_text("#pragma once\nnamespace korvel { inline void reset(Arena& arena); }\n")
    assert check.main([str(header), "--stamp", str(stamp), "--depfile", str(depfile), "--", *COMPILE]) == 1
    assert not stamp.exists()
    assert f"{header} does not compile alone" in capsys.readouterr().err


@pytest.mark.parametrize(
    "text, compiles_on_it",
    [
        ('#include <cstdint>\n#include "syntax/ast/query_types.h"\nnamespace korvel {}', True),
        # read through another header, before the header's own code
        ('#include "syntax/render/nodes.h"\nnamespace korvel {}', True),
        # its own code before the include would see the precompiled header's names it does not see alone
        ('namespace korvel { struct Early; }\n#include "syntax/ast/query_types.h"', False),
        ('#include "syntax/ast/expr.h"\nnamespace korvel {}', False),
    ],
)
def test_a_header_compiles_on_a_precompiled_one_only_when_it_reads_all_it_holds(tmp_path, text, compiles_on_it):
    hxx = tmp_path / "cmake_pch.hxx"
    hxx.write_text("")
    (tmp_path / "cmake_pch.hxx.gch").write_text("")
    header = tmp_path / "scratch.h"
    header.write_text(f"#pragma once\n{text}\n")
    chosen = check.precompiled_prefix(header, [ROOT / "src"], [(str(hxx), ["syntax/ast/query_types.h"])])
    assert chosen == (str(hxx) if compiles_on_it else None)
