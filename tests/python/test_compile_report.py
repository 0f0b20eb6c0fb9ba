"""tools/compile_report.py sums a compile log and finds the chain through a precompiled header."""

import sys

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
