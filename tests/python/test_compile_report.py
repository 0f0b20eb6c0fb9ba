"""tools/compile_report.py sums a compile log and finds the chain through a precompiled header."""

import json
import sys

import pytest

from helpers import load_tool

compile_report = load_tool("compile_report")

# peak kB, wall s, user s, object, sys s; an older line without the sys field;
# a GNU time status line; a unit compiled twice (the last line counts)
LOG = """\
1400000 60.0 50.0 CMakeFiles/korvel_parser.dir/cmake_pch.hxx.gch 5.0
800000 30.0 20.0 CMakeFiles/korvel_api.dir/src/a.cpp.o 2.0
Command exited with non-zero status 1
600000 9.0 8.0 CMakeFiles/korvel_api.dir/src/b.cpp.o 1.0
600000 9.0 7.0 CMakeFiles/korvel_api.dir/src/b.cpp.o 1.0
900000 40.0 40.0 CMakeFiles/korvel_lex.dir/src/c.cpp.o
"""

NINJA = """\
build CMakeFiles/korvel_api.dir/src/a.cpp.o: CXX /src/a.cpp | CMakeFiles/korvel_parser.dir/cmake_pch.hxx CMakeFiles/korvel_parser.dir/cmake_pch.hxx.gch || order
build CMakeFiles/korvel_api.dir/src/b.cpp.o: CXX /src/b.cpp | CMakeFiles/korvel_parser.dir/cmake_pch.hxx.gch || order
build CMakeFiles/korvel_lex.dir/src/c.cpp.o: CXX /src/c.cpp || order
"""


def test_report(tmp_path, monkeypatch, capsys):
    (tmp_path / "log").write_text(LOG)
    (tmp_path / "build.ninja").write_text(NINJA)
    monkeypatch.setattr(sys, "argv", ["compile_report.py", str(tmp_path / "log"), "--build", str(tmp_path),
                                      "--top", "2"])
    compile_report.main()
    assert capsys.readouterr().out.splitlines() == [
        "units 4  user 117 s  sys 8 s  cpu 125 s",
        "  korvel_parser               1 units     55.0 s",
        "  korvel_lex                  1 units     40.0 s",
        "  korvel_api                  2 units     30.0 s",
        "costliest 2 (cpu s, peak MB):",
        "     55.0   1367 CMakeFiles/korvel_parser.dir/cmake_pch.hxx.gch",
        "     40.0    878 CMakeFiles/korvel_lex.dir/src/c.cpp.o",
        "critical path 77.0 s: CMakeFiles/korvel_parser.dir/cmake_pch.hxx.gch 55.0 s + "
        "CMakeFiles/korvel_api.dir/src/a.cpp.o 22.0 s",
    ]


# a unit under the limit, one over it, a generated one over it, a precompiled
# header and a batch of units (neither is a unit the list can name)
HEAVY_LOG = """\
700000 9.0 8.0 CMakeFiles/korvel_api.dir/src/light.cpp.o 1.0
900000 9.0 8.0 CMakeFiles/korvel_api.dir/src/heavy.cpp.o 1.0
850000 9.0 8.0 CMakeFiles/test_walk.dir/generated/tests/cpp/walk/audit_dml.cpp.o 1.0
1400000 60.0 50.0 CMakeFiles/korvel_parser.dir/cmake_pch.hxx.gch 5.0
1300000 60.0 50.0 CMakeFiles/korvel_parser.dir/Unity/unity_0_cxx.cxx.o 5.0
"""


def test_heavy_list_is_written_from_the_log(tmp_path, monkeypatch, capsys):
    (tmp_path / "log").write_text(HEAVY_LOG)
    heavy = tmp_path / "heavy_units.txt"
    # light.cpp was heavy once and is measured light now; tools/x.cpp is not
    # in this log (a build without it) and stays listed
    heavy.write_text("# old\nsrc/light.cpp\ntools/x.cpp\n")
    monkeypatch.setattr(sys, "argv", ["compile_report.py", str(tmp_path / "log"), "--heavy", str(heavy)])
    assert compile_report.main() == 0
    assert capsys.readouterr().out.splitlines()[-4:] == [
        "heavy units 3: 2 added, 1 dropped",
        "  + generated/tests/cpp/walk/audit_dml.cpp",
        "  + src/heavy.cpp",
        "  - src/light.cpp",
    ]
    assert heavy.read_text() == compile_report.HEAVY_HEAD.format(mb=800) + (
        "generated/tests/cpp/walk/audit_dml.cpp\nsrc/heavy.cpp\ntools/x.cpp\n")
    assert compile_report.read_list(heavy) == ["generated/tests/cpp/walk/audit_dml.cpp", "src/heavy.cpp", "tools/x.cpp"]


@pytest.mark.parametrize("listed, missing", [
    (["src/a.cpp", "generated/src/b_dml.cpp"], []),
    (["src/a.cpp", "src/gone.cpp", "generated/src/b_query.cpp"], ["src/gone.cpp", "generated/src/b_query.cpp"]),
    # a generated unit is named from the build folder, not from the source tree
    (["build/generated/src/b_dml.cpp"], ["build/generated/src/b_dml.cpp"]),
])
def test_heavy_list_is_checked_against_the_build(tmp_path, monkeypatch, capsys, listed, missing):
    root = tmp_path / "root"
    build = root / "build"
    build.mkdir(parents=True)
    (build / "compile_commands.json").write_text(json.dumps([
        {"directory": str(build), "file": str(root / "src" / "a.cpp"), "output": "CMakeFiles/x.dir/src/a.cpp.o"},
        {"directory": str(build), "file": str(build / "generated" / "src" / "b_dml.cpp"),
         "output": "CMakeFiles/x.dir/generated/src/b_dml.cpp.o"},
    ]))
    heavy = tmp_path / "heavy_units.txt"
    heavy.write_text("# comment\n" + "".join(unit + "\n" for unit in listed))
    assert compile_report.check_heavy(str(heavy), str(build), str(root)) == missing
    monkeypatch.setattr(compile_report, "ROOT", str(root))
    monkeypatch.setattr(sys, "argv", ["compile_report.py", "--check-heavy", str(heavy), "--build", str(build)])
    assert compile_report.main() == (1 if missing else 0)
    out = capsys.readouterr().out
    for unit in missing:
        assert f": {unit} is no unit of the build in " in out
