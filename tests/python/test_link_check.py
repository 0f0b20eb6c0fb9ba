"""The build refuses an extension module that needs a symbol nothing defines (a function declared and never
written), and accepts one whose only undefined symbols are the interpreter's: a scratch project links a module
through cmake/link_check.cmake as the real build does."""

import os
import shutil
import subprocess
import sysconfig

import pytest

from helpers import ROOT

pytestmark = pytest.mark.skipif(shutil.which("cmake") is None or shutil.which("c++") is None,
                                reason="needs cmake and a C++ compiler")

PROJECT = """cmake_minimum_required(VERSION 3.25)
project(scratch LANGUAGES CXX)
find_package(Python 3.11 REQUIRED COMPONENTS Interpreter Development.SABIModule)
Python_add_library(scratch MODULE USE_SABI 3.11 WITH_SOABI scratch.cpp)
include({root}/cmake/link_check.cmake)
korvel_link_check(scratch)
"""

MODULE = """#include <Python.h>
int declared_only(int);  // declared here, defined nowhere
static PyModuleDef def = {{PyModuleDef_HEAD_INIT, "scratch", nullptr, -1, nullptr}};
extern "C" PyObject* PyInit_scratch() {{
  PyObject* m = PyModule_Create(&def);
  {use}
  return m;
}}
"""


# The scratch build runs the system's compiler and make: under the sanitized run the interpreter is started
# with the sanitizer runtime preloaded, and a tool that inherits it reports its own faults, not korvel's.
TOOL_ENV = {k: v for k, v in os.environ.items() if k not in ("LD_PRELOAD", "ASAN_OPTIONS", "UBSAN_OPTIONS")}


def build(tmp_path, use):
    (tmp_path / "CMakeLists.txt").write_text(PROJECT.format(root=ROOT.as_posix()))
    (tmp_path / "scratch.cpp").write_text(MODULE.format(use=use))
    configure = subprocess.run(["cmake", "-S", str(tmp_path), "-B", str(tmp_path / "build"),
                                f"-DPython_EXECUTABLE={sysconfig.get_config_var('BINDIR')}/python3"],
                               capture_output=True, text=True, env=TOOL_ENV)
    assert configure.returncode == 0, configure.stderr
    if "no libpython to link against" in configure.stdout:
        pytest.skip("no libpython here to link the check against")
    return subprocess.run(["cmake", "--build", str(tmp_path / "build")], capture_output=True, text=True,
                          env=TOOL_ENV)


@pytest.mark.parametrize(
    "use, links",
    [("PyModule_AddIntConstant(m, \"answer\", 42);", True),   # Python's symbols are left to the interpreter
     ("PyModule_AddIntConstant(m, \"answer\", declared_only(42));", False)],  # a korvel one must be defined
)
def test_the_build_refuses_a_module_with_a_symbol_nothing_defines(tmp_path, use, links):
    result = build(tmp_path, use)
    assert (result.returncode == 0) == links, result.stdout[-2000:]
    if not links:
        assert "declared_only" in result.stdout + result.stderr
